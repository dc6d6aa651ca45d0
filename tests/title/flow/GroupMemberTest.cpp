// Joining a group, with the running game as the member and an in-process owner over the in-process
// lobby: the refused entries and their messages, a password-gated group, the waiting room fed by the
// owner's records, the start winning over the leave question, the rules view closing when the group
// starts or breaks up, and the member giving up on a silent owner. The save slot, saved-player, pad
// and the screens after the start are scripted; the finder, the waiting room and the flow run as
// shipped.
#include "foundation/core/DataDigest.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"
#include "framework/window/VariousWindow.h"
#include "game/fileio/CoFileIO.h"
#include "game/names/CoPassIn.h"
#include "game/pads/CoPadSelect.h"
#include "game/script/CoMakers.h"
#include "net/IMember.h"
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"
#include "net/SyncWait.h"
#include "net/steam/LocalHub.h"
#include "net/steam/Matching.h"
#include "support/FrameWatchdog.h"
#include "support/GameRun.h"
#include "support/ScopedValue.h"
#include "support/ShownCharacters.h"
#include "net/OnlinePeers.h"
#include "title/SetupRecords.h"
#include "title/flow/EnterGroup.h"
#include "title/flow/SetupScreens.h"
#include "title/flow/TitleFlowHost.h"
#include "title/screens/FgpSel.h"
#include "title/screens/HiddenTaste.h"
#include "title/screens/SgrWait.h"
#include "title/screens/SplSel.h"
#include "title/shell/TitleState.h"
#include "title/shell/TitleText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

namespace GroupMemberTestLocal {

using Title::GroupInfo;
using Title::PlayerPlate;
using Title::TitleGo;
using TitleFlowTest::HostMode;
namespace Screens = Title::SetupScreens;

constexpr std::uint32_t kRight = 0x8, kDecide = 0x10, kCancel = 0x20, kSecret = 0x80;
constexpr int kKeyboard = 4;
constexpr int kSavedPlayer = 5;

// A step that ends in its first pass, after doing what done does.
class EndsAtOnce : public QXFramework::Behaviour::Co {
public:
    explicit EndsAtOnce(std::function<void()> done = nullptr) : m_done(std::move(done)) {}
    bool operator()(QXFramework::Behaviour::Ptr) override {
        if (m_done) m_done();
        m_resume = kFinished;
        return false;
    }

private:
    std::function<void()> m_done;
};

// The save screen's slot choice, ending with slot 21 chosen.
class SlotChosen : public Game::CoFileIO {
public:
    explicit SlotChosen(int mode) : CoFileIO(mode) {}
    bool operator()(QXFramework::Behaviour::Ptr) override {
        Game::FileIOResult = 1;
        Game::FileIOSlot = 21;
        m_resume = kFinished;
        return false;
    }
};

// The password entry, ending with a typed password.
class TypesPassword : public Game::CoPassIn {
public:
    TypesPassword(const std::string& initial, std::string typed) : CoPassIn(initial), m_typed(std::move(typed)) {}
    bool operator()(QXFramework::Behaviour::Ptr) override {
        AcceptedPassword = m_typed;
        Result = 1;
        m_resume = kFinished;
        return false;
    }

private:
    std::string m_typed;
};

// The owner of the group: another machine in the same lobby, which opens the group with this
// program's record and answers the member as the owner's flow does.
class Owner {
public:
    struct Options {
        bool password = false;
        bool friendsOnly = false;
        std::uint16_t limit = 4;
        // Seats a joiner and sends the table and the rules; silent otherwise.
        bool answers = true;
    };

    Owner(net::STEAM::LocalHub& hub, const Options& options) : m_options(options) {
        peer.service = std::shared_ptr<net::STEAM::Service>(hub.Connect("owner"));
        peer.matching = std::make_unique<net::STEAM::Matching>(peer.service);
        peer.qx = std::make_unique<net::QXMatching>(*peer.matching, peer.game);
        peer.pad = std::make_unique<net::SyncGamepad>(*peer.qx);
        peer.qx->SetCurrentMain(peer.script);
    }
    void Open() { peer.qx->Open(peer.script, net::QXMatching::Type::Type1); }
    void Create() {
        GroupInfo info;
        info.SetName("Hana");
        info.SetProgram(TitleGo::s_versionCode, ProgramDataDigest);
        info.language = 1;
        info.compositionIndex = 1;
        info.level = 2;
        info.friendsOnly = m_options.friendsOnly ? 1 : 0;
        net::CreateRoomCondition condition;
        condition.gameMode = 0;
        condition.participantMax = m_options.limit;
        condition.participantMin = 2;
        condition.binData.assign(GroupInfo::kSize, 0);
        Title::Encode(info, std::span<std::uint8_t, GroupInfo::kSize>(condition.binData.data(), GroupInfo::kSize));
        condition.hasPassword = m_options.password ? 1 : 0;
        if (m_options.password) condition.password = "PASS";
        condition.visibility = m_options.friendsOnly ? 1 : 0;
        peer.qx->CreateGroup(peer.script, condition);
    }
    std::uint64_t Id() const { return peer.Id(); }

    // One frame of the owner's side: a joiner's record is answered with the table and the rules.
    void Frame() {
        peer.Frame();
        if (!peer.qx->IsInGroup() || !peer.script->Empty()) return;
        while (const auto data = peer.qx->TakeReceivedData(Title::ChildEnter::kKind)) {
            Title::ChildEnter child;
            const std::span<const std::uint8_t> bytes(data->bytes);
            if (!Title::Decode(bytes.subspan(net::QXMatching::kHeaderSize), child)) continue;
            ++childRecords;
            lastChild = child;
            joiner = data->sender;
            if (!m_options.answers) continue;
            SendTable();
            SendRules();
        }
        if (!m_steps.empty()) {
            if (!m_steps.front()()) m_steps.pop_front();
        }
    }

    // The table: the owner's human, then the joiner's plate, then a computer player.
    Title::ParentMember Table() const {
        Title::ParentMember table;
        table.gameLevel = 2;
        table.compositionIndex = 1;
        table.humans = 2;
        table.players = 3;
        table.localHumans = 1;
        table.filledCount = joiner ? 3 : 2;
        PlayerPlate& own = table.plates[0];
        own.SetName("Hana");
        own.number = 0;
        own.padSlot = kKeyboard;
        own.memberId = Id();
        own.accountId = Id();
        own.terminalId.fill(0x11);
        PlayerPlate& cpu = table.plates[1];
        cpu.number = PlayerPlate::kFirstComputer;
        cpu.padSlot = -1;
        cpu.accountId = Id();
        cpu.terminalId.fill(0x11);
        if (lastChild) {
            table.plates[2] = lastChild->plate;
            table.plates[2].memberId = joiner;
            table.seatRecords[2] = lastChild->record;
        }
        return table;
    }
    void SendTable() {
        static std::array<std::uint8_t, Title::ParentMember::kSize> bytes;
        Title::Encode(Table(), bytes);
        peer.qx->PostData(Title::ParentMember::kKind, bytes.data(), std::uint32_t(bytes.size()), [](net::RoomResult) {});
        ++tablesSent;
    }
    void SendRules(int weeks = 20) {
        Title::ParentTaste taste;
        taste.playWeek = weeks;
        taste.online = 0;
        std::array<std::uint8_t, Title::ParentTaste::kSize> bytes;
        Title::Encode(taste, bytes);
        peer.qx->PostData(Title::ParentTaste::kKind, bytes.data(), std::uint32_t(bytes.size()), [](net::RoomResult) {});
    }
    // The start as the owner's flow runs it, with the screens after the start ending at once: the
    // start record, the barrier, the final table and rules, the member's acknowledgement, and the
    // barriers after the order, the computer players and the final check.
    void Start(bool withTable = true) {
        Then([this] {
            Title::StartSync start;
            start.gameId.fill(0x5A);
            std::array<std::uint8_t, Title::StartSync::kSize> bytes;
            Title::Encode(start, bytes);
            peer.qx->PostData(Title::StartSync::kKind, bytes.data(), std::uint32_t(bytes.size()), [](net::RoomResult) {});
            return false;
        });
        Barrier();
        if (!withTable) return;
        Then([this] {
            SendTable();
            SendRules(30);
            return false;
        });
        Then([this] {
            if (!peer.qx->TakeReceivedData(Title::StartSync::kKind)) return true;
            ++acknowledged;
            return false;
        });
        for (int i = 0; i < 4; ++i)
            Barrier();
    }
    void Leave() {
        Then([this] {
            peer.qx->LeaveGroup(peer.script);
            return false;
        });
    }
    void CloseEntry() {
        Then([this] {
            peer.qx->CloseGroupEntry(peer.script);
            return false;
        });
    }
    void Then(std::function<bool()> step) { m_steps.push_back(std::move(step)); }
    void Barrier() {
        Then([this] {
            net::SyncWait(peer.script, *peer.qx);
            ++barriers;
            return false;
        });
    }
    bool Idle() const { return m_steps.empty() && peer.script->Empty(); }

    NetTest::OnlinePeer peer;
    int childRecords = 0, tablesSent = 0, acknowledged = 0, barriers = 0;
    std::optional<Title::ChildEnter> lastChild;
    std::uint64_t joiner = 0;

private:
    Options m_options;
    std::deque<std::function<bool()>> m_steps;
};

class GroupSetupMember : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame()); }
    static void TearDownTestSuite() {
        QXFramework::Main::ClearWindows();
        TestSupport::StopGame();
    }
    void TearDown() override {
        GameHarness::beforeFrame = nullptr;
        net::QXMatching& game = net::QXMatchingInstance();
        if (host) host->Go().GetCoroutines().Clear();
        // The flow's hooks are on the host's Main, which goes with the next host.
        flow.reset();
        for (int i = 0; i < 200 && !script->Empty(); ++i) GameHarness::Frame();
        script->Clear();
        if (game.IsInGroup()) game.LeaveGroup(script);
        Settle();
        game.Close(script);
        Settle();
        filler.reset();
        owner.reset();
        hub.reset();
        Title::TitleGo::s_lostInSetup = 0;
        Title::GroupWaitCountdown = 0;
        GamepadInstance().Slot(kKeyboard) = Gamepad::Words{};
    }

    // The game in the setup's host, the owner's group open, the game's layer open as the online
    // branch opens it, and the joining flow started.
    void Begin(const Owner::Options& options) {
        host = TitleFlowTest::EnterHost();
        ASSERT_NE(host, nullptr);
        TitleGo::s_playMode = 1;
        net::SyncGamepadInstance().ResetState();
        hub.emplace();
        hub->Adopt(static_cast<net::STEAM::Matching&>(net::STEAM::Matching::GetInstance()).GetService());
        owner = std::make_unique<Owner>(*hub, options);
        InstallFrame();
        net::QXMatching& game = net::QXMatchingInstance();
        game.Open(script, net::QXMatching::Type::Type0);
        owner->Open();
        Settle();
        owner->Create();
        Settle();
        ASSERT_TRUE(owner->peer.qx->IsInGroup()) << "the owner's group";
        Title::GroupWaitCountdown = 0;
        flow = TitleGo::EnterGroup::Create();
        host->Go().GetCoroutines().Start(flow);
    }
    // Another machine takes the group's last place.
    void Fill() {
        filler = std::make_unique<NetTest::OnlinePeer>();
        filler->service = std::shared_ptr<net::STEAM::Service>(hub->Connect("filler"));
        filler->matching = std::make_unique<net::STEAM::Matching>(filler->service);
        filler->qx = std::make_unique<net::QXMatching>(*filler->matching, filler->game);
        filler->pad = std::make_unique<net::SyncGamepad>(*filler->qx);
        filler->qx->SetCurrentMain(filler->script);
        filler->qx->Open(filler->script, net::QXMatching::Type::Type1);
        ASSERT_TRUE(RunUntil([&] { return filler->script->Empty(); }, "the filler's layer"));
        net::SearchRoomCondition condition;
        filler->qx->SearchGroup(filler->script, &condition);
        ASSERT_TRUE(RunUntil([&] { return filler->script->Empty(); }, "the filler's search"));
        const auto rooms = filler->qx->GetFoundGroups();
        ASSERT_TRUE(rooms && rooms->GetCount() == 1);
        filler->qx->EnterGroup(filler->script, rooms->GetItem(0), "");
        ASSERT_TRUE(RunUntil([&] { return filler->script->Empty() && filler->qx->IsInGroup(); }, "the filler in the group"));
    }
    // The setup behaviour's stack, bottom first, for failure reports.
    std::string Stack() const {
        std::string text = "setup stack:";
        if (!host) return text;
        const auto& stack = host->Go().GetCoroutines();
        for (std::size_t i = 0; i < stack.Size(); ++i) {
            const auto& co = *stack.At(i);
            text += std::string(" ") + typeid(co).name() + "@" + std::to_string(co.GetResumePoint());
        }
        return text + "; message: " + Message();
    }
    void Settle() {
        for (int i = 0; i < 300 && (!script->Empty() || (owner && !owner->peer.script->Empty())); ++i)
            GameHarness::Frame();
    }
    // Every frame: the owner's side, the game side's own script, and the pads: key waits and
    // questions of the message window answered, queued presses handed to the finder or the room
    // while they read the pad.
    void InstallFrame() {
        GameHarness::beforeFrame = [this] {
            // The title mode's countdown between two searches.
            if (Title::GroupWaitCountdown > 0) --Title::GroupWaitCountdown;
            script->Run();
            if (owner) owner->Frame();
            if (filler) filler->Frame();
            Gamepad::Words& words = GamepadInstance().Slot(kKeyboard);
            words = Gamepad::Words{};
            const auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
            std::uint32_t b = 0;
            if (message && message->GetQuestion() && message->GetQuestion()->GetChoice().active) {
                if (answer >= 0) b = message->GetQuestion()->GetChoice().GetCursor() == answer ? kDecide : 0x2;
            } else if (message && message->GetTextObject() && message->GetTextObject()->NextIsKeyWait()) {
                b = kDecide;
            } else if (!presses.empty() && Reading()) {
                b = presses.front();
                presses.pop_front();
            }
            words.trigger = words.repeat = words.hold = b;
        };
    }
    bool Reading() const {
        if (!host || host->Go().GetCoroutines().Empty()) return false;
        const auto top = host->Go().GetCoroutines().Top();
        if (auto finder = std::dynamic_pointer_cast<TitleGo::FgpSel>(top)) return finder->IsChoosing();
        if (auto room = std::dynamic_pointer_cast<TitleGo::SgrWait>(top)) return room->IsWaiting();
        if (auto rules = std::dynamic_pointer_cast<TitleGo::HiddenTaste>(top)) return rules->IsChoosing();
        return false;
    }
    template <class T> std::shared_ptr<T> Top() const {
        if (!host || host->Go().GetCoroutines().Empty()) return nullptr;
        return std::dynamic_pointer_cast<T>(host->Go().GetCoroutines().Top());
    }
    bool RunUntil(const std::function<bool()>& done, const std::string& what, int budget = 3000) {
        return TestSupport::FrameWatchdog().RunUntil(done, budget, what);
    }
    // The finder, waiting for a press; the finder made after `before` when given.
    std::shared_ptr<TitleGo::FgpSel> AtFinder(const std::shared_ptr<TitleGo::FgpSel>& before = nullptr) {
        std::shared_ptr<TitleGo::FgpSel> finder;
        const bool found = RunUntil(
            [&] {
                finder = Top<TitleGo::FgpSel>();
                return finder && finder != before && finder->IsChoosing();
            },
            "the group finder");
        return found ? finder : nullptr;
    }
    // A search after the finder before: a new finder made (it may find nothing).
    bool SearchedAgain(const std::shared_ptr<TitleGo::FgpSel>& before) {
        return RunUntil(
            [&] {
                const auto finder = Top<TitleGo::FgpSel>();
                return finder && finder != before;
            },
            "a new search");
    }
    std::shared_ptr<TitleGo::SgrWait> AtRoom() {
        std::shared_ptr<TitleGo::SgrWait> room;
        const bool found = RunUntil(
            [&] {
                room = Top<TitleGo::SgrWait>();
                return room && room->IsWaiting() && presses.empty();
            },
            "the waiting room");
        return found ? room : nullptr;
    }
    void Press(std::uint32_t b) { presses.push_back(b); }
    static std::string Message() {
        const auto window = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
        return window ? TestSupport::ShownCharacters(window->GetTextObject()) : std::string();
    }
    static std::string TextOf(TextID id) {
        const Title::TextHolder text = Title::NewText(id, 0, 0);
        return TestSupport::ShownCharacters(text.get());
    }
    // The message window's last text is the text of id.
    bool Shows(TextID id) {
        return RunUntil([id] { return Message().ends_with(TextOf(id)); }, "text " + std::to_string(id), 3000);
    }

    // The scripted screens: slot 21, saved player 5 at the keyboard, pads as they are, and the
    // screens after the start ending at once.
    Game::Maker<Game::Makers::Ptr<Game::CoFileIO>(int)>::Scope slot{
        Game::Makers::fileIO, [](int mode) { return std::make_shared<SlotChosen>(mode); }};
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(Screens::Flow&)>::Scope names{
        Screens::makeSplSel, [](Screens::Flow& f) -> std::shared_ptr<QXFramework::Behaviour::Co> {
            return std::make_shared<EndsAtOnce>([&f] {
                PlayerPlate& plate = f.entries[0];
                plate = PlayerPlate{};
                plate.SetName("Mia");
                plate.number = kSavedPlayer;
                plate.padSlot = kKeyboard;
                f.seatRecords[0] = SaveData::PSN{};
                f.seatRecords[0].nCrime = 77;
                f.filledCount = 1;
                TitleGo::SplSel::s_result = 0;
            });
        }};
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int)>::Scope pads{
        Game::CoPadSelect::maker, [](int) -> std::shared_ptr<QXFramework::Behaviour::Co> { return std::make_shared<EndsAtOnce>(); }};
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(Screens::Flow&)>::Scope order{
        Screens::makeSplTrn, [](Screens::Flow&) -> std::shared_ptr<QXFramework::Behaviour::Co> { return std::make_shared<EndsAtOnce>(); }};
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(Screens::Flow&)>::Scope characters{
        Screens::makeChrSel, [](Screens::Flow&) -> std::shared_ptr<QXFramework::Behaviour::Co> { return std::make_shared<EndsAtOnce>(); }};
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(Screens::Flow&)>::Scope computers{
        Screens::makeComSel, [](Screens::Flow&) -> std::shared_ptr<QXFramework::Behaviour::Co> { return std::make_shared<EndsAtOnce>(); }};
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(Screens::Flow&)>::Scope check{
        Screens::makeSttChk, [](Screens::Flow&) -> std::shared_ptr<QXFramework::Behaviour::Co> { return std::make_shared<EndsAtOnce>(); }};
    TestSupport::ScopedValue<int> m_playMode{TitleGo::s_playMode, TitleGo::s_playMode};

    HostMode* host = nullptr;
    std::optional<net::STEAM::LocalHub> hub;
    std::unique_ptr<Owner> owner;
    std::unique_ptr<NetTest::OnlinePeer> filler;
    std::shared_ptr<TitleGo::EnterGroup> flow;
    std::shared_ptr<net::CoroutineStack> script = std::make_shared<net::CoroutineStack>();
    std::deque<std::uint32_t> presses;
    // The answer to the next yes/no question: 0 yes, 1 no, -1 none.
    int answer = -1;
};

// Joined, introduced and shown the owner's table: the member's record carries its saved player,
// member, account and terminal; the room shows the owner's rules; the start then runs the same
// barriers and acknowledgement as the owner and ends the flow with the owner's seats and game id.
TEST_F(GroupSetupMember, AMemberJoinsWaitsAndStartsWithTheOwner) {
    Begin({});
    ASSERT_NE(AtFinder(), nullptr);
    Press(kDecide);
    auto room = AtRoom();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(owner->lastChild.has_value());
    EXPECT_EQ(owner->childRecords, 1);
    const PlayerPlate& sent = owner->lastChild->plate;
    EXPECT_EQ(sent.Name(), "Mia");
    EXPECT_EQ(sent.number, kSavedPlayer);
    EXPECT_EQ(sent.memberId, net::QXMatchingInstance().GetSelfMember()->GetAccountId());
    EXPECT_EQ(sent.terminalId, flow->terminalId);
    EXPECT_EQ(owner->lastChild->record.nCrime, 77);
    EXPECT_EQ(GameWork::World().autosave, 21);
    EXPECT_EQ(flow->players, 3) << "the owner's table";
    EXPECT_EQ(GameWork::PevInstance().m_PlayWeek, 20) << "the owner's rules";
    EXPECT_EQ(flow->groupInfo.level, 2);
    EXPECT_TRUE(flow->password.empty()) << "an open group is entered without a password";
    // The member's secret hint is its own text: "Secret" at the window's top line.
    const auto taste = [] { return QXFramework::Behaviour::GetVariousWindow(TitleGo::WaitRoom::kTasteWindow); };
    ASSERT_TRUE(RunUntil([&] { return taste() && !taste()->GetTexts().empty(); }, "the secret hint"));
    const auto& tokens = taste()->GetTexts().front().text->GetTokens();
    EXPECT_NE(std::find(tokens.begin(), tokens.end(), String::CStringBase::Data_s{String::CStringBase::KPenY, 0}),
              tokens.end())
        << "text 2827 places its line at the top";

    owner->Start();
    ASSERT_TRUE(RunUntil([&] { return host->Go().GetCoroutines().Size() == 1; }, "the flow to end"));
    EXPECT_EQ(TitleGo::SgrWait::s_result, 0);
    EXPECT_EQ(TitleGo::EnterGroup::s_result, 0);
    EXPECT_EQ(owner->acknowledged, 1);
    ASSERT_TRUE(RunUntil([&] { return owner->Idle(); }, "the owner's barriers"));
    EXPECT_EQ(owner->barriers, 5);
    EXPECT_EQ(GameWork::PevInstance().m_PlayWeek, 30) << "the rules sent after the start";
    EXPECT_EQ(GameWork::World().uuid[0], 0x5A);
    EXPECT_EQ(GameWork::World().nHId[0], 0x11) << "the owner's terminal from its first seat";
    ASSERT_EQ(GameWork::PlayerVector().size(), 3u);
    EXPECT_EQ(GameWork::PlayerVector()[2].m_param.netPlayerId, sent.memberId);
    EXPECT_EQ(GameWork::PlayerVector()[0].m_param.netPlayerId, owner->Id());
}

// Each refused entry names its reason and searches again.
TEST_F(GroupSetupMember, ARefusedEntrySaysWhyAndSearchesAgain) {
    struct Case {
        const char* what;
        Owner::Options options;
        std::function<void(Owner&)> before;
        int result;
        TextID message;
    };
    const std::vector<Case> cases{
        {"the group is gone", {}, [](Owner& o) { o.Leave(); }, -1, 2846},
        {"the group is full", {false, false, 2}, [this](Owner&) { Fill(); }, -2, 2843},
        {"the entry is closed", {}, [](Owner& o) { o.CloseEntry(); }, -3, 2846},
        {"the password is wrong", {true}, nullptr, -4, 2841},
        {"friends only", {false, true}, nullptr, -5, 2842},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game::Maker<std::shared_ptr<Game::CoPassIn>(const std::string&)>::Scope typed(
            Game::CoPassIn::Factory, [](const std::string& initial) { return std::make_shared<TypesPassword>(initial, "ＷＲＯＮＧ"); });
        Begin(c.options);
        const auto finder = AtFinder();
        ASSERT_NE(finder, nullptr);
        if (c.before) {
            c.before(*owner);
            ASSERT_TRUE(RunUntil([&] { return owner->Idle(); }, "the owner's change"));
        }
        Press(kDecide);
        EXPECT_TRUE(Shows(c.message)) << Stack();
        EXPECT_TRUE(SearchedAgain(finder));
        EXPECT_EQ(owner->childRecords, 0);
        EXPECT_EQ(flow->enterResult, c.result);
        TearDown();
    }
}

// A password-gated group asks for the password, and the typed password goes with the entry.
TEST_F(GroupSetupMember, APasswordGatedGroupTakesTheTypedPassword) {
    std::vector<std::string> initials;
    Game::Maker<std::shared_ptr<Game::CoPassIn>(const std::string&)>::Scope typed(
        Game::CoPassIn::Factory, [&initials](const std::string& initial) {
            initials.push_back(initial);
            return std::make_shared<TypesPassword>(initial, "ＰＡＳＳ");
        });
    Begin({true});
    ASSERT_NE(AtFinder(), nullptr);
    Press(kDecide);
    ASSERT_NE(AtRoom(), nullptr);
    EXPECT_EQ(initials, std::vector<std::string>{""});
    EXPECT_EQ(flow->password, "PASS");
    EXPECT_TRUE(Game::CoPassIn::AcceptedPassword.empty()) << "cleared once joined";
    EXPECT_EQ(owner->childRecords, 1);
}

// The start arriving while the member is asked whether to leave wins, whatever the answer.
TEST_F(GroupSetupMember, TheStartWinsOverTheLeaveQuestion) {
    Begin({});
    ASSERT_NE(AtFinder(), nullptr);
    Press(kDecide);
    ASSERT_NE(AtRoom(), nullptr);
    answer = -1;
    Press(kCancel);
    ASSERT_TRUE(RunUntil(
        [] {
            const auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
            return message && message->GetQuestion() && message->GetQuestion()->GetChoice().active;
        },
        "the leave question"));
    EXPECT_TRUE(Message().ends_with(TextOf(2830))) << Message();
    owner->Start();
    ASSERT_TRUE(RunUntil([&] { return flow->Started(); }, "the start record"));
    answer = 0;
    ASSERT_TRUE(RunUntil([&] { return host->Go().GetCoroutines().Size() == 1; }, "the flow to end"));
    EXPECT_EQ(TitleGo::SgrWait::s_result, 0);
    EXPECT_EQ(TitleGo::EnterGroup::s_result, 0);
    EXPECT_TRUE(net::QXMatchingInstance().IsInGroup()) << "the member did not leave";
}

// Leaving by the question: the group is left, the one-player seats come back, and the search starts
// again.
TEST_F(GroupSetupMember, LeavingTheRoomRestoresTheSeatsAndSearchesAgain) {
    Begin({});
    const auto first = AtFinder();
    ASSERT_NE(first, nullptr);
    Press(kDecide);
    ASSERT_NE(AtRoom(), nullptr);
    answer = 0;
    Press(kCancel);
    ASSERT_NE(AtFinder(first), nullptr);
    EXPECT_EQ(TitleGo::SgrWait::s_result, -1);
    EXPECT_EQ(flow->players, 1);
    EXPECT_EQ(flow->filledCount, 1);
    EXPECT_EQ(flow->entries[0].Name(), "Mia");
    EXPECT_EQ(flow->entries[1], PlayerPlate{});
}

// The rules view closes by itself when the group starts or breaks up; a break-up is announced and
// the search starts again.
TEST_F(GroupSetupMember, TheRulesViewClosesWhenTheGroupStartsOrBreaksUp) {
    for (const bool starts : {true, false}) {
        SCOPED_TRACE(starts ? "the owner starts" : "the owner leaves");
        Begin({});
        const auto first = AtFinder();
        ASSERT_NE(first, nullptr);
        Press(kDecide);
        ASSERT_NE(AtRoom(), nullptr);
        Press(kSecret);
        ASSERT_TRUE(RunUntil([&] { return Top<TitleGo::HiddenTaste>() != nullptr; }, "the rules view"));
        if (starts) {
            owner->Start();
            ASSERT_TRUE(RunUntil([&] { return host->Go().GetCoroutines().Size() == 1; }, "the flow to end"));
            EXPECT_EQ(TitleGo::SgrWait::s_result, 0);
            EXPECT_EQ(TitleGo::EnterGroup::s_result, 0);
        } else {
            owner->Leave();
            EXPECT_TRUE(Shows(2831));
            EXPECT_TRUE(SearchedAgain(first));
            EXPECT_EQ(TitleGo::SgrWait::s_result, 1);
            EXPECT_FALSE(net::QXMatchingInstance().IsInGroup());
        }
        TearDown();
    }
}

// An owner that never answers the introduction is given 30 seconds; then the member leaves, says
// the group has broken up and searches again.
TEST_F(GroupSetupMember, ASilentOwnerIsLeftAfterThirtySeconds) {
    Begin({false, false, 4, false});
    const auto first = AtFinder();
    ASSERT_NE(first, nullptr);
    Press(kDecide);
    ASSERT_TRUE(RunUntil([&] { return owner->childRecords == 1; }, "the introduction"));
    int frames = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            ++frames;
            return !net::QXMatchingInstance().IsInGroup();
        },
        "the member to leave", 2400));
    EXPECT_GE(frames, TitleGo::EnterGroup::kSilenceFrames - 10);
    EXPECT_TRUE(Shows(2831));
    EXPECT_NE(AtFinder(first), nullptr);
}

// An owner that starts and then never sends the final table: after 30 seconds the member asks the
// title to give the group up, and sends no acknowledgement.
TEST_F(GroupSetupMember, AMissingTableAfterTheStartEndsTheSetup) {
    Begin({});
    ASSERT_NE(AtFinder(), nullptr);
    Press(kDecide);
    ASSERT_NE(AtRoom(), nullptr);
    owner->Start(false);
    ASSERT_TRUE(RunUntil([&] { return owner->Idle(); }, "the start and its barrier"));
    int frames = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            ++frames;
            return TitleGo::s_lostInSetup != 0;
        },
        "the setup to give up", 2400));
    EXPECT_GE(frames, TitleGo::EnterGroup::kSilenceFrames - 10);
    EXPECT_EQ(TitleGo::EnterGroup::s_result, -1);
    EXPECT_EQ(owner->peer.qx->TakeReceivedData(Title::StartSync::kKind), nullptr) << "no acknowledgement";
}

} // namespace GroupMemberTestLocal
