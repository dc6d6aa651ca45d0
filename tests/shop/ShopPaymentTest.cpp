// Paying in the goods shops: the payment question with its card rows and money window, the theft
// check with its bounty, wanted counter, card taken and poster, and the sell lists.
#include "shop/ShopFixture.h"
#include "support/RandomDraws.h"

#include "framework/script/Main.h"
#include "framework/window/SelectWindow.h"
#include "gamework/rules/Goods.h"
#include "game/mode/GameFlags.h"
#include "random/CRandom.h"
#include "support/MessageRecorder.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace ShopPaymentTestLocal {

using ShopTest::TestShop;
using TestSupport::BoardRecord;
using Shop::ShopKind;
using Ptr = QXFramework::Behaviour::Ptr;

// Runs single steps of a shop visit on a four-player board and checks what they leave in the shop
// and the player records. A test enters the board, writes cards and money into the records, builds
// a TestShop whose lambdas are the steps of the visit, then opens it and drives frames until it
// ends. Player records, the random generator and the auto-input flag are global, so tests set what
// they depend on. A payer is 0 for cash or a player's index plus one, and player n's card is item
// 60 + n: payer 4 pays with item 63.
constexpr std::uint32_t kDecide = 0x10;

using TestSupport::DrawsFrom;
using TestSupport::Random;

// The first state of a fixed series whose first draw satisfies wanted.
CRandom::State StateWhere(const std::function<bool(std::uint32_t)>& wanted) {
    // The search goes upwards from 1, so a given predicate finds the same state in every run and
    // the tests stay repeatable.
    for (std::int32_t v = 1; v < 100000; ++v) {
        const CRandom::State state{v, 8};
        if (wanted(DrawsFrom(state, 1)[0])) return state;
    }
    // ADD_FAILURE does not stop the test: the caller goes on with a default state, and later
    // expectations may fail as a consequence.
    ADD_FAILURE() << "no such state";
    return {};
}

class ShopPaymentTest : public ShopSceneTest {
protected:
    // The flag is global and one test changes it in the middle of a visit. Saving it here and
    // restoring it in the destructor keeps it from leaking into later tests, even when an ASSERT
    // leaves the test early.
    ShopPaymentTest() : m_auto(Game::AutoInputFlag) {}
    ~ShopPaymentTest() override { Game::AutoInputFlag = m_auto; }
    static GameWork::PlayerParam& Player(int n) { return GameWork::GetPlayerParam(n); }
    void EnterFour() {
        EnterWith(BoardRecord().Human(4).Computer(1).Computer(1).Computer(1));
        GameWork::World().currentPlayer = 0;
    }
    TestSupport::MessageRecorder messages;

private:
    std::int32_t m_auto;
};

TEST_F(ShopPaymentTest, WithoutACardCashIsTakenWithoutAQuestion) {
    EnterFour();
    // Neither item lies in the card range 60 to 63. The negative cash below shows that even an
    // overdrawn purse brings up no question.
    Player(0).item = {5, 7};
    Player(0).p.money = -300;
    auto shop = TestShop::Make(ShopKind::Arms, {[](TestShop& s, const Ptr& self) {
                                                    s.payer = 0;
                                                    // 99 is a value the step does not produce, so the 0
                                                    // expected later proves that the result was written.
                                                    s.result = 99;
                                                    s.SelCoCard(self);
                                                }});
    Open(shop);
    ASSERT_TRUE(RunVisit(100));
    EXPECT_EQ(shop->result, 0);
    EXPECT_EQ(shop->payMoney, &Player(0).p.money);
    EXPECT_TRUE(messages.messages.empty()) << "no question";
    EXPECT_EQ(QXFramework::Behaviour::GetSelectWindow(3), nullptr);
    EXPECT_NE(QXFramework::Main::GetWindow(7), nullptr) << "the money window shows the cash";
}

TEST_F(ShopPaymentTest, CardRowsFollowPlayerOrderAndTheComputerTakesItsPresetRow) {
    EnterFour();
    // Cards of players 3, 1 and 1 again, with an ordinary item between them. The three rows
    // expected show that the order is by player and not by pocket, that a second copy adds no row
    // and that item 5 is left out.
    Player(0).item = {63, 5, 61, 61};
    Player(0).p.money = 1200;
    Player(1).savings = -500;
    Player(3).savings = 7000;
    std::vector<QXFramework::RowMark> marks;
    std::string itemsText;
    float height = 0;
    auto shop = TestShop::Make(ShopKind::Arms, {[](TestShop& s, const Ptr& self) {
                                                    s.UseKitHook();
                                                    s.payer = 0;
                                                    // A stale row number, there to show that the
                                                    // question clears it before the computer chooses.
                                                    s.cpuPayIndex = 7;
                                                    Game::AutoInputFlag = 1;
                                                    s.SelCoCard(self);
                                                },
                                                [](TestShop&, const Ptr&) { Game::AutoInputFlag = 0; }});
    // The hook runs while the question's window is open, so the rows are copied out here for the
    // checks after the visit. A failed ASSERT inside it leaves only the lambda; marks then stays
    // empty and the size check below stops the test.
    shop->cpuChoice = [&](TestShop& s) {
        EXPECT_EQ(s.cpuPayIndex, 0) << "reset when the question starts";
        s.cpuPayIndex = 2;
        auto window = QXFramework::Behaviour::GetSelectWindow(3);
        ASSERT_NE(window, nullptr);
        for (const auto& row : window->GetRows())
            marks.push_back(row.at(0));
        itemsText = window->GetItemsText();
        height = window->GetHeight();
    };
    Press(kDecide);
    Open(shop);
    ASSERT_TRUE(RunVisit(1500));
    ASSERT_EQ(marks.size(), 3u) << "cash, player 1's card, player 3's card";
    EXPECT_EQ(std::get<0>(marks[0]), 62);
    EXPECT_EQ(std::get<0>(marks[1]), GameWork::PlayerParam::GetIconNo(Player(1)));
    EXPECT_EQ(std::get<0>(marks[2]), GameWork::PlayerParam::GetIconNo(Player(3)));
    EXPECT_NE(itemsText.find("%1c"), std::string::npos) << "the overdrawn card's row is in colour 1:\n" << itemsText;
    EXPECT_EQ(height, 4.0f * 48.0f);
    EXPECT_EQ(shop->result, 0);
    EXPECT_EQ(shop->payer, 4) << "row 2 is player 3's card";
    // The addresses are compared, not the amounts: the price has to come out of player 3's own
    // savings field.
    EXPECT_EQ(shop->payMoney, &Player(3).savings);
    std::vector<int> ids;
    for (const auto& m : messages.messages)
        ids.push_back(m.textId);
    EXPECT_EQ(ids, (std::vector<int>{19, 22})) << "the question and the surcharge";
}

TEST_F(ShopPaymentTest, CancellingLeavesThePayerAndTheMoneyWindow) {
    EnterFour();
    Player(0).item = {62};
    auto shop = TestShop::Make(ShopKind::Arms, {[](TestShop& s, const Ptr& self) {
                                                    s.payer = 0;
                                                    // Starts null so that a pointer written by a
                                                    // cancelled question would show up at the end.
                                                    s.payMoney = nullptr;
                                                    s.SelCoCard(self);
                                                }});
    Press(0x20);
    Open(shop);
    ASSERT_TRUE(RunVisit(1500));
    EXPECT_EQ(shop->result, 1);
    EXPECT_EQ(shop->payer, 0);
    EXPECT_EQ(shop->payMoney, nullptr) << "the money window is not rewritten";
}

// One case of the theft check. The predicate picks the first random draw, savings belong to the
// card's owner, and draws is the number of random numbers the check may use up.
struct Theft {
    ShopKind kind;
    int payer;
    std::function<bool(std::uint32_t)> draw;
    int savings;
    int draws;
    int result;
    int prize;
};

TEST_F(ShopPaymentTest, TheTheftCheckDrawsOnlyForAnotherPlayersCard) {
    const auto any = [](std::uint32_t) { return true; };
    const auto by6 = [](std::uint32_t d) { return d % 6 == 0; };
    // A draw such as 6 is divisible by 6 but not by 8: it would catch the buyer in the arms shop,
    // yet must let him go in the item shop.
    const auto by6not8 = [](std::uint32_t d) { return d % 6 == 0 && d % 8 != 0; };
    const auto not6 = [](std::uint32_t d) { return d % 6 != 0; };
    const auto by8 = [](std::uint32_t d) { return d % 8 == 0; };
    // The bounty is twice the owner's savings, held between 0 and 999999999: 12345 gives 24690,
    // 600000000 would give 1200000000 and is cut to the limit, and -1000 gives 0.
    const std::vector<Theft> cases{
        {ShopKind::Arms, 0, any, 1000, 0, 0, 0},           // cash
        {ShopKind::Arms, 1, any, 1000, 0, 0, 0},           // his own card
        {ShopKind::Arms, 2, not6, 1000, 1, 0, 0},          // let go
        {ShopKind::Item, 2, by6not8, 1000, 1, 0, 0},       // the item shop's chance is 1 in 8
        {ShopKind::Arms, 2, by6, 12345, 2, -1, 24690},     // caught: the bounty and the counter draw
        {ShopKind::Magic, 3, by8, 600000000, 2, -1, 999999999},
        {ShopKind::Arms, 2, by6, -1000, 2, -1, 0},         // an overdrawn owner gives no negative bounty
    };
    for (const Theft& c : cases) {
        EnterFour();
        // Item 61 is held twice and 62 once, so the cases cover both losing one of two copies and
        // losing the only one.
        Player(0).item = {61, 9, 62, 61};
        Player(0).n_item = 4;
        Player(0).prize = 0;
        // Lies between the bounties 24690 and 999999999, so the record is seen both to stand and
        // to be raised.
        Player(0).max_prize = 50000;
        Player(0).crime = 2;
        // A payer above 0 is turned back into the owner's index. The cash case has no owner, so
        // player 1 merely gets the savings.
        Player(c.payer > 0 ? c.payer - 1 : 1).savings = c.savings;
        const CRandom::State start = StateWhere(c.draw);
        // Set after the board is entered, so that draws made while entering cannot shift the
        // series. The copy in start is kept to count the draws and to recompute the second one.
        CRandom::GetInstance()->SetState(start);
        // The recorder lives for the whole test, so messages of the previous case must go before
        // the last one is examined.
        messages.messages.clear();
        auto shop = TestShop::Make(c.kind, {[&](TestShop& s, const Ptr& self) {
                                                s.payer = c.payer;
                                                s.result = 99;
                                                s.CoWanted(self);
                                            }});
        Press(kDecide);
        Open(shop);
        ASSERT_TRUE(RunVisit(2000));
        const std::string label = std::to_string(int(c.kind)) + " payer " + std::to_string(c.payer);
        EXPECT_EQ(shop->result, c.result) << label;
        EXPECT_EQ(Random().counter - start.counter, c.draws) << label;
        if (c.result == 0) {
            EXPECT_EQ(Player(0).crime, 2u) << label;
            EXPECT_EQ(Player(0).prize, 0) << label;
        } else {
            EXPECT_EQ(Player(0).prize, c.prize) << label;
            EXPECT_EQ(Player(0).max_prize, std::max(50000, c.prize)) << label;
            EXPECT_EQ(Player(0).crime, 3u) << label;
            // The first draw decides the catch and the second sets the counter to 5, 6 or 7; a
            // second draw of 10 gives 5 + 1 = 6.
            EXPECT_EQ(Player(0).p.status[14], 5 + int(DrawsFrom(start, 2)[1] % 3)) << label;
            EXPECT_EQ(shop->msgStrings[1], std::to_string(c.prize)) << label;
            // The first copy of the card went; the pocket is sorted again.
            const auto& item = Player(0).item;
            // Payer 2 gives item 61, of which one copy must remain; payer 3 gives 62, of which
            // none may.
            const auto card = static_cast<unsigned>(c.payer + 59);
            EXPECT_EQ(std::count(item.begin(), item.end(), card), card == 61 ? 1 : 0) << label;
            // Calling back() on an empty vector is undefined, so the test stops here if nothing
            // was said.
            ASSERT_FALSE(messages.messages.empty());
            EXPECT_EQ(messages.messages.back().textId, c.kind == ShopKind::Arms ? 21 : 3412) << label;
        }
        LeaveBoard();
    }
}

TEST_F(ShopPaymentTest, TheCaughtBuyersPosterShrinksOverThirtyTwoFrames) {
    EnterFour();
    Player(0).item = {62};
    CRandom::GetInstance()->SetState(StateWhere([](std::uint32_t d) { return d % 6 == 0; }));
    auto shop = TestShop::Make(ShopKind::Arms, {[](TestShop& s, const Ptr& self) {
                                                    s.payer = 3;
                                                    s.CoWanted(self);
                                                }});
    Press(kDecide);
    Open(shop);
    std::vector<float> scales;
    // Frames are stepped by hand because the scale has to be sampled after each one. The visit is
    // over when no more than one coroutine is left, and the limit of 2000 keeps a stuck visit from
    // hanging the test.
    for (int n = 0; n < 2000 && scene->GetCoroutines().Size() > 1; ++n) {
        GameHarness::Frame();
        auto* poster = dynamic_cast<QXFramework::Object2DBase*>(shop->GetObject(0).get());
        // Object 0 may be absent or show another sequence at other times, so only frames with
        // sequence 9 count as the poster.
        if (poster && ShopTest::SequenceOf(shop->GetObject(0)) == 9) scales.push_back(poster->GetScaleX());
    }
    ASSERT_FALSE(scales.empty());
    std::vector<float> shrinking;
    for (float s : scales)
        if (s < 3.0f && s > 1.0f) shrinking.push_back(s);
    // The strict bounds drop both end values: 32 steps of 2/32 = 0.0625 leave 31 scales in
    // between, from 2.9375 to 1.0625. These are exact in binary, so plain equality works for the
    // floats.
    ASSERT_EQ(shrinking.size(), 31u) << "one step a frame from 3.0 to 1.0";
    EXPECT_EQ(shrinking.front(), 2.9375f);
    EXPECT_EQ(shrinking.back(), 1.0625f);
    EXPECT_EQ(scales.back(), 1.0f);
    EXPECT_EQ(shop->result, -1);
}

TEST_F(ShopPaymentTest, SellListsGreyWhatCannotBeSoldAndLeaveOutCursedPieces) {
    EnterFour();
    GameWork::PlayerParam& p = Player(0);
    p.item = {3, 51, 61, 7};
    p.n_item = 4;
    p.weapon = 37; // cursed
    p.armor = 2;
    // No shield and, below, no defence magic: empty slots must give no row, which leaves armour
    // and attack magic as the two pieces to sell.
    p.shield = 0;
    p.p.m_atk = 4;
    p.p.m_def = 0;
    std::string items, arms;
    std::size_t itemRows = 0, armsRows = 0;
    auto shop = TestShop::Make(ShopKind::Arms, {[&](TestShop& s, const Ptr&) {
        // Both lists are built in this one window, so the texts and row count of the first are
        // copied out before the second replaces them.
        s.WindowCreateSelect(3, 544, 48, 552, 300, true);
        s.BuildItemSellList(109, p.item, p.n_item);
        items = QXFramework::Behaviour::GetSelectWindow(3)->GetItemsText();
        itemRows = QXFramework::Behaviour::GetSelectWindow(3)->GetRows().size();
        s.CollectSellableArms();
        Shop::BuildArmsSellList(s, 109);
        arms = QXFramework::Behaviour::GetSelectWindow(3)->GetItemsText();
        armsRows = QXFramework::Behaviour::GetSelectWindow(3)->GetRows().size();
    }});
    Open(shop);
    ASSERT_TRUE(RunVisit(100));
    // All four items keep their rows; one that cannot be sold is greyed and not dropped, unlike
    // the cursed weapon in the arms list.
    EXPECT_EQ(itemRows, 4u);
    EXPECT_NE(items.find("%1c"), std::string::npos) << items;
    EXPECT_EQ(armsRows, 2u) << "the armour and the attack magic; the cursed weapon is left out";
    ASSERT_EQ(shop->sellCount, 2);
    EXPECT_EQ(shop->goodsCategory[0], 768u);
    EXPECT_EQ(shop->goodsCategory[1], 1280u);
    // The slot points into the player's record, so it names the very field the armour is worn in.
    EXPECT_EQ(shop->sellSlot[0], &p.armor);
    // The offer is half the shop price of armour 2. It is computed from the goods table, so a
    // changed price there does not break the test.
    EXPECT_EQ(shop->sellPrice[0], GameWork::Goods::GetInstance().GetGoodsPrice(768, 2, 0) / 2);
    EXPECT_EQ(arms.find("%1c"), std::string::npos) << "equipment rows are never greyed";
}

} // namespace ShopPaymentTestLocal
