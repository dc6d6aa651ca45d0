/*
 * Plays the takeover and changes the village and enemy records along the way: the board darkens, a
 * mark shrinks onto it, the village passes to the monsters and two messages follow. The monster
 * drawn in one step decides what the later ones do, and its enemy record must be filled before the
 * devil's experience is read from it. A step gives the frame back with true, and m_resume with the
 * other members carries the scene into the next call.
 */
#include "gamework/devil/CoDevilGetVillage.h"

#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Object2DBase.h"
#include "framework/script/SoundPlayer.h"
#include "game/map/BoardMap.h"
#include "foundation/text/GameText.h"
#include "game/script/GameBehaviour.h"
#include "gamework/item/Item.h"
#include "gamework/rules/DevilRules.h"
#include "graphics/board/FieldMap.h"

#include <algorithm>

namespace GameWork {

namespace CoDevilGetVillageLocal {

using QXFramework::Behaviour;

enum Step {
    kStart = Behaviour::Co::kStart,
    kOverlay,
    kDarkened,
    kFlashed,
    kWaiting,
    kShrink,
    kShrinkMore,
    kBrightened,
    kOverrun,
    kExp,
    kEnd,
};

constexpr int kMarkBase = 50;
constexpr int kMarkSet = 5;
constexpr int kDarkenFrames = 3;
constexpr int kSE051 = 50;
constexpr int kShrinkFrames = 16;
constexpr float kShrinkStep = 0.09375f;
constexpr int kOverrunText = 2405;
constexpr int kExpText = 1235;
constexpr int kVillageNames = 4547;
constexpr int kLevelWords = 4544;

// Takes 0.09375 off both axes, so sixteen calls take off 1.5. A missing object is passed over,
// while the caller's count still advances.
void Shrink(Behaviour& self, int id) {
    if (auto mark = std::dynamic_pointer_cast<QXFramework::Object2DBase>(self.GetObject(id)))
        mark->AddScale(-kShrinkStep, -kShrinkStep);
}

} // namespace CoDevilGetVillageLocal

// Parks the machine in kWaiting for the given number of frames, this one included, and has it go
// on at next.
bool CoDevilGetVillage::Wait(int frames, int next) {
    m_frames = frames;
    m_next = next;
    m_resume = CoDevilGetVillageLocal::kWaiting;
    return true;
}

bool CoDevilGetVillage::operator()(QXFramework::Behaviour::Ptr owner) {
    namespace L = CoDevilGetVillageLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(owner.get());
    // Tested ahead of the lookup below, since village indexes the world's village array on each
    // call.
    if (!game || village < 0 || village >= WorldRecord::kVillageCount) {
        m_resume = kFinished;
        return false;
    }
    L::Behaviour& self = *game;
    VILLAGE& record = World().villages[village];
    const int markId = L::kMarkBase + village;
    for (;;) {
        switch (m_resume) {
        case L::kStart:
            m_resume = L::kOverlay;
            if (game->ReadOverlay(1)) return true;
            continue;

        case L::kOverlay:
            m_resume = L::kDarkened;
            if (game->FieldDarken(L::kDarkenFrames)) return true;
            continue;

        case L::kDarkened:
            if (QX2D::FieldMap* map = Game::LoadedFieldMap(self.GetMain())) map->DisableCloud();
            // The mark starts at scale 4.0: the sixteen steps of kShrink bring it to 2.5 and the
            // sixteen of kShrinkMore to 1.0.
            if (auto mark = self.CreateSpriteObjectAt(markId, L::kMarkSet, 0, 0, -8, 274)) mark->SetScale(4.0f, 4.0f);
            QXFramework::PlaySE(L::kSE051);
            m_resume = L::kFlashed;
            if (self.Flash(255, 255, 255, 0, 0, 32)) return true;
            continue;

        case L::kFlashed:
            m_count = 0;
            m_resume = L::kShrink;
            continue;

        case L::kWaiting:
            if (--m_frames > 0) return true;
            m_resume = m_next;
            continue;

        case L::kShrink:
            if (m_count < L::kShrinkFrames) {
                L::Shrink(self, markId);
                ++m_count;
                return Wait(1, L::kShrink);
            }
            Item::SetMainObjectPriority3(self);
            m_count = 0;
            m_resume = L::kShrinkMore;
            continue;

        case L::kShrinkMore:
            if (m_count < L::kShrinkFrames) {
                L::Shrink(self, markId);
                ++m_count;
                return Wait(1, L::kShrinkMore);
            }
            // Creates the mark under the same id again, now placed from the village's cell at 24
            // units a cell: cell (10, 10) gives 92 and 124.
            self.CreateSpriteObjectAt(markId, L::kMarkSet, 0, static_cast<int>(record.cx) * 24 - 148,
                                      static_cast<int>(record.cy) * 24 - 116, 306);
            // The draw runs while the record still shows the former owner. A negative result
            // leaves the enemy record as it was, yet the village passes to the monsters all the
            // same.
            monster = DevilRules::DrawArmyMonster(village);
            record.owner = DevilRules::kOwnerMonsters;
            if (monster >= 0) {
                EnemyParam& enemy = GetEnemy(village);
                // These values stand in the record only while the field brightens; kBrightened
                // then fills it from the monster.
                enemy.p.type = static_cast<unsigned>(monster);
                enemy.p.hp = 1;
                enemy.p.max_hp = 0;
            }
            m_resume = L::kBrightened;
            if (game->FieldBrighten(L::kDarkenFrames)) return true;
            continue;

        case L::kBrightened: {
            if (monster >= 0) {
                EnemyParam& enemy = GetEnemy(village);
                const int position[2] = {static_cast<int>(record.cx), static_cast<int>(record.cy)};
                EnemyParam::InitFromMonster(monster, &enemy, 0, position);
                enemy.rank = 1;
            }
            m_resume = L::kOverrun;
            if (game->MessageWait(L::kOverrunText, 0,
                                  {QXFramework::String_Arg(GetText(L::kVillageNames + village)),
                                   QXFramework::String_Arg(GetText(L::kLevelWords + static_cast<int>(record.lv)))}))
                return true;
            continue;
        }

        case L::kOverrun: {
            Param& devil = GetPlayerParam(player).p;
            // Comes after InitFromMonster has filled the enemy record. With no monster drawn the
            // devil gains 0, and the message still appears.
            const int gained = monster >= 0 ? static_cast<int>(GetEnemy(village).p.exp) : 0;
            // Summed in long long so that a large exp cannot wrap before the clamp to kExpCap. The
            // message names the monster's full experience even where the cap lets less through.
            const long long total = static_cast<long long>(devil.exp) + gained;
            devil.exp = static_cast<unsigned>(std::clamp<long long>(total, 0, DevilRules::kExpCap));
            m_resume = L::kEnd;
            if (game->MessageWait(L::kExpText, 0,
                                  {QXFramework::String_Arg(devil.name), QXFramework::String_Arg::FromNumber(gained)}))
                return true;
            continue;
        }

        case L::kExp:
        case L::kEnd:
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
