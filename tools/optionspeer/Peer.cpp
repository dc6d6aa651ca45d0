#include "Peer.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/Pev.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/window/CWindowYesNo.h"
#include "game/map/BoardMap.h"
#include "game/menu/MenuWords.h"
#include "game/mode/GameMain.h"
#include "game/options/CoSetting.h"
#include "game/options/ScreenWait.h"
#include "game/script/GameBehaviour.h"
#include "kernel/file/Settings.h"
#include "net/IMember.h"
#include "net/IRoom.h"
#include "net/IRoomInfoList.h"
#include "net/QXMatching.h"
#include "net/SyncWait.h"
#include "random/CRandom.h"
#include "shell/GameMain.h"
#include "support/BoardGame.h"
#include "support/FrameWatchdog.h"
#include "support/GameRun.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

namespace OptionsPeer {

namespace {

constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kRight = 0x8, kDecide = 0x10, kCancel = 0x20, kRestore = 0x40,
                        kSecret = 0x8000;
// A press for the secret rules, which read the pad without a list.
constexpr int kNoList = -1;
constexpr int kKeyboard = 4, kFirstRemoteSlot = 6;
constexpr TextID kUpdating = 2730, kOnlyOneLeft = 3908;

net::QXMatching& Qx() {
    return net::QXMatchingInstance();
}

// A step that has nothing to wait for pushes nothing on the stack.
void Start(const std::shared_ptr<net::CoroutineStack>& script,
           const std::function<bool(const net::BehaviourPtr&)>& step) {
    step(script);
}

// FNV-1a of text, in hexadecimal.
std::string Hash(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
    return out;
}

// The terminal id of player p's machine.
void TerminalOf(int p, unsigned char (&id)[16]) {
    std::fill(std::begin(id), std::end(id), 0);
    id[0] = static_cast<unsigned char>(p + 1);
}

} // namespace

void Peer::Exit(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    // The game is not shut down (a group left in the middle need not end tidily); the folder its
    // saves and settings would go to is removed, as the game's shutdown in a test would.
    std::error_code ec;
    std::filesystem::remove_all(std::string(MASU_BUILD_DIR) + "/test-saves/" + std::to_string(getpid()), ec);
    std::_Exit(code);
}

Peer::Peer(Options options)
    : m_options(std::move(options)), m_owner(m_options.role == "owner"),
      m_deadline(Clock::now() + std::chrono::milliseconds(m_options.timeoutMs)) {
    // The owner's plan: menu rows of a group game with Save shown (Config 0, Music 1, Switch 2,
    // Controls 3, Advantage 4, Help 5, Save 6, Title 7); the lists of the pages in slot 5, the
    // Config page in slot 6.
    // clang-format off
    if (m_options.scenario == "shared")
        m_plan = {{4, -1, kRestore},                                            // Restore to Default, Yes
                  {4, 4, kDecide}, {5, 1, kRight}, {5, -1, kDecide},            // Advantage: player 1 on
                  {4, 5, kDecide}, {5, 0, kDecide},                             // Help: row 0
                  {4, 0, kDecide}, {6, 0, kRight}, {6, 3, kRight}, {6, -1, kDecide}, // Config
                  {4, -1, kSecret}, {kNoList, -1, kDecide}, {kNoList, -1, kRight},   // the week limit:
                  {kNoList, -1, kDecide}, {kNoList, -1, kCancel},                    // None to 7, Yes
                  {4, 2, kDecide}, {5, 1, kRight}, {5, 0, kRight}, {5, -1, kDecide}}; // Switch
    else if (m_options.scenario == "leave")
        m_plan = {{4, 7, kDecide}, {5, 0, kDecide}};
    else // Advantage tried under rules that lock it, then Title, "End for all players"
        m_plan = {{4, 4, kDecide}, {5, 1, kRight}, {5, -1, kDecide}, {4, 7, kDecide}, {5, 1, kDecide}};
    // clang-format on
}

int Peer::Run() {
    // At each barrier passed, what the group must agree on.
    net::syncWaitLog = [this](const net::SyncWaitEntry& entry) {
        if (entry.event == net::SyncWaitEntry::Event::Pass)
            m_barriers.push_back(std::to_string(entry.sequence) + ":" + Hash(Digest(false)));
    };
    if (!TestSupport::StartGame()) Fail("the game did not start");
    ModeManager::GetInstance().m_fadeInFrames = ModeManager::GetInstance().m_fadeOutFrames = 0;
    {
        // The machines go from the start-up straight into the board (the title would reset the
        // record and put its own input in place).
        TestSupport::KeepTitleOut keepTitleOut;
        m_stage = "the start-up loader";
        if (!TestSupport::WaitForLoader()) Fail("the start-up loader did not finish");
        GameHarness::beforeFrame = [this] { BeforeFrame(); };
        FormGroup();
        OpenTheScreen();
    }
    RunUntil([&] { return m_screen->GetResumePoint() == Game::CoSetting::kFinished; },
             "the options screen to end");
    // The machines still in the group leave the screen together.
    if (Qx().IsInGroup()) Barrier("the barrier after the screen");
    std::string barriers;
    for (const std::string& barrier : m_barriers)
        barriers += ' ' + barrier;
    std::printf("digest %s\nlocal %s\nbarriers%s\n", Digest(true).c_str(), Local().c_str(), barriers.c_str());
    std::fflush(stdout);
    // A little time for the other machines to pass the barrier too before this one goes.
    const auto linger = Clock::now() + std::chrono::milliseconds(300);
    while (Clock::now() < linger)
        Frame();
    return 0;
}

void Peer::Fail(const std::string& what) {
    std::fprintf(stderr, "masu-optionspeer (%s): %s (while waiting for %s)\n%s", m_options.role.c_str(),
                 what.c_str(), m_stage.c_str(), TestSupport::FrameWatchdog().Report().c_str());
    Exit(1);
}

void Peer::Frame() {
    if (Clock::now() > m_deadline) Fail("timed out");
    GameHarness::Frame();
    // Time for the loopback between the unpaced frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void Peer::RunUntil(const std::function<bool()>& done, const char* what) {
    m_stage = what;
    while (!done())
        Frame();
}

void Peer::FormGroup() {
    net::QXMatching& qx = Qx();
    Start(m_script, [&qx](const net::BehaviourPtr& b) { return qx.Open(b, net::QXMatching::Type::Type1); });
    RunUntil([&] { return m_script->Empty(); }, "online play to open");
    if (!qx.IsOpened()) Fail("online play did not open");
    if (m_owner) {
        net::CreateRoomCondition condition;
        condition.gameMode = 1;
        condition.participantMax = m_options.machines;
        condition.binData.assign(104, 0);
        Start(m_script,
              [&qx, &condition](const net::BehaviourPtr& b) { return qx.CreateGroup(b, condition); });
        RunUntil([&] { return m_script->Empty(); }, "the group to be made");
        if (!qx.IsInGroup()) Fail("the group was not made");
        std::printf("waiting room\n");
        std::fflush(stdout);
    } else {
        // The owner's group reaches the lobby's list a moment after it was made: search again until
        // it is listed.
        RunUntil(
            [&] {
                if (!m_script->Empty()) return false;
                auto rooms = qx.GetFoundGroups();
                if (rooms && rooms->GetCount() > 0) return true;
                Start(m_script, [&qx](const net::BehaviourPtr& b) { return qx.SearchGroup(b, nullptr); });
                return false;
            },
            "the owner's group to be listed");
        auto room = qx.GetFoundGroups()->GetItem(0);
        Start(m_script, [&qx, room](const net::BehaviourPtr& b) { return qx.EnterGroup(b, room, ""); });
        RunUntil([&] { return m_script->Empty(); }, "the group to be entered");
        if (!qx.IsInGroup() || qx.GetEnterResult() != 0) Fail("the group was not entered");
    }
    RunUntil([&] { return qx.GetMemberCount() == m_options.machines; }, "every member");
    std::uint64_t owner = 0;
    std::vector<std::uint64_t> members;
    for (const auto& member : qx.GetCurrentRoom()->GetMembers())
        if (member->IsOwner())
            owner = member->GetAccountId();
        else
            members.push_back(member->GetAccountId());
    std::sort(members.begin(), members.end());
    if (!owner || int(members.size()) + 1 != m_options.machines) Fail("the group has no owner and members");
    m_accounts = {owner};
    m_accounts.insert(m_accounts.end(), members.begin(), members.end());
    const auto self = qx.GetSelfMember();
    if (!self) Fail("the group does not know this machine");
    m_self = int(std::find(m_accounts.begin(), m_accounts.end(), self->GetAccountId()) - m_accounts.begin());
}

// Every machine's record: player p on the keyboard of the machine that plays it and on a remote
// slot at the others; player 0 acts.
TestSupport::BoardRecord Peer::Record() const {
    TestSupport::BoardRecord record;
    int remote = kFirstRemoteSlot;
    for (int p = 0; p < m_options.machines; ++p) {
        record.Human(p == m_self ? kKeyboard : remote++, p);
        record.Player(p).netPlayerId = m_accounts[std::size_t(p)];
    }
    record.Online(1).Seed(7).CurrentPlayer(0).Calendar(7, 0);
    return record;
}

void Peer::OpenTheScreen() {
    m_record.emplace(Record());
    GameWork::WorldRecord& world = GameWork::World();
    TerminalOf(m_self, world.nTId);
    TerminalOf(0, world.nHId);
    for (int p = 0; p < m_options.machines; ++p)
        TerminalOf(p, GameWork::GetPlayerParam(p).rfcTerminalId);
    // The same options and settings on every machine, away from the defaults: Restore to Default
    // must keep the speeds of a group, and the Config page reads its entry values from the settings.
    GameWork::Est& est = GameWork::EstInstance();
    est.SetMsgSpeed(GameWork::Est::SpeedFast);
    est.SetMoveSpeed(GameWork::Est::SpeedFast);
    est.SetDoubleSpeed(1);
    est.SetBattleBgm(4);
    est.SetHelp(1);
    // No advantages; the endall scenario's rules lock them in a group.
    GameWork::Pev& rules = GameWork::PevInstance();
    for (int p = 0; p < 4; ++p)
        rules.SetHandicap(p, 0);
    rules.m_PlayWeek = 0;
    rules.m_online = m_options.scenario == "endall" ? GameWork::Pev::On : GameWork::Pev::Off;
    namespace S = Kernel::Settings;
    S::MsgSpeed = S::MoveSpeed = 2;
    S::DoubleSpd = 1;
    S::BattleBgm = 4;
    S::DotEffect = S::IllustEffect = S::ModelEffect = 0;
    Barrier("the barrier before the screen");
    m_scene = TestSupport::BoardScene::Steps({[this](TestSupport::BoardScene& s) {
        s.SetDrawHooks(nullptr, &Game::FieldFrameUpdate, s.shared_from_this());
        // The pad of the acting player, as the turn routes it.
        GamepadInstance().SetTarget(GameWork::GetPlayerParam(0).pad_slot, false);
        m_screen = Game::CoSetting::Create(Game::CoSetting::kBoard);
        s.StartCo(m_screen);
    }});
    m_stage = "the board mode";
    if (!TestSupport::EnterBoard(m_scene)) Fail("the board mode did not start");
    if (!m_screen) Fail("the options screen did not open");
}

void Peer::Barrier(const char* what) {
    net::QXMatching& qx = Qx();
    Start(m_script, [&qx](const net::BehaviourPtr& b) { return net::SyncWait(b, qx); });
    RunUntil([&] { return m_script->Empty(); }, what);
    if (qx.IsConnectionLost()) Fail(std::string("the connection was lost at ") + what);
}

// Each frame, before the online step: this machine's script and its hand on the keyboard, and what
// the screen shows.
void Peer::BeforeFrame() {
    m_script->Run();
    if (OptionsTest::WindowShows(Game::CoSetting::kList, kUpdating)) m_noticeSeen = true;
    if (const auto m = OptionsTest::Message();
        m && m->GetTextObject() && OptionsTest::EndsWith(m->GetTextObject()->GetTokens(), kOnlyOneLeft))
        m_lastOneSeen = true;
    Gamepad::Words& words = GamepadInstance().Slot(kKeyboard);
    const std::uint32_t buttons = Hand();
    words.hold = words.trigger = words.repeat = buttons;
    words.release = 0;
}

// A press every other frame: the key wait of a message is passed with decide; on the owner's
// machine a question is answered Yes (the cursor walked to its first row) and the screen's waits
// take the plan's presses, each once the wait has stood for a frame.
std::uint32_t Peer::Hand() {
    if (++m_frame % 2 != 0 || !m_screen || !Game::GameMain::Current()) return 0;
    if (const auto m = OptionsTest::Message()) {
        if (m->IsQuestionShown() && m->GetQuestion()->GetChoice().active) {
            m_settled = 0;
            if (!m_owner) return 0;
            return m->GetQuestion()->GetChoice().GetCursor() != 0 ? kUp : kDecide;
        }
        if (m->GetTextObject() && m->GetTextObject()->NextIsKeyWait()) return kDecide;
    }
    return m_owner ? PlanPress() : 0;
}

std::uint32_t Peer::PlanPress() {
    const auto owner = m_scene;
    if (!owner || !OptionsTest::Waiting(*owner, *m_screen)) {
        m_settled = 0;
        return 0;
    }
    if (++m_settled < 2 || m_plan.empty()) return 0;
    const auto wait = OptionsTest::OpenKeyWait(*owner);
    const Press press = m_plan.front();
    const int waitsAt = wait ? wait->Slot() : kNoList;
    if (waitsAt != press.slot)
        Fail("the plan's next press is for window " + std::to_string(press.slot) +
             ", the screen waits at window " + std::to_string(waitsAt));
    m_settled = 0;
    if (press.row >= 0) {
        const int at = Game::GameBehaviour::GetSelCursor(press.slot);
        if (at < press.row) return kDown;
        if (at > press.row) return kUp;
    }
    m_plan.pop_front();
    return press.button;
}

std::string Peer::Digest(bool counters) const {
    std::ostringstream out;
    out << "players";
    for (int p = 0; p < GameWork::GetPlayerCount(); ++p) {
        const GameWork::PlayerParam& player = GameWork::GetPlayerParam(p);
        out << ' ' << player.com << ',' << int(player.comType) << ',' << int(player.becameCom) << ','
            << (player.pad_slot >= 0 ? 1 : 0) << ',' << (counters ? player.memberState : 0) << ','
            << (player.netPlayerId != 0 ? 1 : 0);
    }
    const GameWork::Pev& rules = GameWork::PevInstance();
    out << " | advantages";
    for (int p = 0; p < 4; ++p)
        out << ' ' << rules.GetHandicap(p);
    const GameWork::Est& est = GameWork::EstInstance();
    out << " | week " << rules.m_PlayWeek << " | help " << int(est.m_help) << " | speeds "
        << int(est.m_msgSpeed) << ' ' << int(est.m_moveSpeed) << ' ' << int(est.m_doublespd) << " | result "
        << Game::SettingResult << " | takeover " << Game::CpuTakeover;
    CRandom::State random{};
    CRandom::GetInstance()->GetState(random);
    out << " | random " << random.state << ' ' << random.counter;
    return out.str();
}

std::string Peer::Local() const {
    namespace S = Kernel::Settings;
    const GameWork::Est& est = GameWork::EstInstance();
    std::ostringstream out;
    out << "player " << m_self << " | pads";
    for (int p = 0; p < GameWork::GetPlayerCount(); ++p)
        out << ' ' << GameWork::GetPlayerParam(p).pad_slot;
    out << " | dot " << int(est.m_doteffect) << ' ' << S::DotEffect << " | music " << est.m_battlebgm << ' '
        << S::BattleBgm << " | notice " << int(m_noticeSeen) << " | last one " << int(m_lastOneSeen)
        << " | in group " << int(Qx().IsInGroup());
    return out.str();
}

} // namespace OptionsPeer
