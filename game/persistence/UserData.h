// The player's progress and settings, saved as one configuration text under the stored preference "Save",
// with the music and effects volumes as the preferences "MusicVolume" and "SFXVolume".
#pragma once

namespace game {

class UserData {
public:
    UserData() = delete;

    // Writes the current state: the typed fields go back into the globals tree, and the tree's own
    // "SaveList" names the saved keys.
    static void Save();
    // Reads the stored save into the globals tree and the typed fields. No save, another version, a missing
    // key or a text the reader rejects all reset the store to the current state.
    static void Load();
    // Deletes the stored save and writes the current state.
    static void Reset();
};

} // namespace game
