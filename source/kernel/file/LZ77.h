#pragma once

#include "kernel/memory/kstring.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace Kernel::Utility {

// The program's LZ77 block: "LZ77", u32 expanded size, u32 token count, u32 token offset, the flag
// bytes (one bit per token, top bit first, 1 = copy), then the tokens. A literal token is its byte;
// a copy token is a distance byte (1-255) and the length minus 3.
constexpr std::size_t LZ77HeaderSize = 16;

// Codes length bytes into a new block from the global heap (give it back with QX::HeapFree).
// False (block null, size 0) when the input is longer than the block can describe or memory is out.
bool CompressLZ77(void*& block, std::size_t& blockSize, const void* data, std::size_t length);

// The same, with the block owned by the shared pointer; {empty, 0} on failure.
std::pair<std::shared_ptr<void>, std::size_t> CompressLZ77ToBuffer(const void* data, std::size_t length);

// Decodes a block of blockSize bytes into a new global-heap buffer (alignment 16) of the expanded
// size. A damaged block (bad header, a distance before the start of the output, tokens that run past
// the expanded size or the block's end, or that do not fill the expanded size) gives false with
// bytes null and size 0; nothing is read or written outside the block and the buffer. When error is
// given it receives what is wrong and at which byte of the block, for the caller's report.
bool ExpandLZ77(void*& bytes, std::size_t& size, const void* block, std::size_t blockSize,
                std::kstring* error = nullptr);

// ExpandLZ77 with the bytes owned by the shared pointer; {empty, 0} when the block is damaged.
std::pair<std::shared_ptr<void>, std::size_t> DecompressLZ77(const void* block, std::size_t blockSize,
                                                             std::kstring* error = nullptr);

// True when the block holds at least four bytes and they are "LZ77".
bool IsLZ77(const void* block, std::size_t blockSize);

// True when the first four bytes are "LZ77"; the caller guarantees that four bytes can be read.
bool IsLZ77(const void* block);

} // namespace Kernel::Utility
