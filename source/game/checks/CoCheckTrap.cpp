/*
 * Plays the springing of a trap as a resumable scene: operator() continues at m_resume on each
 * call, and a true return hands control back until the next one. FindTrap picks the record, the
 * effect set is loaded, and the record is emptied before the victim's goods and then a speed duel
 * decide whether the rolled outcome is played. Paralyse and Crush are scenes inside that one step
 * and keep their own place in m_step and their waits in m_frame. Finish gives the effect set back
 * when the scene ends.
 */
#include "game/checks/CoCheckTrap.h"

#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/Fighters.h"
#include "game/script/FighterServices.h"
#include "game/script/GameBehaviour.h"
#include "game/square/DispatchWords.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "gamework/item/CoLoadEffectSets.h"
#include "gamework/item/Item.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "graphics/board/FieldPlayer.h"
#include "random/CRandom.h"

namespace Game {

namespace CoCheckTrapLocal {

// Values of m_resume. kLoaded branches to kDodged or kDuel, kDuel to kSeenStart or kOutcome, and
// the branches meet again at kEnd.
enum Step : int {
    kBegin = 0,
    kLoaded,
    kDodged,
    kDuel,
    kSeenStart,
    kSeenBack,
    kSeenShown,
    kOutcome,
    kEnd,
};

constexpr int kTrapDodger = 23;
constexpr int kTrapText = 2540;
constexpr int kSeenThroughText = 2541;
constexpr int kParalysedText = 2491;
constexpr int kParalysisSlot = 24;
// Object numbers under which the sprites are created and later looked up again. The bolt and the
// crushing weight share 400, which works because one check plays one outcome.
constexpr int kBoltSprite = 400;
constexpr int kHitSprite = 350;
constexpr int kBoltSequence = 2;
constexpr int kWeightSequence = 3;
constexpr int kHitSequence = 5;
constexpr int kSeenPose = 21;
constexpr int kCrushPose = 22;
// Monster pieces are the sprite objects fighter + 46.
constexpr int kMonsterPieceBase = 46;

// The draw hook hangs on the main loop when there is one, else on the behaviour itself. Paralyse
// sets and clears the hook through this same choice, so that the clearing reaches the hook that
// was set.
QXFramework::Behaviour::Ptr HookOwner(QXFramework::Behaviour& self) {
    QXFramework::Main* main = self.GetMain();
    std::shared_ptr<MainLoop> loop = main ? FindMainLoop(*main) : nullptr;
    return loop ? QXFramework::Behaviour::Ptr(loop) : self.shared_from_this();
}

} // namespace CoCheckTrapLocal

// The paralysis bolt: moved once a draw pass by the frame counter.
struct CoCheckTrap::Paralysis {
    int counter = 0;
    std::weak_ptr<QXFramework::Object> sprite;

    // The counter advances even when the sprite is missing or gone, since the weak pointer is
    // tested after it.
    void Step() {
        const int c = counter++;
        auto object = sprite.lock();
        if (!object) return;
        auto* place = dynamic_cast<QXFramework::Position*>(object.get());
        auto* look = dynamic_cast<QXFramework::Object2DBase*>(object.get());
        if (place && c < 20) place->Move(0, 6);
        // Integer division bends the path: at pass 20 the step is (4, -2), at pass 47 it is (0,
        // 4), so the sideways drift dies out while the rise turns into a fall.
        if (place && c >= 20 && c <= 47) place->Move((48 - c) / 7, (c - 20) / 4 - 2);
        if (look && c == 48) look->SetRotation(8.0f);
        // The sign changes every 16 passes. The angle starts at 8, passes 48-63 bring it down to
        // -8, passes 64-79 back up to 8, and so on until pass 159.
        if (look && c >= 48 && c <= 159) look->SetRotation(look->GetRotation() + ((c - 48) & 16 ? 1.0f : -1.0f));
        if (c == 130)
            if (auto* sprite2d = dynamic_cast<QXFramework::S2DObject*>(object.get()))
                sprite2d->SetAttr(sprite2d->GetAttr() | QXFramework::S2DObject::kBlink);
        if (c == 160) object->SetVisible(0);
    }
};

// The behaviour is held weakly, so a check that outlives it skips the erasing. After Finish the
// loader is null and the sets are not erased a second time.
CoCheckTrap::~CoCheckTrap() {
    // A check left half-way still takes its effect out of the list.
    if (auto owner = m_behaviour.lock())
        if (m_loader) m_loader->EraseSets(*owner);
}

// The lowest index wins when several traps share the square, and a fighter's own trap is passed
// over.
int CoCheckTrap::FindTrap(int fighter) {
    const GameWork::Param& victim = FighterParam(fighter);
    GameWork::TRAP* traps = GameWork::World().traps;
    for (int i = 0; i < GameWork::WorldRecord::kTrapCount; ++i) {
        const GameWork::TRAP& trap = traps[i];
        // The square (0, 0) marks an empty record. The kLoaded step writes it to use a trap up.
        if (trap.cx == 0 && trap.cy == 0) continue;
        if (trap.cx == victim.cx && trap.cy == victim.cy && int(trap.map) == victim.map &&
            int(trap.pno) != fighter)
            return i;
    }
    return -1;
}

// Adds to the current scale instead of setting it, so repeated calls build up and have to be
// undone by equal and opposite steps. Without a piece nothing happens.
void CoCheckTrap::SetPieceScale(QXFramework::Behaviour& self, float dx, float dy) {
    std::shared_ptr<QXFramework::Object> piece;
    if (IsPlayerFighter(m_victim)) {
        if (QXFramework::Main* main = self.GetMain()) piece = main->GetObject(m_victim);
    } else {
        piece = self.GetObject(m_victim + CoCheckTrapLocal::kMonsterPieceBase);
    }
    if (auto* look = dynamic_cast<QXFramework::Object2DBase*>(piece.get()))
        look->SetScale(look->GetScaleX() + dx, look->GetScaleY() + dy);
}

// Erasing comes before the reset because it needs the loader. The false result tells the caller
// that the check is over, so steps can return this call directly.
bool CoCheckTrap::Finish(QXFramework::Behaviour& self) {
    if (m_loader) m_loader->EraseSets(self);
    m_loader.reset();
    m_resume = kFinished;
    return false;
}

bool CoCheckTrap::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    // Gives a null pointer when the effect set did not load completely; the scene then goes on
    // without that picture.
    auto effectSprite = [&](int id, int sequence, int x, int y, std::uint32_t flags) {
        std::shared_ptr<QXFramework::Object> sprite;
        if (m_effect >= 0 && m_loader && m_loader->Missing().empty())
            sprite = game->CreateSpriteObjectAt(id, m_effect, sequence, x, y, flags);
        return sprite;
    };
    // Rebuilt on every call. It is empty on the first one, before kBegin has looked up the victim,
    // but the step that uses it comes later.
    const std::vector<QXFramework::String_Arg> victimName{QXFramework::String_Arg(m_victimParam ? m_victimParam->name
                                                                                                 : std::string())};
    for (;;) {
        switch (m_resume) {
        case CoCheckTrapLocal::kBegin: {
            m_victim = GameWork::World().currentPlayer;
            auto [player, param] = GetFighterParams(m_victim);
            m_victimPlayer = player;
            m_victimParam = param;
            // Cleared before the first possible exit, so that an answer from an earlier check does
            // not linger. Crush is the one outcome here that writes it again.
            TrapResult = 0;
            m_trap = m_victimParam ? FindTrap(m_victim) : -1;
            // Without a trap to spring there is nothing to load or show.
            if (m_trap < 0) return Finish(*game);
            m_behaviour = self;
            m_loader = GameWork::CoLoadEffectSets::Create("Read F_EF_02", {kEffectFile}, false);
            game->GetCoroutines().Start(m_loader);
            m_resume = CoCheckTrapLocal::kLoaded;
            return true;
        }
        case CoCheckTrapLocal::kLoaded: {
            m_effect = m_loader->First();
            GameWork::TRAP& trap = GameWork::World().traps[m_trap];
            m_owner = int(trap.pno);
            m_ownerParam = &FighterParam(m_owner);
            // Emptied before the dodge and the duel, so the trap is spent even if the victim
            // escapes it.
            trap.cx = 0;
            trap.cy = 0;
            // Rolled before anyone knows whether the outcome will be played, so a dodged or
            // seen-through trap draws this random number too. Moving it would shift the numbers
            // that later rolls get.
            m_outcome = TrapOutcomeOf(CRandom::Rand());
            if (m_victimPlayer && IsPlayerFighter(m_victim) &&
                GameWork::Goods::GetInstance().FindGoods(m_victim, GameWork::kGoodsItem, CoCheckTrapLocal::kTrapDodger, 1) != 0) {
                m_resume = CoCheckTrapLocal::kDodged;
                return game->MessageWait(CoCheckTrapLocal::kTrapText, 0);
            }
            m_resume = CoCheckTrapLocal::kDuel;
            return game->MessageWait(CoCheckTrapLocal::kTrapText, 0);
        }
        case CoCheckTrapLocal::kDodged:
            m_resume = CoCheckTrapLocal::kEnd;
            GameWork::Item::GetInstance().Yokerunn(self);
            return true;
        case CoCheckTrapLocal::kDuel: {
            // The trap strikes when the roll is below the chance: with a chance of 30, rolls 0 to
            // 29 strike and 30 to 99 are seen through.
            const int chance = TrapHitChance(m_ownerParam->spd, m_victimParam->spd);
            const int roll = int(CRandom::Rand() % 100);
            if (roll >= chance) {
                effectSprite(CoCheckTrapLocal::kHitSprite, CoCheckTrapLocal::kHitSequence, 0, -8, 258);
                m_resume = CoCheckTrapLocal::kSeenStart;
                if (PlayerObject(*game, m_victim, CoCheckTrapLocal::kSeenPose, CoPlayerObject::kPlayOnceWait)) return true;
                continue;
            }
            // Both inner scenes count on starting from step 0 and frame 0.
            m_step = 0;
            m_frame = 0;
            m_resume = CoCheckTrapLocal::kOutcome;
            continue;
        }
        case CoCheckTrapLocal::kSeenStart:
            m_resume = CoCheckTrapLocal::kSeenBack;
            if (PlayerObject(*game, m_victim, CoPlayerObject::kOrdinaryPose, 0)) return true;
            continue;
        case CoCheckTrapLocal::kSeenBack:
            m_resume = CoCheckTrapLocal::kEnd;
            return game->MessageWait(CoCheckTrapLocal::kSeenThroughText, 0, victimName);
        // m_resume stays here while an inner scene answers true, so each call goes back into it;
        // its false answer leads on to kEnd.
        case CoCheckTrapLocal::kOutcome:
            switch (m_outcome) {
            case TrapOutcome::kParalysis:
                if (Paralyse(*game)) return true;
                break;
            case TrapOutcome::kCrushing:
                if (Crush(*game)) return true;
                break;
            case TrapOutcome::kAilment:
                // The first pass sees 0, starts the ailment and waits; the next sees 1 and leaves.
                if (m_step++ == 0) {
                    GameWork::Item::GetInstance().TrapStatus(self);
                    return true;
                }
                break;
            }
            m_resume = CoCheckTrapLocal::kEnd;
            continue;
        case CoCheckTrapLocal::kEnd:
        default:
            return Finish(*game);
        }
    }
}

bool CoCheckTrap::Paralyse(QXFramework::Behaviour& self) {
    auto& game = static_cast<GameBehaviour&>(self);
    for (;;) {
        switch (m_step) {
        case 0: {
            QXFramework::PlaySE(7);
            m_paralysis = std::make_shared<Paralysis>();
            if (m_effect >= 0 && m_loader && m_loader->Missing().empty())
                m_paralysis->sprite = game.CreateSpriteObjectAt(CoCheckTrapLocal::kBoltSprite, m_effect, CoCheckTrapLocal::kBoltSequence, 0, -138, 18);
            // The hook keeps its own shared pointer, so the animation state stays valid for as
            // long as the hook exists, even if this check is destroyed first.
            std::shared_ptr<Paralysis> bolt = m_paralysis;
            game.SetDrawHooks([bolt](QXFramework::Behaviour::Ptr) { bolt->Step(); }, Makers::fieldFrameUpdate(),
                              CoCheckTrapLocal::HookOwner(game));
            m_frame = 0;
            m_step = 1;
            continue;
        }
        case 1:
            // Answers true 20 times and goes on at the 21st call, the same number as the bolt's
            // passes of straight fall.
            if (m_frame++ < 20) return true;
            QXFramework::PlaySE(18);
            m_step = 2;
            if (game.Flash(200, 200, 0, 0, 8, 8)) return true;
            continue;
        case 2:
            // Stores 3, 4 or 5, replacing whatever the slot held and not adding to it.
            m_victimParam->status[CoCheckTrapLocal::kParalysisSlot] = 3 + int(CRandom::Rand() % 3);
            QXFramework::PlaySE(19);
            m_step = 3;
            m_frame = 0;
            if (PlayerObject(game, m_victim, CoPlayerObject::kOrdinaryPose, 0)) return true;
            continue;
        case 3:
            if (m_frame++ < 70) return true;
            m_step = 4;
            return game.MessageWait(CoCheckTrapLocal::kParalysedText, 0, {QXFramework::String_Arg(m_victimParam->name)});
        case 4:
            // The message may be closed before the bolt reaches pass 160 and hides itself, so the
            // hook is removed and the sprite hidden here in any case.
            game.SetDrawHooks(nullptr, Makers::fieldFrameUpdate(), CoCheckTrapLocal::HookOwner(game));
            if (auto bolt = game.GetObject(CoCheckTrapLocal::kBoltSprite)) bolt->SetVisible(0);
            m_paralysis.reset();
            m_step = 5;
            return false;
        default:
            return false;
        }
    }
}

// Squeezes the piece, lets it spring back, then shows the damage, applies it and runs the death
// check. As in Paralyse, m_step is moved on before a call that may wait, so that resuming does not
// repeat it.
bool CoCheckTrap::Crush(QXFramework::Behaviour& self) {
    auto& game = static_cast<GameBehaviour&>(self);
    const bool effectReady = m_effect >= 0 && m_loader && m_loader->Missing().empty();
    for (;;) {
        switch (m_step) {
        case 0:
            QXFramework::PlaySE(20);
            if (effectReady) game.CreateSpriteObjectAt(CoCheckTrapLocal::kBoltSprite, m_effect, CoCheckTrapLocal::kWeightSequence, 0, -14, 1025);
            m_step = 1;
            if (PlayerObject(game, m_victim, CoCheckTrapLocal::kCrushPose, 0)) return true;
            continue;
        case 1: {
            // Stops the crushed pose from repeating. This is done for players alone, whose piece
            // is found in the main object under the fighter number.
            if (IsPlayerFighter(m_victim))
                if (QXFramework::Main* main = game.GetMain())
                    if (auto piece = std::dynamic_pointer_cast<QX2D::FieldPlayer>(main->GetObject(m_victim)))
                        if (piece->Player()) piece->Player()->loop = false;
            m_frame = 0;
            m_step = 2;
            continue;
        }
        case 2:
            // Six steps take 6 x 0.125 = 0.75 off the horizontal scale and add 6 x 0.03125 =
            // 0.1875 to the vertical one: from 1 and 1 to 0.25 and 1.1875.
            if (m_frame < 6) {
                ++m_frame;
                SetPieceScale(game, -0.125f, 0.03125f);
                return true;
            }
            m_step = 3;
            if (game.Flash(200, 200, 0, 0, 8, 8)) return true;
            continue;
        case 3:
            if (effectReady) game.CreateSpriteObjectAt(CoCheckTrapLocal::kHitSprite, m_effect, CoCheckTrapLocal::kHitSequence, 0, -8, 257);
            m_frame = 0;
            m_step = 4;
            continue;
        case 4:
            if (m_frame++ < 30) return true;
            if (auto weight = game.GetObject(CoCheckTrapLocal::kBoltSprite)) weight->SetVisible(0);
            m_frame = 0;
            m_step = 5;
            continue;
        case 5:
            // Twelve steps of half the size undo the squeeze exactly: 12 x 0.0625 = 0.75 and 12 x
            // 0.015625 = 0.1875. Changing one loop without the other would leave the piece
            // misshapen.
            if (m_frame < 12) {
                ++m_frame;
                SetPieceScale(game, 0.0625f, -0.015625f);
                return true;
            }
            m_step = 6;
            if (PlayerObject(game, m_victim, CoPlayerObject::kOrdinaryPose, 0)) return true;
            continue;
        case 6:
            // Kept in the shared DamageValue because the death check prints that value in its own
            // message.
            DamageValue = CrushingDamage(m_victimParam->max_hp, CRandom::Rand());
            m_step = 7;
            return game.DispDamage(DamageValue);
        case 7: {
            const int result = DamageFighter(m_victim, m_owner, DamageValue, true);
            m_step = 8;
            return game.PlChkDeath(m_victim, result);
        }
        case 8:
            // Read in a step of its own, since the answer exists once the death check has run.
            TrapResult = DeathCheckResult;
            m_step = 9;
            return false;
        default:
            return false;
        }
    }
}

} // namespace Game
