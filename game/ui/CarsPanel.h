// The character choice: each character button locked (a black silhouette with its star price) or free
// (its name, and the new mark until first chosen), and the stars collected so far.
#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace game {

class CarsPanel : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    // The character buttons in display order, "Kart" + character key + "Button".
    std::vector<ObjectRef> CarButton;
    ObjectRef CollectedStars; // label

    void Start() override;

    // "KartGuineaPigButton" -> "GuineaPig".
    static std::string CharacterKey(const std::string& aButtonName);

private:
    void ShowButton(engine::GameObject* aButton, int aSlot);
};

} // namespace game
