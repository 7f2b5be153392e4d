// A scripted player: steps read from a text file that press keys, type, click, press pad buttons, wait
// and take screenshots, fed into the input system's device feed frame by frame, as the window's events
// would be. For journeys through the real interface in tests and for review screenshots.
//
// One step a line; "#" starts a comment:
//   wait S            S seconds of game frames
//   until NAME [S]    until a scene object of that name is active (at most S seconds, default 120)
//   key NAME          press and release a key ("return", "down", "escape", "f")
//   type TEXT         type the text, one key each
//   click X Y         left click at window pixel X, Y (from the top-left corner)
//   pad BUTTON        press and release a button of pad 1 ("a", "start", "dpad down")
//   screenshot FILE   save the next drawn frame to FILE
//   expect NAME SPRITE  fail unless the active object NAME (a name or the end of a path) shows SPRITE
//                     (or one of "A|B|C")
//   expect-text NAME TEXT  fail unless the active object NAME is a label showing TEXT
//   quit              end the program (as the end of the script does)
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class InputSystem;
}

namespace app {

class InputScript {
public:
    struct Step {
        std::string verb;
        std::vector<std::string> words;
        int line = 0;
    };

    // The steps of a file; nothing and an error message naming the file and line when it cannot be read.
    static std::optional<InputScript> Load(const std::filesystem::path& file, std::string& error);

    // Before every frame: feeds this frame's input. False once the script has ended the run; error says
    // why when it failed.
    bool BeforeFrame(engine::InputSystem& input, float frameSeconds, std::string& error);

private:
    bool StartStep(engine::InputSystem& input, const Step& step, std::string& error);
    void ReleaseHeld(engine::InputSystem& input);

    std::filesystem::path file_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    float waitSeconds_ = 0.0f;
    const Step* until_ = nullptr;
    float untilSeconds_ = 0.0f;
    int clickFrame_ = 0; // frames left of a click: move, press, release
    float clickX_ = 0.0f, clickY_ = 0.0f;
    std::vector<int> heldKeys_; // key codes to release next frame
    bool padConnected_ = false;
};

} // namespace app
