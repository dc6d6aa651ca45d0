// Save files and save texts: a refused save leaves the live game untouched; an accepted one loads
// back to itself. The first byte chooses what the rest is: a save body with its slot header, the
// three game texts (separated by zero bytes), or an online game image.
#include "FuzzSupport.h"

#include "foundation/text/GameTexts.h"
#include "foundation/save/SaveDataService.h"
#include "foundation/save/SaveImage.h"
#include "foundation/save/SlotHeader.h"

#include <string>
#include <vector>

namespace {

SaveData::TextList SplitTexts(const std::uint8_t* data, std::size_t size) {
    SaveData::TextList texts(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            texts.emplace_back();
        else
            texts.back().push_back(static_cast<char>(data[i]));
    }
    return texts;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!Fuzz::Seeding()) return 0;
    Fuzz::UseScheduler();
    const SaveData::TextList texts = SaveData::BuildGameTexts();
    std::vector<std::uint8_t> joined = {1};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i) joined.push_back(0);
        joined.insert(joined.end(), texts[i].begin(), texts[i].end());
    }
    Fuzz::SeedBytes("texts", joined);
    std::vector<std::uint8_t> file = {0};
    const std::vector<std::uint8_t> image = SaveData::PackImage(texts, true);
    file.insert(file.end(), image.begin(), image.end());
    Fuzz::SeedBytes("save", file);
    std::vector<std::uint8_t> online = {2};
    const std::vector<std::uint8_t> game = SaveData::Service::Instance().MakeGameImage();
    online.insert(online.end(), game.begin(), game.end());
    Fuzz::SeedBytes("online", online);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Fuzz::UseScheduler();
    const SaveData::TextList before = SaveData::BuildGameTexts();
    bool accepted = false;
    // An online image is applied as the guest applies it: without this machine's settings.
    const SaveData::GameTextSource source =
        data[0] % 3 == 2 ? SaveData::GameTextSource::Image : SaveData::GameTextSource::File;
    switch (data[0] % 3) {
    case 0: {
        SaveData::TextList texts;
        accepted = SaveData::UnpackImage(data + 1, size - 1, true, texts) &&
                   SaveData::ApplyGameTexts(texts, SaveData::GameTextSource::File);
        break;
    }
    case 1:
        accepted = SaveData::ApplyGameTexts(SplitTexts(data + 1, size - 1), SaveData::GameTextSource::File);
        break;
    default:
        accepted = SaveData::Service::Instance().ApplyGameImage(std::vector<std::uint8_t>(data + 1, data + size));
        break;
    }
    if (!accepted) {
        Fuzz::Check(SaveData::BuildGameTexts() == before, "a refused save leaves the game untouched");
        return 0;
    }
    const SaveData::TextList loaded = SaveData::BuildGameTexts();
    Fuzz::Check(SaveData::ApplyGameTexts(loaded, source), "a loaded game saves and loads");
    Fuzz::Check(SaveData::BuildGameTexts() == loaded, "a loaded game loads back to itself");
    // The next input starts from the same game.
    Fuzz::Check(SaveData::ApplyGameTexts(before, SaveData::GameTextSource::File), "the game is restored");
    return 0;
}
