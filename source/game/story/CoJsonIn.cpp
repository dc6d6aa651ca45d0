/*
 * Moves bank money to the boss in one go, then animates a shadow with a resumable step machine
 * that returns true to wait for the next call and false at the end. kPass heads a loop: it creates
 * the shadow, kGrow, kWobble and kShrink change its size, and kShrink counts the pass and returns
 * to kPass until both are done. The zoom carries over from step to step, so the increments of the
 * three have to cancel out.
 */
#include "game/story/CoJsonIn.h"

#include "foundation/records/Param.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/rules/Money.h"
#include "game/script/GameBehaviour.h"
#include "game/story/AreaSceneSteps.h"

#include <cstdint>

namespace Game {

namespace CoJsonInLocal {

using namespace AreaSceneSteps;

enum Step : int { kStart = 0, kSprites, kPass, kGrow, kWobble, kShrink, kFadeOut };

constexpr int kShadow = 350;
constexpr int kShadowFlags = 278;
constexpr int kShadowSequence = 2;
constexpr int kShadowSound = 72;
constexpr int kPasses = 2;
constexpr int kWobbles = 4;
constexpr int kContinents = 2;

} // namespace CoJsonInLocal

void CoJsonIn::CollectBankMoney(GameWork::Param& boss) {
    GameWork::WorldRecord& world = GameWork::World();
    // The banks have to be read before the village totals are cleared, because SumVillageValues
    // then sums them again from those totals.
    for (int continent = 0; continent < CoJsonInLocal::kContinents; ++continent)
        for (int player = 0; player < GameWork::GetPlayerCount(); ++player)
            boss.money = ClampMoney(std::int64_t(boss.money) + world.banks[continent].total[std::size_t(player)]);
    for (GameWork::VILLAGE& village : world.villages)
        village.total = 0;
    SumVillageValues();
}

bool CoJsonIn::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kStart:
            // Runs once, since the step is left before the first wait. Without a boss no money
            // moves and the village totals stay as they are, but the animation still plays.
            if (m_boss) CollectBankMoney(*m_boss);
            m_resume = CoJsonInLocal::kSprites;
            if (AreaSceneSteps::BoardViewAt(*game, 67, 53)) return true;
            continue;
        case CoJsonInLocal::kSprites:
            AreaSceneSteps::Hide(*game, AreaSceneSteps::kBossObject);
            game->FadeIn(AreaSceneSteps::kFadeFrames);
            m_pass = 0;
            m_resume = CoJsonInLocal::kPass;
            return true;
        case CoJsonInLocal::kPass:
            if (m_pass == CoJsonInLocal::kPasses) {
                m_resume = CoJsonInLocal::kFadeOut;
                continue;
            }
            QXFramework::PlaySE(CoJsonInLocal::kShadowSound);
            game->CreateSpriteObjectAt(CoJsonInLocal::kShadow, AreaSceneSteps::kRockList, CoJsonInLocal::kShadowSequence, 0, 0, CoJsonInLocal::kShadowFlags);
            AreaSceneSteps::SetZoom(*game, CoJsonInLocal::kShadow, 0.0f, 0.0f);
            m_frame = 0;
            m_resume = CoJsonInLocal::kGrow;
            continue;
        case CoJsonInLocal::kGrow:
            if (m_frame < 12) {
                ++m_frame;
                // Twelve additions of 0.125 bring the zoom from 0 to 1.5.
                AreaSceneSteps::AddZoom(*game, CoJsonInLocal::kShadow, 0.125f, 0.125f);
                return true;
            }
            m_wobble = 0;
            m_frame = 0;
            m_resume = CoJsonInLocal::kWobble;
            continue;
        case CoJsonInLocal::kWobble:
            // Each wobble takes 16 frames, from 1.5 down to 1.0 (8 x 0.0625) and back, so kShrink
            // starts from 1.5 again and its twelve steps of 0.125 end at exactly 0.
            if (m_wobble < CoJsonInLocal::kWobbles) {
                // 8 frames smaller, 8 frames larger again.
                const float change = m_frame < 8 ? -0.0625f : 0.0625f;
                AreaSceneSteps::AddZoom(*game, CoJsonInLocal::kShadow, change, change);
                if (++m_frame == 16) {
                    m_frame = 0;
                    ++m_wobble;
                }
                return true;
            }
            m_frame = 0;
            m_resume = CoJsonInLocal::kShrink;
            continue;
        case CoJsonInLocal::kShrink:
            if (m_frame < 12) {
                ++m_frame;
                AreaSceneSteps::AddZoom(*game, CoJsonInLocal::kShadow, -0.125f, -0.125f);
                return true;
            }
            ++m_pass;
            m_resume = CoJsonInLocal::kPass;
            // The target follows from 24 pixels a square: 24 * 35 - 148 = 692 and 24 * 61 - 108 =
            // 1356. After the second pass the count is 2, and kPass goes on to the fade-out.
            if (m_pass == 1) {
                // The view moves on to square (35, 61) before the second pass.
                game->ScrollBG(692, 1356, 12);
                return true;
            }
            continue;
        case CoJsonInLocal::kFadeOut:
            m_resume = kFinished;
            if (game->FadeOut(AreaSceneSteps::kFadeFrames)) return true;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game
