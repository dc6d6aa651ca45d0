#include "shell/GameMain.h"

#include "foundation/core/Service.h"
#include "shell/EngineServices.h"
#include "shell/ExitWindow.h"
#include "shell/IGameLoop.h"
#include "shell/SwkbWindow.h"
#include "framework/script/Behaviour.h"
#include "framework/script/Main.h"
#include "framework/text/TextLayoutReport.h"
#include "framework/window/CWindowFrameBase.h"
#include "framework/window/PanelDrawRecord.h"
#include "graphics_core/2d/CSprite.h"
#include "graphics_core/2d/CSpriteParts.h"
#include "graphics/3d/SceneDrawLayer.h"
#include "graphics_core/2d/CutTex.h"
#include "graphics_core/2d/Mark.h"
#include "graphics_core/2d/UIPad.h"
#include "graphics_core/draw/SharedBuffers.h"
#include "graphics/scene/NetIcon.h"
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"

#include "foundation/sound/CSoundManager.h"
#include "foundation/records/Est.h"
#include "screen/CFont.h"
#include "screen/Fade.h"
#include "screen/FontList.h"
#include "foundation/core/DataDigest.h"
#include "foundation/core/FinalizerList.h"
#include "foundation/core/GameGlobals.h"
#include "foundation/text/GameText.h"
#include "foundation/input/Gamepad.h"
#include "screen/ModeManager.h"
#include "screen/QXDraw.h"
#include "foundation/save/SaveDataService.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "framework/script/SoundPlayer.h"
#include "graphics_core/draw/Draw.h"
#include "graphics/board/FieldPlayer.h"
#include "kernel/app/Application.h"
#include "kernel/file/CFile.h"
#include "kernel/input/CPad.h"
#include "kernel/sound/CSound.h"
#include "kernel/thread/CThread.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/memory/QXAllocator.h"
#include "kernel/thread/Thread.h"
#include "kernel/platform/VirtualKeys.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace ShellGameMainLocal {

bool s_shuttingDown = false;
// The window frame parts the start-up loader made, until the game thread takes them over.
std::shared_ptr<Utility::CSpriteParts>& LoadedWindowParts() {
    static std::shared_ptr<Utility::CSpriteParts> parts;
    return parts;
}
// Takes over what the start-up loader made, once it has finished (the loader clears its thread id
// as its last act, after it wrote its results).
void AdoptLoadedResources() {
    if (LoaderThreadId.load() != 0 || !LoadedWindowParts()) return;
    Utility::CSpriteParts::Window() = std::move(LoadedWindowParts());
}
constexpr std::size_t kWorkBufferSize = 0x240000;
void* s_workBuffer = nullptr;
bool s_workBufferFromHeap = false;
std::atomic<bool> s_keyConfigRequest{false};

// The window's caption in each game language (Japanese, English, simplified and traditional
// Chinese).
constexpr std::array<const char*, 4> kCaptions{"マス", "masu", "masu", "masu"};

// The language of the game text from the environment's locale: Japanese, Chinese (simplified or
// traditional) or, for anything else, English.
int LanguageFromLocale() {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        const std::string v = value;
        if (v.rfind("ja", 0) == 0) return 0;
        if (v.rfind("zh", 0) == 0) {
            const bool traditional = v.find("TW") != std::string::npos || v.find("HK") != std::string::npos ||
                                     v.find("MO") != std::string::npos || v.find("Hant") != std::string::npos;
            return traditional ? 3 : 2;
        }
        return 1;
    }
    return 1;
}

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

IGameLoop& Game() { return Utility::Service<IGameLoop>::Get(); }

// No game update while the exit question, the pad-lost notice or the key configuration is up.
bool IsFrozen() {
    if (ExitRequest.load() != 0) return true;
    if (SwkbWindow::Instance().Current()) return true;
    return Game().KeyConfigActive();
}

// The frame-hold counter: with SpeedSetting N (bit 8 clear) the game updates once every N frames.
bool IsHeld() {
    QXDraw& draw = QXDraw::GetInstance();
    if (Game().FastForward()) {
        draw.m_holdCounter = 0;
        return false;
    }
    if (draw.m_holdCounter > 0) {
        --draw.m_holdCounter;
        return true;
    }
    draw.m_holdCounter = (SpeedSetting & 0x100) ? 0 : SpeedSetting - 1;
    return false;
}

void PrepareNextFrame() {
    Draw::ResetFrameState();
    // The glyph counts of the frame just presented stay readable until the next present.
    QX2D::UIPad::EndFrameCounts();
    Kernel::Graphics::SetRenderTarget(0, nullptr);
    Kernel::Graphics::SetDepthBuffer(nullptr);
    Draw::ResetViewport();
    Kernel::Graphics::Clear(7, 0, 1.0f, 0);
    Kernel::Graphics::SetRenderState(4, 15);
    Kernel::Graphics::SetRenderState(10, 2);
}

// The game's last picture (the frame target that the last game frame drew) on the screen, with the
// 2D state a frame's drawing starts from, for a modal screen to stand over: the game is still seen
// behind the text-input dialog.
void DrawLastGamePicture() {
    QXDraw::GetInstance().EndFrame();
    Kernel::CMatrix projection;
    Kernel::MakeOrthoMatrix(projection, 0.0f, 1000.0f);
    Draw::SetProjection(projection);
    Kernel::Graphics::SetRenderState(0, 1, 0, 0, 0);
    Kernel::Graphics::SetRenderState(1, 6, 7, 6, 7, 0);
    Kernel::Graphics::SetRenderState(3, 1, 3, 0);
    Kernel::Graphics::SetRenderState(4, 15, 0);
    Kernel::Graphics::SetRenderState(5, 0);
    Kernel::Graphics::SetRenderState(6, 0);
    Kernel::Graphics::SetRenderState(7, 0);
    Kernel::Graphics::SetRenderState(10, 2);
}

// Window slot 0 above the fade while the online layer's return-to-title message shows.
void DrawSystemWindowOnTop() {
    if (std::shared_ptr<Window::CWindowFrameBase> window = QXFramework::Main::GetWindow(QXFramework::WinType(0)))
        window->Draw(0.0f, 0.0f);
}

// Frames end until the start-up loader has ended (its results are adopted at a frame end).
void WaitForStartupLoader() {
    while (LoaderThreadId.load() != 0)
        GameFrameEnd();
}

void DrawNetIcon() {
    QX2D::NetIcon& icon = QX2D::NetIcon::Current();
    icon.Update();
    Utility::CSprite::SetDrawState(1, true);
    icon.Draw();
}

} // namespace ShellGameMainLocal

void InstallKeyHandler() { Kernel::SetKeyDownHandler(&OnKeyDown); }

bool PresentModalFrame(const std::function<void()>& draw) {
    ShellGameMainLocal::DrawLastGamePicture();
    if (draw) draw();
    Kernel::Graphics::EndFrame();
    ShellGameMainLocal::PrepareNextFrame();
    return !Kernel::IsCloseRequested();
}

void OnKeyDown(std::uint32_t key) {
    if (key == Kernel::VK_ESCAPE) {
        std::int32_t none = 0;
        ExitRequest.compare_exchange_strong(none, 1);
    } else if (key == Kernel::VK_F1) {
        // Tested on the game thread at its next frame, where the current mode is stable.
        if (ExitRequest.load() == 0) ShellGameMainLocal::s_keyConfigRequest = true;
    }
}

void GameStartup() {
    // The online service stand-in starts without fail; the language comes from the locale.
    CurrentLanguage = ShellGameMainLocal::LanguageFromLocale();
    Kernel::SetWindowCaption(ShellGameMainLocal::kCaptions[std::size_t(CurrentLanguage)]);
    CSoundManager::Instance().reset();
    GameRandom.reset();
    LoaderThreadId = 0;
    ResourceLoadState = 0;
    if (!ShellGameMainLocal::s_workBuffer) {
        // The scratch buffer comes from the game's pool; when the pool is spent it comes from the
        // system's heap instead (and goes back there).
        ShellGameMainLocal::s_workBuffer = QX::Allocate(ShellGameMainLocal::kWorkBufferSize);
        ShellGameMainLocal::s_workBufferFromHeap = ShellGameMainLocal::s_workBuffer == nullptr;
        if (ShellGameMainLocal::s_workBufferFromHeap) ShellGameMainLocal::s_workBuffer = std::malloc(ShellGameMainLocal::kWorkBufferSize);
        if (!ShellGameMainLocal::s_workBuffer) {
            std::fprintf(stderr, "masu: no memory for the %u-byte work buffer\n", unsigned(ShellGameMainLocal::kWorkBufferSize));
            std::abort();
        }
        std::memset(ShellGameMainLocal::s_workBuffer, 0, ShellGameMainLocal::kWorkBufferSize);
    }
    if (Kernel::CThread* t = Kernel::g_Thread) {
        Kernel::SchedulerLockGuard lock;
        t->m_vsyncsPerFrame = 1;
        t->m_vsyncCount = 0;
        t->m_targetRate = 60;
    }
    if (Kernel::g_Pad) Kernel::g_Pad->Pad(0).m_stickToDirections = false;
    if (Kernel::g_File) Kernel::g_File->SetBaseFolder("./GameData/app");
    LoadDataDigest();
    Draw::Initialize();
    ScreenScale = 1.0f;
    QXDraw::GetInstance();
    ResetFontList();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    GameRandom = std::make_shared<CRandom>(RandomSeedFromTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                                              local.tm_hour, local.tm_min, local.tm_sec));
    BindEngineServices();
    GameWork::ApplySettingsToOptions(GameWork::EstInstance());
    SaveData::Service::Instance();
    ModeManager& modes = ModeManager::GetInstance();
    ChangeModeToLogo();
    modes.m_fadeInFrames = 0;
    modes.m_fadeOutFrames = 0;
    modes.m_fadeColor = 0xFF000000;
}

bool GameFrame() {
    String::TextLayoutReport::BeginFrame();
    QXFramework::PanelDrawRecord::BeginFrame();
    net::QXMatchingInstance().FrameUpdate();
    Gamepad& pad = GamepadInstance();
    if (GameHarness::beforeFrame) GameHarness::beforeFrame();
    pad.SaveWords();
    net::SyncGamepadInstance().FrameStep();
    if (ShellGameMainLocal::IsFrozen() || ShellGameMainLocal::IsHeld()) {
        ShellGameMainLocal::RedrawLastPicture();
    } else {
        ModeManager& modes = ModeManager::GetInstance();
        if (ShellGameMainLocal::s_keyConfigRequest.exchange(false) && modes.IsGameMain()) ShellGameMainLocal::Game().RequestKeyConfig();
        modes.Update();
        if (Utility::Task<>* mode = modes.Current()) mode->Update();
    }
    pad.RestoreWords();
    return GameFrameEnd();
}

bool GameFrameEnd() {
    SaveData::Update();
    Fade& fade = Fade::GetInstance();
    fade.Update();
    if (SystemWindowOnTop) ShellGameMainLocal::DrawSystemWindowOnTop();
    if (ShellGameMainLocal::Game().FastForward()) {
        Utility::CSprite::SetDrawState(1, true);
        QX2D::UIPad::Current().DrawOverlay();
    }
    ShellGameMainLocal::Game().FrameEndDraw();
    ShellGameMainLocal::DrawNetIcon();
    ShellGameMainLocal::Game().KeyConfigStep();
    if (ExitRequest.load() == 0) SwkbWindow::Instance().Update();
    if (ExitRequest.load() == 2 && !ExitWindow::Update()) ExitRequest = 0;

    Kernel::Graphics::EndFrame(); // presents, runs the kernel's per-frame step and waits for the frame
    ShellGameMainLocal::PrepareNextFrame();
    ShellGameMainLocal::AdoptLoadedResources();

    Gamepad& pad = GamepadInstance();
    if (fade.IsFinished()) pad.Update();
    else pad.ClearWords(true); // no input reaches the game while the screen fades
    ShellGameMainLocal::PadWatchStep();
    ShellGameMainLocal::FinishedSounds();

    std::int32_t requested = 1;
    if (ExitRequest.compare_exchange_strong(requested, 2)) ExitWindow::Open();
    if (Kernel::IsCloseRequested() && !ShellGameMainLocal::s_shuttingDown) {
        ShellGameMainLocal::s_shuttingDown = true;
        return false;
    }
    return true;
}

void StartResourceReloadThread() {
    if (ResourceLoadState <= 0) return;
    ShellGameMainLocal::WaitForStartupLoader();
    ResourceLoadState = -1;
    ShellGameMainLocal::Game().StartSettingLoader();
}

void StartupLoader(void*) {
    LoadFonts();
    FontList[5] = QX::MakeShared<CFont>(std::kstring(std::string_view(kQuarterFontPath)), 0, nullptr,
                                        CFont::VerticalOffsets{}, 0);
    // The game thread draws window frames while this thread runs: the new parts wait in their own
    // slot until the game thread takes them over (AdoptLoadedResources) after this thread ends.
    ShellGameMainLocal::LoadedWindowParts() = Utility::CSpriteParts::Create("/Window.tex");
    auto& manager = CSoundManager::Instance();
    manager = std::make_shared<CSoundManager>();
    QXFramework::SoundPlayerInstance().SetVoiceLanguage(static_cast<int>(GameWork::EstInstance().m_voiceLanguage));
    InstallKeyHandler();
    // The resident 2D dictionaries (the pad glyphs take their style from the ButtonType setting).
    QX2D::Mark::GetInstance();
    QX2D::CutTex::GetInstance();
    QX2D::UIPad::GetInstance();
    QX2D::NetIcon::GetInstance();
    // The nine board-piece animations, loaded once into the piece cache.
    for (std::int32_t character = 0; character <= 8; ++character) QX2D::FieldPlayer::Create(character, 1, 0);
    ShellGameMainLocal::Game().LoadResources();
    LoaderThreadId = 0;
    Kernel::g_Thread->ExitThread();
}

void GameShutdown() {
    // The options screen's loader is not started any more; one that runs stops after its file.
    if (ResourceLoadState > 0) ShellGameMainLocal::WaitForStartupLoader();
    ShellGameMainLocal::Game().StopSettingLoader();
    Utility::Thread::JoinAll();
    while (SaveData::GetStatus() == 1) {
        Kernel::SleepTicks(100);
        SaveData::Update();
    }
    Kernel::SetKeyDownHandler({});
    // An answered exit question goes before the mode it was asked over: each gives back the pad
    // input mode it found, so the mode's own is the one left when both are gone.
    ExitWindow::Release();
    // A pad lost in this game is not lost in the next one the process starts; an open notice of it
    // goes with the fonts it draws with. The watch over the players' pads ends with the game that
    // switched it on (a setup that never reached its board leaves it on).
    SwkbWindow::Instance().Release();
    SetPadWatch(false);
    // The draw hooks hold the behaviours that set them: those go with this run, while the device their
    // sprites were made on still lives. Kept to the next run's first draw, they gave the old device's
    // textures to the new device to release, which then freed pictures of its own in their place.
    QXFramework::Behaviour::DrawHook0 = {};
    QXFramework::Behaviour::DrawHook1 = {};
    // The modes go first, the resident dictionaries after the objects that draw from them, and the
    // frame's off-screen picture last.
    SetFinalizerPriority(&ModeManager::Destroy, -9);
    SetFinalizerPriority(&QX2D::CutTex::Destroy, 9);
    SetFinalizerPriority(&QX2D::Mark::Destroy, 9);
    SetFinalizerPriority(&QX2D::UIPad::Destroy, 9);
    SetFinalizerPriority(&QXDraw::Destroy, 10);
    RunFinalizers();
    ShellGameMainLocal::Game().ReleaseResources();
    GameRandom.reset();
    CSoundManager::Instance().reset();
    Utility::CSpriteParts::Window().reset();
    ShellGameMainLocal::LoadedWindowParts().reset();
    FontList.clear();
    QX2D::FieldPlayer::ClearCache();
    QX2D::ReleaseSharedBuffers();
    // The scene layer's fade quad goes while the device that made it still lives.
    Draw::SceneDrawLayer::Uninstall();
    Draw::Finalize();
    if (ShellGameMainLocal::s_workBuffer) {
        if (ShellGameMainLocal::s_workBufferFromHeap) std::free(ShellGameMainLocal::s_workBuffer);
        else QX::Free(ShellGameMainLocal::s_workBuffer);
        ShellGameMainLocal::s_workBuffer = nullptr;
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

void Start() {
    ShellGameMainLocal::s_shuttingDown = false;
    ExitRequest = 0;
    GameStartup();
}

bool Frame() { return GameFrame(); }

void Shutdown() {
    Kernel::Graphics::OnShutdown();
    GameShutdown();
}

} // namespace GameHarness
