// Controllers for tests: a fixed-layout controller of a made-up product, and a list of them put in
// place of SDL's devices, taken up by the pad scan of the next frame.
#pragma once

#include "shell/GameMain.h"
#include "kernel/app/Application.h"
#include "kernel/platform/PadInput.h"

#include <cstdint>
#include <vector>

namespace TestSupport {

// A controller that SDL's controller database knows, told apart from others by instance.
inline Kernel::Platform::PadDeviceInfo TestController(int instance) {
    Kernel::Platform::PadDeviceInfo d;
    d.instance = instance;
    d.guid[0] = static_cast<std::uint8_t>(instance);
    d.vendor = 0x1234;
    d.product = static_cast<std::uint16_t>(instance);
    d.gameController = true;
    d.axes = 6;
    d.buttons = 15;
    return d;
}

// Attaches the devices (kernel pad records 0, 1, ... in order; none detaches every controller) and
// runs frames frames, the first of which scans them.
inline void AttachControllers(const std::vector<Kernel::Platform::PadDeviceInfo>& devices, int frames) {
    Kernel::Platform::PadInput::UseTestDevices(devices);
    Kernel::PadRescanRequest = true;
    for (int i = 0; i < frames; ++i)
        GameHarness::Frame();
}

} // namespace TestSupport
