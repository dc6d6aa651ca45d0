/*
 * Chooses between two ways to type a text: MsgWait when window 0 is absent or closed, otherwise
 * directly into the open window, returning false so that the caller need not wait.
 */
#include "title/screens/ScreenMessage.h"

#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"
#include "title/shell/TitleBehaviour.h"

#include <string_view>

namespace Title {

bool ShowScreenMessage(TitleBehaviour& behaviour, TextID id, const String::CStringBase::Args& args) {
    const auto window = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
    if (!window || window->GetState() == Window::CWindowMessage::Closed) {
        behaviour.SetMsgArgs(args);
        return behaviour.MsgWait(id, TitleBehaviour::kMsgClear);
    }
    std::string_view text = GetText(id);
    // A text holding nothing but \p counts as missing too.
    if (text.empty() || text == "\\p") text = GetTextLang(id, 0);
    behaviour.WindowClear(0);
    window->hold = false;
    window->SetText(text, args, 0, QXFramework::Behaviour::GetMessageSpeed(), false);
    return false;
}

} // namespace Title
