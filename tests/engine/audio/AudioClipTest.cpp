// Loading sounds: WAV and Ogg, and files that are missing, cut short or not sounds at all.
#include "AudioTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/platform/Files.h"
#include "engine/platform/Resources.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/platform/TempFolder.h"

#include <fstream>

// libsndfile 1.2.0 leaks libvorbis's stream info when it gives up on a malformed Ogg file (the cut
// Ogg case below): the library's leak, not the loader's. Read by LeakSanitizer in the asan build.
extern "C" const char* __lsan_default_suppressions() {
    // One "leak:" pattern per line. LeakSanitizer drops a leak when the pattern matches a function
    // in its allocation stack, and this holds for the whole test program, not just for this file's
    // tests.
    return "leak:vorbis_info_init\n";
}

namespace engine::testing {
namespace {

// The file must exist: the contents are dereferenced without a check.
std::string ReadBytes(const std::filesystem::path& path) {
    return *Files::ReadAll(path).contents;
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    // Binary mode keeps line-ending bytes as they are, and the explicit size lets zero bytes
    // through. Empty input still creates an empty file, which one of the cases below relies on.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class AudioClipTest : public ::testing::Test {
protected:
    AudioClipTest() {
        // 4410 frames of two interleaved samples, 0.1 s at 44100 Hz.
        stereo.resize(2 * 4410);
        // Steps by whole frames. The two channels get different levels so that swapped or merged
        // channels would show up in the samples.
        for (std::size_t i = 0; i < stereo.size(); i += 2) {
            stereo[i] = 0.25f;
            stereo[i + 1] = -0.5f;
        }
        WriteSound(folder.path() / "Engine_SFX.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, stereo);
        WriteSound(folder.path() / "GameMusic_MSC.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 22050,
                   Tone(440.0f, 1.0f, 22050));
    }
    TempFolder folder;
    std::vector<float> stereo;
};

TEST_F(AudioClipTest, LoadsWavAndOggWithTheirShape) {
    auto wav = AudioClip::Load(folder.path() / "Engine_SFX.wav");
    ASSERT_NE(wav, nullptr);
    // The clip is named after the file without its extension.
    EXPECT_EQ(wav->name(), "Engine_SFX");
    EXPECT_EQ(wav->channels(), 2);
    EXPECT_EQ(wav->frequency(), 44100);
    // Counts frames, not single values: 4410 although the file holds 8820 numbers. Length is then
    // 4410 / 44100 = 0.1 s.
    EXPECT_EQ(wav->samples(), 4410);
    EXPECT_FLOAT_EQ(wav->length(), 0.1f);
    // The tolerance is a little wider than one step of 16-bit sound, about 0.00003. The Ogg clip
    // below is checked only by its shape, since Vorbis doesn't keep exact samples.
    EXPECT_NEAR(wav->data()[0], 0.25f, 1e-4f);
    EXPECT_NEAR(wav->data()[1], -0.5f, 1e-4f);

    auto ogg = AudioClip::Load(folder.path() / "GameMusic_MSC.ogg");
    ASSERT_NE(ogg, nullptr);
    EXPECT_EQ(ogg->name(), "GameMusic_MSC");
    EXPECT_EQ(ogg->channels(), 1);
    EXPECT_EQ(ogg->frequency(), 22050);
    EXPECT_EQ(ogg->samples(), 22050);
}

TEST_F(AudioClipTest, BrokenFilesGiveNothingAndNameTheFile) {
    const std::string wav = ReadBytes(folder.path() / "Engine_SFX.wav");
    const std::string ogg = ReadBytes(folder.path() / "GameMusic_MSC.ogg");
    struct Case {
        const char* file;
        std::string bytes;
        // Only the sound cut in half with its WAV header intact is called truncated, because the
        // header still tells how much should follow. The 30-byte file ends inside the header, so
        // it can't be read at all, and neither can the words or the empty file.
        const char* problem;
    };
    const Case cases[] = {
        {"cut.wav", wav.substr(0, wav.size() / 2), "is truncated"},
        {"cut.ogg", ogg.substr(0, ogg.size() / 2), "is not a readable WAV or Ogg sound"},
        {"header.wav", wav.substr(0, 30), "is not a readable WAV or Ogg sound"},
        {"text.wav", "this is not a sound at all, just some words in a file",
         "is not a readable WAV or Ogg sound"},
        {"empty.wav", "", "is not a readable WAV or Ogg sound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteBytes(folder.path() / c.file, c.bytes);
        // A fresh capture in each round, so the count of one error belongs to this file alone.
        LogCapture log;
        EXPECT_EQ(AudioClip::Load(folder.path() / c.file), nullptr);
        ASSERT_EQ(log.errors.size(), 1u);
        // The path and the problem are looked for separately, and the whole message is printed if
        // either is absent.
        EXPECT_NE(log.errors[0].find((folder.path() / c.file).string()), std::string::npos) << log.errors[0];
        EXPECT_NE(log.errors[0].find(c.problem), std::string::npos) << log.errors[0];
    }

    LogCapture log;
    // A file that isn't there gets its own message, distinct from one that can't be read.
    EXPECT_EQ(AudioClip::Load(folder.path() / "Missing_SFX.wav"), nullptr);
    EXPECT_EQ(log.errors,
              std::vector<std::string>{"AudioClip: \"" + (folder.path() / "Missing_SFX.wav").string() +
                                       "\" was not found"});
}

TEST_F(AudioClipTest, OnlyWavAndOggAreSounds) {
    // libsndfile can write and read FLAC, so this is a sound file in good order; it is turned away
    // for its format, with a message of its own.
    WriteSound(folder.path() / "song.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 22050,
               Tone(440, 0.1f, 22050));
    LogCapture log;
    EXPECT_EQ(AudioClip::Load(folder.path() / "song.flac"), nullptr);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("is not a WAV or Ogg sound"), std::string::npos);
}

TEST_F(AudioClipTest, ResourcesAreFoundWithoutTheirExtension) {
    std::filesystem::create_directories(folder.path() / "Audio" / "SFX");
    std::filesystem::copy_file(folder.path() / "Engine_SFX.wav", folder.path() / "Audio/SFX/Engine_SFX.wav");
    // The resource root is shared by the whole program. It is restored before the first ASSERT,
    // which would leave the test early and keep later tests looking in this temporary folder.
    Resources::SetRoot(folder.path());
    LogCapture log;
    auto clip = AudioClip::LoadResource("Audio/SFX/Engine_SFX");
    auto missing = AudioClip::LoadResource("Audio/SFX/Nitro_SFX");
    Resources::SetRoots(Resources::DefaultRoots());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Engine_SFX");
    EXPECT_EQ(missing, nullptr);
    EXPECT_TRUE(log.errors.empty()); // a missing resource is the caller's to report
}

TEST_F(AudioClipTest, AResourceIsDecodedOnceAndEachRootKeepsItsOwn) {
    // Both roots get the same bytes under the same resource name, so only the clip pointers can
    // tell which root a clip came from.
    for (const char* root : {"a", "b"}) {
        std::filesystem::create_directories(folder.path() / root / "Audio" / "SFX");
        std::filesystem::copy_file(folder.path() / "Engine_SFX.wav",
                                   folder.path() / root / "Audio/SFX/Engine_SFX.wav");
    }
    Resources::SetRoot(folder.path() / "a");
    auto first = AudioClip::LoadResource("Audio/SFX/Engine_SFX");
    auto again = AudioClip::LoadResource("Audio/SFX/Engine_SFX");
    Resources::SetRoot(folder.path() / "b");
    auto other = AudioClip::LoadResource("Audio/SFX/Engine_SFX");
    // Empties the cache but not the clips: those still held here stay usable, as the last check
    // shows by reading the first one.
    AudioClip::UnloadResources();
    auto reloaded = AudioClip::LoadResource("Audio/SFX/Engine_SFX");
    Resources::SetRoots(Resources::DefaultRoots());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(again, first);
    EXPECT_NE(other, first);
    // The comparison is sound because the old clip is still held, so a new one can't have been
    // given its address.
    EXPECT_NE(reloaded, other);
    EXPECT_EQ(reloaded->samples(), first->samples());
}

// A device that plays nothing gets each file checked and measured, not its samples; a device that plays
// them later still hears the sound.
TEST_F(AudioClipTest, ANullDeviceGetsLengthsWithoutSamples) {
    std::filesystem::create_directories(folder.path() / "Audio/Music");
    std::filesystem::copy_file(folder.path() / "GameMusic_MSC.ogg",
                               folder.path() / "Audio/Music/GameMusic_MSC.ogg");
    const std::string wav = ReadBytes(folder.path() / "Engine_SFX.wav");
    // Half a WAV file, to prove that truncation is still noticed when the samples are not kept.
    WriteBytes(folder.path() / "Audio/Music/Cut_MSC.wav", wav.substr(0, wav.size() / 2));
    Resources::SetRoot(folder.path());
    // Declared outside the block so that the clips outlive the runtime they were loaded under.
    std::shared_ptr<AudioClip> measured, cut, heard;
    LogCapture log;
    {
        // While this runtime lives, its audio device is the null one, and that decides how clips
        // are loaded. The block ends it before the third load.
        Runtime silent;
        silent.AddSubsystem(std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>()));
        measured = AudioClip::LoadResource("Audio/Music/GameMusic_MSC");
        cut = AudioClip::LoadResource("Audio/Music/Cut_MSC");
    }
    // Loaded while the measured clip is still cached. That clip must not be handed out again, as
    // it has no samples; the checks below find it still empty and this one filled.
    heard = AudioClip::LoadResource("Audio/Music/GameMusic_MSC");
    AudioClip::UnloadResources();
    Resources::SetRoots(Resources::DefaultRoots());
    ASSERT_NE(measured, nullptr);
    // Measured from the file itself, 22050 frames at 22050 Hz for 1 s, even though no samples are
    // held.
    EXPECT_EQ(measured->samples(), 22050);
    EXPECT_FLOAT_EQ(measured->length(), 1.0f);
    EXPECT_FALSE(measured->hasData());
    EXPECT_EQ(cut, nullptr);
    // Just the cut file is reported; going without samples is not an error.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Cut_MSC.wav\" is truncated"), std::string::npos) << log.errors[0];
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard->data().size(), 22050u);
}

TEST(AudioClipCreateTest, GeneratedClipsNeedWholeFrames) {
    LogCapture log;
    // Three values for two channels make one and a half frames, so no clip is made.
    EXPECT_EQ(AudioClip::Create("Odd", 2, 48000, {0.1f, 0.2f, 0.3f}), nullptr);
    // A rate of zero would leave the length, frames divided by rate, without a value.
    EXPECT_EQ(AudioClip::Create("Rate", 1, 0, {0.1f}), nullptr);
    EXPECT_EQ(log.errors.size(), 2u);
    auto clip = AudioClip::Create("Beep", 1, 8000, std::vector<float>(4000, 0.0f));
    ASSERT_NE(clip, nullptr);
    // 4000 frames at 8000 Hz.
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
}

} // namespace
} // namespace engine::testing
