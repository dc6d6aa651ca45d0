// The boss arrival animation lands the boss on the boss slot's square, whatever village it was
// given.
#include "game/story/BossInFixture.h"

#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "game/mode/FieldResources.h"
#include "game/story/BossInMakers.h"

#include <gtest/gtest.h>

#include <utility>

namespace BossArrivalTestLocal {

// Runs another coroutine, then notes where object 104 (the boss's board sprite) stands.
class ThenBossSprite : public QXFramework::Behaviour::Co {
public:
    ThenBossSprite(Game::Makers::StoryCoPtr inner, std::pair<int, int>& at) : m_inner(std::move(inner)), m_at(at) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override {
        if (m_resume == kStart) {
            m_resume = 1;
            // The board's sprites, as a turn has them (the scene's map leaves entries 0-7 empty): entry 5
            // is the boss.
            const Game::FieldResources& resources = Game::GetFieldResources();
            for (std::size_t i = 0; i < resources.roadSprites.size(); ++i)
                if (i >= self->SpriteAnimeCount() || !self->GetSpriteAnimes()[i])
                    self->SetSpriteAnime(i, resources.roadSprites[i]);
            self->GetCoroutines().Start(m_inner);
            return true;
        }
        if (auto* place = dynamic_cast<QXFramework::Position*>(self->GetObject(104).get()))
            m_at = {place->GetX(), place->GetY()};
        m_resume = kFinished;
        return false;
    }

private:
    Game::Makers::StoryCoPtr m_inner;
    std::pair<int, int>& m_at;
};

class BossArrival : public BossInFixture {};

// Village 10 given, the boss slot on (13, 9): the boss sprite ends at (24·13 - 148, 24·9 - 116)
// = (164, 100) for every kind.
TEST_F(BossArrival, TheBossLandsOnItsOwnSquareNotOnTheVillageGiven) {
    for (int kind : {0, 1, 3}) {
        SCOPED_TRACE(kind);
        UseStory(2, 0, 3);
        ASSERT_NE(GameWork::World().villages[10].cx, 13u);
        std::pair<int, int> at{-1, -1};
        ASSERT_TRUE(Play([kind, &at]() -> Game::Makers::StoryCoPtr {
            return std::make_shared<ThenBossSprite>(Game::Makers::bossAnm(10, kind), at);
        }));
        EXPECT_EQ(at, (std::pair<int, int>{164, 100}));
        LeaveBoard();
    }
}

} // namespace BossArrivalTestLocal
