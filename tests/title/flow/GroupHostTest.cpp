// Opening a group, from the host's side: the setup behaviour's host runs the group-opening flow on
// the running game (the null device), with the level, player-count, saved-player, pad and later
// screens scripted and the group kind menu and the waiting room real; members are in-process peers
// over the in-process lobby hub that search, enter and introduce themselves as a joining machine
// does, and take the host's records, barriers and start as the member's flow would.
#include "foundation/core/DataDigest.h"
#include "foundation/core/GameGlobals.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/text/TextLayoutReport.h"
#include "framework/window/CWindowMessage.h"
#include "framework/window/VariousWindow.h"
#include "game/Milestone3Setup.h"
#include "game/mode/GameMain.h"
#include "game/names/CoPassIn.h"
#include "kernel/graphics/Graphics.h"
#include "net/FrameworkBehaviour.h"
#include "net/IMember.h"
#include "net/IRoomInfoList.h"
#include "net/OnlinePeers.h"
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"
#include "net/SyncWait.h"
#include "net/steam/LocalHub.h"
#include "net/steam/Matching.h"
#include "screen/ModeManager.h"
#include "support/BoardRecord.h"
#include "support/BoardScene.h"
#include "support/FrameWatchdog.h"
#include "support/GameRun.h"
#include "support/PngFile.h"
#include "support/ScopedValue.h"
#include "support/ShownCharacters.h"
#include "title/SetupRecords.h"
#include "title/flow/MakeGroup.h"
#include "title/flow/SetupScreens.h"
#include "title/flow/StartStand.h"
#include "title/flow/TitleFlowHost.h"
#include "title/screens/HiddenTaste.h"
#include "title/screens/MgrSel.h"
#include "title/screens/MgrWait.h"
#include "title/shell/TitleState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

namespace GroupHostTestLocal {

using Title::PlayerPlate;
using Title::TitleGo;
using Flow = TitleGo::TotalCoroutine;
using MakeGroup = TitleGo::MakeGroup;
using MgrSel = TitleGo::MgrSel;
using MgrWait = TitleGo::MgrWait;
using Composition = Title::SetupScreens::Composition;

constexpr std::uint32_t kDown = 0x2, kUp = 0x1, kDecide = 0x10, kCancel = 0x20, kStart = 0x8000;
constexpr int kLevel = 2;
constexpr int kSlot = 21;
// Online compositions: 5 is three humans on three machines and one computer player (the host's
// seats 0-1, two remote seats); 6 three humans and a guest (two at the host, two remote seats).
constexpr Composition kThreeMachines{0, 5, 3, 4, 1, 0};
constexpr Composition kWithGuest{0, 6, 4, 4, 2, 1};
// The host's saved players: the first name is longer than the group record's name field.
constexpr std::array<const char*, 2> kHostNames{"Bartholomew Featherstonehaugh", "Guest"};
constexpr TextID kRefused = 2881, kSomeSeats = 2888, kAllSeats = 2868, kDisband = 2875;
// Messages on the way whose showing a test looks for: the group made, the start prepared, the
// advantage's note and question.
constexpr TextID kCreated = 2889, kPreparing = 2890, kAdvantageNote = 2869, kAdvantageQuestion = 2870;

// What a joining machine looks for: any group of the setup, password-gated ones too.
const net::SearchRoomCondition kSearch = [] {
    net::SearchRoomCondition condition;
    condition.gameMode = 0;
    condition.passwordAllowed = 1;
    return condition;
}();

// Whether the message window holds the text of id (a question may follow the text before it on a
// new page).
bool Showing(TextID id) {
    const auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
    if (!message || !message->GetTextObject()) return false;
    const String::CStringBase expected(std::string_view(GetText(id)), 0, 0, nullptr, nullptr);
    const auto& shown = message->GetTextObject()->GetTokens();
    const auto& want = expected.GetTokens();
    return !want.empty() && std::search(shown.begin(), shown.end(), want.begin(), want.end()) != shown.end();
}

template <class T> std::span<const std::uint8_t> Payload(const T& data) {
    return std::span<const std::uint8_t>(data->bytes).subspan(net::QXMatching::kHeaderSize);
}

// A joining machine's side of the setup, one step a frame: it waits for the host's start record,
// passes the first barrier, takes the table and the rules, acknowledges, and passes the four
// barriers of the screens. Every table the host sends is kept.
class MemberSide {
public:
    explicit MemberSide(NetTest::OnlinePeer& peer) : m_peer(peer) {}

    void Play(bool acknowledge = true) {
        m_acknowledge = acknowledge;
        m_peer.Run([this] { return Step(); });
    }
    // Takes what the host sent so far without playing the setup.
    void Collect() {
        while (const auto data = m_peer.qx->TakeReceivedData(Title::ParentMember::kKind)) {
            Title::ParentMember table;
            if (Title::Decode(Payload(data), table)) tables.push_back(table);
        }
        while (const auto data = m_peer.qx->TakeReceivedData(Title::StartSync::kKind)) {
            Title::StartSync record;
            if (Title::Decode(Payload(data), record)) start = record;
        }
    }

    std::vector<Title::ParentMember> tables;
    std::optional<Title::StartSync> start;
    int barriers = 0;
    bool tasteTaken = false;
    std::size_t tablesAtStart = 0;

private:
    bool Step() {
        Collect();
        for (;;) {
            switch (m_line) {
            case 0:
                if (!start) return true;
                tablesAtStart = tables.size();
                ++m_line;
                ++barriers;
                if (net::SyncWait(m_peer.script, *m_peer.qx)) return true;
                continue;
            case 1:
                if (const auto taste = m_peer.qx->TakeReceivedData(Title::ParentTaste::kKind))
                    tasteTaken = true;
                if (tables.size() == tablesAtStart || !tasteTaken) return true;
                if (!m_acknowledge) return true;
                ++m_line;
                m_peer.qx->SendSignalTo(m_peer.script, m_peer.qx->GetOwnerMember()->GetAccountId(),
                                        Title::StartSync::kKind);
                return true;
            case 2:
            case 3:
            case 4:
            case 5:
                ++m_line;
                ++barriers;
                if (net::SyncWait(m_peer.script, *m_peer.qx)) return true;
                continue;
            default:
                return false;
            }
        }
    }

    NetTest::OnlinePeer& m_peer;
    bool m_acknowledge = true;
    int m_line = 0;
};

class GroupSetupHost : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame()); }
    static void TearDownTestSuite() {
        QXFramework::Main::ClearWindows();
        TestSupport::StopGame();
    }
    void SetUp() override {
        net::SyncGamepadInstance().ResetState();
        host = TitleFlowTest::EnterHost();
        ASSERT_NE(host, nullptr);
        TitleGo::s_playMode = 1;
        TitleGo::s_lostInSetup = 0;
        hub.Adopt(static_cast<net::STEAM::Matching&>(net::STEAM::Matching::GetInstance()).GetService());
        Pump();
        ASSERT_TRUE(Qx().Open(script, net::QXMatching::Type::Type0) || Qx().IsOpened());
        Settle();
        ASSERT_TRUE(Qx().IsOpened());
    }
    void TearDown() override {
        if (host) host->Go().GetCoroutines().Clear();
        host = nullptr;
        flow.reset();
        for (auto& peer : peers) {
            peer->script->Clear();
            if (peer->qx->IsInGroup()) peer->qx->LeaveGroup(peer->script);
        }
        script->Clear();
        if (Qx().IsInGroup()) Qx().LeaveGroup(script);
        Settle();
        for (auto& peer : peers)
            peer->qx->Close(peer->script);
        Qx().Close(script);
        Settle();
        GameHarness::beforeFrame = nullptr;
        peers.clear();
        GamepadInstance().Slot(4) = Gamepad::Words{};
        GamepadInstance().SetInputMode(0);
        TitleGo::s_lostInSetup = 0;
        Title::SetMachineCount(0);
    }

    static net::QXMatching& Qx() { return net::QXMatchingInstance(); }

    // Every frame: the scripted presses (every other frame), the game side's own script, a frame of
    // every peer.
    void Pump() {
        GameHarness::beforeFrame = [this] {
            const std::uint32_t buttons = m_frame++ % 2 == 0 ? Press() : 0u;
            for (int slot = 0; slot < 5; ++slot)
                GamepadInstance().Slot(slot) = Gamepad::Words{};
            Gamepad::Words& words = GamepadInstance().Slot(4);
            words.hold = words.trigger = words.repeat = buttons;
            script->Run();
            for (auto& peer : peers)
                peer->Frame();
        };
    }
    void Settle(int limit = 300) {
        for (int i = 0; i < limit; ++i) {
            bool busy = !script->Empty();
            for (auto& peer : peers)
                busy |= !peer->script->Empty();
            if (!busy) return;
            GameHarness::Frame();
        }
    }
    bool RunUntil(const std::function<bool()>& done, int budget, const std::string& what) {
        return TestSupport::FrameWatchdog().RunUntil(done, budget, what) ||
               (ADD_FAILURE() << Report(), false);
    }
    std::string Report() const {
        std::string text = "setup stack:";
        auto& stack = host->Go().GetCoroutines();
        for (std::size_t i = 0; i < stack.Size(); ++i) {
            const auto& co = *stack.At(i);
            text += std::string(" ") + typeid(co).name() + "@" + std::to_string(co.GetResumePoint());
        }
        return text;
    }

    // The presses of this frame: yes (or the set answer) to every question, on through every key
    // wait, the group kind in the group menu, and the room's press once when it waits.
    std::uint32_t Press() {
        if (!host) return 0;
        for (const TextID id : {kRefused, kSomeSeats, kAllSeats, kDisband})
            if (Showing(id) && (seen.empty() || seen.back() != id)) seen.push_back(id);
        for (const TextID id : {kCreated, kPreparing, kAdvantageNote, kAdvantageQuestion})
            if (Showing(id)) shown.insert(id);
        if (Milestone3::OpenQuestion() >= 0) {
            return Milestone3::Answer(answer);
        }
        if (Milestone3::AtKeyWait()) return kDecide;
        if (const auto menu = Top<MgrSel>(); kind >= 0 && menu && menu->IsChoosing())
            return menu->Cursor() == kind ? kDecide : kDown;
        if (const auto rules = Top<TitleGo::HiddenTaste>(); rules && rules->IsChoosing() && rulesPress) {
            const std::uint32_t press = rulesPress;
            rulesPress = 0;
            return press;
        }
        if (const auto room = Top<MgrWait>(); room && room->IsWaitingForInput() && roomPress) {
            const std::uint32_t press = roomPress;
            roomPress = 0;
            return press;
        }
        return 0;
    }
    template <class T> std::shared_ptr<T> Top() const {
        auto& stack = host->Go().GetCoroutines();
        return stack.Empty() ? nullptr : std::dynamic_pointer_cast<T>(stack.Top());
    }

    NetTest::OnlinePeer& AddPeer(const std::string& name) {
        auto peer = std::make_unique<NetTest::OnlinePeer>();
        peer->service = std::shared_ptr<net::STEAM::Service>(hub.Connect(name));
        peer->matching = std::make_unique<net::STEAM::Matching>(peer->service);
        peer->qx = std::make_unique<net::QXMatching>(*peer->matching, peer->game);
        peer->pad = std::make_unique<net::SyncGamepad>(*peer->qx);
        peer->qx->SetCurrentMain(peer->script);
        peers.push_back(std::move(peer));
        NetTest::OnlinePeer& made = *peers.back();
        made.qx->Open(made.script, net::QXMatching::Type::Type0);
        Settle();
        return made;
    }
    // The peer finds the one group and enters it.
    bool Enter(NetTest::OnlinePeer& peer) {
        peer.qx->SearchGroup(peer.script, &kSearch);
        Settle();
        const auto rooms = peer.qx->GetFoundGroups();
        if (!rooms || rooms->GetCount() != 1)
            return (ADD_FAILURE() << "groups found: " << (rooms ? rooms->GetCount() : -1)), false;
        peer.qx->EnterGroup(peer.script, rooms->GetItem(0), "");
        Settle();
        if (!peer.qx->IsInGroup()) ADD_FAILURE() << "enter result " << peer.qx->GetEnterResult();
        return peer.qx->IsInGroup();
    }
    // The peer's seat record to the host (its own player on its keyboard), or any bytes.
    void Introduce(NetTest::OnlinePeer& peer, const std::string& name) {
        Title::ChildEnter record;
        record.plate.SetName(name);
        record.plate.number = 0;
        record.plate.padSlot = 4;
        record.plate.padKind = 70;
        record.plate.memberId = peer.Id();
        record.plate.accountId = peer.Id();
        record.plate.terminalId.fill(static_cast<std::uint8_t>(peer.Id()));
        record.record.nCrime = 7;
        std::array<std::uint8_t, Title::ChildEnter::kSize> bytes{};
        Title::Encode(record, bytes);
        SendToHost(peer, bytes);
    }
    void SendToHost(NetTest::OnlinePeer& peer, std::span<const std::uint8_t> bytes) {
        peer.qx->SendDataTo(peer.script, peer.qx->GetOwnerMember()->GetAccountId(), Title::ChildEnter::kKind,
                            bytes.data(), std::uint32_t(bytes.size()));
        Settle();
    }
    bool Join(NetTest::OnlinePeer& peer, const std::string& name) {
        if (!Enter(peer)) return false;
        Introduce(peer, name);
        return true;
    }

    // The flow with its level, count, saved-player, pad and later screens scripted; the host's
    // local players sit in the first seats, its computer players after them.
    void StartFlow(const Composition& composition) {
        chosen = composition;
        scopes.emplace_back(std::make_shared<ScopeSet>(*this));
        flow = MakeGroup::Create();
        host->Go().GetCoroutines().Start(flow);
    }
    bool InRoom() {
        return RunUntil([this] { return Top<MgrWait>() && Top<MgrWait>()->IsWaitingForInput(); }, 3000,
                        "the host's waiting room");
    }
    // Presses a room button once and runs until the room takes it.
    void RoomPress(std::uint32_t press) {
        roomPress = press;
        RunUntil([this] { return roomPress == 0; }, 400, "the room to take the press");
    }
    std::shared_ptr<MgrWait> Room() const {
        auto& stack = host->Go().GetCoroutines();
        for (std::size_t i = 0; i < stack.Size(); ++i)
            if (auto room = std::dynamic_pointer_cast<MgrWait>(stack.At(i))) return room;
        return nullptr;
    }
    bool FlowEnded() const { return flow && flow->GetResumePoint() == QXFramework::Behaviour::Co::kFinished; }

    struct ScopeSet {
        explicit ScopeSet(GroupSetupHost& test)
            : level(Title::SetupScreens::startLevel, [](TitleGo&) {}),
              levelResult(Title::SetupScreens::levelResult, [] { return kLevel; }),
              count(Title::SetupScreens::startCount, [](TitleGo&) {}),
              countResult(Title::SetupScreens::countResult, [&test] { return test.chosen; }),
              names(Title::SetupScreens::makeSplSel,
                    [](Flow& f) -> std::shared_ptr<QXFramework::Behaviour::Co> {
                        const int local = f.FirstRemoteSeat();
                        int computer = Flow::kFirstComputer;
                        for (int i = 0; i < Flow::kSeats; ++i) {
                            PlayerPlate& plate = f.entries[std::size_t(i)];
                            plate = PlayerPlate{};
                            if (i >= local) continue;
                            plate.number = i < f.localHumans ? i : computer++;
                            if (plate.IsComputer()) continue;
                            f.savedPlayers[std::size_t(i)].SetName(kHostNames[std::size_t(i)]);
                            plate.SetName(kHostNames[std::size_t(i)]);
                        }
                        f.filledCount = local;
                        return nullptr;
                    }),
              namesResult(Title::SetupScreens::splSelResult, [] { return 0; }),
              order(Title::SetupScreens::makeSplTrn, [](Flow&) { return nullptr; }),
              characters(Title::SetupScreens::makeChrSel, [](Flow&) { return nullptr; }),
              computers(Title::SetupScreens::makeComSel, [](Flow&) { return nullptr; }),
              check(Title::SetupScreens::makeSttChk, [](Flow&) { return nullptr; }),
              slot(MakeGroup::chooseSlot, [](QXFramework::Behaviour&) { return false; }),
              slotResult(MakeGroup::slotResult, [] { return kSlot; }),
              pads(MakeGroup::assignPads, [](QXFramework::Behaviour&) { return false; }) {}
        Game::Maker<void(TitleGo&)>::Scope level;
        Game::Maker<int()>::Scope levelResult;
        Game::Maker<void(TitleGo&)>::Scope count;
        Game::Maker<Composition()>::Scope countResult;
        Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(Flow&)>::Scope names;
        Game::Maker<int()>::Scope namesResult;
        Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(Flow&)>::Scope order, characters, computers,
            check;
        Game::Maker<bool(QXFramework::Behaviour&)>::Scope slot;
        Game::Maker<int()>::Scope slotResult;
        Game::Maker<bool(QXFramework::Behaviour&)>::Scope pads;
    };

    TitleFlowTest::HostMode* host = nullptr;
    net::STEAM::LocalHub hub;
    std::vector<std::unique_ptr<NetTest::OnlinePeer>> peers;
    std::shared_ptr<net::CoroutineStack> script = std::make_shared<net::CoroutineStack>();
    std::shared_ptr<MakeGroup> flow;
    std::vector<std::shared_ptr<ScopeSet>> scopes;
    Composition chosen = kThreeMachines;
    int kind = MgrSel::kOpen;
    int answer = 0;
    std::uint32_t roomPress = 0;
    std::uint32_t rulesPress = 0;
    std::vector<TextID> seen;
    std::set<TextID> shown;
    TestSupport::ScopedValue<int> m_playMode{TitleGo::s_playMode, TitleGo::s_playMode};
    // Messages typed at once.
    TestSupport::ScopedValue<GameWork::Est::Speed> m_speed{GameWork::Est::GetInstance().m_msgSpeed,
                                                           GameWork::Est::Speed(3)};

private:
    int m_frame = 0;
};

// ---- The group kind menu ----

// The menu opens on entry 0, wraps both ways, decides the entry under the cursor, and cancel leaves
// the kind at -1 wherever the cursor stands.
TEST_F(GroupSetupHost, GroupKindMenuWrapsAndDecides) {
    struct Case {
        std::vector<std::uint32_t> presses;
        int cursor;
        int kind;
    };
    const std::vector<Case> cases = {
        {{kDecide}, 0, MgrSel::kFriends},
        {{kUp, kDecide}, 2, MgrSel::kOpen},
        {{kDown, kDecide}, 1, MgrSel::kPassword},
        {{kDown, kDown, kDown, kDecide}, 0, MgrSel::kFriends},
        {{kUp, kCancel}, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case with " << c.presses.size() << " presses, kind " << c.kind);
        const auto menu = host->Go().StartMgrSel();
        EXPECT_EQ(MgrSel::s_result, -1);
        std::size_t next = 0;
        kind = -2; // the presses below, not the answerer
        ASSERT_TRUE(RunUntil([&] { return menu->IsChoosing(); }, 600, "the menu to take input"));
        EXPECT_EQ(menu->Cursor(), 0);
        const auto cursorAt = [&] {
            const auto object = host->Go().GetObject(MgrSel::kCursorObject);
            auto* at = dynamic_cast<QXFramework::Position*>(object.get());
            return at ? std::array<int, 2>{at->GetX(), at->GetY()} : std::array<int, 2>{0, 0};
        };
        EXPECT_EQ(cursorAt(), MgrSel::CursorPosition(0));
        while (next < c.presses.size()) {
            const std::uint32_t press = c.presses[next++];
            if (press & (kDecide | kCancel)) {
                EXPECT_EQ(cursorAt(), MgrSel::CursorPosition(c.cursor));
            }
            GameHarness::beforeFrame = [press] {
                Gamepad::Words& words = GamepadInstance().Slot(4);
                words.hold = words.trigger = words.repeat = press;
            };
            GameHarness::Frame();
            GameHarness::beforeFrame = [] { GamepadInstance().Slot(4) = Gamepad::Words{}; };
            GameHarness::Frame();
        }
        Pump();
        ASSERT_TRUE(RunUntil([&] { return menu->GetResumePoint() == QXFramework::Behaviour::Co::kFinished; },
                             100, "the menu to close"));
        EXPECT_EQ(menu->Cursor(), c.cursor);
        EXPECT_EQ(MgrSel::s_result, c.kind);
        const auto cursor = host->Go().GetObject(MgrSel::kCursorObject);
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(cursor->GetVisible(), 0) << "the cursor is hidden, not removed";
    }
}

// ---- The group made ----

// The group settings and the published group information follow the setup: the machines the
// composition needs, the attributes, the owner's name, the program's version, language,
// composition, rules, level, the friends-only flag and a new game id that is also the game's; the
// host's seats carry its member id, account and terminal. A disband goes back to the group kind
// menu with the seats as they were when the room opened, and the next group is made anew.
TEST_F(GroupSetupHost, TheGroupIsMadeFromTheSetupAndADisbandGoesBackToTheKindMenu) {
    GameWork::PevInstance().m_PlayWeek = 30;
    GameWork::PevInstance().m_online = GameWork::Pev::On;
    kind = MgrSel::kFriends;
    StartFlow(kWithGuest);
    ASSERT_TRUE(InRoom());
    EXPECT_EQ(GameWork::World().autosave, kSlot);
    EXPECT_EQ(GameWork::World().gameLevel, kLevel);

    const net::CreateRoomCondition& settings = flow->groupSettings;
    EXPECT_EQ(settings.gameMode, 0u);
    EXPECT_EQ(settings.participantMax, 3) << "the host and the two machines of the remote seats";
    EXPECT_EQ(settings.participantMin, 2);
    EXPECT_EQ(settings.attributes, (std::vector<std::uint32_t>{1, 1, 0, kLevel, 401}));
    EXPECT_EQ(settings.hasPassword, 0);
    EXPECT_TRUE(settings.password.empty());
    EXPECT_EQ(settings.visibility, 0);

    const Title::GroupInfo& info = flow->groupInfo;
    EXPECT_EQ(info.Name(), "Bartholomew Featherstonehaug") << "the first human here, cut to the name field";
    EXPECT_EQ(info.Version(), TitleGo::s_versionCode);
    EXPECT_TRUE(info.IsSameProgram(TitleGo::s_versionCode, ProgramDataDigest))
        << "the data digest goes with the version";
    EXPECT_EQ(info.language, CurrentLanguage);
    EXPECT_EQ(info.compositionIndex, 6);
    EXPECT_EQ(info.playWeek, 30);
    EXPECT_EQ(info.online, 1);
    EXPECT_EQ(info.level, kLevel);
    EXPECT_EQ(info.friendsOnly, 1);
    EXPECT_EQ(info.accountIds, (std::array<std::uint64_t, 4>{}));
    EXPECT_NE(info.gameId, Title::TerminalId{});
    EXPECT_TRUE(std::equal(info.gameId.begin(), info.gameId.end(), std::begin(GameWork::World().uuid)));
    std::array<std::uint8_t, Title::GroupInfo::kSize> bytes{};
    Title::Encode(info, bytes);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), settings.binData.begin(), settings.binData.end()));

    // What a machine looking for groups finds is that record.
    NetTest::OnlinePeer& peer = AddPeer("finder");
    peer.qx->SearchGroup(peer.script, &kSearch);
    Settle();
    const auto rooms = peer.qx->GetFoundGroups();
    ASSERT_TRUE(rooms && rooms->GetCount() == 1);
    EXPECT_EQ(peer.qx->ReadGroupInfo(rooms->GetItem(0)), bytes);

    const std::uint64_t self = Qx().GetSelfMember()->GetAccountId();
    Title::TerminalId own{};
    std::copy(std::begin(GameWork::World().nTId), std::end(GameWork::World().nTId), own.begin());
    EXPECT_NE(own, Title::TerminalId{});
    EXPECT_TRUE(std::equal(own.begin(), own.end(), std::begin(GameWork::World().nHId)));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(flow->entries[std::size_t(i)].memberId, self);
        EXPECT_EQ(flow->entries[std::size_t(i)].terminalId, own);
        EXPECT_EQ(flow->entries[std::size_t(i)].guest, i == 0 ? 0 : 1);
    }
    EXPECT_EQ(flow->filledCount, 2);

    // Disbanded, the group is left and the group kind menu comes back.
    const Title::TerminalId firstGame = info.gameId;
    kind = -2;
    RoomPress(kCancel);
    ASSERT_TRUE(RunUntil([&] { return Top<MgrSel>() && Top<MgrSel>()->IsChoosing(); }, 1200,
                         "the group kind menu again"));
    EXPECT_NE(std::find(seen.begin(), seen.end(), kDisband), seen.end());
    EXPECT_EQ(MgrWait::s_result, -1);
    EXPECT_FALSE(Qx().IsInGroup());

    // An open group this time: a member joins, and a disband leaves the seats as the room found them.
    kind = MgrSel::kOpen;
    ASSERT_TRUE(InRoom());
    EXPECT_EQ(flow->groupInfo.friendsOnly, 0);
    EXPECT_EQ(flow->groupSettings.attributes[1], 0u);
    EXPECT_NE(flow->groupInfo.gameId, firstGame) << "every group is a new game";
    const auto before = flow->entries;
    NetTest::OnlinePeer& member = AddPeer("member");
    ASSERT_TRUE(Join(member, "Member"));
    ASSERT_TRUE(RunUntil([&] { return flow->filledCount == 3; }, 300, "the member seated"));
    kind = -2;
    RoomPress(kCancel);
    ASSERT_TRUE(RunUntil([&] { return Top<MgrSel>() && Top<MgrSel>()->IsChoosing(); }, 1200,
                         "the group kind menu again"));
    EXPECT_EQ(flow->filledCount, 2);
    EXPECT_EQ(flow->entries, before);
}

// ---- A password group ----

// The entry screen as a player leaves it: first without a password, then with one typed in
// full-width characters.
class TypedPassword : public Game::CoPassIn {
public:
    static inline std::vector<std::string> typed;
    explicit TypedPassword(std::string initial) : CoPassIn(std::move(initial)) {}
    bool operator()(QXFramework::Behaviour::Ptr) override {
        const std::string next = typed.empty() ? std::string() : typed.front();
        if (!typed.empty()) typed.erase(typed.begin());
        AcceptedPassword = next;
        Result = next.empty() ? -1 : 1;
        m_resume = kFinished;
        return false;
    }
};

// A password left empty asks whether to try again; the typed password goes to the lobby only: the
// group settings carry it, the published record does not, the room shows it masked, the entry's
// strings are cleared once the group is made, and only a member who knows it gets in.
TEST_F(GroupSetupHost, APasswordGroupKeepsItsPasswordToTheLobby) {
    TypedPassword::typed = {"", "\xEF\xBC\xA1\xEF\xBC\xA2\xEF\xBC\x91"}; // "", then full-width A B 1
    Game::Maker<std::shared_ptr<Game::CoPassIn>(const std::string&)>::Scope entry(
        Game::CoPassIn::Factory,
        [](const std::string& initial) { return std::make_shared<TypedPassword>(initial); });
    kind = MgrSel::kPassword;
    StartFlow(kThreeMachines);
    ASSERT_TRUE(InRoom());
    EXPECT_TRUE(TypedPassword::typed.empty()) << "asked again after the empty entry";
    EXPECT_EQ(flow->groupSettings.hasPassword, 1);
    EXPECT_EQ(std::string(std::string_view(flow->groupSettings.password)), "AB1");
    const std::string published(flow->groupSettings.binData.begin(), flow->groupSettings.binData.end());
    EXPECT_EQ(published.find("AB1"), std::string::npos);
    EXPECT_TRUE(Game::CoPassIn::AcceptedPassword.empty());
    EXPECT_TRUE(Game::CoPassIn::EditedPassword.empty());
    EXPECT_TRUE(Game::CoPassIn::InitialPassword.empty());
    EXPECT_TRUE(RunUntil([] { return Showing(2877); }, 60, "the password group's waiting message"));
    const auto room = Room();
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->PasswordLine(), nullptr);
    EXPECT_EQ(MgrWait::Masked("AB1"), "***");
    EXPECT_EQ(MgrWait::Masked("\xEF\xBC\xA1\xEF\xBC\xA2"), "**") << "one mark per character";
    EXPECT_NE(host->Go().GetObject(MgrWait::kLock), nullptr);

    NetTest::OnlinePeer& peer = AddPeer("guess");
    peer.qx->SearchGroup(peer.script, &kSearch);
    Settle();
    const auto rooms = peer.qx->GetFoundGroups();
    ASSERT_TRUE(rooms && rooms->GetCount() == 1);
    peer.qx->EnterGroup(peer.script, rooms->GetItem(0), "AB2");
    Settle();
    EXPECT_EQ(peer.qx->GetEnterResult(), -4);
    EXPECT_FALSE(peer.qx->IsInGroup());
    peer.qx->EnterGroup(peer.script, rooms->GetItem(0), "AB1");
    Settle();
    EXPECT_TRUE(peer.qx->IsInGroup());
}

// ---- The host's room and the start ----

// The start is refused while no member of another machine has joined; with one member of the two
// the host is asked whether to begin without the other; then the room prepares for at least 60
// frames, closes the group to newcomers and sends the start record with the game id; the missing
// seat becomes a computer player with the next number, and the member takes the table, the rules
// and the barriers with the host.
TEST_F(GroupSetupHost, TheStartWaitsForAMemberAndSeatsTheMissingOneAsAComputer) {
    StartFlow(kThreeMachines);
    ASSERT_TRUE(InRoom());
    const auto room = Room();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->StartHintStyle(), MgrWait::kStartRefused);

    RoomPress(kStart);
    ASSERT_TRUE(RunUntil([&] { return room->IsWaitingForInput() && !seen.empty(); }, 600, "the refusal"));
    EXPECT_EQ(seen, (std::vector<TextID>{kRefused}));
    EXPECT_EQ(MgrWait::s_result, -1);

    NetTest::OnlinePeer& peer = AddPeer("member");
    MemberSide member(peer);
    ASSERT_TRUE(Join(peer, "Member"));
    ASSERT_TRUE(
        RunUntil([&] { return flow->filledCount == 3 && room->StartHintStyle() == MgrWait::kStartReady; },
                 600, "the member seated"));
    EXPECT_EQ(flow->entries[2].memberId, peer.Id());
    EXPECT_EQ(flow->entries[2].Name(), "Member");
    EXPECT_EQ(flow->shownEntries[2].Name(), "Member") << "the plates show the member";

    member.Play();
    RoomPress(kStart);
    ASSERT_TRUE(RunUntil([&] { return FlowEnded(); }, 3000, "the game to start"));
    EXPECT_EQ(seen, (std::vector<TextID>{kRefused, kSomeSeats}));
    EXPECT_TRUE(shown.count(kCreated)) << "the group made";
    EXPECT_TRUE(shown.count(kPreparing)) << "the start prepared";
    EXPECT_EQ(MgrWait::s_result, 0);
    EXPECT_EQ(MakeGroup::s_result, 0);
    EXPECT_GE(room->PreparedFrames(), MgrWait::kPrepareFrames);

    ASSERT_TRUE(member.start);
    EXPECT_TRUE(std::equal(member.start->gameId.begin(), member.start->gameId.end(),
                           std::begin(GameWork::World().uuid)));
    EXPECT_EQ(member.start->gameId, flow->groupInfo.gameId);
    EXPECT_EQ(Title::MachineCount, 2);

    // The missing seat: a computer player numbered after the host's, at the host's machine.
    const PlayerPlate& seat = flow->entries[3];
    EXPECT_TRUE(seat.IsComputer());
    EXPECT_EQ(seat.number, 17);
    EXPECT_EQ(seat.memberId, 0u);
    EXPECT_EQ(seat.padSlot, -1);
    EXPECT_EQ(flow->humans, 2);
    EXPECT_EQ(flow->filledCount, 4);
    ASSERT_TRUE(RunUntil([&] { return peer.script->Empty(); }, 600, "the member's side to end"));
    EXPECT_EQ(member.barriers, 5);
    ASSERT_GT(member.tables.size(), member.tablesAtStart);
    EXPECT_EQ(member.tables.back().plates, flow->entries) << "the table after the start seats the computer";
    EXPECT_EQ(member.tables.back().humans, 2);

    // The group is closed to newcomers.
    NetTest::OnlinePeer& late = AddPeer("late");
    late.qx->SearchGroup(late.script, &kSearch);
    Settle();
    const auto rooms = late.qx->GetFoundGroups();
    if (rooms && rooms->GetCount() == 1) {
        late.qx->EnterGroup(late.script, rooms->GetItem(0), "");
        Settle();
    }
    EXPECT_FALSE(late.qx->IsInGroup());
}

// A second game in one process: a group set up to its start and left, the game shut down and
// started again, and then a game on this machine, whose players' pads are on this machine's
// controllers, passes its final check to the board. Nothing of the group's setup holds it up (the
// watch over the pads that the group's setup switched on ends with the game).
TEST_F(GroupSetupHost, ALocalGameAfterAGroupSetupInTheSameProcessReachesTheBoard) {
    StartFlow(kThreeMachines);
    ASSERT_TRUE(InRoom());
    NetTest::OnlinePeer& peer = AddPeer("member");
    MemberSide member(peer);
    ASSERT_TRUE(Join(peer, "Member"));
    ASSERT_TRUE(RunUntil([&] { return flow->filledCount == 3; }, 600, "the member seated"));
    member.Play();
    RoomPress(kStart);
    ASSERT_TRUE(RunUntil([&] { return FlowEnded(); }, 3000, "the group's game to start"));
    ASSERT_EQ(MakeGroup::s_result, 0);
    // Back to the title: the group is left and the game ends.
    host->Go().GetCoroutines().Clear();
    flow.reset();
    scopes.clear();
    script->Clear();
    Qx().LeaveGroup(script);
    Settle();
    ASSERT_FALSE(Qx().IsInGroup());
    GameHarness::beforeFrame = nullptr;
    TestSupport::StopGame();
    ASSERT_TRUE(TestSupport::StartGame());
    host = TitleFlowTest::EnterHost();
    ASSERT_NE(host, nullptr);

    // The local game: two humans on controllers 0 and 1 and a computer player.
    TitleGo::s_playMode = 0;
    TestSupport::BoardRecord board;
    board.Human(0, 0).Human(1, 1).Computer(2, GameWork::PlayerParam::ComType::Normal, 2);
    TestSupport::BoardRecord::Scope record(board);
    auto local = TitleGo::StartStand::Create();
    local->players = 3;
    for (int i = 0; i < 3; ++i) {
        PlayerPlate& plate = local->entries[std::size_t(i)];
        plate = PlayerPlate{};
        plate.number = i < 2 ? i : PlayerPlate::kFirstComputer;
        plate.padSlot = i < 2 ? i : -1;
    }
    auto check = Title::SetupScreens::makeSttChk(*local);
    ASSERT_NE(check, nullptr);
    GameHarness::beforeFrame = [frame = 0]() mutable {
        const std::uint32_t buttons = frame++ % 2 == 0 ? kDecide : 0;
        for (int slot = 0; slot < 5; ++slot) {
            Gamepad::Words& words = GamepadInstance().Slot(slot);
            words.hold = words.trigger = words.repeat = buttons;
        }
    };
    host->Go().GetCoroutines().Start(check);
    ASSERT_TRUE(RunUntil([&] { return check->GetResumePoint() == QXFramework::Behaviour::Co::kFinished; },
                         1200, "the final check"));
    GameHarness::beforeFrame = nullptr;
    auto scene = TestSupport::BoardScene::Idle();
    Game::Maker<QXFramework::Behaviour::Ptr()>::Scope first(
        Game::GameMain::firstBehaviour, [scene]() -> QXFramework::Behaviour::Ptr { return scene; });
    ChangeModeToGameMain(0);
    EXPECT_TRUE(RunUntil([] { return Game::GameMain::Current() != nullptr; }, 200, "the board"));
    // The players keep their controllers: none was taken for lost (the test process has none
    // connected, so a watch left on would move both to the keyboard and show its notices).
    EXPECT_EQ(GameWork::GetPlayerParam(0).pad_slot, 0);
    EXPECT_EQ(GameWork::GetPlayerParam(1).pad_slot, 1);
    EXPECT_EQ(PadLostFlags & 0xF00u, 0u);
    host = nullptr;
    ASSERT_TRUE(TestSupport::EnterTitleMode([] { return !Game::GameMain::Current(); }));
}

// A member that leaves while the start is prepared sends the host back to the room, with the group
// still open to newcomers.
TEST_F(GroupSetupHost, AMemberLeavingWhileTheStartIsPreparedReopensTheRoom) {
    StartFlow(kThreeMachines);
    ASSERT_TRUE(InRoom());
    NetTest::OnlinePeer& peer = AddPeer("member");
    ASSERT_TRUE(Join(peer, "Member"));
    ASSERT_TRUE(RunUntil([&] { return flow->filledCount == 3 && !flow->parentMemberInFlight; }, 300,
                         "the member seated"));
    const auto room = Room();
    RoomPress(kStart);
    ASSERT_TRUE(RunUntil([&] { return room->PreparedFrames() > 0; }, 300, "the start prepared"));
    peer.qx->LeaveGroup(peer.script);
    ASSERT_TRUE(
        RunUntil([&] { return room->IsWaitingForInput() && flow->filledCount == 2; }, 600, "the room again"));
    EXPECT_GE(room->PreparedFrames(), MgrWait::kPrepareFrames);
    EXPECT_FALSE(FlowEnded());
    EXPECT_TRUE(Qx().IsInGroup());
    ASSERT_TRUE(RunUntil([&] { return room->StartHintStyle() == MgrWait::kStartRefused; }, 300,
                         "the start hint refreshed"));
    NetTest::OnlinePeer& next = AddPeer("next");
    ASSERT_TRUE(Join(next, "Next"));
    ASSERT_TRUE(RunUntil([&] { return flow->filledCount == 3; }, 300, "a newcomer seated"));
    EXPECT_EQ(flow->entries[2].memberId, next.Id());
}

// With every seat taken the question is the other one, and every member's machine is counted.
TEST_F(GroupSetupHost, AFullGroupAsksToBeginWithTheseMembers) {
    StartFlow(kThreeMachines);
    ASSERT_TRUE(InRoom());
    NetTest::OnlinePeer& first = AddPeer("first");
    NetTest::OnlinePeer& second = AddPeer("second");
    MemberSide one(first), two(second);
    ASSERT_TRUE(Join(first, "First"));
    ASSERT_TRUE(Join(second, "Second"));
    ASSERT_TRUE(
        RunUntil([&] { return flow->filledCount == 4 && Room()->StartHintStyle() == MgrWait::kStartFull; },
                 600, "both seated"));
    one.Play();
    two.Play();
    RoomPress(kStart);
    ASSERT_TRUE(RunUntil([&] { return FlowEnded(); }, 3000, "the game to start"));
    EXPECT_EQ(seen, (std::vector<TextID>{kAllSeats}));
    EXPECT_EQ(Title::MachineCount, 3);
    EXPECT_EQ(flow->humans, 3);
    EXPECT_EQ(flow->entries[2].memberId, first.Id());
    EXPECT_EQ(flow->entries[3].memberId, second.Id());
}

// ---- The plates ----

// The room's plates: the level by name, the host's seat and computer player made once, a member's
// plate rebuilt when it joins, a free seat recruiting; computer players show their number and
// mark, a keyboard player no pad number; a group without a password shows no password line.
// The room's three hints come one after the other: the start hint, the secret hint, then the
// advantage hint.
TEST_F(GroupSetupHost, TheHintsOpenStartFirstThenSecretThenAdvantage) {
    StartFlow(kThreeMachines);
    std::vector<int> order;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (int w : {MgrWait::kHandiWindow, MgrWait::kTasteWindow, MgrWait::kStartWindow})
                if (QXFramework::Main::GetWindow(w) &&
                    std::find(order.begin(), order.end(), w) == order.end())
                    order.push_back(w);
            return Top<MgrWait>() && Top<MgrWait>()->IsWaitingForInput();
        },
        3000, "the host's waiting room"));
    EXPECT_EQ(order, (std::vector<int>{MgrWait::kStartWindow, MgrWait::kTasteWindow, MgrWait::kHandiWindow}));
}

TEST_F(GroupSetupHost, ThePlatesShowEverySeat) {
    StartFlow(kThreeMachines);
    ASSERT_TRUE(InRoom());
    NetTest::OnlinePeer& peer = AddPeer("member");
    ASSERT_TRUE(Join(peer, "Member"));
    ASSERT_TRUE(
        RunUntil([&] { return flow->shownEntries[2].Name() == "Member"; }, 300, "the member's plate"));
    for (int i = 0; i < 40; ++i)
        GameHarness::Frame();
    // The first text item of a window and its argument values.
    const auto item = [](int window) {
        std::vector<std::string> values;
        const auto various = QXFramework::Behaviour::GetVariousWindow(window);
        if (!various || various->GetTexts().empty()) return values;
        for (const auto& arg : various->GetTexts().front().text->GetArgs())
            values.push_back(arg.value);
        return values;
    };
    EXPECT_EQ(item(MgrWait::kLevelWindow), (std::vector<std::string>{GetText(4117 + kLevel)}));
    // The level's name is read with its markup: the plate shows no "\p" before it.
    const auto level = QXFramework::Behaviour::GetVariousWindow(MgrWait::kLevelWindow);
    ASSERT_TRUE(level && !level->GetTexts().empty());
    EXPECT_EQ(TestSupport::ShownCharacters(level->GetTexts().front().text.get()), "AToughAdventure:Advanced");
    EXPECT_EQ(item(MgrWait::kFirstNameWindow + 0),
              (std::vector<std::string>{"Bartholomew Featherstonehaugh"}));
    EXPECT_EQ(item(MgrWait::kFirstNameWindow + 1), (std::vector<std::string>{"1"}))
        << "computer player number 16 - 15";
    EXPECT_EQ(item(MgrWait::kFirstNameWindow + 2), (std::vector<std::string>{"Member"}));
    const auto various = QXFramework::Behaviour::GetVariousWindow(MgrWait::kFirstNameWindow + 3);
    ASSERT_TRUE(various && various->GetTexts().size() == 1);
    EXPECT_EQ(various->GetTexts().front().text->GetArgs().size(), 0u) << "the free seat recruits";
    auto& go = host->Go();
    EXPECT_NE(go.GetObject(MgrWait::kFirstPadNumber + 1), nullptr) << "the computer mark";
    EXPECT_EQ(go.GetObject(MgrWait::kFirstPadNumber + 2), nullptr) << "no pad number for the keyboard";
    EXPECT_NE(go.GetObject(MgrWait::kFirstPadGlyph + 2), nullptr);
    const auto& movers = Room()->Movers();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(movers[std::size_t(i)].IsMoving());
        EXPECT_EQ(movers[std::size_t(i)].toX, 73 * i - 112);
        EXPECT_EQ(movers[std::size_t(i)].toY, 8);
        EXPECT_EQ(movers[std::size_t(i + 4)].toY, -14);
    }
    EXPECT_EQ(Room()->PasswordLine(), nullptr);
    EXPECT_EQ(go.GetObject(MgrWait::kLock), nullptr);
    EXPECT_NE(Room()->RulesLine(), nullptr);
    // Every text stays inside its plate ("Recruiting...", the member's name), narrowed where it is
    // wider; only the host's name of 29 characters, longer than any name entry gives, is too long
    // even at a quarter of its width.
    GameHarness::Frame();
    for (const String::TextLayoutReport::Fault& fault : String::TextLayoutReport::Faults())
        EXPECT_EQ(fault.text.rfind("Bartholomew", 0), 0u) << String::TextLayoutReport::Describe();
}

// The waiting room on the renderer (llvmpipe), as the host sees it: the level's name is written on
// its light plate in the label style, dark letters that read on it; each plate's name and state
// in its own style. The frame goes to build/setup-frames/host-waiting-room.png.
class GroupSetupHostOnScreen : public GroupSetupHost {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }
};

TEST_F(GroupSetupHostOnScreen, TheLevelsNameReadsDarkOnItsPlateAndEachPlateTextHasItsStyle) {
    StartFlow(kThreeMachines);
    ASSERT_TRUE(InRoom());
    for (int i = 0; i < 40; ++i)
        GameHarness::Frame();
    std::vector<std::uint8_t> frame;
    Kernel::Graphics::Size size{};
    Kernel::Graphics::DrawNextFrame();
    Kernel::Graphics::CaptureNextPresent(&frame, &size);
    GameHarness::Frame();
    ASSERT_EQ(frame.size(), std::size_t{1280} * 720 * 4);
    const std::filesystem::path folder = std::filesystem::path(MASU_BUILD_DIR) / "setup-frames";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(TestSupport::WritePng(folder / "host-waiting-room.png", frame, size.width, size.height));
    // The level plate's window stands at (232, 132), 528 x 48: its letters are the dark pixels on
    // the plate.
    int dark = 0;
    for (int y = 134; y < 178; ++y)
        for (int x = 240; x < 752; ++x) {
            const std::uint8_t* p = &frame[(std::size_t(y) * 1280 + std::size_t(x)) * 4];
            dark += p[0] + p[1] + p[2] < 3 * 80 ? 1 : 0;
        }
    EXPECT_GT(dark, 300) << "the level's name is not written dark on its plate";
    // Each text item stands where its markup puts it, in its style: the level's label style, the
    // composition's, the names' and the states'.
    const auto first = [](int window) -> const QXFramework::VariousWindow::ItemString* {
        const auto various = QXFramework::Behaviour::GetVariousWindow(window);
        return various && !various->GetTexts().empty() ? &various->GetTexts().front() : nullptr;
    };
    struct Styled {
        int window, colour;
    };
    for (const Styled& s : {Styled{MgrWait::kLevelWindow, 14}, Styled{MgrWait::kTypeWindow, 11},
                            Styled{MgrWait::kFirstNameWindow, 12}, Styled{MgrWait::kFirstStatusWindow, 2}}) {
        SCOPED_TRACE(s.window);
        const auto* item = first(s.window);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->x, 0.0f);
        EXPECT_EQ(item->y, 0.0f);
        EXPECT_EQ(item->text->GetDrawMode(), s.colour == 14 ? 2 : 1);
        EXPECT_EQ(item->text->GetColor() & 0xFFFFFF, String::CStringBase::ColorWord(s.colour, 0) & 0xFFFFFF);
    }
}

// ---- Members arriving and leaving ----

// A member's record is taken once: a second copy and a damaged record seat nobody; a member that
// leaves takes its plate along, the later plates move up, and the table goes out again.
TEST_F(GroupSetupHost, JoinersAreSeatedOnceAndALeaverIsCompacted) {
    StartFlow(kThreeMachines);
    ASSERT_TRUE(InRoom());
    NetTest::OnlinePeer& a = AddPeer("a");
    NetTest::OnlinePeer& b = AddPeer("b");
    ASSERT_TRUE(Join(a, "Ann"));
    Introduce(a, "Ann again");
    ASSERT_TRUE(RunUntil([&] { return flow->filledCount == 3; }, 300, "Ann seated"));
    for (int i = 0; i < 30; ++i)
        GameHarness::Frame();
    EXPECT_EQ(flow->filledCount, 3);
    EXPECT_EQ(flow->entries[2].Name(), "Ann");
    EXPECT_EQ(flow->entries[3], PlayerPlate{});

    ASSERT_TRUE(Enter(b));
    const std::array<std::uint8_t, 40> damaged{};
    SendToHost(b, damaged);
    for (int i = 0; i < 30; ++i)
        GameHarness::Frame();
    EXPECT_EQ(flow->filledCount, 3) << "a damaged record seats nobody";
    Introduce(b, "Bob");
    ASSERT_TRUE(RunUntil([&] { return flow->filledCount == 4; }, 300, "Bob seated"));
    EXPECT_EQ(flow->entries[3].Name(), "Bob");
    EXPECT_EQ(flow->entries[3].memberId, b.Id()) << "the seat is the sender's, whatever the record claims";

    MemberSide bob(b);
    bob.Collect();
    bob.tables.clear();
    a.qx->LeaveGroup(a.script);
    Settle();
    ASSERT_TRUE(RunUntil([&] { return flow->filledCount == 3; }, 300, "Ann's plate removed"));
    EXPECT_EQ(flow->entries[2].Name(), "Bob");
    EXPECT_EQ(flow->entries[3], PlayerPlate{});
    ASSERT_TRUE(RunUntil(
        [&] {
            bob.Collect();
            return !bob.tables.empty() && bob.tables.back().filledCount == 3;
        },
        300, "the table sent again"));
    EXPECT_EQ(bob.tables.back().plates, flow->entries);
    ASSERT_TRUE(RunUntil([&] { return flow->shownEntries[2].Name() == "Bob"; }, 300, "the plates redrawn"));
}

// ---- The rules from the room ----

// Free advantage changes the rules only when the answer differs from them, and only a change goes
// out to the members with a new rules line; the secret rules send the rules only when confirmed,
// and the room is shown again after them.
TEST_F(GroupSetupHost, TheRulesGoOutOnlyWhenTheyChange) {
    StartFlow(kThreeMachines);
    ASSERT_TRUE(InRoom());
    NetTest::OnlinePeer& peer = AddPeer("member");
    ASSERT_TRUE(Join(peer, "Member"));
    ASSERT_TRUE(RunUntil([&] { return flow->filledCount == 3 && !flow->parentTasteInFlight; }, 300,
                         "the member seated"));
    const auto tastes = [&] {
        int count = 0;
        while (peer.qx->TakeReceivedData(Title::ParentTaste::kKind))
            ++count;
        return count;
    };
    const auto settle = [&] {
        for (int i = 0; i < 30; ++i)
            GameHarness::Frame();
        return RunUntil([&] { return Room()->IsWaitingForInput() && !flow->parentTasteInFlight; }, 300,
                        "the room again");
    };
    ASSERT_TRUE(settle());
    tastes();
    const auto room = Room();

    struct Case {
        GameWork::Pev::SW before;
        int answer;
        GameWork::Pev::SW after;
        bool sent;
    };
    using SW = GameWork::Pev::SW;
    for (const Case& c : {Case{SW::On, 0, SW::Off, true}, Case{SW::Off, 0, SW::Off, false},
                          Case{SW::Off, 1, SW::On, true}, Case{SW::On, 1, SW::On, false}}) {
        SCOPED_TRACE(testing::Message() << "advantage rule " << int(c.before) << ", answer " << c.answer);
        GameWork::PevInstance().m_online = c.before;
        room->DispRule();
        const String::CStringBase* line = room->RulesLine();
        answer = c.answer;
        RoomPress(MgrWait::kAdvantageButton);
        ASSERT_TRUE(settle());
        EXPECT_EQ(GameWork::PevInstance().m_online, c.after);
        EXPECT_EQ(tastes(), c.sent ? 1 : 0);
        EXPECT_EQ(room->RulesLine() != line, c.sent) << "the rules line is made anew on a change";
        EXPECT_TRUE(shown.count(kAdvantageNote) && shown.count(kAdvantageQuestion))
            << "the note and the question";
        shown.clear();
    }
    answer = 0;

    for (const bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "confirmed" : "left");
        rulesPress = confirm ? kDecide : kCancel;
        RoomPress(MgrWait::kSecretButton);
        ASSERT_TRUE(RunUntil([&] { return rulesPress == 0; }, 600, "the rule settings"));
        ASSERT_TRUE(settle());
        EXPECT_EQ(TitleGo::HiddenTaste::s_result, confirm ? 1 : 0);
        EXPECT_EQ(tastes(), confirm ? 1 : 0);
        EXPECT_TRUE(QXFramework::Behaviour::IsWindowOpen(MgrWait::kFirstNameWindow + 2))
            << "the member's plate is back";
        EXPECT_NE(room->RulesLine(), nullptr);
    }
}

// ---- The host's silence limits ----

// A machine that enters and never sends its seat is no longer waited for once it has been silent
// for the limit, and the start goes on; a member that never acknowledges the start ends the setup.
TEST_F(GroupSetupHost, SilentMachinesAreNotWaitedForEndlessly) {
    StartFlow(kThreeMachines);
    ASSERT_TRUE(InRoom());
    NetTest::OnlinePeer& mute = AddPeer("mute");
    NetTest::OnlinePeer& member = AddPeer("member");
    ASSERT_TRUE(Enter(mute));
    ASSERT_TRUE(Join(member, "Member"));
    ASSERT_TRUE(RunUntil([&] { return flow->filledCount == 3; }, 300, "the member seated"));
    EXPECT_FALSE(flow->pendingIds.empty()) << "the silent machine is waited for";
    ASSERT_TRUE(RunUntil([&] { return flow->pendingIds.empty(); }, MakeGroup::kSilenceFrames + 120,
                         "the silent joiner dropped"));
    EXPECT_EQ(flow->filledCount, 3);
    // (A machine that stays in the room without a seat is the title's group watch's business: it
    // counts more machines than the game has.)
    mute.qx->LeaveGroup(mute.script);
    Settle();

    MemberSide side(member);
    side.Play(false);
    RoomPress(kStart);
    ASSERT_TRUE(RunUntil([&] { return TitleGo::s_lostInSetup != 0; }, MakeGroup::kSilenceFrames + 1200,
                         "the setup given up"));
    EXPECT_EQ(side.barriers, 1);
    EXPECT_FALSE(FlowEnded()) << "the title's group watch ends it";
}

} // namespace GroupHostTestLocal
