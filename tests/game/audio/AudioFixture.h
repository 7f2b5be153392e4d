// A scene with the audio manager on the silent back-end, sound files of known length in a private asset
// folder, and a small sound-set table.
#pragma once

#include "../support/GameTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "game/audio/GlobalAudio.h"
#include "game/core/GameData.h"
#include "game/core/Scripts.h"
#include "game/core/TextLoader.h"

#include <cstdint>
#include <fstream>

namespace game::testing {

// A mono 16-bit PCM WAV of a quiet tone.
inline void WriteWav(const std::filesystem::path& aPath, float aSeconds, int aFrequency = 8000) {
    // Rounded, so that a float product just under a whole number loses no frame: 0.5 s at 8000 Hz
    // gives 4000.
    const auto frames =
        static_cast<std::uint32_t>(engine::Mathf::RoundToInt(aSeconds * static_cast<float>(aFrequency)));
    std::string bytes;
    // Appends the lowest aCount bytes, least significant first, as WAV wants: put(16, 4) writes 10
    // 00 00 00 in hex.
    auto put = [&](std::uint32_t aValue, int aCount) {
        for (int i = 0; i < aCount; ++i)
            bytes.push_back(static_cast<char>((aValue >> (8 * i)) & 0xFFu));
    };
    const auto rate = static_cast<std::uint32_t>(aFrequency);
    bytes += "RIFF";
    // The RIFF size leaves out its own 8 bytes: 44 header bytes less 8 is 36, plus 2 bytes a
    // frame, so 8036 for 4000 frames.
    put(36 + frames * 2, 4);
    bytes += "WAVEfmt ";
    // Length of the six format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(rate, 4);
    // Bytes per second, then bytes per frame, then bits per sample; all three follow from one
    // 16-bit channel and must change together.
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    bytes += "data";
    put(frames * 2, 4);
    // A square wave: eight samples at -1024 (0xFC00), eight at 1024, so 500 Hz at the default
    // rate.
    for (std::uint32_t i = 0; i < frames; ++i)
        put((i / 8) % 2 ? 0x0400u : 0xFC00u, 2);
    std::filesystem::create_directories(aPath.parent_path());
    std::ofstream(aPath, std::ios::binary) << bytes;
}

// Builds the world in the order the manager needs: the audio system, the sound files and their
// roots, the settings and sets, and GlobalAudio last.
class AudioFixture : public GameTest {
protected:
    static constexpr float kClipSeconds = 0.5f;
    // A clip lasts ten of these frames; the tests' waits are worked out from that.
    static constexpr float kFrameSeconds = 0.05f;

    AudioFixture() {
        runtime.AddSubsystem(
            std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
        runtime.EnsureSubsystem<engine::InputSystem>();
        LoadEmptyScene();

        assetFolder = saveFolder / "assets";
        for (const char* effect : {"Effects/Beep", "Effects/Hammer", "Interface/Star"})
            WriteWav(assetFolder / (std::string("Audio/SFX/") + effect + "_SFX.wav"), kClipSeconds);
        WriteWav(assetFolder / "Audio/Music/GameMusic_MSC.wav", kClipSeconds);
        WriteWav(assetFolder / "BundleAssets/Extra/Audio/Effects/Beep_SFX.wav", kClipSeconds);
        // The private folder stands first in the list, with the default roots kept behind it.
        std::vector<std::filesystem::path> roots{assetFolder};
        for (const auto& root : engine::Resources::DefaultRoots())
            roots.push_back(root);
        engine::Resources::SetRoots(roots);

        // These are statics that outlast a test, so each test starts from known values. Volumes of
        // one half make the global factor visible: 0.6 asked for becomes 0.3.
        Data::sfx = true;
        Data::music = true;
        Data::muteAllSound = false;
        Data::sfxVolume = 0.5f;
        Data::musicVolume = 0.5f;
        GameData::morvoDebug = false;
        Data::Shared = Dictionary();
        TextLoader::LoadText(
            "SoundSet_Begin\n"
            "    Default [#MinDistance:7.0, #MaxDistance:70.0]\n"
            "    Loop [#Loop:-1]\n"
            "    Far [#Volume:0.5, #RollofMode:Linear, #PanLevel:0.25, #Pitch:1.5, #Loop:1]\n"
            "SoundSet_End\n",
            Data::Shared);

        audioObject = engine::GameObject::Create("GameAudio");
        audio = audioObject->AddComponent<GlobalAudio>();
    }
    // Puts back the shared roots and statics, which a later test would otherwise inherit.
    ~AudioFixture() override {
        engine::Resources::SetRoots(engine::Resources::DefaultRoots());
        Data::Shared = Dictionary();
        Data::muteAllSound = false;
        Scripts::Clear();
    }

    // Rounds to whole frames: 0.6 s is 12 ticks, and anything under half a frame is none.
    void Seconds(float aSeconds) {
        for (int i = 0; i < engine::Mathf::RoundToInt(aSeconds / kFrameSeconds); ++i)
            runtime.Tick(kFrameSeconds);
    }
    void Frames(int aCount) {
        for (int i = 0; i < aCount; ++i)
            runtime.Tick(kFrameSeconds);
    }
    engine::InputSystem& input() { return *runtime.GetSubsystem<engine::InputSystem>(); }

    std::filesystem::path assetFolder;
    engine::GameObject* audioObject = nullptr;
    GlobalAudio* audio = nullptr;
};

} // namespace game::testing
