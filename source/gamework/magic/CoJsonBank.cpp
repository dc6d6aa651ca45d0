/*
 * Plays the raid as a resumable state machine in which true means "call again" and false means
 * "done". The sign's states run as a loop of two rounds with a board scroll between them, and then
 * the message window opens and the players are robbed one by one. Each state stores its successor
 * before a call that can wait, and the counters are members so that they survive the returns.
 */
#include "gamework/magic/CoJsonBank.h"

#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/FinalBoss.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/BossTurnRules.h"

#include <climits>

namespace GameWork {

namespace CoJsonBankLocal {

constexpr int kBankX = 67;
constexpr int kBankY = 53;
constexpr int kSecondX = 692;
constexpr int kSecondY = 1356;
constexpr int kScrollSpeed = 12;
constexpr int kFadeFrames = 32;
constexpr int kSignSprite = 350;
constexpr int kSignSet = 3;
constexpr int kSignSequence = 2;
constexpr unsigned kSignPriority = 0x116;
constexpr int kSignSound = 72;
constexpr int kGrowFrames = 12;
constexpr float kGrowStep = 0.125f;
constexpr int kPulses = 4;
constexpr int kPulseHalf = 8;
constexpr float kPulseStep = 0.0625f;
constexpr TextID kStole = 291;
constexpr unsigned kInOpenWindow = 3;

// Adds d to the present scale instead of setting it, so the grow, pulse and shrink amounts must
// cancel out. A missing sign is ignored.
void Scale(QXFramework::Behaviour& self, float d) {
    if (auto* sign = dynamic_cast<QXFramework::Object2DBase*>(self.GetObject(kSignSprite).get())) sign->AddScale(d, d);
}

} // namespace CoJsonBankLocal

bool CoJsonBank::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoJsonBankLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kBegin:
            // A negative map id falls back to map 0.
            game->ReadMap(Game::LoadedMapId < 0 ? 0 : Game::LoadedMapId);
            game->SetMapPosition(kBankX, kBankY);
            Game::GameBehaviour::UpdateBattleMarks(-1);
            m_resume = kSprites;
            if (Game::InitSprite(*game)) return true;
            continue;
        case kSprites:
            game->FadeIn(kFadeFrames);
            m_round = 0;
            m_resume = kSign;
            return true;
        case kSign:
            QXFramework::PlaySE(kSignSound);
            // The sign starts at scale 0 because the following states only add to it.
            if (auto sign = game->CreateSpriteObject(kSignSprite, kSignSet, kSignSequence, kSignPriority)) sign->SetScale(0.0f, 0.0f);
            m_frame = 0;
            m_resume = kGrow;
            continue;
        case kGrow:
            // Twelve steps of 0.125 take the scale from 0 to 1.5.
            if (m_frame < kGrowFrames) {
                Scale(*game, kGrowStep);
                ++m_frame;
                return true;
            }
            m_frame = 0;
            m_resume = kPulse;
            continue;
        case kPulse:
            // Four pulses of 8 frames smaller and 8 frames larger.
            if (m_frame < kPulses * 2 * kPulseHalf) {
                // m_frame / 8 numbers the half pulses: frames 0-7 are half 0 and take the scale
                // from 1.5 to 1.0, frames 8-15 are half 1 and bring it back. After 64 frames it is
                // 1.5 again.
                Scale(*game, (m_frame / kPulseHalf) % 2 == 0 ? -kPulseStep : kPulseStep);
                ++m_frame;
                return true;
            }
            m_frame = 0;
            m_resume = kShrink;
            continue;
        case kShrink:
            // Takes off the 1.5 gained while growing, which leaves the scale at 0.
            if (m_frame < kGrowFrames) {
                Scale(*game, -kGrowStep);
                ++m_frame;
                return true;
            }
            // The first round makes m_round 1 and scrolls to the second place; the second makes it
            // 2 and goes on to the messages.
            if (++m_round < 2) {
                m_resume = kScrolled;
                game->ScrollBG(kSecondX, kSecondY, kScrollSpeed);
                return true;
            }
            m_resume = kOpened;
            game->MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
            return true;
        case kScrolled:
            m_resume = kSign;
            continue;
        case kOpened:
            m_player = 0;
            m_resume = kRaid;
            continue;
        case kRaid: {
            Param& boss = World().enemies[Game::kBossRecord].m_param.p;
            while (m_player < GetPlayerCount()) {
                // The index moves on before the message is shown, so the resumed state starts with
                // the next player and nobody is raided twice.
                PlayerParam& player = GetPlayerParam(m_player++);
                const int share = BossRules::RaidSavings(player, boss);
                // A player with no share taken gets no message and costs no frame; the loop goes
                // straight on.
                if (share <= 0) continue;
                // The text names the amount first, then the player.
                game->MessageWait(kStole, kInOpenWindow,
                                  {QXFramework::String_Arg::FromNumber(share), QXFramework::String_Arg(player.p.name)});
                return true;
            }
            // Reached once the player list is used up, at once if no share was taken.
            m_resume = kClosed;
            if (game->MessageWindowClose(false)) return true;
            continue;
        }
        case kClosed:
            m_resume = kEnd;
            if (game->FadeOut(kFadeFrames)) return true;
            continue;
        case kEnd:
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
