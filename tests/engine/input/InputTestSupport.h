// A runtime whose input system reads given bindings, stepped a frame at a time.
#pragma once

#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>
#include <memory>

namespace engine::testing {

class InputTest : public ::testing::Test {
protected:
    explicit InputTest(std::vector<InputBinding> bindings = {})
        : input(static_cast<InputSystem&>(
              runtime.AddSubsystem(std::make_unique<InputSystem>(std::move(bindings))))) {}
    void Frame(float seconds = 0.1f) { runtime.Tick(seconds); }

    Runtime runtime;
    InputSystem& input;
};

} // namespace engine::testing
