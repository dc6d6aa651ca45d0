#pragma once

namespace Kernel {

// The sound output: the mixer and its device.
class CSound {
public:
    CSound();
    ~CSound();
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;
};

} // namespace Kernel
