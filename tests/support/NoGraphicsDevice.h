// Runs the game with no graphics device at all for the life of the scope: the device is taken out
// of the process-wide pointer (Kernel::Graphics::GetObject() is null) and a draw layer that draws
// nothing is installed; both are put back when the scope ends. Make and end it between frames.
#pragma once

#include "framework/script/DrawLayer.h"
#include "kernel/graphics/Graphics.h"

namespace TestSupport {

class NoGraphicsDevice {
public:
    NoGraphicsDevice() : m_device(Kernel::Graphics::ExchangeObject(nullptr)), m_layer(m_nothing) {}
    ~NoGraphicsDevice() { Kernel::Graphics::ExchangeObject(m_device); }
    NoGraphicsDevice(const NoGraphicsDevice&) = delete;
    NoGraphicsDevice& operator=(const NoGraphicsDevice&) = delete;

private:
    Kernel::CGraphics* m_device;
    QXFramework::DrawLayer m_nothing;
    QXFramework::DrawLayerScope m_layer;
};

} // namespace TestSupport
