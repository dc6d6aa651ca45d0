// The fixed texts of the title and setup screens: each is made with the current main and second
// font choices, which the caller sets just before and puts back to 0 after.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/text/CStringBase.h"

#include <memory>
#include <string_view>

namespace Title {

// A text holder: one owned text, or none.
using TextHolder = std::unique_ptr<String::CStringBase>;

// The text of id in the current language; type is the text's colour set and size its typing delay
// in frames (0: typed at once).
TextHolder NewText(TextID id, int type, int size);
// The same for a text given as such.
TextHolder NewTextString(std::string_view text, int type, int size);
// The text of id with its %{Name}s placeholders filled from args.
TextHolder NewTextArgs(TextID id, const String::CStringBase::Args& args, int type, int size);

} // namespace Title

namespace Title {

// Types the whole text at once, so that it is drawn complete from the first pass.
void LayOutText(String::CStringBase& text);

// The fonts of a short label (a hint, a plate's word, a back or refresh label): the second font 1
// where the label shows in English (English itself, or the English stand-in of the language's own
// text), the main font index otherwise.
void SetLabelFont(TextID label, int index);
// Both font choices back to 0.
void ResetLabelFonts();
// Where the label shows in English, the first text item of the window in slot is drawn narrowed
// to 0.7 of its width.
void NarrowEnglishLabel(int slot, TextID label);

} // namespace Title
