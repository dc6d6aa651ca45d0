/*
 * Turns each spell call into a coroutine started on the behaviour passed in. Most methods only
 * build the coroutine, through a replaceable maker or directly with MakeCo, and hand it to Start,
 * so they return before the spell has played. Results come back later through members of Magic
 * such as hitResult, and some methods clear theirs before starting. The last methods are
 * different: they set up the flying piece's values and install the draw hooks at once.
 */
#include "gamework/magic/Magic.h"

#include "framework/display/QuadObject.h"
#include "framework/script/Main.h"
#include "game/pieces/PieceStarters.h"
#include "game/script/GameBehaviour.h"
#include "game/story/CoBossIn.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "gamework/magic/CoBossAnimaRock.h"
#include "gamework/magic/CoBossEvent.h"
#include "gamework/magic/CoBossWhale.h"
#include "gamework/magic/CoBibi_00.h"
#include "gamework/magic/CoBibi_01.h"
#include "gamework/magic/CoBibi_02.h"
#include "gamework/magic/CoBibi_03.h"
#include "gamework/magic/CoBibi_04.h"
#include "gamework/magic/CoChkProb.h"
#include "gamework/magic/CoEffectMagic.h"
#include "gamework/magic/CoJsonBank.h"
#include "gamework/magic/CoMagicBossAnima.h"
#include "gamework/magic/CoChkNitoro.h"
#include "gamework/magic/CoMessageWarusa.h"
#include "gamework/magic/CoMgMirror.h"
#include "gamework/magic/CoMgcDamage.h"
#include "gamework/magic/CoSelAttack.h"
#include "gamework/magic/StatusSpellMakers.h"
#include "gamework/magic/CoUramigorosi.h"
#include "gamework/magic/CoUraminyuu.h"
#include "gamework/magic/SpellMakers.h"

namespace GameWork {

namespace MagicSteps {
// This maker and the next let the coroutines of BossEvent and Uramigorosi be replaced in the same
// way as those of MagicSpells.
Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>()> bossEvent{
    [] { return Game::GameBehaviour::MakeCo<CoBossEvent>(); }};
Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int, int, int)> uramigorosi{
    [](int user, int target, int link) -> std::shared_ptr<QXFramework::Behaviour::Co> {
        return Game::GameBehaviour::MakeCo<CoUramigorosi>(user, target, link);
    }};
} // namespace MagicSteps

// Does nothing if either pointer is null. The coroutine has already been made by then, since it is
// an argument, so a maker runs even when there is no behaviour to start its result on.
void Magic::Start(const Ptr& behaviour, CoPtr co) {
    if (behaviour && co) behaviour->GetCoroutines().Start(std::move(co));
}

void Magic::EffectMagic(Ptr behaviour, int magic) {
    Start(behaviour, Game::GameBehaviour::MakeCo<CoEffectMagic>(magic));
}

void Magic::MagicMirror(int caster, int target, int mode, Ptr behaviour) {
    Start(behaviour, Game::GameBehaviour::MakeCo<CoMgMirror>(caster, target, mode));
}

void Magic::CheckProbality(int caster, int target, Ptr behaviour) {
    Start(behaviour, Game::GameBehaviour::MakeCo<CoChkProb>(caster, target));
}

void Magic::sel_attack(int mode, Ptr behaviour) {
    Start(behaviour, Game::GameBehaviour::MakeCo<CoSelAttack>(mode));
}

// Only starts the damage, so the outcome is not known when this returns. A caller has to suspend
// first and read hitResult afterwards, as CoUramisairu does between kDamage and kDamaged.
void Magic::mgc_damage(int caster, int target, int magic, Ptr behaviour) {
    Start(behaviour, Game::GameBehaviour::MakeCo<CoMgcDamage>(caster, target, magic));
}

void Magic::CHK_NITORO(int caster, int target, Ptr behaviour) {
    Start(behaviour, Game::GameBehaviour::MakeCo<CoChkNitoro>(caster, target));
}

// From here on most spells go through a maker in MagicSpells, so replacing the maker changes what
// the method starts.
void Magic::Magumagu(int caster, int target, int magic, Ptr b) { Start(b, MagicSpells::Magumagu(caster, target, magic)); }
void Magic::Coticoti(int caster, int magic, Ptr b) { Start(b, MagicSpells::Coticoti(caster, magic)); }
void Magic::Guragura(int caster, int magic, Ptr b) { Start(b, MagicSpells::Guragura(caster, magic)); }
void Magic::Gorogoro(int caster, int magic, Ptr b) { Start(b, MagicSpells::Gorogoro(caster, magic)); }
void Magic::Bommer(int caster, int magic, Ptr b) { Start(b, MagicSpells::Bommer(caster, magic)); }
void Magic::Koburattyo(int caster, int target, Ptr b) { Start(b, MagicSpells::Koburattyo(caster, target)); }
void Magic::Fugutirin(int caster, int target, Ptr b) { Start(b, MagicSpells::Fugutirin(caster, target)); }
void Magic::Nemunemu(int caster, int target, Ptr b) { Start(b, MagicSpells::Nemunemu(caster, target)); }
void Magic::Burutti(int caster, int target, Ptr b) { Start(b, MagicSpells::Burutti(caster, target)); }
void Magic::Uriri(int caster, int target, Ptr b) { Start(b, MagicSpells::Uriri(caster, target)); }
void Magic::Tatarie(int caster, int target, Ptr b) { Start(b, MagicSpells::Tatarie(caster, target)); }
void Magic::Tukaunan(int caster, int target, Ptr b) { Start(b, MagicSpells::Tukaunan(caster, target)); }
void Magic::Dorie(int caster, int target, Ptr b) { Start(b, MagicSpells::Dorie(caster, target)); }
void Magic::Down(int caster, int target, int status, Ptr b) { Start(b, MagicSpells::Down(caster, target, status)); }
void Magic::down_anim(int set, int target, int kind, Ptr b) { Start(b, MagicSpells::down_anim(set, target, kind)); }
void Magic::countdown(int caster, int target, Ptr b) { Start(b, MagicSpells::countdown(caster, target)); }
void Magic::Berobero(int caster, int target, Ptr b) { Start(b, MagicSpells::Berobero(caster, target)); }
void Magic::puppet(int caster, int target, Ptr b) { Start(b, MagicSpells::puppet(caster, target)); }
void Magic::boofoo(int caster, int target, Ptr b) { Start(b, MagicSpells::boofoo(caster, target)); }
void Magic::syoba(int caster, int target, Ptr b) { Start(b, MagicSpells::syoba(caster, target)); }
void Magic::Messeyo(int caster, int target, Ptr b) { Start(b, MagicSpells::Messeyo(caster, target)); }
void Magic::bakyumoon(int caster, int target, Ptr b) { Start(b, MagicSpells::bakyumoon(caster, target)); }
void Magic::deron(int caster, int square, Ptr b) { Start(b, MagicSpells::deron(caster, square)); }
void Magic::Muraderon(int caster, int cx, int cy, int mode, Ptr b) { Start(b, MagicSpells::Muraderon(caster, cx, cy, mode)); }
void Magic::Minaderon(Ptr b) { Start(b, MagicSpells::Minaderon()); }
void Magic::barabara(int caster, int magic, Ptr b) { Start(b, MagicSpells::barabara(caster, magic)); }
void Magic::Heicomeon(int caster, Ptr b) { Start(b, MagicSpells::Heicomeon(caster)); }
void Magic::helpyu(int caster, int target, Ptr b) { Start(b, MagicSpells::helpyu(caster, target)); }
void Magic::saikoki(int caster, int target, Ptr b) { Start(b, MagicSpells::saikoki(caster, target)); }
void Magic::bibi(Ptr b) { Start(b, MagicSpells::bibi()); }
// The five numbered bibi methods build their coroutines directly, so unlike bibi they have no
// maker to replace.
void Magic::bibi_00(Ptr b) { Start(b, Game::GameBehaviour::MakeCo<CoBibi_00>()); }
void Magic::bibi_01(int freeTraps, Ptr b) { Start(b, Game::GameBehaviour::MakeCo<CoBibi_01>(freeTraps)); }
void Magic::bibi_02(Ptr b) { Start(b, Game::GameBehaviour::MakeCo<CoBibi_02>()); }
void Magic::bibi_03(Ptr b) { Start(b, Game::GameBehaviour::MakeCo<CoBibi_03>()); }
void Magic::bibi_04(Ptr b) { Start(b, Game::GameBehaviour::MakeCo<CoBibi_04>()); }
void Magic::BossMagic(int magicId, Ptr b) {
    // Cleared before the start, so that a result left by an earlier boss spell cannot be taken for
    // this one's. It is cleared even if b is null.
    bossMagicResult = 0;
    Start(b, MagicSpells::BossMagic(magicId));
}
void Magic::papemon(int caster, int square, Ptr b) { Start(b, MagicSpells::papemon(caster, square)); }
void Magic::uramisairu(int caster, int target, Ptr b) { Start(b, MagicSpells::uramisairu(caster, target)); }
void Magic::uramizuko(int caster, int target, Ptr b) { Start(b, MagicSpells::uramizuko(caster, target)); }
void Magic::urayami(int caster, int target, Ptr b) { Start(b, MagicSpells::urayami(caster, target)); }
void Magic::nenaizou(int target, Ptr b) { Start(b, MagicSpells::nenaizou(target)); }
void Magic::uraminyuu(Ptr b) { Start(b, Game::GameBehaviour::MakeCo<CoUraminyuu>()); }

void Magic::MessageWarusa(TextID text, char flags, int row, Ptr behaviour) {
    Start(behaviour, Game::GameBehaviour::MakeCo<CoMessageWarusa>(text, flags, row));
}

// Forwards to the longer overload with flags set to 1.
void Magic::MessageWarusa(TextID text, int row, Ptr behaviour) { MessageWarusa(text, char(1), row, std::move(behaviour)); }

void Magic::BossAnimaRock(int slot, Ptr b) { Start(b, Game::GameBehaviour::MakeCo<CoBossAnimaRock>(slot)); }
void Magic::JsonBank(Ptr b) { Start(b, Game::GameBehaviour::MakeCo<CoJsonBank>()); }
void Magic::BossWhale(Ptr b) {
    // Reset first, so the value of an earlier run does not carry over into this one.
    whaleMoved = 0;
    Start(b, Game::GameBehaviour::MakeCo<CoBossWhale>());
}
// The boss pointer is handed on as it is, without a null test here.
void Magic::MagicBossAnima(int village, int flag, Param* boss, Ptr b) {
    Start(b, Game::GameBehaviour::MakeCo<CoMagicBossAnima>(village, flag, boss));
}

// Needs both a sprite in poly and a behaviour; if either is missing the boss figure is left as it
// was.
void Magic::SetPolyToBossFigure(Ptr behaviour) {
    if (poly && behaviour) Game::CoBossIn::SetPolyFromSprite(*behaviour, *poly);
}

// Takes a reference, so there is no null case for the behaviour. It clears bossEventResult before
// the coroutine starts and returns true in every case, so the return value says nothing about the
// event's outcome.
bool Magic::BossEvent(QXFramework::Behaviour& behaviour) {
    bossEventResult = 0;
    behaviour.GetCoroutines().Start(MagicSteps::bossEvent());
    return true;
}

// The number called kind here reaches the maker and CoUramigorosi as link. Like BossEvent, this
// returns true in every case, right after the start.
bool Magic::Uramigorosi(QXFramework::Behaviour& behaviour, int user, int target, int kind) {
    behaviour.GetCoroutines().Start(MagicSteps::uramigorosi(user, target, kind));
    return true;
}

void Magic::InitFlyPiece(int player) {
    // Has to come first: it clears what an earlier flight left, and the lines below then set the
    // slots that do not start at 0.
    flyPiece.fill(0);
    flyPiece[kFlyPlayer] = player;
    // Both scales start at the same value, so the piece begins with equal width and height
    // scaling.
    flyPiece[kFlyScaleX] = 4096;
    flyPiece[kFlyScaleY] = 4096;
    flyPiece[kFlyY] = -12;
    // Red, green and blue start equal, so no colour is favoured.
    flyPiece[kFlyRed] = 128;
    flyPiece[kFlyGreen] = 128;
    flyPiece[kFlyBlue] = 128;
}

// Picks the owner for the hooks: the main loop if Main exists and has one, otherwise the behaviour
// itself. That fallback uses shared_from_this, so the behaviour must already be held by a
// shared_ptr.
void Magic::InstallDrawHooks(QXFramework::Behaviour& behaviour) {
    QXFramework::Behaviour::Ptr owner;
    if (const QXFramework::Main* main = behaviour.GetMain()) owner = Game::FindMainLoop(*main);
    if (!owner) owner = behaviour.shared_from_this();
    // The first hook captures this, so the Magic object has to outlive the hook. The second is
    // made right here by calling the fieldFrameUpdate maker, so replacing that maker later does
    // not change hooks already installed.
    behaviour.SetDrawHooks([this](Ptr drawOwner) { DrawEffect(std::move(drawOwner)); },
                           Game::Makers::fieldFrameUpdate(), owner);
}

} // namespace GameWork
