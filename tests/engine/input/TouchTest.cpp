// Fingers on a touch screen: the phases each frame sees, taps shorter than a frame, SDL's finger events
// in window pixels, and the mouse clicks SDL makes from taps told apart from the mouse's own.
#include "InputTestSupport.h"

#include <SDL.h>

namespace engine::testing {
namespace {

using Phases = std::vector<TouchPhase>;

// Keeps the order of the touches, so one comparison checks both how many there are and the phase
// of each.
Phases PhasesOf(const std::vector<Touch>& aTouches) {
    Phases phases;
    for (const Touch& touch : aTouches)
        phases.push_back(touch.phase);
    return phases;
}

TEST_F(InputTest, AFingerBeginsStaysMovesAndEndsOnceAndATapWithinAFrameIsStillSeen) {
    input.SimulateTouch(1, {100.0f, 200.0f}, true);
    Frame();
    EXPECT_EQ(PhasesOf(Input::touches()), Phases{TouchPhase::Began});
    Frame();
    EXPECT_EQ(PhasesOf(Input::touches()), Phases{TouchPhase::Stationary});
    // The delta is measured from the last frame's position: 130 - 100 = 30 and 190 - 200 = -10.
    input.SimulateTouch(1, {130.0f, 190.0f}, true);
    input.SimulateTouch(2, {900.0f, 100.0f}, true);
    // The lift waits a frame, so finger 2 first shows as Began and then ends together with finger
    // 1.
    input.SimulateTouch(2, {900.0f, 100.0f}, false); // a tap shorter than a frame
    Frame();
    ASSERT_EQ(PhasesOf(Input::touches()), (Phases{TouchPhase::Moved, TouchPhase::Began}));
    EXPECT_EQ(Input::touches()[0].deltaPosition, (Vector2{30.0f, -10.0f}));
    EXPECT_EQ(Input::touches()[1].position, (Vector2{900.0f, 100.0f}));
    input.SimulateTouch(1, {130.0f, 190.0f}, false);
    Frame();
    EXPECT_EQ(PhasesOf(Input::touches()), (Phases{TouchPhase::Ended, TouchPhase::Ended}));
    // A finger is listed as Ended for one frame and then dropped.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SdlFingersArriveInWindowPixelsFromTheBottomAndFocusLossLiftsThem) {
    // SDL gives finger positions as fractions of the window, so a size is needed to turn them into
    // pixels: 0.25 × 1280 = 320 and (1 - 0.75) × 720 = 180.
    input.SetFingerSurface({1280.0f, 720.0f});
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f; // SDL measures from the top
    input.HandleSdlEvent(finger);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touches()[0].fingerId, 7);
    EXPECT_EQ(Input::touches()[0].position, (Vector2{320.0f, 180.0f}));
    finger.type = SDL_FINGERMOTION;
    finger.tfinger.x = 0.5f;
    input.HandleSdlEvent(finger);
    Frame();
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(Input::touches()[0].position.x, 640.0f);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // The finger gets no up event of its own. Losing focus ends it, and the touch stays listed for
    // this frame with its last phase.
    input.HandleSdlEvent(focus);
    Frame();
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
}

TEST_F(InputTest, TheMouseKnowsWhenSdlMadeItFromAFinger) {
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    // SDL marks the mouse events it makes from touches with this id instead of a mouse's.
    click.button.which = SDL_TOUCH_MOUSEID;
    input.HandleSdlEvent(click);
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::mouseIsTouch());
    click.type = SDL_MOUSEBUTTONUP;
    // An event from a real mouse clears the mark again.
    click.button.which = 0;
    input.HandleSdlEvent(click);
    Frame();
    EXPECT_FALSE(Input::mouseIsTouch());
}

} // namespace
} // namespace engine::testing
