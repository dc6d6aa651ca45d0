// The global heap: one fixed pool in the program's static data (reserved memory under the address
// sanitizer), best fit with 56-byte block headers. It is the last resort of every other allocator
// and serves large buffers directly.
#pragma once

#include <cstddef>

namespace QX {

void InitGlobalHeap();
void* HeapAllocAligned(std::size_t alignment, std::size_t size);
void* HeapAlloc(std::size_t size);
void* HeapCalloc(std::size_t count, std::size_t size);
void* HeapRealloc(void* pointer, std::size_t size);
void HeapFree(void* pointer);
// Frees a block of the pool; the caller holds the heap lock (see HeapLock).
void HeapFreeBlock(void* pointer);
bool IsHeapBlock(const void* pointer);

// The heap's own lock, for callers that free with HeapFreeBlock.
void HeapLock();
void HeapUnlock();

// Bytes of the pool and of its largest gap (for tests and statistics).
std::size_t HeapPoolSize();

} // namespace QX
