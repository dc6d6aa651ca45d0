/*
 * Makes the device on a hidden OpenGL window or on none; m_window stays null in the second case,
 * which is how the destructor knows whether SDL's video was started here and has to be shut down.
 */
#include "support/GraphicsDevice.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace TestSupport {

GraphicsDevice::GraphicsDevice(int width, int height) {
    OpenWindow(width, height);
    Kernel::Graphics::InitializeForWindow(m_window);
}

GraphicsDevice::GraphicsDevice(Device device) {
    if (device == Device::Real) {
        OpenWindow(1280, 720);
        Kernel::Graphics::InitializeForWindow(m_window);
    } else {
        Kernel::Graphics::InitializeNull();
    }
}

void GraphicsDevice::OpenWindow(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
    m_window = SDL_CreateWindow("masu test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (m_window == nullptr) throw std::runtime_error(std::string("SDL window: ") + SDL_GetError());
}

GraphicsDevice::~GraphicsDevice() {
    // The graphics end first, while the window they were made on still exists.
    Kernel::Graphics::Finalize();
    if (m_window == nullptr) return;
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace TestSupport
