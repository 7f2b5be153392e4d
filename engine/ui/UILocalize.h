// Gives the label on its object the text of a localization key, and again whenever
// Localization's language changes.
#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace engine {

class UILocalize final : public Component {
public:
    const std::string& key() const { return key_; }
    // Sets the key and the label's text at once.
    void setKey(std::string aKey);
    // Re-reads the text for the current language.
    void Refresh();

    void OnEnable() override;
    void Update() override;

private:
    std::string key_;
    std::uint64_t seenRevision_ = 0;
};

} // namespace engine
