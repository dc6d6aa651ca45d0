/*
 * Strikes the listed fighters with lightning, one after another, as a state machine: m_resume
 * names the next state, a true return yields until the next call, and continue enters that state
 * at once. Steps such as the mirror check and the damage leave their results in the shared Magic
 * object, so each result is read in the state after the one that started the step. The lightning
 * states share one timer, kWait, which goes on to the state held in m_after.
 */
#include "gamework/magic/CoGorogoro.h"

#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "gamework/magic/Magic.h"
#include "random/CRandom.h"

#include <algorithm>

namespace GameWork {

namespace CoGorogoroLocal {

constexpr int kVolt = 1;
constexpr int kVoltPlus = 36;
constexpr int kVoltDx = 2;
constexpr int kFirstBolt = 350;
constexpr int kGreatBoltObject = 354;
constexpr int kThunder = 50;
constexpr int kBigThunder = 125;
constexpr float kBoltWidth = 1.3333334f;

} // namespace CoGorogoroLocal

// Draws again until the value is not among the first drawn entries; later entries are not looked
// at. With bolts {3, 1, 0, 0} and drawn 2, a 3 or a 1 is thrown away and a 5 is returned. At most
// four of the five values can be taken, so one is left to find.
int CoGorogoro::DrawBolt(const std::array<int, 4>& bolts, int drawn) {
    const auto end = bolts.begin() + std::ptrdiff_t(drawn);
    int f = 0;
    do {
        f = int(CRandom::Rand() % 5 + 1);
    } while (std::find(bolts.begin(), end, f) != end);
    return f;
}

bool CoGorogoro::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoGorogoroLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    Magic& m = Effects();
    for (;;) {
        switch (m_resume) {
        case kBegin:
            m.InstallDrawHooks(*game);
            m_entry = 0;
            m_resume = kNext;
            if (Game::PlayerObject(*game, m_caster, kSpellPose, 1)) return true;
            continue;
        case kNext:
            // An empty list comes here at once and goes straight to the end, with no lightning.
            if (m_entry >= Targets().size()) {
                m_resume = kEnd;
                if (game->FieldBrighten(3)) return true;
                continue;
            }
            m_target = Targets()[m_entry];
            m_resume = kMirrored;
            m.MagicMirror(m_caster, m_target, 1, self);
            return true;
        case kMirrored:
            // A reflected spell skips to the next fighter before anything is darkened or loaded
            // for this one, so there is nothing to drop.
            if (m.reflected != 0) {
                ++m_entry;
                m_resume = kNext;
                continue;
            }
            m_resume = kDarkened;
            if (Darken(*game)) return true;
            continue;
        case kDarkened:
            AfterDarken(*game);
            if (m_magic == kVoltDx)
                LoadSet("Read F_EF_21", {"EFFECT21_00.spranm", "EFFECT21_01.spranm", "EFFECT21_02.spranm",
                                         "EFFECT21_03.spranm", "EFFECT21_04.spranm", "EFFECT21_05.spranm"});
            else
                LoadSet("Read F_EF_20", {"EFFECT20_00.spranm"});
            ScrollTo(*game, m_target);
            m_resume = kScrolled;
            return true;
        case kScrolled:
            Game::PlayerObject(*game, m_target, kBracePose, 0);
            m_resume = kLoaded;
            continue;
        case kLoaded:
            // m_resume stays at kLoaded while the set loads, so each call tests again; the damage
            // set is asked for only after that.
            if (SetLoading(*game)) return true;
            LoadDamageSet();
            m_resume = kPresent;
            continue;
        case kPresent:
            if (DamageSetLoading(*game)) return true;
            if (m_magic == kVolt) {
                QXFramework::PlaySE(kThunder);
                Put(*game, kFirstBolt, S, 0, 0, 0, 0x1101);
                m_frames = 10;
                m_after = kHit;
                m_resume = kWait;
                return true;
            }
            if (m_magic == kVoltPlus) {
                Put(*game, kFirstBolt, S, 1, 0, 0, 0x1101);
                m_count = 0;
                m_frames = 0;
                m_resume = kStrikes;
                continue;
            }
            if (m_magic == kVoltDx) {
                // Starting again for each target means the bolts must differ only within one
                // target's four strikes.
                m_bolts.fill(0);
                m_count = 0;
                m_frames = 0;
                m_resume = kBolt;
                continue;
            }
            m_resume = kHit;
            continue;
        case kWait:
            // The test comes before the decrement: with m_frames at 10, ten calls yield here and
            // the eleventh goes on, besides the yield of the state that set the timer.
            if (m_frames-- > 0) return true;
            m_resume = m_after;
            continue;
        case kStrikes:
            // The bolt object was put once before this state; the four passes add just the
            // thunder, ten frames apart, and a last wait leads to the hit.
            if (m_count < 4) {
                QXFramework::PlaySE(kThunder);
                ++m_count;
                m_frames = 10;
                m_after = kStrikes;
                m_resume = kWait;
                return true;
            }
            m_frames = 10;
            m_after = kHit;
            m_resume = kWait;
            return true;
        case kBolt: {
            if (m_count >= 4) {
                QXFramework::PlaySE(kBigThunder);
                Put(*game, kGreatBoltObject, S, 0, 0, 0, 0x1101);
                Scale(*game, kGreatBoltObject, kBoltWidth, 1.0f);
                m_frames = 60;
                m_after = kHit;
                m_resume = kWait;
                return true;
            }
            const int f = DrawBolt(m_bolts, m_count);
            m_bolts[std::size_t(m_count)] = f;
            // Bolts 1 and 5 are drawn 40 to the left, the others in the centre.
            const int x = f == 1 || f == 5 ? -40 : 0;
            QXFramework::PlaySE(kBigThunder);
            // The four strikes take objects 350 to 353, so they stay clear of the great bolt at
            // 354.
            Put(*game, kFirstBolt + m_count, S + f, 0, x, 0, 0x1101);
            Scale(*game, kFirstBolt + m_count, kBoltWidth, 1.0f);
            ++m_count;
            m_frames = 20;
            m_after = kBolt;
            m_resume = kWait;
            return true;
        }
        case kHit:
            m_resume = kNitro;
            m.mgc_damage(m_caster, m_target, m_magic, self);
            return true;
        case kNitro:
            m_hit = m.hitResult;
            m_resume = kDropped;
            // A result of 0 skips the Nitroglycerin check, and the loop goes directly to the
            // clean-up.
            if (m_hit != 0) {
                m.CHK_NITORO(m_caster, m_target, self);
                return true;
            }
            continue;
        case kDropped:
            // Pairs with this target's LoadSet, so the next target starts by loading its own set.
            Drop(*game);
            ++m_entry;
            m_resume = kNext;
            continue;
        case kEnd:
            Game::PlayerObject(*game, m_caster, kNormalPose, 0);
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
