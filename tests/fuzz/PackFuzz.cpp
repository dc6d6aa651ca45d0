// Packs (.pck): every entry of an accepted pack lies inside the file, and each is found by its name.
#include "FuzzSupport.h"

#include "foundation/sound/CPack.h"

#include <memory>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SeedFiles(".pck", 256 * 1024, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::UseScheduler();
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(data, data + size);
    CPack pack(bytes, "fuzz.pck");
    for (std::uint32_t i = 0; i < pack.Count() && i < 64; ++i) {
        const auto [offset, length] = pack.Range(i);
        // The offset is tested first, since size - offset would wrap round for an offset past the
        // end; with 100 bytes, offset 90 and length 20 fail because only 10 remain.
        Fuzz::Check(offset <= size && length <= size - offset, "an entry lies inside the pack");
        const PackBuffer entry = pack.GetDataAt(i);
        Fuzz::Check(entry.size == pack.GetSizeAt(i), "an entry has its declared size");
        const std::kstring name = pack.GetName(i);
        // Only the first member of the result is tested, so entries sharing a name need not each
        // be found at their own index.
        Fuzz::Check(pack.Find(std::string_view(name.data(), name.size()), false).first, "an entry is found by name");
    }
    return 0;
}
