#include "Peer.h"

#include "game/Milestone3Game.h"

#include "foundation/core/GameGlobals.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/GameState.h"
#include "foundation/records/WorldRecord.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "net/QXMatching.h"
#include "net/steam/Matching.h"
#include "net/steam/Service.h"
#include "random/CRandom.h"
#include "screen/ModeManager.h"
#include "shell/GameMain.h"
#include "support/BoardGame.h"
#include "support/FrameWatchdog.h"
#include "support/GameRun.h"

#include "framework/text/TextLayoutReport.h"
#include "kernel/graphics/Graphics.h"
#include "support/ShownCharacters.h"
#include "title/screens/FgpSel.h"
#include "title/setup/TotalCoroutine.h"
#include "title/shell/TitleMain.h"

#include <png.h>
#include <poll.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <utility>

namespace GamePeer {

namespace PeerLocal {

std::string Hex(const std::array<std::uint8_t, 16>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const std::uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string Digest() {
    return Hex(GameWork::StateDigest(GameWork::CurrentState()));
}

// The digest of the game the setup has built, without the random generator (the setup's last
// barrier hands the owner's generator to everyone), and the game id.
std::string SetupDigest() {
    const auto copy = std::make_unique<GameWork::GameState>();
    std::string problem;
    if (!GameWork::LoadState(*copy, GameWork::SaveState(GameWork::CurrentState()), &problem))
        return "unreadable (" + problem + ")";
    copy->random.reset();
    std::array<std::uint8_t, 16> uuid{};
    std::copy(std::begin(copy->world.uuid), std::end(copy->world.uuid), uuid.begin());
    return Hex(GameWork::StateDigest(*copy)) + " game " + Hex(uuid);
}

// Standard input has ended (or broken): the harness is done with this machine.
bool InputEnded() {
    pollfd in{0, POLLIN, 0};
    if (poll(&in, 1, 0) <= 0) return false;
    if (in.revents & (POLLHUP | POLLERR | POLLNVAL)) return true;
    char c;
    return read(0, &c, 1) <= 0;
}

} // namespace PeerLocal

using namespace PeerLocal;

Peer::Peer(Options options)
    : m_options(std::move(options)), m_owner(m_options.role == "owner"),
      m_hand(m_owner, m_options.humans, m_options.password),
      m_deadline(Clock::now() + std::chrono::milliseconds(m_options.timeoutMs)) {}

void Peer::Exit(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    // The game is not shut down (an online game cut off in the middle need not end tidily); the
    // folder its saves went to is removed, as the game's shutdown in a test would.
    std::error_code ec;
    std::filesystem::remove_all(std::string(MASU_BUILD_DIR) + "/test-saves/" + std::to_string(getpid()), ec);
    std::_Exit(code);
}

int Peer::Run() {
    LinkThroughCuttableTransport();
    if (!TestSupport::StartGame(m_options.shots.empty() ? TestSupport::Device::Null
                                                        : TestSupport::Device::Real))
        Fail("the game did not start");
    WatchTheTitle();
    net::syncWaitLog = [this](const net::SyncWaitEntry& entry) { Barrier(entry); };
    // Every human seat, on every machine, goes to the computer at the first turn start (as the
    // options' Switch page hands a seat over: CPU Type A), so that the game plays itself alike
    // everywhere.
    bool handedOver = false;
    const auto handOver = [] {
        for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
            GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
            if (player.com != 0) continue;
            player.com = 2;
            player.comType = Milestone3::ComType::Cautious;
            player.becameCom = true;
        }
    };
    Game::Maker<Game::Makers::CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope turns(
        Game::Makers::initTurn, [this, &handedOver, handOver, f = Game::Makers::initTurn.Get()](
                                    GameWork::Param* param, GameWork::PlayerParam* player) {
            if (!std::exchange(handedOver, true)) handOver();
            TurnStarts();
            return f(param, player);
        });
    Milestone3::EndingWatch ending;

    m_stage = "the start-up loader";
    if (!TestSupport::WaitForLoader()) Fail("the start-up loader did not finish");
    GameHarness::beforeFrame = [this, &ending] {
        m_endingStarted = ending.started;
        BeforeFrame();
    };
    m_stage = "the title";
    if (!TestSupport::EnterTitleMode([] { return Milestone3::CurrentTitle() != nullptr; }))
        Fail("the title did not come");
    CRandom::GetInstance()->SetState({1, m_options.seed});
    std::srand(static_cast<unsigned>(m_options.seed));
    // The person's options on this machine: fast messages and moves, fast-forward by five passes.
    GameWork::Est& options = GameWork::EstInstance();
    options.m_msgSpeed = GameWork::Est::SpeedFast;
    options.m_moveSpeed = GameWork::Est::SpeedFast;
    options.m_doublespd = GameWork::Est::DoubleOn;

    // A new title mode while the setup runs: the setup was given up (a lost group, a silent owner).
    const int titles = m_titlesMade;
    RunUntil([this, titles] { return m_hand.Done() || m_titlesMade > titles; }, "the setup");
    RunUntil([this, titles] { return Game::MainLoop::Current() != nullptr || m_titlesMade > titles; },
             "the turn loop");
    if (m_titlesMade > titles) Fail("the setup went back to the title");
    m_inGame = true;
    NoteMode();
    // The pads the setup watches are not connected here.
    SetPadWatch(false);
    ClearPadLostFlags();
    RunUntil([this] { return Milestone3::CurrentLogo() != nullptr || InTitle(); }, "the logo");
    if (InTitle()) {
        Print("ended in title mode");
        Linger();
        return 0;
    }
    Print("logo " + Digest());
    Linger();
    return 0;
}

void Peer::Fail(const std::string& what) {
    std::string barriers;
    for (const std::string& line : m_boardBarriers)
        barriers += "  " + line + "\n";
    std::fprintf(
        stderr,
        "masu-gamepeer (%s): %s (while waiting for %s)\nthe setup hand waits at: %s\nthe setup stack: %s\n"
        "turns started: %d\nthe last board barriers:\n%s%s",
        m_options.role.c_str(), what.c_str(), m_stage.c_str(), m_hand.Waiting().c_str(), SetupStack().c_str(),
        m_turns, barriers.c_str(), TestSupport::FrameWatchdog().Report().c_str());
    Exit(1);
}

void Peer::Frame() {
    if (Clock::now() > m_deadline) Fail("timed out");
    const bool shoot = ShotDue();
    if (shoot) Kernel::Graphics::CaptureNextPresent(&m_pixels, &m_pictureSize);
    GameHarness::Frame();
    if (shoot) WriteShot();
    ++m_frame;
    NoteMode();
    // The other machines, the lobby and the file thread get the processor between the unpaced frames.
    // (A sleep here cost most of a game's time in its timer's slack: a machine that waits for the
    // network runs a few hundred thousand frames in a game.)
    std::this_thread::yield();
}

void Peer::RunUntil(const std::function<bool()>& done, const std::string& what) {
    m_stage = what;
    while (!done())
        Frame();
}

// --shots: a setup screen (with its count of seats taken) that has not been pictured yet is pictured
// once the setup's stack has stood still for a while (the screen waits for a press).
bool Peer::ShotDue() {
    if (m_options.shots.empty() || m_hand.Done()) return false;
    m_shotKey = SetupScreen();
    if (m_shotKey.empty()) return false;
    if (const auto flow = Milestone3::OnSetupStack<Title::TitleGo::TotalCoroutine>())
        m_shotKey += "-" + std::to_string(flow->GetSeatedCount());
    // A screen is pictured with a message waiting on it and again without.
    if (Milestone3::AtKeyWait() || Milestone3::OpenQuestion() >= 0) m_shotKey += "-message";
    if (const auto finder = Milestone3::SetupTop<Title::TitleGo::FgpSel>(); finder && finder->IsChoosing())
        m_shotKey += "-page";
    const std::string stack = SetupStack();
    if (stack != m_shotStack) {
        m_shotStack = stack;
        m_shotFrames = 0;
        return false;
    }
    // Long enough for the staggered plates of a waiting room (10 frames a seat) to have come in.
    constexpr int kStill = 60;
    return ++m_shotFrames >= kStill && m_shotsTaken.insert(m_shotKey).second;
}

void Peer::WriteShot() {
    if (m_pixels.empty()) return;
    char number[8];
    std::snprintf(number, sizeof number, "%02zu-", m_shotsTaken.size());
    std::string name = number + m_shotKey;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
    std::error_code ec;
    std::filesystem::create_directories(m_options.shots, ec);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = m_pictureSize.width;
    image.height = m_pictureSize.height;
    image.format = PNG_FORMAT_RGBA;
    const std::string path = m_options.shots + "/" + name + ".png";
    if (!png_image_write_to_file(&image, path.c_str(), 0, m_pixels.data(), 0, nullptr))
        Print("shot " + name + ": not written");
    else if (!String::TextLayoutReport::Faults().empty())
        Print("shot " + name + ": " + String::TextLayoutReport::Describe());
    m_pixels.clear();
}

// The game's own lobby client links through a transport that this program can cut.
void Peer::LinkThroughCuttableTransport() {
    auto& matching = static_cast<net::STEAM::Matching&>(net::STEAM::Matching::GetInstance());
    const std::string address = m_options.lobby;
    matching.GetService().Relink([this, address]() -> std::unique_ptr<net::STEAM::Transport> {
        auto link = std::make_unique<BattlePeer::CuttableLink>(address);
        // A cut machine stays off the lobby.
        if (m_cut) link->Cut();
        m_link = link.get();
        return link;
    });
}

// Notes the mode that the title factory makes: where the game begins and where an abandoned
// online game ends.
void Peer::WatchTheTitle() {
    ModeManager::Factory title = ModeFactories::title;
    ModeFactories::title = [this, title] {
        ++m_titlesMade;
        return title();
    };
}

// Back in the title mode after the board game had begun. (By its type: the mode that follows a
// title may be made where the title was.)
bool Peer::InTitle() const {
    ModeManager& modes = ModeManager::GetInstance();
    return m_inGame && dynamic_cast<Title::TitleMain*>(modes.Current()) && !modes.IsSwitchPending();
}

// Each frame, before the online step: the hand at the keyboard. Through the setup it walks the
// screens; on the board it reads the opening (the seats are the humans' until the first turn),
// then holds fast-forward, and after the ending (the seats handed back) it answers the ceremony
// and leaves the ranking.
void Peer::BeforeFrame() {
    Gamepad::Words& words = GamepadInstance().Slot(Milestone3::kKeyboard);
    std::uint32_t buttons = 0;
    // --shots: the hand waits until the screen has been pictured; the owner's room stands a while
    // longer, so that the members' rooms are pictured too.
    if (!m_options.shots.empty() && !m_shotKey.empty() &&
        (!m_shotsTaken.count(m_shotKey) || (m_shotKey.rfind("MgrWait", 0) == 0 && m_shotFrames < 600)))
        buttons = 0;
    else if (!m_hand.Done())
        buttons = m_hand.Buttons();
    else if (m_endingStarted || (m_inGame && m_turns == 0))
        // The opening's messages and questions, before the first turn hands the seats over, and
        // the ceremony's, after the ending has handed them back.
        buttons = m_frame % 2 ? 0u : Milestone3::CeremonyButtons();
    else if (net::QXMatchingInstance().IsGoingToTitle())
        // The message that says why the online game ends waits for a key.
        buttons = m_frame % 2 ? 0u : Milestone3::kDecide;
    else
        buttons = Milestone3::kFastForward;
    words.hold = words.trigger = words.repeat = buttons;
    words.release = 0;
    if (m_options.trace && !m_hand.Done()) {
        const std::string stack = SetupStack() + " [" + m_hand.Waiting() + "]";
        if (stack != m_traced) Print("setup " + (m_traced = stack));
        const auto window = Milestone3::MessageWindow();
        const std::string message =
            window && window->GetTextObject() ? TestSupport::ShownCharacters(window->GetTextObject()) : "";
        if (message != m_tracedMessage) Print("message " + (m_tracedMessage = message));
    }
    if (!m_hand.Done() && m_owner && !m_waitingRoomShown &&
        SetupStack().find("Title::TitleGo::MgrWait") != std::string::npos) {
        m_waitingRoomShown = true;
        Print("waiting room");
    }
}

// The setup's barriers are printed with their step (the name the flow gave, or else the step that
// asked for the barrier); the board's are kept for a failure report.
void Peer::Barrier(const net::SyncWaitEntry& entry) {
    const std::string step = !entry.step.empty()     ? std::string(entry.step)
                             : !entry.caller.empty() ? std::string(entry.caller)
                                                     : "-";
    const std::string line =
        std::string(entry.event == net::SyncWaitEntry::Event::Start ? "sync start " : "sync pass ") +
        std::to_string(entry.sequence) + " " + step;
    if (!m_inGame && Game::MainLoop::Current() == nullptr) {
        Print(line);
        return;
    }
    m_boardBarriers.push_back(line + " (turn " + std::to_string(m_turns) + ")");
    if (m_boardBarriers.size() > 12) m_boardBarriers.pop_front();
}

void Peer::TurnStarts() {
    // The game the setup built (its humans just handed over), before its first turn.
    if (m_turns == 0) Print("start " + SetupDigest());
    const GameWork::WorldRecord& world = GameWork::World();
    Print("turn " + std::to_string(m_turns) + " " + std::to_string(world.turn.week) + " " +
          std::to_string(world.turn.day) + " " + std::to_string(world.currentPlayer) + " " + Digest());
    if (m_turns == m_options.cutAtTurn && !m_cut) {
        m_cut = true;
        if (m_link) m_link->Cut();
        Print("cut at turn " + std::to_string(m_turns));
    }
    ++m_turns;
}

// Every mode the machine comes to is printed ("mode Reset::CReset").
void Peer::NoteMode() {
    const Utility::Task<>* mode = ModeManager::GetInstance().Current();
    // A new mode may be made where the one before it was: the switch is told by the type as well.
    if (!mode || (mode == m_mode && typeid(*mode) == *m_modeType)) return;
    m_mode = mode;
    m_modeType = &typeid(*mode);
    Print("mode " + SetupTypeName(typeid(*mode)));
}

void Peer::Print(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void Peer::Linger() {
    m_stage = "the end of standard input";
    const auto until = Clock::now() + std::chrono::seconds(120);
    while (!InputEnded() && Clock::now() < until) {
        GameHarness::Frame();
        ++m_frame;
        NoteMode();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace GamePeer
