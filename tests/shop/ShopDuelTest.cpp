// The rock-paper-scissors duel on the running board: who wins, the round's draws (a computer's
// planned hand in the 30th frame, one opponent draw per waiting frame), the weapon shop's bias and
// the single tie redraw, the pad-glyph swap around the bout, and the round online between the game
// and a peer of the online harness: one kind-16 message from a human's machine, which the other
// machine adopts, and none for a computer.
#include "event/character/CoJankenRound.h"
#include "event/character/Event_24.h"
#include "event/character/ShopJankenSendData.h"
#include "foundation/input/Gamepad.h"
#include "game/BoardModeFixture.h"
#include "game/BoardOnlineFixture.h"
#include "game/mode/GameFlags.h"
#include "framework/object/Object.h"
#include "graphics_core/2d/UIPad.h"
#include "kernel/file/Settings.h"
#include "random/CRandom.h"
#include "shop/base/CoJankenBout.h"
#include "support/BoardScene.h"
#include "support/FrameWatchdog.h"

#include "support/RandomDraws.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ShopDuelTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;

constexpr std::uint32_t kHand0 = 0x80, kHand1 = 0x40, kHand2 = 0x10;

using TestSupport::DrawsFrom;
using TestSupport::Random;

// The first state of a fixed series whose next draws satisfy wanted.
CRandom::State StateWhere(int n, const std::function<bool(const std::vector<std::uint32_t>&)>& wanted) {
    for (std::int32_t v = 1; v < 200000; ++v) {
        const CRandom::State state{v, 8};
        if (wanted(DrawsFrom(state, n))) return state;
    }
    ADD_FAILURE() << "no such state";
    return {};
}

class ShopDuel : public BoardModeTest {
protected:
    ShopDuel() : m_auto(Game::AutoInputFlag), m_swap(Kernel::Settings::ExchangeAB) {}
    ~ShopDuel() override {
        Game::AutoInputFlag = m_auto;
        Kernel::Settings::ExchangeAB = m_swap;
    }
    std::shared_ptr<BoardScene> EnterScene(const BoardRecord& record) {
        UseRecord(record);
        auto scene = BoardScene::Idle();
        EXPECT_NE(Enter(scene), nullptr);
        return scene;
    }
    // Plays one bout on the scene from the given generator state; presses[frame] is the button
    // word pressed on pad 4 in that frame (counted from 1 after the bout starts).
    std::shared_ptr<Shop::CoJankenBout> Play(const std::shared_ptr<BoardScene>& scene, Shop::CoJankenBout::Setup setup,
                                             std::function<std::uint32_t(int frame)> presses = nullptr,
                                             int limit = 200) {
        int frame = 0;
        GameHarness::beforeFrame = [&frame, presses] {
            Gamepad::Words& words = GamepadInstance().Slot(4);
            ++frame;
            words.hold = words.trigger = presses ? presses(frame) : 0;
        };
        auto bout = std::make_shared<Shop::CoJankenBout>(std::move(setup));
        scene->GetCoroutines().Call(bout, scene);
        frames = 0;
        while (bout->GetResumePoint() != Shop::CoJankenBout::kFinished && frames < limit) {
            GameHarness::Frame();
            ++frames;
        }
        EXPECT_LT(frames, limit) << "the bout ends";
        GameHarness::beforeFrame = nullptr;
        return bout;
    }
    int frames = 0;

private:
    std::int32_t m_auto;
    std::int32_t m_swap;
};

TEST(ShopDuelRules, TheWinLossTable) {
    // (opponent, player): the player wins with 2 against 0, 0 against 1 and 1 against 2.
    const int expected[3][3] = {{0, -1, 1}, {1, 0, -1}, {-1, 1, 0}};
    for (int opponent = 0; opponent < 3; ++opponent)
        for (int player = 0; player < 3; ++player)
            EXPECT_EQ(Event::CoJankenRound::Outcome(opponent, player), expected[opponent][player])
                << opponent << " against " << player;
}

TEST(ShopDuelRules, TheMessageIsSixteenLittleEndianBytesAndAShortOneIsZeroFilled) {
    const Event::ShopJankenSendData data{2, 1, 0x01020304, -2};
    const auto bytes = data.Encode();
    const std::vector<std::uint8_t> expected = {2, 0, 0, 0, 1, 0, 0, 0, 4, 3, 2, 1, 0xfe, 0xff, 0xff, 0xff};
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), expected);
    const auto back = Event::ShopJankenSendData::Decode(bytes.data(), 10);
    EXPECT_EQ(back.opponentHand, 2);
    EXPECT_EQ(back.playerHand, 1);
    EXPECT_EQ(back.randomState, 0x0304);
    EXPECT_EQ(back.randomCounter, 0);
    std::vector<std::uint8_t> longer(bytes.begin(), bytes.end());
    longer.resize(24, 0x55);
    const auto cut = Event::ShopJankenSendData::Decode(longer.data(), longer.size());
    EXPECT_EQ(cut.randomCounter, -2);
}

TEST_F(ShopDuel, AHumanDecidesWithTheOpponentDrawnInThatFrameAndTheTieIsDrawnOnce) {
    auto scene = EnterScene(BoardRecord().Human(4));
    Game::AutoInputFlag = 0;
    // Pressing hand 1 in the 5th frame: five opponent draws (one per waiting frame), and the hand
    // of the fifth is the opponent's. A state whose fifth draw ties gives one more draw.
    const CRandom::State tie = StateWhere(6, [](const auto& d) { return d[4] % 3 == 1 && d[5] % 3 != 1; });
    CRandom::GetInstance()->SetState(tie);
    auto bout = Play(scene, {}, [](int f) { return f == 5 ? kHand1 : 0u; });
    const auto draws = DrawsFrom(tie, 6);
    EXPECT_EQ(bout->PlayerHand(), 1);
    EXPECT_EQ(bout->OpponentHand(), int(draws[5] % 3)) << "the tie is drawn again, once";
    EXPECT_EQ(Random().counter, tie.counter + 6);
    EXPECT_EQ(bout->Round()->PlannedHand(), -1);

    // A tie that the redraw repeats stays a tie.
    const CRandom::State twice = StateWhere(6, [](const auto& d) { return d[4] % 3 == 0 && d[5] % 3 == 0; });
    CRandom::GetInstance()->SetState(twice);
    bout = Play(scene, {}, [](int f) { return f == 5 ? kHand0 | kHand2 : 0u; });
    EXPECT_EQ(bout->PlayerHand(), 0) << "of two buttons in one frame, hand 0's counts";
    EXPECT_EQ(bout->Outcome(), 0);
    EXPECT_EQ(Random().counter, twice.counter + 6);
}

TEST_F(ShopDuel, AComputerShowsItsPlannedHandInTheThirtiethFrame) {
    auto scene = EnterScene(BoardRecord().Computer(3));
    Game::AutoInputFlag = 0;
    // One draw plans the hand; thirty waiting frames draw the opponent thirty times; hands that
    // differ need no redraw.
    const CRandom::State start = StateWhere(31, [](const auto& d) { return d[0] % 3 != d[30] % 3; });
    CRandom::GetInstance()->SetState(start);
    auto bout = Play(scene, {});
    const auto draws = DrawsFrom(start, 31);
    EXPECT_EQ(bout->PlayerHand(), int(draws[0] % 3));
    EXPECT_EQ(bout->OpponentHand(), int(draws[30] % 3));
    EXPECT_EQ(Random().counter, start.counter + 31);
    EXPECT_EQ(frames, 30 + 60) << "decided in the 30th frame, then the 60-frame reveal";
}

TEST_F(ShopDuel, TheWeaponShopBiasFavoursAComputerUnderAutomaticInput) {
    auto scene = EnterScene(BoardRecord().Computer(3));
    Game::AutoInputFlag = 1;
    Shop::CoJankenBout::Setup setup;
    setup.revealWait = 50;
    setup.bias = Shop::CoJankenBout::AutomaticInputBias();
    // The bias draw modulo com + 1 = 4: not 0 turns the opponent's hand into the one the
    // computer's hand beats (no tie redraw follows); 0 leaves it, and a tie is drawn once more.
    const CRandom::State biased = StateWhere(32, [](const auto& d) { return d[31] % 4 != 0; });
    CRandom::GetInstance()->SetState(biased);
    auto bout = Play(scene, setup);
    EXPECT_EQ(bout->Outcome(), 1);
    EXPECT_EQ(bout->OpponentHand(), (bout->PlayerHand() + 1) % 3);
    EXPECT_EQ(Random().counter, biased.counter + 32);
    EXPECT_EQ(frames, 30 + 50);

    const CRandom::State unbiasedTie =
        StateWhere(33, [](const auto& d) { return d[31] % 4 == 0 && d[0] % 3 == d[30] % 3; });
    CRandom::GetInstance()->SetState(unbiasedTie);
    bout = Play(scene, setup);
    EXPECT_EQ(bout->OpponentHand(), int(DrawsFrom(unbiasedTie, 33)[32] % 3));
    EXPECT_EQ(Random().counter, unbiasedTie.counter + 33);
}

TEST_F(ShopDuel, TheGlyphSwapIsOffDuringTheBoutAndSetBackAtTheReveal) {
    auto scene = EnterScene(BoardRecord().Human(4));
    Game::AutoInputFlag = 0;
    Kernel::Settings::ExchangeAB = 1;
    std::vector<bool> during;
    Shop::CoJankenBout::Setup setup;
    setup.glyphSwap = true;
    auto bout = Play(scene, setup, [&during](int f) {
        during.push_back(QX2D::UIPad::GetGlyphSwap());
        return f == 3 ? kHand2 : 0u;
    });
    ASSERT_GE(during.size(), 3u);
    EXPECT_FALSE(during[1]);
    EXPECT_TRUE(QX2D::UIPad::GetGlyphSwap());
    int hidden = 0;
    for (int id = Shop::CoJankenBout::kFirstGlyph; id <= Shop::CoJankenBout::kOpponentHand; ++id) {
        if (auto object = scene->GetObject(id)) {
            EXPECT_EQ(object->GetVisible(), 0) << id;
            ++hidden;
        }
    }
    EXPECT_GE(hidden, 3) << "the pad glyphs at least";
}

TEST_F(ShopDuel, OnlineAHumansMachineSendsOneMessageWithItsHandsAndState) {
    BoardTest::OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    auto scene = EnterScene(online.Record());
    Game::AutoInputFlag = 0;
    std::vector<Event::ShopJankenSendData> sent;
    const auto collect = [&] {
        while (auto data = online.peer.qx->TakeReceivedData(Event::ShopJankenSendData::kMessageKind)) {
            const std::size_t header = net::QXMatching::kHeaderSize;
            sent.push_back(Event::ShopJankenSendData::Decode(data->bytes.data() + header, data->bytes.size() - header));
        }
    };
    int frame = 0;
    online.Pump([&] {
        Gamepad::Words& words = GamepadInstance().Slot(4);
        words.hold = words.trigger = ++frame == 8 ? kHand1 : 0;
        collect();
    });
    auto bout = std::make_shared<Shop::CoJankenBout>(Shop::CoJankenBout::Setup{});
    scene->GetCoroutines().Call(bout, scene);
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil(
        [&] { return bout->GetResumePoint() == Shop::CoJankenBout::kFinished; }, 300, "the bout"));
    for (int i = 0; i < 5; ++i) GameHarness::Frame();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].playerHand, 1);
    EXPECT_FALSE(bout->Round()->Received());
    // The state sent is the one after the round's last draw; the reveal continues from it.
    const CRandom::State atSend{sent[0].randomState, sent[0].randomCounter};
    if (sent[0].opponentHand == 1) {
        EXPECT_EQ(bout->OpponentHand(), int(DrawsFrom(atSend, 1)[0] % 3));
        EXPECT_EQ(Random().counter, atSend.counter + 1);
    } else {
        EXPECT_EQ(bout->OpponentHand(), sent[0].opponentHand);
        EXPECT_EQ(Random().counter, atSend.counter);
    }
}

TEST_F(ShopDuel, OnlineTheOtherMachineAdoptsTheMessageEvenWhenThePressComesFirst) {
    // The peer drives player 1, who acts. The game sees the replayed press in frame 3 but decides
    // only from the message, which comes in frame 1 or in frame 40; a tie takes the second message.
    const Event::ShopJankenSendData tie{2, 2, 777, 40};
    const Event::ShopJankenSendData win{2, 1, 4321, 60};
    for (int sendAt : {1, 40}) {
        BoardTest::OnlineBoard online;
        ASSERT_TRUE(online.Grouped());
        auto scene = EnterScene(online.Record().CurrentPlayer(1));
        Game::AutoInputFlag = 0;
        int frame = 0;
        int sends = 0;
        online.Pump([&] {
            ++frame;
            // The press reaches every pad, whichever the game reads.
            for (int slot = 0; slot < Gamepad::kSlots; ++slot) {
                Gamepad::Words& words = GamepadInstance().Slot(slot);
                words.hold = words.trigger = frame == 3 ? kHand0 : 0;
            }
            if (frame == sendAt) {
                for (const auto* data : {&tie, &win}) {
                    const auto payload = data->Encode();
                    online.peer.qx->PostData(Event::ShopJankenSendData::kMessageKind, payload.data(),
                                             std::uint32_t(payload.size()), [](net::RoomResult) {});
                }
            }
            while (online.peer.qx->TakeReceivedData(Event::ShopJankenSendData::kMessageKind)) ++sends;
        });
        std::vector<int> outcomes;
        for (int bouts = 0; bouts < 2; ++bouts) {
            auto bout = std::make_shared<Shop::CoJankenBout>(Shop::CoJankenBout::Setup{});
            scene->GetCoroutines().Call(bout, scene);
            ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil(
                [&] { return bout->GetResumePoint() == Shop::CoJankenBout::kFinished; }, 300, "the bout"));
            EXPECT_TRUE(bout->Round()->Received()) << sendAt;
            if (bouts == 0) {
                // The tie of the message is drawn again from the sender's state.
                EXPECT_EQ(bout->PlayerHand(), 2) << sendAt;
                EXPECT_EQ(bout->OpponentHand(), int(DrawsFrom({777, 40}, 1)[0] % 3)) << sendAt;
            } else {
                EXPECT_EQ(bout->PlayerHand(), 1) << sendAt;
                EXPECT_EQ(bout->OpponentHand(), 2) << sendAt;
                EXPECT_EQ(Random().state, 4321) << sendAt;
                EXPECT_EQ(Random().counter, 60) << sendAt;
            }
        }
        EXPECT_EQ(sends, 0) << "the machine that took the round sends nothing";
        GameHarness::beforeFrame = nullptr;
        LeaveBoard();
    }
}

TEST_F(ShopDuel, OnlineAComputersRoundSendsNothing) {
    BoardTest::OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    BoardRecord record = online.Record();
    record.Player(0).com = 2;
    auto scene = EnterScene(record);
    Game::AutoInputFlag = 1;
    int messages = 0;
    online.Pump([&] {
        while (online.peer.qx->TakeReceivedData(Event::ShopJankenSendData::kMessageKind)) ++messages;
    });
    const CRandom::State start = StateWhere(31, [](const auto& d) { return d[0] % 3 != d[30] % 3; });
    CRandom::GetInstance()->SetState(start);
    auto bout = std::make_shared<Shop::CoJankenBout>(Shop::CoJankenBout::Setup{});
    scene->GetCoroutines().Call(bout, scene);
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil(
        [&] { return bout->GetResumePoint() == Shop::CoJankenBout::kFinished; }, 300, "the bout"));
    for (int i = 0; i < 5; ++i) GameHarness::Frame();
    EXPECT_EQ(messages, 0);
    const auto draws = DrawsFrom(start, 31);
    EXPECT_EQ(bout->PlayerHand(), int(draws[0] % 3));
    EXPECT_EQ(bout->OpponentHand(), int(draws[30] % 3));
    EXPECT_EQ(Random().counter, start.counter + 31);
}

} // namespace ShopDuelTestLocal
