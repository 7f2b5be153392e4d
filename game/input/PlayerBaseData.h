// One human player's record: its place in Data.playerBaseList, its name and its input sets, configured
// from Shared → "Player" and Shared → "Input".
#pragma once

#include "game/input/PlayerInput.h"

#include <memory>
#include <string>
#include <utility>

namespace game {

class Dictionary;

class PlayerBaseData {
    // Only Create makes records, so every record is in the player list.
    class CreationKey {
        friend class PlayerBaseData;
        CreationKey() = default;
    };

public:
    // Makes a record of type T (PlayerBaseData or a child), numbers it by the current length of
    // Data.playerBaseList and appends it there; the list owns it for the rest of the run.
    template <typename T = PlayerBaseData, typename... Args>
    static T& Create(std::string aPlayerName, Args&&... someArgs) {
        auto record =
            std::make_shared<T>(CreationKey(), std::move(aPlayerName), std::forward<Args>(someArgs)...);
        T& created = *record;
        Register(std::move(record));
        return created;
    }

    PlayerBaseData(CreationKey, std::string aPlayerName);
    virtual ~PlayerBaseData() = default;
    PlayerBaseData(const PlayerBaseData&) = delete;
    PlayerBaseData& operator=(const PlayerBaseData&) = delete;

    // Adds the sets named by this player's "Input" under Shared → "Player" → "Player" + number +
    // platform: one name, or a list of names in order. Problems are logged; the player gets fewer readers.
    void SetKeyInput();
    // Adds a reader for the set of that name in Shared → "Input", by its "Type".
    void AddInputSet(const std::string& anInputSet);
    // For set types other than "Keyboard" and "Mouse"; this version only warns.
    virtual void AddInputSetSpecific(const Dictionary& anInputSet);

    // Place in Data.playerBaseList at creation, 0 for the first.
    int index = 0;
    std::string name;
    PlayerInput input;

protected:
    // For children's constructors.
    using Key = CreationKey;

private:
    static void Register(std::shared_ptr<PlayerBaseData> aRecord);
    // "Player" + number, as the messages name the player.
    std::string PlayerLabel() const;
};

} // namespace game
