/*
 * Replaces the board view with a warp map, lets the player pick a continent, moves the player
 * record there and loads the board again. It is a coroutine resumed through m_resume, in which the
 * choice and the yes/no may repeat. A cancel and a yes both end in the same closing steps, which
 * undo what the opening put in place: draw hook, backgrounds, windows and synchronisation. State
 * is shared with the Devil singleton, whose warpScene and menuSlot are put back at the end.
 */
#include "gamework/devil/CoDevilEvent00.h"

#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "framework/window/SelectWindow.h"
#include "game/map/BoardMap.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/PieceStarters.h"
#include "game/script/GameBehaviour.h"
#include "game/script/KeyWait.h"
#include "game/turn/MainLoop.h"
#include "gamework/cpu/CpuWork.h"
#include "gamework/devil/Devil.h"
#include "gamework/rules/DevilRules.h"
#include "gamework/rules/Goods.h"
#include "graphics/board/FieldMap.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"
#include "game/message/MessageWindow.h"

#include <climits>
#include <string>

namespace GameWork {

namespace CoDevilEvent00Local {

using QXFramework::Behaviour;

enum Step {
    kStart = Behaviour::Co::kStart,
    kFadedOut,
    kWindowOpen,
    kFadedIn,
    kAsked,
    kListOpen,
    kSynced,
    kSelect,
    kChosen,
    kButtonSynced,
    kSure,
    kAnswered,
    kWaiting,
    kArrived,
    kNoSyncStopped,
    kAskedAgain,
    kClosing,
    kClosingFaded,
    kMessageClosed,
    kPadStopped,
    kSprites,
    kFinish,
};

constexpr int kWhichText = 1225;
constexpr int kSureText = 1226;
constexpr int kSE161 = 137;
constexpr int kDevilMusic = 24;
constexpr int kCancelled = 1;
constexpr int kDecided = 0;
constexpr int kYesPause = 180;

// The returned function looks the map up at each call, so it reads whichever map is loaded then.
// It gives 0 without a map or ground layer and for a square off the map: with 40 columns, x 39 is
// the last one read. It keeps the plain main pointer and must not outlive it.
Goods::SquareKinds ShownSquareKinds(QXFramework::Main* main) {
    return [main](int x, int y) -> unsigned {
        QX2D::FieldMap* map = Game::LoadedFieldMap(main);
        const QX2D::BG* ground = map ? map->GetGroundBG() : nullptr;
        if (!ground || x < 0 || y < 0 || x >= int(ground->Columns()) || y >= int(ground->Rows())) return 0;
        return unsigned(ground->GetMapCell(x, y));
    };
}

// Used both to install and to remove the draw hook, so that the two calls name the same behaviour;
// without a main loop that is the coroutine's own owner.
QXFramework::Behaviour::Ptr MainLoopOwner(Behaviour& self, const Behaviour::Ptr& fallback) {
    QXFramework::Main* main = self.GetMain();
    std::shared_ptr<Game::MainLoop> loop = main ? Game::FindMainLoop(*main) : nullptr;
    return loop ? QXFramework::Behaviour::Ptr(loop) : fallback;
}

void ShowListCursor(bool on) {
    if (auto list = Behaviour::GetSelectWindow(CoDevilEvent00::kListSlot)) list->SetHighlight(on);
}

} // namespace CoDevilEvent00Local

// Yields until kWaiting has counted frames down to 0: with 180, step next runs at the 180th
// resume.
bool CoDevilEvent00::Wait(int frames, int next) {
    m_frames = frames;
    m_next = next;
    m_resume = CoDevilEvent00Local::kWaiting;
    return true;
}

// The result of MessageWindowOpen is not used, so the stack decides about the yield: m_depth must
// be taken just before the call, and a size of 4 after a depth of 3 means that something has to
// run first.
bool CoDevilEvent00::Pushed(QXFramework::Behaviour& self) const {
    return self.GetCoroutines().Size() != m_depth;
}

bool CoDevilEvent00::operator()(QXFramework::Behaviour::Ptr owner) {
    namespace L = CoDevilEvent00Local;
    auto* game = dynamic_cast<Game::GameBehaviour*>(owner.get());
    if (!game || player < 0 || player >= 4) {
        m_resume = kFinished;
        return false;
    }
    L::Behaviour& self = *game;
    Devil& devil = Devil::GetInstance();
    PlayerParam& pp = GetPlayerParam(player);
    net::SyncGamepad& pad = net::SyncGamepadInstance();
    // Worked out again at each resume. The menu, the computer's row and the final lookup depend on
    // open and pp.ct, so neither may change between kAsked and kArrived, or a row would stand for
    // another continent.
    const int open = DevilRules::OpenContinents(World().turn.story);
    for (;;) {
        switch (m_resume) {
        case L::kStart: {
            backdrop = DevilRules::WarpBackdrop(open);
            // Noted before anything is added. With 5 backgrounds held, the two empty entries
            // become 5 and 6 and the maps 7 and 8, which is why the objects use firstBG + 2 and +
            // 3 and the end erases 4 entries.
            firstBG = self.GetBGs().size();
            self.AddBGs({nullptr, nullptr});
            // Backdrop 2 gives WARP02_00.mpd and WARP02_01.mpd.
            const std::string stem = "WARP0" + std::to_string(backdrop);
            self.LoadBGs({L::Behaviour::ResourcePath("/Field/Warp/", stem + "_00.mpd", false, false),
                          L::Behaviour::ResourcePath("/Field/Warp/", stem + "_01.mpd", false, false)});
            m_resume = L::kFadedOut;
            if (self.FadeOut(16)) return true;
            continue;
        }
        case L::kFadedOut:
            m_depth = self.GetCoroutines().Size();
            self.MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
            m_resume = L::kWindowOpen;
            if (Pushed(self)) return true;
            continue;

        case L::kWindowOpen:
            self.CreateBGObjectAt(kMapObject, static_cast<int>(firstBG) + 2, 0, 16, 29);
            self.CreateBGObjectAt(Devil::kWarpOverlayObject, static_cast<int>(firstBG) + 3, -8, 0, 284);
            devil.warpScene = owner;
            devil.InstallDrawHook(self, L::MainLoopOwner(self, owner));
            self.FadeIn(16);
            m_resume = L::kFadedIn;
            return true;

        case L::kFadedIn:
            m_resume = L::kAsked;
            if (game->MessageWait(L::kWhichText, 3)) return true;
            continue;

        case L::kAsked:
            // The height counts each open continent although the list leaves out the devil's own:
            // with 5 open, 240 holds 4 rows of 48 and 48 for the frame.
            self.WindowCreateSelect(kListSlot, 760, 48, 336, static_cast<unsigned>(48 * open), true);
            devil.SetWarpMenu(self, pp.ct);
            m_resume = L::kListOpen;
            if (self.WindowEnable(kListSlot, 4)) return true;
            continue;

        case L::kListOpen:
            cursor = 0;
            waitWord = 0;
            m_resume = L::kSynced;
            if (pad.Start(net::AsOnline(owner), Game::ActingPlayerOf(player), false)) return true;
            continue;

        case L::kSynced:
            m_slot = game->SelWinSetValue(kListSlot, 0, 0, 0, 0, 0, 0);
            devil.menuSlot = m_slot;
            m_resume = L::kSelect;
            continue;

        case L::kSelect:
            if (Game::AutoInputFlag != 0) {
                Game::CpuAnswerNo = 0;
                // A negative position, for a continent that is not in the list, becomes row 0.
                const int position = DevilRules::WarpListPosition(CpuWorkBlock.tripContinent, open, pp.ct);
                Game::GameBehaviour::SetCpuChoice(position < 0 ? 0 : position);
            }
            devil.effectMode = Devil::kWarpHighlight;
            devil.lastShownCursor = -1;
            game->CommandKeyWaitRefs(m_slot, &cursor, &waitWord);
            m_resume = L::kChosen;
            return true;

        case L::kChosen: {
            const Game::KeyWaitRecord chosen = Game::GetKeyWaitResult();
            cursor = chosen.cursor;
            devil.effectMode = Devil::kNoEffect;
            if (chosen.code == L::kCancelled) {
                // The event was paid for before it started. destination stays -1 and the record
                // keeps its place, so the closing steps load the old board again.
                pp.biri_cnt += kRefund;
                m_resume = L::kClosing;
                continue;
            }
            if (chosen.code != L::kDecided) {
                m_resume = L::kSelect;
                continue;
            }
            m_resume = L::kButtonSynced;
            // Runs for the yes/no only: a No stops it in kAnswered and a yes in kArrived, so each
            // round has its own start and stop.
            if (pad.SyncButtonStart(net::AsOnline(owner))) return true;
            continue;
        }

        case L::kButtonSynced:
            L::ShowListCursor(false);
            m_resume = L::kSure;
            if (game->MessageWait(L::kSureText, 3)) return true;
            continue;

        case L::kSure:
            m_resume = L::kAnswered;
            if (game->CheckYesNo(0)) return true;
            continue;

        case L::kAnswered: {
            const auto window = Game::MessageWindow();
            // Only the Yes state counts as yes; any other state, or no message window at all,
            // leads back to the list.
            answer = window && window->GetState() == Window::CWindowMessage::Yes ? 0 : 1;
            if (answer == 0) {
                QXFramework::PlaySE(L::kSE161);
                return Wait(L::kYesPause, L::kArrived);
            }
            self.WindowClear(0);
            m_resume = L::kNoSyncStopped;
            if (pad.SyncButtonStop(net::AsOnline(owner))) return true;
            continue;
        }

        case L::kWaiting:
            if (--m_frames > 0) return true;
            m_resume = m_next;
            continue;

        case L::kArrived: {
            const std::vector<int> list = DevilRules::WarpList(open, pp.ct);
            // cursor is a row, not a continent: with a list of 0, 1, 3, 4, row 2 gives destination
            // 3, and that number picks the arrival square. A row outside the list moves nobody,
            // but the steps still close.
            if (cursor >= 0 && static_cast<std::size_t>(cursor) < list.size()) {
                destination = list[static_cast<std::size_t>(cursor)];
                const DevilRules::Square arrival = DevilRules::WarpArrivals[static_cast<std::size_t>(destination)];
                pp.p.map = 0;
                pp.p.cx = static_cast<unsigned>(arrival.column);
                pp.p.cy = static_cast<unsigned>(arrival.row);
                pp.ct = destination;
            }
            m_resume = L::kClosing;
            if (pad.SyncButtonStop(net::AsOnline(owner))) return true;
            continue;
        }

        case L::kNoSyncStopped:
            m_resume = L::kAskedAgain;
            if (game->MessageWait(L::kWhichText, 3)) return true;
            continue;

        case L::kAskedAgain:
            L::ShowListCursor(true);
            m_resume = L::kSelect;
            continue;

        // Reached from a cancel as well as from kArrived, so nothing from here on may count on a
        // destination having been chosen.
        case L::kClosing:
            Game::GameBehaviour::SelWinFree(m_slot);
            m_resume = L::kClosingFaded;
            if (self.FadeOut(16)) return true;
            continue;

        case L::kClosingFaded:
            QXFramework::Main::ClearWindow(kListSlot);
            m_resume = L::kMessageClosed;
            if (self.MessageWindowClose(false)) return true;
            continue;

        case L::kMessageClosed:
            m_resume = L::kPadStopped;
            if (pad.Stop(net::AsOnline(owner))) return true;
            continue;

        case L::kPadStopped:
            Devil::RestoreBoardHooks(self, L::MainLoopOwner(self, owner));
            // Cleared before ReadMap, so that the board is not taken for loaded when the map
            // number is unchanged, as after a cancel.
            Game::LoadedMapId = -1;
            game->ReadMap(pp.p.map);
            game->SetMapPosition(static_cast<int>(pp.p.cx), static_cast<int>(pp.p.cy));
            Game::GameBehaviour::UpdateBattleMarks(-1);
            m_resume = L::kSprites;
            if (Game::InitSprite(*game)) return true;
            continue;

        case L::kSprites:
            // Has to follow ReadMap, because the square kinds are read from the map that is loaded
            // at this moment.
            Goods::GetInstance().UpdatePlayerRocks(L::ShownSquareKinds(self.GetMain()), pp.p.map);
            self.FadeIn(32);
            m_resume = L::kFinish;
            return true;

        case L::kFinish:
        default:
            QXFramework::PlayBGM(L::kDevilMusic, 0);
            self.EraseBGs(firstBG, 4);
            devil.menuSlot = kListSlot;
            devil.warpScene.reset();
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
