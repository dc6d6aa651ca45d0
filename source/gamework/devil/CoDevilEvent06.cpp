/*
 * Hands a series of villages to monsters, then sets the new monsters up and credits the caster
 * with their experience. It is a coroutine: a step returns true to suspend and m_resume picks the
 * next one, with Wait and kWaiting handling pauses of a given length. The loop from kNext to
 * kShrinkMore shows a shrinking mark for one village and takes it over at the end. Set-up is left
 * until all the villages are taken, and the sum gathered there feeds both the message and the
 * final award.
 */
#include "gamework/devil/CoDevilEvent06.h"

#include "foundation/records/EnemyParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/display/S2DObject.h"
#include "framework/script/SoundPlayer.h"
#include "game/map/BoardMap.h"
#include "game/pieces/PieceStarters.h"
#include "game/script/GameBehaviour.h"
#include "gamework/item/Item.h"
#include "gamework/magic/CoGoToSquare.h"
#include "gamework/rules/DevilRules.h"
#include "gamework/rules/DevilWorldRules.h"
#include "gamework/rules/VillageTakeOver.h"
#include "graphics/board/FieldMap.h"

namespace GameWork {

namespace CoDevilEvent06Local {

using QXFramework::Behaviour;

enum Step {
    kStart = Behaviour::Co::kStart,
    kOnMapZero,
    kOverlay,
    kDarkened,
    kNext,
    kThere,
    kFlashed,
    kShrink,
    kShrinkMore,
    kBrightened,
    kHome,
    kMarked,
    kOverrun,
    kGained,
    kWaiting,
    kEnd,
};

constexpr int kCentreColumn = 66;
constexpr int kCentreRow = 60;
constexpr int kDarkenFrames = 3;
constexpr int kScrollSpeed = 12;
constexpr int kMarkList = 5;
constexpr int kSE051 = 50;
constexpr int kShrinkFrames = 16;
// The mark starts at scale 4 and is shrunk in two runs of 16 steps: 32 * 0.09375 = 3, so it ends
// at scale 1. The start scale, the step and the frame count have to change together.
constexpr float kShrinkStep = 0.09375f;
constexpr int kContinentText = 2406;
constexpr int kEveryContinentText = 1224;
constexpr int kExpText = 1235;
constexpr int kContinentNames = 817;

int BoardX(unsigned column) {
    // The cast comes before the arithmetic because the offset can make the result negative: column
    // 0 must give -148, which unsigned arithmetic would wrap to a huge number.
    return static_cast<int>(column) * 24 - 148;
}
int BoardY(unsigned row) {
    return static_cast<int>(row) * 24 - 108;
}

void Shrink(Behaviour& self, int id) {
    // An id with no object, or with one that is not a 2D object, is passed over, so the shrinking
    // steps keep their timing even without a mark.
    if (auto mark = std::dynamic_pointer_cast<QXFramework::S2DObject>(self.GetObject(id)))
        mark->AddScale(-kShrinkStep, -kShrinkStep);
}

std::string ContinentName(int continent) {
    if (continent < 0 || continent >= DevilRules::kContinents) return {};
    return GetText(kContinentNames + continent);
}

} // namespace CoDevilEvent06Local

// Parks the coroutine for the given number of re-entries and then continues at next. The constant
// true lets a step return the call directly.
bool CoDevilEvent06::Wait(int frames, int next) {
    m_frames = frames;
    m_next = next;
    m_resume = CoDevilEvent06Local::kWaiting;
    return true;
}

bool CoDevilEvent06::operator()(QXFramework::Behaviour::Ptr owner) {
    namespace L = CoDevilEvent06Local;
    auto* game = dynamic_cast<Game::GameBehaviour*>(owner.get());
    if (!game || player < 0 || player >= GetPlayerCount()) {
        m_resume = kFinished;
        return false;
    }
    L::Behaviour& self = *game;
    PlayerParam& pp = GetPlayerParam(player);
    Param& devil = pp.p;
    WorldRecord& world = World();
    // Worked out again on every entry, since locals do not survive a suspension; the story value
    // does not change within this function.
    const int open = DevilRules::OpenContinents(world.turn.story);
    for (;;) {
        switch (m_resume) {
        case L::kStart:
            m_resume = L::kOnMapZero;
            if (devil.map == 0) continue;
            if (self.GetCoroutines().Call(
                    Game::GameBehaviour::MakeCo<CoGoToSquare>(0, L::kCentreColumn, L::kCentreRow, true), game->shared_from_this()))
                return true;
            continue;

        case L::kOnMapZero:
            m_resume = L::kOverlay;
            if (game->ReadOverlay(1)) return true;
            continue;

        case L::kOverlay:
            village = 0;
            // Unlike the other steps, the next one depends on the result: the clouds are disabled
            // in kDarkened only if the darkening really started, otherwise the walk begins at
            // once.
            if (game->FieldDarken(L::kDarkenFrames)) {
                m_resume = L::kDarkened;
                return true;
            }
            m_resume = L::kNext;
            continue;

        case L::kDarkened:
            if (QX2D::FieldMap* map = Game::LoadedFieldMap(self.GetMain())) map->DisableCloud();
            m_resume = L::kNext;
            continue;

        case L::kNext:
            // Skips the villages the army does not take. The cursor is not reset between rounds,
            // so the array is walked once, and reaching its end starts the brightening.
            while (village < WorldRecord::kVillageCount &&
                   !DevilWorldRules::ArmyTakes(world.villages[village], everyContinent, pp.ct, open))
                ++village;
            if (village >= WorldRecord::kVillageCount) {
                m_resume = L::kBrightened;
                if (game->FieldBrighten(L::kDarkenFrames)) return true;
                continue;
            }
            self.ScrollBG(L::BoardX(world.villages[village].cx), L::BoardY(world.villages[village].cy),
                          L::kScrollSpeed);
            m_resume = L::kThere;
            return true;

        case L::kThere:
            // The id is built from the village index, which is how the shrinking steps find this
            // mark again. The mark appears at a fixed position and four times its size; it gets
            // the village's own board position later.
            if (auto mark = self.CreateSpriteObjectAt(kFirstMark + village, L::kMarkList, 0, 0, -8, 274))
                mark->SetScale(4.0f, 4.0f);
            QXFramework::PlaySE(L::kSE051);
            m_resume = L::kFlashed;
            if (self.Flash(255, 255, 255, 0, 0, 32)) return true;
            continue;

        case L::kFlashed:
            m_step = 0;
            m_resume = L::kShrink;
            continue;

        case L::kShrink:
            // First half of the shrinking, one step per frame: from 4.0 down to 4.0 - 16 * 0.09375
            // = 2.5.
            if (m_step < L::kShrinkFrames) {
                L::Shrink(self, kFirstMark + village);
                ++m_step;
                return Wait(1, L::kShrink);
            }
            // The object priorities are changed halfway through the shrinking. Resetting m_step
            // lets the second half count its own 16 steps.
            Item::SetMainObjectPriority3(self);
            m_step = 0;
            m_resume = L::kShrinkMore;
            continue;

        case L::kShrinkMore: {
            // Second half, from 2.5 down to 1.0, after which the mark is placed on the village.
            if (m_step < L::kShrinkFrames) {
                L::Shrink(self, kFirstMark + village);
                ++m_step;
                return Wait(1, L::kShrinkMore);
            }
            const VILLAGE& taken = world.villages[village];
            // Uses the same id again, now at the village's board coordinates. The row offset is
            // 116 and not the 108 of BoardY: row 60 gives 1324 here, while the view was scrolled
            // to 1332.
            self.CreateSpriteObjectAt(kFirstMark + village, L::kMarkList, 0, L::BoardX(taken.cx),
                                      static_cast<int>(taken.cy) * 24 - 116, 306);
            // The take-over waits until the mark has landed. The cursor moves on only afterwards,
            // because the mark's id and the take-over both depend on it.
            TakeOverVillage(village);
            ++village;
            m_resume = L::kNext;
            continue;
        }

        case L::kBrightened:
            // The return trip depends on where the caster stands: on map 0 a scroll is enough,
            // elsewhere CoGoToSquare brings the view back.
            if (devil.map == 0) {
                self.ScrollBG(L::BoardX(devil.cx), L::BoardY(devil.cy), L::kScrollSpeed);
                m_resume = L::kHome;
                return true;
            }
            m_resume = L::kHome;
            if (self.GetCoroutines().Call(Game::GameBehaviour::MakeCo<CoGoToSquare>(player, true), game->shared_from_this()))
                return true;
            continue;

        case L::kHome:
            // The monsters placed (and any other still waiting for it) are set up at their villages.
            total = 0;
            for (int i = 0; i < WorldRecord::kVillageCount; ++i) {
                const VILLAGE& v = world.villages[i];
                EnemyParam& enemy = GetEnemy(i);
                // A monster-held village whose enemy record has max_hp 0 counts as not set up yet.
                // Monsters with hit points are left alone, so they keep their state and add
                // nothing to the total.
                if (v.owner != DevilRules::kOwnerMonsters || enemy.p.max_hp != 0) continue;
                const int position[2] = {static_cast<int>(v.cx), static_cast<int>(v.cy)};
                EnemyParam::InitFromMonster(static_cast<int>(enemy.p.type), &enemy, 0, position);
                enemy.rank = 1;
                // The experience is read after InitFromMonster, which fills the record from the
                // monster type.
                total += enemy.p.exp;
            }
            Game::GameBehaviour::UpdateBattleMarks(-1);
            m_resume = L::kMarked;
            if (Game::InitSprite(*game)) return true;
            continue;

        case L::kMarked: {
            m_resume = L::kOverrun;
            // The text for all continents takes no argument, while the other one gets the name of
            // the caster's continent.
            const bool shown = everyContinent
                                   ? game->MessageWait(L::kEveryContinentText, 0)
                                   : game->MessageWait(L::kContinentText, 0,
                                                       {QXFramework::String_Arg(L::ContinentName(pp.ct))});
            if (shown) return true;
            continue;
        }

        case L::kOverrun:
            m_resume = L::kGained;
            if (game->MessageWait(L::kExpText, 0,
                                  {QXFramework::String_Arg(devil.name), QXFramework::String_Arg::FromNumber(total)}))
                return true;
            continue;

        case L::kGained:
            // The award follows the message and goes through AddExperience instead of a plain sum.
            // The total lives in a member, so it survives the waits since kHome.
            devil.exp = DevilWorldRules::AddExperience(devil.exp, total);
            m_resume = L::kEnd;
            continue;

        case L::kWaiting:
            if (--m_frames > 0) return true;
            m_resume = m_next;
            continue;

        case L::kEnd:
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
