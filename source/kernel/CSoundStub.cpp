/*
 * Supplies a sound output that opens no device.
 */
#include "kernel/CSound.h"

namespace Kernel {

CSound::CSound() = default;
CSound::~CSound() = default;

} // namespace Kernel
