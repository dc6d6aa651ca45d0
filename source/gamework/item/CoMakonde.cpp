/*
 * Plays the idol's scene as a coroutine: each call runs the switch on the inherited m_resume until
 * a step has to wait, and returning true yields. BaseStep sees each pass first and may take it
 * over. The steps run one after another up to kStanding, then loop through kNextStatus, kStatus
 * and kStatusSet with m_status as the cursor; the idol leaves the pocket only after that loop.
 * m_step is the frame counter shared by the widening and the sinking, so it is zeroed before each.
 */
#include "gamework/item/CoMakonde.h"

#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/script/SoundPlayer.h"
#include "game/map/BoardMap.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "gamework/rules/Goods.h"
#include "graphics/board/FieldMap.h"

#include <algorithm>

namespace GameWork {

namespace CoMakondeLocal {

// Numbered from the base's kStart because m_resume is shared with CoItemScene. kEnd has no case of
// its own and reaches Finish through the default.
enum Step {
    kStart = CoItemScene::kStart,
    kLoading,
    kTold,
    kDarkened,
    kLoaded,
    kWiden,
    kStood,
    kSink,
    kSunk,
    kCursed,
    kCursedWait,
    kBrightened,
    kStanding,
    kNextStatus,
    kStatus,
    kStatusSet,
    kTaken,
    kEnd,
};

constexpr int kIdol = 350;
constexpr int kPiecePriority = 1;
// A power of two, so the float steps of 1/32 and 1/64 add up without rounding: the widening ends
// at exactly 1.0 and the sinking brings the width back to exactly 0.
constexpr int kScaleSteps = 32;
constexpr int kStandFrames = 90;
constexpr int kSunkFrames = 30;
constexpr int kCurseFrames = 120;
constexpr int kCursePose = 20;
constexpr int kCursePoseFlags = 9;
constexpr TextID kBerserk = 2466;

} // namespace CoMakondeLocal

bool CoMakonde::operator()(Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return Finish();
    for (;;) {
        bool running = false;
        if (BaseStep(*game, running)) return running;
        switch (m_resume) {
        case CoMakondeLocal::kStart:
            SetPiecePriority(*game, m_user, CoMakondeLocal::kPiecePriority);
            // The sets load while the message shows; the field darkens after it.
            m_resume = CoMakondeLocal::kLoading;
            // When Load returns true, the message is started beside the load and the scene resumes
            // at kTold. When it returns false, m_resume is still kLoading and the message is
            // started there. Either way the line is shown once.
            if (Load(*game, "Read F_EF_31", Files("31", 3), false)) {
                m_resume = CoMakondeLocal::kTold;
                game->MessageWait(CoMakondeLocal::kBerserk, 0);
                return true;
            }
            continue;
        case CoMakondeLocal::kLoading:
            m_resume = CoMakondeLocal::kTold;
            if (game->MessageWait(CoMakondeLocal::kBerserk, 0)) return true;
            continue;
        case CoMakondeLocal::kTold:
            m_resume = CoMakondeLocal::kLoaded;
            // Only a darkening that has to be waited for passes through kDarkened, where the
            // clouds go. When FieldDarken returns false the scene goes straight to kLoaded and the
            // clouds are left as they are.
            if (game->FieldDarken(3)) {
                m_resume = CoMakondeLocal::kDarkened;
                return true;
            }
            continue;
        case CoMakondeLocal::kDarkened:
            if (QX2D::FieldMap* map = Game::LoadedFieldMap(game->GetMain())) map->DisableCloud();
            m_resume = CoMakondeLocal::kLoaded;
            continue;
        case CoMakondeLocal::kLoaded:
            Put(self, CoMakondeLocal::kIdol, 2, 0, 0, -48, 274);
            // Width zero with the height kept: the idol starts as an upright line and kWiden opens
            // it out.
            if (auto* idol = Sprite(*game, CoMakondeLocal::kIdol)) idol->SetScale(0.0f, idol->GetScaleY());
            QXFramework::PlaySE(9);
            m_step = 0;
            m_resume = CoMakondeLocal::kWiden;
            continue;
        case CoMakondeLocal::kWiden:
            // Counts 0 to 31 each add 1/32 and yield; the pass that finds 32 goes on to the
            // standing time.
            if (m_step++ < CoMakondeLocal::kScaleSteps) {
                AddScale(*game, CoMakondeLocal::kIdol, 1.0f / CoMakondeLocal::kScaleSteps, 0.0f);
                return true;
            }
            return Wait(CoMakondeLocal::kStandFrames, CoMakondeLocal::kStood);
        case CoMakondeLocal::kStood:
            QXFramework::PlaySE(37);
            m_step = 0;
            m_resume = CoMakondeLocal::kSink;
            continue;
        case CoMakondeLocal::kSink:
            // Over 32 frames the width goes from 1.0 to 0, the height gains 32/64 = 0.5 and the
            // sprite moves by 32 units, so the idol thins and stretches while it goes down.
            if (m_step++ < CoMakondeLocal::kScaleSteps) {
                AddScale(*game, CoMakondeLocal::kIdol, -1.0f / CoMakondeLocal::kScaleSteps,
                         1.0f / (2 * CoMakondeLocal::kScaleSteps));
                MoveY(*game, CoMakondeLocal::kIdol, 1);
                return true;
            }
            Hide(*game, CoMakondeLocal::kIdol);
            return Wait(CoMakondeLocal::kSunkFrames, CoMakondeLocal::kSunk);
        case CoMakondeLocal::kSunk:
            QXFramework::PlaySE(33);
            m_resume = CoMakondeLocal::kCursed;
            // The next step is stored before the call, so the scene goes on at kCursed both after
            // a wait for the pose and at once when there is none.
            if (Game::PlayerObject(*game, m_user, CoMakondeLocal::kCursePose,
                                   CoMakondeLocal::kCursePoseFlags))
                return true;
            continue;
        case CoMakondeLocal::kCursed:
            return Wait(CoMakondeLocal::kCurseFrames, CoMakondeLocal::kCursedWait);
        case CoMakondeLocal::kCursedWait:
            m_resume = CoMakondeLocal::kBrightened;
            if (game->FieldBrighten(3)) return true;
            continue;
        case CoMakondeLocal::kBrightened:
            m_resume = CoMakondeLocal::kStanding;
            if (Game::PlayerObject(*game, m_user, Game::CoPlayerObject::kOrdinaryPose, 0)) return true;
            continue;
        case CoMakondeLocal::kStanding:
            // The idol has been hidden since the end of kSink, so its sets can go before the
            // status poses start.
            EraseSets();
            m_status = kFirstStatus;
            m_resume = CoMakondeLocal::kNextStatus;
            continue;
        case CoMakondeLocal::kNextStatus: {
            // Looked up anew on each round, so a status gained since the last round is seen and
            // skipped.
            const Param* p = Game::GetFighterParams(m_user).second;
            // Only the statuses the fighter does not have yet, each with the hit pose first.
            while (p && m_status <= kLastStatus && p->status[std::size_t(m_status)] != 0)
                ++m_status;
            // Without parameters no status is given, but the scene still goes on to kTaken. For a
            // fighter with only statuses 2 and 4 set, the rounds stop at 3, 5, 6, 7 and 8.
            if (!p || m_status > kLastStatus) {
                m_resume = CoMakondeLocal::kTaken;
                continue;
            }
            m_resume = CoMakondeLocal::kStatus;
            if (Game::PlayerObject(*game, m_user, Game::CoPlayerObject::kDamagePose,
                                   Game::CoPlayerObject::kPlayOnceWait))
                return true;
            continue;
        }
        case CoMakondeLocal::kStatus:
            m_resume = CoMakondeLocal::kStatusSet;
            if (game->PlSetStatus(m_user, m_status, 0)) return true;
            continue;
        case CoMakondeLocal::kStatusSet:
            // Moves past the status whether or not PlSetStatus made it stick, so the loop ends
            // after at most seven rounds.
            ++m_status;
            m_resume = CoMakondeLocal::kNextStatus;
            continue;
        case CoMakondeLocal::kTaken:
            if (Game::IsPlayerFighter(m_user)) {
                PlayerParam& pp = GetPlayerParam(m_user);
                const auto idol = std::find(pp.item.begin(), pp.item.end(), unsigned(kCursedIdol));
                // The search ends at the first match, so further idols stay in the pocket. With
                // none held the list is neither changed nor sorted.
                if (idol != pp.item.end()) {
                    *idol = 0;
                    Goods::GetInstance().SortItems(m_user);
                }
            }
            m_resume = CoMakondeLocal::kEnd;
            if (Game::PlayerObject(*game, m_user, Game::CoPlayerObject::kOrdinaryPose, 0)) return true;
            continue;
        default:
            return Finish();
        }
    }
}

} // namespace GameWork
