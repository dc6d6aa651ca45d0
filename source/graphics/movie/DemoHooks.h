// What the opening movie mode needs of the draw layer, which connects itself here when it starts;
// until then the mode draws nothing, but still plays the movie and moves on to the title at its end.
#pragma once

#include <functional>

namespace Kernel {
struct TextureHandle;
}

namespace Demo {

struct DemoHooks {
    // One 2D pass over the movie frame: begin the frame, shader set 1, the screen projection with
    // depth 0 to 1000, render states 0, 3, 5 and 7 off and state 4 at 15, the texture on stage 0
    // clamped and linearly filtered; then drawQuad() draws the frame, and the frame ends.
    std::function<void(Kernel::TextureHandle* texture, const std::function<void()>& drawQuad)> drawFrame;
};

void SetDemoHooks(DemoHooks hooks);
const DemoHooks& GetDemoHooks();

} // namespace Demo
