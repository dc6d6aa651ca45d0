// The single losses of a player, with their exact draws, their messages and when they change the
// game: equipment, a village, a treasure and money after the message has been read; field magic,
// items and the battle magic before it.
#include "gamework/death/DeathSequenceFixture.h"

#include "game/rules/Money.h"
#include "gamework/rules/AttackMagicTable.h"
#include "gamework/rules/ArmorTable.h"
#include "gamework/rules/DefenceMagicTable.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicTable.h"
#include "gamework/rules/ShieldTable.h"
#include "gamework/rules/TreasureTable.h"
#include "gamework/rules/VillageBaseTable.h"
#include "gamework/rules/WeaponTable.h"
#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"
#include "support/ShownCharacters.h"

#include <algorithm>
#include <set>

namespace DeathSequenceLossesTestLocal {

using DeathTest::DrawCheck;
using GameWork::Death;

DrawCheck Below(std::uint32_t range, std::uint32_t below) {
    return [=](std::uint32_t r) { return r % range < below; };
}
DrawCheck NotBelow(std::uint32_t range, std::uint32_t below) {
    return [=](std::uint32_t r) { return r % range >= below; };
}
DrawCheck Any() {
    return [](std::uint32_t) { return true; };
}


// The lost village's message names it as its own texts read: the village name and its size word
// keep their width mode, and no backslash or p of their markup shows.
TEST_F(DeathSequence, TheLostVillageMessageReadsTheNamesMarkup) {
    Ready();
    Village(3).owner = 0;
    Village(3).lv = 1;
    Game::SumVillageValues();
    std::string shown;
    bool proportional = false;
    // The fixture's hand holds the keys every frame; the message is read on top of it.
    const auto hand = GameHarness::beforeFrame;
    GameHarness::beforeFrame = [&] {
        if (hand) hand();
        const auto window = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
        if (!window || !window->GetTextObject() || window->GetTextObject()->GetTokens().empty()) return;
        shown = TestSupport::ShownCharacters(window->GetTextObject());
        proportional = false;
        for (const auto& t : window->GetTextObject()->GetTokens())
            proportional = proportional || t.kind == String::CStringBase::KProp;
    };
    Run([](Game::GameBehaviour& b) { return Death::GetInstance().lose_village(b, 0); });
    GameHarness::beforeFrame = hand;
    ASSERT_TRUE(Shown({2400}));
    const auto bare = [](TextID id) {
        String::CStringBase text(GetText(id), 0, 0, nullptr, nullptr);
        return TestSupport::ShownCharacters(&text);
    };
    ASSERT_FALSE(shown.empty()) << "the message window showed the message";
    EXPECT_EQ(shown.find('\\'), std::string::npos) << shown;
    EXPECT_NE(shown.find(bare(4547 + 3)), std::string::npos) << shown;
    EXPECT_NE(shown.find(bare(4547 + 3) + bare(4544 + 1)), std::string::npos) << shown;
    EXPECT_TRUE(proportional);
}

// The divisor's share rounded toward zero, at least one coin; nothing from an empty or owing purse.
TEST_F(DeathSequence, LoseMoneyTakesTheShareOfTheDivisorAndAtLeastOneCoin) {
    struct Case {
        int money, divisor, left;
        std::string shown; // the amount in the message, "" none
    } cases[] = {{1, 2, 0, "1"},       {3, 2, 2, "1"}, {1001, 2, 501, "500"}, {750, 1, 0, "750"},
                 {0, 1, 0, ""},        {-40, 2, -40, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE("money " + std::to_string(c.money) + " divisor " + std::to_string(c.divisor));
        Ready();
        Player().p.money = c.money;
        Run([&c](Game::GameBehaviour& b) { return Death::GetInstance().lose_money(b, 0, c.divisor, 0); });
        EXPECT_EQ(Player().p.money, c.left);
        EXPECT_EQ(Draws(), 0);
        if (c.shown.empty()) {
            EXPECT_TRUE(Shown({}));
            EXPECT_EQ(Death().lossResult, 0);
            continue;
        }
        ASSERT_TRUE(Shown({2399}));
        EXPECT_EQ(Args(0), "Hero|" + c.shown);
        EXPECT_EQ(log.atMessage[0].money, c.money) << "the money goes once the message has been read";
        EXPECT_EQ(Death().lossResult, -1);
    }
}

// One kind among those held, by one draw in kind order: one piece, or the whole stack with its
// count in the message; the flag bit stays, and taking one piece marks entry 93.
TEST_F(DeathSequence, LoseTreasureTakesOnePieceOrTheWholeStackOfTheDrawnKind) {
    const std::string ring = GetText(GameWork::TreasureTable[4].name);
    const std::string cup = GetText(GameWork::TreasureTable[9].name);
    struct Case {
        int all;
        std::uint32_t pick; // among the two kinds held
        unsigned entry4, entry9, entry93;
        std::string args;
    } cases[] = {
        {0, 0, 0x80 | 4, 1, 0x80, "Hero|" + ring},
        {0, 1, 0x80 | 5, 0, 0x80, "Hero|" + cup},
        {1, 0, 0x80, 1, 0, "Hero|" + ring + "|5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("all " + std::to_string(c.all) + " pick " + std::to_string(c.pick));
        Ready();
        Player().trs[4] = 0x80 | 5;
        Player().trs[9] = 1;
        Player().trs[11] = 0x80; // flag only: not held
        NextDraws({[&c](std::uint32_t r) { return r % 2 == c.pick; }});
        Run([&c](Game::GameBehaviour& b) { return Death::GetInstance().lose_treasure(b, 0, 0, c.all); });
        EXPECT_EQ(Player().trs[4], c.entry4);
        EXPECT_EQ(Player().trs[9], c.entry9);
        EXPECT_EQ(Player().trs[11], 0x80u);
        EXPECT_EQ(Player().trs[93], c.entry93);
        EXPECT_EQ(Draws(), 1);
        ASSERT_TRUE(Shown({c.all == 0 ? 2396 : 2402}));
        EXPECT_EQ(Args(0), c.args);
        EXPECT_EQ(log.atMessage[0].trs[4], 0x80u | 5) << "taken once the message has been read";
        EXPECT_EQ(Death().lossResult, -1);
    }

    Ready();
    Player().trs[11] = 0x80;
    Run([](Game::GameBehaviour& b) { return Death::GetInstance().lose_treasure(b, 0, 0, 1); });
    EXPECT_EQ(Draws(), 0);
    EXPECT_TRUE(Shown({}));
    EXPECT_EQ(Death().lossResult, 0);
}

// The language that writes the count first gets the count before the treasure's name.
TEST_F(DeathSequence, LoseTreasureStackPutsTheCountFirstForLanguageThree) {
    const int language = CurrentLanguage;
    CurrentLanguage = 3;
    Ready();
    Player().trs[4] = 7;
    Run([](Game::GameBehaviour& b) { return Death::GetInstance().lose_treasure(b, 0, 0, 1); });
    const std::string ring = GetText(GameWork::TreasureTable[4].name);
    const std::string text = GetText(2402);
    CurrentLanguage = language;
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].text, text);
    EXPECT_EQ(Args(0), "Hero|7|" + ring);
}

// One owned village by a signed draw in village order; it goes back to nobody at level 0 with its
// base values, and the area totals are summed again.
TEST_F(DeathSequence, LoseVillageReturnsTheDrawnVillageToItsBaseValues) {
    for (std::uint32_t pick : {0u, 1u}) {
        SCOPED_TRACE(pick);
        Ready();
        const int owned[] = {3, 10};
        for (int v : owned) {
            Village(v).owner = 0;
            Village(v).lv = 2;
            Village(v).income = 9999;
            Village(v).next = 99999;
            Village(v).total = 40000;
            Village(v).continent = 1;
        }
        Village(5).owner = 1; // another player's
        Game::SumVillageValues();
        ASSERT_EQ(GameWork::World().banks[1].total[0], 80000);
        NextDraws({[pick](std::uint32_t r) { return r % 2 == pick; }});
        Run([](Game::GameBehaviour& b) { return Death::GetInstance().lose_village(b, 0); });

        const int lost = owned[pick];
        const int kept = owned[1 - pick];
        EXPECT_EQ(Village(lost).owner, 4u);
        EXPECT_EQ(Village(lost).lv, 0u);
        EXPECT_EQ(Village(lost).income, GameWork::VillageBaseTable[std::size_t(lost)].income);
        EXPECT_EQ(Village(lost).next, GameWork::VillageBaseTable[std::size_t(lost)].next);
        EXPECT_EQ(Village(kept).owner, 0u);
        EXPECT_EQ(Village(kept).income, 9999);
        EXPECT_EQ(Village(5).owner, 1u);
        EXPECT_EQ(GameWork::World().banks[1].total[0], 40000);
        EXPECT_EQ(Draws(), 1);
        ASSERT_TRUE(Shown({2400}));
        EXPECT_EQ(Args(0), std::string("Hero|") + GetText(4547 + lost) + "|" + GetText(4546));
        EXPECT_EQ(log.atMessage[0].owners[std::size_t(lost)], 0u) << "taken once the message has been read";
        EXPECT_EQ(Death().lossResult, -1);
    }

    Ready();
    Village(5).owner = 1;
    Run([](Game::GameBehaviour& b) { return Death::GetInstance().lose_village(b, 0); });
    EXPECT_EQ(Draws(), 0);
    EXPECT_TRUE(Shown({}));
    EXPECT_EQ(Death().lossResult, 0);
}

// Up to count pieces, one draw each among the held slots, until the list is empty; all named in one
// message, after the list has changed.
TEST_F(DeathSequence, LoseMagicAndItemsTakeUpToCountPiecesByOneDrawEach) {
    const int magicA = 3, magicB = 7;
    Ready();
    Player().magic[0] = unsigned(magicA);
    Player().magic[1] = unsigned(magicB);
    Player().n_magic = 2;
    Run([](Game::GameBehaviour& b) { return Death::GetInstance().lose_magic(b, 0, 3, 0); });
    EXPECT_EQ(Player().n_magic, 0u);
    EXPECT_EQ(Player().magic[0], 0u);
    EXPECT_EQ(Draws(), 2) << "the third piece finds the list empty and draws nothing";
    EXPECT_EQ(Death().lossResult, 2);
    ASSERT_TRUE(Shown({2397}));
    const std::set<std::string> names{log.messages[0].args.at(1).value, log.messages[0].args.at(2).value};
    EXPECT_EQ(names, (std::set<std::string>{GetText(GameWork::MagicTable[magicA].name),
                                            GetText(GameWork::MagicTable[magicB].name)}));
    EXPECT_EQ(log.atMessage[0].nMagic, 0u) << "field magic goes before its message";

    // One item of three: the slot of the draw among the sorted list.
    Ready();
    Player().item[0] = 1;
    Player().item[1] = 5;
    Player().item[2] = 9;
    GameWork::Goods::GetInstance().SortItems(0);
    ASSERT_EQ(Player().n_item, 3u);
    const auto before = Player().item;
    const unsigned taken = before[Peek(1)[0] % 3];
    Run([](Game::GameBehaviour& b) { return Death::GetInstance().lose_item(b, 0, 1, 0); });
    EXPECT_EQ(Player().n_item, 2u);
    EXPECT_EQ(Draws(), 1);
    EXPECT_EQ(Death().lossResult, 1);
    ASSERT_TRUE(Shown({2396}));
    EXPECT_EQ(Args(0), std::string("Hero|") + GetText(GameWork::ItemTable[taken].name));
    for (unsigned id : before) {
        if (id == 0 || id == taken) continue;
        EXPECT_NE(std::find(Player().item.begin(), Player().item.end(), id), Player().item.end()) << id;
    }

    // Three items of three: message 2398; nothing held: no draw and no message.
    Ready();
    Player().item[0] = 1;
    Player().item[1] = 5;
    Player().item[2] = 9;
    Player().n_item = 3;
    Run([](Game::GameBehaviour& b) { return Death::GetInstance().lose_item(b, 0, 3, 0); });
    EXPECT_EQ(Draws(), 3);
    EXPECT_TRUE(Shown({2398}));
    EXPECT_EQ(Death().lossResult, 3);

    Ready();
    Run([](Game::GameBehaviour& b) { return Death::GetInstance().lose_item(b, 0, 3, 0); });
    EXPECT_EQ(Draws(), 0);
    EXPECT_TRUE(Shown({}));
    EXPECT_EQ(Death().lossResult, 0);
}

// Weapon, armour and shield are offered in turn by one draw each; when none goes, a fourth draw is
// made all the same and the battle magic goes.
TEST_F(DeathSequence, LoseArmsOffersWeaponArmourShieldThenTheBattleMagicAfterAFourthDraw) {
    const int weapon = 3, armor = 2, shield = 4, atk = 5, def = 6;
    const std::string weaponName = GetText(GameWork::WeaponTable[weapon].name);
    const std::string armorName = GetText(GameWork::ArmorTable[armor].name);
    const std::string shieldName = GetText(GameWork::ShieldTable[shield].name);
    const std::string atkName = GetText(GameWork::AttackMagicTable[atk].name);
    const std::string defName = GetText(GameWork::DefenceMagicTable[def].name);
    struct Case {
        const char* what;
        bool weapon, armor, shield, atk, def;
        std::vector<DrawCheck> draws;
        int drawn;
        std::vector<int> shown;
        std::string args;
    } cases[] = {
        {"weapon first", true, true, true, true, true, {Below(10, 2)}, 1, {2396}, "Hero|" + weaponName},
        {"armour when the weapon's draw fails", true, true, true, false, false, {NotBelow(10, 2), Below(8, 2)}, 2,
         {2396}, "Hero|" + armorName},
        {"armour when no weapon is worn", false, true, false, false, false, {Below(10, 2), Below(8, 2)}, 2,
         {2396}, "Hero|" + armorName},
        {"shield on the third draw", true, false, true, false, false, {NotBelow(10, 2), Below(8, 2), Below(6, 2)}, 3,
         {2396}, "Hero|" + shieldName},
        {"attack magic after three draws", false, false, false, true, false, {Below(10, 2), Below(8, 2), Below(6, 2)},
         4, {2396}, "Hero|" + atkName},
        {"both battle magics", true, false, false, true, true, {NotBelow(10, 2), Any(), NotBelow(6, 2)}, 4, {2397},
         "Hero|" + atkName + "|" + defName},
        {"nothing worn", false, false, false, false, false, {Any()}, 4, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ready();
        GameWork::PlayerParam& p = Player();
        p.weapon = c.weapon ? weapon : 0;
        p.armor = c.armor ? armor : 0;
        p.shield = c.shield ? shield : 0;
        p.p.m_atk = c.atk ? atk : 0;
        p.p.m_atk_n = c.atk ? 5 : 0;
        p.p.m_def = c.def ? def : 0;
        const GameWork::PlayerParam start = p;
        NextDraws(c.draws);
        Run([](Game::GameBehaviour& b) { return Death::GetInstance().lose_arms(b, 0); });
        EXPECT_EQ(Draws(), c.drawn);
        ASSERT_TRUE(Shown(c.shown));
        if (c.shown.empty()) {
            EXPECT_EQ(Death().lossResult, 0);
            continue;
        }
        EXPECT_EQ(Args(0), c.args);
        EXPECT_EQ(Death().lossResult, -1);
        const DeathTest::Snapshot& at = log.atMessage[0];
        if (c.drawn < 4) {
            // Exactly one piece went, after its message.
            const int gone = (start.weapon != p.weapon) + (start.armor != p.armor) + (start.shield != p.shield);
            EXPECT_EQ(gone, 1);
            EXPECT_EQ(at.weapon, start.weapon);
            EXPECT_EQ(at.armor, start.armor);
            EXPECT_EQ(at.shield, start.shield);
            EXPECT_EQ(p.p.m_atk, start.p.m_atk);
        } else {
            EXPECT_EQ(p.p.m_atk, 0u);
            EXPECT_EQ(p.p.m_atk_n, 0);
            EXPECT_EQ(p.p.m_def, 0u);
            EXPECT_EQ(p.weapon, start.weapon);
            EXPECT_EQ(at.mAtk, 0u) << "the battle magic goes before its message";
            EXPECT_EQ(at.mDef, 0u);
        }
    }
}

} // namespace DeathSequenceLossesTestLocal
