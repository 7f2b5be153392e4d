// Race data of one player slot, filled by the karts every frame and read by the camera and the displays.
#pragma once

#include <string>
#include <vector>

namespace game {

struct PlayerData {
    float playerControllerTrackProgression = 0.0f;
    int playerControllerLaps = 0;
    std::vector<std::string> playerControllerItems;
    std::vector<int> playerControlleritemsCount;
    float playerControllerRaceTime = 0.0f;
    int playerControllerRacePosition = -1;
    bool playerControllerNitroEnabled = false;
    bool playerControllerIsFinished = false;
    bool playerControllerWrongWay = false; // the player has driven against the track long enough to be told
    std::string playerControllerName = "NotSet";
    bool isDrifting = false;
    float speedPercentage = 0.0f;
    float horizontal = 0.0f;
    float vertical = 0.0f;
};

} // namespace game
