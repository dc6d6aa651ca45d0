/*
 * Connects the graphics code to the framework and the game loop: it sets the script host and the
 * draw layer, then fills the loop's hooks with functions that run later. It is meant to run once,
 * since a second call would chain the load and release hooks onto themselves.
 */
#include "graphics/GraphicsServices.h"

#include "foundation/GameMain.h"
#include "graphics/CSprite.h"
#include "graphics/CSpriteParts.h"
#include "graphics/CutTex.h"
#include "graphics/GraphicsScriptHost.h"
#include "graphics/Mark.h"
#include "graphics/NetIcon.h"
#include "graphics/SceneDrawLayer.h"
#include "graphics/SharedBuffers.h"
#include "graphics/UIPad.h"

namespace QX2D {

void InstallGraphicsServices() {
    // Static because the framework keeps being served through this address after the function
    // returns.
    static QXFramework::GraphicsScriptHost host;
    QXFramework::SetScriptHost(&host);
    Draw::SceneDrawLayer::Install();

    GameLoopHooks& hooks = GameHooksLoop;
    // On the Load Thread: the window parts, then the mark and cut-out dictionaries and the pad glyphs.
    hooks.loadResources = [previous = hooks.loadResources] {
        // The hook found at installation was captured by value, so it still runs, and runs first.
        if (previous) previous();
        Utility::CSpriteParts::Window() = Utility::CSpriteParts::Create("/Window.tex");
        Mark::GetInstance();
        CutTex::GetInstance();
        UIPad::GetInstance();
    };
    hooks.fastForwardOverlay = [] {
        Utility::CSprite::SetDrawState(1, true);
        UIPad::Current().DrawOverlay();
    };
    hooks.netIcon = [] {
        NetIcon& icon = NetIcon::Current();
        // Updating happens inside the draw hook, so the icon advances once per call.
        icon.Update();
        Utility::CSprite::SetDrawState(1, true);
        icon.Draw();
    };
    // Release mirrors loading: this layer's resources go first, and the earlier hook runs last.
    hooks.releaseResources = [previous = hooks.releaseResources] {
        Utility::CSpriteParts::Window().reset();
        ReleaseSharedBuffers();
        if (previous) previous();
    };
}

} // namespace QX2D
