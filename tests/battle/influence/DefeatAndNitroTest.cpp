// The last steps of an action: the Nitroglycerin check with its one draw, the restoration of a
// fighter revived by an item (with the restore code the damage rule gave), and the defeat of a
// player character or a monster with its last words and its waits.
#include "battle/influence/InfluenceFixture.h"

#include "battle/influence/Influences.h"
#include "battle/sequences/CoBattleRevive.h"
#include "battle/aftermath/dead/CoBddInitDeadHuman.h"

namespace DefeatAndNitroTestLocal {

using InfluenceTest::Ptr;
using InfluenceTest::kMonster;

class DefeatAndNitroTest : public InfluenceTest::Fixture {
protected:
    void Nitro(Battle::BT_C command, int damage) {
        Run([&](Game::GameBehaviour&, const Ptr& self) { Battle::Influence::NitroCheck(self, command, 1, 0, damage); });
    }
    // Frames the job's sequence takes.
    int Frames(const InfluenceTest::Job& job) {
        Run([](Game::GameBehaviour&, const Ptr&) {}); // the board is entered before counting
        int frames = 0;
        const auto previous = GameHarness::beforeFrame;
        GameHarness::beforeFrame = [&frames, previous] {
            ++frames;
            if (previous) previous();
        };
        Run(job);
        GameHarness::beforeFrame = previous;
        return frames;
    }
};

TEST_F(DefeatAndNitroTest, TheNitroCheck) {
    struct Case {
        const char* name;
        int opponent;
        bool carries;
        std::uint32_t byte;
        Battle::BT_C command;
        int damage, restoreCode, hp;
        int draws;
        bool exploded;
    };
    const std::vector<Case> cases{
        {"byte 51", 1, true, 51, Battle::BT_C_ATTACK, 5, 0, 1, 1, true},
        {"a finisher for 0", 1, true, 0, Battle::BT_C_FINISHER, 0, 0, 30, 1, true},
        {"byte 52", 1, true, 52, Battle::BT_C_ATTACK, 5, 0, 1, 1, false},
        {"no Nitroglycerin", 1, false, 0, Battle::BT_C_ATTACK, 5, 0, 1, 1, false},
        {"a monster", kMonster, false, 0, Battle::BT_C_ATTACK, 5, 0, 1, 0, false},
        {"a miss", 1, true, 0, Battle::BT_C_ATTACK, -1, 0, 1, 0, false},
        {"a spell", 1, true, 0, Battle::BT_C_MAGIC, 5, 0, 1, 0, false},
        {"a revived defender", 1, true, 0, Battle::BT_C_ATTACK, 5, 2, 50, 0, false},
        {"a fallen defender", 1, true, 0, Battle::BT_C_ATTACK, 5, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ready(c.opponent);
        Battle::SetBattleSpeed(0x101);
        Fighter(c.opponent).hp = c.hp;
        if (c.carries) {
            Player(1).item[0] = 1;
            Player(1).item[1] = 52;
            Player(1).n_item = 2;
        }
        Battle::Direction.restoreCode = c.restoreCode;
        NextByteIs(c.byte);
        Nitro(c.command, c.damage);
        EXPECT_EQ(Draws(), c.draws);
        if (c.opponent == 1) {
            EXPECT_EQ(Player(1).p.hp, c.exploded ? 0 : c.hp);
        }
        if (c.carries) {
            EXPECT_EQ(Player(1).n_item, c.exploded ? 1u : 2u);
        }
        EXPECT_EQ(SpeedSetting, c.exploded ? Battle::kBattleSpeed : 0x101);
        EXPECT_TRUE(Shown(c.exploded ? std::vector<int>{516} : std::vector<int>{}));
    }
}

// The explosion's 9999 damage is the damage rule's: a carried Revival brings the holder back.
TEST_F(DefeatAndNitroTest, ARevivalSurvivesTheExplosion) {
    Ready(1);
    Player(1).item = {3, 52};
    Player(1).n_item = 2;
    NextByteIs(0);
    Nitro(Battle::BT_C_ATTACK, 5);
    EXPECT_EQ(Player(1).p.hp, 50);
    EXPECT_EQ(Player(1).n_item, 0u) << "the Nitroglycerin exploded and the Revival was used up";
}

// A fighter revived by an item: the restore code of the damage rule reaches the revival sequence.
TEST_F(DefeatAndNitroTest, ARevivalItemLeadsToTheRestorationWithItsCode) {
    struct Case {
        unsigned item;
        std::uint32_t draw; // the Resurrector breaks on a draw divisible by 6
        int code;
    } cases[] = {{3, 1, 2}, {59, 1, 3}, {59, 6, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Ready(1);
        Player(1).item[0] = c.item;
        Player(1).n_item = 1;
        NextDraws({[&c](std::uint32_t r) { return r % 6 == c.draw % 6; }});
        Run([](Game::GameBehaviour&, const Ptr& self) { Battle::Influence::AtkMgcInflnc(self, 0, 1, 19, 10); });
        ASSERT_EQ(Battle::Direction.restoreCode, c.code);
        EXPECT_EQ(Player(1).p.hp, 50);
        int shownCode = -1;
        Run([&shownCode](Game::GameBehaviour&, const Ptr& self) {
            Battle::Influence::RstrtnDirection(self, 1, Battle::Direction.restoreCode);
            auto revive = std::dynamic_pointer_cast<Battle::CoBattleRevive>(self->GetCoroutines().Top());
            if (revive && revive->Slot() == 1) shownCode = revive->RestoreCode();
        });
        EXPECT_EQ(shownCode, c.code);
    }
}

// A fallen player character: 60 frames whatever the battle speed, then the aftermath's defeat
// sequence. A fallen monster: its last words, then 60 frames divided by the frame divisor.
TEST_F(DefeatAndNitroTest, DefeatWaitsAndLastWords) {
    for (int speed : {Battle::kBattleSpeed, 4}) {
        SCOPED_TRACE(speed);
        Ready(1);
        Player(1).p.hp = 0;
        Battle::SetBattleSpeed(speed);
        bool handedOver = false;
        const int player = Frames([&handedOver](Game::GameBehaviour&, const Ptr& self) {
            Battle::Influence::DeadDirection(self, 1);
            handedOver = std::dynamic_pointer_cast<Battle::CoBddInitDeadHuman>(self->GetCoroutines().Top()) != nullptr;
        });
        EXPECT_FALSE(handedOver) << "the defeat sequence comes after the wait";
        // Slow motion (4) updates the battle every 4th frame: the player's wait is not shortened
        // for it, the monster's is, so that it lasts as long.
        EXPECT_NEAR(player, speed == 4 ? 240 : 60, 8);

        Ready(kMonster);
        Monster().p.hp = 0;
        Battle::SetBattleSpeed(speed);
        const int monster = Frames([](Game::GameBehaviour&, const Ptr& self) { Battle::Influence::DeadDirection(self, 1); });
        EXPECT_NEAR(monster, 60, 8);
        EXPECT_TRUE(Shown({}));
    }

    struct Words {
        unsigned type;
        int story, event;
        std::vector<int> texts;
    };
    const std::vector<Words> words{
        {180, 9, 30, {4673}}, {180, 9, 29, {}}, {180, 8, 40, {}}, {174, 0, 0, {3303, 3304}},
        {178, 0, 0, {2816}},  {12, 9, 30, {}},
    };
    for (const Words& w : words) {
        SCOPED_TRACE(w.type);
        Ready(kMonster);
        Monster().p.type = w.type;
        Monster().p.hp = 0;
        GameWork::World().turn.story = w.story;
        GameWork::World().turn.event = w.event;
        Run([](Game::GameBehaviour&, const Ptr& self) { Battle::Influence::DeadDirection(self, 1); });
        EXPECT_TRUE(Shown(w.texts));
        EXPECT_EQ(Draws(), 0);
    }
}

} // namespace DefeatAndNitroTestLocal
