/*
 * Runs the setup of a continued group game as a resumable flow: operator() switches on m_resume,
 * returns true to be called again and false once it has ended. It loads the totals and a saved
 * game, lets the local players take their pads, describes the game in BuildOwnRecords and looks
 * for a room with the same description in ReadRooms. A host creates the room and prepares a game
 * image; a member enters, applies the host's image and reports its own seats. Both paths meet in
 * TakeFinalTable and a barrier between the machines. The entries plates are shared by all these
 * steps, so they must be built before any search.
 */
#include "title/flow/ContinueGroup.h"

#include "foundation/core/DataDigest.h"
#include "foundation/core/GameGlobals.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/Pev.h"
#include "foundation/records/Ttl.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/SaveDataService.h"
#include "foundation/sound/ISoundEffects.h"
#include "foundation/core/Service.h"
#include "framework/display/S2DObject.h"
#include "framework/display/UIPadObject.h"
#include "framework/object/Object.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "framework/text/MessageInput.h"
#include "framework/window/VariousWindow.h"
#include "game/fileio/CoFileIO.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/names/CoNameTrick.h"
#include "game/pads/CoPadSelect.h"
#include "graphics/scene/NetIcon.h"
#include "graphics_core/2d/UIPad.h"
#include "kernel/memory/QXAllocator.h"
#include "net/FrameworkBehaviour.h"
#include "net/IMember.h"
#include "net/IRoomInfo.h"
#include "net/IRoomInfoList.h"
#include "net/QXMatching.h"
#include "net/SyncWait.h"
#include "title/flow/FlowTexts.h"
#include "title/screens/CgrWait.h"
#include "title/shell/OwnOptions.h"
#include "title/shell/TitleState.h"
#include "title/shell/TitleText.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Title {

// Stays 0 from construction until the final table sets kStart, so a flow that ends before that
// point leaves 0 behind.
int TitleGo::ContinueGroup::s_result = 0;
int TitleGo::ContinueGroup::s_status = 0;

namespace ContinueGroupLocal {

using Behaviour = QXFramework::Behaviour;

constexpr int kMessageSlot = 0, kBackSlot = 20, kRefreshSlot = 11;
constexpr int kBackSprite = 420, kRefreshGlyph = 431, kRefreshSprite = 432;
constexpr int kCloseFlags = 0x4002;
constexpr int kPlateStyle = 17;
constexpr int kPadMode = 0;
constexpr std::uint32_t kRefreshButton = 0x80, kCancelButton = 0x20;
constexpr int kSeCancel = 58;
constexpr std::uint32_t kGrey = 0xFF7F7F7Fu, kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBgmFade = 30;
constexpr int kYes = 0;
// The first pad slot of the players of other machines.
constexpr int kFirstRemoteSlot = 6;
// Layout units to screen pixels of the setup's windows.
constexpr int ScreenX(int x) {
    // Scales by three and shifts right by 160 pixels; y has no shift. The back window at (-56,
    // 208) therefore lands at pixel (-8, 624).
    return x * 3 + 160;
}
constexpr int ScreenY(int y) {
    return y * 3;
}

bool SameId(const unsigned char (&a)[16], const unsigned char (&b)[16]) {
    return std::memcmp(a, b, 16) == 0;
}

bool SameId(const TerminalId& a, const unsigned char (&b)[16]) {
    return std::memcmp(a.data(), b, 16) == 0;
}

TerminalId IdOf(const unsigned char (&id)[16]) {
    TerminalId out{};
    std::memcpy(out.data(), id, out.size());
    return out;
}

// The character a plate shows: the fighter's type, or the player's own while the fighter is a form
// that is not a character.
int CharacterOf(const GameWork::PlayerParam& param) {
    // Characters run from 0 to 7 (PlayerPlate::kCharacters is 8), so type 8 is the first value a
    // plate cannot carry and w_type stands in for it.
    return param.p.type == 8 ? int(param.w_type) : int(param.p.type);
}

// The two object classes set their colour through different calls, so the cast picks the right
// one. An id with no object, or with an object of another class, is left alone.
void Tint(Behaviour& behaviour, int id, std::uint32_t colour) {
    const auto object = behaviour.GetObject(id);
    if (auto sprite = std::dynamic_pointer_cast<QXFramework::S2DObject>(object)) sprite->SetColor(colour);
    else if (auto pad = std::dynamic_pointer_cast<QXFramework::UIPadObject>(object)) pad->SetColorAlt(colour);
}


// A room of the same game that this program may join: the same version and the same data. A room
// with other data is refused like one of another version.
bool RunsThisProgram(const GroupInfo& info) {
    return info.IsSameProgram(TitleGo::s_versionCode, ProgramDataDigest);
}

} // namespace ContinueGroupLocal

TitleGo::ContinueGroup::ContinueGroup() : TotalCoroutine(&s_status) {
    s_result = 0;
}

TitleGo::ContinueGroup::~ContinueGroup() {
    imageBuffer.reset();
    imageSize = 0;
}

std::shared_ptr<TitleGo::ContinueGroup> TitleGo::ContinueGroup::Create() {
    return std::allocate_shared<ContinueGroup>(QX::Allocator<ContinueGroup>());
}

// Asked only for negative enter results; every code without a text of its own, such as -1 or -3,
// gets the general one.
TextID TitleGo::ContinueGroup::RefusalText(int enterResult) {
    switch (enterResult) {
    case -5:
        return 2842;
    case -4:
        return 2841;
    case -2:
        return 2843;
    default:
        return 2846;
    }
}

// Takes the code apart byte by byte: 0x010203 gives "1.2.3". Code 0 gives an empty text.
std::string TitleGo::ContinueGroup::VersionText(int code) {
    if (code == 0) return {};
    return std::to_string((code >> 16) & 0xFF) + "." + std::to_string((code >> 8) & 0xFF) + "." +
           std::to_string(code & 0xFF);
}

// Runs the next step at once, inside the same call, by entering operator() again. The caller must
// return its result unchanged, since that result tells whether the flow goes on.
bool TitleGo::ContinueGroup::Goto(const Ptr& self, int step) {
    m_resume = step;
    return operator()(self);
}

// Only stores the next step and yields, so that step runs on a later call. Use it after starting
// work whose outcome the next step reads, or to poll the same step again.
bool TitleGo::ContinueGroup::Then(int next) {
    m_resume = next;
    return true;
}

// The next step is stored before the message is requested. A behaviour that is not a
// TitleBehaviour shows nothing, but the flow still advances to next.
bool TitleGo::ContinueGroup::Message(QXFramework::Behaviour& behaviour, TextID id, int flags, int next) {
    m_resume = next;
    if (auto* title = dynamic_cast<TitleBehaviour*>(&behaviour)) title->MsgWait(id, TitleBehaviour::kMsgClear | flags);
    return true;
}

// Returns false when no message window is open. Callers take true as a reason to yield, so they
// must have set m_resume or a flag such as m_closed first, or the step would start over.
bool TitleGo::ContinueGroup::CloseMessage(QXFramework::Behaviour& behaviour) {
    if (!QXFramework::Behaviour::IsWindowOpen(ContinueGroupLocal::kMessageSlot)) return false;
    behaviour.WindowClear(ContinueGroupLocal::kMessageSlot);
    return behaviour.WindowDisable(ContinueGroupLocal::kMessageSlot, ContinueGroupLocal::kCloseFlags);
}

// Gives this machine a new terminal id along with empty totals. Because kChosen compares
// terminalId with the id in a save, games saved under an earlier id are refused from then on. The
// status is cleared last so that the step after TotalSave sees only that save's outcome.
void TitleGo::ContinueGroup::MakeNewTotals() {
    total.Reset();
    NewTerminalId(total.nTId);
    std::copy(std::begin(total.nTId), std::end(total.nTId), terminalId.begin());
    // The play mode indexes total.p, so only the two modes that have a list there are copied.
    if (s_playMode == 0 || s_playMode == 1)
        for (int i = 0; i < kSavedPlayers; ++i)
            savedPlayers[std::size_t(i)] = total.p[s_playMode][i];
    saveNeeded = 1;
    SetStatus(0);
}

// Clears the window before writing, which lets the same window change its label: the host's reads
// as disbanding while its room is open and goes back afterwards. The label fonts are global state
// here, so they are reset as soon as the text is out.
void TitleGo::ContinueGroup::LabelBackWindow(QXFramework::Behaviour& behaviour, TextID label) {
    using namespace ContinueGroupLocal;
    behaviour.WindowClear(kBackSlot);
    SetLabelFont(label, 1);
    behaviour.WindowTextOutStringId(kBackSlot, label, 0, 0, 0.0f, 0.0f);
    NarrowEnglishLabel(kBackSlot, label);
    ResetLabelFonts();
    behaviour.WindowAddObject(kBackSlot, 6, -6, 36, 36, 722, 344, 4);
}

void TitleGo::ContinueGroup::MakeBackWindow(QXFramework::Behaviour& behaviour) {
    using namespace ContinueGroupLocal;
    behaviour.WindowCreate(kBackSlot, ScreenX(-56), ScreenY(208), 192, 144, kPlateStyle);
    LabelBackWindow(behaviour, kBackLabel);
    behaviour.WindowEnable(kBackSlot, 0x8000);
    // The sprite is a separate object and not part of the window, so it is placed from the
    // position the window really has.
    const std::array<int, 2> at = QXFramework::Behaviour::WindowGetPosition(kBackSlot);
    behaviour.CreateSpriteObjectAt(kBackSprite, 16, 1, at[0] + 106, at[1] + 37, 27);
}

// The glyph and the sprite are objects beside the window and do not go with it; both ways out of
// kNoRoomWait call this to remove all three.
void TitleGo::ContinueGroup::RemoveRefreshWindow(QXFramework::Behaviour& behaviour) {
    using namespace ContinueGroupLocal;
    QXFramework::Main::ClearWindow(kRefreshSlot);
    behaviour.RemoveObject(kRefreshGlyph);
    behaviour.RemoveObject(kRefreshSprite);
}

// Compares with the id in the world record, not with terminalId. Applying a host's image replaces
// that record, so kImageWait has to put the kept id back before anything asks this question again.
bool TitleGo::ContinueGroup::IsOwnTerminal(const unsigned char (&id)[16]) const {
    return ContinueGroupLocal::SameId(id, GameWork::World().nTId);
}

// Turns the loaded game into the room description, the seat plates and the head counts used by
// search and creation. It needs the world record and player vector of the chosen save, with pads
// already assigned, and starts from cleared lists so that a refreshed search can run it again.
void TitleGo::ContinueGroup::BuildOwnRecords() {
    using namespace ContinueGroupLocal;
    ClearMemberLists();
    const GameWork::WorldRecord& world = GameWork::World();
    const std::vector<GameWork::Player>& records = GameWork::PlayerVector();
    players = std::min(int(records.size()), int(kSeats));

    GroupInfo info;
    for (int i = 0; i < players; ++i) {
        const GameWork::PlayerParam& param = records[std::size_t(i)].m_param;
        // The first human of this machine who is not a guest names the group; with no such player
        // the name stays empty.
        if (param.no < 8 && !param.netGuest && IsOwnTerminal(param.rfcTerminalId)) {
            info.SetName(param.w_name);
            break;
        }
    }
    info.SetProgram(s_versionCode, ProgramDataDigest);
    for (int i = 0; i < players; ++i)
        info.accountIds[std::size_t(i)] = std::uint64_t(records[std::size_t(i)].m_param.netAccountId);
    // Decode refuses a record with an index out of range, so the language is held to 0-4 before it
    // is published.
    info.language = std::clamp(CurrentLanguage, 0, GroupInfo::kLanguages - 1);
    info.compositionIndex = world.gameMode;
    info.playWeek = GameWork::PevInstance().GetPlayWeek();
    info.online = GameWork::PevInstance().IsOnline() ? 1 : 0;
    info.level = world.gameLevel;
    std::memcpy(info.gameId.data(), world.uuid, info.gameId.size());
    continueGroupInfo = info;

    // A machine that holds two players of the game was its host, whatever the save says. Only the
    // humans' machines count: the computer players carry no machine.
    expectedHost = IdOf(world.nHId);
    std::vector<TerminalId> seen;
    for (int i = 0; i < players; ++i) {
        const GameWork::PlayerParam& param = records[std::size_t(i)].m_param;
        if (param.no >= 8) continue;
        const TerminalId id = IdOf(param.rfcTerminalId);
        // The saved host id is the default, and the first machine id seen twice overrides it.
        // Machines A, B, B make B the host; A, B, C repeat nothing and keep the saved id.
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) {
            expectedHost = id;
            break;
        }
        seen.push_back(id);
    }

    humans = guests = hostHumans = 0;
    accountSum = 0;
    Gamepad& pad = GamepadInstance();
    for (int i = 0; i < kSeats; ++i) {
        PlayerPlate& plate = entries[std::size_t(i)];
        plate = PlayerPlate{};
        // Seats past the last player keep a blank plate, so nothing from an earlier build survives
        // in them.
        if (i >= players) continue;
        const GameWork::PlayerParam& param = records[std::size_t(i)].m_param;
        plate.SetName(param.w_name);
        plate.character = CharacterOf(param);
        // Moves computer players from the record's numbering to the plate's: 8 becomes 16
        // (kFirstComputer) and 15 becomes 23 (kLastNumber), while 0-7 stay. IsComputer below
        // depends on this step.
        plate.number = param.no > 7 ? param.no + 8 : param.no;
        plate.padSlot = param.pad_slot;
        plate.padKind = param.device;
        plate.memberId = param.netPlayerId;
        plate.accountId = std::uint64_t(param.netAccountId);
        plate.terminalId = IdOf(param.rfcTerminalId);
        plate.guest = param.netGuest ? 1 : 0;
        if (plate.IsComputer()) {
            plate.present = 1;
            continue;
        }
        ++humans;
        // Adds up the low 32 bits of the accounts of the humans who are not guests. The sum does
        // not depend on seat order and is the key under which the room is created and searched
        // for.
        if (param.netGuest) ++guests;
        else accountSum += std::uint32_t(std::uint64_t(param.netAccountId) & 0xFFFFFFFFu);
        if (plate.terminalId == expectedHost) ++hostHumans;
        if (IsOwnTerminal(param.rfcTerminalId)) {
            plate.present = 1;
            // Slots 0-4 are pads of this machine, so the glyph kind can be read from the pad
            // itself instead of the save. The pad target is pushed and popped around the query
            // because other code relies on the current one.
            if (param.pad_slot >= 0 && param.pad_slot <= 4) {
                pad.PushTarget();
                pad.SetTarget(param.pad_slot, false);
                plate.padKind = QX2D::UIPad::Current().GetPadKind();
                pad.PopTarget();
            }
        }
    }
    // Drops the top bit so that the key fits a non-negative 32-bit value: low words 0x80000001 and
    // 3 sum to 0x80000004 and give key 4.
    accountSum &= 0x7FFFFFFFu;
    localHumans = hostHumans;
    // Counts the seats that need nobody else to arrive. With one computer, one human here and two
    // humans elsewhere the count is 2.
    filledCount = 0;
    for (int i = 0; i < players; ++i)
        filledCount += entries[std::size_t(i)].present != 0 ? 1 : 0;
}

// Looks for a room of the same saved game, and among those prefers one this program may join. The
// outcome is read from two fields: room is null when no such game was found, and roomMatches is
// false when the only ones found run another program.
void TitleGo::ContinueGroup::ReadRooms() {
    net::QXMatching& qx = net::QXMatchingInstance();
    room.reset();
    roomMatches = false;
    const auto rooms = qx.GetFoundGroups();
    if (!rooms) return;
    for (std::uint16_t i = 0; i < rooms->GetCount(); ++i) {
        const std::shared_ptr<net::IRoomInfo> item = rooms->GetItem(i);
        const std::array<std::uint8_t, GroupInfo::kSize> bytes = qx.ReadGroupInfo(item);
        GroupInfo info;
        // A room whose data cannot be read is no room of this game.
        if (!Decode(bytes, info) || !continueGroupInfo.IsSameGame(info)) continue;
        const bool matches = ContinueGroupLocal::RunsThisProgram(info);
        // The first room of the same game is kept even if it cannot be joined, so that the flow
        // can explain the version difference. A joinable one replaces it, but a second unjoinable
        // one does not.
        if (!room || (matches && !roomMatches)) {
            room = item;
            roomInfo = info;
            roomMatches = matches;
        }
        if (roomMatches) break;
    }
}

// A resumed setup ends here, because kRestart would read ResumeSetup again and could load the same
// slot once more instead of offering the choice of games.
bool TitleGo::ContinueGroup::RestartOrEnd(const Ptr& self) {
    return Goto(self, m_resuming ? kEnd : kRestart);
}

// The hooks go first so that no member frame runs while the group is being left. The next step is
// stored before LeaveGroup: if leaving takes time the flow yields, otherwise it carries on at that
// step in this call.
bool TitleGo::ContinueGroup::LeaveThenDisbanded(const Ptr& self) {
    net::QXMatching& qx = net::QXMatchingInstance();
    QX2D::NetIcon::GetInstance().CloseConnecting();
    m_resume = kMemberDisbandShown;
    frameHook = nullptr;
    self->SetDrawHooks(nullptr, nullptr, nullptr);
    if (qx.IsInGroup() && qx.LeaveGroup(net::AsOnline(self))) return true;
    return operator()(self);
}

// Puts this machine's pads into the records that came with the host's image. Plates and records
// are paired by index, so it relies on the image holding the seats in the same order as the save
// loaded here.
void TitleGo::ContinueGroup::SeatJoinedPlayers() {
    std::vector<GameWork::Player>& records = GameWork::PlayerVector();
    const std::uint64_t self = GetLocalAccountId();
    int remoteSlot = ContinueGroupLocal::kFirstRemoteSlot;
    for (int i = 0; i < std::min(players, int(records.size())); ++i) {
        GameWork::PlayerParam& param = records[std::size_t(i)].m_param;
        if (param.no >= 8) continue;
        PlayerPlate& plate = entries[std::size_t(i)];
        if (IsOwnTerminal(param.rfcTerminalId)) {
            param.com = 0;
            param.pad_slot = plate.padSlot;
            param.device = plate.padKind;
            param.netPlayerId = self;
            plate.memberId = self;
        } else {
            // Players of other machines take slots from 6 upwards in seat order: the first gets 6,
            // the second 7. Computer players were skipped above and use up none.
            param.pad_slot = remoteSlot++;
        }
    }
}

// Writes the agreed seats back into the player records in two passes: first who plays each human
// seat, then the control values of seats that refer to another seat. The passes must stay in this
// order, since the second copies com values the first has set.
void TitleGo::ContinueGroup::TakeFinalTable() {
    std::vector<GameWork::Player>& records = GameWork::PlayerVector();
    const int count = std::min(players, int(records.size()));
    int remoteSlot = ContinueGroupLocal::kFirstRemoteSlot;
    for (int i = 0; i < count; ++i) {
        GameWork::PlayerParam& param = records[std::size_t(i)].m_param;
        if (param.no >= 8) continue;
        const TerminalId terminal = ContinueGroupLocal::IdOf(param.rfcTerminalId);
        const PlayerPlate* plate = nullptr;
        for (int k = 0; k < count && !plate; ++k) {
            const PlayerPlate& candidate = entries[std::size_t(k)];
            // Matches on machine and player number together, because the host machine can hold
            // several seats and the id alone would not tell them apart.
            if (candidate.terminalId == terminal && candidate.number == param.no) plate = &candidate;
        }
        if (!plate) continue;
        param.netPlayerId = plate->memberId;
        // A remote slot is used up even if the seat then goes to the computer: when the first
        // remote player is absent, the next one still gets 7.
        param.pad_slot = IsOwnTerminal(param.rfcTerminalId) ? plate->padSlot : remoteSlot++;
        if (plate->present != 0 && plate->memberId != 0) {
            param.netPlayerId = plate->memberId;
            param.com = 0;
        }
        // The computer plays for a machine that did not come back.
        if (plate->present == 0 && param.netPlayerId != 0) {
            param.netPlayerId = 0;
            param.com = 2;
        }
        // A seat the computer plays must not keep a pad, so this runs after com has been decided.
        if (param.com != 0) param.pad_slot = -1;
    }
    for (int i = 0; i < count; ++i) {
        GameWork::PlayerParam& param = records[std::size_t(i)].m_param;
        // status[29] is used as the index of another record, whose com value this seat takes over;
        // values outside the vector are skipped. A human's own value is kept in p_com first, as it
        // would otherwise be lost.
        const int stand = param.p.status[29];
        if (stand < 0 || stand >= int(records.size())) continue;
        if (param.no < 8) param.p_com = param.com;
        param.com = records[std::size_t(stand)].m_param.com;
    }
    // Members have had their records replaced by the host's image since the pass in kPadsAssigned,
    // so the names are localised again here, for the whole vector.
    for (GameWork::Player& record : records)
        if (record.m_param.p.trick) record.m_param.p.name = Game::CoNameTrick::LocalizeName(record.m_param.p.name);
}

void TitleGo::ContinueGroup::HostFrame() {
    ManageContinueMembers();
}

// Runs once a frame while the machines wait for each other. It does not move the flow itself; it
// only raises s_lostInSetup once kSilenceFrames frames have passed since m_count was zeroed.
void TitleGo::ContinueGroup::BarrierFrame() {
    if (++m_count >= kSilenceFrames) s_lostInSetup = 1;
}

// Keeps the member's view of the group current while the waiting screen is up. It stops as soon as
// the group or the connection is gone, because the calls below work on a live group.
void TitleGo::ContinueGroup::MemberFrame() {
    net::QXMatching& qx = net::QXMatchingInstance();
    if (!qx.IsInGroup() || qx.IsConnectionLost()) return;
    UpdateMembers();
    ReceiveContinueMember();
    ReceiveStartSync();
}

// One call runs steps until something has to be waited for. Before an online call, m_resume is set
// to the step that reads its outcome: true from the call means yield and come back there, false
// means fall through into that same step now. Keep each such step directly below its call. Lost
// connections park the flow in kStay, which returns true without doing anything.
bool TitleGo::ContinueGroup::operator()(Ptr self) {
    using namespace ContinueGroupLocal;
    QXFramework::Behaviour& behaviour = *self;
    net::QXMatching& qx = net::QXMatchingInstance();
    GameWork::WorldRecord& world = GameWork::World();
    Gamepad& pad = GamepadInstance();
    switch (m_resume) {
    // ---- The totals, as for a saved game on this machine ----
    case kBegin:
        // The shared totals stay reset for the whole setup and receive the loaded ones only in
        // kSynced, once the game really starts.
        GameWork::Ttl::GetInstance().Total().Reset();
        if (SaveData::TotalExists()) {
            loadCount = 0;
            return Goto(self, kLoad);
        }
        MakeNewTotals();
        TotalSave(self);
        return Then(kNewSaved);
    case kNewSaved:
        if (GetStatus() != 0) return Message(behaviour, FlowTexts::kSaveFailed, TitleBehaviour::kMsgKeyWait, kCloseThenEnd);
        return Goto(self, kReady);
    case kLoad:
        // Clears the old status so that kLoaded judges this load and not an earlier one.
        SetStatus(0);
        TotalLoad(self);
        return Then(kLoaded);
    case kLoaded: {
        const int status = GetStatus();
        if (status == 0) {
            if (++loadCount == 1) std::copy(std::begin(total.nTId), std::end(total.nTId), terminalId.begin());
            return Goto(self, kReady);
        }
        // Only damaged totals can be replaced, after a question; any other failure shows its
        // message and ends the flow.
        if (status != FlowTexts::kDamaged)
            return Message(behaviour, FlowTexts::kUnreadable, TitleBehaviour::kMsgKeyWait, kCloseThenEnd);
        m_closed = false;
        return Message(behaviour, FlowTexts::kCorrupted, TitleBehaviour::kMsgYesNo, kReinitAnswer);
    }
    case kReinitAnswer: {
        // The step is entered again after waiting for the window to close, and m_closed lets the
        // second entry pass. Every step that uses the flag this way expects it to be false on
        // first entry, so whoever leads there clears it.
        if (!m_closed) {
            m_closed = true;
            if (CloseMessage(behaviour)) return true;
        }
        auto* title = dynamic_cast<TitleBehaviour*>(&behaviour);
        if (!title || title->GetYesNo() != kYes) return Goto(self, kEnd);
        // The damaged file is backed up before new totals overwrite it; if that fails, nothing is
        // replaced. After saving, the flow returns to kLoad and reads back what was written.
        if (!BackupTotal()) return Message(behaviour, FlowTexts::kUnreadable, TitleBehaviour::kMsgKeyWait, kCloseThenEnd);
        MakeNewTotals();
        TotalSave(self);
        return Then(kLoad);
    }
    case kReady:
        saveNeeded = 0;
        [[fallthrough]];

    // ---- The restart point ----
    case kRestart:
        // The search's shared input ends with the search: the load screen reads the pads as at the
        // flow's start, and the pads' step begins the phase again.
        Game::DropSharedInput();
        SetPadWatch(false);
        ClearPadLostFlags();
        pad.SetTarget(padAtStart, false);
        pad.SetInputMode(2);
        m_resuming = ResumeSetup != 0;
        if (m_resuming) {
            // Loading the game replaces the world record, but kSearched needs the host id from
            // before the load to decide whether this machine creates the room. It is kept here and
            // put back in kResumeLoaded.
            std::memcpy(m_keptHost, world.nHId, sizeof m_keptHost);
            // Only a slot of the group saves is read; any other value is a damaged request.
            if (!IsGroupSlot(world.autosave))
                return Message(behaviour, kResumeFailed, TitleBehaviour::kMsgKeyWait, kCloseThenEnd);
            if (auto* title = dynamic_cast<TitleBehaviour*>(&behaviour)) title->MsgWait(kResumeLoading, TitleBehaviour::kMsgClear);
            m_resume = kResumeLoaded;
            m_closed = false;
            return true;
        }
        m_resume = kChooseGame;
        if (CloseMessage(behaviour)) return true;
        [[fallthrough]];
    case kChooseGame:
        // Cleared before the load screen opens, because kChosen takes 0 to mean that no game was
        // loaded.
        Game::FileIOResult = 0;
        if (auto* game = dynamic_cast<Game::GameBehaviour*>(&behaviour)) {
            game->FileIO(s_playMode == 1 ? kOnlineLoadMode : kLocalLoadMode);
            return Then(kChosen);
        }
        return Goto(self, kEnd);
    case kResumeLoaded:
        if (!m_closed) {
            m_closed = true;
            GameLoad(self, world.autosave);
            return true;
        }
        std::memcpy(world.nHId, m_keptHost, sizeof m_keptHost);
        if (GetStatus() != 0) return Message(behaviour, kResumeFailed, TitleBehaviour::kMsgKeyWait, kCloseThenEnd);
        m_closed = false;
        m_count = 0;
        return Goto(self, kPadsAssigned);
    case kChosen:
        if (Game::FileIOResult == 0) return Goto(self, kEnd);
        // A save is continued only on the machine that made it; nothing goes to the network first.
        if (!SameId(terminalId, world.nTId)) return Message(behaviour, kOtherDevice, TitleBehaviour::kMsgKeyWait, kCloseThenEnd);
        world.autosave = Game::FileIOSlot;
        m_closed = false;
        m_count = 0;
        return Goto(self, kPadsAssigned);

    // ---- The players of this machine take their pads ----
    case kPadsAssigned:
        // This step is entered up to three times. m_closed guards the part that prepares the
        // records and closes the message, and m_count guards the start of the pad selection; what
        // follows both runs once the selection is over.
        if (!m_closed) {
            m_closed = true;
            std::vector<GameWork::Player>& records = GameWork::PlayerVector();
            for (GameWork::Player& record : records)
                if (record.m_param.p.trick) record.m_param.p.name = Game::CoNameTrick::LocalizeName(record.m_param.p.name);
            pad.SetInputMode(0);
            Game::DropSharedInput();
            for (GameWork::Player& record : records) {
                GameWork::PlayerParam& param = record.m_param;
                // Seats of this machine go back to human control, since a save may have left them
                // to the computer. Computer players that refer to another seat get back the value
                // kept in p_com.
                if (param.no < 8 && IsOwnTerminal(param.rfcTerminalId)) param.com = 0;
                else if (param.no >= 8 && param.p.status[29] != -1) param.com = param.p_com;
            }
            if (CloseMessage(behaviour)) return true;
        }
        if (m_count == 0) {
            m_count = 1;
            behaviour.WindowRelease(kBackSlot);
            if (auto guide = behaviour.GetObject(kBackSprite)) guide->SetVisible(0);
            if (Game::CoPadSelect::Start(behaviour, kPadMode)) return true;
        }
        m_count = 0;
        MakeBackWindow(behaviour);
        Game::AutoInputFlag = 0;
        Game::BeginSharedInput();
        RepairPadSlots();
        SetPadWatch(true);
        ClearPadLostFlags();
        pad.SetInputMode(2);
        return Message(behaviour, kSearching, 0, kOwnRecords);

    // ---- Search ----
    case kOwnRecords:
        BuildOwnRecords();
        [[fallthrough]];
    case kCooldown:
        // Each search restarts this countdown, and a refresh passes through here too, so repeated
        // searches are spaced out. The step polls until it reaches zero.
        if (GroupWaitCountdown > 0) return Then(kCooldown);
        m_search = net::SearchRoomCondition{};
        m_search.gameMode = accountSum;
        // Counts machines, not players. Only the host's machine holds more than one human, so each
        // human elsewhere stands for one machine: four humans with two at the host give 4 - 2 + 1
        // = 3. kCreateRoom uses the same formula, so the search and the room agree.
        m_search.participantMax = std::uint16_t(humans - hostHumans + 1);
        m_search.participantMin = 2;
        m_resume = kSearched;
        if (qx.SearchGroup(net::AsOnline(self), &m_search)) return true;
        [[fallthrough]];
    case kSearched: {
        // A lost connection is the online layer's to handle: the flow goes no further.
        if (qx.IsConnectionLost()) return Then(kStay);
        StartGroupWaitCountdown();
        ReadRooms();
        // When a setup is resumed the roles are already fixed, so only the former host creates a
        // room and the others wait for it. In a fresh one, whoever finds no room of the game
        // creates it; a room of another version still counts as found.
        const bool create = m_resuming ? SameId(world.nHId, world.nTId) : !room;
        if (create) return Goto(self, kCreate);
        // Reached only by a resumed member whose host has not opened the room yet. It is offered a
        // refresh button, grey until the delay has run.
        if (!room) {
            behaviour.WindowCreate(kRefreshSlot, ScreenX(328), ScreenY(168), 240, 144, kPlateStyle);
            behaviour.WindowEnable(kRefreshSlot, 0x8000);
            SetLabelFont(kRefreshLabel, 2);
            behaviour.WindowTextOutStringId(kRefreshSlot, kRefreshLabel, 0, 0, 0.0f, 0.0f);
            NarrowEnglishLabel(kRefreshSlot, kRefreshLabel);
            ResetLabelFonts();
            const std::array<int, 2> at = QXFramework::Behaviour::WindowGetPosition(kRefreshSlot);
            behaviour.CreateUIPadObject(kRefreshGlyph, 7, at[0] - 36, at[1] - 115, 8, false);
            behaviour.CreateSpriteObjectAt(kRefreshSprite, 16, 3, at[0] + 110, at[1] + 37, 27);
            Tint(behaviour, kRefreshGlyph, kGrey);
            Tint(behaviour, kRefreshSprite, kGrey);
            m_count = kRefreshFrames;
            return Message(behaviour, kNoGroups, TitleBehaviour::kMsgKeyWait, kNoRoomWait);
        }
        if (!roomMatches) {
            const int theirs = roomInfo.Version();
            if (auto* title = dynamic_cast<TitleBehaviour*>(&behaviour)) {
                // A lower version on their side names the room's owner and version. Everything
                // else shows this program's version, including equal versions whose data differ.
                if (theirs < s_versionCode) {
                    title->SetMsgArgs({String::CStringBase::Arg(std::string(roomInfo.Name())),
                                       String::CStringBase::Arg(VersionText(theirs))});
                    title->MsgWait(kRoomOlder, TitleBehaviour::kMsgClear | TitleBehaviour::kMsgKeyWait);
                } else {
                    title->SetMsgArgs({String::CStringBase::Arg(s_versionText)});
                    title->MsgWait(kProgramOlder, TitleBehaviour::kMsgClear | TitleBehaviour::kMsgKeyWait);
                }
            }
            return Then(kVersionShown);
        }
        return Message(behaviour, kFound, 0, kEnter);
    }
    case kNoRoomWait: {
        const std::uint32_t trigger = pad.GetTrigger();
        if (trigger & kCancelButton) {
            Utility::Service<ISoundEffects>::Get().PlaySE(kSeCancel);
            RemoveRefreshWindow(behaviour);
            return Goto(self, kEnd);
        }
        // Counts down before refresh is accepted, while cancel above works throughout. The button
        // turns white as the count reaches 1, one more call takes it to 0, and from the call after
        // that a press is read.
        if (m_count > 0) {
            if (--m_count == 1) {
                Tint(behaviour, kRefreshGlyph, kWhite);
                Tint(behaviour, kRefreshSprite, kWhite);
            }
            return true;
        }
        if ((trigger & kRefreshButton) == 0) return true;
        RemoveRefreshWindow(behaviour);
        return Message(behaviour, kSearching, 0, kOwnRecords);
    }
    case kVersionShown:
        // Drops the resume request as well as the slot, so that kRestart offers the choice of
        // games instead of resuming into the same room again.
        world.autosave = 0;
        ResumeSetup = 0;
        return Goto(self, kRestart);

    // ---- Join ----
    case kEnter:
        QX2D::NetIcon::GetInstance().ShowConnecting();
        m_resume = kEntered;
        if (qx.EnterGroup(net::AsOnline(self), room, "")) return true;
        [[fallthrough]];
    case kEntered: {
        if (qx.IsConnectionLost()) return Then(kStay);
        QX2D::NetIcon::GetInstance().CloseConnecting();
        const int result = qx.GetEnterResult();
        if (result < 0) return Message(behaviour, RefusalText(result), TitleBehaviour::kMsgKeyWait, kRefusalShown);
        // The host's image will overwrite the world record, including these three values that
        // belong to this machine. They are kept now and restored once the image is applied.
        m_keptAutosave = world.autosave;
        m_keptNaid = world.naid;
        std::memcpy(m_keptTerminal, world.nTId, sizeof m_keptTerminal);
        ClearMemberLists();
        const auto owner = qx.GetOwnerMember();
        // The owner's account id is both the only sender whose image is accepted and the address
        // of the report; it is 0 when the group names no owner.
        m_ownerId = owner ? owner->GetAccountId() : 0;
        m_count = 0;
        return Then(kImageWait);
    }
    case kRefusalShown:
        return Goto(self, kRestart);
    case kImageWait: {
        UpdateMembers();
        // The host left, or stayed silent for too long: this room will not start.
        if (ownerChanged || ++m_count > kSilenceFrames) return LeaveThenDisbanded(self);
        GameImage image = TakeGameImage();
        // Takes images off the queue until one comes from the host or none is left; those of other
        // senders are dropped.
        while (image.bytes && image.sender != m_ownerId)
            image = TakeGameImage();
        if (!image.bytes) return true;
        if (!SaveData::Service::Instance().ApplyGameImage(*image.bytes)) return LeaveThenDisbanded(self);
        RestoreOwnOptions();
        // The machine id has to be back before SeatJoinedPlayers, which finds this machine's seats
        // by it. With the host's id still in place it would give the local pads to the host's
        // players.
        world.autosave = m_keptAutosave;
        world.naid = m_keptNaid;
        std::memcpy(world.nTId, m_keptTerminal, sizeof m_keptTerminal);
        SeatJoinedPlayers();
        m_report = std::make_shared<ContinueMember>();
        // Only this machine's seats go into the report, packed from index 0, and plates past the
        // count stay zero as the record demands.
        for (int i = 0; i < players; ++i) {
            const PlayerPlate& plate = entries[std::size_t(i)];
            if (SameId(plate.terminalId, world.nTId) && m_report->count < kSeats)
                m_report->plates[std::size_t(m_report->count++)] = plate;
        }
        return Goto(self, kReport);
    }
    case kReport: {
        if (!qx.IsSendIdle()) return true;
        // Static because the send is given a pointer and may still be running after this call has
        // returned; a local array would be gone by then.
        static std::array<std::uint8_t, ContinueMember::kSize> buffer;
        Encode(*m_report, buffer);
        m_resume = kReported;
        if (qx.SendDataTo(net::AsOnline(self), m_ownerId, ContinueMember::kKind, buffer.data(), std::uint32_t(buffer.size())))
            return true;
        [[fallthrough]];
    }
    case kReported: {
        if (qx.IsConnectionLost()) return Then(kStay);
        isHost = false;
        Game::AutoInputFlag = 0;
        // The players are the host's image's now: the phase over the loaded ones goes.
        Game::DropSharedInput();
        Game::BeginSharedInput();
        pad.SetInputMode(2);
        // The hook captures this object directly, so it has to be taken off the behaviour again,
        // as kMemberWaited and LeaveThenDisbanded do.
        frameHook = [this](QXFramework::Behaviour::Ptr) { MemberFrame(); };
        behaviour.SetDrawHooks(frameHook, nullptr, self);
        return Message(behaviour, kWaitingToBegin, 0, kMemberRoom);
    }
    case kMemberRoom:
        if (auto* go = dynamic_cast<TitleGo*>(&behaviour)) go->StartCgrWait(this, 0);
        return Then(kMemberWaited);
    case kMemberWaited: {
        frameHook = nullptr;
        behaviour.SetDrawHooks(nullptr, nullptr, nullptr);
        const int result = CgrWait::s_result;
        // The host's options hold only for the game itself, so any result other than a start
        // brings back this machine's own. Result 0 starts, 1 means the group was disbanded, and
        // the rest restart or end.
        if (result != 0) RestoreOwnOptions();
        if (result == 0) return Goto(self, kFinalTable);
        if (result == 1) return Message(behaviour, kDisbanded, TitleBehaviour::kMsgKeyWait, kDisbandedShown);
        return RestartOrEnd(self);
    }
    case kMemberDisbandShown:
        return Message(behaviour, kDisbanded, TitleBehaviour::kMsgKeyWait, kDisbandedShown);
    case kDisbandedShown:
        return RestartOrEnd(self);

    // ---- Create ----
    case kCreate:
        groupInfo = continueGroupInfo;
        return Message(behaviour, kCreating, 0, kCreateRoom);
    case kCreateRoom:
        groupSettings = net::CreateRoomCondition{};
        groupSettings.gameMode = accountSum;
        groupSettings.participantMax = std::uint16_t(humans - hostHumans + 1);
        groupSettings.participantMin = 2;
        // Encode writes into a span of fixed size, so the buffer must have its full length before
        // the span is made.
        groupSettings.binData.assign(GroupInfo::kSize, 0);
        Encode(continueGroupInfo, std::span<std::uint8_t, GroupInfo::kSize>(groupSettings.binData.data(), GroupInfo::kSize));
        // The last attribute packs the make-up of the game into decimal digits: three humans, one
        // computer player and one guest give 3 * 100 + 1 * 10 + 1 = 311.
        groupSettings.attributes = {1u, 0u, 1u, std::uint32_t(world.gameLevel),
                                    std::uint32_t(humans * 100 + (players - humans) * 10 + guests)};
        QX2D::NetIcon::GetInstance().ShowConnecting();
        m_resume = kGroupMade;
        if (qx.CreateGroup(net::AsOnline(self), groupSettings)) return true;
        [[fallthrough]];
    case kGroupMade: {
        if (qx.IsConnectionLost() || !qx.IsInGroup()) return Then(kStay);
        QX2D::NetIcon::GetInstance().CloseConnecting();
        isHost = true;
        ClearMemberLists();
        UpdateMembers();
        // Whoever creates the room is the host from now on. This and the seat changes below must
        // come before MakeGameImage, so that the image the members apply already carries them.
        std::memcpy(world.nHId, world.nTId, sizeof world.nHId);
        const std::uint64_t selfId = GetLocalAccountId();
        std::vector<GameWork::Player>& records = GameWork::PlayerVector();
        for (int i = 0; i < std::min(players, int(records.size())); ++i) {
            GameWork::PlayerParam& param = records[std::size_t(i)].m_param;
            if (param.no < 8 && IsOwnTerminal(param.rfcTerminalId)) {
                param.com = 0;
                param.netPlayerId = selfId;
            }
            // Done for every seat, so that the plates agree with the records before the host
            // starts taking reports.
            entries[std::size_t(i)].memberId = param.netPlayerId;
        }
        imageBuffer = std::make_shared<std::vector<std::uint8_t>>(SaveData::Service::Instance().MakeGameImage());
        imageSize = imageBuffer->size();
        frameHook = [this](QXFramework::Behaviour::Ptr) { HostFrame(); };
        behaviour.SetDrawHooks(frameHook, nullptr, self);
        LabelBackWindow(behaviour, kDisbandLabel);
        return Message(behaviour, kCreated, 0, kHostRoom);
    }
    case kHostRoom:
        if (auto* go = dynamic_cast<TitleGo*>(&behaviour)) go->StartCgrWait(this, 1);
        return Then(kHostWaited);
    case kHostWaited:
        frameHook = nullptr;
        behaviour.SetDrawHooks(nullptr, nullptr, nullptr);
        LabelBackWindow(behaviour, kBackLabel);
        if (auto guide = behaviour.GetObject(kBackSprite)) guide->SetVisible(1);
        // Only -1 means that the host gave the room up; any other result goes on to the start.
        if (CgrWait::s_result == -1) return RestartOrEnd(self);
        return Goto(self, kFinalTable);

    // ---- The game's seats, and the meeting of all machines ----
    case kFinalTable: {
        TakeFinalTable();
        s_result = kStart;
        std::vector<TerminalId> machines;
        for (int i = 0; i < players; ++i) {
            const PlayerPlate& plate = entries[std::size_t(i)];
            // Only machines that are really there may be counted: seats of machines A, A and B
            // plus a computer player give 2.
            if (plate.IsComputer() || plate.present == 0) continue;
            if (std::find(machines.begin(), machines.end(), plate.terminalId) == machines.end())
                machines.push_back(plate.terminalId);
        }
        SetMachineCount(int(machines.size()));
        if (qx.GetMemberCount() < 2) {
            // Alone in the room: the title mode ends the setup.
            s_lostInSetup = 1;
            return Then(kStay);
        }
        QX2D::NetIcon::GetInstance().ShowConnecting();
        m_resume = kSynced;
        // Every machine meets here after the start; one that never arrives (it missed the start,
        // or stays in the room without answering) would hold the others for good.
        m_count = 0;
        behaviour.SetDrawHooks(
            [this, life = std::weak_ptr<int>(m_life)](QXFramework::Behaviour::Ptr) {
                // The barrier hook can outlast this object, so it holds a weak reference to m_life
                // and does nothing once the flow has been destroyed.
                if (!life.expired()) BarrierFrame();
            },
            nullptr, self);
        if (net::SyncWait(net::AsOnline(self))) return true;
        [[fallthrough]];
    }
    case kSynced: {
        behaviour.SetDrawHooks(nullptr, nullptr, nullptr);
        QX2D::NetIcon::GetInstance().CloseConnecting();
        GameWork::Ttl::GetInstance().SetTotal(total);
        GameWork::EstInstance().ApplyVolumes();
        QXFramework::StopBGM(kBgmFade);
        // The title's shared input ran over the seats as loaded; the seats are final now.
        Game::DropSharedInput();
        Game::BeginSharedInput();
        Game::EndSharedInput();
        pad.SetInputMode(0);
        return Goto(self, kEnd);
    }
    case kCloseThenEnd:
        // Stored before closing, so that a window that needs time to close brings the flow back at
        // kEnd and not here.
        m_resume = kEnd;
        if (CloseMessage(behaviour)) return true;
        [[fallthrough]];
    case kEnd:
        // A flow that ends before its game leaves no shared input running: the next setup's controller
        // confirmation would take a press from every pad.
        Game::DropSharedInput();
        m_resume = kFinished;
        return false;
    case kStay:
        return true;
    // Also catches calls made after the flow has finished, which keep getting false.
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Title
