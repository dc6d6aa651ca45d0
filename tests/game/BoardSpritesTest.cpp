// The board's sprites in the running board mode: the rebuild of the board sprites with its cell
// edits, the status icons around a piece and the damage digits.
#include "game/BoardModeFixture.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "game/map/BoardMap.h"
#include "game/mode/FieldResources.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/pieces/PieceStarters.h"
#include "game/sprites/CoDispDamage.h"
#include "game/sprites/CoEntryStatusObject.h"
#include "game/sprites/CoInitSprite.h"
#include "game/sprites/StatusIconOffset.h"
#include "graphics/board/MapObjectTable.h"
#include "framework/display/S2DObject.h"

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

namespace BoardSpritesTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;
using Sprite = std::shared_ptr<QXFramework::S2DObject>;

// Boards 0, 11, 23 and 25 are loaded by the tests of this fixture. It copies the globals for the
// loaded map and its owner in its constructor, before a test body runs, and writes them back in
// its destructor, so that one test's map does not carry over into the next.
class BoardSpritesTest : public BoardModeTest {
protected:
    BoardSpritesTest() : m_map(Game::LoadedMapId), m_owner(Game::MapOwner) {}
    ~BoardSpritesTest() override {
        Game::LoadedMapId = m_map;
        Game::MapOwner = m_owner;
    }
    // A board scene with the fixed sprite sets in front, as the turn cycle has them, showing `map`.
    std::shared_ptr<BoardScene> EnterScene(int map) {
        auto scene = BoardScene::Idle();
        // The scene has to be entered before sprite sets and map are added to it. The check is an
        // EXPECT because gtest's ASSERT macros return nothing and cannot stand in a function that
        // returns a value; after a failure the helper goes on.
        EXPECT_NE(Enter(scene), nullptr);
        const auto& sets = Game::GetFieldResources().roadSprites;
        scene->AddSpriteAnimes(QXFramework::Behaviour::SpriteAnimeList(sets.begin(), sets.end()));
        scene->ReadMap(map);
        return scene;
    }
    // Null comes back for an unused id and also for an object that is not an S2DObject, so one
    // null check covers both cases.
    static Sprite SpriteOf(BoardScene& scene, int id) {
        return std::dynamic_pointer_cast<QXFramework::S2DObject>(scene.GetObject(id));
    }
    // False covers a missing object as well as a hidden one. A test that has to tell the two apart
    // checks GetObject for null first.
    static bool Shown(BoardScene& scene, int id) {
        auto sprite = scene.GetObject(id);
        return sprite && sprite->GetVisible() != 0;
    }
    // The depth is the stack size taken before the coroutine was started, so its end is the return
    // to that size, whatever lies below it. The budget is the number of frames the watchdog
    // allows.
    static void RunUntilDone(BoardScene& scene, std::size_t depth, int budget = 100) {
        TestSupport::FrameWatchdog().RunUntil([&] { return scene.GetCoroutines().Size() <= depth; }, budget,
                                              "the board coroutine to end");
    }

private:
    std::int32_t m_map;
    // Held weakly, so saving the owner does not keep a finished scene alive. If it is gone by the
    // time of the restore, an expired pointer is put back.
    std::weak_ptr<QXFramework::Behaviour> m_owner;
};

TEST_F(BoardSpritesTest, DamageDigitsHaveTheirSequencesAndOffsetsAndZeroIsOneSprite) {
    UseRecord(BoardRecord().Human(4));
    auto scene = EnterScene(0);
    struct Row {
        int value;
        std::vector<std::tuple<int, int, int>> digits; // sprite id, sequence, x
    };
    // The lowest digit has the lowest id and the largest x: 42 puts 2 in sprite 496 at 5 and 4 in
    // sprite 497 at -5. A zero inside a number uses sequence 0, as in 305, but a value of zero
    // uses sequence 10. Five digits are cut to 9999, and -3 shows as zero does.
    const std::vector<Row> rows{
        {0, {{496, 10, 0}}},
        {7, {{496, 7, 0}}},
        {42, {{496, 2, 5}, {497, 4, -5}}},
        {305, {{496, 5, 9}, {497, 0, 0}, {498, 3, -9}}},
        {1234, {{496, 4, 14}, {497, 3, 5}, {498, 2, -5}, {499, 1, -14}}},
        {12345, {{496, 9, 14}, {497, 9, 5}, {498, 9, -5}, {499, 9, -14}}},
        {-3, {{496, 10, 0}}},
    };
    for (const Row& row : rows) {
        // A finished value leaves its sprites behind, hidden, under these ids. Without the removal
        // -3 would still find the four sprites of 12345.
        for (int id = 496; id < 500; ++id)
            scene->RemoveObject(id);
        const std::size_t depth = scene->GetCoroutines().Size();
        EXPECT_TRUE(scene->DispDamage(row.value)) << row.value;
        // The starter puts the coroutine on the stack; the frame then runs its first step, after
        // which the digit sprites exist and stand in place.
        GameHarness::Frame();
        std::vector<std::tuple<int, int, int>> seen;
        for (int id = 496; id < 500; ++id)
            if (Sprite s = SpriteOf(*scene, id)) seen.emplace_back(id, s->GetSequence(), s->GetX());
        EXPECT_EQ(seen, row.digits) << row.value;
        for (const auto& [id, sequence, x] : seen)
            EXPECT_EQ(SpriteOf(*scene, id)->GetY(), -32) << row.value;
        // Each value is played to its end, so no older coroutine still works on sprites 496 to 499
        // when the next value starts.
        RunUntilDone(*scene, depth);
    }
}

// The checked points fit one constant step per phase: up by 1/16 a frame to 20/16 = 1.25, down by
// 1/16 for four frames to 1.0, a hold of 20 frames, then down by 1/4 through 0.75, 0.5 and 0.25 to
// 0. That makes 20 + 4 + 20 + 4 = 48 frames, indexes 0 to 47.
TEST_F(BoardSpritesTest, DamageDigitsSwellSettleStayAndShrinkAwayIn48Frames) {
    UseRecord(BoardRecord().Human(4));
    auto scene = EnterScene(0);
    const std::size_t depth = scene->GetCoroutines().Size();
    scene->DispDamage(56);
    std::vector<float> scales;
    std::vector<bool> tensFollow;
    // The limit of 60 lies above the expected 48, so a coroutine that runs too long ends in the
    // size check below and not in an endless loop.
    for (int frame = 0; frame < 60 && scene->GetCoroutines().Size() > depth; ++frame) {
        GameHarness::Frame();
        Sprite ones = SpriteOf(*scene, 496);
        Sprite tens = SpriteOf(*scene, 497);
        ASSERT_TRUE(ones && tens);
        // A hidden sprite is noted as -1, which is no scale of the animation, so entry 47 proves
        // that the sprite was hidden and not just scaled to zero.
        scales.push_back(ones->GetVisible() ? ones->GetScaleX() : -1.0f);
        tensFollow.push_back(tens->GetScaleX() == ones->GetScaleX() && tens->GetScaleY() == ones->GetScaleX());
    }
    ASSERT_EQ(scales.size(), 48u) << "the digits live 48 frames";
    EXPECT_FLOAT_EQ(scales[0], 1.0f / 16);
    EXPECT_FLOAT_EQ(scales[19], 1.25f) << "20 frames of swelling";
    EXPECT_FLOAT_EQ(scales[23], 1.0f) << "4 frames of settling";
    EXPECT_FLOAT_EQ(scales[43], 1.0f) << "20 frames unchanged";
    EXPECT_FLOAT_EQ(scales[44], 0.75f);
    EXPECT_EQ(scales[47], -1.0f) << "shrunk to nothing and hidden";
    EXPECT_EQ(std::count(tensFollow.begin(), tensFollow.end(), false), 0);
    EXPECT_FALSE(Shown(*scene, 496));
    EXPECT_FALSE(Shown(*scene, 497));
}

TEST_F(BoardSpritesTest, StatusIconsStandAtTheLayoutFourFramesApartAndOnlyWhereThePieceIsShown) {
    UseRecord(BoardRecord().Human(4).Human(4));
    auto scene = EnterScene(0);
    GameWork::PlayerParam& pp = GameWork::GetPlayerParam(1);
    // Entries 2, 4 and 9 are expected back as icon sequences 0, 2 and 7: the status index less
    // two.
    pp.p.status[2] = pp.p.status[4] = pp.p.status[9] = 1;
    // The icons take their place from the piece, so it has to be on the board before they are
    // started. Main keeps it under the player's number, here 1.
    Game::PlayerObject(*scene, 1, Game::CoPlayerObject::kOrdinaryPose, 0);
    auto* piece = dynamic_cast<QXFramework::Position*>(scene->GetMain()->GetObject(1).get());
    ASSERT_NE(piece, nullptr);
    const int px = piece->GetX();
    const int py = piece->GetY();

    const std::size_t depth = scene->GetCoroutines().Size();
    std::vector<int> shownPerFrame{0};
    EXPECT_TRUE(scene->EntryStatusObject(1));
    const auto count = [&] {
        int n = 0;
        for (int id = 18; id < 26; ++id)
            n += Shown(*scene, id);
        return n;
    };
    // This count is taken before a frame has run. The starter runs the first step itself, so one
    // icon is already there.
    shownPerFrame[0] = count();
    while (scene->GetCoroutines().Size() > depth && shownPerFrame.size() < 20) {
        GameHarness::Frame();
        shownPerFrame.push_back(count());
    }
    // One entry stands for the call and one for each frame after it. The icons come at entries 0,
    // 4 and 8, and the coroutine ends with the last of them.
    EXPECT_EQ(shownPerFrame, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 3}));
    const std::vector<std::tuple<int, int, int>> expected{{0, -16, -32}, {2, 0, -32}, {7, 16, -32}};
    for (int order = 0; order < 3; ++order) {
        Sprite icon = SpriteOf(*scene, 18 + order);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(std::make_tuple(icon->GetSequence(), icon->GetX() - px, icon->GetY() - py),
                  expected[std::size_t(order)])
            << order;
        EXPECT_EQ(scene->GetMain()->GetObjectPriority(icon), 5) << "not the current player";
        // Effects placed at the icons find them there.
        EXPECT_EQ(Game::GetStatusIconOffset(1, order), std::make_pair(icon->GetX() - px, icon->GetY() - py))
            << order;
    }
    EXPECT_EQ(Game::GetStatusIconOffset(1, 3), std::make_pair(0, 0)) << "no fourth icon";
    EXPECT_EQ(Game::GetStatusIconOffset(0, 0), std::make_pair(0, 0)) << "a player without icons";

    // In a battle, on another map or taken by the UFO: the old icons go and none come.
    const std::vector<std::function<void(GameWork::PlayerParam&)>> away{
        [](GameWork::PlayerParam& p) { p.battle = 1; },
        [](GameWork::PlayerParam& p) { p.p.map = 7; },
        [](GameWork::PlayerParam& p) { p.ufo = 1; },
    };
    for (std::size_t i = 0; i < away.size(); ++i) {
        // Each round brings the three icons back first, so that the count of zero below is due to
        // the changed field and not left over from the round before.
        scene->EntryStatusObject(1);
        RunUntilDone(*scene, depth);
        ASSERT_EQ(count(), 3) << i;
        GameWork::PlayerParam saved = pp;
        away[i](pp);
        // No frame runs between the call and the count, so the old icons have to go within the
        // call itself.
        EXPECT_FALSE(scene->EntryStatusObject(1)) << i;
        EXPECT_EQ(count(), 0) << i;
        // The fields are put back so that each condition is tried alone; with battle still 1, the
        // rounds for the map and the UFO would prove nothing.
        pp.battle = saved.battle;
        pp.p.map = saved.p.map;
        pp.ufo = saved.ufo;
    }
}

// The arguments are the number of icons and the place of one among them. The values fit centred
// rows, 16 apart both ways: of 8 icons the first is at -24, the left end of a row of four, and the
// last stands alone at -64; of 7, icon 4 starts a second row of three at -16.
TEST_F(BoardSpritesTest, TheIconLayoutHasARowPerCount) {
    using Game::CoEntryStatusObject;
    EXPECT_EQ(CoEntryStatusObject::IconOffset(1, 0), std::make_pair(0, -32));
    EXPECT_EQ(CoEntryStatusObject::IconOffset(4, 3), std::make_pair(0, -48));
    EXPECT_EQ(CoEntryStatusObject::IconOffset(5, 3), std::make_pair(-8, -48));
    EXPECT_EQ(CoEntryStatusObject::IconOffset(7, 4), std::make_pair(-16, -48));
    EXPECT_EQ(CoEntryStatusObject::IconOffset(8, 7), std::make_pair(0, -64));
    EXPECT_EQ(CoEntryStatusObject::IconOffset(8, 0), std::make_pair(-24, -32));
}

// The loaded grid's cells, put back when the test ends (the map stays installed for later tests).
class CellsScope {
public:
    // The board holds a pointer to the live cells, so copying it copies no cells; the vector takes
    // the real copy. The guard has to be made before a test edits a cell, or the edit would be
    // saved too.
    explicit CellsScope(const Game::BoardCells& board)
        : m_board(board), m_saved(board.cells, board.cells + board.columns * board.rows) {}
    // This writes into the live grid, so the guard has to end while that grid is still loaded. The
    // tests declare it after the scene, and locals are destroyed in reverse order.
    ~CellsScope() { std::copy(m_saved.begin(), m_saved.end(), m_board.cells); }
    CellsScope(const CellsScope&) = delete;
    CellsScope& operator=(const CellsScope&) = delete;

private:
    Game::BoardCells m_board;
    std::vector<std::uint16_t> m_saved;
};

TEST_F(BoardSpritesTest, TheRebuildPlacesRocksDarknessBlockadesAndGatesAndEditsTheirCells) {
    UseRecord(BoardRecord().Human(4).Story(1));
    auto scene = EnterScene(0);
    const Game::BoardCells board = Game::LoadedBoardCells(scene->GetMain());
    ASSERT_TRUE(board.Valid());
    CellsScope cells(board);
    GameWork::WorldRecord& world = GameWork::World();
    world.rocks[0] = {};
    world.rocks[0].cx = 20;
    world.rocks[0].cy = 30;
    world.rocks[1].cx = 21;
    world.rocks[1].cy = 31;
    world.rocks[1].turn = 0x100;
    world.rocks[2].cx = 22;
    world.rocks[2].cy = 32;
    world.rocks[2].map = 7;
    world.turn.dark = 1;
    // Around the blockade at (45, 63): two road cells then a square to the right, a square right
    // next to it on the left, a road running into a gap below and nothing above.
    const std::vector<std::tuple<int, int, int>> fixture{
        {46, 63, 1}, {47, 63, 4}, {48, 63, 20}, {49, 63, 1}, {44, 63, 15}, {43, 63, 1},
        {45, 64, 3}, {45, 65, 0}, {45, 66, 1},  {45, 62, 0}, {45, 61, 1}};
    // The kinds are set before the rebuild, which reads them to decide how far each road is
    // cleared.
    for (const auto& [c, r, kind] : fixture)
        board.Set(c, r, std::uint16_t(kind));

    EXPECT_FALSE(Game::InitSprite(*scene));

    // Rocks: sprite 6 + record, raised 8 above the square, palette row 3 while turn bits 8-15 are set.
    Sprite rock0 = SpriteOf(*scene, 6);
    Sprite rock1 = SpriteOf(*scene, 7);
    ASSERT_TRUE(rock0 && rock1);
    // Cell (20, 30) gives x = 20 * 24 - 148 = 332 and y = 30 * 24 - 108 - 8 = 604.
    EXPECT_EQ(std::make_tuple(rock0->GetX(), rock0->GetY(), rock0->GetSequence()), std::make_tuple(332, 604, 0));
    EXPECT_EQ(rock0->GetPaletteBank(), 0);
    EXPECT_EQ(rock1->GetPaletteBank(), 3);
    EXPECT_EQ(scene->GetObject(8), nullptr) << "a rock of another map";
    // Darkness.
    for (int id = 42; id < 46; ++id)
        ASSERT_NE(SpriteOf(*scene, id), nullptr) << id;
    EXPECT_EQ(SpriteOf(*scene, 43)->GetSequence(), 1);
    EXPECT_EQ(std::make_tuple(SpriteOf(*scene, 44)->GetX(), SpriteOf(*scene, 44)->GetScaleX()),
              std::make_tuple(-160, 2.0f));
    EXPECT_EQ(std::make_tuple(SpriteOf(*scene, 45)->GetX(), SpriteOf(*scene, 45)->GetScaleY()),
              std::make_tuple(160, 1.0f));
    // The story-1 blockade of the main board and its roads.
    Sprite blockade = SpriteOf(*scene, 108);
    ASSERT_NE(blockade, nullptr);
    EXPECT_EQ(std::make_tuple(blockade->GetX(), blockade->GetY(), blockade->GetSequence()),
              std::make_tuple(45 * 24 - 148, 63 * 24 - 116, 1));
    // Clearing runs outwards from the blockade until a square or an empty cell stops it. To the
    // right 46 and 47 go and kind 20 at 48 stays; to the left the square at 44 stops it at once;
    // below, 64 goes and the gap at 65 spares 66; above, the gap at 62 spares 61. The blockade's
    // own cell becomes 57.
    const std::vector<std::tuple<int, int, int>> after{
        {45, 63, 57}, {46, 63, 0}, {47, 63, 0}, {48, 63, 20}, {49, 63, 1}, {44, 63, 15}, {43, 63, 1},
        {45, 64, 0},  {45, 65, 0}, {45, 66, 1}, {45, 62, 0},  {45, 61, 1}};
    for (const auto& [c, r, kind] : after)
        EXPECT_EQ(board.At(c, r), kind) << c << "," << r;
    // Gates at story 1: the southern gate is shut, the castle gate is open, the others closed.
    EXPECT_EQ(board.At(80, 108), 204);
    EXPECT_EQ(SpriteOf(*scene, 105)->GetSequence(), 11);
    EXPECT_EQ(board.At(54, 35), 13);
    EXPECT_EQ(board.At(10, 63), 10);
    EXPECT_EQ(scene->GetObject(115), nullptr);
    // The full rebuild also shows the pieces; this one leaves them to the fade-in.
    EXPECT_EQ(scene->GetMain()->GetObject(0), nullptr);
}

TEST_F(BoardSpritesTest, TheGatesFollowTheStory) {
    struct Row {
        int story, event, day, hellX, hellY;
        std::vector<std::tuple<int, int, int>> cells;
        std::vector<std::pair<int, int>> sprites; // id, sequence
        std::vector<int> absent;
    };
    // Pairs of rows differ in one field to show what decides: day 3 or 5 for the castle gate at
    // (54, 35), event 1 or 0 for (10, 63), and a column of 30 or 0 for hell. The last row keeps
    // hellY at 40, so a zero column is enough to leave hell out. Sprites 106 and 107 serve both
    // the castle gate and hell.
    const std::vector<Row> rows{
        {4, 1, 3, 0, 0, {{54, 35, 212}, {80, 108, 204}, {10, 63, 10}}, {{106, 12}, {107, 13}, {105, 11}}, {115}},
        {4, 1, 5, 0, 0, {{54, 35, 13}}, {{105, 11}}, {106, 107}},
        {6, 1, 0, 0, 0, {{10, 63, 251}}, {{115, 2}, {116, 7}}, {}},
        {6, 0, 0, 0, 0, {{10, 63, 10}}, {}, {115, 116}},
        {10, 0, 0, 30, 40, {{80, 108, 13}, {10, 63, 251}, {30, 40, 192}}, {{106, 6}, {107, 15}}, {105}},
        {10, 0, 0, 0, 40, {{80, 108, 13}}, {}, {105, 106, 107}},
    };
    for (const Row& row : rows) {
        UseRecord(BoardRecord().Human(4).Story(row.story));
        GameWork::World().turn.event = row.event;
        GameWork::World().turn.day = row.day;
        GameWork::World().turn.hell_cx = row.hellX;
        GameWork::World().turn.hell_cy = row.hellY;
        {
            // The block ends before LeaveBoard, so the guard puts the cells back while the board
            // is still up. It also does so when an ASSERT leaves the test early.
            auto scene = EnterScene(0);
            const Game::BoardCells board = Game::LoadedBoardCells(scene->GetMain());
            CellsScope cells(board);
            EXPECT_FALSE(Game::InitSprite(*scene));
            for (const auto& [c, r, kind] : row.cells)
                EXPECT_EQ(board.At(c, r), kind) << row.story << " at " << c << "," << r;
            for (const auto& [id, sequence] : row.sprites) {
                Sprite s = SpriteOf(*scene, id);
                ASSERT_NE(s, nullptr) << row.story << " sprite " << id;
                EXPECT_EQ(s->GetSequence(), sequence) << row.story << " sprite " << id;
            }
            for (int id : row.absent)
                EXPECT_EQ(scene->GetObject(id), nullptr) << row.story << " sprite " << id;
        }
        LeaveBoard();
    }
}

TEST_F(BoardSpritesTest, StoryHidesObjectsOfSideMapsAndGuardiansStandOnTheirVillages) {
    struct Row {
        int map, story, event, entry;
        bool hidden;
    };
    // Each map has rows on both sides of its turning point: the object of map 11 is gone at story
    // 3 once the event is 3, that of map 23 at story 7 once it is 2. Map 25 hides its object at
    // story 8 with event 0 and shows it again from event 1.
    const std::vector<Row> rows{{11, 4, 0, 8, true},  {11, 3, 3, 8, true},  {11, 3, 0, 8, false},
                                {23, 8, 0, 0, true},  {23, 7, 2, 0, true},  {23, 7, 1, 0, false},
                                {25, 8, 0, 0, true},  {25, 8, 1, 0, false}, {25, 9, 0, 0, false}};
    for (const Row& row : rows) {
        UseRecord(BoardRecord().Human(4).Story(row.story));
        GameWork::World().turn.event = row.event;
        auto scene = EnterScene(row.map);
        ASSERT_GT(QX2D::MapObjectTable(row.map).size(), std::size_t(row.entry)) << row.map;
        EXPECT_FALSE(Game::InitSprite(*scene));
        // The sprite has to exist in the hidden rows too; otherwise a missing one would pass as
        // hidden in the next check.
        ASSERT_NE(scene->GetObject(117 + row.entry), nullptr) << row.map;
        EXPECT_EQ(!Shown(*scene, 117 + row.entry), row.hidden)
            << "map " << row.map << " story " << row.story << " event " << row.event;
        LeaveBoard();
    }

    // Villages of the main board: sprite 117 + entry; owner 5 always, owner 6 only at story 6, put
    // their guardian (fighter n + 4) on the village.
    for (const int story : {5, 6}) {
        UseRecord(BoardRecord().Human(4).Story(story));
        // Owner 5 goes with enemies[0] and sprite 50, owner 6 with enemies[1] and sprite 51. Both
        // are set for both stories, so the story alone decides whether sprite 51 shows.
        GameWork::World().villages[0].owner = 5;
        GameWork::World().villages[0].lv = 2;
        GameWork::World().villages[1].owner = 6;
        // Guardians are rank-1 monsters.
        GameWork::World().enemies[0].m_param.rank = 1;
        GameWork::World().enemies[1].m_param.rank = 1;
        auto scene = EnterScene(0);
        EXPECT_FALSE(Game::InitSprite(*scene));
        // For the main board the table is chosen by the season, not by map number 0. Sprite ids
        // count from 117 by the index in this table.
        const auto& entries = QX2D::MapObjectTable(GameWork::World().turn.season);
        std::vector<int> villageEntries;
        // Village records follow the order of the entries of kind 1, so villages[0] belongs to the
        // first one found here, whatever its index in the table.
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].kind == 1) villageEntries.push_back(int(i));
        ASSERT_GE(villageEntries.size(), 2u);
        const QX2D::MapObjectEntry& first = entries[std::size_t(villageEntries[0])];
        Sprite sign = SpriteOf(*scene, 117 + villageEntries[0]);
        ASSERT_NE(sign, nullptr);
        EXPECT_EQ(sign->GetSequence(), 2 + first.anime);
        EXPECT_EQ(std::make_pair(sign->GetX(), sign->GetY()), std::make_pair(first.x * 24 - 148, first.y * 24 - 108));
        EXPECT_TRUE(Shown(*scene, 50)) << "owner 5's guardian";
        // The rebuild also writes the village's cell into the guardian's own record, not just into
        // its sprite.
        EXPECT_EQ(GameWork::World().enemies[0].m_param.p.cx, unsigned(first.x));
        EXPECT_EQ(Shown(*scene, 51), story == 6) << "owner 6's guardian at story " << story;
        LeaveBoard();
    }
}

} // namespace BoardSpritesTestLocal
