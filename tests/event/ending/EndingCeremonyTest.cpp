// The ceremony's rules on the real stage: the hand-worked records check the lines and their
// arguments, the village money and the award bonuses on the players' money, the king, and that
// nothing else of the record changes and nothing is drawn from CRandom.
#include "event/ending/EndingCeremonyFixture.h"

namespace EndingCeremonyTestLocal {

using EndingTest::CeremonyRun;
using EndingTest::EndingCeremonyTest;

// Lines A, three players in week 20. Villages: P0 owns three (300G), P1 three (150G), P2 one
// (1000G): P1 takes award 1 on the tie, 3 x 20 x 5000 = 300000G. Raruzezs 4, 0, 4: P2 on the tie,
// 400000G. Nobody died. P1 is deep in debt, P2 near the cap of the village money (the bonus has
// none); P0 is the richest by savings and
// treasure beyond the int range.
TEST_F(EndingCeremonyTest, LinesAPayVillagesAndAwardsAndCrownTheRichest) {
    Players(3, 20, 1);
    Own(0, 0, 100);
    Own(1, 0, 100);
    Own(2, 0, 100);
    Own(10, 1, 50);
    Own(11, 1, 50);
    Own(12, 1, 50);
    Own(20, 2, 1000);
    // A devil's monster's village pays nobody.
    Own(30, 5, 50000);
    GameWork::GetPlayerParam(0).p.money = 1000000;
    GameWork::GetPlayerParam(0).savings = 999999999;
    GameWork::GetPlayerParam(0).treasure = 999999999;
    GameWork::GetPlayerParam(1).p.money = -999999000;
    GameWork::GetPlayerParam(2).p.money = 999999000;
    GameWork::GetPlayerParam(2).treasure = 999999999;
    GameWork::GetPlayerParam(0).mas_m = {9, 9, 4};
    GameWork::GetPlayerParam(2).mas_m = {0, 0, 4};

    const CeremonyRun run = Run(false);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(Ids(run), (std::vector<int>{1683, 1701, 1702, 1702, 1702, 1684,                         //
                                          1685, 1686, 1687, 1688, 1689, 1690, 1691, 1692, 1693, 1697, //
                                          1698, 1699, 1700}));
    EXPECT_EQ(ArgsOf(run, 1702), (std::vector<std::string>{"P0,300", "P1,150", "P2,1000"}));
    EXPECT_EQ(ArgsOf(run, 1686), (std::vector<std::string>{"P1"}));
    EXPECT_EQ(ArgsOf(run, 1688), (std::vector<std::string>{"300000"}));
    EXPECT_EQ(ArgsOf(run, 1690), (std::vector<std::string>{"P2"}));
    EXPECT_EQ(ArgsOf(run, 1692), (std::vector<std::string>{"400000"}));
    // Nobody died: the award's introduction names nobody.
    EXPECT_EQ(ArgsOf(run, 1693), (std::vector<std::string>{""}));
    // P2's village money stops at nine digits; the award bonus comes on top of it uncapped.
    EXPECT_EQ(run.money, (std::vector<int>{1000300, -999999000 + 150 + 300000, 999999999 + 400000}));
    EXPECT_EQ(run.king, 0);
    EXPECT_TRUE(run.flagWhileRunning);
    EXPECT_FALSE(run.flagAfter);
    EXPECT_TRUE(run.endingRemoved);
    EXPECT_EQ(run.before.counter, run.after.counter);
    EXPECT_EQ(GameWork::World().villages[0].total, 100);
}

// Lines B (map size 2 without the end flag), one player in week 3 with no village, two deaths and
// one Raruzez: award 1 with a bonus of 0, award 2 5000 x 3, award 3 2 x 3 x 5000.
TEST_F(EndingCeremonyTest, LinesBWithOnePlayerAndDeaths) {
    Players(1, 3, 2);
    GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
    player.p.money = -50;
    player.die_m = {1, 0, 0};
    player.die_p = {1, 0, 0, 0};
    player.mas_m = {0, 0, 1};

    const CeremonyRun run = Run(false);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(Ids(run), (std::vector<int>{1668, 1665, 1666, 1667, 1669, 1670, 1671, 1672, 1673, 1674, 1675,
                                          1676, 1677, 1678, 1679, 1680, 1682}));
    EXPECT_EQ(ArgsOf(run, 1666), (std::vector<std::string>{"P0,0"}));
    EXPECT_EQ(ArgsOf(run, 1672), (std::vector<std::string>{"0"}));
    EXPECT_EQ(ArgsOf(run, 1676), (std::vector<std::string>{"15000"}));
    EXPECT_EQ(ArgsOf(run, 1680), (std::vector<std::string>{"30000"}));
    EXPECT_EQ(run.money, (std::vector<int>{-50 + 15000 + 30000}));
    EXPECT_EQ(run.king, 0);
}

TEST_F(EndingCeremonyTest, TheEndFlagChoosesLinesAOnMapSize2) {
    Players(2, 1, 2);
    const CeremonyRun run = Run(true);
    ASSERT_TRUE(run.finished);
    ASSERT_FALSE(run.messages.empty());
    EXPECT_EQ(run.messages.front().textId, 1683);
    // All equal: the higher index wins every award and the crown.
    EXPECT_EQ(ArgsOf(run, 1686), (std::vector<std::string>{"P1"}));
    EXPECT_EQ(run.king, 1);
}

// Four players: the camera aims at each in turn in the introduction, then at each award's winner
// (P3 on every tie) and back at the overview; the near distance and the speed come back at the end.
TEST_F(EndingCeremonyTest, TheCameraAimsAtEachPlayerAndTheStageSettingsComeBack) {
    Players(4, 2, 0);
    GameWork::GetPlayerParam(1).die_m = {1, 0, 0};
    const CeremonyRun run = Run(false);
    ASSERT_TRUE(run.finished);
    using Aim = std::pair<float, float>;
    const Aim overview{0, 2000};
    EXPECT_EQ(run.aims, (std::vector<Aim>{{300, 700},
                                          {100, 700},
                                          {-100, 700},
                                          {-300, 700},
                                          overview, // introduction
                                          {-300, 700},
                                          overview, // award 1: P3
                                          {-300, 700},
                                          overview, // award 2: P3
                                          {100, 700},
                                          overview, // award 3: P1
                                          {0, 1500},
                                          {0, 5000}})); // the king's
    EXPECT_EQ(run.speedWhileRunning, 0x103);
    EXPECT_EQ(run.nearWhileRunning, 700);
    EXPECT_EQ(run.speedAfter, 1);
    // The battle camera comes with the ending's set-up when no battle made it before.
    EXPECT_EQ(run.nearAfter, run.savedNear);
    if (run.nearBefore != 0) {
        EXPECT_EQ(run.nearAfter, run.nearBefore);
    }
    // The king (P1, the only one with money: award 3's 1 x 2 x 5000G) walked up to the throne after
    // both climbs.
    EXPECT_EQ(run.king, 1);
    EXPECT_TRUE(run.walkArrived);
    ASSERT_TRUE(run.kingPlace.has_value()) << "the king's figure was never made";
    EXPECT_GE((*run.kingPlace)[2], -150 - 150);
    EXPECT_LT((*run.kingPlace)[1], -50);
}

} // namespace EndingCeremonyTestLocal

namespace EndingCeremonyTestLocal {

using EndingTest::EndingCeremonyTest;

// Leaving the game while the hall stands: the ceremony goes with the board and the model factory
// is back to the battle's models.
TEST_F(EndingCeremonyTest, LeavingTheGameDuringTheCeremonyClearsTheSceneFlag) {
    Players(3, 1, 0);
    auto scene = TestSupport::BoardScene::Steps(
        {[](TestSupport::BoardScene& s) { Event::Ending::EndingMain(s.shared_from_this(), false); }});
    ASSERT_TRUE(Enter(scene));
    std::weak_ptr<QXFramework::Behaviour> ending;
    TestSupport::FrameWatchdog().RunUntil(
        [&] {
            if (QXFramework::Main* main = scene->GetMain())
                for (const auto& behaviour : main->GetBehaviours())
                    if (auto* e = dynamic_cast<Event::Ending*>(behaviour.get()); e && e->coneA) ending = behaviour;
            return !ending.expired();
        },
        3000, "the first spotlight");
    ASSERT_FALSE(ending.expired());
    EXPECT_TRUE(Battle::EndingSceneFlag);
    const float near = dynamic_cast<Event::Ending&>(*ending.lock()).savedNear;
    EXPECT_EQ(SpeedSetting, 0x103);
    scene.reset();
    LeaveBoard();
    EXPECT_TRUE(ending.expired());
    EXPECT_FALSE(Battle::EndingSceneFlag);
    // The next game finds the camera and the speed as the ceremony found them.
    EXPECT_EQ(SpeedSetting, 1);
    ASSERT_TRUE(Battle::GetBattleCamera().camera);
    EXPECT_EQ(Battle::GetBattleCamera().camera->nearZ, near);
}

} // namespace EndingCeremonyTestLocal
