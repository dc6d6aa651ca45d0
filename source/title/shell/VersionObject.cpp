/*
 * Lays out the version line once, when the object is made, and on each draw only measures and
 * places it.
 */
#include "title/shell/VersionObject.h"

#include "foundation/text/GameText.h"
#include "framework/text/MessageInput.h"

#include <algorithm>

namespace Title {

std::shared_ptr<TitleExec::VersionObject> TitleExec::VersionObject::Create() {
    return QXFramework::CreateObject<VersionObject>();
}

TitleExec::VersionObject::VersionObject() {
    // The text takes the second font that is current when it is made, so the choice is set just
    // before and put back just after.
    String::SetSubFontIndex(1);
    m_text = NewTextString("\\h" + GetVersionString(), 0, 0);
    String::SetSubFontIndex(0);
    LayOutText(*m_text);
}

bool TitleExec::VersionObject::Draw() {
    unsigned width = 0;
    for (const auto& line : m_text->GetLines())
        width = std::max(width, line.width);
    // A width of 100 stays at 1150, while 200 moves the line to 1064.
    m_text->Draw(std::min(kX, kRight - static_cast<float>(width)), kY, 0, 0, -1, -1.0f, {0.0f, 0.0f});
    return true;
}

} // namespace Title
