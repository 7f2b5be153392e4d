// The named channels the game reads, against the game's bindings: every name is bound, and the two
// split-screen players never share a key or a pad.
#include "InputFixture.h"
#include "engine/input/Input.h"
#include "engine/input/InputBinding.h"

#include <algorithm>
#include <set>

namespace game::testing {
namespace {

// Parses the bindings file separately from the runtime's input system, so the tests can examine
// the bindings themselves as well as the values that come out of them.
class InputChannelsTest : public InputFixture {
protected:
    InputChannelsTest() : bindings(engine::ParseBindings(ReadAsset("input/bindings.txt"), "bindings.txt")) {}

    // A channel may be spread over several bindings with the same name, so every match is
    // collected. The pointers lead into `bindings`, which must not change while they are in use.
    // An unbound name gives an empty list.
    std::vector<const engine::InputBinding*> Channel(const std::string& aName) const {
        std::vector<const engine::InputBinding*> found;
        for (const auto& binding : bindings)
            if (binding.name == aName) found.push_back(&binding);
        return found;
    }
    // Keys and pad buttons of the channel, and the pads of its sticks and triggers (0: any pad).
    std::set<engine::KeyCode> Keys(const std::string& aName) const {
        // Unused key fields hold None and are skipped. If None went into the sets, two players
        // with an unused field each would seem to share a key.
        std::set<engine::KeyCode> keys;
        for (const auto* binding : Channel(aName))
            for (engine::KeyCode key :
                 {binding->positive, binding->negative, binding->altPositive, binding->altNegative})
                if (key != engine::KeyCode::None) keys.insert(key);
        return keys;
    }
    // Besides the pads of stick and trigger bindings, this adds the pads of the channel's pad
    // buttons, so the result names each pad that can move the channel.
    std::set<int> StickPads(const std::string& aName) const {
        std::set<int> pads;
        for (const auto* binding : Channel(aName))
            if (binding->kind == engine::InputBinding::Kind::PadAxis) pads.insert(binding->pad);
        for (engine::KeyCode key : Keys(aName))
            if (engine::IsPadKey(key)) pads.insert(engine::PadOfKey(key));
        return pads;
    }

    std::vector<engine::InputBinding> bindings;
};

// The kart's channel of a split-screen player, named as the kart controller builds it ("DriftPlayer2").
std::string PlayerChannel(const std::string& aStem, int aPlayer) {
    return aStem + "Player" + std::to_string(aPlayer);
}

// Each stem stands for three channels: the plain one for a lone player and one for each
// split-screen player.
const char* const kKartStems[] = {"Horizontal", "Vertical", "Drift", "Use", "LookBack", "Reset"};

TEST_F(InputChannelsTest, EveryChannelTheGameReadsIsBound) {
    // The list ends up with 24 names: 6 stems, 12 player channels and 6 menu channels.
    std::vector<std::string> names(std::begin(kKartStems), std::end(kKartStems));
    for (const char* stem : kKartStems)
        for (int player : {1, 2})
            names.push_back(PlayerChannel(stem, player));
    for (const char* menu : {"Submit", "VerticalUI", "HorizontalUI", "Mouse ScrollWheel", "Pause", "Cancel"})
        names.emplace_back(menu);
    for (const std::string& name : names)
        EXPECT_FALSE(Channel(name).empty()) << name;
}

TEST_F(InputChannelsTest, SplitScreenPlayersHaveKeysAndPadsOfTheirOwn) {
    for (const char* stem : kKartStems) {
        SCOPED_TRACE(stem);
        // The sets are sorted by key code, which std::set_intersection below requires of both its
        // inputs.
        const std::set<engine::KeyCode> one = Keys(PlayerChannel(stem, 1));
        const std::set<engine::KeyCode> two = Keys(PlayerChannel(stem, 2));
        // Without these two checks an unbound channel would pass, since an empty set shares
        // nothing with any other.
        EXPECT_FALSE(one.empty());
        EXPECT_FALSE(two.empty());
        std::vector<engine::KeyCode> shared;
        std::set_intersection(one.begin(), one.end(), two.begin(), two.end(), std::back_inserter(shared));
        EXPECT_TRUE(shared.empty());
        // The set must be exactly {1}. A binding open to any pad would add 0 and fail, as would
        // one that listens to the other player's pad.
        EXPECT_EQ(StickPads(PlayerChannel(stem, 1)), std::set<int>{1});
        EXPECT_EQ(StickPads(PlayerChannel(stem, 2)), std::set<int>{2});
    }
}

// Where the previous test compares bindings, this one presses real keys through the running input
// system and reads the values the game would read.
TEST_F(InputChannelsTest, EachPlayersKeysMoveOnlyThatPlayersKart) {
    struct Case {
        engine::KeyCode key;
        const char* channel;
        const char* other;
    };
    // Each key pushes its channel in the positive direction, so one expected value of 1 serves the
    // whole table.
    const Case cases[] = {
        {engine::KeyCode::D, "HorizontalPlayer1", "HorizontalPlayer2"},
        {engine::KeyCode::RightArrow, "HorizontalPlayer2", "HorizontalPlayer1"},
        {engine::KeyCode::W, "VerticalPlayer1", "VerticalPlayer2"},
        {engine::KeyCode::UpArrow, "VerticalPlayer2", "VerticalPlayer1"},
        {engine::KeyCode::Space, "DriftPlayer1", "DriftPlayer2"},
        {engine::KeyCode::RightShift, "DriftPlayer2", "DriftPlayer1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        input.SimulateKey(c.key, true);
        Frame();
        EXPECT_EQ(engine::Input::GetAxisRaw(c.channel), 1.0f);
        EXPECT_EQ(engine::Input::GetAxisRaw(c.other), 0.0f);
        // The release and its frame matter because the channels swap roles between rows: with W
        // still held, VerticalPlayer1 would not be 0 when UpArrow is tried.
        input.SimulateKey(c.key, false);
        Frame();
    }
    // Pad 2's stick steers player two only; the one-player channel takes any pad.
    input.SimulatePadConnected("first");
    // No pad number is given here, so the test relies on pads being numbered in the order they
    // connect: this one becomes pad 2.
    input.SimulatePadConnected("second");
    input.SimulateAxis(2, engine::PadAxis::LeftX, -1.0f);
    Frame();
    EXPECT_EQ(engine::Input::GetAxisRaw("HorizontalPlayer2"), -1.0f);
    EXPECT_EQ(engine::Input::GetAxisRaw("HorizontalPlayer1"), 0.0f);
    EXPECT_EQ(engine::Input::GetAxisRaw("Horizontal"), -1.0f);
}

} // namespace
} // namespace game::testing
