// Counting the item objects still in the world.
#include "game/items/ItemStatistics.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/items/ItemBalloon.h"
#include "game/items/ItemBlock.h"
#include "game/items/ItemHammer.h"
#include "game/items/ItemHoming.h"
#include "game/items/ItemRocket.h"
#include "game/items/ItemTornado.h"
#include "game/items/ItemVent.h"
#include "game/items/PickupItem.h"
#include "game/items/PickupStar.h"

namespace game {

namespace {
// Counts the item objects still alive by testing each object of the loaded scenes for an item
// component. Balloon puddles are recognised by a part of their name instead. An object that meets
// several of the conditions still counts once.
bool IsItemObject(const engine::GameObject& anObject) {
    return anObject.GetComponent<ItemRocket>() || anObject.GetComponent<ItemHoming>() ||
           anObject.GetComponent<ItemBalloon>() || anObject.GetComponent<ItemBlock>() ||
           anObject.GetComponent<ItemHammer>() || anObject.GetComponent<ItemTornado>() ||
           anObject.GetComponent<ItemVent>() || anObject.GetComponent<PickupItem>() ||
           anObject.GetComponent<PickupStar>() ||
           anObject.name().find("ItemBalloonPuddle") != std::string::npos;
}
} // namespace

// Inactive objects are counted too, unlike in ItemRules::ActiveSceneObjects. Those already marked
// for destruction are left out, so the number does not depend on when they are finally removed.
int ItemStatistics::CountLiveItemObjects() {
    int count = 0;
    for (engine::Scene* scene : engine::Runtime::Current().sceneManager().AllScenes())
        for (const auto& object : scene->objects())
            if (!object->isBeingDestroyed() && IsItemObject(*object)) ++count;
    return count;
}

} // namespace game
