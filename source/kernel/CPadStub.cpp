/*
 * Supplies a pad that holds nothing and polls nothing.
 */
#include "kernel/CPad.h"

namespace Kernel {

CPad::CPad() = default;
CPad::~CPad() = default;
void CPad::Poll() {}

} // namespace Kernel
