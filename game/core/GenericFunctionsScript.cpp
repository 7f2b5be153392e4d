// List conversions and the race-time text.
#include "game/core/GenericFunctionsScript.h"

#include "game/core/ConfigError.h"
#include "game/core/InvariantNumbers.h"

#include <cmath>
#include <cstddef>
#include <memory>

namespace game::GenericFunctionsScript {

namespace {

// Turns lists of config nodes into vectors, colours and copied lists, and seconds into race-time
// text. The vector and colour readers fetch elements through ElementAt, which throws ConfigError
// before an index past the end is used. Vector readers ignore surplus elements.
const DicEntry& ElementAt(const EntryList& aList, std::size_t anIndex) {
    if (anIndex >= aList.size())
        throw ConfigError("List element " + std::to_string(anIndex) + " is missing, the list holds " +
                          std::to_string(aList.size()));
    return *aList[anIndex];
}

// Does not clamp: 255 gives 1, but 510 gives about 2.
float ChannelFromInt(const EntryList& aList, std::size_t anIndex) {
    return static_cast<float>(ElementAt(aList, anIndex).i()) * COLORINTTOFLOAT;
}

// Pads only 0 to 9, so 5 becomes "05" and 42 stays as it is.
std::string TwoDigits(int aValue) {
    std::string digits = InvariantNumbers::FormatInt(aValue);
    return aValue >= 0 && aValue < 10 ? "0" + digits : digits;
}

} // namespace

engine::Vector3 VectorFromList(const EntryList& aList) {
    return {ElementAt(aList, 0).f(), ElementAt(aList, 1).f(), ElementAt(aList, 2).f()};
}

engine::Vector2 Vector2FromList(const EntryList& aList) {
    return {ElementAt(aList, 0).f(), ElementAt(aList, 1).f()};
}

engine::Color ColorFromList(const EntryList& aList) {
    // Only a size of exactly three means no alpha. Two elements fail in ElementAt at index 2; of
    // five, the last is ignored.
    bool hasAlpha = aList.size() != 3;
    // The kind of element 0 chooses the accessor for all the channels.
    if (ElementAt(aList, 0).type == EntryType::FLOAT) {
        return {ElementAt(aList, 0).f(), ElementAt(aList, 1).f(), ElementAt(aList, 2).f(),
                hasAlpha ? ElementAt(aList, 3).f() : 1.0f};
    }
    return {ChannelFromInt(aList, 0), ChannelFromInt(aList, 1), ChannelFromInt(aList, 2),
            hasAlpha ? ChannelFromInt(aList, 3) : 1.0f};
}

EntryList CopyList(const EntryList& aList) {
    EntryList copy;
    copy.reserve(aList.size());
    // Each node is dereferenced, so the list must not hold null pointers.
    for (const auto& node : aList)
        copy.push_back(std::make_shared<DicEntry>(*node));
    return copy;
}

std::string ConvertTimeToStringMSS(float aTime) {
    // Tested first, so infinity never reaches the int conversion below.
    if (aTime >= 600.0f) return "9:59";
    // A race time is never negative; clamping keeps what cannot be one (and NaN) out of the int conversion.
    if (!(aTime > 0.0f)) aTime = 0.0f;
    int wholeSeconds = static_cast<int>(std::floor(aTime));
    // In float arithmetic on purpose: 599.99 shows 98 hundredths, as on every screen of the game.
    float fraction = (aTime - static_cast<float>(wholeSeconds)) * 100.0f;
    // The cast cuts, it does not round: 75.5 leaves 0.5, hence 50 hundredths and "1:15.50".
    int hundredths = static_cast<int>(fraction);
    return InvariantNumbers::FormatInt(wholeSeconds / 60) + ":" + TwoDigits(wholeSeconds % 60) + "." +
           TwoDigits(hundredths);
}

} // namespace game::GenericFunctionsScript
