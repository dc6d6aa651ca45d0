// The trap on the square a piece stops on, on the running board with fixture records: whose trap
// springs and which one, the Trap Dodger, the speed duel, the three outcomes with their draws, the
// crushing weight's death check, and monsters as victims.
#include "game/BoardModeFixture.h"
#include "support/RandomDraws.h"

#include "foundation/records/EnemyParam.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Behaviour.h"
#include "game/checks/CoCheckTrap.h"
#include "game/checks/CoPlChkDeath.h"
#include "game/mode/FieldResources.h"
#include "game/mode/GameFlags.h"
#include "game/rules/TrapRules.h"
#include "game/script/CoMakers.h"
#include "game/square/DispatchWords.h"
#include "game/standins/EndsAtFirstStep.h"
#include "gamework/item/ItemSequences.h"
#include "random/CRandom.h"
#include "support/MessageRecorder.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TrapCheckTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;
using Sequence = GameWork::ItemSequences::Sequence;

constexpr int kTrapDodger = 23;

// Each test follows one order: EnterScene fills the records and enters the board, Trap lays traps,
// ChooseDraws (where the outcome matters) sets the generator, Random notes the start, and Run
// plays the check to its end. Item sequences are replaced by a coroutine that ends at its first
// step, so a test sees which sequence was asked for without its frames or its draws.
class TrapCheck : public BoardModeTest {
protected:
    // The three global words are copied before a test can write to them, so the destructor can put
    // them back for the next test.
    TrapCheck()
        : m_map(Game::LoadedMapId), m_damage(Game::DamageValue), m_result(Game::TrapResult),
          m_sequences(GameWork::ItemSequences::make,
                      [this](Sequence sequence, int, int) -> GameWork::ItemSequences::CoPtr {
                          sequences.push_back(sequence);
                          return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
                      }) {}
    ~TrapCheck() override {
        Game::LoadedMapId = m_map;
        Game::DamageValue = m_damage;
        Game::TrapResult = m_result;
    }

    // Ann (at the keyboard, acting) and Bob, who set the traps, stand on square (40, 40) of the main
    // board; Ann's speed is victimSpeed, Bob's ownerSpeed.
    std::shared_ptr<BoardScene> EnterScene(int ownerSpeed, int victimSpeed) {
        UseRecord(BoardRecord().Human(4).Computer().CurrentPlayer(0));
        for (int i = 0; i < 2; ++i) {
            GameWork::Param& p = GameWork::GetPlayerParam(i).p;
            p.map = 0;
            // Both pieces share the square, so Bob's traps lie under Ann. The 90 hit points below
            // divide evenly by 2 and 3, which lets the weight tests expect exactly 45 and 30.
            p.cx = p.cy = 40;
            p.hp = p.max_hp = 90;
        }
        GameWork::GetPlayerParam(0).p.name = "Ann";
        GameWork::GetPlayerParam(1).p.name = "Bob";
        GameWork::GetPlayerParam(1).p.spd = ownerSpeed;
        GameWork::GetPlayerParam(0).p.spd = victimSpeed;
        auto scene = BoardScene::Idle();
        EXPECT_NE(Enter(scene), nullptr);
        const auto& sets = Game::GetFieldResources().roadSprites;
        // These sets join the scene before Run takes its count, so they belong to the baseline and
        // are not mistaken for a leftover effect.
        scene->AddSpriteAnimes(QXFramework::Behaviour::SpriteAnimeList(sets.begin(), sets.end()));
        scene->ReadMap(0);
        // Pad 4, the one given to Human above, keeps button bit 0x10 down from here on, so no test
        // has to press anything during Run.
        Hold({{4, 0x10}});
        return scene;
    }
    // Writes straight into the world's record and returns a reference to it, so a test can look at
    // the same trap afterwards: a used trap has its square set to 0, an unsprung one keeps it.
    static GameWork::TRAP& Trap(int record, unsigned x, unsigned y, unsigned owner, unsigned map = 0) {
        GameWork::TRAP& trap = GameWork::World().traps[record];
        trap.cx = x;
        trap.cy = y;
        trap.map = map;
        trap.pno = owner;
        return trap;
    }
    void Run(BoardScene& scene, const std::string& what) {
        // The depth must be read before the check starts, since the check is over once the
        // coroutine stack has shrunk back to it. If nothing is started, the wait ends at once.
        const std::size_t depth = scene.GetCoroutines().Size();
        const std::size_t sets = scene.SpriteAnimeCount();
        scene.CheckTrapHandle();
        TestSupport::FrameWatchdog(&log).RunUntil([&] { return scene.GetCoroutines().Size() <= depth; }, 3000,
                                                  what);
        EXPECT_EQ(scene.SpriteAnimeCount(), sets) << what << ": the effect is erased";
    }
    // Gives the text ids in the order shown, so comparing the whole list also rules out extra
    // messages. The log keeps growing until a test clears it.
    std::vector<int> Shown() const {
        std::vector<int> ids;
        for (const auto& m : log.messages)
            ids.push_back(m.textId);
        return ids;
    }
    static CRandom::State Random() {
        CRandom::State state{};
        CRandom::GetInstance()->GetState(state);
        return state;
    }
    // The count is a difference of counters, so the starting state has to be taken after
    // ChooseDraws, which overwrites the generator.
    static int Draws(const CRandom::State& since) { return Random().counter - since.counter; }
    // Puts the generator in the first state (of a fixed series) whose next draws satisfy wanted, and
    // returns those draws.
    static std::vector<std::uint32_t> ChooseDraws(const std::function<bool(const std::vector<std::uint32_t>&)>& wanted) {
        // Four draws are looked at per state. The check uses the first for the outcome, the second
        // for the speed duel and the third for the size of the effect, so wanted may test d[0] and
        // d[2] and leave d[1] free.
        for (std::int32_t v = 1; v < 100000; ++v) {
            const std::vector<std::uint32_t> draws = TestSupport::DrawsFrom({v, 8}, 4);
            if (wanted(draws)) {
                CRandom::GetInstance()->SetState({v, 8});
                return draws;
            }
        }
        ADD_FAILURE() << "no such draws";
        return {};
    }

    TestSupport::MessageRecorder log;
    std::vector<Sequence> sequences;

private:
    std::int32_t m_map;
    std::int32_t m_damage;
    std::int32_t m_result;
    // Declared after sequences and so destroyed before it: the replacement that writes to the list
    // is gone while the list still exists.
    Game::Maker<GameWork::ItemSequences::CoPtr(Sequence, int, int)>::Scope m_sequences;
};

TEST_F(TrapCheck, OnlyTheFirstTrapOfAnotherOnTheSquareSprings) {
    auto scene = EnterScene(100, 200);
    GameWork::TRAP& own = Trap(1, 40, 40, 0);
    GameWork::TRAP& elsewhere = Trap(2, 40, 40, 1, 3);
    // Records 4 and 7 both qualify, and the lower record number wins. Record 1 is skipped for its
    // owner and record 2 for its map.
    GameWork::TRAP& first = Trap(4, 40, 40, 1);
    GameWork::TRAP& second = Trap(7, 40, 40, 1);
    // A value the check does not leave here, so the 0 expected below must have been written by it.
    Game::TrapResult = 5;
    const CRandom::State start = Random();
    Run(*scene, "the trap check");
    EXPECT_EQ(Game::TrapResult, 0);
    EXPECT_EQ(std::vector<unsigned>({own.cx, elsewhere.cx, first.cx, first.cy, second.cx}),
              std::vector<unsigned>({40, 40, 0, 0, 40}));
    // Owner SP 100 against 200: the chance is 0 and Ann sees through it, with the outcome and the duel
    // drawn all the same.
    EXPECT_EQ(Shown(), (std::vector<int>{2540, 2541}));
    EXPECT_EQ(log.messages.back().args.at(0).value, "Ann");
    EXPECT_EQ(Draws(start), 2);

    // One's own trap alone: nothing happens, nothing is drawn, and it stays.
    log.messages.clear();
    // Takes the last foreign trap off the square the way springing would, leaving only Ann's own
    // trap there.
    second.cx = 0;
    second.cy = 0;
    const CRandom::State again = Random();
    Run(*scene, "the check on one's own trap");
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(Draws(again), 0);
    EXPECT_EQ(own.cx, 40u);
}

TEST_F(TrapCheck, ATrapDodgerBreaksAndTheTrapIsUsedUpAllTheSame) {
    // The speeds would make the trap hit for certain, so only the item can explain an unharmed
    // Ann.
    auto scene = EnterScene(100, 50);
    GameWork::PlayerParam& ann = GameWork::GetPlayerParam(0);
    ann.item = {};
    ann.item[0] = 1;
    // Two of them are carried so that using up one can be told from losing them all: three items
    // become two, with one 23 left.
    ann.item[1] = kTrapDodger;
    ann.item[2] = kTrapDodger;
    ann.n_item = 3;
    GameWork::TRAP& trap = Trap(0, 40, 40, 1);
    Run(*scene, "the dodged trap");
    EXPECT_EQ(trap.cx, 0u);
    EXPECT_EQ(Shown(), (std::vector<int>{2540}));
    EXPECT_EQ(sequences, (std::vector<Sequence>{Sequence::kYokerunn}));
    EXPECT_EQ(ann.n_item, 2u) << "one Trap Dodger goes";
    EXPECT_EQ(std::count(ann.item.begin(), ann.item.end(), unsigned(kTrapDodger)), 1);
    EXPECT_EQ(ann.p.status[24], 0);
    EXPECT_EQ(ann.p.hp, 90);
}

TEST_F(TrapCheck, EachOutcomeWithItsDraws) {
    // Owner SP 100 against 50: the chance is 150, the trap always hits.
    {
        auto scene = EnterScene(100, 50);
        Trap(0, 40, 40, 1);
        // The first draw modulo 8 picks the outcome: 0 is paralysis, 1 to 3 an ailment, 4 to 7 the
        // crushing weight.
        const auto draws = ChooseDraws([](const auto& d) { return d[0] % 8 == 0; });
        const CRandom::State start = Random();
        Run(*scene, "paralysis");
        EXPECT_EQ(Shown(), (std::vector<int>{2540, 2491}));
        // The length is 3 to 5: a third draw of 7, for example, gives 3 + 7 % 3 = 4.
        EXPECT_EQ(GameWork::GetPlayerParam(0).p.status[24], int(3 + draws[2] % 3));
        EXPECT_EQ(Draws(start), 3);
        EXPECT_FALSE(bool(QXFramework::Behaviour::DrawHook0.function)) << "the bolt's hook is gone";
        EXPECT_EQ(Game::TrapResult, 0);
        LeaveBoard();
    }
    {
        auto scene = EnterScene(100, 50);
        // The log lives as long as the test, not the scene, so the messages of the previous block
        // have to go first.
        log.messages.clear();
        Trap(0, 40, 40, 1);
        const auto draws = ChooseDraws([](const auto& d) { return d[0] % 8 >= 1 && d[0] % 8 <= 3; });
        const CRandom::State start = Random();
        sequences.clear();
        Run(*scene, "an ailment");
        EXPECT_EQ(sequences, (std::vector<Sequence>{Sequence::kTrapStatus}));
        EXPECT_EQ(Shown(), (std::vector<int>{2540}));
        EXPECT_EQ(Draws(start), 2) << "the ailment's own draws are the item layer's";
        LeaveBoard();
    }
    // The crushing weight: a half (roll 1-3), a third (4-7), all (0).
    const std::vector<std::pair<std::function<bool(std::uint32_t)>, int>> weights{
        {[](std::uint32_t r) { return r % 8 >= 1 && r % 8 <= 3; }, 45},
        {[](std::uint32_t r) { return r % 8 >= 4; }, 30},
    };
    for (const auto& weight : weights) {
        const auto& roll = weight.first;
        const int damage = weight.second;
        auto scene = EnterScene(100, 50);
        log.messages.clear();
        Trap(0, 40, 40, 1);
        // The first draw selects the weight and the third its size. With d[2] % 8 equal to 2, half
        // of 90 is taken and 45 remain; with 5, a third is taken and 60 remain.
        ChooseDraws([&roll](const auto& d) { return d[0] % 8 >= 4 && roll(d[2]); });
        const CRandom::State start = Random();
        Run(*scene, "crushing " + std::to_string(damage));
        EXPECT_EQ(GameWork::GetPlayerParam(0).p.hp, 90 - damage);
        EXPECT_EQ(Game::DamageValue, damage);
        EXPECT_EQ(Draws(start), 3);
        EXPECT_EQ(Game::TrapResult, 0);
        EXPECT_EQ(Shown().front(), 2540);
        LeaveBoard();
    }
}

TEST_F(TrapCheck, AWholeCrushingGoesThroughTheDeathCheckIntoTheResult) {
    auto scene = EnterScene(100, 50);
    Trap(0, 40, 40, 1);
    ChooseDraws([](const auto& d) { return d[0] % 8 >= 4 && d[2] % 8 == 0; });
    std::vector<std::pair<int, int>> checked;
    // The real maker is fetched while the capture is built, before the scope replaces it, so the
    // wrapper notes its arguments and forwards to the real death check instead of calling itself.
    Game::Maker<std::shared_ptr<Game::CoPlChkDeath>(int, int)>::Scope death(
        Game::Makers::plChkDeath, [&checked, f = Game::Makers::plChkDeath.Get()](int target, int result) {
            checked.emplace_back(target, result);
            return f(target, result);
        });
    Game::TrapResult = 5;
    Run(*scene, "the crushing death");
    // Stops the test here if the check did not run exactly once, because the next line reads the
    // first entry.
    ASSERT_EQ(checked.size(), 1u);
    EXPECT_EQ(checked[0].first, 0);
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.hp, 0);
    EXPECT_EQ(Game::TrapResult, -1);
    EXPECT_EQ(Game::TrapResult, Game::DeathCheckResult);
}

TEST_F(TrapCheck, AMonsterSpringsAPlayersTrapAndNeverDodges) {
    auto scene = EnterScene(100, 50);
    // Enemy record 3 acts as fighter 7, the number that currentPlayer and a trap's owner field use
    // for it.
    GameWork::Param& slime = GameWork::GetEnemy(3).p;
    slime.name = "Slime";
    slime.map = 0;
    slime.cx = slime.cy = 50;
    slime.hp = slime.max_hp = 60;
    // The trap belongs to Ann, whose speed is 50, so the far faster monster sees through it just
    // as Ann did at 200 against 100.
    slime.spd = 500;
    GameWork::World().currentPlayer = 7;
    GameWork::TRAP& trap = Trap(0, 50, 50, 0);
    Run(*scene, "the monster's trap");
    EXPECT_EQ(trap.cx, 0u);
    EXPECT_EQ(Shown(), (std::vector<int>{2540, 2541}));
    EXPECT_EQ(log.messages.back().args.at(0).value, "Slime");
    // Its own trap (a record naming its fighter number) does not spring.
    log.messages.clear();
    GameWork::TRAP& own = Trap(1, 50, 50, 7);
    Run(*scene, "the monster's own trap");
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(own.cx, 50u);
}

} // namespace TrapCheckTestLocal
