// The magic shop on the running board, visited through the real CoShop by a person at the pad: the
// three buy lists with the rows the balance does not cover and the help under the cursor; field,
// attack and defence magic bought by cash and card with their refusals and trade-ins; selling; the
// raid won and lost; the computer's menu choice; and a visit without its scene files.
#include "shop/MagicShopFixture.h"
#include "support/RandomDraws.h"

#include "foundation/core/Service.h"
#include "foundation/save/AchievementStore.h"
#include "foundation/text/TextOverride.h"
#include "framework/window/SelectWindow.h"
#include "game/menu/MenuWork.h"
#include "game/rules/Fighters.h"
#include "gamework/goods/GoodsHelpLog.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "random/CRandom.h"
#include "shop/ShopMakers.h"

#include <deque>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace MagicShopTestLocal {

using namespace MagicShopTest;
using TestSupport::DrawsFrom;

class MagicShop : public MagicShopVisit {};

class HelpLog : public GameWork::IGoodsHelpLog {
public:
    void Shown(int mode, int entry, TextID text, const std::string&) override { shown.push_back({mode, entry, int(text)}); }
    std::vector<std::array<int, 3>> shown;

private:
    Utility::Service<GameWork::IGoodsHelpLog>::Scope m_scope{*this};
};

std::vector<int> Colours(const Shop::ShopKit& shop) {
    std::vector<int> colours;
    for (const auto& item : shop.listItems)
        colours.push_back(std::get<2>(item));
    return colours;
}

// Shop 0's lists: field magic Volt 300, Ice 400, Magma 500, Tenderize, Slow, Atrophy, Daze 200 and
// Squall 1300; attack magic Pickpocket 1500, Plasma 5000, Freeze 8000, Drain 9800; defence magic
// M Guard 500, Absorb Magic 2500, M Guard+ 5000, Seal Bounce 18000. A row is in colour 1 when the
// balance does not cover it: with cash less half the held battle magic's price (not for the held
// attack magic itself: Freeze needs 8000, Plasma 1000), by card at 130% with no trade-in (M Guard+
// needs 6500). The help under the cursor is the stock's description.
TEST_F(MagicShop, TheBuyListsColourTheRowsTheBalanceDoesNotCoverAndDescribeTheStock) {
    struct Case {
        const char* what;
        int list;
        bool card;
        int money, savings;
        unsigned atk, def;
        std::vector<int> colours;
        // The help shown for rows 0 and 1 (mode, row, text).
        std::vector<std::array<int, 3>> help;
    };
    for (const Case& c : std::vector<Case>{
             {"field magic, 400 in cash", 0, false, 400, 0, 0, 0, {0, 0, 1, 0, 0, 0, 0, 1}, {{4, 0, 1403}, {4, 1, 1440}}},
             {"attack magic over a held Freeze, 4000 in cash", 1, false, 4000, 0, 4, 0, {0, 0, 1, 1}, {{5, 0, 1255}, {5, 1, 1247}}},
             {"defence magic by card over a held M Guard, 6300 saved", 2, true, 0, 6300, 0, 1, {0, 0, 1, 1},
              {{6, 0, 1314}, {6, 1, 1319}}},
         }) {
        SCOPED_TRACE(c.what);
        EnterHuman();
        GameWork::PlayerParam& p = Player(0);
        p.p.money = c.money;
        p.savings = c.savings;
        p.p.m_atk = c.atk;
        p.p.m_atk_n = 20;
        p.p.m_def = c.def;
        if (c.card) {
            p.item[0] = 60;
            p.n_item = 1;
        }
        HelpLog help;
        std::vector<int> colours;
        m_shop = Shop::ShopMagic::Create(0);
        // Welcome, buy, the list's panel, [card row, surcharge], the prompt, down a row, then the
        // cancels back to the main menu and leave.
        std::deque<std::uint32_t> plan = {D, D};
        for (int r = 0; r < c.list; ++r)
            plan.push_back(Right);
        plan.push_back(D);
        if (c.card) plan.insert(plan.end(), {Down, D, D});
        plan.insert(plan.end(), {D, Down, C, C, C, D});
        Fly(plan, [&] {
            if (colours.empty() && Game::MenuWork::Get().inputState == 2 && QXFramework::Behaviour::GetSelectWindow(3))
                colours = Colours(*m_shop);
            return 0u;
        });
        Visit();
        EXPECT_EQ(colours, c.colours);
        std::vector<std::array<int, 3>> shownHelp;
        for (const auto& h : help.shown)
            if (h[0] >= 4 && h[0] <= 6 && (shownHelp.empty() || shownHelp.back() != h)) shownHelp.push_back(h);
        EXPECT_EQ(shownHelp, c.help);
        EXPECT_EQ(p.p.money, c.money) << "nothing bought";
        LeaveBoard();
    }
}

// One purchase per case from list (0 field, 1 attack, 2 defence magic) row, then the cancels back
// to the main menu and leave. A refused purchase shows its message and keeps the list open.
TEST_F(MagicShop, PurchasesOfEachListWithTheirRefusalsAndTradeIns) {
    const GameWork::Goods& goods = GameWork::Goods::GetInstance();
    struct Case {
        const char* what;
        int list, row;
        bool card;
        int language;
        int money, savings;
        unsigned atk;
        int uses;
        unsigned def;
        unsigned magicCount, magicLimit;
        int message;
        unsigned atkAfter;
        int usesAfter;
        unsigned defAfter;
        int moneyAfter, savingsAfter;
        unsigned magicCountAfter;
    };
    for (const Case& c : std::vector<Case>{
             {"field magic", 0, 0, false, 1, 300, 0, 0, 0, 0, 0, 8, 3406, 0, 0, 0, 0, 0, 1},
             {"field magic, short", 0, 0, false, 1, 299, 0, 0, 0, 0, 0, 8, 3419, 0, 0, 0, 299, 0, 0},
             {"field magic, the list full", 0, 0, false, 1, 300, 0, 0, 0, 0, 8, 8, 3407, 0, 0, 0, 300, 0, 8},
             {"field magic, 16 held under a limit of 20", 0, 0, false, 1, 300, 0, 0, 0, 0, 16, 20, 3407, 0, 0, 0, 300, 0, 16},
             {"the held attack magic again", 1, 1, false, 1, 5000, 0, 7, 50, 0, 0, 8, 3406, 7, 60, 0, 0, 0, 0},
             {"the held attack magic again, capped", 1, 1, false, 1, 5000, 0, 7, 95, 0, 0, 8, 3406, 7, 99, 0, 0, 0, 0},
             {"the held attack magic at 99", 1, 1, false, 1, 5000, 0, 7, 99, 0, 0, 8, 3407, 7, 99, 0, 5000, 0, 0},
             {"another attack magic, cash", 1, 1, false, 1, 1000, 0, 4, 30, 0, 0, 8, 3408, 7, 10, 0, 0, 0, 0},
             {"another attack magic, cash, language 3, answered no", 1, 1, false, 3, 1000, 0, 4, 30, 0, 0, 8, 3408, 4, 30, 0, 1000, 0, 0},
             {"another attack magic, cash, short", 1, 1, false, 1, 999, 0, 4, 30, 0, 0, 8, 3419, 4, 30, 0, 999, 0, 0},
             {"another attack magic, card", 1, 1, true, 1, 0, 6500, 4, 30, 0, 0, 8, 3408, 7, 10, 0, 4000, 0, 0},
             {"another attack magic, card, short", 1, 1, true, 1, 0, 6499, 4, 30, 0, 0, 8, 3419, 4, 30, 0, 0, 6499, 0},
             {"the held defence magic, refunded", 2, 2, false, 1, 2500, 0, 0, 0, 2, 0, 8, 3408, 0, 0, 2, 0, 0, 0},
             {"the held defence magic, card", 2, 2, true, 1, 0, 6500, 0, 0, 2, 0, 8, 3408, 0, 0, 2, 2500, 0, 0},
             {"defence magic, none held", 2, 2, false, 1, 5000, 0, 0, 0, 0, 0, 8, 3406, 0, 0, 2, 0, 0, 0},
         }) {
        SCOPED_TRACE(c.what);
        EnterHuman();
        CurrentLanguage = 1;
        GameWork::PlayerParam& p = Player(0);
        p.p.money = c.money;
        p.savings = c.savings;
        p.p.m_atk = c.atk;
        p.p.m_atk_n = c.uses;
        p.p.m_def = c.def;
        p.m_magic = c.magicLimit;
        p.n_magic = c.magicCount;
        for (unsigned k = 0; k < c.magicCount; ++k)
            p.magic[k] = 25;
        if (c.card) {
            p.item[0] = 60;
            p.n_item = 1;
        }
        std::deque<std::uint32_t> plan = {D, D};
        for (int r = 0; r < c.list; ++r)
            plan.push_back(Right);
        plan.push_back(D);
        if (c.card) plan.insert(plan.end(), {Down, D, D});
        plan.push_back(D);
        for (int r = 0; r < c.row; ++r)
            plan.push_back(Down);
        // The answer (the cancel button answers no), then the cancels.
        plan.insert(plan.end(), {D, c.language == 3 ? C : D, C, C, C, D});
        // The placeholder texts have no rows of language 3, and a list of empty rows cannot be
        // drawn: the language is 3 only while the list waits for the row and its question is asked,
        // a question of its own that takes the value before the name.
        std::optional<TextOverride> ownQuestion;
        if (c.language == 3) ownQuestion.emplace(3408, "\\p%2c%d%0cG %2c%s%0c?", 3);
        Fly(plan, [&] {
            if (c.language == 3 && Game::MenuWork::Get().inputState == 2) CurrentLanguage = WasShown(3408) ? 1 : 3;
            if (WasShown(3408)) CurrentLanguage = 1;
            return 0u;
        });
        Visit();
        EXPECT_TRUE(WasShown(c.message)) << c.message;
        EXPECT_EQ(p.p.m_atk, c.atkAfter);
        EXPECT_EQ(p.p.m_atk_n, c.usesAfter);
        EXPECT_EQ(p.p.m_def, c.defAfter);
        EXPECT_EQ(p.p.money, c.moneyAfter);
        EXPECT_EQ(p.savings, c.savingsAfter);
        EXPECT_EQ(p.n_magic, c.magicCountAfter);
        if (c.list == 0 && c.message == 3406) {
            EXPECT_EQ(p.magic[0], 1u) << "Volt";
        }
        if (c.message == 3408) {
            const Game::ShownMessage* question = Find(3408);
            ASSERT_NE(question, nullptr);
            ASSERT_GE(question->args.size(), 2u);
            const int category = c.list == 1 ? GameWork::kGoodsAttackMagic : GameWork::kGoodsDefenceMagic;
            CurrentLanguage = c.language;
            const std::string name = goods.GetGoodsName(category, int(c.list == 1 ? c.atk : c.def));
            const std::string value = std::to_string(goods.GetGoodsPrice(category, int(c.list == 1 ? c.atk : c.def), 0) / 2);
            EXPECT_EQ(question->args[0].value, c.language == 3 ? value : name);
            EXPECT_EQ(question->args[1].value, c.language == 3 ? name : value);
        }
        EXPECT_EQ(p.magic[15], c.magicCount == 16 ? 25u : 0u) << "nothing written past the list";
        LeaveBoard();
    }
}

// Items: nothing to sell; field magic: Ice (400) in the bottom row, sold for 200; equipment: the
// only row, the attack magic Plasma (5000), sold for 2500 with its uses, which empties the list.
TEST_F(MagicShop, SellingPaysHalfTheListPriceAndTheAttackMagicGoesWithItsUses) {
    EnterHuman();
    GameWork::PlayerParam& p = Player(0);
    p.magic[0] = 1;
    p.magic[1] = 38;
    p.n_magic = 2;
    p.p.m_atk = 7;
    p.p.m_atk_n = 30;
    p.p.atk = 999;
    // Welcome, sell; items (nothing to sell, heard out); field magic, the prompt, the bottom row,
    // yes, close the list; equipment, the prompt, its row, yes (the list closes); back to the main
    // menu, leave.
    Fly({D, Right, D, D, D, Right, D, D, Down, D, D, C, Right, D, D, D, D, C, C, D});
    Visit();
    EXPECT_TRUE(WasShown(3421)) << "nothing to sell";
    EXPECT_EQ(CountShown(3420), 2) << "two sales asked";
    EXPECT_EQ(p.n_magic, 1u);
    EXPECT_EQ(p.magic[0], 1u);
    EXPECT_EQ(p.p.m_atk, 0u);
    EXPECT_EQ(p.p.m_atk_n, 0);
    EXPECT_EQ(p.p.money, 200 + 2500);
    const int atk = p.p.atk;
    Game::CalcFighterParam(0);
    EXPECT_EQ(atk, p.p.atk) << "recomputed after the sale";
}

// The shopkeeper holds his prop out (its sequence 11, or 12 while it idles) all the while a sell
// list waits for a key.
TEST_F(MagicShop, TheShopkeeperHoldsHisPropOutWhileASellListWaits) {
    EnterHuman();
    Player(0).magic[0] = 1;
    Player(0).n_magic = 1;
    std::vector<int> held;
    // Welcome, sell, field magic, the prompt; close the list, cancel the sell row, the cancel that
    // moves to the leave panel, leave.
    Fly({D, Right, D, Right, D, D, C, C, C, D}, [&]() -> std::uint32_t {
        if (m_shop && Game::MenuWork::Get().inputState == Game::MenuWork::kInputOtherList) {
            const auto prop = m_shop->GetObject(11);
            held.push_back(prop && prop->GetVisible() != 0 ? ShopTest::SequenceOf(prop) : -1);
        }
        return 0u;
    });
    Visit();
    ASSERT_FALSE(held.empty()) << "the list waited for a key";
    for (const int sequence : held)
        EXPECT_TRUE(sequence == 11 || sequence == 12) << sequence;
}

// The raid: yes to the question, the words heard out, hand 0 played in the bout whose draws come
// from a state set when its buttons appear: the shopkeeper's hand (1 loses to 0, 2 beats it), the
// prize (modulo 32), then on a loss the wanted counter.
TEST_F(MagicShop, TheRaidWonGivesThePrizeAndTheRaidLostABountyOfThreeTimesItsPrice) {
    struct Case {
        std::uint32_t shopHand, stake;
        bool win;
        int magic;
        int maxPrizeBefore, maxPrizeAfter;
    };
    for (const Case& c : std::vector<Case>{{1, 0, true, 2, 7, 7}, {2, 17, false, 27, 7, 240000}, {2, 17, false, 27, 999999, 999999}}) {
        SCOPED_TRACE(c.maxPrizeBefore);
        EnterHuman();
        Kernel::Settings::ExchangeAB = 1;
        GameWork::PlayerParam& p = Player(0);
        p.prize = 5;
        p.max_prize = c.maxPrizeBefore;
        p.crime = 2;
        p.ass[1] = 4;
        std::vector<int> unlocked;
        Game::Maker<void(int)>::Scope unlock(Shop::Makers::unlockRaidAchievement,
                                             [&unlocked](int player) { unlocked.push_back(player); });
        CRandom::State state{};
        for (std::int32_t v = 1; v < 200000 && state.state == 0; ++v) {
            const auto d = DrawsFrom({v, 8}, 2);
            if (d[0] % 3 == c.shopHand && d[1] % 32 == c.stake) state = {v, 8};
        }
        ASSERT_NE(state.state, 0);
        const auto draws = DrawsFrom(state, 3);
        int seen = 0, pressedAt = -1, hiddenAt = -1;
        m_shop = Shop::ShopMagic::Create(0);
        Fly({D, Right, Right, D}, [&]() -> std::uint32_t {
            const auto glyph = m_shop->GetObject(50);
            if (seen < 2 && glyph && glyph->GetVisible() != 0) {
                if (++seen == 1) {
                    CRandom::GetInstance()->SetState(state);
                    return 0;
                }
                pressedAt = frame;
                return kHand0;
            }
            const auto hand = m_shop->GetObject(56);
            if (seen == 2 && hiddenAt < 0 && hand && hand->GetVisible() == 0) hiddenAt = frame;
            return 0;
        }, D);
        auto shop = Visit();
        EXPECT_EQ(seen, 2) << "one bout";
        EXPECT_EQ(shop->playerHand, 0);
        EXPECT_EQ(shop->shopHand, int(c.shopHand));
        EXPECT_EQ(shop->chosenGoods, c.magic);
        // The press is taken in its own frame, the hands are hidden 60 frames later, and the frame
        // after that sees them hidden.
        EXPECT_EQ(hiddenAt - pressedAt, 61) << "the hands stay on show for the reveal";
        EXPECT_EQ(p.ass[1], 5u) << "one raid started";
        EXPECT_EQ(p.max_prize, c.maxPrizeAfter);
        if (c.win) {
            EXPECT_EQ(unlocked, std::vector<int>{0});
            EXPECT_EQ(p.n_magic, 1u);
            EXPECT_EQ(p.magic[0], unsigned(c.magic));
            EXPECT_EQ(p.prize, 5);
            EXPECT_EQ(p.crime, 2u);
            const Game::ShownMessage* won = Find(3415);
            ASSERT_NE(won, nullptr);
            ASSERT_FALSE(won->args.empty());
            EXPECT_EQ(won->args[0].value, GameWork::Goods::GetInstance().GetGoodsName(GameWork::kGoodsMagic, c.magic));
        } else {
            EXPECT_TRUE(unlocked.empty());
            EXPECT_EQ(p.n_magic, 0u);
            EXPECT_EQ(p.prize, 240000) << "three times Army Attack's 80000";
            EXPECT_EQ(p.crime, 3u);
            EXPECT_EQ(p.p.status[14], int(draws[2] % 3 + 5));
            const Game::ShownMessage* poster = Find(3417);
            ASSERT_NE(poster, nullptr);
            ASSERT_GE(poster->args.size(), 2u);
            EXPECT_EQ(poster->args[1].value, "240000");
        }
        LeaveBoard();
    }
}

TEST_F(MagicShop, DecliningTheRaidChangesNothing) {
    EnterHuman();
    Player(0).ass[1] = 4;
    Player(0).prize = 0;
    // Welcome, the raid panel, no to the question, the cancel that moves to the leave panel, leave.
    Fly({D, Right, Right, D, C, C, D});
    Visit();
    EXPECT_TRUE(WasShown(3402));
    EXPECT_FALSE(WasShown(3403)) << "no duel";
    EXPECT_EQ(Player(0).ass[1], 4u);
    EXPECT_EQ(Player(0).prize, 0);
}

TEST_F(MagicShop, TheComputersMenuChoiceFollowsItsWishes) {
    EnterHuman();
    auto shop = Shop::ShopMagic::Create(0);
    GameWork::CpuWork& work = GameWork::CpuWorkBlock;
    struct Case {
        int stock, browse;
        int answer, stockAfter, browseAfter;
    };
    for (const Case& c : std::vector<Case>{{1, 1, Shop::ShopMagic::kSell, 0, 1},
                                           {0, 1, Shop::ShopMagic::kRaid, 0, 0},
                                           {0, 0, Shop::ShopMagic::kLeave, 0, 0}}) {
        work.magicStockWish = c.stock;
        work.magicBrowseWish = c.browse;
        Game::CpuAnswerNo = 99;
        shop->CpuSelectMenu();
        EXPECT_EQ(Game::CpuAnswerNo, c.answer) << c.stock << c.browse;
        EXPECT_EQ(work.magicStockWish, c.stockAfter);
        EXPECT_EQ(work.magicBrowseWish, c.browseAfter);
    }
}

TEST_F(MagicShop, ItsFilesHoldEverySequenceItsScenesPlay) {
    EnterHuman();
    for (int language : {0, 1, 3})
        for (GameWork::Est::IllustEffect illust : {GameWork::Est::IllustClassic, GameWork::Est::IllustHigh}) {
            CurrentLanguage = language;
            GameWork::EstInstance().m_illustEffect = illust;
            auto shop = Shop::ShopMagic::Create(0);
            const auto& sets = shop->GetSpriteAnimes();
            ASSERT_EQ(sets.size(), 5u);
            ASSERT_EQ(shop->GetBGs().size(), 5u);
            for (std::size_t i = 2; i < 5; ++i)
                EXPECT_NE(shop->GetBGs()[i], nullptr) << "BG " << i << " language " << language;
            const std::vector<std::vector<std::uint32_t>> wanted{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
                                                                 {0, 10, 11, 12, 13},
                                                                 {1, 2, 3, 4, 5, 6, 7, 8, 9},
                                                                 {1, 2, 3, 4, 5, 6, 7, 8, 9},
                                                                 {3, 4, 5, 6, 7, 8, 9, 10}};
            for (std::size_t set = 0; set < wanted.size(); ++set) {
                ASSERT_NE(sets[set], nullptr) << "set " << set << " language " << language;
                for (std::uint32_t sequence : wanted[set])
                    EXPECT_TRUE(sets[set]->HasSequence(sequence)) << "set " << set << " sequence " << sequence;
            }
        }
}

// Without any of its sprite files the shop still greets, shows its menu and lets the customer go.
TEST_F(MagicShop, AVisitWithoutItsSceneFilesStillEnds) {
    EnterHuman();
    m_shop = Shop::ShopMagic::Create(0);
    for (std::size_t k = 0; k < m_shop->SpriteAnimeCount(); ++k)
        m_shop->SetSpriteAnime(k, nullptr);
    Fly({D, C, D});
    Visit();
    EXPECT_TRUE(WasShown(3418));
}

} // namespace MagicShopTestLocal
