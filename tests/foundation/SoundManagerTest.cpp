// The sound manager's names and the generated packs that hold them.
#include "foundation/sound/CSoundManager.h"

#include <gtest/gtest.h>

#include <set>

namespace SoundManagerTestLocal {

// Numbers are dense indexes, while the digits in file names have gaps and variants. Voice 43 is
// V_0044_1 and 44 is V_0044_2, so from there 45 is V_0045. A number outside the range, such as
// 173, 364 or -1, gives an empty name.
TEST(SoundManager, NumbersNameTheirEntries) {
    struct Case {
        // The three lookups share one signature, so a single table can cover them. BGMName returns
        // a bare name, the other two include the extension.
        std::kstring (*lookup)(int);
        int n;
        const char* name;
    } cases[] = {
        {&CSoundManager::SEFileName, 0, "SE001.se"},
        {&CSoundManager::SEFileName, 2, "SE003.se"},
        {&CSoundManager::SEFileName, 3, "SE003_l.se"},
        {&CSoundManager::SEFileName, 49, "SE050.se"},
        {&CSoundManager::SEFileName, 54, "SE057.se"},
        {&CSoundManager::SEFileName, 94, "SE100_l.se"},
        {&CSoundManager::SEFileName, 95, "SE109.se"},
        {&CSoundManager::SEFileName, 172, "SE202.se"},
        {&CSoundManager::SEFileName, 173, ""},
        {&CSoundManager::SEFileName, 255, ""},
        {&CSoundManager::VoiceFileName, 42, "V_0043.voice"},
        {&CSoundManager::VoiceFileName, 43, "V_0044_1.voice"},
        {&CSoundManager::VoiceFileName, 44, "V_0044_2.voice"},
        {&CSoundManager::VoiceFileName, 45, "V_0045.voice"},
        {&CSoundManager::VoiceFileName, 229, "V_0227.voice"},
        {&CSoundManager::VoiceFileName, 259, "V_0255_2.voice"},
        {&CSoundManager::VoiceFileName, 363, "V_0359.voice"},
        {&CSoundManager::VoiceFileName, 364, ""},
        {&CSoundManager::BGMName, 0, "BGM03"},
        {&CSoundManager::BGMName, 45, "BGM48"},
        {&CSoundManager::BGMName, 46, "WANTED"},
        {&CSoundManager::BGMName, -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.lookup(c.n), c.name) << c.n;

    // Every value has its own name; eleven effects are "_l" variants.
    std::set<std::string> names;
    int looped = 0;
    for (int n = 0; n < CSoundManager::kSECount; ++n) {
        // The bare name is needed here, because with ".se" at the end the suffix test below would
        // never match.
        const std::string name = CSoundManager::SEName(n).str();
        EXPECT_FALSE(name.empty()) << n;
        names.insert(name);
        looped += name.ends_with("_l");
    }
    // A set drops duplicates, so reaching the full count proves that no two numbers share a name.
    EXPECT_EQ(names.size(), 173u);
    EXPECT_EQ(looped, 11);
    names.clear();
    for (int n = 0; n < CSoundManager::kVoiceCount; ++n)
        names.insert(CSoundManager::VoiceName(n).str());
    EXPECT_EQ(names.size(), 364u);
}

TEST(SoundManager, GeneratedPacksHoldEveryName) {
    // Opens packs from the build directory, so they must have been generated before this test
    // runs.
    CSoundManager manager(MASU_BUILD_DIR "/GameData/app");
    // Stops the test on a wrong count, before the names are looked up one by one.
    ASSERT_EQ(manager.BGMPack()->Count(), 47u);
    for (int n = 0; n < CSoundManager::kBGMCount; ++n) {
        std::kstring name = CSoundManager::BGMName(n);
        name += ".bgm";
        EXPECT_TRUE(manager.BGMPack()->Find(name, true).first) << name;
    }
    // Asks for a size above zero, so an entry without content fails as well.
    for (int n = 0; n < CSoundManager::kSECount; ++n)
        EXPECT_GT(manager.SEPack()->GetSize(CSoundManager::SEFileName(n), true), 0u) << n;
    // Both voice packs must answer to the same names, as one number is used for either. With 364
    // entries and 364 distinct names found, there is no room for a stray entry.
    for (const char* voices : {"/Voice.pck", "/Voice-en.pck"}) {
        CPack pack(manager.DataPath(voices));
        ASSERT_EQ(pack.Count(), 364u) << voices;
        for (int n = 0; n < CSoundManager::kVoiceCount; ++n)
            EXPECT_TRUE(pack.Find(CSoundManager::VoiceFileName(n), true).first) << voices << " " << n;
    }
}

} // namespace SoundManagerTestLocal
