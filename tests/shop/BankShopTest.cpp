// The bank on the running board, visited through the real CoShop: the revenue paid on arrival (not
// during a strike or the Friday story, and only from the bank's player's villages on its
// continent), deposits and withdrawals at their maxima under the nine-digit limits, the debit card
// issued and replaced, the computer's amounts and menu, the savings achievement, and the robbery:
// two won bouts take the target's revenue, a loss makes the bank's player wanted.
#include "shop/BankFixture.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include "foundation/records/Est.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"
#include "gamework/cpu/CpuWork.h"
#include "random/CRandom.h"
#include "shop/ShopMakers.h"
#include "shop/bank/ShopBank.h"
#include "shop/bank/ShopBankCoRob.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace BankShopTestLocal {

using namespace BankTest;
using TestSupport::BoardRecord;
using TestSupport::DrawsFrom;

class BankShop : public ShopSceneTest {
protected:
    BankShop() : m_auto(Game::AutoInputFlag), m_speed(GameWork::EstInstance().m_msgSpeed) {
        GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
    }
    ~BankShop() override {
        Game::AutoInputFlag = m_auto;
        GameWork::EstInstance().m_msgSpeed = m_speed;
        GameWork::CpuWork& work = GameWork::CpuWorkBlock;
        work.depositWish = work.withdrawWish = work.bankAttackWish = 0;
    }
    static GameWork::PlayerParam& Player(int n) { return GameWork::GetPlayerParam(n); }

    // Player 0 (a person at pad 4 unless computer) and two computers, on a plain weekday in story 1;
    // no money, savings, pocket or villages.
    void EnterBank(bool computer = false) {
        BoardRecord board;
        if (computer)
            board.Computer(2);
        else
            board.Human(4);
        board.Computer(1).Computer(1).Story(1);
        EnterWith(board);
        GameWork::World().currentPlayer = 0;
        GameWork::World().turn.w_event = 0;
        GameWork::World().turn.event = 0;
        Game::AutoInputFlag = computer ? 1 : 0;
        for (int p = 0; p < 3; ++p) {
            GameWork::PlayerParam& player = Player(p);
            player.item.fill(0);
            player.n_item = 0;
            player.p.money = 0;
            player.savings = 0;
            player.flg = 0;
        }
        ClearVillages();
        messages.messages.clear();
        unlocked.clear();
    }
    // Runs a visit of bank number with the pad; false when it did not end.
    bool Visit(BankPad& pad, int number = 0, int budget = 8000) {
        auto bank = Shop::ShopBank::Create(number);
        EXPECT_NE(bank, nullptr);
        if (!bank) return false;
        m_bank = bank;
        pad.shop = bank;
        GameHarness::beforeFrame = [this, &pad] {
            ++frame;
            Gamepad::Words& words = GamepadInstance().Slot(4);
            words.hold = words.trigger = words.repeat = pad.Frame();
        };
        Game::Maker<void(int, int)>::Scope unlock(Shop::ShopBank::unlockAchievement,
                                                  [this](int player, int achievement) { unlocked.emplace_back(player, achievement); });
        Open(bank);
        const bool ended = RunVisit(budget);
        GameHarness::beforeFrame = nullptr;
        return ended;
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
    int CountShown(int id) const {
        const auto ids = Shown();
        return int(std::count(ids.begin(), ids.end(), id));
    }
    static int Cards(int player, unsigned id) {
        const auto& items = Player(player).item;
        return int(std::count(items.begin(), items.end(), id));
    }

    TestSupport::MessageRecorder messages;
    std::vector<std::pair<int, int>> unlocked;
    std::shared_ptr<Shop::ShopBank> m_bank;

private:
    std::int32_t m_auto;
    GameWork::Est::Speed m_speed;
};

// Leaving at once: the menu's cancel moves the cursor onto the leave panel, decide leaves.
std::deque<BankPad::Step> Leave() {
    return {{Wait::Menu, C}, {Wait::Menu, D}};
}

// Villages: player 0 holds 4000 and 1500 on continent 0 and 900 on continent 1; player 1 holds
// 2500 on continent 0.
void FourVillages() {
    SetVillage(0, 0, 0, 4000);
    SetVillage(1, 0, 0, 1500);
    SetVillage(2, 0, 1, 900);
    SetVillage(3, 1, 0, 2500);
}

TEST_F(BankShop, TheRevenueIsPaidOnlyOutsideAStrikeAndTheFridayStoryAndOnlyFromThisContinent) {
    struct Case {
        const char* name;
        int strike, weekEvent, story, event;
        int paid;
        int shownFirst;
    };
    for (const Case& c : std::vector<Case>{{"paid", 0, 0, 1, 0, 5500, 234},
                                           {"strike status", 1, 0, 1, 0, 0, 235},
                                           {"strike week", 0, 2, 1, 0, 0, 235},
                                           {"Friday story", 0, 0, 2, 1, 0, 236},
                                           {"story 2 without its event", 0, 0, 2, 0, 5500, 234}}) {
        SCOPED_TRACE(c.name);
        EnterBank();
        FourVillages();
        Player(0).p.status[31] = c.strike;
        GameWork::TURN& turn = GameWork::World().turn;
        turn.w_event = c.weekEvent;
        turn.story = c.story;
        turn.event = c.event;
        Player(0).p.money = 100;
        BankPad pad(Leave());
        ASSERT_TRUE(Visit(pad));
        EXPECT_EQ(Player(0).p.money, 100 + c.paid);
        EXPECT_TRUE(WasShown(c.shownFirst));
        EXPECT_EQ(WasShown(254), c.paid > 0) << "the collected amount";
        if (c.shownFirst == 236) {
            EXPECT_EQ(CountShown(236) + CountShown(241), 2) << "the story's lines";
        }
        const auto& banks = GameWork::World().banks;
        EXPECT_EQ(banks[0].total[0], c.paid > 0 ? 0 : 5500) << "uncollected revenue stays in the villages";
        EXPECT_EQ(banks[1].total[0], 900) << "another continent";
        EXPECT_EQ(banks[0].total[1], 2500) << "another player";
        // A second visit in the same turn collects nothing more.
        if (c.paid > 0) {
            messages.messages.clear();
            BankPad again(Leave());
            ASSERT_TRUE(Visit(again));
            EXPECT_EQ(Player(0).p.money, 100 + c.paid);
            EXPECT_FALSE(WasShown(234) || WasShown(254));
        }
        LeaveBoard();
    }
}

// The person types with the editor's buttons: up raises the place under the cursor by one, left
// moves the cursor a place up. The maximum is what the editor was given.
TEST_F(BankShop, DepositsAndWithdrawalsStayWithinTheNineDigitLimits) {
    struct Case {
        const char* name;
        bool withdraw;
        int money, savings;
        std::deque<BankPad::Step> typing;
        int maximum;
        int moneyAfter, savingsAfter;
        int refusal;
    };
    const std::vector<Case> cases{
        {"deposit 21", false, 5000, 0, {{Wait::Money, Up}, {Wait::Money, Left}, {Wait::Money, Up}, {Wait::Money, Up}},
         5000, 4979, 21, 0},
        {"deposit up to the savings' limit", false, 5000, 999999000, {{Wait::Money, Up}}, 999, 4999, 999999001, 0},
        {"withdraw up to the money's limit", true, 999999000, 8000, {{Wait::Money, Up}}, 999, 999999001, 7999, 0},
        {"withdraw 3", true, -50, 8000, {{Wait::Money, Up}, {Wait::Money, Up}, {Wait::Money, Up}}, 8000, -47, 7997, 0},
        {"deposit without money", false, 0, 100, {}, -1, 0, 100, 243},
        {"deposit in debt", false, -10, 100, {}, -1, -10, 100, 243},
        {"withdraw without savings", true, 100, 0, {}, -1, 100, 0, 244},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterBank();
        Player(0).p.money = c.money;
        Player(0).savings = c.savings;
        Player(0).flg = 1;
        Player(0).item[0] = 60;
        Player(0).n_item = 1;
        std::deque<BankPad::Step> plan;
        if (c.withdraw) plan.push_back({Wait::Menu, Right});
        plan.push_back({Wait::Menu, D});
        plan.insert(plan.end(), c.typing.begin(), c.typing.end());
        if (c.refusal == 0) plan.insert(plan.end(), {{Wait::Money, D}, {Wait::Question, D}});
        for (const auto& step : Leave()) plan.push_back(step);
        int maximum = -1;
        ShopTest::WindowPlaces places({7, 4, 5});
        BankPad pad(plan, [&maximum, &places]() -> std::uint32_t {
            places.Look();
            if (auto money = std::dynamic_pointer_cast<QXFramework::MoneyWindow>(QXFramework::Main::GetWindow(4));
                money && money->editing)
                maximum = money->amount;
            return 0;
        });
        ASSERT_TRUE(Visit(pad));
        EXPECT_TRUE(pad.Done());
        EXPECT_EQ(maximum, c.maximum);
        EXPECT_EQ(Player(0).p.money, c.moneyAfter);
        EXPECT_EQ(Player(0).savings, c.savingsAfter);
        if (c.refusal != 0) {
            EXPECT_TRUE(WasShown(c.refusal));
        } else {
            // The savings and the amount stand right of the money window, one above the other.
            EXPECT_EQ(places.seen[7], (std::vector<ShopTest::Rect>{{184, 48, 360, 96}}));
            EXPECT_EQ(places.seen[5], (std::vector<ShopTest::Rect>{{544, 48, 552, 96}}));
            EXPECT_EQ(places.seen[4], (std::vector<ShopTest::Rect>{{544, 144, 552, 96}}));
        }
        EXPECT_EQ(places.overlaps, std::vector<std::string>{});
        EXPECT_FALSE(WasShown(247)) << "the card was issued before";
        LeaveBoard();
    }
}

TEST_F(BankShop, TheFirstDepositIssuesTheCardAndALostCardIsReplacedAndTakenFromOtherPockets) {
    // The first deposit: one G, the card's four lines, the flag and the card.
    EnterBank();
    Player(0).p.money = 10;
    {
        BankPad pad({{Wait::Menu, D}, {Wait::Money, Up}, {Wait::Money, D}, {Wait::Question, D}, {Wait::Menu, C}, {Wait::Menu, D}});
        ASSERT_TRUE(Visit(pad));
    }
    EXPECT_EQ(Player(0).savings, 1);
    EXPECT_EQ(Player(0).flg & 1u, 1u);
    EXPECT_EQ(Cards(0, 60), 1);
    for (int id = 247; id <= 250; ++id)
        EXPECT_EQ(CountShown(id), 1) << id;
    EXPECT_FALSE(WasShown(251)) << "nothing was lost";
    LeaveBoard();

    // A player who never deposited is offered no card on arrival.
    EnterBank();
    {
        BankPad pad(Leave());
        ASSERT_TRUE(Visit(pad));
    }
    EXPECT_FALSE(WasShown(251));
    EXPECT_EQ(Cards(0, 60), 0);
    LeaveBoard();

    // The card's owner no longer carries it and player 1 does: a new card, the old one gone.
    EnterBank();
    Player(0).flg = 1;
    Player(1).item[0] = 60;
    Player(1).item[1] = 5;
    Player(1).n_item = 2;
    {
        BankPad pad(Leave());
        ASSERT_TRUE(Visit(pad));
    }
    EXPECT_EQ(Cards(0, 60), 1);
    EXPECT_EQ(Cards(1, 60), 0);
    EXPECT_EQ(Cards(1, 5), 1);
    for (int id = 251; id <= 253; ++id)
        EXPECT_EQ(CountShown(id), 1) << id;
    EXPECT_FALSE(WasShown(247)) << "no first-deposit lines";
    LeaveBoard();
}

// A computer customer in story 1: the revenue step wishes a deposit from 20000 above 10000 in
// cash; it deposits the whole ten-thousands above 10000, lowered to what the savings can take,
// and withdraws (|money| + 10000) in whole ten-thousands, lowered to its savings.
TEST_F(BankShop, AComputerDepositsAndWithdrawsItsAmountsLoweredToTheMaxima) {
    struct Case {
        const char* name;
        int money, savings;
        bool withdrawWish;
        int moneyAfter, savingsAfter;
        bool achievement;
    };
    for (const Case& c : std::vector<Case>{
             {"deposit", 35000, 0, false, 15000, 20000, false},
             {"too little to deposit", 19999, 500, false, 19999, 500, false},
             {"deposit to the limit", 50000, 999990000, false, 40001, 999999999, true},
             {"withdraw", -5000, 100000, true, 5000, 90000, false},
             {"withdraw all the savings", 3000, 5000, true, 8000, 0, false},
         }) {
        SCOPED_TRACE(c.name);
        EnterBank(true);
        Player(0).p.money = c.money;
        Player(0).savings = c.savings;
        Player(0).flg = 1;
        Player(0).item[0] = 60;
        Player(0).n_item = 1;
        GameWork::CpuWorkBlock.withdrawWish = c.withdrawWish ? 1 : 0;
        BankPad pad({});
        ASSERT_TRUE(Visit(pad));
        EXPECT_EQ(Player(0).p.money, c.moneyAfter);
        EXPECT_EQ(Player(0).savings, c.savingsAfter);
        EXPECT_EQ(GameWork::CpuWorkBlock.depositWish, 0) << "consumed";
        EXPECT_EQ(GameWork::CpuWorkBlock.withdrawWish, 0) << "consumed";
        EXPECT_EQ(unlocked.size(), c.achievement ? 1u : 0u);
        LeaveBoard();
    }
}

TEST_F(BankShop, LeavingWithTenMillionInSavingsUnlocksTheAchievementForTheActingPlayer) {
    for (const int savings : {9999999, 10000000}) {
        EnterBank();
        Player(0).savings = savings;
        BankPad pad(Leave());
        ASSERT_TRUE(Visit(pad));
        const std::vector<std::pair<int, int>> expected =
            savings >= 10000000 ? std::vector<std::pair<int, int>>{{0, 27}} : std::vector<std::pair<int, int>>{};
        EXPECT_EQ(unlocked, expected) << savings;
        LeaveBoard();
    }
}

// ---- The robbery ----

// A fixed series' first state whose next draws satisfy wanted.
CRandom::State StateWhere(const std::function<bool(const std::vector<std::uint32_t>&)>& wanted) {
    for (std::int32_t v = 1; v < 200000; ++v)
        if (wanted(DrawsFrom({v, 8}, 3))) return {v, 8};
    ADD_FAILURE() << "no such state";
    return {};
}

// Player 1 has 7000 on continent 0 and 300 elsewhere; player 2 has 12000 on continent 0.
void RobberyVillages() {
    SetVillage(0, 1, 0, 7000);
    SetVillage(1, 1, 1, 300);
    SetVillage(2, 2, 0, 8000);
    SetVillage(3, 2, 0, 4000);
}

// The person robs bank 0, picks target row `row` and plays hand 0 in every bout; in the frame in
// which a bout's buttons appear the generator is set to the next of states, so that the guard's
// hand is the first draw from it (a tie draws the second).
TEST_F(BankShop, ARobberyNeedsTwoWinsTiesDoNotCountAndALossMakesTheBanksPlayerWanted) {
    struct Case {
        const char* name;
        int row;
        std::vector<std::vector<int>> guard; // per bout: the guard's first hand, then the redraw
        bool won;
        int wins;
    };
    const std::vector<Case> cases{
        {"two wins", 1, {{1}, {1}}, true, 2},
        {"a tie, a win, a loss", 1, {{0, 0}, {1}, {2}}, false, 1},
        {"a tie redrawn to a win, then a win", 0, {{0, 1}, {1}}, true, 2},
        {"a loss at once", 0, {{2}}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterBank();
        RobberyVillages();
        GameWork::PlayerParam& robber = Player(0);
        robber.p.money = 100;
        robber.prize = 300;
        robber.max_prize = 10000;
        robber.crime = 1;
        robber.ass[2] = 2;
        std::vector<CRandom::State> states;
        for (const auto& hands : c.guard)
            states.push_back(StateWhere([&hands](const auto& d) {
                for (std::size_t i = 0; i < hands.size(); ++i)
                    if (int(d[i] % 3) != hands[i]) return false;
                return hands.size() == 2 || d[0] % 3 != 0;
            }));
        std::vector<int> raids;
        Game::Maker<void(int)>::Scope raid(Shop::Makers::unlockRaidAchievement, [&raids](int p) { raids.push_back(p); });
        std::size_t bout = 0;
        bool shown = false, pressNext = false;
        CRandom::State lastState{};
        ShopTest::WindowPlaces places({7, 4, 5});
        std::deque<BankPad::Step> plan{{Wait::Menu, Right}, {Wait::Menu, Right}, {Wait::Menu, D}, {Wait::Question, D}};
        if (c.row == 1) plan.push_back({Wait::List, Down});
        plan.push_back({Wait::List, D});
        BankPad pad(plan, [&]() -> std::uint32_t {
            places.Look();
            const auto glyph = m_bank ? m_bank->GetObject(50) : nullptr;
            const bool visible = glyph && glyph->GetVisible() != 0;
            if (pressNext) {
                pressNext = false;
                return kHand0;
            }
            if (visible && !shown && bout < states.size()) {
                lastState = states[bout++];
                CRandom::GetInstance()->SetState(lastState);
                pressNext = true;
            }
            shown = visible;
            return 0;
        });
        ASSERT_TRUE(Visit(pad, 0, 9000));
        EXPECT_EQ(bout, c.guard.size()) << "bouts played";
        EXPECT_EQ(m_bank->wins, c.wins);
        EXPECT_EQ(CountShown(228), int(std::count_if(c.guard.begin(), c.guard.end(),
                                                    [](const auto& h) { return h.size() == 2 && h[1] == 0; })))
            << "one draw message per tie";
        EXPECT_EQ(robber.ass[2], 3u) << "one more robbery attempt";
        // The heading over the list of the three players, then the wins: right of the money window.
        EXPECT_EQ(places.seen[4], (std::vector<ShopTest::Rect>{{544, 48, 552, 96}}));
        EXPECT_EQ(places.seen[5], (std::vector<ShopTest::Rect>{{544, 144, 552, 144}, {904, 48, 192, 96}}));
        EXPECT_EQ(places.overlaps, std::vector<std::string>{});
        const int revenue = c.row == 1 ? 12000 : 7000;
        const int target = c.row == 1 ? 2 : 1;
        const auto& banks = GameWork::World().banks;
        if (c.won) {
            EXPECT_EQ(m_bank->loot, revenue);
            EXPECT_EQ(robber.p.money, 100 + revenue);
            EXPECT_EQ(robber.rob_money[std::size_t(target)], revenue);
            EXPECT_EQ(banks[0].total[std::size_t(target)], 0) << "the target's villages here are emptied";
            EXPECT_EQ(banks[1].total[1], 300) << "not those elsewhere";
            EXPECT_EQ(banks[0].total[std::size_t(3 - target)], c.row == 1 ? 7000 : 12000) << "nor another's";
            EXPECT_EQ(raids, std::vector<int>{0});
            EXPECT_EQ(robber.prize, 300);
            EXPECT_EQ(robber.crime, 1u);
        } else {
            const auto draws = DrawsFrom(lastState, 2);
            EXPECT_EQ(robber.p.money, 100);
            EXPECT_EQ(robber.prize, 2 * revenue) << "written, not added";
            EXPECT_EQ(robber.max_prize, std::max(10000, 2 * revenue)) << "only grows";
            EXPECT_EQ(robber.crime, 2u);
            EXPECT_EQ(robber.p.status[14], int(draws[1] % 3 + 7));
            EXPECT_TRUE(WasShown(232)) << "the poster's words";
            EXPECT_TRUE(raids.empty());
            EXPECT_EQ(banks[0].total[std::size_t(target)], revenue);
        }
        LeaveBoard();
    }
}

TEST_F(BankShop, AFailedRobberyOfATargetWithoutRevenueStillMakesTheRobberWantedWithNoBounty) {
    EnterBank();
    SetVillage(0, 2, 0, 5000);
    GameWork::PlayerParam& robber = Player(0);
    robber.prize = 800;
    robber.max_prize = 800;
    const CRandom::State state = StateWhere([](const auto& d) { return d[0] % 3 == 2; });
    bool shown = false, pressNext = false;
    BankPad pad({{Wait::Menu, Right}, {Wait::Menu, Right}, {Wait::Menu, D}, {Wait::Question, D}, {Wait::List, D}},
                [&]() -> std::uint32_t {
                    const auto glyph = m_bank ? m_bank->GetObject(50) : nullptr;
                    const bool visible = glyph && glyph->GetVisible() != 0;
                    if (pressNext) {
                        pressNext = false;
                        return kHand0;
                    }
                    if (visible && !shown) {
                        CRandom::GetInstance()->SetState(state);
                        pressNext = true;
                    }
                    shown = visible;
                    return 0;
                });
    ASSERT_TRUE(Visit(pad, 0, 9000));
    EXPECT_EQ(m_bank->targetPlayer[0], 1);
    EXPECT_EQ(robber.prize, 0);
    EXPECT_EQ(robber.max_prize, 800);
    EXPECT_EQ(robber.crime, 1u);
    EXPECT_TRUE(WasShown(232));
}

// Player 0 acts for player 1 (its h_no, flag 0x10000): neither is a target. With two players
// there is nobody to rob: the rob panel does nothing and the menu is shown again.
TEST_F(BankShop, UnderALinkNeitherTheActingNorTheBanksPlayerIsATargetAndWithoutTargetsTheRobPanelDoesNothing) {
    for (const int players : {3, 2}) {
        BoardRecord board;
        board.Human(4).Computer(1);
        if (players == 3) board.Computer(1);
        EnterWith(board);
        GameWork::World().currentPlayer = 0;
        Game::AutoInputFlag = 0;
        ClearVillages();
        Player(0).flg = 0x10000;
        Player(0).h_no = 1;
        messages.messages.clear();
        std::deque<BankPad::Step> plan{{Wait::Menu, Right}, {Wait::Menu, Right}, {Wait::Menu, D}};
        if (players == 3) plan.insert(plan.end(), {{Wait::Question, D}, {Wait::List, D}});
        plan.insert(plan.end(), {{Wait::Menu, Right}, {Wait::Menu, D}});
        // With a target the guard's duel follows; its first press loses.
        bool pressed = false;
        BankPad pad(plan, [&]() -> std::uint32_t {
            const auto glyph = m_bank ? m_bank->GetObject(50) : nullptr;
            if (!pressed && glyph && glyph->GetVisible() != 0) {
                pressed = true;
                return kHand0;
            }
            return 0;
        });
        ASSERT_TRUE(Visit(pad, 0, 9000));
        EXPECT_EQ(m_bank->posterPlayer, 1);
        if (players == 3) {
            EXPECT_EQ(m_bank->targetCount, 1);
            EXPECT_EQ(m_bank->targetPlayer[0], 2);
            EXPECT_TRUE(WasShown(223));
            EXPECT_EQ(Player(1).ass[2], 1u) << "the bank's player's attempt";
        } else {
            EXPECT_EQ(m_bank->targetCount, 0);
            EXPECT_FALSE(WasShown(223)) << "no robbery was offered";
        }
        LeaveBoard();
    }
}

// A computer robber picks the richest target; whatever the duel gives, the loot or the bounty is
// that target's revenue.
TEST_F(BankShop, AComputerRobsTheRichestTarget) {
    EnterBank(true);
    RobberyVillages();
    Player(0).p.money = 100;
    Player(0).flg = 1;
    Player(0).item[0] = 60;
    Player(0).n_item = 1;
    GameWork::World().turn.week = 2;
    GameWork::CpuWorkBlock.bankAttackWish = 1;
    BankPad pad({});
    ASSERT_TRUE(Visit(pad, 0, 12000));
    EXPECT_EQ(GameWork::CpuWorkBlock.bankAttackWish, 0);
    EXPECT_EQ(m_bank->targetPlayer[std::size_t(m_bank->targetRow)], 2) << "12000 is the most";
    if (m_bank->wins == 2) {
        EXPECT_EQ(Player(0).p.money, 12100);
    } else {
        EXPECT_EQ(Player(0).p.money, 100);
        EXPECT_EQ(Player(0).prize, 24000);
    }
}

// The guard's bias for a computer robber: before the first win one draw may turn the guard to the
// hand the robber's beats; after a win nothing is drawn.
TEST_F(BankShop, TheGuardsBiasDrawsOnlyBeforeTheFirstWin) {
    EnterBank(true);
    Player(0).com = 1;
    auto bank = Shop::ShopBank::Create(0);
    const auto bias = Shop::ShopBank::CoRob::GuardBias(*bank);
    const CRandom::State odd = StateWhere([](const auto& d) { return d[0] % 2 == 1; });
    for (const int wins : {0, 1}) {
        bank->wins = wins;
        CRandom::GetInstance()->SetState(odd);
        int guard = 1;
        bias(guard, 2);
        EXPECT_EQ(guard, wins == 0 ? 0 : 1) << wins;
        EXPECT_EQ(TestSupport::Random().counter, odd.counter + (wins == 0 ? 1 : 0)) << wins;
    }
}

} // namespace BankShopTestLocal
