// The scripted person's game with the game's language Traditional Chinese: the data holds no
// Chinese texts yet, so the windows, laid out for Chinese widths and drawn with the Chinese fonts,
// show the Japanese texts where the data has them and the English ones elsewhere. The checkpoints
// ask what the English run asks: no text out of its window or past the screen's edge, none over
// another or covered, every pad glyph asked for drawn; and every frame on the board keeps its texts
// in their windows. The frames go to the build folder's "screenplay-zh_Hant" folder.
#include "game/ScreenPlay.h"

#include <gtest/gtest.h>

namespace ScreenPlayTraditionalChineseTestLocal {

constexpr int kTraditionalChinese = 3;

const std::vector<TestSupport::KnownText> kKnown = {};

TEST(ScreenPlayInTraditionalChinese,
     APersonPlaysFromTheLogoToTheWeeklyRankingAndEveryCheckedScreenIsLegible) {
    TestSupport::PlayTheScreenPlay(kTraditionalChinese, "screenplay-zh_Hant", kKnown);
}

} // namespace ScreenPlayTraditionalChineseTestLocal
