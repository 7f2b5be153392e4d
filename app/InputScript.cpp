// Reading and playing the scripted player's steps.
#include "app/InputScript.h"

#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace app {

namespace {

// Plays a text file of steps as simulated input, a frame at a time. Load parses the file and stops
// at the first step that Problem rejects, which is why StartStep can dereference numbers and key
// names without testing them again. BeforeFrame runs once ahead of each frame: it lets go of the
// held keys, continues a pending click, wait or until, and only then hands further steps to
// StartStep. It returns false both when the script ends and when it fails, and only a failure
// writes the error text.
constexpr float kDefaultUntilSeconds = 120.0f;

// Accepts a text only when the number uses up all of it: "1.5" is read, while "1.5s" and an empty
// text give nothing. The decimal sign is a dot whatever the locale.
std::optional<float> Number(const std::string& text) {
    float value = 0.0f;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The words were split at white space, so a run of spaces in the script comes back as a single
// one. A start past the last word gives an empty text.
std::string Joined(const std::vector<std::string>& words, std::size_t from = 0) {
    std::string text;
    for (std::size_t i = from; i < words.size(); ++i)
        text += (i > from ? " " : "") + words[i];
    return text;
}

// What a step needs, checked when the file is read so a bad script fails before the game starts.
std::string Problem(const InputScript::Step& step) {
    // An empty result means the step is well formed. The count is tested before a word is indexed,
    // so a step with too few words gets its message instead of a read past the end.
    const std::size_t n = step.words.size();
    const std::string& verb = step.verb;
    if (verb == "wait") return n == 1 && Number(step.words[0]) ? "" : "wait needs a number of seconds";
    if (verb == "until")
        return (n == 1 || (n == 2 && Number(step.words[1]))) ? ""
                                                             : "until needs an object name and maybe seconds";
    if (verb == "key")
        return engine::KeyCodeFromName(Joined(step.words)) ? "" : "unknown key '" + Joined(step.words) + "'";
    if (verb == "type") return n >= 1 ? "" : "type needs a text";
    if (verb == "click")
        return n == 2 && Number(step.words[0]) && Number(step.words[1]) ? "" : "click needs X and Y";
    if (verb == "pad")
        return engine::KeyCodeFromName("pad 1 " + Joined(step.words))
                   ? ""
                   : "unknown pad button '" + Joined(step.words) + "'";
    if (verb == "screenshot") return n == 1 ? "" : "screenshot needs a file";
    if (verb == "expect") return n == 2 ? "" : "expect needs an object and a sprite";
    if (verb == "expect-text") return n >= 2 ? "" : "expect-text needs an object and a text";
    if (verb == "quit") return n == 0 ? "" : "quit takes nothing";
    return "unknown step '" + verb + "'";
}

// "A|B|C" lists the sprites a step accepts.
bool OneOf(const std::string& aSprite, const std::string& aChoices) {
    // Compares whole names, not prefixes. For "A|B" the first pass compares "A" and moves the
    // start to 2; no further bar is found, so the end becomes the size, 3, and "B" is compared;
    // the start is then 4 and the loop ends.
    std::size_t start = 0;
    while (start <= aChoices.size()) {
        const std::size_t bar = std::min(aChoices.find('|', start), aChoices.size());
        if (aChoices.compare(start, bar - start, aSprite) == 0) return true;
        start = bar + 1;
    }
    return false;
}

// The key that types a character, for the keys held while typing.
std::optional<engine::KeyCode> KeyOfCharacter(char c) {
    if (c == ' ') return engine::KeyCode::Space;
    // The cast to unsigned char keeps tolower defined for negative characters. "A" and "a" give
    // the same key, and no shift key is involved.
    return engine::KeyCodeFromName(
        std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(c)))));
}

} // namespace

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "input script " + file.string() + " cannot be read";
        return std::nullopt;
    }
    InputScript script;
    script.file_ = file;
    std::string text;
    // Blank and comment lines are counted too, so the number in an error matches the line in the
    // file.
    for (int line = 1; std::getline(in, text); ++line) {
        // The cut happens wherever the sign stands, so a text to type or expect cannot contain it.
        if (const auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        Step step;
        step.line = line;
        if (!(words >> step.verb)) continue;
        for (std::string word; words >> word;)
            step.words.push_back(word);
        if (std::string problem = Problem(step); !problem.empty()) {
            error = "input script " + file.string() + ", line " + std::to_string(line) + ": " + problem;
            return std::nullopt;
        }
        script.steps_.push_back(std::move(step));
    }
    return script;
}

void InputScript::ReleaseHeld(engine::InputSystem& input) {
    // Keyboard and pad keys share this list, and each kind has to be released through the call
    // that matches how it was pressed.
    for (int key : heldKeys_) {
        const auto code = static_cast<engine::KeyCode>(key);
        if (engine::IsPadKey(code))
            input.SimulatePadButton(
                engine::PadOfKey(code),
                static_cast<engine::PadButton>((key - engine::kFirstPadKey) % engine::kPadButtonCount),
                false);
        else
            input.SimulateKey(code, false);
    }
    heldKeys_.clear();
}

bool InputScript::BeforeFrame(engine::InputSystem& input, float frameSeconds, std::string& error) {
    // Comes before every early return, so a key goes up one frame after it went down even while
    // something else is pending.
    ReleaseHeld(input);
    if (clickFrame_ > 0) {
        // A click takes three frames: the pointer arrives, the button goes down, then up.
        const float height = static_cast<float>(engine::Screen::height());
        // The script's Y is turned over against the screen height: at a height of 720, a Y of 100
        // is sent as 620. The position is sent again in each frame of the click.
        input.SimulateMousePosition({clickX_, height - clickY_});
        if (clickFrame_ == 2) input.SimulateMouseButton(0, true);
        if (clickFrame_ == 1) input.SimulateMouseButton(0, false);
        --clickFrame_;
        return true;
    }
    // With frames of 0.02 seconds, a wait of 0.05 holds back three frames, and the next step
    // starts in the fourth. What is left below zero is not carried over.
    if (waitSeconds_ > 0.0f) {
        waitSeconds_ -= frameSeconds;
        return true;
    }
    if (until_) {
        // Looked up afresh each frame, because the object may not exist yet. One that exists but
        // is inactive counts as not showing.
        const engine::GameObject* object = engine::GameObject::Find(until_->words[0]);
        if (!object || !object->activeInHierarchy()) {
            untilSeconds_ -= frameSeconds;
            if (untilSeconds_ > 0.0f) return true;
            error = "input script " + file_.string() + ", line " + std::to_string(until_->line) + ": " +
                    until_->words[0] + " did not show";
            return false;
        }
        // Falls through to the loop, so the step after the until starts in the very frame the
        // object is seen.
        until_ = nullptr;
    }
    // Steps that leave nothing pending, such as a met expectation, run one after another in the
    // same frame.
    while (next_ < steps_.size()) {
        const Step& step = steps_[next_++];
        if (!StartStep(input, step, error)) return false;
        // A screenshot shows this frame, before the next step's input changes it.
        const bool frameTaken = step.verb == "screenshot";
        // Held keys end the frame's steps so that the game runs a frame with them down.
        if (frameTaken || waitSeconds_ > 0.0f || until_ || clickFrame_ > 0 || !heldKeys_.empty()) return true;
    }
    // The last step played: the run ends.
    engine::Application::Quit();
    // The error stays untouched here, which is how the caller tells a finished script from a
    // failed one.
    return false;
}

// Carries out a step at once, or sets the state that BeforeFrame works off over the next frames.
// False comes with an error for a failed expectation and without one for quit.
bool InputScript::StartStep(engine::InputSystem& input, const Step& step, std::string& error) {
    if (step.verb == "wait") {
        waitSeconds_ = *Number(step.words[0]);
    } else if (step.verb == "until") {
        // Points into the step list, which therefore must not change while the script plays.
        until_ = &step;
        untilSeconds_ = step.words.size() > 1 ? *Number(step.words[1]) : kDefaultUntilSeconds;
    } else if (step.verb == "key") {
        const engine::KeyCode key = *engine::KeyCodeFromName(Joined(step.words));
        input.SimulateKey(key, true);
        // Return types a line end, as a window's key event does.
        if (key == engine::KeyCode::Return || key == engine::KeyCode::KeypadEnter) input.SimulateText("\n");
        heldKeys_.push_back(static_cast<int>(key));
    } else if (step.verb == "type") {
        const std::string text = Joined(step.words);
        input.SimulateText(text);
        // The keys of the whole text go down together in one frame. A repeated letter is pressed
        // and listed twice, and so released twice.
        for (const char c : text)
            if (const auto key = KeyOfCharacter(c)) {
                input.SimulateKey(*key, true);
                heldKeys_.push_back(static_cast<int>(*key));
            }
    } else if (step.verb == "click") {
        clickX_ = *Number(step.words[0]);
        clickY_ = *Number(step.words[1]);
        // This frame sends nothing yet. The next one sees 3 and only moves the pointer, then 2
        // presses and 1 releases.
        clickFrame_ = 3;
    } else if (step.verb == "pad") {
        // The pad is announced once, ahead of its first button, and only in scripts that use one.
        if (!padConnected_) {
            input.SimulatePadConnected("Scripted pad");
            padConnected_ = true;
        }
        const engine::KeyCode key = *engine::KeyCodeFromName("pad 1 " + Joined(step.words));
        const int index = static_cast<int>(key) - engine::kFirstPadKey;
        // Pad keys lie in blocks of one pad's buttons, so the remainder drops the pad and leaves
        // the button.
        input.SimulatePadButton(1, static_cast<engine::PadButton>(index % engine::kPadButtonCount), true);
        heldKeys_.push_back(static_cast<int>(key));
    } else if (step.verb == "screenshot") {
        engine::RenderSystem::Instance().CaptureScreenshot(step.words[0]);
    } else if (step.verb == "expect") {
        const engine::GameObject* object = engine::GameObject::Find(step.words[0]);
        const auto* sprite = object ? object->GetComponent<engine::UISprite>() : nullptr;
        const std::string shown = !object ? "nothing" : sprite ? "'" + sprite->spriteName + "'" : "no sprite";
        if (!sprite || !OneOf(sprite->spriteName, step.words[1])) {
            error = "input script " + file_.string() + ", line " + std::to_string(step.line) + ": " +
                    step.words[0] + " shows " + shown + ", not '" + step.words[1] + "'";
            return false;
        }
    } else if (step.verb == "expect-text") {
        const engine::GameObject* object = engine::GameObject::Find(step.words[0]);
        const auto* label = object ? object->GetComponent<engine::UILabel>() : nullptr;
        const std::string wanted = Joined(step.words, 1);
        // The label has to equal the wanted text exactly; a missing object or label fails as well,
        // and the message tells these cases apart.
        if (!label || label->text != wanted) {
            const std::string shown = !object ? "nothing" : label ? "'" + label->text + "'" : "no text";
            error = "input script " + file_.string() + ", line " + std::to_string(step.line) + ": " +
                    step.words[0] + " shows " + shown + ", not '" + wanted + "'";
            return false;
        }
    } else if (step.verb == "quit") {
        engine::Application::Quit();
        return false;
    }
    return true;
}

} // namespace app
