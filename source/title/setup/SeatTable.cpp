/*
 * Fills, closes up and renames the seats of a new game on the flow's two parallel arrays, the
 * plates and the record images. A seat keeps the same index in both, so methods that move or clear
 * saved players change the two together. Out-of-range seats and unknown players leave the flow
 * unchanged.
 */
#include "title/setup/SeatTable.h"

#include "foundation/core/Utf8.h"

#include <algorithm>
#include <cstddef>

namespace Title::SeatTable {

namespace SeatTableLocal {

std::size_t At(int seat) {
    return static_cast<std::size_t>(seat);
}

int SeatOf(const Flow& flow, int seated, int record) {
    for (int s = 0; s < std::min(seated, Flow::kSeats); ++s)
        if (flow.entries[At(s)].number == record) return s;
    return -1;
}

} // namespace SeatTableLocal

void Join(Flow& flow, int seat, int record) {
    if (seat < 0 || seat >= Flow::kSeats || record < 0 || record >= Flow::kSavedPlayers) return;
    const SaveData::PERSONAL& saved = flow.savedPlayers[static_cast<std::size_t>(record)];
    PlayerPlate& entry = flow.entries[SeatTableLocal::At(seat)];
    entry.SetName(saved.Name());
    entry.number = record;
    flow.seatRecords[SeatTableLocal::At(seat)] = saved.ToPSN();
}

int Leave(Flow& flow, int seated, int record) {
    const int seat = SeatTableLocal::SeatOf(flow, seated, record);
    if (seat < 0) return seated;
    // With three seated and the player in seat 0, last is 2: seats 1 and 2 move to 0 and 1, seat 2
    // is cleared, and 2 is returned.
    const int last = std::min(seated, Flow::kSeats) - 1;
    for (int s = seat; s < last; ++s) {
        flow.entries[SeatTableLocal::At(s)] = flow.entries[SeatTableLocal::At(s + 1)];
        flow.seatRecords[SeatTableLocal::At(s)] = flow.seatRecords[SeatTableLocal::At(s + 1)];
    }
    flow.entries[SeatTableLocal::At(last)] = PlayerPlate{};
    flow.seatRecords[SeatTableLocal::At(last)] = SaveData::PSN{};
    return last;
}

void Clear(Flow& flow) {
    flow.entries.fill(PlayerPlate{});
    flow.seatRecords.fill(SaveData::PSN{});
}

void FillComputers(Flow& flow, int first, int end, bool online) {
    // The number follows k and not the seat, so seats 2 and 3 become computers 16 and 17.
    for (int s = std::max(first, 0), k = 0; s < std::min(end, Flow::kSeats); ++s, ++k) {
        PlayerPlate& entry = flow.entries[SeatTableLocal::At(s)];
        entry = PlayerPlate{};
        entry.number = Flow::kFirstComputer + k;
        if (online) {
            entry.padSlot = -1;
            entry.memberId = 0;
        }
    }
}

bool Rename(Flow& flow, int seated, int record, std::string_view name) {
    const int seat = SeatTableLocal::SeatOf(flow, seated, record);
    if (seat < 0) return false;
    flow.entries[SeatTableLocal::At(seat)].SetName(name);
    // The name is held twice, on the plate and in the record image, and both must change.
    Utility::CopyUtf8Field(flow.seatRecords[SeatTableLocal::At(seat)].name, name);
    return true;
}

} // namespace Title::SeatTable
