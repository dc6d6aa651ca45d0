/*
 * Makes the options coroutine with the mode its caller chose.
 */
#include "title/standins/CoSetting.h"

#include "kernel/memory/QXAllocator.h"

namespace Game {

std::shared_ptr<CoSetting> CoSetting::Create(int mode) {
    return QX::MakeShared<CoSetting>(mode);
}

} // namespace Game
