/*
 * Connects the turn icon to the matching layer and the player records. Outgoing states and signals
 * are posted with a shared failure callback, and incoming ones are drained by kind, one kind per
 * Take method. The player list is rebuilt from the records on each call.
 */
#include "game/mode/BoardNetIconHost.h"

#include "foundation/records/WorldRecord.h"
#include "game/mode/GameFlags.h"
#include "game/standins/CpuKeys.h"
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"

namespace Game {

namespace {

// This struct is the message payload itself, sent as raw bytes and read back as the same type, so
// its field order and sizes must match on all machines in the group.
struct TurnIconState {
    std::int32_t confirmed;
    std::int32_t change;
};

// A send that fails for any reason but a full buffer (-9) means the link is gone.
net::QXMatching::SendCallback MarkLostOnFailure() {
    // The lambda captures nothing and looks the singleton up when it runs, so it does not depend
    // on this host still existing.
    return [](net::RoomResult result) {
        const auto code = static_cast<std::int32_t>(result);
        if (code != 0 && code != -9) net::QXMatchingInstance().MarkConnectionLost();
    };
}

} // namespace

bool BoardNetIconHost::IsInGroup() {
    return net::QXMatchingInstance().IsInGroup();
}

bool BoardNetIconHost::CheckConnectionLost() {
    return net::QXMatchingInstance().CheckConnectionLost();
}

bool BoardNetIconHost::GetSelfAccount(std::uint64_t* id) {
    const auto self = net::QXMatchingInstance().GetSelfMember();
    // Without a self member the result is false and the caller's id stays untouched.
    if (!self) return false;
    if (id) *id = self->GetAccountId();
    return true;
}

std::vector<QX2D::NetIcon::Received> BoardNetIconHost::TakeTurnIconMessages() {
    std::vector<QX2D::NetIcon::Received> messages;
    net::QXMatching& matching = net::QXMatchingInstance();
    // Takes messages until none of this kind is left, keeping the order in which they were taken,
    // so several states in one call are all returned.
    while (true) {
        auto [sender, state] = matching.TakeReceivedAs<TurnIconState>(kTurnIconKind);
        if (!state) break;
        messages.push_back({sender, state->confirmed, state->change});
    }
    return messages;
}

std::int32_t BoardNetIconHost::TakeIdleEndMessages() {
    std::int32_t count = 0;
    // These messages carry no payload, so only their number is kept; three waiting signals give 3
    // and leave the queue empty of this kind.
    while (net::QXMatchingInstance().TakeReceivedData(kIdleEndKind))
        ++count;
    return count;
}

void BoardNetIconHost::PostTurnIcon(std::int32_t confirmed, std::int32_t change) {
    const TurnIconState state{confirmed, change};
    net::QXMatchingInstance().PostData(kTurnIconKind, &state, sizeof state, MarkLostOnFailure());
}

void BoardNetIconHost::PostIdleEnd() {
    net::QXMatchingInstance().PostSignal(kIdleEndKind, MarkLostOnFailure());
}

void BoardNetIconHost::GoToTitle(std::int32_t reason) {
    net::QXMatchingInstance().GoToTitle(static_cast<net::QXMatching::GoToTitleReason>(reason));
}

std::vector<QX2D::NetIcon::TurnPlayer> BoardNetIconHost::GetPlayers() {
    std::vector<QX2D::NetIcon::TurnPlayer> players;
    // Read once for the whole list. If the acting index matches no row, as with an enemy fighter's
    // index, no row takes the saved flag and savedCom equals com throughout.
    const int acting = GetActingPlayer();
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
        const GameWork::PlayerParam& param = GameWork::GetPlayerParam(i);
        QX2D::NetIcon::TurnPlayer player;
        player.com = param.com != 0;
        player.padSlot = param.pad_slot;
        player.netPlayerId = param.netPlayerId;
        player.icon = static_cast<std::int32_t>(param.p.type);
        player.paletteIndex = param.paletteIndex;
        // Shared input clears the acting player's `com` and keeps the real one aside.
        player.savedCom = i == acting && InputState == 3 ? SavedCpuFlag != 0 : player.com;
        players.push_back(player);
    }
    return players;
}

std::int32_t BoardNetIconHost::GetActingPlayer() {
    const std::int32_t operating = net::SyncGamepadInstance().operatingPlayer();
    // A set operating player wins over the record: with operating 2 and current player 0 the
    // result is 2; with operating -1 it is 0.
    return operating >= 0 ? operating : GameWork::World().currentPlayer;
}

} // namespace Game
