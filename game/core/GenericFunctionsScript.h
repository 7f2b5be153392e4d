// Shared game helpers: list nodes to vectors, colours and copies, and the race-time text.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/DicEntry.h"

#include <string>

namespace game::GenericFunctionsScript {

// The 32-bit float nearest 1/255: turns a 0..255 channel into 0..1.
inline constexpr float COLORINTTOFLOAT = 0.003921568859368563f;

// Elements 0, 1, 2 read as floats. A missing element is a ConfigError, like a kind mismatch.
engine::Vector3 VectorFromList(const EntryList& aList);
// Elements 0, 1 read as floats.
engine::Vector2 Vector2FromList(const EntryList& aList);
// Three or four channels: floats 0..1 when element 0 is a FLOAT, else ints 0..255. Alpha is 1 for three.
engine::Color ColorFromList(const EntryList& aList);
// A new list with a copy of every node; dictionaries and lists inside stay shared with the source.
EntryList CopyList(const EntryList& aList);

// Race time in seconds as M:SS.hh; from ten minutes on, the display's cap "9:59".
std::string ConvertTimeToStringMSS(float aTime);

} // namespace game::GenericFunctionsScript
