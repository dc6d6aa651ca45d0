// The Switch hint of the viewer: window 8 with the word "Switch", the switch button's glyph and a
// decoration, lit on the pages where the switch button works and greyed where it does not.
#pragma once

#include "title/records/TitleData.h"

namespace Title {

class TitleData::CoDispKirikae : public QXFramework::Behaviour::Co {
public:
    static constexpr std::uint32_t kLit = 0xFFFFFFFFu, kGreyed = 0xFF7F7F7Fu;

    explicit CoDispKirikae(bool lit) : m_lit(lit) {}

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    bool m_lit;
};

} // namespace Title
