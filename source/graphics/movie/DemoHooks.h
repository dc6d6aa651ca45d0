// A replacement for the opening movie's own 2D pass over the frame, for tests that watch which
// frames are drawn; empty, the mode draws the frame itself.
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
