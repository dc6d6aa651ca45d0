/*
 * Supplies a movie player whose creation and destruction do nothing.
 */
#include "kernel/Movie.h"

namespace Kernel {

void CreateMovie() {}
void DestroyMovie() {}

} // namespace Kernel
