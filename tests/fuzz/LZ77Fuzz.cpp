// LZ77 blocks: a damaged block is refused without reading or writing outside it; an accepted one
// expands to the size its head declares, and the compressor's block of any bytes expands back to them.
#include "FuzzSupport.h"

#include "kernel/memory/GlobalHeap.h"
#include "kernel/file/LZ77.h"

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SeedFiles(".spranm", 16 * 1024, 6);
    Fuzz::SeedFiles(".mdl", 16 * 1024, 6);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Kernel::Utility;
    void* bytes = nullptr;
    std::size_t expanded = 0;
    if (ExpandLZ77(bytes, expanded, data, size)) {
        std::uint32_t declared = 0;
        std::memcpy(&declared, data + 4, 4);
        Fuzz::Check(expanded == declared, "an accepted block expands to its declared size");
        QX::HeapFree(bytes);
    } else {
        Fuzz::Check(bytes == nullptr && expanded == 0, "a refused block gives nothing");
    }

    auto [block, blockSize] = CompressLZ77ToBuffer(data, size);
    Fuzz::Check(block != nullptr, "any bytes compress");
    auto [back, backSize] = DecompressLZ77(block.get(), blockSize);
    Fuzz::Check(back != nullptr && backSize == size && (size == 0 || std::memcmp(back.get(), data, size) == 0),
                "a compressed block expands back to its bytes");
    return 0;
}
