#include "Peer.h"

#include "battle/flow/BattleBehaviour.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BT_C.h"
#include "battle/rules/state/BattleState.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattleMakers.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "screen/ModeManager.h"
#include "shell/GameMain.h"
#include "random/CRandom.h"
#include "game/mode/BattleState.h"
#include "game/mode/GameMain.h"
#include "net/IMember.h"
#include "net/IRoom.h"
#include "net/IRoomInfoList.h"
#include "net/SyncWait.h"
#include "net/steam/Matching.h"
#include "net/steam/Service.h"
#include "support/BoardGame.h"
#include "support/FrameWatchdog.h"
#include "support/GameRun.h"

#include <cxxabi.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>
#include <typeinfo>

namespace BattlePeer {

namespace {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : type.name();
}

net::QXMatching& Qx() {
    return net::QXMatchingInstance();
}

// A step that has nothing to wait for pushes nothing on the stack.
void Start(const std::shared_ptr<net::CoroutineStack>& script, const std::function<bool(const net::BehaviourPtr&)>& step) {
    step(script);
}

} // namespace

void Peer::Exit(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    // The game is not shut down (an online game cut off in the middle need not end tidily); the
    // folder its saves would go to is removed, as the game's shutdown in a test would.
    std::error_code ec;
    std::filesystem::remove_all(std::string(MASU_BUILD_DIR) + "/test-saves/" + std::to_string(getpid()), ec);
    std::_Exit(code);
}

// What the battle reports while the peer fights: its end code and every blow, with the commands of
// both sides.
class Peer::Reports {
public:
    explicit Reports(Peer& peer)
        : m_end(Battle::Makers::battleEnd,
                [&peer](int code, const Battle::PL_ODER&) { peer.m_endCodes.push_back(code); }),
          m_commands(Battle::Makers::commands,
                     [&peer](int acting) -> std::optional<std::array<std::int32_t, 2>> {
                         peer.m_choices.push_back(ChoiceState());
                         peer.m_statuses.push_back(StatusState());
                         if (const auto set = SetCommands(peer.m_options, acting)) return set;
                         if (!peer.m_options.skills) return std::nullopt;
                         return std::array<std::int32_t, 2>{Battle::BT_C_SKILL, Battle::BT_C_DEFEND};
                     }),
          m_blow(Battle::Makers::blow, [&peer](const Battle::PL_ODER& order, int damage) {
              std::ostringstream out;
              out << order.attackerSlot << ">" << order.defenderSlot << ":" << damage << "/"
                  << int(Battle::GetSide(0).command) << "," << int(Battle::GetSide(1).command);
              peer.m_blows.push_back(out.str());
          }) {}

private:
    // The commands --commands sets when player `acting` acts: its own, and the other's defence
    // (with its defence magic when it has one).
    static std::optional<std::array<std::int32_t, 2>> SetCommands(const Options& options, int acting) {
        if (acting < 0 || acting > 1 || options.commands[acting].empty()) return std::nullopt;
        const std::string& c = options.commands[acting];
        const std::int32_t offence = c == "skill"   ? Battle::BT_C_SKILL
                                     : c == "magic" ? Battle::BT_C_MAGIC
                                                    : Battle::BT_C_ATTACK;
        const bool shield = GameWork::GetPlayerParam(1 - acting).p.m_def != 0;
        return std::array<std::int32_t, 2>{offence, shield ? Battle::BT_C_MAGIC_DEFENCE : Battle::BT_C_DEFEND};
    }

    // Both players' sleep, play dumb, stop and magic seals when a command choice starts:
    // "sleep,dumb,stop,seals/..." for players 0 and 1.
    static std::string StatusState() {
        std::ostringstream out;
        for (int p = 0; p < 2; ++p) {
            const GameWork::Param& player = GameWork::GetPlayerParam(p).p;
            out << (p ? "/" : "") << player.status[1] << "," << player.bt_stat.playdumb << "," << player.bt_stat.stop
                << "," << int(player.bt_stat.am_seal) << int(player.bt_stat.dm_seal);
        }
        return out.str();
    }

    // Both players' hit points and the generator's state when a command choice starts.
    static std::string ChoiceState() {
        CRandom::State random{};
        CRandom::GetInstance()->GetState(random);
        std::ostringstream out;
        out << GameWork::GetPlayerParam(0).p.hp << "," << GameWork::GetPlayerParam(1).p.hp << "@" << random.state
            << ":" << random.counter;
        return out.str();
    }

    Game::Maker<void(int, const Battle::PL_ODER&)>::Scope m_end;
    Game::Maker<std::optional<std::array<std::int32_t, 2>>(int)>::Scope m_commands;
    Game::Maker<void(const Battle::PL_ODER&, int)>::Scope m_blow;
};

Peer::Peer(Options options)
    : m_options(std::move(options)), m_owner(m_options.role == "owner"),
      m_pad(m_options.seed * 2u + (m_owner ? 0u : 1u)),
      m_deadline(Clock::now() + std::chrono::milliseconds(m_options.timeoutMs)) {}

int Peer::Run() {
    LinkThroughCuttableTransport();
    if (!TestSupport::StartGame()) Fail("the game did not start");
    WatchTheTitle();
    ModeManager::GetInstance().m_fadeInFrames = ModeManager::GetInstance().m_fadeOutFrames = 0;
    Reports reports(*this);
    {
        // The machines go from the start-up straight into the online battle. The title must not
        // start meanwhile: its first step puts the title's own input in place (the decision sync
        // off, the shared input of the menus), which only its start of a game undoes, and whether
        // it gets there while the group forms hangs on the load of each machine, so the two
        // machines would fight with different input settings.
        TestSupport::KeepTitleOut keepTitleOut;
        m_stage = "the start-up loader";
        if (!TestSupport::WaitForLoader()) Fail("the start-up loader did not finish");
        GameHarness::beforeFrame = [this] { BeforeFrame(); };
        FormGroup();
        StartBattle();
    }
    return m_options.mode == "battle" ? FightToTheEnd() : FightUntilTheTitle();
}

void Peer::Fail(const std::string& what) {
    std::fprintf(stderr, "masu-battlepeer (%s): %s (while waiting for %s)\n%s", m_options.role.c_str(), what.c_str(),
                 m_stage.c_str(), TestSupport::FrameWatchdog().Report().c_str());
    Exit(1);
}

void Peer::Frame() {
    if (Clock::now() > m_deadline) Fail("timed out");
    GameHarness::Frame();
    if (m_options.presses == "patient") {
        // Paced frames: both machines run at one rate, so that a press replayed on the other one
        // lands while it too stands still.
        m_nextFrame = std::max(m_nextFrame + kFramePeriod, Clock::now() - 4 * kFramePeriod);
        std::this_thread::sleep_until(m_nextFrame);
    } else {
        // Time for the loopback between the unpaced frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void Peer::RunUntil(const std::function<bool()>& done, const char* what) {
    m_stage = what;
    while (!done())
        Frame();
}

// The game's own lobby client links through a transport that this program can cut.
void Peer::LinkThroughCuttableTransport() {
    auto& matching = static_cast<net::STEAM::Matching&>(net::STEAM::Matching::GetInstance());
    const std::string address = m_options.lobby;
    matching.GetService().Relink([this, address]() -> std::unique_ptr<net::STEAM::Transport> {
        auto link = std::make_unique<CuttableLink>(address);
        // A cut machine stays off the lobby.
        if (m_cut) link->Cut();
        m_link = link.get();
        return link;
    });
}

// Notes the mode that the title factory makes: where an abandoned online game ends.
void Peer::WatchTheTitle() {
    ModeManager::Factory title = ModeFactories::title;
    ModeFactories::title = [this, title] {
        std::unique_ptr<Utility::Task<>> mode = title();
        m_titleMode = mode.get();
        return mode;
    };
}

bool Peer::InTitle() const {
    ModeManager& modes = ModeManager::GetInstance();
    return m_titleMode && modes.Current() == m_titleMode && !modes.IsSwitchPending();
}

// Each frame, before the online step: this machine's script, its hand on the keyboard while the
// board mode runs (the battle, and the messages of a game that is abandoned), and in leave mode the
// cut of the link.
void Peer::BeforeFrame() {
    m_script->Run();
    Gamepad::Words& words = GamepadInstance().Slot(4);
    std::uint32_t buttons = 0;
    if (Game::GameMain::Current()) buttons = m_options.presses == "patient" ? PatientPress() : m_pad.Next();
    words.hold = words.trigger = words.repeat = buttons;
    words.release = 0;
    if (m_options.mode == "leave" && !m_cut && ChoiceRunning()) {
        m_cut = true;
        if (m_link) m_link->Cut();
        std::printf("left during %s\n", m_options.leaveAt.c_str());
        std::fflush(stdout);
    }
}

// The patient hand presses only once the game has stood still for a while (the same coroutines at
// the same steps on every stack of the board mode), as a player who reads what is shown before
// answering. A press made while the game moves on by itself (a window opening, a text being typed)
// could be taken by a different step on the machine that replays it later.
//
// Which button it presses depends only on where the game stands, on how many times it has come to
// stand there before, and on how many presses the hand has made there this time. While the game
// waits for the other machine (a barrier, the other player's choice) it stands still too, for as
// long as the other machine and the link take, and the presses made meanwhile go unread; with a
// running count through the script those would shift every later choice by the load of the
// machines. Counting the returns keeps a choice that comes back (a menu after the message of an
// option that cannot be taken) from being answered the same way for ever.
std::uint32_t Peer::PatientPress() {
    std::ostringstream shape;
    if (Game::GameMain* mode = Game::GameMain::Current())
        for (const auto& behaviour : mode->GetMain().GetBehaviours()) {
            const auto& stack = behaviour->GetCoroutines();
            shape << '|';
            for (std::size_t i = 0; i < stack.Size(); ++i) {
                const auto& co = *stack.At(i);
                shape << TypeName(typeid(co)) << '@' << co.GetResumePoint() << ',';
            }
        }
    if (shape.str() != m_shape) {
        m_shape = shape.str();
        m_stillFrames = 0;
        m_pressesHere = 0;
        return 0;
    }
    // The member's hand waits longer: where the first human to press answers for both (the coin
    // toss), the owner's press comes first.
    const int still = m_owner ? kStillFrames : 3 * kStillFrames;
    if (++m_stillFrames % still != 0) return 0;
    // FNV-1a of the shape (the same on every run of the same program), then of the return.
    std::uint64_t place = 14695981039346656037ull;
    for (const unsigned char c : m_shape)
        place = (place ^ c) * 1099511628211ull;
    if (m_pressesHere == 0) m_visit = m_visits[place]++;
    place = (place ^ m_visit) * 1099511628211ull;
    return m_pad.PressAt(place, m_pressesHere++);
}

bool Peer::ChoiceRunning() const {
    Game::GameMain* mode = Game::GameMain::Current();
    if (!mode || !Game::BattleActive) return false;
    for (const auto& behaviour : mode->GetMain().GetBehaviours()) {
        if (!dynamic_cast<const Battle::BattleBehaviour*>(behaviour.get())) continue;
        const auto& stack = behaviour->GetCoroutines();
        for (std::size_t i = 0; i < stack.Size(); ++i) {
            const auto& co = *stack.At(i);
            if (TypeName(typeid(co)) == m_options.leaveAt) return true;
        }
    }
    return false;
}

void Peer::FormGroup() {
    net::QXMatching& qx = Qx();
    Start(m_script, [&qx](const net::BehaviourPtr& b) { return qx.Open(b, net::QXMatching::Type::Type1); });
    RunUntil([&] { return m_script->Empty(); }, "online play to open");
    if (!qx.IsOpened()) Fail("online play did not open");
    if (m_owner) {
        net::CreateRoomCondition condition;
        condition.gameMode = 1;
        condition.participantMax = 2;
        condition.binData.assign(104, 0);
        Start(m_script, [&qx, &condition](const net::BehaviourPtr& b) { return qx.CreateGroup(b, condition); });
        RunUntil([&] { return m_script->Empty(); }, "the group to be made");
        if (!qx.IsInGroup()) Fail("the group was not made");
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
    RunUntil([&] { return qx.GetMemberCount() == 2; }, "both members");
    for (const auto& member : qx.GetCurrentRoom()->GetMembers())
        (member->IsOwner() ? m_ownerId : m_memberId) = member->GetAccountId();
    if (!m_ownerId || !m_memberId) Fail("the group has no owner and member");
}

// Both machines' record: the owner's player 0 and the member's player 1, each on the keyboard slot
// of its own machine and on slot 6 at the other.
TestSupport::BoardRecord Peer::Record() const {
    TestSupport::BoardRecord record;
    record.Human(m_owner ? 4 : 6, 0).Human(m_owner ? 6 : 4, 1).Online(1).Seed(std::int32_t(m_options.seed));
    record.Player(0).netPlayerId = m_ownerId;
    record.Player(1).netPlayerId = m_memberId;
    record.Player(0).money = 3000;
    record.Player(1).money = 2000;
    return record;
}

void Peer::StartBattle() {
    m_record.emplace(Record());
    if (m_options.hp >= 0)
        for (int p = 0; p < 2; ++p)
            GameWork::GetPlayerParam(p).p.hp = m_options.hp;
    for (int p = 0; p < 2; ++p) {
        GameWork::Param& player = GameWork::GetPlayerParam(p).p;
        if (m_options.classes[p] >= 0) player.type = unsigned(m_options.classes[p]);
        if (m_options.attackMagic[p] >= 0) {
            player.m_atk = unsigned(m_options.attackMagic[p]);
            player.m_atk_n = m_options.attackMagic[p] != 0 ? 3 : 0;
        }
        if (m_options.defenceMagic[p] >= 0) player.m_def = unsigned(m_options.defenceMagic[p]);
    }
    GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
    // The battle help was seen before: the battle goes straight to its choices.
    GameWork::EstInstance().SetBattleHelp(true);
    Barrier("the barrier before the battle");
    static const std::int32_t fighters[] = {0, 1};
    m_scene = TestSupport::BoardScene::Steps({[](TestSupport::BoardScene& s) { Battle::BtStartBattle(s, 2, fighters); }});
    m_stage = "the board mode";
    if (!TestSupport::EnterBoard(m_scene)) Fail("the board mode did not start");
}

void Peer::Barrier(const char* what) {
    net::QXMatching& qx = Qx();
    Start(m_script, [&qx](const net::BehaviourPtr& b) { return net::SyncWait(b, qx); });
    RunUntil([&] { return m_script->Empty(); }, what);
    if (qx.IsConnectionLost()) Fail(std::string("the connection was lost at ") + what);
}

int Peer::FightToTheEnd() {
    RunUntil([&] { return m_scene->Finished(); }, "the end of the battle");
    if (m_endCodes.size() != 1) Fail("the battle reported " + std::to_string(m_endCodes.size()) + " ends");
    const std::string digest = Digest();
    Barrier("the barrier after the battle");
    std::printf("digest %s\n", digest.c_str());
    std::fflush(stdout);
    // A little time for the other machine to pass the barrier too before this one goes.
    const auto linger = Clock::now() + std::chrono::milliseconds(300);
    while (Clock::now() < linger)
        Frame();
    return 0;
}

int Peer::FightUntilTheTitle() {
    RunUntil([&] { return InTitle(); }, "the title mode");
    const auto& mode = *ModeManager::GetInstance().Current();
    std::printf("ended in title mode (%s)\n", TypeName(typeid(mode)).c_str());
    if (m_options.mode == "leave" && !m_cut) Fail("the battle ran no " + m_options.leaveAt);
    return 0;
}

std::string Peer::Digest() const {
    std::ostringstream out;
    out << "end " << m_endCodes.front() << " result " << int(Battle::BossDefeatFlag);
    for (int p = 0; p < 2; ++p) {
        const GameWork::PlayerParam& player = GameWork::GetPlayerParam(p);
        out << " | p" << p << " hp " << player.p.hp << "/" << player.p.max_hp << " money " << player.p.money
            << " status";
        for (int s : player.p.status)
            out << ' ' << s;
        out << " items " << player.n_item << ":";
        for (unsigned item : player.item)
            out << ' ' << item;
        out << " magic " << player.n_magic << ":";
        for (unsigned magic : player.magic)
            out << ' ' << magic;
    }
    out << " | choices";
    for (const std::string& choice : m_choices)
        out << ' ' << choice;
    out << " | actions";
    for (const std::string& blow : m_blows)
        out << ' ' << blow;
    out << " | statuses";
    for (const std::string& standing : m_statuses)
        out << ' ' << standing;
    CRandom::State random{};
    CRandom::GetInstance()->GetState(random);
    out << " | random " << random.state << " " << random.counter;
    return out.str();
}

} // namespace BattlePeer
