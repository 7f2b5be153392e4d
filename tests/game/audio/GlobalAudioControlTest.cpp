// Controlling what plays: mute switches and the M key, volumes, stopping, finding by name and the lists.
#include "AudioFixture.h"

namespace game::testing {
namespace {

// Sounds are started through the fixture's manager, mostly with a loop of -1 so that they last
// until stopped, and then muted, set, stopped or searched for while the test holds on to their
// references. Stopping acts at once, but the source is destroyed only with the next frame, when
// its reference turns false. The manager's lists are a separate matter: they can still hold ended
// sources until a search or the regular clean-up drops them.
class GlobalAudioControlTest : public AudioFixture {
protected:
    // The switch acts on release, so press and release each get a frame of their own; one call
    // flips the mute once.
    void TapM() {
        input().SimulateKey(engine::KeyCode::M, true);
        Frames(1);
        input().SimulateKey(engine::KeyCode::M, false);
        Frames(1);
    }
};

TEST_F(GlobalAudioControlTest, EffectsOffStartMutedAndTheGlobalMuteDoesNotUnmuteThem) {
    Data::sfx = false;
    GlobalAudio::SourceRef effect = audio->PlaySFX("Effects/Beep", 1.0f, -1);
    GlobalAudio::SourceRef music = audio->PlayMusic("GameMusic", 1.0f, -1);
    EXPECT_TRUE(effect->mute);
    // Muting only silences: the source keeps running and can be heard again later.
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_FALSE(music->mute);
    TapM(); // everything muted
    EXPECT_TRUE(Data::muteAllSound);
    EXPECT_TRUE(effect->mute);
    EXPECT_TRUE(music->mute);
    TapM(); // and back: music returns, the effects stay off
    EXPECT_FALSE(Data::muteAllSound);
    EXPECT_TRUE(effect->mute);
    EXPECT_FALSE(music->mute);
}

TEST_F(GlobalAudioControlTest, TheMKeyTogglesOnReleaseAndNewSoundsFollowTheMute) {
    GlobalAudio::SourceRef effect = audio->PlaySFX("Effects/Beep", 1.0f, -1);
    input().SimulateKey(engine::KeyCode::M, true);
    // Several frames with the key down, to show that neither the press nor holding it toggles.
    Frames(3);
    EXPECT_FALSE(Data::muteAllSound); // held, not yet released
    input().SimulateKey(engine::KeyCode::M, false);
    Frames(1);
    EXPECT_TRUE(Data::muteAllSound);
    EXPECT_TRUE(effect->mute);
    Frames(5);
    EXPECT_TRUE(Data::muteAllSound); // once per release
    EXPECT_TRUE(audio->PlaySFX("Effects/Beep")->mute);
    EXPECT_TRUE(audio->PlayMusic("GameMusic")->mute);
    // Music switched off stays muted whatever the global switch does.
    Data::music = false;
    GlobalAudio::SourceRef quiet = audio->PlayMusic("GameMusic", 1.0f, -1);
    // Lifts the global mute that the first release set: the effect is heard again, while the song
    // started with music off is not.
    TapM();
    EXPECT_FALSE(effect->mute);
    EXPECT_TRUE(quiet->mute);
}

TEST_F(GlobalAudioControlTest, MuteCallsReachOnlyTheirList) {
    GlobalAudio::SourceRef effect = audio->PlaySFX("Effects/Beep", 1.0f, -1);
    GlobalAudio::SourceRef music = audio->PlayMusic("GameMusic", 1.0f, -1);
    audio->MuteSFX(true);
    EXPECT_TRUE(effect->mute);
    EXPECT_FALSE(music->mute);
    // Covers both lists. The calls just set each source's flag, so the later MuteMusic(false)
    // frees the music and leaves the effect muted.
    audio->MuteAllAudio(true);
    EXPECT_TRUE(music->mute);
    audio->MuteMusic(false);
    EXPECT_FALSE(music->mute);
    EXPECT_TRUE(effect->mute);
}

TEST_F(GlobalAudioControlTest, NamedVolumesUseTheGlobalFactorAndAllVolumesDoNot) {
    GlobalAudio::SourceRef music = audio->PlayMusic("GameMusic", 1.0f, -1);
    audio->SetMusicVolume("GameMusic", 0.3f);
    // 0.3 times the global 0.5; the call for all songs below sets 0.3 as given.
    EXPECT_FLOAT_EQ(music->volume, 0.15f);
    audio->SetAllMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(music->volume, 0.3f);
    Data::sfxVolume = 0.2f;
    GlobalAudio::SourceRef effect = audio->PlaySFX("Effects/Beep", 1.0f, -1);
    // The clip is named without its "_SFX" ending: 0.5 times the global 0.2 gives 0.1.
    audio->SetSFXVolume("Beep", 0.5f);
    EXPECT_FLOAT_EQ(effect->volume, 0.1f);
    audio->SetAllSFXVolume(0.7f);
    EXPECT_FLOAT_EQ(effect->volume, 0.7f);
    // A name with folders matches no clip.
    audio->SetSFXVolume("Effects/Beep", 1.0f);
    EXPECT_FLOAT_EQ(effect->volume, 0.7f);
}

TEST_F(GlobalAudioControlTest, TwoSongsOfOneNameOnlyTheNewerIsSetAndStopped) {
    GlobalAudio::SourceRef older = audio->PlayMusic("GameMusic", 1.0f, -1);
    GlobalAudio::SourceRef newer = audio->PlayMusic("GameMusic", 1.0f, -1);
    EXPECT_EQ(audio->GetMusic("GameMusic"), newer);
    audio->SetMusicVolume("GameMusic", 0.3f);
    EXPECT_FLOAT_EQ(newer->volume, 0.15f);
    // Still its starting volume, 1.0 times 0.5: the call by name reached only the newer song.
    EXPECT_FLOAT_EQ(older->volume, 0.5f);
    audio->StopMusic("GameMusic");
    EXPECT_FALSE(newer->isPlaying());
    EXPECT_EQ(audio->GetMusic("GameMusic"), older); // at once, before the stopped one is gone
    Frames(1);
    EXPECT_FALSE(newer);
    EXPECT_TRUE(older && older->isPlaying());
}

TEST_F(GlobalAudioControlTest, StopSFXTakesOneAndStopAllTakesEvery) {
    GlobalAudio::SourceRef first = audio->PlaySFX("Effects/Beep", 1.0f, -1);
    GlobalAudio::SourceRef second = audio->PlaySFX("Effects/Beep", 1.0f, -1);
    GlobalAudio::SourceRef star = audio->PlaySFX("Interface/Star", 1.0f, -1);
    // Two sources match, and the newer one is taken.
    audio->StopSFX("Beep");
    Frames(1);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    // A name that matches nothing must pass without harm.
    audio->StopSFX("Nothing");
    audio->StopAllAudio();
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(star);
    EXPECT_TRUE(audio->pSFXAudioSources.empty());
}

TEST_F(GlobalAudioControlTest, EndedSourcesStayListedUntilASearchOrTheCleanUpEveryFrames) {
    audio->PlaySFX("Effects/Beep");
    audio->PlaySFX("Interface/Star");
    GlobalAudio::SourceRef endless = audio->PlaySFX("Effects/Beep", 1.0f, -1);
    // Each one-shot lasts ten frames, so both have ended, yet the list still counts three: ending
    // a sound does not touch it.
    Seconds(0.6f); // 12 frames: both one-shots are gone
    EXPECT_EQ(audio->pSFXAudioSources.size(), 3u);
    // A search walks from the newest: it stops at the endless one and passes nothing dead.
    EXPECT_EQ(audio->GetSFX("Beep"), endless);
    EXPECT_EQ(audio->pSFXAudioSources.size(), 3u);
    // A search that walks the whole list drops what it passed.
    EXPECT_FALSE(audio->GetSFX("Star"));
    // The search for "Star" passed the endless source, which stays, and the two ended ones, which
    // were dropped.
    EXPECT_EQ(audio->pSFXAudioSources.size(), 1u);

    audio->PlaySFX("Interface/Star");
    // With the 12 frames above this makes 59, one short of the clean-up. The new star ended long
    // before, after ten frames, but is still counted.
    Frames(60 - 12 - 1);
    EXPECT_EQ(audio->pCleanLists, 1);
    EXPECT_EQ(audio->pSFXAudioSources.size(), 2u);
    // The 60th frame cleans the lists and starts the countdown again, leaving the endless source.
    Frames(1);
    EXPECT_EQ(audio->pCleanLists, GlobalAudio::LIST_CLEAN_TIME);
    EXPECT_EQ(audio->pSFXAudioSources.size(), 1u);
}

TEST_F(GlobalAudioControlTest, LogAllAudioListsLiveSourcesNewestFirst) {
    audio->PlaySFX("Effects/Beep", 1.0f, -1);
    audio->PlaySFX("Interface/Star", 1.0f, -1);
    audio->PlayMusic("GameMusic", 1.0f, -1);
    // Starting sounds writes to the log as well, so it is emptied for the exact comparison below.
    lines.clear();
    audio->LogAllAudio();
    const std::vector<std::string> expected{"LogAllAudio:", "SFX:",   "Star_SFX",
                                            "Beep_SFX",     "Music:", "GameMusic_MSC"};
    EXPECT_EQ(lines, expected);
}

} // namespace
} // namespace game::testing
