/*
 * Connects the network icon to the online facade and the game record. Incoming messages wait in
 * the facade until a Take call drains them by kind; outgoing ones carry a callback that marks the
 * connection lost when the send fails. The player list and the acting player come fresh from the
 * record on each call, with shared input taken into account. The one thing cached is the countdown
 * text, rebuilt when its seconds change.
 */
#include "shell/NetIconHost.h"

#include "foundation/core/Service.h"
#include "foundation/input/IBoardInput.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/text/CStringBase.h"
#include "net/IMember.h"
#include "net/QXMatching.h"

namespace NetIconHostLocal {

// A failed send, other than to a member who has just left (-9), loses the online game.
net::QXMatching::SendCallback LoseOnFailure(net::QXMatching& matching) {
    // The callback keeps a reference to the facade, which must therefore outlive any send still
    // waiting for its result.
    return [&matching](net::RoomResult result) {
        if (result != net::RoomResult::Success && static_cast<std::int32_t>(result) != -9)
            matching.MarkConnectionLost();
    };
}

} // namespace NetIconHostLocal

NetIconHost::NetIconHost(net::QXMatching& matching) : m_matching(matching) {}

NetIconHost::~NetIconHost() = default;

bool NetIconHost::IsInGroup() {
    return m_matching.IsInGroup();
}

bool NetIconHost::CheckConnectionLost() {
    return m_matching.CheckConnectionLost();
}

bool NetIconHost::GetSelfAccount(std::uint64_t* id) {
    const std::shared_ptr<net::IMember> self = m_matching.GetSelfMember();
    // Without a self member the output stays untouched, so id may be read only after true.
    if (!self) return false;
    *id = self->GetAccountId();
    return true;
}

std::vector<QX2D::NetIcon::Received> NetIconHost::TakeTurnIconMessages() {
    std::vector<QX2D::NetIcon::Received> taken;
    while (true) {
        // Each pass takes one message, so several that have gathered since the last call come back
        // together, in the order taken.
        auto [sender, data] = m_matching.TakeReceivedAs<SendData>(kTurnIconKind);
        if (!data) break;
        taken.push_back({sender, data->confirmed, data->change});
    }
    return taken;
}

std::int32_t NetIconHost::TakeIdleEndMessages() {
    std::int32_t count = 0;
    // The contents are dropped; only how many idle ends arrived matters to the caller.
    while (m_matching.TakeReceivedData(kIdleEndKind))
        ++count;
    return count;
}

void NetIconHost::PostTurnIcon(std::int32_t confirmed, std::int32_t change) {
    const SendData data{confirmed, change};
    m_matching.PostData(kTurnIconKind, &data, sizeof data, NetIconHostLocal::LoseOnFailure(m_matching));
}

void NetIconHost::PostIdleEnd() {
    m_matching.PostSignal(kIdleEndKind, NetIconHostLocal::LoseOnFailure(m_matching));
}

void NetIconHost::GoToTitle(std::int32_t reason) {
    m_matching.GoToTitle(static_cast<net::QXMatching::GoToTitleReason>(reason));
}

std::vector<QX2D::NetIcon::TurnPlayer> NetIconHost::GetPlayers() {
    // The acting player of a shared-input phase keeps its own computer flag aside.
    int sharedPlayer = -1;
    unsigned int savedCom = 0;
    const bool shared =
        Utility::Service<GameWork::IBoardInput>::Get().SharedInputOverride(sharedPlayer, savedCom);
    // The override can hold without naming a player; a negative number then stands for the player
    // whose turn it is.
    if (shared && sharedPlayer < 0) sharedPlayer = GameWork::World().currentPlayer;
    std::vector<QX2D::NetIcon::TurnPlayer> players;
    // At most four entries are built, and an entry's index is the player's number.
    for (int i = 0; i < GameWork::GetPlayerCount() && i < 4; ++i) {
        const GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
        QX2D::NetIcon::TurnPlayer player;
        player.com = p.com != 0;
        player.padSlot = p.pad_slot;
        player.netPlayerId = p.netPlayerId;
        player.icon = static_cast<std::int32_t>(p.p.type);
        player.paletteIndex = p.paletteIndex;
        // Only the shared player takes the flag kept aside. With player 2 shared, com set and
        // savedCom 0, the entry says com true but savedCom false; the others repeat com.
        player.savedCom = shared && i == sharedPlayer ? savedCom != 0 : player.com;
        players.push_back(player);
    }
    return players;
}

std::int32_t NetIconHost::GetActingPlayer() {
    int player = -1;
    unsigned int com = 0;
    // Falls back to the current player both without an override and with one that names nobody, as
    // GetPlayers does.
    if (Utility::Service<GameWork::IBoardInput>::Get().SharedInputOverride(player, com) && player >= 0)
        return player;
    return GameWork::World().currentPlayer;
}

void NetIconHost::DrawCountdown(std::int32_t seconds, float x, float y) {
    // The null test covers the first draw, whatever the seconds; after that the text is rebuilt
    // only on a change.
    if (!m_text || seconds != m_textSeconds) {
        // Game texts without this one still show the seconds.
        const std::string_view format = *GetText(kCountdownText) ? GetText(kCountdownText) : "%d";
        m_text =
            String::CStringBase::CreateDefault(format, {String::CStringBase::Arg::FromNumber(seconds)}, 0, 0);
        m_textSeconds = seconds;
        // Shown whole at once: nothing of it waits for a key or a typing delay.
        for (int guard = 0; guard < 4096 && m_text->Update(); ++guard) {
        }
    }
    m_text->Draw(x, y, 0, 0, -1, -1.0f, {0.0f, 0.0f});
}
