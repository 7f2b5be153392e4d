// A runtime with an interface root (1280 × 720 pixels unless a test changes it), an event camera and
// helpers to build widgets and buttons.
#pragma once

#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "tests/engine/scene/SceneTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine::testing {

class UITest : public SceneTest {
protected:
    UITest() {
        Screen::SetResolution(1280, 720, false);
        GameObject* object = GameObject::Create("UI Root");
        root = object->AddComponent<UIRoot>();
        camera = object->AddComponent<UICamera>();
        // Tests feed the pointer through ProcessPointer; the real mouse would move the hover back each frame.
        camera->useMouse = false;
        UICamera::setHoveredObject(nullptr);
        UICamera::setSelectedObject(nullptr);
    }

    // A widget of the given type under `parent` (the root by default), centred at (x, y).
    template <typename T = UIWidget>
    T* Add(const std::string& name, float x, float y, float width, float height,
           GameObject* parent = nullptr) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetParent((parent ? parent : root->gameObject())->transform(), false);
        object->transform()->setLocalPosition({x, y, 0.0f});
        T* widget = object->template AddComponent<T>();
        widget->width = width;
        widget->height = height;
        return widget;
    }

    // A clickable sprite.
    GameObject* AddButton(const std::string& name, float x, float y, int depth = 0,
                          GameObject* parent = nullptr) {
        auto* sprite = Add<UISprite>(name, x, y, 100.0f, 60.0f, parent);
        sprite->spriteName = "Button";
        sprite->depth = depth;
        sprite->gameObject()->AddComponent<UIBoxCollider>();
        return sprite->gameObject();
    }

    // The window pixel over a root-space point.
    Vector2 Pixel(float x, float y) const { return root->RootToScreen({x, y}); }

    UIRoot* root = nullptr;
    UICamera* camera = nullptr;
};

// Records the messages an object receives, with the sender when there is one.
class MessageLog : public Component {
public:
    explicit MessageLog(std::vector<std::string> names) {
        for (const std::string& name : names)
            OnMessage(name, [this, name](const std::any& argument) {
                const auto* sender = std::any_cast<GameObject*>(&argument);
                const auto* flag = std::any_cast<bool>(&argument);
                entries.push_back(name + (sender ? " " + (*sender)->name() : "") +
                                  (flag ? (*flag ? " true" : " false") : ""));
            });
    }
    std::vector<std::string> entries;
};

} // namespace engine::testing
