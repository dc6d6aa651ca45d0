#include "battle/sequences/CoBattleNitro.h"

#include "battle/flow/BattleBehaviour.h"
#include "battle/influence/InfluenceSupport.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/state/DamageNumber.h"
#include "battle/state/DirectionState.h"
#include "battle/state/ScreenFlash.h"
#include "battle/state/SlotModels.h"
#include "foundation/records/Param.h"
#include "framework/script/SoundPlayer.h"
#include "game/script/FighterServices.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/GoodsCategory.h"

namespace Battle {

namespace CoBattleNitroLocal {

constexpr unsigned int kNitroglycerin = 52;
constexpr TextID kNitroText = 516;
constexpr int kNitroDamage = 9999;

std::array<NitroExplosion, 3> Explosions;

void StartExplosion(int i) { Explosions[std::size_t(i)] = {true, 0}; }

} // namespace CoBattleNitroLocal

std::array<NitroExplosion, 3>& NitroExplosions() { return CoBattleNitroLocal::Explosions; }

void NitroFrameHook(std::shared_ptr<QXFramework::Behaviour>) {
    for (NitroExplosion& e : CoBattleNitroLocal::Explosions) {
        if (!e.present) continue;
        // The next animation and the fade of a finished explosion belong to the presentation.
        if (e.state == 0)
            e.state = 1;
        else if (e.state == 1)
            e.state = 2;
    }
}

bool CoBattleNitro::WaitFrames(int frames, int next) {
    m_frames = frames;
    m_resume = next;
    return true;
}

void CoBattleNitro::Unhook(const QXFramework::Behaviour::Ptr& self) {
    if (!m_hooked) return;
    if (auto* battle = dynamic_cast<BattleBehaviour*>(self.get())) battle->RemoveFrameCallback(&NitroFrameHook);
    m_hooked = false;
}

bool CoBattleNitro::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_frames > 0) {
        --m_frames;
        return true;
    }
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            CoBattleNitroLocal::Explosions.fill(NitroExplosion());
            const GameWork::Param* holder = GetSlot(m_holder)->param;
            m_resume = kAnnounced;
            if (game && holder &&
                game->MessageWait(CoBattleNitroLocal::kNitroText, 0,
                                  {QXFramework::String_Arg(holder->name), Influence::GoodsArg(GameWork::kGoodsItem, unsigned(CoBattleNitroLocal::kNitroglycerin))}))
                return true;
            continue;
        }
        case kAnnounced:
            ShowPartnerModels(m_holder, false);
            if (auto* battle = dynamic_cast<BattleBehaviour*>(self.get())) {
                battle->AddFrameCallback(&NitroFrameHook);
                m_hooked = true;
            }
            SetBattleSpeed(kExplosionSpeed);
            ScreenFade(self, 255, 255, 255, (60 / FrameDivisor()) / 2);
            return WaitFrames(SpeedScale(5), kWhite);
        case kWhite:
            QXFramework::PlaySE(51);
            CoBattleNitroLocal::StartExplosion(0);
            return WaitFrames(SpeedScale(10), kSecond);
        case kSecond:
            QXFramework::PlaySE(135);
            CoBattleNitroLocal::StartExplosion(1);
            return WaitFrames(SpeedScale(19), kThird);
        case kThird:
            CoBattleNitroLocal::StartExplosion(2);
            m_resume = kExploding;
            continue;
        case kExploding:
            // Outside the battle behaviour nothing steps the explosions: the sequence does it.
            if (!m_hooked) NitroFrameHook(self);
            for (const NitroExplosion& e : CoBattleNitroLocal::Explosions)
                if (e.state != 2) return true;
            CoBattleNitroLocal::Explosions.fill(NitroExplosion());
            SetBattleSpeed(kBattleSpeed);
            Unhook(self);
            ShowPartnerModels(m_other, true);
            ShowDamageNumber(m_holder, CoBattleNitroLocal::kNitroDamage, 0);
            Direction.restoreCode =
                Game::DamageFighter(GetSlot(m_holder)->fighter, GetSlot(m_other)->fighter, CoBattleNitroLocal::kNitroDamage, false);
            [[fallthrough]];
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Battle
