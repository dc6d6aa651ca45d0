/*
 * Plays the transition into a battle, one call of operator() at a time until it returns false.
 * Mode 0 breaks the captured screen into flying pieces with panels behind them, mode 1 holds a
 * frozen capture and then flashes, and mode 2 only hides the objects. Begin sets the scene up and
 * installs a draw hook; from then on m_resume selects the step while the hook and operator()
 * signal each other through InputState, and in mode 0 also DamageValue. Pieces, textures and
 * capture buffer are static and shared between runs, so BuildPieces comes before a mode 0 run that
 * is to show pieces, and ReleasePieces ends their life.
 */
#include "game/fight/CoBattleIn.h"

#include "battle/flow/BattleScene.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/FlashObject.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/fight/BattleInPieces.h"
#include "game/menu/MenuWords.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Fighters.h"
#include "game/rules/SquareChecks.h"
#include "graphics/3d/Camera.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/ModelData.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SceneDrawLayer.h"
#include "graphics_core/2d/ScreenCapture.h"
#include "kernel/graphics/Graphics.h"
#include "screen/QXDraw.h"

namespace Game {

namespace CoBattleInLocal {

// Values of m_resume besides kStart and kFinished: the first two belong to the breaking screen,
// the last two to the frozen one.
enum Step : int { kFirstFrame = 1, kBreaking, kFrozen, kWhiteWait };

constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr int kPiecesPriority = 0x40000;
// The camera stands at the origin and the panels at this z, which equals BattleInPieces::kStartZ,
// so pieces and panels begin at the same depth.
constexpr float kViewDistance = 1000.0f;

// The handles are plain pointers owned here: CreateTargets fills the empty ones and ReleasePieces
// gives them back.
struct Transition {
    std::shared_ptr<BattleInPieces> pieces;
    Kernel::TextureHandle* left = nullptr;
    Kernel::TextureHandle* right = nullptr;
    Kernel::TextureHandle* full = nullptr;
    // The captured screen, kept from one battle to the next with the textures: a screen-sized
    // buffer touched for the first time costs more than the capture's copies.
    Draw::ScreenCapture::Picture capture;
};
Transition s_transition;

// The panels' drift once the break is complete: each moves out from the centre and away.
constexpr std::array<std::array<float, 2>, CoBattleIn::kPanels> kPanelDrift{
    {{-0.125f, -0.125f}, {0.125f, -0.125f}, {-0.125f, 0.125f}, {0.125f, 0.125f}}};
// Negative z points from the panels towards the camera at the origin, the direction in which the
// pieces fly too.
constexpr float kPanelDriftZ = -4.5f;

// The width is halved as an integer first: 1920 gives 960 / 540, about 1.78, and 1080 gives 1.
// Pieces and panels both take this factor in x, which keeps their widths in step.
float HalfScale() {
    return static_cast<float>(Kernel::Graphics::ScreenWidth / 2) / 540.0f;
}

// Panels alternate between the halves: the first and third show the left one, the second and
// fourth the right, matching the signs of x in kPanelDrift.
Kernel::TextureHandle* PanelTexture(int panel) {
    return (panel - CoBattleIn::kFirstPanel) % 2 == 0 ? s_transition.left : s_transition.right;
}

QXFramework::S3DObject* AsModelObject(const std::shared_ptr<QXFramework::Object>& object) {
    return dynamic_cast<QXFramework::S3DObject*>(object.get());
}

void StartWhiteFlash(QXFramework::Behaviour& behaviour) {
    QXFramework::PlaySE(CoBattleIn::kBreakSound);
    behaviour.Flash(255, 255, 255, 0, CoBattleIn::kFlashLength, 0);
}

} // namespace CoBattleInLocal

// The player is looked up at construction, so Finish marks whoever was current then, even if
// currentPlayer changes during the transition.
CoBattleIn::CoBattleIn(int mode)
    : mode(mode), m_player(GetFighterParams(GameWork::World().currentPlayer).first),
      m_frozenScreenHook(&CoBattleIn::DrawFrozenScreen, 0) {}

CoBattleIn::~CoBattleIn() {
    // A transition dropped before its end takes its frozen picture off the screen and gives the
    // panels' shared model data its own texture back (the halves are not the model's to release).
    if (m_hookMain) m_hookMain->GetMidDrawHooks().Remove(m_frozenScreenHook);
    RestorePanelTextures();
}

// Finds the models through m_panels, so it has to run before those entries are cleared; once they
// are, the destructor's call has nothing left to do.
void CoBattleIn::RestorePanelTextures() {
    for (int i = 0; i < kPanels; ++i) {
        auto* panel = CoBattleInLocal::AsModelObject(m_panels[std::size_t(i)]);
        if (panel && panel->GetModel() && panel->GetModel()->data)
            panel->GetModel()->data->texture = m_panelTextures[std::size_t(i)];
    }
}

// Creates just the textures that are missing, so repeated calls are cheap and the sizes stay those
// of the first creation until ReleasePieces.
void CoBattleIn::CreateTargets() {
    using Draw::ScreenCapture;
    const std::uint32_t w = Kernel::Graphics::ScreenWidth, h = Kernel::Graphics::ScreenHeight;
    if (!CoBattleInLocal::s_transition.left)
        CoBattleInLocal::s_transition.left = ScreenCapture::CreateWritableTexture(w / 2, h);
    if (!CoBattleInLocal::s_transition.right)
        CoBattleInLocal::s_transition.right = ScreenCapture::CreateWritableTexture(w / 2, h);
    if (!CoBattleInLocal::s_transition.full)
        CoBattleInLocal::s_transition.full = ScreenCapture::CreateWritableTexture(w, h);
}

std::shared_ptr<BattleInPieces> CoBattleIn::MakeBtinObject() {
    return BattleInPieces::Make();
}

void CoBattleIn::BuildPieces(const std::shared_ptr<QX3D::ModelData>& left,
                             const std::shared_ptr<QX3D::ModelData>& right) {
    // The textures must exist first, because AddModel copies their handles into the polygons. A
    // null model is left out; with both missing the object simply has no pieces.
    CreateTargets();
    auto pieces = MakeBtinObject();
    if (left) pieces->AddModel(*left, CoBattleInLocal::s_transition.left);
    if (right) pieces->AddModel(*right, CoBattleInLocal::s_transition.right);
    pieces->Prepare(CoBattleInLocal::HalfScale());
    CoBattleInLocal::s_transition.pieces = std::move(pieces);
}

void CoBattleIn::ReleasePieces() {
    // The pieces go first, since their polygons point at the left and right textures.
    CoBattleInLocal::s_transition.pieces.reset();
    for (Kernel::TextureHandle** texture :
         {&CoBattleInLocal::s_transition.left, &CoBattleInLocal::s_transition.right,
          &CoBattleInLocal::s_transition.full}) {
        // Without a graphics object nothing is released, but the handle is still cleared, so the
        // next CreateTargets makes a new texture.
        if (*texture && Kernel::Graphics::GetObject()) Kernel::Graphics::ReleaseTextureLater(*texture);
        *texture = nullptr;
    }
    CoBattleInLocal::s_transition.capture = {};
}

const std::shared_ptr<BattleInPieces>& CoBattleIn::Pieces() {
    return CoBattleInLocal::s_transition.pieces;
}
Kernel::TextureHandle* CoBattleIn::LeftHalf() {
    return CoBattleInLocal::s_transition.left;
}
Kernel::TextureHandle* CoBattleIn::RightHalf() {
    return CoBattleInLocal::s_transition.right;
}
Kernel::TextureHandle* CoBattleIn::FullScreen() {
    return CoBattleInLocal::s_transition.full;
}

void CoBattleIn::CaptureHalves() {
    CaptureHalves(QXDraw::GetInstance().PictureTarget());
}

void CoBattleIn::CaptureHalves(Kernel::TextureHandle* target) {
    CreateTargets();
    // Where captures do not copy pixels, the halves only take over the target's incomplete mark
    // and the capture buffer is left alone.
    if (!Draw::ScreenCapture::CopiesPixels()) {
        const bool incomplete = Kernel::Graphics::IsIncomplete(target);
        Kernel::Graphics::SetIncomplete(CoBattleInLocal::s_transition.left, incomplete);
        Kernel::Graphics::SetIncomplete(CoBattleInLocal::s_transition.right, incomplete);
        return;
    }
    Draw::ScreenCapture::Picture& picture = CoBattleInLocal::s_transition.capture;
    Draw::ScreenCapture::Read(target, picture);
    // Halves the captured width, not the screen's: a picture 1920 wide gives columns 0 to 959 to
    // the left texture and 960 to 1919 to the right.
    const std::uint32_t half = picture.width / 2;
    Draw::ScreenCapture::Write(CoBattleInLocal::s_transition.left, picture, 0, half,
                               CoBattleInLocal::kOpaque);
    Draw::ScreenCapture::Write(CoBattleInLocal::s_transition.right, picture, half, half,
                               CoBattleInLocal::kOpaque);
}

void CoBattleIn::CaptureFull() {
    CreateTargets();
    if (!Draw::ScreenCapture::CopiesPixels()) {
        Kernel::Graphics::SetIncomplete(
            CoBattleInLocal::s_transition.full,
            Kernel::Graphics::IsIncomplete(QXDraw::GetInstance().PictureTarget()));
        return;
    }
    // The buffer is shared with CaptureHalves; that works because its contents are written to a
    // texture before either function returns.
    Draw::ScreenCapture::Picture& picture = CoBattleInLocal::s_transition.capture;
    Draw::ScreenCapture::Read(QXDraw::GetInstance().PictureTarget(), picture);
    Draw::ScreenCapture::Write(CoBattleInLocal::s_transition.full, picture, 0, picture.width);
}

void CoBattleIn::LaunchPieces(QXFramework::Behaviour& behaviour) {
    // With no pieces built, StepPieces counts none in front on its first call and starts the break
    // at once.
    if (!CoBattleInLocal::s_transition.pieces) return;
    if (QXFramework::Main* main = behaviour.GetMain())
        main->AddObject3D(CoBattleInLocal::s_transition.pieces, -1, CoBattleInLocal::kPiecesPriority);
    CoBattleInLocal::s_transition.pieces->Launch();
}

// Draw hook of mode 0. InputState stays 0 while pieces fly; the call that finds none in front sets
// it to 1, so the panel drift and the flash start once and the stepping stops.
void CoBattleIn::StepPieces(QXFramework::Behaviour::Ptr behaviour) {
    if (InputState == 0 && behaviour) {
        const int inFront =
            CoBattleInLocal::s_transition.pieces ? CoBattleInLocal::s_transition.pieces->Step() : 0;
        if (inFront == 0) {
            InputState = 1;
            if (QXFramework::Main* main = behaviour->GetMain()) {
                for (int i = 0; i < kPanels; ++i) {
                    if (auto* panel = CoBattleInLocal::AsModelObject(main->FindObject3D(kFirstPanel + i))) {
                        panel->velocity = {CoBattleInLocal::kPanelDrift[std::size_t(i)][0],
                                           CoBattleInLocal::kPanelDrift[std::size_t(i)][1],
                                           CoBattleInLocal::kPanelDriftZ, 1.0f};
                    }
                }
            }
            CoBattleInLocal::StartWhiteFlash(*behaviour);
        }
    }
    // Tells the kBreaking step that this hook has run since Begin cleared the value.
    if (DamageValue == 0) DamageValue = 1;
}

// Draw hook of the frozen screen. Clearing the signal before flashing makes each one good for a
// single flash.
void CoBattleIn::FlashOnSignal(QXFramework::Behaviour::Ptr behaviour) {
    if (InputState != 1 || !behaviour) return;
    InputState = 0;
    CoBattleInLocal::StartWhiteFlash(*behaviour);
}

void CoBattleIn::DrawFrozenScreen(QXFramework::Main&) {
    Draw::ScreenCapture::DrawOver(CoBattleInLocal::s_transition.full);
}

// Returns false when there is nothing to wait for, which is mode 2; otherwise a hook is installed
// and m_resume names the next step.
bool CoBattleIn::Begin(QXFramework::Behaviour& behaviour) {
    QXFramework::Main* main = behaviour.GetMain();
    if (mode != 2) {
        QXFramework::StopBGM(0);
        Battle::PreloadBattleScene(static_cast<int>(BattleEntry.size()), BattleEntry.data());
    }
    DamageValue = 0;
    // The capture is taken while the scene's objects are still shown; HideObjects follows below.
    if (mode == 0) CaptureHalves();
    if (mode == 1) CaptureFull();
    if (main) main->HideObjects();
    if (mode == 2) return false;

    if (mode == 0) {
        if (main) {
            if (auto camera = Draw::SceneDrawLayer::CameraOf(main->GetCamera())) {
                // Looks from the origin straight along z, with the field of view fitted to the
                // panels' distance; the flags make the camera rebuild both matrices from the new
                // values.
                camera->eye = {0, 0, 0, 1};
                camera->target = {0, 0, 1, 1};
                camera->SetFovForDistance(CoBattleInLocal::kViewDistance);
                camera->flags |= QX3D::Camera::RebuildView | QX3D::Camera::RebuildProjection;
            }
        }
        for (int i = 0; i < kPanels; ++i) {
            const int id = kFirstPanel + i;
            auto object = behaviour.CreateModelObject(id, id, 0, {0, 0, CoBattleInLocal::kViewDistance, 1},
                                                      {0, 0, 0, 1});
            auto* panel = CoBattleInLocal::AsModelObject(object);
            if (panel == nullptr || !panel->GetModel()) continue;
            m_panels[std::size_t(i)] = object;
            QX3D::Model& model = *panel->GetModel();
            if (model.data) {
                // The shared model data keeps its own texture, put back at the end.
                m_panelTextures[std::size_t(i)] = model.data->texture;
                model.data->texture = CoBattleInLocal::PanelTexture(id);
            }
            model.SetScale(CoBattleInLocal::HalfScale(), 1, 1);
            model.matrixDirty = 1;
        }
        LaunchPieces(behaviour);
        // Must be 0 before the hook runs: with a leftover 1 StepPieces would skip the flight, and
        // kBreaking could take the break for finished straight away.
        InputState = 0;
        behaviour.SetDrawHooks(&CoBattleIn::StepPieces, nullptr, nullptr);
        m_resume = CoBattleInLocal::kFirstFrame;
        return true;
    }

    if (main) {
        main->GetMidDrawHooks().Add(m_frozenScreenHook);
        // Remembered so that the hook can be removed later, by the kWhiteWait step or by the
        // destructor if the run is dropped early; null means there is nothing to remove.
        m_hookMain = main;
    }
    InputState = 0;
    behaviour.SetDrawHooks(&CoBattleIn::FlashOnSignal, nullptr, nullptr);
    m_frames = 0;
    m_resume = CoBattleInLocal::kFrozen;
    return true;
}

// Ends mode 0 in a fixed order: the model textures are restored while m_panels still leads to
// them, then the objects leave Main. The pieces leave it too but stay in s_transition for the next
// battle.
void CoBattleIn::Finish(QXFramework::Behaviour& behaviour) {
    QXFramework::Main* main = behaviour.GetMain();
    RestorePanelTextures();
    for (auto& object : m_panels) {
        if (object && main) main->RemoveObject3D(object);
        object.reset();
    }
    if (main && CoBattleInLocal::s_transition.pieces)
        main->RemoveObject3D(CoBattleInLocal::s_transition.pieces);
    behaviour.SetDrawHooks(nullptr, nullptr, nullptr);
    if (m_player) m_player->battle = 1;
    // The count is capped by the size of the list, and entries outside the present players are
    // skipped: with 4 players, -1 and 4 are both passed over.
    for (int i = 0; i < TargetList.count && i < static_cast<int>(TargetList.fighters.size()); ++i) {
        const int fighter = TargetList.fighters[std::size_t(i)];
        if (fighter >= 0 && fighter < kPlayerSlots && fighter < GameWork::GetPlayerCount())
            GameWork::GetPlayerParam(fighter).battle = 1;
    }
    InputState = 0;
    AutoInputFlag = 0;
}

// True asks for another call, false means the run is over. A null behaviour ends it without
// Finish, leaving the panel textures and the frozen screen's hook to the destructor.
bool CoBattleIn::operator()(QXFramework::Behaviour::Ptr behaviour) {
    if (!behaviour) {
        m_resume = kFinished;
        return false;
    }
    switch (m_resume) {
    case kStart:
        if (Begin(*behaviour)) return true;
        m_resume = kFinished;
        return false;
    // Reached on the call after Begin; falling through lets the break be checked in the same call
    // as the sound.
    case CoBattleInLocal::kFirstFrame:
        QXFramework::PlaySE(kStartSound);
        m_resume = CoBattleInLocal::kBreaking;
        [[fallthrough]];
    case CoBattleInLocal::kBreaking: {
        QXFramework::Main* main = behaviour->GetMain();
        // A flash that has not begun may also have no forward frames left, so this counts only
        // together with InputState, which StepPieces sets as it starts the flash. Waiting for it
        // lets Finish remove the panels while the screen is white.
        const bool white = !main || main->GetFlashObject()->GetForwardFrames() == 0;
        if (InputState != 0 && white && DamageValue != 0) {
            Finish(*behaviour);
            m_resume = kFinished;
            return false;
        }
        return true;
    }
    case CoBattleInLocal::kFrozen:
        // The counter is raised before the test: if kFrozenFrames were 3, two calls would just
        // wait and the third would give FlashOnSignal its signal.
        if (++m_frames < kFrozenFrames) return true;
        InputState = 1;
        m_frames = 0;
        m_resume = CoBattleInLocal::kWhiteWait;
        return true;
    case CoBattleInLocal::kWhiteWait:
        if (++m_frames < kWhiteWaitFrames) return true;
        InputState = 0;
        AutoInputFlag = 0;
        // The frozen picture is removed only after this second wait, which gives the flash time to
        // cover the change.
        if (m_hookMain) m_hookMain->GetMidDrawHooks().Remove(m_frozenScreenHook);
        m_hookMain = nullptr;
        m_resume = kFinished;
        return false;
    // Covers kFinished, so further calls after the end keep returning false without doing
    // anything.
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Game
