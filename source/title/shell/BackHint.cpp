#include "title/shell/BackHint.h"

#include "foundation/text/GameText.h"
#include "framework/object/Object.h"
#include "framework/script/Main.h"
#include "framework/text/MessageInput.h"

namespace Title::BackHint {

namespace BackHintLocal {

constexpr int kBackText = 4264;
constexpr int kButtonItem = 728;

// English takes the second font, and so does a language that shows the English "Back" in place of
// its own; every other language the main font 1.
void Font(int n) {
    if (ShowsEnglishText(kBackText, CurrentLanguage))
        String::SetSubFontIndex(n);
    else
        String::SetFontIndex(n);
}

} // namespace BackHintLocal

void Open(QXFramework::Behaviour& behaviour) {
    behaviour.WindowCreate(kSlot, -8, 648, 144, 96, 17);
    behaviour.WindowClear(kSlot);
    BackHintLocal::Font(1);
    behaviour.WindowTextOutStringId(kSlot, BackHintLocal::kBackText,
                                    QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f, 0.0f);
    BackHintLocal::Font(0);
    behaviour.CreateSpriteObjectAt(kMark, 16, 1, -54, 253, 17);
    behaviour.WindowEnable(kSlot, 0x8000);
    behaviour.WindowAddObject(kSlot, 9, -3, 36, 36, BackHintLocal::kButtonItem, 344, 4);
}

void Close(QXFramework::Behaviour& behaviour) {
    behaviour.WindowDisable(kSlot, 0xC000);
    if (auto mark = behaviour.GetObject(kMark)) mark->SetVisible(0);
    QXFramework::Main::ClearWindow(kSlot);
}

} // namespace Title::BackHint
