/*
 * Lists the computer players and lets the local player flip each one between two computer types.
 * The constructor copies the types out of the player records, and operator() then runs as a
 * resumable state machine: introduction, window, list, answer, closing. Every answer ends the
 * current list, and all but a decision lead to a rebuilt one, while a draw hook keeps the help
 * message in step with the cursor. Edits stay in m_type until the last step writes them to the
 * records. What the first step sets up on the gamepad and the button sync, the last step takes
 * down.
 */
#include "title/screens/ComSel.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/Player.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/script/Main.h"
#include "framework/window/SelectWindow.h"
#include "framework/window/WindowMove.h"
#include "game/mode/CpuKeys.h"
#include "game/script/CoCommandKeyWait.h"
#include "game/script/KeyWait.h"
#include "game/square/DispatchServices.h"
#include "kernel/memory/QXAllocator.h"
#include "net/FrameworkBehaviour.h"
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"
#include "title/screens/ScreenMessage.h"
#include "title/shell/TitleGo.h"

#include <algorithm>
#include <cstdint>

namespace Title {

// Shared by all instances, since the constructor hands its address to the base coroutine.
int TitleGo::ComSel::s_status = 0;

namespace ComSelLocal {

// m_resume holds the step to run on the next call, not the one in progress: while the list waits
// for a press it is already kAnswered.
enum Resume : int {
    kBegin = 0,
    kIntroduced,
    kList,
    kAnswered,
    kStopped,
    kClosed,
};

constexpr int kIntroText = 812;
// The second type's text must directly follow the first: type 0 shows help 813 and name 2575, any
// other type 814 and 2576.
constexpr int kTypeAHelp = 813;
constexpr int kRowText = 2686;
constexpr int kTypeAName = 2575;
constexpr int kLinkedCharacter = 29;
constexpr int kJapanese = 0, kEnglish = 1;
constexpr int kRowHeight = 48;
constexpr int kWaitFlags = Game::CoCommandKeyWait::kOpenFirst | Game::CoCommandKeyWait::kSelectSides;
constexpr int kCloseFlag = 0x4000;

std::vector<GameWork::Player>& Players() {
    return GameWork::PlayerVector();
}

} // namespace ComSelLocal

// Maps list rows to player indices, skipping humans and stopping at kMaxComputers. With human,
// computer, human, computer, m_player starts 1, 3 and m_count is 2. m_savedType keeps the types as
// they were, for a cancel.
TitleGo::ComSel::ComSel(TotalCoroutine*) : GoCoroutine(&s_status) {
    const std::vector<GameWork::Player>& players = ComSelLocal::Players();
    for (std::size_t i = 0; i < players.size() && m_count < kMaxComputers; ++i) {
        const GameWork::PlayerParam& param = players[i].m_param;
        if (param.com == 0) continue;
        const auto r = static_cast<std::size_t>(m_count++);
        m_player[r] = static_cast<int>(i);
        m_type[r] = m_savedType[r] = static_cast<int>(param.comType);
    }
}

std::shared_ptr<TitleGo::ComSel> TitleGo::ComSel::Create(TotalCoroutine* flow) {
    auto screen = std::allocate_shared<ComSel>(QX::Allocator<ComSel>(), flow);
    // The constructor has no shared pointer to itself yet, so the weak one that the draw hook
    // captures is set here.
    screen->m_self = screen;
    return screen;
}

std::shared_ptr<TitleGo::ComSel> TitleGo::StartComSel(TotalCoroutine* flow) {
    std::shared_ptr<ComSel> screen = ComSel::Create(flow);
    GetCoroutines().Start(screen);
    return screen;
}

bool TitleGo::ComSel::IsChoosing() const {
    if (m_resume != ComSelLocal::kAnswered) return false;
    // Presses reach the list only once it has opened.
    auto window = std::dynamic_pointer_cast<QXFramework::SelectWindow>(QXFramework::Main::GetWindow(kWindow));
    return window && window->GetMove() && window->GetMove()->GetState() == Window::WindowMove::StateOpen;
}

// Returns the index of the first human with the matching id, so with several humans on one machine
// the earliest in player order is taken. Gives -1 when nobody matches.
int TitleGo::ComSel::FindLocalPlayer() {
    // On one machine the human players carry network id 0; in a group, the id of their member
    // (whatever the rules' online flag says).
    std::uint64_t own = 0;
    if (net::QXMatching& qx = net::QXMatchingInstance(); qx.IsInGroup())
        if (const auto self = qx.GetSelfMember()) own = self->GetAccountId();
    const std::vector<GameWork::Player>& players = ComSelLocal::Players();
    for (std::size_t i = 0; i < players.size(); ++i) {
        const GameWork::PlayerParam& param = players[i].m_param;
        if (param.com == 0 && param.netPlayerId == own) return static_cast<int>(i);
    }
    return -1;
}

// An index outside the player vector is ignored and leaves the routing as it was.
void TitleGo::ComSel::RouteInput(int player) {
    if (player < 0 || player >= static_cast<int>(ComSelLocal::Players().size())) return;
    Game::PointPadAt(player);
    Game::BeginSharedInput();
    Game::EndSharedInput();
}

// Runs anew for each round of the list, because the type names are put into the items here and a
// flipped type shows only after a rebuild. m_cursor survives between rounds, so the choice stays
// on the same row.
void TitleGo::ComSel::BuildList(QXFramework::Behaviour& behaviour) {
    auto window = std::dynamic_pointer_cast<QXFramework::SelectWindow>(QXFramework::Main::GetWindow(kWindow));
    if (!window) return;
    const std::vector<GameWork::Player>& players = ComSelLocal::Players();
    std::vector<QXFramework::SelectRow> rows;
    std::vector<QXFramework::SelectItem> items;
    for (int r = 0; r < m_count; ++r) {
        const auto k = static_cast<std::size_t>(r);
        const GameWork::PlayerParam& param = players.at(static_cast<std::size_t>(m_player[k])).m_param;
        rows.emplace_back(std::array<int, 2>{0, 0},
                          static_cast<unsigned>(GameWork::PlayerParam::GetIconNo(param)));
        items.emplace_back(GetText(ComSelLocal::kRowText),
                           std::vector<String::CStringBase::Arg>{
                               String::CStringBase::Arg(param.p.name),
                               String::CStringBase::Arg(ComSelLocal::kTypeAName + (m_type[k] != 0 ? 1 : 0), "")},
                           0);
    }
    window->SetRows(rows);
    window->SetItems(items);
    window->MakeChoice(m_cursor, 0, 0);
    auto* game = dynamic_cast<Game::GameBehaviour*>(&behaviour);
    if (!game) return;
    const int width = CurrentLanguage == ComSelLocal::kJapanese || CurrentLanguage == ComSelLocal::kEnglish ? 20 : 22;
    game->SelWinAlloc(kWindow, 1, 1, width, m_count, ComSelLocal::kWaitFlags, 1);
    // The wait gets the address of m_cursor, so this screen must outlive it.
    game->CommandKeyWaitRef(kWindow, &m_cursor);
}

// Called from the draw hook again and again, so m_shownType keeps the same message from being
// retyped. It compares types, not rows: moving between two rows of equal type changes nothing.
void TitleGo::ComSel::ShowTypeHelp(QXFramework::Behaviour& behaviour) {
    // Without rows the clamp below would have an upper bound of -1, under its lower bound of 0,
    // which std::clamp does not allow.
    if (m_count == 0) return;
    const int type = m_type[static_cast<std::size_t>(std::clamp(m_cursor, 0, m_count - 1))];
    if (type == m_shownType) return;
    // Typed into the open message window while the list goes on taking input.
    if (auto* title = dynamic_cast<TitleBehaviour*>(&behaviour))
        ShowScreenMessage(*title, ComSelLocal::kTypeAHelp + (type != 0 ? 1 : 0));
    m_shownType = type;
}

// Returning true hands control back until the awaited work is done; continue goes straight to the
// next step when there is nothing to wait for. Either way m_resume must be set first.
bool TitleGo::ComSel::operator()(std::shared_ptr<QXFramework::Behaviour> self) {
    auto* go = dynamic_cast<TitleGo*>(self.get());
    if (!go) return Finish();
    GameWork::WorldRecord& world = GameWork::World();
    for (;;) {
        switch (m_resume) {
        case ComSelLocal::kBegin: {
            // Leaves before the gamepad target is pushed, so there is nothing to undo.
            if (m_count == 0) return Finish();
            Gamepad& pad = GamepadInstance();
            pad.PushTarget();
            pad.SetInputMode(0);
            // With no local player found, the current player stays as it is.
            if (const int local = FindLocalPlayer(); local >= 0) world.currentPlayer = local;
            RouteInput(world.currentPlayer);
            net::SyncGamepadInstance().SetSyncButtonEnable(true);
            m_resume = ComSelLocal::kIntroduced;
            return go->MsgWait(ComSelLocal::kIntroText, kMsgClear);
        }
        case ComSelLocal::kIntroduced: {
            go->WindowClear(0);
            // The rows show their English stand-in where the language has no text of its own:
            // the window is then as wide as in English.
            const bool japanese =
                LayoutLanguage(ComSelLocal::kRowText, CurrentLanguage) == ComSelLocal::kJapanese;
            // The height has room for one row more than the list: three computers give 4 * 48 =
            // 192.
            go->WindowCreateSelect(kWindow, japanese ? 352 : 328, 192, japanese ? 552 : 600,
                                   static_cast<unsigned>((m_count + 1) * ComSelLocal::kRowHeight), true);
            if (auto window = std::dynamic_pointer_cast<QXFramework::SelectWindow>(
                    QXFramework::Main::GetWindow(kWindow)))
                window->DisablePaging();
            // The hook holds only a weak pointer, so it does not keep the screen alive and does
            // nothing once the screen is gone.
            std::weak_ptr<ComSel> weak = m_self;
            go->SetDrawHooks(
                [weak](QXFramework::Behaviour::Ptr owner) {
                    if (auto screen = weak.lock()) screen->ShowTypeHelp(*owner);
                },
                nullptr, nullptr);
            const std::vector<GameWork::Player>& players = ComSelLocal::Players();
            int player = world.currentPlayer;
            if (player >= 0 && player < static_cast<int>(players.size())) {
                // An entry other than -1 replaces the player index passed to the sync: if player 2
                // holds 0 here, the sync starts for player 0. world.currentPlayer itself is
                // unchanged.
                const int linked =
                    players[static_cast<std::size_t>(player)].m_param.p.status[ComSelLocal::kLinkedCharacter];
                if (linked != -1) player = linked;
            }
            m_resume = ComSelLocal::kList;
            if (net::SyncGamepadInstance().Start(net::AsOnline(self), player, false)) return true;
            continue;
        }
        case ComSelLocal::kList:
            BuildList(*go);
            m_resume = ComSelLocal::kAnswered;
            return true;
        case ComSelLocal::kAnswered: {
            const Game::KeyWaitRecord answer = Game::GetKeyWaitResult();
            Game::GameBehaviour::SelWinFree(kWindow);
            // The default is another round; only a decision overrides it below.
            m_resume = ComSelLocal::kList;
            if (answer.code == Game::KeyWaitCode::kCancelled) {
                // Cancelling restores every row, not just the last flip, and reopens the list
                // instead of leaving the screen.
                m_type = m_savedType;
            } else if (answer.code == Game::KeyWaitCode::kSide4 || answer.code == Game::KeyWaitCode::kSide8) {
                // Both side presses do the same, as there are only two types: 1 - 0 = 1 and 1 - 1
                // = 0. This relies on the stored type being 0 or 1.
                int& type = m_type[static_cast<std::size_t>(std::clamp(m_cursor, 0, m_count - 1))];
                type = 1 - type;
            } else if (answer.code == Game::KeyWaitCode::kDecided) {
                m_resume = ComSelLocal::kStopped;
                if (net::SyncGamepadInstance().Stop(net::AsOnline(self))) return true;
            }
            continue;
        }
        case ComSelLocal::kStopped:
            // The hooks go first, so that ShowTypeHelp cannot type a new message while the windows
            // are being closed.
            go->SetDrawHooks(nullptr, nullptr, nullptr);
            go->WindowClear(0);
            m_resume = ComSelLocal::kClosed;
            if (go->WindowDisable(kWindow, ComSelLocal::kCloseFlag)) return true;
            continue;
        case ComSelLocal::kClosed: {
            std::vector<GameWork::Player>& players = ComSelLocal::Players();
            for (int r = 0; r < m_count; ++r) {
                const auto k = static_cast<std::size_t>(r);
                const auto at = static_cast<std::size_t>(m_player[k]);
                // Rows hold indices taken at construction, so each is checked against the present
                // player vector before the write.
                if (at < players.size())
                    players[at].m_param.comType = m_type[k] != 0 ? GameWork::PlayerParam::ComType::Normal
                                                                 : GameWork::PlayerParam::ComType::Cautious;
            }
            // The current player and the input routing go back to player 0 together, whichever
            // player the first step chose.
            world.currentPlayer = 0;
            GamepadInstance().SetInputMode(0);
            RouteInput(0);
            net::SyncGamepadInstance().SetSyncButtonEnable(false);
            // Matches the PushTarget of the first step.
            GamepadInstance().PopTarget();
            return Finish();
        }
        default:
            return Finish();
        }
    }
}

} // namespace Title
