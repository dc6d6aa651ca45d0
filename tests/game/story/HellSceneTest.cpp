// Hell's Door's last opening (Game::CoHellAnm) on the real board through its installed maker, played
// with computer players only: who is thrown out and where everyone lands, the door gone, and the
// lines the gathered players speak under each cause.
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/ScriptHost.h"
#include "game/mode/GameFlags.h"
#include "game/script/CoMakers.h"
#include "game/story/CoHellAnm.h"
#include "game/story/StorySceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace HellSceneTestLocal {

using namespace StorySceneTesting;

GameWork::PlayerParam& Player(int i) {
    return GameWork::GetPlayerParam(i);
}

class HellScene : public StorySceneTest {};

// Player 0 acts and has sided with the Demon Lord on a village; player 1 is in hell, player 2 is in
// hell on the Demon Lord's side, player 3 (the devil, speaking as character 5) is on the main board.
TEST_F(HellScene, ThePlayersInHellAreThrownOutAndTheOthersGatherAndSpeak) {
    for (int cause : {0, 1}) {
        SCOPED_TRACE("cause " + std::to_string(cause));
        UseBoard(Computers(4).Story(10).Seed(17 + cause));
        messages.messages.clear();
        GameWork::TURN& turn = GameWork::World().turn;
        turn.hell_cx = 40;
        turn.hell_cy = 40;
        const std::vector<std::array<unsigned, 4>> places{{0, 10, 10, 0x200}, {31, 5, 5, 0}, {30, 6, 6, 0x200}, {0, 90, 90, 0x4}};
        for (int i = 0; i < 4; ++i) {
            GameWork::PlayerParam& p = Player(i);
            p.p.map = int(places[std::size_t(i)][0]);
            p.p.cx = places[std::size_t(i)][1];
            p.p.cy = places[std::size_t(i)][2];
            p.flg = places[std::size_t(i)][3];
            p.ct = 3;
            p.p.type = unsigned(i);
            p.p.name = "P" + std::to_string(i);
        }
        Player(3).p.type = 8;
        Player(3).w_type = 5;
        ASSERT_TRUE(Play([cause] { return Game::Makers::hellAnm(cause); }, 4000));

        EXPECT_TRUE(Same(after, Advanced(before, 4))) << "two draws for each of the two players in hell";
        EXPECT_EQ(turn.hell_cx, 0);
        EXPECT_EQ(turn.hell_cy, 0);
        EXPECT_EQ(Game::LoadedMapId, -1);
        // The Demon Lord's side keeps its places, in hell or not; everyone else gathers.
        EXPECT_EQ(Player(0).p.cx, 10u);
        EXPECT_EQ(Player(2).p.map, 30);
        EXPECT_EQ(Player(2).p.cx, 6u);
        for (int i : {1, 3}) {
            EXPECT_EQ(Player(i).p.map, 0) << i;
            EXPECT_EQ(Player(i).p.cx, 66u) << i;
            EXPECT_EQ(Player(i).p.cy, 60u) << i;
            EXPECT_EQ(Player(i).ct, 0) << i;
        }
        // Under cause 1 every player is marked as deceived, speaking or not.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ((Player(i).flg & 0x100u) != 0, cause == 1) << i;

        // Only the players on (66, 60) speak, the devil as its own character with the devil's face;
        // the second line names the acting player.
        const int first = cause == 0 ? 3996 : 4012;
        const int second = cause == 0 ? 4004 : 4020;
        std::vector<int> ids, faces;
        for (const Game::ShownMessage& m : messages.messages)
            if (m.textId >= 0) {
                ids.push_back(m.textId);
                faces.push_back(m.face);
                if (m.textId == second + 1) {
                    ASSERT_EQ(m.args.size(), 1u);
                }
            }
        EXPECT_EQ(ids, (std::vector<int>{first + 1, second + 1, first + 5, second + 5}));
        EXPECT_EQ(faces, (std::vector<int>{1, 1, 8, 8}));
        EXPECT_EQ(QXFramework::GetScriptHost().GetFadeColor(), 0xFF000000u);
        LeaveBoard();
    }
}

// Nobody in hell: the door opens and closes without a draw, and the gathering still happens.
TEST_F(HellScene, WithNobodyInHellTheDoorOnlyOpensAndCloses) {
    UseBoard(Computers(2).Story(10).Seed(2));
    GameWork::World().turn.hell_cx = 40;
    GameWork::World().turn.hell_cy = 40;
    Player(1).p.map = 0;
    Player(1).p.cx = 12;
    ASSERT_TRUE(Play([] { return Game::Makers::hellAnm(0); }, 4000));
    EXPECT_TRUE(Same(before, after));
    EXPECT_EQ(Player(1).p.cx, 66u);
    EXPECT_EQ(Player(0).p.cx, 66u);
}

} // namespace HellSceneTestLocal
