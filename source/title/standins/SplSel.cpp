/*
 * Fills the flow's seats with this machine's humans first and computer players after them. The
 * constructor clears what an earlier selection left, and Finish writes the entries, the seat
 * records and the filled count. The result turns from -1 to 0 only at the end of Finish, so
 * without a flow it stays -1.
 */
#include "title/standins/SplSel.h"

#include "kernel/memory/QXAllocator.h"
#include "title/shell/TitleGo.h"

#include <algorithm>

namespace Title {

int TitleGo::SplSel::s_result = -1;
int TitleGo::SplSel::s_status = 0;

TitleGo::SplSel::SplSel(TotalCoroutine* flow) : EndsAtOnce(&s_status, flow) {
    s_result = -1;
    if (!flow) return;
    // The seats and the images of the saved players 8-15 that later screens read.
    flow->seatRecords.fill(SaveData::PSN{});
    // Copies the upper half of the saved players: list record 0 comes from saved player
    // kListRecords.
    for (int i = 0; i < TotalCoroutine::kListRecords; ++i)
        flow->listRecords[static_cast<std::size_t>(i)] =
            flow->savedPlayers[static_cast<std::size_t>(i + TotalCoroutine::kListRecords)].ToPSN();
    flow->entries.fill(PlayerPlate{});
    flow->filledCount = 0;
}

std::shared_ptr<TitleGo::SplSel> TitleGo::SplSel::Create(TotalCoroutine* flow) {
    return std::allocate_shared<SplSel>(QX::Allocator<SplSel>(), flow);
}

void TitleGo::SplSel::Finish(TotalCoroutine& flow, QXFramework::Behaviour&) {
    const int seats = TotalCoroutine::kSeats;
    // Keeps the count within the seat arrays, and gives the clamp of the last seat below a lower
    // bound that is never above its upper one.
    const int seated = std::clamp(flow.localHumans, 0, seats);
    for (int s = 0; s < seated; ++s) {
        PlayerPlate& entry = flow.entries[static_cast<std::size_t>(s)];
        const SaveData::PERSONAL& saved = flow.savedPlayers[static_cast<std::size_t>(s)];
        entry = PlayerPlate{};
        entry.SetName(saved.Name());
        entry.number = s;
        flow.seatRecords[static_cast<std::size_t>(s)] = saved.ToPSN();
    }
    // The remaining seats are computer players 16, 17, ...: in a group game only those the
    // composition has, the network players joining later.
    const int filled = TitleGo::s_playMode == 1 ? (flow.players - flow.humans) + seated : flow.players;
    // In play mode 1, 4 players of whom 3 are human, with 1 seated here, give (4 - 3) + 1 = 2: one
    // human and one computer player. The other two humans get no entry. A total below the seated
    // humans is raised to their number, so nobody seated is dropped.
    const int last = std::clamp(filled, seated, seats);
    for (int s = seated; s < last; ++s) {
        PlayerPlate& entry = flow.entries[static_cast<std::size_t>(s)];
        entry = PlayerPlate{};
        // Computer numbers count from the first computer seat, not from seat 0.
        entry.number = TotalCoroutine::kFirstComputer + (s - seated);
        if (TitleGo::s_playMode == 1) entry.padSlot = -1;
    }
    flow.filledCount = last;
    s_result = 0;
}

std::shared_ptr<TitleGo::SplSel> TitleGo::StartSplSel(TotalCoroutine* flow) {
    std::shared_ptr<SplSel> screen = SplSel::Create(flow);
    GetCoroutines().Start(screen);
    return screen;
}

} // namespace Title
