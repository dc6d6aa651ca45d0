/*
 * Puts a help text into the message window in place of the old one, typed at the set message
 * speed, and separately adjusts the low four bits of a message flag word.
 */
#include "battle/aftermath/TakeHelpLine.h"

#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"
#include "game/message/MessageWindow.h"

namespace Battle {

namespace TakeHelpLineLocal {
constexpr int kMessageSlot = 0;
} // namespace TakeHelpLineLocal

void ShowTakeHelp(QXFramework::Behaviour& behaviour, TextID text,
                  const std::vector<QXFramework::String_Arg>& args) {
    behaviour.WindowClear(TakeHelpLineLocal::kMessageSlot);
    const auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(TakeHelpLineLocal::kMessageSlot));
    if (!message) return;
    message->hold = false;
    message->SetText(GetText(text), args, 0, QXFramework::Behaviour::GetMessageSpeed(), true);
}

unsigned TakeMessageFlags(unsigned flags) {
    // With the window closed, a low nibble of 3 becomes 1 and the higher bits stay, so 0x23 turns
    // into 0x21.
    if (Game::MessageWindowIsOpen() || (flags & 0xF) != 3) return flags;
    return (flags & ~0xFu) | 1;
}

} // namespace Battle
