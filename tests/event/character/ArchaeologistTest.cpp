// The archaeologist Excavato (event 24): his find table, village scan, prices, the computer's
// answers and the appraisal as rule tables worked out by hand; then his visits through the real
// game loop with computer players and a person at the keyboard: the request to dig, the find and
// its sale, nothing found, the appraisal (in the alliance's array while allied), a player without
// a village, an enemy on the square, a missing sheet, and another C rand() seed.
#include "event/character/TravellerFixture.h"
#include "event/character/TravellerPerson.h"

#include "event/base/EventPaths.h"
#include "event/character/ArchaeologistRules.h"
#include "event/character/Event_32.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/EnemyParam.h"
#include "foundation/records/Est.h"
#include "foundation/records/GameState.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/VILLAGE.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/display/S2DObject.h"
#include "framework/window/CWindowMessage.h"
#include "game/mode/CpuKeys.h"
#include "game/rules/Treasures.h"
#include "game/rules/VillageTexts.h"
#include "gamework/rules/TreasureTable.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ArchaeologistTestLocal {

using TestSupport::TextIds;
using TestSupport::BoardRecord;
using TestSupport::DrawsFrom;

constexpr int kEvent = 24;
constexpr int kBackground = 23;
constexpr int kKeyboard = 4;
constexpr int kBudget = 12000;
constexpr std::uint32_t kDown = 0x2, kDecide = 0x10;
constexpr int kNobody = 4;

// The lines of each visit, as the scene shows them.
const std::vector<int> kRequestAgreed{2037, 2018, 2034, 2039};
const std::vector<int> kRequestDeclined{2037, 2018, 2034, 2026};
const std::vector<int> kFindBought{2038, 2022, 2035, 2040, 2033, 2019};
const std::vector<int> kFindUnpaid{2038, 2022, 2035, 2036, 2028, 2021};
const std::vector<int> kFindDeclined{2038, 2022, 2035, 2027};
const std::vector<int> kNothingFound{2029, 2030};
const std::vector<int> kAppraisal{2024, 2023, 2020};

class ArchaeologistEvent : public TravellerRules {};

std::shared_ptr<Event::Event_32> MakeArchaeologist(int eventNo = kEvent) {
    return std::static_pointer_cast<Event::Event_32>(Event::Event_32::Create(eventNo, kBackground, 0));
}

// Player 0 acting (a computer, or a person at the keyboard) with money, beside computer player 1.
BoardRecord Board(bool computer, int money) {
    BoardRecord board;
    if (computer) {
        board.Computer();
    } else {
        board.Human(kKeyboard);
    }
    board.Computer().CurrentPlayer(0).Calendar(6, 2).Seed(11);
    board.Player(0).money = money;
    return board;
}

// The villages: nobody's but those listed (village -> {owner, level}).
void SetVillages(const std::map<int, std::pair<int, int>>& owned) {
    for (int v = 0; v < GameWork::WorldRecord::kVillageCount; ++v) {
        GameWork::VILLAGE& village = GameWork::World().villages[v];
        const auto it = owned.find(v);
        village.owner = it == owned.end() ? kNobody : unsigned(it->second.first);
        village.lv = it == owned.end() ? 0 : unsigned(it->second.second);
    }
}

// The lines type fast and the acting player's pad is the one read; player 0's kiton.
void Prepare(int kiton) {
    GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
    Game::SelectActingPad();
    GameWork::GetPlayerParam(0).kiton = kiton;
}

const Game::ShownMessage* Shown(const TestSupport::MessageRecorder& messages, int textId) {
    for (const Game::ShownMessage& m : messages.messages)
        if (m.textId == textId) return &m;
    return nullptr;
}

// The first state of a fixed grid whose next draws satisfy wanted.
CRandom::State StateWhere(int draws, const std::function<bool(const std::vector<std::uint32_t>&)>& wanted) {
    for (std::int32_t v = 1; v < 4000; ++v)
        for (std::int32_t counter = 8; counter < 64; ++counter) {
            const CRandom::State state{v, counter};
            if (wanted(DrawsFrom(state, draws))) return state;
        }
    ADD_FAILURE() << "no such state";
    return {};
}

using TestSupport::RecordDigest;

using Person = TestSupport::TravellerPerson;

// ---- Rules ----

TEST_F(ArchaeologistEvent, ArchaeologistFindTableWeighsEachTreasureOutOf256) {
    int total = 0;
    std::map<int, int> weights;
    for (const Event::ArchaeologistFind& find : Event::ArchaeologistFindTable) {
        total += find.weight;
        EXPECT_EQ(weights.count(find.treasure), 0u) << "treasure " << find.treasure << " twice";
        weights[find.treasure] = find.weight;
    }
    EXPECT_EQ(total, 256);
    // Each treasure is found by exactly as many of the 256 draws as its weight.
    std::map<int, int> hits;
    for (std::uint32_t r = 0; r < 256; ++r)
        ++hits[Event::ArchaeologistFindFor(r)];
    EXPECT_EQ(hits, weights);
}

TEST_F(ArchaeologistEvent, ArchaeologistFindDrawWalksTheRunningSumsModulo256) {
    struct Case {
        std::uint32_t draw;
        int treasure;
    };
    // Running sums: 0 -> 4, 5 -> 6, 6 -> 15, ... 86 -> 255, 90 -> 256.
    for (const Case& c :
         {Case{0, 0}, Case{3, 0}, Case{4, 5}, Case{5, 5}, Case{6, 6}, Case{14, 6}, Case{15, 8}, Case{249, 86},
          Case{254, 86}, Case{255, 90}, Case{256, 0}, Case{256 + 255, 90}, Case{0x7FFFFFFFu, 90}})
        EXPECT_EQ(Event::ArchaeologistFindFor(c.draw), c.treasure) << c.draw;
}

TEST_F(ArchaeologistEvent, ArchaeologistAsksHalfTheTablePrice) {
    EXPECT_EQ(Event::ArchaeologistPrice(90), 320000);
    EXPECT_EQ(Event::ArchaeologistPrice(0), 5000);
    EXPECT_EQ(Event::ArchaeologistPrice(31), 60);
    EXPECT_EQ(Event::ArchaeologistPrice(57), 1490);
}

// The scan goes round the villages in order, drawing only at the player's own, until a draw is
// divisible by 10; a player with no village draws nothing.
TEST_F(ArchaeologistEvent, ArchaeologistVillageScanDrawsAtOwnVillagesRoundAndRound) {
    std::array<GameWork::VILLAGE, 54> villages{};
    for (GameWork::VILLAGE& v : villages)
        v.owner = kNobody;
    villages[3].owner = 0;
    villages[17].owner = 1;
    villages[40].owner = 0;
    struct Case {
        const char* name;
        int player;
        std::vector<std::uint32_t> draws;
        int village;
        std::size_t used;
    };
    const std::vector<Case> cases{
        {"first own village", 0, {20}, 3, 1},
        {"second own village", 0, {1, 30}, 40, 2},
        {"round again to the first", 0, {11, 9, 70}, 3, 3},
        {"round again to the second", 0, {11, 9, 7, 70}, 40, 4},
        {"the only village, after misses", 1, {1, 2, 3, 1000}, 17, 4},
        {"no village", 2, {}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t used = 0;
        const int v = Event::ArchaeologistPickVillage(villages, c.player, [&] {
            EXPECT_LT(used, c.draws.size()) << "drawn once too often";
            return used < c.draws.size() ? c.draws[used++] : 0u;
        });
        EXPECT_EQ(v, c.village);
        EXPECT_EQ(used, c.used);
        EXPECT_EQ(Event::ArchaeologistOwnsVillage(villages, c.player), c.village != -1);
    }
}

TEST_F(ArchaeologistEvent, ArchaeologistComputerRefusesTheDigOnAnEvenDraw) {
    EXPECT_TRUE(Event::ArchaeologistCpuRefusesDig(0));
    EXPECT_FALSE(Event::ArchaeologistCpuRefusesDig(1));
    EXPECT_TRUE(Event::ArchaeologistCpuRefusesDig(0x7FFFFFFEu));
    EXPECT_FALSE(Event::ArchaeologistCpuRefusesDig(0x7FFFFFFFu));
}

// Buying the find: what it holds none of and category 2 and up are bought without a draw; 99 held,
// category 0 and a price of a third of its money or more are refused without one; else the draw.
TEST_F(ArchaeologistEvent, ArchaeologistComputerBuysTheFindByItsRules) {
    struct Case {
        const char* name;
        int held;
        int category;
        int money;
        int price;
        std::optional<std::uint32_t> draw; // the draw when one is made
        bool refuses;
    };
    const std::vector<Case> cases{
        {"none held, category 1, in debt", 0, 1, -50000, 5000, std::nullopt, false},
        {"none held, category 0", 0, 0, 0, 93500, std::nullopt, false},
        {"held, category 2", 5, 2, 0, 25000, std::nullopt, false},
        {"99 held, category 4", 99, 4, 0, 320000, std::nullopt, false},
        {"99 held, category 1", 99, 1, 1000000, 5000, std::nullopt, true},
        {"held, category 0", 1, 0, 1000000, 93500, std::nullopt, true},
        {"a third of the money is the price", 1, 1, 15002, 5000, std::nullopt, true},
        {"a third is above the price, even draw", 1, 1, 15003, 5000, 6u, true},
        {"a third is above the price, odd draw", 1, 1, 15003, 5000, 7u, false},
        {"in debt", 1, 1, -30000, 60, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int drawn = 0;
        const bool refuses = Event::ArchaeologistCpuRefusesFind(c.held, c.category, c.money, c.price, [&] {
            ++drawn;
            return c.draw.value_or(0u);
        });
        EXPECT_EQ(refuses, c.refuses);
        EXPECT_EQ(drawn, c.draw ? 1 : 0);
    }
}

// The appraisal flags held treasures only, in the alliance's array while allied, and keeps counts.
TEST_F(ArchaeologistEvent, ArchaeologistAppraisalFlagsHeldTreasuresWhereThePlayerKeepsThem) {
    TestSupport::BoardRecord::Scope scope(BoardRecord().Computer().Computer());
    GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
    auto& shared = GameWork::World().unionTreasures[1];
    player.trs[4] = 3;
    player.trs[7] = 0x80 | 2;
    shared[4] = 5;
    shared[9] = 0;
    for (const bool allied : {false, true}) {
        SCOPED_TRACE(allied);
        player.union_p = allied ? 1 : -1;
        player.union_t = 1;
        const auto ownBefore = player.trs;
        std::array<unsigned, 100> sharedBefore{};
        std::copy(std::begin(shared), std::end(shared), sharedBefore.begin());
        for (int id = 0; id < 100; ++id)
            Event::ArchaeologistAppraise(player, id);
        for (int id = 0; id < 100; ++id) {
            const unsigned before = allied ? sharedBefore[id] : ownBefore[id];
            const unsigned after = allied ? shared[id] : player.trs[id];
            EXPECT_EQ(after, (before & 0x7F) != 0 ? (before | 0x80) : before) << id;
            // The other array is untouched.
            EXPECT_EQ(allied ? player.trs[id] : shared[id], allied ? ownBefore[id] : sharedBefore[id]) << id;
        }
        player.trs = ownBefore;
    }
}

// ---- The scene ----

// A computer owner is asked about a village the scan picks (wrapping round when it must) and
// answers by its draw: agreed sets kiton 1, declined leaves it 0 and records nothing.
TEST_F(TravellerEvents, ArchaeologistComputerIsAskedAboutTheScannedVillageAndAnswersByItsDraw) {
    struct Case {
        const char* name;
        int misses; // draws not divisible by 10 before the pick
        bool agrees;
        int village;
        std::vector<int> texts;
        int kiton;
    };
    const std::vector<Case> cases{
        {"second village, agreed", 1, true, 30, kRequestAgreed, 1},
        {"round again, declined", 2, false, 5, kRequestDeclined, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CRandom::State start = StateWhere(c.misses + 2, [&c](const std::vector<std::uint32_t>& d) {
            for (int i = 0; i < c.misses; ++i)
                if (d[i] % 10 == 0) return false;
            return d[c.misses] % 10 == 0 && (d[c.misses + 1] % 2 == 1) == c.agrees;
        });
        auto archaeologist = MakeArchaeologist();
        TestSupport::MessageRecorder messages;
        std::optional<DrawCounter> draws;
        RunEvent(
            Board(true, 1000), archaeologist,
            [&] {
                Prepare(0);
                SetVillages({{5, {0, 1}}, {12, {1, 2}}, {30, {0, 2}}});
                CRandom::GetInstance()->SetState(start);
                draws.emplace();
            },
            {}, kBudget);
        EXPECT_EQ(TextIds(messages), c.texts);
        EXPECT_EQ(draws->Draws(), c.misses + 2) << "the scan, then the answer";
        EXPECT_EQ(archaeologist->GetVillage(), c.village);
        const Game::ShownMessage* ask = Shown(messages, 2034);
        ASSERT_NE(ask, nullptr);
        ASSERT_EQ(ask->args.size(), 2u);
        EXPECT_EQ(ask->args[0].value, GetText(Game::VillageNameText(c.village)));
        EXPECT_EQ(ask->args[1].value, GetText(c.village == 30 ? 4546 : 4545));
        EXPECT_EQ(GameWork::GetPlayerParam(0).kiton, c.kiton);
        EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 1000);
        EXPECT_EQ(archaeologist->FollowUp(), Event::kNoFollowUp);
        LeaveBoard();
    }
}

// With no village of the player's the scan would never end: the scene ends after the name plate,
// draws nothing and changes nothing.
TEST_F(TravellerEvents, ArchaeologistWithoutAVillageOfThePlayersEndsAfterTheNamePlate) {
    auto archaeologist = MakeArchaeologist();
    TestSupport::MessageRecorder messages;
    std::optional<DrawCounter> draws;
    CRandom::State start{};
    std::array<std::uint8_t, 16> before{};
    const int frames = RunEvent(
        Board(true, 1000), archaeologist,
        [&] {
            Prepare(0);
            SetVillages({{8, {1, 0}}});
            start = TestSupport::Random();
            before = RecordDigest(start);
            draws.emplace();
        },
        {}, kBudget);
    EXPECT_LT(frames, 200);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(draws->Draws(), 0);
    EXPECT_EQ(archaeologist->GetVillage(), -1);
    EXPECT_EQ(RecordDigest(start), before);
}

// A find sold to a computer player: one draw for the find, one more only where the computer's rule
// needs it. Bought, it lands appraised among the player's treasures for half its price (exactly the
// price leaves 0 G); unpaid or refused, it is lost. Every ending clears kiton.
TEST_F(TravellerEvents, ArchaeologistSellsTheFindToAComputerPlayer) {
    struct Case {
        const char* name;
        std::uint32_t find; // the find draw mod 256
        int treasure;
        int held;
        int money;
        std::optional<bool> secondOdd; // the computer's own draw, when its rule needs one
        std::vector<int> texts;
        bool bought;
        int face; // the face the scene ends with
    };
    const std::vector<Case> cases{
        {"the last entry, exactly the money", 255, 90, 0, 320000, std::nullopt, kFindBought, true, 4},
        {"the first entry, held already, odd draw", 0, 0, 2, 15003, true, kFindBought, true, 4},
        {"the first entry, not held, too little money", 3, 0, 0, 4999, std::nullopt, kFindUnpaid, false, 2},
        {"held, a third of the money is the price", 1, 0, 1, 15000, std::nullopt, kFindDeclined, false, 3},
        {"held, even draw", 2, 0, 1, 15003, false, kFindDeclined, false, 3},
        {"category 0 held", 4, 5, 1, 900000, std::nullopt, kFindDeclined, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int drawCount = c.secondOdd ? 2 : 1;
        const CRandom::State start = StateWhere(drawCount, [&c](const std::vector<std::uint32_t>& d) {
            return d[0] % 256 == c.find && (!c.secondOdd || (d[1] % 2 == 1) == *c.secondOdd);
        });
        auto archaeologist = MakeArchaeologist();
        TestSupport::MessageRecorder messages;
        std::optional<DrawCounter> draws;
        std::set<int> faces;
        int maxDuck = 0;
        const int price = Event::ArchaeologistPrice(c.treasure);
        RunEvent(
            Board(true, c.money), archaeologist,
            [&] {
                Prepare(1);
                SetVillages({});
                GameWork::GetPlayerParam(0).trs[c.treasure] = unsigned(c.held);
                CRandom::GetInstance()->SetState(start);
                draws.emplace();
            },
            [&] {
                faces.insert(archaeologist->GetIdlePose());
                maxDuck = std::max(maxDuck, archaeologist->GetMusicDuck());
            },
            kBudget);
        const GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
        EXPECT_GE(maxDuck, 150) << "the find's fanfare lowers the music";
        EXPECT_EQ(TextIds(messages), c.texts);
        EXPECT_EQ(draws->Draws(), drawCount);
        EXPECT_EQ(archaeologist->GetTreasure(), c.treasure);
        EXPECT_EQ(archaeologist->GetPrice(), price);
        const Game::ShownMessage* offer = Shown(messages, 2035);
        ASSERT_NE(offer, nullptr);
        ASSERT_EQ(offer->args.size(), 1u);
        EXPECT_EQ(offer->args[0].value, std::to_string(price));
        if (c.bought) {
            EXPECT_EQ(player.trs[c.treasure], 0x80u | unsigned(c.held + 1));
            EXPECT_EQ(player.p.money, c.money - price);
            const Game::ShownMessage* receipt = Shown(messages, 2033);
            ASSERT_NE(receipt, nullptr);
            ASSERT_EQ(receipt->args.size(), 2u);
            EXPECT_EQ(receipt->args[0].name, "Name");
            EXPECT_EQ(receipt->args[0].value, GetText(GameWork::TreasureTable[c.treasure].name));
            EXPECT_EQ(receipt->args[1].name, "Price");
            EXPECT_EQ(receipt->args[1].value, std::to_string(price));
        } else {
            EXPECT_EQ(player.trs[c.treasure], unsigned(c.held));
            EXPECT_EQ(player.p.money, c.money);
        }
        EXPECT_EQ(player.kiton, 0);
        EXPECT_EQ(archaeologist->GetIdlePose(), c.face);
        EXPECT_TRUE(faces.count(c.face));
        LeaveBoard();
    }
}

// An allied buyer's find goes into the alliance's array, appraised there.
TEST_F(TravellerEvents, ArchaeologistFindBoughtWhileAlliedLandsInTheAlliancesArray) {
    const CRandom::State start =
        StateWhere(1, [](const std::vector<std::uint32_t>& d) { return d[0] % 256 == 255; });
    auto archaeologist = MakeArchaeologist();
    RunEvent(
        Board(true, 400000), archaeologist,
        [&] {
            Prepare(1);
            GameWork::PlayerParam& p0 = GameWork::GetPlayerParam(0);
            GameWork::PlayerParam& p1 = GameWork::GetPlayerParam(1);
            p0.union_p = 1, p1.union_p = 0;
            p0.union_t = p1.union_t = 0;
            CRandom::GetInstance()->SetState(start);
        },
        {}, kBudget);
    EXPECT_EQ(GameWork::World().unionTreasures[0][90], 0x81u);
    EXPECT_EQ(GameWork::GetPlayerParam(0).trs[90], 0u);
    EXPECT_EQ(Game::GetTreasureCount(0, 90), 1);
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 400000 - 320000);
}

// Nothing found: his apology with the apologetic face from the start, no draw, no fee, kiton 0.
TEST_F(TravellerEvents, ArchaeologistFoundNothingApologisesAndWaivesTheFee) {
    auto archaeologist = MakeArchaeologist();
    TestSupport::MessageRecorder messages;
    std::optional<DrawCounter> draws;
    std::set<int> faces;
    int maxDuck = 0;
    RunEvent(
        Board(true, 5000), archaeologist,
        [&] {
            Prepare(2);
            draws.emplace();
        },
        [&] {
            faces.insert(archaeologist->GetIdlePose());
            maxDuck = std::max(maxDuck, archaeologist->GetMusicDuck());
        },
        kBudget);
    // The let-down lowers the music for its 160 passes.
    EXPECT_GE(maxDuck, 150);
    EXPECT_EQ(TextIds(messages), kNothingFound);
    ASSERT_EQ(messages.messages[0].args.size(), 1u);
    EXPECT_EQ(messages.messages[0].args[0].value, GameWork::GetPlayerParam(0).p.name);
    EXPECT_EQ(draws->Draws(), 0);
    EXPECT_EQ(faces, std::set<int>{3});
    EXPECT_EQ(GameWork::GetPlayerParam(0).kiton, 0);
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 5000);
}

// The appraisal visit flags every held treasure, in the alliance's array while allied and in the
// player's own otherwise; counts stay and nothing is drawn.
TEST_F(TravellerEvents, ArchaeologistAppraisesTheAlliancesTreasuresWhileAllied) {
    for (const bool allied : {true, false}) {
        SCOPED_TRACE(allied);
        auto archaeologist = MakeArchaeologist();
        TestSupport::MessageRecorder messages;
        std::optional<DrawCounter> draws;
        RunEvent(
            Board(true, 5000), archaeologist,
            [&] {
                Prepare(3);
                GameWork::PlayerParam& p0 = GameWork::GetPlayerParam(0);
                GameWork::PlayerParam& p1 = GameWork::GetPlayerParam(1);
                p0.union_p = allied ? 1 : -1;
                p1.union_p = allied ? 0 : -1;
                p0.union_t = p1.union_t = 1;
                p0.trs[2] = 4;
                p0.trs[60] = 1;
                auto& shared = GameWork::World().unionTreasures[1];
                shared[2] = 7;
                shared[33] = 99;
                draws.emplace();
            },
            {}, kBudget);
        EXPECT_EQ(TextIds(messages), kAppraisal);
        EXPECT_EQ(draws->Draws(), 0);
        const GameWork::PlayerParam& p0 = GameWork::GetPlayerParam(0);
        const auto& shared = GameWork::World().unionTreasures[1];
        EXPECT_EQ(p0.trs[2], allied ? 4u : 0x84u);
        EXPECT_EQ(p0.trs[60], allied ? 1u : 0x81u);
        EXPECT_EQ(shared[2], allied ? 0x87u : 7u);
        EXPECT_EQ(shared[33], allied ? 0xE3u : 99u);
        EXPECT_EQ(shared[3], 0u);
        EXPECT_EQ(p0.trs[3], 0u);
        EXPECT_EQ(p0.kiton, 0);
        LeaveBoard();
    }
}

// A person answers on the keyboard: his answers draw nothing (only the scan and the find draw).
TEST_F(TravellerEvents, ArchaeologistHumanAnswersOnTheKeyboard) {
    struct Case {
        const char* name;
        int kiton;
        bool yes;
        int money;
        std::vector<int> texts;
        int kitonAfter;
        int drawCount;
    };
    const std::vector<Case> cases{
        {"agrees to the dig", 0, true, 100, kRequestAgreed, 1, 1},
        {"declines the dig", 0, false, 100, kRequestDeclined, 0, 1},
        {"buys the find", 1, true, 5000, kFindBought, 0, 1},
        {"buys without the money", 1, true, 4999, kFindUnpaid, 0, 1},
        {"declines the find", 1, false, 5000, kFindDeclined, 0, 1},
    };
    // The scan's first draw picks the only village; the find draw gives treasure 0 (price 5000).
    const CRandom::State start =
        StateWhere(1, [](const std::vector<std::uint32_t>& d) { return d[0] % 10 == 0 && d[0] % 256 < 4; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto archaeologist = MakeArchaeologist();
        Person person{archaeologist, {c.yes}};
        TestSupport::MessageRecorder messages;
        std::optional<DrawCounter> draws;
        RunEvent(
            Board(false, c.money), archaeologist,
            [&] {
                Prepare(c.kiton);
                SetVillages({{20, {0, 0}}});
                CRandom::GetInstance()->SetState(start);
                draws.emplace();
                GameHarness::beforeFrame = [&person] { person.Frame(); };
            },
            {}, kBudget);
        GameHarness::beforeFrame = nullptr;
        EXPECT_EQ(TextIds(messages), c.texts);
        EXPECT_EQ(draws->Draws(), c.drawCount);
        EXPECT_TRUE(person.answers.empty());
        const GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
        EXPECT_EQ(player.kiton, c.kitonAfter);
        const bool bought = c.texts == kFindBought;
        EXPECT_EQ(player.trs[0], bought ? 0x81u : 0u);
        EXPECT_EQ(player.p.money, bought ? c.money - 5000 : c.money);
        if (c.kiton == 0) {
            EXPECT_EQ(archaeologist->GetVillage(), 20);
        }
        LeaveBoard();
    }
}

// Any other kiton value, and an enemy on the square, end the scene after the name plate.
TEST_F(TravellerEvents, ArchaeologistOtherStatesAndEnemiesEndAfterTheNamePlate) {
    for (const int acting : {0, 4 + 2}) {
        SCOPED_TRACE(acting);
        auto archaeologist = MakeArchaeologist();
        TestSupport::MessageRecorder messages;
        std::optional<DrawCounter> draws;
        CRandom::State start{};
        std::array<std::uint8_t, 16> before{};
        RunEvent(
            Board(true, 100).CurrentPlayer(acting), archaeologist,
            [&] {
                Prepare(acting == 0 ? 7 : 1);
                start = TestSupport::Random();
                before = RecordDigest(start);
                draws.emplace();
            },
            {}, kBudget);
        EXPECT_TRUE(messages.messages.empty());
        EXPECT_EQ(draws->Draws(), 0);
        EXPECT_EQ(RecordDigest(start), before);
        LeaveBoard();
    }
}

// His figure talks and stands still as he speaks; another C rand() seed (his idle faces) ends
// with the same records and generator.
TEST_F(TravellerEvents, ArchaeologistTalksAndAnotherRandSeedChangesNothing) {
    const CRandom::State start =
        StateWhere(2, [](const std::vector<std::uint32_t>& d) { return d[0] % 256 == 0 && d[1] % 2 == 1; });
    std::vector<std::array<std::uint8_t, 16>> digests;
    for (const unsigned seed : {1u, 977u}) {
        std::srand(seed);
        auto archaeologist = MakeArchaeologist();
        std::set<int> poses;
        RunEvent(
            Board(true, 30000), archaeologist,
            [&] {
                Prepare(1);
                GameWork::GetPlayerParam(0).trs[0] = 1;
                CRandom::GetInstance()->SetState(start);
            },
            [&] {
                if (auto* figure = dynamic_cast<QXFramework::S2DObject*>(archaeologist->GetObject(40).get()))
                    poses.insert(figure->GetSequence());
            },
            kBudget);
        EXPECT_EQ(poses, (std::set<int>{0, 1}));
        EXPECT_EQ(GameWork::GetPlayerParam(0).trs[0], 0x82u);
        digests.push_back(GameWork::StateDigest(GameWork::CurrentState()));
        LeaveBoard();
    }
    EXPECT_EQ(digests[0], digests[1]);
}

// A sheet that is not there is reported with its path; the scene still ends and sells the find.
TEST_F(TravellerEvents, ArchaeologistMissingSheetIsReportedAndTheSceneStillEnds) {
    const CRandom::State start =
        StateWhere(1, [](const std::vector<std::uint32_t>& d) { return d[0] % 256 == 255; });
    testing::internal::CaptureStderr();
    auto archaeologist = MakeArchaeologist(14);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("EV22PI/N_O_25.spranm"), std::string::npos) << log;
    RunEvent(
        Board(true, 400000), archaeologist,
        [&] {
            Prepare(1);
            CRandom::GetInstance()->SetState(start);
        },
        {}, kBudget);
    EXPECT_EQ(GameWork::GetPlayerParam(0).trs[90], 0x81u);
    EXPECT_EQ(GameWork::GetPlayerParam(0).kiton, 0);
}

// The generated sheet, classic and "H_", holds sequences 0-4; the faces (2-4) play once and end.
TEST_F(TravellerEvents, ArchaeologistSheetHoldsHisPosesAndFacesInBothVariants) {
    const auto illust = GameWork::EstInstance().m_illustEffect;
    for (const auto mode : {GameWork::Est::IllustClassic, GameWork::Est::IllustHigh}) {
        GameWork::EstInstance().SetIllustEffect(mode);
        const std::string path(std::string_view(Event::MakeEventPath(kEvent, "N_O_25.spranm", true, false)));
        const auto sheet = QX2D::SpriteAnime::Create(path);
        ASSERT_NE(sheet, nullptr) << path;
        for (std::uint32_t sequence = 0; sequence <= 4; ++sequence) {
            std::uint32_t ticks = 0;
            for (const QX2D::SpriteAnime::Sequence& frame : sheet->FindSequence(sequence))
                ticks += frame.time;
            EXPECT_GT(ticks, 0u) << path << " sequence " << sequence;
        }
    }
    GameWork::EstInstance().SetIllustEffect(illust);
}

} // namespace ArchaeologistTestLocal
