// The weapon shop on the running board, visited through the real CoShop: a person at the pad buys
// with and without a trade-in, by cash and by card, is refused for a cursed piece, reads the
// comparison under the cursor, sells items and equipment, and attacks (online too, losing the
// connection in the bout); the computer's menu choice follows its wishes.
#include "game/BoardOnlineFixture.h"
#include "shop/ShopFixture.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"
#include "support/ShownCharacters.h"

#include "foundation/core/Service.h"
#include "foundation/records/Est.h"
#include "foundation/save/AchievementStore.h"
#include "foundation/save/Achievements.h"
#include "foundation/text/GameText.h"
#include "foundation/text/TextOverride.h"
#include "framework/window/VariousWindow.h"
#include "game/menu/MenuWork.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Fighters.h"
#include "gamework/cpu/CpuWork.h"
#include "gamework/goods/GoodsHelp.h"
#include "gamework/goods/GoodsHelpLog.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/ItemTable.h"
#include "graphics_core/2d/UIPad.h"
#include "kernel/file/Settings.h"
#include "net/QXMatching.h"
#include "net/SyncWait.h"
#include "random/CRandom.h"
#include "screen/CFont.h"
#include "shop/ShopMakers.h"
#include "shop/arms/ShopArms.h"
#include "support/TempDir.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace WeaponShopTestLocal {

using TestSupport::BoardRecord;
using TestSupport::DrawsFrom;

constexpr std::uint32_t D = 0x10, C = 0x20, Right = 0x8, Down = 0x2;
constexpr std::uint32_t kHand0 = 0x80;
// A press comes when the screen has been still this many frames, and again after kRetry frames
// when nothing took it.
constexpr int kStill = 12;
constexpr int kRetry = 40;

using TestSupport::ShownCharacters;

// The comparison window's lines, joined by '|'.
std::string ComparisonText() {
    std::string out;
    if (auto window = QXFramework::Behaviour::GetVariousWindow(4))
        for (const auto& item : window->GetTexts())
            out += (out.empty() ? "" : "|") + ShownCharacters(item.text.get());
    return out;
}

class WeaponShop : public ShopSceneTest {
protected:
    WeaponShop()
        : m_auto(Game::AutoInputFlag), m_language(CurrentLanguage), m_speed(GameWork::EstInstance().m_msgSpeed),
          m_exchange(Kernel::Settings::ExchangeAB), m_swap(QX2D::UIPad::GetGlyphSwap()) {
        GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
    }
    ~WeaponShop() override {
        Game::AutoInputFlag = m_auto;
        CurrentLanguage = m_language;
        GameWork::EstInstance().m_msgSpeed = m_speed;
        Kernel::Settings::ExchangeAB = m_exchange;
        QX2D::UIPad::SetGlyphSwap(m_swap);
        GameWork::CpuWorkBlock.armsStockWish = GameWork::CpuWorkBlock.armsBrowseWish = 0;
    }
    static GameWork::PlayerParam& Player(int n) { return GameWork::GetPlayerParam(n); }

    // A human customer (player 0, pad 4) on a plain weekday, without equipment or goods.
    void EnterHuman() {
        EnterWith(BoardRecord().Human(4).Computer(1));
        GameWork::World().currentPlayer = 0;
        GameWork::World().turn.day = 1;
        GameWork::World().turn.w_event = 0;
        Game::AutoInputFlag = 0;
        GameWork::PlayerParam& p = Player(0);
        p.weapon = p.armor = p.shield = 0;
        p.p.m_atk = p.p.m_def = 0;
        p.item.fill(0);
        p.magic.fill(0);
        p.n_item = p.n_magic = 0;
        p.p.money = 0;
        p.savings = 0;
    }

    // What shows that a press was taken: the shop's coroutines, their resume points, the messages
    // shown, the list cursor and the panel cursor's place.
    std::string Signature() const {
        std::string sig;
        if (m_shop) sig += ShopTest::StackSignature(*m_shop) + std::to_string(ShopTest::XOf(m_shop->GetObject(10))) + " ";
        return sig + std::to_string(messages.messages.size()) + " " + ShopTest::ListCursorSignature();
    }
    bool WaitsForInput() const { return m_shop && ShopTest::WaitsForInput(*m_shop); }
    // Presses the buttons of plan one at a time, as a person would: each once the screen has been
    // still for a moment, and again when nothing took it; then tail the same way. each runs first
    // in every frame; a non-zero answer is pressed at once instead.
    void Fly(std::deque<std::uint32_t> plan, std::function<std::uint32_t()> each = nullptr, std::uint32_t tail = 0) {
        GameHarness::beforeFrame = [this, plan = std::move(plan), each, tail, still = 0, pending = 0u,
                                    waited = 0, sig = std::string()]() mutable {
            ++frame;
            Gamepad::Words& words = GamepadInstance().Slot(4);
            words.hold = words.trigger = words.repeat = 0;
            std::uint32_t press = each ? each() : 0;
            const std::string now = Signature();
            if (press != 0) {
                pending = 0;
                still = 0;
            } else if (pending != 0) {
                // A press not taken yet: again after a while.
                if (now != sig) {
                    pending = 0;
                    still = 0;
                } else if (++waited >= kRetry) {
                    press = pending;
                    waited = 0;
                }
            } else if (now == sig && WaitsForInput()) {
                if (++still >= kStill) {
                    if (!plan.empty()) {
                        press = plan.front();
                        plan.pop_front();
                    } else {
                        press = tail;
                    }
                    pending = press;
                    waited = 0;
                }
            } else {
                still = 0;
            }
            sig = now;
            if (press == 0) return;
            words.hold = words.trigger = words.repeat = press;
        };
    }
    // Opens weapon shop number and runs the visit to its end.
    std::shared_ptr<Shop::ShopArms> Visit(int number = 0, int budget = 5000) {
        auto shop = Shop::ShopArms::Create(number);
        m_shop = shop;
        EXPECT_NE(shop, nullptr);
        if (!shop) return shop;
        Open(shop);
        EXPECT_TRUE(RunVisit(budget));
        GameHarness::beforeFrame = nullptr;
        return shop;
    }
    std::vector<int> Shown() const {
        std::vector<int> ids;
        for (const auto& m : messages.messages)
            ids.push_back(m.textId);
        return ids;
    }
    bool WasShown(int id) const {
        const auto ids = Shown();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    TestSupport::MessageRecorder messages;
    std::shared_ptr<Shop::ShopArms> m_shop;

private:
    std::int32_t m_auto;
    int m_language;
    GameWork::Est::Speed m_speed;
    std::int32_t m_exchange;
    bool m_swap;
};

// Weapon shop 0 sells Steak Knife (450, attack 4) in row 0; the worn Cheap Sword (40) trades in at
// 20. With cash the trade-in counts in the check (430 is enough, 429 not); with the card (585 =
// 450 x 1.3) it does not, but it is paid into the cash either way.
TEST_F(WeaponShop, TheTradeInHelpsCashButNotACardAndIsAlwaysPaidIntoTheCash) {
    struct Case {
        bool card;
        int money, savings;
        bool bought;
        int moneyAfter, savingsAfter;
    };
    for (const Case& c : std::vector<Case>{
             {false, 430, 0, true, 0, 0},
             {false, 429, 0, false, 429, 0},
             {true, 0, 585, true, 20, 0},
             {true, 0, 584, false, 0, 584},
         }) {
        SCOPED_TRACE(std::string(c.card ? "card " : "cash ") + std::to_string(c.money + c.savings));
        EnterHuman();
        messages.messages.clear();
        GameWork::PlayerParam& p = Player(0);
        p.weapon = 1;
        p.p.money = c.money;
        p.savings = c.savings;
        if (c.card) {
            p.item[0] = 60;
            p.n_item = 1;
        }
        std::string afterPurchase;
        // Welcome, buy, [card row, surcharge], the prompt, row 0, yes, close the list, the cancel
        // that moves to the leave panel, leave.
        std::deque<std::uint32_t> plan = {D, D};
        if (c.card) plan.insert(plan.end(), {Down, D, D});
        plan.insert(plan.end(), {D, D, D, C, C, D});
        Fly(plan, [&] {
            if (GameWork::GetPlayerParam(0).weapon == 2 && afterPurchase.empty()) afterPurchase = ComparisonText();
            return 0u;
        });
        Visit();
        EXPECT_EQ(p.weapon, c.bought ? 2u : 1u);
        EXPECT_EQ(p.p.money, c.moneyAfter);
        EXPECT_EQ(p.savings, c.savingsAfter);
        EXPECT_EQ(WasShown(31), !c.bought) << "not enough money";
        EXPECT_EQ(WasShown(16), c.bought) << "the trade-in question";
        if (c.bought) {
            Game::CalcFighterParam(0);
            const std::string atk = std::to_string(p.p.atk);
            EXPECT_EQ(afterPurchase, "Attack" + atk + ">" + atk + "|0") << "the new value on both sides";
        }
        LeaveBoard();
    }
}

TEST_F(WeaponShop, TheTradeInQuestionNamesThePieceAndItsValueInTheOrderOfTheTextShown) {
    struct Case {
        int language;
        // Whether the language has a question of its own (else the English one stands in).
        bool ownText;
        bool valueFirst;
    };
    for (const Case c : {Case{1, true, false}, Case{3, true, true}, Case{3, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.language << (c.ownText ? " with its own text" : " in English"));
        std::optional<TextOverride> own;
        if (c.ownText && c.language != 1) own.emplace(16, "\\p%2c%d%0cG %2c%s%0c?", c.language);
        EnterHuman();
        messages.messages.clear();
        CurrentLanguage = c.language;
        Player(0).weapon = 1;
        Player(0).p.money = 5000;
        Fly({D, D, D, D, C, C, C, D});
        Visit();
        const auto it = std::find_if(messages.messages.begin(), messages.messages.end(),
                                     [](const Game::ShownMessage& m) { return m.textId == 16; });
        ASSERT_NE(it, messages.messages.end());
        ASSERT_GE(it->args.size(), 2u);
        const std::string name = GameWork::Goods::GetInstance().GetGoodsName(GameWork::kGoodsWeapon, 1);
        EXPECT_EQ(it->args[0].value, c.valueFirst ? "20" : name);
        EXPECT_EQ(it->args[1].value, c.valueFirst ? name : "20");
        EXPECT_EQ(Player(0).weapon, 1u) << "the answer was no";
        LeaveBoard();
    }
}

TEST_F(WeaponShop, ACursedPieceCannotBeTradedIn) {
    EnterHuman();
    Player(0).weapon = 37;
    Player(0).p.money = 100000;
    Fly({D, D, D, D, C, C, D});
    auto shop = Visit();
    EXPECT_TRUE(WasShown(25));
    EXPECT_FALSE(WasShown(15) || WasShown(16)) << "no purchase question";
    EXPECT_EQ(shop->msgStrings[0], GameWork::Goods::GetInstance().GetGoodsName(GameWork::kGoodsWeapon, 37));
    EXPECT_EQ(Player(0).weapon, 37u);
    EXPECT_EQ(Player(0).p.money, 100000);
}

// Attack 20 with the Club (8), defence 10 with the Wooden Shield (3) and no armour; the rows of
// shop 0 are Steak Knife 4, Club 8, Hand Axe 12, Tracksuit 3, Linen Robe 5, Cheap Suit 9, Wooden
// Shield 3 and Bronze Shield 5.
TEST_F(WeaponShop, TheComparisonFollowsTheCursorOverEveryRow) {
    EnterHuman();
    GameWork::PlayerParam& p = Player(0);
    p.weapon = 3;
    p.shield = 2;
    p.p.atk = 20;
    p.p.def = 10;
    std::vector<std::string> byRow(8);
    auto shop = Shop::ShopArms::Create(0);
    m_shop = shop;
    Fly({D, D, D, Down, Down, Down, Down, Down, Down, Down, C, C, D}, [&] {
        const int row = QXFramework::Behaviour::GetSelectWindow(3) ? Game::GameBehaviour::GetSelCursor(3) : -1;
        if (Game::MenuWork::Get().inputState == 2 && row >= 0 && row < 8) byRow[std::size_t(row)] = ComparisonText();
        return 0u;
    });
    Open(shop);
    ASSERT_TRUE(RunVisit(5000));
    EXPECT_EQ(byRow, (std::vector<std::string>{"Attack20>16|-4", "Attack20>20|0", "Attack20>24|+4", "Defense10>13|+3",
                                               "Defense10>15|+5", "Defense10>19|+9", "Defense10>10|0",
                                               "Defense10>12|+2"}));
    EXPECT_EQ(p.p.money, 0);
}

TEST_F(WeaponShop, TheComputersMenuChoiceFollowsItsWishes) {
    EnterHuman();
    auto shop = Shop::ShopArms::Create(0);
    GameWork::CpuWork& work = GameWork::CpuWorkBlock;
    struct Case {
        int stock, browse;
        unsigned weapon, armor, shield;
        int answer, stockAfter, browseAfter;
    };
    for (const Case& c : std::vector<Case>{
             {1, 1, 0, 0, 0, Shop::ShopArms::kSell, 0, 1},
             {0, 1, 34, 23, 15, Shop::ShopArms::kAttack, 0, 0},
             {0, 1, 35, 0, 0, Shop::ShopArms::kLeave, 0, 0},
             {0, 1, 0, 24, 0, Shop::ShopArms::kLeave, 0, 0},
             {0, 1, 0, 0, 16, Shop::ShopArms::kLeave, 0, 0},
             {0, 0, 0, 0, 0, Shop::ShopArms::kLeave, 0, 0},
         }) {
        work.armsStockWish = c.stock;
        work.armsBrowseWish = c.browse;
        Player(0).weapon = c.weapon;
        Player(0).armor = c.armor;
        Player(0).shield = c.shield;
        Game::CpuAnswerNo = 99;
        shop->CpuSelectMenu();
        EXPECT_EQ(Game::CpuAnswerNo, c.answer) << c.stock << c.browse << " " << c.weapon << " " << c.armor << " " << c.shield;
        EXPECT_EQ(work.armsStockWish, c.stockAfter);
        EXPECT_EQ(work.armsBrowseWish, c.browseAfter);
    }
}

// The sell panel: items, then equipment (weapon, armour, shield, attack magic, defence magic).
TEST_F(WeaponShop, SellingAnItemPaysHalfItsPriceAndTheLastOneClosesTheList) {
    EnterHuman();
    GameWork::PlayerParam& p = Player(0);
    p.item[0] = 61;
    p.item[1] = 2;
    p.n_item = 2;
    p.p.money = 100;
    const int price = GameWork::Goods::GetInstance().GetGoodsPrice(GameWork::kGoodsItem, 2, 0);
    GameWork::Goods::GetInstance().SortItems(0);
    // Welcome, the sell panel, items, the prompt; then the card's row does nothing and the other
    // row is sold (selling the bottom row moves the cursor up onto the card); back on the panel,
    // the main menu, leave.
    std::deque<std::uint32_t> plan = {D, Right, D, D, D};
    if (p.item[0] == 61)
        plan.insert(plan.end(), {D, Down, D, D});
    else
        plan.insert(plan.end(), {D, D, D});
    plan.insert(plan.end(), {C, C, C, D});
    Fly(plan);
    Visit();
    EXPECT_EQ(p.p.money, 100 + price / 2);
    EXPECT_EQ(p.n_item, 1u);
    EXPECT_EQ(p.item[0], 61u) << "the card is never bought";
    std::vector<int> asked;
    for (int id : Shown())
        if (id == 32 || id == 34) asked.push_back(id);
    EXPECT_EQ(asked, (std::vector<int>{34, 32})) << "one question: choosing the card does nothing";
}

// While the item sell list waits, the goods help describes the row under the cursor (the buy
// list's weapon comparison has no part in it).
TEST_F(WeaponShop, TheItemSellListDescribesTheRowUnderTheCursor) {
    struct Log : GameWork::IGoodsHelpLog {
        void Shown(int mode, int entry, TextID text, const std::string&) override {
            shown.push_back({mode, entry, text});
        }
        std::vector<std::array<int, 3>> shown;
    } log;
    Utility::Service<GameWork::IGoodsHelpLog>::Scope scope(log);
    EnterHuman();
    GameWork::PlayerParam& p = Player(0);
    p.item[0] = 2;
    p.item[1] = 21;
    p.n_item = 2;
    GameWork::Goods::GetInstance().SortItems(0);
    // Welcome, the sell panel, items, the prompt; down a row; close the list, cancel the sell
    // panel, the cancel that moves to the leave panel, leave.
    Fly({D, Right, D, D, D, Down, C, C, C, D});
    Visit();
    std::vector<std::array<int, 3>> expected;
    for (const int row : {0, 1})
        expected.push_back(
            {GameWork::GoodsHelp::kItems, row, GameWork::ItemTable[p.item[std::size_t(row)]].description});
    EXPECT_EQ(log.shown, expected);
}

TEST_F(WeaponShop, SellingEquipmentRecomputesTheFighterAndSellingAttackMagicEmptiesItsUses) {
    struct Case {
        int downs;
        unsigned weapon, mAtk, mDef;
        unsigned weaponAfter, mAtkAfter, mDefAfter;
        int usesAfter;
    };
    // Rows: Hand Axe, attack magic 3, defence magic 2 (the cursed Majin Sword is never listed).
    for (const Case& c : std::vector<Case>{
             {0, 4, 3, 2, 0, 3, 2, 5},
             {1, 4, 3, 2, 4, 0, 2, 0},
             {2, 4, 3, 2, 4, 3, 0, 5},
             {0, 37, 3, 0, 37, 0, 0, 0},
         }) {
        SCOPED_TRACE(c.downs);
        EnterHuman();
        GameWork::PlayerParam& p = Player(0);
        p.weapon = c.weapon;
        p.p.m_atk = c.mAtk;
        p.p.m_atk_n = 5;
        p.p.m_def = c.mDef;
        p.p.atk = 999;
        const GameWork::Goods& goods = GameWork::Goods::GetInstance();
        const int sold = c.weaponAfter != c.weapon ? goods.GetGoodsPrice(GameWork::kGoodsWeapon, int(c.weapon), 0)
                         : c.mAtkAfter != c.mAtk ? goods.GetGoodsPrice(GameWork::kGoodsAttackMagic, int(c.mAtk), 0)
                                                 : goods.GetGoodsPrice(GameWork::kGoodsDefenceMagic, int(c.mDef), 0);
        std::deque<std::uint32_t> plan = {D, Right, D, Right, Right, D, D};
        for (int d = 0; d < c.downs; ++d)
            plan.push_back(Down);
        plan.insert(plan.end(), {D, D, C, C, C, D});
        // Selling the only row closes the list by itself.
        if (c.weapon == 37) plan = {D, Right, D, Right, Right, D, D, D, D, C, C, D};
        Fly(plan);
        Visit();
        EXPECT_EQ(p.weapon, c.weaponAfter);
        EXPECT_EQ(p.p.m_atk, c.mAtkAfter);
        EXPECT_EQ(p.p.m_def, c.mDefAfter);
        EXPECT_EQ(p.p.m_atk_n, c.usesAfter);
        EXPECT_EQ(p.p.money, sold / 2);
        const int atk = p.p.atk;
        Game::CalcFighterParam(0);
        EXPECT_EQ(atk, p.p.atk) << "recomputed after the sale";
        LeaveBoard();
    }
}

// The attack: a person answers yes, hears the shopkeeper out and plays hand 0 in the bout, whose
// draws come from a state set when its buttons appear: the shopkeeper's hand, then the prize's
// category, then (on a loss) the wanted mark; the hands stay on show for 50 frames. Worn: weapon 35 and
// shield 16 (the stock's best), armour 23, so the prize is the same weapon, armour 24 or the same shield.
TEST_F(WeaponShop, TheAttacksWinGivesAPieceOneBetterAndItsLossABountyAndAPoster) {
    struct Case {
        std::uint32_t opponent, category;
        bool win;
        std::uint32_t prize;
    };
    const GameWork::Goods& goods = GameWork::Goods::GetInstance();
    for (const Case& c : std::vector<Case>{{1, 1, true, 768 + 24}, {2, 0, false, 512 + 35}, {2, 2, false, 1024 + 16}}) {
        SCOPED_TRACE(c.prize);
        EnterHuman();
        messages.messages.clear();
        Kernel::Settings::ExchangeAB = 1;
        GameWork::PlayerParam& p = Player(0);
        p.weapon = 35;
        p.armor = 23;
        p.shield = 16;
        p.prize = 5;
        p.max_prize = 7;
        p.crime = 2;
        p.ass[1] = 4;
        std::vector<int> unlocked;
        Game::Maker<void(int)>::Scope unlock(Shop::Makers::unlockRaidAchievement,
                                             [&unlocked](int player) { unlocked.push_back(player); });
        CRandom::State state{};
        for (std::int32_t v = 1; v < 100000; ++v) {
            const auto d = DrawsFrom({v, 8}, 3);
            if (d[0] % 3 == c.opponent && d[1] % 3 == c.category) {
                state = {v, 8};
                break;
            }
        }
        ASSERT_NE(state.state, 0);
        const auto draws = DrawsFrom(state, 3);
        int seen = 0, pressedAt = -1, hiddenAt = -1;
        bool glyphSwapAfter = false, skipModeAfter = true;
        auto shop = Shop::ShopArms::Create(0);
        m_shop = shop;
        Fly({D, Right, Right, D}, [&]() -> std::uint32_t {
            const auto glyph = shop->GetObject(50);
            if (seen < 2 && glyph && glyph->GetVisible() != 0) {
                if (++seen == 1) {
                    CRandom::GetInstance()->SetState(state);
                    return 0;
                }
                pressedAt = frame;
                return kHand0;
            }
            const auto hand = shop->GetObject(56);
            if (seen == 2 && hiddenAt < 0 && hand && hand->GetVisible() == 0) hiddenAt = frame;
            if (seen == 2 && (WasShown(26) || WasShown(28))) {
                seen = 3;
                glyphSwapAfter = QX2D::UIPad::GetGlyphSwap();
                skipModeAfter = (Game::GameFlags & Game::Flag::kSkipButtonMode) == 0;
            }
            return 0;
        }, D);
        Open(shop);
        ASSERT_TRUE(RunVisit(6000));
        GameHarness::beforeFrame = nullptr;
        EXPECT_EQ(seen, 3) << "one bout, then the outcome's words";
        EXPECT_EQ(hiddenAt - pressedAt, 51) << "the hands stay on show for the reveal";
        std::vector<int> lines;
        for (const int id : Shown())
            if ((id >= 10 && id <= 14) || (id >= 26 && id <= 29)) lines.push_back(id);
        const std::vector<int> said =
            c.win ? std::vector<int>{10, 11, 12, 13, 26, 27} : std::vector<int>{10, 11, 12, 13, 28, 29};
        EXPECT_EQ(lines, said) << "the question, the three opening lines and the outcome's";
        EXPECT_EQ(shop->playerHand, 0);
        EXPECT_EQ(shop->tradeInId, int(c.opponent)) << "the shopkeeper's hand";
        EXPECT_EQ(std::uint32_t(shop->chosenGoods), c.prize);
        EXPECT_TRUE(glyphSwapAfter) << "the glyph swap is back after the bout";
        EXPECT_TRUE(skipModeAfter) << "the usual fast-forward buttons are back";
        EXPECT_EQ(p.ass[1], 5u);
        if (c.win) {
            EXPECT_EQ(unlocked, std::vector<int>{0});
            EXPECT_EQ(p.prize, 5);
            EXPECT_EQ(p.crime, 2u);
            EXPECT_TRUE(WasShown(27));
        } else {
            const int bounty = 3 * goods.GetGoodsPrice(int(c.prize & 0xFF00), int(c.prize & 0xFF), 0);
            EXPECT_TRUE(unlocked.empty());
            EXPECT_EQ(p.prize, bounty);
            EXPECT_EQ(p.max_prize, bounty);
            EXPECT_EQ(p.crime, 3u);
            EXPECT_EQ(p.p.status[14], int(draws[2] % 3 + 5));
            EXPECT_TRUE(WasShown(29)) << "the wanted poster's words";
        }
        LeaveBoard();
    }
}

// A computer customer's attack is biased its way under automatic input: where the bias draw (modulo
// its strength + 1) is not 0, the shopkeeper's hand becomes the one the computer's hand beats. From
// states whose next draws are none of them 0 modulo 100, a computer of strength 99 wins every bout.
TEST_F(WeaponShop, AComputersAttackIsBiasedItsWay) {
    std::vector<CRandom::State> states;
    for (std::int32_t v = 1; v < 100000 && states.size() < 6; ++v) {
        const auto d = DrawsFrom({v * 7919, 8}, 60);
        if (std::none_of(d.begin(), d.end(), [](std::uint32_t x) { return x % 100 == 0; }))
            states.push_back({v * 7919, 8});
    }
    ASSERT_EQ(states.size(), 6u);
    for (const CRandom::State& state : states) {
        SCOPED_TRACE(state.state);
        EnterWith(BoardRecord().Computer(1).Computer(1));
        GameWork::World().currentPlayer = 0;
        GameWork::World().turn.day = 1;
        Game::AutoInputFlag = 1;
        GameWork::PlayerParam& p = Player(0);
        p.com = 99;
        p.weapon = 1;
        p.armor = p.shield = 0;
        p.p.money = 0;
        GameWork::CpuWorkBlock.armsBrowseWish = 1;
        Game::Maker<void(int)>::Scope unlock(Shop::Makers::unlockRaidAchievement, [](int) {});
        auto shop = Shop::ShopArms::Create(0);
        m_shop = shop;
        bool seeded = false;
        GameHarness::beforeFrame = [&] {
            const auto glyph = shop->GetObject(50);
            if (!seeded && glyph && glyph->GetVisible() != 0) {
                seeded = true;
                CRandom::GetInstance()->SetState(state);
            }
        };
        Open(shop);
        ASSERT_TRUE(RunVisit(6000));
        GameHarness::beforeFrame = nullptr;
        EXPECT_TRUE(seeded) << "the computer attacked";
        EXPECT_EQ(shop->tradeInId, (shop->playerHand + 1) % 3)
            << "the shopkeeper's hand is the one the computer's beats";
        LeaveBoard();
    }
}

// Online, the connection is lost as the person plays a hand in the attack's bout: the visit ends
// at once (no outcome, no leave fade), and once the shop is let go the fast-forward buttons and the
// glyph swap are as they were before it. The peer meets the attack's barrier.
TEST_F(WeaponShop, OnlineALostConnectionInTheAttackEndsTheVisitAtOnceAndPutsTheButtonsBack) {
    BoardTest::OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    EnterWith(online.Record());
    GameWork::World().currentPlayer = 0;
    Game::AutoInputFlag = 0;
    Kernel::Settings::ExchangeAB = 1;
    QX2D::UIPad::SetGlyphSwap(true);
    GameWork::PlayerParam& p = Player(0);
    p.weapon = 35;
    p.armor = 23;
    p.shield = 16;
    p.prize = 0;
    p.crime = 0;
    auto shop = Shop::ShopArms::Create(0);
    std::weak_ptr<Shop::ShopArms> weak = shop;
    m_shop = shop;
    int lostAt = -1, endedAt = -1;
    bool skipModeInBout = false;
    // Whether the shop's own script (its coroutines named after it) still runs.
    const auto dealing = [&] {
        const auto& stack = m_shop->GetCoroutines();
        for (std::size_t i = 0; i < stack.Size(); ++i) {
            const auto& co = *stack.At(i);
            if (std::string(typeid(co).name()).find("ShopArms") != std::string::npos) return true;
        }
        return false;
    };
    Fly({D, Right, Right, D}, [&]() -> std::uint32_t {
        const auto glyph = m_shop->GetObject(50);
        if (lostAt < 0 && glyph && glyph->GetVisible() != 0) {
            lostAt = frame;
            skipModeInBout = (Game::GameFlags & Game::Flag::kSkipButtonMode) == 0;
            net::QXMatchingInstance().MarkConnectionLost();
            return kHand0;
        }
        if (lostAt >= 0 && endedAt < 0 && !dealing()) endedAt = frame;
        // The game's own words on the lost connection are answered.
        return endedAt >= 0 && frame % 2 == 0 ? D : 0u;
    }, D);
    const auto fly = GameHarness::beforeFrame;
    net::QXMatching& peer = *online.peer.qx;
    const auto peerScript = online.peer.script;
    online.Pump([&] {
        fly();
        if (peerScript->Empty() && peer.IsInGroup()) net::SyncWait(peerScript, peer);
    });
    Open(shop);
    shop.reset();
    ASSERT_TRUE(RunVisit(6000));
    GameHarness::beforeFrame = nullptr;
    ASSERT_GE(lostAt, 0) << "the bout's buttons appeared";
    EXPECT_FALSE(skipModeInBout) << "the bout turns the fast-forward buttons off";
    ASSERT_GE(endedAt, 0);
    EXPECT_LE(endedAt - lostAt, 5) << "the shop's script ends within a few frames of the loss";
    EXPECT_FALSE(WasShown(14) || WasShown(26) || WasShown(28)) << "no tie, win or loss";
    EXPECT_EQ(p.prize, 0);
    EXPECT_EQ(p.crime, 0u);
    m_shop.reset();
    EXPECT_TRUE(weak.expired()) << "nothing holds the shop after its visit";
    EXPECT_TRUE((Game::GameFlags & Game::Flag::kSkipButtonMode) == 0) << "the usual fast-forward buttons are back";
    EXPECT_TRUE(QX2D::UIPad::GetGlyphSwap()) << "the glyph swap is back";
    EXPECT_EQ(Kernel::Settings::ExchangeAB, 1);
}

// Achievement 39 is granted through the shop's maker only to a human at this machine.
TEST_F(WeaponShop, TheRaidAchievementGoesOnlyToAHumanPlayer) {
    EnterWith(BoardRecord().Human(4).Computer(2));
    TestSupport::TempDir dir;
    std::vector<bool> granted;
    for (int player = 0; player < 2; ++player) {
        AchievementStore store(dir.Path() / ("player" + std::to_string(player) + ".txt"));
        UnlockRaidAchievement(store, player);
        bool achieved = false;
        store.GetAchievement(AchievementIds[39], achieved);
        granted.push_back(achieved);
    }
    EXPECT_EQ(granted, (std::vector<bool>{true, false}));
}

} // namespace WeaponShopTestLocal
