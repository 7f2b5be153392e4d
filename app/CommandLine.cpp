// The option table behind the wildkart command line and its --help text.
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace app {

namespace {

// Stores a value; returns an empty string, or what the value should have been ("a whole number ...").
using Setter = std::function<std::string(CommandLineOptions&, std::string_view value)>;

// One row of the table. An empty valueName makes ParseCommandLine refuse a value, and whatever
// text set returns becomes the middle of its "needs ..., not ..." message.
struct Option {
    std::string_view name;
    std::string_view valueName; // empty for a switch
    std::string_view help;
    Setter set;
};

// The whole text must be the number: "3x" stops at the x and gives nothing, as do an empty text, a
// leading space or plus sign, and a number too large for the type.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The member pointer lets one setter serve every bool field. A switch can only turn its field on,
// so giving it twice changes nothing.
Setter Switch(bool CommandLineOptions::*field) {
    return [field](CommandLineOptions& options, std::string_view) {
        options.*field = true;
        return std::string();
    };
}

// Copies the value, because the view points into the caller's arguments and the options may
// outlive them. It accepts any text; ParseCommandLine has already turned away an empty one.
Setter Text(std::optional<std::string> CommandLineOptions::*field) {
    return [field](CommandLineOptions& options, std::string_view value) {
        options.*field = std::string(value);
        return std::string();
    };
}

// Both limits are included. With 1 to 99, "99" is stored, while "100" leaves the field as it was
// and returns "a whole number from 1 to 99".
Setter WholeNumber(std::optional<int> CommandLineOptions::*field, int low, int high) {
    return [field, low, high](CommandLineOptions& options, std::string_view value) {
        const auto number = ParseNumber<int>(value);
        if (!number || *number < low || *number > high)
            return "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
        options.*field = *number;
        return std::string();
    };
}

// Parsing as an unsigned type refuses "-1" instead of wrapping it round to a huge seed. 0 is a
// valid seed and differs from no seed at all, which leaves the field empty.
Setter Seed(std::optional<std::uint32_t> CommandLineOptions::*field) {
    return [field](CommandLineOptions& options, std::string_view value) {
        const auto number = ParseNumber<std::uint32_t>(value);
        if (!number)
            return "a whole number from 0 to " + std::to_string(std::numeric_limits<std::uint32_t>::max());
        options.*field = *number;
        return std::string();
    };
}

std::string SetSeconds(CommandLineOptions& options, std::string_view value) {
    const auto number = ParseNumber<double>(value);
    // The parser accepts "inf" and "nan", so finiteness is tested too. A NaN would otherwise get
    // past the comparison with 0, which is false for it.
    if (!number || !std::isfinite(*number) || *number <= 0.0) return "a number of seconds above 0";
    options.seconds = *number;
    return {};
}

// The names are matched with their case, so "lumo" is refused.
std::string SetClient(CommandLineOptions& options, std::string_view value) {
    if (value == "None")
        options.client = Client::None;
    else if (value == "VeltoGames")
        options.client = Client::VeltoGames;
    else if (value == "Lumo")
        options.client = Client::Lumo;
    else
        return "None, VeltoGames or Lumo";
    return {};
}

std::string SetDifficulty(CommandLineOptions& options, std::string_view value) {
    // The parse result goes straight into the field: an unknown level leaves it empty, and that
    // emptiness is what selects the error text on the next line.
    options.difficulty = game::Difficulties::Parse(value);
    return options.difficulty ? std::string() : "easy, normal or hard";
}

const std::vector<Option>& Options() {
    using O = CommandLineOptions;
    // Built on the first call and constant from then on, so the pointers Find hands out stay
    // valid. Usage prints the rows in this order.
    static const std::vector<Option> options = {
        {"--windowed", "", "play in a window", Switch(&O::windowed)},
        {"--fullscreen", "", "play full screen", Switch(&O::fullscreen)},
        {"--width", "W", "width of the window or screen in pixels (1 to 16384)",
         WholeNumber(&O::width, 1, 16384)},
        {"--height", "H", "height of the window or screen in pixels (1 to 16384)",
         WholeNumber(&O::height, 1, 16384)},
        {"--headless", "",
         "no window and no sound, for tests and benchmarks (with --race, --frames or --seconds)",
         Switch(&O::headless)},
        {"--race", "TRACK", "go straight into a race on TRACK, skipping the menu (needs --character)",
         Text(&O::race)},
        {"--character", "KEY", "player one's character in that race", Text(&O::character)},
        {"--player-two", "KEY", "add player two on a split screen, with this character", Text(&O::playerTwo)},
        {"--autopilot", "", "the computer drives the human players (both on a split screen)",
         Switch(&O::autopilot)},
        {"--time-trial", "", "race that track alone, without items, against its record and best run (ghost)",
         Switch(&O::timeTrial)},
        {"--laps", "N", "laps per race (1 to 99)", WholeNumber(&O::laps, 1, 99)},
        {"--difficulty", "easy|normal|hard",
         "the computer drivers' level in that race (default: the one chosen in the settings)", SetDifficulty},
        {"--seed", "S", "seed of the random numbers, for repeatable races", Seed(&O::seed)},
        {"--monkey", "SEED", "random key and pad presses for every player (soak runs); a quit races again",
         Seed(&O::monkey)},
        {"--frames", "N", "quit after N frames", WholeNumber(&O::frames, 1, std::numeric_limits<int>::max())},
        {"--seconds", "S", "quit after S seconds", SetSeconds},
        {"--screenshot", "FILE", "save a screenshot to FILE", Text(&O::screenshot)},
        {"--client", "None|VeltoGames|Lumo", "the edition to play", SetClient},
        {"--mobile", "", "play as the mobile edition", Switch(&O::mobile)},
        {"--data-dir", "DIR", "keep saves and settings in DIR (default $XDG_DATA_HOME/wildkart)",
         Text(&O::dataDir)},
        {"--assets", "DIR", "look for assets in DIR before the game's own (or set $WILDKART_ASSETS)",
         Text(&O::assets)},
        {"--benchmark", "", "measure the run", Switch(&O::benchmark)},
        {"--bare-karts", "", "karts without their looks (driver, wheels, marks, particles), to measure them",
         Switch(&O::bareKarts)},
        {"--log", "", "write the game's log and show the frame rate", Switch(&O::log)},
        {"--input-script", "FILE",
         "play the key presses, clicks and screenshots of FILE (see app/InputScript.h)",
         Text(&O::inputScript)},
        {"--record", "FILE", "write the replay of the race to FILE", Text(&O::record)},
        {"--replay", "FILE",
         "watch the replay in FILE; with --headless, check it and print the finishing order",
         Text(&O::replay)},
        {"--help", "", "show this help", Switch(&O::help)},
    };
    return options;
}

// Only the full name matches, so "--lap" does not find "--laps". The pointer refers into the
// static table and must not be freed.
const Option* Find(std::string_view name) {
    for (const Option& option : Options())
        if (option.name == name) return &option;
    return nullptr;
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Options that only make sense together, or not at all together.
std::string Contradiction(const CommandLineOptions& options) {
    // The checks run once all arguments are read, so the order of the options does not matter. The
    // first broken rule is the only one reported.
    if (options.windowed && options.fullscreen) return "--windowed and --fullscreen exclude each other";
    if (options.frames && options.seconds) return "--frames and --seconds exclude each other";
    // The optional fields are tested for being present, not for their value, so "--seed 0"
    // conflicts with a replay as well.
    if (options.replay && (options.race || options.character || options.playerTwo || options.autopilot ||
                           options.laps || options.seed || options.monkey))
        return "--replay races as its file says: no --race, --character, --player-two, --autopilot, --laps, "
               "--seed or --monkey";
    if (options.replay && options.record) return "--replay and --record exclude each other";
    if (options.race && !options.character) return "--race needs --character";
    // Together with the check above, a race and its character come both or not at all. The options
    // below therefore need to ask for the race alone.
    if (options.character && !options.race) return "--character needs --race";
    if (options.playerTwo && !options.race) return "--player-two needs --race";
    if (options.difficulty && !options.race) return "--difficulty needs --race";
    if (options.timeTrial && !options.race) return "--time-trial needs --race";
    if (options.timeTrial && options.playerTwo) return "--time-trial is raced alone, without --player-two";
    // Without a window nothing but a race's end or a limit stops the run.
    if (options.headless && !options.race && !options.replay && !options.frames && !options.seconds &&
        !options.inputScript)
        return "--headless needs --race, --replay, --frames, --seconds or --input-script, or it would run "
               "for ever";
    if (options.headless && options.screenshot) return "--screenshot needs a window, not --headless";
    return {};
}

// Leaves the options empty, which keeps the rule that a parse result holds either options or a
// message.
CommandLineParse Error(std::string message) {
    return {std::nullopt, std::move(message)};
}

} // namespace

// Stops at the first argument it cannot take. An option given twice keeps its last value, since
// each setter overwrites the field.
CommandLineParse ParseCommandLine(std::span<const std::string_view> arguments) {
    CommandLineOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (!argument.starts_with("-") || argument == "-")
            return Error("unexpected argument " + Quoted(argument));
        // Only the first "=" splits: "--laps=3" has it at 6, giving "--laps" and "3", and a file
        // name may contain more of them. Without one, find returns npos and the name is the whole
        // argument.
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const Option* option = Find(name);
        if (option == nullptr) return Error("unknown option " + Quoted(name));
        std::optional<std::string_view> value;
        if (equals != std::string_view::npos) value = argument.substr(equals + 1);

        const std::string optionName(name);
        // A joined value counts even when empty, so "--log=" is refused too.
        if (option->valueName.empty()) {
            if (value) return Error(optionName + " takes no value");
        } else if (!value) {
            // Stepping i here keeps the value from being read as an argument of its own. Only two
            // dashes mark the next option, so "--laps -3" reaches the setter and gets the message
            // about its range. A value that starts with two dashes has to be joined with "=".
            if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")) value = arguments[++i];
        }
        // Catches an option at the end of the line, one followed by another option, and an empty
        // joined value such as "--laps=".
        if (!option->valueName.empty() && (!value || value->empty()))
            return Error(optionName + " needs a value (" + std::string(option->valueName) + ")");

        const std::string expected = option->set(options, value.value_or(""));
        // Switches return no text, so value is set whenever it is read here. "--laps 100" ends as
        // "--laps needs a whole number from 1 to 99, not '100'".
        if (!expected.empty()) return Error(optionName + " needs " + expected + ", not " + Quoted(*value));
    }
    if (std::string problem = Contradiction(options); !problem.empty()) return Error(std::move(problem));
    return {std::move(options), {}};
}

CommandLineParse ParseCommandLine(int argc, const char* const argv[]) {
    // Skips the program name. With argc 0 there is none to skip, and both ends of the range are
    // argv, which gives an empty list. The views point into argv without copying its text.
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return ParseCommandLine(arguments);
}

std::string Usage() {
    std::string text = "usage: wildkart [options]\n"
                       "With no options the game opens a window and starts at its menu.\n\n"
                       "options:\n";
    for (const Option& option : Options()) {
        std::string left = "  " + std::string(option.name);
        if (!option.valueName.empty()) left += " " + std::string(option.valueName);
        // Pads the left column to 34 characters: "  --laps N" has 10 and gets 24 spaces. A left
        // part of more than 32 would push its help text to the right but still keep two spaces
        // before it.
        left.resize(std::max<std::size_t>(left.size() + 2, 34), ' ');
        text += left + std::string(option.help) + "\n";
    }
    return text;
}

} // namespace app
