// The audio manager: plays every effect and song of the game by name, applies the global volumes and
// mute switches, and keeps the sources it started so they can be found, muted, re-levelled or stopped.
//
// One instance lives on the object "GameAudio" (with the listener), made at start-up and kept across
// scenes; everything reaches it through Scripts.audioManager. Names are paths below the audio folders
// without the suffix ("Effects/RocketFire", "GameMusic"): effects load "Audio/SFX/" + name + "_SFX",
// songs "Audio/Music/" + name + "_MSC". A playing source is known by its clip's name, the last part of
// that path ("RocketFire_SFX"), so searches take names without folders.
//
// Loops (aLoop, or a sound set's "Loop"): 0 plays once, n > 0 plays n + 1 times, a negative value loops
// until stopped or until its object goes. Every source that is not endless is destroyed (as a
// component) once n + 1 plays have passed in game time: clip length × (n + 1), divided by the pitch
// when a sound set changes it.
//
// Every Play call returns the started source, or null when the clip does not exist (logged). The
// returned handle reads null once the source is gone. Main thread only.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class GlobalAudio : public engine::Component {
public:
    using SourceRef = engine::Ref<engine::AudioSource>;

    // Frames between two clean-ups of the lists.
    static constexpr int LIST_CLEAN_TIME = 60;

    // Started here, oldest first. Entries of destroyed sources stay until a search passes them or the
    // next clean-up.
    std::vector<SourceRef> pSFXAudioSources;
    std::vector<SourceRef> pMusicAudioSources;
    int pCleanLists = LIST_CLEAN_TIME;

    // --- flat effects, on the manager's own object ---------------------------------------------------------
    SourceRef PlaySFX(const std::string& aSFXName);
    SourceRef PlaySFX(const std::string& aSFXName, float aVolume);
    SourceRef PlaySFX(const std::string& aSFXName, float aVolume, int aLoop);
    SourceRef PlaySFX(const std::string& aBundle, const std::string& aSFXName);
    SourceRef PlaySFX(const std::string& aBundle, const std::string& aSFXName, float aVolume);
    // aVolume 0 to 1, times Data.sfxVolume.
    SourceRef PlaySFX(const std::string& aBundle, const std::string& aSFXName, float aVolume, int aLoop);

    // --- positional effects, on the object they belong to (they move and end with it) ------------------
    // With the sound set named like the sound.
    SourceRef PlaySFX3D(const std::string& aSFXName, engine::GameObject* anObjectToBindTo);
    SourceRef PlaySFX3D(const std::string& aSFXName, engine::GameObject* anObjectToBindTo,
                        const std::string& aSet);
    // Sets live in Shared → "SoundSet"; a missing one falls back to "Default".
    SourceRef PlaySFX3D(const std::string& aBundle, const std::string& aSFXName,
                        engine::GameObject* anObjectToBindTo, const std::string& aSet);

    // --- music; without an object it plays on the manager's own object -----------------------------------
    SourceRef PlayMusic(const std::string& aMusicName);
    SourceRef PlayMusic(const std::string& aMusicName, float aVolume);
    SourceRef PlayMusic(const std::string& aMusicName, engine::GameObject* anObjectToBindTo);
    SourceRef PlayMusic(const std::string& aMusicName, float aVolume, int aLoop);
    SourceRef PlayMusic(const std::string& aMusicName, float aVolume, int aLoop,
                        engine::GameObject* anObjectToBindTo);
    SourceRef PlayMusic(const std::string& aBundle, const std::string& aMusicName);
    SourceRef PlayMusic(const std::string& aBundle, const std::string& aMusicName, float aVolume);
    SourceRef PlayMusic(const std::string& aBundle, const std::string& aMusicName,
                        engine::GameObject* anObjectToBindTo);
    SourceRef PlayMusic(const std::string& aBundle, const std::string& aMusicName, float aVolume, int aLoop);
    // aVolume 0 to 1, times Data.musicVolume.
    SourceRef PlayMusic(const std::string& aBundle, const std::string& aMusicName, float aVolume, int aLoop,
                        engine::GameObject* anObjectToBindTo);
    // Decodes a piece of music ahead of its first play, so starting it later does not stall a frame.
    static void PreloadMusic(const std::string& aMusicName);
    // The race music's volume and its volume while the race is paused, from the shared data's "Misc".
    static float ConfiguredMusicVolume();
    static float ConfiguredMusicPauseVolume();

    // --- control ----------------------------------------------------------------------------------------
    void MuteSFX(bool aMuted);
    void MuteMusic(bool aMuted);
    void MuteAllAudio(bool aMuted);
    // The newest live source of that name ("Nitro" finds "Nitro_SFX"), only that one.
    void StopSFX(const std::string& aName);
    void StopMusic(const std::string& aName);
    void StopAllSFX();
    void StopAllMusic();
    void StopAllAudio();
    // The newest live source of that name, or null.
    SourceRef GetSFX(const std::string& aName);
    SourceRef GetMusic(const std::string& aName);
    // The newest matching source's volume becomes aVolume × Data.sfxVolume (or × Data.musicVolume).
    void SetSFXVolume(const std::string& aName, float aVolume);
    void SetMusicVolume(const std::string& aName, float aVolume);
    // Every live source's volume becomes aVolume itself, without the global factor.
    void SetAllSFXVolume(float aVolume);
    void SetAllMusicVolume(float aVolume);
    // "LogAllAudio:", "SFX:" and each live effect's clip, newest first, then "Music:" and each song.
    void LogAllAudio();
    // Drops the entries of destroyed sources from both lists.
    void CleanAudioSourcesList();

    // Flips Data.muteAllSound and mutes or unmutes what the switches allow: effects only while
    // Data.sfx is on, music only while Data.music is on. The M key and the interface's sound button.
    void ToggleMuteAllSound();

    void Update() override;
};

} // namespace game
