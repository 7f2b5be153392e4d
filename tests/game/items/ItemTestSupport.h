// Item scenes: the flat kart pad with the audio manager, the medal manager on the game's own medal
// progress, and helpers to stand karts where a test needs them and to read what the audio manager played.
#pragma once

#include "../race/karts/KartTestSupport.h"
#include "game/audio/GlobalAudio.h"
#include "game/items/ItemManager.h"
#include "game/items/ItemStatistics.h"
#include "game/items/PickupsManager.h"
#include "game/progression/MedalsManager.h"

#include <string>

namespace game::testing {

inline int MedalProgress(int aMedal) {
    return (*GameData::medalProgression)["Medal" + std::to_string(aMedal)]->i();
}

// What the audio manager played or could not find, by sound name ("Characters/Rhino/RhinoCheer").
inline int Played(const std::vector<std::string>& aLines, const std::string& aSound) {
    const std::string clip = aSound.substr(aSound.rfind('/') + 1) + "_SFX";
    int count = 0;
    for (const std::string& line : aLines)
        if (line.rfind(clip + " - ", 0) == 0 ||
            line.find("Audio/SFX/" + aSound + "_SFX") != std::string::npos)
            ++count;
    return count;
}

class ItemPadTest : public PadTest {
protected:
    ItemPadTest() {
        audio = GameObject::Create("GameAudio")->AddComponent<GlobalAudio>();
        Scripts::audioManager = audio;
        GameData::medalProgression = Data::GetGlobals()["MedalProgression"]->_d;
        Scripts::medalsManager = std::make_unique<MedalsManager>();
        TrackData::blockList.clear();
        ItemManager::Initialize();
        PickupsManager::starsCollected = 0;
    }
    ~ItemPadTest() override {
        Scripts::audioManager = nullptr;
        Scripts::medalsManager.reset();
    }

    // Puts a kart at rest at a place, facing along +z turned by a yaw.
    static void Stand(KartScript& aKart, Vector3 aPosition, float aYaw = 0.0f) {
        aKart.rigidBody->setPosition(aPosition);
        aKart.rigidBody->setRotation(Quaternion::Euler(0, aYaw, 0));
        aKart.transform()->SetPositionAndRotation(aPosition, Quaternion::Euler(0, aYaw, 0));
        aKart.rigidBody->setVelocity(Vector3::zero());
        aKart.currentSpeed = 0.0f;
    }

    GlobalAudio* audio = nullptr;
};

} // namespace game::testing
