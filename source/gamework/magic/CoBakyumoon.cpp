/*
 * Plays the stat-draining spell as a state machine that is resumed through operator(). Inside the
 * loop, continue enters the next state at once, return true gives up control until the next call,
 * which picks up at m_resume, and return false ends the spell. The point changes hands in kLoaded,
 * before the vortex is shown, so the later states are presentation until kTold recalculates both
 * fighters. A failed drain jumps from kLoaded to kSettle, where both ways meet again. m_count is
 * shared by the moving states and is zeroed just before each of them.
 */
#include "gamework/magic/CoBakyumoon.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "gamework/item/Item.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/GoodsSpellRules.h"

#include <array>

namespace GameWork {

namespace CoBakyumoonLocal {

constexpr int kVacuum = 31;
constexpr int kVortex = 350;
constexpr TextID kFailedText = 2342;
constexpr int kDrainedPose = 15;
constexpr int kLiftPose = 20;
// By GoodsSpellRules::Stat: the message and the vortex's animation.
constexpr std::array<TextID, 5> kTexts{2337, 2338, 2339, 2340, 2341};
constexpr std::array<int, 5> kAnimations{3, 9, 5, 7, 11};

// Gives the player's object priority 1; without a Main or an object for that player nothing
// happens.
void PieceToFront(Game::GameBehaviour& game, int player) {
    if (QXFramework::Main* main = game.GetMain())
        if (const auto piece = main->GetObject(player)) main->SetObjectPriority(piece, 1);
}

} // namespace CoBakyumoonLocal

CoBakyumoon::CoBakyumoon(int caster, int target) : CoDamageSpell(caster, CoBakyumoonLocal::kVacuum) {
    m_target = target;
}

bool CoBakyumoon::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoBakyumoonLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    // A behaviour that is not a GameBehaviour has no board to play on, so the spell ends without
    // drawing a stat.
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kBegin:
            Effects().InstallDrawHooks(*game);
            m_resume = kOpening;
            continue;
        case kOpening:
            // m_resume stays at kOpening while Approach returns true, so the same call is repeated
            // until it reports that it is done. Brace in kLoaded is polled in the same way, which
            // keeps the stat from being drawn more than once.
            if (Approach(*game, "Read F_EF_22", {"EFFECT22_00.spranm"})) return true;
            m_resume = kLoaded;
            continue;
        case kLoaded: {
            if (Brace(*game, 0, false)) return true;
            // The stat is drawn whatever the target; only a player target has stats to give.
            const GoodsSpellRules::Stat stat = GoodsSpellRules::DrawVacuumStat();
            PlayerParam* caster = Game::GetFighterParams(World().currentPlayer).first;
            PlayerParam* target = Game::GetFighterParams(m_target).first;
            // The checks run left to right, so DrainStat is reached only with two existing and
            // different fighters. Its result decides the rest of the scene.
            m_success = caster && target && caster != target && GoodsSpellRules::DrainStat(*caster, *target, stat);
            // The stat's number indexes both tables, so their order must match the enum: value 2
            // gives text 2339 and animation 5.
            m_text = kTexts[std::size_t(stat)];
            m_animation = kAnimations[std::size_t(stat)];
            if (!m_success) {
                m_resume = kSettle;
                continue;
            }
            QXFramework::PlaySE(1);
            CreateAt(*game, kVortex, S, m_animation, 0, 16, 18);
            // The vortex starts with no width and double height; kGrow then changes both step by
            // step.
            Scale(*game, kVortex, 0.0f, 2.0f);
            Game::PlayerObject(*game, m_target, kLiftPose, 6);
            PieceToFront(*game, m_target);
            m_count = 0;
            m_resume = kGrow;
            continue;
        }
        case kGrow:
            if (m_count < 32) {
                if (auto* vortex = At(*game, kVortex)) vortex->MoveY(-1);
                // Over 32 passes the two scale steps add up to 4096 and -4096, while the vortex
                // climbs 32. kShrink applies the opposite steps over the same number of passes, so
                // the two counts must stay equal.
                game->MoveObject(kVortex, 0, 0, 128, -128, 0);
                ++m_count;
                return true;
            }
            m_frames = 60;
            m_resume = kHover;
            continue;
        case kHover:
            // The test reads the value before lowering it: 60 gives 60 waiting passes, and the
            // pass that goes on leaves -1 behind. The counter therefore has to be set again before
            // the next wait.
            if (m_frames-- > 0) return true;
            m_count = 0;
            m_resume = kRise;
            continue;
        case kRise:
            if (m_count < 30) {
                // Thirty steps of 4 lift the vortex by 120, and kFall lowers it by the same 120,
                // so it comes down to the height it had before the rise.
                if (auto* vortex = At(*game, kVortex)) vortex->MoveY(-4);
                ++m_count;
                return true;
            }
            // The view changes to the caster while the vortex is up, between kRise and kFall. The
            // target keeps its lifted pose until kHome, one call later.
            PieceToFront(*game, m_caster);
            ScrollTo(*game, m_caster);
            m_resume = kHome;
            return true;
        case kHome:
            Game::PlayerObject(*game, m_target, kNormalPose, 0);
            m_count = 0;
            m_resume = kFall;
            continue;
        case kFall:
            if (m_count < 30) {
                if (auto* vortex = At(*game, kVortex)) vortex->MoveY(4);
                ++m_count;
                return true;
            }
            m_frames = 60;
            m_resume = kLand;
            continue;
        case kLand:
            if (m_frames-- > 0) return true;
            QXFramework::PlaySE(37);
            m_count = 0;
            m_resume = kShrink;
            continue;
        case kShrink:
            if (m_count < 32) {
                if (auto* vortex = At(*game, kVortex)) vortex->MoveY(1);
                game->MoveObject(kVortex, 0, 0, -128, 128, 0);
                ++m_count;
                return true;
            }
            Hide(*game, kVortex);
            // The next state is stored before Flash is called, so the spell goes on at kFlashed
            // whether Flash asks for a wait or not. FieldBrighten and MessageWait below follow the
            // same pattern.
            m_resume = kFlashed;
            if (game->Flash(50, 50, 255, 0, 8, 10)) return true;
            continue;
        case kFlashed:
            Item::SetMainObjectPriority3(*game);
            m_frames = 16;
            m_resume = kSettle;
            continue;
        case kSettle:
            if (m_frames-- > 0) return true;
            m_resume = kBrightened;
            if (game->FieldBrighten(3)) return true;
            continue;
        case kBrightened:
            Drop(*game);
            m_resume = kTold;
            // A failed drain shows its text without a name and leaves the caster's pose alone; a
            // successful one names the target.
            if (!m_success) {
                if (game->MessageWait(kFailedText, 0)) return true;
                continue;
            }
            Game::PlayerObject(*game, m_caster, kDrainedPose, 0);
            if (game->MessageWait(m_text, 0, {QXFramework::String_Arg(Game::FighterParam(m_target).name)})) return true;
            continue;
        case kTold:
            // The values derived from the stats are recalculated for both fighters after the
            // message has been shown; a failed drain changed nothing, so it skips this.
            if (m_success) {
                Game::CalcFighterParam(m_target);
                Game::CalcFighterParam(m_caster);
            }
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
