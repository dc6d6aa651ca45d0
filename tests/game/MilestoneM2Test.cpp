// The four computer players of the first milestone meet monsters on the encounter squares of the
// generated main board and each other on the road, fight their battles to an end, and one of them
// falls and plays on from the revival point; with attack spells in their pockets they cast damage
// and status spells at each other through the command menu: two weeks, headless and unpaced,
// through the real turn cycle, the real battles and the real cast, the same for every run of one
// seed.
#include "game/MilestoneFixture.h"

#include "foundation/records/GameState.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "game/mode/GameFlags.h"
#include "game/turn/MainLoop.h"
#include "gamework/goods/UseSteps.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/MagicEffectTable.h"
#include "random/CRandom.h"
#include "support/MessageRecorder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace MilestoneM2TestLocal {

using Milestone::BattleRecord;
using Milestone::RunRecord;
using TestSupport::BoardRecord;
using ComType = GameWork::PlayerParam::ComType;

// Frames one turn may take, a battle, a freed village's scene, the computer players' lines and the
// day and week end after it included; a turn that runs out has hung.
constexpr int kTurnBudget = 8000;
constexpr int kWeeks = 2;
constexpr int kPlayers = 4;
// The main board's castle, where the pieces start and come back to.
constexpr unsigned kStartX = 66, kStartY = 60;
// The highest end code: 3, the acting side escaped.
constexpr int kLastEndCode = 3;
// A seed whose two weeks hold monster battles (14), rival battles (10) with players falling in them
// (two falls) and deaths (three), with the landing and weekly choosers, the turn-start checks, the
// treasure boxes, the computers' shop plans and their casino games (two) drawing from the generator
// as they do, and computers that cast damage, status and Spite 'Em spells at each other (Magma, Ice,
// Cobra Strike, Slow, Haunt and Mad Mirage).
constexpr std::int32_t kSeed = 14;
constexpr int kBrute = 1, kWeakling = 2;

// Every pocket holds these field spells: Magma and Ice (damage), Sleepy Time and Cobra Strike
// (statuses).
constexpr int kPocketSpells[] = {3, 38, 9, 10};
// And behind them, player by player, spells the computers' attack choice turns on each other (within
// each job's magic capacity): Vacuum, the Spite 'Em spells, Squall and Transfer, the assaults on
// villages, Mix-up and Soul Shuffle, and status spells that leave the pieces free to move and fight
// (the stat-lowering spells, which the brute's records draw at every turn, are left out: with them
// nobody falls in a battle of these two weeks).
constexpr int kChosenSpellCount = 5;
constexpr int kChosenSpells[kPlayers][kChosenSpellCount] = {
    {44, 31, 12, 14, 0},
    {46, 13, 26, 27, 34},
    {47, 33, 45, 11, 0},
    {48, 28, 21, 8, 0},
};

bool InPocketOf(int player, int magic) {
    if (std::find(std::begin(kPocketSpells), std::end(kPocketSpells), magic) != std::end(kPocketSpells)) return true;
    const int* own = kChosenSpells[player];
    return magic != 0 && std::find(own, own + kChosenSpellCount, magic) != own + kChosenSpellCount;
}

// One field spell cast from the Use menu: in which turn (an index of RunRecord::turns), by whom,
// which spell, whether the caster held it as the cast began, and the cast's result (0 not cast,
// 1 cast, 3 cast and the caster moved; -1 the cast never ended).
struct Cast {
    std::size_t turn = 0;
    int player = 0;
    int magic = 0;
    bool held = false;
    int result = -1;

    bool operator==(const Cast&) const = default;
    int Kind() const { return GameWork::MagicEffectTable[std::size_t(magic)].kind; }
    bool Damage() const { return Kind() == 0 || Kind() == 1 || Kind() == 2 || Kind() == 6 || Kind() == 7; }
    bool Status() const { return Kind() == 3; }
    std::string Describe() const {
        return "spell " + std::to_string(magic) + " of player " + std::to_string(player) + " in turn " +
               std::to_string(turn) + ", result " + std::to_string(result);
    }
};

// Records every field spell the Use menu casts and the result it leaves, for its lifetime; the cast
// itself is the installed one, run unchanged.
class CastLog {
public:
    explicit CastLog(const RunRecord& run)
        : m_casts(std::make_shared<std::vector<Cast>>()),
          m_scope(GameWork::UseSteps::effectMagic,
                  [casts = m_casts, &run, f = GameWork::UseSteps::effectMagic.Get()](int magic) -> CoPtr {
                      const int player = GameWork::World().currentPlayer;
                      const bool held = GameWork::Goods::GetInstance().FindGoods(player, 256, magic, 0) != 0;
                      casts->push_back({run.turns.empty() ? 0 : run.turns.size() - 1, player, magic, held});
                      return Game::GameBehaviour::MakeCo<Recorded>(f(magic), casts, casts->size() - 1);
                  }) {}

    const std::vector<Cast>& Casts() const { return *m_casts; }

private:
    using CoPtr = GameWork::UseSteps::CoPtr;
    using CastList = std::shared_ptr<std::vector<Cast>>;

    // Runs the cast, then notes its result.
    class Recorded : public QXFramework::Behaviour::Co {
    public:
        Recorded(CoPtr cast, CastList casts, std::size_t index)
            : m_cast(std::move(cast)), m_casts(std::move(casts)), m_index(index) {}
        bool operator()(QXFramework::Behaviour::Ptr self) override {
            if (m_cast) {
                auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
                const CoPtr cast = std::exchange(m_cast, nullptr);
                if (game && game->StartCo(cast)) return true;
            }
            (*m_casts)[m_index].result = GameWork::UseSteps::MagicEffectResult;
            return false;
        }

    private:
        CoPtr m_cast;
        CastList m_casts;
        std::size_t m_index;
    };

    CastList m_casts;
    Game::Maker<CoPtr(int)>::Scope m_scope;
};

struct GameRun {
    RunRecord record;
    std::vector<BattleRecord> battles;
    std::vector<Cast> casts;
};

class Milestone2 : public BoardModeTest {
protected:
    // The four computer players of the first milestone at the castle, story 1, week 1; player 1
    // hits hard and is quick (a defender who surrenders to it needs luck), player 2 is down to its
    // last hit point without armour.
    static BoardRecord FourComputers(std::int32_t seed) {
        BoardRecord board;
        board.Computer(1, ComType::Cautious, 0)
            .Computer(2, ComType::Normal, 2)
            .Computer(3, ComType::Cautious, 5)
            .Computer(2, ComType::Normal, 7)
            .Story(1)
            .Calendar(1, 0)
            .Seed(seed);
        for (int i = 0; i < kPlayers; ++i) {
            board.Player(i).x = kStartX;
            board.Player(i).y = kStartY;
        }
        return board;
    }
    // The brute and the weakling of the record, and the spells in every pocket; the base values are
    // what the fighters' parameters are computed from.
    static void Arrange() {
        for (int i = 0; i < kPlayers; ++i) {
            GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
            player.magic = {};
            player.n_magic = 0;
            for (const int spell : kPocketSpells)
                player.magic[player.n_magic++] = unsigned(spell);
            for (const int spell : kChosenSpells[i])
                if (spell != 0 && player.n_magic < player.m_magic) player.magic[player.n_magic++] = unsigned(spell);
        }
        GameWork::Param& brute = GameWork::GetPlayerParam(kBrute).p;
        brute.b_atk = brute.atk = 999;
        brute.b_spd = brute.spd = 999;
        GameWork::Param& weakling = GameWork::GetPlayerParam(kWeakling).p;
        weakling.hp = 1;
        weakling.b_def = weakling.def = 0;
        weakling.b_spd = weakling.spd = 0;
    }

    // Plays the game of FourComputers(seed) with rand() seeded with cSeed until the first turn of
    // week 1 + kWeeks starts, each turn under the frame budget, recording the turn starts and the
    // battles. Returns false (with failures) when a turn ran out of frames or the board mode did
    // not come.
    bool PlayTwoWeeks(std::int32_t seed, unsigned cSeed, GameRun& run) {
        TurnTest::AutoSlotScope autoSlot;
        UseRecord(FourComputers(seed));
        Arrange();
        if (!TestSupport::WaitForLoader()) return false;
        Game::InitVillageTable();
        GameWork::Est& options = GameWork::EstInstance();
        options.m_msgSpeed = GameWork::Est::SpeedFast;
        options.m_moveSpeed = GameWork::Est::SpeedFast;
        options.m_help = GameWork::Est::Off;
        GameWork::PevInstance().m_PlayWeek = 0;

        TestSupport::MessageRecorder messages;
        Milestone::TurnStarts starts(run.record);
        Milestone::BattleLog battles(run.record);
        CastLog casts(run.record);
        std::srand(cSeed);
        if (TurnTest::EnterTurnCycle(1) == nullptr) return false;
        std::vector<Milestone::TurnStart>& turns = run.record.turns;
        const std::size_t turnLimit = 7 * kWeeks * kPlayers + 2 * kPlayers;
        while (turns.empty() || turns.back().week != 1 + kWeeks || turns.back().day != 0) {
            const std::size_t k = turns.size();
            if (k > turnLimit) {
                ADD_FAILURE() << k << " turns have not brought the calendar to week " << 1 + kWeeks;
                return false;
            }
            const std::string what = "turn " + std::to_string(k) + ", " + Milestone::DescribeTurn(turns, k);
            if (!TurnTest::Play([&] { return turns.size() > k; }, kTurnBudget, what, &messages)) return false;
        }
        run.battles = battles.Battles();
        run.casts = casts.Casts();
        CRandom::GetInstance()->GetState(run.record.random);
        return true;
    }
};

std::string FirstDifference(const std::vector<BattleRecord>& a, const std::vector<BattleRecord>& b) {
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (!(a[i] == b[i]))
            return "battle " + std::to_string(i) + ": " + a[i].Describe() + " against " + b[i].Describe();
    if (a.size() != b.size())
        return "one run fought " + std::to_string(a.size()) + " battles, the other " +
               std::to_string(b.size());
    return {};
}

// One process plays the seed twice: the first game is checked battle by battle and death by death;
// the second has the C library's rand() seeded apart, and the battles' decoration that draws from it
// must leave the game record, the battles and the generator alone.
TEST_F(Milestone2, MonstersAndRivalsAreFoughtToAnEndTheFallenPlayOnFromTheRevivalPointAndRandLeavesTheGameAlone) {
    GameRun run;
    ASSERT_TRUE(PlayTwoWeeks(kSeed, 1, run));
    const std::vector<Milestone::TurnStart>& turns = run.record.turns;
    Milestone::PrintFingerprint("seed " + std::to_string(kSeed), run.record,
                                std::to_string(run.battles.size()) + " battles, " +
                                    std::to_string(run.casts.size()) + " casts");
    for (const Cast& cast : run.casts)
        std::printf("[ game     ] %s\n", cast.Describe().c_str());

    int monsterBattles = 0, rivalBattles = 0, falls = 0;
    for (const BattleRecord& battle : run.battles) {
        SCOPED_TRACE(battle.Describe());
        ASSERT_EQ(battle.endCodes.size(), 1u) << "the battle ended once";
        EXPECT_GE(battle.endCodes[0], 0);
        // Each number shown stays on the screen for frames (the null device counts its draws).
        EXPECT_GE(battle.numberDraws, battle.numbersShown) << battle.Describe();
        EXPECT_LE(battle.endCodes[0], kLastEndCode);
        // What a person sees, told by the null device's draw record: both fighters' status windows,
        // each with its HP meter.
        EXPECT_GE(battle.statusWindows, 2) << "both fighters' status windows were drawn";
        EXPECT_GE(battle.meters, 2) << "with their HP meters";
        std::vector<int> fighters = battle.fighters;
        std::sort(fighters.begin(), fighters.end());
        EXPECT_EQ(std::adjacent_find(fighters.begin(), fighters.end()), fighters.end())
            << "a fighter meets itself";
        if (battle.AgainstMonster() && battle.Players() == 1) ++monsterBattles;
        if (battle.Players() >= 2) ++rivalBattles;
        for (const int player : battle.fallen) {
            ++falls;
            // Killed in the battle: out of play as the next turn starts (where the piece stands is
            // checked with every death below).
            ASSERT_LT(battle.turn + 1, turns.size());
            const Milestone::PieceAtTurn& piece = turns[battle.turn + 1].pieces[std::size_t(player)];
            EXPECT_EQ(piece.hp, 0) << "player " << player;
            EXPECT_NE(piece.deadTurns, 0) << "player " << player;
        }
    }
    int numbers = 0;
    for (const BattleRecord& battle : run.battles)
        numbers += battle.numbersShown;
    EXPECT_GT(numbers, 0) << "no battle showed a damage number";
    EXPECT_GT(monsterBattles, 0);
    EXPECT_GT(rivalBattles, 0);
    EXPECT_GT(falls, 0) << "nobody fell in battle";

    // Every death, in battle or on the board, leaves the piece at the revival point on the main
    // map; from there the player plays on.
    const std::vector<Milestone::Death> deaths = Milestone::Deaths(run.record);
    ASSERT_FALSE(deaths.empty());
    int back = 0;
    for (const Milestone::Death& death : deaths) {
        SCOPED_TRACE("player " + std::to_string(death.player) + " found dead " +
                     Milestone::DescribeTurn(turns, death.turn));
        const Milestone::PieceAtTurn& piece = turns[death.turn].pieces[std::size_t(death.player)];
        EXPECT_EQ(piece.cx, piece.revX);
        EXPECT_EQ(piece.cy, piece.revY);
        EXPECT_EQ(piece.map, 0);
        for (std::size_t k = death.turn + 1; k < turns.size(); ++k) {
            const Milestone::PieceAtTurn& later = turns[k].pieces[std::size_t(death.player)];
            if (later.cx == piece.revX && later.cy == piece.revY) continue;
            ++back;
            break;
        }
    }
    EXPECT_GT(back, 0) << "no fallen player left the revival point";

    // The computers cast damage and status spells and the other spells their attack choice turns
    // on each other; every cast was of a spell the caster held (from its pocket, or bought or found
    // on the way), every cast ended, and one of each kind landed its cast.
    int damage = 0, status = 0, chosen = 0;
    for (const Cast& cast : run.casts) {
        SCOPED_TRACE(cast.Describe());
        EXPECT_NE(cast.result, -1) << "the cast never ended";
        EXPECT_TRUE(cast.held) << "the caster held the spell";
        if (!InPocketOf(cast.player, cast.magic))
            std::printf("[ game     ] gained in play: %s\n", cast.Describe().c_str());
        if (cast.result == 1 && cast.Damage()) ++damage;
        if (cast.result == 1 && cast.Status()) ++status;
        if (cast.result >= 1 && InPocketOf(cast.player, cast.magic) &&
            std::find(std::begin(kPocketSpells), std::end(kPocketSpells), cast.magic) == std::end(kPocketSpells))
            ++chosen;
    }
    EXPECT_GT(damage, 0) << "no damage spell was cast";
    EXPECT_GT(status, 0) << "no status spell was cast";
    EXPECT_GT(chosen, 0) << "no spell of the attack choice beyond the first four was cast";
    EXPECT_EQ(Game::MainLoop::Current()->EndCode(), 0) << "the game has not ended";

    const GameRun& first = run;
    GameRun second;
    LeaveBoard();
    ASSERT_TRUE(PlayTwoWeeks(kSeed, 4242, second));
    EXPECT_FALSE(first.battles.empty());
    EXPECT_EQ(Milestone::FirstDivergence(first.record, second.record), "");
    EXPECT_EQ(FirstDifference(first.battles, second.battles), "");
    EXPECT_FALSE(first.casts.empty());
    EXPECT_TRUE(first.casts == second.casts)
        << first.casts.size() << " casts against " << second.casts.size();
    for (std::size_t k = 0; k < std::min(first.record.turns.size(), second.record.turns.size()); ++k)
        ASSERT_TRUE(first.record.turns[k].pieces == second.record.turns[k].pieces)
            << "the pieces differ " << Milestone::DescribeTurn(first.record.turns, k);
    EXPECT_EQ(first.record.random.state, second.record.random.state);
    EXPECT_EQ(first.record.random.counter, second.record.random.counter);
}

} // namespace MilestoneM2TestLocal
