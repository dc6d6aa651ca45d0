#include "title/shell/StringObject.h"

#include "foundation/text/GameText.h"
#include "framework/text/MessageInput.h"

namespace Title {

namespace StringObjectLocal {

// The language whose fonts and places a label takes: English where it shows its English stand-in.
int LabelLanguage(std::size_t label) {
    return LayoutLanguage(TitleExec::StringObject::kLabels[label].id, CurrentLanguage);
}

// The fonts of a label: the second font index 1, or the main font index 2 (the settings label in
// Japanese, every label in the Chinese languages).
void SetLabelFonts(std::size_t label) {
    const int language = LabelLanguage(label);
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
    for (std::size_t k = 0; k < kLabels.size(); ++k)
        m_texts[k]->Draw(StringObjectLocal::LabelLanguage(k) == 0 ? kLabels[k].x : kLabels[k].xOther,
                         kLabels[k].y, 0, 0, -1, -1.0f, {0.0f, 0.0f});
    return true;
}

} // namespace Title
