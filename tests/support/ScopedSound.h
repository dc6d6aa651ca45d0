#pragma once

#include "kernel/app/Application.h"
#include "kernel/sound/CSound.h"

namespace TestSupport {

// A mixer without an output device as the kernel's sound for the life of the object; the previous
// one is put back afterwards.
class ScopedSound {
public:
    ScopedSound() : m_previous(Kernel::g_Sound) { Kernel::g_Sound = &m_sound; }
    ~ScopedSound() { Kernel::g_Sound = m_previous; }
    ScopedSound(const ScopedSound&) = delete;
    ScopedSound& operator=(const ScopedSound&) = delete;

    Kernel::CSound& Sound() { return m_sound; }

private:
    Kernel::CSound m_sound{Kernel::CSound::Options{false, false}};
    Kernel::CSound* m_previous;
};

} // namespace TestSupport
