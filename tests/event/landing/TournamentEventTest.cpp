// The castle tournament: its rules by hand (participants, the lines for those left out, the move to
// the arena, the champion's averages, the result's healing, winner and prize), both runs through
// the real game loop for computer players and a human at the keyboard, the whole tournament reached
// through the landing chooser and the square dispatch with its battles between the two runs,
// another C rand() seed, and a missing sheet.
#include "event/character/EventFrameFixture.h"

#include "battle/flow/BattleScene.h"
#include "event/EventWords.h"
#include "event/LandingReach.h"
#include "event/base/EventFactoryTable.h"
#include "event/base/EventPaths.h"
#include "event/base/EventWork.h"
#include "event/landing/Event_41.h"
#include "event/manager/EventManager.h"
#include "event/rules/TournamentRules.h"
#include "foundation/records/EnemyParam.h"
#include "foundation/records/Est.h"
#include "foundation/records/Pev.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "game/map/BoardMap.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "support/BoardScene.h"
#include "support/ChangedFiles.h"
#include "support/FakeBattle.h"
#include "support/FrameWatchdog.h"
#include "support/MessageRecorder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace TournamentEventTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;
namespace Rules = Event::TournamentRules;

constexpr int kTournament = 33;
constexpr int kKeyboard = 4;
constexpr std::uint32_t kDecide = 0x10;
constexpr int kBudget = 20000;

int Counter() {
    CRandom::State state{};
    CRandom::GetInstance()->GetState(state);
    return state.counter;
}

GameWork::PlayerParam& Player(int i) {
    return GameWork::GetPlayerParam(i);
}

// A line as the test compares it: the text id and its arguments.
struct Line {
    std::int32_t id;
    std::vector<std::string> args;
    bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Line& line) {
    out << line.id;
    for (const std::string& arg : line.args)
        out << " \"" << arg << '"';
    return out;
}

std::vector<Line> Lines(const TestSupport::MessageRecorder& messages) {
    std::vector<Line> lines;
    for (const Game::ShownMessage& m : messages.messages) {
        Line line{m.textId, {}};
        for (const auto& arg : m.args)
            line.args.push_back(arg.value);
        lines.push_back(line);
    }
    return lines;
}

// Four players named A-D with distinct values; a human at the keyboard acting when asked.
BoardRecord FourPlayers(bool human, int week = 7) {
    BoardRecord board = BoardRecord();
    if (human)
        board.Human(kKeyboard);
    else
        board.Computer();
    return board.Computer().Computer().Computer().CurrentPlayer(0).Calendar(week, 2).Seed(5);
}

void NamePlayers() {
    const char* names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < std::min(GameWork::GetPlayerCount(), 4); ++i) {
        GameWork::Param& p = Player(i).p;
        p.name = names[i];
        p.max_hp = 800 + i;
        p.hp = p.max_hp;
        p.lv = unsigned(10 + i);
        p.atk = 40 + i;
        p.def = 30 + i;
        p.spd = 20 + i;
        p.mgc = 10 + i;
        p.cx = 5;
        p.cy = 6;
        p.map = 2;
        Player(i).ct = 3;
    }
}

// The tournament flag stays 0 outside a test and the battle convention as the test found it.
class TournamentEvent : public EventFrameTest {
protected:
    void TearDown() override {
        Event::EventBattleRequest = 0;
        GameWork::PevInstance().m_BattleConvention = m_convention;
        EventFrameTest::TearDown();
    }

    // Runs event 33 (made with background 23 for the opening, 41 for the result, as the manager
    // passes them) under the flag, with setup after the record is in place.
    int Run(bool human, int flag, const std::function<void()>& setup, int week = 7) {
        Event::EventBattleRequest = flag;
        const auto event = Event::CreateEvent(kTournament, flag ? 41 : 23, 0);
        EXPECT_NE(std::dynamic_pointer_cast<Event::Event_41>(event), nullptr);
        if (human) Hold({{kKeyboard, kDecide}});
        return RunEvent(
            FourPlayers(human, week), event,
            [&] {
                NamePlayers();
                if (setup) setup();
                draws = Counter();
            },
            {}, kBudget);
    }

    int draws = 0;

private:
    decltype(GameWork::Pev::m_BattleConvention) m_convention = GameWork::PevInstance().m_BattleConvention;
};

TEST_F(TournamentEvent, RulesMarkParticipantsAndNameWhoIsLeftOut) {
    UseRecord(FourPlayers(false));
    struct Case {
        const char* name;
        std::function<void(GameWork::PlayerParam&)> change;
        bool takesPart;
        TextID line;
    };
    const std::vector<Case> cases{
        {"fit", [](GameWork::PlayerParam&) {}, true, 0},
        {"dead", [](GameWork::PlayerParam& p) { p.p.hp = 0; }, false, 2211},
        {"the devil", [](GameWork::PlayerParam& p) { p.flg |= Rules::kDevilFlag; }, false, 2214},
        {"away with the UFO", [](GameWork::PlayerParam& p) { p.ufo = 2; }, false, 2213},
        {"wanted", [](GameWork::PlayerParam& p) { p.p.status[14] = 1; }, false, 2212},
        // The first that holds names the player: dead before the devil before the UFO before wanted.
        {"a dead devil", [](GameWork::PlayerParam& p) { p.p.hp = 0; p.flg |= Rules::kDevilFlag; }, false, 2211},
        {"a wanted devil away", [](GameWork::PlayerParam& p) { p.p.status[14] = 1; p.flg |= Rules::kDevilFlag; p.ufo = 1; }, false, 2214},
        {"wanted and away", [](GameWork::PlayerParam& p) { p.p.status[14] = 1; p.ufo = 1; }, false, 2213},
        // The participant flag of an earlier tournament and the other flag bits do not matter.
        {"other flags", [](GameWork::PlayerParam& p) { p.flg = 0x80 | 0x2; }, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NamePlayers();
        GameWork::PlayerParam& p = Player(0);
        p.flg = 0;
        p.ufo = 0;
        p.p.status[14] = 0;
        c.change(p);
        EXPECT_EQ(Rules::TakesPart(p), c.takesPart);
        EXPECT_EQ(Rules::ExclusionLine(p), c.line);
    }

    NamePlayers();
    for (int i = 0; i < 4; ++i) {
        Player(i).p.status[23] = 7;
        Player(i).escape = 1;
    }
    Player(1).p.hp = 0;
    Player(3).ufo = 1;
    Rules::Marks marks{};
    EXPECT_EQ(Rules::MarkParticipants(marks, 4), 2);
    EXPECT_EQ(marks, (Rules::Marks{1, 0, 1, 0}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Player(i).p.status[23], 0) << "player " << i;
        EXPECT_EQ(Player(i).escape, 0) << "player " << i;
    }
}

TEST_F(TournamentEvent, RulesBuildTheChampionFromTheParticipantsAverages) {
    UseRecord(FourPlayers(false));
    NamePlayers();
    Player(0).p.hp = 300;
    Player(1).p.hp = 500;
    Player(2).p.hp = 701;
    Player(0).p.lv = 1;
    Player(1).p.lv = 2;
    Player(2).p.lv = 4;
    Player(3).p.hp = 9999; // not a participant
    GameWork::EnemyParam& champion = GameWork::GetEnemy(Rules::kChampionRecord);
    champion.p.status[29] = 2;
    Rules::BuildChampion({1, 1, 1, 0}, 4, 3);
    EXPECT_EQ(champion.p.hp, 500);
    EXPECT_EQ(champion.p.max_hp, 500);
    EXPECT_EQ(champion.p.lv, 2u);           // 7 / 3
    EXPECT_EQ(champion.p.b_atk, 41);        // 123 / 3
    EXPECT_EQ(champion.p.b_def, 31);
    EXPECT_EQ(champion.p.b_spd, 21);
    EXPECT_EQ(champion.p.b_mgc, 11);
    EXPECT_EQ(champion.p.type, 177u);
    EXPECT_EQ(champion.p.m_atk_n, 10);
    EXPECT_EQ(champion.p.m_atk, 20u);
    EXPECT_EQ(champion.p.m_def, 15u);
    EXPECT_EQ(champion.rank, 5);
    EXPECT_EQ(champion.p.status[29], -1);
    EXPECT_EQ(champion.p.name, GetText(4541));
    EXPECT_FALSE(champion.p.name.empty());
}

TEST_F(TournamentEvent, RulesSettleTheResultHealingTheFallen) {
    UseRecord(FourPlayers(false));
    struct Case {
        const char* name;
        std::function<void()> change;
        int winner;
        std::array<int, 4> hp;
    };
    const std::vector<Case> cases{
        // The last standing in index order wins; the dead who are neither wanted nor the devil
        // are healed, a dead wanted player is not.
        {"two standing", [] { Player(1).p.hp = 0; Player(3).p.hp = 0; Player(3).p.status[14] = 1; }, 2,
         {800, 801, 802, 0}},
        {"the escaped and the away are healed but do not win",
         [] { Player(0).p.hp = 0; Player(1).p.hp = 0; Player(2).escape = 1; Player(2).p.hp = 5; Player(3).ufo = 1; Player(3).p.hp = 7; },
         99, {800, 801, 5, 7}},
        {"nobody standing", [] { for (int i = 0; i < 4; ++i) Player(i).p.hp = 0; Player(0).flg = Rules::kDevilFlag; }, 99,
         {0, 801, 802, 803}},
        {"a wounded winner is healed", [] { Player(0).p.hp = 1; Player(1).p.hp = 0; Player(2).p.hp = 0; Player(3).p.hp = 0; }, 0,
         {800, 801, 802, 803}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NamePlayers();
        for (int i = 0; i < 4; ++i) {
            Player(i).flg = 0;
            Player(i).ufo = 0;
            Player(i).escape = 0;
            Player(i).p.status[14] = 0;
        }
        c.change();
        EXPECT_EQ(Rules::SettleResult(4), c.winner);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Player(i).p.hp, c.hp[std::size_t(i)]) << "player " << i;
    }
    EXPECT_EQ(Rules::Prize(7), 35000);
    EXPECT_EQ(Rules::Prize(1), 5000);
}

// The generated files load in both illustration settings and every language, with the sequences
// the scene plays: the steward 0-1, the opening picture 0, the moderator 0-4 (1-3 the confetti).
TEST_F(TournamentEvent, ItsFilesLoadWithTheirSequences) {
    const int language = CurrentLanguage;
    const int illust = GameWork::EstInstance().GetIllustEffect();
    const auto expectSheet = [](const std::string& path, int last) {
        const std::shared_ptr<QX2D::SpriteAnime> sheet = QX2D::SpriteAnime::Create(path);
        ASSERT_NE(sheet, nullptr) << path;
        for (int id = 0; id <= last; ++id)
            EXPECT_FALSE(sheet->FindSequence(std::uint32_t(id)).empty()) << path << " sequence " << id;
    };
    for (bool high : {false, true}) {
        GameWork::EstInstance().SetIllustEffect(high ? GameWork::Est::IllustHigh : GameWork::Est::IllustClassic);
        const std::string room = Event::MakeEventDirPath("EVSHEEP", "EVSHEEP_00.mpd", true, false).c_str();
        EXPECT_EQ(room.find("/H_") != std::string::npos, high) << room;
        EXPECT_NE(QX2D::BG::Create(room, false, 0), nullptr) << room;
        expectSheet(Event::MakeEventDirPath("EVSHEEP", "EVSHEEP_00.spranm", true, false).c_str(), 1);
        expectSheet(Event::MakeEventPath(kTournament, "N_O_11.spranm", true, false).c_str(), 4);
        for (int l = 0; l < 5; ++l) {
            CurrentLanguage = l;
            expectSheet(Event::MakeEventDirPath("EVSHEEP", "EVSHEEP_01.spranm", true, true).c_str(), 0);
        }
        CurrentLanguage = language;
    }
    GameWork::EstInstance().SetIllustEffect(GameWork::Est::IllustEffect(illust));
    for (TextID id : {2209, 2211, 2212, 2213, 2214, 2215, 2216, 2219, 2220, 2221, 2222, 4541})
        EXPECT_NE(std::string(GetText(id)), "") << id;
}

// The opening run: the steward names who cannot take part, the moderator opens, the participants
// go to the arena with the participant flag, the champion is built, the flag is set; no draw.
TEST_F(TournamentEvent, OpeningNamesTheLeftOutAndSendsTheParticipantsToTheArena) {
    struct Case {
        const char* name;
        bool human;
        int convention;
        std::function<void()> setup;
        std::vector<Line> lines;
        Rules::Marks marks;
    };
    const std::vector<Case> cases{
        {"one dead, one the Darkling", false, 0,
         [] {
             Player(1).p.hp = 0;
             Player(3).flg |= Rules::kDevilFlag;
         },
         {{2209, {}}, {2211, {"B"}}, {2214, {"D"}}, {2215, {}}, {2216, {}}, {2219, {}}},
         {1, 0, 1, 0}},
        {"everyone, a human at the keys", true, 0, [] {},
         {{2209, {}}, {2216, {}}, {2219, {}}},
         {1, 1, 1, 1}},
        {"away and wanted, meeting where they stand", false, 1,
         [] {
             Player(0).ufo = 1;
             Player(2).p.status[14] = 1;
         },
         {{2209, {}}, {2213, {"A"}}, {2212, {"C"}}, {2215, {}}, {2216, {}}, {2219, {}}},
         {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::MessageRecorder messages;
        Run(c.human, 0, [&c] {
            GameWork::PevInstance().m_BattleConvention = decltype(GameWork::Pev::m_BattleConvention)(c.convention);
            c.setup();
        });
        GameHarness::beforeFrame = nullptr;
        EXPECT_EQ(Counter() - draws, 0);
        EXPECT_EQ(Lines(messages), c.lines);
        EXPECT_EQ(Event::EventBattleRequest, 1);
        int count = 0;
        std::int64_t hp = 0;
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const GameWork::PlayerParam& p = Player(i);
            const bool in = c.marks[std::size_t(i)] != 0;
            EXPECT_EQ((p.flg & Rules::kParticipantFlag) != 0, in);
            const bool moved = in && c.convention == 0;
            EXPECT_EQ(std::make_tuple(int(p.p.cx), int(p.p.cy), int(p.p.map), p.ct),
                      moved ? std::make_tuple(63, 50, 0, 0) : std::make_tuple(5, 6, 2, 3));
            EXPECT_EQ(p.escape, 0);
            if (in) {
                ++count;
                hp += p.p.hp;
            }
        }
        const GameWork::EnemyParam& champion = GameWork::GetEnemy(Rules::kChampionRecord);
        EXPECT_EQ(champion.p.max_hp, int(hp / count));
        EXPECT_EQ(champion.rank, 5);
        EXPECT_EQ(champion.p.type, 177u);
        LeaveBoard();
        Event::EventBattleRequest = 0;
    }
}

// The result run: the last standing is paid week x 5000 up to the nine-digit cap, the fallen are
// healed, achievement 28 goes to the player who landed; or the champion won. The flag returns to 0.
TEST_F(TournamentEvent, ResultPaysTheWinnerOrAnnouncesTheChampion) {
    std::vector<std::pair<int, int>> unlocked;
    Game::Maker<void(int, int)>::Scope achievements(
        Event::Event_41::unlockAchievement, [&unlocked](int p, int n) { unlocked.emplace_back(p, n); });
    struct Case {
        const char* name;
        bool human;
        int week;
        std::function<void()> setup;
        std::vector<Line> lines;
        int winner;
        std::array<int, 4> money;
    };
    const std::vector<Case> cases{
        {"player 2 wins in week 7 near the cap", false, 7,
         [] {
             Player(0).p.hp = 0;
             Player(1).p.hp = 0;
             Player(3).p.hp = 0;
             Player(2).p.money = 999990000;
             Player(2).p.hp = 3;
         },
         {{2220, {"C", "35000"}}, {2221, {"C"}}}, 2, {0, 0, 999999999, 0}},
        {"a human wins in week 2", true, 2,
         [] {
             for (int i = 1; i < 4; ++i)
                 Player(i).p.hp = 0;
             Player(0).p.money = -500;
         },
         {{2220, {"A", "10000"}}, {2221, {"A"}}}, 0, {9500, 0, 0, 0}},
        {"the champion won", false, 7,
         [] {
             for (int i = 0; i < 4; ++i)
                 Player(i).p.hp = 0;
         },
         {{2222, {}}}, 99, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unlocked.clear();
        TestSupport::MessageRecorder messages;
        Run(c.human, 1, c.setup, c.week);
        GameHarness::beforeFrame = nullptr;
        EXPECT_EQ(Counter() - draws, 0);
        EXPECT_EQ(Lines(messages), c.lines);
        EXPECT_EQ(Event::EventBattleRequest, 0);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Player(i).p.money, c.money[std::size_t(i)]) << "player " << i;
            EXPECT_EQ(Player(i).p.hp, Player(i).p.max_hp) << "player " << i << " healed";
        }
        // The landing player (0) gets the achievement, not necessarily the winner.
        const std::vector<std::pair<int, int>> expected =
            c.winner == 99 ? std::vector<std::pair<int, int>>{} : std::vector<std::pair<int, int>>{{0, 28}};
        EXPECT_EQ(unlocked, expected);
        LeaveBoard();
    }
}

// The confetti draws from C rand(): another seed changes neither the records nor CRandom.
TEST_F(TournamentEvent, AnotherCRandSeedChangesNothing) {
    struct Result {
        std::vector<int> values;
        CRandom::State random{};
    };
    std::vector<Result> results;
    for (unsigned seed : {1u, 4242u}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        for (int flag : {0, 1}) {
            Run(false, flag, [] { Player(1).p.hp = 0; });
            Result r;
            for (int i = 0; i < 4; ++i)
                r.values.insert(r.values.end(), {Player(i).p.hp, Player(i).p.money, int(Player(i).flg),
                                                 int(Player(i).p.cx), Player(i).p.status[23]});
            r.values.push_back(GameWork::GetEnemy(Rules::kChampionRecord).p.hp);
            CRandom::GetInstance()->GetState(r.random);
            results.push_back(r);
            LeaveBoard();
        }
    }
    ASSERT_EQ(results.size(), 4u);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(results[k].values, results[k + 2].values);
        EXPECT_EQ(results[k].random.state, results[k + 2].random.state);
        EXPECT_EQ(results[k].random.counter, results[k + 2].random.counter);
    }
}

// A missing moderator's sheet is reported with its path; both runs still end and settle the
// records, so the tournament never hangs or stays open.
TEST_F(TournamentEvent, MissingSheetIsReportedAndTheRunsStillEnd) {
    const std::string folder = "/GameData/app/Event/EV/EV41PI/";
    TestSupport::ChangedFiles files({folder + "N_O_11.spranm", folder + "H_N_O_11.spranm"}, {});
    for (int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        testing::internal::CaptureStderr();
        const int frames = Run(false, flag, [] { Player(3).p.hp = 0; });
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_LT(frames, kBudget);
        EXPECT_NE(log.find("EV41PI/"), std::string::npos) << log;
        EXPECT_NE(log.find("N_O_11.spranm"), std::string::npos) << log;
        EXPECT_EQ(Event::EventBattleRequest, flag == 0 ? 1 : 0);
        if (flag == 1) {
            EXPECT_EQ(Player(3).p.hp, Player(3).p.max_hp);
        }
        LeaveBoard();
    }
}

// ---- The whole tournament from a landing ----

constexpr int kMainBoard = 0;

// A computer player stops on an ordinary square; the chooser itself picks the tournament, the
// opening runs, the dispatch's event battles pit the participants and the champion (fighter 59)
// against each other until one is left, and the result run pays the winner. In the scripted
// battles the last fighter of each entry falls.
TEST_F(TournamentEvent, ALandingRunsTheOpeningTheBattlesAndTheResult) {
    UseRecord(BoardRecord().Computer().Computer().Computer().CurrentPlayer(0).Calendar(4, 2).Story(3));
    std::vector<std::vector<int>> battles;
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int, const Battle::FighterList&)>::Scope battle(
        Battle::Makers::battle,
        [&battles](int count, const Battle::FighterList& list) -> std::shared_ptr<QXFramework::Behaviour::Co> {
            battles.emplace_back(list.begin(), list.begin() + count);
            const int loser = list[std::size_t(count - 1)];
            if (loser < 4) {
                Player(loser).p.hp = 0;
                Player(loser).flg &= ~Rules::kParticipantFlag;
            } else {
                GameWork::GetEnemy(loser - 4).p.hp = 0;
            }
            return std::make_shared<TestSupport::FakeBattle>(0, list);
        });
    std::vector<int> runs; // the flag each made tournament event saw
    std::mutex mutex;
    Game::Maker<Event::EventCreator>::Scope entry(
        Event::EventFactoryTable[kTournament],
        [&, real = Event::EventFactoryTable[kTournament].Get()](int eventNo, int bgNo, int extra) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                runs.push_back(Event::EventBattleRequest);
            }
            return real(eventNo, bgNo, extra);
        });
    std::vector<std::pair<int, int>> unlocked;
    Game::Maker<void(int, int)>::Scope achievements(
        Event::Event_41::unlockAchievement, [&unlocked](int p, int n) { unlocked.emplace_back(p, n); });

    std::optional<CRandom::State> found;
    std::int32_t masuResult = -7;
    auto scene = BoardScene::Steps({
        [](BoardScene& s) { s.ReadMap(kMainBoard); },
        [&](BoardScene& s) {
            NamePlayers();
            Player(2).p.hp = 0; // left out, healed by the result
            if (!LandingReach::StandOnFreeSquare(s, 0, kMainBoard)) {
                ADD_FAILURE() << "no free ordinary square";
                return;
            }
            GameWork::PlayerParam& player = Player(0);
            Game::UpdateCpuInputFlag(0);
            Game::SelectActingPad();
            const auto reach = LandingReach::FindChoosingState({.eventNo = kTournament});
            if (!reach) return;
            found = reach->before;
            CRandom::GetInstance()->SetState(*found);
            Event::Work.lastFollowUp = 0;
            Game::MasuResult = -7;
            s.StartCo(Game::Makers::disMasu(&player.p, &player));
        },
        [&](BoardScene&) { masuResult = Game::MasuResult; },
    });
    ASSERT_NE(Enter(scene), nullptr);
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 4 * kBudget,
                                                      "the tournament"));
    ASSERT_TRUE(found) << "no generator state makes the chooser pick the tournament";

    EXPECT_EQ(runs, (std::vector<int>{0, 1})) << "the opening, then the result after the battles";
    // Participants 0 and 1 with the champion 59, each entry led by the player whose turn it is:
    // 1 falls, then the champion; the dead player 2 was left out.
    const std::vector<std::vector<int>> fought{{0, 59, 1}, {0, 59}};
    EXPECT_EQ(battles, fought);
    EXPECT_EQ(GameWork::World().currentPlayer, 0);
    EXPECT_EQ(Event::EventBattleRequest, 0);
    EXPECT_EQ(Player(0).p.money, 4 * 5000) << "player 0 is the last one standing";
    EXPECT_EQ(Player(1).p.money, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Player(i).flg & Rules::kParticipantFlag, 0u) << "player " << i;
        EXPECT_EQ(Player(i).p.hp, Player(i).p.max_hp) << "player " << i;
    }
    EXPECT_EQ(GameWork::GetEnemy(Rules::kChampionRecord).p.hp, 0);
    EXPECT_EQ(unlocked, (std::vector<std::pair<int, int>>{{0, 28}}));
    EXPECT_EQ(masuResult, 1);
}

} // namespace TournamentEventTestLocal
