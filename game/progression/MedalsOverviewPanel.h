// The medal overview: ten rows in two columns, each medal's name and goal, lit up (with a sound) one by
// one when obtained and a black silhouette otherwise. Rebuilt every time it opens.
#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace game {

class MedalsOverviewPanel : public engine::Component {
public:
    static constexpr int kMedals = 10;
    // Seconds of real time between the steps of the opening.
    static constexpr float kStepSeconds = 0.1f;

    engine::Ref<engine::GameObject> trophiesOverview;      // parent of the rows
    std::string trophyOverviewTemplate = "TrophyOverview"; // the layout of one row

    void OnEnable() override;
    void OnMedalsPanel();

    // The icon sprite of medal n (1 to 10).
    static std::string IconOf(int aMedal);

private:
    engine::Sequence OverviewSequence();
    void AddRow(int aRow);
};

} // namespace game
