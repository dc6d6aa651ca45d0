/*
 * Fills the game loop's hooks with graphics work for loading, frame end and shutdown. The load and
 * release hooks wrap whatever callable they held before, while the two frame-end hooks are simply
 * replaced.
 */
#include "graphics/objects/GraphicsServices.h"

#include "foundation/shell/GameMain.h"
#include "graphics/sprite/CSprite.h"
#include "graphics/sprite/CSpriteParts.h"
#include "graphics/sprite/CutTex.h"
#include "graphics/objects/GraphicsScriptHost.h"
#include "graphics/sprite/Mark.h"
#include "graphics/objects/NetIcon.h"
#include "graphics/model/SceneDrawLayer.h"
#include "graphics/draw/SharedBuffers.h"
#include "graphics/sprite/UIPad.h"

namespace QX2D {

void InstallGraphicsServices() {
    // Static because SetScriptHost receives its address, which has to stay valid after this
    // function returns.
    static QXFramework::GraphicsScriptHost host;
    QXFramework::SetScriptHost(&host);
    Draw::SceneDrawLayer::Install();

    GameLoopHooks& hooks = GameHooksLoop;
    // On the Load Thread: the window parts, then the mark and cut-out dictionaries and the pad glyphs.
    hooks.loadResources = [previous = hooks.loadResources] {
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
        icon.Update();
        Utility::CSprite::SetDrawState(1, true);
        icon.Draw();
    };
    // The reverse of loading: the window parts and shared buffers go first, and the earlier
    // callable runs last.
    hooks.releaseResources = [previous = hooks.releaseResources] {
        Utility::CSpriteParts::Window().reset();
        ReleaseSharedBuffers();
        if (previous) previous();
    };
}

} // namespace QX2D
