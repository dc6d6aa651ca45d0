#include "net/GameRecordLink.h"

#include "foundation/WorldRecord.h"

namespace net {

namespace {

GameWork::PlayerParam* Find(int player) {
    auto& players = GameWork::PlayerVector();
    if (player < 0 || static_cast<std::size_t>(player) >= players.size()) return nullptr;
    return &players[static_cast<std::size_t>(player)].m_param;
}

} // namespace

int GameRecordLink::PlayerCount() const {
    return static_cast<int>(GameWork::PlayerVector().size());
}

std::uint64_t GameRecordLink::NetPlayerId(int player) const {
    auto* param = Find(player);
    return param ? param->netPlayerId : 0;
}

int GameRecordLink::PadSlot(int player) const {
    auto* param = Find(player);
    return param ? param->pad_slot : -1;
}

int GameRecordLink::Com(int player) const {
    auto* param = Find(player);
    return param ? static_cast<int>(param->com) : 0;
}

void GameRecordLink::SetCom(int player, int com) {
    if (auto* param = Find(player)) param->com = static_cast<unsigned int>(com);
}

int GameRecordLink::AutoControlled(int player) const {
    auto* param = Find(player);
    return param ? param->p.status[28] : 0;
}

void GameRecordLink::SetDepartureMark(int player, int mark) {
    if (player >= 0 && player < kMaxPlayers) m_departure[player] = mark;
}

int GameRecordLink::DepartureMark(int player) const {
    return player >= 0 && player < kMaxPlayers ? m_departure[player] : 0;
}

} // namespace net
