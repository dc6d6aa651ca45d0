// The boss entrance with argument 1 outside the areas that have a scene of their own: the story
// still moves on and the result is 2, but the boss appears as an ordinary one where it stood.
#include "game/story/BossInFixture.h"

#include "foundation/text/GameText.h"
#include "game/standins/EndsAtFirstStep.h"

#include <gtest/gtest.h>

namespace BossInOtherAreaTestLocal {

class BossInOtherArea : public BossInFixture {};

// Areas 0 and 11: no scene, the set-up's boss (2607, type 180, rank 2) stays on its square (the
// fixture's (13, 9) of map 3: area 0 has no open village to draw, area 11 draws none), kind 0 with
// the arrival animation, BGM 29, no title card, no village taken; `event` 0 becomes 1.
TEST_F(BossInOtherArea, AreasWithoutAnEntranceSceneShowAnOrdinaryBossAndStillAdvance) {
    for (int story : {0, 11}) {
        SCOPED_TRACE("story " + std::to_string(story));
        UseStory(story, 0, 3);
        Game::BossInBgmNo = -1;
        int titles = 0;
        Game::Maker<Game::Makers::StoryCoPtr()>::Scope title(Game::Makers::dispSTitle, [&titles] {
            ++titles;
            return Game::Makers::StoryCoPtr(Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>());
        });
        arrivalKinds.clear();
        arrivalLists.clear();
        const auto measured = MeasureArrivals();
        ASSERT_TRUE(PlayEntrance(1));

        const GameWork::EnemyParam& slot = BossSlot();
        EXPECT_EQ(slot.p.map, 3);
        EXPECT_EQ(slot.p.cx, 13u);
        EXPECT_EQ(slot.p.cy, 9u);
        EXPECT_EQ(slot.p.name, GetText(2607));
        EXPECT_EQ(slot.p.type, 180u);
        EXPECT_EQ(slot.rank, 2);
        EXPECT_EQ(slot.p.status[0], 0);
        EXPECT_EQ(entranceScene->kind, 0);
        EXPECT_EQ(Game::BossInBgmNo, 29);
        EXPECT_EQ(Game::BossInResult, 2);
        const GameWork::TURN& turn = GameWork::World().turn;
        EXPECT_EQ(turn.story, story);
        EXPECT_EQ(turn.event, 1);
        EXPECT_EQ(turn.bs_cnt, 4);
        EXPECT_EQ(titles, 0);
        EXPECT_EQ(arrivalKinds, std::vector<int>{0});
        EXPECT_TRUE(ArrivalsKeptTheirLists());
        for (int k = 0; k < 54; ++k)
            EXPECT_EQ(GameWork::World().villages[k].owner, 4u) << "village " << k;
        messages.messages.clear();
        LeaveBoard();
    }
}

} // namespace BossInOtherAreaTestLocal
