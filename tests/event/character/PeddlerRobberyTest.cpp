// The peddler's robbery: the win table, the re-throw on equal hands, the prize draws and the bounty
// as rules with exact CRandom draws; then the whole robbery through the real event.
#include "event/character/PeddlerFixture.h"
#include "event/character/PeddlerRobberyPerson.h"

#include "event/character/CoJankenRound.h"
#include "event/character/Event_33.h"
#include "event/character/PeddlerRules.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "game/rules/Treasures.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicTable.h"
#include "gamework/rules/TreasureTable.h"
#include "shop/ShopMakers.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace PeddlerRobberyTestLocal {

using PeddlerRobberySupport::Person;

using TestSupport::DrawsFrom;
using TestSupport::Random;
using TestSupport::StateWhere;

// The rules' tests move the game's generator; it is put back afterwards.
class KeepRandom {
public:
    KeepRandom() { CRandom::GetInstance()->GetState(m_saved); }
    ~KeepRandom() { CRandom::GetInstance()->SetState(m_saved); }

private:
    CRandom::State m_saved{};
};

int DrawsSince(const CRandom::State& before) {
    return Random().counter - before.counter;
}

TEST_F(PeddlerEvent, PeddlerWinTableIsTheExchangesRule) {
    struct Case {
        int peddler, player;
        bool won;
    };
    const Case cases[] = {{0, 2, true},  {1, 0, true},  {2, 1, true},  {2, 0, false}, {0, 1, false},
                          {1, 2, false}, {0, 0, false}, {1, 1, false}, {2, 2, false}};
    for (const Case& c : cases)
        EXPECT_EQ(Event::PeddlerRobberyWon(c.peddler, c.player), c.won) << c.peddler << " vs " << c.player;
}

TEST_F(PeddlerEvent, PeddlerRethrowDrawsOnlyOnEqualHandsAndAgainOnAnOddValue) {
    KeepRandom keep;
    // Different hands: nothing drawn, the hand stays.
    CRandom::GetInstance()->SetState({77, 8});
    CRandom::State before = Random();
    EXPECT_EQ(Event::PeddlerRethrow(2, 0), 2);
    EXPECT_EQ(DrawsSince(before), 0);

    // Equal hands and an even value: one draw, the hand stays.
    CRandom::GetInstance()->SetState(StateWhere([](const auto& d) { return d[0] % 2 == 0; }));
    before = Random();
    EXPECT_EQ(Event::PeddlerRethrow(1, 1), 1);
    EXPECT_EQ(DrawsSince(before), 1);

    // Equal hands and an odd value: the second draw modulo 3 is the new hand, whichever it is.
    for (std::uint32_t wanted = 0; wanted < 3; ++wanted) {
        CRandom::GetInstance()->SetState(
            StateWhere([wanted](const auto& d) { return d[0] % 2 == 1 && d[1] % 3 == wanted; }));
        before = Random();
        EXPECT_EQ(Event::PeddlerRethrow(1, 1), int(wanted));
        EXPECT_EQ(DrawsSince(before), 2);
    }
}

TEST_F(PeddlerEvent, PeddlerRarePrizeIsAnItemOnAnOddDrawElseAFieldMagic) {
    KeepRandom keep;
    // Several states of each parity, the second draw picking the row.
    int items = 0, magics = 0;
    for (std::int32_t v = 1; v <= 40; ++v) {
        const CRandom::State state{v * 7919, 8};
        const std::vector<std::uint32_t> d = DrawsFrom(state, 2);
        CRandom::GetInstance()->SetState(state);
        const Event::PeddlerPrize prize = Event::DrawPeddlerRarePrize();
        EXPECT_EQ(DrawsSince(state), 2) << v;
        if (d[0] % 2 == 1) {
            ++items;
            EXPECT_EQ(prize.kind, Event::PeddlerPrizeKind::Item);
            EXPECT_EQ(prize.id, Event::kPeddlerRareItems[d[1] & 7]);
        } else {
            ++magics;
            EXPECT_EQ(prize.kind, Event::PeddlerPrizeKind::Magic);
            EXPECT_EQ(prize.id, Event::kPeddlerRareMagic[d[1] % 9]);
        }
    }
    EXPECT_GT(items, 0);
    EXPECT_GT(magics, 0);
}

TEST_F(PeddlerEvent, PeddlerBountyIsThreeTimesTheTablePriceOfEachKind) {
    using Event::PeddlerPrizeKind;
    struct Case {
        Event::PeddlerPrize prize;
        int price;
        TextID line;
        TextID name;
    };
    const Case cases[] = {
        {{PeddlerPrizeKind::Item, 26}, GameWork::ItemTable[26].price, 2050, GameWork::ItemTable[26].name},
        {{PeddlerPrizeKind::Magic, 41}, GameWork::MagicTable[41].price, 2051, GameWork::MagicTable[41].name},
        {{PeddlerPrizeKind::Treasure, 0}, 10000, 2052, GameWork::TreasureTable[0].name},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Event::PeddlerPrizePrice(c.prize), c.price);
        EXPECT_EQ(Event::PeddlerBounty(c.prize), 3 * c.price);
        EXPECT_EQ(Event::PeddlerPrizeLine(c.prize.kind), c.line);
        EXPECT_EQ(Event::PeddlerPrizeName(c.prize), c.name);
    }
    // A treasure of price 10000 puts 30000 on the robber's head.
    EXPECT_EQ(Event::PeddlerBounty({PeddlerPrizeKind::Treasure, 0}), 30000);
}

// ---- The robbery through the real event ----

using Event::Event_33;
using Event::PeddlerPrize;
using Event::PeddlerPrizeKind;
using TestSupport::BoardRecord;

constexpr int kBudget = 12000;
constexpr TextID kChallenge = 2041, kTieLine = 2048, kWantedLine = 2077;

// The lines typed at the fastest speed for the test's length, put back afterwards.
class FastLines {
public:
    FastLines() { GameWork::EstInstance().SetMsgSpeed(2); }
    ~FastLines() { GameWork::EstInstance().SetMsgSpeed(m_saved); }

private:
    int m_saved = int(GameWork::EstInstance().GetMsgSpeed());
};

std::shared_ptr<Event_33> MakePeddler() {
    return std::dynamic_pointer_cast<Event_33>(Event_33::Create(25, 1, 0));
}

// Nobody allied, empty pockets, no treasures, no bounty.
void PlainRecords() {
    for (int p = 0; p < GameWork::GetPlayerCount(); ++p) {
        GameWork::PlayerParam& player = GameWork::GetPlayerParam(p);
        player.union_p = -1;
        player.item = {};
        player.n_item = 0;
        player.magic = {};
        player.n_magic = 0;
        player.trs = {};
        player.prize = 0;
        player.max_prize = 0;
        player.crime = 0;
        player.cheatTo = -1;
        player.cheatG = 0;
    }
}

int Count(const std::vector<TextID>& lines, TextID id) {
    return int(std::count(lines.begin(), lines.end(), id));
}

std::vector<TextID> Lines(const TestSupport::MessageRecorder& messages) {
    std::vector<TextID> lines;
    for (const Game::ShownMessage& m : messages.messages)
        lines.push_back(m.textId);
    return lines;
}

const Game::ShownMessage* Find(const TestSupport::MessageRecorder& messages, TextID id) {
    for (const Game::ShownMessage& m : messages.messages)
        if (m.textId == id) return &m;
    return nullptr;
}

bool Holds(const std::vector<unsigned>& list, unsigned count, int id) {
    for (unsigned i = 0; i < count && i < list.size(); ++i)
        if (list[i] == unsigned(id)) return true;
    return false;
}

// Whether the player now holds the prize (the treasure unappraised).
void ExpectPrizeHeld(const GameWork::PlayerParam& player, PeddlerPrize prize) {
    switch (prize.kind) {
    case PeddlerPrizeKind::Item:
        EXPECT_TRUE(Holds({player.item.begin(), player.item.end()}, player.n_item, prize.id)) << prize.id;
        break;
    case PeddlerPrizeKind::Magic:
        EXPECT_TRUE(Holds({player.magic.begin(), player.magic.end()}, player.n_magic, prize.id)) << prize.id;
        break;
    case PeddlerPrizeKind::Treasure:
        EXPECT_EQ(player.trs[std::size_t(prize.id)], 1u) << "one more, not appraised";
        break;
    }
}

// A computer's visit as the draws decide it from a start state: the visit's form (or the
// flea market's goods), the menu's choice, each round's planned hand and the peddler's hand of its
// 30th waiting frame with the tie's draws, the prize and a loser's wanted days.
struct RobberyModel {
    bool ordinary = false, robs = false;
    int rounds = 0, player = -1, peddler = -1;
    PeddlerPrize prize{PeddlerPrizeKind::Item, 0};
    bool won = false;
    int wanted = 0;
    int draws = 0;
};

RobberyModel ComputerRobbery(const CRandom::State& start, bool flea) {
    const std::vector<std::uint32_t> d = DrawsFrom(start, 800);
    std::size_t i = 0;
    RobberyModel m;
    if (flea) {
        std::set<int> goods;
        while (goods.size() < 8)
            goods.insert(Event::FleaGoodsForDraw(d[i++] & 255));
        m.ordinary = true;
    } else {
        m.ordinary = d[i++] % 3 != 0;
    }
    m.robs = d[i++] % 4 != 0;
    while (m.rounds < 5) {
        ++m.rounds;
        m.player = int(d[i] % 3);
        m.peddler = int(d[i + 30] % 3);
        i += 31;
        if (m.peddler == m.player && d[i++] % 2 == 1) m.peddler = int(d[i++] % 3);
        if (m.peddler != m.player) break;
    }
    if (flea) {
        m.prize = {PeddlerPrizeKind::Treasure, std::int16_t(Event::FleaGoodsForDraw(d[i++] & 255))};
    } else if (d[i++] % 2 == 1) {
        m.prize = {PeddlerPrizeKind::Item, Event::kPeddlerRareItems[d[i++] & 7]};
    } else {
        m.prize = {PeddlerPrizeKind::Magic, Event::kPeddlerRareMagic[d[i++] % 9]};
    }
    m.won = Event::PeddlerRobberyWon(m.peddler, m.player);
    if (!m.won) m.wanted = 5 + int(d[i++] % 3);
    m.draws = int(i);
    return m;
}

CRandom::State FindStart(bool flea, const std::function<bool(const RobberyModel&)>& wanted) {
    for (std::int32_t v = 1; v < 400000; ++v) {
        const CRandom::State state{v * 31, 8};
        const RobberyModel m = ComputerRobbery(state, flea);
        if (m.ordinary && m.robs && wanted(m)) return state;
    }
    ADD_FAILURE() << "no such start";
    return {};
}

// The wanted poster as the frames show it: the poster's scales and the stamp.
struct PosterWatch {
    std::vector<float> scales;
    bool stamp = false;
    bool mapShown = false;

    void Frame(const Event_33& event) {
        if (auto* poster = dynamic_cast<QXFramework::S2DObject*>(event.GetObject(0).get()))
            if (scales.empty() || scales.back() != poster->GetScaleX()) scales.push_back(poster->GetScaleX());
        stamp = stamp || event.GetObject(1) != nullptr;
        mapShown = mapShown || (event.GetObject(0) != nullptr && event.GetBGObject(3) != nullptr);
    }
};

struct ComputerCase {
    const char* name;
    bool flea;
    int rounds;
    bool won;
    PeddlerPrizeKind kind;
    int maxPrizeBefore;
    // The poster's stamp is taken away as soon as it shows: its wait ends all the same.
    bool stampGone = false;
};

void PrintTo(const ComputerCase& c, std::ostream* os) {
    *os << c.name;
}

class PeddlerComputerRobbery : public PeddlerEvent, public ::testing::WithParamInterface<ComputerCase> {};

// A computer player: the menu's draw sends it to rob, it takes the challenge, plays its planned hand
// in the 30th frame of each round, and the draws give the prize and a loser's days, in that order and
// no others.
TEST_P(PeddlerComputerRobbery, PeddlerComputerRobberyFollowsTheDraws) {
    const ComputerCase& c = GetParam();
    FastLines fast;
    const CRandom::State start = FindStart(c.flea, [&c](const RobberyModel& m) {
        return m.rounds == c.rounds && m.won == c.won && m.prize.kind == c.kind;
    });
    const RobberyModel model = ComputerRobbery(start, c.flea);
    auto event = MakePeddler();
    ASSERT_NE(event, nullptr);
    TestSupport::MessageRecorder messages;
    std::vector<int> granted;
    Game::Maker<void(int)>::Scope unlock(Shop::Makers::unlockRaidAchievement,
                                         [&granted](int player) { granted.push_back(player); });
    std::optional<DrawCounter> draws;
    PosterWatch poster;
    BoardRecord board = BoardRecord().Computer().Computer().CurrentPlayer(0).Seed(5);
    board.Calendar(2, c.flea ? 6 : 2);
    RunEvent(
        board, event,
        [&] {
            PlainRecords();
            GameWork::PlayerParam& robber = GameWork::GetPlayerParam(0);
            robber.p.money = 0;
            robber.ass = {4, 7, 9};
            robber.crime = 2;
            robber.prize = 123;
            robber.max_prize = c.maxPrizeBefore;
            CRandom::GetInstance()->SetState(start);
            draws.emplace();
        },
        [&] {
            if (c.stampGone && event->GetObject(1)) event->RemoveObject(1);
            poster.Frame(*event);
        },
        kBudget);
    const GameWork::PlayerParam& robber = GameWork::GetPlayerParam(0);
    const std::vector<TextID> lines = Lines(messages);
    EXPECT_EQ(draws->Draws(), model.draws) << "the rounds, the tie's, the prize's and the days' draws only";
    EXPECT_EQ(event->RobberyRounds(), model.rounds);
    EXPECT_EQ(event->PlayerHand(), model.player);
    EXPECT_EQ(event->PeddlerHand(), model.peddler);
    ASSERT_NE(event->RobberyRound(), nullptr);
    EXPECT_EQ(event->RobberyRound()->PlannedHand(), model.player);
    EXPECT_EQ(event->PrizeKind(), int(model.prize.kind));
    EXPECT_EQ(event->PrizeId(), model.prize.id);
    EXPECT_EQ(robber.ass, (std::array<unsigned, 3>{4, 8, 9})) << "once per challenge";
    EXPECT_EQ(Count(lines, kChallenge), 1);
    EXPECT_EQ(Count(lines, kTieLine), model.rounds - 1);
    const int bounty = 3 * Event::PeddlerPrizePrice(model.prize);
    if (c.won) {
        ExpectPrizeHeld(robber, model.prize);
        EXPECT_EQ(Count(lines, Event::PeddlerPrizeLine(model.prize.kind)), 1);
        EXPECT_EQ(granted, std::vector<int>{0});
        EXPECT_EQ(robber.prize, 123);
        EXPECT_EQ(robber.crime, 2u);
        EXPECT_EQ(robber.p.status[14], 0);
        EXPECT_TRUE(poster.scales.empty());
    } else {
        EXPECT_TRUE(granted.empty());
        EXPECT_EQ(robber.prize, bounty);
        EXPECT_EQ(robber.max_prize, std::max(bounty, c.maxPrizeBefore));
        EXPECT_EQ(robber.crime, 3u);
        EXPECT_EQ(robber.p.status[14], model.wanted);
        const Game::ShownMessage* line = Find(messages, kWantedLine);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->args.size(), 2u);
        // The poster falls at three times its size and settles in 32 frames; then the stamp.
        ASSERT_FALSE(poster.scales.empty());
        EXPECT_FLOAT_EQ(poster.scales.front(), 3.0f);
        EXPECT_FLOAT_EQ(poster.scales.back(), 1.0f);
        EXPECT_EQ(poster.scales.size(), 33u);
        EXPECT_EQ(poster.stamp, !c.stampGone);
        EXPECT_TRUE(poster.mapShown);
    }
    EXPECT_EQ(event->FollowUp(), Event::kNoFollowUp);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PeddlerComputerRobbery,
    ::testing::Values(ComputerCase{"TieThenWinsARareItem", false, 2, true, PeddlerPrizeKind::Item, 0},
                      ComputerCase{"WinsARareMagic", false, 1, true, PeddlerPrizeKind::Magic, 0},
                      ComputerCase{"LosesOverAnItemAndTheBountyRaisesItsRecord", false, 1, false,
                                   PeddlerPrizeKind::Item, 10},
                      ComputerCase{"LosesOverATreasureOfTheFleaMarketBelowItsRecord", true, 1, false,
                                   PeddlerPrizeKind::Treasure, 999999},
                      ComputerCase{"WinsATreasureOfTheFleaMarket", true, 1, true, PeddlerPrizeKind::Treasure,
                                   0},
                      ComputerCase{"LosesAndThePosterEndsWithoutItsStamp", false, 1, false,
                                   PeddlerPrizeKind::Magic, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The decoration's own random source (rand()) leaves the robbery alone: two seeds, the same
// records and the same generator after a computer's tie and loss.
TEST_F(PeddlerEvent, PeddlerRobberyIgnoresTheDecorationsRandomSeed) {
    FastLines fast;
    const CRandom::State start =
        FindStart(false, [](const RobberyModel& m) { return m.rounds == 2 && !m.won; });
    struct Outcome {
        CRandom::State random{};
        std::vector<long long> records;
    };
    std::vector<Outcome> outcomes;
    for (unsigned seed : {1u, 977u}) {
        std::srand(seed);
        auto event = MakePeddler();
        ASSERT_NE(event, nullptr);
        Game::Maker<void(int)>::Scope unlock(Shop::Makers::unlockRaidAchievement, [](int) {});
        RunEvent(
            BoardRecord().Computer().Computer().CurrentPlayer(0).Seed(5), event,
            [&] {
                PlainRecords();
                GameWork::GetPlayerParam(0).p.money = 0;
                CRandom::GetInstance()->SetState(start);
            },
            {}, kBudget);
        const GameWork::PlayerParam& robber = GameWork::GetPlayerParam(0);
        outcomes.push_back({Random(),
                            {robber.ass[1], robber.prize, robber.max_prize, robber.crime, robber.p.status[14],
                             event->PlayerHand(), event->PeddlerHand(), event->RobberyRounds()}});
        LeaveBoard();
    }
    EXPECT_EQ(outcomes[0].random.state, outcomes[1].random.state);
    EXPECT_EQ(outcomes[0].random.counter, outcomes[1].random.counter);
    EXPECT_EQ(outcomes[0].records, outcomes[1].records);
    EXPECT_EQ(outcomes[0].records[7], 2) << "a tie, then the loss";
}

// A person's robbery on an ordinary visit: a tie that stands, then a win. The challenge is counted
// once, the tie's line shows once, the prize comes from the two draws after the deciding press, and
// the achievement is the person's.
TEST_F(PeddlerEvent, PeddlerHumanTieThenWinTakesThePrizeAndTheAchievement) {
    FastLines fast;
    auto event = MakePeddler();
    ASSERT_NE(event, nullptr);
    TestSupport::MessageRecorder messages;
    std::vector<int> granted;
    Game::Maker<void(int)>::Scope unlock(Shop::Makers::unlockRaidAchievement,
                                         [&granted](int player) { granted.push_back(player); });
    std::optional<CRandom::State> decided;
    Person person;
    person.event = event;
    person.hand = [&](int peddler) {
        if (event->RobberyRounds() == 1) {
            // A tie that the next draw keeps.
            return DrawsFrom(Random(), 1)[0] % 2 == 0 ? peddler : -1;
        }
        decided = Random();
        return (peddler + 2) % 3;
    };
    BoardRecord board = BoardRecord().Human(4).Computer().CurrentPlayer(0).Seed(9);
    board.Calendar(2, 3);
    RunEvent(
        board, event,
        [&] {
            PlainRecords();
            GameWork::GetPlayerParam(0).p.money = 0;
            EventFrameTest::NextRandDivisibleBy3(false);
            GameHarness::beforeFrame = [&person] { person.Frame(); };
        },
        {}, kBudget);
    GameHarness::beforeFrame = nullptr;
    const GameWork::PlayerParam& robber = GameWork::GetPlayerParam(0);
    ASSERT_TRUE(decided.has_value());
    EXPECT_EQ(event->RobberyRounds(), 2);
    EXPECT_EQ(event->RobberyRound()->PlannedHand(), -1);
    EXPECT_TRUE(Event::PeddlerRobberyWon(event->PeddlerHand(), event->PlayerHand()));
    EXPECT_EQ(robber.ass[1], 1u);
    EXPECT_EQ(Count(Lines(messages), kTieLine), 1);
    // The deciding press leaves the generator to the prize: kind, then row.
    const std::vector<std::uint32_t> d = DrawsFrom(*decided, 2);
    const PeddlerPrize prize =
        d[0] % 2 == 1 ? PeddlerPrize{PeddlerPrizeKind::Item, Event::kPeddlerRareItems[d[1] & 7]}
                      : PeddlerPrize{PeddlerPrizeKind::Magic, Event::kPeddlerRareMagic[d[1] % 9]};
    EXPECT_EQ(event->PrizeKind(), int(prize.kind));
    EXPECT_EQ(event->PrizeId(), prize.id);
    EXPECT_EQ(Random().counter - decided->counter, 2);
    ExpectPrizeHeld(robber, prize);
    EXPECT_EQ(granted, std::vector<int>{0});
    EXPECT_EQ(robber.prize, 0);
    EXPECT_EQ(robber.p.status[14], 0);
}

// A person loses on the flea market: the prize is one stock draw, the bounty three times its price
// replaces the old one, the record bounty stays when higher, the crime count grows and the wanted
// days are the next draw.
TEST_F(PeddlerEvent, PeddlerHumanLossOnTheFleaMarketPostsTheBounty) {
    FastLines fast;
    auto event = MakePeddler();
    ASSERT_NE(event, nullptr);
    TestSupport::MessageRecorder messages;
    std::vector<int> granted;
    Game::Maker<void(int)>::Scope unlock(Shop::Makers::unlockRaidAchievement,
                                         [&granted](int player) { granted.push_back(player); });
    std::optional<CRandom::State> decided;
    Person person;
    person.event = event;
    person.hand = [&](int peddler) {
        decided = Random();
        return (peddler + 1) % 3;
    };
    PosterWatch poster;
    BoardRecord board = BoardRecord().Human(4).Computer().CurrentPlayer(0).Seed(9);
    board.Calendar(3, 6);
    RunEvent(
        board, event,
        [&] {
            PlainRecords();
            GameWork::PlayerParam& robber = GameWork::GetPlayerParam(0);
            robber.p.money = 0;
            robber.prize = 77;
            robber.max_prize = 5000000;
            robber.crime = 4;
            GameHarness::beforeFrame = [&person] { person.Frame(); };
        },
        [&] { poster.Frame(*event); }, kBudget);
    GameHarness::beforeFrame = nullptr;
    const GameWork::PlayerParam& robber = GameWork::GetPlayerParam(0);
    ASSERT_TRUE(decided.has_value());
    EXPECT_EQ(event->MarketMode(), 1);
    EXPECT_EQ(event->RobberyRounds(), 1);
    EXPECT_FALSE(Event::PeddlerRobberyWon(event->PeddlerHand(), event->PlayerHand()));
    const std::vector<std::uint32_t> d = DrawsFrom(*decided, 2);
    const PeddlerPrize prize{PeddlerPrizeKind::Treasure, std::int16_t(Event::FleaGoodsForDraw(d[0] & 255))};
    EXPECT_EQ(event->PrizeKind(), int(prize.kind));
    EXPECT_EQ(event->PrizeId(), prize.id);
    const int bounty = 3 * GameWork::TreasureTable[std::size_t(prize.id)].price;
    EXPECT_EQ(robber.prize, bounty);
    EXPECT_EQ(robber.max_prize, 5000000);
    EXPECT_EQ(robber.crime, 5u);
    EXPECT_EQ(robber.p.status[14], 5 + int(d[1] % 3));
    EXPECT_EQ(Random().counter - decided->counter, 2);
    EXPECT_EQ(robber.trs[std::size_t(prize.id)], 0u) << "a loser gets nothing";
    EXPECT_TRUE(granted.empty());
    const Game::ShownMessage* line = Find(messages, kWantedLine);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(poster.scales.size(), 33u);
    EXPECT_TRUE(poster.stamp);
}

// A person who says no to the challenge is back at the menu with nothing counted and nothing drawn
// for the fight; leaving ends the visit.
TEST_F(PeddlerEvent, PeddlerHumanDeclinesAndTheMenuComesBack) {
    FastLines fast;
    auto event = MakePeddler();
    ASSERT_NE(event, nullptr);
    TestSupport::MessageRecorder messages;
    Person person;
    person.event = event;
    person.decline = true;
    person.hand = [](int) { return 0; };
    std::optional<DrawCounter> draws;
    BoardRecord board = BoardRecord().Human(4).Computer().CurrentPlayer(0).Seed(9);
    board.Calendar(2, 3);
    RunEvent(
        board, event,
        [&] {
            PlainRecords();
            GameWork::GetPlayerParam(0).ass = {0, 3, 0};
            EventFrameTest::NextRandDivisibleBy3(false);
            draws.emplace();
            GameHarness::beforeFrame = [&person] { person.Frame(); };
        },
        {}, kBudget);
    GameHarness::beforeFrame = nullptr;
    EXPECT_TRUE(person.declined);
    EXPECT_EQ(event->RobberyRound(), nullptr);
    EXPECT_EQ(GameWork::GetPlayerParam(0).ass[1], 3u);
    EXPECT_EQ(draws->Draws(), 1) << "the visit's form only";
    EXPECT_EQ(event->MainChoice(), 3);
    const std::vector<TextID> lines = Lines(messages);
    EXPECT_EQ(Count(lines, kChallenge), 1);
    EXPECT_EQ(Count(lines, 2042), 0);
    EXPECT_EQ(GameWork::GetPlayerParam(0).prize, 0);
}

} // namespace PeddlerRobberyTestLocal
