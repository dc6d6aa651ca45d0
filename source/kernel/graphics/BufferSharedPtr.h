#pragma once

#include <memory>

// A shared pointer without element type over a raw block. When owns is true its deleter gives the
// block back where it came from: the kernel pool, the global heap or the runtime library's heap.
std::shared_ptr<void> MakeBufferSharedPtr(void* pointer, bool owns);
