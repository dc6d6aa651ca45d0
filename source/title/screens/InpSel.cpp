/*
 * Takes the player plates off the screen, runs the controller selection, then opens the plates
 * again off screen. Each step sets m_resume before it starts something that may need waiting for:
 * true leaves the call until later, otherwise control falls straight into the next case.
 */
#include "title/screens/InpSel.h"

#include "framework/object/Object.h"
#include "framework/script/Main.h"
#include "game/pads/CoPadSelect.h"
#include "kernel/memory/QXAllocator.h"
#include "title/screens/PlateText.h"

#include <algorithm>

namespace Title {

int TitleGo::InpSel::s_status = 0;

namespace InpSelLocal {

constexpr int kPlateWindows = 8;
constexpr int kFirstPlateSprite = 242;
// Off screen: the character choice's draw hook moves the windows in.
constexpr int kOffScreenX = -2912, kOffScreenY = -3072;
constexpr int kNewGameMode = 0;

} // namespace InpSelLocal

TitleGo::InpSel::InpSel(TotalCoroutine* flow) : GoCoroutine(&s_status), m_flow(flow) {}

std::shared_ptr<TitleGo::InpSel> TitleGo::InpSel::Create(TotalCoroutine* flow) {
    return std::allocate_shared<InpSel>(QX::Allocator<InpSel>(), flow);
}

bool TitleGo::InpSel::operator()(std::shared_ptr<QXFramework::Behaviour> self) {
    QXFramework::Behaviour& behaviour = *self;
    switch (m_resume) {
    case kBegin:
        for (m_loop = 0; m_loop < InpSelLocal::kPlateWindows; ++m_loop) {
            // Windows count from 1 and sprites from 242, so plate 0 has window 1 and sprite 242.
            QXFramework::Main::ClearWindow(m_loop + 1);
            if (auto plate = behaviour.GetObject(InpSelLocal::kFirstPlateSprite + m_loop)) plate->SetVisible(0);
        }
        m_resume = kMessageClosed;
        if (behaviour.MessageWindowClose(false)) return true;
        [[fallthrough]];
    case kMessageClosed:
        m_resume = kPadsDone;
        if (Game::CoPadSelect::Start(behaviour, InpSelLocal::kNewGameMode)) return true;
        [[fallthrough]];
    case kPadsDone:
        // Without a flow there is no player data, and the step ends with no plates.
        if (m_flow) {
            // The limit keeps the index inside the seats: a count of -1 opens none, and one above
            // kSeats opens kSeats.
            const int plates = std::clamp(m_flow->players, 0, TotalCoroutine::kSeats);
            for (m_loop = 0; m_loop < plates; ++m_loop) {
                const auto n = static_cast<std::size_t>(m_loop);
                const PlayerPlate& plate = m_flow->entries[n];
                PlateText::Open(behaviour, m_loop + 1, InpSelLocal::kOffScreenX, InpSelLocal::kOffScreenY, plate,
                                PlateText::NameOf(m_flow->seatRecords[n]));
            }
        }
        m_resume = kFinished;
        return false;
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Title
