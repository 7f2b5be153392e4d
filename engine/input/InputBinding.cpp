// Reader of the bindings text: channel headers, properties, values and per-kind defaults.
#include "engine/input/InputBinding.h"

#include "engine/platform/Log.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace engine {

namespace {

// Turns the bindings text into a list of InputBinding values. ParseBindings cuts the text into
// lines and feeds them in order to a Reader, which opens a PendingChannel at each [Name] header,
// fills it from the lines below and closes it at the next header or in Finish. Defaults and the
// axis name are settled only on closing, because they depend on the type, which may come after the
// other properties. Problems are logged with their line number and reading goes on.
std::string_view Trim(std::string_view text) {
    // std::isspace is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes, hence the cast. '\r' counts as space, so Windows line ends vanish here too.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::optional<float> ParseAmount(std::string_view text) {
    float value = 0.0f;
    // std::from_chars ignores the locale, so "0.5" reads the same everywhere. It takes no leading
    // '+'.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing text such as "0.5s". "inf" and "nan" do parse, so they need
    // the finite check; 0 is allowed.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0.0f)
        return std::nullopt;
    return value;
}

std::optional<bool> ParseSwitch(std::string_view text) {
    const std::string lower = Lower(text);
    if (lower == "yes" || lower == "true" || lower == "1") return true;
    if (lower == "no" || lower == "false" || lower == "0") return false;
    return std::nullopt;
}

std::optional<MouseAxis> ParseMouseAxis(std::string_view text) {
    const std::string lower = Lower(text);
    if (lower == "x") return MouseAxis::X;
    if (lower == "y") return MouseAxis::Y;
    if (lower == "wheel") return MouseAxis::Wheel;
    return std::nullopt;
}

// Case does not matter, but the two words must have exactly one space between them.
std::optional<PadAxis> ParsePadAxis(std::string_view text) {
    const std::string lower = Lower(text);
    if (lower == "left x") return PadAxis::LeftX;
    if (lower == "left y") return PadAxis::LeftY;
    if (lower == "right x") return PadAxis::RightX;
    if (lower == "right y") return PadAxis::RightY;
    if (lower == "left trigger") return PadAxis::LeftTrigger;
    if (lower == "right trigger") return PadAxis::RightTrigger;
    return std::nullopt;
}

// A channel while its lines are read: values given so far, defaults filled in at the end.
struct PendingChannel {
    InputBinding binding;
    // Kept as text, since "x" suits a mouse channel and "left x" a pad channel, and the type may
    // not be known yet.
    std::string axis;
    int axisLine = 0;
    // Optional, so that a written 0 differs from a property never given, whose default depends on
    // the type.
    std::optional<float> sensitivity;
    std::optional<float> gravity;
    std::optional<float> dead;
};

// Between lines, either a channel is open, or skipping_ is set after a bad header, or neither
// holds because no header has come yet. Feed the lines in order, then call Finish once.
class Reader {
public:
    explicit Reader(std::string_view sourceName) : source_(sourceName) {}

    void Line(std::string_view raw, int number) {
        line_ = number;
        const std::string_view text = Trim(raw);
        // '#' starts a comment only at the front of a line; further on it is part of the value.
        if (text.empty() || text.front() == '#') return;
        if (text.front() == '[') {
            Header(text);
            return;
        }
        // Drops the lines under a bad header silently, so one mistake gives one message instead of
        // one for each line.
        if (skipping_) return;
        if (!current_) {
            Report("\"" + std::string(text) + "\" is outside a channel; a channel starts with [Name]");
            return;
        }
        // Splits at the first '=', so a value may contain one: "positive = =" has the value "=".
        const auto equals = text.find('=');
        if (equals == std::string_view::npos) {
            Report("expected \"property = value\", found \"" + std::string(text) + "\"");
            return;
        }
        // Only the property name is lower-cased; the value keeps its case so that messages quote
        // it as written.
        Property(Lower(Trim(text.substr(0, equals))), Trim(text.substr(equals + 1)));
    }

    std::vector<InputBinding> Finish() {
        // The last channel has no header after it to close it.
        Close();
        return std::move(bindings_);
    }

private:
    void Header(std::string_view text) {
        // Comes first, so the channel before a bad header is still kept.
        Close();
        // "[Jump]" has 6 characters, and the 4 after the first give "Jump". A lone "[" does not
        // end in ']', so the size is at least 2 when 2 is subtracted.
        const std::string_view name = text.back() == ']' ? Trim(text.substr(1, text.size() - 2)) : "";
        if (name.empty()) {
            Log::Error(Prefix(line_) + "bad channel header \"" + std::string(text) +
                       "\"; the channel is skipped");
            skipping_ = true;
            return;
        }
        skipping_ = false;
        current_ = PendingChannel{};
        current_->binding.name = std::string(name);
        current_->binding.line = line_;
    }

    // Needs an open channel, which Line has checked. A repeated property overrides the earlier
    // one, but an unreadable value leaves the earlier one in place.
    void Property(const std::string& key, std::string_view value) {
        InputBinding& binding = current_->binding;
        if (key == "type") {
            const std::string kind = Lower(value);
            if (kind == "buttons")
                binding.kind = InputBinding::Kind::Buttons;
            else if (kind == "mouse")
                binding.kind = InputBinding::Kind::Mouse;
            else if (kind == "pad axis")
                binding.kind = InputBinding::Kind::PadAxis;
            else
                Report("unknown type \"" + std::string(value) + "\" (buttons, mouse or pad axis)");
        } else if (key == "positive") {
            Button(binding.positive, value);
        } else if (key == "negative") {
            Button(binding.negative, value);
        } else if (key == "alt positive") {
            Button(binding.altPositive, value);
        } else if (key == "alt negative") {
            Button(binding.altNegative, value);
        } else if (key == "axis") {
            current_->axis = std::string(value);
            current_->axisLine = line_;
        } else if (key == "pad") {
            Pad(value);
        } else if (key == "sensitivity") {
            Amount(current_->sensitivity, value);
        } else if (key == "gravity") {
            Amount(current_->gravity, value);
        } else if (key == "dead") {
            Amount(current_->dead, value);
        } else if (key == "snap") {
            Switch(binding.snap, value);
        } else if (key == "invert") {
            Switch(binding.invert, value);
        } else {
            Report("unknown property \"" + key + "\"");
        }
    }

    void Button(KeyCode& target, std::string_view value) {
        if (auto key = KeyCodeFromName(value))
            target = *key;
        else
            Report("unknown key or button \"" + std::string(value) + "\"");
    }

    void Pad(std::string_view value) {
        if (Lower(value) == "any") {
            current_->binding.pad = 0;
            return;
        }
        int pad = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), pad);
        // "2nd" fails the end check. "0" is refused although 0 is stored for any pad: the file has
        // to say "any".
        if (error != std::errc() || end != value.data() + value.size() || pad < 1 || pad > kMaxPads)
            Report("pad must be any or 1 to " + std::to_string(kMaxPads) + ", found \"" + std::string(value) +
                   "\"");
        else
            current_->binding.pad = pad;
    }

    void Amount(std::optional<float>& target, std::string_view value) {
        if (auto amount = ParseAmount(value))
            target = amount;
        else
            Report("expected a number of at least 0, found \"" + std::string(value) + "\"");
    }

    void Switch(bool& target, std::string_view value) {
        if (auto on = ParseSwitch(value))
            target = *on;
        else
            Report("expected yes or no, found \"" + std::string(value) + "\"");
    }

    // Checks the channel that ends here and keeps it when it binds something.
    void Close() {
        // Nothing is open before the first header or after a bad one.
        if (!current_) return;
        PendingChannel channel = std::move(*current_);
        // Cleared before the check, so a rejected channel cannot linger and collect more lines.
        current_.reset();
        InputBinding& binding = channel.binding;
        const bool analog = binding.kind != InputBinding::Kind::Buttons;
        // For buttons this is a speed, 1000 by default. For mouse and pad it is a scale factor,
        // where 1000 would swamp the movement, so they get 1.
        binding.sensitivity = channel.sensitivity.value_or(analog ? 1.0f : InputBinding::kInstant);
        binding.gravity = channel.gravity.value_or(InputBinding::kInstant);
        binding.dead = channel.dead.value_or(binding.dead);
        if (!Complete(channel)) return;
        bindings_.push_back(std::move(binding));
    }

    // Also stores the parsed axis in the binding; false means the channel is dropped, with the
    // reason logged.
    bool Complete(PendingChannel& channel) {
        InputBinding& binding = channel.binding;
        const std::string where =
            "channel \"" + binding.name + "\" (line " + std::to_string(binding.line) + ")";
        switch (binding.kind) {
        case InputBinding::Kind::Buttons:
            // One button out of the four is enough.
            if (binding.positive == KeyCode::None && binding.negative == KeyCode::None &&
                binding.altPositive == KeyCode::None && binding.altNegative == KeyCode::None) {
                Log::Error(Prefix(binding.line) + where + " binds no button; left out");
                return false;
            }
            return true;
        case InputBinding::Kind::Mouse:
            if (auto axis = ParseMouseAxis(channel.axis)) {
                binding.mouseAxis = *axis;
                return true;
            }
            break;
        case InputBinding::Kind::PadAxis:
            if (auto axis = ParsePadAxis(channel.axis)) {
                binding.padAxis = *axis;
                return true;
            }
            break;
        }
        Log::Error(Prefix(channel.axis.empty() ? binding.line : channel.axisLine) + where +
                   (channel.axis.empty() ? " names no axis" : " has no axis \"" + channel.axis + "\"") +
                   "; left out");
        return false;
    }

    std::string Prefix(int line) const { return std::string(source_) + ":" + std::to_string(line) + ": "; }
    void Report(const std::string& problem) const { Log::Error(Prefix(line_) + problem + "; line skipped"); }

    // A view, so the caller's name must outlive the reader.
    std::string_view source_;
    int line_ = 0;
    bool skipping_ = false;
    std::optional<PendingChannel> current_;
    std::vector<InputBinding> bindings_;
};

} // namespace

std::vector<InputBinding> ParseBindings(std::string_view text, std::string_view sourceName) {
    Reader reader(sourceName);
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        reader.Line(text.substr(0, end), ++number);
        // Needed for a last line without '\n': npos + 1 wraps to 0, nothing would be removed, and
        // the loop would never end.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return reader.Finish();
}

} // namespace engine
