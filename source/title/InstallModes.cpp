#include "title/InstallModes.h"

#include "foundation/shell/ExitWindow.h"
#include "foundation/shell/GameMain.h"
#include "foundation/core/ModeManager.h"
#include "foundation/draw/QXDraw.h"
#include "foundation/shell/SwkbWindow.h"
#include "framework/text/MessageInput.h"
#include "game/Logo.h"
#include "graphics/movie/CDemo.h"
#include "graphics/movie/DemoHooks.h"
#include "graphics/draw/Draw.h"
#include "graphics/objects/GraphicsServices.h"
#include "kernel/graphics/CMatrix.h"
#include "kernel/graphics/Graphics.h"
#include "net/FrameHooks.h"
#include "net/FrameworkBehaviour.h"
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"

namespace {

// The opening movie's 2D pass over the frame texture.
void DrawMovieFrame(Kernel::TextureHandle* texture, const std::function<void()>& drawQuad) {
    QXDraw& draw = QXDraw::GetInstance();
    draw.BeginFrame();
    Draw::SetShader(1);
    Kernel::CMatrix m;
    Kernel::MakeOrthoMatrix(m, 0.0f, 1000.0f);
    Draw::SetProjection(m);
    Kernel::Graphics::SetRenderState(0, 0);
    Kernel::Graphics::SetRenderState(3, 0);
    Kernel::Graphics::SetRenderState(5, 0);
    Kernel::Graphics::SetRenderState(7, 0);
    Kernel::Graphics::SetRenderState(4, 15);
    Kernel::Graphics::SetTexture(0, texture, 2, 1, 4, 2);
    if (drawQuad) drawQuad();
    draw.EndFrame();
}

// Texts that wait for the player keep the machines of an online game in step through the pad
// synchroniser's decision sync; offline it does nothing.
void InstallMessageSync() {
    String::MessageInput& in = String::GetMessageInput();
    in.isSyncButtonActive = [] {
        const net::SyncGamepad* sync = net::QXMatchingInstance().GetSyncGamepad();
        return sync && sync->IsSyncButtonActive();
    };
    in.syncButtonStart = [](const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
        net::SyncGamepad* sync = net::QXMatchingInstance().GetSyncGamepad();
        return sync && sync->SyncButtonStart(net::AsOnline(behaviour));
    };
    in.syncButtonStop = [](const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
        net::SyncGamepad* sync = net::QXMatchingInstance().GetSyncGamepad();
        return sync && sync->SyncButtonStop(net::AsOnline(behaviour));
    };
}

} // namespace

void InstallGameModes() {
    ModeFactories::logo = &Logo::CLogo::Create;
    Demo::CDemo::InstallModeFactory();
    Demo::SetDemoHooks({&DrawMovieFrame});
    net::InstallFrameHooks();
    QX2D::InstallGraphicsServices();
    // Until the title screen exists, the opening movie hands back to the logo.
    if (!ModeFactories::title) ModeFactories::title = &Logo::CLogo::Create;
    ExitWindow::Install();
    GameHooksLoop.padLostNotice = [] { SwkbWindow::Instance().Update(); };
    InstallMessageSync();
}
