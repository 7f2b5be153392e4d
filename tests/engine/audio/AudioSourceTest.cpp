// Source playback on the null back-end: time, loops, pause, priorities and life with the object.
#include "engine/audio/AudioSource.h"

#include "AudioTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "tests/engine/platform/LogCapture.h"

namespace engine::testing {
namespace {

class AudioSourceTest : public SceneFixture {
protected:
    // The voice limit is a parameter so that a derived fixture can run short of voices.
    explicit AudioSourceTest(int maxVoices = AudioSystem::kDefaultMaxVoices) {
        auto backend = std::make_unique<NullAudioBackend>();
        // Taken before the back-end is moved into the audio system. The pointer owns nothing and
        // is good only as long as the runtime.
        device = backend.get();
        audio = static_cast<AudioSystem*>(
            &runtime.AddSubsystem(std::make_unique<AudioSystem>(std::move(backend), maxVoices)));
    }
    // The clip is set after the component is already on an active object, so there is nothing to
    // play when it is enabled, and tests start the sound themselves.
    AudioSource* Source(const std::shared_ptr<const AudioClip>& clip, std::string name = "Speaker") {
        auto* source = GameObject::Create(std::move(name))->AddComponent<AudioSource>();
        source->clip = clip;
        return source;
    }
    // Frames of 0.05 s: exact enough that clip ends land where expected.
    void Seconds(float seconds) {
        // Rounded because 0.6 / 0.05 may fall just under 12, and truncation would then run one
        // frame too few.
        for (int i = 0; i < Mathf::RoundToInt(seconds / 0.05f); ++i)
            runtime.Tick(0.05f);
    }

    NullAudioBackend* device = nullptr;
    AudioSystem* audio = nullptr;
    // 8000 samples at 8000 Hz make one second, so a source's time reads directly as its share of
    // the clip.
    std::shared_ptr<AudioClip> oneSecond =
        AudioClip::Create("Beep_SFX", 1, 8000, std::vector<float>(8000, 0.1f));
};

TEST_F(AudioSourceTest, OnceClipPlaysToItsEndAndLoopsGoOn) {
    AudioSource* once = Source(oneSecond);
    AudioSource* looping = Source(oneSecond);
    looping->loop = true;
    once->Play();
    looping->Play();
    Seconds(0.5f);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_NEAR(once->time(), 0.5f, 1e-3f);
    // Now 1.1 s in. The single play is over and its time is back at zero, while the loop has
    // wrapped to 1.1 - 1.0 = 0.1 s.
    Seconds(0.6f);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(once->time(), 0.0f);
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_NEAR(looping->time(), 0.1f, 1e-3f);
    // A finished sound gives its voice back without being stopped by hand.
    EXPECT_EQ(audio->activeVoiceCount(), 1);
}

TEST_F(AudioSourceTest, PitchAndStartTimeMoveTheClock) {
    AudioSource* source = Source(oneSecond);
    source->pitch = 2.0f;
    // A time set before Play is where playback starts: 0.25 + 0.25 × 2 = 0.75 s after the wait.
    source->setTime(0.25f);
    source->Play();
    Seconds(0.25f);
    EXPECT_NEAR(source->time(), 0.75f, 1e-3f);
    // Setting the time also works on a sound already playing, which goes on from there: 0.1 + 0.1
    // × 2 = 0.3 s.
    source->setTime(0.1f);
    Seconds(0.1f);
    EXPECT_NEAR(source->time(), 0.3f, 1e-3f);
}

TEST_F(AudioSourceTest, PauseHoldsAndPlayResumes) {
    AudioSource* source = Source(oneSecond);
    source->Play();
    Seconds(0.2f);
    source->Pause();
    // Longer than what follows, so time running on during the pause could not be missed.
    Seconds(0.5f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-3f);
    source->Play(); // resumes rather than restarts
    Seconds(0.1f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.3f, 1e-3f);
    // Unlike a pause, a stop goes back to the beginning.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySourceAndHoldsBackNewOnes) {
    AudioSource* first = Source(oneSecond);
    first->Play();
    Seconds(0.2f);
    AudioListener::setPause(true);
    AudioSource* second = Source(oneSecond);
    // Started during the pause, it waits at zero and begins by itself once the pause is lifted,
    // without a second Play.
    second->Play();
    Seconds(0.5f);
    EXPECT_NEAR(first->time(), 0.2f, 1e-3f);
    EXPECT_EQ(second->time(), 0.0f);
    // The pause is static and covers every source, so it must not be left on for the tests that
    // follow.
    AudioListener::setPause(false);
    Seconds(0.1f);
    EXPECT_NEAR(first->time(), 0.3f, 1e-3f);
    EXPECT_NEAR(second->time(), 0.1f, 1e-3f);
}

TEST_F(AudioSourceTest, PlayOnAwakeOneShotsAndTheirEnd) {
    auto* object = GameObject::Create("Horn");
    // Switched off before the source is added, so that the first time the source is enabled it
    // already has its clip.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = oneSecond;
    object->SetActive(true); // enabled with a clip: plays
    EXPECT_TRUE(source->isPlaying());
    auto half = AudioClip::Create("Half", 1, 8000, std::vector<float>(4000, 0.1f));
    source->PlayOneShot(half, 0.5f);
    // Each one-shot gets a voice of its own, even for the same clip: the main sound plus two makes
    // three.
    source->PlayOneShot(half);
    EXPECT_EQ(audio->activeVoiceCount(), 3);
    source->Play(); // restarts the clip, the one-shots play on
    EXPECT_EQ(audio->activeVoiceCount(), 3);
    // Both half-second one-shots have ended by now, while the restarted one-second clip is still
    // playing.
    Seconds(0.6f);
    EXPECT_EQ(audio->activeVoiceCount(), 1);
}

TEST_F(AudioSourceTest, SourcesEndWithTheirObjectAndUnusedClipsAreFreed) {
    // A clip of its own rather than the fixture's, which is held until the test ends, so its
    // buffer could never be seen to go.
    auto clip = AudioClip::Create("Engine_SFX", 1, 8000, std::vector<float>(8000, 0.1f));
    AudioSource* source = Source(clip, "Kart");
    source->loop = true;
    source->Play();
    Seconds(0.1f);
    EXPECT_EQ(device->bufferCount(), 1);
    Object::Destroy(source->gameObject());
    Seconds(0.1f);
    EXPECT_EQ(audio->activeVoiceCount(), 0);
    // The test's reference goes last, after the source and its own have gone. The device's buffer
    // is then freed in a later frame, not at this moment.
    clip.reset();
    Seconds(0.1f);
    EXPECT_EQ(device->bufferCount(), 0);
}

TEST_F(AudioSourceTest, DisabledSourcesDoNotPlay) {
    AudioSource* source = Source(oneSecond);
    source->Play();
    // Disabling ends a sound that is already playing.
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    LogCapture log;
    // A play on a disabled source is refused with an error, so a mistake in the game doesn't pass
    // in silence.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.errors.size(), 1u);
}

class FewVoicesTest : public AudioSourceTest {
protected:
    // Two voices, so a third sound has to take one over or go without.
    FewVoicesTest() : AudioSourceTest(2) {}
};

TEST_F(FewVoicesTest, TheLeastImportantSoundGivesWayToAMoreImportantOne) {
    AudioSource* music = Source(oneSecond, "Music");
    // A lower number is more important. Crash at 10 therefore takes the voice of skid at 200,
    // while wind at 250 finds only 1 and 10 playing and gets none.
    music->priority = 1;
    AudioSource* skid = Source(oneSecond, "Skid");
    skid->priority = 200;
    AudioSource* crash = Source(oneSecond, "Crash");
    crash->priority = 10;
    AudioSource* wind = Source(oneSecond, "Wind");
    wind->priority = 250;
    music->Play();
    skid->Play();
    crash->Play(); // takes the skid's voice
    EXPECT_TRUE(crash->isPlaying());
    EXPECT_FALSE(skid->isPlaying());
    wind->Play(); // nothing less important to take from
    EXPECT_FALSE(wind->isPlaying());
    EXPECT_TRUE(music->isPlaying());
}

} // namespace
} // namespace engine::testing
