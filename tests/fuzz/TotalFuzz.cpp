// The totals file's text: a refused text leaves the totals untouched; accepted totals load back to
// themselves.
#include "FuzzSupport.h"

#include "foundation/text/GameTexts.h"
#include "foundation/records/TOTAL.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!Fuzz::Seeding()) return 0;
    SaveData::TOTAL total;
    total.Reset();
    Fuzz::SeedBytes("total", SaveData::BuildTotalTexts(total).at(0));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::UseScheduler();
    SaveData::TOTAL total;
    total.Reset();
    // Taken before the input is applied, as the refusal check compares the same object against it.
    const SaveData::TextList before = SaveData::BuildTotalTexts(total);
    // The explicit size keeps zero bytes inside the text instead of ending it at the first one.
    const SaveData::TextList texts = {std::string(reinterpret_cast<const char*>(data), size)};
    if (!SaveData::ApplyTotalTexts(texts, total)) {
        Fuzz::Check(SaveData::BuildTotalTexts(total) == before, "refused totals leave the totals untouched");
        return 0;
    }
    const SaveData::TextList loaded = SaveData::BuildTotalTexts(total);
    // A second, freshly reset object takes the saved texts, so a value they fail to carry can show
    // up as a difference rather than survive from the first load.
    SaveData::TOTAL again;
    again.Reset();
    Fuzz::Check(SaveData::ApplyTotalTexts(loaded, again), "loaded totals save and load");
    Fuzz::Check(SaveData::BuildTotalTexts(again) == loaded, "loaded totals load back to themselves");
    return 0;
}
