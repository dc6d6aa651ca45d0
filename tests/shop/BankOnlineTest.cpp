// The bank robbery online, on the running game and a peer of the online harness in one lobby.
// The robber's machine (the game, player 0 at its keyboard) plays the duel and sends one kind-16
// message with both hands and its generator state per bout. The same robbery is then played
// again as the other machine would play it: the menus take the same presses (on the other machine
// they come replayed through the pad sync), and from the duel on player 0 belongs to the peer,
// whose recorded messages decide every bout; the other machine's generator has wandered off by
// then. Both plays end alike: wins, loot or bounty, records and generator.
#include "shop/BankFixture.h"
#include "game/BoardOnlineFixture.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include "event/character/ShopJankenSendData.h"
#include "foundation/records/Est.h"
#include "game/mode/GameFlags.h"
#include "net/QXMatching.h"
#include "net/SyncWait.h"
#include "random/CRandom.h"
#include "shop/bank/ShopBank.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace BankOnlineTestLocal {

using namespace BankTest;
using TestSupport::DrawsFrom;

struct Outcome {
    std::vector<Event::ShopJankenSendData> sent;
    int bouts = 0;
    int wins = -1;
    int loot = -1;
    std::vector<long long> records;
    CRandom::State random{};
};

class BankOnline : public ShopSceneTest {
protected:
    BankOnline() : m_auto(Game::AutoInputFlag), m_speed(GameWork::EstInstance().m_msgSpeed) {
        GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
    }
    ~BankOnline() override {
        Game::AutoInputFlag = m_auto;
        GameWork::EstInstance().m_msgSpeed = m_speed;
    }

    // One robbery of bank 0 by player 0 against player 1 (8000 of revenue there), the guard's hands
    // chosen per bout through the generator states. With replay, the duel is decided by the given
    // messages as on the machine that does not drive player 0.
    Outcome Rob(const std::vector<CRandom::State>& states, const std::vector<Event::ShopJankenSendData>* replay) {
        Outcome out;
        BoardTest::OnlineBoard online;
        EXPECT_TRUE(online.Grouped());
        EnterWith(online.Record());
        GameWork::World().currentPlayer = 0;
        Game::AutoInputFlag = 0;
        ClearVillages();
        SetVillage(0, 1, 0, 8000);
        GameWork::PlayerParam& robber = GameWork::GetPlayerParam(0);
        robber.p.money = 500;
        robber.prize = 0;
        robber.crime = 0;
        robber.flg = 0;
        const std::uint64_t self = robber.netPlayerId;
        const std::uint64_t peerId = online.peer.Id();

        auto bank = Shop::ShopBank::Create(0);
        bool shown = false, pressNext = false, handedOver = false;
        BankPad pad({{Wait::Menu, Right}, {Wait::Menu, Right}, {Wait::Menu, D}, {Wait::Question, D}, {Wait::List, D}},
                    [&]() -> std::uint32_t {
                        const auto glyph = bank->GetObject(50);
                        const bool visible = glyph && glyph->GetVisible() != 0;
                        if (replay && !handedOver && (Game::GameFlags & Game::Flag::kSkipButtonMode) != 0) {
                            // The duel has begun (its fast-forward buttons are off): it is the peer's from
                            // here, and this machine's generator has moved on.
                            handedOver = true;
                            robber.netPlayerId = peerId;
                            CRandom::GetInstance()->SetState({12345, 77});
                            for (const auto& data : *replay) {
                                const auto payload = data.Encode();
                                online.peer.qx->PostData(Event::ShopJankenSendData::kMessageKind, payload.data(),
                                                         std::uint32_t(payload.size()), [](net::RoomResult) {});
                            }
                        }
                        if (pressNext) {
                            pressNext = false;
                            return kHand0;
                        }
                        if (visible && !shown) {
                            if (!replay && out.bouts < int(states.size())) {
                                CRandom::GetInstance()->SetState(states[std::size_t(out.bouts)]);
                                pressNext = true;
                            }
                            ++out.bouts;
                        }
                        // After the last bout the machine's own player is its own again.
                        if (!visible && shown && replay && out.bouts == int(replay->size())) robber.netPlayerId = self;
                        shown = visible;
                        return 0;
                    });
        pad.shop = bank;
        const auto frameOfPad = [this, &pad] {
            ++frame;
            Gamepad::Words& words = GamepadInstance().Slot(4);
            words.hold = words.trigger = words.repeat = pad.Frame();
        };
        net::QXMatching& peer = *online.peer.qx;
        const auto peerScript = online.peer.script;
        online.Pump([&] {
            frameOfPad();
            if (peerScript->Empty() && peer.IsInGroup()) net::SyncWait(peerScript, peer);
            while (auto data = peer.TakeReceivedData(Event::ShopJankenSendData::kMessageKind)) {
                const std::size_t header = net::QXMatching::kHeaderSize;
                out.sent.push_back(Event::ShopJankenSendData::Decode(data->bytes.data() + header, data->bytes.size() - header));
            }
        });
        Open(bank);
        EXPECT_TRUE(RunVisit(9000));
        GameHarness::beforeFrame = nullptr;
        out.wins = bank->wins;
        out.loot = bank->loot;
        const GameWork::PlayerParam& after = GameWork::GetPlayerParam(0);
        out.records = {after.p.money, after.prize, after.max_prize, after.crime, after.p.status[14], after.rob_money[1],
                       after.ass[2], GameWork::World().banks[0].total[1]};
        out.random = TestSupport::Random();
        LeaveBoard();
        return out;
    }

    TestSupport::MessageRecorder messages;

private:
    std::int32_t m_auto;
    GameWork::Est::Speed m_speed;
};

CRandom::State StateWhere(int guardHand) {
    for (std::int32_t v = 1; v < 200000; ++v)
        if (int(DrawsFrom({v, 8}, 1)[0] % 3) == guardHand) return {v, 8};
    return {};
}

TEST_F(BankOnline, AHumansRobberySendsOneMessagePerBoutAndBothMachinesEndAlike) {
    struct Case {
        const char* name;
        std::vector<int> guard;
        int wins;
    };
    // The robber plays hand 0, which beats hand 1 and loses to hand 2.
    for (const Case& c : std::vector<Case>{{"two wins", {1, 1}, 2}, {"a loss", {2}, 0}}) {
        SCOPED_TRACE(c.name);
        std::vector<CRandom::State> states;
        for (const int hand : c.guard)
            states.push_back(StateWhere(hand));
        messages.messages.clear();
        const Outcome robber = Rob(states, nullptr);
        ASSERT_EQ(robber.sent.size(), c.guard.size()) << "one message per bout";
        for (std::size_t b = 0; b < robber.sent.size(); ++b) {
            EXPECT_EQ(robber.sent[b].playerHand, 0);
            EXPECT_EQ(robber.sent[b].opponentHand, c.guard[b]);
        }
        EXPECT_EQ(robber.wins, c.wins);
        if (c.wins == 2) {
            EXPECT_EQ(robber.loot, 8000);
        } else {
            EXPECT_EQ(robber.records[1], 16000) << "the bounty";
        }

        messages.messages.clear();
        const Outcome other = Rob({}, &robber.sent);
        EXPECT_TRUE(other.sent.empty()) << "the other machine sends nothing";
        EXPECT_EQ(other.bouts, int(c.guard.size()));
        EXPECT_EQ(other.wins, robber.wins);
        EXPECT_EQ(other.loot, robber.loot);
        EXPECT_EQ(other.records, robber.records);
        EXPECT_EQ(other.random.state, robber.random.state);
        EXPECT_EQ(other.random.counter, robber.random.counter);
    }
}

} // namespace BankOnlineTestLocal
