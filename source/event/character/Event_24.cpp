#include "event/character/Event_24.h"

#include "event/character/ShopJankenSendData.h"
#include "foundation/records/WorldRecord.h"
#include "net/QXMatching.h"
#include "random/CRandom.h"

namespace Event {

bool Event_24::RecvJanken(int* opponentHand, int* playerHand) {
    net::QXMatching& matching = net::QXMatchingInstance();
    if (!matching.IsInGroup()) return false;
    const int acting = GameWork::ResolveCharacterIndex(GameWork::World().currentPlayer, false);
    if (acting < 0 || acting >= GameWork::GetPlayerCount()) return false;
    if (matching.IsSelf(GameWork::GetPlayerParam(acting).netPlayerId)) return false;
    const std::shared_ptr<net::QXMatching::ReceiveData> received =
        matching.TakeReceivedData(ShopJankenSendData::kMessageKind);
    if (!received) return false;
    const std::size_t header = net::QXMatching::kHeaderSize;
    const std::size_t size = received->bytes.size() > header ? received->bytes.size() - header : 0;
    const ShopJankenSendData data =
        ShopJankenSendData::Decode(size ? received->bytes.data() + header : nullptr, size);
    if (opponentHand) *opponentHand = data.opponentHand;
    if (playerHand) *playerHand = data.playerHand;
    CRandom::GetInstance()->SetState(CRandom::State{data.randomState, data.randomCounter});
    return true;
}

} // namespace Event
