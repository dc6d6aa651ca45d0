#include "foundation/text/TextOverride.h"

namespace {

TextOverride* s_innermost = nullptr;

} // namespace

TextOverride::TextOverride(TextID id, std::string text, int language)
    : m_id(id), m_text(std::move(text)), m_language(language), m_outer(s_innermost) {
    s_innermost = this;
}

TextOverride::~TextOverride() {
    s_innermost = m_outer;
}

const char* TextOverride::Find(TextID id, int language) {
    for (const TextOverride* o = s_innermost; o; o = o->m_outer)
        if (o->m_id == id && (o->m_language == kAllLanguages || o->m_language == language)) return o->m_text.c_str();
    return nullptr;
}
