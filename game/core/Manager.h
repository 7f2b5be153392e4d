// The manager-object convention: Initialize() makes the object "_" + class name once; the component
// registers itself as the class's instance, survives scene changes and announces itself.
#pragma once

#include "engine/scene/Component.h"
#include "game/core/Debug.h"
#include "game/core/ManagerObjects.h"

#include <string>

namespace game {

// T names itself with `static constexpr const char* ClassName` and may override LogPrefix().
template <typename T>
class Manager : public engine::Component {
public:
    static inline engine::Ref<T> instance;
    static inline bool initialized = false;
    static inline engine::Ref<engine::GameObject> managerObject;

    static void Initialize() {
        if (initialized) return;
        managerObject = Utils::CreateManagerObject(T::ClassName);
        initialized = true;
    }

    static std::string LogPrefix() { return std::string("[") + T::ClassName + "] "; }

    void Awake() override {
        instance = static_cast<T*>(this);
        engine::Object::DontDestroyOnLoad(gameObject());
        Debug::Log(T::LogPrefix() + "Available...");
    }
};

} // namespace game
