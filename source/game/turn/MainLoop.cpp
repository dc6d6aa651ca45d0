/*
 * Drives a board game as one long state machine whose position is m_resume. operator() repeats
 * steps within a single call until one answers true, so a step that answers false has merely
 * chosen its successor. Coroutines report back through shared globals such as TurnOutcome,
 * MasuResult and EndCheckResult, which are zeroed before the start and read in the following step.
 * The acting player is the world record's currentPlayer; the cached record pointers are refreshed
 * from it after the autosave point and serve until the turn has ended. When the index passes the
 * last player, or an end code is set, control moves to the calendar steps.
 */
#include "game/turn/MainLoop.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/GameState.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/AchievementStore.h"
#include "foundation/save/Achievements.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/FieldResources.h"
#include "game/mode/GameFlags.h"
#include "game/mode/LeaveGame.h"
#include "game/rules/FieldFormulas.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "gamework/rules/ItemTable.h"
#include "graphics/board/FieldPlayer.h"
#include "graphics/scene/NetIcon.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"
#include "net/SyncWait.h"

namespace Game {

namespace MainLoopLocal {

// Not an owner: the constructor sets it and the destructor of the same object clears it, so a
// pointer from Current() must not be kept beyond the loop's life.
MainLoop* s_current = nullptr;

constexpr int kCastleMap = 6;
constexpr int kControllerStatus = 29;
constexpr int kParcelItem = 64;
constexpr int kPiecePriority = 10;
constexpr std::int32_t kFinalWeekText = 2304;
constexpr int kFinalWeekFace = 10;
constexpr int kDebtAchievement = 32;
constexpr int kVillagesAchievement = 33;
constexpr int kDebtLimit = -100000;
constexpr int kVillagesForAchievement = 5;

int PlayerCount() {
    return GameWork::GetPlayerCount();
}

int ActingIndex() {
    return GameWork::World().currentPlayer;
}

void RoutePad(int pad, bool computer) {
    GamepadInstance().SetTarget(pad, computer);
}

} // namespace MainLoopLocal

std::shared_ptr<MainLoop> MainLoop::Create() {
    return QXFramework::Behaviour::Create<MainLoop>();
}

MainLoop* MainLoop::Current() {
    return MainLoopLocal::s_current;
}

MainLoop::MainLoop() {
    const FieldResources& resources = GetFieldResources();
    AddSpriteAnimes(SpriteAnimeList(resources.roadSprites.begin(), resources.roadSprites.end()));
    AddModels(ModelList(resources.models.begin(), resources.models.end()));
    for (int i = 0; i < MainLoopLocal::PlayerCount() && i < 4; ++i) {
        BuildHintTexts(i);
        GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
        // Recorded here because com can change during play; GrantEndAchievements later refuses the
        // winner's personal achievements on becameCom.
        if (player.com != 0) player.becameCom = true;
    }
    MainLoopLocal::s_current = this;
    // The hook captures no object and looks up s_current at each call, so it draws for whichever
    // loop is current then.
    FieldFrameEnd = [] {
        if (MainLoopLocal::s_current) MainLoopLocal::s_current->DrawHint();
    };
    ResetGameFlags();
}

MainLoop::~MainLoop() {
    // If a newer loop has already taken over, s_current points to that one, and its pointer and
    // frame hook must survive the end of this one.
    if (MainLoopLocal::s_current == this) {
        MainLoopLocal::s_current = nullptr;
        FieldFrameEnd = nullptr;
    }
}

bool MainLoop::operator()(QXFramework::Behaviour::Ptr self) {
    for (;;) {
        if (m_resume == kLeft) {
            m_resume = kFinished;
            return false;
        }
        // The choice rests on the order of the Step enumerators: those before kNewDay belong to
        // TurnStep, the rest to CalendarStep. A new step must be placed on the right side of
        // kNewDay.
        const bool yield = m_resume < kNewDay ? TurnStep(self) : CalendarStep(self);
        if (yield) return true;
    }
}

bool MainLoop::StartAndWait(const std::shared_ptr<Co>& co, Step next) {
    // Stored before the start, so the loop goes on at next whether StartCo answers true and yields
    // or answers false and the loop continues at once.
    m_resume = next;
    return StartCo(co);
}

// Both pointers refer to the same player, p being part of the player record. They go stale in
// meaning once currentPlayer moves on, so this must run again for each turn.
void MainLoop::TakeActingRecords() {
    GameWork::PlayerParam& player = GameWork::GetPlayerParam(MainLoopLocal::ActingIndex());
    m_actingPlayer = &player;
    m_actingParam = &player.p;
}

void MainLoop::HandPadToPreviousPlayer() {
    const int players = MainLoopLocal::PlayerCount();
    const int acting = MainLoopLocal::ActingIndex();
    // Wraps round the table: with four players, acting 0 gives 3 and acting 2 gives 1.
    int previous = acting <= 0 ? players - 1 : acting - 1;
    const int controller = GameWork::GetPlayerParam(previous).p.status[MainLoopLocal::kControllerStatus];
    // A status other than -1 is the index of the player in control, who then takes the pad
    // instead. One such link is followed, not a chain.
    if (controller != -1) previous = controller;
    net::SyncGamepadInstance().SetOperatingPlayer(previous);
    UpdateCpuInputFlag(acting);
    const GameWork::PlayerParam& operating = GameWork::GetPlayerParam(previous);
    MainLoopLocal::RoutePad(operating.pad_slot < 0 ? 5 : operating.pad_slot, operating.com != 0);
}

void MainLoop::MarkActingPlayer() {
    const int acting = MainLoopLocal::ActingIndex();
    // The reset comes first because the new bits are ORed in afterwards. Player 2 adds 1 << 2 = 4
    // beside the waiting flag.
    ResetGameFlags();
    GameFlags |= (1u << acting) | Flag::kWaitingForInput;
    QX2D::NetIcon::ClearTurnMarks();
    QX2D::NetIcon::SetTurnMark(acting, true);
}

bool MainLoop::TurnStep(const QXFramework::Behaviour::Ptr& self) {
    GameWork::TURN& turn = GameWork::World().turn;
    switch (m_resume) {
    // ---- Opening: once each time the loop starts, for a new or a continued game ----
    case kOpening:
        // What an earlier game of the run left in the shared tables is not this game's.
        ResetHellMapEntries();
        GameWork::ResetItemPrices();
        if (OnlineGame == 1) QX2D::NetIcon::Current().ShowTurnIcon();
        ResetGameFlags();
        GameFlags &= ~Flag::kWaitingForInput;
        GrantStartAchievements();
        // A mode other than 0 skips event 7 and the entry of the players, and joins the common
        // path where the objects are hidden.
        if (CurrentGameMode != 0) {
            m_resume = kOpeningHide;
            return false;
        }
        m_resume = kOpeningPlayerIn;
        return RunEvent(7);
    case kOpeningPlayerIn:
        return StartAndWait(Makers::playerIn(0, 0), kOpeningFrame);
    case kOpeningFrame:
        m_resume = kOpeningHide;
        return true;
    case kOpeningHide:
        if (QXFramework::Main* main = GetMain()) main->HideObjects();
        m_resume = kOpeningBoard;
        return FadeOut(2);
    case kOpeningBoard: {
        Makers::setAreaVillageRange();
        Makers::readMap(*this, GameWork::GetPlayerParam(MainLoopLocal::ActingIndex()).p.map);
        for (int i = 0; i < MainLoopLocal::PlayerCount() && i < 4; ++i) {
            const GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
            auto piece =
                QX2D::FieldPlayer::Create(static_cast<std::int32_t>(player.p.type), 0, player.paletteIndex);
            if (piece && GetMain()) GetMain()->AddMainObject(piece, i, MainLoopLocal::kPiecePriority);
            // Runs even when no piece was made or there is no main object to add it to.
            Makers::setPlayerPieceState(*this, i);
        }
        m_started = 0;
        m_finalWeek = 0;
        if (turn.loadfl == 3) {
            // Saved after the closing event of the last week: the game ends from there.
            turn.loadfl = 0;
            const int pad = GameWork::GetPlayerParam(MainLoopLocal::ActingIndex()).pad_slot;
            MainLoopLocal::RoutePad(pad < 0 ? 0 : pad, false);
            // Belongs to the calendar steps, so the operator hands over to CalendarStep on its
            // next pass. The board and pieces are already set up by then.
            m_resume = kClosingEvent;
            return false;
        }
        net::SyncGamepadInstance().SetOperatingPlayer(-1);
        UpdateCpuInputFlag(MainLoopLocal::ActingIndex());
        SelectActingPad();
        MarkActingPlayer();
        m_resume = kBetweenTurns;
        return false;
    }

    // ---- Between turns: where every path comes back ----
    case kBetweenTurns:
        // The end codes are tested before anything else, so a finished or abandoned game starts
        // neither a week nor a turn.
        if (m_endCode == 1) {
            m_resume = kEnding;
            return false;
        }
        if (m_endCode == kQuitToTitle) {
            LeaveGame(1);
            m_resume = kLeft;
            return false;
        }
        // A nonzero loadfl bars the week start, so a game loaded in the middle of things does not
        // run the week event again.
        if (LoadedMapId != MainLoopLocal::kCastleMap && turn.loadfl == 0 && MainLoopLocal::ActingIndex() == 0 && turn.day == 0) {
            m_resume = kWeekStart;
            return false;
        }
        m_resume = kTurnStart;
        return false;

    // ---- Week start: the first player on day 0 ----
    case kWeekStart:
        if (m_started) HandPadToPreviousPlayer();
        SetDrawHooks(nullptr, Makers::fieldFrameUpdate(), self);
        return StartAndWait(Makers::checkWeekEvent(), kWeekEvent34);
    case kWeekEvent34:
        m_resume = kTurnStart;
        return RunEvent(34);

    // ---- Turn start ----
    case kTurnStart: {
        // The index is allowed to run one past the last player: with four players it reaches 4
        // here, which means the day is over. This must be tested before the index is used to fetch
        // a record.
        if (MainLoopLocal::ActingIndex() >= MainLoopLocal::PlayerCount()) {
            m_resume = kNewDay;
            return false;
        }
        if (m_started) HandPadToPreviousPlayer();
        // gokuhi is kept while one of the players still holds item 64; otherwise it returns to -1.
        // The inner loop is bounded by n_item and by the array's size.
        if (turn.gokuhi != -1) {
            bool carried = false;
            for (int i = 0; i < MainLoopLocal::PlayerCount() && i < 4 && !carried; ++i) {
                const GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
                for (unsigned k = 0; k < player.n_item && k < player.item.size(); ++k)
                    carried = carried || player.item[k] == MainLoopLocal::kParcelItem;
            }
            if (!carried) turn.gokuhi = -1;
        }
        // m_started is still 0 in the first turn after the loop begins, so that turn goes on
        // without a save.
        if (m_started) {
            PushNoSkipFlag();
            BeginSave(2, kTurnAfterSave);
            return false;
        }
        m_resume = kTurnAfterSave;
        return false;
    }
    case kTurnAfterSave:
        m_started = 1;
        // Must come before the lines below, which work through the pointers, and after
        // currentPlayer has been advanced.
        TakeActingRecords();
        // The request is used up here, between turns, so com does not change under a running turn
        // by this path.
        if (m_actingPlayer->return_human) {
            m_actingPlayer->return_human = false;
            m_actingPlayer->com = 0;
        }
        SetDrawHooks(nullptr, Makers::fieldFrameUpdate(), self);
        return StartAndWait(Makers::initTurn(m_actingParam, m_actingPlayer), kChecks);

    // ---- Checks before the turn (skipped in the first turn of a game loaded from a turn save) ----
    case kChecks:
        if (turn.loadfl != 0) {
            m_resume = kTurnMap;
            return false;
        }
        return StartAndWait(Makers::checkRock(), kCheckBoss);
    case kCheckBoss:
        return StartAndWait(Makers::checkBoss(), kCheckEnStatus);
    case kCheckEnStatus:
        return StartAndWait(Makers::checkEnStatus(), kCheckEvDevil);
    case kCheckEvDevil:
        return StartAndWait(Makers::checkEvDevil(), kTurnMap);
    case kTurnMap:
        // Read again after the checks, from the acting player's own map field, so the fade-in
        // shows where that player is now.
        Makers::readMap(*this, m_actingParam->map);
        m_resume = kTurnBarrier;
        return PlFadeIn(0);
    case kTurnBarrier:
        m_resume = kTurnFinalWeek;
        return net::SyncWait(net::AsOnline(self));
    case kTurnFinalWeek:
        UpdateCpuInputFlag(MainLoopLocal::ActingIndex());
        m_resume = kTurn;
        if (LoadedMapId != MainLoopLocal::kCastleMap && MainLoopLocal::ActingIndex() == 0 && turn.day == 0 &&
            turn.week == GameWork::PevInstance().m_PlayWeek)
            return MessageFace(MainLoopLocal::kFinalWeekText, 0, MainLoopLocal::kFinalWeekFace, 0);
        return false;

    // ---- The turn ----
    case kTurn: {
        // Kept in a member because the value must outlast the help check and the start message,
        // both of which can yield. If player 1 is controlled by 2, status holds -1 until kTurnMenu
        // puts the 2 back.
        m_savedController = m_actingParam->status[MainLoopLocal::kControllerStatus];
        if (m_savedController != -1) {
            // The turn starts under the player's own control.
            m_actingParam->status[MainLoopLocal::kControllerStatus] = -1;
            m_actingPlayer->com = m_actingPlayer->p_com;
        }
        net::SyncGamepadInstance().SetOperatingPlayer(-1);
        // Input flag and pad are set after com has been changed above, since the routing depends
        // on it.
        UpdateCpuInputFlag(MainLoopLocal::ActingIndex());
        MainLoopLocal::RoutePad(m_actingPlayer->pad_slot < 0 ? 5 : m_actingPlayer->pad_slot, m_actingPlayer->com != 0);
        MarkActingPlayer();
        return StartAndWait(Makers::checkHelp(0, m_actingParam, m_actingPlayer, MainLoopLocal::PlayerCount()),
                            kTurnStartMessage);
    }
    case kTurnStartMessage:
        return StartAndWait(Makers::startTurn(m_actingParam, m_actingPlayer), kTurnMenu);
    case kTurnMenu:
        if (m_savedController != -1) {
            m_actingParam->status[MainLoopLocal::kControllerStatus] = m_savedController;
            // com follows the controller: a computer-controlled controller makes this turn a
            // computer's, a human one makes it a human's.
            m_actingPlayer->com = GameWork::GetPlayerParam(m_savedController).com;
        }
        m_hintPlayer = MainLoopLocal::ActingIndex();
        // Cleared before the menu starts, so an outcome left by the previous turn cannot be read
        // as this one's.
        TurnOutcome = 0;
        return StartAndWait(Makers::plPlay(m_actingParam, m_actingPlayer), kTurnOutcome);
    case kTurnOutcome:
        if (TurnOutcome == kQuitToTitle) {
            m_endCode = kQuitToTitle;
            m_hintPlayer = -1;
            // Quitting skips the fade, the hand-back and the end check; the end code already set
            // travels with the loop into the calendar steps.
            m_resume = kNewDay;
            return false;
        }
        // Another nonzero outcome ends the turn without a square dispatch; 0 goes on to the
        // dispatch after two frames.
        if (TurnOutcome != 0) {
            m_resume = kTurnFade;
            return false;
        }
        m_frames = 2;
        m_resume = kTurnBeforeDispatch;
        return false;
    case kTurnBeforeDispatch:
        if (m_frames-- > 0) return true;
        MasuResult = 0;
        return StartAndWait(Makers::disMasu(m_actingParam, m_actingPlayer), kTurnAfterDispatch);
    case kTurnAfterDispatch:
        // A nonzero result skips both the music stop and the fade-out.
        m_resume = MasuResult != 0 ? kAfterTurn : kTurnFade;
        return false;
    case kTurnFade:
        QXFramework::StopBGM(30);
        m_resume = kAfterTurn;
        return FadeOut(32);

    // ---- After the turn ----
    case kAfterTurn: {
        for (int i = 0; i < MainLoopLocal::PlayerCount() && i < 4; ++i) {
            if (GameWork::GetPlayerParam(i).p.money <= MainLoopLocal::kDebtLimit)
                UnlockAchievementForPlayer(AchievementStore::Instance(), i, MainLoopLocal::kDebtAchievement);
            int villages = 0;
            for (const GameWork::VILLAGE& village : GameWork::World().villages) {
                // Villages below level 2 do not count. The tally starts at 0 for each player and
                // stops at the fifth match, so the unlock is asked for once per player and pass.
                if (village.lv < 2 || static_cast<int>(village.owner) != i) continue;
                if (++villages == MainLoopLocal::kVillagesForAchievement) {
                    UnlockAchievementForPlayer(AchievementStore::Instance(), i, MainLoopLocal::kVillagesAchievement);
                    break;
                }
            }
        }
        // Cleared before the hand-back.
        m_hintPlayer = -1;
        // The first turn of a game loaded from a turn save has passed.
        if (turn.loadfl == 2) turn.loadfl = 0;
        m_resume = kEndCheck;
        // Uses the record taken at the start of the turn, which is still right because
        // currentPlayer is advanced later.
        return SyncReturnHuman(net::AsOnline(self), *m_actingPlayer);
    }
    case kEndCheck:
        EndCheckResult = 0;
        return StartAndWait(Makers::checkEndGame(), kAfterEndCheck);
    case kAfterEndCheck:
        m_endCode = EndCheckResult;
        if (m_endCode != 0) {
            // A decided game leaves here without advancing currentPlayer.
            m_resume = kNewDay;
            return false;
        }
        {
            // The map wraps but the index does not: after player 3 of four, player 0's map is
            // loaded while currentPlayer becomes 4, which kTurnStart turns into a new day.
            const int next = MainLoopLocal::ActingIndex() + 1 >= MainLoopLocal::PlayerCount() ? 0 : MainLoopLocal::ActingIndex() + 1;
            Makers::readMap(*this, GameWork::GetPlayerParam(next).p.map);
        }
        GameWork::World().currentPlayer += 1;
        m_resume = kTurnStart;
        return false;

    // ---- The end ----
    case kEnding:
        return StartAndWait(Makers::ending(m_finalWeek), kLeft);
    default:
        m_resume = kLeft;
        return false;
    }
}

} // namespace Game
