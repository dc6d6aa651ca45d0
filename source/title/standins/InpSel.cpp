#include "title/standins/InpSel.h"

#include "kernel/memory/QXAllocator.h"
#include "title/shell/TitleGo.h"
#include "title/standins/CoPadSelect.h"

namespace Title {

int TitleGo::InpSel::s_status = 0;

TitleGo::InpSel::InpSel(TotalCoroutine* flow) : GoCoroutine(&s_status), m_flow(flow) {}

std::shared_ptr<TitleGo::InpSel> TitleGo::InpSel::Create(TotalCoroutine* flow) {
    return std::allocate_shared<InpSel>(QX::Allocator<InpSel>(), flow);
}

bool TitleGo::InpSel::operator()(std::shared_ptr<QXFramework::Behaviour> self) {
    if (m_resume == kStart) {
        m_resume = 1;
        if (Game::CoPadSelect::Start(*self, 0)) return true;
    }
    m_resume = kFinished;
    return false;
}

} // namespace Title
