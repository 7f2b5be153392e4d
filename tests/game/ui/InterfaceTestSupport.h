// Interface scenes: the scene "Game" with its real layouts, in menu mode with stand-in menu panels, or in
// race mode on a real track; the audio manager, the start-up object and the English texts.
#pragma once

#include "../race/flow/RaceFlowSupport.h"
#include "engine/platform/Application.h"
#include "engine/ui/Localization.h"
#include "game/audio/GlobalAudio.h"
#include "game/ui/InterfacePanel.h"
#include "game/ui/InterfaceScript.h"
#include "game/ui/ResultsPanel.h"
#include "game/ui/Widgets.h"

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace game::testing {

// Keeps the addresses the game asked to open.
class RecordingUrlOpener : public engine::UrlOpener {
public:
    explicit RecordingUrlOpener(std::vector<std::string>& anOpened) : opened(anOpened) {}
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string>& opened;
};

class InterfaceTest : public RaceFlowTest {
protected:
    InterfaceTest() {
        GameObject* startUp = GameObject::Create("StartUp");
        engine::Object::DontDestroyOnLoad(startUp);
        GameObject* audio = GameObject::Create("GameAudio");
        engine::Object::DontDestroyOnLoad(audio);
        Scripts::audioManager = audio->AddComponent<GlobalAudio>();
        engine::Localization::SetLanguage("English");
        previousOpener = engine::Application::SetUrlOpener(std::make_unique<RecordingUrlOpener>(opened));
        Data::clickLinks = true;
        Data::cheats = false;
        Data::pausingAllowed = true;
        Data::skipToTracks = false;
        GameData::newTracks.clear();
        GameData::newCharacters.clear();
        GameData::enableTwoPlayerButton = false;
    }
    ~InterfaceTest() override {
        engine::Application::SetUrlOpener(std::move(previousOpener));
        Scripts::Clear();
    }

    // The scene "Game" in menu mode, with plain objects standing in for the menu's panels.
    InterfaceScript* EnterMenu() {
        Data::scene = "Menu";
        Load("Game");
        InterfaceScript* interface = Scripts::interfaceScript.get();
        if (!interface) return nullptr;
        auto standIn = [&](engine::Ref<GameObject>& aField, const char* aName, bool anActive) {
            GameObject* panel = GameObject::Create(aName);
            panel->transform()->SetParent(interface->transform(), false);
            panel->SetActive(anActive);
            aField = panel;
        };
        standIn(interface->menuPanel, "MenuPanel", true);
        standIn(interface->tracksPanel, "TracksPanel", false);
        standIn(interface->carsPanel, "CarsPanel", false);
        standIn(interface->aboutPanel, "AboutPanel", false);
        standIn(interface->achievementsPanel, "AchievementsPanel", false);
        standIn(interface->settingsPanel, "SettingsPanel", false);
        standIn(interface->helpPanel, "HelpPanel", false);
        standIn(interface->helpTwoPlayerPanel, "HelpTwoPlayerPanel", false);
        standIn(interface->helpMobilePanel, "HelpMobilePanel", false);
        standIn(interface->patreonPanel, "PatreonPanel", false);
        standIn(interface->overlayPanel, "OverlayPanel", true);
        return interface;
    }

    // The race scene on its track with the interface, ticked until the race display is on.
    InterfaceScript* EnterRaceWithInterface() {
        LevelScript* level = EnterRace();
        if (!level) return nullptr;
        Frames(2);
        return Scripts::interfaceScript.get();
    }

    // Starts the countdown and ticks until the race runs and may be paused (within 700 frames).
    void CountIntoThePausableRace(LevelScript& aLevel) {
        aLevel.StartCountdown();
        for (int i = 0; i < 700 && !(aLevel.levelState == LevelScript::RACE && Data::pausingAllowed); ++i)
            Frames(1);
    }

    // The panels of the controller by their short names.
    static std::map<std::string, GameObject*> Panels(const InterfaceScript& s) {
        return {{"menu", s.menuPanel.get()},
                {"tracks", s.tracksPanel.get()},
                {"cars", s.carsPanel.get()},
                {"about", s.aboutPanel.get()},
                {"achievements", s.achievementsPanel.get()},
                {"settings", s.settingsPanel.get()},
                {"help", s.helpPanel.get()},
                {"help2", s.helpTwoPlayerPanel.get()},
                {"patreon", s.patreonPanel.get()},
                {"overlay", s.overlayPanel.get()},
                {"options", s.optionsPanel.get()},
                {"pause", s.pausePanel.get()},
                {"confirm", s.ConfirmationPanel.get()},
                {"results", s.resultsPanel.get()},
                {"display", s.interfacePanel.get()}};
    }
    // Checks "+tracks -menu": each named panel on (+) or off (-).
    static void ExpectPanels(const InterfaceScript& s, const std::string& anExpectation) {
        const auto panels = Panels(s);
        std::istringstream words(anExpectation);
        for (std::string word; words >> word;) {
            const std::string name = word.substr(1);
            ASSERT_TRUE(panels.count(name)) << name;
            EXPECT_EQ(Widgets::IsActive(panels.at(name)), word[0] == '+') << name;
        }
    }

    std::vector<std::string> opened;
    std::unique_ptr<engine::UrlOpener> previousOpener;
};

} // namespace game::testing
