// The logo mode: the first mode of every run and the mode after a finished game. It shows the
// maker's logo on a white screen, fades it in, holds it for two seconds or until decide or cancel
// is pressed, and then switches to the opening movie. The first logo of a run also starts the
// resource loader thread.
#pragma once

#include "screen/Mode.h"

#include <cstdint>
#include <memory>

namespace Kernel {
struct BufferHandle;
struct TextureHandle;
} // namespace Kernel

namespace Logo {

class CLogo : public Mode {
public:
    static std::unique_ptr<Utility::Task<>> Create();
    CLogo();
    ~CLogo() override;
    void Update() override;

    // For tests: the step of the script and the logo's opacity.
    int ResumePoint() const { return m_resume; }
    float Opacity() const { return m_opacity; }
    int HoldCounter() const { return m_hold; }

private:
    bool Step();
    void Draw();

    int m_resume = 0;
    int m_wait = 0;
    int m_savedInputMode = 0;
    Kernel::TextureHandle* m_texture = nullptr;
    Kernel::BufferHandle* m_box = nullptr;
    Kernel::BufferHandle* m_quad = nullptr;
    int m_hold = 120;
    float m_opacity = 0.0f;
};

} // namespace Logo
