// The scripted person's game with the game's language Japanese: the data holds Japanese texts for
// few screens, so most windows, laid out for Japanese widths, show the English texts in their place.
// The checkpoints ask what the English run asks: no text out of its window or past the screen's
// edge, none over another or covered, every pad glyph asked for drawn; and every frame on the board
// keeps its texts in their windows. The frames go to the build folder's "screenplay-ja" folder.
#include "game/ScreenPlay.h"

#include <gtest/gtest.h>

namespace ScreenPlayJapaneseTestLocal {

constexpr int kJapanese = 0;

// Texts out of place in Japanese that the work in hand on their screens mends: the title menu's
// "Settings" reaches past the screen's right edge, the player counts' "3players" and "4players" run
// out of their buttons.
const std::vector<TestSupport::KnownText> kKnown = {
    {"title-menu", "screen", "Settings"},
    {"player-count", "panel window", "3players"},
    {"player-count", "panel window", "4players"},
};

TEST(ScreenPlayInJapanese, APersonPlaysFromTheLogoToTheWeeklyRankingAndEveryCheckedScreenIsLegible) {
    TestSupport::PlayTheScreenPlay(kJapanese, "screenplay-ja", kKnown);
}

} // namespace ScreenPlayJapaneseTestLocal
