#include "title/shell/TitleText.h"

#include "framework/script/Behaviour.h"
#include "framework/text/LatinText.h"
#include "framework/text/MessageInput.h"
#include "framework/window/VariousWindow.h"

namespace Title {

// A game text is set as the message windows set it: an English text (or an English stand-in) whose
// markup chooses no width mode is proportional ("Week Limit:" does not stand one full-width cell a
// letter).
TextHolder NewText(TextID id, int type, int size) {
    return NewTextString(String::LatinProportional(GetText(id)), type, size);
}

TextHolder NewTextString(std::string_view text, int type, int size) {
    return std::make_unique<String::CStringBase>(text, type, static_cast<unsigned>(size < 0 ? 0 : size),
                                                 String::CurrentMainFont(), String::CurrentSubFont());
}

TextHolder NewTextArgs(TextID id, const String::CStringBase::Args& args, int type, int size) {
    return std::make_unique<String::CStringBase>(String::LatinProportional(GetText(id)), args, type,
                                                 static_cast<unsigned>(size < 0 ? 0 : size),
                                                 String::CurrentMainFont(), String::CurrentSubFont());
}

} // namespace Title

namespace Title {

void LayOutText(String::CStringBase& text) {
    text.SetDelay(0.0f);
    // A text has far fewer tokens than this; the bound only keeps a broken text from hanging.
    for (int guard = 0; guard < 65536 && text.Update(); ++guard) {
    }
}

void SetLabelFont(TextID label, int index) {
    if (ShowsEnglishText(label, CurrentLanguage))
        String::SetSubFontIndex(1);
    else
        String::SetFontIndex(index);
}

void ResetLabelFonts() {
    String::SetFontIndex(0);
    String::SetSubFontIndex(0);
}

void NarrowEnglishLabel(int slot, TextID label) {
    if (!ShowsEnglishText(label, CurrentLanguage)) return;
    if (auto window = QXFramework::Behaviour::GetVariousWindow(slot)) window->SetItemTextParam(0, 0.7f);
}

} // namespace Title
