/*
 * Runs the toss as a chain of steps, most of which hand over to a coroutine of their own and
 * continue at the state named in Start. The steps share the toss through Coins(), which is reset
 * before anything else reads it. A step that may have to wait stores its successor first and falls
 * through when no wait is needed, so several states can pass in one call. The command plates are
 * set up here only for a scripted first move; otherwise CoCoinMove does it.
 */
#include "battle/choice/coin/CoBcmdBattleOder.h"

#include "battle/choice/coin/CoCoinMove.h"
#include "battle/choice/coin/CoEnterCoin.h"
#include "battle/choice/coin/CoSelectCoin.h"
#include "battle/choice/coin/CoSlowCoin.h"
#include "battle/choice/plates/CommandPlates.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/flow/BattleMakers.h"
#include "battle/present/BattlePresentation.h"
#include "battle/rules/choice/CoinToss.h"
#include "battle/rules/state/BattleState.h"
#include "battle/state/CoBsPlStatWd.h"
#include "foundation/text/GameText.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncWait.h"

#include <utility>

namespace Battle {

namespace CoBcmdBattleOderLocal {

constexpr TextID kBattleTutorial = 482;
constexpr int kStatusWindow0 = 1;
constexpr int kStatusWindow1 = 2;
constexpr int kWindowCellsPerFrame = 3;

// The status windows move where the language of their text puts them.
bool English() {
    // Language codes 1 and 4 use the wider offsets, 48 and -51 instead of 36 and -39.
    const int language = StatusWindowLanguage();
    return language == 1 || language == 4;
}

template <class C, class... Args> std::shared_ptr<QXFramework::Behaviour::Co> Make(Args&&... args) {
    return std::allocate_shared<C>(QX::Allocator<C>(), std::forward<Args>(args)...);
}

} // namespace CoBcmdBattleOderLocal

// Stores the state to continue at, then starts the coroutine. It returns true so that the caller
// can pass the wait straight on; the next state counts on the coroutine's work being done.
bool CoBcmdBattleOder::Start(const std::shared_ptr<QXFramework::Behaviour::Co>& co, int next, QXFramework::Behaviour& self) {
    m_resume = next;
    self.GetCoroutines().Start(co);
    return true;
}

bool CoBcmdBattleOder::operator()(QXFramework::Behaviour::Ptr self) {
    // Null when self is no BattleBehaviour; the tutorial is then skipped.
    auto* battle = dynamic_cast<BattleBehaviour*>(self.get());
    switch (m_resume) {
    case kStart: {
        // Only the lowest bit picks the side: 0 or 2 lets side 0 act, 1 or 3 lets side 1 act, and
        // the other side defends.
        if (const int scripted = Makers::firstMove(); scripted >= 0) {
            GetSide(scripted & 1).defending = 0;
            GetSide((scripted & 1) ^ 1).defending = 1;
            InitCommandPlates(battle);
            m_resume = kFinished;
            return false;
        }
        ResetCoins();
        m_resume = kBarrier;
        if (battle && battle->BtHelpMessage(CoBcmdBattleOderLocal::kBattleTutorial)) return true;
        [[fallthrough]];
    }
    case kBarrier:
        m_resume = kMarks;
        if (net::SyncWait(net::AsOnline(self))) return true;
        [[fallthrough]];
    case kMarks:
        ShowStatusMarks(*self);
        return Start(CoBcmdBattleOderLocal::Make<CoEnterCoin>(), kEntered, *self);
    case kEntered:
        // Read only now, after CoEnterCoin has run, and handed to the selection as a yes or no.
        m_seeThrough = Coins().seeThrough;
        return Start(CoBcmdBattleOderLocal::Make<CoSelectCoin>(m_seeThrough != 0), kSelected, *self);
    case kSelected:
        return Start(CoBcmdBattleOderLocal::Make<CoSlowCoin>(), kSlowed, *self);
    case kSlowed:
        DetachCoins();
        m_resume = kWindowMoved;
        // The windows move one after the other: the second starts only when the first no longer
        // asks for a wait.
        if (self->WindowSetPosition(CoBcmdBattleOderLocal::kStatusWindow0, CoBcmdBattleOderLocal::English() ? 48 : 36, 0, CoBcmdBattleOderLocal::kWindowCellsPerFrame, 0)) return true;
        [[fallthrough]];
    case kWindowMoved:
        m_resume = kCamera;
        if (self->WindowSetPosition(CoBcmdBattleOderLocal::kStatusWindow1, CoBcmdBattleOderLocal::English() ? -51 : -39, 60, CoBcmdBattleOderLocal::kWindowCellsPerFrame,
                                    CoBcmdBattleOderLocal::kWindowCellsPerFrame))
            return true;
        [[fallthrough]];
    case kCamera:
        ApplyStandardCamera();
        return Start(CoBcmdBattleOderLocal::Make<CoCoinMove>(), kMoved, *self);
    // kMoved ends up here once CoCoinMove has been started and waited for.
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Battle
