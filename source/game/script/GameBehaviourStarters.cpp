// The coroutine starters of the board behaviour: each makes its coroutine through its maker and
// starts it in its form.
#include "game/script/CoMakers.h"
#include "game/script/GameBehaviour.h"
#include "game/fight/CoBattleIn.h"
#include "game/story/CoBossIn.h"
#include "game/checks/CoCheckTrap.h"
#include "game/cursor/CoCursorMove.h"
#include "game/checks/CoDevilDeath.h"
#include "game/sprites/CoDispDamage.h"
#include "game/sprites/CoEntryStatusObject.h"
#include "game/fileio/CoFileIO.h"
#include "game/story/CoHellAnm.h"
#include "game/checks/CoPlChkDeath.h"
#include "game/names/CoNameIn.h"
#include "game/names/CoNameTrick.h"
#include "game/checks/CoPlChkPrize.h"
#include "game/pieces/CoPlFadeIn.h"
#include "game/walk/CoPlMvOne.h"
#include "game/walk/WalkWords.h"
#include "game/pieces/CoPlayerDamage.h"
#include "game/script/CoReadOverlay.h"
#include "game/roulette/CoRoulette.h"
#include "game/turn/TurnSteps.h"

#include "foundation/core/GameGlobals.h"
#include "foundation/records/WorldRecord.h"

namespace Game {

// The starters below differ in how they launch: StartCo and CallCo report a bool, while HandleCo
// gives back the coroutine itself, typed, for a caller that has to look at it later. None of them
// keeps a copy of the coroutine here.
bool GameBehaviour::PlChkDeath(int target, int damageResult) {
    return StartCo(Makers::plChkDeath(target, damageResult));
}

bool GameBehaviour::PlChkPrize(int winner, int defeated, int pay) {
    return StartCo(Makers::plChkPrize(winner, defeated, pay));
}

// The interval follows SpeedSetting. Without bit 0x100 the factor is 1 and the interval 2; with
// the bit, the low byte is the factor, so 0x102 gives 4 and 0x103 gives 6.
std::shared_ptr<CoNameIn> GameBehaviour::NameIn(const std::string& initial) {
    const int factor = (SpeedSetting & 0x100) != 0 ? (SpeedSetting & 0xFF) : 1;
    // 0x101 is an exception: the formula would give 2, the same as with the bit clear, but this
    // setting gets 4.
    const int interval = SpeedSetting == 0x101 ? 4 : 2 * factor;
    return HandleCo(Makers::nameIn(initial, interval));
}

std::shared_ptr<CoNameTrick> GameBehaviour::NameTrick(bool ask) {
    return HandleCo(Makers::nameTrick(ask));
}

bool GameBehaviour::DispDamage(int value) {
    return StartCo(Makers::dispDamage(value));
}

bool GameBehaviour::EntryStatusObject(int player) {
    return CallCo(Makers::entryStatusObject(player));
}

bool GameBehaviour::PlayerDamage(int a, int b, int c) {
    return StartCo(Makers::playerDamage(a, b, c));
}

// False here can mean that nothing was started because a condition failed, so a caller must not
// take it as a sign that the coroutine ran.
bool GameBehaviour::DevilDeath(int player) {
    // The index is checked before GetPlayerParam is called with it; -1 or the player count itself
    // ends here.
    if (player < 0 || player >= GameWork::GetPlayerCount()) return false;
    const GameWork::PlayerParam& param = GameWork::GetPlayerParam(player);
    // Both conditions must hold: bit 0x4 in the player's flags and a nonzero first status entry.
    // With either one missing no coroutine is made at all.
    if (!(param.flg & 0x4) || param.p.status[0] == 0) return false;
    return StartCo(Makers::devilDeath(player));
}

bool GameBehaviour::RunEvent(int n) {
    return CallCo(Makers::boardEvent(n));
}

bool GameBehaviour::ReadOverlay(int map) {
    return CallCo(Makers::readOverlay(map));
}

bool GameBehaviour::PlFadeIn(int mode) {
    return StartCo(Makers::plFadeIn(mode));
}

// Uses the same maker and argument as PlFadeIn, so replacing the maker changes both forms
// together. The other pairs of bool and handle starters in this file work the same way.
std::shared_ptr<CoPlFadeIn> GameBehaviour::PlFadeInHandle(int mode) {
    return HandleCo(Makers::plFadeIn(mode));
}

bool GameBehaviour::CursorMove(int a, int b, int c, int d) {
    return StartCo(Makers::cursorMove(a, b, c, d));
}

std::shared_ptr<CoCursorMove> GameBehaviour::CursorMoveHandle(int a, int b, int c, int d) {
    return HandleCo(Makers::cursorMove(a, b, c, d));
}

// With no step buttons set, the maker is not even called and the caller gets false at once. The
// word is read only at this moment, so it must be filled in before the call.
bool GameBehaviour::PlMvOne(int remaining, int previousDirection, int back) {
    if (StepButtons == 0) return false;
    return CallCo(Makers::plMvOne(remaining, previousDirection, back));
}

bool GameBehaviour::FileIO(int mode) {
    return StartCo(Makers::fileIO(mode));
}

std::shared_ptr<CoFileIO> GameBehaviour::FileIOHandle(int mode) {
    return HandleCo(Makers::fileIO(mode));
}

bool GameBehaviour::BattleIn(int kind) {
    return StartCo(Makers::battleIn(kind));
}

std::shared_ptr<CoBattleIn> GameBehaviour::BattleInHandle(int kind) {
    return HandleCo(Makers::battleIn(kind));
}

bool GameBehaviour::HellAnm(int value) {
    return StartCo(Makers::hellAnm(value));
}

bool GameBehaviour::BossIn(int entrance) {
    return StartCo(Makers::bossIn(entrance));
}

bool GameBehaviour::StartRoulette(int wheels, int style) {
    return StartCo(Makers::roulette(wheels, style));
}

std::shared_ptr<CoRoulette> GameBehaviour::StartRouletteHandle(int wheels, int style) {
    return HandleCo(Makers::roulette(wheels, style));
}

std::shared_ptr<CoCheckTrap> GameBehaviour::CheckTrapHandle() {
    return HandleCo(Makers::checkTrap());
}

} // namespace Game
