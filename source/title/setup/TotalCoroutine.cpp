#include "title/setup/TotalCoroutine.h"

#include "foundation/records/WorldRecord.h"
#include "net/IMember.h"
#include "title/IdSource.h"

#include <algorithm>
#include <cstring>

namespace Title {

TitleGo::TotalCoroutine::TotalCoroutine(int* status) : GoCoroutine(status) {
    for (SaveData::PERSONAL& player : savedPlayers)
        player.Clear();
    total.Reset();
    GameWork::World().gameMode = 0;
    GameWork::World().gameLevel = 0;
}

TitleGo::TotalCoroutine::~TotalCoroutine() = default;

void TitleGo::TotalCoroutine::TotalSave(const Ptr&) {}
void TitleGo::TotalCoroutine::TotalLoad(const Ptr&) {}
void TitleGo::TotalCoroutine::GameLoad(const Ptr&, SaveData::Slot) {}
bool TitleGo::TotalCoroutine::BackupTotal() {
    return false;
}
void TitleGo::TotalCoroutine::BuildPlayers() {}
void TitleGo::TotalCoroutine::FillOnlinePlayers() {}
void TitleGo::TotalCoroutine::RecordLocalPads() {}
void TitleGo::TotalCoroutine::RepairPadSlots() {}
void TitleGo::TotalCoroutine::ClearMemberLists() {}
void TitleGo::TotalCoroutine::UpdateMembers() {}
int TitleGo::TotalCoroutine::CountTerminals() const {
    return 0;
}
int TitleGo::TotalCoroutine::CountFlaggedTerminals() const {
    return 0;
}
std::uint64_t TitleGo::TotalCoroutine::GetLocalAccountId() {
    return 0;
}
void TitleGo::TotalCoroutine::NewTerminalId(unsigned char (&id)[16]) {
    const TerminalId made = NewUniqueId();
    std::copy(made.begin(), made.end(), id);
}
void TitleGo::TotalCoroutine::NewTerminalId(TerminalId& id) {
    id = NewUniqueId();
}
void TitleGo::TotalCoroutine::SendParentMember() {}
void TitleGo::TotalCoroutine::SendParentTaste() {}
void TitleGo::TotalCoroutine::SendContinueMember() {}
void TitleGo::TotalCoroutine::ReceiveParentMember() {}
void TitleGo::TotalCoroutine::ReceiveParentTaste() {}
void TitleGo::TotalCoroutine::ReceiveStartSync() {}
void TitleGo::TotalCoroutine::ReceiveContinueMember() {}
std::pair<std::uint64_t, std::shared_ptr<ChildEnter>> TitleGo::TotalCoroutine::TakeChildEnter() {
    return {0, nullptr};
}
TitleGo::TotalCoroutine::GameImage TitleGo::TotalCoroutine::TakeGameImage() {
    return {};
}
void TitleGo::TotalCoroutine::FinishPost(std::uint8_t& inFlight, net::RoomResult) {
    inFlight = 0;
}
void TitleGo::TotalCoroutine::CopySavedPlayersToTotal() {}
void TitleGo::TotalCoroutine::CopySavedPlayersFromTotal() {}

} // namespace Title
