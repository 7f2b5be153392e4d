// Building, refreshing and hit-testing the test ad.
#include "engine/ads/TestAdScreen.h"

#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UITouchPointers.h"

#include <cmath>
#include <memory>

namespace engine {

namespace {

// Builds the test ad's interface once, then drives it by switching its parts on and off. Awake
// builds it hidden, Open names the ad and turns the screen on, and Shut turns it off. In between,
// Refresh has to be called every frame: it updates the countdown, bar and close button, then tests
// new touches against them. It only reports a tap; the ad stays open until the caller acts on the
// answer.
constexpr float kCardWidth = 800.0f;
constexpr float kCardHeight = 450.0f;
constexpr float kCloseSize = 72.0f;

// The card's picture: an evening sky over a road with a sun, in bold bands, as a placeholder creative.
std::shared_ptr<Texture2D> CardTexture() {
    // Painted on the first call and shared from then on, so changing its pixels would change every
    // card.
    static std::shared_ptr<Texture2D> texture = [] {
        constexpr int w = 320, h = 180;
        auto image = std::make_shared<Texture2D>(w, h, false);
        // The road at the bottom edge must not bleed into the sky at the top.
        image->setWrapMode(TextureWrapMode::Clamp);
        const Color skyTop{0.18f, 0.22f, 0.62f, 1.0f}, skyLow{0.98f, 0.52f, 0.36f, 1.0f};
        const Color road{0.16f, 0.14f, 0.2f, 1.0f}, stripe{1.0f, 0.86f, 0.3f, 1.0f};
        for (int y = 0; y < h; ++y) {
            const float v = static_cast<float>(y) / (h - 1); // 0 at the bottom
            for (int x = 0; x < w; ++x) {
                const float u = static_cast<float>(x) / (w - 1);
                // The low sky colour holds up to v = 0.35 and blends to the top colour at v = 1; v
                // = 0.675 is halfway.
                Color c = Color::Lerp(skyLow, skyTop, Mathf::Clamp01((v - 0.35f) / 0.65f));
                // 0.5625 is 180 / 320, the picture's height over its width. It puts both axes in
                // the same unit, so the sun comes out round.
                const float sun = std::hypot(u - 0.7f, (v - 0.5f) * 0.5625f);
                // The sky's share grows from 0 at the sun's centre to 0.3 at its rim, where it
                // jumps to full sky and leaves a crisp edge.
                if (sun < 0.14f) c = Color::Lerp(Color{1.0f, 0.95f, 0.55f, 1.0f}, c, sun / 0.14f * 0.3f);
                // The road runs to a vanishing point, its centre line in dashes.
                const float half = 0.5f * (0.42f - v) / 0.42f;
                // The road spans the full width at v = 0, half of it at v = 0.21 and nothing at
                // 0.42. The test on v also keeps the base of the pow below positive.
                if (v < 0.42f && std::abs(u - 0.5f) < half) {
                    c = road;
                    // Even bands are dashes. The power below 1 packs the bands closer near the
                    // horizon, as perspective would; at v = 0 the value is about 16.6, band 16, a
                    // dash.
                    const bool dash =
                        static_cast<int>(std::floor(std::pow(0.42f - v, 0.6f) * 28.0f)) % 2 == 0;
                    if (dash && std::abs(u - 0.5f) < half * 0.04f) c = stripe;
                }
                image->SetPixel(x, y, c);
            }
        }
        image->Apply();
        return image;
    }();
    return texture;
}

std::shared_ptr<Texture2D> DiscTexture() {
    static std::shared_ptr<Texture2D> texture = [] {
        constexpr int size = 64;
        auto image = std::make_shared<Texture2D>(size, size, false);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // The distance from the middle to the pixel's centre, in radii: 1 is the rim.
                const float d = std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f) / (size / 2.0f);
                // Opaque up to d = 23/24, then fading to clear at d = 1, a soft rim a little over
                // one pixel wide.
                image->SetPixel(x, y, Color{1.0f, 1.0f, 1.0f, Mathf::Clamp01((1.0f - d) * 24.0f)});
            }
        image->Apply();
        return image;
    }();
    return texture;
}

GameObject* Part(GameObject* aParent, const char* aName, Vector2 aPosition) {
    GameObject* part = GameObject::Create(aName);
    part->transform()->SetParent(aParent->transform(), false);
    part->transform()->setLocalPosition({aPosition.x, aPosition.y, 0.0f});
    return part;
}

UITexture* Picture(GameObject* anObject, std::shared_ptr<Texture2D> aTexture, Vector2 aSize, Color aColor,
                   int aDepth) {
    auto* picture = anObject->AddComponent<UITexture>();
    picture->texture = std::move(aTexture);
    picture->width = aSize.x;
    picture->height = aSize.y;
    picture->color = aColor;
    picture->depth = aDepth;
    return picture;
}

UILabel* Text(GameObject* anObject, const std::string& aText, int aSize, int aDepth) {
    auto* label = anObject->AddComponent<UILabel>();
    label->text = aText;
    label->fontSize = aSize;
    label->width = kCardWidth - 40.0f;
    label->height = static_cast<float>(aSize) * 1.4f;
    label->depth = aDepth;
    label->effect = UILabel::Effect::Outline;
    return label;
}

// Tests the widget's rectangle, not its collider. A null object, one without a widget or one
// hidden by itself or a parent is never hit. The point must be in the root's space, as
// ScreenToRoot gives it.
bool Hit(const GameObject* anObject, Vector2 aRootPoint) {
    const auto* widget = anObject ? anObject->GetComponent<UIWidget>() : nullptr;
    return widget && anObject->activeInHierarchy() && widget->rootRect().Contains(aRootPoint);
}

} // namespace

void TestAdScreen::Awake() {
    Build();
}

// Depths rise from the backdrop at 0 through card 1, bar 2, texts 3 and disc 4 to the X at 5; a
// new part has to fit into that order.
void TestAdScreen::Build() {
    GameObject* screen = Part(gameObject(), "TestAd", {0.0f, 0.0f});
    screen_ = screen;
    // Off before any child is added, so nothing shows until Open.
    screen->SetActive(false);
    screen->AddComponent<UIRoot>()->drawOrder = kDrawOrder;
    screen->AddComponent<UIPanel>()->depth = kDrawOrder;

    GameObject* backdrop = Part(screen, "Backdrop", {0.0f, 0.0f});
    auto* shade =
        Picture(backdrop, Texture2D::whiteTexture(), {100.0f, 100.0f}, {0.03f, 0.03f, 0.08f, 0.94f}, 0);
    shade->AnchorToParent(0.0f, 0.0f, 0.0f, 0.0f);
    // Takes the clicks meant for whatever is beneath the ad.
    backdrop->AddComponent<UIBoxCollider>();

    GameObject* card = Part(screen, "Card", {0.0f, 10.0f});
    card_ = card;
    Picture(card, CardTexture(), {kCardWidth, kCardHeight}, Color::white(), 1);
    card->AddComponent<UIBoxCollider>();
    Text(Part(card, "Title", {0.0f, 150.0f}), "TEST AD", 72, 3);
    kind_ = Text(Part(card, "Kind", {0.0f, 80.0f}), "", 28, 3);
    Text(Part(card, "Note", {0.0f, -190.0f}), "Tap the card to visit the advertiser", 22, 3);
    // A child of the screen rather than the card, and placed below the card's lower edge, so a tap
    // on it does not count as a tap on the card.
    countdown_ = Text(Part(screen, "Countdown", {0.0f, -kCardHeight / 2.0f - 30.0f}), "", 30, 3);

    GameObject* progress = Part(card, "Progress", {-kCardWidth / 2.0f, -kCardHeight / 2.0f + 6.0f});
    progress_ = progress;
    auto* bar =
        Picture(progress, Texture2D::whiteTexture(), {kCardWidth, 12.0f}, {1.0f, 0.84f, 0.2f, 1.0f}, 2);
    // Refresh scales the bar in x; with the pivot on the card's left edge it grows from there to
    // the right.
    bar->pivot = UIPivot::Left;

    // Centred at (392, 243), close to the card's top right corner at (400, 235), so the disc and
    // the card overlap.
    GameObject* close = Part(screen, "CloseButton", {kCardWidth / 2.0f - 8.0f, kCardHeight / 2.0f + 18.0f});
    closeButton_ = close;
    Picture(close, DiscTexture(), {kCloseSize, kCloseSize}, {0.92f, 0.2f, 0.24f, 1.0f}, 4);
    close->AddComponent<UIBoxCollider>();
    UILabel* cross = Text(Part(close, "X", {0.0f, 2.0f}), "X", 40, 5);
    cross->width = kCloseSize;
    close->SetActive(false);
}

void TestAdScreen::Open(bool aRewarded, const std::string& aLocation) {
    rewarded_ = aRewarded;
    if (UILabel* kind = kind_.get())
        kind->text = (aRewarded ? "Rewarded video at \"" : "Interstitial at \"") + aLocation + "\"";
    // An earlier ad may have left the button on; it stays off until Refresh is told the ad can
    // close.
    if (GameObject* close = closeButton_.get()) close->SetActive(false);
    if (GameObject* progress = progress_.get()) progress->SetActive(aRewarded);
    if (GameObject* screen = screen_.get()) screen->SetActive(true);
}

void TestAdScreen::Shut() {
    if (GameObject* screen = screen_.get()) screen->SetActive(false);
}

bool TestAdScreen::isOpen() const {
    return screen_ && screen_->activeSelf();
}

TestAdScreen::Tap TestAdScreen::Refresh(float aSecondsLeft, bool aCanClose, float aProgress) {
    // Also guards the use of screen_ below, which isOpen has found to be set.
    if (!isOpen()) return Tap::None;
    // Rounded up, so 4.2 seconds read as 5 and the count reaches 0 only when no time is left.
    const int seconds = static_cast<int>(std::ceil(aSecondsLeft));
    if (UILabel* countdown = countdown_.get()) {
        if (aCanClose)
            countdown->text = rewarded_ ? "Reward earned - close the ad to go on" : "Close the ad to go on";
        else
            countdown->text =
                (rewarded_ ? "Reward in " : "The ad can be closed in ") + std::to_string(seconds) + " s";
    }
    if (GameObject* progress = progress_.get())
        progress->transform()->setLocalScale({Mathf::Clamp01(aProgress), 1.0f, 1.0f});
    if (GameObject* close = closeButton_.get()) close->SetActive(aCanClose);
    UIRoot* root = screen_->GetComponent<UIRoot>();
    // The layout is brought up to date after the changes above and before the hit tests, which
    // read the widgets' rectangles.
    root->UpdateLayout();
    for (const UITouchPointer& pointer : UITouchPointers::Current()) {
        // Only a press that starts now counts; a finger held down since before the ad opened does
        // nothing.
        if (!pointer.began) continue;
        const Vector2 point = root->ScreenToRoot(pointer.pixel);
        // The button goes first because it overlaps the card: the other way round, a press on the
        // shared corner would open the advertiser's page instead of closing the ad.
        if (aCanClose && Hit(closeButton_.get(), point)) return Tap::Close;
        if (Hit(card_.get(), point)) return Tap::Card;
    }
    return Tap::None;
}

} // namespace engine
