// The item shop on the running board, visited through the real CoShop: a person at the pad buys by
// cash and by card and is refused for money before a full pocket, reads the stock's descriptions,
// sells, has the treasures appraised (the alliance's too), raids the shopkeeper, and leaves with
// complete treasure sets fused; the computer's menu follows its wishes and its raid is not biased.
#include "shop/ShopFixture.h"
#include "support/GlyphsOutOfPlace.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include "foundation/core/Service.h"
#include "foundation/records/Est.h"
#include "framework/object/Object2DBase.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Fighters.h"
#include "gamework/cpu/CpuWork.h"
#include "gamework/goods/GoodsHelp.h"
#include "gamework/goods/GoodsHelpLog.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/TreasureTable.h"
#include "graphics_core/2d/UIPad.h"
#include "kernel/file/Settings.h"
#include "random/CRandom.h"
#include "screen/QXDraw.h"
#include "shop/ShopMakers.h"
#include "shop/item/ShopItem.h"
#include "shop/rules/ItemShopRules.h"

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace ItemShopTestLocal {

using TestSupport::BoardRecord;
using TestSupport::DrawsFrom;

constexpr std::uint32_t D = 0x10, C = 0x20, Right = 0x8, Down = 0x2;
constexpr std::uint32_t kHand0 = 0x80;
// A press comes when the screen has been still this many frames, and again after kRetry frames
// when nothing took it.
constexpr int kStill = 12;
constexpr int kRetry = 40;
// Shop 0's first two rows: 2 Spinner (item 4, 700 G) and 6 Crystal (item 13, 900 G).
constexpr int kSpinner = 4;
constexpr int kSpinnerPrice = 700;

class ItemShop : public ShopSceneTest {
protected:
    ItemShop()
        : m_auto(Game::AutoInputFlag), m_speed(GameWork::EstInstance().m_msgSpeed),
          m_exchange(Kernel::Settings::ExchangeAB), m_swap(QX2D::UIPad::GetGlyphSwap()) {
        GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
    }
    ~ItemShop() override {
        Game::AutoInputFlag = m_auto;
        GameWork::EstInstance().m_msgSpeed = m_speed;
        Kernel::Settings::ExchangeAB = m_exchange;
        QX2D::UIPad::SetGlyphSwap(m_swap);
        GameWork::CpuWork& work = GameWork::CpuWorkBlock;
        work.itemStockWish = work.treasureSaleWish = work.itemBrowseWish = 0;
    }
    static GameWork::PlayerParam& Player(int n) { return GameWork::GetPlayerParam(n); }

    // A human customer (player 0, pad 4) on a plain weekday, without goods or treasures.
    void EnterHuman() {
        EnterWith(BoardRecord().Human(4).Computer(1));
        messages.messages.clear();
        GameWork::World().currentPlayer = 0;
        GameWork::World().turn.day = 1;
        GameWork::World().turn.w_event = 0;
        Game::AutoInputFlag = 0;
        GameWork::PlayerParam& p = Player(0);
        p.item.fill(0);
        p.magic.fill(0);
        p.trs.fill(0);
        p.n_item = p.n_magic = 0;
        p.m_item = 8;
        p.union_p = -1;
        p.p.money = 0;
        p.savings = 0;
    }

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
        GameHarness::beforeFrame = [this, plan = std::move(plan), each, tail, still = 0, pending = 0u, waited = 0,
                                    sig = std::string()]() mutable {
            ++frame;
            Gamepad::Words& words = GamepadInstance().Slot(4);
            words.hold = words.trigger = words.repeat = 0;
            std::uint32_t press = each ? each() : 0;
            const std::string now = Signature();
            if (press != 0) {
                pending = 0;
                still = 0;
            } else if (pending != 0) {
                if (now != sig) {
                    pending = 0;
                    still = 0;
                } else if (++waited >= kRetry) {
                    press = pending;
                    waited = 0;
                }
            } else if (now == sig && WaitsForInput()) {
                if (++still >= kStill) {
                    press = plan.empty() ? tail : plan.front();
                    if (!plan.empty()) plan.pop_front();
                    pending = press;
                    waited = 0;
                }
            } else {
                still = 0;
            }
            sig = now;
            if (press != 0) words.hold = words.trigger = words.repeat = press;
        };
    }
    std::shared_ptr<Shop::ShopItem> Visit(int number = 0, int budget = 6000) {
        auto shop = Shop::ShopItem::Create(number);
        m_shop = shop;
        EXPECT_NE(shop, nullptr);
        if (!shop) return shop;
        Open(shop);
        EXPECT_TRUE(RunVisit(budget));
        GameHarness::beforeFrame = nullptr;
        return shop;
    }
    std::vector<int> Shown(std::initializer_list<int> only = {}) const {
        std::vector<int> ids;
        for (const auto& m : messages.messages)
            if (only.size() == 0 || std::find(only.begin(), only.end(), m.textId) != only.end()) ids.push_back(m.textId);
        return ids;
    }
    bool WasShown(int id) const {
        const auto ids = Shown();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    TestSupport::MessageRecorder messages;
    std::shared_ptr<Shop::ShopItem> m_shop;

private:
    std::int32_t m_auto;
    GameWork::Est::Speed m_speed;
    std::int32_t m_exchange;
    bool m_swap;
};

// The generated files hold every sequence the item shop's scenes play, in every language and
// illustration style: the shopkeeper and appraiser (A), the cursor, sign and fusion poses (B), the
// panel pictures of both rows (C, D), the customer's poster and the new-treasure mark.
TEST_F(ItemShop, TheItemShopsFilesHoldEverySequenceItsScenesPlay) {
    EnterHuman();
    const GameWork::Est::IllustEffect illust = GameWork::EstInstance().m_illustEffect;
    const int language = CurrentLanguage;
    for (const int lang : {0, 1, 4})
        for (const GameWork::Est::IllustEffect style : {GameWork::Est::IllustClassic, GameWork::Est::IllustHigh}) {
            SCOPED_TRACE(std::to_string(lang) + " " + std::to_string(int(style)));
            CurrentLanguage = lang;
            GameWork::EstInstance().m_illustEffect = style;
            auto shop = ShopTest::TestShop::Make(Shop::ShopKind::Item, {});
            const auto& sets = shop->GetSpriteAnimes();
            ASSERT_EQ(sets.size(), 6u);
            ASSERT_EQ(shop->GetBGs().size(), 5u);
            for (std::size_t i = 2; i < 5; ++i) EXPECT_NE(shop->GetBGs()[i], nullptr) << "BG " << i;
            const std::vector<std::vector<std::uint32_t>> wanted{
                {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {0, 10, 11, 12, 13}, {1, 2, 3, 4, 5, 6, 8, 9},
                {1, 2, 3, 4, 5, 6, 8, 9}, {3, 4, 5, 6, 7, 8, 9, 10}, {1}};
            for (std::size_t set = 0; set < wanted.size(); ++set) {
                ASSERT_NE(sets[set], nullptr) << "set " << set;
                for (const std::uint32_t sequence : wanted[set])
                    EXPECT_TRUE(sets[set]->HasSequence(sequence)) << "set " << set << " sequence " << sequence;
            }
        }
    CurrentLanguage = language;
    GameWork::EstInstance().m_illustEffect = illust;
}

// Row 0 of shop 0: the 2 Spinner, 700 G by cash, 910 G by player 1's card (from player 1's
// savings). The money is checked before the pocket: short of money with a full pocket hears only
// that the money is short.
TEST_F(ItemShop, APurchaseIsPaidByCashOrCardAndRefusedForMoneyBeforeAFullPocket) {
    struct Case {
        std::string name;
        bool card;
        int money, savings;
        unsigned items;
        int refusal;
        int moneyAfter, savingsAfter;
    };
    for (const Case& c : std::vector<Case>{
             {"cash", false, 700, 0, 0, 0, 0, 0},
             {"card", true, 0, 910, 0, 0, 0, 0},
             {"card short", true, 5000, 909, 0, 3120, 5000, 909},
             {"short and full", false, 699, 0, 8, 3120, 699, 0},
             {"full", false, 5000, 0, 8, 3079, 5000, 0},
         }) {
        SCOPED_TRACE(c.name);
        EnterHuman();
        GameWork::PlayerParam& p = Player(0);
        p.p.money = c.money;
        for (unsigned k = 0; k < c.items; ++k) p.item[k] = 1;
        if (c.card) p.item[c.items] = 61;
        p.n_item = c.items + (c.card ? 1u : 0u);
        Player(1).savings = c.savings;
        const unsigned before = p.n_item;
        // Welcome, buy, [the card's row, the surcharge], the prompt, row 0, [yes], close the list,
        // the cancel that moves to the leave panel, leave.
        std::deque<std::uint32_t> plan = {D, D};
        if (c.card) plan.insert(plan.end(), {Down, D, D});
        plan.insert(plan.end(), {D, D});
        if (c.refusal == 0) plan.push_back(D);
        plan.insert(plan.end(), {C, C, D});
        Fly(plan);
        Visit();
        EXPECT_EQ(p.p.money, c.moneyAfter);
        EXPECT_EQ(Player(1).savings, c.savingsAfter);
        EXPECT_EQ(Shown({3120, 3079, 3078}), c.refusal ? std::vector<int>{c.refusal} : std::vector<int>{3078});
        EXPECT_EQ(p.n_item, before + (c.refusal ? 0u : 1u));
        EXPECT_EQ(std::count(p.item.begin(), p.item.end(), unsigned(kSpinner)), c.refusal ? 0 : 1);
        LeaveBoard();
    }
}

// The goods help of the buy list describes the stock row under the cursor of the shop visited.
struct HelpLog : GameWork::IGoodsHelpLog {
    void Shown(int mode, int entry, TextID text, const std::string&) override { shown.push_back({mode, entry, text}); }
    std::vector<std::array<int, 3>> shown;
};

TEST_F(ItemShop, TheBuyListDescribesTheStockRowUnderTheCursor) {
    EnterHuman();
    HelpLog log;
    Utility::Service<GameWork::IGoodsHelpLog>::Scope scope(log);
    Fly({D, D, D, Down, Down, C, C, D});
    Visit(3);
    // Shop 3: Store Warp (16), 4 Spinner (6), 1 Crystal (8).
    std::vector<std::array<int, 3>> expected;
    for (const auto& [row, id] : std::vector<std::pair<int, int>>{{0, 16}, {1, 6}, {2, 8}})
        expected.push_back({GameWork::GoodsHelp::kItemShop, row, GameWork::ItemTable[std::size_t(id)].description});
    EXPECT_EQ(log.shown, expected);
}

// Selling the Panacea (1500 G) pays 750; the debit card beside it cannot be sold.
TEST_F(ItemShop, SellingAnItemPaysHalfItsListPriceAndACardIsNeverBought) {
    EnterHuman();
    GameWork::PlayerParam& p = Player(0);
    p.item[0] = 21;
    p.item[1] = 61;
    p.n_item = 2;
    p.p.money = 100;
    GameWork::Goods::GetInstance().SortItems(0);
    const bool panaceaFirst = p.item[0] == 21;
    // Welcome, sell, items, the prompt; the Panacea's row is sold and the card's does nothing, in
    // the order the pocket is sorted; back on the sell row, the main menu, leave.
    std::deque<std::uint32_t> plan = {D, Right, D, D, D};
    if (panaceaFirst)
        plan.insert(plan.end(), {D, D, D});
    else
        plan.insert(plan.end(), {D, Down, D, D});
    plan.insert(plan.end(), {C, C, C, D});
    Fly(plan);
    Visit();
    EXPECT_EQ(p.p.money, 100 + 750);
    EXPECT_EQ(p.n_item, 1u);
    EXPECT_EQ(p.item[0], 61u);
    EXPECT_EQ(Shown({3121}).size(), 1u) << "one sale question: choosing the card does nothing";
}

// The equipment list of the sell row: the only piece, a Hand Axe, is sold for half its price, the
// fighter is recomputed and the emptied list closes by itself.
TEST_F(ItemShop, SellingTheOnlyPieceOfEquipmentPaysHalfItsPriceAndClosesTheList) {
    EnterHuman();
    GameWork::PlayerParam& p = Player(0);
    p.weapon = 4;
    p.armor = p.shield = 0;
    p.p.m_atk = p.p.m_def = 0;
    p.p.atk = 999;
    const int price = GameWork::Goods::GetInstance().GetGoodsPrice(GameWork::kGoodsWeapon, 4, 0);
    // Welcome, sell, equipment, the prompt, its row, yes; cancel the sell row, the cancel that
    // moves to the leave panel, leave.
    Fly({D, Right, D, Right, Right, D, D, D, D, C, C, D});
    Visit();
    EXPECT_EQ(p.weapon, 0u);
    EXPECT_EQ(p.p.money, price / 2);
    EXPECT_EQ(Shown({3121}).size(), 1u) << "one sale asked";
    const int atk = p.p.atk;
    Game::CalcFighterParam(0);
    EXPECT_EQ(atk, p.p.atk) << "recomputed after the sale";
}

// Own treasures 5 (unappraised), 6 (appraised) and 8 (unappraised); the alliance's store holds 9.
// Three kinds cost 300.
TEST_F(ItemShop, TheAppraisalChargesPerKindReadsOwnThenAllianceAndMarksEvenUnheard) {
    struct Case {
        std::string name;
        int money;
        bool hear;
        int moneyAfter;
        bool marked;
        int readings;
    };
    for (const Case& c : std::vector<Case>{
             {"heard", 1000, true, 700, true, 3},
             {"not heard", 300, false, 0, true, 0},
             {"short", 299, true, 299, false, 0},
         }) {
        SCOPED_TRACE(c.name);
        EnterHuman();
        GameWork::PlayerParam& p = Player(0);
        p.p.money = c.money;
        p.trs[5] = 1;
        p.trs[6] = 0x81;
        p.trs[8] = 2;
        p.union_p = 1;
        p.union_t = 0;
        for (auto& entry : GameWork::World().unionTreasures[0]) entry = 0;
        GameWork::World().unionTreasures[0][9] = 1;
        std::vector<std::string> readings;
        bool markOnEntry = false;
        // The mark as the main menu waits (after the appraisal, the last time).
        int markAtMenu = -1;
        // Welcome, appraise, 3118, 3111, yes to the fee, [3119 | yes or no to hearing, the readings],
        // then the cancel to the leave panel and leave.
        std::deque<std::uint32_t> plan = {D, Right, Right, D, D, D, D};
        if (c.moneyAfter == c.money) {
            plan.push_back(D);
        } else {
            plan.push_back(c.hear ? D : C);
            for (int k = 0; k < c.readings; ++k) plan.push_back(D);
        }
        plan.insert(plan.end(), {C, D});
        Fly(plan, [&] {
            const auto mark = m_shop ? m_shop->GetObject(Shop::ShopItem::kNewMark) : nullptr;
            if (!markOnEntry && mark) markOnEntry = mark->GetVisible() != 0;
            const auto& stack = m_shop->GetCoroutines();
            if (!mark || stack.Empty()) return 0u;
            const auto& top = *stack.Top();
            if (std::string(typeid(top).name()).find("CoMPnlWait") != std::string::npos)
                markAtMenu = mark->GetVisible() != 0 ? 1 : 0;
            return 0u;
        });
        std::vector<String::TextLayoutReport::Glyph> glyphs;
        auto shop = [&] {
            const String::TextLayoutReport::GlyphLog logged(glyphs);
            return Visit();
        }();
        // Each reading stands on a page of its own inside the message window.
        EXPECT_EQ(TestSupport::GlyphsOutOfPlace(glyphs), "");
        for (const auto& m : messages.messages)
            if (m.textId == 3115 && !m.args.empty()) readings.push_back(m.args[0].value);
        EXPECT_TRUE(markOnEntry) << "the new-treasure mark";
        EXPECT_EQ(Shown({3112}), std::vector<int>{3112});
        EXPECT_EQ(shop->msgStrings[0], "300");
        EXPECT_EQ(p.p.money, c.moneyAfter);
        EXPECT_EQ(WasShown(3119), c.moneyAfter == c.money);
        std::vector<std::string> expected;
        if (c.readings)
            for (const int id : {5, 8, 9}) {
                std::string name = GetText(GameWork::TreasureTable[std::size_t(id)].name);
                if (name.starts_with("\\p")) name.erase(0, 2);
                expected.push_back(name);
            }
        EXPECT_EQ(readings, expected);
        EXPECT_EQ(p.trs[5], c.marked ? 0x81u : 1u);
        EXPECT_EQ(p.trs[8], c.marked ? 0x82u : 2u);
        EXPECT_EQ(GameWork::World().unionTreasures[0][9], c.marked ? 0x81u : 1u);
        EXPECT_EQ(markAtMenu, c.marked ? 0 : 1) << "the mark goes once all are appraised";
        LeaveBoard();
    }
}

TEST_F(ItemShop, NothingToAppraiseChargesNothingAndShowsNoMark) {
    EnterHuman();
    Player(0).p.money = 1000;
    Player(0).trs[6] = 0x83;
    bool mark = false;
    Fly({D, Right, Right, D, D, C, D}, [&] {
        mark = mark || (m_shop && m_shop->GetObject(Shop::ShopItem::kNewMark));
        return 0u;
    });
    Visit();
    EXPECT_TRUE(WasShown(3113));
    EXPECT_FALSE(WasShown(3112));
    EXPECT_EQ(Player(0).p.money, 1000);
    EXPECT_FALSE(mark);
}

// Leaving with the Skull Stone's and the Torvale Ball's parts (and a second Some Shard): both fuse
// in table order after one walk-in; an allied customer, or one already holding 99 Skull Stones,
// gets no Skull Stone.
TEST_F(ItemShop, LeavingFusesEveryCompleteSetWithOneWalkIn) {
    struct Case {
        std::string name;
        bool allied;
        unsigned skullsHeld;
        std::vector<int> lines;
        int walkIns;
    };
    const std::vector<int> skull = {3086, 3087, 3085, 3088, 3089, 3090, 3091};
    const std::vector<int> torvale = {3092, 3093, 3085, 3094, 3095, 3096, 3097, 3098};
    std::vector<int> both = skull;
    both.insert(both.end(), torvale.begin(), torvale.end());
    for (const Case& c : std::vector<Case>{
             {"both", false, 0, both, 1},
             {"allied", true, 0, {}, 0},
             {"skulls at 99", false, 99, torvale, 1},
         }) {
        SCOPED_TRACE(c.name);
        EnterHuman();
        GameWork::PlayerParam& p = Player(0);
        for (const int part : {22, 23, 24, 94, 95, 96, 97}) p.trs[std::size_t(part)] = 0x81;
        p.trs[21] = 0x82;
        p.trs[20] = c.skullsHeld;
        if (c.allied) {
            p.union_p = 1;
            p.union_t = 0;
        }
        int walkIns = 0;
        bool away = false;
        Fly({D, C, D}, [&] {
            const int x = m_shop ? ShopTest::XOf(m_shop->GetObject(0)) : 0;
            if (x == 200 && !away) ++walkIns;
            away = x == 200;
            return 0u;
        }, D);
        Visit();
        EXPECT_EQ(Shown({3085, 3086, 3087, 3088, 3089, 3090, 3091, 3092, 3093, 3094, 3095, 3096, 3097, 3098}), c.lines);
        EXPECT_EQ(walkIns, c.walkIns);
        const bool skullFused = !c.allied && c.skullsHeld < 99;
        const bool torvaleFused = !c.allied;
        EXPECT_EQ(p.trs[20], skullFused ? 0x81u : c.skullsHeld);
        EXPECT_EQ(p.trs[21], skullFused ? 0x81u : 0x82u) << "the second Some Shard stays";
        EXPECT_EQ(p.trs[98], torvaleFused ? 0x81u : 0u);
        EXPECT_EQ(p.trs[97], torvaleFused ? 0x80u : 0x81u);
        LeaveBoard();
    }
}

// The raid: a person answers yes, hears the shopkeeper out and plays hand 0, whose draws come from
// a state set when the bout's buttons appear: the shopkeeper's hand, the prize, then (on a loss)
// the wanted mark. A loss with the Revival (20000 G) makes the bounty 60000, over any earlier one.
TEST_F(ItemShop, TheRaidsWinGivesTheDrawnPrizeAndItsLossABountyOfThreeTimesItsPrice) {
    struct Case {
        std::uint32_t opponent, prizeDraw;
        bool win;
        int prize;
    };
    for (const Case& c : std::vector<Case>{{1, 4, true, 8}, {2, 1, false, 3}}) {
        SCOPED_TRACE(c.prize);
        EnterHuman();
        Kernel::Settings::ExchangeAB = 1;
        GameWork::PlayerParam& p = Player(0);
        p.prize = 100000;
        p.max_prize = 70000;
        p.crime = 2;
        p.ass[1] = 4;
        std::vector<int> unlocked;
        Game::Maker<void(int)>::Scope unlock(Shop::Makers::unlockRaidAchievement,
                                             [&unlocked](int player) { unlocked.push_back(player); });
        CRandom::State state{};
        for (std::int32_t v = 1; v < 100000 && state.state == 0; ++v) {
            const auto d = DrawsFrom({v, 8}, 2);
            if (d[0] % 3 == c.opponent && d[1] % 32 == c.prizeDraw) state = {v, 8};
        }
        ASSERT_NE(state.state, 0);
        const auto draws = DrawsFrom(state, 3);
        int seen = 0;
        Fly({D, Right, Right, Right, D, D, D, D}, [&]() -> std::uint32_t {
            const auto glyph = m_shop ? m_shop->GetObject(50) : nullptr;
            if (seen < 2 && glyph && glyph->GetVisible() != 0 && !WasShown(3077)) {
                if (++seen == 1) {
                    CRandom::GetInstance()->SetState(state);
                    return 0;
                }
                return kHand0;
            }
            return 0;
        }, D);
        auto shop = Visit();
        EXPECT_EQ(seen, 2) << "one bout";
        EXPECT_EQ(shop->playerHand, 0);
        EXPECT_EQ(shop->shopHand, int(c.opponent));
        EXPECT_EQ(shop->chosenGoods, c.prize);
        EXPECT_EQ(p.ass[1], 5u);
        if (c.win) {
            EXPECT_EQ(unlocked, std::vector<int>{0});
            EXPECT_EQ(std::count(p.item.begin(), p.item.end(), unsigned(c.prize)), 1);
            EXPECT_EQ(p.prize, 100000);
            EXPECT_TRUE(WasShown(3107));
        } else {
            EXPECT_TRUE(unlocked.empty());
            EXPECT_EQ(p.prize, 60000);
            EXPECT_EQ(p.max_prize, 70000) << "the highest bounty ever set stays";
            EXPECT_EQ(p.crime, 3u);
            EXPECT_EQ(p.p.status[14], int(draws[2] % 3 + 5));
            EXPECT_TRUE(WasShown(3109)) << "the wanted poster's words";
            EXPECT_EQ(p.n_item, 0u);
        }
        EXPECT_TRUE(QX2D::UIPad::GetGlyphSwap()) << "the glyph swap is back after the bout";
        LeaveBoard();
    }
}

// A computer customer raids with its drawn hand: the shopkeeper's last shuffled hand stands (it is
// not turned into the hand the computer beats), and the decided hands show for 60 frames. The
// shuffle's draws come from a state set when the bout's buttons appear; among the seeds tried, some
// leave the shopkeeper a hand that beats the computer's.
TEST_F(ItemShop, AComputersRaidIsNotBiasedAndTheHandsShowForSixtyFrames) {
    int beatsTheComputer = 0;
    for (std::int32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        EnterWith(BoardRecord().Computer(1).Computer(1));
        GameWork::World().currentPlayer = 0;
        GameWork::World().turn.day = 1;
        Game::AutoInputFlag = 1;
        GameWork::PlayerParam& p = Player(0);
        p.com = 9;
        p.item.fill(0);
        p.n_item = 0;
        p.m_item = 8;
        p.trs.fill(0);
        p.p.money = 0;
        GameWork::CpuWorkBlock.itemBrowseWish = 1;
        int shuffled = -1, finalHand = -1, shownFrames = 0;
        bool seeded = false;
        Game::Maker<void(int)>::Scope unlock(Shop::Makers::unlockRaidAchievement, [](int) {});
        auto shop = Shop::ShopItem::Create(0);
        m_shop = shop;
        GameHarness::beforeFrame = [&] {
            const auto glyph = shop->GetObject(50);
            if (!seeded && glyph && glyph->GetVisible() != 0) {
                seeded = true;
                CRandom::GetInstance()->SetState({seed * 7919, 8});
            }
            const auto* opponent = dynamic_cast<QXFramework::Object2DBase*>(shop->GetObject(56).get());
            const auto* hand = dynamic_cast<QXFramework::Object2DBase*>(shop->GetObject(53).get());
            if (!opponent || !hand || opponent->GetVisible() == 0) return;
            const int sequence = ShopTest::SequenceOf(shop->GetObject(56)) - 6;
            if (hand->GetColor() == PackColor(64, 64, 64, 255) || hand->GetColor() == PackColor(192, 192, 192, 255)) {
                finalHand = sequence;
                ++shownFrames;
            } else {
                // A new bout after a tie: only the last reveal counts.
                shuffled = sequence;
                shownFrames = 0;
            }
        };
        Open(shop);
        ASSERT_TRUE(RunVisit(6000));
        GameHarness::beforeFrame = nullptr;
        ASSERT_GE(shuffled, 0);
        EXPECT_EQ(shownFrames, 60);
        EXPECT_EQ(shop->shopHand, finalHand);
        // A tie is drawn again (and shown as a new bout after the tie's words).
        if (shuffled != shop->playerHand) {
            EXPECT_EQ(finalHand, shuffled);
        }
        if (shuffled == (shop->playerHand + 2) % 3) ++beatsTheComputer;
        EXPECT_EQ(GameWork::CpuWorkBlock.itemBrowseWish, 0);
        LeaveBoard();
    }
    EXPECT_GT(beatsTheComputer, 0) << "some seed leaves the shopkeeper the winning hand";
}

TEST_F(ItemShop, TheComputersMenuChoiceFollowsItsWishesInOrder) {
    EnterHuman();
    auto shop = Shop::ShopItem::Create(0);
    GameWork::CpuWork& work = GameWork::CpuWorkBlock;
    struct Case {
        int stock, appraise, browse;
        int answer;
    };
    for (const Case& c : std::vector<Case>{{1, 1, 1, Shop::ShopItem::kSell},
                                           {0, 1, 1, Shop::ShopItem::kAppraise},
                                           {0, 0, 1, Shop::ShopItem::kRaid},
                                           {0, 0, 0, Shop::ShopItem::kLeave}}) {
        work.itemStockWish = c.stock;
        work.treasureSaleWish = c.appraise;
        work.itemBrowseWish = c.browse;
        Game::CpuAnswerNo = 99;
        shop->CpuSelectMenu();
        EXPECT_EQ(Game::CpuAnswerNo, c.answer);
        // Only the wish acted on is cleared.
        EXPECT_EQ(work.itemStockWish + work.treasureSaleWish + work.itemBrowseWish, std::max(c.stock + c.appraise + c.browse - 1, 0));
    }
}

} // namespace ItemShopTestLocal
