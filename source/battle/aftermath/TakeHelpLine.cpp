#include "battle/aftermath/TakeHelpLine.h"

#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"

namespace Battle {

namespace {
constexpr int kMessageSlot = 0;
}

void ShowTakeHelp(QXFramework::Behaviour& behaviour, TextID text, const std::vector<QXFramework::String_Arg>& args) {
    behaviour.WindowClear(kMessageSlot);
    const auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(kMessageSlot));
    if (!message) return;
    message->hold = false;
    message->SetText(GetText(text), args, 0, QXFramework::Behaviour::GetMessageSpeed(), true);
}

} // namespace Battle
