// The bodyguard Zorid online: the person's yes to the offer is decided on his own machine and
// reaches the other as his replayed pad; both machines end with the same records and generator.
#include "event/character/TravellerFixture.h"
#include "gamework/magic/FieldMagicOnline.h"

#include "event/character/Event_21.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "game/mode/GameMain.h"
#include "support/MessageRecorder.h"

#include <cstdlib>
#include <vector>

namespace ZoridOnlineTestLocal {

using namespace FieldMagicOnlineSupport;

// Runs Zorid for the current player as the event manager would: joins Main, runs to its end, leaves.
class RunZorid : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr) override {
        QXFramework::Main& main = Game::GameMain::Current()->GetMain();
        if (m_resume == 0) {
            m_event = Event::Event_21::Create(13, 23, 0);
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

struct ZoridPlay {
    Play play;
    std::vector<int> texts;
};

// Player 0, a person with 1000 G in week 1 (too little for a week), hears the offer and says yes.
ZoridPlay PlayZorid(Machines& machines, bool decidingHere, const std::vector<Batch>& send) {
    std::srand(decidingHere ? 1u : 977u);
    TestSupport::MessageRecorder messages;
    ZoridPlay out;
    out.play = machines.PlayOnline(
        decidingHere, send, [] { return Game::GameBehaviour::MakeCo<RunZorid>(); }, {},
        [] {
            GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
            GameWork::World().turn.week = 1;
            for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
                GameWork::GetPlayerParam(i).cheatTo = -1;
                GameWork::GetPlayerParam(i).cheatG = 0;
            }
            GameWork::GetPlayerParam(0).p.money = 1000;
            GameWork::GetPlayerParam(0).ss = 3;
        });
    for (const Game::ShownMessage& m : messages.messages)
        out.texts.push_back(m.textId);
    return out;
}

TEST_F(TravellerEventsOnline, ZoridYesNoIsDecidedOnThePersonsOwnMachine) {
    Machines machines;
    const ZoridPlay here = PlayZorid(machines, true, {});
    // The person's yes leads to the line for too little money, on his machine and on the other.
    EXPECT_EQ(here.texts, (std::vector<int>{1847, 1836, 1842}));
    // His answer went out as the decision value of his machine's yes/no.
    std::vector<std::vector<std::uint8_t>> values;
    for (const Batch& batch : here.play.batches)
        if (batch.tag == std::int32_t(Tag::TagValue)) values.push_back(batch.bytes);
    EXPECT_EQ(values, (std::vector<std::vector<std::uint8_t>>{{1}})) << "one decision: yes";
    const ZoridPlay there = PlayZorid(machines, false, here.play.batches);
    EXPECT_EQ(there.texts, here.texts);
    ExpectSamePlay(there.play, here.play);
    EXPECT_EQ(GameWork::GetPlayerParam(0).ss, 3);
    machines.End();
}

} // namespace ZoridOnlineTestLocal
