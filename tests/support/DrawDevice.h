#pragma once

#include "support/GraphicsDevice.h"

namespace TestSupport {

// The test graphics device with the draw layer made on it (and finalised before the device goes).
class DrawDevice : public GraphicsDevice {
public:
    explicit DrawDevice(int width = 1280, int height = 720);
    explicit DrawDevice(Device device);
    ~DrawDevice() override;
};

} // namespace TestSupport
