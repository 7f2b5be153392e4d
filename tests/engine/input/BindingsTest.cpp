// The bindings reader: every kind of channel, a bad line logged and skipped, and the game's own file.
#include "engine/input/InputBinding.h"
#include "engine/platform/Resources.h"
#include "tests/engine/platform/LogCapture.h"

#include <gtest/gtest.h>
#include <set>

namespace engine::testing {
namespace {

// Feeds binding text to the parser and compares the channels and the logged errors with what each
// line should give. A channel starts at a [Name] header and takes the properties below it; a bad
// property line costs only itself, while a bad header or an unknown axis costs the whole channel.
// Key names are checked in both directions, since the parser depends on them. The last test reads
// the game's own bindings and checks them for completeness and for controls shared between the
// players.
TEST(BindingsTest, ReadsEveryKindOfChannelWithItsDefaults) {
    const auto bindings = ParseBindings("# steering\n"
                                        "[Horizontal]\r\n"
                                        "  positive = Right \n"
                                        "negative = left\n"
                                        "alt positive = d\n"
                                        "gravity = 3\n"
                                        "snap = yes\n"
                                        "\n"
                                        "[Mouse ScrollWheel]\n"
                                        "type = mouse\n"
                                        "axis = wheel\n"
                                        "[HorizontalPlayer2]\n"
                                        "axis = left x\n" // before the type: still read
                                        "type = pad axis\n"
                                        "pad = 2\n"
                                        "dead = 0.19\n"
                                        "invert = yes",
                                        "bindings.txt");
    ASSERT_EQ(bindings.size(), 3u);
    const InputBinding& keys = bindings[0];
    // This header ends in a carriage return and a line feed, and neither may end up in the name.
    EXPECT_EQ(keys.name, "Horizontal");
    EXPECT_EQ(keys.kind, InputBinding::Kind::Buttons);
    // Written as " Right " with a capital: spaces around a value and its case do not matter.
    EXPECT_EQ(keys.positive, KeyCode::RightArrow);
    EXPECT_EQ(keys.negative, KeyCode::LeftArrow);
    EXPECT_EQ(keys.altPositive, KeyCode::D);
    // Never mentioned in the text, so it keeps its default.
    EXPECT_EQ(keys.altNegative, KeyCode::None);
    EXPECT_EQ(keys.gravity, 3.0f);
    // Also not given: a button channel without a sensitivity responds at once.
    EXPECT_EQ(keys.sensitivity, InputBinding::kInstant);
    EXPECT_TRUE(keys.snap);
    // The line of the header, counted from 1; the comment line above it counts too.
    EXPECT_EQ(keys.line, 2);

    EXPECT_EQ(bindings[1].kind, InputBinding::Kind::Mouse);
    EXPECT_EQ(bindings[1].mouseAxis, MouseAxis::Wheel);
    // The default depends on the type: 1 for the mouse, where buttons get kInstant.
    EXPECT_EQ(bindings[1].sensitivity, 1.0f);

    const InputBinding& stick = bindings[2];
    EXPECT_EQ(stick.kind, InputBinding::Kind::PadAxis);
    // The axis came before the type, so its name can be resolved only once the whole channel has
    // been read.
    EXPECT_EQ(stick.padAxis, PadAxis::LeftX);
    EXPECT_EQ(stick.pad, 2);
    EXPECT_FLOAT_EQ(stick.dead, 0.19f);
    // The last line of the text has no line break and must still count.
    EXPECT_TRUE(stick.invert);
}

TEST(BindingsTest, BadLinesAreLoggedWithTheirPlaceAndSkipped) {
    LogCapture log;
    const auto bindings = ParseBindings("positive = a\n"     // 1: before any channel
                                        "[Drift]\n"          // 2
                                        "positive = spaec\n" // 3: unknown key
                                        "positive = space\n" // 4
                                        "gravity = -1\n"     // 5: negative
                                        "sensitivity = 2x\n" // 6: not a number
                                        "colour = red\n"     // 7: unknown property
                                        "snap maybe\n"       // 8: no '='
                                        "pad = 5\n"          // 9: no such pad
                                        "[]\n"               // 10: bad header, its lines go too
                                        "positive = b\n"     // 11
                                        "[Nothing]\n"        // 12: binds no button
                                        "[Stick]\n"          // 13
                                        "type = pad axis\n"  // 14
                                        "axis = middle\n"    // 15: no such axis
                                        "[Use]\n"            // 16
                                        "type = joystick\n"  // 17: unknown type, stays buttons
                                        "positive = e\n",    // 18
                                        "bindings.txt");
    // Of the channels named, only Drift and Use remain; Nothing and Stick are left out as a whole.
    ASSERT_EQ(bindings.size(), 2u);
    EXPECT_EQ(bindings[0].name, "Drift");
    EXPECT_EQ(bindings[0].positive, KeyCode::Space);
    // The rejected -1 was not stored, so the default stands.
    EXPECT_EQ(bindings[0].gravity, InputBinding::kInstant);
    EXPECT_EQ(bindings[1].name, "Use");
    EXPECT_EQ(bindings[1].positive, KeyCode::E);

    const std::vector<std::string> expected{
        "bindings.txt:1: \"positive = a\" is outside a channel; a channel starts with [Name]; line skipped",
        "bindings.txt:3: unknown key or button \"spaec\"; line skipped",
        "bindings.txt:5: expected a number of at least 0, found \"-1\"; line skipped",
        "bindings.txt:6: expected a number of at least 0, found \"2x\"; line skipped",
        "bindings.txt:7: unknown property \"colour\"; line skipped",
        "bindings.txt:8: expected \"property = value\", found \"snap maybe\"; line skipped",
        "bindings.txt:9: pad must be any or 1 to 4, found \"5\"; line skipped",
        "bindings.txt:10: bad channel header \"[]\"; the channel is skipped",
        "bindings.txt:12: channel \"Nothing\" (line 12) binds no button; left out",
        "bindings.txt:15: channel \"Stick\" (line 13) has no axis \"middle\"; left out",
        "bindings.txt:17: unknown type \"joystick\" (buttons, mouse or pad axis); line skipped",
    };
    // The whole list is compared, so wording, order and number of messages all count.
    EXPECT_EQ(log.errors, expected);
}

TEST(BindingsTest, KeyNamesRoundTrip) {
    // Goes through each code as a plain number, so a key added without a name fails here. Two keys
    // with the same name fail as well, since the name can lead back to only one of them.
    for (int code = 1; code < kKeyCodeCount; ++code) {
        const auto key = static_cast<KeyCode>(code);
        ASSERT_FALSE(KeyName(key).empty()) << code;
        EXPECT_EQ(KeyCodeFromName(KeyName(key)), key) << KeyName(key);
    }
    // Spaces around the name and capital letters are accepted when reading.
    EXPECT_EQ(KeyCodeFromName(" Left Shift "), KeyCode::LeftShift);
    EXPECT_EQ(KeyCodeFromName("pad 2 start"), PadKey(2, PadButton::Start));
    // The brackets are part of the keypad key's name here, although they mark a header when they
    // start a line in the bindings file.
    EXPECT_EQ(KeyCodeFromName("[0]"), KeyCode::Keypad0);
    // Pads go from 1 to 4, so there is no such button, and the result is empty instead of some
    // default key.
    EXPECT_EQ(KeyCodeFromName("pad 5 a"), std::nullopt);
    EXPECT_EQ(KeyCodeFromName(""), std::nullopt);
}

// Every channel the game reads, and two players who never share a key or a pad.
TEST(BindingsTest, TheGameBindingsCoverEveryChannelAndKeepThePlayersApart) {
    LogCapture log;
    auto text = Resources::LoadText("input/bindings.txt");
    // Stops here if the file cannot be loaded, since the text is dereferenced next.
    ASSERT_TRUE(text);
    const auto bindings = ParseBindings(*text, "input/bindings.txt");
    // The file must be read without a single complaint; a skipped line could otherwise go
    // unnoticed as a missing key.
    EXPECT_EQ(log.errors, std::vector<std::string>{});

    std::set<std::string> names;
    for (const InputBinding& binding : bindings)
        names.insert(binding.name);
    // Four stems with three suffixes make twelve names, from "Drift" to "ResetPlayer2".
    for (std::string stem : {"Drift", "Use", "LookBack", "Reset"})
        for (std::string suffix : {"", "Player1", "Player2"})
            EXPECT_TRUE(names.count(stem + suffix)) << stem + suffix;
    for (std::string channel :
         {"Horizontal", "Vertical", "HorizontalPlayer1", "VerticalPlayer1", "HorizontalPlayer2",
          "VerticalPlayer2", "Submit", "Cancel", "Pause", "VerticalUI", "HorizontalUI", "Mouse ScrollWheel"})
        EXPECT_TRUE(names.count(channel)) << channel;

    // What each player's channels listen to: keys, and which pads.
    auto controlsOf = [&](char player) {
        std::set<int> controls;
        for (const InputBinding& binding : bindings) {
            // Keeps names such as "DriftPlayer1" for '1'. The empty check comes first because
            // back() needs at least one character. Channels without a player suffix are passed
            // over, so they may share keys with either player.
            if (binding.name.empty() || binding.name.back() != player ||
                binding.name.find("Player") == std::string::npos)
                continue;
            for (KeyCode key :
                 {binding.positive, binding.negative, binding.altPositive, binding.altNegative}) {
                // Unused slots hold None for both players and would otherwise look like a shared
                // key.
                if (key == KeyCode::None) continue;
                // Subtracting '0' turns the character '2' into the number 2. A keyboard key passes
                // at once; a pad button must be on the pad with the player's number.
                EXPECT_TRUE(!IsPadKey(key) || PadOfKey(key) == player - '0') << binding.name;
                controls.insert(static_cast<int>(key));
            }
            // Sticks are not keys and never enter the set, so their pad number is checked on its
            // own.
            if (binding.kind == InputBinding::Kind::PadAxis) {
                EXPECT_EQ(binding.pad, player - '0') << binding.name;
            }
        }
        return controls;
    };
    const std::set<int> one = controlsOf('1');
    const std::set<int> two = controlsOf('2');
    // With an empty set the loop below would pass without comparing anything.
    EXPECT_FALSE(one.empty());
    // One direction is enough: a key in both sets is found from either side.
    for (int key : one)
        EXPECT_FALSE(two.count(key)) << KeyName(static_cast<KeyCode>(key)) << " is bound for both players";
}

} // namespace
} // namespace engine::testing
