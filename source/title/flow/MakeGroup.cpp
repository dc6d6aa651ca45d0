/*
 * Runs the host's side of an online group as one resumable coroutine: operator() switches on
 * m_resume, starts a screen or message, and reads its result in a following step. Choices gather
 * in the flow's fields and the world record, FillGroupRecords turns them into the matching layer's
 * records, and ReceiveStep keeps the seats current while the waiting room is open. Until the host
 * starts the game, steps can lead back; after that, Barrier keeps the machines together between
 * screens. A lost connection parks the flow in kLostWait.
 */
#include "title/flow/MakeGroup.h"

#include "foundation/core/GameGlobals.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "framework/text/MessageInput.h"
#include "framework/window/VariousWindow.h"
#include "game/fileio/CoFileIO.h"
#include "game/names/CoPassIn.h"
#include "game/pads/CoPadSelect.h"
#include "game/script/GameBehaviour.h"
#include "graphics/scene/NetIcon.h"
#include "kernel/memory/QXAllocator.h"
#include "net/FrameworkBehaviour.h"
#include "net/IMember.h"
#include "net/QXMatching.h"
#include "net/SyncWait.h"
#include "title/flow/FlowTexts.h"
#include "title/flow/SetupScreens.h"
#include "title/flow/StartStand.h"
#include "title/flow/TotalsCheck.h"
#include "title/screens/MgrSel.h"
#include "title/screens/MgrWait.h"
#include "title/shell/TitleState.h"
#include "title/shell/TitleText.h"

#include <algorithm>
#include <set>

namespace Title {

int TitleGo::MakeGroup::s_result = -1;
int TitleGo::MakeGroup::s_status = 0;

namespace MakeGroupLocal {

constexpr int kSlotChoiceMode = 2, kGroupPadMode = 2;
constexpr int kMessageSlot = 0, kPasswordWindow = 4, kGuideWindow = 20, kGuideSprite = 420;
// Yes answers as 0, so GetYesNo must be compared with this and not tested for truth.
constexpr int kYes = 0;
constexpr int kCloseAtOnce = 0x4000, kNoWait = 0x8000;
constexpr int kFirstNetworkPad = 6;
constexpr TextID kSetPassword = 3928, kPasswordWrong = 3929, kCreating = 2867, kCreatedText = 2889;

QX2D::NetIcon& Icon() {
    return QX2D::NetIcon::GetInstance();
}

void CloseMessageWindow(QXFramework::Behaviour& behaviour, int flags) {
    if (!QXFramework::Behaviour::IsWindowOpen(kMessageSlot)) return;
    behaviour.WindowClear(kMessageSlot);
    behaviour.WindowDisable(kMessageSlot, flags);
}

TerminalId ToId(const unsigned char (&bytes)[16]) {
    TerminalId id{};
    std::copy(std::begin(bytes), std::end(bytes), id.begin());
    return id;
}

} // namespace MakeGroupLocal

// FileIOResult is zeroed before the dialog starts: slotResult reads 0 as no slot, so a dialog that
// never started, or an earlier result, cannot pass for a choice.
Game::Maker<bool(QXFramework::Behaviour&)> TitleGo::MakeGroup::chooseSlot{
    [](QXFramework::Behaviour& behaviour) {
        Game::FileIOResult = 0;
        auto* game = dynamic_cast<Game::GameBehaviour*>(&behaviour);
        return game && game->FileIO(MakeGroupLocal::kSlotChoiceMode);
    }};
Game::Maker<int()> TitleGo::MakeGroup::slotResult{
    [] { return Game::FileIOResult == 0 ? 0 : Game::FileIOSlot; }};
Game::Maker<bool(QXFramework::Behaviour&)> TitleGo::MakeGroup::assignPads{
    [](QXFramework::Behaviour& behaviour) {
        return Game::CoPadSelect::Start(behaviour, MakeGroupLocal::kGroupPadMode) != nullptr;
    }};

// s_result starts at -1, so an end that sets no result, such as on a behaviour that is not a
// TitleGo, reads as back. The pad in use is noted here because kNames makes it the target again.
TitleGo::MakeGroup::MakeGroup()
    : TotalCoroutine(&s_status), m_hook([this](QXFramework::Main& main) { DrawLabels(main); }, 0) {
    s_result = -1;
    total.Reset();
    stepLabels[StartStand::kHeader].reset();
    padAtStart = GamepadInstance().GetTargetPad();
}

// The hook's handler holds this, so it must be off the draw list before the object goes. After
// kEnd m_hookedMain is null and there is nothing left to remove.
TitleGo::MakeGroup::~MakeGroup() {
    if (m_hookedMain) m_hookedMain->GetPostDrawHooks().Remove(m_hook);
    // The title stops comparing the group's member count with the machines of this game.
    SetMachineCount(0);
}

std::shared_ptr<TitleGo::MakeGroup> TitleGo::MakeGroup::Create() {
    return std::allocate_shared<MakeGroup>(QX::Allocator<MakeGroup>());
}

void TitleGo::MakeGroup::DrawLabels(QXFramework::Main&) {
    StartStand::DrawStepLabels(stepLabels, kLabels);
}

// Rewrites the guide from scratch: text, object and glyph sprite. Without the window it does
// nothing, so kPadsDone creates the window before calling here.
void TitleGo::MakeGroup::WriteGuide(QXFramework::Behaviour& behaviour, TextID id, int objectValue) {
    using namespace MakeGroupLocal;
    if (!QXFramework::Behaviour::GetVariousWindow(kGuideWindow)) return;
    behaviour.WindowClear(kGuideWindow);
    SetLabelFont(id, 1);
    behaviour.WindowTextOutStringId(kGuideWindow, id, 0, 0, 0.0f, 0.0f);
    ResetLabelFonts();
    if (id == kDisbandText) NarrowEnglishLabel(kGuideWindow, id);
    behaviour.WindowAddObject(kGuideWindow, 6, -6, 36, 36, objectValue, 344, 4);
    // The sprite has one fixed number, so the old one is removed before its successor is made at
    // the window's place: a window at -8, 624 puts it at 98, 661.
    if (behaviour.GetObject(kGuideSprite)) behaviour.RemoveObject(kGuideSprite);
    const std::array<int, 2> at = QXFramework::Behaviour::WindowGetPosition(kGuideWindow);
    behaviour.CreateSpriteObjectAt(kGuideSprite, 16, 1, at[0] + 106, at[1] + 37, 27);
}

// Draws on the flow's fields and the world record, so it runs in kCreated, after level, count,
// kind and password are settled. Both records are rebuilt from empty, which leaves nothing of a
// group that was disbanded.
void TitleGo::MakeGroup::FillGroupRecords() {
    GameWork::WorldRecord& world = GameWork::World();
    const GameWork::Pev& rules = GameWork::PevInstance();
    groupInfo = GroupInfo{};
    // The group carries the name of the first human on a local pad. Remote players already sit on
    // slots from 6 up, given by GiveRemotePads, and are passed over.
    for (const GameWork::Player& player : GameWork::PlayerVector())
        if (player.m_param.com == 0 && player.m_param.pad_slot < 5) {
            groupInfo.SetName(player.m_param.p.name);
            break;
        }
    SetRoomVersion(groupInfo, s_versionCode);
    groupInfo.language = CurrentLanguage;
    groupInfo.compositionIndex = compositionIndex;
    groupInfo.playWeek = rules.m_PlayWeek;
    groupInfo.online = rules.m_online == GameWork::Pev::On ? 1 : 0;
    groupInfo.level = world.gameLevel;
    groupInfo.friendsOnly = friendsOnly;
    NewTerminalId(groupInfo.gameId);
    std::copy(groupInfo.gameId.begin(), groupInfo.gameId.end(), world.uuid);

    groupSettings = net::CreateRoomCondition{};
    groupSettings.gameMode = 0;
    // The limit counts machines, not players: this one plus one for each human who is not local.
    // With 4 humans, 2 of them local, it is 3.
    groupSettings.participantMax = static_cast<std::uint16_t>(std::max(humans - localHumans + 1, 1));
    groupSettings.participantMin = 2;
    // The last attribute packs the composition into decimal digits: humans, computers, guests. 3
    // humans among 4 players with 1 guest give 300 + 10 + 1 = 311.
    groupSettings.attributes = {1u, friendsOnly ? 1u : 0u, 0u, static_cast<std::uint32_t>(world.gameLevel),
                                static_cast<std::uint32_t>(humans * 100 + (players - humans) * 10 + guests)};
    groupSettings.binData.assign(GroupInfo::kSize, 0);
    Encode(groupInfo,
           std::span<std::uint8_t, GroupInfo::kSize>(groupSettings.binData.data(), GroupInfo::kSize));
    groupSettings.hasPassword = password.empty() ? 0 : 1;
    groupSettings.password = std::kstring(std::string_view(password));
}

// Computers are skipped without using up a pad number: with the first remote seat at 2, a computer
// in seat 2 and a human in seat 3, seat 3 gets pad 6.
void TitleGo::MakeGroup::GiveRemotePads() {
    // The players of the other machines play on the network pads, in seat order.
    int pad = MakeGroupLocal::kFirstNetworkPad;
    const int firstRemote = FirstRemoteSeat();
    std::vector<GameWork::Player>& records = GameWork::PlayerVector();
    for (int i = 0; i < static_cast<int>(records.size()); ++i) {
        GameWork::PlayerParam& param = records[static_cast<std::size_t>(i)].m_param;
        if (param.com == 0 && i >= firstRemote) param.pad_slot = pad++;
    }
}

// Fills the seats nobody took, so that the game starts with the chosen player count. With 4
// players and 2 seats filled, seats 2 and 3 become computers and 4 humans drop to 2; a full table
// is left alone.
void TitleGo::MakeGroup::SeatMissingAsComputers() {
    if (filledCount >= players) return;
    // New computers are numbered after the highest number already seated, and from kFirstComputer
    // at the lowest, so none repeats a seated number.
    std::int32_t next = kFirstComputer;
    for (int i = 0; i < std::min(filledCount, static_cast<int>(kSeats)); ++i)
        next = std::max(next, entries[static_cast<std::size_t>(i)].number + 1);
    const std::uint64_t account = GetLocalAccountId();
    for (int i = filledCount; i < std::min(players, static_cast<int>(kSeats)); ++i) {
        PlayerPlate& plate = entries[static_cast<std::size_t>(i)];
        plate = PlayerPlate{};
        plate.number = next++;
        plate.padSlot = -1;
        plate.padKind = -1;
        plate.accountId = account;
        plate.terminalId = terminalId;
        plate.present = 1;
        seatRecords[static_cast<std::size_t>(i)] = SaveData::PSN{};
        humans = std::max(humans - 1, 0);
    }
    filledCount = players;
}

// Compares the seats with a copy taken before the update, and sets platesChanged without ever
// clearing it here. leftIds counts as well, so a departure is reported even when the plates
// compare equal.
void TitleGo::MakeGroup::ReceiveStep() {
    const std::array<PlayerPlate, kSeats> before = entries;
    const int filledBefore = filledCount;
    ManageGroupMembers();
    // A joiner that never sends its seat is no longer waited for.
    DropSilentJoiners();
    if (entries != before || filledCount != filledBefore || !leftIds.empty()) platesChanged = 1;
}

// Suspends the flow; the given step runs once the screen or message just started has finished.
bool TitleGo::MakeGroup::Then(int next) {
    m_resume = next;
    return true;
}

// Runs the step at once, within the same call, by entering operator() again; it fits where nothing
// has to be waited for.
bool TitleGo::MakeGroup::Goto(const Ptr& self, int step) {
    m_resume = step;
    return operator()(self);
}

// The result waits in m_endResult until kEndWithResult copies it to s_result, so these ends also
// take down the labels and markers.
bool TitleGo::MakeGroup::EndWith(const Ptr& self, int result) {
    m_endResult = result;
    return Goto(self, kEndWithResult);
}

// m_resume is set before the wait because both ways lead to next: a started wait resumes there,
// and when none is needed the step runs at once.
bool TitleGo::MakeGroup::Barrier(const Ptr& self, int next) {
    m_resume = next;
    if (net::SyncWait(net::AsOnline(self))) return true;
    return operator()(self);
}

// self must not be null, as it is dereferenced first. A step that returns true without changing
// m_resume is run again on the next pass, which is how kHandshake and kAcknowledged poll.
bool TitleGo::MakeGroup::operator()(Ptr self) {
    using namespace MakeGroupLocal;
    QXFramework::Behaviour& behaviour = *self;
    auto* go = dynamic_cast<TitleGo*>(&behaviour);
    net::QXMatching& qx = net::QXMatchingInstance();
    GameWork::WorldRecord& world = GameWork::World();
    if (!go) return Finish();
    switch (m_resume) {
    case kBegin: {
        auto check = std::make_shared<TotalsCheck>(*this);
        m_totals = check;
        behaviour.GetCoroutines().Start(check);
        return Then(kTotalsDone);
    }
    case kTotalsDone: {
        const int outcome = m_totals ? m_totals->Outcome() : -1;
        m_totals.reset();
        // Nothing is on the screen yet: these ends need no clean-up.
        if (outcome != 0) {
            s_result = outcome;
            return Finish();
        }
        saveNeeded = 0;
        CloseMessageWindow(behaviour, kCloseAtOnce);
        chooseSlot(behaviour);
        return Then(kSlotChosen);
    }
    case kSlotChosen: {
        const int slot = slotResult();
        if (slot <= 0) {
            s_result = -1;
            return Finish();
        }
        world.autosave = slot;
        String::SetFontIndex(1);
        for (int k = 0; k < kLabels; ++k) {
            stepLabels[static_cast<std::size_t>(k)] = NewText(kLabelTexts[static_cast<std::size_t>(k)], 0, 0);
            LayOutText(*stepLabels[static_cast<std::size_t>(k)]);
        }
        String::SetFontIndex(0);
        StartStand::ShowStep(behaviour, 0, kLabels);
        if ((m_hookedMain = behaviour.GetMain())) m_hookedMain->GetPostDrawHooks().Add(m_hook);
        go->MsgWait(FlowTexts::kHelpQuestion, TitleBehaviour::kMsgYesNo);
        return Then(kHelpAnswer);
    }
    case kHelpAnswer:
        StartStand::ApplyHelpAnswer(go);
        behaviour.WindowClear(kMessageSlot);
        return Goto(self, kLevel);
    case kLevel:
        StartStand::ShowStep(behaviour, 0, kLabels);
        SetupScreens::startLevel(*go);
        return Then(kLevelDone);
    case kLevelDone: {
        const int level = SetupScreens::levelResult();
        if (level < 0) return EndWith(self, -1);
        world.gameLevel = level;
        return Goto(self, kCount);
    }
    case kCount:
        StartStand::ShowStep(behaviour, 1, kLabels);
        SetupScreens::startCount(*go);
        return Then(kCountDone);
    case kCountDone: {
        const SetupScreens::Composition chosen = SetupScreens::countResult();
        if (chosen.status != 0) return Goto(self, kLevel);
        compositionIndex = chosen.index;
        world.gameMode = chosen.index;
        humans = chosen.humans;
        players = chosen.players;
        localHumans = chosen.localHumans;
        guests = chosen.guests;
        return Goto(self, kNames);
    }
    case kNames:
        // kKindDone can come back here after kPadsDone has turned the pad watch on, so it is
        // turned off and its flags are cleared while names are chosen with the starting pad.
        SetPadWatch(false);
        ClearPadLostFlags();
        GamepadInstance().SetTarget(padAtStart, false);
        GamepadInstance().SetInputMode(2);
        StartStand::ShowStep(behaviour, 2, kLabels);
        if (auto screen = SetupScreens::makeSplSel(*this)) behaviour.GetCoroutines().Start(screen);
        return Then(kNamesDone);
    case kNamesDone: {
        const int result = SetupScreens::splSelResult();
        if (result == -1) return Goto(self, kCount);
        if (result == 1) return EndWith(self, 1);
        BuildPlayers();
        GiveRemotePads();
        GamepadInstance().SetInputMode(0);
        CloseMessageWindow(behaviour, kCloseAtOnce);
        QXFramework::Main::ClearWindow(kGuideWindow);
        if (auto glyph = behaviour.GetObject(kGuideSprite)) glyph->SetVisible(0);
        assignPads(behaviour);
        return Then(kPadsDone);
    }
    case kPadsDone: {
        // The back guide comes back as the setup flow makes it.
        behaviour.WindowCreate(kGuideWindow, -8, 624, 192, 144, 17);
        behaviour.WindowEnable(kGuideWindow, kNoWait);
        WriteGuide(behaviour, kBackText);
        RepairPadSlots();
        SetPadWatch(true);
        ClearPadLostFlags();
        // This machine's players: their pads and pad kinds; the first human plays, the others are
        // its guests.
        StartStand::RecordSeatPads(*this, FirstRemoteSeat());
        bool firstHuman = true;
        // Only seats before the first remote one are marked. For human, computer, human the guest
        // marks are 0, untouched, 1.
        for (int i = 0; i < std::min(FirstRemoteSeat(), static_cast<int>(kSeats)); ++i) {
            PlayerPlate& entry = entries[static_cast<std::size_t>(i)];
            if (entry.IsComputer()) continue;
            entry.guest = firstHuman ? 0 : 1;
            firstHuman = false;
        }
        return Goto(self, kKind);
    }
    case kKind:
        GamepadInstance().SetInputMode(2);
        // Cleared on each entry, or a password or friends-only choice from an earlier round would
        // stick to a group of another kind.
        friendsOnly = 0;
        password.clear();
        StartStand::ShowStep(behaviour, 3, kLabels);
        go->StartMgrSel();
        return Then(kKindDone);
    case kKindDone:
        groupKind = MgrSel::s_result;
        if (groupKind == -1) return Goto(self, kNames);
        if (groupKind == MgrSel::kFriends) friendsOnly = 1;
        return Goto(self, groupKind == MgrSel::kPassword ? kPassword : kCreate);
    case kPassword:
        CloseMessageWindow(behaviour, kNoWait);
        QXFramework::Main::ClearWindow(kPasswordWindow);
        behaviour.WindowCreate(kPasswordWindow, Game::CoPassIn::kCaptionX, Game::CoPassIn::kCaptionY,
                               Game::CoPassIn::kCaptionWidth, Game::CoPassIn::kCaptionHeight, 0);
        behaviour.WindowTextOutStringId(kPasswordWindow, kSetPassword, 0, 0, 0.0f, 0.0f);
        behaviour.WindowEnable(kPasswordWindow, kNoWait);
        go->StartPassIn(password);
        return Then(kPasswordDone);
    case kPasswordDone:
        behaviour.WindowDisable(kPasswordWindow, kCloseAtOnce);
        if (Game::CoPassIn::Result > 0) {
            password = Game::CoPassIn::GetPasswordAscii();
            return Goto(self, kCreate);
        }
        go->MsgWait(kPasswordWrong, TitleBehaviour::kMsgYesNo);
        return Then(kPasswordRetry);
    case kPasswordRetry:
        return Goto(self, go->GetYesNo() == kYes ? kPassword : kKind);
    case kCreate:
        ClearMemberLists();
        go->MsgWait(kCreating, TitleBehaviour::kMsgClear);
        return Then(kCreated);
    case kCreated:
        // This step is entered twice: first to start the creation, then, with m_resume still at
        // kCreated, to read the outcome. m_created tells the two apart, and if CreateGroup has
        // nothing to wait for, the code goes straight on.
        if (!m_created) {
            m_created = true;
            FillGroupRecords();
            Icon().ShowConnecting();
            if (qx.CreateGroup(net::AsOnline(self), groupSettings)) return true;
        }
        m_created = false;
        Icon().CloseConnecting();
        // The typed password has done its work: only the lobby keeps it.
        Game::CoPassIn::ClearPasswords();
        if (qx.IsConnectionLost() || !qx.IsInGroup()) return Goto(self, kLostWait);
        {
            const std::uint64_t account = GetLocalAccountId();
            const auto own = qx.GetSelfMember();
            const std::uint64_t memberId = own ? own->GetAccountId() : 0;
            world.naid = account;
            std::copy(terminalId.begin(), terminalId.end(), world.nTId);
            std::copy(terminalId.begin(), terminalId.end(), world.nHId);
            for (int i = 0; i < std::min(filledCount, static_cast<int>(kSeats)); ++i) {
                PlayerPlate& plate = entries[static_cast<std::size_t>(i)];
                if (!plate.IsComputer()) plate.memberId = memberId;
                plate.accountId = account;
                plate.terminalId = terminalId;
            }
        }
        go->MsgWait(kCreatedText, TitleBehaviour::kMsgClear);
        return Then(kWaitRoom);
    case kLostWait:
        // The title's group watch sees the lost connection and ends the setup.
        return true;
    case kWaitRoom: {
        WriteGuide(behaviour, kDisbandText);
        // The hook sits on the behaviour and holds a plain this; the weak pointer expires with the
        // flow, so a late call does nothing. A strong one would keep m_life alive and defeat the
        // test.
        std::weak_ptr<int> alive = m_life;
        behaviour.SetDrawHooks(
            [this, alive](QXFramework::Behaviour::Ptr) {
                if (!alive.expired()) ReceiveStep();
            },
            nullptr, nullptr);
        // The copies are taken before the waiting room starts, so a disband can put back the seats
        // as they were without the joiners.
        m_keptFilled = filledCount;
        m_keptEntries = entries;
        m_keptRecords = seatRecords;
        pendingSince.clear();
        go->StartMgrWait(this);
        return Then(kWaitRoomDone);
    }
    case kWaitRoomDone:
        GamepadInstance().SetInputMode(0);
        // The receive hook goes first, or ReceiveStep would go on changing the seats after the
        // lines below have restored or completed them.
        behaviour.SetDrawHooks(nullptr, nullptr, nullptr);
        WriteGuide(behaviour, kBackText);
        if (MgrWait::s_result == -1) {
            filledCount = m_keptFilled;
            entries = m_keptEntries;
            seatRecords = m_keptRecords;
            return Goto(self, kKind);
        }
        UpdateMembers();
        if (members.size() < 2) {
            s_lostInSetup = 1;
            return Goto(self, kLostWait);
        }
        // The empty seats are filled before the handshake, so the table sent there already holds
        // the computers.
        SeatMissingAsComputers();
        Icon().ShowConnecting();
        m_silentFrames = 0;
        m_acknowledged = 0;
        return Barrier(self, kHandshake);
    case kHandshake:
        // The table, then the rules, each once the one before has gone.
        UpdateMembers();
        // A table still under way from the waiting room has to finish first. m_tableSent then
        // splits the step: one pass sends the table, a later one, with nothing in flight, sends
        // the rules.
        if (parentMemberInFlight) return true;
        if (!m_tableSent) {
            m_tableSent = true;
            parentMemberRequested = 1;
            SendParentMember();
            return true;
        }
        if (parentTasteInFlight) return true;
        m_tableSent = false;
        parentTasteRequested = 1;
        SendParentTaste();
        acknowledgedIds.clear();
        // The host counts as having answered from the start, so only the other members are waited
        // for.
        if (const auto own = qx.GetSelfMember()) acknowledgedIds.push_back(own->GetAccountId());
        return Then(kAcknowledged);
    case kAcknowledged: {
        while (const auto data = qx.TakeReceivedData(StartSync::kKind))
            if (std::find(acknowledgedIds.begin(), acknowledgedIds.end(), data->sender) ==
                acknowledgedIds.end())
                acknowledgedIds.push_back(data->sender);
        UpdateMembers();
        // Any growth of this set restarts the count of silent frames, so the limit applies to the
        // gap between two answers and not to the whole wait. If 2 of 4 have answered, the third
        // sets the count back to 0.
        const std::set<std::uint64_t> answered(acknowledgedIds.begin(), acknowledgedIds.end());
        if (!qx.AllMembersIn(answered)) {
            // A member that never acknowledges ends the setup instead of holding every machine.
            m_silentFrames = answered.size() > m_acknowledged ? 0 : m_silentFrames + 1;
            m_acknowledged = answered.size();
            if (m_silentFrames >= kSilenceFrames) {
                s_lostInSetup = 1;
                return Goto(self, kLostWait);
            }
            return true;
        }
        Icon().CloseConnecting();
        RecordLocalPads();
        FillOnlinePlayers();
        return Barrier(self, kOrder);
    }
    case kOrder:
        if (QXFramework::Behaviour::IsWindowOpen(kGuideWindow)) QXFramework::Main::ClearWindow(kGuideWindow);
        if (behaviour.GetObject(kGuideSprite)) behaviour.RemoveObject(kGuideSprite);
        m_keptEntries = entries;
        StartStand::ShowStep(behaviour, 4, kLabels);
        if (auto screen = SetupScreens::makeSplTrn(*this)) behaviour.GetCoroutines().Start(screen);
        return Then(kOrderDone);
    case kOrderDone:
        return Barrier(self, kCharacters);
    case kCharacters:
        // Pads and players were filled in kAcknowledged, before the order screen ran, so they are
        // filled again from the flow as it stands now.
        RecordLocalPads();
        FillOnlinePlayers();
        StartStand::ShowStep(behaviour, 5, kLabels);
        if (auto screen = SetupScreens::makeChrSel(*this)) behaviour.GetCoroutines().Start(screen);
        return Then(kComputers);
    case kComputers:
        if (auto screen = SetupScreens::makeComSel(*this)) behaviour.GetCoroutines().Start(screen);
        return Then(kCheckBarrier);
    // A step of its own, so that the barrier is reached after the computer screen has ended and
    // not when it is started.
    case kCheckBarrier:
        return Barrier(self, kCheck);
    case kCheck:
        StartStand::ShowStep(behaviour, 6, kLabels);
        if (auto screen = SetupScreens::makeSttChk(*this)) behaviour.GetCoroutines().Start(screen);
        return Then(kCheckDone);
    case kCheckDone:
        s_result = 0;
        // kDone shares its code with kEndWithResult and copies m_endResult, which has to be 0 by
        // then for a completed setup.
        m_endResult = 0;
        return Barrier(self, kDone);
    case kDone:
    case kEndWithResult:
        s_result = m_endResult;
        [[fallthrough]];
    case kEnd:
        if (m_hookedMain) m_hookedMain->GetPostDrawHooks().Remove(m_hook);
        m_hookedMain = nullptr;
        StartStand::RemoveStepMarkers(behaviour, kLabels);
        return Finish();
    default:
        return Finish();
    }
}

} // namespace Title
