#include "title/shell/StringObject.h"

#include "framework/text/MessageInput.h"

namespace Title {

namespace StringObjectLocal {

// The fonts of a label: the second font index 1, or the main font index 2 (the settings label in
// Japanese, every label in the Chinese languages).
void SetLabelFonts(std::size_t label) {
    const int language = CurrentLanguage;
    const bool mainFont = language >= 2 || (language == 0 && label == 1);
    if (mainFont) String::SetFontIndex(2);
    else String::SetSubFontIndex(1);
}

} // namespace StringObjectLocal

std::shared_ptr<TitleExec::StringObject> TitleExec::StringObject::Create() {
    return QXFramework::CreateObject<StringObject>();
}

TitleExec::StringObject::StringObject() {
    for (std::size_t k = 0; k < kLabels.size(); ++k) {
        StringObjectLocal::SetLabelFonts(k);
        m_texts[k] = NewText(kLabels[k].id, 0, 0);
        String::SetFontIndex(0);
        String::SetSubFontIndex(0);
        LayOutText(*m_texts[k]);
    }
}

bool TitleExec::StringObject::Draw() {
    const bool japanese = CurrentLanguage == 0;
    for (std::size_t k = 0; k < kLabels.size(); ++k)
        m_texts[k]->Draw(japanese ? kLabels[k].x : kLabels[k].xOther, kLabels[k].y, 0, 0, -1, -1.0f, {0.0f, 0.0f});
    return true;
}

} // namespace Title
