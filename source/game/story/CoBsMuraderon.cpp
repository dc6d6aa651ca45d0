/*
 * Hands one village over to a new guard: the square is resolved to a village index, a sprite
 * shrinks behind a flash, and then the village and its guard record are rewritten. The index ties
 * the data together, since villages[v], enemies[v], fighter v + 4 and sprite object 50 + v belong
 * to the same village. The records keep their old values until the last step, so the animation
 * runs before ownership changes.
 */
#include "game/story/CoBsMuraderon.h"

#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/object/FlashObject.h"
#include "framework/object/Object2DBase.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/map/BoardMap.h"
#include "game/rules/Fighters.h"
#include "game/rules/FinalBoss.h"
#include "game/story/CoBossIn.h"
#include "game/story/ContinentGuardTable.h"
#include "framework/display/S2DObject.h"

#include <algorithm>
#include <vector>

namespace Game {

namespace CoBsMuraderonLocal {

enum Step : int {
    kStart = QXFramework::Behaviour::Co::kStart,
    kFlashed,
    kShrink,
    kEnd,
};

constexpr int kFirstOccupant = 50;
constexpr int kBossList = 5;
constexpr int kFirstVillageKind = 120;
// 32 passes of 0.09375 take 3.0 off, so the sprite goes from scale 4.0 to 1.0.
constexpr float kShrinkStep = 0.09375f;
constexpr unsigned kHeldByMonsters = 5;
constexpr unsigned kHeldByBoss = 6;

QXFramework::Object2DBase* Sprite(const std::shared_ptr<QXFramework::Object>& object) {
    return dynamic_cast<QXFramework::Object2DBase*>(object.get());
}

} // namespace CoBsMuraderonLocal

// Square kind 123 gives village 3; a difference outside 0 to kVillageCount - 1 leads to the search
// through the records, where the lowest matching index wins.
int CoBsMuraderon::FindVillage(const QXFramework::Behaviour& self, int column, int row) {
    const int v = LoadedBoardCells(self.GetMain()).At(column, row) - CoBsMuraderonLocal::kFirstVillageKind;
    if (v >= 0 && v < GameWork::WorldRecord::kVillageCount) return v;
    // A map without its village square here: the record that stands on it.
    const GameWork::WorldRecord& world = GameWork::World();
    for (int k = 0; k < GameWork::WorldRecord::kVillageCount; ++k)
        if (static_cast<int>(world.villages[k].cx) == column && static_cast<int>(world.villages[k].cy) == row)
            return k;
    return -1;
}

// The boss slot is both source and target: the guard takes over its whole record, is changed and
// recalculated, and is copied back, so the two finish identical, square included. Changes to the
// guard have to stand between the two copies, or the first wipes them and the slot misses them.
void CoBsMuraderon::GuardWithCopy(int v) {
    GameWork::WorldRecord& world = GameWork::World();
    GameWork::EnemyParam& slot = world.enemies[kBossRecord].m_param;
    GameWork::EnemyParam& guard = world.enemies[v].m_param;
    BuildDeusStats();
    guard = slot;
    guard.p.name = GetText(2607);
    guard.rank = 2;
    guard.p.type = 180;
    guard.p.m_atk_n = 10;
    guard.p.money = static_cast<int>(guard.p.lv) * 2000;
    guard.p.status[29] = -1;
    // Enemy record v is fighter v + 4. The call follows the copy and the field changes, so the new
    // values are in place for it.
    CalcFighterParam(v + 4);
    GameWork::VILLAGE& village = world.villages[v];
    village.owner = CoBsMuraderonLocal::kHeldByBoss;
    // The copy brought the boss slot's square along, so the guard is put on the village's own.
    guard.p.cx = village.cx;
    guard.p.cy = village.cy;
    guard.p.map = 0;
    slot = guard;
    CoBossIn::DrawAbility();
}

void CoBsMuraderon::GuardWithMonster(int v) {
    GameWork::WorldRecord& world = GameWork::World();
    GameWork::VILLAGE& village = world.villages[v];
    const unsigned c = village.continent;
    // A continent outside the table leaves the village and its guard untouched.
    if (c >= ContinentGuardTable.size()) return;
    std::vector<unsigned> taken;
    for (int k = 0; k < GameWork::WorldRecord::kVillageCount; ++k)
        if (world.villages[k].owner == CoBsMuraderonLocal::kHeldByMonsters && world.villages[k].continent == c)
            taken.push_back(world.enemies[k].m_param.p.type);
    const ContinentGuards& guards = ContinentGuardTable[c];
    const auto n = static_cast<std::uint32_t>(guards.villages);
    // Only the continent's other villages are collected, fewer than its types: a free type is left.
    unsigned t = 0;
    // Draws again while the type is already in the list, so the number of CRandom draws varies.
    // With n = 4, a draw of 10 looks at types[2].
    do {
        t = static_cast<unsigned>(guards.types[CRandom::Rand() % n]);
    } while (std::find(taken.begin(), taken.end(), t) != taken.end());
    village.owner = CoBsMuraderonLocal::kHeldByMonsters;
    GameWork::Param& guard = world.enemies[v].m_param.p;
    guard.type = t;
    guard.hp = 1;
    guard.max_hp = 0;
}

bool CoBsMuraderon::operator()(QXFramework::Behaviour::Ptr self) {
    if (!self) {
        m_resume = kFinished;
        return false;
    }
    const int sequence = GameWork::World().turn.story == 6 ? 3 : 0;
    for (;;) {
        switch (m_resume) {
        case kStart:
            village = FindVillage(*self, column, row);
            // Ends before any record or sprite is touched; -1 must not reach the indexing in the
            // later steps.
            if (village < 0) {
                m_resume = kFinished;
                return false;
            }
            occupant = self->CreateSpriteObjectAt(CoBsMuraderonLocal::kFirstOccupant + village, CoBsMuraderonLocal::kBossList, sequence, 0, -8, 274);
            if (auto* sprite = CoBsMuraderonLocal::Sprite(occupant)) sprite->SetScale(4.0f, 4.0f);
            QXFramework::PlaySE(50);
            m_resume = CoBsMuraderonLocal::kFlashed;
            if (self->Flash(128, 128, 128, 0, 0, 32)) return true;
            continue;

        case CoBsMuraderonLocal::kFlashed:
            step = 0;
            m_resume = CoBsMuraderonLocal::kShrink;
            continue;

        case CoBsMuraderonLocal::kShrink:
            if (step < 32) {
                if (auto* sprite = CoBsMuraderonLocal::Sprite(occupant)) sprite->AddScale(-CoBsMuraderonLocal::kShrinkStep, -CoBsMuraderonLocal::kShrinkStep);
                // Halfway through, at scale 2.5, the flash object is given priority 3; the counter
                // passes 16 only once.
                if (++step == 16)
                    if (QXFramework::Main* main = self->GetMain()) main->SetObjectPriority(main->GetFlashObject(), 3);
                return true;
            }
            m_resume = CoBsMuraderonLocal::kEnd;
            continue;

        case CoBsMuraderonLocal::kEnd: {
            const GameWork::VILLAGE& v = GameWork::World().villages[village];
            // The same object number is made anew on the village's square, at 24 units to a
            // square: cx 10 and cy 10 give x 92 and y 124.
            occupant = self->CreateSpriteObjectAt(CoBsMuraderonLocal::kFirstOccupant + village, CoBsMuraderonLocal::kBossList, sequence,
                                                  24 * static_cast<int>(v.cx) - 148,
                                                  24 * static_cast<int>(v.cy) - 116, 306);
            if (copy == 1)
                GuardWithCopy(village);
            else
                GuardWithMonster(village);
            occupant.reset();
            m_resume = kFinished;
            return false;
        }

        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game
