// Tweens: easing curves, once / loop / ping-pong timing, delays, the completion message, and real
// against scaled time.
#include "engine/scene/Time.h"
#include "engine/ui/UITweener.h"
#include "tests/engine/ui/UITestSupport.h"

#include <cmath>

namespace engine::testing {
namespace {

// Runs tweens by stepping frames of a known length and reading the value back from the widget.
// MakeTween builds a new widget for each tween and points `widget` at it, so a test that loops
// must destroy the old one before asking for the next. Because the alpha runs linearly from 0 to 1
// in one second, it equals the seconds run since the delay ended.
class TweenTest : public UITest {
protected:
    // A linear alpha tween 0 → 1 over one second on a fresh widget.
    TweenAlpha* MakeTween(UITweener::Style style, float delay = 0.0f) {
        widget = Add("Faded", 0, 0, 10, 10);
        auto* tween = widget->gameObject()->AddComponent<TweenAlpha>();
        tween->from = 0.0f;
        tween->to = 1.0f;
        tween->duration = 1.0f;
        tween->delay = delay;
        tween->style = style;
        // Played last, once the range and delay are set, because the start value shows at once,
        // before any frame.
        tween->Play(true);
        return tween;
    }
    UIWidget* widget = nullptr;
};

TEST(TweenEasing, CurvesStartAtZeroEndAtOneAndBendAsNamed) {
    // The sine ease at its middle is 1 - cos(45°), about 0.2929. EaseOut mirrors it, giving
    // 0.7071, and the two bounce values likewise add up to 1.
    const float halfSine = 1.0f - std::sqrt(0.5f);
    const struct {
        UITweener::Method method;
        float atHalf;
    } cases[] = {
        {UITweener::Method::Linear, 0.5f},
        {UITweener::Method::EaseIn, halfSine},         // slow start
        {UITweener::Method::EaseOut, 1.0f - halfSine}, // fast start
        {UITweener::Method::EaseInOut, 0.5f},
        {UITweener::Method::BounceIn, 0.234375f},
        {UITweener::Method::BounceOut, 0.765625f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(UITweener::Ease(c.method, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(UITweener::Ease(c.method, 1.0f), 1.0f, 1e-5f);
        EXPECT_NEAR(UITweener::Ease(c.method, 0.5f), c.atHalf, 1e-5f);
        // Out of range inputs hold the ends.
        EXPECT_NEAR(UITweener::Ease(c.method, -1.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(UITweener::Ease(c.method, 2.0f), 1.0f, 1e-5f);
    }
    // At one half this curve cannot be told from a straight line, so the quarter points show the
    // bend: behind the line first, ahead of it later.
    EXPECT_LT(UITweener::Ease(UITweener::Method::EaseInOut, 0.25f), 0.25f);
    EXPECT_GT(UITweener::Ease(UITweener::Method::EaseInOut, 0.75f), 0.75f);
}

TEST_F(TweenTest, StylesMoveThroughTheRangeAsNamed) {
    const struct {
        UITweener::Style style;
        std::vector<float> alphas; // after each quarter second
        bool runningAtEnd;
    } cases[] = {
        {UITweener::Style::Once, {0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f}, false},
        {UITweener::Style::Loop, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f}, true},
        {UITweener::Style::PingPong, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f}, true},
    };
    for (const auto& c : cases) {
        TweenAlpha* tween = MakeTween(c.style);
        EXPECT_NEAR(widget->alpha(), 0.0f, 1e-5f) << "the start shows at once";
        for (std::size_t i = 0; i < c.alphas.size(); ++i) {
            // A quarter is exact in binary, so the fourth step lands on 1.0 precisely. There Loop
            // has already wrapped to 0, while PingPong shows the full 1 before it turns back.
            Frames(1, 0.25f);
            EXPECT_NEAR(widget->alpha(), c.alphas[i], 1e-4f) << static_cast<int>(c.style) << " step " << i;
        }
        // Once switches its own component off at the end; the other two styles keep running.
        EXPECT_EQ(tween->enabled(), c.runningAtEnd);
        Object::Destroy(widget->gameObject());
        Frames(1);
    }
}

TEST_F(TweenTest, AFinishedTweenSendsItsMessageOnceAfterItsDelay) {
    GameObject* receiver = GameObject::Create("Interface");
    // Declared on its own object, the log hears the message only if the tween sends it to
    // eventReceiver and not to its own widget.
    auto* heard = receiver->AddComponent<MessageLog>(std::vector<std::string>{"LoadTrack"});
    TweenAlpha* tween = MakeTween(UITweener::Style::Once, 0.5f);
    tween->eventReceiver = receiver;
    tween->callWhenFinished = "LoadTrack";
    int callbacks = 0;
    tween->onFinished.push_back([&](UITweener& finished) {
        EXPECT_EQ(&finished, tween);
        ++callbacks;
    });

    Frames(2, 0.2f);
    EXPECT_NEAR(widget->alpha(), 0.0f, 1e-5f) << "still in the delay";
    Frames(1, 0.3f); // 0.1 s of delay left, then a fifth of the run
    EXPECT_NEAR(widget->alpha(), 0.2f, 1e-4f);
    EXPECT_TRUE(heard->entries.empty());
    Frames(3, 0.25f);
    // The run has lasted 0.2 + 0.75 = 0.95 s. The next step would bring it to 1.2, so it also
    // checks that the value stops at 1.
    EXPECT_NEAR(widget->alpha(), 0.95f, 1e-4f);
    EXPECT_TRUE(heard->entries.empty());
    Frames(1, 0.25f);
    EXPECT_NEAR(widget->alpha(), 1.0f, 1e-5f);
    // The bare name shows that the message carries neither a GameObject nor a bool, since
    // MessageLog would append either one.
    EXPECT_EQ(heard->entries, std::vector<std::string>{"LoadTrack"});
    EXPECT_EQ(callbacks, 1);

    // Played backwards, after the delay again, it returns to the start and reports again.
    tween->PlayReverse();
    EXPECT_NEAR(widget->alpha(), 1.0f, 1e-5f);
    // Six steps make 1.5 s: the 0.5 s delay and then the whole run back.
    Frames(6, 0.25f);
    EXPECT_NEAR(widget->alpha(), 0.0f, 1e-5f);
    EXPECT_EQ(heard->entries.size(), 2u);
}

TEST_F(TweenTest, TweensRunOnRealTimeUnlessAskedForGameTime) {
    const struct {
        bool ignoreTimeScale;
        float timeScale;
        float alphaAfterHalfASecond;
    } cases[] = {
        {true, 0.0f, 0.5f},  // a paused game's menu still fades
        {false, 0.0f, 0.0f}, // a game-time tween waits for the game
        {false, 0.5f, 0.25f},
        {true, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        Time::setTimeScale(c.timeScale);
        TweenAlpha* tween = MakeTween(UITweener::Style::Once);
        // Set after Play but before the first frame, which is early enough, since no time has
        // passed for the tween yet.
        tween->ignoreTimeScale = c.ignoreTimeScale;
        // Half a second of real time. At scale 0.5 a game-time tween sees only 0.25 s of it.
        Frames(5, 0.1f);
        EXPECT_NEAR(widget->alpha(), c.alphaAfterHalfASecond, 1e-4f)
            << "real time " << c.ignoreTimeScale << ", scale " << c.timeScale;
        Object::Destroy(widget->gameObject());
        // A frame of zero length lets the destroyed widget go without moving time on.
        Frames(1, 0.0f);
    }
    // The scale is global and would slow or stop later tests. The checks above are EXPECTs, which
    // do not leave the function when they fail, so this line is still reached.
    Time::setTimeScale(1.0f);
}

TEST_F(TweenTest, BeginStartsFromTheCurrentValue) {
    auto* sprite = Add("Fade", 0, 0, 10, 10);
    sprite->color = Color(0, 0, 0, 0);
    // No start value is passed: the tween takes the sprite's present colour, clear black, so
    // halfway through its 0.5 s the alpha is 0.5.
    TweenColor* tween = TweenColor::Begin(sprite->gameObject(), 0.5f, Color::black());
    Frames(1, 0.25f);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4f);
    Frames(1, 0.25f);
    EXPECT_EQ(sprite->color, Color::black());
    EXPECT_FALSE(tween->enabled());

    // Tweens of different kinds run side by side on one object. After 0.5 s of 1 s both are
    // halfway: scale 1 to 2 gives 1.5, and position 0 to (100, 50) gives (50, 25).
    TweenScale::Begin(sprite->gameObject(), 1.0f, {2, 2, 2});
    TweenPosition::Begin(sprite->gameObject(), 1.0f, {100, 50, 0});
    Frames(2, 0.25f);
    EXPECT_NEAR(sprite->transform()->localScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(sprite->transform()->localPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(sprite->transform()->localPosition().y, 25.0f, 1e-3f);
}

} // namespace
} // namespace engine::testing
