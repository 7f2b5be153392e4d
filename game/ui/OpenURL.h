// A standalone link button: opens the localised "BrandingURL" when clicked, and cannot be clicked at all
// when the edition forbids links.
#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace engine {
class UILabel;
}

namespace game {

class OpenURL : public engine::Component {
public:
    std::string myURL;
    // The page address the game runs at (empty outside a web page) and its domain.
    std::string absoluteURL;
    std::string domainName;
    std::string myEval;
    engine::Ref<engine::UILabel> label; // optional: a label holding the link's text

    OpenURL();
    void Start() override;
    void OnClick();

    // "http://games.example.com/play/x" -> "games.example.com".
    static std::string DomainOf(const std::string& anAddress);
};

} // namespace game
