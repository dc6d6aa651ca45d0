// The field spells' per-draw board effects (GameWork::Magic::DrawEffect as draw hook 0) on a board
// scene whose objects the tests place: the shake and its length, the movers that hide what arrives,
// the spawners and their slots, the falling bombs' burst thresholds, the piece in flight, and
// fxMode 7, which draws nothing.
#include "game/BoardModeFixture.h"

#include "framework/display/Object2D.h"
#include "framework/display/S2DObject.h"
#include "framework/object/FieldMapBase.h"
#include "framework/script/Main.h"
#include "game/effects/BoardEffectStep.h"
#include "game/mode/GameFlags.h"
#include "game/sprites/StatusIconOffset.h"
#include "gamework/item/Item.h"
#include "gamework/magic/Magic.h"
#include "gamework/magic/MagicSprite.h"
#include "kernel/graphics/Graphics.h"
#include "support/BoardGame.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace MagicDrawEffectTestLocal {

using GameWork::Magic;
using QXFramework::Behaviour;
using TestSupport::BoardRecord;
using TestSupport::BoardScene;

// A piece that records how it is drawn.
class DrawProbe : public QXFramework::Object2D<QXFramework::ConvertSpritePosition> {
public:
    struct Drawn {
        int x, y;
        std::uint32_t colour;
        float scaleX, scaleY, rotation;
        bool operator==(const Drawn&) const = default;
    };
    bool Draw() override {
        draws.push_back({GetX(), GetY(), GetColor(), GetScaleX(), GetScaleY(), GetRotation()});
        return true;
    }
    std::vector<Drawn> draws;
};

// The effect fields back at rest before and after each test.
void Rest() {
    Magic& m = Magic::GetInstance();
    m.castMagic = 0;
    m.fxMode = 0;
    m.drawMode = 0;
    m.fxParam = 0;
    m.fxPhase = 0;
    m.fxTick = 0;
    m.pointX.fill(0);
    m.pointY.fill(0);
    m.lines.fill(Magic::Line{});
    m.lineCount = 0;
    m.flyPiece.fill(0);
    for (auto& icon : m.icons)
        icon.fill(0);
}

class MagicDrawEffect : public BoardModeTest {
protected:
    void SetUp() override {
        UseRecord(BoardRecord().Human(4).Computer());
        Rest();
    }
    void TearDown() override { Rest(); }

    // The board with the magic draw routine as draw hook 0 and the Magma effect set loaded.
    std::shared_ptr<BoardScene> EnterBoard() {
        auto scene = BoardScene::Steps({[this](BoardScene& s) {
            s.ReadMap(0);
            s.LoadSpriteAnimes({GameWork::Item::EffectPath("EFFECT33_00.spranm")});
            magmaSet = int(s.SpriteAnimeCount()) - 1;
            s.SetDrawHooks([](Behaviour::Ptr owner) { Magic::GetInstance().DrawEffect(std::move(owner)); }, nullptr,
                           nullptr);
        }});
        EXPECT_NE(Enter(scene), nullptr);
        return scene;
    }
    static void Draws(int count) {
        for (int i = 0; i < count; ++i)
            GameHarness::Frame();
    }
    static std::uint64_t DrawCallsOfNextFrame() {
        const std::uint64_t before = Kernel::Graphics::GetCounters().draws;
        GameHarness::Frame();
        return Kernel::Graphics::GetCounters().draws - before;
    }
    static std::pair<int, int> At(const BoardScene& scene, int id) {
        const auto* at = dynamic_cast<const QXFramework::Position*>(scene.GetObject(id).get());
        return at ? std::pair{at->GetX(), at->GetY()} : std::pair{-9999, -9999};
    }
    static int Visible(const BoardScene& scene, int id) {
        const auto object = scene.GetObject(id);
        return object ? object->GetVisible() : -1;
    }

    int magmaSet = -1;
};

// The shake moves the board as the board's own shake does, offset for offset: (strength >> 3,
// strength >> 4) in a six-draw cycle that comes back to where it began, one weaker after each
// cycle. At strength 16 it lasts 96 draws; the 97th finds strength 0 and ends the mode unmoved.
TEST_F(MagicDrawEffect, TheShakeMovesTheBoardAsTheBoardsOwnShakeAndLastsNinetySixDrawsAtSixteen) {
    auto scene = EnterBoard();
    const auto& map = *scene->GetMain()->GetFieldMap();
    const auto moves = [&](const std::function<bool()>& running) {
        std::vector<std::pair<int, int>> out;
        for (int draw = 0; draw < 1000 && running(); ++draw) {
            const int x = map.GetX(), y = map.GetY();
            GameHarness::Frame();
            out.emplace_back(map.GetX() - x, map.GetY() - y);
        }
        return out;
    };
    Magic& m = Magic::GetInstance();
    for (const int strength : {16, 9, 40}) {
        SCOPED_TRACE(strength);
        const int x0 = map.GetX(), y0 = map.GetY();
        m.fxMode = 5;
        m.fxParam = strength;
        m.fxPhase = 0;
        const auto magic = moves([&] { return m.fxMode == 5; });
        EXPECT_EQ(map.GetX(), x0);
        EXPECT_EQ(map.GetY(), y0);

        scene->SetDrawHooks([](Behaviour::Ptr owner) { Game::BoardEffectStep(owner); }, nullptr, nullptr);
        Game::BoardEffectMode = {1, 0};
        Game::BoardEffectParam = strength;
        Game::BoardEffectTimer = 0;
        const auto board = moves([] { return Game::BoardEffectMode[0] == 1; });
        Game::BoardEffectMode = {0, 0};
        scene->SetDrawHooks([](Behaviour::Ptr owner) { Magic::GetInstance().DrawEffect(std::move(owner)); }, nullptr,
                            nullptr);
        EXPECT_EQ(magic, board);
        if (strength != 16) continue;
        ASSERT_EQ(magic.size(), 97u) << "96 draws, and the one that ends the mode";
        EXPECT_EQ(std::vector(magic.begin(), magic.begin() + 6),
                  (std::vector<std::pair<int, int>>{{-2, -1}, {0, 2}, {2, -1}, {2, -1}, {0, 2}, {-2, -1}}));
        EXPECT_EQ(magic.back(), (std::pair{0, 0}));
    }
}

// A shake cut short (the magic hook goes away after the cast) ends at once and takes the board
// back by what its unfinished cycle moved it, at every point of the cycle and of its strength.
TEST_F(MagicDrawEffect, AShakeEndedEarlyLeavesTheBoardWhereItBegan) {
    auto scene = EnterBoard();
    const auto& map = *scene->GetMain()->GetFieldMap();
    Magic& m = Magic::GetInstance();
    for (const int drawn : {1, 2, 3, 4, 5, 6, 7, 40, 95}) {
        SCOPED_TRACE(drawn);
        const int x0 = map.GetX(), y0 = map.GetY();
        m.fxMode = 5;
        m.fxParam = 16;
        m.fxPhase = 0;
        Draws(drawn);
        m.EndShake(*scene);
        EXPECT_EQ(m.fxMode, 0);
        EXPECT_EQ(std::pair(map.GetX(), map.GetY()), std::pair(x0, y0));
        Draws(6);
        EXPECT_EQ(std::pair(map.GetX(), map.GetY()), std::pair(x0, y0)) << "nothing shakes on";
    }
    // No shake running: the board and the other modes are left alone.
    const int x0 = map.GetX(), y0 = map.GetY();
    m.fxMode = 3;
    m.fxPhase = 2;
    m.fxParam = magmaSet;
    m.EndShake(*scene);
    EXPECT_EQ(m.fxMode, 3);
    EXPECT_EQ(m.fxParam, magmaSet);
    EXPECT_EQ(std::pair(map.GetX(), map.GetY()), std::pair(x0, y0));
    m.fxMode = 0;
}

// The movers take their objects toward their targets (or down and across) and hide those that
// arrive or leave the view; fxMode 7 has no branch and leaves everything as it is.
TEST_F(MagicDrawEffect, MoversMoveTheirObjectsAndHideThoseThatArriveOrLeave) {
    struct Case {
        std::string name;
        int id;
        std::pair<int, int> from;
        std::function<void(Magic&)> set;
        int draws;
        std::pair<int, int> to;
        int visible;
    };
    const std::vector<Case> cases = {
        {"fxMode 1 falls by its speed and hides below 128", 400, {0, 120},
         [](Magic& m) { m.fxMode = 1; m.pointX[0] = 5; }, 2, {-10, 130}, 0},
        {"fxMode 1 still above", 401, {0, 0}, [](Magic& m) { m.fxMode = 1; m.pointX[1] = 5; }, 2, {-10, 10}, 1},
        {"fxMode 4 phase 1 steps by its own step", 350, {0, 0},
         [](Magic& m) { m.fxMode = 4; m.fxPhase = 1; m.pointX[0] = 20; m.pointX[20] = 5; }, 2, {10, 0}, 1},
        {"fxMode 6 arrives and hides", 351, {0, 0}, [](Magic& m) { m.fxMode = 6; m.pointX[0] = 8; }, 3, {8, 0}, 0},
        {"fxMode 7 draws nothing", 350, {0, 0}, [](Magic& m) { m.fxMode = 7; m.pointX[0] = 8; }, 3, {0, 0}, 1},
        {"drawMode 1 drifts", 352, {0, 0}, [](Magic& m) { m.drawMode = 1; }, 2, {-8, 8}, 1},
        {"drawMode 3 arrives and hides", 350, {0, 0}, [](Magic& m) { m.drawMode = 3; m.pointX[0] = 16; }, 3, {16, 0}, 0},
        {"drawMode 6 falls and hides at 130", 430, {0, 122}, [](Magic& m) { m.drawMode = 6; m.fxPhase = 1; }, 3, {0, 130}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto scene = EnterBoard();
        scene->CreateMarkObject(c.id, 0, c.from.first, c.from.second, 1);
        c.set(Magic::GetInstance());
        Draws(c.draws);
        EXPECT_EQ(At(*scene, c.id), c.to);
        EXPECT_EQ(Visible(*scene, c.id), c.visible);
        Rest();
    }
    // fxMode 4 phase 1 records the arrival; fxMode 6 and drawMode 3 theirs.
    auto scene = EnterBoard();
    scene->CreateMarkObject(350, 0, 0, 0, 1);
    Magic& m = Magic::GetInstance();
    m.fxMode = 4;
    m.fxPhase = 1;
    m.pointX[0] = 10;
    m.pointX[20] = 5;
    Draws(3);
    EXPECT_EQ(m.pointY[20], -1);
    EXPECT_EQ(Visible(*scene, 350), 1) << "fxMode 4 hides nothing";
}

// fxMode 7 has no branch: a frame draws what a frame without effects draws. The line modes draw
// their lines, and fxMode 8 its icons, one a record, made afresh every draw.
TEST_F(MagicDrawEffect, FxModeSevenDrawsNothingWhileTheLineModesDrawTheirLines) {
    auto scene = EnterBoard();
    Magic& m = Magic::GetInstance();
    m.lineCount = 4;
    for (int k = 0; k < 4; ++k)
        m.lines[std::size_t(k)] = {0x50000000, -100, k * 4, 100, k * 4, 200, 200, 200, 200, 200, 200};
    GameHarness::Frame();
    const std::uint64_t plain = DrawCallsOfNextFrame();
    m.fxMode = 7;
    EXPECT_EQ(DrawCallsOfNextFrame(), plain);
    m.fxMode = 0;
    m.drawMode = 8;
    EXPECT_GT(DrawCallsOfNextFrame(), plain) << "drawMode 8 draws the lines";
    m.drawMode = 0;
    m.fxMode = 2;
    m.fxParam = magmaSet;
    EXPECT_GT(DrawCallsOfNextFrame(), plain) << "fxMode 2 draws the lines";

    // fxMode 8: each icon record with a mark adds an icon that draws once, every draw.
    m.fxMode = 8;
    m.icons[1][Magic::kIconMark] = 3;
    m.icons[3][Magic::kIconMark] = 5;
    m.icons[3][Magic::kIconX] = 40;
    const std::uint64_t icons = DrawCallsOfNextFrame();
    EXPECT_GT(icons, plain);
    EXPECT_EQ(DrawCallsOfNextFrame(), icons) << "the icons of the last draw are gone";
    m.icons[3][Magic::kIconMark] = 0;
    EXPECT_LT(DrawCallsOfNextFrame(), icons);
}

// A falling bomb (drawMode 2) playing animation 3 never bursts while its y is at most 0 and always
// once it is past 47; one playing animation 2 never while its y is at most -47 and always once it
// is past 0. The burst hides the bomb, starts the shake and puts the blast (animation 5) under
// id + 10.
TEST_F(MagicDrawEffect, AFallingBombBurstsOnlyPastItsThreshold) {
    struct Case {
        int sequence;
        int yAfterFall;
        bool bursts;
    };
    const std::vector<Case> cases = {{3, 0, false}, {3, 48, true}, {2, -47, false}, {2, 1, true}};
    auto scene = EnterBoard();
    Magic& m = Magic::GetInstance();
    for (const Case& c : cases)
        for (unsigned seed = 1; seed <= 200; ++seed) {
            SCOPED_TRACE(testing::Message() << "animation " << c.sequence << " y " << c.yAfterFall << " seed " << seed);
            scene->RemoveObject(360);
            ASSERT_TRUE(scene->CreateSpriteObjectAt(350, magmaSet, c.sequence, 0, c.yAfterFall - 4, 0x1111));
            m.fxMode = 0;
            m.drawMode = 2;
            std::srand(seed);
            GameHarness::Frame();
            m.drawMode = 0;
            EXPECT_EQ(m.fxMode == 5, c.bursts);
            EXPECT_EQ(Visible(*scene, 350) == 0, c.bursts);
            const auto* blast = dynamic_cast<const QXFramework::S2DObject*>(scene->GetObject(360).get());
            EXPECT_EQ(blast != nullptr, c.bursts);
            if (blast) {
                EXPECT_EQ(blast->GetSequence(), 5);
            }
            if (HasFailure()) return;
        }
}

// The spawners fill their own slots from their sets, at most one new object a draw: fxMode 2's
// sparks (animation 1 rising 8), drawMode 4's snow in 400-439 with speeds 4-6 and, once fxParam is
// set, its sparkles in 390-394 until 90 draws end the mode; drawMode 7's sparks near the visible
// rocks. fxMode 3 walks its sparks from 350 and stops at the first id that is missing.
TEST_F(MagicDrawEffect, SpawnersFillTheirSlotsOneADrawAndTheSlowSparksStopAtAGap) {
    auto scene = EnterBoard();
    Magic& m = Magic::GetInstance();
    const auto count = [&](int first, int last) {
        int n = 0;
        for (int id = first; id <= last; ++id)
            n += scene->GetObject(id) != nullptr;
        return n;
    };
    std::srand(7);
    m.fxMode = 2;
    m.fxParam = magmaSet;
    for (int draw = 0, before = 0; draw < 120; ++draw) {
        GameHarness::Frame();
        const int now = count(350, 359);
        EXPECT_LE(now - before, 1);
        before = now;
    }
    EXPECT_GT(count(350, 359), 0);
    Rest();
    for (int id = 350; id <= 359; ++id)
        scene->RemoveObject(id);

    // The snow and the rock sparks come from the last set: the Ice set with its flakes and sparks.
    scene->LoadSpriteAnimes({GameWork::Item::EffectPath("EFFECT32_01.spranm")});
    m.drawMode = 4;
    Draws(10);
    EXPECT_EQ(count(400, 439), 10);
    for (int k = 0; k < 10; ++k) {
        EXPECT_GE(m.pointX[std::size_t(k)], 4);
        EXPECT_LE(m.pointX[std::size_t(k)], 6);
    }
    EXPECT_EQ(count(390, 394), 0) << "no sparkles while fxParam is 0";
    m.fxParam = 1;
    Draws(89);
    EXPECT_EQ(m.drawMode, 4);
    EXPECT_GT(count(390, 394), 0);
    GameHarness::Frame();
    EXPECT_EQ(m.drawMode, 0) << "the 90th draw after fxParam was set ends the snow";
    Rest();
    for (int id = 390; id <= 449; ++id)
        scene->RemoveObject(id);

    scene->CreateMarkObject(350, 0, 0, 0, 1);
    scene->CreateMarkObject(351, 0, 100, 20, 1);
    m.drawMode = 7;
    std::srand(3);
    int sparks = 0;
    for (int draw = 0; draw < 200; ++draw) {
        GameHarness::Frame();
        for (int g = 0; g < 2; ++g)
            for (int id = 370 + 10 * g; id <= 379 + 10 * g; ++id)
                if (scene->GetObject(id)) {
                    ++sparks;
                    const auto [x, y] = At(*scene, id);
                    const auto [rx, ry] = At(*scene, 350 + g);
                    EXPECT_LE(std::abs(x - rx), 24) << id;
                    EXPECT_GE(y - ry, 16) << id;
                    EXPECT_LE(y - ry, 31) << id;
                }
        EXPECT_EQ(count(390, 399), 0) << "no sparks for the missing third rock";
    }
    EXPECT_GT(sparks, 0);
    Rest();

    for (int id : {350, 351, 353})
        scene->CreateMarkObject(id, 0, 0, 0, 1);
    m.fxMode = 3;
    m.fxPhase = 1;
    GameHarness::Frame();
    EXPECT_EQ(At(*scene, 350), (std::pair{0, -2}));
    EXPECT_EQ(At(*scene, 351), (std::pair{0, -2}));
    EXPECT_EQ(At(*scene, 353), (std::pair{0, 0})) << "the walk stopped at the missing 352";
}

// drawMode 5: for Telekinesis the real piece goes to the board map's position plus the flight less
// the lift origin, with its status icons; for any other spell the piece is hidden and a one-draw
// Magic::Sprite draws it at the flight's place, tint, scale and angle, and puts it back.
TEST_F(MagicDrawEffect, APieceInFlightIsTheRealPieceForTelekinesisAndASpriteOtherwise) {
    auto scene = EnterBoard();
    QXFramework::Main* main = scene->GetMain();
    auto piece = QXFramework::CreateObject<DrawProbe>();
    piece->SetPosition(5, 6);
    main->AddMainObject(piece, 1, 3);
    Magic& m = Magic::GetInstance();
    m.InitFlyPiece(1);
    m.flyPiece[Magic::kFlyX] = 30;
    m.flyPiece[Magic::kFlyY] = 40;
    m.flyPiece[Magic::kFlyRed] = 255;
    m.flyPiece[Magic::kFlyScaleX] = 8192;
    m.flyPiece[Magic::kFlyAngle] = 90 * 4096;
    m.castMagic = 12;
    m.drawMode = 5;
    GameHarness::Frame();
    piece->draws.clear();
    GameHarness::Frame();
    EXPECT_EQ(piece->draws, (std::vector<DrawProbe::Drawn>{{30, 40, 0xFF8080FFu, 2.0f, 1.0f, 90.0f}}));
    EXPECT_EQ(piece->GetVisible(), 0);
    EXPECT_EQ((std::vector<float>{float(piece->GetX()), float(piece->GetY()), piece->GetRotation(), piece->GetScaleX()}),
              (std::vector<float>{5, 6, 0, 1})) << "the piece is put back after the sprite";
    for (const auto& order : main->GetObjects2D())
        EXPECT_EQ(dynamic_cast<Magic::Sprite*>(order->object.get()), nullptr) << "a sprite lasts one draw";

    const auto mark = QXFramework::CreateObject<DrawProbe>();
    main->AddMainObject(mark, 1 * 8 + 10, 3);
    piece->SetVisible(1);
    Game::LiftOrigin = {10, 25};
    m.castMagic = 24;
    piece->draws.clear();
    GameHarness::Frame();
    const auto& map = *main->GetFieldMap();
    const std::pair<int, int> to{map.GetX() + 30 - 10, map.GetY() + 40 - 25};
    EXPECT_EQ((std::pair{piece->GetX(), piece->GetY()}), to);
    const auto [ox, oy] = Game::GetStatusIconOffset(1, 0);
    EXPECT_EQ((std::pair{mark->GetX(), mark->GetY()}), (std::pair{to.first + ox, to.second + oy}));
    EXPECT_EQ(piece->GetVisible(), 1) << "the real piece draws itself";
    Game::LiftOrigin = {};
}

} // namespace MagicDrawEffectTestLocal
