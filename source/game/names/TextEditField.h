// The edit field and buttons of the text-input dialog as typing changes them: committed text goes
// in at the caret (what does not fit the field is dropped), the input method's composition is
// shown until it is committed, and the editing keys move the caret, delete, switch between OK and
// Cancel (Tab) and close the dialog (Enter on the focused button, Esc cancels).
#pragma once

#include "kernel/platform/TextInput.h"

#include <cstddef>
#include <string>

namespace Game {

class TextEditField {
public:
    enum class Outcome { Open, Accepted, Cancelled };
    enum class Button { Ok, Cancel };

    TextEditField(std::u16string text, std::size_t maxUnits);

    Outcome Apply(const Kernel::Platform::TextInputEvent& event);

    const std::u16string& Text() const { return m_text; }
    std::size_t Caret() const { return m_caret; }
    const std::string& Composition() const { return m_composition; }
    Button Focus() const { return m_focus; }

private:
    void Insert(const std::string& utf8);
    std::size_t Before(std::size_t at) const;
    std::size_t After(std::size_t at) const;

    std::u16string m_text;
    std::size_t m_maxUnits;
    std::size_t m_caret;
    std::string m_composition;
    Button m_focus = Button::Ok;
};

} // namespace Game
