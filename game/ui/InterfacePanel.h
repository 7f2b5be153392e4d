// The race display: for each human player the countdown lights, lap counter, race position, held items
// and race time, and the strip of character heads in race order. Its countdown sequence starts the race
// and allows pausing. It reads the race only through GameData.playerData and the kart list; it never
// drives karts. Registered as Scripts.interfacePanel.
//
// Element 0 is the single-player view, elements 1 and 2 the halves of a split screen: a player's element
// index is the player's slot in GameData.playerData.
#pragma once

#include "engine/scene/Component.h"

#include <any>
#include <array>
#include <string>

namespace game {

class InterfacePanel : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    // One player's part of the display, bound to the children of the panel's "Player" + index.
    struct PlayerElements {
        ObjectRef root;
        ObjectRef finalLap;            // "FinalLap"
        ObjectRef finished;            // "Finished", holds the sprite "CupSprite"
        ObjectRef raceOver;            // "RaceOver"
        ObjectRef wrongWay;            // "WrongWay": the notice to a player driving against the track
        ObjectRef minimap;             // "Minimap": the frame of the view's map, its "Map" drawn in windows
        ObjectRef itemsParent;         // "Items"
        std::array<ObjectRef, 3> item; // "Items/Item1".."Item3"
        ObjectRef lapParent;           // "Lap": labels "LapCounterLabel", "LapLabel"
        ObjectRef positionParent;      // "Position": sprites "TotalPositionsSprite", "PlayerPositionSprite"
        bool shownFinalLap = false;
        ObjectRef Countdown;     // "Countdown"
        ObjectRef BackgroundBar; // "BackgroundBar": sprites "Light1".."Light3"
        ObjectRef TimeBG;        // "TimeBG"
        ObjectRef TimeLabel;     // "Time"
        ObjectRef timeTrial;     // "TimeTrial": labels "RecordLabel" and "GapLabel"
    };

    // Character heads rise and fall a quarter of the way to their row each frame.
    static constexpr float kStripFollow = 0.25f;
    static constexpr float kStripX = -415.0f;
    static constexpr float kStripHiddenX = -800.0f;
    static constexpr float kStripTop = 240.0f;
    static constexpr float kStripTopMobile = 280.0f;
    static constexpr float kStripRowHeight = 80.0f;
    static constexpr int kStripRows = 6; // positions below this show
    static constexpr int kStripRowsMobile = 4;
    // The split-screen row, in the strip's own units (the strip hangs 357 units from the left edge at 0.72
    // scale): centred on the screen, just below its top edge; hidden places above it.
    static constexpr float kSplitStripCentreX = 393.0f;
    static constexpr float kSplitStripSpacing = 125.0f;
    static constexpr float kSplitStripMiddle = 3.0f;
    static constexpr float kSplitStripY = 420.0f;
    static constexpr float kSplitStripHiddenY = 700.0f;
    // The final-lap notice goes after this many seconds.
    static constexpr float kFinalLapSeconds = 2.0f;

    // Scene references.
    ObjectRef brandingButton;
    ObjectRef controlButtons; // on-screen pause and sound buttons, shown at the end of the countdown
    ObjectRef soundButtonSprite;
    ObjectRef countDown;

    // State.
    ObjectRef charactersParent; // "Characters": one head per character key, each with a "PlayerSprite"
    std::array<PlayerElements, 3> playerElement;

    // Its frame update only shows the race as it stands (items, heads, places, laps, times): a run that shows
    // nothing leaves it out. The countdown runs as a sequence and the buttons answer either way.
    InterfacePanel() { MarkVisualOnly(); }

    void Awake() override;
    void Start() override;
    void Update() override;

    // The countdown: lights, the race start, then pausing allowed. Started by the end of the intro or
    // the skip button.
    void InterfacePanelSequence();
    void ShowFinalLap(int aPlayer);
    // Presses the interface controller does not know; the display has none of its own.
    void OnButton(engine::GameObject* aButton);
    void OnButton(const std::string& aName);

    // The first element index and one past the last shown in this race: 0..1, or 1..3 on a split screen.
    static int FirstElement();
    static int EndElement();
    // The sprite of a race position: "FontA" + position, with "Gold", "Silver" or "Bronze" for the podium.
    static std::string PositionSprite(int aPosition);
    // Where the head of a kart in this place goes in the character strip.
    static engine::Vector3 StripPlace(int aRacePosition, int aRows, float aTop);

private:
    engine::Sequence CountdownSequence();
    void BindElements();
    void BuildMinimap(engine::GameObject* aFrame, int aPlayer);
    void SetLights(const char* aSprite, int aFirstLight, int aLastLight);
    void UpdateItems();
    void UpdateCharacterStrip();
    void UpdatePositions();
    void UpdateLaps();
    void UpdateTimes();
    void UpdateWrongWay();
    // A time trial: the record to beat and the gap to it; no places, items or heads, the player is alone.
    void UpdateTimeTrial();
};

} // namespace game
