/*
 * Runs the beast's scene as a resumable sequence: three sprite sets are added to the game
 * behaviour's list, the beast appears and takes in two swirls, the target is posed, and a message
 * closes. Particles are steered through Magic::pointX and pointY while fxMode is 6. kStood and the
 * destructor both go through EraseSets, so the sets are erased once, by whichever comes first.
 */
#include "gamework/magic/CoNenaizou.h"

#include "foundation/records/Param.h"
#include "foundation/text/GameText.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "framework/script/SoundPlayer.h"
#include "gamework/item/Item.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/StatusSpellDraws.h"

namespace GameWork {

namespace CoNenaizouLocal {

constexpr int kBeast = 350;
constexpr int kParticles = 351;
constexpr int kFirstSwirlParticles = 30;
constexpr int kSecondSwirlParticles = 50;
constexpr int kParticleStates = 50;
constexpr int kSets = 3;
constexpr int kHeldTheBeast = 2481;
constexpr int kSwirlMode = 6;
constexpr int kStaggerPose = 15;

} // namespace CoNenaizouLocal

CoNenaizou::CoNenaizou(int target) : CoDamageSpell(-1, -1) {
    m_target = target;
}

CoNenaizou::~CoNenaizou() {
    // The weak pointer keeps this from touching a behaviour that is already destroyed. Once kStood
    // has erased the sets it is empty, and nothing happens here.
    if (const auto owner = m_setsOwner.lock()) EraseSets(*owner);
}

void CoNenaizou::EraseSets(QXFramework::Behaviour& owner) {
    if (m_setsOwner.expired()) return;
    owner.EraseSpriteAnimes(std::size_t(S), CoNenaizouLocal::kSets);
    // Forgetting the owner turns a second call into a no-op; without it three unrelated sets that
    // now stand at index S could be erased.
    m_setsOwner.reset();
}

void CoNenaizou::Particle(Game::GameBehaviour& game, int i) {
    using namespace CoNenaizouLocal;
    Magic& m = Effects();
    Put(game, kParticles + i, S + 1, 3, 18, -12, 0x111);
    const StatusSpellDraws::Point to = StatusSpellDraws::DrawNonapParticle();
    m.pointX[std::size_t(i)] = std::int16_t(to.x);
    m.pointY[std::size_t(i)] = std::int16_t(to.y);
    // pointX is used in two halves: 0-49 hold the x each particle heads for, 50-99 a mark that
    // kSwallowed puts to 1 and that drops to 0 here as the particle is sent.
    m.pointX[std::size_t(kParticleStates + i)] = 0;
}

bool CoNenaizou::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoNenaizouLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    Magic& m = Effects();
    if (m_frames > 0) {
        --m_frames;
        return true;
    }
    for (;;) {
        switch (m_resume) {
        case kBegin:
            // The count before loading is the index of the first new set, so it has to be read
            // before LoadSpriteAnimes.
            S = int(game->SpriteAnimeCount());
            m_setsOwner = game->weak_from_this();
            game->LoadSpriteAnimes({Item::EffectPath("EFFECT25_00.spranm"), Item::EffectPath("EFFECT25_01.spranm"),
                                    Item::EffectPath("EFFECT25_02.spranm")});
            QXFramework::PlaySE(12);
            Put(*game, kBeast, S + 1, 0, 0, 0, 0x1502);
            m_resume = kShown;
            // With 101 set here, the next 101 calls only count down and the 102nd runs kShown,
            // which makes 20 + 82 frames.
            m_frames = 20 + 82 - 1;
            return true;
        case kShown:
            QXFramework::PlaySE(13);
            m_resume = kSwallowed;
            if (game->AnimeWait(kBeast, false)) return true;
            continue;
        case kSwallowed:
            QXFramework::PlaySE(2);
            m.fxMode = kSwirlMode;
            Put(*game, kBeast, S + 1, 1, 0, 0, 0x1502);
            for (int i = 0; i < kParticleStates; ++i)
                m.pointX[std::size_t(kParticleStates + i)] = 1;
            m_count = 0;
            m_resume = kFirstSwirl;
            return true;
        case kFirstSwirl:
            Particle(*game, m_count);
            if (++m_count < kFirstSwirlParticles) return true;
            Put(*game, kBeast, S + 1, 1, 0, 0, 0x1502);
            m_count = 0;
            m_resume = kSecondSwirl;
            return true;
        case kSecondSwirl:
            // The second swirl starts at particle 0 again, so 0-29 are sent a second time and
            // 30-49 for the first time: 80 sends in all.
            Particle(*game, m_count);
            if (++m_count < kSecondSwirlParticles) return true;
            m_resume = kSwirled;
            if (game->AnimeWait(kBeast, false)) return true;
            continue;
        case kSwirled:
            Put(*game, kBeast, S + 1, 2, 0, 0, 0x1102);
            m_resume = kStaggered;
            if (Game::PlayerObject(*game, m_target, kStaggerPose, 3)) return true;
            continue;
        case kStaggered:
            m_resume = kStaggeredAgain;
            if (Game::PlayerObject(*game, m_target, kStaggerPose, 3)) return true;
            continue;
        case kStaggeredAgain:
            m_resume = kStood;
            if (Game::PlayerObject(*game, m_target, 1, 2)) return true;
            continue;
        case kStood: {
            // The swirl mode goes off before the sets are erased, and both happen before the
            // message, so the sets do not stay loaded while the text is up.
            m.fxMode = 0;
            EraseSets(*game);
            const Param* target = Game::GetFighterParams(m_target).second;
            m_resume = kTold;
            // A target without a record is given an empty name, so the message can still be shown.
            if (game->MessageWaitString(GetText(kHeldTheBeast), 0,
                                        {QXFramework::String_Arg(target ? target->name : std::string())}))
                return true;
            continue;
        }
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
