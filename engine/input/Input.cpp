// The runtime's input system, created on first use.
#include "engine/input/Input.h"

#include "engine/scene/Runtime.h"

namespace engine {

InputSystem& Input::system() {
    return Runtime::Current().EnsureSubsystem<InputSystem>();
}

} // namespace engine
