#pragma once

namespace Kernel {

// The keyboard, mouse and controllers, polled once per frame into the logical button words.
class CPad {
public:
    CPad();
    ~CPad();
    CPad(const CPad&) = delete;
    CPad& operator=(const CPad&) = delete;

    // The per-frame poll (after present).
    void Poll();
};

} // namespace Kernel
