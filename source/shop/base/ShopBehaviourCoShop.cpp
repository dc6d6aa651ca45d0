#include "shop/base/ShopBehaviourCoShop.h"

#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/MessageWords.h"
#include "game/pieces/PieceStarters.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncWait.h"

#include <cstdio>

namespace Shop {

namespace ShopBehaviourCoShopLocal {

enum Step { kAdd, kBegin, kRunning };
constexpr std::uint32_t kMusicFade = 30;

} // namespace ShopBehaviourCoShopLocal

ShopBehaviour::CoShop::~CoShop() {
    // A visit dropped before its end (the board mode left) takes the shop out of Main with it.
    if (m_main) End(false);
}

bool ShopBehaviour::CoShop::operator()(QXFramework::Behaviour::Ptr dispatch) {
    using namespace ShopBehaviourCoShopLocal;
    switch (m_resume) {
    case kAdd:
        m_main = dispatch ? dispatch->GetMain() : nullptr;
        if (!m_main || !m_shop) {
            std::fprintf(stderr, "Shop: a visit started without a shop or outside a board scene; it ends at once\n");
            m_main = nullptr;
            QXFramework::StopBGM(kMusicFade);
            m_resume = kFinished;
            return false;
        }
        m_dispatch = dispatch;
        m_main->AddBehaviour(m_shop);
        m_resume = kBegin;
        if (net::SyncWait(net::AsOnline(dispatch))) return true;
        [[fallthrough]];
    case kBegin:
        m_shop->Start();
        m_resume = kRunning;
        return true;
    case kRunning:
        if (!m_shop->GetCoroutines().Empty()) return true;
        End(true);
        m_resume = kFinished;
        return false;
    default:
        return false;
    }
}

void ShopBehaviour::CoShop::End(bool giveHooksBack) {
    QXFramework::Main* main = std::exchange(m_main, nullptr);
    // The shop's draw hooks hold the shop; the board's field update comes back in hook 1.
    const QXFramework::Behaviour::Ptr shop = m_shop;
    if (QXFramework::Behaviour::DrawHook0.owner == shop) QXFramework::Behaviour::DrawHook0 = {};
    if (QXFramework::Behaviour::DrawHook1.owner == shop) QXFramework::Behaviour::DrawHook1 = {};
    if (giveHooksBack && !QXFramework::Behaviour::DrawHook1.function) {
        std::shared_ptr<Game::MainLoop> loop = Game::FindMainLoop(*main);
        QXFramework::Behaviour::DrawHook1 = {Game::Makers::fieldFrameUpdate(),
                                             loop ? QXFramework::Behaviour::Ptr(loop) : m_dispatch};
    }
    main->RemoveBehaviour(m_shop);
    m_dispatch.reset();
    QXFramework::StopBGM(ShopBehaviourCoShopLocal::kMusicFade);
    // The shops use the computer's question preset as their panel choice; a leave (3) or a cancel
    // (-1) left in it would answer the next question of the board or a battle with no.
    Game::CpuAnswerNo = 0;
}

} // namespace Shop
