// The forced button-glyph style that the pad glyphs keep (0 the controller in use, 1-5 a fixed
// style). The start-up binds the pad-glyph layer; the default answers the ButtonType setting.
#pragma once

#include "kernel/file/Settings.h"

class IPadGlyphs {
public:
    virtual ~IPadGlyphs() = default;
    virtual int ForcedStyle() { return Kernel::Settings::ButtonType; }
};
