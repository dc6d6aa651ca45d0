/*
 * Turns text, composition and key events into edits of one UTF-16 string and its caret. Apply is
 * the single entry: committed text goes through Insert, while keys move or erase by the offsets
 * Before and After return, so a surrogate pair is passed over as one character. Two invariants
 * hold between events: the string is at most m_maxUnits long and the caret lies within it.
 */
#include "game/names/TextEditField.h"

#include "game/names/WideText.h"
#include "kernel/platform/VirtualKeys.h"

namespace Game {

namespace TextEditFieldLocal {

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace TextEditFieldLocal

TextEditField::TextEditField(std::u16string text, std::size_t maxUnits)
    : m_text(std::move(text)), m_maxUnits(maxUnits) {
    if (m_text.size() > m_maxUnits) m_text.resize(m_maxUnits);
    m_caret = m_text.size();
}

TextEditField::Outcome TextEditField::Apply(const Kernel::Platform::TextInputEvent& event) {
    using Kind = Kernel::Platform::TextInputEvent::Kind;
    switch (event.kind) {
    case Kind::Text:
        // The committed text replaces the composition; left in place, it would make Apply ignore
        // the keys that follow.
        m_composition.clear();
        Insert(event.text);
        return Outcome::Open;
    case Kind::Editing: m_composition = event.text; return Outcome::Open;
    case Kind::Key: break;
    }
    // Keys belong to the input method while it composes.
    if (!m_composition.empty()) return Outcome::Open;
    switch (event.key) {
    case Kernel::VK_RETURN: return m_focus == Button::Ok ? Outcome::Accepted : Outcome::Cancelled;
    case Kernel::VK_ESCAPE: return Outcome::Cancelled;
    case Kernel::VK_TAB: m_focus = m_focus == Button::Ok ? Button::Cancel : Button::Ok; break;
    case Kernel::VK_BACK:
        if (m_caret > 0) {
            const std::size_t from = Before(m_caret);
            m_text.erase(from, m_caret - from);
            m_caret = from;
        }
        break;
    // At the end of the text After returns the caret itself, so zero units are erased.
    case Kernel::VK_DELETE: m_text.erase(m_caret, After(m_caret) - m_caret); break;
    case Kernel::VK_LEFT: m_caret = Before(m_caret); break;
    case Kernel::VK_RIGHT: m_caret = After(m_caret); break;
    case Kernel::VK_HOME: m_caret = 0; break;
    case Kernel::VK_END: m_caret = m_text.size(); break;
    default: break;
    }
    return Outcome::Open;
}

void TextEditField::Insert(const std::string& utf8) {
    std::u16string typed = Utf8ToUtf16(utf8);
    // Cannot wrap below zero, since the constructor and Insert keep the text within the limit.
    // With 252 of 253 units used, a pair finds room for one unit, is cut to its high half and then
    // dropped whole.
    const std::size_t room = m_maxUnits - m_text.size();
    if (typed.size() > room) {
        typed.resize(room);
        // Never keep half of a surrogate pair.
        if (!typed.empty() && TextEditFieldLocal::IsHighSurrogate(typed.back())) typed.pop_back();
    }
    m_text.insert(m_caret, typed);
    m_caret += typed.size();
}

std::size_t TextEditField::Before(std::size_t at) const {
    if (at == 0) return 0;
    --at;
    // With a pair at offsets 3 and 4, Before(5) gives 3 and After(3) gives 5.
    if (at > 0 && TextEditFieldLocal::IsLowSurrogate(m_text[at]) && TextEditFieldLocal::IsHighSurrogate(m_text[at - 1])) --at;
    return at;
}

std::size_t TextEditField::After(std::size_t at) const {
    if (at >= m_text.size()) return m_text.size();
    if (TextEditFieldLocal::IsHighSurrogate(m_text[at]) && at + 1 < m_text.size() && TextEditFieldLocal::IsLowSurrogate(m_text[at + 1])) return at + 2;
    return at + 1;
}

} // namespace Game
