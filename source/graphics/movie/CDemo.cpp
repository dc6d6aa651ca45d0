/*
 * Runs the opening movie as a resumable sequence: the constructor opens it, Run waits, then
 * watches for its end or a button press, and finally asks for the title. m_resume keeps the place
 * between updates, and m_movie doubles as the sign that there is something to draw. Update calls
 * Run before Draw, so a movie that ends in an update is not drawn in it.
 */
#include "graphics/movie/CDemo.h"

#include "screen/Fade.h"
#include "foundation/text/GameText.h"
#include "foundation/input/Gamepad.h"
#include "screen/ModeManager.h"
#include "screen/QXDraw.h"
#include "graphics_core/draw/Draw.h"
#include "graphics/movie/DemoHooks.h"
#include "kernel/graphics/CMatrix.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/movie/Movie.h"

namespace Demo {

namespace CDemoLocal {

// The movie's 2D pass over the frame texture.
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
    drawQuad();
    draw.EndFrame();
}

} // namespace CDemoLocal

const char* CDemo::MovieFileFor(int language) {
    switch (language) {
    case 0:
        return "/Opening.ogv";
    case 2:
        return "/Opening-cs.ogv";
    case 3:
        return "/Opening-ct.ogv";
    default:
        return "/Opening-en.ogv";
    }
}

std::unique_ptr<Utility::Task<>> CDemo::Create() {
    return std::make_unique<CDemo>();
}

void CDemo::InstallModeFactory() {
    ModeFactories::demo = &CDemo::Create;
}

CDemo::CDemo() {
    Gamepad& pad = Gamepad::GetInstance();
    // Read before the switch below, so that the destructor can put the earlier mode back.
    m_savedInputMode = pad.GetInputMode();
    pad.SetInputMode(kAllPadsInputMode);
    // The player has to exist first, as the next line opens the movie through g_Movie.
    Kernel::CreateMovie();
    m_movie = Kernel::g_Movie->Open(MovieFileFor(CurrentLanguage), 1.0f, 0);
}

CDemo::~CDemo() {
    Gamepad::GetInstance().SetInputMode(m_savedInputMode);
    Kernel::DestroyMovie();
}

bool CDemo::Run() {
    switch (m_resume) {
    case 0:
        // The count starts in this same call: updates 1 to 30 take it from 30 to 0 and return, and
        // update 31 is the first to look at the movie and the pads.
        m_wait = kWaitUpdates;
        m_resume = 1;
        [[fallthrough]];
    case 1:
        // The first updates only count, so that a press that led here does not end the movie.
        if (m_wait > 0) {
            --m_wait;
            return true;
        }
        m_resume = 2;
        [[fallthrough]];
    case 2: {
        if (!Kernel::g_Movie->IsEnd(m_movie)) {
            if (!(Gamepad::GetInstance().GetTrigger() & kDecideOrCancel)) return true;
            Kernel::g_Movie->Close(m_movie);
        }
        // Cleared before Update goes on to Draw, which would otherwise ask for a frame of a
        // finished or closed movie.
        m_movie = nullptr;
        Fade::GetInstance().Start(1, 0xFF000000, 0x00000000);
        ChangeModeToTitle();
        // The title shows at once: no fade frames around the switch.
        ModeManager& manager = ModeManager::GetInstance();
        manager.m_fadeInFrames = 0;
        manager.m_fadeOutFrames = 0;
        manager.m_fadeColor = 0xFF000000;
        m_resume = kDone;
        return false;
    }
    default:
        return false;
    }
}

void CDemo::Update() {
    if (m_resume != kDone) Run();
    Draw();
}

void CDemo::Draw() {
    if (!m_movie) return;
    Kernel::TextureHandle* texture = Kernel::g_Movie->GetFrameTexture(m_movie);
    // Without a frame texture nothing is drawn, and the next update asks again.
    if (!texture) return;
    const auto quad = [this] { Kernel::g_Movie->Draw(m_movie, 0, 0, 0, 0, 0xFFFFFFFF, 1.0f, 1.0f); };
    const DemoHooks& hooks = GetDemoHooks();
    if (hooks.drawFrame) hooks.drawFrame(texture, quad);
    else CDemoLocal::DrawMovieFrame(texture, quad);
}

} // namespace Demo
