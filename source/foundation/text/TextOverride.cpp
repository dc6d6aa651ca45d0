/*
 * Keeps the live replacements as a chain from the innermost outward, linked through the objects
 * themselves.
 */
#include "foundation/text/TextOverride.h"

namespace TextOverrideLocal {

TextOverride* s_innermost = nullptr;

} // namespace TextOverrideLocal

TextOverride::TextOverride(TextID id, std::string text, int language)
    : m_id(id), m_text(std::move(text)), m_language(language), m_outer(TextOverrideLocal::s_innermost) {
    TextOverrideLocal::s_innermost = this;
}

TextOverride::~TextOverride() {
    // Puts the chain back as it stood at construction, so replacements must end in the reverse
    // order of their making.
    TextOverrideLocal::s_innermost = m_outer;
}

const char* TextOverride::Find(TextID id, int language) {
    for (const TextOverride* o = TextOverrideLocal::s_innermost; o; o = o->m_outer)
        if (o->m_id == id && (o->m_language == kAllLanguages || o->m_language == language)) return o->m_text.c_str();
    return nullptr;
}
