// The medal overview's rows and their opening.
#include "game/ui/MedalsOverviewPanel.h"

#include "engine/scene/Transform.h"
#include "engine/ui/Localization.h"
#include "game/audio/GlobalAudio.h"
#include "game/core/Scripts.h"
#include "game/progression/MedalsBaseManager.h"
#include "game/ui/Widgets.h"

#include <array>

namespace game {

namespace {

// Rebuilds the medal rows whenever the panel is enabled, then reveals them one by one. OnEnable
// calls OnMedalsPanel, which retires the old rows and starts OverviewSequence. That sequence first
// adds a row per medal through AddRow, then goes through them in order, turning the icon white
// with a sound for an obtained medal and black for another. The two passes share only the row
// names, "TrophyOverview" plus the medal number, so a leftover row with such a name could be taken
// for a new one.
std::string Text(const std::string& aKey) {
    return engine::Localization::Get(aKey);
}

} // namespace

std::string MedalsOverviewPanel::IconOf(int aMedal) {
    static const std::array<const char*, kMedals> icons{
        "AchievementFirstRace",       "AchievementLoseRace",      "AchievementTime",
        "AchievementCollectItems",    "AchievementHitOpponents",  "AchievementTurboPads",
        "AchievementAllTracks",       "AchievementAllCharacters", "AchievementWinRaces",
        "AchievementFirstPlaceTracks"};
    // Medals count from 1 and the array from 0, so medal 1 takes icons[0], "AchievementFirstRace";
    // a number out of range gives an empty name.
    return aMedal >= 1 && aMedal <= kMedals ? icons[static_cast<std::size_t>(aMedal - 1)] : "";
}

void MedalsOverviewPanel::OnEnable() {
    OnMedalsPanel();
}

void MedalsOverviewPanel::OnMedalsPanel() {
    gameObject()->SetActive(true);
    // Destroying waits for the end of the frame: the old rows give up their names now.
    if (trophiesOverview)
        for (engine::Transform* child : trophiesOverview->transform()->children()) {
            engine::GameObject* row = child->gameObject();
            // Children without the PanelDynamic tag are fixed parts of the panel and stay.
            if (row->tag() != "PanelDynamic") continue;
            row->setName("TrophyOverviewGone");
            row->SetActive(false);
            engine::Object::Destroy(row);
        }
    StartSequence(OverviewSequence());
}

void MedalsOverviewPanel::AddRow(int aRow) {
    engine::GameObject* row = Widgets::Instantiate(trophyOverviewTemplate, trophiesOverview.get());
    if (!row) return;
    row->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
    // Two columns, the first with five rows. Row 7, for instance, goes to x 50 and, as 7 % 5 is 2,
    // to y 150 - 160 = -10.
    const float x = aRow < 5 ? -375.0f : 50.0f;
    row->transform()->setLocalPosition({x, 150.0f - 80.0f * static_cast<float>(aRow % 5), 0.0f});
    const int medal = aRow + 1;
    row->setName("TrophyOverview" + std::to_string(medal));
    const std::string header = Text("Achievement" + std::to_string(medal) + "HeaderText");
    Widgets::SetText(Widgets::Child(row, "Header"), header);
    Widgets::SetText(Widgets::Child(row, "Header/HeaderBackground"), header);
    Widgets::SetText(Widgets::Child(row, "Description"),
                     Text("Achievement" + std::to_string(medal) + "DescriptionText"));
    Widgets::SetActive(Widgets::Child(row, "Progress"), false);
    Widgets::SetSprite(Widgets::Child(row, "Icon"), IconOf(medal));
}

engine::Sequence MedalsOverviewPanel::OverviewSequence() {
    for (int row = 0; row < kMedals; ++row)
        AddRow(row);
    co_await engine::WaitForRealSeconds(kStepSeconds);
    for (int medal = 1; medal <= kMedals; ++medal) {
        engine::GameObject* row =
            Widgets::Child(trophiesOverview.get(), "TrophyOverview" + std::to_string(medal));
        engine::GameObject* icon = Widgets::Child(row, "Icon");
        MedalsBaseManager* medals = Scripts::medalsManager.get();
        // Without a medals manager each medal counts as not obtained: its icon goes black and its
        // Progress part stays hidden as AddRow left it.
        if (medals && medals->IsMedalObtained(medal)) {
            if (GlobalAudio* audio = Scripts::audioManager.get()) audio->PlaySFX("Interface/Trophy");
            Widgets::SetColor(icon, engine::Color::white());
            Widgets::SetActive(Widgets::Child(row, "Progress"), true);
        } else {
            Widgets::SetColor(icon, engine::Color::black());
        }
        Widgets::SetSprite(icon, IconOf(medal));
        co_await engine::WaitForRealSeconds(kStepSeconds);
    }
}

} // namespace game
