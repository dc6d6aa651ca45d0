/*
 * Walks the villages in index order and lowers each one that qualifies, after scrolling to it and
 * flickering its signboard between the old and the new level. The coroutine suspends by returning
 * true; timed pauses go through Wait, which parks it in kWaiting until the count runs out and then
 * jumps to the stored step. The whole walk takes place on map 0, so a caster on another map is
 * taken there first and brought back afterwards. The village cursor and the signboard found for it
 * are members because they must outlive the suspensions.
 */
#include "gamework/devil/CoDevilEvent05.h"

#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "game/map/BoardMap.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/BoardAreas.h"
#include "game/script/GameBehaviour.h"
#include "gamework/magic/CoGoToSquare.h"
#include "gamework/rules/DevilRules.h"
#include "gamework/rules/DevilWorldRules.h"
#include "gamework/rules/VillageDowngrade.h"
#include "gamework/village/VillageSignboard.h"

#include <algorithm>

namespace GameWork {

namespace CoDevilEvent05Local {

using QXFramework::Behaviour;

enum Step {
    kStart = Behaviour::Co::kStart,
    kOnMapZero,
    kNext,
    kThere,
    kFlickerHigh,
    kFlickerLow,
    kSettled,
    kHome,
    kShown,
    kWaiting,
    kEnd,
};

constexpr int kCentreColumn = 66;
constexpr int kCentreRow = 60;
constexpr int kScrollSpeed = 12;
constexpr int kBoardPriority = 318;
constexpr int kFlickerRounds = 16;
constexpr int kSettle = 30;
constexpr int kText = 1236;
constexpr int kContinentNames = 817;

// A square is 24 units wide and the offset shifts the view: column 66 gives 66 * 24 - 148 = 1436.
int BoardX(int column) {
    return column * 24 - 148;
}
int BoardY(int row) {
    return row * 24 - 108;
}

// A continent outside the range gives an empty name, which keeps the text lookup inside the block
// of continent names.
std::string ContinentName(int continent) {
    if (continent < 0 || continent >= DevilRules::kContinents) return {};
    return GetText(kContinentNames + continent);
}

} // namespace CoDevilEvent05Local

// Returns true so that a step can end with "return Wait(...)". The count drops once per re-entry,
// so Wait(1) goes on at the very next one.
bool CoDevilEvent05::Wait(int frames, int next) {
    m_frames = frames;
    m_next = next;
    m_resume = CoDevilEvent05Local::kWaiting;
    return true;
}

void CoDevilEvent05::ShowBoard(QXFramework::Behaviour& self, int level) const {
    namespace L = CoDevilEvent05Local;
    // A negative position means that there is no signboard to draw. The flicker steps still run
    // their waits, and the village is still lowered.
    if (m_board.position < 0) return;
    self.CreateSpriteObjectAt(VillageSignboard::kFirstObject + m_board.position, VillageSignboard::kSpriteList,
                              m_board.anime + level, L::BoardX(m_board.x), L::BoardY(m_board.y), L::kBoardPriority);
}

bool CoDevilEvent05::operator()(QXFramework::Behaviour::Ptr owner) {
    namespace L = CoDevilEvent05Local;
    auto* game = dynamic_cast<Game::GameBehaviour*>(owner.get());
    if (!game || player < 0 || player >= GetPlayerCount()) {
        m_resume = kFinished;
        return false;
    }
    L::Behaviour& self = *game;
    PlayerParam& pp = GetPlayerParam(player);
    Param& devil = pp.p;
    WorldRecord& world = World();
    for (;;) {
        switch (m_resume) {
        case L::kStart:
            m_resume = L::kOnMapZero;
            // A caster already on map 0 needs no trip; the view scrolls straight from there to the
            // first village.
            if (devil.map == 0) continue;
            if (self.GetCoroutines().Call(
                    Game::GameBehaviour::MakeCo<CoGoToSquare>(0, L::kCentreColumn, L::kCentreRow, true), game->shared_from_this()))
                return true;
            continue;

        case L::kOnMapZero:
            village = 0;
            m_resume = L::kNext;
            continue;

        case L::kNext: {
            // The villages of the open areas come first in village order (the turn loop keeps the count).
            const int count = std::clamp<int>(Game::AreaFirstVillage, 0, WorldRecord::kVillageCount);
            while (village < count && !DevilWorldRules::RegressionLowers(world.villages[village], pp.ct))
                ++village;
            if (village >= count) {
                m_resume = L::kHome;
                // On map 0 the view only has to scroll back to the caster's square, while on
                // another map CoGoToSquare has to make the trip. Both ways lead to kHome.
                if (devil.map == 0) {
                    self.ScrollBG(L::BoardX(static_cast<int>(devil.cx)), L::BoardY(static_cast<int>(devil.cy)),
                                  L::kScrollSpeed);
                    return true;
                }
                if (self.GetCoroutines().Call(Game::GameBehaviour::MakeCo<CoGoToSquare>(player, true),
                                              game->shared_from_this()))
                    return true;
                continue;
            }
            const VILLAGE& v = world.villages[village];
            self.ScrollBG(L::BoardX(static_cast<int>(v.cx)), L::BoardY(static_cast<int>(v.cy)), L::kScrollSpeed);
            m_resume = L::kThere;
            return true;
        }

        case L::kThere:
            m_board = FindVillageSignboard(LoadedMapKind(), village);
            m_round = 0;
            m_resume = L::kFlickerHigh;
            continue;

        case L::kFlickerHigh:
            // The old level is shown for 16 - m_round frames and the lower one for m_round + 1.
            // Round 0 gives 16 and 1, round 15 gives 1 and 16, so the sign drifts to the new level
            // while every round lasts 17 frames. After 16 rounds a pause of 30 follows.
            if (m_round >= L::kFlickerRounds) return Wait(L::kSettle, L::kSettled);
            ShowBoard(self, static_cast<int>(world.villages[village].lv));
            return Wait(L::kFlickerRounds - m_round, L::kFlickerLow);

        case L::kFlickerLow:
            ShowBoard(self, static_cast<int>(world.villages[village].lv) - 1);
            ++m_round;
            return Wait(m_round, L::kFlickerHigh);

        case L::kSettled:
            // The level is lowered only after the flicker, because both flicker steps read it from
            // the record; an earlier change would show the sign one level too low. The cursor then
            // moves on, so a village loses one level at most.
            if (LowerVillageLevel(village)) ++lowered;
            ++village;
            m_resume = L::kNext;
            continue;

        case L::kHome:
            m_resume = L::kShown;
            if (game->MessageWait(L::kText, 0, {QXFramework::String_Arg(L::ContinentName(pp.ct))})) return true;
            continue;

        case L::kWaiting:
            // Counts down the pause set by Wait and then continues in the same call with the step
            // it named.
            if (--m_frames > 0) return true;
            m_resume = m_next;
            continue;

        case L::kShown:
        case L::kEnd:
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
