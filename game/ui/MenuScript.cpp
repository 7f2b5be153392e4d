// The cheat code and full screen in the menu.
#include "game/ui/MenuScript.h"

#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "game/audio/GlobalAudio.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/Options.h"
#include "game/core/Scripts.h"

namespace game {

// Works only while Data::scene is "Menu"; elsewhere Awake destroys the component before it
// registers itself. Update collects typed characters in pCheatText, and Enter compares them with
// cheatCode and empties the buffer. F toggles full screen unless the buffer equals the code's
// first two letters, which is why the text is read before the key is tested.
void MenuScript::Awake() {
    if (Data::scene != "Menu") {
        engine::Object::Destroy(this);
        return;
    }
    Scripts::menuScript = this;
    Options::SetVisuals();
}

void MenuScript::OnDestroy() {
    // A component that Awake turned away was never registered, so its end must not clear another
    // one's entry.
    if (Scripts::menuScript.get() == this) Scripts::menuScript = nullptr;
}

void MenuScript::Update() {
    using engine::Input;
    if (Input::anyKey()) ReadTypedText();
    // While the buffer holds the code's first two letters the player is typing the code, not asking for
    // full screen.
    const bool typingCode = pCheatText == cheatCode.substr(0, 2);
    if (Input::GetKeyDown(engine::KeyCode::F) && !typingCode) Options::ToggleFullScreen();
}

void MenuScript::ReadTypedText() {
    const std::string& typed = engine::Input::inputString();
    for (const char c : typed) {
        if (c == '\n' || c == '\r')
            EnterCheatText();
        else
            pCheatText += c;
    }
    if (typed.size() > cheatCode.size()) pCheatText.clear();
}

void MenuScript::EnterCheatText() {
    // The whole buffer must match, including case; after a stray character, Enter empties it for a
    // new try.
    if (pCheatText == cheatCode) {
        Data::cheats = true;
        Data::muteAllSound = false;
        if (GlobalAudio* audio = Scripts::audioManager.get()) audio->MuteSFX(false);
        Debug::Log("CHEATS ENABLED!");
    }
    pCheatText.clear();
}

void MenuScript::StartGame() {
    Data::scene = "Level";
    if (GlobalAudio* audio = Scripts::audioManager.get()) {
        audio->StopAllSFX();
        audio->transform()->SetParent(nullptr, true);
    }
    engine::Runtime::Current().sceneManager().LoadScene("Loading");
}

} // namespace game
