/*
 * Holds the board's shared state and the work done on it in each drawn frame. FieldFrameUpdate
 * places the devil's mark, lets StepCompanion use up one move of each trail, hides the castle's
 * figures and shows the help line that MenuWork's input state asks for. The Loaded functions give
 * borrowed views of the map Main shows, and give null or an empty grid without one.
 * InitVillageTable writes the villages and banks of a new game into the world record.
 */
#include "game/map/BoardMap.h"

#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "game/menu/MenuWork.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/options/CoSetting.h"
#include "game/rules/BoardAreas.h"
#include "gamework/goods/GoodsHelp.h"
#include "graphics/board/FieldMap.h"
#include "graphics/board/MapObjectTable.h"

#include <algorithm>
#include <cstdio>

namespace Game {

std::int32_t CurrentSquareKind = 0;
std::weak_ptr<QXFramework::Behaviour> MapOwner;
std::array<TrailBlock, 4> CompanionTrail{};

namespace BoardMapLocal {

constexpr int kDevilFlag = 0x2;
constexpr int kDevilMarkId = 5;
constexpr int kCompanionSpriteSet = 7;
constexpr std::uint32_t kCompanionFlags = 304;
constexpr int kCastleMap = 6;
constexpr int kBossRecord = 54;

QXFramework::Position* PositionOf(const std::shared_ptr<QXFramework::Object>& object) {
    return dynamic_cast<QXFramework::Position*>(object.get());
}

// The sequence a companion of kind k shows for a move: up 4k, down 4k + 1, left 4k + 2, right
// 4k + 3; a horizontal move decides over a vertical one. -1 for no move.
int CompanionSequence(int k, int dx, int dy) {
    // The later tests overwrite the earlier ones, which is how a horizontal move wins: kind 2 with
    // dx = -1 and dy = 1 first gets 9, then 10.
    int sequence = -1;
    if (dy < 0) sequence = 4 * k;
    if (dy > 0) sequence = 4 * k + 1;
    if (dx < 0) sequence = 4 * k + 2;
    if (dx > 0) sequence = 4 * k + 3;
    return sequence;
}

// Makes the pending move 0, shifts the trail by one and turns the companion towards the move that
// is now first. A kind without an object returns early and its trail stays unshifted.
void StepCompanion(QXFramework::Behaviour& behaviour, int k) {
    const int id = kFirstCompanionId + k;
    std::shared_ptr<QXFramework::Object> object = behaviour.GetObject(id);
    if (!object) return;
    TrailBlock& trail = CompanionTrail[static_cast<std::size_t>(k)];
    behaviour.MoveObject(id, trail[0][0], trail[0][1], 0, 0, 0);
    for (std::size_t i = 0; i + 1 < trail.size(); ++i)
        trail[i] = trail[i + 1];
    // The freed last place must become a zero move; otherwise the shift would leave a copy of move
    // 15 there, and the companion would repeat it for ever.
    trail.back() = {0, 0};
    const int sequence = CompanionSequence(k, trail[0][0], trail[0][1]);
    auto* sprite = dynamic_cast<QXFramework::S2DObject*>(object.get());
    // Without a next move the companion keeps its last sequence, and a sequence already shown is
    // not made again, so a new sprite comes only with a change of direction.
    if (sequence < 0 || (sprite && sprite->GetSequence() == sequence)) return;
    QXFramework::Main* main = behaviour.GetMain();
    // Priority and position are read from the old object before a new one is made under the same
    // id, and are then given to the new one, so that a turn does not move the companion or change
    // its depth.
    const int priority = main ? main->GetObjectPriority(object) : 0;
    QXFramework::Position* old = PositionOf(object);
    const int x = old ? old->GetX() : 0, y = old ? old->GetY() : 0;
    auto made = behaviour.CreateSpriteObject(id, kCompanionSpriteSet, sequence, kCompanionFlags);
    if (!made) return;
    made->SetPosition(x, y);
    if (main) main->SetObjectPriority(made, priority);
}

} // namespace BoardMapLocal

QX2D::FieldMap* LoadedFieldMap(const QXFramework::Main* main) {
    return main ? dynamic_cast<QX2D::FieldMap*>(main->GetFieldMap().get()) : nullptr;
}

BoardCells LoadedBoardCells(const QXFramework::Main* main) {
    QX2D::FieldMap* map = LoadedFieldMap(main);
    QX2D::BG* ground = map ? map->GetGroundBG() : nullptr;
    if (ground == nullptr) return {};
    return {ground->MapAttributeData(), static_cast<int>(ground->Columns()),
            static_cast<int>(ground->Rows())};
}

void FieldFrameUpdate(const QXFramework::Behaviour::Ptr& behaviour) {
    if (behaviour) {
        QXFramework::Main* main = behaviour->GetMain();
        const int players = std::min(GameWork::GetPlayerCount(), 4);
        // Piece p has object id p, while the mark is a single object: if several players have the
        // flag, the last of them places it.
        for (int p = 0; p < players && main; ++p) {
            if (!(GameWork::GetPlayerParam(p).flg & BoardMapLocal::kDevilFlag)) continue;
            const auto mark = behaviour->GetObject(BoardMapLocal::kDevilMarkId);
            const auto piece = main->GetObject(p);
            if (!mark || !piece) continue;
            mark->SetVisible(piece->GetVisible());
            if (auto* to = BoardMapLocal::PositionOf(mark), *from = BoardMapLocal::PositionOf(piece);
                to && from)
                to->SetPosition(from->GetX(), from->GetY() - 16);
            // The mark takes the number just below its piece's priority, 10 giving 9; at 3 or less
            // its own priority is left alone.
            const int priority = main->GetObjectPriority(piece);
            if (priority > 3) main->SetObjectPriority(mark, priority - 1);
        }
        for (int k = 0; k < 4; ++k)
            BoardMapLocal::StepCompanion(*behaviour, k);
        // The test is repeated in each frame, so the figures are hidden again even if something
        // else shows them while the boss has hit points.
        if (LoadedMapId == BoardMapLocal::kCastleMap &&
            GameWork::World().enemies[BoardMapLocal::kBossRecord].m_param.p.hp != 0)
            for (int id = 117; id <= 119; ++id)
                if (const auto object = behaviour->GetObject(id)) object->SetVisible(0);
        // The help line of the list that waits: a goods list by its column, a menu by its row.
        const MenuWork& work = MenuWork::Get();
        if (work.inputState == MenuWork::kInputUseList)
            GameWork::GoodsHelp::DispGoodsHelp(*behaviour, work.window[1], 2, work.column);
        else if (work.inputState == MenuWork::kInputOtherList)
            GameWork::GoodsHelp::DispGoodsHelp(*behaviour, work.window[2], 1, 0);
        else if (work.inputState == MenuWork::kInputCommandMenu)
            GameWork::GoodsHelp::DispGoodsHelp(*behaviour, work.window[0], 1, 0);
        if (SettingInstance) SettingInstance->ShowControlHelp(*behaviour);
    }
    // Outside the test above: the key queue is updated even when no behaviour is given.
    CpuKeyUpdate();
}

void InitVillageTable() {
    GameWork::WorldRecord& world = GameWork::World();
    // The board's place list: its kind-1 entries, in order, are the villages' squares.
    std::vector<std::pair<int, int>> places;
    // The order of the entries matters, because the n-th one found here becomes the square of
    // village n.
    for (const QX2D::MapObjectEntry& e : QX2D::MapObjectTable(0))
        if (e.kind == 1) places.emplace_back(e.x, e.y);
    if (places.size() < static_cast<std::size_t>(kVillageCount))
        std::fprintf(stderr,
                     "Game::InitVillageTable: the board's place list names %zu villages of %d; the others "
                     "keep their default squares\n",
                     places.size(), kVillageCount);
    // A short list is no failure: with 50 places, villages 0 to 49 take theirs from the list and
    // the rest take column and row from VillageDefaults.
    for (int i = 0; i < kVillageCount; ++i) {
        GameWork::VILLAGE& village = world.villages[i];
        const VillageDefault& d = VillageDefaults[static_cast<std::size_t>(i)];
        village.lv = 0;
        // Owner 4 is the value WriteVillageDetail shows as nobody's, and trs -1 is its sign for no
        // treasure.
        village.owner = 4;
        village.trs = -1;
        village.total = 0;
        village.continent = static_cast<unsigned>(VillageArea(i));
        village.income = d.income;
        village.next = d.next;
        const bool listed = static_cast<std::size_t>(i) < places.size();
        village.cx = static_cast<unsigned>(listed ? places[static_cast<std::size_t>(i)].first : d.column);
        village.cy = static_cast<unsigned>(listed ? places[static_cast<std::size_t>(i)].second : d.row);
    }
    for (GameWork::BANK& bank : world.banks)
        bank.total = {};
}

} // namespace Game
