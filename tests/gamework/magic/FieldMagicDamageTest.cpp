// One hit of a damage spell in the running board game (GameWork::Magic::mgc_damage): a boss that the
// hit would kill keeps 1 HP, says its line and goes to the death check as result 10 without losing
// the caster a boss count it did not gain; the devil leaves 1 HP; a Countdown whose author the hit
// kills is lifted.
#include "gamework/FieldItemFixture.h"

#include "foundation/records/EnemyParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/checks/CoPlChkDeath.h"
#include "game/script/CoMakers.h"
#include "gamework/magic/Magic.h"
#include "random/CRandom.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <functional>
#include <utility>
#include <vector>

namespace FieldMagicDamageTestLocal {

constexpr int kMagma = 3;
constexpr int kMonster = 14;

// Starts a step on the scene's stack and ends once it has ended.
class Calls : public QXFramework::Behaviour::Co {
public:
    explicit Calls(std::function<void(QXFramework::Behaviour::Ptr)> start) : m_start(std::move(start)) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override {
        if (m_resume == 0) {
            m_resume = 1;
            m_start(self);
            return true;
        }
        m_resume = kFinished;
        return false;
    }

private:
    std::function<void(QXFramework::Behaviour::Ptr)> m_start;
};

class FieldMagicDamage : public FieldItemTest {
protected:
    FieldMagicDamage()
        : m_death(Game::Makers::plChkDeath, [this, previous = Game::Makers::plChkDeath.Get()](int target, int result) {
              deaths.emplace_back(target, result);
              return previous(target, result);
          }) {}

    // A computer caster (player 0) with a strong magic beside a person (player 1).
    void SetUp() override {
        FieldItemTest::SetUp();
        UseRecord(TestSupport::BoardRecord().Computer().Human(4));
        GameWork::World().currentPlayer = 0;
        Caster().p.mgc = 200;
    }
    static GameWork::PlayerParam& Caster() { return GameWork::GetPlayerParam(0); }
    // Monster record kMonster on the caster's map, asleep so that the hit lands.
    static GameWork::EnemyParam& Monster(unsigned row, int rank) {
        GameWork::EnemyParam& e = GameWork::GetEnemy(kMonster - 4);
        e.p.type = row;
        e.rank = rank;
        e.p.hp = 5;
        e.p.max_hp = 50;
        e.p.map = 0;
        e.p.cx = 20;
        e.p.cy = 12;
        e.p.status[1] = 1;
        return e;
    }
    void Hit(int target) {
        // The person reads every message on.
        FieldItemSupport::Keyboard keyboard;
        GameHarness::beforeFrame = [&keyboard] { keyboard.Frame(); };
        Run(Game::GameBehaviour::MakeCo<Calls>([target](QXFramework::Behaviour::Ptr self) {
            GameWork::Magic::GetInstance().mgc_damage(0, target, kMagma, self);
        }));
        GameHarness::beforeFrame = nullptr;
    }

    std::vector<std::pair<int, int>> deaths;

private:
    Game::Maker<std::shared_ptr<Game::CoPlChkDeath>(int, int)>::Scope m_death;
};

TEST_F(FieldMagicDamage, ABossKeepsOneHpSaysItsLineAndGoesToTheDeathCheckAsTen) {
    TestSupport::MessageRecorder log;
    GameWork::EnemyParam& boss = Monster(170, 2);
    Hit(kMonster);
    EXPECT_EQ(boss.p.hp, 1);
    EXPECT_EQ(deaths, (std::vector<std::pair<int, int>>{{kMonster, 10}}));
    EXPECT_EQ(GameWork::Magic::GetInstance().hitResult, 1);
    EXPECT_EQ(Caster().mas_m[2], 0u) << "the defeat the hit counted is taken back";
    ASSERT_FALSE(log.messages.empty());
    EXPECT_EQ(log.messages.front().textId, 2572);

    // A caster whose defeats are not counted keeps its count as it was.
    log.messages.clear();
    deaths.clear();
    Caster().flg |= 0x80;
    Monster(170, 2);
    Hit(kMonster);
    EXPECT_EQ(Caster().mas_m[2], 0u);
    EXPECT_EQ(deaths, (std::vector<std::pair<int, int>>{{kMonster, 10}}));
}

TEST_F(FieldMagicDamage, AnOrdinaryMonsterDiesAndTheCountdownGoesWithThePlayerWhoCastIt) {
    GameWork::EnemyParam& monster = Monster(12, 0);
    Hit(kMonster);
    EXPECT_EQ(monster.p.hp, 0);
    EXPECT_EQ(deaths, (std::vector<std::pair<int, int>>{{kMonster, 1}}));
    EXPECT_EQ(GameWork::Magic::GetInstance().hitResult, 1);

    TestSupport::MessageRecorder log;
    deaths.clear();
    GameWork::PlayerParam& author = GameWork::GetPlayerParam(1);
    author.p.hp = 5;
    author.p.status[1] = 1;
    Caster().p.status[30] = (1 << 4) | 3;
    Hit(1);
    EXPECT_EQ(deaths, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(Caster().p.status[30], 0);
    bool lifted = false;
    for (const auto& m : log.messages)
        lifted = lifted || m.textId == 2373;
    EXPECT_TRUE(lifted);
}

TEST_F(FieldMagicDamage, TheDevilLeavesItsTargetOneHp) {
    Caster().p.type = 8;
    GameWork::PlayerParam& target = GameWork::GetPlayerParam(1);
    target.p.hp = 30;
    target.p.status[1] = 1;
    Hit(1);
    EXPECT_EQ(target.p.hp, 1);
    EXPECT_EQ(deaths, (std::vector<std::pair<int, int>>{{1, 0}}));
}

TEST_F(FieldMagicDamage, ACarriedNitroglycerinTakesOneRollPerHitAndGoesOffForNineThousandNineHundredNinetyNine) {
    // A target tough enough to live through the explosion, so that its pocket stays.
    GameWork::PlayerParam& target = GameWork::GetPlayerParam(1);
    target.p.hp = 15000;
    target.p.max_hp = 15000;
    target.item = {};
    target.item[0] = 52;
    target.item[1] = 52;
    target.n_item = 2;
    for (const auto& [next, goesOff] : std::vector<std::pair<std::uint32_t, bool>>{{9, false}, {8, true}}) {
        SCOPED_TRACE(next);
        deaths.clear();
        int counter = 0;
        FieldItemSupport::Keyboard keyboard;
        GameHarness::beforeFrame = [&keyboard] { keyboard.Frame(); };
        Run(Game::GameBehaviour::MakeCo<Calls>([&counter, next = next](QXFramework::Behaviour::Ptr self) {
            Game::DamageValue = 10;
            // The next CRandom::Rand() returns next.
            CRandom::GetInstance()->SetState({std::int32_t(2 * next), 8});
            GameWork::Magic::GetInstance().CHK_NITORO(0, 1, self);
            counter = 8;
        }));
        GameHarness::beforeFrame = nullptr;
        if (!goesOff) {
            EXPECT_EQ(TestSupport::Random().counter - counter, 1) << "one roll";
            EXPECT_EQ(target.n_item, 2u);
            EXPECT_TRUE(deaths.empty());
            continue;
        }
        EXPECT_EQ(deaths, (std::vector<std::pair<int, int>>{{1, 0}}));
        EXPECT_EQ(target.p.hp, 15000 - 9999);
        EXPECT_EQ(target.n_item, 1u) << "one Nitroglycerin is used up";
        EXPECT_EQ(target.item[0], 52u);
        EXPECT_EQ(Game::DamageValue, 9999);
    }
}

} // namespace FieldMagicDamageTestLocal
