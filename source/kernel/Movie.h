#pragma once

namespace Kernel {

// The movie player of the kernel start and exit.
void CreateMovie();
void DestroyMovie();

} // namespace Kernel
