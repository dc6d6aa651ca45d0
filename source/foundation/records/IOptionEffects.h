// The side effects of the options that reach above the records: the textures' dot effect, the
// model rendering parameters and the voice pack. The start-up binds the graphics and sound layers;
// the defaults only store the option.
#pragma once

#include <array>

namespace GameWork {

class IOptionEffects {
public:
    virtual ~IOptionEffects() = default;

    // The dot-effect mode (0-2) of every texture.
    virtual void SetDotEffect(int mode) {}
    // The model effect: constants is null when the draw layer's constants stay as they are.
    virtual void SetModelEffect(bool enabled, const std::array<float, 3>* constants) {}
    // The voice pack of a voice language (0 Japanese, 1 English).
    virtual void SetVoiceLanguage(unsigned int language) {}
};

} // namespace GameWork
