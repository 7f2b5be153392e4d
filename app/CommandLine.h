// The wildkart command line: every option, its parser and the --help text.
#pragma once

#include "game/core/Difficulty.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

// The editions a build can serve; the game maps it onto its own client list.
enum class Client { None, VeltoGames, Lumo };

// What the player asked for. An option left out keeps the game's own choice (empty or false).
struct CommandLineOptions {
    bool windowed = false;
    bool fullscreen = false;
    std::optional<int> width;             // pixels, 1 to 16384
    std::optional<int> height;            // pixels, 1 to 16384
    bool headless = false;                // null video and audio
    std::optional<std::string> race;      // track name: straight into a race, skipping the menu
    std::optional<std::string> character; // player one's character key (with race)
    std::optional<std::string> playerTwo; // player two's character key: a split-screen race
    bool autopilot = false;               // the computer drives the human players
    bool timeTrial = false;               // the race is a time trial: alone, no items, against the record
    std::optional<int> laps;              // 1 to 99
    std::optional<game::Difficulty> difficulty; // the computer drivers' level in that race (with race)
    std::optional<std::uint32_t> seed;
    std::optional<std::uint32_t> monkey;   // seed of random key and pad presses, for soak runs
    std::optional<int> frames;             // run this many frames, then quit
    std::optional<double> seconds;         // run this many seconds, then quit
    std::optional<std::string> screenshot; // file for a screenshot
    std::optional<Client> client;
    bool mobile = false;
    std::optional<std::string> dataDir; // folder of saves and settings
    std::optional<std::string> assets;  // asset folder searched before the game's own (tests, mods)
    bool benchmark = false;
    bool bareKarts = false; // karts without drivers, turning wheels, marks, particles, shield or light tint
    bool log = false;       // the game's log on
    std::optional<std::string> inputScript; // a file of scripted key presses, clicks and screenshots
    std::optional<std::string> record;      // write the replay of the race to this file
    std::optional<std::string> replay;      // play this replay; with --headless, check it and print its order
    bool help = false;

    bool operator==(const CommandLineOptions&) const = default;
};

// Exactly one of the two is set.
struct CommandLineParse {
    std::optional<CommandLineOptions> options;
    std::string error; // one line, without the program name
};

// The arguments after the program name. Values follow their option ("--laps 3") or are joined
// with "=" ("--laps=3"). Unknown options, stray arguments, missing or malformed values and
// contradicting options are errors.
CommandLineParse ParseCommandLine(std::span<const std::string_view> arguments);
CommandLineParse ParseCommandLine(int argc, const char* const argv[]);

// The --help text, one line per option.
std::string Usage();

} // namespace app
