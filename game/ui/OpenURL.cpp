// The link button.
#include "game/ui/OpenURL.h"

#include "engine/platform/Application.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UILabel.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"

namespace game {

// Opens the localised address on each click. Start removes the collider when links are off, so no
// click arrives; the domain it works out is only logged here.
OpenURL::OpenURL() {
    OnMessage("OnClick", std::function<void()>([this] { OnClick(); }));
}

std::string OpenURL::DomainOf(const std::string& anAddress) {
    std::string domain = anAddress;
    if (domain.starts_with("http://")) domain.erase(0, 7);
    return domain.substr(0, domain.find('/'));
}

void OpenURL::Start() {
    if (!Data::clickLinks)
        if (auto* collider = GetComponent<engine::UIBoxCollider>()) engine::Object::Destroy(collider);
    if (label) {
        myURL = label->text;
        domainName = DomainOf(absoluteURL);
    } else {
        myURL = engine::Localization::Get("BrandingURL");
    }
}

void OpenURL::OnClick() {
    Debug::Log("DomainName: " + domainName);
    Debug::Log("The button for the link is pressed, myEval:" + myEval);
    // Looked up again at each click, replacing whatever Start took from the label.
    myURL = engine::Localization::Get("BrandingURL");
    engine::Application::OpenURL(myURL);
}

} // namespace game
