// Following a player's kart.
#include "app/ChaseView.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/race/KartPlayer.h"
#include "game/race/KartScript.h"
#include "game/race/TrackData.h"

namespace app {

namespace {
// IDs 0 and 1 both stand for player one, so the test compares sides of that limit: aPlayerID 0
// finds a kart with ID 1. The cast leaves out computer drivers. Null when there is no such kart.
engine::Transform* PlayerKart(int aPlayerID) {
    for (const auto& kart : game::TrackData::kartList)
        if (kart && dynamic_cast<game::KartPlayer*>(kart->controller.get()) &&
            (kart->controller->playerID <= 1) == (aPlayerID <= 1))
            return kart->transform();
    return nullptr;
}
} // namespace

void ChaseView::Awake() {
    auto* camera = gameObject()->AddComponent<engine::Camera>();
    camera->fieldOfView = 60.0f;
    camera->farClipPlane = 2500.0f;
}

void ChaseView::LateUpdate() {
    engine::Transform* kart = PlayerKart(playerID);
    if (!kart) return;
    const engine::Vector3 flatForward =
        engine::Vector3(kart->forward().x, 0.0f, kart->forward().z).normalized();
    // The flattened forward keeps the camera level when the kart pitches.
    const engine::Vector3 wanted = kart->position() - flatForward * distance + engine::Vector3::up() * height;
    // The first pose is taken at once; later, at follow 0.15, a gap of 10 units shrinks to 8.5.
    const engine::Vector3 at =
        pPlaced ? engine::Vector3::Lerp(transform()->position(), wanted, follow) : wanted;
    pPlaced = true;
    transform()->setPosition(at);
    transform()->LookAt(kart->position() + engine::Vector3::up());
}

} // namespace app
