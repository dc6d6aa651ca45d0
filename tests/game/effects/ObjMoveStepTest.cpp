// The straight-line mover on a board scene's own sprite object: the path it takes call by call, the
// call on which it arrives, and what it answers for an object already there or one that is missing.
#include "game/BoardModeFixture.h"

#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "game/effects/ObjMoveStep.h"
#include "game/mode/FieldResources.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace ObjMoveStepTestLocal {

using Point = std::pair<int, int>;

class ObjMoveStepTest : public BoardModeTest {
protected:
    static constexpr int kId = 351;

    // Runs body on a board scene that holds sprite object kId at `from`.
    void OnScene(Point from, const std::function<void(TestSupport::BoardScene&)>& body) {
        UseRecord(TestSupport::BoardRecord().Computer().Computer());
        auto scene = TestSupport::BoardScene::Steps({[&](TestSupport::BoardScene& s) {
            const Game::FieldResources& resources = Game::GetFieldResources();
            s.AddSpriteAnimes(QXFramework::Behaviour::SpriteAnimeList(resources.roadSprites.begin(),
                                                                     resources.roadSprites.end()));
            ASSERT_NE(s.CreateSpriteObjectAt(kId, 0, 0, from.first, from.second, 272), nullptr);
            body(s);
        }});
        ASSERT_NE(Enter(scene), nullptr);
        LeaveBoard();
    }
    static Point At(TestSupport::BoardScene& s) {
        auto* place = dynamic_cast<QXFramework::Position*>(s.GetObject(kId).get());
        return place ? Point{place->GetX(), place->GetY()} : Point{-9999, -9999};
    }
};

// Step 6 from (0, -8): the split is worked out again on every call. To (234, 50) the first calls go
// (6, -7), (12, -6), (18, -5) and the last (222, 44), (228, 47), (234, 50), the 39th call, the only
// one that answers -1. Back to the upper left the roles of the axes change: to (-40, -128) the y
// step is 6 and the x step (40·10/120·6)/10 = 1, so (-1, -14); it arrives on call 20.
TEST_F(ObjMoveStepTest, EachCallStepsAlongTheRatioAndOnlyTheArrivingCallAnswersArrived) {
    struct Case {
        Point target;
        std::vector<Point> first, last;
        int calls;
    };
    const std::vector<Case> cases = {
        {{234, 50}, {{6, -7}, {12, -6}, {18, -5}}, {{222, 44}, {228, 47}, {234, 50}}, 39},
        {{-40, -128}, {{-1, -14}, {-2, -20}, {-3, -26}}, {{-34, -116}, {-37, -122}, {-40, -128}}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.target.first) + ", " + std::to_string(c.target.second));
        OnScene({0, -8}, [&](TestSupport::BoardScene& s) {
            std::vector<Point> path;
            std::vector<int> answers;
            for (int call = 0; call < 100; ++call) {
                answers.push_back(Game::ObjMoveStep(kId, c.target.first, c.target.second, 6, s));
                path.push_back(At(s));
                if (answers.back() != 0) break;
            }
            ASSERT_EQ(int(path.size()), c.calls);
            EXPECT_EQ(std::vector<Point>(path.begin(), path.begin() + 3), c.first);
            EXPECT_EQ(std::vector<Point>(path.end() - 3, path.end()), c.last);
            EXPECT_EQ(answers.back(), -1);
            // Once there, it stays there and answers arrived again.
            EXPECT_EQ(Game::ObjMoveStep(kId, c.target.first, c.target.second, 6, s), -1);
            EXPECT_EQ(At(s), c.target);
        });
    }
}

// An object already at its target is reported arrived without a move; an id without an object is
// reported arrived as well, and nothing appears under it.
TEST_F(ObjMoveStepTest, AnObjectAtItsTargetOrAMissingOneAnswersArrived) {
    OnScene({30, 40}, [](TestSupport::BoardScene& s) {
        EXPECT_EQ(Game::ObjMoveStep(kId, 30, 40, 6, s), -1);
        EXPECT_EQ(At(s), (Point{30, 40}));
        EXPECT_EQ(Game::ObjMoveStep(kId + 1, 0, 0, 6, s), -1);
        EXPECT_EQ(s.GetObject(kId + 1), nullptr);
    });
}

} // namespace ObjMoveStepTestLocal
