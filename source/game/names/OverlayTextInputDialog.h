// The text-input dialog as a box drawn over the game window with the game's own fonts: caption,
// prompt, the edit field with the input method's composition and the caret, and OK / Cancel.
// It runs its own loop of frames on the game thread until a button closes it; without a window
// (the null devices) there is nothing to type with and it is cancelled at once.
#pragma once

#include "game/names/TextInputDialog.h"

namespace Game {

class OverlayTextInputDialog : public TextInputDialog {
public:
    bool Run(const Texts& texts, std::u16string& text) override;
};

} // namespace Game
