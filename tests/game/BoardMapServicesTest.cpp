// The board map services in the running board mode: loading and keeping the map, the loader
// thread, rock blocks on the loaded map, the companions' trails through the per-frame update and
// the village table of a new game.
#include "game/TurnCycleFixture.h"

#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Position.h"
#include "game/map/BoardMap.h"
#include "game/map/ReadMapRequest.h"
#include "game/mode/FieldResources.h"
#include "game/rules/BoardAreas.h"
#include "game/rules/DestinationSearch.h"
#include "game/rules/DirectionTable.h"
#include "graphics/board/FieldMap.h"
#include "graphics/board/FieldMapStore.h"
#include "graphics/board/MapObjectTable.h"
#include "kernel/file/CFile.h"
#include "support/BoardGame.h"
#include "support/ChangedFiles.h"
#include "support/FrameWatchdog.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace BoardMapServicesTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;

// The loaded map id and its owner are the program's; each test puts them back.
class MapStateScope {
public:
    MapStateScope() : m_map(Game::LoadedMapId), m_owner(Game::MapOwner) {}
    ~MapStateScope() {
        Game::LoadedMapId = m_map;
        Game::MapOwner = m_owner;
        Game::CompanionTrail = {};
    }
    MapStateScope(const MapStateScope&) = delete;
    MapStateScope& operator=(const MapStateScope&) = delete;

private:
    std::int32_t m_map;
    std::weak_ptr<QXFramework::Behaviour> m_owner;
};

class BoardMapServicesTest : public BoardModeTest {
protected:
    // A board scene with the fixed sprite sets in front, as the turn cycle has them.
    std::shared_ptr<BoardScene> EnterScene() {
        auto scene = BoardScene::Idle();
        EXPECT_NE(Enter(scene), nullptr);
        const auto& sets = Game::GetFieldResources().roadSprites;
        scene->AddSpriteAnimes(QXFramework::Behaviour::SpriteAnimeList(sets.begin(), sets.end()));
        return scene;
    }
    static bool Registered(const QXFramework::Main& main,
                           const std::shared_ptr<QXFramework::Object>& object) {
        for (const auto& order : main.GetObjects2D())
            if (order && order->object == object) return true;
        return false;
    }
    MapStateScope mapState;
};

TEST_F(BoardMapServicesTest, ReadingTheShownMapChangesNothingAndANewMapReplacesTheOld) {
    UseRecord(BoardRecord().Human(4).Computer());
    auto scene = EnterScene();
    QXFramework::Main& main = *scene->GetMain();
    scene->ReadMap(0);
    auto first = std::dynamic_pointer_cast<QX2D::FieldMap>(main.GetFieldMap());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Kind(), GameWork::World().turn.season);
    EXPECT_EQ(Game::LoadedMapId, 0);
    const auto sprites = scene->GetSpriteAnimes();
    ASSERT_GT(sprites.size(), 8u) << "the map's sprite layers follow the 8 fixed sets";
    const std::size_t objects = main.GetObjects2D().size();

    scene->ReadMap(0);
    EXPECT_EQ(main.GetFieldMap(), first);
    EXPECT_EQ(scene->GetSpriteAnimes(), sprites);
    EXPECT_EQ(main.GetObjects2D().size(), objects);

    // Another map: the old map's objects leave Main, the new one's come, the layers are replaced.
    const auto oldObjects = first->GetDisplayObjects();
    scene->ReadMap(5);
    auto fifth = std::dynamic_pointer_cast<QX2D::FieldMap>(main.GetFieldMap());
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(fifth->Kind(), 5);
    for (const auto& [object, priority] : oldObjects)
        EXPECT_FALSE(Registered(main, object));
    for (const auto& [object, priority] : fifth->GetDisplayObjects())
        EXPECT_TRUE(Registered(main, object));
    EXPECT_EQ(scene->GetSpriteAnimes().size(), 8 + QX2D::FieldMap::LoadLayers(5).size());

    // The map goes with the board: after it no map is shown (the battle marks of a later board
    // must not read this one's number).
    LeaveBoard();
    EXPECT_EQ(Game::LoadedMapId, -1);
}

TEST_F(BoardMapServicesTest, TheLoaderThreadReadsTheFilesAndTheWaitInstallsTheMap) {
    UseRecord(BoardRecord().Human(4));
    auto scene = EnterScene();
    QXFramework::Main& main = *scene->GetMain();
    scene->ReadMap(0);
    Game::ReadMapRequest request;
    scene->ReadMap(7, &request);
    EXPECT_EQ(Game::LoadedMapId, 7);
    EXPECT_EQ(main.GetFieldMap(), nullptr) << "the old map has left; nothing is installed before the wait";
    // The thread reads at the file thread's pace, while unpaced frames take microseconds: each frame
    // waits for it, and the frame bound only ends a read that hangs.
    bool waiting = true;
    for (int frame = 0; (waiting = scene->ReadMapWait(request)) && frame < TestSupport::kLoaderFrames;
         ++frame) {
        GameHarness::Frame();
        TestSupport::WaitForWorkers();
    }
    ASSERT_FALSE(waiting);
    auto map = std::dynamic_pointer_cast<QX2D::FieldMap>(main.GetFieldMap());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Kind(), 7);
    ASSERT_NE(map->GetGroundBG(), nullptr);
    EXPECT_EQ(scene->GetSpriteAnimes().size(), 8 + QX2D::FieldMap::LoadLayers(7).size());
    EXPECT_EQ(request.thread, nullptr);
    EXPECT_EQ(request.map, nullptr);
}

// The ground's square kinds and cells of a map, and its layers' priorities.
struct MapPrint {
    std::int32_t kind = -1;
    std::uint32_t columns = 0, rows = 0;
    std::vector<std::uint16_t> kinds, cells;
    std::vector<int> priorities;
    bool operator==(const MapPrint&) const = default;
};

MapPrint PrintOf(const QX2D::FieldMap* map) {
    MapPrint p;
    if (map == nullptr || map->GetGroundBG() == nullptr) return p;
    const QX2D::BG& ground = *map->GetGroundBG();
    p.kind = map->Kind();
    p.columns = ground.Columns();
    p.rows = ground.Rows();
    for (std::uint32_t r = 0; r < p.rows; ++r)
        for (std::uint32_t c = 0; c < p.columns; ++c) {
            p.kinds.push_back(ground.GetMapCell(static_cast<int>(c), static_cast<int>(r)));
            p.cells.push_back(ground.GetMapCellIndex(static_cast<int>(c), static_cast<int>(r)));
        }
    for (const auto& [object, priority] : map->GetDisplayObjects())
        p.priorities.push_back(priority);
    return p;
}

MapPrint FreshPrint(int kind) {
    auto map = QX2D::FieldMap::Create(kind);
    return map->Build() ? PrintOf(map.get()) : MapPrint{};
}

// Polls a map request once a frame until it is installed (the bound only ends a read that hangs).
void WaitForMap(BoardScene& scene, Game::ReadMapRequest& request) {
    for (int frame = 0; scene.ReadMapWait(request) && frame < TestSupport::kLoaderFrames; ++frame) {
        GameHarness::Frame();
        TestSupport::WaitForWorkers();
    }
}

TEST_F(BoardMapServicesTest, AMapShownAMomentAgoIsBuiltFromMemoryWithoutALoaderAsAFreshReadBuildsIt) {
    UseRecord(BoardRecord().Human(4));
    QX2D::FieldMapStore::Release();
    auto scene = EnterScene();
    QXFramework::Main& main = *scene->GetMain();
    const int season = GameWork::World().turn.season;
    scene->ReadMap(0);
    const auto held = QX2D::FieldMapStore::Find(season);
    ASSERT_NE(held, nullptr) << "the board's files are kept once shown";
    // Held here, so that the map built later cannot take its address.
    const auto firstHeld = main.GetFieldMap();
    const auto first = Game::LoadedFieldMap(&main);
    ASSERT_NE(first, nullptr);
    const MapPrint fresh = FreshPrint(season);
    EXPECT_EQ(PrintOf(first), fresh);
    const std::size_t layers = scene->GetSpriteAnimes().size();
    // The board writes square kinds into the map it shows (rock blocks, blockades); they go with it.
    first->GetGroundBG()->MapAttributeData()[0] = 77;

    // A rock's map, then back to the board through the request form: no loader thread, the kept
    // files, installed at the first poll, a new map that is the fresh read's.
    scene->ReadMap(6);
    const auto rockMap = QX2D::FieldMapStore::Find(6);
    ASSERT_NE(rockMap, nullptr);
    // From here on both maps come from memory: no file is looked up on disk, not even to check it.
    const std::uint64_t lookups = Kernel::g_File->Lookups();
    Game::ReadMapRequest request;
    scene->ReadMap(0, &request);
    EXPECT_EQ(request.thread, nullptr);
    EXPECT_EQ(request.files, held);
    EXPECT_FALSE(scene->ReadMapWait(request));
    const auto back = Game::LoadedFieldMap(&main);
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back, first);
    EXPECT_EQ(PrintOf(back), fresh);
    EXPECT_EQ(scene->GetSpriteAnimes().size(), layers);

    // The synchronous form takes the kept files too (a read would keep a new set); a kind not held is
    // read by the loader thread and kept after its wait.
    scene->ReadMap(6);
    EXPECT_EQ(Kernel::g_File->Lookups(), lookups);
    EXPECT_EQ(PrintOf(Game::LoadedFieldMap(&main)), FreshPrint(6));
    EXPECT_EQ(QX2D::FieldMapStore::Find(6), rockMap);
    QX2D::FieldMapStore::Release();
    Game::ReadMapRequest read;
    scene->ReadMap(0, &read);
    EXPECT_NE(read.thread, nullptr);
    WaitForMap(*scene, read);
    EXPECT_EQ(PrintOf(Game::LoadedFieldMap(&main)), fresh);
    EXPECT_NE(QX2D::FieldMapStore::Find(season), nullptr);
}

// The real files of a map kind with one more entry, so that the set weighs bytes in all (as
// full-size art would).
std::shared_ptr<const QX2D::FieldMap::Files> Weighing(int kind, std::size_t bytes) {
    QX2D::FieldMap::Files files = QX2D::FieldMap::ReadFiles(kind);
    EXPECT_LT(files.Bytes(), bytes);
    const std::size_t extra = bytes - files.Bytes();
    std::shared_ptr<std::uint8_t[]> blob(new std::uint8_t[extra]);
    const std::uint8_t* data = blob.get();
    files.entries.push_back({files.entries.front().path, {std::move(blob), data, extra}, nullptr});
    return std::make_shared<const QX2D::FieldMap::Files>(std::move(files));
}

// Heavy maps push the board's files out of the store by their bytes, the least recently used first
// and no more than needed; a set heavier than the whole budget is not kept. The board is then read
// again by the loader thread and is the map it was.
TEST_F(BoardMapServicesTest, HeavyMapsPushTheLeastRecentlyUsedOutByBytesAndWhatWentIsReadAgainAsItWas) {
    using Store = QX2D::FieldMapStore;
    constexpr std::size_t kHalf = Store::kBudget / 2;
    UseRecord(BoardRecord().Human(4));
    Store::Release();
    auto scene = EnterScene();
    QXFramework::Main& main = *scene->GetMain();
    const int season = GameWork::World().turn.season;
    scene->ReadMap(0);
    const MapPrint board = PrintOf(Game::LoadedFieldMap(&main));
    scene->ReadMap(6); // a rock's map is shown in its place
    ASSERT_TRUE(Store::Keep(Weighing(5, kHalf)));
    ASSERT_NE(Store::Find(season), nullptr) << "all fit; the board is now the most recent";
    ASSERT_TRUE(Store::Keep(Weighing(7, kHalf)));
    EXPECT_EQ(Store::Find(6), nullptr) << "the least recently used went";
    EXPECT_EQ(Store::Find(5), nullptr);
    EXPECT_NE(Store::Find(season), nullptr) << "and no more";
    EXPECT_NE(Store::Find(7), nullptr);
    EXPECT_FALSE(Store::Keep(Weighing(8, Store::kBudget + 1)));
    EXPECT_EQ(Store::Find(8), nullptr);
    EXPECT_EQ(Store::Size(), 2u) << "a set heavier than the budget leaves the others";

    ASSERT_TRUE(Store::Keep(Weighing(9, kHalf)));
    EXPECT_EQ(Store::Find(season), nullptr) << "the board was used least recently";
    EXPECT_EQ(Store::Bytes(), Store::kBudget);
    Game::ReadMapRequest request;
    scene->ReadMap(0, &request);
    EXPECT_NE(request.thread, nullptr) << "read again from its files";
    WaitForMap(*scene, request);
    EXPECT_EQ(PrintOf(Game::LoadedFieldMap(&main)), board);
    EXPECT_NE(Store::Find(season), nullptr) << "and kept again";
    EXPECT_EQ(Store::Find(7), nullptr) << "in place of the least recent heavy map";
    Store::Release();
}

// A map whose ground file is missing or damaged, also one kept from before, is reported each time it
// is asked for and shows no map; it is not kept.
TEST_F(BoardMapServicesTest, AMissingOrDamagedMapIsReportedAndShowsNoMapEachTime) {
    UseRecord(BoardRecord().Human(4));
    auto scene = EnterScene();
    QXFramework::Main& main = *scene->GetMain();
    const std::string ground = "/GameData/app/Field/Map/F_05_MD_00.mpd";
    struct Case {
        const char* what;
        bool missing, request;
    };
    for (const Case c : {Case{"missing", true, false}, Case{"missing, requested", true, true},
                         Case{"damaged", false, false}, Case{"damaged, requested", false, true}}) {
        scene->ReadMap(5); // shown and kept from the real data folder
        ASSERT_NE(QX2D::FieldMapStore::Find(5), nullptr);
        scene->ReadMap(7);
        TestSupport::ChangedFiles files(c.missing ? std::set<std::string>{ground} : std::set<std::string>{},
                                        c.missing ? std::set<std::string>{} : std::set<std::string>{ground});
        for (int time = 0; time < 2; ++time) {
            testing::internal::CaptureStderr();
            if (c.request) {
                Game::ReadMapRequest request;
                scene->ReadMap(5, &request);
                WaitForMap(*scene, request);
            } else {
                scene->ReadMap(5);
            }
            const std::string errors = testing::internal::GetCapturedStderr();
            EXPECT_NE(errors.find("board map 5 cannot be read; no map is shown"), std::string::npos)
                << c.what << ", time " << time << ": " << errors;
            EXPECT_NE(errors.find("F_05_MD_00.mpd"), std::string::npos) << c.what << ": " << errors;
            EXPECT_EQ(main.GetFieldMap(), nullptr) << c.what;
            EXPECT_EQ(Game::LoadedMapId, 5);
            EXPECT_EQ(QX2D::FieldMapStore::Find(5), nullptr) << c.what;
            scene->ReadMap(7);
        }
    }
}

// A square of the loaded main board with roads in at least two directions.
std::pair<int, int> CrossingSquare(const Game::BoardCells& board, int* roads) {
    for (int r = 2; r < board.rows - 2; ++r)
        for (int c = 2; c < board.columns - 2; ++c) {
            if (board.At(c, r) < 10 || board.At(c, r) >= 120) continue;
            int n = 0;
            for (const Game::Direction& d : Game::DirectionTable)
                n += board.At(c + d.dx, r + d.dy) == 1;
            if (n >= 3) {
                *roads = n;
                return {c, r};
            }
        }
    return {-1, -1};
}

TEST_F(BoardMapServicesTest, RocksMakeOneWayRoadsAwayFromTheActingPlayerAndCloseThemElsewhere) {
    UseRecord(BoardRecord().Human(4).Human(4));
    auto scene = EnterScene();
    scene->ReadMap(0);
    const Game::BoardCells board = Game::LoadedBoardCells(scene->GetMain());
    ASSERT_TRUE(board.Valid());
    int roads = 0;
    const auto [x, y] = CrossingSquare(board, &roads);
    ASSERT_GE(x, 0);
    const std::vector<std::uint16_t> original(board.cells, board.cells + board.columns * board.rows);
    GameWork::ROCK& rock = GameWork::World().rocks[1]; // another player's rock
    rock.cx = static_cast<unsigned>(x);
    rock.cy = static_cast<unsigned>(y);
    rock.map = 0;
    for (const Game::Direction& d : Game::DirectionTable)
        rock.attr[static_cast<std::size_t>(d.index)] = static_cast<unsigned>(board.At(x + d.dx, y + d.dy));
    GameWork::PlayerParam& acting = GameWork::GetPlayerParam(0);
    GameWork::World().currentPlayer = 0;

    // On the acting player's square: every road leads away; none leads back.
    acting.p.cx = rock.cx;
    acting.p.cy = rock.cy;
    scene->ApplyRockBlocks();
    EXPECT_EQ(Game::SearchDestinations(board, x, y, -1, 1, 0), roads);
    std::vector<std::int32_t> neighbours(Game::DestList.begin(), Game::DestList.begin() + Game::DestCount);
    for (const Game::Direction& d : Game::DirectionTable)
        if (rock.attr[static_cast<std::size_t>(d.index)] != 0) {
            EXPECT_EQ(board.At(x + d.dx, y + d.dy), d.roadCode);
        }
    for (std::int32_t n : neighbours) {
        Game::SearchDestinations(board, n % board.columns, n / board.columns, -1, 1, 0);
        for (int i = 0; i < Game::DestCount; ++i)
            EXPECT_NE(Game::DestList[static_cast<std::size_t>(i)], y * board.columns + x);
    }
    scene->RestoreRockBlocks();
    EXPECT_TRUE(std::equal(original.begin(), original.end(), board.cells));

    // Anywhere else the rock closes its roads, and the restore opens them again.
    acting.p.cx = acting.p.cy = 1;
    scene->ApplyRockBlocks();
    EXPECT_EQ(Game::SearchDestinations(board, x, y, -1, 1, 0), 0);
    for (std::int32_t n : neighbours) {
        Game::SearchDestinations(board, n % board.columns, n / board.columns, -1, 1, 0);
        for (int i = 0; i < Game::DestCount; ++i)
            EXPECT_NE(Game::DestList[static_cast<std::size_t>(i)], y * board.columns + x);
    }
    scene->RestoreRockBlocks();
    EXPECT_TRUE(std::equal(original.begin(), original.end(), board.cells));
    // The acting player's own rock (record current + 4) blocks nothing.
    GameWork::World().rocks[4] = rock;
    rock = GameWork::ROCK();
    scene->ApplyRockBlocks();
    EXPECT_TRUE(std::equal(original.begin(), original.end(), board.cells));
}

TEST_F(BoardMapServicesTest, CompanionsTrailTheirPieceAtTheirFrameOffsets) {
    UseRecord(BoardRecord().Human(4));
    GameWork::GetPlayerParam(0).flg = 0x10 | 0x40;
    auto scene = EnterScene();
    scene->ReadMap(0);
    for (const int id : {47, 49}) {
        auto made = scene->CreateSpriteObject(id, 7, 4 * (id - 46) + 1, 304);
        ASSERT_NE(made, nullptr);
        made->SetPosition(100, 100);
    }
    std::vector<std::pair<int, int>> xs; // per update: x of companion 1 and of companion 3
    const auto x = [&](int id) { return dynamic_cast<QXFramework::Position&>(*scene->GetObject(id)).GetX(); };
    scene->SetDrawHooks(
        nullptr,
        [&](QXFramework::Behaviour::Ptr owner) {
            Game::FieldFrameUpdate(owner);
            xs.emplace_back(x(47), x(49));
        },
        scene);
    scene->MovePieceBy(0, 24, 0);
    TestSupport::FrameWatchdog().RunUntil([&] { return xs.size() >= 10; }, 40, "ten board updates");
    scene->SetDrawHooks(nullptr, nullptr, scene);
    ASSERT_GE(xs.size(), 10u);
    // The first companion in line moves at the 4th update (3 frames behind), the second at the 8th.
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(xs[i].first, i < 3 ? 100 : 124) << i;
        EXPECT_EQ(xs[i].second, i < 7 ? 100 : 124) << i;
    }
    // Each turned to the right: sequence 4k + 3 of its kind.
    EXPECT_EQ(dynamic_cast<QXFramework::S2DObject&>(*scene->GetObject(47)).GetSequence(), 7);
    EXPECT_EQ(dynamic_cast<QXFramework::S2DObject&>(*scene->GetObject(49)).GetSequence(), 15);
}

TEST_F(BoardMapServicesTest, TheWorldResetFillsTheVillagesFromTheBoardsPlaceList) {
    UseRecord(BoardRecord().Human(4));
    auto scene = EnterScene();
    GameWork::World().banks[3].total = {1, 2, 3, 4};
    GameWork::ResetWorldState();
    std::vector<std::pair<int, int>> places;
    for (const QX2D::MapObjectEntry& e : QX2D::MapObjectTable(0))
        if (e.kind == 1) places.emplace_back(e.x, e.y);
    ASSERT_EQ(places.size(), 54u);
    const GameWork::WorldRecord& world = GameWork::World();
    for (std::size_t i = 0; i < places.size(); ++i) {
        const GameWork::VILLAGE& v = world.villages[i];
        EXPECT_EQ(std::make_pair(static_cast<int>(v.cx), static_cast<int>(v.cy)), places[i]) << i;
        EXPECT_EQ(v.owner, 4u);
        EXPECT_EQ(v.trs, -1);
        EXPECT_EQ(v.lv, 0u);
    }
    EXPECT_EQ(world.villages[0].income, 310);
    EXPECT_EQ(world.villages[0].next, 4500);
    EXPECT_EQ(world.villages[7].continent, 0u);
    EXPECT_EQ(world.villages[8].continent, 1u);
    EXPECT_EQ(world.villages[53].income, 1750);
    EXPECT_EQ(world.villages[53].continent, 8u);
    EXPECT_EQ(world.banks[3].total, (std::array<int, 4>{}));
}

TEST_F(BoardMapServicesTest, TheTurnCycleShowsTheActingPlayersMapAndInstallsTheBoardsUpdate) {
    BoardRecord board;
    board.Computer().Computer().Story(3);
    UseRecord(board);
    GameWork::GetPlayerParam(1).p.map = 7;
    TurnTest::StepLog log;
    std::vector<int> shown; // the map kind on show at each turn's command menu
    bool boardUpdate = true;
    Game::Maker<Game::Makers::CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope menu(
        Game::Makers::plPlay, [&](GameWork::Param*, GameWork::PlayerParam*) {
            const QX2D::FieldMap* map = Game::LoadedFieldMap(&Game::GameMain::Current()->GetMain());
            shown.push_back(map ? map->Kind() : -1);
            const auto hook = QXFramework::Behaviour::GetDrawHook1();
            using Update = void (*)(const QXFramework::Behaviour::Ptr&);
            boardUpdate =
                boardUpdate && hook.target<Update>() && *hook.target<Update>() == &Game::FieldFrameUpdate;
            return TurnTest::Ends();
        });
    // The players stay where the record put them: no entrance walks them to the castle.
    Game::Maker<Game::Makers::CoPtr(int, int)>::Scope entrance(Game::Makers::playerIn,
                                                               [](int, int) { return TurnTest::Ends(); });
    ASSERT_NE(TurnTest::EnterTurnCycle(0), nullptr);
    ASSERT_TRUE(TurnTest::Play([&] { return shown.size() >= 2; }, 1500, "two turns"));
    EXPECT_EQ(shown[0], GameWork::World().turn.season);
    EXPECT_EQ(shown[1], 7);
    EXPECT_TRUE(boardUpdate);
    EXPECT_EQ(Game::AreaIndex, 3);
    EXPECT_EQ(Game::AreaFirstVillage, 19);
}

} // namespace BoardMapServicesTestLocal
