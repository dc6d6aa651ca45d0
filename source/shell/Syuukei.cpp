/*
 * Runs the tally as a resumable coroutine: the first step changes the totals and collects the
 * names of players left out, and later steps show one message window per name. m_resume tells
 * where the next call goes on, and m_next which name is due. The two start functions differ only
 * in registration and the counter.
 */
#include "shell/Syuukei.h"

#include "foundation/save/Tally.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Behaviour.h"
#include "framework/window/CWindowMessage.h"

#include <string>
#include <vector>

namespace SaveData {
namespace SyuukeiLocal {

constexpr int kTextNotTallied = 2307;

class CoSyuukei : public QXFramework::Behaviour::Co {
public:
    // The totals are held by reference and the counter by pointer, so both must outlive the
    // coroutine, which can run over many frames.
    CoSyuukei(TOTAL& total, bool registration, int* counter)
        : m_total(total), m_registration(registration), m_counter(counter) {}

    bool operator()(QXFramework::Behaviour::Ptr b) override {
        switch (m_resume) {
        case 0: {
            // The figures are folded in at once; the players left out are told one by one after.
            const bool online = GameWork::World().onlineFlag != 0;
            TallyGame(m_total, m_registration, online, m_counter,
                      [this](int player) { m_notTallied.push_back(GameWork::GetPlayerParam(player).p.name); });
            m_next = 0;
            // Moving on from state 0 matters: entering it twice would add the same game to the
            // totals twice.
            m_resume = 1;
            [[fallthrough]];
        }
        case 1:
            // With no names left, or none at all, the coroutine ends without opening a window.
            if (m_next >= m_notTallied.size()) {
                m_resume = -1;
                return false;
            }
            m_resume = 2;
            b->MessageWindowOpen({Window::CWindowMessage::kDefault, Window::CWindowMessage::kDefault},
                                 {Window::CWindowMessage::kDefault, Window::CWindowMessage::kDefault});
            return true;
        case 2:
            m_resume = 3;
            // The next state is set before the call. True means there is something to wait for;
            // false falls through to closing the window in the same pass.
            if (b->WindowTextOutIdLayout(0, kTextNotTallied, {QXFramework::String_Arg(m_notTallied[m_next])},
                                         QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f, 0.0f))
                return true;
            [[fallthrough]];
        case 3:
            m_resume = 4;
            if (b->MessageWindowClose(false)) return true;
            [[fallthrough]];
        default:
            // State 4 lands here. Two names go through states 1 to 4 twice, then state 1 finds
            // m_next at 2 and ends.
            ++m_next;
            m_resume = 1;
            return true;
        }
    }

private:
    TOTAL& m_total;
    bool m_registration;
    int* m_counter;
    std::vector<std::string> m_notTallied;
    std::size_t m_next = 0;
};

} // namespace SyuukeiLocal

void StartSyuukei(QXFramework::Behaviour& behaviour, TOTAL& total) {
    behaviour.GetCoroutines().Start(std::make_shared<SyuukeiLocal::CoSyuukei>(total, false, nullptr));
}

void StartSyuukeiFromRanking(QXFramework::Behaviour& behaviour, TOTAL& total, int* counter) {
    behaviour.GetCoroutines().Start(std::make_shared<SyuukeiLocal::CoSyuukei>(total, true, counter));
}

} // namespace SaveData
