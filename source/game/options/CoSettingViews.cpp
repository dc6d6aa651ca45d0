// What the options screen puts around its menus: the category menu window, the guide bars at the
// bottom, the secret-ingredient tag at the top right of the board, the instruction pages and the
// Config page's live preview.
#include "game/options/CoSetting.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/text/GameText.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "framework/text/MessageInput.h"
#include "game/menu/MenuWork.h"
#include "game/mode/GameFlags.h"
#include "game/mode/GameMain.h"
#include "game/options/CoSettingBgObj.h"
#include "game/script/GameBehaviour.h"
#include "graphics/3d/Camera.h"
#include "graphics/3d/PlayerModel.h"
#include "graphics/board/Face.h"
#include "graphics/board/FieldPlayer.h"
#include "graphics_core/2d/CSprite.h"
#include "graphics_core/draw/CoverRecord.h"
#include "graphics_core/draw/Draw.h"
#include "kernel/graphics/Graphics.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"
#include "screen/QXDraw.h"

#include <cmath>

namespace Game {

namespace CoSettingViewsLocal {

// The board and group menus each have a second text for when saving is not shown; MenuText chooses
// between them.
constexpr TextID kBoardMenu = 2626, kBoardMenuNoSave = 2627, kGroupMenu = 3903, kGroupMenuNoSave = 3904,
                 kTitleMenu = 4244;
constexpr TextID kMenuGuide = 2629, kPageBack = 2632, kPageChange = 2633, kSecretTag = 2789;
constexpr int kCursorSE = 56, kCancelSE = 58;
constexpr std::uint32_t kCancel = 0x20;
// The portrait's picture goes on the screen at half size from (848, 16).
constexpr float kFaceTargetX = 848.0f, kFaceTargetY = 16.0f, kFaceTargetScale = 0.5f;

struct MenuPlace {
    int x, width;
};

// Each x and width add up to 328, so the right edge stays put and a wider menu grows to the left:
// 112 + 216, 88 + 240, 136 + 192 and 184 + 144. A changed width needs its x changed by the same
// amount.
MenuPlace BoardMenu(int language) {
    switch (language) {
    case 1:
        return {112, 216};
    case 2:
    case 3:
        return {88, 240};
    case 4:
        return {136, 192};
    default:
        return {184, 144};
    }
}

// Keeps the same right edge of 328 as BoardMenu, but languages 3 and 4 take the default width
// here.
MenuPlace TitleMenu(int language) {
    switch (language) {
    case 1:
        return {112, 216};
    case 2:
        return {88, 240};
    default:
        return {184, 144};
    }
}

// The preview camera as the draw layer's 3D camera.
class PreviewCamera : public QXDraw::Camera {
public:
    // Shares ownership of the camera, so the matrices it hands out by reference stay valid as long
    // as this object lives.
    explicit PreviewCamera(std::shared_ptr<QX3D::Camera> camera) : m_camera(std::move(camera)) {}
    const Kernel::CMatrix& ViewMatrix() const override { return m_camera->view; }
    const Kernel::CMatrix& ProjectionMatrix() const override { return m_camera->projection; }

private:
    std::shared_ptr<QX3D::Camera> m_camera;
};

// Draws the shared off-screen target as a sprite at (x, y) at scale.
// The screen-sized target is mostly clear: what its picture puts on the screen is recorded where
// it is drawn into the target, so its own quad covers nothing.
void DrawTarget(Kernel::TextureHandle* target, float x, float y, float scale) {
    // Lives to the end of the function, so that it is still in force when the quad is drawn.
    const ::Draw::CoverRecord::Quiet recorded;
    Utility::CSprite::SetDrawState(1, true);
    Utility::CSprite::Sprite_s sprite;
    sprite.texture = target;
    sprite.x = x;
    sprite.y = y;
    sprite.scaleX = sprite.scaleY = scale;
    Utility::CSprite::DrawQuad(sprite);
}

} // namespace CoSettingViewsLocal

// The title mode is asked first, so neither the group nor the save state matters there.
TextID CoSetting::MenuText() const {
    using namespace CoSettingViewsLocal;
    if (m_mode == kTitle) return kTitleMenu;
    return m_inGroup ? (SaveShown() ? kGroupMenu : kGroupMenuNoSave)
                     : (SaveShown() ? kBoardMenu : kBoardMenuNoSave);
}

// Asks for the language by the menu's own text, so the window's width goes with the text that is
// put into it and not simply with the current language.
int CoSetting::MenuLanguage() const {
    return LayoutLanguage(MenuText(), ::CurrentLanguage);
}

void CoSetting::OpenMenuWindow(GameBehaviour& game) {
    using namespace CoSettingViewsLocal;
    const TextID text = MenuText();
    const MenuPlace place = BoardMenu(MenuLanguage());
    // The menu without saving is 48 lower, 384 against 432. SaveShown is also asked in MenuText,
    // so text and height match.
    game.WindowCreate(kMenu, place.x, 48, unsigned(place.width), SaveShown() ? 432u : 384u, 0);
    game.WindowClear(kMenu);
    game.WindowTextOutStringId(kMenu, text, QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f, 0.0f);
}

void CoSetting::OpenTitleMenuWindow(GameBehaviour& game) {
    using namespace CoSettingViewsLocal;
    const MenuPlace place = TitleMenu(MenuLanguage());
    game.WindowCreate(kMenu, place.x, 48, unsigned(place.width), 192, 0);
    game.WindowClear(kMenu);
    game.WindowTextOutStringId(kMenu, kTitleMenu, QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f, 0.0f);
}

// Outside the board mode no tag is opened; FreeSecretInfoTag makes the same test and so does not
// close a window that was not made.
void CoSetting::OpenSecretInfoTag(GameBehaviour& game) {
    using namespace CoSettingViewsLocal;
    if (m_mode != kBoard) return;
    const int language = LayoutLanguage(kSecretTag, ::CurrentLanguage);
    if (language == 1) {
        game.WindowCreate(kTag, 1000, 24, 384, 48, 17);
        game.WindowClear(kTag);
        // The sub font is changed just for the tag's text and put back at once, so that text
        // written later is not affected. The other branch does the same with the font.
        String::SetSubFontIndex(1);
        game.WindowTextOutStringId(kTag, kSecretTag, 0, 0, 0.0f, 0.0f);
        String::SetSubFontIndex(0);
        game.WindowEnable(kTag, 0x8000);
        // The place given at creation is not the final one: the window is made at (1000, 24) and
        // moved to (988, 12) once it is enabled.
        game.WindowSetPos(kTag, 988, 12);
    } else {
        game.WindowCreate(kTag, 1120, 24, 384, 48, 17);
        game.WindowClear(kTag);
        String::SetFontIndex(2);
        game.WindowTextOutStringId(kTag, kSecretTag, 0, 0, 0.0f, 0.0f);
        String::SetFontIndex(0);
        game.WindowEnable(kTag, 0x8000);
        // Language 4 starts 120 further left than the others of this branch, at 1012 instead of
        // 1132.
        game.WindowSetPos(kTag, language == 4 ? 1012 : 1132, 24);
    }
    game.WindowAddObject(kTag, -42, -9, 48, 48, 728, 344, 4);
}

// True means that the closing still waits and the caller has to come back. The window is cleared
// once WindowDisable no longer waits, so its contents stay while it closes.
bool CoSetting::FreeSecretInfoTag(GameBehaviour& game) {
    if (m_mode != kBoard) return false;
    if (game.WindowDisable(kTag, 0x4000)) return true;
    QXFramework::Main::ClearWindow(kTag);
    return false;
}

// Uses the same window as the menu guide, kGuide, so the two bars replace each other and cannot be
// shown together.
void CoSetting::OpenPageGuide(GameBehaviour& game) {
    using namespace CoSettingViewsLocal;
    const bool english = ShowsEnglishText(kPageBack, CurrentLanguage);
    game.WindowCreate(kGuide, 184, 480, 768, 96, 17);
    game.WindowClear(kGuide);
    if (english) String::SetSubFontIndex(1);
    game.WindowTextOutStringId(kGuide, kPageBack, QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f, 0.0f);
    game.WindowTextOutStringId(kGuide, kPageChange, QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f, 0.0f);
    if (english) String::SetSubFontIndex(0);
    // The English bar stands 12 lower (496 against 484) and its icons are set 12 higher (-15
    // against -3). Both sums are 481, so a change to one number needs the same change to the
    // other.
    const int y = english ? -15 : -3;
    game.WindowAddObject(kGuide, 27, y, 48, 48, 804, 320, 4);
    game.WindowAddObject(kGuide, 264, y, 48, 48, 800, 320, 4);
    game.WindowEnable(kGuide, 0x8000);
    game.WindowSetPos(kGuide, 184, english ? 496 : 484);
}

void CoSetting::WinGuidebookAlloc(GameBehaviour& game) {
    // One step that places the bar and its two sprites, run on the behaviour as the screen's other
    // waits are.
    class CoWinGuidebookAlloc : public QXFramework::Behaviour::Co {
    public:
        CoWinGuidebookAlloc(CoSetting& screen, std::weak_ptr<int> alive)
            : m_screen(screen), m_alive(std::move(alive)) {}
        bool operator()(QXFramework::Behaviour::Ptr self) override {
            auto* game = dynamic_cast<GameBehaviour*>(self.get());
            // The coroutine may run after the screen is gone, so m_alive is asked before m_screen
            // is used. If it is gone, nothing is placed and the coroutine ends just the same.
            if (game && !m_alive.expired()) m_screen.PlaceMenuGuide(*game);
            m_resume = kFinished;
            return false;
        }

    private:
        CoSetting& m_screen;
        std::weak_ptr<int> m_alive;
    };
    game.StartCo(GameBehaviour::MakeCo<CoWinGuidebookAlloc>(*this, m_alive));
}

void CoSetting::PlaceMenuGuide(GameBehaviour& game) {
    using namespace CoSettingViewsLocal;
    const int language = LayoutLanguage(kMenuGuide, ::CurrentLanguage);
    game.WindowCreate(kGuide, 184, 480, 768, 96, 17);
    game.WindowClear(kGuide);
    if (language == 1) String::SetSubFontIndex(1);
    game.WindowTextOutStringId(kGuide, kMenuGuide, QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f, 0.0f);
    if (language == 1) String::SetSubFontIndex(0);
    // As in the page guide, the icon offset makes up for the bar's height: 496 - 21 and 484 - 9
    // both give 475.
    const int y = language == 1 ? -21 : -9;
    // The second icon stands in a gap of the text, whose place depends on the language, so a
    // changed guide text may need a new x here.
    const int secondX = language == 2 ? 426 : language == 3 ? 402 : 378;
    game.WindowAddObject(kGuide, 66, y, 60, 60, 716, 344, 14);
    game.WindowAddObject(kGuide, secondX, y, 60, 60, 704, 344, 14);
    game.WindowEnable(kGuide, 0x8000);
    game.WindowSetPos(kGuide, 184, language == 1 ? 496 : 484);
    // These two sprites are objects of their own beside the window: closing the bar does not
    // replace RemoveGuideSprites.
    game.CreateSpriteObjectAt(kGuideLeft, int(m_spriteFirst), 15, 8, 200, 17);
    game.CreateSpriteObjectAt(kGuideRight, int(m_spriteFirst), 15, 128, 200, 17);
}

// ---- Instruction pages ----

CoSetting::Flow CoSetting::Guidebook(GameBehaviour& game, const Ptr& self) {
    using namespace CoSettingViewsLocal;
    // Each Then names the next step and passes on whether the call just made has to wait. The
    // menu's message and guide close first, then the viewer takes over until cancel, and the last
    // steps build the menu's surroundings again before kMainSync.
    switch (m_resume) {
    case kGuidebook:
        return Then(kGuidebookClose9, game.WindowDisable(kMessage, 0x4002));
    case kGuidebookClose9:
        // The sprites go before the bar they stand on begins to close.
        RemoveGuideSprites(game);
        return Then(kGuidebookShow, game.WindowDisable(kGuide, 0x4000));
    case kGuidebookShow:
        if (m_mode == kBoard) game.WindowDisable(kTag, 0x8000);
        if (QXFramework::Main* main = game.GetMain()) main->AddObject(m_viewer, nullptr, 0, 2);
        // The veil is off while the pages are shown in the title mode; kGuidebookLeave registers
        // it again.
        if (m_mode == kTitle) UnregisterVeil(game);
        return Then(kGuidebookInput, StartSync(self));
    case kGuidebookInput: {
        // On the board the pages turn on the synced input, so the pad is read only after SyncInput
        // has stopped waiting. In other modes the pad is read directly.
        if (m_mode == kBoard && net::SyncGamepadInstance().SyncInput()) return Flow::Yield;
        Gamepad& pad = GamepadInstance();
        if (pad.RepeatSide8()) {
            QXFramework::PlaySE(kCursorSE);
            m_viewer->NextPage();
        } else if (pad.RepeatSide4()) {
            QXFramework::PlaySE(kCursorSE);
            // The page keys repeat while held, but cancel needs a fresh press.
            m_viewer->PrevPage();
        } else if (pad.IsTrigger(kCancel)) {
            QXFramework::PlaySE(kCancelSE);
            return Then(kGuidebookLeave, game.WindowDisable(kMenu, 0x4000));
        }
        return Flow::Yield;
    }
    case kGuidebookLeave:
        // The viewer was added to Main in kGuidebookShow and is taken out here, before the menu is
        // opened again.
        if (QXFramework::Main* main = game.GetMain()) main->RemoveObject(m_viewer);
        game.RemoveBGObject(0);
        game.RemoveObject(406);
        // The title mode opens its menu here and skips kGuidebookStop. Otherwise the sync is
        // stopped first, and the board menu and tag follow in the next step.
        if (m_mode == kTitle) {
            OpenTitleMenuWindow(game);
            RegisterVeil(game);
            m_resume = kGuidebookGuide;
            return Flow::Next;
        }
        return Then(kGuidebookStop, StopSync(self));
    case kGuidebookStop:
        OpenMenuWindow(game);
        OpenSecretInfoTag(game);
        m_resume = kGuidebookGuide;
        return Flow::Next;
    case kGuidebookGuide:
    default:
        WinGuidebookAlloc(game);
        m_resume = kMainSync;
        // Yields, so the main step begins with a later run and not in the frame that starts the
        // guide's coroutine.
        return Flow::Yield;
    }
}

// ---- The Config page's preview ----

void CoSetting::SetupPreview(GameBehaviour& game) {
    m_previewPiece = QX2D::FieldPlayer::Create(0, 2, 0);
    if (m_previewPiece) {
        // Screen (1048, 152) in sprite units.
        m_previewPiece->SetDrawParam(false);
        // The divisions are whole-number ones: x is 888 / 3 - 160 = 136, and y is 50 - 120 = -70,
        // since 152 / 3 drops its remainder.
        m_previewPiece->SetPosition((1048 - 160) / 3 - 160, 152 / 3 - 120);
        m_previewPiece->Play(1, true);
    }
    // With -1 the first DrawPreview finds a different mode and makes the face there, so none is
    // made here.
    m_previewFaceMode = -1;
    std::shared_ptr<QX3D::PlayerModel> model = QX3D::PlayerModel::Load(0, 0);
    if (model) {
        model->Rewind();
        model->loop = 1;
        model->stopped = 0;
    }
    m_previewModel = model;
    m_previewCamera = QX3D::Camera::Create();
    // Eye and target have the same x and height and lie 600 apart in z, so the camera looks level
    // and straight at the model.
    m_previewCamera->eye = {0, -100, -600, 1};
    m_previewCamera->target = {0, -100, 0, 1};
    // Eye and target were written directly, so the flag has to be set before Update for the view
    // matrix to follow them.
    m_previewCamera->flags |= QX3D::Camera::RebuildView;
    m_previewCamera->Update();
    // Minus one over the root of three in each part gives a direction of length 1, as 3 * (1/3) =
    // 1.
    const float d = -1.0f / std::sqrt(3.0f);
    const float direction[3] = {d, d, d}, colour[3] = {1, 1, 1};
    Draw::SetLight(0, direction, colour);
    // The Main is kept, so that ReleasePreview takes the hook from the same object that got it.
    m_previewMain = game.GetMain();
    if (m_previewMain) m_previewMain->GetPostDrawHooks().Add(m_previewHook);
}

void CoSetting::ReleasePreview() {
    // The hook goes first, so no drawing is asked for while the parts are released. m_previewMain
    // is then null, and a second call does not remove the hook again.
    if (m_previewMain) m_previewMain->GetPostDrawHooks().Remove(m_previewHook);
    m_previewMain = nullptr;
    m_previewPiece.reset();
    m_previewFace.reset();
    m_previewModel.reset();
    m_previewCamera.reset();
}

// The piece is drawn straight to the screen. Face and model share one off-screen target in turn,
// so the face has to be on the screen before the model's part clears that target.
void CoSetting::DrawPreview() {
    using namespace CoSettingViewsLocal;
    if (m_previewPiece) m_previewPiece->Draw();
    const int mode = int(GameWork::EstInstance().m_illustEffect);
    // The face is made anew when the illustration option changes, so the preview follows the
    // choice while the page is open.
    if (mode != m_previewFaceMode) {
        m_previewFaceMode = mode;
        m_previewFace = QX2D::Face::Create(0);
        if (m_previewFace) m_previewFace->Play(0, 0, true, true);
    }
    Kernel::TextureHandle* target = BoardScreenTarget;
    // Without the target the face and the model are left out; the piece has been drawn already.
    if (!target) return;
    const float w = float(Kernel::Graphics::ScreenWidth), h = float(Kernel::Graphics::ScreenHeight);
    // Kept to be set again after each off-screen part: the target has to be released as render
    // target before DrawTarget reads it as a texture.
    Kernel::TextureHandle* saved = Kernel::Graphics::GetRenderTarget(0);
    if (m_previewFace) {
        Kernel::Graphics::SetRenderTarget(0, target);
        Draw::ResetViewport();
        // Clears to 0, fully transparent, so that just the face covers the screen when the whole
        // target is put there.
        Kernel::Graphics::Clear(Kernel::Graphics::ClearColor, 0, 1.0f, 0);
        Utility::CSprite::SetDrawState(1, true);
        {
            // Tells the cover record where the picture will end up: x = 200 in the target lands at
            // 848 + 200 * 0.5 = 948 on the screen. The values must match those given to DrawTarget
            // below.
            const ::Draw::CoverRecord::Offscreen picture(kFaceTargetX, kFaceTargetY, kFaceTargetScale);
            m_previewFace->StepAndDraw(w / 2, h / 2);
        }
        Kernel::Graphics::SetRenderTarget(0, saved);
        Draw::ResetViewport();
        DrawTarget(target, kFaceTargetX, kFaceTargetY, kFaceTargetScale);
    }
    if (m_previewModel && m_previewCamera) {
        QXDraw& draw = QXDraw::GetInstance();
        draw.Begin3D(std::make_shared<PreviewCamera>(m_previewCamera));
        Kernel::Graphics::SetRenderTarget(0, target);
        Draw::ResetViewport();
        // Depth is cleared too, unlike for the face, since the model is drawn in 3D and must not
        // be tested against old depth.
        Kernel::Graphics::Clear(Kernel::Graphics::ClearColor | Kernel::Graphics::ClearDepth, 0, 1.0f, 0);
        m_previewModel->Update();
        {
            // The target is put on the screen at (480, 0): the model covers there.
            const ::Draw::CoverRecord::Offscreen picture(480, 0);
            m_previewModel->Draw(false);
        }
        // The old target and viewport come back before End3D and the sprite, so the model's
        // picture goes to the screen at full size.
        Kernel::Graphics::SetRenderTarget(0, saved);
        Draw::ResetViewport();
        draw.End3D();
        DrawTarget(target, 480, 0, 1.0f);
    }
}

} // namespace Game
