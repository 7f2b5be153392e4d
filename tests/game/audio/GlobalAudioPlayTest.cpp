// Starting effects and music: source settings, sound sets, how long each kind of loop lives, missing clips.
#include "AudioFixture.h"

namespace game::testing {
namespace {

// Each test starts sounds through one of the manager's calls and reads the settings off the source
// that comes back, or gets an empty reference and a log line when nothing could be played. Volumes
// are the asked value times the global one, which the fixture sets to one half. Lifetimes are
// checked by ticking frames up to just before and just after the expected end, when the reference
// must turn false.
class GlobalAudioPlayTest : public AudioFixture {};

TEST_F(GlobalAudioPlayTest, FlatEffectPlaysOnTheManagersObjectAndLeavesATrace) {
    GlobalAudio::SourceRef source = audio->PlaySFX("Effects/Beep", 0.6f);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->gameObject(), audioObject);
    EXPECT_EQ(source->clip->name(), "Beep_SFX");
    EXPECT_EQ(source->priority, 10);
    // 0.6 as asked, times the global effects volume of 0.5, gives 0.3.
    EXPECT_FLOAT_EQ(source->volume, 0.6f * 0.5f);
    EXPECT_EQ(source->minDistance, 50.0f);
    EXPECT_EQ(source->dopplerLevel, 0.0f);
    EXPECT_EQ(source->spatialBlend, 0.0f);
    EXPECT_FALSE(source->mute);
    EXPECT_FALSE(source->loop);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(Logged("Beep_SFX - True - False"));
}

TEST_F(GlobalAudioPlayTest, EffectFromABundleComesThroughTheLoader) {
    // Found under BundleAssets/Extra, where the fixture wrote only the beep. The star exists among
    // the ordinary effects, so the next call shows that a bundle miss does not fall back to them.
    EXPECT_TRUE(audio->PlaySFX("Extra", "Effects/Beep"));
    EXPECT_FALSE(audio->PlaySFX("Extra", "Interface/Star"));
    EXPECT_TRUE(Logged("SFX sound not found in bundle Extra: Audio/Interface/Star_SFX"));
}

TEST_F(GlobalAudioPlayTest, EachRepeatRuleLivesAsLongAsItShould) {
    struct Case {
        const char* what;
        int loop;
        float aliveAt;   // seconds after the start, still there
        float goneAfter; // seconds after the start, destroyed (0: never within the test)
    };
    // The number is of repeats after the first play: 2 means three plays of 0.5 s, ending at 1.5
    // s. The two times lie one frame on either side of the end.
    const Case cases[] = {
        {"once", 0, 0.45f, 0.55f},
        {"three times", 2, 1.45f, 1.55f},
        {"forever", -1, 3.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GlobalAudio::SourceRef music = audio->PlayMusic("GameMusic", 1.0f, c.loop);
        ASSERT_TRUE(music);
        // The flag is set for a counted loop as well, so it cannot tell when the sound will end;
        // the manager has to end it after the last repeat.
        EXPECT_EQ(music->loop, c.loop != 0);
        Seconds(c.aliveAt);
        EXPECT_TRUE(music);
        EXPECT_TRUE(music && music->isPlaying());
        if (c.goneAfter > 0.0f) {
            // Only the rest of the time, since the clock already stands at aliveAt: 1.55 less 1.45
            // is two frames.
            Seconds(c.goneAfter - c.aliveAt);
            EXPECT_FALSE(music);
            EXPECT_FALSE(audio->GetMusic("GameMusic"));
        } else {
            // An endless song has no end of its own. The list empties and the sound stops at once,
            // but the source lives until the next frame, which is why it can still be asked
            // whether it plays.
            audio->StopAllMusic();
            EXPECT_TRUE(audio->pMusicAudioSources.empty());
            EXPECT_FALSE(music->isPlaying());
            Frames(1);
            EXPECT_FALSE(music);
        }
    }
}

TEST_F(GlobalAudioPlayTest, PlainMusicPlaysOnceAndEndlessMusicWaitsForStopAllMusic) {
    GlobalAudio::SourceRef once = audio->PlayMusic("GameMusic");
    GlobalAudio::SourceRef endless = audio->PlayMusic("GameMusic", 0.4f, -1);
    EXPECT_EQ(once->priority, 1);
    EXPECT_FLOAT_EQ(endless->volume, 0.4f * 0.5f);
    // 12 frames, two more than the clip lasts, so the plain song is gone and the search by name
    // finds the endless one.
    Seconds(0.6f);
    EXPECT_FALSE(once);
    EXPECT_TRUE(endless);
    EXPECT_EQ(audio->GetMusic("GameMusic"), endless);
    audio->StopAllMusic();
    Frames(1);
    EXPECT_FALSE(endless);
}

TEST_F(GlobalAudioPlayTest, MusicBoundToAnObjectEndsWithIt) {
    engine::GameObject* speaker = engine::GameObject::Create("Speaker");
    GlobalAudio::SourceRef music = audio->PlayMusic("GameMusic", speaker);
    ASSERT_TRUE(music);
    EXPECT_EQ(music->gameObject(), speaker);
    engine::Object::Destroy(speaker);
    // Destroy takes effect with the frame, not at the call, and takes the source on the object
    // along.
    Frames(1);
    EXPECT_FALSE(music);
}

TEST_F(GlobalAudioPlayTest, PositionalEffectTakesItsSetOrTheDefault) {
    engine::GameObject* kart = engine::GameObject::Create("Kart");
    // Named set, applied over the positional base settings.
    GlobalAudio::SourceRef far = audio->PlaySFX3D("Effects/Beep", kart, "Far");
    ASSERT_TRUE(far);
    EXPECT_EQ(far->gameObject(), kart);
    // The set's own volume of 0.5 times the global 0.5, so 0.25.
    EXPECT_FLOAT_EQ(far->volume, 0.5f * 0.5f);
    EXPECT_EQ(far->rolloffMode, engine::AudioRolloffMode::Linear);
    EXPECT_EQ(far->spatialBlend, 0.25f);
    EXPECT_EQ(far->pitch, 1.5f);
    // "Far" names no distances, so these are the base values; a set changes only what it lists.
    EXPECT_EQ(far->minDistance, 5.0f);
    EXPECT_EQ(far->maxDistance, 50.0f);
    EXPECT_EQ(far->dopplerLevel, 1.0f);
    EXPECT_TRUE(far->loop);
    // No set named like the sound: the default set.
    GlobalAudio::SourceRef plain = audio->PlaySFX3D("Effects/Beep", kart);
    ASSERT_TRUE(plain);
    // The default set lists just the two distances. Blend, rolloff and volume below are the base
    // settings again, which shows that nothing of "Far" carried over to the second source on the
    // same kart.
    EXPECT_EQ(plain->minDistance, 7.0f);
    EXPECT_EQ(plain->maxDistance, 70.0f);
    EXPECT_EQ(plain->spatialBlend, 1.0f);
    EXPECT_EQ(plain->rolloffMode, engine::AudioRolloffMode::Logarithmic);
    EXPECT_FLOAT_EQ(plain->volume, 0.5f);
    EXPECT_FALSE(plain->loop);
    EXPECT_FALSE(Logged("There is not SoundSet"));
    // Falling back to the default set is normal, so it is reported only with this switch on.
    GameData::morvoDebug = true;
    audio->PlaySFX3D("Effects/Beep", kart);
    EXPECT_TRUE(Logged(
        "There is not SoundSet for this sound : Effects/Beep Reverting to default so stuff gets played!"));
}

TEST_F(GlobalAudioPlayTest, ASetsPitchSetsHowLongItsRepeatsLast) {
    engine::GameObject* kart = engine::GameObject::Create("Kart");
    // "Far": pitch 1.5 and one repeat, so two plays of 0.5 s / 1.5.
    GlobalAudio::SourceRef fast = audio->PlaySFX3D("Effects/Beep", kart, "Far");
    // The end is due at about 0.67 s, so the source is there at 0.6 s and gone at 0.7 s. With the
    // pitch left out of the sum it would last a full second.
    Seconds(0.6f);
    EXPECT_TRUE(fast);
    Seconds(0.1f);
    EXPECT_FALSE(fast);
}

TEST_F(GlobalAudioPlayTest, LoopSetPlaysForAsLongAsItsObjectLives) {
    engine::GameObject* hammer = engine::GameObject::Create("Hammer");
    GlobalAudio::SourceRef spin = audio->PlaySFX3D("Effects/Hammer", hammer, "Loop");
    ASSERT_TRUE(spin);
    EXPECT_TRUE(spin->loop);
    // Ten clip lengths; only the object's end can finish this sound, with no stop call.
    Seconds(5.0f);
    EXPECT_TRUE(spin && spin->isPlaying());
    engine::Object::Destroy(hammer);
    Frames(1);
    EXPECT_FALSE(spin);
    // This search comes before the check of the list because it is what drops the dead entry.
    EXPECT_FALSE(audio->GetSFX("Hammer"));
    EXPECT_TRUE(audio->pSFXAudioSources.empty());
}

// With no object to carry the source the call gives an empty reference and lists nothing; the log
// line appears only while debugging.
TEST_F(GlobalAudioPlayTest, PositionalEffectWithoutAnObjectPlaysNothing) {
    EXPECT_FALSE(audio->PlaySFX3D("Effects/Beep", nullptr));
    EXPECT_FALSE(Logged("GameObject was 'null'"));
    GameData::morvoDebug = true;
    EXPECT_FALSE(audio->PlaySFX3D("Effects/Beep", nullptr));
    EXPECT_TRUE(Logged("GameObject was 'null'. This function needs an object."));
    EXPECT_TRUE(audio->pSFXAudioSources.empty());
}

TEST_F(GlobalAudioPlayTest, MissingClipsAreLoggedAndGiveNothing) {
    engine::GameObject* kart = engine::GameObject::Create("Kart");
    EXPECT_FALSE(audio->PlaySFX("Effects/Nothing"));
    // The log shows the path as built: folder, the name as given, then the ending for its kind.
    EXPECT_TRUE(Logged("SFX sound not found: Audio/SFX/Effects/Nothing_SFX"));
    EXPECT_FALSE(audio->PlayMusic("NoSong", 1.0f, -1));
    EXPECT_TRUE(Logged("Music not found: Audio/Music/NoSong_MSC"));
    EXPECT_FALSE(audio->PlayMusic("Extra", "NoSong"));
    EXPECT_TRUE(Logged("Music not found in bundle Extra: Audio/NoSong_MSC"));
    // A missing positional effect is only reported while debugging.
    lines.clear();
    EXPECT_FALSE(audio->PlaySFX3D("Effects/Nothing", kart));
    EXPECT_TRUE(lines.empty());
    GameData::morvoDebug = true;
    EXPECT_FALSE(audio->PlaySFX3D("Effects/Nothing", kart));
    EXPECT_TRUE(Logged("SFX sound not found: Audio/SFX/Effects/Nothing_SFX"));
    // A missing clip must leave no half-made source behind, neither on the kart nor in the lists.
    EXPECT_TRUE(kart->GetComponents<engine::AudioSource>().empty());
    EXPECT_TRUE(audio->pSFXAudioSources.empty());
    EXPECT_TRUE(audio->pMusicAudioSources.empty());
}

TEST_F(GlobalAudioPlayTest, SharedDataWithoutADefaultSetStillPlaysPositionalEffects) {
    // First no sound sets at all: the sound still plays, on the base settings, with a minimum
    // distance of 5 and not the default set's 7.
    Data::Shared = Dictionary();
    engine::GameObject* kart = engine::GameObject::Create("Kart");
    GlobalAudio::SourceRef source = audio->PlaySFX3D("Effects/Beep", kart);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->minDistance, 5.0f);
    EXPECT_TRUE(Logged("Unable to find property SoundSet in SharedData.txt"));
    // Now the table exists but has no default set, so the lookup fails one level deeper and the
    // log names that level.
    TextLoader::LoadText("SoundSet_Begin\n    Far [#Loop:1]\nSoundSet_End\n", Data::Shared);
    EXPECT_TRUE(audio->PlaySFX3D("Effects/Beep", kart));
    EXPECT_TRUE(Logged("Unable to find property Default in SharedData.txt -> SoundSet"));
}

} // namespace
} // namespace game::testing
