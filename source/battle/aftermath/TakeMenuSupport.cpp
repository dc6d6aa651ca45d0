/*
 * Answers questions about a battle slot's fighter and controls, and does the money, waiting time
 * and help line work of the menus. The slot queries share one range check, so a slot number
 * outside the battle gives a fixed answer instead of an invalid access.
 */
#include "battle/aftermath/TakeMenuSupport.h"

#include "battle/rules/state/BattleSlot.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "foundation/records/Param.h"
#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"

#include <algorithm>

namespace Battle {

namespace TakeMenuSupportLocal {

constexpr long long kMoneyLimit = 999999999;
constexpr QXFramework::WinType kMessageWindow = 0;

const BattleSlot* SlotAt(int slot) { return slot >= 0 && slot < kBattleSlots ? GetSlot(slot) : nullptr; }

} // namespace TakeMenuSupportLocal

int SlotPlayer(int slot) {
    const BattleSlot* s = TakeMenuSupportLocal::SlotAt(slot);
    return s ? s->fighter : -1;
}

int SlotOperatingPlayer(int slot) {
    const BattleSlot* s = TakeMenuSupportLocal::SlotAt(slot);
    if (!s) return -1;
    // An entry of -1 names nobody, and a slot without a param has no entry to read; both fall back
    // to the fighter.
    if (s->param && s->param->status[29] != -1) return s->param->status[29];
    return s->fighter;
}

int SlotControllerKind(int slot) {
    const BattleSlot* s = TakeMenuSupportLocal::SlotAt(slot);
    return s ? s->controller : 0;
}

void AddMoneyClamped(GameWork::Param& param, long long amount) {
    // The sum is made in long long so that it cannot wrap before the clamp: 999999990 plus 50 ends
    // as 999999999.
    param.money = static_cast<int>(std::clamp(static_cast<long long>(param.money) + amount, -TakeMenuSupportLocal::kMoneyLimit, TakeMenuSupportLocal::kMoneyLimit));
}

// A divisor of 2 gives 30 frames; the lower bound of 1 prevents a division by zero.
int CpuPressFrames60() { return 60 / std::max(1, FrameDivisor()); }

void ShowMenuHelp(QXFramework::Behaviour& behaviour, TextID text, const std::vector<QXFramework::String_Arg>& args) {
    behaviour.WindowClear(TakeMenuSupportLocal::kMessageWindow);
    const auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(TakeMenuSupportLocal::kMessageWindow));
    if (!message) return;
    message->hold = false;
    message->SetText(GetText(text), args, 0, 0, true);
}

} // namespace Battle
