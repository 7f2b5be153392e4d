// The command line: a table of argument lists and the options or error each must give.
#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <vector>

namespace app {
namespace {

using Arguments = std::vector<std::string_view>;

// Sets the track and the character together, since the parser refuses either one without the
// other; the other fields keep their defaults.
CommandLineOptions Race(std::string track, std::string character) {
    CommandLineOptions options;
    options.race = std::move(track);
    options.character = std::move(character);
    return options;
}

// Pairs argument lists with the options object each must equal. The expected objects are built
// first, from the defaults, changing just the fields their row names.
TEST(CommandLineTest, ReadsEveryOption) {
    // Holds options that may stand together in one command line. Fullscreen, seconds, headless and
    // replay stay out because they would clash with windowed, frames, the screenshot and the race
    // set here; other rows cover them.
    CommandLineOptions everything = Race("Jungle", "Cat");
    everything.windowed = true;
    everything.width = 1280;
    everything.height = 720;
    everything.playerTwo = "Dragon";
    everything.autopilot = true;
    everything.laps = 3;
    everything.difficulty = game::Difficulty::Hard;
    // The top of the seed's range; the next number up, 4294967296, is refused in the test below.
    everything.seed = 4294967295u;
    everything.frames = 600;
    everything.screenshot = "out/race.png";
    everything.client = Client::VeltoGames;
    everything.mobile = true;
    everything.dataDir = "/tmp/wildkart data";
    everything.assets = "mods/shiny";
    everything.benchmark = true;
    everything.bareKarts = true;
    everything.log = true;
    everything.record = "out/race.wkr";
    everything.help = true;

    // The row for this one writes its values after an equals sign, the other way to give them.
    // 12.5 has an exact binary form, so the parsed number can be compared for equality.
    CommandLineOptions fullscreenLumo;
    fullscreenLumo.fullscreen = true;
    fullscreenLumo.seconds = 12.5;
    fullscreenLumo.client = Client::Lumo;
    // Zero is the bottom of the seed's range and must be taken as a value, though --laps, --frames
    // and --seconds refuse it.
    fullscreenLumo.seed = 0;

    CommandLineOptions noneClient;
    noneClient.client = Client::None;

    // Its row spells Easy with a capital while the long row has hard in small letters, and both
    // must be read. Client names are stricter: lumo is refused below.
    CommandLineOptions easyRace = Race("Jungle", "Cat");
    easyRace.difficulty = game::Difficulty::Easy;

    // A headless run needs something that ends it. A race, a frame count or a replay is enough, so
    // this object and the next two set no further limit.
    CommandLineOptions headlessRace = Race("Jungle", "Cat");
    headlessRace.headless = true;
    CommandLineOptions headlessFrames;
    headlessFrames.headless = true;
    headlessFrames.frames = 10;

    CommandLineOptions headlessReplay;
    headlessReplay.headless = true;
    headlessReplay.replay = "replays/last.wkr";

    // The lists start after the program's name, so the empty one is a plain start and gives the
    // defaults. Their string views point at literals, which outlive the parse.
    const std::pair<Arguments, CommandLineOptions> cases[] = {
        {{}, {}},
        {{"--headless", "--replay", "replays/last.wkr"}, headlessReplay},
        {{"--windowed",   "--width",     "1280",
          "--height",     "720",         "--race",
          "Jungle",       "--character", "Cat",
          "--player-two", "Dragon",      "--autopilot",
          "--laps",       "3",           "--difficulty",
          "hard",         "--seed",      "4294967295",
          "--frames",     "600",         "--screenshot",
          "out/race.png", "--client",    "VeltoGames",
          "--mobile",     "--data-dir",  "/tmp/wildkart data",
          "--assets",     "mods/shiny",  "--benchmark",
          "--bare-karts", "--log",       "--record",
          "out/race.wkr", "--help"},
         everything},
        {{"--fullscreen", "--seconds=12.5", "--client=Lumo", "--seed=0"}, fullscreenLumo},
        {{"--client", "None"}, noneClient},
        {{"--headless", "--race", "Jungle", "--character", "Cat"}, headlessRace},
        {{"--headless", "--frames", "10"}, headlessFrames},
        {{"--character", "Cat", "--race", "Jungle"}, Race("Jungle", "Cat")},
        {{"--race", "Jungle", "--character", "Cat", "--difficulty=Easy"}, easyRace},
        {{"--race", "Jungle", "--race", "Desert", "--character=Cat"}, Race("Desert", "Cat")}, // last one wins
    };
    for (const auto& [arguments, expected] : cases) {
        const CommandLineParse parsed = ParseCommandLine(arguments);
        // Ends the test on a refused row, because the next line dereferences the options; the rows
        // after it are then not tried.
        ASSERT_TRUE(parsed.options) << parsed.error;
        // Calling front() on an empty list is undefined, so the row without arguments gets its own
        // label. Several rows share a first argument, so the label alone may not tell which one
        // failed.
        EXPECT_EQ(*parsed.options, expected) << (arguments.empty() ? "(none)" : arguments.front());
        EXPECT_TRUE(parsed.error.empty());
    }
}

// The error text is compared in full, so a change of wording or of a limit in the parser has to be
// made here as well.
TEST(CommandLineTest, RejectsBadCommandLines) {
    // One message serves every option a replay shuts out, whichever was given, so the rows below
    // share it.
    const std::string kReplayAlone = "--replay races as its file says: no --race, --character, --player-two, "
                                     "--autopilot, --laps, --seed or --monkey";
    // A row must break just the rule it is about, or another error could answer first: the
    // --screenshot row carries --frames 9 so that the headless run has an end, and the insane row
    // names a race and a character. A following option is not taken as a value (--race
    // --character), but -5 is, and then fails the range. The number rows sit just outside the
    // limits (0 and 100 for 1 to 99), overflow 32 bits, or leave text over, as 3.0 and 5s do.
    const std::pair<Arguments, std::string> cases[] = {
        {{"--turbo"}, "unknown option '--turbo'"},
        {{"-h"}, "unknown option '-h'"},
        {{"Jungle"}, "unexpected argument 'Jungle'"},
        {{"--laps", "3", "4"}, "unexpected argument '4'"},
        {{"--laps"}, "--laps needs a value (N)"},
        {{"--laps="}, "--laps needs a value (N)"},
        {{"--race", "--character", "Cat"}, "--race needs a value (TRACK)"},
        {{"--laps", "0"}, "--laps needs a whole number from 1 to 99, not '0'"},
        {{"--laps", "100"}, "--laps needs a whole number from 1 to 99, not '100'"},
        {{"--laps", "three"}, "--laps needs a whole number from 1 to 99, not 'three'"},
        {{"--laps", "3.0"}, "--laps needs a whole number from 1 to 99, not '3.0'"},
        {{"--width", "-5"}, "--width needs a whole number from 1 to 16384, not '-5'"},
        {{"--height", "99999999999"}, "--height needs a whole number from 1 to 16384, not '99999999999'"},
        {{"--frames", "0"}, "--frames needs a whole number from 1 to 2147483647, not '0'"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, not '-1'"},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295, not '4294967296'"},
        {{"--seconds", "0"}, "--seconds needs a number of seconds above 0, not '0'"},
        {{"--seconds", "inf"}, "--seconds needs a number of seconds above 0, not 'inf'"},
        {{"--seconds", "nan"}, "--seconds needs a number of seconds above 0, not 'nan'"},
        {{"--seconds", "5s"}, "--seconds needs a number of seconds above 0, not '5s'"},
        {{"--client", "lumo"}, "--client needs None, VeltoGames or Lumo, not 'lumo'"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--headless"},
         "--headless needs --race, --replay, --frames, --seconds or --input-script, or it would run for "
         "ever"},
        {{"--headless", "--frames", "9", "--screenshot", "a.png"},
         "--screenshot needs a window, not --headless"},
        {{"--windowed", "--fullscreen"}, "--windowed and --fullscreen exclude each other"},
        {{"--frames", "10", "--seconds", "1"}, "--frames and --seconds exclude each other"},
        {{"--race", "Jungle"}, "--race needs --character"},
        {{"--character", "Cat"}, "--character needs --race"},
        {{"--player-two", "Dog"}, "--player-two needs --race"},
        {{"--difficulty", "normal"}, "--difficulty needs --race"},
        {{"--race", "Jungle", "--character", "Cat", "--difficulty", "insane"},
         "--difficulty needs easy, normal or hard, not 'insane'"},
        {{"--replay", "a.wkr", "--race", "CityTrack1", "--character", "Cat"}, kReplayAlone},
        {{"--replay", "a.wkr", "--seed", "3"}, kReplayAlone},
        {{"--replay", "a.wkr", "--autopilot"}, kReplayAlone},
        {{"--replay", "a.wkr", "--record", "b.wkr"}, "--replay and --record exclude each other"},
        {{"--replay"}, "--replay needs a value (FILE)"},
    };
    for (const auto& [arguments, expected] : cases) {
        const CommandLineParse parsed = ParseCommandLine(arguments);
        // Nothing is dereferenced here, so a failed check lets the remaining rows run.
        EXPECT_FALSE(parsed.options) << expected;
        EXPECT_EQ(parsed.error, expected);
    }
}

TEST(CommandLineTest, UsageListsEveryOption) {
    const std::string usage = Usage();
    // Looks for each option with its placeholder as a piece of the text, so order and layout are
    // free but the single space in --laps N is not. The list is kept by hand: an option is checked
    // once it is added here.
    for (const char* option : {"--windowed",
                               "--fullscreen",
                               "--width W",
                               "--height H",
                               "--headless",
                               "--race TRACK",
                               "--character KEY",
                               "--player-two KEY",
                               "--autopilot",
                               "--laps N",
                               "--difficulty easy|normal|hard",
                               "--seed S",
                               "--frames N",
                               "--seconds S",
                               "--screenshot FILE",
                               "--client None|VeltoGames|Lumo",
                               "--mobile",
                               "--data-dir DIR",
                               "--assets DIR",
                               "--benchmark",
                               "--log",
                               "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

} // namespace
} // namespace app
