// The board entrance scenes on the real board: the players' walk to the castle at the start and at
// the end of a game, the villain's and the final boss's entrances, started through their installed
// makers and played by computer players with the fixture's seed.
#include "battle/rules/RaruzezSkill.h"
#include "event/EventMakers.h"
#include "event/entrance/CoEvPlayerIn.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "game/BoardModeFixture.h"
#include "game/TurnCycleFixture.h"
#include "game/map/BoardMap.h"
#include "game/message/CoMessageFace.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/pieces/FighterPoses.h"
#include "game/turn/TurnSteps.h"
#include "random/CRandom.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace EntranceScenesTestLocal {

using TestSupport::BoardRecord;

// The counters of two such copies differ by the number of draws made between them, which is how
// the villain and boss tests count a scene's draws.
CRandom::State RandomState() {
    CRandom::State state{};
    CRandom::GetInstance()->GetState(state);
    return state;
}

// Play runs one scene on a board and leaves what the tests compare in the members: the shown
// messages, and the random state and input flag on either side of the scene. Play does not clear
// the messages, so a test that loops over several boards empties them itself.
class EntranceScenesTest : public BoardModeTest {
protected:
    // Makes the scene on a board scene, starts it and plays until it has ended; false when it does
    // not end. The scene is made on the board, as its starters make it, and goes when it ends.
    bool Play(std::function<Game::Makers::CoPtr()> make, int budget = 3000) {
        // Three steps in order: record the state, start the scene, and record again once it has
        // ended. The step lambdas write to the fixture through captured references, while the
        // maker is copied into its step.
        auto scene = TestSupport::BoardScene::Steps({
            [&](TestSupport::BoardScene& s) {
                // As during a turn: the board's update presses the computer players' keys.
                s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
                Game::UpdateCpuInputFlag(GameWork::World().currentPlayer);
                // Taken after the key update and just before the scene is made, so a draw made by
                // that update would not be counted as the scene's.
                before = RandomState();
                flag20Before = (Game::GameFlags & Game::Flag::kWaitingForInput) != 0;
            },
            [make](TestSupport::BoardScene& s) { s.StartCo(make()); },
            [&](TestSupport::BoardScene&) {
                after = RandomState();
                flag20After = (Game::GameFlags & Game::Flag::kWaitingForInput) != 0;
            },
        });
        // A board that cannot be entered gives false just like a scene that runs out of its
        // budget, so one ASSERT_TRUE around Play covers both.
        if (!Enter(scene)) return false;
        return TestSupport::FrameWatchdog(&messages).RunUntil([&] { return scene->Finished(); }, budget,
                                                              "the entrance scene");
    }
    // The text ids shown, in order, among those of [first, last].
    std::vector<int> TextsBetween(int first, int last) const {
        // Both ends belong to the range and repeated ids are kept, so a line shown twice fails the
        // comparison. Messages outside the range are skipped and cannot disturb it; equal ends, as
        // in 3220 to 3220, pick out a single line.
        std::vector<int> ids;
        for (const Game::ShownMessage& m : messages.messages)
            if (m.textId >= first && m.textId <= last) ids.push_back(m.textId);
        return ids;
    }
    // The villain and the final boss are both read from this one enemy slot. The result is a
    // reference, so writing to it before Play changes the record the scene works on.
    static GameWork::Param& Boss() { return GameWork::World().enemies[54].m_param.p; }

    TestSupport::MessageRecorder messages;
    // Filled by the first and last steps of Play and overwritten by the next one; they mean
    // something only once Play has returned true.
    CRandom::State before{};
    CRandom::State after{};
    bool flag20Before = false;
    bool flag20After = false;
};

// ---- The players' walk ----

TEST_F(EntranceScenesTest, TheGatheringWalksEveryPieceToTheCastleSquareAndTurnsADevilBack) {
    // Player i gets character i + 2, so the four players of the largest game are characters 2, 3,
    // 4 and 5, and a mix-up between players shows in the type check.
    for (int players = 1; players <= 4; ++players) {
        SCOPED_TRACE(players);
        BoardRecord board;
        for (int i = 0; i < players; ++i)
            board.Computer(1, GameWork::PlayerParam::ComType::Normal, i + 2);
        UseRecord(board);
        // The last player is still the devil: its own character comes back before the walk.
        GameWork::PlayerParam& devil = GameWork::GetPlayerParam(players - 1);
        // The own character must be saved before type is overwritten. With three players the last
        // one has character 4: w_type becomes 4 and type becomes 8, and after the scene type has
        // to be 4 again.
        devil.w_type = devil.p.type;
        devil.p.type = 8;
        devil.battle = 1;
        ASSERT_TRUE(Play([] { return Game::Makers::playerIn(1, 1); }));

        for (int i = 0; i < players; ++i) {
            const GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
            EXPECT_EQ(player.p.type, unsigned(i + 2)) << "player " << i;
            EXPECT_EQ(player.p.cx, 66u) << "player " << i;
            EXPECT_EQ(player.p.cy, 60u) << "player " << i;
            EXPECT_EQ(player.p.map, 0) << "player " << i;
            EXPECT_EQ(player.battle, 0) << "player " << i;
            // The board's Main holds each player's piece under the player's index.
            const auto piece = Game::GameMain::Current()->GetMain().GetObject(i);
            ASSERT_NE(piece, nullptr) << "player " << i;
            EXPECT_EQ(piece->GetVisible(), 0) << "player " << i << " hidden at the end of its walk";
            // The piece walked the whole path: it stands where the castle square is drawn.
            auto* place = dynamic_cast<QXFramework::Position*>(piece.get());
            ASSERT_NE(place, nullptr);
            EXPECT_EQ(place->GetX(), Game::CoPlayerObject::SquareX(66)) << "player " << i;
            EXPECT_EQ(place->GetY(), Game::CoPlayerObject::SquareY(60)) << "player " << i;
        }
        EXPECT_EQ(TextsBetween(3876, 3879), (std::vector<int>{3878, 3879}));
        EXPECT_TRUE(TextsBetween(3964, 3995).empty()) << "no introductions, no castle";
        EXPECT_EQ(flag20After, flag20Before);
        EXPECT_EQ(Game::SharedInputPlayer(), -1);
        // The recorder keeps adding to its list; without this the next round would find this
        // round's 3878 and 3879 in front of its own.
        messages.messages.clear();
        LeaveBoard();
    }
}

TEST_F(EntranceScenesTest, TheGatheringThanksTheActingPlayerByNameOnlyWhenTheLongStoryIsComplete) {
    struct Case {
        int mapSize;
        int finalWeek;
        std::vector<int> texts;
    };
    // The first pair of lines needs map size 2 and a suitable final week: 0 and 0x100 both give
    // 3876 and 3877, while 1 gives 3878 and 3879. A nonzero value is therefore not enough to
    // choose the second pair, and map size 1 gets that pair even with 0.
    for (const Case& c : {Case{2, 0, {3876, 3877}}, Case{2, 1, {3878, 3879}}, Case{2, 0x100, {3876, 3877}},
                          Case{1, 0, {3878, 3879}}}) {
        // Gives each case its own number in a failure message: 2000, 2001, 2256 and 1000.
        SCOPED_TRACE(c.mapSize * 1000 + c.finalWeek);
        UseRecord(BoardRecord().Computer().Computer().CurrentPlayer(1));
        GameWork::World().turn.map_size = c.mapSize;
        GameWork::GetPlayerParam(1).p.name = "Ada";
        // Declared before the Scope that refers to it, so the list outlives the replaced maker.
        // The replacement notes the two keys and the group of each voice request instead of
        // passing it on.
        std::vector<std::array<int, 3>> voices;
        Game::Maker<void(int, int, int)>::Scope voice(Game::Makers::faceVoice,
                                                      [&voices](int key1, int key2, int group) {
                                                          voices.push_back({key1, key2, group});
                                                      });
        ASSERT_TRUE(Play([&c] { return Game::Makers::playerIn(1, c.finalWeek); }));
        // The whole list is compared, so a voice with the second line would fail as an extra
        // entry.
        EXPECT_EQ(TextsBetween(3876, 3879), c.texts);
        // The host's voice with the first line only.
        EXPECT_EQ(voices,
                  (std::vector<std::array<int, 3>>{c.texts[0] == 3876 ? std::array<int, 3>{0, 103, 15}
                                                                      : std::array<int, 3>{1123, 216, 15}}));
        for (const Game::ShownMessage& m : messages.messages)
            if (m.textId == 3877) {
                // Reached just in the cases that show 3877; the text comparison above already
                // proves that the line was there. The size is asserted first because the next line
                // indexes the list.
                ASSERT_EQ(m.args.size(), 1u);
                EXPECT_EQ(m.args[0].value, "Ada");
            }
        messages.messages.clear();
        LeaveBoard();
    }
}

// A new game through the turn cycle: the event 7 opening, then each player's introduction by its
// character, the walk, and the castle lines, the first player's apart.
TEST_F(EntranceScenesTest, ANewGameIntroducesThePlayersByCharacterAndLeavesThemAtTheCastle) {
    UseRecord(BoardRecord()
                  .Computer(1, GameWork::PlayerParam::ComType::Normal, 2)
                  .Computer(1, GameWork::PlayerParam::ComType::Normal, 7)
                  .Computer(1, GameWork::PlayerParam::ComType::Normal, 0));
    // The replaced command menu sets this flag and ends at once, which gives the run a definite
    // stopping point right after the opening and the first turn-start line.
    bool menu = false;
    Game::Maker<Game::Makers::CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope plPlay(
        Game::Makers::plPlay, [&](GameWork::Param*, GameWork::PlayerParam*) {
            menu = true;
            return TurnTest::Ends();
        });
    ASSERT_NE(TurnTest::EnterTurnCycle(0), nullptr);
    // The opening, then the first computer's turn-start line before its menu.
    ASSERT_TRUE(TurnTest::Play([&] { return menu; }, 12000, "the first command menu", &messages));

    // The ids follow from the types 2, 7 and 0. An introduction is 3964 + type and then 3972 +
    // type, so type 7 gives 3971 and 3979. The castle line is 3980 + type for the first player
    // (3982) and 3988 + type for the others (3995 and 3988). The last id, 4084, comes after the
    // opening's lines.
    EXPECT_EQ(TextsBetween(3964, 4084),
              (std::vector<int>{3966, 3974, 3971, 3979, 3964, 3972, 3982, 3995, 3988, 4084}));
    std::vector<int> faces;
    for (const Game::ShownMessage& m : messages.messages)
        if (m.textId >= 3964 && m.textId <= 3995) faces.push_back(m.face);
    // Nine faces for ten texts, since this range stops at 3995 and leaves out 4084. Each face is
    // the speaker's type: two lines per introduction, then one castle line per player.
    EXPECT_EQ(faces, (std::vector<int>{2, 2, 7, 7, 0, 0, 2, 7, 0}));
    for (int i = 0; i < 3; ++i) {
        const GameWork::Param& p = GameWork::GetPlayerParam(i).p;
        EXPECT_EQ(p.map, 6) << "player " << i;
        EXPECT_EQ(p.cx, 13u) << "player " << i;
        EXPECT_EQ(p.cy, 32u) << "player " << i;
    }
    EXPECT_EQ(Game::SharedInputPlayer(), -1);
}

// The voices of the opening by character, for all eight: each introduction's first line plays the
// type's introduction pair, the castle line the type's pair for the first player or for the others;
// the second introduction line plays none. The group is the type.
TEST_F(EntranceScenesTest, TheOpeningSpeaksWithEachCharactersVoices) {
    using Voice = std::array<int, 3>;
    struct Case {
        std::array<unsigned, 4> types;
        std::vector<Voice> voices;
    };
    // Each list holds four introductions and then four castle lines, both in player order. The
    // first two cases cover all eight types. The third reverses the second to swap who is first:
    // type 6 changes its castle pair from 0, 31 to 3085, 41 and type 1 from 2667, 81 to 0, 121,
    // while 3 and 4 stay among the others and keep theirs.
    const std::vector<Case> cases = {
        {{2, 7, 0, 5},
         {{2667, 75, 2},
          {3085, 125, 7},
          {3085, 176, 0},
          {3085, 175, 5},
          {3085, 200, 2},
          {919, 88, 7},
          {0, 95, 0},
          {0, 206, 5}}},
        {{1, 3, 4, 6},
         {{3085, 50, 1},
          {2667, 167, 3},
          {3085, 299, 4},
          {2667, 41, 6},
          {2667, 81, 1},
          {448, 181, 3},
          {448, 180, 4},
          {0, 31, 6}}},
        {{6, 4, 3, 1},
         {{2667, 41, 6},
          {3085, 299, 4},
          {2667, 167, 3},
          {3085, 50, 1},
          {3085, 41, 6},
          {448, 180, 4},
          {448, 181, 3},
          {0, 121, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.types[0]);
        BoardRecord board;
        for (const unsigned type : c.types)
            board.Computer(1, GameWork::PlayerParam::ComType::Normal, type);
        UseRecord(board);
        std::vector<Voice> voices;
        // The opening's voices: the first computer's turn-start line that follows is its own.
        bool turnStarted = false;
        Game::Maker<void(int, int, int)>::Scope voice(Game::Makers::faceVoice,
                                                      [&](int key1, int key2, int group) {
                                                          if (!turnStarted)
                                                              voices.push_back({key1, key2, group});
                                                      });
        // The installed maker is fetched in the capture, which is evaluated before the Scope puts
        // the replacement in its place. Fetched inside the body, it would be the replacement
        // itself.
        Game::Maker<Game::Makers::CoPtr()>::Scope turnStartLine(Game::Makers::cpVoice1,
                                                                [&, line = Game::Makers::cpVoice1.Get()] {
                                                                    // Set before the line is made, so that a voice
                                                                    // requested while making it is already left out.
                                                                    turnStarted = true;
                                                                    return line();
                                                                });
        bool menu = false;
        Game::Maker<Game::Makers::CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope plPlay(
            Game::Makers::plPlay, [&](GameWork::Param*, GameWork::PlayerParam*) {
                menu = true;
                return TurnTest::Ends();
            });
        ASSERT_NE(TurnTest::EnterTurnCycle(0), nullptr);
        ASSERT_TRUE(TurnTest::Play([&] { return menu; }, 12000, "the first command menu", &messages));
        EXPECT_EQ(voices, c.voices);
        messages.messages.clear();
        LeaveBoard();
    }
}

// Game-flag bit 0x20 is clear while the pieces walk (the scene clears it before the lines and sets
// it again only for the fade-out), in the opening and in the gathering.
TEST_F(EntranceScenesTest, ThePiecesWalkWithBit0x20Clear) {
    // The walk turns the pieces (the game's own poses).
    struct Turns : Game::FighterPoses {
        // Notes the input bit at each call with flag 0x8000 and then hands the call to the base
        // class, so the pieces are still posed as in the game.
        bool PlayerObject(QXFramework::Behaviour& b, int player, int mode, int flag) override {
            if (flag == 0x8000) bit20.push_back((Game::GameFlags & Game::Flag::kWaitingForInput) != 0);
            return FighterPoses::PlayerObject(b, player, mode, flag);
        }
        std::vector<bool> bit20;
    };
    {
        SCOPED_TRACE("opening");
        UseRecord(BoardRecord().Computer().Computer().Computer());
        Turns turns;
        // Bound after turns is constructed and released before it is destroyed, so the service
        // does not refer to a dead object.
        Utility::Service<Game::FighterPoses>::Scope bindTurns{turns};
        bool menu = false;
        Game::Maker<Game::Makers::CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope plPlay(
            Game::Makers::plPlay, [&](GameWork::Param*, GameWork::PlayerParam*) {
                menu = true;
                return TurnTest::Ends();
            });
        ASSERT_NE(TurnTest::EnterTurnCycle(0), nullptr);
        ASSERT_TRUE(TurnTest::Play([&] { return menu; }, 12000, "the first command menu", &messages));
        // Checks the number of turns as well as the bit: 4 + 4 + 3 = 11 entries, all false. A walk
        // that made no such calls would leave an empty list and fail, not pass unnoticed.
        EXPECT_EQ(turns.bit20, std::vector<bool>(11, false)) << "four segments, four and three";
        LeaveBoard();
    }
    {
        SCOPED_TRACE("gathering");
        UseRecord(BoardRecord().Computer().Computer());
        Turns turns;
        Utility::Service<Game::FighterPoses>::Scope bindTurns{turns};
        ASSERT_TRUE(Play([] { return Game::Makers::playerIn(1, 1); }));
        // Here both pieces walk the full path, so 2 * 4 = 8 entries.
        EXPECT_EQ(turns.bit20, std::vector<bool>(8, false)) << "four segments for each of the two players";
        LeaveBoard();
    }
}

// ---- The villain and the final boss ----

TEST_F(EntranceScenesTest, TheVillainStandsInTheLairWithThirtyHpAndOneDrawnAbility) {
    UseRecord(BoardRecord().Computer().Computer().Story(5));
    // These three start at values other than zero so that the zeros expected after the scene prove
    // that it reset them.
    GameWork::World().turn.boss = 4;
    GameWork::World().turn.bs_cnt = 2;
    Boss().money = 777;
    ASSERT_TRUE(Play([] { return Event::Makers::evWarusaIn(); }));

    EXPECT_EQ(after.counter - before.counter, 1) << "one draw";
    // Rewinds to the state before the scene and repeats its single draw to learn the number the
    // scene got, then puts the later state back so the replay leaves no trace in the generator.
    // The low five bits choose the table entry, 0 to 31: a draw of 37 gives entry 5.
    CRandom::GetInstance()->SetState(before);
    const std::uint32_t draw = CRandom::Rand();
    CRandom::GetInstance()->SetState(after);
    EXPECT_EQ(GameWork::World().ability, Battle::RaruzezSkillTable[draw & 31u]);

    const GameWork::EnemyParam& villain = GameWork::World().enemies[54].m_param;
    EXPECT_EQ(villain.p.cx, 13u);
    EXPECT_EQ(villain.p.cy, 9u);
    EXPECT_EQ(villain.p.map, 6);
    EXPECT_EQ(villain.p.hp, 30);
    EXPECT_EQ(villain.p.max_hp, 30);
    EXPECT_EQ(villain.p.status[0], 0);
    EXPECT_EQ(villain.p.status[29], -1);
    EXPECT_EQ(villain.p.type, 180u);
    EXPECT_EQ(villain.p.lv, 2u);
    // The fields are cast to int to compare as one array, so a failure prints all seven values
    // together.
    EXPECT_EQ((std::array<int, 7>{int(villain.p.b_atk), int(villain.p.b_def), int(villain.p.b_spd),
                                  int(villain.p.b_mgc), int(villain.p.m_atk), int(villain.p.m_def),
                                  int(villain.p.m_atk_n)}),
              (std::array<int, 7>{5, 5, 3, 3, 0, 1, 0}))
        << "b_atk, b_def, b_spd, b_mgc, m_atk, m_def, m_atk_n";
    EXPECT_EQ(villain.p.money, 0);
    EXPECT_EQ(villain.rank, 2);
    EXPECT_EQ(villain.p.name, GetText(2607));
    EXPECT_EQ(GameWork::World().turn.event, 1);
    EXPECT_EQ(GameWork::World().turn.boss, 0);
    EXPECT_EQ(GameWork::World().turn.bs_cnt, 0);
    EXPECT_EQ(TextsBetween(3220, 3220), (std::vector<int>{3220}));
    EXPECT_EQ(flag20After, flag20Before);
}

TEST_F(EntranceScenesTest, TheFinalBossComesOnStageAndTheStoryMovesToEventThree) {
    UseRecord(BoardRecord().Computer().Computer().Story(8).CurrentPlayer(1));
    // The scene advances both counters by one from here, event from 2 to 3 and bs_cnt from 1 to 2.
    // The acting player is number 1, whose battle mark is set below so that its clearing can be
    // seen.
    GameWork::World().turn.event = 2;
    GameWork::World().turn.bs_cnt = 1;
    GameWork::GetPlayerParam(1).battle = 1;
    ASSERT_TRUE(Play([] { return Event::Makers::evTutanIn(); }));

    EXPECT_EQ(after.counter - before.counter, 5) << "the five draws of the boss's build";
    const GameWork::EnemyParam& boss = GameWork::World().enemies[54].m_param;
    EXPECT_EQ(GameWork::World().turn.event, 3);
    EXPECT_EQ(GameWork::World().turn.bs_cnt, 2);
    EXPECT_EQ(GameWork::World().turn.boss, 0);
    EXPECT_EQ(boss.rank, 3);
    EXPECT_EQ(boss.p.type, 169u);
    EXPECT_EQ(boss.p.m_atk_n, 10);
    // Worked out from the level the build left in the record, so the test needs no fixed level:
    // level 3 would mean 30000.
    EXPECT_EQ(boss.p.money, static_cast<int>(boss.p.lv) * 10000);
    EXPECT_EQ(boss.p.name, GetText(2609));
    EXPECT_EQ(boss.p.cx, 16u);
    EXPECT_EQ(boss.p.cy, 7u);
    EXPECT_EQ(boss.p.map, 11);
    EXPECT_EQ(GameWork::GetPlayerParam(1).battle, 0);
    EXPECT_EQ(TextsBetween(4539, 4540), (std::vector<int>{4539, 4540}));
    using Update = void (*)(const QXFramework::Behaviour::Ptr&);
    // The scene has to leave the field's own frame update installed. target gives null unless the
    // hook holds exactly a function pointer of this type, so that is asserted before the pointer
    // is dereferenced and compared.
    const auto hook = QXFramework::Behaviour::GetDrawHook1();
    ASSERT_TRUE(hook.target<Update>());
    EXPECT_EQ(*hook.target<Update>(), &Game::FieldFrameUpdate);
    EXPECT_EQ(flag20After, flag20Before);
}

} // namespace EntranceScenesTestLocal
