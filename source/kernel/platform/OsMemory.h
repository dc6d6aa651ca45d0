#pragma once

#include <cstddef>

namespace Kernel::Platform {

// Reserves size bytes of zeroed, readable and writable memory whose pages cost nothing until they
// are touched; null when the system refuses. The memory is never given back.
void* OsReserveMemory(std::size_t size);

} // namespace Kernel::Platform
