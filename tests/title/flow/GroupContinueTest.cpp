// Continuing a saved group game on the setup behaviour through the real game loop, with an in-process
// peer in the in-process lobby speaking the other machine's side: it opens or joins the room, sends
// or takes the game image, reports its plates, starts and meets the game at the barrier.
#include "foundation/core/DataDigest.h"
#include "foundation/core/Service.h"
#include "foundation/input/Gamepad.h"
#include "foundation/input/IBoardInput.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/SaveDataService.h"
#include "foundation/text/GameText.h"
#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"
#include "game/BoardOnlineFixture.h"
#include "game/fileio/CoFileIO.h"
#include "game/message/MessageWindow.h"
#include "game/pads/CoPadSelect.h"
#include "game/script/CoMakers.h"
#include "net/IMember.h"
#include "net/IRoom.h"
#include "net/IRoomInfoList.h"
#include "net/OnlinePeers.h"
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"
#include "net/SyncWait.h"
#include "net/steam/LocalHub.h"
#include "net/steam/Matching.h"
#include "screen/ModeManager.h"
#include "support/BoardRecord.h"
#include "support/FrameWatchdog.h"
#include "support/GameRun.h"
#include "support/ScopedValue.h"
#include "title/IdSource.h"
#include "title/SetupRecords.h"
#include "title/flow/ContinueGroup.h"
#include "title/flow/TitleFlowHost.h"
#include "title/screens/CgrWait.h"
#include "title/screens/HiddenTaste.h"
#include "title/shell/TitleBehaviour.h"
#include "title/shell/TitleMain.h"
#include "title/shell/TitleState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace GroupContinueTestLocal {

using Title::PlayerPlate;
using Title::TerminalId;
using Title::TitleGo;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kDecide = 0x10, kCancel = 0x20, kStartButton = 0x8000;
constexpr int kGroupSlot = 21;
constexpr int kKeyboard = 4;

// The machine ids the flows make: the first one is this machine's.
class FixedIds : public Title::IdSource {
public:
    bool Fill(std::span<std::uint8_t, 16> id) override {
        for (std::size_t i = 0; i < id.size(); ++i)
            id[i] = std::uint8_t(0xA0 + i + m_made);
        ++m_made;
        return true;
    }
    int m_made = 0;
};

TerminalId Terminal(std::uint8_t first) {
    TerminalId id{};
    for (std::size_t i = 0; i < id.size(); ++i)
        id[i] = std::uint8_t(first + i);
    return id;
}
const TerminalId kOurs = Terminal(0xA0), kPeers = Terminal(0x10), kAbsent = Terminal(0x30);

void Put(unsigned char (&to)[16], const TerminalId& id) {
    std::memcpy(to, id.data(), 16);
}
TerminalId Get(const unsigned char (&from)[16]) {
    TerminalId id{};
    std::memcpy(id.data(), from, 16);
    return id;
}

template <class Record> Bytes Encoded(const Record& record) {
    Bytes bytes(Record::kSize);
    Title::Encode(record, std::span<std::uint8_t, Record::kSize>(bytes.data(), Record::kSize));
    return bytes;
}

// One player of the saved game: a human (number below 8) at a machine, or a computer player.
struct Seat {
    int number;
    TerminalId terminal{};
    std::uint64_t account = 0;
    std::uint64_t memberId = 0;
};

// The game's matching layer opened as the setup opens it, and one peer, in the in-process lobby.
class Lobby {
public:
    // openGame false leaves the game's layer to the title, which opens it itself.
    explicit Lobby(bool openGame = true) {
        net::SyncGamepadInstance().ResetState();
        hub.Adopt(static_cast<net::STEAM::Matching&>(net::STEAM::Matching::GetInstance()).GetService());
        peer.service = std::shared_ptr<net::STEAM::Service>(hub.Connect("peer"));
        peer.matching = std::make_unique<net::STEAM::Matching>(peer.service);
        peer.qx = std::make_unique<net::QXMatching>(*peer.matching, peer.game);
        peer.pad = std::make_unique<net::SyncGamepad>(*peer.qx);
        peer.qx->SetCurrentMain(peer.script);
        Pump();
        if (openGame) net::QXMatchingInstance().Open(script, net::QXMatching::Type::Type0);
        peer.qx->Open(peer.script, net::QXMatching::Type::Type0);
        Settle();
    }
    ~Lobby() {
        GameHarness::beforeFrame = nullptr;
        net::QXMatching& game = net::QXMatchingInstance();
        script->Clear();
        for (NetTest::OnlinePeer* each : Peers()) {
            each->script->Clear();
            if (each->qx->IsInGroup()) each->qx->LeaveGroup(each->script);
        }
        if (game.IsInGroup()) game.LeaveGroup(script);
        Settle();
        game.Close(script);
        for (NetTest::OnlinePeer* each : Peers())
            each->qx->Close(each->script);
        Settle();
    }
    // A second peer in the lobby, run beside the first.
    NetTest::OnlinePeer& AddPeer(const std::string& name) {
        auto made = std::make_unique<NetTest::OnlinePeer>();
        made->service = std::shared_ptr<net::STEAM::Service>(hub.Connect(name));
        made->matching = std::make_unique<net::STEAM::Matching>(made->service);
        made->qx = std::make_unique<net::QXMatching>(*made->matching, made->game);
        made->pad = std::make_unique<net::SyncGamepad>(*made->qx);
        made->qx->SetCurrentMain(made->script);
        others.push_back(std::move(made));
        others.back()->qx->Open(others.back()->script, net::QXMatching::Type::Type0);
        Settle();
        return *others.back();
    }
    std::vector<NetTest::OnlinePeer*> Peers() {
        std::vector<NetTest::OnlinePeer*> all{&peer};
        for (const auto& other : others)
            all.push_back(other.get());
        return all;
    }
    void Pump(std::function<void()> extra = nullptr) {
        GameHarness::beforeFrame = [this, extra] {
            if (extra) extra();
            script->Run();
            for (NetTest::OnlinePeer* each : Peers())
                each->Frame();
        };
    }
    void Settle(int limit = 200) {
        const auto busy = [this] {
            if (!script->Empty()) return true;
            for (NetTest::OnlinePeer* each : Peers())
                if (!each->script->Empty()) return true;
            return false;
        };
        for (int i = 0; i < limit && busy(); ++i)
            GameHarness::Frame();
    }
    std::uint64_t GameId() const {
        const auto self = net::QXMatchingInstance().GetSelfMember();
        return self ? self->GetAccountId() : 0;
    }

    net::STEAM::LocalHub hub;
    NetTest::OnlinePeer peer;
    std::vector<std::unique_ptr<NetTest::OnlinePeer>> others;
    std::shared_ptr<net::CoroutineStack> script = std::make_shared<net::CoroutineStack>();
};

// The load screen as it ends: the first visit chooses the group save of slot 21 (after `load` has
// put the saved game in place), later ones are left without a choice.
class LoadScreen : public Game::CoFileIO {
public:
    LoadScreen(int mode, bool chooses) : CoFileIO(mode), m_chooses(chooses) {}
    bool operator()(QXFramework::Behaviour::Ptr) override {
        Game::FileIOResult = m_chooses ? 1 : 0;
        Game::FileIOSlot = kGroupSlot;
        m_resume = kFinished;
        return false;
    }

private:
    bool m_chooses;
};

class EndsAtOnce : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr) override {
        m_resume = kFinished;
        return false;
    }
};

class GroupContinue : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame()); }
    static void TearDownTestSuite() {
        QXFramework::Main::ClearWindows();
        TestSupport::StopGame();
    }
    void SetUp() override {
        const std::string folder = SaveData::Service::FullPath("") + "group-continue/";
        std::filesystem::remove_all(folder);
        m_root.emplace(folder);
        host = TitleFlowTest::EnterHost();
        ASSERT_NE(host, nullptr);
        TitleGo::s_playMode = 1;
    }
    void TearDown() override {
        GameHarness::beforeFrame = nullptr;
        GamepadInstance().Slot(0) = Gamepad::Words{};
        GamepadInstance().Slot(kKeyboard) = Gamepad::Words{};
        GamepadInstance().SetInputMode(0);
        flow.reset();
        lobby.reset();
        record.reset();
        m_root.reset();
    }

    // The saved game as the load screen leaves it: its seats in player order, the machine that
    // hosted it and this machine's terminal in the save. The load screen puts it in place again
    // (the flow resets the game record when it is made).
    void Save(const std::vector<Seat>& seats, const TerminalId& hostTerminal,
              const TerminalId& saver = kOurs) {
        m_load = [this, seats, hostTerminal, saver] {
            TestSupport::BoardRecord built;
            for (const Seat& seat : seats) {
                if (seat.number < 8)
                    built.Human(kKeyboard);
                else
                    built.Computer();
            }
            built.Online(1);
            record.emplace(built);
            GameWork::WorldRecord& world = GameWork::World();
            world.gameMode = 1;
            world.gameLevel = 1;
            world.autosave = 0;
            for (int i = 0; i < 16; ++i)
                world.uuid[i] = std::uint8_t(0x50 + i);
            Put(world.nTId, saver);
            Put(world.nHId, hostTerminal);
            for (std::size_t i = 0; i < seats.size(); ++i) {
                GameWork::PlayerParam& param = GameWork::PlayerVector()[i].m_param;
                param.no = static_cast<signed char>(seats[i].number);
                param.w_name = param.p.name = "P" + std::to_string(i);
                Put(param.rfcTerminalId, seats[i].terminal);
                param.netAccountId = static_cast<long long>(seats[i].account);
                param.netPlayerId = seats[i].memberId;
                param.device = 70;
            }
        };
        m_load();
    }
    // The room data of the saved game as a machine that hosts it publishes it.
    static Title::GroupInfo RoomOfTheGame(int version = TitleGo::s_versionCode,
                                          DataDigest data = ProgramDataDigest) {
        Title::GroupInfo info;
        info.SetName("Peer");
        info.SetProgram(version, data);
        const auto& players = GameWork::PlayerVector();
        for (std::size_t i = 0; i < players.size() && i < 4; ++i)
            info.accountIds[i] = std::uint64_t(players[i].m_param.netAccountId);
        info.compositionIndex = GameWork::World().gameMode;
        info.playWeek = GameWork::PevInstance().GetPlayWeek();
        info.online = GameWork::PevInstance().IsOnline() ? 1 : 0;
        info.level = GameWork::World().gameLevel;
        std::memcpy(info.gameId.data(), GameWork::World().uuid, 16);
        return info;
    }
    // The peer opens a room with the search values of the saved game.
    void PeerOpens(const Title::GroupInfo& info, std::uint32_t accountSum, std::uint16_t most) {
        net::CreateRoomCondition room;
        room.gameMode = accountSum;
        room.participantMax = most;
        room.participantMin = 2;
        room.binData = Encoded(info);
        lobby->peer.qx->CreateGroup(lobby->peer.script, room);
        lobby->Settle();
        ASSERT_TRUE(lobby->peer.qx->IsInGroup());
    }

    // Starts the flow with the load screen and the pad step bound; presses() gives this machine's
    // buttons of each frame. Every frame also notes the messages the setup shows.
    void StartFlow(std::function<std::uint32_t()> presses = nullptr) {
        loads = 0;
        m_fileIO.emplace(Game::Makers::fileIO, [this](int mode) -> std::shared_ptr<Game::CoFileIO> {
            loadModes.push_back(mode);
            const bool chooses = loads++ == 0;
            if (chooses && m_load) m_load();
            return std::make_shared<LoadScreen>(mode, chooses);
        });
        m_pads.emplace(Game::CoPadSelect::maker, [](int) -> std::shared_ptr<QXFramework::Behaviour::Co> {
            return std::make_shared<EndsAtOnce>();
        });
        InstallPresses(std::move(presses));
        flow = TitleGo::ContinueGroup::Create();
        host->Go().GetCoroutines().Start(flow);
    }
    // Each frame notes the setup's messages, then presses presses()'s buttons on pad 0 and the keyboard.
    void InstallPresses(std::function<std::uint32_t()> presses) {
        // Without a script, decide on every other frame while a message waits, so that every
        // message is seen before it goes on.
        if (!presses)
            presses = [this, frame = 0]() mutable -> std::uint32_t {
                return ++frame % 2 == 0 && m_message ? kDecide : 0u;
            };
        auto step = [this, presses = std::move(presses)] {
            NoteMessages();
            const std::uint32_t buttons = presses();
            for (const int slot : {0, kKeyboard}) {
                Gamepad::Words& words = GamepadInstance().Slot(slot);
                words.hold = words.trigger = words.repeat = buttons;
            }
        };
        if (lobby)
            lobby->Pump(step);
        else
            GameHarness::beforeFrame = step;
    }
    // The title mode resuming the saved game of slot 21 straight into the continue flow, as the reset
    // mode leaves it after a broken game; the lobby's peer runs beside it.
    bool EnterResumingTitle() {
        SaveData::Service::Instance().SaveGame(kGroupSlot);
        SaveData::Service::Instance().Finish();
        if (SaveData::GetStatus() != SaveData::StatusOk) return false;
        Title::ResumeSetup = 1;
        GameWork::World().autosave = kGroupSlot;
        m_pads.emplace(Game::CoPadSelect::maker, [](int) -> std::shared_ptr<QXFramework::Behaviour::Co> {
            return std::make_shared<EndsAtOnce>();
        });
        lobby->Pump([this] { NoteTitleFlow(); });
        return TestSupport::EnterTitleMode(
            [] { return dynamic_cast<Title::TitleMain*>(ModeManager::GetInstance().Current()) != nullptr; });
    }
    // The continue flow of the title's setup, once it runs.
    void NoteTitleFlow() {
        if (flow) return;
        auto* title = dynamic_cast<Title::TitleMain*>(ModeManager::GetInstance().Current());
        if (!title) return;
        for (const auto& behaviour : title->GetMain().GetBehaviours()) {
            auto go = std::dynamic_pointer_cast<TitleGo>(behaviour);
            if (!go) continue;
            auto& stack = go->GetCoroutines();
            for (std::size_t i = 0; i < stack.Size(); ++i)
                if (auto found = std::dynamic_pointer_cast<TitleGo::ContinueGroup>(stack.At(i))) flow = found;
        }
    }

    static std::string MinimumOf(const TitleGo::CgrWait& room) {
        return "present " + std::to_string(room.PresentPlates()) + ", minimum " +
               std::to_string(room.MinimumPlates());
    }
    bool RunUntil(const std::function<bool()>& done, const std::string& what, int budget = 3000) {
        return TestSupport::FrameWatchdog().RunUntil(done, budget, what) || (ADD_FAILURE() << Stack(), false);
    }
    bool FlowEnded() const { return flow && flow->GetResumePoint() == QXFramework::Behaviour::Co::kFinished; }
    // The setup behaviour: the host mode's, or the title's once the title runs.
    TitleGo* Go() const {
        if (auto* mode = dynamic_cast<TitleFlowTest::HostMode*>(ModeManager::GetInstance().Current()))
            return &mode->Go();
        if (auto* title = dynamic_cast<Title::TitleMain*>(ModeManager::GetInstance().Current()))
            for (const auto& behaviour : title->GetMain().GetBehaviours())
                if (auto go = std::dynamic_pointer_cast<TitleGo>(behaviour)) return go.get();
        return nullptr;
    }
    // The waiting room while it runs on the setup behaviour's stack.
    std::shared_ptr<TitleGo::CgrWait> Room() const {
        TitleGo* go = Go();
        if (!go) return nullptr;
        auto& stack = go->GetCoroutines();
        for (std::size_t i = 0; i < stack.Size(); ++i)
            if (auto room = std::dynamic_pointer_cast<TitleGo::CgrWait>(stack.At(i))) return room;
        return nullptr;
    }
    std::string Stack() const {
        TitleGo* go = Go();
        if (!go) return "results " + std::to_string(TitleGo::ContinueGroup::s_result);
        std::string text = "setup stack:";
        auto& stack = go->GetCoroutines();
        for (std::size_t i = 0; i < stack.Size(); ++i) {
            const auto& co = *stack.At(i);
            text += std::string(" ") + typeid(co).name() + "@" + std::to_string(co.GetResumePoint());
        }
        text += "; results " + std::to_string(TitleGo::ContinueGroup::s_result) + "/" +
                std::to_string(TitleGo::CgrWait::s_result);
        text += "; messages:";
        for (const Shown& s : shown)
            text += " [" + s.text + "]";
        return text;
    }

    struct Shown {
        std::string text;
        std::vector<std::string> args;
        bool question = false;
    };
    // True when the text of id was shown.
    bool Showed(TextID id) const {
        return std::any_of(shown.begin(), shown.end(), [&](const Shown& s) { return s.text == GetText(id); });
    }
    const Shown* Find(TextID id) const {
        for (const Shown& s : shown)
            if (s.text == GetText(id)) return &s;
        return nullptr;
    }
    void ClearShown() {
        shown.clear();
        m_seen.clear();
    }
    // Notes each new message of the setup; m_message is set while one that was already noted waits
    // for a key or an answer, m_asking while that one asks.
    void NoteMessages() {
        auto& stack = host->Go().GetCoroutines();
        m_asking = false;
        m_message = false;
        for (std::size_t i = 0; i < stack.Size(); ++i) {
            auto message = std::dynamic_pointer_cast<Title::TitleBehaviour::CoMsgWait>(stack.At(i));
            if (!message) continue;
            const int flags = message->Flags();
            const bool question = (flags & Title::TitleBehaviour::kMsgYesNo) != 0;
            const bool waits = question || (flags & Title::TitleBehaviour::kMsgKeyWait) != 0;
            // A message's address may be a finished one's again: only a live entry counts.
            std::erase_if(m_seen, [](const Seen& seen) { return seen.message.expired(); });
            const auto seen = std::find_if(m_seen.begin(), m_seen.end(),
                                           [&](const Seen& s) { return s.message.lock() == message; });
            const auto window = Game::MessageWindow();
            // The arguments are in the window's text once the message has been typed.
            const auto args = [&window] {
                std::vector<std::string> values;
                if (window && window->GetTextObject())
                    for (const auto& arg : window->GetTextObject()->GetArgs())
                        values.push_back(arg.value);
                return values;
            };
            if (seen != m_seen.end()) {
                m_message = m_message || waits;
                m_asking = m_asking || question;
                if (shown[seen->index].args.empty()) shown[seen->index].args = args();
                continue;
            }
            m_seen.push_back({message, shown.size()});
            shown.push_back(Shown{message->Text(), {}, question});
        }
    }

    TitleFlowTest::HostMode* host = nullptr;
    std::optional<Lobby> lobby;
    std::optional<TestSupport::BoardRecord::Scope> record;
    std::shared_ptr<TitleGo::ContinueGroup> flow;
    std::vector<Shown> shown;
    std::vector<int> loadModes;
    int loads = 0;
    bool m_asking = false;
    bool m_message = false;

private:
    FixedIds m_ids;
    Utility::Service<Title::IdSource>::Scope m_boundIds{m_ids};
    std::optional<SaveData::Service::RootScope> m_root;
    std::optional<Game::Maker<std::shared_ptr<Game::CoFileIO>(int)>::Scope> m_fileIO;

protected:
    std::optional<Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int)>::Scope> m_pads;

private:
    struct Seen {
        std::weak_ptr<Title::TitleBehaviour::CoMsgWait> message;
        std::size_t index;
    };
    std::vector<Seen> m_seen;
    std::function<void()> m_load;
    TestSupport::ScopedValue<int> m_playMode{TitleGo::s_playMode, TitleGo::s_playMode};
    TestSupport::ScopedValue<int> m_machines{Title::MachineCount, 0};
    TestSupport::ScopedValue<int> m_countdown{Title::GroupWaitCountdown, 0};
    TestSupport::ScopedValue<int> m_resumeSetup{Title::ResumeSetup, 0};
    TestSupport::ScopedValue<std::uint8_t> m_lost{TitleGo::s_lostInSetup, std::uint8_t(0)};
    TestSupport::ScopedValue<int> m_result{TitleGo::ContinueGroup::s_result, 0};
};

// A save that another machine made is refused with its message before the flow touches the network.
TEST_F(GroupContinue, ASaveFromAnotherMachineIsRefusedBeforeAnyNetworkUse) {
    lobby.emplace();
    Save({{0, kPeers, 0x1001}, {1, kOurs, 0x2002}}, kPeers, kPeers);
    StartFlow();
    ASSERT_TRUE(RunUntil([&] { return FlowEnded(); }, "the flow's end"));
    EXPECT_TRUE(Showed(TitleGo::ContinueGroup::kOtherDevice)) << Stack();
    EXPECT_FALSE(Showed(TitleGo::ContinueGroup::kSearching));
    EXPECT_EQ(net::QXMatchingInstance().GetFoundGroups(), nullptr) << "no search was made";
    EXPECT_FALSE(net::QXMatchingInstance().IsInGroup());
    EXPECT_EQ(TitleGo::ContinueGroup::s_result, 0);
    EXPECT_EQ(loadModes, std::vector<int>{TitleGo::ContinueGroup::kOnlineLoadMode});
}

// A resume reads only a group save: a slot outside the group slots, or one without its file, shows the
// failure and ends the flow without a search.
TEST_F(GroupContinue, AResumeOfAnUnreadableOrForeignSlotFailsWithoutSearching) {
    for (const int slot : {5, 0, 61, kGroupSlot}) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        ClearShown();
        loadModes.clear();
        lobby.emplace();
        Save({{0, kPeers, 0x1001}, {1, kOurs, 0x2002}}, kPeers);
        // A file in the foreign slot: it is not read all the same.
        if (slot != kGroupSlot) {
            SaveData::Service::Instance().SaveGame(slot);
            SaveData::Service::Instance().Finish();
        }
        Title::ResumeSetup = 1;
        GameWork::World().autosave = slot;
        StartFlow();
        ASSERT_TRUE(RunUntil([&] { return FlowEnded(); }, "the flow's end"));
        EXPECT_TRUE(Showed(TitleGo::ContinueGroup::kResumeFailed)) << Stack();
        EXPECT_FALSE(Showed(TitleGo::ContinueGroup::kSearching));
        EXPECT_EQ(net::QXMatchingInstance().GetFoundGroups(), nullptr);
        EXPECT_TRUE(loadModes.empty()) << "a resume opens no load screen";
        flow.reset();
        lobby.reset();
    }
}

// A resumed member that finds no room of its game waits with a refresh button: it does nothing for the
// first 480 frames and then searches again; cancel ends the flow at once.
TEST_F(GroupContinue, TheResumeSearchRefreshesOnlyAfterItsPauseAndCancelsAtOnce) {
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancel" : "refresh");
        ClearShown();
        Title::GroupWaitCountdown = 0;
        lobby.emplace();
        Save({{0, kPeers, 0x1001}, {1, kOurs, 0x2002}}, kPeers);
        SaveData::Service::Instance().SaveGame(kGroupSlot);
        SaveData::Service::Instance().Finish();
        Title::ResumeSetup = 1;
        GameWork::World().autosave = kGroupSlot;
        int frame = 0, noRoomAt = -1, searchAgainAt = -1;
        StartFlow([&]() -> std::uint32_t {
            ++frame;
            if (noRoomAt < 0 && Showed(TitleGo::ContinueGroup::kNoGroups)) noRoomAt = frame;
            if (searchAgainAt < 0 && std::count_if(shown.begin(), shown.end(), [](const Shown& s) {
                                         return s.text == GetText(TitleGo::ContinueGroup::kSearching);
                                     }) == 2)
                searchAgainAt = frame;
            if (frame % 2 != 0) return 0;
            if (m_message) return kDecide;
            if (noRoomAt < 0) return 0;
            return cancel ? 0x20u : 0x80u;
        });
        if (cancel) {
            ASSERT_TRUE(RunUntil([&] { return FlowEnded(); }, "the flow's end"));
            EXPECT_LT(frame - noRoomAt, 30);
            EXPECT_EQ(TitleGo::ContinueGroup::s_result, 0);
        } else {
            ASSERT_TRUE(RunUntil([&] { return searchAgainAt > 0; }, "a second search"));
            EXPECT_GE(searchAgainAt - noRoomAt, TitleGo::ContinueGroup::kRefreshFrames);
            EXPECT_LT(searchAgainAt - noRoomAt, TitleGo::ContinueGroup::kRefreshFrames + 30);
        }
        EXPECT_FALSE(net::QXMatchingInstance().IsInGroup()) << "a resumed member opens no room of its own";
        // A fresh setup host: the flow of the refresh case still searches.
        host = TitleFlowTest::EnterHost();
        ASSERT_NE(host, nullptr);
        flow.reset();
        lobby.reset();
    }
}

// A joined machine gives the room up when the host's image cannot be applied, or when none comes
// for 30 seconds: it leaves, says the group has gone and goes back to the load screen.
TEST_F(GroupContinue, AJoinWithoutAUsableImageLeavesTheRoomAndStartsAgain) {
    for (const bool sends : {true, false}) {
        SCOPED_TRACE(sends ? "an image that cannot be applied" : "no image at all");
        ClearShown();
        loadModes.clear();
        Title::GroupWaitCountdown = 0;
        lobby.emplace();
        Save({{0, kPeers, 0x1001}, {1, kOurs, 0x2002}}, kPeers);
        PeerOpens(RoomOfTheGame(), 0x1001 + 0x2002, 2);
        bool joined = false;
        lobby->peer.Run([&] {
            const auto update = lobby->peer.qx->UpdateMemberList();
            if (update.joined.empty()) return true;
            joined = true;
            const Bytes damaged(64, 0xEE);
            if (sends)
                lobby->peer.qx->PostDataTo(update.joined[0], damaged.data(), std::uint32_t(damaged.size()),
                                           [](net::RoomResult) {});
            return false;
        });
        StartFlow();
        ASSERT_TRUE(RunUntil([&] { return FlowEnded(); }, "the flow's end",
                             3000 + TitleGo::ContinueGroup::kSilenceFrames));
        EXPECT_TRUE(joined);
        EXPECT_TRUE(Showed(TitleGo::ContinueGroup::kDisbanded)) << Stack();
        EXPECT_FALSE(net::QXMatchingInstance().IsInGroup());
        EXPECT_EQ(lobby->peer.qx->GetMemberCount(), 1) << "the machine left the room";
        EXPECT_EQ(loadModes.size(), 2u) << "the load screen again";
        flow.reset();
        lobby.reset();
    }
}

// The peer hosts the game again: this machine finds its room, takes its game image, reports only the
// plates of its own machine (as its own member), waits for the start and meets the peer at the
// barrier; the seats are the host's.
TEST_F(GroupContinue, AJoinTakesTheImageReportsOnlyItsOwnPlatesAndStarts) {
    lobby.emplace();
    Save({{0, kPeers, 0x1001, 0x77}, {1, kOurs, 0x2002, 0x88}, {8}}, kPeers);
    // The host's image carries what only the host's copy of the game holds.
    GameWork::PlayerVector()[2].m_param.savings = 777;
    const Bytes image = SaveData::Service::Instance().MakeGameImage();
    GameWork::PlayerVector()[2].m_param.savings = 0;
    PeerOpens(RoomOfTheGame(), 0x1001 + 0x2002, 2);

    std::optional<Title::ContinueMember> report;
    std::uint64_t reporter = 0;
    int step = 0;
    lobby->peer.Run([&] {
        NetTest::OnlinePeer& peer = lobby->peer;
        if (step == 0) {
            const auto update = peer.qx->UpdateMemberList();
            if (update.joined.empty()) return true;
            peer.qx->PostDataTo(update.joined[0], image.data(), std::uint32_t(image.size()),
                                [](net::RoomResult) {});
            step = 1;
        }
        if (step == 1) {
            const auto data = peer.qx->TakeReceivedData(Title::ContinueMember::kKind);
            if (!data) return true;
            reporter = data->sender;
            Title::ContinueMember mine;
            if (Title::Decode(
                    std::span<const std::uint8_t>(data->bytes).subspan(net::QXMatching::kHeaderSize), mine))
                report = mine;
            // The host's table: its own plate, the member's and the computer's, all present.
            Title::ContinueMember table;
            table.count = 3;
            table.plates[0].number = 0;
            table.plates[0].terminalId = kPeers;
            table.plates[0].memberId = peer.Id();
            table.plates[0].present = 1;
            if (report) table.plates[1] = report->plates[0];
            table.plates[2].number = 16;
            table.plates[2].present = 1;
            const Bytes bytes = Encoded(table);
            peer.qx->PostData(Title::ContinueMember::kKind, bytes.data(), std::uint32_t(bytes.size()),
                              [](net::RoomResult) {});
            Title::StartSync start;
            std::memcpy(start.gameId.data(), GameWork::World().uuid, 16);
            const Bytes startBytes = Encoded(start);
            peer.qx->PostData(Title::StartSync::kKind, startBytes.data(), std::uint32_t(startBytes.size()),
                              [](net::RoomResult) {});
            step = 2;
            return true;
        }
        if (step == 2) {
            step = 3;
            if (net::SyncWait(peer.script, *peer.qx)) return true;
        }
        return false;
    });
    StartFlow();
    ASSERT_TRUE(RunUntil([&] { return FlowEnded() && lobby->peer.script->Empty(); },
                         "both machines past the barrier"));

    EXPECT_EQ(TitleGo::ContinueGroup::s_result, TitleGo::ContinueGroup::kStart) << Stack();
    EXPECT_FALSE(flow->isHost);
    EXPECT_EQ(reporter, lobby->GameId());
    ASSERT_TRUE(report);
    EXPECT_EQ(report->count, 1) << "only this machine's plate";
    EXPECT_EQ(report->plates[0].terminalId, kOurs);
    EXPECT_EQ(report->plates[0].number, 1);
    EXPECT_EQ(report->plates[0].memberId, lobby->GameId());
    EXPECT_EQ(report->plates[1], PlayerPlate{});

    const auto& players = GameWork::PlayerVector();
    EXPECT_EQ(players[2].m_param.savings, 777) << "the host's image is the game";
    EXPECT_EQ(Get(GameWork::World().nTId), kOurs) << "this machine keeps its own id";
    EXPECT_EQ(GameWork::World().autosave, kGroupSlot);
    EXPECT_EQ(players[1].m_param.netPlayerId, lobby->GameId());
    EXPECT_EQ(players[1].m_param.com, 0u);
    EXPECT_EQ(players[0].m_param.netPlayerId, lobby->peer.Id());
    EXPECT_EQ(players[0].m_param.pad_slot, 6);
    EXPECT_EQ(Title::MachineCount, 2);
}

// No room of the game is open: this machine opens one and waits as its host with only its own player
// and the computer present. The peer finds the room, takes the image and reports; one machine of the
// game never comes back, so the host's start asks whether to begin with the minimum, and that
// machine's player is handed to the computer.
TEST_F(GroupContinue, WithoutARoomTheMachineHostsAndAnAbsentMachinesPlayerBecomesAComputer) {
    lobby.emplace();
    Save({{0, kOurs, 0x2002, 0x88}, {1, kPeers, 0x1001, 0x77}, {2, kAbsent, 0x3003, 0x99}, {9}}, kOurs);
    int filledAtOpening = -1;
    bool imageTaken = false;
    int step = 0;
    lobby->peer.Run([&] {
        NetTest::OnlinePeer& peer = lobby->peer;
        switch (step) {
        case 0: {
            if (!flow || !flow->isHost || !Room()) return true;
            filledAtOpening = flow->filledCount;
            static net::SearchRoomCondition search;
            search = net::SearchRoomCondition{};
            search.gameMode = flow->groupSettings.gameMode;
            search.participantMax = flow->groupSettings.participantMax;
            search.participantMin = 2;
            step = 1;
            if (peer.qx->SearchGroup(peer.script, &search)) return true;
            [[fallthrough]];
        }
        case 1: {
            const auto rooms = peer.qx->GetFoundGroups();
            if (!rooms || rooms->GetCount() != 1) return false;
            step = 2;
            if (peer.qx->EnterGroup(peer.script, rooms->GetItem(0), "")) return true;
            [[fallthrough]];
        }
        case 2: {
            const auto data = peer.qx->TakeReceivedData(net::QXMatching::TagContinueBytes);
            if (!data) return true;
            imageTaken = data->bytes.size() > net::QXMatching::kHeaderSize;
            Title::ContinueMember mine;
            mine.count = 1;
            mine.plates[0].number = 1;
            mine.plates[0].terminalId = kPeers;
            mine.plates[0].padSlot = kKeyboard;
            mine.plates[0].present = 1;
            static Bytes bytes;
            bytes = Encoded(mine);
            step = 3;
            if (peer.qx->SendDataTo(peer.script, peer.qx->GetOwnerMember()->GetAccountId(),
                                    Title::ContinueMember::kKind, bytes.data(), std::uint32_t(bytes.size())))
                return true;
            [[fallthrough]];
        }
        case 3:
            if (!peer.qx->TakeReceivedData(Title::StartSync::kKind)) return true;
            step = 4;
            if (net::SyncWait(peer.script, *peer.qx)) return true;
            [[fallthrough]];
        default:
            return false;
        }
    });
    int frame = 0;
    bool started = false;
    StartFlow([&]() -> std::uint32_t {
        if (++frame % 2 != 0) return 0;
        if (m_asking) {
            started = true;
            return kDecide;
        }
        // Start once the room waits for this machine's buttons with both machines' players in.
        auto& stack = host->Go().GetCoroutines();
        const bool roomOnTop = stack.Size() > 0 && stack.At(stack.Size() - 1) == Room();
        return !started && roomOnTop && flow->filledCount == 3 && Room()->IsWaiting() ? kStartButton : 0u;
    });
    ASSERT_TRUE(RunUntil([&] { return FlowEnded() && lobby->peer.script->Empty(); },
                         "both machines past the barrier"))
        << "peer step " << step << ", plates present " << flow->filledCount << ", started " << started;

    EXPECT_TRUE(flow->isHost);
    EXPECT_EQ(filledAtOpening, 2) << "this machine's player and the computer";
    EXPECT_TRUE(imageTaken);
    EXPECT_TRUE(Showed(2888)) << "the minimum is met, not every seat: " << Stack();
    EXPECT_FALSE(Showed(2868));
    EXPECT_TRUE(Showed(2890)) << "the start prepared: " << Stack();
    EXPECT_EQ(TitleGo::ContinueGroup::s_result, TitleGo::ContinueGroup::kStart);
    const auto& players = GameWork::PlayerVector();
    EXPECT_EQ(players[0].m_param.netPlayerId, lobby->GameId());
    EXPECT_EQ(players[0].m_param.com, 0u);
    EXPECT_EQ(players[1].m_param.netPlayerId, lobby->peer.Id()) << "the seat is the reporting member's";
    EXPECT_EQ(players[1].m_param.com, 0u);
    EXPECT_EQ(players[1].m_param.pad_slot, 6);
    EXPECT_EQ(players[2].m_param.com, 2u) << "the absent machine's player";
    EXPECT_EQ(players[2].m_param.netPlayerId, 0u);
    EXPECT_EQ(players[2].m_param.pad_slot, -1);
    EXPECT_EQ(Title::MachineCount, 2);
    EXPECT_EQ(Get(GameWork::World().nHId), kOurs);
}

// The other machine searched before this one's room existed and opened a room of its own for the
// same game: each waits as the host of its own room with only its own players (and the computer)
// present, and neither joins the other. Disbanding here ends this machine's room only.
TEST_F(GroupContinue, TwoMachinesThatFindNoRoomEachHostTheirOwn) {
    lobby.emplace();
    Save({{0, kOurs, 0x2002, 0x88}, {1, kPeers, 0x1001, 0x77}, {9}}, kOurs);
    bool peerOpened = false;
    int frame = 0;
    StartFlow([&]() -> std::uint32_t {
        if (!peerOpened && flow->isHost && Room() && Room()->IsWaiting()) {
            peerOpened = true;
            PeerOpens(RoomOfTheGame(), flow->groupSettings.gameMode, flow->groupSettings.participantMax);
        }
        if (++frame % 2 != 0 || !peerOpened || frame < 400) return 0;
        if (m_message) return kDecide;
        return Room() && Room()->IsWaiting() ? kCancel : 0u;
    });
    ASSERT_TRUE(RunUntil([&] { return peerOpened; }, "this machine hosting its room"));
    // A third machine's search finds both rooms of the game.
    NetTest::OnlinePeer& third = lobby->AddPeer("third");
    net::SearchRoomCondition search;
    search.gameMode = flow->groupSettings.gameMode;
    search.participantMax = flow->groupSettings.participantMax;
    search.participantMin = 2;
    third.qx->SearchGroup(third.script, &search);
    lobby->Settle();
    const auto rooms = third.qx->GetFoundGroups();
    ASSERT_NE(rooms, nullptr);
    EXPECT_EQ(rooms->GetCount(), 2) << "two rooms of one game";
    ASSERT_TRUE(RunUntil([&] { return frame >= 400; }, "a while in the room"));
    EXPECT_TRUE(flow->isHost);
    EXPECT_EQ(flow->filledCount, 2) << "this machine's player and the computer only";
    EXPECT_EQ(net::QXMatchingInstance().GetMemberCount(), 1) << "nobody joined this machine's room";
    EXPECT_EQ(lobby->peer.qx->GetMemberCount(), 1) << "and this machine joined no other";
    ASSERT_TRUE(RunUntil([&] { return FlowEnded(); }, "the disband"));
    EXPECT_TRUE(Showed(2875)) << "the disband question";
    EXPECT_FALSE(net::QXMatchingInstance().IsInGroup());
    EXPECT_TRUE(lobby->peer.qx->IsInGroup()) << "the other machine's room stays";
    EXPECT_EQ(TitleGo::CgrWait::s_result, -1);
}

// The host's start asks according to the plates present: with every plate "all filled", above the
// minimum (the host's own and the computers' plates and one more) "begin with the current lineup",
// and at the minimum it refuses without a question.
TEST_F(GroupContinue, TheHostsStartAsksByThePlatesPresent) {
    struct Case {
        int present;
        TextID text;
        bool question;
    };
    for (const Case& c : std::vector<Case>{{4, 2868, true}, {3, 2888, true}, {2, 2881, false}}) {
        SCOPED_TRACE(std::to_string(c.present) + " plates present");
        host = TitleFlowTest::EnterHost();
        ASSERT_NE(host, nullptr);
        ClearShown();
        flow = TitleGo::ContinueGroup::Create();
        flow->players = 4;
        flow->humans = 3;
        flow->hostHumans = 1;
        flow->filledCount = c.present;
        for (int i = 0; i < 4; ++i) {
            flow->entries[std::size_t(i)].number = i == 3 ? 16 : i;
            flow->entries[std::size_t(i)].present = i < c.present ? 1 : 0;
        }
        const auto room = host->Go().StartCgrWait(flow.get(), 1);
        int frame = 0;
        InstallPresses([&]() -> std::uint32_t {
            auto& stack = host->Go().GetCoroutines();
            if (++frame % 2 != 0 || Showed(c.text) || stack.At(stack.Size() - 1) != room ||
                !room->IsWaiting())
                return 0;
            return kStartButton;
        });
        ASSERT_TRUE(RunUntil([&] { return Showed(c.text); }, "the start's answer")) << MinimumOf(*room);
        const Shown* shownText = Find(c.text);
        EXPECT_EQ(shownText->question, c.question);
        EXPECT_EQ(room->MinimumPlates(), 2);
        GameHarness::beforeFrame = nullptr;
        flow.reset();
    }
}

// A member looks at the rules: the room closes for the rules screen, and when the host's start
// arrives meanwhile the rules close and the room ends as started, every window of the room gone.
TEST_F(GroupContinue, TheRulesViewClosesTheRoomAndTheStartEndsItAsStarted) {
    flow = TitleGo::ContinueGroup::Create();
    flow->players = 3;
    flow->humans = 2;
    flow->hostHumans = 1;
    for (int i = 0; i < 3; ++i) {
        flow->entries[std::size_t(i)].number = i == 2 ? 16 : i;
        flow->entries[std::size_t(i)].present = 1;
    }
    flow->filledCount = 3;
    const auto room = host->Go().StartCgrWait(flow.get(), 0);
    const auto inRules = [&] {
        auto& stack = host->Go().GetCoroutines();
        return std::dynamic_pointer_cast<TitleGo::HiddenTaste>(stack.At(stack.Size() - 1)) != nullptr;
    };
    int frame = 0;
    InstallPresses([&]() -> std::uint32_t { return ++frame % 2 == 0 && room->IsWaiting() ? 0x80u : 0u; });
    ASSERT_TRUE(RunUntil(inRules, "the rules view"));
    for (const int slot : {1, 2, 3, 5, 9, 10, 12})
        EXPECT_FALSE(QXFramework::Behaviour::IsWindowOpen(slot))
            << "window " << slot << " while the rules show";
    InstallPresses(nullptr);
    flow->startSyncReceived = 1;
    ASSERT_TRUE(RunUntil([&] { return room->GetResumePoint() == QXFramework::Behaviour::Co::kFinished; },
                         "the room's end"));
    EXPECT_EQ(TitleGo::CgrWait::s_result, TitleGo::CgrWait::kStarted);
    for (const int slot : {1, 2, 3, 5, 6, 7, 9, 10, 12, 13}) {
        EXPECT_FALSE(QXFramework::Behaviour::IsWindowOpen(slot)) << "window " << slot;
    }
}

// A room of the same game that runs another program is not entered: an older one names its owner and
// its version, a newer one (or one on other data) this program's version. The flow then goes back to
// the load screen.
TEST_F(GroupContinue, ARoomWithAnotherVersionIsNotEnteredAndTheLoadScreenComesBack) {
    const int ours = TitleGo::s_versionCode;
    ASSERT_GT(ours, 0x000001);
    DataDigest otherData = ProgramDataDigest;
    otherData[0] ^= 0x5A;
    struct Case {
        const char* what;
        int roomVersion;
        TextID text;
        std::vector<std::string> args;
        DataDigest data = ProgramDataDigest;
    };
    for (const Case& c : std::vector<Case>{
             {"an older room",
              ours - 1,
              TitleGo::ContinueGroup::kRoomOlder,
              {"Peer", TitleGo::ContinueGroup::VersionText(ours - 1)}},
             {"a room without a version", 0, TitleGo::ContinueGroup::kRoomOlder, {"Peer", ""}},
             {"a newer room", ours + 1, TitleGo::ContinueGroup::kProgramOlder, {TitleGo::s_versionText}},
             {"a room of this version on other data",
              ours,
              TitleGo::ContinueGroup::kProgramOlder,
              {TitleGo::s_versionText},
              otherData}}) {
        SCOPED_TRACE(c.what);
        ClearShown();
        loadModes.clear();
        // The title mode counts the pause between searches down; the setup host here does not.
        Title::GroupWaitCountdown = 0;
        lobby.emplace();
        Save({{0, kPeers, 0x1001}, {1, kOurs, 0x2002}}, kPeers);
        PeerOpens(RoomOfTheGame(c.roomVersion, c.data), 0x1001 + 0x2002, 2);
        StartFlow();
        ASSERT_TRUE(RunUntil([&] { return FlowEnded(); }, "the flow's end"));
        const Shown* message = Find(c.text);
        ASSERT_NE(message, nullptr) << Stack();
        EXPECT_EQ(message->args, c.args);
        EXPECT_FALSE(net::QXMatchingInstance().IsInGroup());
        EXPECT_EQ(loadModes.size(), 2u) << "the load screen again";
        EXPECT_EQ(GameWork::World().autosave, 0);
        // The search's shared input went with it: the next setup's controller confirmation would
        // otherwise take a press from every pad.
        EXPECT_EQ(Utility::Service<GameWork::IBoardInput>::Get().SharedInputState(), 0);
        flow.reset();
        lobby.reset();
    }
    EXPECT_EQ(TitleGo::ContinueGroup::VersionText(0x010203), "1.2.3");
}

// The host takes a member's report only as the plates of one machine that is not the host's and that
// no other member holds, and those plates become the reporting member's whatever id they carry.
TEST_F(GroupContinue, AMembersReportClaimsTheSeatsOfOneOtherMachineOnly) {
    struct Case {
        const char* what;
        std::vector<TerminalId> plates;
        bool otherMemberHolds;
        bool taken;
    };
    for (const Case& c : std::vector<Case>{{"one machine", {kPeers}, false, true},
                                           {"two machines in one report", {kPeers, kAbsent}, false, false},
                                           {"the host's machine", {kOurs}, false, false},
                                           {"a machine another member holds", {kPeers}, true, false}}) {
        SCOPED_TRACE(c.what);
        BoardTest::OnlineBoard online(true);
        ASSERT_TRUE(online.Grouped());
        Put(GameWork::World().nTId, kOurs);
        auto flow = TitleGo::ContinueGroup::Create();
        flow->players = 3;
        for (int i = 0; i < 3; ++i) {
            PlayerPlate& plate = flow->entries[std::size_t(i)];
            plate.number = i;
            plate.terminalId = std::vector<TerminalId>{kOurs, kPeers, kAbsent}[std::size_t(i)];
            plate.memberId = 0x40 + std::uint64_t(i);
            plate.present = i == 0 ? 1 : 0;
        }
        flow->pendingIds = {online.peer.Id()};
        if (c.otherMemberHolds) flow->terminalClaims.push_back({kPeers, 0x5555});
        const auto before = flow->entries;
        Title::ContinueMember mine;
        mine.count = int(c.plates.size());
        for (std::size_t k = 0; k < c.plates.size(); ++k) {
            mine.plates[k].number = 1;
            mine.plates[k].terminalId = c.plates[k];
            mine.plates[k].memberId = 0x1234;
            mine.plates[k].present = 1;
        }
        const Bytes bytes = Encoded(mine);
        online.peer.qx->PostData(Title::ContinueMember::kKind, bytes.data(), std::uint32_t(bytes.size()),
                                 [](net::RoomResult) {});
        for (int i = 0; i < 4; ++i)
            GameHarness::Frame();
        flow->ManageContinueMembers();
        EXPECT_TRUE(flow->pendingIds.empty()) << "the report is answered either way";
        if (c.taken) {
            EXPECT_EQ(flow->entries[1].memberId, online.peer.Id());
            EXPECT_EQ(flow->entries[1].present, 1);
            EXPECT_EQ(flow->filledCount, 2);
        } else {
            EXPECT_EQ(flow->entries, before);
            EXPECT_EQ(flow->filledCount, 1);
        }
        for (int i = 0; i < 8 && flow->continueMemberInFlight; ++i)
            GameHarness::Frame();
    }
}

// An interrupted game resumed from the title: the machine that the save names as host opens a room
// of its own even though a room of the game is open, and any other machine joins that room.
TEST_F(GroupContinue, AResumeHostsByTheSavedHostAndJoinsOtherwise) {
    for (const bool hostHere : {true, false}) {
        SCOPED_TRACE(hostHere ? "this machine hosted the game" : "the peer hosted the game");
        flow.reset();
        lobby.emplace(false);
        Save({{0, kPeers, 0x1001, 0x77}, {1, kOurs, 0x2002, 0x88}, {8}}, hostHere ? kOurs : kPeers);
        PeerOpens(RoomOfTheGame(), 0x1001 + 0x2002, 2);
        const std::uint64_t peerRoom = lobby->peer.qx->GetCurrentRoom()->GetId();
        ASSERT_TRUE(EnterResumingTitle());
        ASSERT_TRUE(RunUntil(
            [&] {
                const auto room = net::QXMatchingInstance().GetCurrentRoom();
                return flow && room && (Room() || room->GetId() == peerRoom);
            },
            "the resumed machine in a room"));
        const auto room = net::QXMatchingInstance().GetCurrentRoom();
        EXPECT_EQ(flow->isHost, hostHere);
        EXPECT_EQ(room->GetId() == peerRoom, !hostHere);
        EXPECT_EQ(Get(GameWork::World().nTId), kOurs);
        ASSERT_NE(TitleFlowTest::EnterHost(), nullptr);
        flow.reset();
        lobby.reset();
    }
}

// The peer hosts the resumed game, starts it and leaves at once: this machine, left alone after the
// start, does not go on by itself; the title mode's group watch takes it back to the title.
TEST_F(GroupContinue, AloneAfterTheStartTheTitlesGroupWatchEndsTheSetup) {
    lobby.emplace(false);
    Save({{0, kPeers, 0x1001, 0x77}, {1, kOurs, 0x2002, 0x88}, {8}}, kPeers);
    PeerOpens(RoomOfTheGame(), 0x1001 + 0x2002, 2);
    const Bytes image = SaveData::Service::Instance().MakeGameImage();
    int step = 0;
    lobby->peer.Run([&] {
        NetTest::OnlinePeer& peer = lobby->peer;
        if (step == 0) {
            const auto update = peer.qx->UpdateMemberList();
            if (update.joined.empty()) return true;
            peer.qx->PostDataTo(update.joined[0], image.data(), std::uint32_t(image.size()),
                                [](net::RoomResult) {});
            step = 1;
            return true;
        }
        if (step == 1) {
            const auto data = peer.qx->TakeReceivedData(Title::ContinueMember::kKind);
            if (!data) return true;
            Title::ContinueMember table;
            Title::Decode(std::span<const std::uint8_t>(data->bytes).subspan(net::QXMatching::kHeaderSize),
                          table);
            table.count = 3;
            table.plates[1] = table.plates[0];
            table.plates[0] = PlayerPlate{};
            table.plates[0].terminalId = kPeers;
            table.plates[0].memberId = peer.Id();
            table.plates[0].present = 1;
            table.plates[2].number = 16;
            table.plates[2].present = 1;
            const Bytes bytes = Encoded(table);
            peer.qx->PostData(Title::ContinueMember::kKind, bytes.data(), std::uint32_t(bytes.size()),
                              [](net::RoomResult) {});
            Title::StartSync start;
            std::memcpy(start.gameId.data(), GameWork::World().uuid, 16);
            const Bytes startBytes = Encoded(start);
            peer.qx->PostData(Title::StartSync::kKind, startBytes.data(), std::uint32_t(startBytes.size()),
                              [](net::RoomResult) {});
            step = 2;
            return true;
        }
        // The host goes once the start has reached the member's room.
        if (step == 2 && !(Room() && TitleGo::CgrWait::s_result == TitleGo::CgrWait::kStarted)) return true;
        step = 3;
        return peer.qx->LeaveGroup(peer.script);
    });
    std::vector<net::QXMatching::GoToTitleReason> reasons;
    Game::Maker<void(net::QXMatching::GoToTitleReason)>::Scope watch(
        Title::TitleMain::goToTitle,
        [&reasons](net::QXMatching::GoToTitleReason reason) { reasons.push_back(reason); });
    ASSERT_TRUE(EnterResumingTitle());
    ASSERT_TRUE(
        RunUntil([&] { return TitleGo::s_lostInSetup != 0 && !reasons.empty(); }, "the title's group watch"))
        << "peer step " << step;
    for (int i = 0; i < 30; ++i)
        GameHarness::Frame();
    EXPECT_FALSE(FlowEnded()) << "alone, the flow does not finish by itself";
    EXPECT_EQ(TitleGo::ContinueGroup::s_result, TitleGo::ContinueGroup::kStart);
    EXPECT_EQ(Title::TitleLeaving, 1);
    ASSERT_NE(TitleFlowTest::EnterHost(), nullptr);
}

// ---- The host's silence limits ----

// This machine hosts the game again. Two machines enter its room: one reports its plate and meets
// the others at the barrier; the other never says a word. The silent one is waited for until the
// limit and then no longer, so the start goes ahead with the one that reported; staying in the room,
// it never reaches the barrier either, and after the same limit the setup ends for the title's group
// watch instead of holding every machine.
TEST_F(GroupContinue, SilentMachinesAreNotWaitedForEndlessly) {
    constexpr int kLimit = TitleGo::ContinueGroup::kSilenceFrames;
    lobby.emplace();
    Save({{0, kOurs, 0x2002, 0x88}, {1, kPeers, 0x1001, 0x77}, {2, kAbsent, 0x3003, 0x99}, {9}}, kOurs);
    NetTest::OnlinePeer& mute = lobby->AddPeer("mute");
    // A machine finds this machine's room and enters it; the member then reports its plate and
    // meets the host at the barrier once the start has come.
    const auto enters = [this](NetTest::OnlinePeer& peer, bool reports) {
        peer.Run([this, &peer, reports, step = 0,
                  search = std::make_shared<net::SearchRoomCondition>()]() mutable {
            switch (step) {
            case 0:
                if (!flow || !flow->isHost || !Room()) return true;
                search->gameMode = flow->groupSettings.gameMode;
                search->participantMax = flow->groupSettings.participantMax;
                search->participantMin = 2;
                step = 1;
                if (peer.qx->SearchGroup(peer.script, search.get())) return true;
                [[fallthrough]];
            case 1: {
                const auto rooms = peer.qx->GetFoundGroups();
                if (!rooms || rooms->GetCount() != 1) return false;
                step = 2;
                if (peer.qx->EnterGroup(peer.script, rooms->GetItem(0), "")) return true;
                [[fallthrough]];
            }
            case 2: {
                if (!reports) return false;
                if (!peer.qx->TakeReceivedData(net::QXMatching::TagContinueBytes)) return true;
                Title::ContinueMember mine;
                mine.count = 1;
                mine.plates[0].number = 1;
                mine.plates[0].terminalId = kPeers;
                mine.plates[0].padSlot = kKeyboard;
                mine.plates[0].present = 1;
                static Bytes bytes;
                bytes = Encoded(mine);
                step = 3;
                if (peer.qx->SendDataTo(peer.script, peer.qx->GetOwnerMember()->GetAccountId(),
                                        Title::ContinueMember::kKind, bytes.data(),
                                        std::uint32_t(bytes.size())))
                    return true;
                [[fallthrough]];
            }
            case 3:
                if (!peer.qx->TakeReceivedData(Title::StartSync::kKind)) return true;
                step = 4;
                if (net::SyncWait(peer.script, *peer.qx)) return true;
                [[fallthrough]];
            default:
                step = 5;
                return false;
            }
        });
    };
    enters(mute, false);
    enters(lobby->peer, true);
    bool start = false, started = false;
    int frame = 0;
    StartFlow([&]() -> std::uint32_t {
        if (++frame % 2 != 0 || !start) return 0;
        if (m_asking) {
            started = true;
            return kDecide;
        }
        auto& stack = host->Go().GetCoroutines();
        const bool roomOnTop = stack.Size() > 0 && stack.At(stack.Size() - 1) == Room();
        return !started && roomOnTop && Room()->IsWaiting() ? kStartButton : 0u;
    });
    ASSERT_TRUE(
        RunUntil([&] { return flow->filledCount == 3 && net::QXMatchingInstance().GetMemberCount() == 3; },
                 "both machines in the room, one reported"));
    ASSERT_EQ(flow->pendingIds.size(), 1u) << "the silent machine is waited for";
    int waited = 0;
    ASSERT_TRUE(RunUntil([&] { return ++waited, flow->pendingIds.empty(); }, "the silent machine dropped",
                         kLimit + 120));
    EXPECT_GE(waited, kLimit - 120) << "the silent machine had the whole limit";
    EXPECT_EQ(flow->filledCount, 3) << "its machine's plate stays absent";

    start = true;
    ASSERT_TRUE(RunUntil([&] { return started && !Room(); }, "the start sent"));
    EXPECT_TRUE(Showed(2888)) << Stack();
    waited = 0;
    ASSERT_TRUE(
        RunUntil([&] { return ++waited, TitleGo::s_lostInSetup != 0; }, "the setup given up", kLimit + 600));
    EXPECT_GE(waited, kLimit - 120) << "the machines had the whole limit to meet";
    EXPECT_FALSE(lobby->peer.script->Empty()) << "the member that reported waits at the barrier as well";
    EXPECT_FALSE(FlowEnded()) << "the title's group watch ends it";
    EXPECT_EQ(TitleGo::ContinueGroup::s_result, TitleGo::ContinueGroup::kStart);
}

} // namespace GroupContinueTestLocal
