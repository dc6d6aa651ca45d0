/*
 * Gives access to the world record and players of the current game state, and looks up players by
 * number, online id or pad. Each call goes through CurrentState(), so what it reaches depends on
 * the GameStateScope in force. References returned here belong to that state and stay with it when
 * another becomes current.
 */
#include "foundation/records/WorldRecord.h"

#include "foundation/core/Service.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/GameState.h"
#include "foundation/records/IGameTables.h"
#include "foundation/records/RaruzezSquare.h"

#include <memory>

namespace GameWork {

WorldRecord& World() {
    return CurrentState().world;
}

std::vector<Player>& PlayerVector() {
    return CurrentState().players;
}

// Leaves the player list alone; only the world record and the shared square are reset.
void ResetWorldState() {
    // The record is large: build the default on the heap, not on the stack.
    const auto fresh = std::make_unique<WorldRecord>();
    CopyWorldRecord(*fresh);
    RaruzezSquare = {};
    // Comes last because the copy above would overwrite the villages it fills in.
    Utility::Service<IGameTables>::Get().InitVillages();
}

void CopyWorldRecord(const WorldRecord& source) {
    // Record assignment copies values and leaves each record's element map bound to its own fields.
    World() = source;
}

int GetPlayerCount() {
    return int(PlayerVector().size());
}

// n must be below GetPlayerCount(), as the index is not checked. The reference dangles once the
// vector reallocates.
PlayerParam& GetPlayerParam(int n) {
    return PlayerVector()[std::size_t(n)].m_param;
}

void SetPlayerParam(const Player& record, int n) {
    PlayerVector()[std::size_t(n)].m_param = record.m_param;
}

EnemyParam& GetEnemy(int n) {
    return World().enemies[n].m_param;
}

// Returns the first match, or -1. An id of 0 matches a player that has none assigned.
int FindPlayerByNetPlayerId(unsigned long long id) {
    const auto& players = PlayerVector();
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (players[i].m_param.netPlayerId == id) return int(i);
    }
    return -1;
}

int FindPlayerByPadPress(int kind, std::uint32_t mask) {
    const Gamepad& pad = GamepadInstance();
    // -2 means nothing pressed, since -1 is a real pad_slot value.
    int slot = -2;
    for (int s = 0; s < Gamepad::kSlots && slot == -2; ++s) {
        const std::uint32_t buttons = kind >= 0 && kind <= 3 ? pad.Slot(s).Get(kind) : 0;
        // The lowest pressed slot wins. Slot 5 is looked up as -1, while the others keep their
        // number.
        if (buttons & mask) slot = s == 5 ? -1 : s;
    }
    if (slot == -2) return -1;
    const auto& players = PlayerVector();
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (players[i].m_param.pad_slot == slot) return int(i);
    }
    return -1;
}

int ResolveCharacterIndex(int n, bool useEnemies) {
    // Numbers from 4 up are enemies when useEnemies is set: 5 reads enemy 1. Otherwise n indexes
    // the players directly.
    const Param& p = n > 3 && useEnemies ? GetEnemy(n - 4).p : GetPlayerParam(n).p;
    const int v = p.status[29];
    return v == -1 ? n : v;
}

} // namespace GameWork
