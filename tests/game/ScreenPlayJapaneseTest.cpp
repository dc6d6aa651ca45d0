// The scripted person's game with the game's language Japanese: the data holds Japanese texts for
// few screens, so most windows, laid out for Japanese widths, show the English texts in their place.
// The checkpoints ask what the English run asks: no text out of its window or past the screen's
// edge, none over another or covered, every pad glyph asked for drawn; and every frame on the board
// keeps its texts in their windows. The frames go to the build folder's "screenplay-ja" folder.
#include "game/ScreenPlay.h"

#include <gtest/gtest.h>

namespace ScreenPlayJapaneseTestLocal {

constexpr int kJapanese = 0;

const std::vector<TestSupport::KnownText> kKnown = {};

TEST(ScreenPlayInJapanese, APersonPlaysFromTheLogoToTheWeeklyRankingAndEveryCheckedScreenIsLegible) {
    TestSupport::PlayTheScreenPlay(kJapanese, "screenplay-ja", kKnown);
}

} // namespace ScreenPlayJapaneseTestLocal
