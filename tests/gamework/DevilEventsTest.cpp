// The devil's spell and closure events through the board mode: a person at the keyboard plays the
// devil and picks the event from its menu. Debilitate gives each target an ailment drawn from
// CRandom with that ailment's spell, unless a mirror or the roll stops it, and a blocked Sleepy
// Time or Sozzle sets none; Rough Up hits each target alone with its drawn spell; Come Here brings
// the others and reports the encounter; without a target only the message shows and the points
// stay spent. Keep Moving and Worker Strike close their squares for 13-18 turns, and the turn check
// plays the reopening scenes, the box squares' first. A computer devil's pick runs the same way.
#include "gamework/DevilFixture.h"

#include "game/TurnCycleFixture.h"

#include "foundation/records/GameState.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/ScriptHost.h"
#include "game/checks/CoCheckEvDevil.h"
#include "game/map/BoardMap.h"
#include "game/menu/MenuSteps.h"
#include "game/menu/MenuWords.h"
#include "game/mode/CpuKeys.h"
#include "game/rules/SquareChecks.h"
#include "game/turn/TurnSteps.h"
#include "gamework/cpu/Cpu.h"
#include "gamework/cpu/CpuWork.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/DevilEventDraws.h"
#include "gamework/rules/DevilRules.h"
#include "gamework/rules/MagicRolls.h"
#include "gamework/devil/DevilSteps.h"
#include "gamework/magic/SpellMakers.h"
#include "support/RandomDraws.h"

#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace DevilEventsTestLocal {

using namespace DevilSupport;
using GameWork::MagicSpells::CoPtr;
using GameWork::MagicSpells::Maker2;
using GameWork::MagicSpells::Maker3;

constexpr int kNonapBeast = 28;
constexpr std::uint32_t kBlack = 0xFF000000u;
// The devil's square and two other squares of the main board's first continent.
constexpr unsigned kDevilColumn = 66, kDevilRow = 60;
constexpr unsigned kOtherColumns[] = {57, 70};
constexpr unsigned kOtherRows[] = {63, 60};

// One spell cast as the event asked for it: the spell, caster, target (-1 none) and the third
// argument (Down's ailment, a damage spell's magic), with the board's target list as it was.
struct Cast {
    std::string spell;
    int caster = -1, target = -1, status = 0;
    Game::TargetRecord list;
};

class DevilEvents : public Fixture {
protected:
    static GameWork::PlayerParam& Player(int p) { return GameWork::GetPlayerParam(p); }

    // Player 0, the person at the keyboard, is the devil with points on its square; players 1 and 2
    // (computers) stand elsewhere on map 0, healthy and asleep, so that every success roll lands.
    void Devil(int points) {
        UseRecord(BoardRecord().Human(FieldItemSupport::kKeyboard).Computer().Computer().Story(3));
        GameWork::World().currentPlayer = 0;
        GameWork::DevilRules::EnterDevilForm(0, 1);
        Player(0).p.type = GameWork::DevilRules::kDevilType;
        Player(0).biri_cnt = points;
        Player(0).ct = 0;
        Player(0).p.map = 0;
        Player(0).p.cx = kDevilColumn;
        Player(0).p.cy = kDevilRow;
        for (int p = 1; p <= 2; ++p) {
            GameWork::PlayerParam& pp = Player(p);
            pp.p.map = 0;
            pp.p.cx = kOtherColumns[p - 1];
            pp.p.cy = kOtherRows[p - 1];
            pp.p.max_hp = 900;
            pp.p.hp = 900;
            pp.p.status[1] = 1;
            pp.item = {};
            pp.n_item = 0;
        }
        setUp = [this](BoardScene& s) {
            Game::UpdateCpuInputFlag(0);
            Game::LoadedBoardCells(s.GetMain()).Set(int(kDevilColumn), int(kDevilRow), devilSquareKind);
        };
    }

    static void Give(int player, unsigned item) { Player(player).item[Player(player).n_item++] = item; }

    // The person picks event k from the menu and says yes; the generator is set to `start` as the
    // event is made, and the spells of the event are noted.
    SceneRun Pick(int k, CRandom::State start = {777, 8}) {
        person = Person{};
        person.keys.assign(std::size_t(k), kDown);
        person.keys.push_back(kDecide);
        person.answers = {0};
        casts.clear();
        Game::Maker<GameWork::DevilSteps::CoPtr()>::Scope seeded(
            GameWork::DevilSteps::events[std::size_t(k)],
            [start, made = GameWork::DevilSteps::events[std::size_t(k)].Get()] {
                CRandom::GetInstance()->SetState(start);
                return made();
            });
        Game::DevilEventResult = -5;
        return Watched([](BoardScene& s) { s.StartCo(Game::MenuSteps::devilEvent()); });
    }

    // RunOnBoard, noting the board map shown as the run ends.
    // RunOnBoard, noting the board map shown as the run ends and how often the screen went black.
    SceneRun Watched(const std::function<void(BoardScene&)>& start) {
        shownMap = -2;
        blackouts = 0;
        return RunOnBoard(start, [this, black = false](BoardScene&) mutable {
            shownMap = Game::LoadedMapId;
            const bool now = QXFramework::GetScriptHost().GetFadeColor() == kBlack;
            blackouts += now && !black;
            black = now;
        });
    }

    // The kind of the devil's square: an ordinary square, where the devil meets who stands there.
    std::uint16_t devilSquareKind = 10;
    int shownMap = -2;
    int blackouts = 0;

    std::vector<Cast> casts;
};

// The status spell of each ailment, as the spells' makers are named (Down for 11, 12, 13 and 19).
std::string SpellOf(int status) {
    static const std::map<int, std::string> spells{
        {1, "Nemunemu"}, {2, "Burutti"},    {3, "Uriri"},      {5, "Dorie"},     {6, "Tatarie"},
        {7, "Tukaunan"}, {8, "Koburattyo"}, {24, "Fugutirin"}, {28, "Berobero"},
    };
    const auto found = spells.find(status);
    return found == spells.end() ? "Down" : found->second;
}

// Notes every spell Debilitate and Rough Up can cast, with the board's target list as it begins,
// then plays it.
class AllSpells {
public:
    explicit AllSpells(std::vector<Cast>& casts) {
        namespace S = GameWork::MagicSpells;
        const std::vector<std::pair<Maker2*, std::string>> makers{
            {&S::Nemunemu, "Nemunemu"},     {&S::Burutti, "Burutti"},     {&S::Uriri, "Uriri"},
            {&S::Dorie, "Dorie"},           {&S::Tatarie, "Tatarie"},     {&S::Tukaunan, "Tukaunan"},
            {&S::Koburattyo, "Koburattyo"}, {&S::Fugutirin, "Fugutirin"}, {&S::Berobero, "Berobero"},
            {&S::Gorogoro, "Gorogoro"},     {&S::Coticoti, "Coticoti"}};
        for (const auto& [maker, name] : makers) {
            // The damage spells take (caster, magic), the status spells (caster, target).
            const bool damage = name == "Gorogoro" || name == "Coticoti";
            m_two.push_back(std::make_unique<Maker2::Scope>(*maker, [&casts, name = name, damage,
                                                                     made = maker->Get()](int caster,
                                                                                          int second) {
                casts.push_back({name, caster, damage ? -1 : second, damage ? second : 0, Game::TargetList});
                return made(caster, second);
            }));
        }
        for (const auto& [maker, name] :
             std::vector<std::pair<Maker3*, std::string>>{{&S::Down, "Down"}, {&S::Magumagu, "Magumagu"}})
            m_three.push_back(std::make_unique<Maker3::Scope>(
                *maker, [&casts, name = name, made = maker->Get()](int caster, int target, int third) {
                    casts.push_back({name, caster, target, third, Game::TargetList});
                    return made(caster, target, third);
                }));
    }

private:
    std::vector<std::unique_ptr<Maker2::Scope>> m_two;
    std::vector<std::unique_ptr<Maker3::Scope>> m_three;
};

// A start of the generator whose first draw gives Debilitate's table entry `entry`.
CRandom::State StartDrawing(std::uint32_t entry, std::uint32_t modulus) {
    for (std::int32_t seed = 1;; ++seed)
        if (TestSupport::DrawsFrom({seed, 8}, 1)[0] % modulus == entry) return {seed, 8};
}

// Debilitate: the first draw of the event is the first target's ailment; every target that
// neither a mirror stops nor the success roll misses gets its ailment's spell from the devil and
// then that status. A Magic Mirror on the first target is used up and its owner gets nothing; so
// does a first target far too quick to be hit (awake, chance 0). The screen goes black before each
// target and at the end all the same, and the board ends on the devil's map with the board's draw
// hooks back.
TEST_F(DevilEvents, DebilitateGivesEachTargetItsDrawnAilmentWithItsSpellUnlessAMirrorOrTheRollStopsIt) {
    enum Stop { kNone, kMirror, kDodge };
    for (const Stop stop : {kNone, kMirror, kDodge}) {
        for (const std::uint32_t entry : {0u, 8u, 12u}) {
            SCOPED_TRACE(std::to_string(stop) + " " + std::to_string(entry));
            Devil(25);
            if (stop == kMirror) Give(1, GameWork::MagicRolls::kMagicMirrorItem);
            if (stop == kDodge) {
                Player(1).p.status[1] = 0;
                Player(1).p.spd = 999;
                Player(0).p.spd = 0;
            }
            AllSpells watch(casts);
            const SceneRun run = Pick(1, StartDrawing(entry, 13));
            EXPECT_EQ(Player(0).biri_cnt, 5);
            EXPECT_EQ(Game::DevilEventResult, 0);
            const int first = GameWork::DevilEventDraws::kDebilitateStatuses[entry];
            ASSERT_EQ(casts.size(), stop == kNone ? 2u : 1u);
            if (stop == kNone) {
                EXPECT_EQ(casts[0].spell, SpellOf(first));
                EXPECT_EQ(casts[0].target, 1);
                EXPECT_NE(Player(1).p.status[std::size_t(first)], 0) << first;
            } else {
                if (stop == kMirror) {
                    EXPECT_EQ(Player(1).n_item, 0u) << "the mirror is used up";
                }
                for (int s : GameWork::DevilEventDraws::kDebilitateStatuses)
                    if (s != 1) {
                        EXPECT_EQ(Player(1).p.status[std::size_t(s)], 0) << s;
                    }
            }
            const Cast& last = casts.back();
            EXPECT_EQ(last.caster, 0);
            EXPECT_EQ(last.target, 2);
            // The second target's ailment is the one its spell was cast for, and it is set.
            int second = -1;
            for (int s : GameWork::DevilEventDraws::kDebilitateStatuses)
                if (SpellOf(s) == last.spell && (last.spell != "Down" || s == last.status)) second = s;
            ASSERT_NE(second, -1);
            EXPECT_NE(Player(2).p.status[std::size_t(second)], 0) << second;
            EXPECT_TRUE(run.hook0EmptyAfter);
            EXPECT_EQ(shownMap, 0);
            EXPECT_EQ(blackouts, 3) << "before each target and at the end";
        }
    }
}

// A Nonap Beast blocks Sleepy Time (entry 2, status 1) and Sozzle (entry 12, status 28): the
// spell plays, and no status is set (32 is none).
TEST_F(DevilEvents, ABlockedSleepyTimeOrSozzleLeavesNoStatus) {
    for (const std::uint32_t entry : {2u, 12u}) {
        Devil(20);
        Player(2).p.status[27] = 1; // out of the game: player 1 is the only target
        Give(1, kNonapBeast);
        AllSpells watch(casts);
        Pick(1, StartDrawing(entry, 13));
        const int status = GameWork::DevilEventDraws::kDebilitateStatuses[entry];
        ASSERT_EQ(casts.size(), 1u) << entry;
        EXPECT_EQ(casts[0].spell, SpellOf(status));
        EXPECT_EQ(Player(1).p.status[std::size_t(status)], 0) << status;
        EXPECT_EQ(Player(1).p.status[1], 0) << "woken by the roll, not put to sleep";
        EXPECT_EQ(Player(0).biri_cnt, 0);
    }
}

// Rough Up: the first draw picks the first target's spell (0 Volt, 1 Magma, 2 Ice); each target
// is hit alone, with the board's target list holding only it as its spell begins, and Magma names
// it. Another C rand() seed leaves the same records and generator.
TEST_F(DevilEvents, RoughUpHitsEachTargetAloneWithItsDrawnSpell) {
    const std::vector<std::string> spells{"Gorogoro", "Magumagu", "Coticoti"};
    for (const std::uint32_t first : {0u, 1u, 2u}) {
        SCOPED_TRACE(first);
        std::array<std::uint8_t, 16> digest{};
        CRandom::State end{};
        for (const unsigned seed : {1u, 977u}) {
            std::srand(seed);
            Devil(30);
            AllSpells watch(casts);
            const SceneRun run = Pick(2, StartDrawing(first, 3));
            EXPECT_EQ(Player(0).biri_cnt, 0);
            ASSERT_EQ(casts.size(), 2u);
            EXPECT_EQ(casts[0].spell, spells[first]);
            for (std::size_t k = 0; k < casts.size(); ++k) {
                const Cast& c = casts[k];
                EXPECT_EQ(c.caster, 0);
                EXPECT_EQ(c.list.count, 1) << k;
                EXPECT_EQ(c.list.fighters[0], int(k) + 1) << k;
                if (c.spell == "Magumagu") {
                    EXPECT_EQ(c.target, int(k) + 1);
                    EXPECT_EQ(c.status, GameWork::DevilEventDraws::kMagmaMagic);
                }
            }
            EXPECT_LT(Player(1).p.hp + Player(2).p.hp, 1800) << "someone was hurt";
            EXPECT_TRUE(run.hook0EmptyAfter);
            EXPECT_EQ(blackouts, 3) << "before the first target and after each";
            if (seed == 1u) {
                digest = GameWork::StateDigest(GameWork::CurrentState());
                end = run.after;
            } else {
                EXPECT_EQ(GameWork::StateDigest(GameWork::CurrentState()), digest);
                EXPECT_EQ(run.after.state, end.state);
                EXPECT_EQ(run.after.counter, end.counter);
            }
        }
    }
}

// Come Here brings the others to the devil's square and hands the command menu 1 when the devil
// then meets them there; on a square where nobody fights, or when Magic Mirrors stop every summons,
// the result is 0.
TEST_F(DevilEvents, ComeHereReportsAnEncounterOnlyWhenTheDevilMeetsSomeone) {
    struct Case {
        bool mirrors;
        std::uint16_t kind;
        int came, result;
    };
    for (const Case& c : std::vector<Case>{{false, 10, 2, 1}, {true, 10, 0, 0}, {false, 60, 2, 0}}) {
        Devil(80);
        devilSquareKind = c.kind;
        if (c.mirrors) {
            Give(1, GameWork::MagicRolls::kMagicMirrorItem);
            Give(2, GameWork::MagicRolls::kMagicMirrorItem);
        }
        GameWork::Devil::GetInstance().summonsResult = -1;
        Pick(7);
        EXPECT_EQ(Player(0).biri_cnt, 0);
        const int came = int(Player(1).p.cx == kDevilColumn && Player(1).p.cy == kDevilRow) +
                         int(Player(2).p.cx == kDevilColumn && Player(2).p.cy == kDevilRow);
        EXPECT_EQ(came, c.came) << c.mirrors << " " << c.kind;
        EXPECT_EQ(GameWork::Devil::GetInstance().summonsResult, c.result) << c.mirrors << " " << c.kind;
        EXPECT_EQ(Game::DevilEventResult, c.result);
    }
}

// Nobody to reach (both others out of the game): only the event's message shows, nothing is drawn,
// the points stay spent, and Come Here leaves summonsResult 0.
TEST_F(DevilEvents, WithoutATargetOnlyTheMessageShowsAndThePointsStaySpent) {
    struct Case {
        int event, text;
    };
    for (const Case& c : std::vector<Case>{{1, 1230}, {2, 1230}, {7, 2453}}) {
        Devil(100);
        Player(1).p.status[27] = 1;
        Player(2).p.status[23] = 1;
        GameWork::Devil::GetInstance().summonsResult = 1;
        const CRandom::State start{777, 8};
        const SceneRun run = Pick(c.event, start);
        EXPECT_EQ(run.TextIds(), (std::vector<int>{1234, c.text})) << c.event;
        EXPECT_EQ(run.after.counter, start.counter) << c.event << ": nothing drawn";
        EXPECT_EQ(Player(0).biri_cnt, 100 - 10 * (c.event + 1));
        EXPECT_EQ(GameWork::Devil::GetInstance().summonsResult, c.event == 7 ? 0 : 1);
        EXPECT_EQ(Game::DevilEventResult, 0);
    }
}

// Keep Moving and Worker Strike set their own counter to Rand() % 6 + 13 with the first draw of the
// event, replacing a closing already running, and say so; the other counter stays.
TEST_F(DevilEvents, AClosingLastsThirteenToEighteenTurnsAndReplacesARunningOne) {
    struct Case {
        int event, text;
        std::uint32_t draw;
    };
    for (const Case& c : std::vector<Case>{{3, 1212, 0}, {3, 1212, 5}, {4, 1238, 2}, {4, 1238, 5}}) {
        Devil(50);
        GameWork::TURN& turn = GameWork::World().turn;
        turn.box = 20;
        turn.shop = 3;
        const SceneRun run = Pick(c.event, StartDrawing(c.draw, 6));
        EXPECT_EQ(c.event == 3 ? turn.box : turn.shop, int(c.draw) + 13) << c.event;
        EXPECT_EQ(c.event == 3 ? turn.shop : turn.box, c.event == 3 ? 3 : 20);
        EXPECT_EQ(run.TextIds(), (std::vector<int>{1234, c.text}));
        EXPECT_EQ(Player(0).biri_cnt, 50 - 10 * (c.event + 1));
    }
}

// The turn check counts both closings down: one that runs out plays its reopening scene (the box
// squares' before the shops'), one that does not plays nothing, and a closed count (0, or below 0
// in a damaged record) stays as it is.
TEST_F(DevilEvents, TheTurnCheckPlaysTheReopeningScenesBoxesFirst) {
    struct Case {
        int box, shop;
        std::vector<int> texts;
        int boxAfter, shopAfter;
    };
    const std::vector<Case> cases{
        {1, 1, {1213, 1239}, 0, 0},
        {2, 1, {1239}, 1, 0},
        {1, 0, {1213}, 0, 0},
        {0, -3, {}, 0, -3},
    };
    for (const Case& c : cases) {
        Devil(0);
        GameWork::TURN& turn = GameWork::World().turn;
        turn.box = c.box;
        turn.shop = c.shop;
        const SceneRun run = Watched([](BoardScene& s) {
            s.ReadMap(3);
            s.StartCo(Game::Makers::checkEvDevil());
        });
        EXPECT_EQ(run.TextIds(), c.texts) << c.box << " " << c.shop;
        EXPECT_EQ(turn.box, c.boxAfter);
        EXPECT_EQ(turn.shop, c.shopAfter);
        EXPECT_EQ(shownMap, c.texts.empty() ? 3 : 0) << "the scenes show the main board";
    }
}

// A computer devil of the aggressive behaviour, past its first days, with 40 points and the box
// squares open, picks Keep Moving by its own decision; the menu runs the real event.
TEST_F(DevilEvents, AComputerDevilsPickRunsTheEvent) {
    UseRecord(BoardRecord().Computer(1).Computer().Computer().Story(3));
    GameWork::World().currentPlayer = 0;
    GameWork::DevilRules::EnterDevilForm(0, 1);
    Player(0).p.type = GameWork::DevilRules::kDevilType;
    Player(0).biri_cnt = 40;
    Player(0).devil_cnt = 4;
    GameWork::World().turn.box = 0;
    setUp = [](BoardScene&) { Game::UpdateCpuInputFlag(0); };
    int pick = -9;
    const SceneRun run = RunOnBoard([&pick](BoardScene& s) {
        pick = GameWork::Cpu::GetInstance().CpChooseDevilEventNew(s.shared_from_this());
        GameWork::CpuWorkBlock.useItemIndex = pick;
        s.StartCo(Game::MenuSteps::devilEvent());
    });
    EXPECT_EQ(pick, 3);
    EXPECT_EQ(Player(0).biri_cnt, 0);
    EXPECT_GE(GameWork::World().turn.box, 13);
    EXPECT_LE(GameWork::World().turn.box, 18);
    EXPECT_EQ(run.TextIds(), (std::vector<int>{1234, 1212}));
}

// In the running game with four computer players, player 0 is a computer devil with points: over
// its turns it gathers Dark Aura and spends it on one of these events through its menu, which
// ends and leaves the points taken. Keep Moving and Worker Strike leave their counter at 13-18.
TEST_F(DevilEvents, InTheRunningGameAComputerDevilSpendsItsAuraOnAnEvent) {
    TurnTest::AutoSlotScope autoSlot;
    BoardRecord board;
    board.Computer(1).Computer(1).Computer(1).Computer(1).Story(3).Calendar(1, 2).VillainWaits();
    UseRecord(board);
    GameWork::World().currentPlayer = 0;
    GameWork::DevilRules::EnterDevilForm(0, 1);
    Player(0).p.type = GameWork::DevilRules::kDevilType;
    Player(0).devil_cnt = 20;
    Player(0).biri_cnt = 40;
    for (int p = 1; p < 4; ++p) {
        Player(p).p.max_hp = 900;
        Player(p).p.hp = 900;
    }

    struct Ran {
        int event = 0, pointsBefore = 0, pointsAfter = 0, counter = 0;
    };
    std::vector<Ran> ran;
    std::vector<std::unique_ptr<Game::Maker<GameWork::DevilSteps::CoPtr()>::Scope>> spies;
    for (const int k : {1, 2, 3, 4, 7}) {
        auto& maker = GameWork::DevilSteps::events[std::size_t(k)];
        spies.push_back(std::make_unique<Game::Maker<GameWork::DevilSteps::CoPtr()>::Scope>(
            maker, [&ran, k, made = maker.Get()]() -> GameWork::DevilSteps::CoPtr {
                // The menu has taken the cost right before it starts the event.
                ran.push_back({k, Player(0).biri_cnt + 10 * (k + 1), -1, -1});
                return Game::GameBehaviour::MakeCo<TurnTest::ThenRun>(made(), [&ran, k] {
                    const GameWork::TURN& turn = GameWork::World().turn;
                    ran.back().pointsAfter = Player(0).biri_cnt;
                    ran.back().counter = k == 3 ? turn.box : k == 4 ? turn.shop : 0;
                });
            }));
    }
    TestSupport::MessageRecorder messages;
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    const bool done = TurnTest::Play([&] { return !ran.empty() && ran.back().pointsAfter >= 0; }, 30000,
                                     "the devil's event", &messages);
    GameHarness::beforeFrame = nullptr;
    ASSERT_TRUE(done);
    const Ran& first = ran.front();
    EXPECT_EQ(first.pointsAfter, first.pointsBefore - 10 * (first.event + 1)) << first.event;
    if (first.event == 3 || first.event == 4) {
        EXPECT_GE(first.counter, 13) << first.event;
        EXPECT_LE(first.counter, 18) << first.event;
    }
}

} // namespace DevilEventsTestLocal
