// Screen fades: the presets' colours, their completion messages and the hold phases before and after.
#include "InterfaceTestSupport.h"
#include "engine/ui/UITweener.h"
#include "engine/ui/UIWidget.h"
#include "game/ui/ScreenFade.h"

namespace game::testing {
namespace {

class FadeTest : public InterfaceTest {
protected:
    FadeTest() {
        LoadEmptyScene();
        GameObject::Create("FadePanel");
        receiver = GameObject::Create("Interface")->AddComponent<Receiver>();
    }

    // Stands in for the interface root: counts the fade's completion messages.
    struct Receiver : engine::Component {
        Receiver() {
            for (const char* message : {"RetryGame", "LoadTrack"})
                OnMessage(message, std::function<void()>([this, message] { received.push_back(message); }));
        }
        std::vector<std::string> received;
    };

    static float Alpha(GameObject* aFade) { return aFade->GetComponent<engine::UIWidget>()->color.a; }
    // Seconds of real frames (fades run on real time, paused games included).
    void Seconds(float aSeconds) {
        for (int i = 0; i < static_cast<int>(std::lround(aSeconds / 0.02f)); ++i)
            runtime.Tick(0.02f);
    }

    Receiver* receiver = nullptr;
};

TEST_F(FadeTest, AnOutHoldSendsTheMessageOnlyAfterTheHold) {
    engine::Time::setTimeScale(0.0f); // the quit and retry fades run from the pause menu
    engine::Ref<GameObject> fade = ScreenFade::Fade("FromZeroToBlackRetryGame");
    ASSERT_TRUE(fade);
    EXPECT_EQ(fade->name(), "Fade(Clone)");
    EXPECT_EQ(fade->transform()->parent()->gameObject()->name(), "FadePanel");
    EXPECT_FLOAT_EQ(fade->transform()->localPosition().z, -250.0f);
    Seconds(0.4f);
    EXPECT_NEAR(Alpha(fade.get()), 1.0f, 1e-4f) << "faded to black in 0.3 s";
    EXPECT_TRUE(receiver->received.empty()) << "still holding black";
    Seconds(0.8f);
    EXPECT_TRUE(receiver->received.empty());
    Seconds(0.2f);
    EXPECT_EQ(receiver->received, std::vector<std::string>{"RetryGame"});
    EXPECT_NEAR(Alpha(fade.get()), 1.0f, 1e-4f) << "the hold keeps black";
    engine::Time::setTimeScale(1.0f);
    Seconds(1.2f);
    EXPECT_FALSE(fade) << "the fade goes after its hold";
}

TEST_F(FadeTest, AnInHoldKeepsTheFromColourFirstAndSelfFadesRemoveThemselves) {
    engine::Ref<GameObject> fade = ScreenFade::Fade("FromBlackToMenu");
    ASSERT_TRUE(fade);
    Seconds(0.9f);
    EXPECT_NEAR(Alpha(fade.get()), 1.0f, 1e-4f) << "holding black for a second";
    Seconds(0.9f);
    const float midway = Alpha(fade.get());
    EXPECT_GT(midway, 0.05f);
    EXPECT_LT(midway, 0.95f);
    Seconds(0.8f);
    EXPECT_FALSE(fade) << "the self fade removed itself";
    EXPECT_TRUE(receiver->received.empty());
}

TEST_F(FadeTest, ThePresetsPickColoursAndReceivers) {
    struct Case {
        const char* preset;
        float fromAlpha, toAlpha;
        float white; // colour channels
        bool toInterface;
        const char* message;
    };
    const Case cases[] = {
        {"FromZeroToBlackLoadTrack", 0, 1, 0, true, "LoadTrack"},
        {"FromZeroToWhiteRetry", 0, 1, 1, true, "RetryGame"},
        {"FromWhiteToZero", 1, 0, 1, false, "DestroyMe"},
        {"FromBlackToZeroIntoGame", 1, 0, 0, true, "DestroyMe"},
        {"NoSuchFade", 1, 0, 0, false, "DestroyMe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        GameObject* fade = ScreenFade::Fade(c.preset);
        ASSERT_NE(fade, nullptr);
        auto* tween = fade->GetComponent<engine::TweenColor>();
        ASSERT_NE(tween, nullptr);
        EXPECT_FLOAT_EQ(tween->from.a, c.fromAlpha);
        EXPECT_FLOAT_EQ(tween->to.a, c.toAlpha);
        EXPECT_FLOAT_EQ(tween->from.r, c.white);
        EXPECT_EQ(tween->eventReceiver.get() == receiver->gameObject(), c.toInterface);
        EXPECT_EQ(tween->callWhenFinished, c.message);
        engine::Object::Destroy(fade);
    }
    // An unknown preset is instant: clear at the next frame and gone.
    engine::Ref<GameObject> instant = ScreenFade::Fade("NoSuchFade");
    Seconds(0.06f);
    EXPECT_FALSE(instant);
    // The interface root keeps the into-game fade: it has no "DestroyMe" of its own.
    engine::Ref<GameObject> intoGame = ScreenFade::Fade("FromBlackToZeroIntoGame");
    Seconds(4.5f);
    EXPECT_TRUE(intoGame);
}

} // namespace
} // namespace game::testing
