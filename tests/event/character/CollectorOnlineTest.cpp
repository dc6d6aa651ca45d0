// The collector Getz online: the person's yes to the special sale is decided on his own machine
// and reaches the other as his replayed answer; both machines end with the same records and
// generator.
#include "event/character/TravellerFixture.h"
#include "gamework/magic/FieldMagicOnline.h"

#include "event/character/Event_30.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "game/mode/GameMain.h"
#include "gamework/rules/TreasureTable.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <cstdlib>
#include <vector>

namespace CollectorOnlineTestLocal {

using namespace FieldMagicOnlineSupport;

// A generator state whose first draw brings the special sale and whose second offers treasure 21.
constexpr CRandom::State kSale{9, 8};
constexpr int kOffered = 21;

// Runs Getz for the current player as the event manager would: joins Main, runs to its end, leaves.
class RunGetz : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr) override {
        QXFramework::Main& main = Game::GameMain::Current()->GetMain();
        if (m_resume == 0) {
            CRandom::GetInstance()->SetState(kSale);
            m_event = Event::Event_30::Create(22, 23, 0);
            main.AddBehaviour(m_event);
            m_event->HoldInputFlag();
            m_event->Start();
            m_resume = 1;
            return true;
        }
        if (!m_event->GetCoroutines().Empty()) return true;
        main.RemoveBehaviour(m_event);
        m_resume = kFinished;
        return false;
    }

private:
    std::shared_ptr<Event::EventBehaviour> m_event;
};

struct GetzPlay {
    Play play;
    std::vector<int> texts;
};

// Player 0, a person with 5000 G, is offered treasure 21 and says yes.
GetzPlay PlayGetz(Machines& machines, bool decidingHere, const std::vector<Batch>& send) {
    std::srand(decidingHere ? 1u : 977u);
    TestSupport::MessageRecorder messages;
    GetzPlay out;
    out.play = machines.PlayOnline(
        decidingHere, send, [] { return Game::GameBehaviour::MakeCo<RunGetz>(); }, {},
        [] {
            GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
            GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
            player.p.money = 5000;
            player.trs[kOffered] = 0x80 | 2;
        });
    for (const Game::ShownMessage& m : messages.messages)
        out.texts.push_back(m.textId);
    return out;
}

TEST_F(TravellerEventsOnline, CollectorAnswerIsDecidedOnThePersonsOwnMachine) {
    Machines machines;
    const GetzPlay here = PlayGetz(machines, true, {});
    const std::vector<std::uint32_t> draws = TestSupport::DrawsFrom(kSale, 2);
    ASSERT_EQ(draws[0] % 4, 0u);
    ASSERT_EQ(draws[1] % 5, 0u);
    EXPECT_EQ(here.texts, (std::vector<int>{1991, 1988, 1984, 1978}));
    std::vector<std::vector<std::uint8_t>> values;
    for (const Batch& batch : here.play.batches)
        if (batch.tag == std::int32_t(Tag::TagValue)) values.push_back(batch.bytes);
    EXPECT_EQ(values, (std::vector<std::vector<std::uint8_t>>{{1}})) << "one decision: yes";
    const GetzPlay there = PlayGetz(machines, false, here.play.batches);
    EXPECT_EQ(there.texts, here.texts);
    ExpectSamePlay(there.play, here.play);
    const GameWork::PlayerParam& buyer = GameWork::GetPlayerParam(0);
    EXPECT_EQ(buyer.p.money, 5000 - GameWork::TreasureTable[kOffered].price);
    EXPECT_EQ(buyer.trs[kOffered], 0x80u | 3);
    machines.End();
}

} // namespace CollectorOnlineTestLocal
