/*
 * Runs the game: GameStartup sets up the shared services and the first mode, GameFrame repeats
 * until a close is requested, and GameShutdown waits for the workers before it releases what they
 * use. A frame updates the current mode unless it is frozen or held; GameFrameEnd then draws the
 * overlays, presents and reads the pads for the next frame. Other parts plug in through
 * GameHooksLoop, whose functions are tested for being set before each call. ExitRequest goes from
 * 0 (none) to 1 (asked) to 2 (question open) and back to 0, and the mode stands still while it is
 * not 0.
 */
#include "foundation/GameMain.h"

#include "foundation/CSoundManager.h"
#include "foundation/Est.h"
#include "foundation/CFont.h"
#include "foundation/Fade.h"
#include "foundation/FontList.h"
#include "foundation/ExitWindow.h"
#include "foundation/FinalizerList.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameText.h"
#include "foundation/Gamepad.h"
#include "foundation/ModeManager.h"
#include "foundation/QXDraw.h"
#include "foundation/SaveDataService.h"
#include "foundation/WorldRecord.h"
#include "framework/CRandom.h"
#include "framework/SoundPlayer.h"
#include "graphics/Draw.h"
#include "graphics/FieldPlayer.h"
#include "kernel/Application.h"
#include "kernel/CFile.h"
#include "kernel/CPad.h"
#include "kernel/CSound.h"
#include "kernel/CThread.h"
#include "kernel/Graphics.h"
#include "kernel/QXAllocator.h"
#include "kernel/Thread.h"
#include "kernel/platform/VirtualKeys.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

GameLoopHooks GameHooksLoop;

namespace {

bool s_shuttingDown = false;
void* s_workBuffer = nullptr;
std::atomic<bool> s_keyConfigRequest{false};

// The language of the game text from the environment's locale: Japanese, Chinese (simplified or
// traditional) or, for anything else, English.
int LanguageFromLocale() {
    // In order of precedence: the first variable that is set and not empty decides alone, so
    // LC_ALL=C gives English even when LANG is ja_JP.
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        const std::string v = value;
        if (v.rfind("ja", 0) == 0) return 0;
        if (v.rfind("zh", 0) == 0) {
            // The region or script part tells the two apart: zh_TW.UTF-8 gives 3, while zh_CN or a
            // bare zh gives 2.
            const bool traditional = v.find("TW") != std::string::npos || v.find("HK") != std::string::npos ||
                                     v.find("MO") != std::string::npos || v.find("Hant") != std::string::npos;
            return traditional ? 3 : 2;
        }
        return 1;
    }
    return 1;
}

// The sound manager is null from GameStartup until StartupLoader makes it, so frames that run
// during loading return early here.
void FinishedSounds() {
    auto& manager = CSoundManager::Instance();
    if (!manager || !Kernel::g_Sound) return;
    manager->ReleaseFinishedVoices(*Kernel::g_Sound);
    if (QXFramework::SoundPlayer::GetInstancePointer()) QXFramework::SoundPlayerInstance().ReleaseFinished();
}

void PadWatchStep() {
    if (!PadWatch) return;
    Gamepad& pad = GamepadInstance();
    for (int i = 0; i < GameWork::GetPlayerCount() && i < 4; ++i) {
        GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
        if (player.pad_slot >= 0 && player.pad_slot < 4 && !pad.IsPadConnected(player.pad_slot)) {
            // Slot 4 means no pad. It also fails the range test above, so one loss sets the flag
            // only once; player 2, for instance, sets bit 10.
            player.pad_slot = 4;
            PadLostFlags |= 1u << (8 + i);
        }
    }
}

// A frozen or held frame shows the last picture again without any update.
void RedrawLastPicture() {
    Kernel::Graphics::SetRenderState(4, 15);
    Kernel::Graphics::SetRenderState(10, 2);
    QXDraw::GetInstance().EndFrame();
}

bool IsFrozen() {
    if (ExitRequest.load() != 0) return true;
    return GameHooksLoop.frozen && GameHooksLoop.frozen();
}

// The frame-hold counter: with SpeedSetting N (bit 8 clear) the game updates once every N frames.
bool IsHeld() {
    QXDraw& draw = QXDraw::GetInstance();
    if (GameHooksLoop.fastForward && GameHooksLoop.fastForward()) {
        // Dropping the count here keeps a leftover hold from delaying the first frames after
        // fast-forward ends.
        draw.m_holdCounter = 0;
        return false;
    }
    if (draw.m_holdCounter > 0) {
        --draw.m_holdCounter;
        return true;
    }
    // With a SpeedSetting of 3 the counter becomes 2: this frame updates, the next two are held,
    // and the one after updates again. A setting of 1 holds nothing.
    draw.m_holdCounter = (SpeedSetting & 0x100) ? 0 : SpeedSetting - 1;
    return false;
}

// Runs straight after the frame is presented, so the next one starts from reset state and a
// cleared picture whether or not a mode update draws into it.
void PrepareNextFrame() {
    Draw::ResetFrameState();
    Kernel::Graphics::SetRenderTarget(0, nullptr);
    Kernel::Graphics::SetDepthBuffer(nullptr);
    Draw::ResetViewport();
    Kernel::Graphics::Clear(7, 0, 1.0f, 0);
    Kernel::Graphics::SetRenderState(4, 15);
    Kernel::Graphics::SetRenderState(10, 2);
}

// The fade's quad buffer, made at its first draw and released at shutdown.
Kernel::BufferHandle* s_fadeBuffer = nullptr;

void DrawFadeQuad(std::uint32_t color) {
    if (!s_fadeBuffer) s_fadeBuffer = Kernel::Graphics::CreateBuffer(0, 4);
    Kernel::BufferHandle* buffer = s_fadeBuffer;
    FillFullScreenQuad(buffer, color, 0.0f);
    Draw::SetShader(0);
    Kernel::CMatrix m;
    Kernel::MakeOrthoMatrix(m, 0.0f, 1000.0f);
    Draw::SetProjection(m);
    Draw::ResetViewport();
    Kernel::Graphics::SetRenderState(0, 1, 0, 0, 0);
    Kernel::Graphics::SetRenderState(1, 6, 7, 6, 7, 0);
    Kernel::Graphics::SetRenderState(3, 1, 3, 0);
    Kernel::Graphics::SetRenderState(5, 0);
    Kernel::Graphics::SetRenderState(7, 0);
    Kernel::Graphics::SetRenderState(4, 15, 0);
    Kernel::Graphics::SetVertexBuffer(buffer);
    Kernel::Graphics::DrawPrimitive(3, 2);
}

} // namespace

void InstallKeyHandler() { Kernel::SetKeyDownHandler(&OnKeyDown); }

void OnKeyDown(std::uint32_t key) {
    if (key == Kernel::VK_ESCAPE) {
        std::int32_t none = 0;
        // Only 0 becomes 1, so pressing Escape again while the question is open (2) does not ask
        // it a second time.
        ExitRequest.compare_exchange_strong(none, 1);
    } else if (key == Kernel::VK_F1) {
        // Tested on the game thread at its next frame, where the current mode is stable.
        if (ExitRequest.load() == 0) s_keyConfigRequest = true;
    }
}

void GameStartup() {
    // The online service stand-in starts without fail; the language comes from the locale.
    CurrentLanguage = LanguageFromLocale();
    CSoundManager::Instance().reset();
    GameRandom.reset();
    LoaderThreadId = 0;
    ResourceLoadState = 0;
    // Allocated and zeroed only when absent; GameShutdown frees it and clears the pointer, so a
    // later start gets a fresh one.
    if (!s_workBuffer) {
        s_workBuffer = QX::Allocate(0x240000);
        std::memset(s_workBuffer, 0, 0x240000);
    }
    // The frame pacing fields are changed together under the scheduler lock.
    if (Kernel::CThread* t = Kernel::g_Thread) {
        Kernel::SchedulerLockGuard lock;
        t->m_vsyncsPerFrame = 1;
        t->m_vsyncCount = 0;
        t->m_targetRate = 60;
    }
    if (Kernel::g_Pad) Kernel::g_Pad->Pad(0).m_stickToDirections = false;
    if (Kernel::g_File) Kernel::g_File->SetBaseFolder("./GameData/app");
    Draw::Initialize();
    ScreenScale = 1.0f;
    QXDraw::GetInstance();
    Fade::DrawQuad = &DrawFadeQuad;
    ResetFontList();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, hence the two additions.
    GameRandom = std::make_shared<CRandom>(RandomSeedFromTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                                              local.tm_hour, local.tm_min, local.tm_sec));
    GameWork::ApplySettingsToOptions(GameWork::EstInstance());
    SaveData::Service::Instance();
    ModeManager& modes = ModeManager::GetInstance();
    ChangeModeToLogo();
    // Set after ChangeModeToLogo, so these zero fade lengths are the ones in force when the first
    // frame runs.
    modes.m_fadeInFrames = 0;
    modes.m_fadeOutFrames = 0;
    modes.m_fadeColor = 0xFF000000;
}

bool GameFrame() {
    if (GameHooksLoop.networkUpdate) GameHooksLoop.networkUpdate();
    Gamepad& pad = GamepadInstance();
    if (GameHarness::beforeFrame) GameHarness::beforeFrame();
    pad.SaveWords();
    if (GameHooksLoop.syncGamepad) GameHooksLoop.syncGamepad();
    // IsHeld is not called on a frozen frame, so the hold count does not run down while the game
    // is frozen.
    if (IsFrozen() || IsHeld()) {
        RedrawLastPicture();
    } else {
        ModeManager& modes = ModeManager::GetInstance();
        // The exchange comes first, so a request made outside the main game is used up and dropped
        // instead of firing later. On a frozen or held frame it stays pending.
        if (s_keyConfigRequest.exchange(false) && modes.IsGameMain() && GameHooksLoop.requestKeyConfig)
            GameHooksLoop.requestKeyConfig();
        modes.Update();
        if (Utility::Task<>* mode = modes.Current()) mode->Update();
    }
    // Puts back the pad words saved before the gamepad sync, whether or not the mode was updated,
    // before the frame end runs.
    pad.RestoreWords();
    return GameFrameEnd();
}

// Also runs without GameFrame while StartResourceReloadThread waits, so saves, fades and the
// picture keep going during loading. Returns false once, at the first close request.
bool GameFrameEnd() {
    SaveData::Update();
    Fade& fade = Fade::GetInstance();
    fade.Update();
    if (SystemWindowOnTop && GameHooksLoop.systemWindowOnTop) GameHooksLoop.systemWindowOnTop();
    if (GameHooksLoop.fastForward && GameHooksLoop.fastForward() && GameHooksLoop.fastForwardOverlay)
        GameHooksLoop.fastForwardOverlay();
    if (FrameEndHook) {
        // Called through a copy, so the hook may replace or clear FrameEndHook while it runs.
        const auto hook = FrameEndHook;
        hook();
    }
    if (GameHooksLoop.netIcon) GameHooksLoop.netIcon();
    if (GameHooksLoop.keyConfig) GameHooksLoop.keyConfig();
    if (ExitRequest.load() == 0 && GameHooksLoop.padLostNotice) GameHooksLoop.padLostNotice();
    if (ExitRequest.load() == 2 && GameHooksLoop.updateExitWindow && !GameHooksLoop.updateExitWindow())
        ExitRequest = 0;

    Kernel::Graphics::EndFrame(); // presents, runs the kernel's per-frame step and waits for the frame
    PrepareNextFrame();

    Gamepad& pad = GamepadInstance();
    if (fade.IsFinished()) pad.Update();
    else pad.ClearWords(true); // no input reaches the game while the screen fades
    PadWatchStep();
    FinishedSounds();

    std::int32_t requested = 1;
    // Taken up after the frame is shown: the window opens here, and its first update comes in the
    // next call, where ExitRequest is already 2.
    if (ExitRequest.compare_exchange_strong(requested, 2)) {
        if (GameHooksLoop.openExitWindow) GameHooksLoop.openExitWindow();
        else ExitRequest = 0; // nothing can ask the question yet
    }
    // s_shuttingDown lets a close request end the loop only once; frame ends run later by the
    // shutdown return true.
    if (Kernel::IsCloseRequested() && !s_shuttingDown) {
        s_shuttingDown = true;
        return false;
    }
    return true;
}

// Waits for the loader thread and starts none. It returns at once when ResourceLoadState is 0 or
// less; the -1 set at the end makes a second call return too.
void StartResourceReloadThread() {
    if (ResourceLoadState <= 0) return;
    while (LoaderThreadId.load() != 0) GameFrameEnd();
    ResourceLoadState = -1;
}

void StartupLoader(void*) {
    LoadFonts();
    FontList[5] = QX::MakeShared<CFont>(std::kstring(std::string_view(kQuarterFontPath)), 0, nullptr,
                                        CFont::VerticalOffsets{}, 0);
    if (GameHooksLoop.loadResources) GameHooksLoop.loadResources();
    auto& manager = CSoundManager::Instance();
    manager = std::make_shared<CSoundManager>();
    QXFramework::SoundPlayerInstance().SetVoiceLanguage(static_cast<int>(GameWork::EstInstance().m_voiceLanguage));
    InstallKeyHandler();
    // Must stay after all the loading: a waiter that reads 0 goes on to use or release the fonts
    // and the sound manager.
    LoaderThreadId = 0;
    Kernel::g_Thread->ExitThread();
}

void GameShutdown() {
    // Comes first because the loader may still be filling the font list and making the sound
    // manager that are released below.
    StartResourceReloadThread();
    Utility::Thread::JoinAll();
    // The frame loop has stopped, so SaveData::Update is called from here until the save is no
    // longer in status 1.
    while (SaveData::GetStatus() == 1) {
        Kernel::SleepTicks(100);
        SaveData::Update();
    }
    // Removed before the finalizers run, so no key press calls into the game while its objects are
    // being destroyed.
    Kernel::SetKeyDownHandler({});
    // Both priorities have to be set before RunFinalizers to take effect.
    SetFinalizerPriority(&ModeManager::Destroy, -9);
    SetFinalizerPriority(&QXDraw::Destroy, 10);
    RunFinalizers();
    ExitWindow::Release();
    GameRandom.reset();
    CSoundManager::Instance().reset();
    FontList.clear();
    QX2D::FieldPlayer::ClearCache();
    // Clearing the pointer makes DrawFadeQuad create a new buffer if the game is started again in
    // this process.
    if (s_fadeBuffer) {
        Kernel::Graphics::ReleaseBufferLater(s_fadeBuffer);
        s_fadeBuffer = nullptr;
    }
    if (GameHooksLoop.releaseResources) GameHooksLoop.releaseResources();
    Draw::Finalize();
    if (s_workBuffer) {
        QX::Free(s_workBuffer);
        s_workBuffer = nullptr;
    }
}

void GameMainLoop() {
    GameStartup();
    while (GameFrame()) {
    }
    Kernel::Graphics::OnShutdown();
    GameShutdown();
    Kernel::ExitApplication();
}

namespace GameHarness {

std::function<void()> beforeFrame;

// Clears what an earlier session left behind, so one process can start and shut down the game
// repeatedly; Shutdown accordingly leaves out ExitApplication.
void Start() {
    s_shuttingDown = false;
    ExitRequest = 0;
    GameStartup();
}

bool Frame() { return GameFrame(); }

void Shutdown() {
    Kernel::Graphics::OnShutdown();
    GameShutdown();
}

} // namespace GameHarness
