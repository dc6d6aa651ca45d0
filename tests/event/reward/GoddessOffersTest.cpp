// The goddess's offers on the running board with computer players: the lines she says and the kinds
// she offers in their order, her grumble and her leaving, the computer's preset answers, each kind's
// hand-over through the goods scenes, and the withdrawn offer. A test answers a question by setting
// the computer's answer when the question is shown, and may set the generator there so that the
// accepting draw is the one it wants.
#include "event/reward/OffersFixture.h"
#include "support/RandomDraws.h"

#include "event/rules/GoddessOfferRules.h"
#include "foundation/core/Service.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/script/MessageLog.h"
#include "gamework/rules/GoodsCategory.h"
#include "random/CRandom.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace GoddessOffersTestLocal {

using OffersTest::ScriptedReward;
using TestSupport::BoardRecord;
using TestSupport::DrawsFrom;
using TestSupport::Random;

// The lines shown; at each question the computer's preset answer is noted and, when the test has
// an answer, replaced by it (with, when asked, the generator set so that its next draw is a value).
class Questions : public Game::IMessageLog {
public:
    // The answer (-1: the computer's own) and the value of the next draw (-1: as it comes).
    struct Answer {
        int no = 1;
        int nextDraw = -1;
    };
    explicit Questions(std::function<Answer()> answer = nullptr)
        : m_answer(std::move(answer)), m_scope(*this) {}

    void Shown(const Game::ShownMessage& message) override {
        ids.push_back(message.textId);
        if ((message.flags & 0x40) == 0) return;
        questions.push_back(message.textId);
        presets.push_back(Game::CpuAnswerNo);
        if (!m_answer) return;
        const Answer answer = m_answer();
        if (answer.no < 0) return;
        Game::CpuAnswerNo = answer.no;
        if (answer.nextDraw >= 0) CRandom::GetInstance()->SetState({2 * answer.nextDraw, 8});
    }
    int Count(int id) const { return int(std::count(ids.begin(), ids.end(), id)); }

    std::vector<int> ids;
    std::vector<int> questions;
    std::vector<int> presets;

private:
    std::function<Answer()> m_answer;
    Utility::Service<Game::IMessageLog>::Scope m_scope;
};

// Nobody owns anything: no money, goods, equipment, villages or treasure.
void OwnNothing() {
    for (int p = 0; p < GameWork::GetPlayerCount(); ++p) {
        GameWork::PlayerParam& pp = GameWork::GetPlayerParam(p);
        pp.p.money = 0;
        pp.item = {};
        pp.magic = {};
        pp.n_item = pp.n_magic = 0;
        pp.weapon = pp.armor = pp.shield = 0;
        pp.p.m_atk = pp.p.m_def = 0;
        pp.p.m_atk_n = 0;
        pp.trs = {};
        pp.union_p = -1;
    }
    for (GameWork::VILLAGE& village : GameWork::World().villages)
        village.owner = 4;
}

class GoddessOffers : public OffersTest::OffersFixture {
protected:
    void SetUp() override {
        UseRecord(BoardRecord().Computer().Computer().Computer().Computer().Seed(7).Calendar(3, 0));
    }

    // The goddess after `prepare` has set the records and, before she draws her first kind, the
    // generator's state.
    std::shared_ptr<ScriptedReward> Goddess(std::function<void()> prepare, CRandom::State start) {
        return ScriptedReward::Make({
            [prepare, start](ScriptedReward& e, const QXFramework::Behaviour::Ptr& self) {
                GameWork::PlayerParam& current = GameWork::GetPlayerParam(GameWork::World().currentPlayer);
                e.playerParam = &current;
                e.fighterParam = &current.p;
                Game::UpdateCpuInputFlag(GameWork::World().currentPlayer);
                OffersTest::FastMessages();
                prepare();
                CRandom::GetInstance()->SetState(start);
                e.goddess(self);
            },
        });
    }
};

// Refused every time: the kinds go round from the drawn first one, skipping those nobody owns (the
// equipment, and the treasure of which only the mark is left); the 1st and 11th questions are
// plain, the others follow "My, how extravagant!"; she grumbles after the 10th and leaves after the
// 15th, and nothing changes hands.
TEST_F(GoddessOffers, FifteenRefusalsAndTheKindsInTheirOrder) {
    const CRandom::State start{9001, 8};
    const int first = int(DrawsFrom(start, 1)[0] % 4);
    Questions log([] { return Questions::Answer{1, -1}; });
    auto event = Goddess(
        [] {
            OwnNothing();
            GameWork::GetPlayerParam(1).p.money = 50000;
            GameWork::GetPlayerParam(2).item[0] = 3;
            GameWork::GetPlayerParam(2).n_item = 1;
            GameWork::GetPlayerParam(3).trs[40] = 0x80;
            GameWork::World().villages[12].owner = 3;
        },
        start);
    ASSERT_TRUE(Run(event, 12000));
    // Money 0 (1771 plain, 1755), goods 1 (1770, 1754), village 3 (1772, 1756).
    const std::vector<int> owned{0, 1, 3};
    std::vector<int> expected;
    int kind = first;
    for (int offer = 0; offer < 15; ++offer) {
        while (std::find(owned.begin(), owned.end(), kind) == owned.end())
            kind = (kind + 1) % 5;
        const int hmm = kind == 0 ? 1755 : kind == 3 ? 1756 : 1754;
        expected.push_back(offer % 10 == 0 ? hmm + 16 : hmm);
        kind = (kind + 1) % 5;
    }
    EXPECT_EQ(log.questions, expected);
    EXPECT_EQ(log.ids[0], 1792);
    EXPECT_EQ(log.ids[1], 1790);
    EXPECT_EQ(log.Count(1793), 13);
    EXPECT_EQ(log.Count(1795), 1);
    EXPECT_EQ(log.Count(1723), 1);
    const auto grumble = std::find(log.ids.begin(), log.ids.end(), 1795);
    EXPECT_EQ(std::count(log.ids.begin(), grumble, 1754) + std::count(log.ids.begin(), grumble, 1755) +
                  std::count(log.ids.begin(), grumble, 1756) + std::count(log.ids.begin(), grumble, 1770) +
                  std::count(log.ids.begin(), grumble, 1771) + std::count(log.ids.begin(), grumble, 1772),
              10);
    ASSERT_GE(log.ids.size(), 2u);
    EXPECT_EQ(log.ids[log.ids.size() - 2], 1796);
    EXPECT_EQ(log.ids.back(), 1724);
    EXPECT_EQ(GameWork::GetPlayerParam(1).p.money, 50000);
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 0);
    EXPECT_EQ(GameWork::GetPlayerParam(2).n_item, 1u);
    EXPECT_EQ(GameWork::World().villages[12].owner, 3u);
}

// Only the devil and the current player own anything, and another player only a treasure's mark:
// every kind is empty, and she leaves with 1764 after five kinds, having drawn only the first kind.
TEST_F(GoddessOffers, WithNothingOwnedSheLeavesAfterFiveKinds) {
    const CRandom::State start{424, 8};
    Questions log;
    auto event = Goddess(
        [] {
            OwnNothing();
            GameWork::PlayerParam& devil = GameWork::GetPlayerParam(1);
            devil.flg |= 0x4;
            devil.p.money = 90000;
            devil.trs[3] = 5;
            devil.weapon = 5;
            GameWork::GetPlayerParam(0).p.money = 1000;
            GameWork::GetPlayerParam(0).trs[4] = 1;
            GameWork::GetPlayerParam(2).trs[7] = 0x80;
            GameWork::World().villages[0].owner = 1;
        },
        start);
    ASSERT_TRUE(Run(event));
    EXPECT_EQ(log.ids, (std::vector<int>{1792, 1790, 1764}));
    EXPECT_EQ(Random().counter, start.counter + 1);
}

// Accepted offers of each kind, one owner each; the accepting draw is set to 33 (kept). The owner's
// thing goes to the current player through the goods scenes where it is goods or equipment.
TEST_F(GoddessOffers, EachKindIsHandedOver) {
    struct Row {
        const char* what;
        std::function<void()> own;
        int handOverText;
        std::function<void()> check;
    };
    const Row rows[] = {
        {"money", [] { GameWork::GetPlayerParam(2).p.money = 10001; }, 1788,
         [] {
             EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 5001);
             EXPECT_EQ(GameWork::GetPlayerParam(2).p.money, 5000);
         }},
        {"goods",
         [] {
             GameWork::PlayerParam& owner = GameWork::GetPlayerParam(2);
             owner.item[0] = 14;
             owner.item[1] = 1;
             owner.n_item = 2;
         },
         1787,
         [] {
             EXPECT_EQ(GameWork::GetPlayerParam(0).item[0], 14u);
             EXPECT_EQ(GameWork::GetPlayerParam(0).n_item, 1u);
             EXPECT_EQ(GameWork::GetPlayerParam(2).item[0], 1u) << "the dearest goes";
             EXPECT_EQ(GameWork::GetPlayerParam(2).n_item, 1u);
         }},
        {"goods into a full pocket",
         [] {
             GameWork::PlayerParam& current = GameWork::GetPlayerParam(0);
             current.item.fill(1);
             current.n_item = 16;
             GameWork::PlayerParam& owner = GameWork::GetPlayerParam(2);
             owner.item[0] = 14;
             owner.n_item = 1;
         },
         1787,
         [] {
             // What the computer gives up is the discard dialogue's business; the pocket never
             // overflows and the owner's item has gone.
             EXPECT_LE(GameWork::GetPlayerParam(0).n_item, 16u);
             EXPECT_EQ(GameWork::GetPlayerParam(2).n_item, 0u);
             EXPECT_EQ(GameWork::GetPlayerParam(2).item[0], 0u);
         }},
        {"equipment", [] { GameWork::GetPlayerParam(2).weapon = 27; }, 1787,
         [] {
             EXPECT_EQ(GameWork::GetPlayerParam(0).weapon, 27u);
             EXPECT_EQ(GameWork::GetPlayerParam(2).weapon, 0u);
         }},
        {"attack magic with its uses",
         [] {
             GameWork::GetPlayerParam(2).p.m_atk = 3;
             GameWork::GetPlayerParam(2).p.m_atk_n = 5;
         },
         1787,
         [] {
             EXPECT_EQ(GameWork::GetPlayerParam(0).p.m_atk, 3u);
             EXPECT_EQ(GameWork::GetPlayerParam(0).p.m_atk_n, 5);
             EXPECT_EQ(GameWork::GetPlayerParam(2).p.m_atk, 0u);
             EXPECT_EQ(GameWork::GetPlayerParam(2).p.m_atk_n, 0);
         }},
        {"village", [] { GameWork::World().villages[20].owner = 2; }, 1789,
         [] { EXPECT_EQ(GameWork::World().villages[20].owner, 0u); }},
        {"treasure", [] { GameWork::GetPlayerParam(2).trs[40] = 2; }, 1787,
         [] {
             EXPECT_EQ(GameWork::GetPlayerParam(0).trs[40], 0x81u);
             EXPECT_EQ(GameWork::GetPlayerParam(2).trs[40], 1u);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Her offer is accepted; a discard dialogue's question is the computer's.
        Questions log([&log] {
            return log.questions.size() == 1 ? Questions::Answer{0, 33} : Questions::Answer{-1, -1};
        });
        auto event = Goddess(
            [&row] {
                OwnNothing();
                row.own();
            },
            {1234, 8});
        ASSERT_TRUE(Run(event));
        ASSERT_GE(log.questions.size(), 1u);
        EXPECT_EQ(log.Count(row.handOverText), 1);
        row.check();
        LeaveBoard();
        UseRecord(BoardRecord().Computer().Computer().Computer().Computer().Seed(7).Calendar(3, 0));
    }
}

// An accepting draw that is a multiple of 16 withdraws the offer: "do it yourself", and the owner
// keeps it.
TEST_F(GoddessOffers, OneAcceptedOfferInSixteenIsWithdrawn) {
    Questions log([] { return Questions::Answer{0, 32}; });
    auto event = Goddess(
        [] {
            OwnNothing();
            GameWork::World().villages[20].owner = 3;
        },
        {1234, 8});
    ASSERT_TRUE(Run(event));
    ASSERT_EQ(log.questions.size(), 1u);
    EXPECT_EQ(log.Count(1789), 0);
    ASSERT_GE(log.ids.size(), 2u);
    EXPECT_EQ(log.ids[log.ids.size() - 2], 1794);
    EXPECT_EQ(log.ids.back(), 1751);
    EXPECT_EQ(GameWork::World().villages[20].owner, 3u);
}

// The computer's own answer, preset before the question, and the draws in their order: the first
// kind (money), the owner draws until player 2 (the only one with money) comes up, then the
// accepting draw. Money at week 3 x 5000 or more is accepted.
TEST_F(GoddessOffers, AComputerTakesEnoughMoneyWithTheDrawsInOrder) {
    const CRandom::State start = [] {
        for (std::int32_t v = 1; v < 100000; ++v) {
            const auto d = DrawsFrom({v, 8}, 40);
            if (d[0] % 4 != 0) continue;
            std::size_t k = 1;
            while (k < d.size() && d[k] % 4 != 2)
                ++k;
            if (k >= 3 && k + 1 < d.size() && d[k + 1] % 16 != 0) return CRandom::State{v, 8};
        }
        return CRandom::State{};
    }();
    const auto d = DrawsFrom(start, 40);
    std::size_t k = 1;
    while (d[k] % 4 != 2)
        ++k;
    for (const int money : {30000, 29998}) {
        SCOPED_TRACE(money);
        Questions log;
        auto event = Goddess(
            [money] {
                OwnNothing();
                GameWork::GetPlayerParam(2).p.money = money;
            },
            start);
        ASSERT_TRUE(Run(event));
        const int offered = money - money / 2;
        ASSERT_EQ(log.presets.size(), money >= 30000 ? 1u : 15u);
        EXPECT_EQ(log.presets[0], offered >= 15000 ? 0 : 1);
        if (money >= 30000) {
            EXPECT_EQ(Random().counter, start.counter + int(k) + 2);
            EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, offered);
            EXPECT_EQ(GameWork::GetPlayerParam(2).p.money, money - offered);
        } else {
            EXPECT_EQ(GameWork::GetPlayerParam(2).p.money, money) << "refused";
        }
        LeaveBoard();
        UseRecord(BoardRecord().Computer().Computer().Computer().Computer().Seed(7).Calendar(3, 0));
    }
}

} // namespace GoddessOffersTestLocal
