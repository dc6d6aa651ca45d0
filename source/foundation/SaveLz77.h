#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace SaveData {

// The LZ77 block coding of save bodies.
std::pair<std::shared_ptr<std::uint8_t[]>, std::uint32_t> CompressBlock(const std::uint8_t* data,
                                                                        std::uint32_t length);
// Expands a block of blockSize bytes; {null, 0} when the block is malformed (bad magic, tokens
// past the block, copies before the output's start or past the expanded size).
std::pair<std::shared_ptr<std::uint8_t[]>, std::uint32_t> ExpandBlock(const std::uint8_t* block,
                                                                      std::uint32_t blockSize);

} // namespace SaveData
