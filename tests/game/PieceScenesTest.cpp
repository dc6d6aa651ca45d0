// The players' pieces on the running board: the pose a piece takes for its statuses, a piece rebuilt
// when its player's character changes, the rock look of a player turned into a rock, and the damage
// scene without its show.
#include "game/BoardModeFixture.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "game/map/BoardMap.h"
#include "game/mode/FieldResources.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/script/CoMakers.h"
#include "game/script/GameBehaviour.h"
#include "game/checks/CoPlChkDeath.h"
#include "game/script/PieceSceneSteps.h"
#include "game/turn/TurnSteps.h"
#include "graphics/board/FieldMap.h"
#include "graphics/board/FieldPlayer.h"
#include "framework/display/S2DObject.h"

#include <memory>
#include <utility>
#include <vector>

namespace PieceScenesTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;
using Piece = std::shared_ptr<QX2D::FieldPlayer>;

class PieceScenesTest : public BoardModeTest {
protected:
    PieceScenesTest() : m_map(Game::LoadedMapId), m_owner(Game::MapOwner), m_damage(Game::DamageValue) {}
    ~PieceScenesTest() override {
        Game::LoadedMapId = m_map;
        Game::MapOwner = m_owner;
        Game::DamageValue = m_damage;
    }
    // A board scene with the board's own sprite sets, showing the main board.
    std::shared_ptr<BoardScene> EnterScene() {
        auto scene = BoardScene::Idle();
        EXPECT_NE(Enter(scene), nullptr);
        const auto& sets = Game::GetFieldResources().roadSprites;
        scene->AddSpriteAnimes(QXFramework::Behaviour::SpriteAnimeList(sets.begin(), sets.end()));
        scene->ReadMap(0);
        return scene;
    }
    static Piece PieceOf(BoardScene& scene, int player) {
        return std::dynamic_pointer_cast<QX2D::FieldPlayer>(scene.GetMain()->GetObject(player));
    }
    // Whether the piece plays the animation (sprite set n / 16, sequence n mod 16 of its character).
    static bool Plays(const Piece& piece, int animation) {
        const Piece reference = QX2D::FieldPlayer::Create(piece->Character(), 2, 0);
        reference->Play(animation, true);
        return reference->Player() && piece->Player() &&
               piece->Player()->anime == reference->Player()->anime &&
               piece->Player()->sequence == reference->Player()->sequence;
    }
    static GameWork::Param& Fighter(int player) { return GameWork::GetPlayerParam(player).p; }

private:
    std::int32_t m_map;
    std::weak_ptr<QXFramework::Behaviour> m_owner;
    std::int32_t m_damage;
};

TEST_F(PieceScenesTest, ADownedPieceShowsAnimation25WhateverElseItsStatusesAsk) {
    struct Case {
        std::vector<int> statuses;
        int flags;
        int expected;
    };
    const std::vector<Case> cases{
        {{0}, 0, 25},
        {{3, 24, 1, 23, 0}, 0, 25},
        {{3, 24, 1, 23}, 0, 13},
        {{3, 24, 1}, 0, 12},
        {{0, 3}, Game::CoPlayerObject::kKeepAnimation, 1},
    };
    for (const Case& c : cases) {
        UseRecord(BoardRecord().Human(4));
        auto scene = EnterScene();
        Fighter(0).cx = 42;
        Fighter(0).cy = 63;
        for (const int status : c.statuses)
            Fighter(0).status[static_cast<std::size_t>(status)] = 1;
        EXPECT_FALSE(Game::PlayerObject(*scene, 0, Game::CoPlayerObject::kOrdinaryPose, c.flags))
            << "flags " << c.flags << " never wait";
        const Piece piece = PieceOf(*scene, 0);
        ASSERT_NE(piece, nullptr);
        EXPECT_TRUE(Plays(piece, c.expected)) << c.expected;
        LeaveBoard();
    }
}

TEST_F(PieceScenesTest, APieceWhoseCharacterChangedIsRebuiltWithThePlayersPalette) {
    UseRecord(BoardRecord().Human(4, 2));
    GameWork::GetPlayerParam(0).paletteIndex = 2;
    auto scene = EnterScene();
    Game::PlayerObject(*scene, 0, Game::CoPlayerObject::kOrdinaryPose, 0);
    const Piece before = PieceOf(*scene, 0);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->Character(), 2);

    Game::PlayerObject(*scene, 0, Game::CoPlayerObject::kOrdinaryPose, 0);
    EXPECT_EQ(PieceOf(*scene, 0), before) << "the same character keeps its piece";

    Fighter(0).type = 8; // turned into the devil
    Game::PlayerObject(*scene, 0, Game::CoPlayerObject::kOrdinaryPose, 0);
    const Piece after = PieceOf(*scene, 0);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->Character(), 8);
    EXPECT_EQ(after->GetTextureOffset(), 2) << "the player's palette";
    EXPECT_NE(after->GetVisible(), 0);
}

TEST_F(PieceScenesTest, APlayerTurnedIntoARockShowsTheRockLookOfItsPiece) {
    UseRecord(BoardRecord().Human(4).Human(4));
    auto scene = EnterScene();
    Fighter(1).status[18] = 5;
    // Shown through the piece scene, which sets each piece's look.
    for (const int player : {0, 1})
        Game::PlayerObject(*scene, player, Game::CoPlayerObject::kOrdinaryPose, 0);
    ASSERT_TRUE(PieceOf(*scene, 0) && PieceOf(*scene, 1));
    EXPECT_EQ(PieceOf(*scene, 0)->GetPaletteBank(), 0);
    EXPECT_EQ(PieceOf(*scene, 1)->GetPaletteBank(), 3);
    // The rock wears off: the turn cycle's piece state gives the ordinary look back.
    Fighter(1).status[18] = 0;
    Game::Makers::setPlayerPieceState(*scene, 1);
    EXPECT_EQ(PieceOf(*scene, 1)->GetPaletteBank(), 0);
    // Hiding the board's objects sets every piece's look, also when it keeps them.
    Fighter(0).status[18] = 1;
    scene->HideFieldObjects(1);
    EXPECT_EQ(PieceOf(*scene, 0)->GetPaletteBank(), 3);
    EXPECT_NE(PieceOf(*scene, 0)->GetVisible(), 0);
    // Players outside the game are left alone.
    scene->SetPlayerPieceState(-1);
    scene->SetPlayerPieceState(4);
}

TEST_F(PieceScenesTest, TheDamageSceneWithoutItsShowDealsTheDamageAndMode1LeavesMinusOne) {
    for (const int mode : {1, 2}) {
        UseRecord(BoardRecord().Human(4));
        auto scene = EnterScene();
        Fighter(0).hp = 100;
        Game::DamageValue = 30;
        std::vector<std::pair<int, int>> deathChecks; // target, damage result
        // The check itself is left out: only that it was started, and with what.
        struct Skipped : Game::CoPlChkDeath {
            using CoPlChkDeath::CoPlChkDeath;
            bool operator()(QXFramework::Behaviour::Ptr) override {
                m_resume = kFinished;
                return false;
            }
        };
        Game::Maker<Game::Makers::Ptr<Game::CoPlChkDeath>(int, int)>::Scope death{
            Game::Makers::plChkDeath, [&deathChecks](int target, int result) {
                deathChecks.emplace_back(target, result);
                return Game::GameBehaviour::MakeCo<Skipped>(target, result);
            }};
        const std::size_t depth = scene->GetCoroutines().Size();
        scene->PlayerDamage(0, 4, mode);
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->GetCoroutines().Size() <= depth; }, 20,
                                              "the damage scene to end");
        EXPECT_EQ(Fighter(0).hp, 70) << mode;
        EXPECT_EQ(Game::DamageValue, mode == 1 ? -1 : 30) << mode;
        EXPECT_EQ(deathChecks, (std::vector<std::pair<int, int>>{{0, 0}})) << mode;
        EXPECT_EQ(scene->GetObject(350), nullptr) << "no hit shown";
        EXPECT_EQ(scene->GetObject(496), nullptr) << "no damage number shown";
        LeaveBoard();
    }
}

TEST_F(PieceScenesTest, TheFadeInCentresTheBoardOnTheActingPieceAndRefreshesTheFlagAndBattleMarks) {
    UseRecord(BoardRecord().Human(4).Human(4));
    // The battle record below stands without an opponent: the battle marks' own pass, which
    // would clear it, stays out of this test of the mark display.
    Game::Maker<void(Game::GameBehaviour&, int)>::Scope keepMarks(Game::Makers::updateBattleMarks,
                                                                  [](Game::GameBehaviour&, int) {});
    auto scene = EnterScene();
    Fighter(0).cx = 42;
    Fighter(0).cy = 63;
    GameWork::GetPlayerParam(0).flg = 0x10; // flag kind 1: mark 47
    Fighter(1).cx = 50;
    Fighter(1).cy = 60;
    GameWork::GetPlayerParam(1).battle = 1; // in a battle on the shown map: battle mark 112
    scene->SetMapPosition(10, 10);
    const std::size_t depth = scene->GetCoroutines().Size();
    scene->PlFadeIn(1);
    TestSupport::FrameWatchdog().RunUntil([&] { return scene->GetCoroutines().Size() <= depth; }, 100,
                                          "the fade-in to end");
    const QX2D::FieldMap* map = Game::LoadedFieldMap(scene->GetMain());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(std::make_pair(map->GetX(), map->GetY()), std::make_pair(42 * 24 - 148, 63 * 24 - 108));
    const auto flag = std::dynamic_pointer_cast<QXFramework::S2DObject>(scene->GetObject(47));
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->GetOffsetX(), 24.0f);
    EXPECT_NE(flag->GetVisible(), 0);
    const auto battle = std::dynamic_pointer_cast<QXFramework::S2DObject>(scene->GetObject(112));
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(std::make_pair(battle->GetX(), battle->GetY()), std::make_pair(50 * 24 - 148, 60 * 24 - 108));
    EXPECT_EQ(scene->GetObject(111), nullptr) << "player 0 is in no battle";
}

} // namespace PieceScenesTestLocal
