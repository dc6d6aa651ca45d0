#include "game/mode/Logo.h"

#include "screen/Fade.h"
#include "foundation/core/GameGlobals.h"
#include "shell/GameMain.h"
#include "foundation/input/Gamepad.h"
#include "screen/ModeManager.h"
#include "screen/QXDraw.h"
#include "graphics_core/draw/Draw.h"
#include "kernel/thread/CThread.h"
#include "kernel/graphics/Graphics.h"

namespace Logo {



std::unique_ptr<Utility::Task<>> CLogo::Create() { return std::make_unique<CLogo>(); }

CLogo::CLogo() {
    m_box = Kernel::Graphics::CreateBuffer(0, 4);
    m_quad = Kernel::Graphics::CreateBuffer(0, 4);
    Gamepad& pad = GamepadInstance();
    m_savedInputMode = pad.GetInputMode();
    pad.SetInputMode(2);
    m_texture = Kernel::Graphics::LoadTexture("/Title/studio_logo.tex");
    // The resident resources are loaded once per run of the game (the start-up sets the state to 0).
    if (ResourceLoadState == 0 && Kernel::g_Thread) {
        ResourceLoadState = 1;
        std::uint64_t id = 0;
        LoaderThreadId = 1; // the loader clears it as its last act; set before it can run
        Kernel::CreateKernelThread(&id, &StartupLoader, nullptr, Kernel::CThread::GetCurrentThreadPriority() + 1,
                                   0x4000, "Load Thread");
    }
}

CLogo::~CLogo() {
    GamepadInstance().SetInputMode(m_savedInputMode);
    if (m_texture) Kernel::Graphics::ReleaseTextureLater(m_texture);
    Kernel::Graphics::ReleaseBufferLater(m_box);
    Kernel::Graphics::ReleaseBufferLater(m_quad);
}

void CLogo::Update() {
    Step();
    Draw();
}

// One step of the logo's script per frame; false once it has finished.
bool CLogo::Step() {
    switch (m_resume) {
    case 0:
        m_hold = 120;
        m_opacity = 0.0f;
        Fade::GetInstance().Start(10, 0xFF000000, 0x00000000);
        m_wait = 20;
        m_resume = 1;
        [[fallthrough]];
    case 1:
        // The dark wait: the screen fade takes its first 10 frames.
        if (m_wait-- != 0) return true;
        m_resume = 2;
        [[fallthrough]];
    case 2:
        m_opacity += 1.0f / 30.0f;
        if (m_opacity < 1.0f) return true;
        m_opacity = 1.0f;
        m_resume = 3;
        [[fallthrough]];
    case 3:
        // The frame in which the logo became opaque is the first frame of the hold.
        if (GamepadInstance().GetTrigger() & 0x30) m_hold = 0;
        else --m_hold;
        if (m_hold > 0) return true;
        m_resume = 4;
        [[fallthrough]];
    case 4: {
        Fade::GetInstance().Start(30, 0x00000000, 0xFF000000);
        ChangeModeToDemo();
        ModeManager& modes = ModeManager::GetInstance();
        modes.m_fadeInFrames = 1;
        modes.m_fadeColor = 0xFF000000;
        m_resume = -1;
        return false;
    }
    default: return false;
    }
}

void CLogo::Draw() {
    QXDraw& draw = QXDraw::GetInstance();
    draw.BeginFrame();
    const float w = static_cast<float>(Kernel::Graphics::kScreenWidth);
    const float h = static_cast<float>(Kernel::Graphics::kScreenHeight);
    FillQuad(m_box, 0, 0, w, h, 0xFFFFFFFF, 0.0f);
    ::Draw::SetShader(0);
    ::Draw::DrawPrimitives(3, m_box, 4, nullptr, 0, 0);
    if (m_texture) {
        const int tw = static_cast<int>(Kernel::Graphics::GetTextureWidth(m_texture));
        const int th = static_cast<int>(Kernel::Graphics::GetTextureHeight(m_texture));
        const auto alpha = static_cast<std::uint32_t>(m_opacity * 255.0f);
        FillQuad(m_quad, static_cast<float>(Kernel::Graphics::kScreenWidth / 2 - tw / 2),
                 static_cast<float>(Kernel::Graphics::kScreenHeight / 2 - th / 2), static_cast<float>(tw),
                 static_cast<float>(th), 0x00FFFFFF | (alpha << 24), 0.0f);
        Kernel::Graphics::SetTexture(0, m_texture, 2, 1, 4, 2);
        ::Draw::SetShader(1);
        ::Draw::DrawPrimitives(3, m_quad, 4, nullptr, 0, 0);
    }
    draw.EndFrame();
}

} // namespace Logo
