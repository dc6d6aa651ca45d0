// The text-input dialog of the name entry: a modal box over the game window in which a name is
// typed on the keyboard (with the system's input method). Bound once at start-up
// (Utility::Service<TextInputDialog>); tests bind a scripted one through a Scope. Without a binding
// the dialog is cancelled at once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Game {

class TextInputDialog {
public:
    // The dialog's own texts in one language.
    struct Texts {
        std::string_view caption;
        std::string_view prompt;
        std::string_view ok;
        std::string_view cancel;
    };
    // The edit field holds at most this many UTF-16 units.
    static constexpr std::size_t kMaxUnits = 253;

    // The texts of a game language (0 Japanese, 1 English, 2 Simplified and 3 Traditional
    // Chinese); English for any other.
    static const Texts& TextsFor(int language);

    virtual ~TextInputDialog() = default;
    // Shows the dialog with text in its edit field; no game frame runs until it is closed. OK
    // returns true with the field's text (at most kMaxUnits units) in text; Cancel returns false.
    virtual bool Run(const Texts& texts, std::u16string& text) {
        (void)texts;
        (void)text;
        return false;
    }
};

} // namespace Game
