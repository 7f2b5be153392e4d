// Per-edition placement through the frame loop: which editions and platforms a change applies to, and a
// sprite sized to the full screen.
#include "game/rendering/Retransform.h"

#include "../support/GameTestSupport.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/core/Data.h"
#include "game/scenes/GameScenes.h"

namespace game::testing {
namespace {

// Puts the placement change on fresh elements, sets the running edition and platform, ticks one
// frame and reads back the transform or the sprite. The running edition and platform are statics
// shared by the whole program, so the fixture puts them back when a test ends. Fields have to be
// filled in before the tick, as the change is made by the time it ends.
class RetransformTest : public GameTest {
protected:
    RetransformTest() { LoadEmptyScene(); }
    ~RetransformTest() override {
        Data::branding = "None";
        Data::platform = "PC";
    }

    engine::GameObject* Element(engine::GameObject* aParent = nullptr) {
        engine::GameObject* object = engine::GameObject::Create("BrandingButton");
        // Parented without keeping the world place, and before the position is set, so (5, 6)
        // counts from the parent.
        if (aParent) object->transform()->SetParent(aParent->transform(), false);
        object->transform()->setLocalPosition({5.0f, 6.0f, 0.0f});
        return object;
    }
};

TEST_F(RetransformTest, AppliesToTheEditionsAndPlatformsItNames) {
    struct Case {
        const char *branding, *platform, *runningBranding, *runningPlatform;
        bool applies;
    };
    // With both lists empty the change applies everywhere. Otherwise one match in either list is
    // enough: the last row applies by its platform although its edition does not match. An empty
    // list beside a filled one is no match, as the fourth and fifth rows show.
    for (const Case& c :
         {Case{"", "", "Lumo", "WebGL", true}, Case{"VeltoGames Lumo", "", "Lumo", "PC", true},
          Case{"VeltoGames Lumo", "", "VeltoGames", "PC", true},
          Case{"VeltoGames Lumo", "", "None", "PC", false}, Case{"", "Android", "None", "PC", false},
          Case{"Lumo", "Android IPhonePlayer", "None", "Android", true}}) {
        Data::branding = c.runningBranding;
        Data::platform = c.runningPlatform;
        // A new element for each row, since a reused one would still carry the placement of an
        // earlier row that applied.
        engine::GameObject* object = Element();
        // Kept inactive until the fields are filled, so whatever the component does on being
        // enabled sees the final values.
        object->SetActive(false);
        auto* change = object->AddComponent<Retransform>();
        change->branding = c.branding;
        change->platform = c.platform;
        change->newPosition = {-300.0f, 200.0f, 0.0f};
        change->newScale = {0.5f, 0.5f, 1.0f};
        object->SetActive(true);
        runtime.Tick(0.02f);
        const engine::Vector3 position = object->transform()->localPosition();
        EXPECT_FLOAT_EQ(position.x, c.applies ? -300.0f : 5.0f) << c.branding << "/" << c.platform;
        EXPECT_FLOAT_EQ(object->transform()->localScale().x, c.applies ? 0.5f : 1.0f) << c.branding;
    }
}

TEST_F(RetransformTest, SizesASpriteToTheWholeScreenOrToItsDimensions) {
    engine::GameObject* rootObject = engine::GameObject::Create("Interface");
    auto* root = rootObject->AddComponent<engine::UIRoot>();
    engine::GameObject* full = Element(rootObject);
    auto* fullSprite = full->AddComponent<engine::UISprite>();
    full->AddComponent<Retransform>()->useFullScreenDimension = true;
    engine::GameObject* fixed = Element(rootObject);
    auto* fixedSprite = fixed->AddComponent<engine::UISprite>();
    // Names no edition or platform, so the size applies whatever is running.
    fixed->AddComponent<Retransform>()->newDimensions = {320.0f, 90.0f};
    runtime.Tick(0.02f);
    EXPECT_FLOAT_EQ(fullSprite->width, root->size().x);
    EXPECT_FLOAT_EQ(fullSprite->height, root->size().y);
    // Guards against an empty pass: two heights of zero would also be equal.
    EXPECT_GT(fullSprite->height, 0.0f);
    EXPECT_FLOAT_EQ(fixedSprite->width, 320.0f);
    EXPECT_FLOAT_EQ(fixedSprite->height, 90.0f);
}

TEST_F(RetransformTest, ALayoutPlacesItsElementForTheWebPortal) {
    // The layout names a game component beside the engine's sprite, so the game's content is
    // registered before it is built.
    GameScenes::RegisterContent();
    const char* layout = R"({"name": "Logo", "position": [10, 20],
        "components": [{"type": "Sprite", "sprite": "Logo", "width": 168, "height": 60},
                       {"type": "Retransform", "branding": "Lumo", "position": [-400, 300, 0],
                        "scale": [0.8, 0.8, 1], "width": 200, "height": 70}]})";
    // The same layout is built under both editions: the named one takes the component's values,
    // the other must keep the layout's own 10, scale 1 and width 168.
    for (const char* running : {"Lumo", "VeltoGames"}) {
        Data::branding = running;
        engine::GameObject* rootObject = engine::GameObject::Create("Interface");
        rootObject->AddComponent<engine::UIRoot>();
        engine::GameObject* logo = engine::UILayout::Build(layout, rootObject->transform(), "test");
        ASSERT_NE(logo, nullptr);
        runtime.Tick(0.02f);
        const bool portal = std::string(running) == "Lumo";
        EXPECT_FLOAT_EQ(logo->transform()->localPosition().x, portal ? -400.0f : 10.0f) << running;
        EXPECT_FLOAT_EQ(logo->transform()->localScale().x, portal ? 0.8f : 1.0f) << running;
        EXPECT_FLOAT_EQ(logo->GetComponent<engine::UISprite>()->width, portal ? 200.0f : 168.0f) << running;
    }
}

} // namespace
} // namespace game::testing
