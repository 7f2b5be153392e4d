// The random player: which keys, how often, for how long.
#include "engine/input/Monkey.h"

#include <SDL.h>
#include <algorithm>
#include <array>

namespace engine {

namespace {

// Device ids of the monkey's two pads; far from the ids SDL gives real pads.
constexpr int kFirstPadDevice = 0x4d4b00;

struct KeyChance {
    SDL_Keycode key;
    float perFrame; // chance of a press in a frame
    int shortest;   // frames held
    int longest;
};

// Driving keys are pressed often and held long; pausing, menu and quitting keys rarely: a pause comes about
// every half a minute of racing, so that most races still run to their end between the retries and quits.
constexpr std::array kKeys = {
    KeyChance{SDLK_w, 0.05f, 30, 300},       KeyChance{SDLK_s, 0.01f, 5, 60},
    KeyChance{SDLK_a, 0.04f, 5, 40},         KeyChance{SDLK_d, 0.04f, 5, 40},
    KeyChance{SDLK_SPACE, 0.02f, 5, 50},     KeyChance{SDLK_LCTRL, 0.01f, 1, 5},
    KeyChance{SDLK_e, 0.01f, 1, 5},          KeyChance{SDLK_q, 0.005f, 5, 40},
    KeyChance{SDLK_r, 0.001f, 1, 3},         KeyChance{SDLK_UP, 0.05f, 30, 300},
    KeyChance{SDLK_LEFT, 0.04f, 5, 40},      KeyChance{SDLK_RIGHT, 0.04f, 5, 40},
    KeyChance{SDLK_DOWN, 0.01f, 5, 60},      KeyChance{SDLK_RSHIFT, 0.02f, 5, 50},
    KeyChance{SDLK_RCTRL, 0.01f, 1, 5},      KeyChance{SDLK_p, 0.0004f, 1, 3},
    KeyChance{SDLK_ESCAPE, 0.0004f, 1, 3},   KeyChance{SDLK_m, 0.001f, 1, 3},
    KeyChance{SDLK_RETURN, 0.004f, 1, 3},    KeyChance{SDLK_TAB, 0.002f, 1, 3},
    KeyChance{SDLK_BACKSPACE, 0.001f, 1, 3},
};

} // namespace

Monkey::Monkey(InputSystem& input, std::uint32_t seed) : input_(input), random_(seed) {
    for (int pad = 0; pad < 2; ++pad)
        input_.SimulatePadConnected("Monkey pad " + std::to_string(pad + 1), kFirstPadDevice + pad);
}

int Monkey::Frames(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

void Monkey::Press(int key, int pad, int frames) {
    const auto same = [&](const Held& held) { return held.key == key && held.pad == pad; };
    if (std::any_of(held_.begin(), held_.end(), same)) return;
    SDL_Event event{};
    if (pad == 0) {
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
    } else {
        event.type = SDL_CONTROLLERBUTTONDOWN;
        event.cbutton.which = kFirstPadDevice + pad - 1;
        event.cbutton.button = static_cast<Uint8>(key);
    }
    input_.HandleSdlEvent(event);
    held_.push_back({key, pad, frames});
    ++presses_;
}

void Monkey::Release(const Held& held) {
    SDL_Event event{};
    if (held.pad == 0) {
        event.type = SDL_KEYUP;
        event.key.keysym.sym = held.key;
    } else {
        event.type = SDL_CONTROLLERBUTTONUP;
        event.cbutton.which = kFirstPadDevice + held.pad - 1;
        event.cbutton.button = static_cast<Uint8>(held.key);
    }
    input_.HandleSdlEvent(event);
}

void Monkey::MoveStick() {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = kFirstPadDevice + Frames(0, 1);
    event.caxis.axis = static_cast<Uint8>(Frames(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    event.caxis.value = static_cast<Sint16>(Frames(-32768, 32767));
    input_.HandleSdlEvent(event);
}

void Monkey::Step() {
    for (Held& held : held_)
        if (--held.framesLeft <= 0) Release(held);
    std::erase_if(held_, [](const Held& held) { return held.framesLeft <= 0; });

    std::uniform_real_distribution<float> chance(0.0f, 1.0f);
    for (const KeyChance& key : kKeys)
        if (chance(random_) < key.perFrame) Press(key.key, 0, Frames(key.shortest, key.longest));
    if (chance(random_) < 0.02f) Press(Frames(0, kPadButtonCount - 1), Frames(1, 2), Frames(1, 40));
    if (chance(random_) < 0.05f) MoveStick();
}

} // namespace engine
