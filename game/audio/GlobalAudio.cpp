// Effects and music by name: clip loading, source settings, sound sets, the two lists and the mute key.
#include "game/audio/GlobalAudio.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "game/core/ConfigTree.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/DicEntry.h"
#include "game/core/GameData.h"
#include "game/core/Loader.h"

#include <cstddef>

namespace game {

namespace {

using SourceRef = GlobalAudio::SourceRef;

// The shipped volumes of the race music, for shared data that lacks them.
constexpr float kDefaultMusicVolume = 0.5f;
constexpr float kDefaultMusicPauseVolume = 0.2f;

// Part of both the asset name and the clip name. Callers pass the bare name, and the play, stop
// and lookup methods add the suffix: "Click" becomes "Click_SFX".
constexpr const char* kSFXSuffix = "_SFX";
constexpr const char* kMusicSuffix = "_MSC";
// Higher numbers give way first when the device runs out of voices; music keeps its voice.
constexpr int kSFXPriority = 10;
constexpr int kMusicPriority = 1;
// The largest value of the type, which no list index can reach.
constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
// The slowest playback the audio sources allow.
constexpr float kLowestPitch = 0.01f;

const char* BoolText(bool aValue) {
    return aValue ? "True" : "False";
}

// From a bundle through the asset loader ("Audio/" + name + suffix there); otherwise the resource
// "Audio/<folder>/<name><suffix>".
std::shared_ptr<engine::AudioClip> LoadClip(const std::string& aBundle, const char* aFolder,
                                            const std::string& aName, const char* aSuffix) {
    // The folder plays no part for a bundle; there the suffix alone tells effects from music.
    if (!aBundle.empty()) return Loader::LoadAudio(aBundle, aName + aSuffix);
    return engine::AudioClip::LoadResource(std::string("Audio/") + aFolder + "/" + aName + aSuffix);
}

} // namespace

// Runs the lookup PlayMusic makes without a bundle and drops the result. A missing clip is not
// reported by this method, unlike in PlayMusic.
void GlobalAudio::PreloadMusic(const std::string& aMusicName) {
    LoadClip("", "Music", aMusicName, kMusicSuffix);
}

namespace {

// Read when a source is created. A muted effect still starts and runs, so it can be heard if sound
// comes back before its end.
bool EffectsMuted() {
    return !Data::sfx || Data::muteAllSound;
}

bool MusicMuted() {
    return !Data::music || Data::muteAllSound;
}

// Visits the live sources newest first, dropping the entries of destroyed ones on the way, until the
// visitor returns true. Returns the index of the source it stopped at, or kNotFound.
template <typename Visitor>
std::size_t WalkNewestFirst(std::vector<SourceRef>& aList, Visitor aVisitor) {
    // Going backwards makes erasing harmless to the walk: with three entries, removing index 1
    // moves the old index 2, already visited, and index 0 comes next unchanged. The returned index
    // is also good after the removals, since they happened above it. The visitor must not add to
    // or erase from the list itself.
    for (std::size_t i = aList.size(); i-- > 0;) {
        if (!aList[i]) {
            aList.erase(aList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (aVisitor(*aList[i])) return i;
    }
    return kNotFound;
}

// Expects the full clip name with its suffix. The search may shorten the list by dropping
// destroyed entries, so indices taken before it are no longer reliable.
std::size_t FindNewest(std::vector<SourceRef>& aList, const std::string& aClipName) {
    return WalkNewestFirst(aList, [&](const engine::AudioSource& aSource) {
        return aSource.clip && aSource.clip->name() == aClipName;
    });
}

SourceRef GetNewest(std::vector<SourceRef>& aList, const std::string& aClipName) {
    const std::size_t index = FindNewest(aList, aClipName);
    // With no match the caller gets an empty reference, which must be tested before use.
    return index == kNotFound ? SourceRef() : aList[index];
}

// Silent at once; the component goes at the end of the frame.
void StopAndDestroy(engine::AudioSource& aSource) {
    aSource.Stop();
    engine::Object::Destroy(&aSource);
}

void StopNewest(std::vector<SourceRef>& aList, const std::string& aClipName) {
    const std::size_t index = FindNewest(aList, aClipName);
    if (index == kNotFound) return;
    // The pointer is taken first because erasing removes the list entry that holds it. The entry
    // must go at once: the component lives until the end of the frame, and a second stop in that
    // frame would otherwise find this source instead of the next older one.
    engine::AudioSource* source = aList[index].get();
    aList.erase(aList.begin() + static_cast<std::ptrdiff_t>(index));
    StopAndDestroy(*source);
}

void StopAll(std::vector<SourceRef>& aList) {
    WalkNewestFirst(aList, [](engine::AudioSource& aSource) {
        StopAndDestroy(aSource);
        // False keeps the walk going to the end of the list; the visitors for muting, volume and
        // logging use it the same way.
        return false;
    });
    // Needed because destruction is deferred: the entries are not null yet and would still be
    // found by name during this frame.
    aList.clear();
}

// Sets the flag without stopping anything, so a muted sound uses up its remaining time as usual.
void MuteAll(std::vector<SourceRef>& aList, bool aMuted) {
    WalkNewestFirst(aList, [&](engine::AudioSource& aSource) {
        aSource.mute = aMuted;
        return false;
    });
}

// Writes the value as given, with no factor from the settings.
void SetAllVolumes(std::vector<SourceRef>& aList, float aVolume) {
    WalkNewestFirst(aList, [&](engine::AudioSource& aSource) {
        aSource.volume = aVolume;
        return false;
    });
}

void SetNewestVolume(std::vector<SourceRef>& aList, const std::string& aClipName, float aVolume) {
    if (SourceRef source = GetNewest(aList, aClipName)) source->volume = aVolume;
}

void LogClipNames(std::vector<SourceRef>& aList) {
    WalkNewestFirst(aList, [](const engine::AudioSource& aSource) {
        // A source without a clip is logged as an empty line, so the number of lines still matches
        // the number of live sources.
        Debug::Log(aSource.clip ? aSource.clip->name() : std::string());
        return false;
    });
}

void DropDestroyed(std::vector<SourceRef>& aList) {
    // A reference compares equal to null once its component is destroyed, as after a timed effect
    // has run out.
    std::erase_if(aList, [](const SourceRef& aSource) { return aSource == nullptr; });
}

// Shared → "SoundSet" → aSet, else "Default"; null (logged) when the shared data has neither.
std::unique_ptr<ConfigTree> FindSoundSet(const std::string& aSet, const std::string& aSFXName) {
    // The two logged problems tell apart a missing table and a table without the wanted set and
    // without "Default". In both cases the caller keeps the settings it has already put on the
    // source.
    const ConfigTree shared = ConfigTree::Shared();
    if (!shared.FindOptional({"SoundSet"}, EntryType::DICT)) {
        Debug::LogProblem("Unable to find property SoundSet in SharedData.txt; positional sounds use the "
                          "engine's defaults");
        return nullptr;
    }
    std::unique_ptr<ConfigTree> set = shared.AtOptional({"SoundSet", aSet});
    if (!set) {
        // Falling back to "Default" is normal, since an effect without a set named after it ends
        // up here; it is reported in debug mode only.
        if (GameData::morvoDebug)
            Debug::LogWarning("There is not SoundSet for this sound : " + aSFXName +
                              " Reverting to default so stuff gets played!");
        set = shared.AtOptional({"SoundSet", "Default"});
    }
    if (!set)
        Debug::LogProblem("Unable to find property Default in SharedData.txt -> SoundSet; positional sounds "
                          "use the engine's defaults");
    return set;
}

// The set's value of the key, when it has one of the kind.
void ReadSetting(const ConfigTree& aSet, std::string_view aKey, float& aValue) {
    // A missing key, or one of another kind, leaves aValue untouched, so the caller's setting acts
    // as the default.
    if (auto node = aSet.FindOptional({aKey}, EntryType::FLOAT)) aValue = node->f();
}

// The keys a set has override the source's settings; keys the table does not know are ignored.
void ApplySoundSet(engine::AudioSource& aSource, const ConfigTree& aSet, int& aLoop) {
    ReadSetting(aSet, "MinDistance", aSource.minDistance);
    ReadSetting(aSet, "MaxDistance", aSource.maxDistance);
    // Text other than these two names leaves the rolloff as the caller set it.
    if (auto mode = aSet.FindOptional({"RollofMode"}, EntryType::STRING)) {
        if (mode->s() == "Linear") aSource.rolloffMode = engine::AudioRolloffMode::Linear;
        if (mode->s() == "Logarithmic") aSource.rolloffMode = engine::AudioRolloffMode::Logarithmic;
    }
    // Scaled by the player's effects volume, and replaces the level given at creation instead of
    // multiplying it: a set volume of 0.5 with sfxVolume 0.8 gives 0.4.
    if (auto volume = aSet.FindOptional({"Volume"}, EntryType::FLOAT))
        aSource.volume = volume->f() * Data::sfxVolume;
    ReadSetting(aSet, "Pitch", aSource.pitch);
    ReadSetting(aSet, "DopplerLevel", aSource.dopplerLevel);
    ReadSetting(aSet, "Spread", aSource.spread);
    ReadSetting(aSet, "PanLevel", aSource.spatialBlend);
    // Handed back through aLoop, not written to the source, because StartPlaying derives both the
    // loop flag and the lifetime from it.
    if (auto loop = aSet.FindOptional({"Loop"}, EntryType::INT)) aLoop = loop->i();
}

// A new source on the object, owned by it.
engine::AudioSource* AddSource(engine::GameObject* anObject, std::shared_ptr<const engine::AudioClip> aClip,
                               int aPriority, float aVolume, bool aMuted) {
    // The component lives on the given object, so destroying that object ends the sound as well.
    // The reference in the list then turns null and is dropped later.
    auto* source = anObject->AddComponent<engine::AudioSource>();
    source->clip = std::move(aClip);
    source->priority = aPriority;
    source->volume = aVolume;
    source->mute = aMuted;
    return source;
}

// A set's pitch changes how long one play lasts: the source goes after n + 1 plays at that pitch, so a
// low-pitched sound is not cut short and a high-pitched one does not play extra times.
void StartPlaying(engine::AudioSource& aSource, int aLoop, std::vector<SourceRef>& aList) {
    // aLoop counts repeats after the first play: 0 plays once, 2 plays three times, and a negative
    // number repeats until the source is stopped or its object is destroyed.
    aSource.loop = aLoop != 0;
    if (aLoop >= 0) {
        // A 2 second clip at pitch 0.5 lasts 2 / 0.5 = 4 seconds a play, so with aLoop 1 the
        // source is destroyed after 8 seconds. The lower bound keeps a pitch of zero or below from
        // giving a division by zero or a negative time.
        const float playSeconds = aSource.clip->length() / engine::Mathf::Max(aSource.pitch, kLowestPitch);
        engine::Object::Destroy(&aSource, playSeconds * static_cast<float>(aLoop + 1));
    }
    aSource.Play();
    // Added at the end, which is what lets the list walk treat the highest index as the newest.
    aList.emplace_back(&aSource);
}

} // namespace

// --- flat effects ------------------------------------------------------------------------------------------

SourceRef GlobalAudio::PlaySFX(const std::string& aSFXName) {
    return PlaySFX(std::string(), aSFXName, 1.0f, 0);
}

// The volume is a factor on the player's effects volume, with 1 as the full setting.
SourceRef GlobalAudio::PlaySFX(const std::string& aSFXName, float aVolume) {
    return PlaySFX(std::string(), aSFXName, aVolume, 0);
}

SourceRef GlobalAudio::PlaySFX(const std::string& aSFXName, float aVolume, int aLoop) {
    return PlaySFX(std::string(), aSFXName, aVolume, aLoop);
}

SourceRef GlobalAudio::PlaySFX(const std::string& aBundle, const std::string& aSFXName) {
    return PlaySFX(aBundle, aSFXName, 1.0f, 0);
}

SourceRef GlobalAudio::PlaySFX(const std::string& aBundle, const std::string& aSFXName, float aVolume) {
    return PlaySFX(aBundle, aSFXName, aVolume, 0);
}

// The other flat overloads end here. An empty bundle name selects the game's own resources.
SourceRef GlobalAudio::PlaySFX(const std::string& aBundle, const std::string& aSFXName, float aVolume,
                               int aLoop) {
    auto clip = LoadClip(aBundle, "SFX", aSFXName, kSFXSuffix);
    if (!clip) {
        if (!aBundle.empty())
            Debug::LogProblem("SFX sound not found in bundle " + aBundle + ": Audio/" + aSFXName +
                              kSFXSuffix + "; nothing is played");
        else
            Debug::LogProblem("SFX sound not found: Audio/SFX/" + aSFXName + kSFXSuffix +
                              "; nothing is played");
        // No source was created, so callers that use the result must test it first.
        return nullptr;
    }
    // The player's volume is multiplied in at the start, for example 0.8 * 0.5 = 0.4. A later
    // change of Data::sfxVolume does not reach this source by itself.
    engine::AudioSource* source =
        AddSource(gameObject(), std::move(clip), kSFXPriority, Data::sfxVolume * aVolume, EffectsMuted());
    source->minDistance = 50.0f;
    // Turns the Doppler effect off, so movement between the source and the listener does not bend
    // the pitch.
    source->dopplerLevel = 0.0f;
    // A trace of every flat effect, with the switches that decide whether it is heard.
    Debug::LogError(source->clip->name() + " - " + BoolText(Data::sfx) + " - " +
                    BoolText(Data::muteAllSound));
    StartPlaying(*source, aLoop, pSFXAudioSources);
    return source;
}

// --- positional effects ------------------------------------------------------------------------------------

SourceRef GlobalAudio::PlaySFX3D(const std::string& aSFXName, engine::GameObject* anObjectToBindTo) {
    // The effect's own name doubles as the name of its sound set, so an effect can be tuned by
    // adding a set under that name.
    return PlaySFX3D(std::string(), aSFXName, anObjectToBindTo, aSFXName);
}

SourceRef GlobalAudio::PlaySFX3D(const std::string& aSFXName, engine::GameObject* anObjectToBindTo,
                                 const std::string& aSet) {
    return PlaySFX3D(std::string(), aSFXName, anObjectToBindTo, aSet);
}

// The source is bound to the object, so the sound moves with it and ends when it is destroyed. It
// goes into the same list as the flat effects, and the mute, stop and volume methods treat both
// alike.
SourceRef GlobalAudio::PlaySFX3D(const std::string& aBundle, const std::string& aSFXName,
                                 engine::GameObject* anObjectToBindTo, const std::string& aSet) {
    // Refused, with no fallback to the manager's object as in PlayMusic, since a positional sound
    // needs a position.
    if (!anObjectToBindTo) {
        if (GameData::morvoDebug) Debug::LogError("GameObject was 'null'. This function needs an object.");
        return nullptr;
    }
    const std::unique_ptr<ConfigTree> set = FindSoundSet(aSet, aSFXName);
    auto clip = LoadClip(aBundle, "SFX", aSFXName, kSFXSuffix);
    if (!clip) {
        if (!aBundle.empty())
            Debug::LogProblem("SFX sound not found in bundle " + aBundle + ": Audio/" + aSFXName +
                              kSFXSuffix + "; nothing is played");
        else if (GameData::morvoDebug)
            Debug::LogProblem("SFX sound not found: Audio/SFX/" + aSFXName + kSFXSuffix +
                              "; nothing is played");
        return nullptr;
    }
    engine::AudioSource* source =
        AddSource(anObjectToBindTo, std::move(clip), kSFXPriority, Data::sfxVolume, EffectsMuted());
    // These values stand wherever the sound set is silent, so they must be written before the set
    // is applied.
    source->pitch = 1.0f;
    source->dopplerLevel = 1.0f;
    source->rolloffMode = engine::AudioRolloffMode::Logarithmic;
    source->minDistance = 5.0f;
    source->maxDistance = 50.0f;
    source->spatialBlend = 1.0f;
    source->spread = 0.0f;
    int loop = 0;
    // Has to come before StartPlaying, which uses the pitch and the loop count that the set may
    // change.
    if (set) ApplySoundSet(*source, *set, loop);
    StartPlaying(*source, loop, pSFXAudioSources);
    return source;
}

// --- music -------------------------------------------------------------------------------------------------

SourceRef GlobalAudio::PlayMusic(const std::string& aMusicName) {
    // A loop count of 0 plays the track once; repeating music needs an overload that takes aLoop,
    // with -1 for endless.
    return PlayMusic(std::string(), aMusicName, 1.0f, 0, nullptr);
}

SourceRef GlobalAudio::PlayMusic(const std::string& aMusicName, float aVolume) {
    return PlayMusic(std::string(), aMusicName, aVolume, 0, nullptr);
}

SourceRef GlobalAudio::PlayMusic(const std::string& aMusicName, engine::GameObject* anObjectToBindTo) {
    return PlayMusic(std::string(), aMusicName, 1.0f, 0, anObjectToBindTo);
}

SourceRef GlobalAudio::PlayMusic(const std::string& aMusicName, float aVolume, int aLoop) {
    return PlayMusic(std::string(), aMusicName, aVolume, aLoop, nullptr);
}

SourceRef GlobalAudio::PlayMusic(const std::string& aMusicName, float aVolume, int aLoop,
                                 engine::GameObject* anObjectToBindTo) {
    return PlayMusic(std::string(), aMusicName, aVolume, aLoop, anObjectToBindTo);
}

SourceRef GlobalAudio::PlayMusic(const std::string& aBundle, const std::string& aMusicName) {
    return PlayMusic(aBundle, aMusicName, 1.0f, 0, nullptr);
}

SourceRef GlobalAudio::PlayMusic(const std::string& aBundle, const std::string& aMusicName, float aVolume) {
    return PlayMusic(aBundle, aMusicName, aVolume, 0, nullptr);
}

SourceRef GlobalAudio::PlayMusic(const std::string& aBundle, const std::string& aMusicName,
                                 engine::GameObject* anObjectToBindTo) {
    return PlayMusic(aBundle, aMusicName, 1.0f, 0, anObjectToBindTo);
}

SourceRef GlobalAudio::PlayMusic(const std::string& aBundle, const std::string& aMusicName, float aVolume,
                                 int aLoop) {
    return PlayMusic(aBundle, aMusicName, aVolume, aLoop, nullptr);
}

// The other music overloads end here. A track already playing is not stopped, so a caller changing
// tracks has to stop the old one itself.
SourceRef GlobalAudio::PlayMusic(const std::string& aBundle, const std::string& aMusicName, float aVolume,
                                 int aLoop, engine::GameObject* anObjectToBindTo) {
    // Without an object the music is tied to the audio manager's own and lasts as long as that
    // does.
    if (!anObjectToBindTo) anObjectToBindTo = gameObject();
    auto clip = LoadClip(aBundle, "Music", aMusicName, kMusicSuffix);
    if (!clip) {
        if (!aBundle.empty())
            Debug::LogProblem("Music not found in bundle " + aBundle + ": Audio/" + aMusicName +
                              kMusicSuffix + "; nothing is played");
        else
            Debug::LogProblem("Music not found: Audio/Music/" + aMusicName + kMusicSuffix +
                              "; nothing is played");
        return nullptr;
    }
    // Scaled by the music volume and muted by the music switch, so the effects settings have no
    // bearing on it.
    engine::AudioSource* source = AddSource(anObjectToBindTo, std::move(clip), kMusicPriority,
                                            Data::musicVolume * aVolume, MusicMuted());
    StartPlaying(*source, aLoop, pMusicAudioSources);
    return source;
}

// --- control -----------------------------------------------------------------------------------------------

void GlobalAudio::MuteSFX(bool aMuted) {
    MuteAll(pSFXAudioSources, aMuted);
}

void GlobalAudio::MuteMusic(bool aMuted) {
    MuteAll(pMusicAudioSources, aMuted);
}

// Leaves Data::muteAllSound alone; callers such as the ad adapter set that flag themselves along
// with this call.
void GlobalAudio::MuteAllAudio(bool aMuted) {
    MuteSFX(aMuted);
    MuteMusic(aMuted);
}

// Stops one source, the newest with this clip. An effect started three times needs three calls, or
// StopAllSFX; a name that is not playing is ignored.
void GlobalAudio::StopSFX(const std::string& aName) {
    StopNewest(pSFXAudioSources, aName + kSFXSuffix);
}

void GlobalAudio::StopMusic(const std::string& aName) {
    StopNewest(pMusicAudioSources, aName + kMusicSuffix);
}

void GlobalAudio::StopAllSFX() {
    StopAll(pSFXAudioSources);
}

void GlobalAudio::StopAllMusic() {
    StopAll(pMusicAudioSources);
}

void GlobalAudio::StopAllAudio() {
    StopAllSFX();
    StopAllMusic();
}

// Gives the newest live source of that name or an empty reference. The source can be destroyed
// when its play time is over, so test the reference again before later use.
SourceRef GlobalAudio::GetSFX(const std::string& aName) {
    return GetNewest(pSFXAudioSources, aName + kSFXSuffix);
}

SourceRef GlobalAudio::GetMusic(const std::string& aName) {
    return GetNewest(pMusicAudioSources, aName + kMusicSuffix);
}

// Sets the level afresh from the player's setting: 0.5 with sfxVolume 0.6 gives 0.3, whatever it
// was before. Older sources playing the same clip keep theirs.
void GlobalAudio::SetSFXVolume(const std::string& aName, float aVolume) {
    SetNewestVolume(pSFXAudioSources, aName + kSFXSuffix, aVolume * Data::sfxVolume);
}

void GlobalAudio::SetMusicVolume(const std::string& aName, float aVolume) {
    SetNewestVolume(pMusicAudioSources, aName + kMusicSuffix, aVolume * Data::musicVolume);
}

// The value is final and is not multiplied by Data::sfxVolume as in SetSFXVolume; a caller who
// wants the player's setting respected must include it.
void GlobalAudio::SetAllSFXVolume(float aVolume) {
    SetAllVolumes(pSFXAudioSources, aVolume);
}

// Final as well: Data::musicVolume is not applied here.
void GlobalAudio::SetAllMusicVolume(float aVolume) {
    SetAllVolumes(pMusicAudioSources, aVolume);
}

void GlobalAudio::LogAllAudio() {
    Debug::Log("LogAllAudio:");
    Debug::Log("SFX:");
    LogClipNames(pSFXAudioSources);
    Debug::Log("Music:");
    LogClipNames(pMusicAudioSources);
}

// Keeps the lists from growing with finished sounds when nothing else walks them.
void GlobalAudio::CleanAudioSourcesList() {
    DropDestroyed(pSFXAudioSources);
    DropDestroyed(pMusicAudioSources);
}

void GlobalAudio::ToggleMuteAllSound() {
    Data::muteAllSound = !Data::muteAllSound;
    // A kind the player has switched off is skipped, so lifting the general mute does not bring it
    // back: with effects off and music on, just the music returns. New sources follow the same
    // rule through EffectsMuted and MusicMuted.
    if (Data::sfx) MuteSFX(Data::muteAllSound);
    if (Data::music) MuteMusic(Data::muteAllSound);
}

// --- every frame -------------------------------------------------------------------------------------------

void GlobalAudio::Update() {
    // Reacts to the release of the key, so holding it down toggles once.
    if (engine::Input::GetKeyUp(engine::KeyCode::M)) ToggleMuteAllSound();
    // Counts frames, not seconds. After a reset to N the lists are cleaned on the Nth frame: from
    // 3 the counter goes 2, 1, 0.
    if (--pCleanLists <= 0) {
        pCleanLists = LIST_CLEAN_TIME;
        CleanAudioSourcesList();
    }
}

// Reads the shared data on each call and changes no source; applying the value is up to the
// caller.
float GlobalAudio::ConfiguredMusicVolume() {
    return ConfigTree::Shared().Float({"Misc", "MusicVolume"}, kDefaultMusicVolume);
}

float GlobalAudio::ConfiguredMusicPauseVolume() {
    return ConfigTree::Shared().Float({"Misc", "MusicPauseVolume"}, kDefaultMusicPauseVolume);
}

} // namespace game
