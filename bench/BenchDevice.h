// The graphics device of the benchmarks: one hidden offscreen window and device for the whole run,
// made by the first benchmark that needs it.
#pragma once

#include "graphics_core/draw/Draw.h"
#include "graphics_core/draw/SharedBuffers.h"
#include "kernel/graphics/Graphics.h"

#include <SDL.h>

#include <cstdlib>

namespace Bench {

class Device {
public:
    Device() {
        if (Kernel::Graphics::GetObject() != nullptr) return;
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        m_window = SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        Kernel::Graphics::InitializeForWindow(m_window);
        Draw::Initialize();
    }
    ~Device() {
        if (m_window == nullptr) return;
        QX2D::ReleaseSharedBuffers();
        Draw::Finalize();
        Kernel::Graphics::Finalize();
        SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    static Device& Get() {
        static Device device;
        return device;
    }

private:
    SDL_Window* m_window = nullptr;
};

} // namespace Bench
