/*
 * Fixes the caster and the sprite base when an outcome is constructed, then offers helpers that
 * look players and sprites up anew at each call.
 */
#include "gamework/magic/CoBibiOutcome.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "game/script/GameBehaviour.h"
#include "gamework/item/Item.h"
#include "gamework/magic/Magic.h"

namespace GameWork {

CoBibiOutcome::CoBibiOutcome() : m_caster(World().currentPlayer), m_base(Magic::GetInstance().fxParam) {}

bool CoBibiOutcome::HasCaster() const {
    return m_caster >= 0 && m_caster < GetPlayerCount();
}

// Does no range check of its own, so HasCaster() must have returned true first.
PlayerParam& CoBibiOutcome::Caster() const {
    return GetPlayerParam(m_caster);
}

// After Wait(30), 30 calls return true and the 31st returns false.
bool CoBibiOutcome::Waiting() {
    if (m_wait <= 0) return false;
    --m_wait;
    return true;
}

void CoBibiOutcome::Put(Game::GameBehaviour& game, int id, int entry, int sequence, int x, int y, unsigned flags) const {
    Item::PutSprite(id, m_base + entry, sequence, x, y, int(flags), game.shared_from_this());
}

// Null if the object is missing or is no Position. The pointer owns nothing, so fetch it again
// each frame.
QXFramework::Position* CoBibiOutcome::At(const Game::GameBehaviour& game, int id) {
    return dynamic_cast<QXFramework::Position*>(game.GetObject(id).get());
}

bool CoBibiOutcome::Exists(const Game::GameBehaviour& game, int id) {
    return game.GetObject(id) != nullptr;
}

void CoBibiOutcome::Hide(const Game::GameBehaviour& game, int id) {
    if (const auto object = game.GetObject(id)) object->SetVisible(0);
}

} // namespace GameWork
