#include "game/names/OverlayTextInputDialog.h"

#include "shell/GameMain.h"
#include "framework/text/CStringBase.h"
#include "framework/window/VariousWindow.h"
#include "game/names/TextEditField.h"
#include "game/names/WideText.h"
#include "kernel/platform/TextInput.h"

#include <array>
#include <memory>
#include <string>

namespace Game {

namespace OverlayTextInputDialogLocal {

// The box in the 1280 x 720 frame, and the edit line inside it.
constexpr std::array<int, 2> kPosition{256, 180};
constexpr std::array<unsigned, 2> kSize{768, 360};
constexpr int kEditX = 48, kEditY = 150;
constexpr int kPlain = 0, kMarked = 2;

// A literal text item: the text is an argument, never read as markup, set in proportional
// letters (in full-width cells the prompt would run over the edit line and the buttons out of the
// box).
void AddLiteral(QXFramework::VariousWindow& window, const std::string& text, int x, int y, int colour) {
    window.AddItemString("\\p%s", {x, y}, {String::CStringBase::Arg::Literal(text)}, {colour, 0}, 0.0f, 0.0f);
}

void Fill(QXFramework::VariousWindow& window, const TextInputDialog::Texts& texts, const TextEditField& field) {
    window.ClearItems();
    AddLiteral(window, std::string(texts.caption), 24, 12, kMarked);
    AddLiteral(window, std::string(texts.prompt), 24, 72, kPlain);
    const std::u16string& typed = field.Text();
    std::string line = Utf16ToUtf8(typed.substr(0, field.Caret()));
    if (!field.Composition().empty()) line += "[" + field.Composition() + "]";
    line += "|" + Utf16ToUtf8(typed.substr(field.Caret()));
    AddLiteral(window, "> " + line, kEditX, kEditY, kPlain);
    const bool ok = field.Focus() == TextEditField::Button::Ok;
    AddLiteral(window, (ok ? "[" : " ") + std::string(texts.ok) + (ok ? "]" : " "), 160, 264, ok ? kMarked : kPlain);
    AddLiteral(window, (!ok ? "[" : " ") + std::string(texts.cancel) + (!ok ? "]" : " "), 480, 264,
               !ok ? kMarked : kPlain);
}

} // namespace OverlayTextInputDialogLocal

bool OverlayTextInputDialog::Run(const Texts& texts, std::u16string& text) {
    if (!Kernel::Platform::CanCollectTextInput()) return false;
    TextEditField field(text, kMaxUnits);
    auto window = std::make_shared<QXFramework::VariousWindow>(OverlayTextInputDialogLocal::kPosition, OverlayTextInputDialogLocal::kSize, 0);
    window->externalInput = true;
    window->OpenWithMove(1);
    OverlayTextInputDialogLocal::Fill(*window, texts, field);
    Kernel::Platform::StartTextInput(OverlayTextInputDialogLocal::kPosition[0] + OverlayTextInputDialogLocal::kEditX, OverlayTextInputDialogLocal::kPosition[1] + OverlayTextInputDialogLocal::kEditY, 600, 48);
    TextEditField::Outcome outcome = TextEditField::Outcome::Open;
    while (outcome == TextEditField::Outcome::Open) {
        bool changed = false;
        for (const Kernel::Platform::TextInputEvent& event : Kernel::Platform::TakeTextInputEvents()) {
            outcome = field.Apply(event);
            changed = true;
            if (outcome != TextEditField::Outcome::Open) break;
        }
        if (changed) OverlayTextInputDialogLocal::Fill(*window, texts, field);
        window->Update();
        // Closing the window while the dialog is up cancels it, so the game can shut down.
        if (!PresentModalFrame([&window] { window->Draw(0.0f, 0.0f); })) outcome = TextEditField::Outcome::Cancelled;
    }
    Kernel::Platform::StopTextInput();
    if (outcome != TextEditField::Outcome::Accepted) return false;
    text = field.Text();
    return true;
}

} // namespace Game
