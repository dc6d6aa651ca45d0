// The disabled-command masks of the two sides, worked out by hand: the status part for the acting
// and the defending side, the no-surrender cases, what the plates take away (no magic, no uses, no
// skill, no defence magic), the one draw of a possessed acting fighter, and the magic counter.
#include "battle/rules/BattleFixture.h"

#include "battle/rules/choice/CommandMasks.h"
#include "battle/rules/choice/CommandPlateTables.h"
#include "foundation/records/Pev.h"

#include <functional>
#include <string>

namespace CommandMasksTestLocal {

using BattleTest::BattleFixture;

// Checks the four-bit masks that ComputeCommandMasks writes to disabledCommands, where bit n takes
// away command n: 0 leaves every command and 15 leaves none. What a bit costs depends on the role:
// bit 0 is attack magic for the acting side and defence magic for the defending one, bit 3 the
// skill or surrender. Side0Mask and Side1Mask give the two sides opposite roles, build the masks
// and return one of them, while the tests change the fighters in between. A separate test covers
// the digits of the magic counter. The constants here are indices into a fighter's status array.
constexpr int kSleep = 1, kPossession = 6, kNoSurrender = 14;

// The set-up leaves player 0 with no command disabled in either role, so any bit in a test's mask
// comes from what that test changed.
class BattleChoiceCommand : public BattleFixture {
protected:
    BattleChoiceCommand() {
        // Player 0 of class 0 (special skill 1) with attack magic 1 (3 uses) and defence magic 1,
        // against monster fighter 4 of row 10.
        GameWork::PlayerParam& p = Player(0);
        // Class 0 has a skill, and both kinds of magic are present with uses left. Without one of
        // these, bit 3 or bit 0 would turn up in the masks of unrelated cases.
        p.p.type = 0;
        p.p.m_atk = 1;
        p.p.m_atk_n = 3;
        p.p.m_def = 1;
        MakeEnemy(4);
        Enemy(4).p.type = 10;
        Enemy(4).rank = 0;
        Fill(0, 0);
        Fill(1, 4);
        // Stage 18, like monster row 10 and rank 0 above, allows surrender. On stage 10 bit 3
        // would be set in the defending masks.
        Battle::State().stage = 18;
    }
    GameWork::Param& Me() { return Player(0).p; }
    // Side 0's mask as it acts (defending = 0) or defends (1).
    int Side0Mask(int defending) {
        Battle::GetSide(0).defending = std::uint8_t(defending);
        // The other side gets the opposite role, 0 to 1 and 1 to 0, so the argument must be 0 or
        // 1.
        Battle::GetSide(1).defending = std::uint8_t(defending ^ 1);
        // One call builds the masks of both sides, so draws made for the side that is not returned
        // are counted too.
        Battle::ComputeCommandMasks();
        return Battle::GetSide(0).disabledCommands;
    }
    int Side1Mask(int defending) {
        Battle::GetSide(1).defending = std::uint8_t(defending);
        Battle::GetSide(0).defending = std::uint8_t(defending ^ 1);
        Battle::ComputeCommandMasks();
        return Battle::GetSide(1).disabledCommands;
    }
};

// A status is judged once in each role, since the same one can cost different commands: fright
// gives 8 when acting (command 3 only) and 7 when defending (commands 0 to 2).
struct StatusCase {
    const char* what;
    std::function<void(GameWork::Param&)> set;
    int offence;
    int defence;
};

// Statuses that hold together add their bits: frightened and sealed is 8 | 1 = 9 when acting,
// charmed and frightened is 2 | 7 = 7 when defending.
TEST_F(BattleChoiceCommand, TheStatusesOfTheMainFighterDisableCommandsByItsRole) {
    const StatusCase cases[] = {
        {"no status", [](GameWork::Param&) {}, 0, 0},
        {"asleep", [](GameWork::Param& p) { p.status[kSleep] = 1; }, 15, 15},
        {"petrified", [](GameWork::Param& p) { p.bt_stat.stone = 2; }, 15, 15},
        {"stopped", [](GameWork::Param& p) { p.bt_stat.stop = 1; }, 15, 15},
        {"frightened", [](GameWork::Param& p) { p.bt_stat.panic = 1; }, 8, 7},
        {"charmed", [](GameWork::Param& p) { p.bt_stat.charm = 1; }, 15, 2},
        {"attack magic sealed", [](GameWork::Param& p) { p.bt_stat.am_seal = true; }, 1, 0},
        {"defence magic sealed", [](GameWork::Param& p) { p.bt_stat.dm_seal = true; }, 0, 1},
        {"war cry", [](GameWork::Param& p) { p.bt_stat.warcry = 1; }, 1, 1},
        {"frightened and sealed",
         [](GameWork::Param& p) {
             p.bt_stat.panic = 1;
             p.bt_stat.am_seal = true;
         },
         9, 7},
        {"charmed and frightened",
         [](GameWork::Param& p) {
             p.bt_stat.charm = 1;
             p.bt_stat.panic = 1;
         },
         15, 7},
        {"status entry 14", [](GameWork::Param& p) { p.status[kNoSurrender] = 1; }, 0, 8},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fighter without statuses; otherwise the bits of earlier cases
        // would pile up in the later masks.
        Me().status = {};
        Me().status[29] = -1;
        Me().bt_stat = GameWork::BT_STAT();
        c.set(Me());
        // A draw of 0 is the kind that costs a possessed fighter all its commands, so a draw made
        // by mistake would show in the mask as well as in the count.
        NextRandIs(0);
        EXPECT_EQ(Side0Mask(0), c.offence);
        EXPECT_EQ(Side0Mask(1), c.defence);
        EXPECT_EQ(Draws(), 0) << "only possession draws";
    }
}

// Only the low byte of the draw counts: 0x100 + 63 acts like 63 and gives 15. Values up to 63 are
// a quarter of the 256, and 64 is the first that leaves the commands alone.
TEST_F(BattleChoiceCommand, APossessedActingFighterDrawsOnceAndDoesNothingOnAQuarter) {
    Me().status[kPossession] = 1;
    const struct {
        std::uint32_t value;
        int mask;
    } cases[] = {{63, 15}, {0x100 + 63, 15}, {64, 0}, {255, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        NextRandIs(c.value);
        EXPECT_EQ(Side0Mask(0), c.mask);
        EXPECT_EQ(Draws(), 1);
    }
    // Defending, or already charmed, it draws nothing.
    NextRandIs(0);
    EXPECT_EQ(Side0Mask(1), 0);
    Me().bt_stat.charm = 1;
    // Charm alone already gives 15 to the acting side, so the possession draw is skipped; the
    // count below covers this call and the defending one before it.
    EXPECT_EQ(Side0Mask(0), 15);
    EXPECT_EQ(Draws(), 0);
}

TEST_F(BattleChoiceCommand, SurrenderIsForbiddenByStageRowClassOrRank) {
    const struct {
        const char* what;
        int stage;
        unsigned monsterRow;
        int rank;
        int mask;
    } monsters[] = {
        {"plain monster", 18, 10, 0, 0}, {"stage 10", 10, 10, 0, 8}, {"monster row 176", 18, 176, 0, 8},
        {"rank 1", 18, 10, 1, 8},        {"rank 5", 18, 10, 5, 0},   {"rank 6", 18, 10, 6, 8},
    };
    for (const auto& c : monsters) {
        SCOPED_TRACE(c.what);
        Battle::State().stage = c.stage;
        Enemy(4).p.type = c.monsterRow;
        Enemy(4).rank = c.rank;
        // The monster defends (its row has no defence magic: command 0 is gone too).
        const int mask = Side1Mask(1) & ~1;
        EXPECT_EQ(mask, c.mask);
        // IsSurrenderForbidden answers for the stage and the monster row but not for the rank:
        // with rank 1 the mask is 8 while this function still returns false.
        EXPECT_EQ(Battle::IsSurrenderForbidden(), c.stage == 10 || c.monsterRow == 176);
    }
    // Two players: either of class 8 forbids surrender; players of other classes may surrender.
    Battle::State().stage = 18;
    // Player 1 needs defence magic here, or bit 0 would appear in side 1's mask next to the
    // surrender bit.
    Player(1).p.m_def = 1;
    Fill(1, 1);
    // One fighter of class 8 is enough, and it forbids surrender to both sides, whichever of them
    // defends.
    for (const auto& [mine, theirs, mask] : {std::array<unsigned, 3>{0, 0, 0}, {8, 0, 8}, {0, 8, 8}}) {
        Player(0).p.type = mine;
        Player(1).p.type = theirs;
        EXPECT_EQ(Side1Mask(1), int(mask)) << mine << " against " << theirs;
        EXPECT_EQ(Side0Mask(1), int(mask)) << mine << " against " << theirs;
    }
}

TEST_F(BattleChoiceCommand, ThePlatesTakeAwayMagicWithoutUsesAndAMissingSkill) {
    const struct {
        const char* what;
        unsigned magic;
        int uses;
        unsigned type;
        int mask;
    } cases[] = {
        {"magic and skill", 1, 3, 0, 0},      {"no magic", 0, 3, 0, 1}, {"no uses", 1, 0, 0, 1},
        {"class 8 has no skill", 1, 3, 8, 8}, {"neither", 0, 0, 8, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Me().m_atk = c.magic;
        Me().m_atk_n = c.uses;
        Me().type = c.type;
        EXPECT_EQ(Side0Mask(0), c.mask);
        // No status is set in this test, so the plates' part alone must equal the whole mask. Side
        // 0 is still acting from the line above.
        EXPECT_EQ(Battle::PlateCommandMask(0), c.mask);
    }
    // Defending, only the defence magic counts.
    Me().m_def = 0;
    // The last case left player 0 in class 8 without attack magic, yet the mask is only 1. The
    // missing skill and attack magic do not count in defence, and class 8 does not forbid
    // surrender against a monster.
    EXPECT_EQ(Side0Mask(1), 1);
}

TEST_F(BattleChoiceCommand, TheUnionMagicCountsWithThePartnersUses) {
    // Player 1 beside player 0: the side casts while both have uses.
    Player(1).p.m_atk = 4;
    Player(1).p.m_atk_n = 0;
    Me().m_atk_n = 0;
    // Slot 2 stands beside slot 0 on side 0, and partnerPresent[0] marks that side as having a
    // partner.
    Fill(2, 1);
    Battle::State().partnerPresent[0] = 1;
    // The player's own uses come first: at 0 the magic command is gone.
    EXPECT_EQ(Side0Mask(0), 1) << "without own uses, whatever the partner has";
    Me().m_atk_n = 5;
    EXPECT_EQ(Side0Mask(0), 0) << "the partner without uses: own magic";
    Player(1).p.m_atk_n = 2;
    EXPECT_EQ(Side0Mask(0), 0);
    int magic = 0, uses = 0;
    Battle::GetSideAttackMagic(0, &magic, &uses);
    // Magic 1 of player 0 and magic 4 of player 1 join into magic 31. Its count is the partner's
    // 2, not the player's own 5.
    EXPECT_EQ(magic, 31);
    EXPECT_EQ(uses, 2);
}

TEST_F(BattleChoiceCommand, ForcedSurrenderIsClearedWhenTheMasksAreBuilt) {
    Battle::GetSide(0).forcedSurrender = 1;
    Battle::GetSide(1).forcedSurrender = 1;
    // The old mask of 15 must not survive. Bits that were merely added to it would leave 15 where
    // 1 is expected below.
    Battle::GetSide(1).disabledCommands = 15;
    Side0Mask(0);
    EXPECT_EQ(Battle::GetSide(0).forcedSurrender, 0);
    EXPECT_EQ(Battle::GetSide(1).forcedSurrender, 0);
    // The monster of row 10 defends: it has no defence magic.
    EXPECT_EQ(Battle::GetSide(1).disabledCommands, 1);
}

// A digit d is shown as picture 10 + d, so 42 gives {14, 12}; a single digit leaves the second
// place at -1. Counts above 99 stay at 99. Unlimited magic shows 99 as well, except that 0 uses
// still shows 0.
TEST(BattleChoiceCounter, TheMagicCounterShowsTwoDigitsAtMost) {
    const struct {
        int uses;
        bool unlimited;
        int shown;
        std::array<std::int32_t, 2> pictures;
    } cases[] = {
        {0, false, 0, {10, -1}},   {0, true, 0, {10, -1}},     {3, false, 3, {13, -1}},
        {9, false, 9, {19, -1}},   {10, false, 10, {11, 10}},  {42, false, 42, {14, 12}},
        {99, false, 99, {19, 19}}, {100, false, 99, {19, 19}}, {3, true, 99, {19, 19}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.uses << (c.unlimited ? " unlimited" : ""));
        EXPECT_EQ(Battle::ShownMagicCount(c.uses, c.unlimited), c.shown);
        EXPECT_EQ(Battle::MagicCounterPictures(c.shown), c.pictures);
    }
}

} // namespace CommandMasksTestLocal
