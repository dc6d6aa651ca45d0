/*
 * Charges one paying player per message and keeps its place in payIndex between calls.
 */
#include "event/world/DonationEvent.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"

#include <algorithm>
#include <string>

namespace Event {

namespace DonationEventLocal {

constexpr unsigned kMessageFlags = 0;

} // namespace DonationEventLocal

bool DonationEvent::PayNext(TextID text) {
    // Limits the index to both the players present and the size of the table.
    const int players = std::min(GameWork::GetPlayerCount(), static_cast<int>(amounts.size()));
    while (payIndex < players) {
        // Advanced before the message, so the next call goes on with the next player. With sums 0,
        // 500, 0, 200 the first call charges player 1, the second player 3, and the third returns
        // false.
        const int i = payIndex++;
        const std::int64_t amount = amounts[static_cast<std::size_t>(i)];
        if (amount == 0) continue;
        GameWork::Param& player = GameWork::GetPlayerParam(i).p;
        player.money = ReduceMoney(player.money, amount);
        texts[0] = player.name.c_str();
        texts[1] = std::to_string(amount).c_str();
        const TextArgs args{QXFramework::String_Arg(std::string(texts[0].c_str())),
                            QXFramework::String_Arg(std::string(texts[1].c_str()))};
        if (MessageWait(text, DonationEventLocal::kMessageFlags, args)) return true;
    }
    return false;
}

} // namespace Event
