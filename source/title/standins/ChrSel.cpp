/*
 * Gives each seat a freshly made player whose character number is the seat number, and notes that
 * character in the flow's entries. The start method puts the screen on the coroutine stack, and
 * Finish does the work in its first step. The player list must be filled before then, as seats
 * without a player are passed over.
 */
#include "title/standins/ChrSel.h"

#include "foundation/records/Player.h"
#include "foundation/records/WorldRecord.h"
#include "kernel/memory/QXAllocator.h"
#include "title/shell/TitleGo.h"

#include <algorithm>

namespace Title {

int TitleGo::ChrSel::s_status = 0;

TitleGo::ChrSel::ChrSel(TotalCoroutine* flow) : EndsAtOnce(&s_status, flow) {}

std::shared_ptr<TitleGo::ChrSel> TitleGo::ChrSel::Create(TotalCoroutine* flow) {
    return std::allocate_shared<ChrSel>(QX::Allocator<ChrSel>(), flow);
}

void TitleGo::ChrSel::Finish(TotalCoroutine& flow, QXFramework::Behaviour&) {
    std::vector<GameWork::Player>& players = GameWork::PlayerVector();
    // The list may be shorter or longer than the seats; the smaller number bounds both the players
    // and the flow's entries.
    const int count = std::min(static_cast<int>(players.size()), TotalCoroutine::kSeats);
    const int level = std::clamp(GameWork::World().gameLevel, 0, 2);
    for (int i = 0; i < count; ++i) {
        // A new player of the seat's character, keeping who plays it.
        const GameWork::PlayerParam& was = players[static_cast<std::size_t>(i)].m_param;
        // The old record is only referenced, not copied, so all kept fields must be taken over
        // before the new player is moved into the same place. A field missing from the copies
        // below gets the new player's value.
        GameWork::Player player(i, level);
        GameWork::PlayerParam& param = player.m_param;
        param.com = was.com;
        param.p_com = was.p_com;
        param.no = was.no;
        param.p.name = was.p.name;
        param.w_name = was.w_name;
        param.pad_slot = was.pad_slot;
        param.device = was.device;
        param.comType = was.comType;
        players[static_cast<std::size_t>(i)] = std::move(player);
        flow.entries[static_cast<std::size_t>(i)].character = i;
    }
}

std::shared_ptr<TitleGo::ChrSel> TitleGo::StartChrSel(TotalCoroutine* flow) {
    std::shared_ptr<ChrSel> screen = ChrSel::Create(flow);
    GetCoroutines().Start(screen);
    return screen;
}

} // namespace Title
