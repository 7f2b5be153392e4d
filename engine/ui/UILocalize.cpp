// Label texts by localization key, refreshed on a language change.
#include "engine/ui/UILocalize.h"

#include "engine/ui/Localization.h"
#include "engine/ui/UILabel.h"

namespace engine {

void UILocalize::setKey(std::string aKey) {
    key_ = std::move(aKey);
    Refresh();
}

void UILocalize::Refresh() {
    seenRevision_ = Localization::revision();
    if (key_.empty()) return;
    if (auto* label = GetComponent<UILabel>()) label->text = Localization::Get(key_);
}

void UILocalize::OnEnable() {
    Refresh();
}

void UILocalize::Update() {
    if (seenRevision_ != Localization::revision()) Refresh();
}

} // namespace engine
