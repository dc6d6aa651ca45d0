/*
 * Holds the state the game setup shares: it saves and loads the totals, turns seat plates into the
 * game's player records, and keeps the seats of an online room in step with its members. The save
 * steps run as coroutines that wait until the save data is idle, make one request, and put the
 * outcome in the flow's status word. In a room, the managing methods apply departures and arrivals
 * to the plates and set request flags, which the send methods turn into posts. The receiving
 * methods accept such records only from the room's owner and copy them over the flow's state.
 */
#include "title/setup/TotalCoroutine.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/SaveDataService.h"
#include "foundation/text/GameText.h"
#include "game/message/MessageWindow.h"
#include "graphics_core/2d/UIPad.h"
#include "kernel/platform/OsFile.h"
#include "net/IMember.h"
#include "net/QXMatching.h"
#include "net/steam/Matching.h"
#include "title/IdSource.h"
#include "title/screens/LvSel.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <set>
#include <string_view>

namespace Title {

namespace TotalCoroutineLocal {

using Behaviour = QXFramework::Behaviour;

// The seats in use: the player count, within the four seats.
int SeatCount(int players) {
    // The player count can also come from a received record, so loops over the plates take their
    // limit from here: 7 gives 4, and -1 gives 0.
    return std::clamp(players, 0, TitleGo::TotalCoroutine::kSeats);
}

bool IsZero(const TerminalId& id) {
    return std::all_of(id.begin(), id.end(), [](std::uint8_t b) { return b == 0; });
}

// The name of computer player `ordinal`: the "CPU" text and the ordinal. The text's leading page
// mark is message markup, not part of a name that is shown as it is.
std::string ComputerName(int ordinal) {
    std::string_view text = GetText(TitleGo::TotalCoroutine::kComputerNameText);
    if (text.starts_with("\\p")) text.remove_prefix(2);
    return std::string(text) + std::to_string(ordinal);
}

// Waits for the save data to finish what it is doing; true while it still has a request pending.
bool SavePending() {
    return SaveData::GetStatus() == SaveData::StatusPending;
}

// The payload of a received message, after its 8-byte header.
std::span<const std::uint8_t> PayloadOf(const net::QXMatching::ReceiveData& data) {
    const std::span<const std::uint8_t> bytes(data.bytes);
    // A message no longer than its header yields an empty span, which is left to the decoder to
    // judge. The result is a view into data, so the message must outlive it.
    return bytes.size() > net::QXMatching::kHeaderSize ? bytes.subspan(net::QXMatching::kHeaderSize)
                                                       : std::span<const std::uint8_t>{};
}

// Takes every received message of a kind and hands each with its sender to apply.
template <class Apply> void TakeFromAnyone(std::int32_t kind, Apply apply) {
    net::QXMatching& qx = net::QXMatchingInstance();
    // This runs until no message of the kind is left. The span handed to apply points into a
    // message that lasts for one pass of the loop, so apply must copy what it keeps.
    while (const auto data = qx.TakeReceivedData(kind))
        apply(data->sender, PayloadOf(*data));
}

// Takes every received message of a kind and hands those that come from the room's owner to apply.
template <class Apply> void TakeFromOwner(std::int32_t kind, Apply apply) {
    net::QXMatching& qx = net::QXMatchingInstance();
    while (const auto data = qx.TakeReceivedData(kind)) {
        // The owner is looked up again for each message, since ownership can change. A message
        // from another sender, or one that comes while no owner is known, has already been taken
        // from the queue and is dropped.
        const auto owner = qx.GetOwnerMember();
        if (!owner || owner->GetAccountId() != data->sender) continue;
        apply(PayloadOf(*data));
    }
}

} // namespace TotalCoroutineLocal

// ---- The save steps ----

// Shows the saving message and writes the totals; the save data's result becomes the status.
class TitleGo::TotalCoroutine::CoSave : public Behaviour::Co {
public:
    explicit CoSave(TotalCoroutine& flow) : m_flow(flow) {}

    // Runs on from the step in m_resume; returning true yields until the next call. The
    // fallthroughs let steps that have nothing to wait for run in the same call.
    bool operator()(Behaviour::Ptr owner) override {
        Behaviour& b = *owner;
        switch (m_resume) {
        case kStart:
            m_resume = kType;
            if (!Game::MessageWindowIsOpen()) {
                // Opening the window can start a coroutine on the same behaviour, and a grown list
                // shows that it did. Only then does this step yield, with m_resume already at
                // kType so that the window is not opened a second time.
                const std::size_t depth = b.GetCoroutines().Size();
                b.MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
                if (b.GetCoroutines().Size() > depth) return true;
            }
            [[fallthrough]];
        case kType:
            b.WindowClear(0);
            m_resume = kRequest;
            if (b.WindowTextOutStringId(0, kSavingText, Behaviour::GetMessageSpeed(), 0, 0.0f, 0.0f)) return true;
            [[fallthrough]];
        case kRequest:
            // An earlier request may still be running, and its result would be mixed up with this
            // one. The yield after the request then gives the save data time before kWritten looks
            // at the status.
            if (TotalCoroutineLocal::SavePending()) return true;
            SaveData::SaveTotal(m_flow.total);
            m_resume = kWritten;
            return true;
        case kWritten:
            if (TotalCoroutineLocal::SavePending()) return true;
            m_flow.SetStatus(SaveData::GetStatus());
            b.WindowClear(0);
            m_resume = kFinished;
            // The step is already marked finished, so if the window asks for one more yield,
            // nothing is repeated afterwards.
            return b.WindowDisable(0, 0x4000);
        default:
            m_resume = kFinished;
            return false;
        }
    }

private:
    enum : int { kType = kStart + 1, kRequest, kWritten };
    TotalCoroutine& m_flow;
};

// Reads the totals into a record of its own and hands it to the flow only when it was read whole.
class TitleGo::TotalCoroutine::CoLoad : public Behaviour::Co {
public:
    explicit CoLoad(TotalCoroutine& flow) : m_flow(flow) {}
    // m_read exists only from the request until its result is taken. While this step is still
    // waiting for someone else's request it is null, and that request is left alone.
    ~CoLoad() override {
        // The save data writes into m_read until the request ends.
        if (m_read && SaveData::Service::Instance().GetKind() == SaveData::Service::KindLoadTotal)
            SaveData::Service::Instance().Finish();
    }

    bool operator()(Behaviour::Ptr) override {
        switch (m_resume) {
        case kStart:
            // Having no totals file counts as success: the flow keeps the empty totals that
            // TotalLoad set just before it started this step.
            if (!SaveData::TotalExists()) {
                m_flow.SetStatus(SaveData::StatusOk);
                m_resume = kFinished;
                return false;
            }
            m_resume = kRequest;
            [[fallthrough]];
        case kRequest:
            if (TotalCoroutineLocal::SavePending()) return true;
            // The load gets a separate record, so a failed or abandoned read leaves the flow's
            // totals as they were. It starts as a copy of them, and so anything the load does not
            // write keeps its present value.
            m_read = std::make_unique<SaveData::TOTAL>(m_flow.total);
            SaveData::LoadTotal(*m_read);
            m_resume = kRead;
            return true;
        case kRead: {
            if (TotalCoroutineLocal::SavePending()) return true;
            const int status = SaveData::GetStatus();
            m_flow.SetStatus(status);
            if (status == SaveData::StatusOk) m_flow.TakeLoadedTotal(*m_read);
            m_read.reset();
            m_resume = kFinished;
            return false;
        }
        default:
            m_resume = kFinished;
            return false;
        }
    }

private:
    enum : int { kRequest = kStart + 1, kRead };
    TotalCoroutine& m_flow;
    std::unique_ptr<SaveData::TOTAL> m_read;
};

// Loads a slot's saved game into the game record: status 0 when it loaded, 2 for any failure.
class TitleGo::TotalCoroutine::CoGameLoad : public Behaviour::Co {
public:
    CoGameLoad(TotalCoroutine& flow, SaveData::Slot slot) : m_flow(flow), m_slot(slot) {}

    bool operator()(Behaviour::Ptr) override {
        switch (m_resume) {
        case kStart:
            // The range is tested before the service is asked whether the slot exists. A bad or
            // empty slot ends here without a request, with the same status a failed load gets.
            if (m_slot < 0 || m_slot > SaveData::kLastSlot || !SaveData::Service::Instance().SlotExists(m_slot)) {
                m_flow.SetStatus(SaveData::StatusBadData);
                m_resume = kFinished;
                return false;
            }
            m_resume = kRequest;
            [[fallthrough]];
        case kRequest:
            if (TotalCoroutineLocal::SavePending()) return true;
            SaveData::LoadGame(m_slot);
            m_resume = kLoaded;
            return true;
        case kLoaded:
            if (TotalCoroutineLocal::SavePending()) return true;
            m_flow.SetStatus(SaveData::GetStatus() == SaveData::StatusOk ? SaveData::StatusOk
                                                                         : SaveData::StatusBadData);
            // The status is written one call before the coroutine ends: kDone has no case of its
            // own, so the next call reaches the default branch and finishes.
            m_resume = kDone;
            return true;
        default:
            m_resume = kFinished;
            return false;
        }
    }

private:
    enum : int { kRequest = kStart + 1, kLoaded, kDone };
    TotalCoroutine& m_flow;
    SaveData::Slot m_slot;
};

// Besides the flow's own records this resets the mode and level in the shared world record, so an
// instance must be made before those are chosen. The pad targeted at this moment is remembered in
// padAtStart.
TitleGo::TotalCoroutine::TotalCoroutine(int* status) : GoCoroutine(status) {
    padAtStart = GamepadInstance().GetTargetPad();
    for (SaveData::PERSONAL& player : savedPlayers)
        player.Clear();
    total.Reset();
    GameWork::World().gameMode = 0;
    GameWork::World().gameLevel = 0;
}

TitleGo::TotalCoroutine::~TotalCoroutine() = default;

// Without saveNeeded nothing starts and the status word keeps its old value. The saved players
// must be copied into total first, because CoSave writes total alone. The coroutine holds a
// reference to this flow, which therefore has to outlive it.
void TitleGo::TotalCoroutine::TotalSave(const Ptr& behaviour) {
    if (!saveNeeded) return;
    CopySavedPlayersToTotal();
    behaviour->GetCoroutines().Start(std::make_shared<CoSave>(*this));
}

// Everything is emptied before the load starts, so a missing or unreadable file leaves blank
// players rather than those of an earlier load.
void TitleGo::TotalCoroutine::TotalLoad(const Ptr& behaviour) {
    total.Reset();
    for (SaveData::PERSONAL& player : savedPlayers)
        player.Clear();
    behaviour->GetCoroutines().Start(std::make_shared<CoLoad>(*this));
}

void TitleGo::TotalCoroutine::GameLoad(const Ptr& behaviour, SaveData::Slot slot) {
    behaviour->GetCoroutines().Start(std::make_shared<CoGameLoad>(*this, slot));
}

void TitleGo::TotalCoroutine::TakeLoadedTotal(const SaveData::TOTAL& loaded) {
    total = loaded;
    // A file of the older form has only the numeric id: it becomes the first bytes of the new one.
    const bool idEmpty = std::all_of(std::begin(total.nTId), std::end(total.nTId), [](unsigned char b) { return b == 0; });
    // The lowest byte goes first: a numeric id of 0x01020304 gives the bytes 4, 3, 2, 1, and the
    // rest stay 0. An id that already has a non-zero byte is not overwritten.
    if (total.ntid != 0 && idEmpty) {
        for (int i = 0; i < 4; ++i)
            total.nTId[i] = static_cast<unsigned char>(total.ntid >> (8 * i));
    }
    CopySavedPlayersFromTotal();
}

// Copies the totals file byte for byte to the backup name, by way of a temporary file beside it. A
// source that is missing, empty, too large or only partly read returns false before anything is
// written.
bool TitleGo::TotalCoroutine::BackupTotal() {
    namespace Platform = Kernel::Platform;
    const std::string source = SaveData::Service::FullPath(SaveData::Service::MakeFilePath("Total"));
    const std::string target = SaveData::Service::FullPath(SaveData::Service::MakeFilePath(kTotalBackupName));
    const std::string temporary = target + ".tmp";
    Platform::OsFile in;
    if (!in.Open(source, false)) return false;
    const std::int64_t size = in.Size();
    // The upper limit also makes the narrowing of size to 32 bits below lossless.
    if (size <= 0 || size > INT_MAX) return false;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    const auto length = static_cast<std::uint32_t>(size);
    if (in.ReadAt(bytes.data(), length, 0) != size) return false;
    {
        // The block ends the life of out before the rename, so this object no longer holds the
        // file by then. On failure it is closed explicitly, since some systems refuse to remove an
        // open file.
        Platform::OsFile out;
        const bool written = out.Open(temporary, true) && out.WriteAt(bytes.data(), length, 0) == size && out.Flush();
        if (!written) {
            out.Close();
            Platform::RemoveFile(temporary);
            return false;
        }
    }
    // Only a whole copy replaces an older backup.
    if (!Platform::RenameFile(temporary, target)) {
        Platform::RemoveFile(temporary);
        return false;
    }
    return true;
}

void TitleGo::TotalCoroutine::CopySavedPlayersToTotal() {
    const int mode = TitleGo::s_playMode;
    // The totals keep one set of saved players for play mode 0 and one for mode 1. In another mode
    // TotalSave still writes the totals, with both sets unchanged.
    if (mode != 0 && mode != 1) return;
    for (int i = 0; i < kSavedPlayers; ++i)
        total.p[mode][i] = savedPlayers[static_cast<std::size_t>(i)];
}

void TitleGo::TotalCoroutine::CopySavedPlayersFromTotal() {
    const int mode = TitleGo::s_playMode;
    // The same limit applies on the way back: in another mode the flow's saved players stay as
    // they are, which after TotalLoad means cleared.
    if (mode != 0 && mode != 1) return;
    for (int i = 0; i < kSavedPlayers; ++i)
        savedPlayers[static_cast<std::size_t>(i)] = total.p[mode][i];
}

// ---- Player records ----

void TitleGo::TotalCoroutine::BuildPlayers() {
    // Makes one record for each seat in use, in seat order, and an empty seat gets one too.
    // FillOnlinePlayers depends on this, as it pairs record i with plate i.
    playerRecords.clear();
    for (int i = 0; i < TotalCoroutineLocal::SeatCount(players); ++i) {
        const PlayerPlate& entry = entries[static_cast<std::size_t>(i)];
        GameWork::Player record;
        GameWork::PlayerParam& param = record.m_param;
        param.pad_slot = -1;
        param.no = static_cast<signed char>(entry.number);
        if (entry.number >= kFirstComputer) {
            param.com = 1;
            // Computer numbers start at 16 and their names at 1: number 16 gives 16 - 15 = 1, and
            // number 17 gives 2.
            param.p.name = TotalCoroutineLocal::ComputerName(entry.number - (kFirstComputer - 1));
        } else {
            param.com = 0;
            // A number below 16 is the index of a saved player. A negative one marks a seat nobody
            // has taken, whose name stays at its default.
            if (entry.number >= 0) param.p.name = std::string(savedPlayers[static_cast<std::size_t>(entry.number)].Name());
        }
        param.w_name = param.p.name;
        playerRecords.push_back(std::move(record));
    }
    // The new list replaces the game's whole player list. A moved-from vector has no specified
    // content, hence the clear that follows.
    GameWork::PlayerVector() = std::move(playerRecords);
    playerRecords.clear();
}

// Completes the records that BuildPlayers made with the network side of the plates, so it has to
// run after it; with no records built it changes nothing. Human names come from the plates here,
// since a remote player is not among this machine's saved players.
void TitleGo::TotalCoroutine::FillOnlinePlayers() {
    net::QXMatching& qx = net::QXMatchingInstance();
    const auto self = qx.GetSelfMember();
    const std::uint64_t selfId = self ? self->GetAccountId() : 0;
    // Remote players get slots counting up from 6, so two of them get 6 and 7. These lie above the
    // range 0 to 4 that RecordLocalPads and RepairPadSlots accept, which is how both pass over
    // them.
    int remoteSlot = 6;
    std::vector<GameWork::Player>& records = GameWork::PlayerVector();
    const int seats = std::min(TotalCoroutineLocal::SeatCount(players), static_cast<int>(records.size()));
    for (int i = 0; i < seats; ++i) {
        const PlayerPlate& entry = entries[static_cast<std::size_t>(i)];
        GameWork::PlayerParam& param = records[static_cast<std::size_t>(i)].m_param;
        param.no = static_cast<signed char>(entry.number);
        param.netAccountId = static_cast<long long>(entry.accountId);
        std::copy(entry.terminalId.begin(), entry.terminalId.end(), param.rfcTerminalId);
        if (entry.IsComputer()) {
            param.com = 1;
            param.p.name = TotalCoroutineLocal::ComputerName(entry.number - (kFirstComputer - 1));
            param.netPlayerId = 0;
            param.pad_slot = -1;
            param.device = -1;
            param.netGuest = false;
        } else {
            param.com = 0;
            param.p.name = std::string(entry.Name());
            param.netPlayerId = entry.memberId;
            param.pad_slot = entry.memberId == selfId ? entry.padSlot : remoteSlot++;
            param.device = entry.padKind;
            param.netGuest = entry.guest != 0;
        }
        param.w_name = param.p.name;
    }
}

// Carries the pad slots of the game's records back to this machine's plates, together with the
// kind of each pad. The loop retargets the gamepad as it goes, so the target is pushed first and
// popped at the end.
void TitleGo::TotalCoroutine::RecordLocalPads() {
    Gamepad& pad = GamepadInstance();
    pad.PushTarget();
    const TerminalId own = [] {
        TerminalId id{};
        std::copy(std::begin(GameWork::World().nTId), std::end(GameWork::World().nTId), id.begin());
        return id;
    }();
    for (const GameWork::Player& player : GameWork::PlayerVector()) {
        const GameWork::PlayerParam& param = player.m_param;
        if (param.com != 0 || param.pad_slot < 0 || param.pad_slot > 4) continue;
        for (int i = 0; i < TotalCoroutineLocal::SeatCount(players); ++i) {
            PlayerPlate& entry = entries[static_cast<std::size_t>(i)];
            // Saved-player numbers repeat from machine to machine: two terminals can both seat a
            // player 0. The terminal id is what tells this machine's plate from the other.
            if (entry.IsComputer() || entry.number != param.no || entry.terminalId != own) continue;
            entry.padSlot = param.pad_slot;
            // GetPadKind reports on the pad that is targeted, so the target must be set before the
            // kind is read.
            pad.SetTarget(param.pad_slot, false);
            entry.padKind = QX2D::UIPad::Current().GetPadKind();
            break;
        }
    }
    pad.PopTarget();
}

// Moves players whose pad is no longer connected to the first connected one. With no pad connected
// the slots stay as they are. Unlike RecordLocalPads, this leaves the gamepad targeted at that
// first pad.
void TitleGo::TotalCoroutine::RepairPadSlots() {
    Gamepad& pad = GamepadInstance();
    if (pad.CountConnectedPads() == 0) return;
    const int first = pad.GetFirstConnectedPad();
    pad.SetTarget(first, false);
    for (GameWork::Player& player : GameWork::PlayerVector()) {
        GameWork::PlayerParam& param = player.m_param;
        if (param.no >= 8 || param.pad_slot < 0 || param.pad_slot > 4) continue;
        // The replacement is the same pad for everyone, so two players who both lost theirs end up
        // sharing it.
        if (!pad.IsPadConnected(param.pad_slot)) param.pad_slot = first;
    }
}

// ---- Group bookkeeping ----

void TitleGo::TotalCoroutine::ClearMemberLists() {
    members.clear();
    leftIds.clear();
    joinedIds.clear();
    pendingIds.clear();
    acknowledgedIds.clear();
    pendingSince.clear();
    // The frame counter and the marks in pendingSince are cleared together, because
    // DropSilentJoiners subtracts one from the other. A mark from an earlier room would make the
    // wait wrong.
    roomFrame = 0;
    terminalClaims.clear();
    ownerChanged = 0;
    for (std::uint8_t* flag : {&parentMemberRequested, &parentMemberInFlight, &parentTasteRequested,
                               &parentTasteInFlight, &continueMemberRequested, &continueMemberInFlight,
                               &continueChanged, &parentMemberValid, &parentTasteReceived, &startSyncReceived})
        *flag = 0;
}

// leftIds and joinedIds are replaced at each update and hold only what that update reported, so a
// caller must handle them before the next call. Outside a room the lists keep their former
// content.
void TitleGo::TotalCoroutine::UpdateMembers() {
    net::QXMatching& qx = net::QXMatchingInstance();
    if (!qx.GetCurrentRoom()) return;
    net::QXMatching::MemberUpdate update = qx.UpdateMemberList();
    members = std::move(update.members);
    leftIds.assign(update.left.begin(), update.left.end());
    joinedIds.assign(update.joined.begin(), update.joined.end());
    // The flag latches: a later update without a change of owner does not clear it again.
    if (!ownerChanged) ownerChanged = update.ownerChanged ? 1 : 0;
}

// Counts machines, not players: with three humans of whom two sit at one terminal, the set ends up
// with 2 ids. Computers and plates whose terminal id is all zero are left out.
int TitleGo::TotalCoroutine::CountTerminals() const {
    std::set<TerminalId> found;
    for (int i = 0; i < TotalCoroutineLocal::SeatCount(players); ++i) {
        const PlayerPlate& entry = entries[static_cast<std::size_t>(i)];
        if (!entry.IsComputer() && !TotalCoroutineLocal::IsZero(entry.terminalId)) found.insert(entry.terminalId);
    }
    return static_cast<int>(found.size());
}

// Here the present flag decides which plates count, so a terminal whose players have all left no
// longer adds to the result although its plates remain.
int TitleGo::TotalCoroutine::CountFlaggedTerminals() const {
    std::set<TerminalId> found;
    for (int i = 0; i < TotalCoroutineLocal::SeatCount(players); ++i) {
        const PlayerPlate& entry = entries[static_cast<std::size_t>(i)];
        if (!entry.IsComputer() && entry.present != 0) found.insert(entry.terminalId);
    }
    return static_cast<int>(found.size());
}

// The id from the room membership comes first. Without one, the account of the Steam backend is
// used; the cast gives null for another backend, and the result is then 0, as it is while matching
// is not open.
std::uint64_t TitleGo::TotalCoroutine::GetLocalAccountId() {
    net::QXMatching& qx = net::QXMatchingInstance();
    if (!qx.IsOpened()) return 0;
    if (const auto self = qx.GetSelfMember()) return self->GetAccountId();
    if (auto* matching = dynamic_cast<net::STEAM::Matching*>(&qx.GetMatching()))
        return matching->GetAccount().GetAccountId();
    return 0;
}

void TitleGo::TotalCoroutine::NewTerminalId(unsigned char (&id)[16]) {
    const TerminalId made = NewUniqueId();
    std::copy(made.begin(), made.end(), id);
}

void TitleGo::TotalCoroutine::NewTerminalId(TerminalId& id) {
    id = NewUniqueId();
}

// ---- Group setup records ----

void TitleGo::TotalCoroutine::FinishPost(std::uint8_t& inFlight, net::RoomResult result) {
    // The flag is released whatever the result, otherwise one failed post would block that kind of
    // record for good.
    inFlight = 0;
    MarkLostUnlessSent(result);
}

void TitleGo::TotalCoroutine::MarkLostUnlessSent(net::RoomResult result) {
    const auto code = static_cast<std::int32_t>(result);
    // Results 0 and -9 leave the connection as it is; with another code it is marked lost. The
    // managing methods return early while the connection counts as lost.
    if (code != 0 && code != -9) net::QXMatchingInstance().MarkConnectionLost();
}

// The pointer to member names the in-flight flag to release, so one method serves the three kinds
// of record. It is followed through this only after the token shows that the flow still exists.
void TitleGo::TotalCoroutine::Post(std::int32_t kind, std::span<const std::uint8_t> bytes, std::uint8_t TotalCoroutine::*inFlight) {
    // The flow may be gone when the post completes: the callback then only judges the result.
    std::weak_ptr<int> alive = m_alive;
    net::QXMatchingInstance().PostData(kind, bytes.data(), static_cast<std::uint32_t>(bytes.size()),
                                       [this, alive, inFlight](net::RoomResult result) {
                                           if (alive.expired())
                                               MarkLostUnlessSent(result);
                                           else
                                               FinishPost(this->*inFlight, result);
                                       });
}

// A request that comes while a post is in flight stays set and goes out on a later call. Several
// changes in between are thus covered by one record with the newest state.
void TitleGo::TotalCoroutine::SendParentMember() {
    if (!parentMemberRequested || parentMemberInFlight) return;
    ParentMember record;
    record.gameLevel = GameWork::World().gameLevel;
    record.compositionIndex = compositionIndex;
    record.humans = humans;
    record.players = players;
    record.localHumans = localHumans;
    record.guests = guests;
    record.filledCount = filledCount;
    record.plates = entries;
    record.seatRecords = seatRecords;
    record.listRecords = listRecords;
    // Being static, the buffer outlives this call. The in-flight test above keeps it from being
    // encoded anew while a post is still marked as running.
    static std::array<std::uint8_t, ParentMember::kSize> buffer;
    Encode(record, buffer);
    parentMemberRequested = 0;
    parentMemberInFlight = 1;
    parentMemberValid = 1;
    // Alone in the room there is nobody to post to. The request still counts as done, and
    // parentMemberValid is set all the same.
    if (members.size() <= 1) {
        parentMemberInFlight = 0;
        return;
    }
    Post(ParentMember::kKind, buffer, &TotalCoroutine::parentMemberInFlight);
}

// Follows the same pattern as SendParentMember, but the content is read from the game's two shared
// settings records at the moment of sending, not from the flow.
void TitleGo::TotalCoroutine::SendParentTaste() {
    if (!parentTasteRequested || parentTasteInFlight) return;
    static std::array<std::uint8_t, ParentTaste::kSize> buffer;
    Encode(MakeParentTaste(GameWork::EstInstance(), GameWork::PevInstance()), buffer);
    parentTasteRequested = 0;
    parentTasteInFlight = 1;
    if (members.size() <= 1) {
        parentTasteInFlight = 0;
        return;
    }
    Post(ParentTaste::kKind, buffer, &TotalCoroutine::parentTasteInFlight);
}

// Sends the plates of the seats in use. Here the record's own count decides whether there is
// anything to post, and the number of room members plays no part.
void TitleGo::TotalCoroutine::SendContinueMember() {
    if (!continueMemberRequested || continueMemberInFlight) return;
    ContinueMember record;
    record.count = TotalCoroutineLocal::SeatCount(players);
    for (int i = 0; i < record.count; ++i)
        record.plates[static_cast<std::size_t>(i)] = entries[static_cast<std::size_t>(i)];
    static std::array<std::uint8_t, ContinueMember::kSize> buffer;
    Encode(record, buffer);
    continueMemberRequested = 0;
    continueMemberInFlight = 1;
    if (record.count < 1) {
        continueMemberInFlight = 0;
        return;
    }
    Post(ContinueMember::kKind, buffer, &TotalCoroutine::continueMemberInFlight);
}

// Decoding goes into a local record, so a payload that fails leaves the flow untouched. When
// several records are waiting they are applied in turn and the last one stands.
void TitleGo::TotalCoroutine::ReceiveParentMember() {
    TotalCoroutineLocal::TakeFromOwner(ParentMember::kKind, [this](std::span<const std::uint8_t> payload) {
        ParentMember record;
        if (!Decode(payload, record)) return;
        parentMemberValid = 1;
        GameWork::World().gameLevel = record.gameLevel;
        // The level is also stored as the level screen's result, so that the screen and the world
        // record agree. In the same way the composition index becomes the game mode.
        LvSel::s_result = record.gameLevel;
        compositionIndex = record.compositionIndex;
        GameWork::World().gameMode = record.compositionIndex;
        humans = record.humans;
        players = record.players;
        localHumans = record.localHumans;
        guests = record.guests;
        filledCount = record.filledCount;
        entries = record.plates;
        seatRecords = record.seatRecords;
        listRecords = record.listRecords;
    });
}

void TitleGo::TotalCoroutine::ReceiveParentTaste() {
    TotalCoroutineLocal::TakeFromOwner(ParentTaste::kKind, [this](std::span<const std::uint8_t> payload) {
        ParentTaste taste;
        if (!Decode(payload, taste)) return;
        parentTasteReceived = 1;
        ApplyParentTaste(taste, GameWork::EstInstance(), GameWork::PevInstance());
    });
}

void TitleGo::TotalCoroutine::ReceiveStartSync() {
    TotalCoroutineLocal::TakeFromOwner(StartSync::kKind, [this](std::span<const std::uint8_t> payload) {
        StartSync record;
        if (!Decode(payload, record)) return;
        startSyncReceived = 1;
        // Taking over the owner's game id gives this machine the same id for the game as the owner
        // has.
        std::copy(record.gameId.begin(), record.gameId.end(), GameWork::World().uuid);
    });
}

void TitleGo::TotalCoroutine::ReceiveContinueMember() {
    TotalCoroutineLocal::TakeFromOwner(ContinueMember::kKind, [this](std::span<const std::uint8_t> payload) {
        ContinueMember record;
        if (!Decode(payload, record)) return;
        entries = record.plates;
        int present = 0;
        for (int i = 0; i < TotalCoroutineLocal::SeatCount(players); ++i)
            present += entries[static_cast<std::size_t>(i)].present != 0 ? 1 : 0;
        // The count is worked out again from the received plates, within this flow's own player
        // count, which this record does not change.
        filledCount = present;
        continueChanged = 1;
    });
}

// pendingIds stays sorted and free of duplicates. The binary searches in this class rely on that
// order, so ids must not be appended in another way.
void TitleGo::TotalCoroutine::AddPending(std::uint64_t id) {
    const auto at = std::lower_bound(pendingIds.begin(), pendingIds.end(), id);
    if (at == pendingIds.end() || *at != id) pendingIds.insert(at, id);
}

// The result tells whether the id was waiting. ManageGroupMembers uses this to let one entry
// message through for each arrival.
bool TitleGo::TotalCoroutine::RemovePending(std::uint64_t id) {
    const auto at = std::lower_bound(pendingIds.begin(), pendingIds.end(), id);
    if (at == pendingIds.end() || *at != id) return false;
    pendingIds.erase(at);
    return true;
}

// Handles departures, then arrivals, then entry messages, and posts last. That order lets a plate
// freed in this pass be given to a newcomer in the same pass, and one record then carries all the
// changes.
void TitleGo::TotalCoroutine::ManageGroupMembers() {
    net::QXMatching& qx = net::QXMatchingInstance();
    if (!qx.IsInGroup() || qx.IsConnectionLost()) return;
    UpdateMembers();
    const int seats = TotalCoroutineLocal::SeatCount(players);
    const int firstRemote = std::max(FirstRemoteSeat(), 0);
    for (const std::uint64_t id : leftIds) {
        // Plates before firstRemote belong to this machine and are not searched. If A leaves the
        // seats me, A, B, C, they become me, B, C, empty. Id 0 is skipped because it marks plates
        // without a member.
        for (int i = firstRemote; i < seats; ++i) {
            if (id == 0 || entries[static_cast<std::size_t>(i)].memberId != id) continue;
            // The plates after it move up; the last one is empty.
            for (int k = i; k + 1 < kSeats; ++k) {
                entries[static_cast<std::size_t>(k)] = entries[static_cast<std::size_t>(k + 1)];
                seatRecords[static_cast<std::size_t>(k)] = seatRecords[static_cast<std::size_t>(k + 1)];
            }
            entries[kSeats - 1] = PlayerPlate{};
            seatRecords[kSeats - 1] = SaveData::PSN{};
            filledCount = std::max(filledCount - 1, 0);
            break;
        }
        parentMemberRequested = 1;
        RemovePending(id);
    }
    for (const std::uint64_t id : joinedIds)
        AddPending(id);
    // Entry messages are read only while somebody is pending; at other times they stay queued.
    while (!pendingIds.empty()) {
        auto [sender, record] = TakeChildEnter();
        if (!record) break;
        // A message from this machine or from a member who is not pending is consumed without
        // effect. Since RemovePending has taken the sender off the list, a second message from him
        // is dropped as well, and when the seats are full he gets none.
        if (qx.IsSelf(sender) || !RemovePending(sender)) continue;
        if (filledCount >= seats) continue;
        for (int i = firstRemote; i < seats; ++i) {
            PlayerPlate& plate = entries[static_cast<std::size_t>(i)];
            // A plate without a member id counts as free, and this includes the computer plates
            // that SeatTable::FillComputers makes for online play.
            if (plate.memberId != 0) continue;
            plate = record->plate;
            // The plate belongs to the member that sent it, whatever id it carries.
            plate.memberId = sender;
            seatRecords[static_cast<std::size_t>(i)] = record->record;
            ++filledCount;
            parentMemberRequested = 1;
            parentTasteRequested = 1;
            break;
        }
    }
    SendParentMember();
    SendParentTaste();
}

// Handles a room that resumes a saved game. Seats are tied to terminals here, so a leaver's plate
// stays in place with its present flag cleared, and the same machine can take it back when it
// returns.
void TitleGo::TotalCoroutine::ManageContinueMembers() {
    net::QXMatching& qx = net::QXMatchingInstance();
    if (!qx.IsInGroup() || qx.IsConnectionLost()) return;
    UpdateMembers();
    const int seats = TotalCoroutineLocal::SeatCount(players);
    for (const std::uint64_t id : leftIds) {
        for (int i = 0; i < seats; ++i) {
            PlayerPlate& plate = entries[static_cast<std::size_t>(i)];
            // There is no break after a match, because one member can hold several seats and all
            // of them must be marked absent.
            if (id != 0 && plate.memberId == id) plate.present = 0;
        }
        // The machine may come back under another member id.
        std::erase_if(terminalClaims, [id](const TerminalClaim& claim) { return claim.memberId == id; });
        RemovePending(id);
        continueMemberRequested = 1;
        continueChanged = 1;
    }
    for (const std::uint64_t id : joinedIds) {
        // Someone already pending has been sent the image before and does not get it twice.
        if (std::binary_search(pendingIds.begin(), pendingIds.end(), id)) continue;
        AddPending(id);
        const std::vector<std::uint8_t> none;
        const std::vector<std::uint8_t>& image = imageBuffer ? *imageBuffer : none;
        qx.PostDataTo(id, image.data(), static_cast<std::uint32_t>(image.size()), MarkLostUnlessSent);
    }
    TerminalId host{};
    std::copy(std::begin(GameWork::World().nTId), std::end(GameWork::World().nTId), host.begin());
    TotalCoroutineLocal::TakeFromAnyone(ContinueMember::kKind, [this, &qx, seats, &host](std::uint64_t sender, std::span<const std::uint8_t> payload) {
        // Only members who were sent the image and have not answered yet are heard. A record that
        // fails to decode leaves its sender pending, until a good one arrives or DropSilentJoiners
        // gives up on him.
        if (qx.IsSelf(sender) || !std::binary_search(pendingIds.begin(), pendingIds.end(), sender)) return;
        ContinueMember record;
        if (!Decode(payload, record)) return;
        RemovePending(sender);
        continueMemberRequested = 1;
        continueChanged = 1;
        // The sender has been taken off the pending list by now and an answer is requested, so
        // even a refused claim is followed by the current plates.
        if (!ClaimsOneTerminal(record, sender, host)) return;
        const TerminalId own = record.plates[0].terminalId;
        terminalClaims.push_back({own, sender});
        int next = 0;
        // The sent plates go, in their order, to the seats that carry the sender's terminal id.
        // With terminals H, A, B, A and two plates from A, the first goes to seat 1 and the second
        // to seat 3; H and B are not touched.
        for (int i = 0; i < seats && next < record.count; ++i) {
            PlayerPlate& plate = entries[static_cast<std::size_t>(i)];
            if (plate.terminalId != own) continue;
            plate = record.plates[static_cast<std::size_t>(next++)];
            // The seats belong to the member that sent them, whatever id they carry.
            plate.memberId = sender;
        }
    });
    DropSilentJoiners();
    int present = 0;
    for (int i = 0; i < seats; ++i)
        present += entries[static_cast<std::size_t>(i)].present != 0 ? 1 : 0;
    filledCount = present;
    SendContinueMember();
}

// Time is counted in calls of this method. Marks of members who are no longer pending go first, so
// somebody who leaves and joins again starts a new wait.
void TitleGo::TotalCoroutine::DropSilentJoiners() {
    ++roomFrame;
    std::erase_if(pendingSince, [this](const auto& since) {
        return !std::binary_search(pendingIds.begin(), pendingIds.end(), since.first);
    });
    std::erase_if(pendingIds, [this](std::uint64_t id) {
        // emplace keeps an existing mark, so the frame of the first sighting stands. An id first
        // seen at frame 10 is dropped once roomFrame reaches 10 + kSilenceFrames, and a record it
        // sends after that is ignored.
        const auto [seen, added] = pendingSince.emplace(id, roomFrame);
        if (added || roomFrame - seen->second < kSilenceFrames) return false;
        pendingSince.erase(seen);
        return true;
    });
}

// Accepts a record only if its plates share one terminal id that is neither zero nor the host's
// and that no other member has claimed. The same sender may claim his terminal again.
bool TitleGo::TotalCoroutine::ClaimsOneTerminal(const ContinueMember& record, std::uint64_t sender,
                                                const TerminalId& host) const {
    if (record.count < 1) return false;
    const TerminalId own = record.plates[0].terminalId;
    for (int i = 1; i < record.count; ++i)
        if (record.plates[static_cast<std::size_t>(i)].terminalId != own) return false;
    if (own == host || TotalCoroutineLocal::IsZero(own)) return false;
    return std::none_of(terminalClaims.begin(), terminalClaims.end(), [&](const TerminalClaim& claim) {
        return claim.terminal == own && claim.memberId != sender;
    });
}

// Messages that do not decode are discarded and the next one is tried, so a null record means that
// no entry message is left.
std::pair<std::uint64_t, std::shared_ptr<ChildEnter>> TitleGo::TotalCoroutine::TakeChildEnter() {
    net::QXMatching& qx = net::QXMatchingInstance();
    while (const auto data = qx.TakeReceivedData(ChildEnter::kKind)) {
        auto record = std::make_shared<ChildEnter>();
        if (Decode(TotalCoroutineLocal::PayloadOf(*data), *record)) return {data->sender, record};
    }
    return {0, nullptr};
}

// Takes at most one message and copies its payload, as the message itself ends with this call.
// Without a message bytes is left at its default; a message with no payload gives a sender, size 0
// and an empty vector.
TitleGo::TotalCoroutine::GameImage TitleGo::TotalCoroutine::TakeGameImage() {
    const auto data = net::QXMatchingInstance().TakeReceivedData(net::QXMatching::TagContinueBytes);
    if (!data) return {};
    const std::span<const std::uint8_t> payload = TotalCoroutineLocal::PayloadOf(*data);
    GameImage image;
    image.sender = data->sender;
    image.size = static_cast<std::uint32_t>(payload.size());
    image.bytes = std::make_shared<std::vector<std::uint8_t>>(payload.begin(), payload.end());
    return image;
}

} // namespace Title
