#include "title/shell/TitleMain.h"

#include "foundation/core/GameGlobals.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "shell/GameMain.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameMain.h"
#include "graphics/scene/NetIcon.h"
#include "kernel/graphics/Graphics.h"
#include "net/FrameworkBehaviour.h"
#include "title/shell/TitleGo.h"
#include "title/shell/TitleLoop.h"
#include "title/shell/TitleState.h"

#include <array>
#include <cstring>

namespace Title {

namespace TitleMainLocal {

constexpr std::uint64_t kScreenTargetFlags = 0x0810000000004000ull;

TitleMain* s_current = nullptr;

// The values of the world record that outlive the title mode's reset of the world.
struct KeptWorld {
    int autosave;
    std::uint64_t naid;
    std::uint32_t ntid, nhid;
    std::array<unsigned char, 16> nTId, nHId;

    static KeptWorld Take() {
        const GameWork::WorldRecord& world = GameWork::World();
        KeptWorld kept{world.autosave, world.naid, world.ntid, world.nhid, {}, {}};
        std::memcpy(kept.nTId.data(), world.nTId, 16);
        std::memcpy(kept.nHId.data(), world.nHId, 16);
        return kept;
    }
    void PutBack() const {
        GameWork::WorldRecord& world = GameWork::World();
        world.autosave = autosave;
        world.naid = naid;
        world.ntid = ntid;
        world.nhid = nhid;
        std::memcpy(world.nTId, nTId.data(), 16);
        std::memcpy(world.nHId, nHId.data(), 16);
    }
};

} // namespace TitleMainLocal

Game::Maker<void(net::QXMatching::GoToTitleReason)> TitleMain::goToTitle{
    [](net::QXMatching::GoToTitleReason reason) { net::QXMatchingInstance().GoToTitle(reason); }};

std::unique_ptr<Utility::Task<>> TitleMain::Create() {
    return std::make_unique<TitleMain>();
}

TitleMain* TitleMain::Current() {
    return TitleMainLocal::s_current;
}

TitleMain::TitleMain() {
    TitleLeaving = 0;
    TitleGo::s_lostInSetup = 0;
    MachineCount = 0;
    GroupWaitCountdown = 0;
    StartResourceReloadThread();
    if (Game::BoardScreenTarget) Kernel::Graphics::ReleaseRenderTargetLater(Game::BoardScreenTarget);
    Game::BoardScreenTarget = Kernel::Graphics::CreateScreenRenderTarget(TitleMainLocal::kScreenTargetFlags);
    // Only the resume request, the autosave slot and the group identity survive the reset.
    const TitleMainLocal::KeptWorld kept = TitleMainLocal::KeptWorld::Take();
    GameWork::ResetWorldState();
    kept.PutBack();
    m_loop = TitleLoop::Create();
    m_loop->Start();
    m_main.AddBehaviour(m_loop);
    net::QXMatchingInstance().SetCurrentMain(net::AsOnline(m_loop));
    TitleMainLocal::s_current = this;
}

TitleMain::~TitleMain() {
    if (TitleMainLocal::s_current == this) TitleMainLocal::s_current = nullptr;
    net::QXMatchingInstance().SetCurrentMain(nullptr);
    // A copy: a coroutine that goes here may detach a behaviour from the list.
    const QXFramework::Main::BehaviourList behaviours = m_main.GetBehaviours();
    for (const QXFramework::Behaviour::Ptr& behaviour : behaviours) {
        behaviour->SetDrawHooks(nullptr, nullptr, nullptr);
        behaviour->GetCoroutines().Clear();
    }
    QXFramework::Main::ClearWindows();
    // The title's shared input was over the title's own players, which the next mode does not keep.
    Game::DropSharedInput();
    // The menus' combined pads are the title's own: the next mode starts from the plain input mode.
    GamepadInstance().SetInputMode(0);
    if (Game::BoardScreenTarget) Kernel::Graphics::ReleaseRenderTargetLater(Game::BoardScreenTarget);
    Game::BoardScreenTarget = nullptr;
    SetPadWatch(false);
    ClearPadLostFlags();
}

void TitleMain::Leave(net::QXMatching::GoToTitleReason reason, bool closeConnecting) {
    if (closeConnecting) QX2D::NetIcon::GetInstance().CloseConnecting();
    TitleLeaving = 1;
    goToTitle(reason);
}

void TitleMain::WatchGroup() {
    net::QXMatching& matching = net::QXMatchingInstance();
    if (matching.IsOpened()) {
        if (MachineCount <= 0) {
            if (matching.IsConnectionLost()) Leave(net::QXMatching::TitleLost, true);
        } else if (matching.IsInGroup()) {
            if (matching.IsConnectionLost()) {
                Leave(net::QXMatching::TitleLost, false);
            } else {
                const auto members = static_cast<int>(matching.UpdateMemberList().members.size());
                if (members < MachineCount) Leave(net::QXMatching::FewerMembers, true);
                else if (members > MachineCount) Leave(net::QXMatching::MoreMembers, true);
            }
        } else {
            Leave(net::QXMatching::TitleLost, false);
        }
    }
    // (A second return in the same frame would be ignored by the matching layer.)
    if (!TitleLeaving && TitleGo::s_lostInSetup) Leave(net::QXMatching::TitleLost, true);
}

void TitleMain::Update() {
    if (!TitleLeaving) WatchGroup();
    if (GroupWaitCountdown != 0) --GroupWaitCountdown;
    // A return to the title stops every screen above the loop; the loop runs the return.
    if (!m_frozen && net::QXMatchingInstance().IsGoingToTitle()) {
        m_frozen = true;
        for (const QXFramework::Behaviour::Ptr& behaviour : m_main.GetBehaviours())
            if (behaviour != m_loop) behaviour->GetCoroutines().Clear();
    }
    m_main.Exec();
    m_main.Draw();
}

} // namespace Title
