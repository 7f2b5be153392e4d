// A runtime with one empty scene per test, and a component that logs its lifecycle calls.
#pragma once

#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine::testing {

class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        runtime.sceneManager().Register("Main", 0, nullptr);
        runtime.sceneManager().LoadScene("Main");
        runtime.sceneManager().ProcessRequests();
    }
    void Frames(int count, float seconds = 0.02f) {
        for (int i = 0; i < count; ++i)
            runtime.Tick(seconds);
    }
    // Declared before the runtime: components that log outlive nothing they write to.
    std::vector<std::string> log;
    Runtime runtime;
};

// Appends "<name>.<Hook>" to a shared log for every lifecycle call.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& aLog, std::string aLabel) : log(aLog), label(std::move(aLabel)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

    std::vector<std::string>& log;
    std::string label;

private:
    void Note(const char* hook) { log.push_back(label + "." + hook); }
};

} // namespace engine::testing
