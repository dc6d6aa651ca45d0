// The back hint of the credits and the licence texts: a small window at the lower left with the back
// text, a button mark beside it and the button's glyph item in the window.
#pragma once

#include "framework/script/Behaviour.h"

namespace Title::BackHint {

constexpr int kSlot = 11;
constexpr int kMark = 25;

// Makes the window, types the back text with the language's font, makes the mark and opens the
// window without waiting. The sprite list's entry 16 is the mark's sheet.
void Open(QXFramework::Behaviour& behaviour);
// Closes the window without waiting, hides the mark and empties the slot.
void Close(QXFramework::Behaviour& behaviour);

} // namespace Title::BackHint
