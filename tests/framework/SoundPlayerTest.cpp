// The sound player over the generated packs and the null output, whose sound time is the frames the
// tests end.
#include "FrameworkFakes.h"

#include "framework/script/SoundPlayer.h"
#include "framework/script/VoiceKeyTable.h"
#include "kernel/app/Application.h"
#include "support/ScopedScheduler.h"

#include <gtest/gtest.h>

namespace SoundPlayerTestLocal {

using QXFramework::SoundPlayer;

class Player : public ::testing::Test {
protected:
    void SetUp() override {
        scheduler = std::make_unique<TestSupport::ScopedScheduler>();
        Kernel::CSound::Options options;
        options.nullOutput = true;
        sound = std::make_unique<Kernel::CSound>(options);
        Kernel::g_Sound = sound.get();
        manager = std::make_shared<CSoundManager>(MASU_BUILD_DIR "/GameData/app");
        player = std::make_unique<SoundPlayer>(manager);
        player->SetFrameClock([this] { return frame; });
        SoundPlayer::SetGameRules({});
    }
    void TearDown() override {
        player.reset();
        manager.reset();
        Kernel::g_Sound = nullptr;
        sound.reset();
        SoundPlayer::SetGameRules({});
        scheduler.reset();
    }
    // Ends frames of sound time (up to a minute's worth) until the condition holds.
    template <class F> bool WaitFor(F condition) {
        for (int i = 0; i < 3600; ++i) {
            if (condition()) return true;
            sound->AdvanceFrame();
        }
        return condition();
    }

    std::unique_ptr<TestSupport::ScopedScheduler> scheduler;
    std::unique_ptr<Kernel::CSound> sound;
    std::shared_ptr<CSoundManager> manager;
    std::unique_ptr<SoundPlayer> player;
    std::uint64_t frame = 100;
};

TEST_F(Player, MusicIsFoundByNumberAndPlays) {
    player->PlayBGM(46, 0);
    EXPECT_EQ(player->CurrentBGM(), 46);
    EXPECT_EQ(player->CurrentBGMLoops(), -1); // endless
    Kernel::CSound::Voice* voice = player->BGMVoice();
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(WaitFor([&] { return sound->GetPosition(voice) > 3; }));
    EXPECT_EQ(sound->GetLength(voice), 60);

    player->PlayBGM(2, 3);
    EXPECT_FALSE(sound->HasVoice(voice)); // the old track went at once
    EXPECT_EQ(player->LastBGMLoops(), 3);

    // A number without a track is reported, plays an empty range as silence and is recorded.
    player->PlayBGM(99, 2);
    EXPECT_EQ(player->CurrentBGM(), 99);
    EXPECT_EQ(player->LastBGM(), 99);
    EXPECT_EQ(player->LastBGMLoops(), 2);
    EXPECT_FALSE(sound->HasVoice(voice));
    ASSERT_NE(player->BGMVoice(), nullptr);
    EXPECT_TRUE(WaitFor([&] { return sound->IsFinished(player->BGMVoice()); }))
        << "silence, at its end at once";
    player->StopBGM(0);
    EXPECT_EQ(player->CurrentBGM(), -1);
    EXPECT_EQ(player->LastBGM(), 99);
}

TEST_F(Player, MusicVolumeDropsAtOnceAndRisesWithAFade) {
    player->PlayBGM(0, 0);
    Kernel::CSound::Voice* voice = player->BGMVoice();
    player->SetBGMVolume(0.3f);
    EXPECT_FLOAT_EQ(voice->volume, 0.3f);
    EXPECT_EQ(sound->FindFade(voice), nullptr);
    player->SetBGMVolume(0.8f);
    {
        Kernel::ScopedLock lock(*sound);
        const auto* fade = sound->FindFade(voice);
        ASSERT_NE(fade, nullptr);
        EXPECT_FLOAT_EQ(fade->target, 0.8f);
    }
    player->StopBGM(0);
    EXPECT_EQ(player->CurrentBGM(), -1);
    EXPECT_EQ(player->LastBGM(), 0);
}

TEST_F(Player, EffectsAreNotRepeatedWithinTwoFramesAndCutTheirPredecessor) {
    EXPECT_NE(player->PlaySE(5, false, 1.0f, true), nullptr);
    frame = 102;
    EXPECT_EQ(player->PlaySE(5, false, 1.0f, true), nullptr);
    frame = 103;
    auto* second = player->PlaySE(5, false, 1.0f, true);
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(player->TrackedSECount(), 1); // the first was cut (with a fade) and untracked
    // The cut one fades out beside the second.
    EXPECT_EQ(sound->VoiceCount(), 2u);
    EXPECT_EQ(player->PlaySE(255, false, 1.0f, true), nullptr);
    EXPECT_EQ(player->PlaySE(173, false, 1.0f, true), nullptr);
    // The effect finishes and the frame end forgets it.
    EXPECT_TRUE(WaitFor([&] { return sound->IsFinished(second); }));
    player->ReleaseFinished();
    EXPECT_EQ(player->TrackedSECount(), 0);
    EXPECT_FALSE(sound->HasVoice(second));
}

TEST_F(Player, TenLoopedEffectsBlockAnEleventhUnloopedOne) {
    for (int n = 0; n < 10; ++n)
        ASSERT_NE(player->PlaySE(n, true, 1.0f, false), nullptr);
    EXPECT_EQ(player->PlaySE(20, false, 1.0f, true), nullptr);
    EXPECT_EQ(player->TrackedSECount(), 10);
    EXPECT_NE(player->PlaySE(21, true, 1.0f, false), nullptr);
    EXPECT_EQ(player->TrackedSECount(), 11);
    player->StopAllSE(0);
    EXPECT_EQ(player->TrackedSECount(), 0);
    EXPECT_EQ(sound->VoiceCount(), 0u);

    // With unlooped effects tracked, the oldest one makes room.
    for (int n = 0; n < 10; ++n) {
        frame = 200 + static_cast<std::uint64_t>(n);
        player->PlaySE(n, false, 1.0f, false);
    }
    Kernel::CSound::Voice* oldest = nullptr;
    for (const auto& [voice, se] : player->PlayingSEs())
        if (se.number == 0) oldest = voice;
    frame = 300;
    EXPECT_NE(player->PlaySE(30, false, 1.0f, true), nullptr);
    EXPECT_EQ(player->TrackedSECount(), 10);
    EXPECT_EQ(player->PlayingSEs().count(oldest), 0u);
}

TEST_F(Player, VoicesComeFromTheLanguagePackAndPlayOneAtATime) {
    player->PlayVoice(42); // no voice pack yet: a silent voice that is over at once
    EXPECT_TRUE(WaitFor([&] { return player->IsVoiceDone(); }));

    player->SetVoiceLanguage(1);
    EXPECT_EQ(manager->VoicePack()->Path(), manager->DataPath("/Voice-en.pck"));
    player->PlayVoice(43);
    Kernel::CSound::Voice* first = player->CurrentVoice();
    EXPECT_TRUE(WaitFor([&] { return sound->GetPosition(first) > 0; }));
    player->PlayVoice(-1); // no line: the voice goes on
    EXPECT_EQ(player->CurrentVoice(), first);
    player->PlayVoice(363);
    EXPECT_NE(player->CurrentVoice(), first);
    EXPECT_FALSE(player->IsVoiceDone());
    EXPECT_TRUE(WaitFor([&] { return player->IsVoiceDone(); }));
    player->ReleaseFinished();
    EXPECT_EQ(player->CurrentVoice(), nullptr);
}

TEST_F(Player, FastForwardCutsTheVoiceAndNothingWaits) {
    player->SetVoiceLanguage(0);
    player->PlayVoice(10);
    EXPECT_FALSE(player->WaitVoice(nullptr));
    EXPECT_FALSE(player->IsVoiceDone());
    SoundPlayer::SetGameRules({nullptr, [] { return true; }, [] { return true; }});
    EXPECT_TRUE(player->IsVoiceDone());
    EXPECT_EQ(player->CurrentVoice(), nullptr);
    EXPECT_EQ(sound->VoiceCount(), 0u);
}

TEST_F(Player, ScriptsWaitForTheVoiceOnlyWhenTheGameAsks) {
    auto script = FwTest::MakeIdleBehaviour();
    script->Start();
    player->SetVoiceLanguage(0);
    EXPECT_FALSE(player->WaitVoice(script)); // no voice
    player->PlayVoice(7);
    EXPECT_FALSE(player->WaitVoice(script)); // the game does not ask for it (a human acts)
    SoundPlayer::SetGameRules({nullptr, nullptr, [] { return true; }});
    ASSERT_TRUE(player->WaitVoice(script));
    auto& stack = script->GetCoroutines();
    ASSERT_EQ(stack.Size(), 2u);
    EXPECT_TRUE(stack.Run(script));
    EXPECT_EQ(stack.Top()->GetResumePoint(), 444);
    EXPECT_TRUE(WaitFor([&] {
        stack.Run(script);
        return stack.Size() == 1;
    }));
    EXPECT_TRUE(player->IsVoiceDone());
}

TEST(VoiceKeys, KnownRowsAreFoundAndOthersPlayNothing) {
    EXPECT_EQ(QXFramework::VoiceKeyTable::Find(0, 448, 202), 1);
    EXPECT_EQ(QXFramework::VoiceKeyTable::Find(19, 523, 586), 188);
    EXPECT_EQ(QXFramework::VoiceKeyTable::Find(19, 448, 202), -1);
    EXPECT_EQ(QXFramework::VoiceKeyTable::Find(28, 0, 0), -1);
    int total = 0;
    for (int size : QXFramework::VoiceKeyTable::kGroupSizes)
        total += size;
    EXPECT_EQ(total, 355);
}

TEST_F(Player, HandlesOfAnEarlierSoundSystemAreForgottenNotFollowed) {
    // The player outlives the kernel's sound system when the kernel starts again: the effect and
    // the music it played on the first sound went with it.
    ASSERT_NE(player->PlaySE(5, false, 1.0f, true), nullptr);
    player->PlayBGM(46, 0);
    Kernel::CSound::Voice* firstMusic = player->BGMVoice();
    ASSERT_NE(firstMusic, nullptr);
    std::unique_ptr<Kernel::CSound> first = std::move(sound);
    Kernel::CSound::Options options;
    options.nullOutput = true;
    sound = std::make_unique<Kernel::CSound>(options);
    EXPECT_NE(sound->Serial(), first->Serial());
    // A voice that is not the sound's own has finished, whatever it points at.
    EXPECT_TRUE(sound->IsFinished(firstMusic));
    Kernel::g_Sound = sound.get();
    first.reset();

    frame += 10;
    ASSERT_NE(player->PlaySE(6, false, 1.0f, true), nullptr);
    ASSERT_EQ(player->PlayingSEs().size(), 1u) << "only the effect of the new sound is kept";
    EXPECT_EQ(player->PlayingSEs().begin()->second.number, 6);
    EXPECT_EQ(player->BGMVoice(), nullptr);
    EXPECT_EQ(player->CurrentBGM(), -1);
    EXPECT_EQ(sound->VoiceCount(), 1u);
    EXPECT_TRUE(WaitFor([&] {
        player->ReleaseFinished();
        return player->PlayingSEs().empty();
    }));
    EXPECT_EQ(sound->VoiceCount(), 0u);
}

} // namespace SoundPlayerTestLocal

namespace SoundPlayerTestLocal {

// The game's player as the singleton makes it, which looks for the sound manager itself.
class GamesPlayer : public SoundPlayer {
public:
    GamesPlayer() = default;
};

// The game's player made before the start-up loader has made the sound manager (a sound asked
// for in the first frames) takes the manager on its first sound once it exists.
TEST_F(Player, TheGamesPlayerMadeBeforeTheSoundManagerPlaysOnceItExists) {
    std::shared_ptr<CSoundManager>& instance = CSoundManager::Instance();
    const std::shared_ptr<CSoundManager> saved = instance;
    instance.reset();
    {
        GamesPlayer early;
        EXPECT_FALSE(early.HasSoundManager());
        early.PlayBGM(46, 0);
        EXPECT_EQ(early.BGMVoice(), nullptr) << "no music without the manager's packs";
        EXPECT_EQ(early.CurrentBGM(), 46) << "but the scene's track is recorded";
        instance = manager;
        early.PlayBGM(46, 0);
        EXPECT_TRUE(early.HasSoundManager());
        EXPECT_EQ(early.CurrentBGM(), 46);
        EXPECT_NE(early.BGMVoice(), nullptr);
    }
    instance = saved;
}

} // namespace SoundPlayerTestLocal
