// The village takeover of a continent whose villages the monsters hold already: no village is
// visited, nothing is drawn and no guard changes; only the darkening, the way back to the boss and
// the boss's line of the area remain.
#include "game/story/BossInFixture.h"

#include "game/story/BossInMakers.h"

#include <gtest/gtest.h>

#include <vector>

namespace VillageTakeoverTestLocal {

class VillageTakeover : public BossInFixture {};

TEST_F(VillageTakeover, AContinentHeldAlreadyKeepsItsGuardsAndHearsTheAreasLine) {
    struct Case {
        int story;
        std::vector<int> line; // the boss's line, none outside areas 1-9
    };
    const std::vector<Case> cases = {
        {0, {}},    {1, {258}}, {2, {280}}, {3, {281}}, {4, {285}}, {5, {261}},
        {6, {263}}, {7, {264}}, {8, {266}}, {9, {268}}, {10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("story " + std::to_string(c.story));
        UseStory(c.story, 0, 1);
        GameWork::WorldRecord& world = GameWork::World();
        const int continent = c.story - 1;
        int held = 0;
        for (int k = 0; k < 54; ++k) {
            if (int(world.villages[k].continent) != continent) continue;
            world.villages[k].owner = 5;
            GameWork::Param& guard = world.enemies[k].m_param.p;
            guard.type = unsigned(200 + k);
            guard.hp = guard.max_hp = 40;
            ++held;
        }
        EXPECT_EQ(held > 0, c.story >= 1 && c.story <= 9);
        BossSlot().p.status[0] = 0;
        CRandom::State before{}, after{};
        ASSERT_TRUE(Play([&] {
            CRandom::GetInstance()->GetState(before);
            return Game::Makers::vlBossIn(continent);
        }));
        CRandom::GetInstance()->GetState(after);
        EXPECT_EQ(after.state, before.state) << "no guard type is drawn";
        EXPECT_EQ(after.counter, before.counter);
        EXPECT_EQ(TextsBetween(258, 285), c.line);
        for (int k = 0; k < 54; ++k) {
            const GameWork::VILLAGE& v = world.villages[k];
            const GameWork::Param& guard = world.enemies[k].m_param.p;
            if (int(v.continent) == continent) {
                EXPECT_EQ(v.owner, 5u) << "village " << k;
                EXPECT_EQ(guard.type, unsigned(200 + k)) << "village " << k;
                EXPECT_EQ(guard.max_hp, 40u) << "village " << k;
            } else {
                EXPECT_EQ(v.owner, 4u) << "village " << k;
            }
        }
        EXPECT_EQ(listsAfter, listsBefore);
        EXPECT_EQ(bgsAfter, bgsBefore);
        // Area 6's boss stands on the board once its line is said.
        EXPECT_EQ(BossSlot().p.status[0], c.story == 6 ? 1 : 0);
        messages.messages.clear();
        LeaveBoard();
    }
}

} // namespace VillageTakeoverTestLocal
