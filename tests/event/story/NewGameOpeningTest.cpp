// A new game through the real turn cycle: the opening plays before the players' entrance, the tax
// roll draws once per player and takes no money, and the computers need no input.
#include "event/story/Event_13.h"
#include "foundation/records/WorldRecord.h"
#include "game/BoardModeFixture.h"
#include "game/TurnCycleFixture.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace NewGameOpeningTestLocal {

class NewGameOpening : public BoardModeTest {};

TEST_F(NewGameOpening, TheKingCollectsHisTaxesBeforeThePlayersComeIn) {
    UseRecord(TestSupport::BoardRecord().Computer().Computer().Computer().Story(0).Seed(21));
    for (int i = 0; i < 3; ++i)
        GameWork::GetPlayerParam(i).p.money = 700 + i;
    TestSupport::MessageRecorder messages;
    bool menu = false;
    Game::Maker<Game::Makers::CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope plPlay(
        Game::Makers::plPlay, [&](GameWork::Param*, GameWork::PlayerParam*) {
            menu = true;
            return TurnTest::Ends();
        });
    ASSERT_NE(TurnTest::EnterTurnCycle(0), nullptr);
    // The opening, the entrance, then the first computer's turn-start line before its menu.
    ASSERT_TRUE(TurnTest::Play([&] { return menu; }, 12000, "the first command menu", &messages));

    std::vector<std::int32_t> ids;
    for (const Game::ShownMessage& m : messages.messages)
        ids.push_back(m.textId);
    const auto cheer = std::find(ids.begin(), ids.end(), Event::Event_13::kKingCheer);
    ASSERT_NE(cheer, ids.end()) << "the opening plays";
    EXPECT_EQ(cheer, ids.begin()) << "before anything else of the game";
    EXPECT_EQ(std::count(ids.begin(), ids.end(), Event::Event_13::kTaxLine), 3);
    const auto youToo = std::find(ids.begin(), ids.end(), Event::Event_13::kKingYouToo);
    ASSERT_NE(youToo, ids.end());
    EXPECT_LT(youToo - ids.begin(), std::ptrdiff_t(ids.size()) - 1) << "the entrance follows the opening";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GameWork::GetPlayerParam(i).p.money, 700 + i) << "player " << i;
    EXPECT_EQ(GameWork::World().turn.story, 0);
}

} // namespace NewGameOpeningTestLocal
