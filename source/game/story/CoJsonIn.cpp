#include "game/story/CoJsonIn.h"

#include "foundation/records/Param.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/rules/Money.h"
#include "game/script/GameBehaviour.h"
#include "game/story/AreaSceneSteps.h"

#include <cstdint>

namespace Game {

namespace {

using namespace AreaSceneSteps;

enum Step : int { kStart = 0, kSprites, kPass, kGrow, kWobble, kShrink, kFadeOut };

constexpr int kShadow = 350;
constexpr int kShadowFlags = 278;
constexpr int kShadowSequence = 2;
constexpr int kShadowSound = 72;
constexpr int kPasses = 2;
constexpr int kWobbles = 4;
constexpr int kContinents = 2;

} // namespace

void CoJsonIn::CollectBankMoney(GameWork::Param& boss) {
    GameWork::WorldRecord& world = GameWork::World();
    for (int continent = 0; continent < kContinents; ++continent)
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
            if (m_boss) CollectBankMoney(*m_boss);
            m_resume = kSprites;
            if (BoardViewAt(*game, 67, 53)) return true;
            continue;
        case kSprites:
            Hide(*game, kBossObject);
            game->FadeIn(kFadeFrames);
            m_pass = 0;
            m_resume = kPass;
            return true;
        case kPass:
            if (m_pass == kPasses) {
                m_resume = kFadeOut;
                continue;
            }
            QXFramework::PlaySE(kShadowSound);
            game->CreateSpriteObjectAt(kShadow, kRockList, kShadowSequence, 0, 0, kShadowFlags);
            SetZoom(*game, kShadow, 0.0f, 0.0f);
            m_frame = 0;
            m_resume = kGrow;
            continue;
        case kGrow:
            if (m_frame < 12) {
                ++m_frame;
                AddZoom(*game, kShadow, 0.125f, 0.125f);
                return true;
            }
            m_wobble = 0;
            m_frame = 0;
            m_resume = kWobble;
            continue;
        case kWobble:
            if (m_wobble < kWobbles) {
                // 8 frames smaller, 8 frames larger again.
                const float change = m_frame < 8 ? -0.0625f : 0.0625f;
                AddZoom(*game, kShadow, change, change);
                if (++m_frame == 16) {
                    m_frame = 0;
                    ++m_wobble;
                }
                return true;
            }
            m_frame = 0;
            m_resume = kShrink;
            continue;
        case kShrink:
            if (m_frame < 12) {
                ++m_frame;
                AddZoom(*game, kShadow, -0.125f, -0.125f);
                return true;
            }
            ++m_pass;
            m_resume = kPass;
            if (m_pass == 1) {
                // The view moves on to square (35, 61) before the second pass.
                game->ScrollBG(692, 1356, 12);
                return true;
            }
            continue;
        case kFadeOut:
            m_resume = kFinished;
            if (game->FadeOut(kFadeFrames)) return true;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game
