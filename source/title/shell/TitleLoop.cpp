/*
 * A resumable script runs the title screens in turn: each call continues at the case held in
 * m_resume, pushes a screen on its own coroutine stack and returns true to yield, or returns false
 * when the title is done. What comes next depends on results the screens leave in shared
 * variables: TitleMenuResult after the menu, and TitleGo::s_startGame with the setup steps' result
 * words after the setup. Setup and records lead back to the menu unless a game starts.
 */
#include "title/shell/TitleLoop.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "net/SyncGamepad.h"
#include "screen/ModeManager.h"
#include "title/records/TitleData.h"
#include "title/shell/OwnOptions.h"
#include "title/shell/TitleExec.h"
#include "title/shell/TitleGo.h"
#include "title/shell/TitleState.h"

namespace Title {

Game::Maker<TitleLoop::ScreenPtr(std::uint8_t)> TitleLoop::makeMenu{
    [](std::uint8_t skip) -> ScreenPtr { return TitleExec::Create(skip); }};
Game::Maker<TitleLoop::ScreenPtr()> TitleLoop::makeSetup{[]() -> ScreenPtr { return TitleGo::Create(); }};
Game::Maker<TitleLoop::ScreenPtr()> TitleLoop::makeRecords{[]() -> ScreenPtr { return TitleData::Create(); }};

std::shared_ptr<TitleLoop> TitleLoop::Create() {
    return QXFramework::Behaviour::Create<TitleLoop>();
}

void TitleLoop::RunBehaviour(TitleLoop& loop, ScreenPtr screen) {
    loop.GetCoroutines().Start(CoTitle::Create(std::move(screen)));
}

// Style 0 uses its kind directly as the mode, while style 1 maps kinds 0 and 1 to mode 0 and kind
// 2 to mode 1. Any other combination leaves mode at -1, so no mode change is requested.
bool TitleLoop::StartGame() {
    const int style = TitleGo::intSel.result();
    int mode = -1;
    if (style == 0) {
        const int kind = TitleGo::stdSel.result();
        if (kind == 0 || kind == 1) mode = kind;
    } else if (style == 1) {
        SaveOwnOptions();
        const int kind = TitleGo::cmcSel.result();
        if (kind == 0 || kind == 1 || kind == 2) {
            net::SyncGamepadInstance().SetSyncButtonEnable(true);
            mode = kind == 2 ? 1 : 0;
        }
    }
    if (mode < 0) return false;
    ChangeModeToGameMain(mode);
    // A continued game comes in without a fade of its own.
    if (mode == 1) ModeManager::GetInstance().m_fadeInFrames = 0;
    Game::OnlineGame = style;
    return true;
}

bool TitleLoop::operator()(QXFramework::Behaviour::Ptr) {
    Gamepad& pad = GamepadInstance();
    for (;;) {
        switch (m_resume) {
        case kFirst: {
            net::SyncGamepadInstance().SetSyncButtonEnable(false);
            GameWork::WorldRecord& world = GameWork::World();
            world.turn.gokuhi = -1;
            world.turn.map_size = 0;
            world.currentPlayer = 0;
            std::vector<GameWork::Player>& players = GameWork::PlayerVector();
            // Clearing first makes all three entries fresh; resize alone would keep players
            // already in the vector.
            players.clear();
            players.resize(3);
            Game::AutoInputFlag = 0;
            m_backToMenu = 0;
            pad.SetTarget(0, false);
            pad.SetInputMode(2);
            Game::BeginSharedInput();
            [[fallthrough]];
        }
        case kMenu:
            if (ResumeSetup) {
                QXFramework::PlayBGM(0, 0);
                // Stands in for the menu's answer, so the fall-through goes straight to the setup
                // in this same call.
                TitleMenuResult = 1;
            } else {
                pad.SetInputMode(2);
                RunBehaviour(*this, makeMenu(m_backToMenu));
                m_resume = kAfterMenu;
                return true;
            }
            [[fallthrough]];
        case kAfterMenu:
            pad.SetInputMode(0);
            m_backToMenu = 1;
            switch (TitleMenuResult) {
            case 1:
                pad.SetInputMode(2);
                RunBehaviour(*this, makeSetup());
                m_resume = kAfterSetup;
                return true;
            case 2:
                pad.SetInputMode(2);
                RunBehaviour(*this, makeRecords());
                m_resume = kAfterRecords;
                return true;
            default:
                // Ends the sharing begun in kFirst. The exit into a game does not pass here; there
                // TitleMain's destructor drops it.
                Game::EndSharedInput();
                m_backToMenu = 0;
                ChangeModeToDemo();
                m_resume = kFinished;
                return false;
            }
        case kAfterSetup:
            pad.SetInputMode(0);
            // The flag is tested first because StartGame has side effects, such as saving options
            // and changing the mode.
            if (TitleGo::s_startGame == 1 && StartGame()) {
                m_resume = kFinished;
                return false;
            }
            // Going back to kMenu rather than kFirst keeps the players and world values from being
            // reset again.
            m_resume = kMenu;
            continue;
        case kAfterRecords:
            pad.SetInputMode(0);
            m_resume = kMenu;
            continue;
        default:
            return false;
        }
    }
}

} // namespace Title
