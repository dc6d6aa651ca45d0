// The rules of the spells on goods with scripted draws: what Purse Cutter picks, the stat Vacuum
// drains, the shuffle mode and the symbols that fly, the swaps of Mix-up and Soul Shuffle (who
// takes part, who may take what, the order of the draws, a value nobody can take), and Samaritan's
// cure.
#include "game/rules/RulesFixture.h"
#include "game/rules/SquareChecks.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/GoodsSpellRules.h"
#include "gamework/rules/GoodsSwaps.h"
#include "gamework/rules/ItemTable.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <vector>

namespace GoodsSpellRulesTestLocal {

using namespace GameWork;
using GoodsSpellRules::Stat;

constexpr unsigned kTargeted = 0x08000000u;
constexpr unsigned kActed = 0x10000000u;

// Draws handed out in order; running out is a failure (the rule drew more than the case allows).
class Script {
public:
    explicit Script(std::vector<std::uint32_t> values) : m_values(values.begin(), values.end()) {}
    GoodsSpellRules::Draw Draw() {
        return [this]() -> std::uint32_t {
            ++m_used;
            if (m_values.empty()) {
                ADD_FAILURE() << "one draw more than scripted";
                return 0;
            }
            const std::uint32_t v = m_values.front();
            m_values.pop_front();
            return v;
        };
    }
    int Used() const { return m_used; }
    bool AllUsed() const { return m_values.empty(); }

private:
    std::deque<std::uint32_t> m_values;
    int m_used = 0;
};

class GoodsSpells : public RulesTest::GameFixture {
protected:
    void Pocket(int player, std::vector<unsigned> items, std::vector<unsigned> magic = {}) {
        PlayerParam& p = Player(player);
        p.item = {};
        p.magic = {};
        for (std::size_t i = 0; i < items.size(); ++i)
            p.item[i] = items[i];
        for (std::size_t i = 0; i < magic.size(); ++i)
            p.magic[i] = magic[i];
        p.n_item = unsigned(items.size());
        p.n_magic = unsigned(magic.size());
    }
    // The target list as the shuffle leaves it: -1 struck out; the listed players carry the mark of
    // a landed spell unless they are named in unmarked.
    static void List(std::vector<int> entries) {
        Game::TargetList = {};
        for (std::size_t k = 0; k < entries.size(); ++k)
            Game::TargetList.fighters[k] = entries[k];
        Game::TargetList.count = int(entries.size());
    }
    void Mark(std::vector<int> players) {
        for (const int p : players)
            Player(p).flg |= p == 0 ? kActed : kTargeted;
    }
    std::vector<unsigned> Held(int player, bool magic = false) {
        const PlayerParam& p = Player(player);
        const unsigned n = magic ? p.n_magic : p.n_item;
        std::vector<unsigned> held;
        for (unsigned i = 0; i < n; ++i)
            held.push_back(magic ? p.magic[i] : p.item[i]);
        return held;
    }
};

TEST_F(GoodsSpells, PurseCutterDrawsTheKindUntilItIsNotEmptyAndPicksAmongItsFilledSlots) {
    struct Case {
        unsigned items, magic;
        std::vector<std::uint32_t> draws;
        std::optional<bool> spell;
        unsigned slot;
    };
    const std::vector<Case> cases = {
        {3, 0, {1, 3, 0, 5}, false, 2}, // the odd draws find no field magic and are made again
        {0, 2, {0, 2, 1, 7}, true, 1},
        {2, 4, {1, 6}, true, 2},
        {2, 4, {4, 9}, false, 1},
        {0, 0, {}, std::nullopt, 0},    // nothing held: no draw
        {20, 0, {0, 19}, false, 3},     // a damaged count picks among the 16 slots
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        Player(1).n_item = c.items;
        Player(1).n_magic = c.magic;
        Script script(c.draws);
        const auto cut = GoodsSpellRules::PickPurseCut(Player(1), script.Draw());
        EXPECT_TRUE(script.AllUsed());
        ASSERT_EQ(cut.has_value(), c.spell.has_value());
        if (!cut) continue;
        EXPECT_EQ(cut->magic, *c.spell);
        EXPECT_EQ(cut->slot, c.slot);
    }
}

TEST_F(GoodsSpells, VacuumDrawsOneStatAndTakesAPointOnlyFromTwoOrMore) {
    struct Case {
        std::uint32_t draw;
        Stat stat;
    };
    for (const Case c : {Case{0, Stat::kAttack}, Case{6, Stat::kDefence}, Case{12, Stat::kMagic}, Case{3, Stat::kSpeed},
                         Case{9, Stat::kStamina}}) {
        SCOPED_TRACE(c.draw);
        Script script({c.draw});
        EXPECT_EQ(GoodsSpellRules::DrawVacuumStat(script.Draw()), c.stat);
    }
    // Each stat is its own field, with the stamina in the player record.
    PlayerParam& caster = Player(0);
    PlayerParam& target = Player(1);
    target.p.b_atk = 10;
    target.p.b_def = 20;
    target.p.b_mgc = 30;
    target.p.b_spd = 40;
    target.b_phy = 50;
    EXPECT_EQ(&GoodsSpellRules::StatField(target, Stat::kSpeed), &target.p.b_spd);
    EXPECT_EQ(&GoodsSpellRules::StatField(target, Stat::kMagic), &target.p.b_mgc);
    EXPECT_EQ(&GoodsSpellRules::StatField(target, Stat::kStamina), &target.b_phy);

    struct Drain {
        int before;
        bool taken;
    };
    for (const Drain d : {Drain{2, true}, Drain{9, true}, Drain{1, false}, Drain{0, false}, Drain{-3, false}}) {
        SCOPED_TRACE(d.before);
        target.p.b_def = d.before;
        caster.p.b_def = 7;
        EXPECT_EQ(GoodsSpellRules::DrainStat(caster, target, Stat::kDefence), d.taken);
        EXPECT_EQ(target.p.b_def, d.taken ? d.before - 1 : d.before);
        EXPECT_EQ(caster.p.b_def, d.taken ? 8 : 7);
    }
    EXPECT_EQ(target.p.b_atk, 10) << "only the drawn stat changes";
}

TEST_F(GoodsSpells, TheShuffleModeIsFourThreeAndOneInEightAndSoulShuffleDrawsItToo) {
    const int expected[8] = {0, 0, 0, 0, 1, 1, 1, 2};
    for (std::uint32_t r = 0; r < 16; ++r) {
        SCOPED_TRACE(r);
        Script mixUp({r});
        EXPECT_EQ(GoodsSpellRules::DrawShuffleMode(33, mixUp.Draw()), expected[r % 8]);
        Script soul({r});
        EXPECT_EQ(GoodsSpellRules::DrawShuffleMode(45, soul.Draw()), 3);
        EXPECT_EQ(soul.Used(), 1);
    }
}

TEST_F(GoodsSpells, TheSymbolsOfAPlayerFollowTheModeAndADebitCardShowsItsOwner) {
    // Player 1 (type 3, colour variant 2) holds a Potion, player 1's and player 3's debit cards,
    // Magma, and wears a weapon, armour, a shield and both kinds of magic.
    Player(1).p.type = 3;
    Player(1).paletteIndex = 2;
    Player(3).p.type = 9;
    Player(3).paletteIndex = 1;
    Pocket(0, {1, 61, 63}, {3});
    PlayerParam& p = Player(0);
    p.weapon = 3;
    p.armor = 5;
    p.shield = 2;
    p.p.m_atk = 1;
    p.p.m_def = 1;
    const Goods& goods = Goods::GetInstance();
    const int weapon = goods.GetGoodsIcon(kGoodsWeapon, 3);
    const int armour = goods.GetGoodsIcon(kGoodsArmor, 5);
    // The card of a type of 8 or more shows the type itself.
    const std::vector<int> goodsSymbols = {80, 3 + 2 * 8 + 168, 9, 39};
    const std::vector<int> worn = {weapon, armour, 30, 44, 45};
    const std::vector<int> money(5, 62);
    EXPECT_EQ(GoodsSpellRules::ShuffleSymbols(0, 0), money);
    EXPECT_EQ(GoodsSpellRules::ShuffleSymbols(0, 1), goodsSymbols);
    EXPECT_EQ(GoodsSpellRules::ShuffleSymbols(0, 2), worn);
    std::vector<int> all = money;
    all.insert(all.end(), goodsSymbols.begin(), goodsSymbols.end());
    all.insert(all.end(), worn.begin(), worn.end());
    EXPECT_EQ(GoodsSpellRules::ShuffleSymbols(0, 3), all);

    // Nothing worn shows nothing; a player with nothing shows only money.
    Pocket(2, {});
    EXPECT_EQ(GoodsSpellRules::ShuffleSymbols(2, 3), money);
    EXPECT_TRUE(GoodsSpellRules::ShuffleSymbols(2, 2).empty());
}

TEST_F(GoodsSpells, ADebitCardOfAPlayerWhoIsNotInTheGameShowsTheCardsOwnIcon) {
    state->players.resize(2);
    Pocket(0, {62, 1});
    EXPECT_EQ(GoodsSpellRules::ShuffleSymbols(0, 1), (std::vector<int>{ItemTable[62].mark, 80}));
}

TEST_F(GoodsSpells, MoneyIsHandedOutFromTheLastCollectedAmongMarkedParticipantsOnly) {
    // Player 3 is listed without a mark, position 1 was struck out; player 0 is the caster.
    Player(0).p.money = 100;
    Player(1).p.money = 0;
    Player(2).p.money = 50;
    Player(3).p.money = 77;
    Mark({0, 1, 2});
    List({1, -1, 3, 2, 0});
    // 100: position 1 (struck) and 2 (unmarked) are drawn again, 3 gives it to player 2;
    // 50: player 2 holds money now, position 4 gives it to player 0; 0: player 1.
    Script script({1, 2, 3, 3, 4, 0});
    GoodsSwaps::SwapMoney(script.Draw());
    EXPECT_TRUE(script.AllUsed());
    EXPECT_EQ(Player(0).p.money, 50);
    EXPECT_EQ(Player(1).p.money, 0);
    EXPECT_EQ(Player(2).p.money, 100);
    EXPECT_EQ(Player(3).p.money, 77);
}

TEST_F(GoodsSpells, EquipmentGoesKindByKindToThoseWhoWearNoneOfItAndTheAttackMagicKeepsItsCount) {
    PlayerParam& caster = Player(0);
    PlayerParam& other = Player(1);
    caster.weapon = 3;
    caster.shield = 2;
    caster.p.m_atk = 4;
    caster.p.m_atk_n = 7;
    other.armor = 5;
    other.p.m_def = 1;
    Mark({0, 1});
    List({1, 0});
    // Weapons (3 from the caster, then none): 0 → player 1; player 1 wears one now, so 0 again is
    // drawn anew and 1 gives the caster none. Armour (none, then 5): both to the caster, which
    // still wears none after the first. Shields: 2 to the caster, none to player 1. Attack magic:
    // (4, 7) to player 1, none to the caster. Defence magic: none to player 1, then 1 to player 1.
    Script script({0, 0, 1, 1, 1, 1, 0, 0, 1, 0, 0});
    GoodsSwaps::SwapEquipment(script.Draw());
    EXPECT_TRUE(script.AllUsed());
    EXPECT_EQ(caster.weapon, 0u);
    EXPECT_EQ(caster.armor, 5u);
    EXPECT_EQ(caster.shield, 2u);
    EXPECT_EQ(caster.p.m_atk, 0u);
    EXPECT_EQ(caster.p.m_atk_n, 0);
    EXPECT_EQ(caster.p.m_def, 0u);
    EXPECT_EQ(other.weapon, 3u);
    EXPECT_EQ(other.armor, 0u);
    EXPECT_EQ(other.shield, 0u);
    EXPECT_EQ(other.p.m_atk, 4u);
    EXPECT_EQ(other.p.m_atk_n, 7);
    EXPECT_EQ(other.p.m_def, 1u);
}

TEST_F(GoodsSpells, ItemsStayWithinEachCapacityAndNoneIsLost) {
    // A full pocket of 12 and an empty one of capacity 8, with the game's own draws.
    Pocket(0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    Player(0).m_item = 12;
    Pocket(1, {});
    Player(1).m_item = 8;
    Pocket(2, {13});
    Player(2).m_item = 12;
    Mark({0, 1});
    List({1, 2, 0});
    Player(2).flg = 0; // listed but never reached
    GoodsSwaps::SwapItems();
    std::vector<unsigned> all = Held(0);
    const std::vector<unsigned> taken = Held(1);
    all.insert(all.end(), taken.begin(), taken.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<unsigned>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_LE(Player(0).n_item, 12u);
    EXPECT_LE(Player(1).n_item, 8u);
    EXPECT_EQ(Held(2), std::vector<unsigned>{13});
    for (const int p : {0, 1})
        for (unsigned slot = Player(p).n_item; slot < 16; ++slot)
            EXPECT_EQ(Player(p).item[slot], 0u) << "player " << p << " slot " << slot << ": packed";
}

TEST_F(GoodsSpells, AnItemNobodyCanTakeGoesBackToItsHolderWithoutAnotherDraw) {
    // Player 1 holds 12 items over a capacity of 8, the caster can take 2: ten go out by draws,
    // the last two handed out (the first two collected) go back to player 1.
    Pocket(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    Player(1).m_item = 8;
    Pocket(0, {});
    Player(0).m_item = 2;
    Mark({0, 1});
    List({1, 0});
    // The caster takes items 12 and 11; player 1 items 10 down to 3.
    Script script({1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0});
    GoodsSwaps::SwapItems(script.Draw());
    EXPECT_TRUE(script.AllUsed());
    std::vector<unsigned> caster = Held(0);
    std::sort(caster.begin(), caster.end());
    std::vector<unsigned> kept = Held(1);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(caster, (std::vector<unsigned>{11, 12}));
    EXPECT_EQ(kept, (std::vector<unsigned>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(GoodsSpells, FieldMagicIsSwappedAsTheItemsAre) {
    Pocket(0, {}, {3, 4});
    Player(0).m_magic = 12;
    Pocket(1, {}, {5});
    Player(1).m_magic = 1;
    Mark({0, 1});
    List({1, 0});
    // 4 → player 1 (now full); 3: 0 again, then the caster; 5: the caster.
    Script script({0, 0, 1, 1});
    GoodsSwaps::SwapMagic(script.Draw());
    EXPECT_TRUE(script.AllUsed());
    EXPECT_EQ(Held(1, true), std::vector<unsigned>{4});
    std::vector<unsigned> caster = Held(0, true);
    std::sort(caster.begin(), caster.end());
    EXPECT_EQ(caster, (std::vector<unsigned>{3, 5}));
}

TEST_F(GoodsSpells, EachVillageOfAParticipantIsDrawnForOnItsOwn) {
    for (VILLAGE& v : World().villages)
        v.owner = 4;
    World().villages[0].owner = 0;
    World().villages[1].owner = 0;
    World().villages[2].owner = 1;
    World().villages[3].owner = 2; // its owner was struck out
    World().villages[4].owner = 5; // held by monsters
    Mark({0, 1, 2});
    List({1, -1, 0});
    Script script({1, 2, 0, 0});
    GoodsSwaps::SwapVillages(script.Draw());
    EXPECT_TRUE(script.AllUsed());
    const unsigned owners[5] = {0, 1, 1, 2, 5};
    for (std::size_t v = 0; v < 5; ++v)
        EXPECT_EQ(World().villages[v].owner, owners[v]) << "village " << v;
}

TEST_F(GoodsSpells, SamaritanClearsTheAilmentsCurseAndPossessOnlyAtOneAndFillsTheHp) {
    Param p;
    p.hp = 1;
    p.max_hp = 40;
    for (int& s : p.status)
        s = 3;
    GoodsSpellRules::Cure(p);
    const std::vector<std::size_t> cleared = {1, 2, 3, 5, 6, 7, 8, 11, 12, 13, 19, 22, 24, 28};
    for (std::size_t s = 0; s < p.status.size(); ++s) {
        const bool gone = std::find(cleared.begin(), cleared.end(), s) != cleared.end() && s != 5 && s != 6;
        EXPECT_EQ(p.status[s], gone ? 0 : 3) << "status " << s;
    }
    EXPECT_EQ(p.hp, 40);
    p.status[5] = 1;
    p.status[6] = 1;
    GoodsSpellRules::Cure(p);
    EXPECT_EQ(p.status[5], 0);
    EXPECT_EQ(p.status[6], 0);
}

} // namespace GoodsSpellRulesTestLocal
