/*
 * Takes one player on this machine into an online group hosted by another machine, up to the start
 * of the game. One resumable function walks through the management data, autosave slot, name and
 * pad, then searches, enters a room, introduces the player to the owner and waits for the owner's
 * table and rules. After the room closes with a start, the table and rules are taken once more,
 * and barriers separate the setup steps that follow. entries[0] holds this player's plate until
 * the owner's table replaces the entries, so copies are kept for going back to the search. The
 * received flags must be cleared before each new wait, or older data would satisfy it. A lost
 * connection parks the flow in kWaitForGood.
 */
#include "title/flow/EnterGroup.h"

#include "foundation/core/GameGlobals.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Player.h"
#include "foundation/records/Ttl.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/SaveDataService.h"
#include "framework/object/Object.h"
#include "framework/text/MessageInput.h"
#include "game/fileio/CoFileIO.h"
#include "game/message/MessageWindow.h"
#include "game/mode/CpuKeys.h"
#include "game/names/CoPassIn.h"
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
#include "title/flow/SetupScreens.h"
#include "title/screens/FgpSel.h"
#include "title/screens/SgrWait.h"
#include "title/shell/TitleState.h"
#include "title/shell/TitleText.h"

#include <algorithm>
#include <vector>

namespace Title {

int TitleGo::EnterGroup::s_result = -1;
int TitleGo::EnterGroup::s_status = 0;

namespace EnterGroupLocal {

// The position in the array is the row on the screen, not the order of the ids: 4263 stands in the
// fourth row, between 4259 and 4260.
constexpr std::array<TextID, TitleGo::EnterGroup::kLabels> kLabelTexts{4257, 4258, 4259, 4263, 4260, 4261, 4262};
constexpr int kMarkerSprite = 16, kMarkerPriority = 16;
constexpr int kMarkerX = -54, kMarkerY = 72, kMarkerGap = 17;
constexpr int kMarkerLit = 2, kMarkerDark = 0;
constexpr float kLabelX = 10.0f, kLabelXEnglish = 4.0f, kLabelY = 104.0f, kLabelGap = 51.0f;
constexpr float kHeaderX = 376.0f, kHeaderY = 30.0f;
constexpr int kHeader = 7;
constexpr int kEnglish = 1;
constexpr int kMessageSlot = 0, kPasswordSlot = 4, kGuideSlot = 20, kGuideSprite = 420;
constexpr int kCloseFlags = 0x4002;
constexpr int kSlotChoice = 2, kPadMode = 2;
constexpr int kYes = 0;
// The target used for a player whose pad slot is negative.
constexpr int kNoPad = 5;

namespace Text {
constexpr TextID kSearching = 2865, kPasswordGated = 2839, kSetPassword = 3928, kJoining = 2838,
                 kPasswordWrong = 2840, kRecruitEnded = 2846, kFull = 2843, kIncorrect = 2841, kFriendsOnly = 2842,
                 kDisbanded = 2831, kWaiting = 2837, kGuide = 4264;
} // namespace Text

// The message of a refused entry.
TextID RefusalText(int result) {
    switch (result) {
    case -2:
        return Text::kFull;
    case -4:
        return Text::kIncorrect;
    case -5:
        return Text::kFriendsOnly;
    default:
        return Text::kRecruitEnded;
    }
}

void DrawText(String::CStringBase& text, float x, float y) {
    text.Draw(x, y, 0, 0, -1, -1.0f, {0.0f, 0.0f});
}

TerminalId OwnTerminal() {
    TerminalId id{};
    std::copy(std::begin(GameWork::World().nTId), std::end(GameWork::World().nTId), id.begin());
    return id;
}

// False means there is nothing to wait for. On true the caller has to return and be resumed, so it
// sets m_resume, or a flag that stops a second closing, beforehand.
bool CloseMessage(QXFramework::Behaviour& behaviour) {
    if (!QXFramework::Behaviour::IsWindowOpen(kMessageSlot)) return false;
    behaviour.WindowClear(kMessageSlot);
    return behaviour.WindowDisable(kMessageSlot, kCloseFlags);
}

void ShowConnecting() {
    QX2D::NetIcon::GetInstance().ShowConnecting();
}
void CloseConnecting() {
    QX2D::NetIcon::GetInstance().CloseConnecting();
}

} // namespace EnterGroupLocal

// The label hook captures this and is built once, so that the same hook object can be added in
// kSlotChosen and removed later.
TitleGo::EnterGroup::EnterGroup()
    : TotalCoroutine(&s_status), m_hook([this](QXFramework::Main& main) { DrawLabels(main); }, 0) {
    s_result = -1;
    total.Reset();
    stepLabels[EnterGroupLocal::kHeader].reset();
}

// The flow can be stopped before it reaches kEnd, for instance while parked in kWaitForGood. The
// hook would then still point at this object, so it is removed here too; after kEnd m_hookedMain
// is null and nothing is removed twice.
TitleGo::EnterGroup::~EnterGroup() {
    if (m_hookedMain) m_hookedMain->GetPostDrawHooks().Remove(m_hook);
    SetMachineCount(0);
}

std::shared_ptr<TitleGo::EnterGroup> TitleGo::EnterGroup::Create() {
    return std::allocate_shared<EnterGroup>(QX::Allocator<EnterGroup>());
}

// Labels that have not been made are skipped. Rows are 51 apart from 104, so row 2 is drawn at y =
// 104 + 2 * 51 = 206.
void TitleGo::EnterGroup::DrawLabels(QXFramework::Main&) {
    const float x = CurrentLanguage == EnterGroupLocal::kEnglish ? EnterGroupLocal::kLabelXEnglish : EnterGroupLocal::kLabelX;
    for (int k = 0; k < kLabels; ++k)
        if (TextHolder& label = stepLabels[static_cast<std::size_t>(k)])
            EnterGroupLocal::DrawText(*label, x, EnterGroupLocal::kLabelY + EnterGroupLocal::kLabelGap * static_cast<float>(k));
    if (TextHolder& header = stepLabels[EnterGroupLocal::kHeader])
        EnterGroupLocal::DrawText(*header, EnterGroupLocal::kHeaderX, EnterGroupLocal::kHeaderY);
}

// Lights the markers up to and including the step and darkens the rest, so going back a step also
// works. With step 3, markers 0 to 3 are lit at y 72, 89, 106 and 123. Object numbers run
// downwards from kFirstMarker.
void TitleGo::EnterGroup::ShowStep(QXFramework::Behaviour& behaviour, int step) {
    for (int i = 0; i < kLabels; ++i)
        behaviour.CreateSpriteObjectAt(kFirstMarker - i, EnterGroupLocal::kMarkerSprite,
                                       i <= step ? EnterGroupLocal::kMarkerLit : EnterGroupLocal::kMarkerDark,
                                       EnterGroupLocal::kMarkerX, EnterGroupLocal::kMarkerY + EnterGroupLocal::kMarkerGap * i,
                                       EnterGroupLocal::kMarkerPriority);
}

void TitleGo::EnterGroup::RemoveStepMarkers(QXFramework::Behaviour& behaviour) {
    // kEnd is also reached from steps before kSlotChosen, when no marker exists yet, so each one
    // is looked up before it is removed.
    for (int i = 0; i < kLabels; ++i)
        if (behaviour.GetObject(kFirstMarker - i)) behaviour.RemoveObject(kFirstMarker - i);
}

// Takes whatever the owner has sent while the waiting room is open. The steps outside the room
// poll for the one record they need instead.
void TitleGo::EnterGroup::Receive() {
    net::QXMatching& qx = net::QXMatchingInstance();
    if (!qx.IsOpened() || qx.IsConnectionLost()) return;
    UpdateMembers();
    ReceiveParentMember();
    ReceiveParentTaste();
    ReceiveStartSync();
}

// The behaviour keeps this hook and may call it after the flow is gone. The hook therefore holds
// only a weak reference and tests it before touching this.
QXFramework::Behaviour::DrawHookFunction TitleGo::EnterGroup::ReceiveHook() {
    std::weak_ptr<int> alive = m_receiveAlive;
    return [this, alive](QXFramework::Behaviour::Ptr) {
        if (!alive.expired()) Receive();
    };
}

// Gives up control until the next pass. Steps that have just started a screen or a load use it, so
// that the next step finds a result.
bool TitleGo::EnterGroup::Then(int next) {
    m_resume = next;
    return true;
}

bool TitleGo::EnterGroup::Goto(const Ptr& self, int step) {
    m_resume = step;
    return operator()(self);
}

// The result is kept in m_endResult and published by kEndWithResult. Steps that show a message
// first set m_endResult themselves and pass that step to Message.
bool TitleGo::EnterGroup::EndWith(const Ptr& self, int result) {
    m_endResult = result;
    return Goto(self, kEndWithResult);
}

// The flow moves on to the next step even when the behaviour is no TitleBehaviour and no message
// can be shown.
bool TitleGo::EnterGroup::Message(QXFramework::Behaviour& behaviour, TextID id, int flags, int next) {
    if (auto* title = dynamic_cast<TitleBehaviour*>(&behaviour)) title->MsgWait(id, flags);
    return Then(next);
}

// The group need not have been left yet: kSearch leaves it before searching again.
bool TitleGo::EnterGroup::DisbandedThenSearch(const Ptr& self) {
    return Message(*self, EnterGroupLocal::Text::kDisbanded, TitleBehaviour::kMsgClear, kSearch);
}

void TitleGo::EnterGroup::MakeNewTotals() {
    total.Reset();
    NewTerminalId(total.nTId);
    // This id later goes into the player's plate and the world record in kEntered, so it has to
    // match the one saved in the totals.
    std::copy(std::begin(total.nTId), std::end(total.nTId), terminalId.begin());
    if (s_playMode == 0 || s_playMode == 1)
        for (int i = 0; i < kSavedPlayers; ++i)
            savedPlayers[static_cast<std::size_t>(i)] = total.p[s_playMode][i];
    saveNeeded = 1;
    SetStatus(0);
}

// Counts this machine's one human only, whatever the size of the group. It runs before the name
// screen and again on the way back from a room.
void TitleGo::EnterGroup::SetMemberComposition() {
    compositionIndex = 0;
    GameWork::World().gameMode = 0;
    humans = 1;
    players = 1;
    localHumans = 1;
    guests = 0;
}

// Puts back the plate and the filled count kept in kEntered. The room may have replaced the
// entries with the group's table, and the next entry builds its introduction from entries[0].
void TitleGo::EnterGroup::RestoreComposition() {
    SetMemberComposition();
    filledCount = m_savedFilled;
    entries = m_savedEntries;
}

void TitleGo::EnterGroup::RebuildGuide(QXFramework::Behaviour& behaviour) {
    behaviour.WindowCreate(EnterGroupLocal::kGuideSlot, -8, 624, 192, 144, 17);
    SetLabelFont(EnterGroupLocal::Text::kGuide, 1);
    behaviour.WindowTextOutIdLayout(EnterGroupLocal::kGuideSlot, EnterGroupLocal::Text::kGuide, {}, 0, 0, 0.0f, 0.0f);
    ResetLabelFonts();
    behaviour.WindowEnable(EnterGroupLocal::kGuideSlot, 0x8000);
    behaviour.WindowAddObject(EnterGroupLocal::kGuideSlot, 6, -6, 36, 36, 722, 344, 4);
    // The glyph is placed relative to where the window really stands: a window at (-8, 624) puts
    // it at (98, 661).
    const std::array<int, 2> at = QXFramework::Behaviour::WindowGetPosition(EnterGroupLocal::kGuideSlot);
    behaviour.CreateSpriteObjectAt(EnterGroupLocal::kGuideSprite, 16, 1, at[0] + 106, at[1] + 37, 27);
}

void TitleGo::EnterGroup::ReleaseGuide(QXFramework::Behaviour& behaviour) {
    QXFramework::Main::ClearWindow(EnterGroupLocal::kGuideSlot);
    // The window is cleared but the glyph is only hidden. It may not exist yet, hence the test.
    if (auto glyph = behaviour.GetObject(EnterGroupLocal::kGuideSprite)) glyph->SetVisible(0);
}

// The next step is set before the wait, so the flow continues there whether SyncWait makes it wait
// or lets it go on at once. The calls follow a fixed order: after the room, the acknowledgement,
// the order screen, the computers and the check.
bool TitleGo::EnterGroup::Barrier(const Ptr& self, int next) {
    m_resume = next;
    if (net::SyncWait(net::AsOnline(self))) return true;
    return operator()(self);
}

// Pads are recorded before the players are rebuilt, and the online players are filled in last. It
// runs after the final rules and again after the order screen, so the player records follow the
// entries as they stand then.
void TitleGo::EnterGroup::WritePlayers() {
    RecordLocalPads();
    BuildPlayers();
    FillOnlinePlayers();
}

bool TitleGo::EnterGroup::operator()(Ptr self) {
    namespace L = EnterGroupLocal;
    QXFramework::Behaviour& behaviour = *self;
    auto* go = dynamic_cast<TitleGo*>(&behaviour);
    net::QXMatching& qx = net::QXMatchingInstance();
    GameWork::WorldRecord& world = GameWork::World();
    switch (m_resume) {
    // ---- Management data and save slot ----
    case kBegin:
        GameWork::Ttl::GetInstance().Total().Reset();
        if (SaveData::TotalExists()) {
            // Clears the status left by earlier work, so that kLoaded judges this load alone.
            SetStatus(0);
            TotalLoad(self);
            return Then(kLoaded);
        }
        MakeNewTotals();
        TotalSave(self);
        return Then(kNewSaved);
    case kNewSaved:
        if (GetStatus() != 0) {
            m_endResult = 1;
            return Message(behaviour, FlowTexts::kSaveFailed, TitleBehaviour::kMsgKeyWait, kEndWithResult);
        }
        return Goto(self, kSlot);
    case kLoaded: {
        const int status = GetStatus();
        if (status == 0) {
            // Only the first successful load supplies the terminal id.
            if (++loadCount == 1) std::copy(std::begin(total.nTId), std::end(total.nTId), terminalId.begin());
            return Goto(self, kSlot);
        }
        // Only damaged data may be written anew; a file that cannot be read is left alone.
        if (status == FlowTexts::kDamaged)
            return Message(behaviour, FlowTexts::kCorrupted, TitleBehaviour::kMsgYesNo, kReinitAnswer);
        m_endResult = 1;
        return Message(behaviour, FlowTexts::kUnreadable, TitleBehaviour::kMsgKeyWait, kEndWithResult);
    }
    case kReinitAnswer:
        // Any answer but yes ends with -1 and leaves the damaged file as it is.
        if (!go || go->GetYesNo() != L::kYes) return EndWith(self, -1);
        if (!BackupTotal()) {
            m_endResult = 1;
            return Message(behaviour, FlowTexts::kUnreadable, TitleBehaviour::kMsgKeyWait, kEndWithResult);
        }
        MakeNewTotals();
        TotalSave(self);
        return Then(kReinitSaved);
    // The save's own status is not looked at. The new file is loaded and judged by kLoaded, which
    // asks the question again if it is still damaged.
    case kReinitSaved:
        SetStatus(0);
        TotalLoad(self);
        return Then(kLoaded);
    case kSlot:
        saveNeeded = 0;
        // Closing may need another pass through this same step. The flag lets that pass go on to
        // the slot screen instead of closing again.
        if (!m_closed) {
            m_closed = true;
            if (L::CloseMessage(behaviour)) return true;
        }
        Game::FileIOResult = 0;
        if (!go) return EndWith(self, -1);
        go->FileIO(L::kSlotChoice);
        return Then(kSlotChosen);
    case kSlotChosen:
        if (Game::FileIOResult == 0) return EndWith(self, -1);
        // The chosen slot is where this machine's copy of the group game will be autosaved.
        world.autosave = Game::FileIOSlot;
        // Font 1 applies only while the labels are made and laid out; the index goes back to 0 so
        // that later texts are not affected.
        String::SetFontIndex(1);
        for (int k = 0; k < kLabels; ++k) {
            stepLabels[static_cast<std::size_t>(k)] = NewText(L::kLabelTexts[static_cast<std::size_t>(k)], 0, 0);
            LayOutText(*stepLabels[static_cast<std::size_t>(k)]);
        }
        String::SetFontIndex(0);
        ShowStep(behaviour, 0);
        // The Main is remembered because the hook must be removed from the same one. Without a
        // Main no hook is added and the labels are not drawn.
        if ((m_hookedMain = behaviour.GetMain())) m_hookedMain->GetPostDrawHooks().Add(m_hook);
        return Goto(self, kNames);

    // ---- The player and the pad ----
    case kNames: {
        // Also entered when the player backs out of the finder. The pad watch stays off until
        // kPadsDone, when the player has a pad again.
        SetPadWatch(false);
        ClearPadLostFlags();
        Gamepad& pad = GamepadInstance();
        pad.SetTarget(padAtStart, false);
        pad.SetInputMode(2);
        SetMemberComposition();
        // Coming back from the search, this darkens marker 3, which kSearch had lit.
        ShowStep(behaviour, 2);
        behaviour.GetCoroutines().Start(SetupScreens::makeSplSel(*this));
        return Then(kNamesDone);
    }
    case kNamesDone: {
        const int result = SetupScreens::splSelResult();
        if (result == -1) return EndWith(self, -1);
        if (result == 1) return EndWith(self, 1);
        // The introduction is put together in two parts: the player's record here, and the plate
        // in kEntered, once the room has given a member id.
        childEnter.record = seatRecords[0];
        // One player at this machine: no remote player needs a network pad yet.
        BuildPlayers();
        GamepadInstance().SetInputMode(0);
        Game::DropSharedInput();
        m_closed = false;
        // Set before closing, so that a wait resumes at the pads and does not build the players a
        // second time.
        m_resume = kPads;
        if (L::CloseMessage(behaviour)) return true;
        [[fallthrough]];
    }
    case kPads:
        ReleaseGuide(behaviour);
        // When the pad choice opens, its outcome is handled on the next pass; otherwise the same
        // work follows at once.
        if (Game::CoPadSelect::Start(behaviour, L::kPadMode)) return Then(kPadsDone);
        [[fallthrough]];
    case kPadsDone: {
        RebuildGuide(behaviour);
        RepairPadSlots();
        SetPadWatch(true);
        ClearPadLostFlags();
        Gamepad& pad = GamepadInstance();
        // The target moves to the player's pad only while its kind is read, and PopTarget puts the
        // old one back.
        pad.PushTarget();
        const std::vector<GameWork::Player>& records = GameWork::PlayerVector();
        PlayerPlate& own = entries[0];
        if (!records.empty()) {
            const GameWork::PlayerParam& param = records[0].m_param;
            own.padSlot = param.pad_slot;
            // The plate keeps the slot as it is, and only the target is replaced: with pad_slot -1
            // the plate holds -1 and the target becomes 5.
            pad.SetTarget(param.pad_slot < 0 ? L::kNoPad : param.pad_slot, param.com != 0);
            own.padKind = QX2D::UIPad::Current().GetPadKind();
        }
        own.guest = 0;
        pad.PopTarget();
        Game::DropSharedInput();
        Game::BeginSharedInput();
        Game::EndSharedInput();
        return Goto(self, kSearch);
    }

    // ---- Search and finder ----
    case kSearch:
        // A group that broke up under this machine is left before the next search.
        if (qx.IsInGroup() && !qx.IsConnectionLost()) {
            // If leaving takes time, the flow comes back to the top of this step and tests the
            // group again before anything is cleared.
            m_resume = kSearch;
            if (qx.LeaveGroup(net::AsOnline(self))) return true;
        }
        GamepadInstance().SetInputMode(2);
        ClearMemberLists();
        // kEnter passes the password for open rooms as well, so one typed for an earlier room must
        // not remain.
        password.clear();
        ShowStep(behaviour, 3);
        return Message(behaviour, L::Text::kSearching, TitleBehaviour::kMsgClear, kSearchWait);
    case kSearchWait:
        // The countdown starts when a search has finished, so this spaces out searches that follow
        // each other quickly.
        if (GroupWaitCountdown > 0) return true;
        searchCondition = net::SearchRoomCondition{};
        searchCondition.gameMode = 0;
        searchCondition.participantMax = 0;
        searchCondition.participantMin = 0;
        // Rooms with a password may be listed too; kFinderDone sends the player through the
        // password steps for those.
        searchCondition.passwordAllowed = 1;
        m_resume = kSearching;
        if (qx.SearchGroup(net::AsOnline(self), &searchCondition)) return true;
        [[fallthrough]];
    case kSearching:
        if (qx.IsConnectionLost()) return Goto(self, kWaitForGood);
        StartGroupWaitCountdown();
        foundGroups = qx.GetFoundGroups();
        // A missing list counts as no rooms, and the finder still opens.
        foundCount = foundGroups ? static_cast<int>(foundGroups->GetCount()) : 0;
        if (!go) return EndWith(self, -1);
        go->StartFgpSel(this);
        return Then(kFinderDone);
    case kFinderDone: {
        const int result = FgpSel::s_result;
        // Backing out of the finder returns to the name screen, not to the menu.
        if (result == -1) return Goto(self, kNames);
        const int index = FgpSel::s_chosen;
        // The finder's index is checked against the list it was given: with 3 rooms, 0 to 2 are
        // accepted and 3 starts a new search.
        if (result != 0 || !foundGroups || index < 0 || index >= foundCount) return Goto(self, kSearch);
        chosenRoom = foundGroups->GetItem(static_cast<std::uint16_t>(index));
        std::vector<std::uint8_t> bytes(GroupInfo::kSize);
        // The room data must have exactly the size of a GroupInfo before it is copied into the
        // buffer. A room with any other size is not entered, and the search starts again.
        if (!chosenRoom || chosenRoom->GetBinSize() != static_cast<std::int32_t>(GroupInfo::kSize)) return Goto(self, kSearch);
        chosenRoom->GetBinData(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        if (!Decode(bytes, groupInfo)) return Goto(self, kSearch);
        return Goto(self, chosenRoom->HasPassword() ? kPassword : kEnter);
    }

    // ---- Password ----
    case kPassword:
        return Message(behaviour, L::Text::kPasswordGated, TitleBehaviour::kMsgClear, kPasswordEntry);
    case kPasswordEntry:
        behaviour.WindowDisable(L::kMessageSlot, 0x8000);
        behaviour.WindowCreate(L::kPasswordSlot, Game::CoPassIn::kCaptionX, Game::CoPassIn::kCaptionY,
                               Game::CoPassIn::kCaptionWidth, Game::CoPassIn::kCaptionHeight, 0);
        behaviour.WindowTextOutIdLayout(L::kPasswordSlot, L::Text::kSetPassword, {}, 0, 0, 0.0f, 0.0f);
        behaviour.WindowEnable(L::kPasswordSlot, 0x8000);
        if (!go) return EndWith(self, -1);
        go->StartPassIn(password);
        return Then(kPasswordDone);
    case kPasswordDone:
        behaviour.WindowRelease(L::kPasswordSlot);
        behaviour.WindowClear(L::kMessageSlot);
        // Only a result above 0 counts as a typed password. Otherwise the player is asked: yes
        // opens the entry again, anything else goes back to the search.
        if (Game::CoPassIn::Result > 0) {
            password = Game::CoPassIn::GetPasswordAscii();
            return Message(behaviour, L::Text::kJoining, TitleBehaviour::kMsgClear, kEnter);
        }
        return Message(behaviour, L::Text::kPasswordWrong, TitleBehaviour::kMsgYesNo, kPasswordAnswer);
    case kPasswordAnswer:
        return Goto(self, go && go->GetYesNo() == L::kYes ? kPassword : kSearch);

    // ---- Entering ----
    case kEnter:
        L::ShowConnecting();
        // Set before the call, since entering may make the flow wait; the result is then read in
        // kEntered either way.
        m_resume = kEntered;
        // The typed password goes with the entry only; the service checks it.
        if (qx.EnterGroup(net::AsOnline(self), chosenRoom, password)) return true;
        [[fallthrough]];
    case kEntered: {
        L::CloseConnecting();
        if (qx.IsConnectionLost()) return Goto(self, kWaitForGood);
        enterResult = qx.GetEnterResult();
        // A refused entry shows its reason and returns to the search, where the password is
        // cleared and a new list is fetched.
        if (enterResult < 0)
            return Message(behaviour, L::RefusalText(enterResult), TitleBehaviour::kMsgClear, kSearch);
        Game::CoPassIn::ClearPasswords();
        PlayerPlate& own = entries[0];
        const auto selfMember = qx.GetSelfMember();
        // The member id comes from the room and is 0 when the room does not know this machine,
        // while the account id comes from the local account.
        own.memberId = selfMember ? selfMember->GetAccountId() : 0;
        own.accountId = GetLocalAccountId();
        world.naid = own.accountId;
        own.terminalId = terminalId;
        std::copy(terminalId.begin(), terminalId.end(), world.nTId);
        // Kept while entries[0] is still this player's own plate, complete with its ids, so that
        // RestoreComposition can bring it back.
        m_savedFilled = filledCount;
        m_savedEntries = entries;
        childEnter.plate = own;
        return Goto(self, kIntroduce);
    }
    case kIntroduce: {
        // The step repeats until earlier sends are done, and the introduction is encoded only
        // then.
        if (!qx.IsSendIdle()) return true;
        const auto ownerMember = qx.GetOwnerMember();
        // Static, because this call returns while the send may still be under way, and a local
        // buffer would be gone by then.
        static std::array<std::uint8_t, ChildEnter::kSize> bytes;
        Encode(childEnter, bytes);
        m_resume = kIntroduced;
        // Without an owner member nothing is sent, and the flow goes on to the wait, which ends
        // through an owner change or the silence limit.
        if (ownerMember &&
            qx.SendDataTo(net::AsOnline(self), ownerMember->GetAccountId(), ChildEnter::kKind, bytes.data(), static_cast<std::uint32_t>(bytes.size())))
            return true;
        [[fallthrough]];
    }
    case kIntroduced:
        if (qx.IsConnectionLost()) return Goto(self, kWaitForGood);
        L::ShowConnecting();
        // A table or rules from an earlier room would end the wait at once, so both flags and the
        // count start from zero.
        parentMemberValid = 0;
        parentTasteReceived = 0;
        m_silence = 0;
        m_resume = kWaitTable;
        [[fallthrough]];
    case kWaitTable:
    case kWaitRules: {
        // Both waits share this code and differ only in the record they poll for: the table comes
        // first, then the rules.
        const bool table = m_resume == kWaitTable;
        UpdateMembers();
        // A change of owner is treated as the end of the group, even if the room itself still
        // exists.
        if (ownerChanged) {
            L::CloseConnecting();
            return DisbandedThenSearch(self);
        }
        if (table) ReceiveParentMember();
        else ReceiveParentTaste();
        if (table ? parentMemberValid : parentTasteReceived) {
            // The count restarts for the rules, so a slow owner gets the full time for each of the
            // two records.
            m_silence = 0;
            if (table) return Then(kWaitRules);
            return Goto(self, kRoom);
        }
        // An owner that never answers is left after a while, as if the group had broken up.
        if (++m_silence < kSilenceFrames) return true;
        m_resume = kSilentLeft;
        if (qx.LeaveGroup(net::AsOnline(self))) return true;
        [[fallthrough]];
    }
    case kSilentLeft:
        L::CloseConnecting();
        if (qx.IsConnectionLost()) return Goto(self, kWaitForGood);
        return DisbandedThenSearch(self);

    // ---- The waiting room ----
    case kRoom:
        L::CloseConnecting();
        // The room shows the table and rules taken so far; only later ones change it.
        parentMemberValid = 0;
        parentTasteReceived = 0;
        // While the waiting room runs, this function is not polling, so the draw hook does the
        // receiving. kRoomDone takes the hook off before the steps poll for themselves again.
        behaviour.SetDrawHooks(ReceiveHook(), nullptr, nullptr);
        return Message(behaviour, L::Text::kWaiting, TitleBehaviour::kMsgClear, kRoomOpen);
    case kRoomOpen:
        if (!go) return EndWith(self, -1);
        go->StartSgrWait(this);
        return Then(kRoomDone);
    case kRoomDone: {
        GamepadInstance().SetInputMode(0);
        behaviour.SetDrawHooks(nullptr, nullptr, nullptr);
        const int result = SgrWait::s_result;
        // Result 0 is the start. With -1 the search follows directly, and any other value shows
        // the disbanded message first. The group itself is left in kSearch.
        if (result != 0) {
            RestoreComposition();
            if (result == -1) return Goto(self, kSearch);
            return DisbandedThenSearch(self);
        }
        SetMachineCount(CountTerminals());
        // With fewer than two members this machine would be alone in the group, so the setup is
        // handed back to the title instead of going to the barrier.
        if (qx.GetMemberCount() < 2) {
            s_lostInSetup = 1;
            return Goto(self, kWaitForGood);
        }
        L::ShowConnecting();
        // Cleared once more, so that records taken during the room do not pass for the final ones
        // sent after the start.
        parentMemberValid = 0;
        parentTasteReceived = 0;
        m_silence = 0;
        return Barrier(self, kFinalTable);
    }

    // ---- The start ----
    case kFinalTable:
    case kFinalRules: {
        // Works like the first wait for table and rules, but a silent owner now ends the whole
        // setup instead of leading back to the search.
        const bool table = m_resume == kFinalTable;
        UpdateMembers();
        if (ownerChanged) {
            L::CloseConnecting();
            return DisbandedThenSearch(self);
        }
        if (table) ReceiveParentMember();
        else ReceiveParentTaste();
        if (table ? parentMemberValid : parentTasteReceived) {
            m_silence = 0;
            if (table) {
                // With the final table in place entries[0] is the owner's plate, no longer this
                // player's, so its terminal id becomes the host id of the game.
                std::copy(entries[0].terminalId.begin(), entries[0].terminalId.end(), world.nHId);
                return Then(kFinalRules);
            }
            // The players are written only now, when both the table and the rules have arrived.
            WritePlayers();
            return Goto(self, kAcknowledge);
        }
        // The owner's table after the start never came: the setup gives up through the title.
        if (++m_silence >= kSilenceFrames) {
            s_lostInSetup = 1;
            return Goto(self, kWaitForGood);
        }
        return true;
    }
    case kAcknowledge: {
        if (!qx.IsSendIdle()) return true;
        const auto ownerMember = qx.GetOwnerMember();
        m_resume = kAcknowledged;
        // Tells the owner that this machine has the final data. The signal carries no data, and if
        // it cannot be sent the flow still goes on to the barrier.
        if (ownerMember && qx.SendSignalTo(net::AsOnline(self), ownerMember->GetAccountId(), StartSync::kKind)) return true;
        [[fallthrough]];
    }
    case kAcknowledged:
        return Barrier(self, kOrder);
    case kOrder:
        L::CloseConnecting();
        ReleaseGuide(behaviour);
        // From here the copy holds the group's final table as it was before the order screen, no
        // longer the single plate kept in kEntered.
        m_savedEntries = entries;
        ShowStep(behaviour, 4);
        behaviour.GetCoroutines().Start(SetupScreens::makeSplTrn(*this));
        return Then(kOrderDone);
    case kOrderDone:
        return Barrier(self, kOrderSynced);
    case kOrderSynced:
        WritePlayers();
        ShowStep(behaviour, 5);
        behaviour.GetCoroutines().Start(SetupScreens::makeChrSel(*this));
        // The computers' screen follows the character screen without a barrier between them; the
        // machines meet after both.
        return Then(kComputers);
    case kComputers:
        behaviour.GetCoroutines().Start(SetupScreens::makeComSel(*this));
        return Then(kComputersDone);
    case kComputersDone:
        return Barrier(self, kCheck);
    case kCheck:
        ShowStep(behaviour, 6);
        behaviour.GetCoroutines().Start(SetupScreens::makeSttChk(*this));
        return Then(kCheckDone);
    case kCheckDone:
        m_endResult = 0;
        // The result already reads 0 while this machine waits at the last barrier, and
        // kEndWithResult then writes the same value.
        s_result = 0;
        return Barrier(self, kEndWithResult);
    case kEndWithResult:
        s_result = m_endResult;
        [[fallthrough]];
    case kEnd:
        if (m_hookedMain) m_hookedMain->GetPostDrawHooks().Remove(m_hook);
        // Cleared after the removal, so that the destructor does not remove the hook again.
        m_hookedMain = nullptr;
        RemoveStepMarkers(behaviour);
        m_resume = kFinished;
        return false;
    case kWaitForGood:
        // The title mode sees the lost connection or the setup's request and returns to the title,
        // which stops this script.
        return true;
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Title
