/*
 * Runs as a resumable co: it first lets status 9 pass between players, then, in a full rebuild,
 * takes the players one at a time and waits for each one's icons before sorting goods and
 * recalculating the fighter. PlaceBoard follows in a single pass without waits, working from the
 * world record and LoadedMapId. Map objects go in first because the last step finds one of them by
 * id to hide it. The blockade and gate steps also write cells of the loaded board, so what a
 * square is changes together with its picture.
 */
#include "game/sprites/CoInitSprite.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "game/map/BoardMap.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/DirectionTable.h"
#include "game/rules/Fighters.h"
#include "game/rules/StoryBlockadeTable.h"
#include "game/script/GameBehaviour.h"
#include "game/sprites/BoardMarks.h"
#include "gamework/rules/Goods.h"
#include "graphics/board/MapObjectTable.h"
#include "framework/display/S2DObject.h"

namespace Game {

namespace CoInitSpriteLocal {

// Values for m_resume, which must differ from kStart and kFinished. A waiting co is left at
// kStepIcons; kStepPlayers marks the point between two players.
constexpr int kStepPlayers = 1;
constexpr int kStepIcons = 2;

constexpr int kRockList = 3;
constexpr int kDarkList = 4;
constexpr int kGateList = 5;
constexpr int kFirstMapList = 8;
constexpr int kSecondMapList = 9;
constexpr int kStoryBossFighter = 58;
constexpr int kSquareKinds = 10;
// The maps of the main board are below this.
constexpr int kFirstSideMap = 4;

// Squares are 24 pixels apart. Cell (10, 63) gives x = 240 - 148 = 92 and, through BoardY, y =
// 1512 - 108 = 1404, the position PlaceGates writes as plain numbers for its lower and upper
// gates.
int BoardX(int cx) {
    return cx * 24 - 148;
}
int BoardY(int cy) {
    return cy * 24 - 108;
}
// Eight pixels above BoardY: row 63 gives 1396 instead of 1404.
int RaisedY(int cy) {
    return cy * 24 - 116;
}

// A value above zero in status 0, 23 or 27 rules a player out just as zero hp or a set ufo does.
bool Alive(const GameWork::PlayerParam& pp) {
    return pp.p.hp != 0 && pp.p.status[0] <= 0 && pp.p.status[23] <= 0 && pp.p.status[27] <= 0 && pp.ufo == 0;
}

// Status 9 passes to every other living player on the same square.
void SpreadStatus9() {
    const int count = GameWork::GetPlayerCount();
    for (int i = 0; i < count; ++i) {
        const GameWork::PlayerParam& from = GameWork::GetPlayerParam(i);
        // A player marked earlier in this same pass may act as a source too. That changes nothing,
        // since it stands on the square whose living players were all marked already.
        if (!Alive(from) || from.p.status[9] == 0) continue;
        for (int j = 0; j < count; ++j) {
            GameWork::PlayerParam& to = GameWork::GetPlayerParam(j);
            if (j == i || !Alive(to)) continue;
            // The entry becomes 1 whatever it held before, so two carriers on one square both end
            // at 1.
            if (to.p.map == from.p.map && to.p.cx == from.p.cx && to.p.cy == from.p.cy) to.p.status[9] = 1;
        }
    }
}

} // namespace CoInitSpriteLocal

bool CoInitSprite::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    // A case label sits inside the loop below, so a co resumed at kStepIcons jumps into the middle
    // of the body. The loop position must therefore live in m_player and not in a local.
    switch (m_resume) {
    case kStart:
        CoInitSpriteLocal::SpreadStatus9();
        m_player = 0;
        m_resume = CoInitSpriteLocal::kStepPlayers;
        [[fallthrough]];
    case CoInitSpriteLocal::kStepPlayers:
        // Without full the loop is skipped and only the board part runs.
        while (full && m_player < GameWork::GetPlayerCount()) {
            PlayerObject(*game, m_player, CoPlayerObject::kOrdinaryPose, 0);
            // Set before the icons start, so that the next call continues after them. When
            // EntryStatusObject has nothing to wait for, control drops into the same step at once.
            m_resume = CoInitSpriteLocal::kStepIcons;
            if (game->EntryStatusObject(m_player)) return true;
            [[fallthrough]];
        case CoInitSpriteLocal::kStepIcons:
            GameWork::Goods::GetInstance().SortItems(m_player);
            GameWork::Goods::GetInstance().SortMagic(m_player);
            CalcFighterParam(m_player);
            ++m_player;
            m_resume = CoInitSpriteLocal::kStepPlayers;
        }
        PlaceBoard(*game);
        [[fallthrough]];
    default:
        m_resume = kFinished;
        return false;
    }
}

// The order matters: PlaceGates comes after PlaceBlockades, so its value stands where both write a
// cell, and HideStoryObjects needs the objects made by PlaceMapObjects.
void CoInitSprite::PlaceBoard(QXFramework::Behaviour& self) {
    GameWork::WorldRecord& world = GameWork::World();
    PlaceMapObjects(self);

    // The story boss stands on a board map that a story event put it on.
    if (const GameWork::Param* boss = GetFighterParams(CoInitSpriteLocal::kStoryBossFighter).second;
        boss && boss->map == LoadedMapId && boss->hp != 0)
        PlayerObject(self, CoInitSpriteLocal::kStoryBossFighter, CoPlayerObject::kOrdinaryPose, 0);

    for (int i = 0; i < 4; ++i) {
        const GameWork::ROCK& rock = world.rocks[i];
        // Column 0 marks a rock slot that is not in use. The slot number still fixes the sprite
        // id, so slot 2 has id 8 even when slots 0 and 1 are empty.
        if (rock.cx == 0 || int(rock.map) != LoadedMapId) continue;
        auto sprite = self.CreateSpriteObjectAt(kFirstRock + i, CoInitSpriteLocal::kRockList, 0, CoInitSpriteLocal::BoardX(int(rock.cx)),
                                                CoInitSpriteLocal::RaisedY(int(rock.cy)), 61);
        // Only the second byte of turn counts here: 0x0100 changes the palette bank, 0x00FF does
        // not.
        if (sprite && (rock.turn & 0xFF00u)) sprite->SetPaletteBank(3);
    }

    if (full) ShowBattleMarks(self);

    if (world.turn.dark != 0 && LoadedMapId < CoInitSpriteLocal::kFirstSideMap) {
        self.CreateSpriteObjectAt(kFirstDark, CoInitSpriteLocal::kDarkList, 0, 0, 0, 274);
        self.CreateSpriteObjectAt(kFirstDark + 1, CoInitSpriteLocal::kDarkList, 1, 0, 0, 18);
        // The same sequence is placed at x -160 and 160 under ids 44 and 45, each stretched to
        // double width.
        for (int side = 0; side < 2; ++side)
            if (auto sprite = self.CreateSpriteObjectAt(kFirstDark + 2 + side, CoInitSpriteLocal::kDarkList, 2, side ? 160 : -160, 0, 18))
                sprite->SetScale(2.0f, 1.0f);
    }

    PlaceBlockades(self);
    PlaceGates(self);
    if (full) ShowFlagMarks(self);
    HideStoryObjects(self);
}

void CoInitSprite::PlaceMapObjects(QXFramework::Behaviour& self) {
    GameWork::WorldRecord& world = GameWork::World();
    // Map 0 takes its object table by season; other maps use their own number.
    const int kind = LoadedMapId == 0 ? world.turn.season : LoadedMapId;
    const auto& entries = QX2D::MapObjectTable(kind);
    int village = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QX2D::MapObjectEntry& e = entries[i];
        // The id follows the position in the table, whether or not a sprite gets made: entry 8 has
        // id 125. HideStoryObjects relies on this.
        const int id = kFirstMapObject + int(i);
        // The anime number packs list and sequence, sixteen sequences to a list: 18 gives list 8 +
        // 1 = 9 and sequence 2.
        const int list = CoInitSpriteLocal::kFirstMapList + e.anime / 16;
        const int sequence = e.anime % 16;
        switch (e.kind) {
        case 1: {
            // Villages have no number in the table. The nth entry of kind 1 is world.villages[n],
            // so reordering those entries would tie villages to the wrong records.
            const int n = village++;
            // This leaves the switch, not the loop: a surplus village gets no sprite, but later
            // entries are still placed.
            if (n >= GameWork::WorldRecord::kVillageCount) break;
            const GameWork::VILLAGE& v = world.villages[n];
            self.CreateSpriteObjectAt(id, CoInitSpriteLocal::kFirstMapList, int(v.lv) + e.anime, CoInitSpriteLocal::BoardX(e.x), CoInitSpriteLocal::BoardY(e.y), 1326);
            // The guardian of village n is fighter n + 4, so village 3 has fighter 7. Its record
            // is moved to the village's square before its piece is made.
            if (v.owner == 5 || (v.owner == 6 && world.turn.story == 6)) {
                if (GameWork::Param* guardian = GetFighterParams(n + 4).second) {
                    guardian->cx = unsigned(e.x);
                    guardian->cy = unsigned(e.y);
                    PlayerObject(self, n + 4, CoPlayerObject::kOrdinaryPose, 0);
                }
            }
            break;
        }
        case 2:
            // Kinds 2 and 3 hold sprite positions already; villages and the default kind hold
            // cells and go through BoardX and BoardY.
            self.CreateSpriteObjectAt(id, list, sequence, e.x, e.y, 317);
            break;
        case 3:
            self.CreateSpriteObjectAt(id, list, sequence, e.x, e.y, 310);
            break;
        default:
            self.CreateSpriteObjectAt(id, list, sequence, CoInitSpriteLocal::BoardX(e.x), CoInitSpriteLocal::BoardY(e.y), 318);
            break;
        }
    }
}

void CoInitSprite::PlaceBlockades(QXFramework::Behaviour& self) {
    const GameWork::TURN& turn = GameWork::World().turn;
    const BoardCells board = LoadedBoardCells(self.GetMain());
    int running = 0;
    // Several table rows may match. Kind 0 rows take consecutive ids through running, while the
    // other kind uses the first id, a fixed sprite position and an emptied cell.
    for (const StoryBlockade& b : StoryBlockadeTable) {
        if (b.map != LoadedMapId || b.story != turn.story) continue;
        if (b.kind == 0) {
            self.CreateSpriteObjectAt(kFirstBlockade + running, CoInitSpriteLocal::kRockList, 1, CoInitSpriteLocal::BoardX(b.x), CoInitSpriteLocal::RaisedY(b.y), 317);
            board.Set(b.x, b.y, kBlockadeCell);
        } else {
            self.CreateSpriteObjectAt(kFirstBlockade, CoInitSpriteLocal::kSecondMapList, 0, 403, 24, 1069);
            board.Set(b.x, b.y, 0);
        }
        ++running;
        // The roads leaving the blockade close up to the next square (a gap or the edge ends them
        // as well).
        for (const Direction& d : DirectionTable) {
            int column = b.x + d.dx;
            int row = b.y + d.dy;
            // Starts one square out, so the blockade's own cell is kept. Kinds 1 to 9 are cleared
            // until a 0 or a kind from 10 up: cells 3, 1, 12 become 0, 0, 12. A blockade cell, 57,
            // stops the walk too.
            while (board.At(column, row) != 0 && board.At(column, row) < CoInitSpriteLocal::kSquareKinds) {
                board.Set(column, row, 0);
                column += d.dx;
                row += d.dy;
            }
        }
    }
}

// The three fixed gates write their cell in both branches, so a rebuild after the story has moved
// on also undoes what an earlier one left in the loaded board.
void CoInitSprite::PlaceGates(QXFramework::Behaviour& self) {
    const GameWork::TURN& turn = GameWork::World().turn;
    const BoardCells board = LoadedBoardCells(self.GetMain());
    if (LoadedMapId < CoInitSpriteLocal::kFirstSideMap) {
        if (turn.story == 4 && turn.event != 0 && turn.day >= 2 && turn.day <= 4) {
            board.Set(54, 35, 212);
            self.CreateSpriteObjectAt(kGateB, CoInitSpriteLocal::kGateList, 12, 1148, 732, 318);
            self.CreateSpriteObjectAt(kGateC, CoInitSpriteLocal::kGateList, 13, 1148, 732, 318);
        } else {
            board.Set(54, 35, 13);
        }
        if (turn.story < 9) {
            board.Set(80, 108, 204);
            self.CreateSpriteObjectAt(kGateA, CoInitSpriteLocal::kGateList, 11, 1772, 2484, 318);
        } else {
            board.Set(80, 108, 13);
        }
        if (turn.story >= 7 || (turn.story == 6 && turn.event != 0)) {
            board.Set(10, 63, 251);
            self.CreateSpriteObjectAt(kLowerGate, CoInitSpriteLocal::kSecondMapList, 2, 92, 1404, 310);
            self.CreateSpriteObjectAt(kUpperGate, CoInitSpriteLocal::kSecondMapList, 7, 92, 1404, 318);
        } else {
            board.Set(10, 63, 10);
        }
        // Shares its two ids with the story 4 gate above; the two cannot meet because story has
        // one value at a time. Column 0 means there is no such gate.
        if (turn.story == 10 && turn.hell_cx != 0) {
            board.Set(turn.hell_cx, turn.hell_cy, 192);
            self.CreateSpriteObjectAt(kGateB, CoInitSpriteLocal::kGateList, 6, CoInitSpriteLocal::BoardX(turn.hell_cx), CoInitSpriteLocal::RaisedY(turn.hell_cy), 310);
            self.CreateSpriteObjectAt(kGateC, CoInitSpriteLocal::kGateList, 15, CoInitSpriteLocal::BoardX(turn.hell_cx), CoInitSpriteLocal::RaisedY(turn.hell_cy), 318);
        }
    }
    // The same pair of pictures, but here no cell is written.
    if (LoadedMapId == 30) {
        self.CreateSpriteObjectAt(kGateB, CoInitSpriteLocal::kGateList, 6, 20, 172, 310);
        self.CreateSpriteObjectAt(kGateC, CoInitSpriteLocal::kGateList, 15, 20, 172, 318);
    }
}

void CoInitSprite::HideStoryObjects(QXFramework::Behaviour& self) {
    const GameWork::TURN& turn = GameWork::World().turn;
    int entry = -1;
    // The numbers are positions in the map's object table. Each test names a different map, so at
    // most one applies, and -1 leaves everything visible.
    if (LoadedMapId == 11 && (turn.event == 3 || turn.story >= 4)) entry = 8;
    if (LoadedMapId == 23 && (turn.story >= 8 || (turn.story == 7 && turn.event >= 2))) entry = 0;
    if (LoadedMapId == 25 && turn.story == 8 && turn.event != 1) entry = 0;
    if (entry < 0) return;
    // The sprite is hidden, not removed, and a missing one is skipped.
    if (auto object = self.GetObject(kFirstMapObject + entry)) object->SetVisible(0);
}

} // namespace Game
