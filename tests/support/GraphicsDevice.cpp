#include "support/GraphicsDevice.h"

#include "graphics/draw/Draw.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace TestSupport {

GraphicsDevice::GraphicsDevice(int width, int height, bool withDrawLayer) : m_drawLayer(withDrawLayer) {
    OpenWindow(width, height);
    Kernel::Graphics::InitializeForWindow(m_window);
    if (m_drawLayer) Draw::Initialize();
}

GraphicsDevice::GraphicsDevice(Device device, bool withDrawLayer) : m_drawLayer(withDrawLayer) {
    if (device == Device::Real) {
        OpenWindow(1280, 720);
        Kernel::Graphics::InitializeForWindow(m_window);
    } else {
        Kernel::Graphics::InitializeNull();
    }
    if (m_drawLayer) Draw::Initialize();
}

void GraphicsDevice::OpenWindow(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
    m_window = SDL_CreateWindow("masu test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (m_window == nullptr) throw std::runtime_error(std::string("SDL window: ") + SDL_GetError());
}

GraphicsDevice::~GraphicsDevice() {
    if (m_drawLayer) Draw::Finalize();
    Kernel::Graphics::Finalize();
    if (m_window == nullptr) return;
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace TestSupport
