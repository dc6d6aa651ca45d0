// Voices in the running game: the key pairs the game's callers hold find their lines in the voice key
// table, a computer player's line is heard, and the installed rules decide who waits for a voice:
// the voice option, the acting player and fast-forward.
#include "game/BoardModeFixture.h"

#include "battle/rules/present/SoundTables.h"
#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/sound/CSoundManager.h"
#include "framework/script/SoundPlayer.h"
#include "framework/script/VoiceKeyTable.h"
#include "game/RollsZero.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/story/CoEvTenkaiOut.h"
#include "game/story/CoHellAnm.h"
#include "game/turn/TurnSteps.h"
#include "gamework/magic/CoMessageWarusa.h"
#include "gamework/rules/CpuSpeech.h"
#include "gamework/rules/CpuSpeechTable.h"
#include "gamework/village/Village.h"
#include "shop/ShopMakers.h"
#include "shop/base/ShopTable.h"

#include <string>
#include <vector>

namespace VoiceRulesTestLocal {

using QXFramework::SoundPlayer;
using QXFramework::VoiceKeyTable;
using TestSupport::BoardRecord;
using TestSupport::BoardScene;

// Checks the table three ways: the size of each group, the sum over the groups, and a few rows
// quoted by value. The fixed sum catches a row lost from the table and from kGroupSizes together,
// which the comparison group by group would let through.
TEST(VoiceKeyTable, HoldsItsGroupsAndTheQuotedRows) {
    int total = 0;
    for (int g = 0; g < VoiceKeyTable::kGroups; ++g) {
        EXPECT_EQ(int(VoiceKeyTable::Group(g).size()), VoiceKeyTable::kGroupSizes[std::size_t(g)]) << g;
        total += int(VoiceKeyTable::Group(g).size());
    }
    EXPECT_EQ(total, 355);
    // A group number outside the table gives an empty group on either side of the range, so a
    // caller can ask for it without a check of its own.
    EXPECT_TRUE(VoiceKeyTable::Group(-1).empty());
    EXPECT_TRUE(VoiceKeyTable::Group(28).empty());
    // Packs the three numbers of a row into a vector, so that one comparison covers the whole row
    // and a failure prints all of it.
    const auto row = [](int g, std::size_t i) {
        const VoiceKeyTable::Entry& e = VoiceKeyTable::Group(g)[i];
        return std::vector<int>{e.voice, e.key1, e.key2};
    };
    EXPECT_EQ(row(0, 0), (std::vector<int>{0, 0, 95}));
    EXPECT_EQ(row(0, 1), (std::vector<int>{1, 448, 202}));
    EXPECT_EQ(row(0, 2), (std::vector<int>{2, 919, 135}));
    // Voice numbers run on from group to group instead of starting again at 0: the first row of
    // group 19 is voice 187.
    EXPECT_EQ(row(19, 0), (std::vector<int>{187, 0, 423}));
    EXPECT_EQ(row(19, 1), (std::vector<int>{188, 523, 586}));
    // The first match of its group: the same pair in another group is another line, or none.
    EXPECT_EQ(VoiceKeyTable::Find(19, 448, 202), -1);
    // Keys 0 and 95 are voice 0 in group 0, yet a group outside the table finds nothing and gives
    // -1.
    EXPECT_EQ(VoiceKeyTable::Find(28, 0, 95), -1);
}

// Every pair of the callers' own tables finds a voice that the generated pack has.
TEST(VoiceKeyTable, EveryPairOfTheCallersTablesSpeaks) {
    // One lookup to try; where names the table it came from, so that a failure can be traced to
    // its caller.
    struct Pair {
        int key1, key2, group;
        std::string where;
    };
    std::vector<Pair> pairs;
    for (int job = 0; job < GameWork::kCpuSpeechJobs; ++job)
        for (int s = 0; s < GameWork::kCpuSpeechSituations; ++s) {
            const auto line = GameWork::CpuSpeech::LineOf(job, s);
            pairs.push_back({line.key1, line.key2, line.group,
                             "computer line " + std::to_string(job) + "/" + std::to_string(s)});
        }
    // The battle table stores no group: the set number itself is the group to search.
    for (int set = 0; set < Battle::kVoiceSets; ++set)
        for (int kind = 0; kind < Battle::kVoiceKinds; ++kind) {
            const auto keys = Battle::SlotVoiceKeys(set, kind);
            pairs.push_back(
                {keys[0], keys[1], set, "battle slot " + std::to_string(set) + "/" + std::to_string(kind)});
        }
    // Here too the index is the group: row t of both tables is looked up in group t.
    for (int t = 0; t < 8; ++t) {
        for (const auto& keys : Game::CoHellAnm::kVoices[std::size_t(t)])
            pairs.push_back({keys[0], keys[1], t, "descent " + std::to_string(t)});
        for (const auto& keys : Game::CoEvTenkaiOut::kVoices[std::size_t(t)])
            pairs.push_back({keys[0], keys[1], t, "continent change " + std::to_string(t)});
    }
    for (const Game::FaceVoice& v : GameWork::WarusaVoiceTable)
        pairs.push_back({v.key1, v.key2, v.group, "devil's magic"});
    for (const GameWork::Village::Voice& v : GameWork::Village::voiceTable)
        pairs.push_back({v.key, v.key2, v.group, "village"});
    // The kinds are listed by hand, so a new shop is covered only once it is added here.
    for (Shop::ShopKind kind :
         {Shop::ShopKind::Arms, Shop::ShopKind::Item, Shop::ShopKind::Magic, Shop::ShopKind::Inn,
          Shop::ShopKind::Church, Shop::ShopKind::Bank, Shop::ShopKind::Castle}) {
        const Shop::ShopTable& table = Shop::GetShopTable(kind);
        // The table's own count bounds the rows read, not the size of its array.
        for (int i = 0; i < table.voiceCount; ++i)
            pairs.push_back({table.voices[std::size_t(i)][0], table.voices[std::size_t(i)][1],
                             table.voiceGroup, "shop " + std::to_string(int(kind))});
    }
    for (const Pair& p : pairs) {
        const int voice = VoiceKeyTable::Find(p.group, p.key1, p.key2);
        // Voice 0 is a valid result, so the test is for 0 or more. A failed expectation does not
        // end the loop, and one run reports every pair without a line.
        EXPECT_GE(voice, 0) << p.where << ": {" << p.key1 << ", " << p.key2 << "} in group " << p.group;
    }
}

// The game's sound player over the generated packs, as the start-up loader makes it; the test
// programs' own start leaves the sound manager out.
class Voices : public BoardModeTest {
protected:
    // The old player goes before the manager is exchanged, so the player asked for next is made
    // while the new manager is in place. m_manager keeps the previous one for TearDown.
    void SetUp() override {
        m_manager = CSoundManager::Instance();
        SoundPlayer::Destroy();
        CSoundManager::Instance() = std::make_shared<CSoundManager>(MASU_BUILD_DIR "/GameData/app");
        QXFramework::SoundPlayerInstance().SetVoiceLanguage(0);
    }
    // Undoes the global state the tests change, also after a failed ASSERT has left a test early.
    // The player is again destroyed before the manager under it is put back.
    void TearDown() override {
        GameWork::EstInstance().SetVoice(GameWork::Est::On);
        GameWork::EstInstance().SetMsgSpeed(m_speed);
        Game::GameFlags &= ~(Game::Flag::kLocalSkip | Game::Flag::kRemoteSkip);
        BoardModeTest::TearDown();
        SoundPlayer::Destroy();
        CSoundManager::Instance() = m_manager;
    }
    // Runs the acting computer's turn-start line on the board; counts the frames with a voice and
    // the frames its script waited for the voice.
    struct Heard {
        int voiceFrames = 0, waitFrames = 0;
    };
    // Runs the line to its end before it returns, so the caller must set the record, the rank, the
    // message speed and the voice option first.
    Heard SayTurnStartLine() {
        Heard heard;
        auto scene = BoardScene::Steps({
            [](BoardScene& s) {
                s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
                s.ReadMap(0);
                Game::UpdateCpuInputFlag(GameWork::World().currentPlayer);
                Game::SelectActingPad();
            },
            [](BoardScene& s) { s.StartCo(Game::Makers::cpVoice1()); },
        });
        // Installed before the scene is entered, so that its first frames are counted too.
        GameHarness::beforeFrame = [&] {
            if (QXFramework::SoundPlayerInstance().CurrentVoice()) ++heard.voiceFrames;
            const auto& stack = scene->GetCoroutines();
            // A waiting script is recognised by its resume point, 444, on top of the coroutine
            // stack, which may be empty before the line starts and after it ends. If the script's
            // resume points are renumbered, this number must follow: otherwise waitFrames stays 0
            // and the test with the voice option off passes without proving anything.
            if (stack.Size() > 0 && stack.Top() && stack.Top()->GetResumePoint() == 444) ++heard.waitFrames;
        };
        // EXPECT and not ASSERT: a fatal assertion cannot be used in a function that returns a
        // value, and the hook below must still be cleared.
        EXPECT_NE(Enter(scene), nullptr);
        EXPECT_TRUE(
            TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 3000, "the line"));
        // The hook refers to this function's local variables and must not outlive the call.
        GameHarness::beforeFrame = nullptr;
        return heard;
    }
    TurnTest::RollsZeroScope rollsZero;
    // Read while the fixture is constructed, before a test changes the speed.
    int m_speed = int(GameWork::EstInstance().GetMsgSpeed());
    std::shared_ptr<CSoundManager> m_manager;
};

TEST_F(Voices, AComputersLineIsHeardAndItsScriptWaitsForTheVoice) {
    UseRecord(BoardRecord().Computer(1, GameWork::PlayerParam::ComType::Normal, 2).Human(4));
    GameWork::GetPlayerParam(0).rank = 2; // second place has a line at its turn start
    GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
    const Heard heard = SayTurnStartLine();
    EXPECT_GT(heard.voiceFrames, 0) << "the line's voice plays";
    EXPECT_GT(heard.waitFrames, 0) << "the computer's script waits for it";
}

TEST_F(Voices, TheRulesFollowTheOptionTheActingPlayerAndFastForward) {
    const SoundPlayer::GameRules& rules = SoundPlayer::Rules();
    // Fatal, because the lines below call these functions and an empty one cannot be called.
    ASSERT_TRUE(rules.voicesOff && rules.fastForward && rules.shouldWaitForVoice)
        << "the game installs its rules";
    EXPECT_FALSE(rules.shouldWaitForVoice()) << "no board game: nobody waits";

    // The computer is player 0 and the person player 1, the two values given to currentPlayer
    // below.
    UseRecord(BoardRecord().Computer().Human(4));
    auto scene = BoardScene::Steps({[](BoardScene&) {}});
    ASSERT_NE(Enter(scene), nullptr);
    GameWork::World().currentPlayer = 0;
    EXPECT_TRUE(rules.shouldWaitForVoice()) << "a computer acts";
    // The computer is still acting, so only fast-forward can turn the answer to false.
    Game::GameFlags |= Game::Flag::kRemoteSkip;
    EXPECT_TRUE(rules.fastForward());
    EXPECT_FALSE(rules.shouldWaitForVoice()) << "fast-forward waits for nothing";
    Game::GameFlags &= ~Game::Flag::kRemoteSkip;
    GameWork::World().currentPlayer = 1;
    EXPECT_FALSE(rules.shouldWaitForVoice()) << "a person acts";
    // Set while the person acts, the case that has just answered false, so the change to true
    // comes from this entry alone.
    GameWork::World().freeWork[17] = 1;
    EXPECT_TRUE(rules.shouldWaitForVoice()) << "the world's work asks everyone to wait";
    GameWork::World().freeWork[17] = 0;

    EXPECT_FALSE(rules.voicesOff());
    // The keys come first and the group last, unlike in Find: this is the pair 0 and 95 of group
    // 0.
    QXFramework::PlayVoiceByKey(0, 95, 0);
    EXPECT_NE(QXFramework::SoundPlayerInstance().CurrentVoice(), nullptr) << "a known pair speaks";
    // Without this stop, the voice just started could still be current at the last check.
    QXFramework::SoundPlayerInstance().StopVoice(0);
    GameWork::EstInstance().SetVoice(GameWork::Est::Off);
    EXPECT_TRUE(rules.voicesOff());
    QXFramework::PlayVoiceByKey(0, 95, 0);
    EXPECT_EQ(QXFramework::SoundPlayerInstance().CurrentVoice(), nullptr) << "the voice option is off";
}

// The same record, rank and speed as in the test where the line is heard, so the voice option
// alone accounts for the two zeros. The script must still run to its end.
TEST_F(Voices, WithTheVoiceOptionOffAComputersLineIsSilentAndNothingWaits) {
    UseRecord(BoardRecord().Computer(1, GameWork::PlayerParam::ComType::Normal, 2).Human(4));
    GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
    GameWork::GetPlayerParam(0).rank = 2;
    GameWork::EstInstance().SetVoice(GameWork::Est::Off);
    const Heard heard = SayTurnStartLine();
    EXPECT_EQ(heard.voiceFrames, 0);
    EXPECT_EQ(heard.waitFrames, 0);
}

} // namespace VoiceRulesTestLocal
