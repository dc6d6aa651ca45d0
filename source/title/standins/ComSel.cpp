/*
 * Puts a step on the coroutine stack that ends without changing the flow, since its Finish is
 * empty. The status word is static, so successive screens share it.
 */
#include "title/standins/ComSel.h"

#include "kernel/memory/QXAllocator.h"
#include "title/shell/TitleGo.h"

namespace Title {

int TitleGo::ComSel::s_status = 0;

TitleGo::ComSel::ComSel(TotalCoroutine* flow) : EndsAtOnce(&s_status, flow) {}

std::shared_ptr<TitleGo::ComSel> TitleGo::ComSel::Create(TotalCoroutine* flow) {
    return std::allocate_shared<ComSel>(QX::Allocator<ComSel>(), flow);
}

std::shared_ptr<TitleGo::ComSel> TitleGo::StartComSel(TotalCoroutine* flow) {
    std::shared_ptr<ComSel> screen = ComSel::Create(flow);
    GetCoroutines().Start(screen);
    return screen;
}

} // namespace Title
