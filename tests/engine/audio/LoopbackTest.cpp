// What the listener hears, rendered through OpenAL Soft's loopback device and measured: distance
// roll-off against the hand-computed curves, pitch by zero crossings, mute rules, flat and positional
// sounds, and the Doppler effect.
#include "AudioTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlBackend.h"

#include <cmath>

namespace engine::testing {
namespace {

// Plays a looping 440 Hz tone through the engine's own audio components and measures the mix that
// comes back from the loopback device. The fixture puts a backend and a listener into a fresh
// runtime, Speaker adds a source, and Listen steps the runtime while collecting samples into a
// Heard, which turns them into a level or a frequency. A source keeps playing from one Listen to
// the next, so each recording depends on the settings made before it. Levels are mostly judged as
// ratios of two recordings, which cancels the tone's own loudness.
constexpr int kRate = 48000;
// At 48000 Hz one frame is 960 samples per channel, so game time and rendered audio advance
// together.
constexpr float kFrame = 0.02f;

struct Heard {
    std::vector<float> left;
    std::vector<float> right;

    static float Rms(const std::vector<float>& samples) {
        // Summed in double so that thousands of small squares do not lose precision.
        double sum = 0.0;
        for (float s : samples)
            sum += static_cast<double>(s) * s;
        // An empty recording counts as silence, which avoids dividing zero by zero.
        return samples.empty() ? 0.0f
                               : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
    }
    float rms() const { return (Rms(left) + Rms(right)) * 0.5f; }
    // Hertz from the upward zero crossings, placed between samples by linear interpolation.
    float frequency() const {
        // Negative means no crossing yet; a real position is at least 0.
        double first = -1.0;
        double last = -1.0;
        int crossings = 0;
        for (std::size_t i = 1; i < left.size(); ++i) {
            // Strictly below zero before, zero or above now: a sample of exactly 0 is counted
            // once, and a sine gives one such crossing per period.
            if (!(left[i - 1] < 0.0f && left[i] >= 0.0f)) continue;
            // Samples -0.1 and 0.3 give -0.1 / -0.4 = 0.25, a quarter of the way to the second.
            // The divisor cannot be zero, since the first sample is negative and the second is
            // not.
            const double at =
                static_cast<double>(i - 1) + left[i - 1] / static_cast<double>(left[i - 1] - left[i]);
            if (first < 0.0) first = at;
            last = at;
            ++crossings;
        }
        // The first and last of n crossings enclose n - 1 periods: 5 crossings over 436.36 samples
        // give 4 * 48000 / 436.36 = 440 Hz. Fewer than two enclose none, and the result is 0.
        return crossings < 2 ? 0.0f : static_cast<float>((crossings - 1) * kRate / (last - first));
    }
};

class LoopbackTest : public SceneFixture {
protected:
    LoopbackTest() {
        auto backend = OpenAlBackend::OpenLoopback(kRate);
        if (!backend) return;
        // Taken before the move: the audio system owns the backend from the next line on, and this
        // pointer only borrows it.
        device = backend.get();
        runtime.AddSubsystem(std::make_unique<AudioSystem>(std::move(backend)));
        listener = GameObject::Create("GameAudio");
        listener->AddComponent<AudioListener>();
    }
    // The constructor can only leave device null; skipping here keeps the test body from running,
    // so tests use device and listener without checking.
    void SetUp() override {
        if (!device) GTEST_SKIP() << "OpenAL Soft's loopback device is not available";
    }

    // Returns a source that is not yet playing, so a test can finish its settings before Play. It
    // loops because recordings can outlast the 2 s clip: the roll-off test listens for 3.3 s in
    // all. The clip holds 880 whole periods, so the seam makes no jump.
    AudioSource* Speaker(Vector3 position, float spatialBlend) {
        auto* object = GameObject::Create("Speaker");
        object->transform()->setPosition(position);
        auto* source = object->AddComponent<AudioSource>();
        source->clip = tone;
        source->loop = true;
        source->spatialBlend = spatialBlend;
        return source;
    }
    // Runs frames of 0.02 s and renders each one; the first 0.1 s let new settings settle in.
    Heard Listen(float seconds, const std::function<void()>& eachFrame = {}) {
        Heard heard;
        // For 0.2 s this is 15 frames, of which the first 5 are dropped and 10 are kept, or 9600
        // samples per channel.
        const int frames = Mathf::RoundToInt((seconds + 0.1f) / kFrame);
        std::vector<float> mix(static_cast<std::size_t>(kFrame * kRate) * 2);
        for (int frame = 0; frame < frames; ++frame) {
            // Runs ahead of the tick so that a move made here belongs to the frame about to be
            // rendered.
            if (eachFrame) eachFrame();
            runtime.Tick(kFrame);
            // The count is in stereo pairs, half the number of floats: 1920 floats hold 960.
            device->RenderSamples(mix.data(), static_cast<int>(mix.size() / 2));
            // Settling frames are still rendered, since that is what moves the device on; only
            // their samples are thrown away.
            if (frame < Mathf::RoundToInt(0.1f / kFrame)) continue;
            for (std::size_t i = 0; i < mix.size(); i += 2) {
                heard.left.push_back(mix[i]);
                heard.right.push_back(mix[i + 1]);
            }
        }
        return heard;
    }

    OpenAlBackend* device = nullptr;
    GameObject* listener = nullptr;
    std::shared_ptr<AudioClip> tone = ToneClip(440.0f, 2.0f, kRate);
};

TEST_F(LoopbackTest, DistanceRollOffFollowsTheLinearAndLogarithmicCurves) {
    struct Case {
        AudioRolloffMode mode;
        float distance;
        float gain; // by hand: minDistance 2, maxDistance 20
    };
    // Linear is (20 - d) / 18 between the two distances, so 5 m gives 15 / 18, and 40 m stays at
    // 0. Logarithmic is 2 / d, so 10 m gives 0.2, and beyond 20 m it holds at 0.1.
    const Case cases[] = {
        {AudioRolloffMode::Linear, 1, 1.0f},       {AudioRolloffMode::Linear, 5, 15.0f / 18.0f},
        {AudioRolloffMode::Linear, 11, 0.5f},      {AudioRolloffMode::Linear, 17, 3.0f / 18.0f},
        {AudioRolloffMode::Linear, 40, 0.0f},      {AudioRolloffMode::Logarithmic, 2, 1.0f},
        {AudioRolloffMode::Logarithmic, 4, 0.5f},  {AudioRolloffMode::Logarithmic, 10, 0.2f},
        {AudioRolloffMode::Logarithmic, 20, 0.1f}, {AudioRolloffMode::Logarithmic, 80, 0.1f},
    };
    AudioSource* source = Speaker({0, 0, 1}, 1.0f);
    source->minDistance = 2.0f;
    source->maxDistance = 20.0f;
    source->Play();
    const float reference = Listen(0.2f).rms(); // inside minDistance: full volume
    ASSERT_GT(reference, 0.1f);
    for (const Case& c : cases) {
        source->rolloffMode = c.mode;
        source->transform()->setPosition(
            {0, 0, c.distance}); // straight ahead: the same pan at every distance
        const float measured = Listen(0.2f).rms() / reference;
        RecordProperty(std::string(c.mode == AudioRolloffMode::Linear ? "linear_" : "log_") +
                           std::to_string(static_cast<int>(c.distance)) + "m",
                       std::to_string(measured));
        EXPECT_NEAR(measured, c.gain, 0.01f) << c.distance << " m";
    }
}

// Both sources of error are small here: the flat sound reaches the left channel, the one
// frequency() reads, and 0.5 s holds about 220 periods.
TEST_F(LoopbackTest, PitchTwoDoublesTheTone) {
    AudioSource* source = Speaker({0, 0, 0}, 0.0f);
    source->Play();
    const float normal = Listen(0.5f).frequency();
    source->pitch = 2.0f;
    const float doubled = Listen(0.5f).frequency();
    RecordProperty("pitch1_hz", std::to_string(normal));
    RecordProperty("pitch2_hz", std::to_string(doubled));
    EXPECT_NEAR(normal, 440.0f, 1.0f);
    EXPECT_NEAR(doubled, 880.0f, 2.0f);
}

TEST_F(LoopbackTest, MuteSilencesWithoutStoppingAndTheListenerVolumeScalesEverything) {
    AudioSource* source = Speaker({0, 0, 0}, 0.0f);
    source->Play();
    const float full = Listen(0.2f).rms();
    source->volume = 0.8f;
    const float lower = Listen(0.2f).rms();
    source->mute = true;
    const float muted = Listen(0.2f).rms();
    EXPECT_TRUE(source->isPlaying());
    // Three recordings have played 0.9 s by now, the last of them muted, so a source that stopped
    // or restarted on mute would not pass both checks.
    EXPECT_GT(source->time(), 0.3f);
    source->mute = false;
    AudioListener::setVolume(0.5f);
    // The source's volume is still 0.8, so this is compared with lower and not with full.
    const float halved = Listen(0.2f).rms();
    // Volume and pause belong to the listener class, not to an object, so both are put back for
    // whatever runs next.
    AudioListener::setVolume(1.0f);
    AudioListener::setPause(true);
    const float paused = Listen(0.2f).rms();
    AudioListener::setPause(false);
    RecordProperty("volume08_ratio", std::to_string(lower / full));
    RecordProperty("listener05_ratio", std::to_string(halved / lower));
    EXPECT_GT(full, 0.1f);
    EXPECT_NEAR(lower / full, 0.8f, 0.01f);
    EXPECT_LT(muted, 1e-4f);
    EXPECT_NEAR(halved / lower, 0.5f, 0.01f);
    EXPECT_LT(paused, 1e-4f);
}

TEST_F(LoopbackTest, FlatSoundsIgnorePlaceAndPositionalOnesComeFromTheirSide) {
    AudioSource* source = Speaker({5, 0, 0}, 1.0f); // on the listener's right
    // The source stays inside minDistance at 5 m, so only its direction matters.
    source->minDistance = 10.0f;
    source->Play();
    const Heard positional = Listen(0.2f);
    source->spatialBlend = 0.0f;
    source->transform()->setPosition({-100, 0, 0});
    const Heard flat = Listen(0.2f);
    source->spatialBlend = 1.0f;
    // Spread all the way round, the sound should reach both ears about equally although the source
    // is still on the right.
    source->spread = 360.0f;
    source->transform()->setPosition({5, 0, 0});
    const Heard wide = Listen(0.2f);
    source->spread = 0.0f;
    // A quarter turn brings the listener's forward from +z to +x, where the source is.
    listener->transform()->setRotation(Quaternion::Euler(0, 90, 0)); // turn to face it
    const Heard ahead = Listen(0.2f);

    const float sideRatio = Heard::Rms(positional.right) / Heard::Rms(positional.left);
    RecordProperty("right_over_left", std::to_string(sideRatio));
    EXPECT_GT(sideRatio, 2.0f);
    EXPECT_NEAR(Heard::Rms(flat.left), Heard::Rms(flat.right), 1e-3f);
    EXPECT_NEAR(flat.rms(), positional.rms(), 0.35f * positional.rms()); // no roll-off at 100 m
    EXPECT_NEAR(Heard::Rms(wide.left) / Heard::Rms(wide.right), 1.0f, 0.2f);
    EXPECT_NEAR(Heard::Rms(ahead.left), Heard::Rms(ahead.right), 1e-3f);
}

TEST_F(LoopbackTest, ASourceDrivingAtTheListenerSoundsHigher) {
    AudioSource* source = Speaker({0, 0, 45}, 1.0f);
    source->minDistance = 50.0f; // no roll-off on the way
    source->Play();
    const float speed = 34.3f; // a tenth of the speed of sound
    // Each frame moves it 0.686 m. The 50 frames of both recordings cover 34.3 m, so it ends 10.7
    // m ahead and never passes the listener, which would lower the pitch.
    auto drive = [&] { source->transform()->Translate({0, 0, -speed * kFrame}, Space::World); };
    Listen(0.3f, drive); // up to speed
    const Heard approaching = Listen(0.5f, drive);
    // 343 / 308.7 raises 440 Hz to about 488.9 Hz.
    const float expected = 440.0f * 343.0f / (343.0f - speed);
    RecordProperty("doppler_hz", std::to_string(approaching.frequency()));
    EXPECT_NEAR(approaching.frequency(), expected, 2.0f);
}

} // namespace
} // namespace engine::testing
