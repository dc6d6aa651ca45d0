// The board map services of the board behaviour: loading and placing the map, hiding and moving
// pieces, darkening the field, rock blocks, the current square's kind and the destination search.
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/FlashObject.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "game/map/BoardMap.h"
#include "game/map/CheckMasuEntry.h"
#include "game/map/ReadMapRequest.h"
#include "game/mode/GameFlags.h"
#include "game/rules/DestinationSearch.h"
#include "game/rules/DirectionTable.h"
#include "game/rules/Fighters.h"
#include "game/rules/SquareChecks.h"
#include "game/script/GameBehaviour.h"
#include "graphics/board/FieldMap.h"
#include "graphics/board/FieldMapStore.h"
#include "kernel/thread/CThread.h"
#include "kernel/thread/Thread.h"

#include <algorithm>
#include <cstdio>

namespace Game {

namespace GameBehaviourMapLocal {

// Brings a board map onto the screen and changes what is seen and walkable on it. ReadMap either
// installs the map at once or fills a request that ReadMapWait polls and installs, and both ways
// end in Install, which builds the map and places its sprite layers. LoadedMapId, set at the start
// of ReadMap, is what the rock blocks and the square kinds go by afterwards. Rock blocks overwrite
// road cells of the loaded board, so ApplyRockBlocks notes what it covered for RestoreRockBlocks
// to put back.
constexpr std::size_t kFixedSpriteSets = 8;
// The darkening's draw priority: in front of the board's ground (15), its villages and the other
// pieces, behind the acting piece (2) and the scene's own sprites, which stay bright over it.
constexpr int kFlashPriority = 3;
// FieldBrighten recognises the darkened state by this exact value, so both methods have to share
// it.
constexpr int kDark = -150;
// Icons take eight ids per player from here: player 0 has 10 to 17, player 2 has 26 to 33.
constexpr int kFirstIconId = 10;
// A player turned into a rock (status 18) shows the rock look of its piece: palette bank 3.
constexpr int kStatusRock = 18;
constexpr int kRockPalette = 3;

// The map kind that map id stands for: id 0 is the current season's board.
int MapKindOf(int map) {
    return map == 0 ? GameWork::World().turn.season : map;
}

// The sprite list keeps its 8 fixed sets and takes the map's sets after them.
void PutLayers(QXFramework::Behaviour& behaviour,
               const std::vector<std::shared_ptr<QX2D::SpriteAnime>>& layers) {
    const std::size_t count = behaviour.SpriteAnimeCount();
    // Removes the previous map's sets, which are everything from index 8 on.
    if (count > kFixedSpriteSets) behaviour.EraseSpriteAnimes(kFixedSpriteSets, count - kFixedSpriteSets);
    QXFramework::Behaviour::SpriteAnimeList list;
    // Fills missing fixed sets with null so that the map's first set lands at index 8: with 5 sets
    // present, 3 nulls go in first.
    for (std::size_t i = behaviour.SpriteAnimeCount(); i < kFixedSpriteSets; ++i)
        list.push_back(nullptr);
    list.insert(list.end(), layers.begin(), layers.end());
    behaviour.AddSpriteAnimes(list);
}

std::shared_ptr<QX2D::FieldMap> BuildMap(int kind, std::shared_ptr<const QX2D::FieldMap::Files> files) {
    auto map = QX2D::FieldMap::Create(kind);
    if (map && files) map->UseFiles(std::move(files));
    if (!map || !map->Build()) {
        std::fprintf(stderr, "Game::GameBehaviour::ReadMap: board map %d cannot be read; no map is shown\n",
                     kind);
        return nullptr;
    }
    // The map gives up its share of the files once it is built; from here on Install decides
    // whether they are kept.
    map->UseFiles(nullptr);
    return map;
}

// Builds the map (unless the one shown is kept) and puts its sprite layers from the files, which
// the store then keeps for the next time the kind is shown.
std::shared_ptr<QX2D::FieldMap> Install(QXFramework::Behaviour& behaviour, int kind,
                                        std::shared_ptr<QX2D::FieldMap> present,
                                        std::shared_ptr<const QX2D::FieldMap::Files> files) {
    // The files are passed as a copy because the next line still reads them. They must not be null
    // here, since LoadLayers dereferences them.
    if (!present) present = BuildMap(kind, files);
    PutLayers(behaviour, QX2D::FieldMap::LoadLayers(*files));
    // Only kept when there is a map, so the files of a failed build do not enter the store.
    if (present) QX2D::FieldMapStore::Keep(std::move(files));
    return present;
}

// The files of kind from the store, else read (and their pictures decoded) now.
std::shared_ptr<const QX2D::FieldMap::Files> StoredOrRead(int kind) {
    if (auto files = QX2D::FieldMapStore::Find(kind)) return files;
    return std::make_shared<const QX2D::FieldMap::Files>(QX2D::FieldMap::ReadFiles(kind));
}

// The road cells a rock block wrote, per rock record and direction (-1 none): the restore writes
// back exactly those, since a closed road reads as a gap afterwards.
std::array<std::array<int, 4>, GameWork::WorldRecord::kRockCount> g_blockedCells = [] {
    // Needs the explicit fill with -1, because 0 is a valid length: a rock with a gap right beside
    // it.
    std::array<std::array<int, 4>, GameWork::WorldRecord::kRockCount> cells;
    for (auto& row : cells)
        row.fill(-1);
    return cells;
}();

// The road cells from a rock in direction d up to the next square, stopping at a gap or the edge.
int RoadLength(const BoardCells& board, int column, int row, int d) {
    const Direction& step = DirectionTable[static_cast<std::size_t>(d)];
    int length = 0;
    // Counts from the cell next to the rock, and only values 1 to 9 are road. Cells 3, 3, 12 give
    // 2; a first cell of 0 gives 0.
    for (int c = column + step.dx, r = row + step.dy; board.At(c, r) > 0 && board.At(c, r) <= 9;
         c += step.dx, r += step.dy)
        ++length;
    return length;
}

// Starts one step away, so the rock's own square is never written, and a length of 0 writes
// nothing.
void WriteRoad(const BoardCells& board, int column, int row, int d, int length, int kind) {
    const Direction& step = DirectionTable[static_cast<std::size_t>(d)];
    for (int i = 1; i <= length; ++i)
        board.Set(column + step.dx * i, row + step.dy * i, static_cast<std::uint16_t>(kind));
}

// The rocks that block roads: among the first (players + 4) records, on the loaded map, not the
// acting player's own.
template <class F> void ForEachBlockingRock(F f) {
    GameWork::WorldRecord& world = GameWork::World();
    const int current = world.currentPlayer;
    // With 2 players the first 6 records are looked at, unless the record table is shorter.
    const int records = std::min(GameWork::GetPlayerCount() + 4, GameWork::WorldRecord::kRockCount);
    for (int i = 0; i < records; ++i) {
        GameWork::ROCK& rock = world.rocks[i];
        // A zero coordinate marks a record as not on the board.
        if (rock.cx == 0 || rock.cy == 0 || static_cast<int>(rock.map) != LoadedMapId) continue;
        // A player's own rock sits 4 records after the player's number: player 1 owns record 5.
        if (i == current + 4) continue;
        f(i, rock);
    }
}

} // namespace GameBehaviourMapLocal

// With a null request the map is read and shown before the call returns. Otherwise the request
// carries what ReadMapWait needs, and the caller has to poll that until it returns false.
void GameBehaviour::ReadMap(int map, ReadMapRequest* request) {
    const int old = LoadedMapId;
    LoadedMapId = map;
    const int kind = GameBehaviourMapLocal::MapKindOf(map);
    RemoveAllObjects();
    QXFramework::Main* main = GetMain();
    std::shared_ptr<QX2D::FieldMap> present;
    if (main) present = std::dynamic_pointer_cast<QX2D::FieldMap>(main->GetFieldMap());
    // The kinds are compared, not the ids: in season 2, going from map 0 to map 2 keeps the map,
    // since both stand for kind 2. A negative old id always forces a rebuild.
    if (present && (old < 0 || present->Kind() != kind)) {
        main->ClearFieldMap();
        present.reset();
    }
    // This behaviour already holds the map's sprite sets, so nothing is left to do and the request
    // stays as it came. Another behaviour still has to get the sets into its own list, even when
    // the map itself is kept.
    if (present && MapOwner.lock().get() == this) return;
    MapOwner = weak_from_this();
    if (request == nullptr) {
        present = GameBehaviourMapLocal::Install(*this, kind, std::move(present),
                                                 GameBehaviourMapLocal::StoredOrRead(kind));
        if (main && present) main->SetFieldMap(present);
        return;
    }
    // A kept map travels in the request, so ReadMapWait places the layers without building it
    // again.
    request->map = present;
    request->kind = kind;
    // A kind held in memory needs no loader: the wait installs it at its first poll.
    if (auto stored = QX2D::FieldMapStore::Find(kind)) {
        request->files = std::move(stored);
        return;
    }
    // Without the kernel thread object the files are read right here, and the wait finds them
    // ready.
    if (!Kernel::g_Thread) {
        request->files = std::make_shared<const QX2D::FieldMap::Files>(QX2D::FieldMap::ReadFiles(kind));
        return;
    }
    // The loader shares ownership of this buffer, so it stays valid even if the request goes away
    // first. The loader fills it through the same pointer, so its content may not be read until
    // the thread has finished.
    auto files = std::make_shared<QX2D::FieldMap::Files>();
    request->files = files;
    request->thread = Utility::Thread::Create([files, kind] { *files = QX2D::FieldMap::ReadFiles(kind); });
    request->thread->Start("ReadMap", Kernel::CThread::GetCurrentThreadPriority() + 1);
}

bool GameBehaviour::ReadMapWait(ReadMapRequest& request) {
    // True means poll again. The files are not touched before this test passes, as the loader may
    // still be writing them.
    if (request.thread && request.thread->Pending()) return true;
    // A request that was never made or was installed already has nothing to install.
    if (!request.thread && !request.files && request.kind < 0) return false;
    std::shared_ptr<const QX2D::FieldMap::Files> files = request.files;
    if (!files) files = GameBehaviourMapLocal::StoredOrRead(request.kind);
    request.map =
        GameBehaviourMapLocal::Install(*this, request.kind, std::move(request.map), std::move(files));
    if (QXFramework::Main* main = GetMain(); main && request.map) main->SetFieldMap(request.map);
    // Returns the request to its empty state, so a further poll takes the early return above
    // instead of installing twice.
    request.thread.reset();
    request.map.reset();
    request.files.reset();
    request.kind = -1;
    return false;
}

void GameBehaviour::SetMapPosition(int column, int row) {
    QXFramework::Main* main = GetMain();
    QX2D::FieldMap* map = LoadedFieldMap(main);
    if (map == nullptr) return;
    // A square is 24 pixels wide and high: column 10, row 8 gives (92, 84).
    map->SetPosition(column * 24 - 148, row * 24 - 108);
    // The direction steps depend on the ground's column count, so they are set anew whenever a map
    // is placed.
    if (const QX2D::BG* ground = map->GetGroundBG()) SetDirectionSteps(static_cast<int>(ground->Columns()));
    for (const auto& [object, priority] : map->GetDisplayObjects())
        object->SetVisible(1);
}

// A nonzero keep hides nothing; the palettes of the player pieces are refreshed in either case.
void GameBehaviour::HideFieldObjects(int keep) {
    QXFramework::Main* main = GetMain();
    if (main == nullptr) return;
    if (keep == 0) {
        // This behaviour's own object 0 is the one that stays visible.
        const auto current = main->FindObject(this, 0);
        for (const auto& order : main->GetObjects2D())
            if (order && order->object && order->object != current) order->object->SetVisible(0);
    }
    for (int player = 0; player < GameWork::GetPlayerCount(); ++player)
        SetPlayerPieceState(player);
}

void GameBehaviour::SetPlayerPieceState(int player) {
    QXFramework::Main* main = GetMain();
    if (main == nullptr || player < 0 || player > 3 || player >= GameWork::GetPlayerCount()) return;
    auto* piece = dynamic_cast<QXFramework::Object2DBase*>(main->GetObject(player).get());
    if (piece == nullptr) return;
    const GameWork::Param& p = GameWork::GetPlayerParam(player).p;
    // The status alone is not enough: on day 6 it gives the rock look, from day 7 on the piece
    // shows its normal palette again.
    const bool rock = p.status[GameBehaviourMapLocal::kStatusRock] != 0 && GameWork::World().turn.day < 7;
    piece->SetPaletteBank(rock ? GameBehaviourMapLocal::kRockPalette : 0);
}

// Shifts the piece, its eight icons and the companions' trail together by the same amount, so they
// stay in line.
void GameBehaviour::MovePieceBy(int player, int dx, int dy) {
    if (player < 0 || player > 3) return;
    if (QXFramework::Main* main = GetMain())
        if (auto* piece = dynamic_cast<QXFramework::Position*>(main->GetObject(player).get()))
            piece->SetPosition(piece->GetX() + dx, piece->GetY() + dy);
    for (int i = 0; i < 8; ++i)
        MoveObject(GameBehaviourMapLocal::kFirstIconId + 8 * player + i, dx, dy, 0, 0, 0);
    // Objects may exist for any of the four numbers, but the player record below is read only for
    // players in the game.
    if (player >= GameWork::GetPlayerCount()) return;
    const unsigned flags = GameWork::GetPlayerParam(player).flg;
    int place = 0;
    for (int k = 0; k < 4; ++k) {
        if (!(flags & (0x8u << k))) continue;
        // Bits 3 to 6 of the flags stand for the four trails, and each set bit takes the next
        // place. Flags 0x28 set trail 0 at index 3 and trail 2 at index 7. The entry holds the
        // step, not a position.
        CompanionTrail[static_cast<std::size_t>(k)][static_cast<std::size_t>(3 + 4 * place)] = {dx, dy};
        ++place;
    }
}

bool GameBehaviour::FieldDarken(int frames) {
    QXFramework::Main* main = GetMain();
    if (main == nullptr) return false;
    auto& flash = *main->GetFlashObject();
    // Starts only from a clear screen, so a second call, or one during another flash, returns
    // false and leaves the running effect alone.
    if (flash.GetAddFade().GetCurrent() != 0 || flash.GetSubFade().GetCurrent() != 0) return false;
    return Flash(GameBehaviourMapLocal::kDark, GameBehaviourMapLocal::kDark, GameBehaviourMapLocal::kDark,
                 GameBehaviourMapLocal::kFlashPriority, frames, 0);
}

bool GameBehaviour::FieldBrighten(int frames) {
    QXFramework::Main* main = GetMain();
    if (main == nullptr) return false;
    auto& flash = *main->GetFlashObject();
    // Undoes the darkening of FieldDarken and nothing else: any other fade value, a half-finished
    // darkening included, returns false.
    if (flash.GetAddFade().GetCurrent() != 0 ||
        flash.GetSubFade().GetCurrent() != QXFramework::FlashObject::PackSub(GameBehaviourMapLocal::kDark,
                                                                             GameBehaviourMapLocal::kDark,
                                                                             GameBehaviourMapLocal::kDark))
        return false;
    if (QX2D::FieldMap* map = LoadedFieldMap(main)) map->EnableCloud();
    return Flash(0, 0, 0, GameBehaviourMapLocal::kFlashPriority, frames, 0);
}

void GameBehaviour::ApplyRockBlocks() {
    const BoardCells board = LoadedBoardCells(GetMain());
    if (!board.Valid()) return;
    const GameWork::WorldRecord& world = GameWork::World();
    const GameWork::Param* acting = GetFighterParams(world.currentPlayer).second;
    GameBehaviourMapLocal::ForEachBlockingRock([&](int record, const GameWork::ROCK& rock) {
        // When the acting fighter stands on the rock's square, its roads are written with the
        // direction's road code instead of being closed.
        const bool onActing = acting && acting->cx == rock.cx && acting->cy == rock.cy;
        const int column = static_cast<int>(rock.cx), row = static_cast<int>(rock.cy);
        for (int d = 0; d < 4; ++d) {
            int& written = GameBehaviourMapLocal::g_blockedCells[static_cast<std::size_t>(record)]
                                                                [static_cast<std::size_t>(d)];
            // An attr of 0 means the rock has no road on that side.
            if (rock.attr[static_cast<std::size_t>(d)] == 0) continue;
            // Measured only the first time, because a closed road would measure 0. A road of 3
            // cells stays noted as 3, so a later call can open the same 3 cells again.
            if (written < 0) written = GameBehaviourMapLocal::RoadLength(board, column, row, d);
            GameBehaviourMapLocal::WriteRoad(board, column, row, d, written,
                                             onActing ? DirectionTable[static_cast<std::size_t>(d)].roadCode
                                                      : 0);
        }
    });
}

// Visits the same rocks as ApplyRockBlocks only while the current player, the loaded map and the
// rock records are unchanged, so it has to run before any of them changes.
void GameBehaviour::RestoreRockBlocks() {
    const BoardCells board = LoadedBoardCells(GetMain());
    if (!board.Valid()) return;
    GameBehaviourMapLocal::ForEachBlockingRock([&](int record, const GameWork::ROCK& rock) {
        for (int d = 0; d < 4; ++d) {
            int& written = GameBehaviourMapLocal::g_blockedCells[static_cast<std::size_t>(record)]
                                                                [static_cast<std::size_t>(d)];
            if (const unsigned kind = rock.attr[static_cast<std::size_t>(d)]; kind != 0 && written >= 0)
                GameBehaviourMapLocal::WriteRoad(board, static_cast<int>(rock.cx), static_cast<int>(rock.cy),
                                                 d, written, static_cast<int>(kind));
            // Forgets the length, so the next ApplyRockBlocks measures the restored road afresh.
            written = -1;
        }
    });
}

void GameBehaviour::UpdateCurrentSquareKind() {
    UpdateSquareKindUnder(GameWork::World().currentPlayer);
}

void GameBehaviour::UpdateSquareKindUnder(int fighterIndex) {
    const BoardCells board = LoadedBoardCells(GetMain());
    const GameWork::Param* fighter = GetFighterParams(fighterIndex).second;
    // Without a fighter the kind is 0, which still goes through the remapping for the map's kind.
    const int kind = fighter ? board.At(static_cast<int>(fighter->cx), static_cast<int>(fighter->cy)) : 0;
    CurrentSquareKind = RemapSquareKind(kind, GameBehaviourMapLocal::MapKindOf(LoadedMapId));
}

void GameBehaviour::ScrollBGToSquare(int column, int row) {
    constexpr int kScrollSpeed = 12;
    // Uses the same offsets as SetMapPosition, so scrolling to a square ends where placing the map
    // there would; change both together.
    ScrollBG(column * 24 - 148, row * 24 - 108, kScrollSpeed);
}

bool GameBehaviour::GoPlace(int startDirection, int steps, int mode) {
    const BoardCells board = LoadedBoardCells(GetMain());
    const GameWork::Param* fighter = GetFighterParams(GameWork::World().currentPlayer).second;
    if (fighter == nullptr) {
        // Clears the count so that destinations of an earlier search are not taken for this one's.
        DestCount = 0;
        return false;
    }
    // Asks the normal square entry check, in its quiet mode, whether the fighter may stop on a
    // square. The answer comes back through SquareEntryResult, so the search overwrites that
    // value.
    const StopTest mayStop = [this](int column, int row) {
        CheckMasuEntry(*this, kEntrySquareItself, column, row, kEntryQuiet);
        return SquareEntryResult == 0;
    };
    SearchDestinations(board, static_cast<int>(fighter->cx), static_cast<int>(fighter->cy), startDirection,
                       steps, mode, mayStop);
    // False on both paths, so the return value says nothing about whether a destination was found.
    return false;
}

} // namespace Game
