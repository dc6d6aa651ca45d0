// The casino's three games through the real loop (the square dispatch on the generated main board):
// a person's hand plays each game to the case it is after, and computer players play by their own
// choices. Pairs: the forgiven miss, the staked prizes lost on a second miss, the last pair turning
// by itself with the prizes handed over in slot order (to a full pocket). Shuffle: the angel found
// and a retry, a miss after it; the life wager's hit and its miss with 9999 damage, with and without
// a revival item. Higher-or-lower: the two records alternating, never a tie. A refused stake. A
// missing or damaged card dictionary or sheet.
#include "event/casino/CasinoFixture.h"

#include "game/rules/Treasures.h"
#include "shop/DataWithout.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace CasinoGamesTestLocal {

using namespace CasinoTest;

constexpr std::uint32_t kDecide = 0x10, kRight = 0x8;

Plan PlayGame(int entry) {
    Plan plan;
    plan.menu = [entry](int at, Event_70&) { return at == entry ? kDecide : kRight; };
    return plan;
}

// Writes bytes over the file at path (a data path such as "/Event/...") of the current program
// folder; the folder holding it must be a real one (as DataWithout makes it for a file left out).
void WriteData(const std::string& path, const std::string& bytes) {
    std::ofstream out(std::filesystem::path(Kernel::GetProgramFolder().str()) / ("GameData/app" + path),
                      std::ios::binary);
    out << bytes;
}

constexpr char kGarbage[] = "\x7f" "damaged, not a picture file \x01\x02\xff";

// The first half of the real data file at path: a copy cut off in the middle.
std::string FirstHalfOf(const std::string& path) {
    std::ifstream in(std::filesystem::path(Kernel::GetProgramFolder().str()) / ("GameData/app" + path),
                     std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.substr(0, bytes.size() / 2);
}


class CasinoGames : public CasinoFixture {};

TEST_F(CasinoGames, PairsForgiveOneMissAndASecondMissLosesTheStakedPrizes) {
    UseRecord(TestSupport::BoardRecord().Human(4).Computer());
    Plan plan = PlayGame(0);
    // Miss, then match card 0's pair, stake it, then miss again.
    plan.card = [this](Event_70& e) {
        const int open = OpenPick(e);
        const bool missed = log.WasShown(Event_70::kMissForgiven);
        const bool won = e.m_pairPrize[0] != 0;
        if (open < 0) return missed && !won ? 0 : FaceDown(e, -1, true);
        const int value = e.m_card[std::size_t(open)].value;
        return missed && !won ? FaceDown(e, value, false) : FaceDown(e, value, true);
    };
    plan.playOn = [](Event_70&) { return true; };
    std::array<std::int16_t, 8> dealt{};
    ASSERT_TRUE(Visit(kSecondCasino, [] { Player().p.money = 5000; }, plan, [&](Event_70& e) {
        if (e.m_card[7].active) dealt = {e.m_card[0].value, e.m_card[1].value, e.m_card[2].value, e.m_card[3].value,
                                         e.m_card[4].value, e.m_card[5].value, e.m_card[6].value, e.m_card[7].value};
    }));
    // The deal: four distinct pictures, two cards each.
    std::map<int, int> pictures;
    for (int v : dealt)
        ++pictures[v];
    EXPECT_EQ(pictures.size(), 4u);
    for (const auto& [value, count] : pictures) {
        EXPECT_GE(value, 14);
        EXPECT_LE(value, 20);
        EXPECT_EQ(count, 2);
    }
    EXPECT_EQ(log.Count(Event_70::kMissForgiven), 1);
    EXPECT_TRUE(log.WasShown(Event_70::kStakeAll));
    EXPECT_TRUE(log.WasShown(Event_70::kLoss));
    EXPECT_NE(casino->m_pairPrize[0], 0);
    EXPECT_FALSE(log.WasShown(2277) || log.WasShown(2278)) << "the staked prize is never handed over";
    EXPECT_EQ(Player().p.money, 5000 - 100);
    for (const Event::CardInfo& card : casino->m_card)
        EXPECT_TRUE(FaceUp(card)) << "every card is shown at the end";
    EXPECT_FALSE(AnyCardRegistered());
}

TEST_F(CasinoGames, ThreePairsTurnTheLastByItselfAndAllFourPrizesReachAFullPocket) {
    UseRecord(TestSupport::BoardRecord().Human(4).Computer());
    Plan plan = PlayGame(0);
    plan.card = [](Event_70& e) {
        const int open = OpenPick(e);
        return open < 0 ? FaceDown(e, -1, true) : FaceDown(e, e.m_card[std::size_t(open)].value, false);
    };
    plan.playOn = [](Event_70&) { return true; };
    GameWork::PlayerParam& p = Player();
    ASSERT_TRUE(Visit(kSecondCasino, [&] {
        p.p.money = 5000;
        p.m_item = 8;
        p.n_item = 8;
        p.item.fill(0);
        for (int i = 0; i < 8; ++i)
            p.item[std::size_t(i)] = 1;
    }, plan));
    EXPECT_FALSE(log.WasShown(Event_70::kMissForgiven));
    EXPECT_EQ(log.Count(Event_70::kStakeAll), 2) << "asked after the first two pairs, not after the third";
    EXPECT_TRUE(log.WasShown(2285) || log.WasShown(2286));
    for (int code : casino->m_pairPrize)
        EXPECT_NE(code, 0);
    EXPECT_EQ(log.Count(2277) + log.Count(2278), 4) << "each pair's prize is handed over";
    // In slot order: the gift messages follow the prizes of slots 0 to 3.
    std::vector<std::string> handed;
    for (std::size_t i = 0; i < log.ids.size(); ++i)
        if (log.ids[i] == 2277 || log.ids[i] == 2278) handed.push_back(log.arguments[i]);
    std::vector<std::string> expected;
    for (int code : casino->m_pairPrize)
        expected.push_back(Rules::IsMoney(code) ? std::to_string(Rules::MoneyAmount(code))
                                                : std::string(Rules::prizeName(code)));
    EXPECT_EQ(handed, expected);
    EXPECT_LE(p.n_item, p.m_item) << "a full pocket stays within its size";
    for (const Event::CardInfo& card : casino->m_card)
        EXPECT_TRUE(FaceUp(card));
    EXPECT_FALSE(AnyCardRegistered());
}

TEST_F(CasinoGames, ShuffleRetryAfterTheAngelAndAMissAfterItLeavesWithNothingAndARefusedStakeIsAskedAgain) {
    UseRecord(TestSupport::BoardRecord().Human(4).Computer());
    Plan plan = PlayGame(1);
    // Row 2 (10000 G) is refused with 5000 G; row 0 is then taken.
    plan.wager = [](Event_70&, int attempt) { return attempt == 0 ? 2 : 0; };
    plan.card = [](Event_70& e) { return e.m_stage == 0 ? AngelPlace(e) : (AngelPlace(e) + 1) % 5; };
    plan.playOn = [](Event_70&) { return true; };
    int swapsSeen = 0;
    bool depthOrder = false;
    ASSERT_TRUE(Visit(kSecondCasino, [] { Player().p.money = 5000; }, plan, [&](Event_70& e) {
        depthOrder = depthOrder || e.m_sortByDepth != 0;
        for (int i = 0; i < 5; ++i)
            if (e.m_card[std::size_t(i)].depth > 1000.5f) ++swapsSeen;
    }));
    EXPECT_EQ(casino->m_betNo, 0);
    EXPECT_EQ(Player().p.money, 5000 - 100) << "only the row taken was paid";
    EXPECT_EQ(casino->m_stage, 1);
    EXPECT_TRUE(log.WasShown(Event_70::kTryAgain));
    EXPECT_TRUE(log.WasShown(Event_70::kLoss));
    EXPECT_FALSE(log.WasShown(2277) || log.WasShown(2278));
    EXPECT_TRUE(depthOrder);
    EXPECT_GT(swapsSeen, 0);
    EXPECT_EQ(casino->m_sortByDepth, 0);
    EXPECT_FALSE(AnyCardRegistered());
}

TEST_F(CasinoGames, TheLifeWagerWinsTheRingOrDeals9999DamageThatARevivalItemCanSave) {
    struct Case {
        const char* name;
        bool hit;
        bool revival;
    };
    for (const Case& c : {Case{"hit", true, false}, Case{"miss", false, false}, Case{"miss with a revival item", false, true}}) {
        SCOPED_TRACE(c.name);
        UseRecord(TestSupport::BoardRecord().Human(4).Computer());
        Plan plan = PlayGame(1);
        plan.wager = [](Event_70&, int) { return 4; };
        plan.card = [&](Event_70& e) { return c.hit ? AngelPlace(e) : (AngelPlace(e) + 2) % 5; };
        plan.playOn = [](Event_70&) { return true; };
        GameWork::PlayerParam& p = Player();
        bool cardsGoneBeforeBoard = true;
        int moneyOnTheBoard = -1;
        Game::DeathCheckResult = 7;
        ASSERT_TRUE(Visit(kSecondCasino, [&] {
            p.p.money = 40;
            p.n_item = c.revival ? 1 : 0;
            p.m_item = 8;
            p.item.fill(0);
            if (c.revival) p.item[0] = 3;
        }, plan, [&](Event_70& e) {
            if (e.m_boardHookBack && moneyOnTheBoard < 0) moneyOnTheBoard = p.p.money;
            // From the moment the casino's room is gone (the board is being read) no card is drawn.
            if (e.m_boardHookBack || (e.m_betNo == Rules::kLifeRow && e.GetBGs().empty()))
                for (const auto& object : e.m_cardObject)
                    cardsGoneBeforeBoard = cardsGoneBeforeBoard && !(object && object->GetMain());
        }));
        EXPECT_EQ(casino->m_betNo, Rules::kLifeRow);
        EXPECT_EQ(c.hit ? p.p.money : moneyOnTheBoard, 40) << "a life wager takes no money";
        EXPECT_EQ(casino->m_stage, Rules::kLifeStage);
        EXPECT_FALSE(log.WasShown(Event_70::kTryAgain)) << "no retry";
        if (c.hit) {
            EXPECT_EQ(Game::GetTreasureCount(0, 92), 1);
            EXPECT_TRUE(log.WasShown(2298));
            EXPECT_FALSE(log.WasShown(Event_70::kLifeLost));
        } else {
            EXPECT_TRUE(log.WasShown(Event_70::kLifeLost));
            EXPECT_TRUE(casino->m_boardHookBack);
            EXPECT_TRUE(cardsGoneBeforeBoard) << "no card is drawn over the board";
            // The death check: the death scene (result -1), or the revival item's message (0).
            EXPECT_EQ(Game::DeathCheckResult, c.revival ? 0 : -1);
            EXPECT_EQ(log.WasShown(2510), c.revival);
            if (c.revival) {
                EXPECT_EQ(p.n_item, 0u) << "the revival item was used";
                EXPECT_GT(p.p.hp, 0);
            }
            EXPECT_EQ(Game::GetTreasureCount(0, 92), 0);
        }
        EXPECT_EQ(Game::LoadedMapId, mapBefore);
        EXPECT_FALSE(AnyCardRegistered());
        LeaveBoard();
    }
}

TEST_F(CasinoGames, HigherOrLowerAlternatesTheRecordsWithoutATieAndAWrongGuessAfterARetryLosesThePrize) {
    UseRecord(TestSupport::BoardRecord().Human(4).Computer());
    Plan plan = PlayGame(2);
    // Right at stage 0, wrong at stage 1.
    plan.hiLo = [](Event_70& e) {
        const bool higher = e.m_card[std::size_t(e.m_cardB)].value > e.m_card[std::size_t(e.m_cardA)].value;
        const bool right = e.m_stage == 0;
        return (higher == right) ? 0 : 1;
    };
    plan.playOn = [](Event_70&) { return true; };
    std::vector<std::pair<int, int>> records;
    bool tie = false;
    ASSERT_TRUE(Visit(kSecondCasino, [] { Player().p.money = 5000; }, plan, [&](Event_70& e) {
        const auto& a = e.m_card[std::size_t(e.m_cardA)];
        const auto& b = e.m_card[std::size_t(e.m_cardB)];
        if (a.active && b.active && a.value == b.value) tie = true;
        if (records.empty() || records.back() != std::pair{e.m_cardA, e.m_cardB}) records.emplace_back(e.m_cardA, e.m_cardB);
    }));
    EXPECT_FALSE(tie);
    EXPECT_EQ(records, (std::vector<std::pair<int, int>>{{0, 1}, {1, 0}}));
    EXPECT_EQ(casino->m_stage, 1);
    EXPECT_TRUE(log.WasShown(Event_70::kLoss));
    EXPECT_FALSE(log.WasShown(2277) || log.WasShown(2278));
    EXPECT_EQ(Player().p.money, 5000 - 100);
}

TEST_F(CasinoGames, ComputersPlayByTheirOwnChoicesAndTheDecorationSeedChangesNothing) {
    for (int kind : {kFirstCasino, kSecondCasino}) {
        SCOPED_TRACE(kind);
        std::vector<int> money;
        std::vector<CRandom::State> states;
        for (unsigned seed : {1u, 777u}) {
            UseRecord(TestSupport::BoardRecord().Computer().Computer().Seed(4242));
            std::srand(seed);
            ASSERT_TRUE(Visit(kind, [] { Player().p.money = 50000; }));
            ASSERT_NE(casino, nullptr);
            EXPECT_FALSE(AnyCardRegistered());
            EXPECT_EQ(Game::LoadedMapId, mapBefore);
            money.push_back(Player().p.money);
            CRandom::State state{};
            CRandom::GetInstance()->GetState(state);
            states.push_back(state);
            LeaveBoard();
        }
        EXPECT_EQ(money[0], money[1]);
        EXPECT_EQ(states[0].state, states[1].state);
        EXPECT_EQ(states[0].counter, states[1].counter);
    }
}

// A computer's picks in the casino (its game or leave, its cards, its play-on choice) drive the
// casino's own screens only. The next question a computer is asked after the visit (here a
// paralysed player's "move anyway?") takes the computer's own answer, yes, and not the last pick.
TEST_F(CasinoGames, AComputersPicksEndWithTheVisitAndItsNextQuestionIsAnsweredByItsOwnChoice) {
    struct Case {
        const char* name;
        int kind;
        int money;
        std::int32_t seed;
    };
    constexpr TextID kMoveAnyway = 2492;
    // The seeds give: leave at the menu, shuffle at each casino, pairs to their end.
    for (const Case& c : {Case{"a poor computer leaves the first casino", kFirstCasino, 50, 4242},
                          Case{"shuffle at the first casino", kFirstCasino, 50000, 4242},
                          Case{"shuffle at the second casino", kSecondCasino, 50000, 4242},
                          Case{"pairs at the second casino", kSecondCasino, 50000, 1}}) {
        SCOPED_TRACE(c.name);
        UseRecord(TestSupport::BoardRecord().Computer().Computer().Seed(c.seed));
        int presetAfterVisit = -1;
        afterVisit = [&](TestSupport::BoardScene& s) {
            presetAfterVisit = Game::CpuAnswerNo;
            Game::YesNoResult = -1;
            // In the game the turn loop's draw hook feeds the computers' presses; the scene has none.
            s.SetDrawHooks(nullptr, [](QXFramework::Behaviour::Ptr) { Game::CpuKeyUpdate(); }, nullptr);
            s.MessageWait(kMoveAnyway, 0x40, {QXFramework::String_Arg(Player().p.name)});
        };
        const bool ended = Visit(c.kind, [&] { Player().p.money = c.money; });
        afterVisit = nullptr;
        ASSERT_TRUE(ended);
        ASSERT_NE(casino, nullptr);
        EXPECT_TRUE(log.WasShown(kMoveAnyway));
        EXPECT_EQ(presetAfterVisit, 0) << "the preset answer as the visit ended";
        EXPECT_EQ(Game::YesNoResult, 0) << "the computer answered yes";
        LeaveBoard();
        QXFramework::Main::ClearWindows();
        Game::ClearComKeyQueue();
    }
}

TEST_F(CasinoGames, AMissingCardDictionaryIsReportedWithItsPathAndTheGamePlaysOnWithoutThoseCards) {
    UseRecord(TestSupport::BoardRecord().Human(4).Computer());
    ShopTest::DataWithout data({"/Event/EVCASINO/EVCASINO_00.txd", "/Event/EVCASINO/H_EVCASINO_00.txd"});
    Plan plan = PlayGame(0);
    plan.card = [](Event_70& e) {
        for (int i = 0; i < 8; ++i)
            if (!FaceUp(e.m_card[std::size_t(i)])) return i;
        return 0;
    };
    int backsDrawn = 0;
    testing::internal::CaptureStderr();
    const bool ended = Visit(kSecondCasino, [] { Player().p.money = 5000; }, plan, [&](Event_70& e) {
        for (const auto& object : e.m_cardObject)
            if (object && object->LastDictionary() == nullptr && object->LastImage() >= 0) ++backsDrawn;
    });
    const std::string reported = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ended) << "the game plays to its end";
    EXPECT_NE(reported.find("/Event/EVCASINO/"), std::string::npos) << reported;
    EXPECT_NE(reported.find("EVCASINO_00.txd"), std::string::npos) << reported;
    EXPECT_EQ(casino->Dictionary(0), nullptr);
    EXPECT_NE(casino->Dictionary(1), nullptr);
    EXPECT_EQ(backsDrawn, 0) << "a card without its picture is not drawn";
    EXPECT_TRUE(log.WasShown(Event_70::kLoss) || log.WasShown(2277) || log.WasShown(2278));
    EXPECT_FALSE(AnyCardRegistered());
}

TEST_F(CasinoGames, AMissingSheetIsReportedWithItsPathAndAComputersVisitPlaysOn) {
    UseRecord(TestSupport::BoardRecord().Computer().Computer());
    ShopTest::DataWithout data({"/Event/EVCASINO/EVCASINO_00.spranm"});
    testing::internal::CaptureStderr();
    const bool ended = Visit(kSecondCasino, [] { Player().p.money = 50000; });
    const std::string reported = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ended);
    EXPECT_NE(reported.find("/Event/EVCASINO/EVCASINO_00.spranm"), std::string::npos) << reported;
    EXPECT_EQ(casino->m_play, 1);
    EXPECT_FALSE(AnyCardRegistered());
}

TEST_F(CasinoGames, ADamagedDictionaryOrSheetIsReportedWithItsPathAndTheGamePlaysOn) {
    struct Case {
        const char* what;
        std::vector<std::string> files;
        // The damage: the real file cut off in the middle, or garbage.
        bool cutOff;
        // A person plays pairs with the dictionaries damaged; without the sheet's cursor to see, a
        // computer plays.
        bool dictionary;
    };
    const std::vector<Case> cases = {
        {"cut-off card dictionary", {"/Event/EVCASINO/EVCASINO_00.txd", "/Event/EVCASINO/H_EVCASINO_00.txd"}, true, true},
        {"garbage card dictionary", {"/Event/EVCASINO/EVCASINO_00.txd", "/Event/EVCASINO/H_EVCASINO_00.txd"}, false, true},
        {"cut-off sheet", {"/Event/EVCASINO/EVCASINO_00.spranm"}, true, false},
        {"garbage sheet", {"/Event/EVCASINO/EVCASINO_00.spranm"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseRecord(c.dictionary ? TestSupport::BoardRecord().Human(4).Computer()
                               : TestSupport::BoardRecord().Computer().Computer());
        std::vector<std::string> damage;
        for (const std::string& file : c.files)
            damage.push_back(c.cutOff ? FirstHalfOf(file) : std::string(kGarbage, sizeof kGarbage - 1));
        ShopTest::DataWithout data(c.files);
        for (std::size_t i = 0; i < c.files.size(); ++i)
            WriteData(c.files[i], damage[i]);
        Plan plan = PlayGame(0);
        plan.card = [](Event_70& e) {
            for (int i = 0; i < 8; ++i)
                if (!FaceUp(e.m_card[std::size_t(i)])) return i;
            return 0;
        };
        int drawnWithoutPicture = 0;
        testing::internal::CaptureStderr();
        const bool ended = Visit(kSecondCasino, [] { Player().p.money = 50000; }, plan, [&](Event_70& e) {
            for (const auto& object : e.m_cardObject)
                if (object && object->LastDictionary() == nullptr && object->LastImage() >= 0) ++drawnWithoutPicture;
        });
        const std::string reported = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(ended) << "the game plays to its end";
        const bool named = std::any_of(c.files.begin(), c.files.end(),
                                       [&](const std::string& f) { return reported.find(f) != std::string::npos; });
        EXPECT_TRUE(named) << reported;
        EXPECT_EQ(casino->m_play, 1);
        if (c.dictionary) {
            EXPECT_EQ(casino->Dictionary(0), nullptr);
            EXPECT_NE(casino->Dictionary(1), nullptr);
        }
        EXPECT_EQ(drawnWithoutPicture, 0) << "a card without its picture is not drawn";
        EXPECT_TRUE(log.WasShown(Event_70::kLoss) || log.WasShown(2277) || log.WasShown(2278));
        EXPECT_FALSE(AnyCardRegistered());
        LeaveBoard();
    }
}

} // namespace CasinoGamesTestLocal
