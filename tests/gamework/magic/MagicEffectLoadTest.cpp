// The field spells' effect loads: a file of the language folder, a whole data path (the player-damage
// files under "/Field/Player/") and a plain name under "/Field/Effect/" are read from the right
// paths, in the order given.
#include "foundation/text/GameText.h"
#include "gamework/item/CoLoadEffectSets.h"
#include "gamework/item/EffectSetLoad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace MagicEffectLoadTestLocal {

TEST(MagicEffectLoad, NamesAreReadFromTheEffectFolderTheLanguageFolderOrTheirWholePath) {
    const int language = ::CurrentLanguage;
    std::vector<std::string> read;
    Game::Maker<QX2D::ResourceBytes(const std::string&)>::Scope reader(
        GameWork::readEffectFile, [&read](const std::string& path) {
            read.push_back(path);
            return QX2D::ResourceBytes{};
        });
    ::CurrentLanguage = 0;
    EXPECT_EQ(GameWork::EffectSetLoad::Localized("EFFECT08_00.spranm"), "/Field/Effect/EFFECT08_00.spranm");
    ::CurrentLanguage = 1;
    const std::string localized = GameWork::EffectSetLoad::Localized("EFFECT08_00.spranm");
    EXPECT_EQ(localized, "/Field/Effect/en/EFFECT08_00.spranm");
    {
        GameWork::EffectSetLoad load(GameWork::EffectSetLoad::Missing::kKeepPlace);
        load.Start("Read F_PL_DMG", {"/Field/Player/PL_DMG_00.spranm", "EFFECT33_00.spranm", localized});
        while (load.Reading()) {
        }
    }
    ::CurrentLanguage = language;
    EXPECT_EQ(read, (std::vector<std::string>{"/Field/Player/PL_DMG_00.spranm", "/Field/Effect/EFFECT33_00.spranm",
                                              "/Field/Effect/en/EFFECT08_00.spranm"}));
}

} // namespace MagicEffectLoadTestLocal
