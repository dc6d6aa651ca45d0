/*
 * Shows the Switch hint, changes its lighting and takes it away. DispKirikae starts a coroutine
 * that finishes in its first pass: it builds window 8 and its two objects when the window is not
 * open, then colours the objects in either case, so a call on a hint already shown just recolours
 * it. EraseKirikae removes the objects and closes the window, and once that is no longer open the
 * next DispKirikae builds everything again.
 */
#include "title/records/CoDispKirikae.h"

#include "framework/display/S2DObject.h"
#include "framework/display/UIPadObject.h"
#include "framework/script/Main.h"
#include "framework/text/MessageInput.h"
#include "title/records/RecordsLayout.h"

#include <cstdio>

namespace Title {

namespace CoDispKirikaeLocal {

constexpr int kSwitchText = 1178;
constexpr int kSwitchGlyph = 7;

// The hint takes the English fonts and places in English and where it shows the English "Switch" in
// place of the language's own.
bool English() {
    return ShowsEnglishText(kSwitchText, CurrentLanguage);
}

// English passes n on as the sub font index, while other languages map 0 to main font 0 and
// anything else to 2. A call with 0 after the drawing undoes the earlier call.
void HintFont(int n) {
    if (English())
        String::SetSubFontIndex(n);
    else
        String::SetFontIndex(n == 0 ? 0 : 2);
}

} // namespace CoDispKirikaeLocal

void TitleData::DispKirikae(const QXFramework::Behaviour::Ptr& behaviour, bool lit) {
    behaviour->GetCoroutines().Start(MakeCo<CoDispKirikae>(lit));
}

void TitleData::EraseKirikae(const QXFramework::Behaviour::Ptr& behaviour) {
    if (QXFramework::Main* main = behaviour->GetMain()) {
        // The lookup needs the id shifted by kSpriteBand, the removal takes the bare id. An object
        // that is not there is skipped.
        for (int id : {kHintGlyph, kHintPicture})
            if (main->FindObject(behaviour.get(), id + QXFramework::Behaviour::kSpriteBand))
                behaviour->RemoveObject(id);
    }
    // The wait of the close runs at the caller's next yield.
    behaviour->WindowDisable(kHintSlot, 0x4000);
}

bool TitleData::CoDispKirikae::operator()(QXFramework::Behaviour::Ptr owner) {
    using namespace CoDispKirikaeLocal;
    QXFramework::Behaviour& b = *owner;
    if (m_resume == 0 && !QXFramework::Behaviour::IsWindowOpen(kHintSlot)) {
        b.WindowCreate(kHintSlot, -8, 120, 192, 144, 17);
        b.WindowClear(kHintSlot);
        HintFont(1);
        b.WindowTextOutStringId(kHintSlot, kSwitchText, 0, 0, 0.0f, 0.0f);
        HintFont(0);
        b.WindowEnable(kHintSlot, 0x8000);
        if (English()) b.WindowSetPos(kHintSlot, 4, 120);
        // The position is read after the English move, so the objects follow the window: an x of 4
        // puts the English glyph at -46 and the picture at 106.
        const auto [x, y] = QXFramework::Behaviour::WindowGetPosition(kHintSlot);
        if (English()) {
            if (auto glyph = b.CreateUIPadObject(kHintGlyph, kSwitchGlyph, x - 50, y - 116, 8, false))
                glyph->SetScale(0.7f, 0.7f);
            b.CreateSpriteObjectAt(kHintPicture, 6, 13, x + 102, y + 37, 27);
        } else {
            b.CreateUIPadObject(kHintGlyph, kSwitchGlyph, x - 44, y - 115, 8, false);
            b.CreateSpriteObjectAt(kHintPicture, 6, 13, x + 106, y + 37, 27);
        }
    }
    // The hint's two objects, checked: one that has gone is reported and the other still coloured.
    const std::uint32_t colour = m_lit ? kLit : kGreyed;
    if (auto glyph = std::dynamic_pointer_cast<QXFramework::UIPadObject>(b.GetObject(kHintGlyph)))
        glyph->SetColorAlt(colour);
    else
        std::fprintf(stderr, "Title::TitleData: the Switch hint's glyph is missing\n");
    if (auto picture = std::dynamic_pointer_cast<QXFramework::S2DObject>(b.GetObject(kHintPicture)))
        picture->SetColor(colour);
    else
        std::fprintf(stderr, "Title::TitleData: the Switch hint's picture is missing\n");
    m_resume = kFinished;
    return false;
}

} // namespace Title
