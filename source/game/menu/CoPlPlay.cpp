/*
 * Runs a player's turn as a state machine from the turn-start checks through the command menu to
 * the walk. Each state stores its successor in m_resume and then starts a window, message or
 * sub-script; a true result leaves operator() until that is done. Sub-scripts answer through
 * globals such as PlayerStatusResult and GoodsUseState, which the next state reads. Commands come
 * back to kMenuStep, or to kMenuTop in battle, until m_menuLoop is false and the movement begins.
 * MenuWork carries the selection windows, cursors and input state that FieldFrameUpdate also reads
 * for the help line.
 */
#include "game/menu/CoPlPlay.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"
#include "game/menu/MenuSteps.h"
#include "game/menu/MenuWords.h"
#include "game/menu/MenuWork.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/options/CoSetting.h"
#include "game/pieces/FighterPoses.h"
#include "game/rules/Fighters.h"
#include "game/rules/Money.h"
#include "game/rules/Treasures.h"
#include "game/script/GameBehaviour.h"
#include "game/script/KeyWait.h"
#include "game/turn/TurnWords.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"
#include "net/SyncWait.h"
#include "random/CRandom.h"

#include <algorithm>
#include <climits>

namespace Game {

namespace CoPlPlayLocal {

// The states of the turn menu, in the order of the turn.
enum State : int {
    // Each value is a point where operator() can resume. A value without a case of its own falls
    // to the default and ends the menu, so a new state needs both an entry here and a case.
    kBarrier = 0,
    kInit,
    kStatusDone,
    kBlackmailDone,
    kEating,
    kPocket,
    kGirls,
    kGirlsDone,
    kMenuTop,
    kBattleDone,
    kTopWait,
    kMenuStep,
    kBuildMenu,
    kMenuPadSync,
    kMenuSelect,
    kCpuThought,
    kMessageWindow,
    kMenuKeyWait,
    kMenuKeyDone,
    kMenuChosen,
    kCloseMessage,
    kCloseBasics,
    kCommand,
    kSettingsDone,
    kParalysisAnswer,
    kFootsoreAnswer,
    kFootsoreOpen,
    kFootsoreWait,
    kRouletteDone,
    kNoSpinWait,
    kExamineOpen,
    kExamineCursor,
    kExamineDone,
    kEventsDone,
    kUseDark,
    kUseHint,
    kUseStart,
    kListSelect,
    kListKeyWait,
    kListKeyDone,
    kUseChecked,
    kUseAsk,
    kUseConfirmed,
    kUseFreed,
    kUseSyncStopped,
    kItemUsed,
    kMagicUsed,
    kMagicVoiced,
    kListOther,
    kSlideWait,
    kSlideHint,
    kListCancelFreed,
    kListCancelStopped,
    kUseResult,
    kReopenHint,
    kReopenSync,
    kReopenSelect,
    kSpentSprites,
    kMovement,
    kDestDone,
    kNoDestWait,
    kNoDestMessage,
    kCpuWalk,
    kWalk,
    kWalked,
    kPose,
    kEnd,
};

constexpr int kCommandSlot = 3;
// The slot CoMasuMsg closes before it shows why a square is refused.
constexpr int kSpacesSlot = 8;
constexpr int kHintSlot = 9;
constexpr int kExamineSlot = 10;
// MoveLimit is compared with these two when Move is chosen; each has its own question in place of
// the roulette.
constexpr int kParalysed = 24;
constexpr int kFootsore = 3;
constexpr unsigned kCpuMagicLine = 0x10000000;
// "%d spaces left"
constexpr TextID kSpacesLeft = 2660;
constexpr int kEnglish = 1;

// The language whose layout a window showing text takes: English where the English text shows, also
// in place of a text the language's data does not hold yet (the English words need its widths).
int LayoutLanguage(TextID text, int language) {
    return ShowsEnglishText(text, language) ? kEnglish : language;
}

// Null, an empty text and a text of nothing but the mark \p all count as empty, which sends
// MenuText to language 0.
bool IsEmptyText(const char* text) {
    const std::string_view t(text ? text : "");
    return t.empty() || t == "\\p";
}

bool Online() {
    return OnlineGame == 1;
}

} // namespace CoPlPlayLocal

std::shared_ptr<CoPlPlay> CoPlPlay::Create(GameWork::Param* fighter, GameWork::PlayerParam* player) {
    return GameBehaviour::MakeCo<CoPlPlay>(fighter, player);
}

// The player's index is taken once, here, so the menu keeps to this player even if currentPlayer
// changes while it runs.
CoPlPlay::CoPlPlay(GameWork::Param* fighter, GameWork::PlayerParam* player)
    : m_fighter(fighter), m_player(player), m_playerIndex(GameWork::World().currentPlayer) {}

std::string CoPlPlay::MenuText(TextID a, TextID b, int row) const {
    TextID id = a;
    // A status 29 other than -1 locks the row: the text with the locked wording is taken, and the
    // row goes into DisabledRows, where kMenuKeyDone finds it and refuses the choice.
    if (m_fighter && m_fighter->status[29] != -1) {
        DisabledRows.push_back(row);
        id = b;
    }
    const char* text = GetText(id);
    if (CoPlPlayLocal::IsEmptyText(text)) text = GetTextLang(id, 0);
    return text ? text : "";
}

CoPlPlay::~CoPlPlay() {
    // A menu dropped while a use list waits gives the no-skip bit back.
    HoldNoSkip(false);
}

// Keeps at most one push of the shared no-skip stack for this menu. m_noSkipPushed makes repeated
// calls harmless, so Finish and the destructor may both release. Online nothing is pushed, but a
// push already made is given back whatever OnlineGame says by then.
void CoPlPlay::HoldNoSkip(bool hold) {
    if (hold && !m_noSkipPushed && !CoPlPlayLocal::Online()) {
        PushNoSkipFlag();
        m_noSkipPushed = true;
    } else if (!hold && m_noSkipPushed) {
        m_noSkipPushed = false;
        // Someone else may have emptied the stack meanwhile; the pop is then left out.
        if (NoSkipDepth() > 0) PopNoSkipFlag();
    }
}

// The common way out. It leaves TurnOutcome alone, so a caller that wants another value than the 0
// of kInit must set it first.
bool CoPlPlay::Finish() {
    HoldNoSkip(false);
    m_resume = kFinished;
    return false;
}

// Asked afresh each time, because the seat can pass to the computer in the settings during the
// menu.
bool CoPlPlay::Computer() const {
    return AutoInputFlag != 0;
}

bool CoPlPlay::InBattle() const {
    return m_player && m_player->battle != 0;
}

// In battle a command goes back to kMenuTop, which starts the battle; otherwise the command menu
// is shown again, or left when m_menuLoop is false.
int CoPlPlay::AfterCommand() const {
    return InBattle() ? CoPlPlayLocal::kMenuTop : CoPlPlayLocal::kMenuStep;
}

// m_list is 0 for items and 1 for magic, so this looks at the points of the list that is not in
// front.
bool CoPlPlay::OtherListHasPoints() const {
    return m_list == 0 ? m_points.magic > 0 : m_points.item > 0;
}

// Shows m_roll, which must be set before the call. True means that the text is still being written
// and the caller has to yield.
bool CoPlPlay::ShowSpacesLeft(GameBehaviour& game) {
    const int layout = CoPlPlayLocal::LayoutLanguage(CoPlPlayLocal::kSpacesLeft, CurrentLanguage);
    game.WindowCreate(CoPlPlayLocal::kSpacesSlot, 64, 576, unsigned(24 * SpacesLeftCells(layout)), 96, 0);
    return game.WindowTextOut(CoPlPlayLocal::kSpacesSlot, GetText(CoPlPlayLocal::kSpacesLeft),
                              {QXFramework::String_Arg::FromNumber(m_roll)},
                              QXFramework::Behaviour::GetMessageSpeed(), 0, 0, 0.0f, 0.0f);
}

void CoPlPlay::StartListSlide(GameBehaviour& game, bool toMagic) {
    const int w = ListSlideWidth(CurrentLanguage);
    const int lists = 3 * w + 30;
    const int hint = 3 * w;
    // Towards the magic list everything moves left, back to the items right. With w = 10 the lists
    // move 60 and the hint 30; all three take the same 6 frames and so arrive together.
    const int sign = toMagic ? -1 : 1;
    // The speed is the distance per frame in 8-pixel steps: (3w + 30) / 6 frames for the lists,
    // 3w / 6 for the hint.
    game.WindowSetPosition(4 | 0x8000, sign * lists, 0, 6, 0);
    game.WindowSetPosition(5 | 0x8000, sign * lists, 0, 6, 0);
    game.WindowSetPosition(CoPlPlayLocal::kHintSlot | 0x8000, sign * hint, 0, 6, 0);
}

// True asks for another call later, false ends the menu. Locals are lost at each return, so
// whatever a later state needs lives in a member or in MenuWork. The rule for each state is to set
// m_resume before the call that may wait: set afterwards, it would be skipped by the return, and
// the same state would run again.
bool CoPlPlay::operator()(QXFramework::Behaviour::Ptr self) {
    auto* owner = dynamic_cast<GameBehaviour*>(self.get());
    if (!owner || !m_fighter || !m_player) {
        // Only a player on a board script has a turn menu.
        TurnOutcome = -1;
        return Finish();
    }
    GameBehaviour& game = *owner;
    MenuWork& work = MenuWork::Get();
    GameWork::PlayerParam& pp = *m_player;
    GameWork::Param& p = *m_fighter;
    GameWork::TURN& turn = GameWork::World().turn;
    net::SyncGamepad& pad = net::SyncGamepadInstance();
    const net::BehaviourPtr online = net::AsOnline(self);
    const int language = CurrentLanguage;

    for (;;) {
        switch (m_resume) {
        // ---- Start of the turn menu ----
        case CoPlPlayLocal::kBarrier:
            m_resume = CoPlPlayLocal::kInit;
            if (net::SyncWait(online)) return true;
            continue;
        case CoPlPlayLocal::kInit:
            TurnOutcome = 0;
            m_menuLoop = true;
            m_turnEnded = false;
            MoveLimit = 0;
            m_wheels = 1;
            m_cpuCommand = 0;
            m_points = StartUsePoints(int(p.type));
            m_args = {QXFramework::String_Arg(p.name)};
            work.helpMode = MenuWork::kHelpItemList;
            if (Computer() && !InBattle()) MenuSteps::cpuInitTurn(m_playerIndex);
            // With loadfl set the turn-start checks are skipped. MoveLimit, which
            // playerCheckStatus would have supplied, is then worked out from the statuses, and the
            // flag is cleared so that it acts only once.
            if (turn.loadfl != 0) {
                MoveLimit = MoveLimitOf(p.status);
                turn.loadfl = 0;
                m_resume = CoPlPlayLocal::kMenuTop;
                continue;
            }
            // Cleared before the script starts, so that a script that sets no result does not
            // leave the one of an earlier turn to be read.
            PlayerStatusResult = 0;
            m_resume = CoPlPlayLocal::kStatusDone;
            if (game.StartCo(MenuSteps::playerCheckStatus(m_fighter, m_player))) return true;
            continue;
        case CoPlPlayLocal::kStatusDone:
            MoveLimit = PlayerStatusResult;
            // -1 costs the player the turn, except in battle, where the fight is still entered.
            if (PlayerStatusResult == -1) {
                if (InBattle()) {
                    m_resume = CoPlPlayLocal::kMenuTop;
                    continue;
                }
                TurnOutcome = -1;
                return Finish();
            }
            GoodsTurnOver = 0;
            m_resume = CoPlPlayLocal::kBlackmailDone;
            if (game.StartCo(MenuSteps::checkBlackmail())) return true;
            continue;
        case CoPlPlayLocal::kBlackmailDone:
            if (GoodsTurnOver != 0) {
                TurnOutcome = -1;
                return Finish();
            }
            m_resume = CoPlPlayLocal::kEating;
            continue;
        case CoPlPlayLocal::kEating:
            m_resume = CoPlPlayLocal::kPocket;
            if (game.StartCo(MenuSteps::checkMogumogu())) return true;
            continue;
        case CoPlPlayLocal::kPocket:
            m_resume = CoPlPlayLocal::kGirls;
            if (game.StartCo(MenuSteps::checkPocket())) return true;
            continue;
        case CoPlPlayLocal::kGirls:
            // The script gets a pointer to m_roll, a member, so the pointer stays good over the
            // waits. A result other than 0 is handled like that of a used item: 2, for example,
            // leaves the menu to walk with the roll.
            GirlsResult = 0;
            m_resume = CoPlPlayLocal::kGirlsDone;
            if (game.StartCo(MenuSteps::checkGirls(&m_roll))) return true;
            continue;
        case CoPlPlayLocal::kGirlsDone:
            m_useResult = GirlsResult;
            if (m_useResult != 0) {
                m_resume = CoPlPlayLocal::kUseResult;
                continue;
            }
            turn.loadfl = 0;
            m_resume = CoPlPlayLocal::kMenuTop;
            continue;

        // ---- Menu top ----
        case CoPlPlayLocal::kMenuTop:
            if (InBattle()) {
                game.UpdateCurrentSquareKind();
                // The player is always first in the list, and at most four opponents follow: of
                // six opponents the last two are left out.
                BattleEntry.clear();
                BattleEntry.push_back(m_playerIndex);
                for (int fighter : MenuSteps::battleOpponents(m_playerIndex))
                    if (BattleEntry.size() < 5) BattleEntry.push_back(fighter);
                m_resume = CoPlPlayLocal::kBattleDone;
                if (game.BattleIn(1)) return true;
                continue;
            }
            // The wheel count is worked out from its own earlier value, which kInit set to 1, so a
            // count gained before is an input here and not lost.
            m_wheels = WheelCount(m_wheels, p.status, *CRandom::GetInstance());
            work.cursor[0] = 0;
            // Zero tells kMenuStep that no menu window stands yet, so it builds one.
            work.result[0] = 0;
            m_frames = 2;
            m_resume = CoPlPlayLocal::kTopWait;
            continue;
        case CoPlPlayLocal::kBattleDone:
            return Finish();
        case CoPlPlayLocal::kTopWait:
            // With m_frames at 2 this returns true twice, at 2 and at 1, and goes on at the third
            // call.
            if (m_frames-- > 0) return true;
            m_resume = CoPlPlayLocal::kMenuStep;
            continue;

        // ---- Menu step: the command window and its key wait ----
        case CoPlPlayLocal::kMenuStep:
            // The only way from the menu to the movement: Move and the use results 2 and 3 clear
            // m_menuLoop and come back here, as does a devil event that ends the turn.
            if (!m_menuLoop) {
                m_resume = CoPlPlayLocal::kMovement;
                continue;
            }
            if (work.result[0] != 0) {
                // The last wait was cancelled: the window still stands.
                m_resume = CoPlPlayLocal::kMenuPadSync;
                continue;
            }
            m_resume = CoPlPlayLocal::kBuildMenu;
            // After Data the basics windows were left standing, see kCloseBasics, so they are made
            // only when the cursor is on another row.
            if (work.cursor[0] != m_menu.DataRow() && game.BasicsWinAlloc()) return true;
            continue;
        case CoPlPlayLocal::kBuildMenu: {
            const int nItem = int(pp.n_item), nMagic = int(pp.n_magic);
            // The chosen menu is kept in a member, because the row the player picks is turned into
            // a command from it several waits later.
            m_menu = ChooseCommandMenu(int(p.type), m_points, nItem, nMagic);
            m_noUse = m_menu.noUse;
            game.WindowCreate(
                CoPlPlayLocal::kCommandSlot, 184, 192,
                unsigned(24 * CommandWindowCells(CoPlPlayLocal::LayoutLanguage(m_menu.text, language))),
                unsigned(m_menu.height), 0);
            // MenuText may add the locked row, so the list has to be empty before the call or rows
            // of an earlier menu would stay locked.
            DisabledRows.clear();
            const std::string text = MenuText(m_menu.text, m_menu.lockedText, m_menu.SettingsRow());
            m_resume = CoPlPlayLocal::kMenuPadSync;
            if (game.WindowTextOutString(CoPlPlayLocal::kCommandSlot, text, QXFramework::Behaviour::GetMessageSpeed(), 0,
                                         0.0f, 0.0f))
                return true;
            continue;
        }
        case CoPlPlayLocal::kMenuPadSync:
            m_resume = CoPlPlayLocal::kMenuSelect;
            // Opens the pad synchronisation for this wait. It stays on over the refusal of a
            // locked row and is stopped once the wait has really ended.
            if (pad.Start(online, GameWork::ResolveCharacterIndex(m_playerIndex, false), false)) return true;
            continue;
        case CoPlPlayLocal::kMenuSelect:
            work.window[0] = game.SelWinAlloc(
                CoPlPlayLocal::kCommandSlot, 1, 1,
                CommandBarCells(CoPlPlayLocal::LayoutLanguage(m_menu.text, language)), m_menu.rows, 1, 3);
            if (Computer()) {
                // If either count is negative both are handed over as -1: item -1 with magic 2
                // gives {-1, -1}.
                CpuUsePoints = (m_points.item < 0 || m_points.magic < 0)
                                   ? std::array<std::int32_t, 2>{-1, -1}
                                   : std::array<std::int32_t, 2>{m_points.item, m_points.magic};
                m_resume = CoPlPlayLocal::kCpuThought;
                if (game.StartCo(MenuSteps::cpuThinking1())) return true;
                continue;
            }
            m_resume = CoPlPlayLocal::kMessageWindow;
            continue;
        case CoPlPlayLocal::kCpuThought:
            // Kept because the Use command still needs it after the windows have closed: 0 picks
            // voice 17, another value voice 18.
            m_cpuCommand = CpuTurnCommand;
            m_resume = CoPlPlayLocal::kMessageWindow;
            continue;
        case CoPlPlayLocal::kMessageWindow:
            game.WindowCreate(0, 184, 528, 912, 144, 11);
            m_resume = CoPlPlayLocal::kMenuKeyWait;
            if (game.WindowEnable(0, 2)) return true;
            continue;
        case CoPlPlayLocal::kMenuKeyWait:
            // The input state comes last: from then on FieldFrameUpdate shows the help line for
            // window[0] in each frame, and by then mode and row must belong to this menu.
            work.helpMode = m_menu.helpMode;
            work.helpRow = -1;
            work.inputState = MenuWork::kInputCommandMenu;
            m_resume = CoPlPlayLocal::kMenuKeyDone;
            if (game.CommandKeyWait(work.window[0], work.cursor[0])) return true;
            continue;
        case CoPlPlayLocal::kMenuKeyDone: {
            const KeyWaitRecord answer = GetKeyWaitResult();
            if (answer.code == KeyWaitCode::kDecided &&
                std::find(DisabledRows.begin(), DisabledRows.end(), answer.cursor) != DisabledRows.end()) {
                // A locked row cannot be chosen: the wait goes on from it.
                work.cursor[0] = answer.cursor;
                m_resume = CoPlPlayLocal::kMenuKeyWait;
                // Returns rather than continues, so the script yields once before it waits for
                // keys again. Window, input state and pad synchronisation are all left as they
                // are.
                return true;
            }
            work.result[0] = answer.code;
            work.cursor[0] = answer.cursor;
            // Cleared before the selection window is freed, so that the frame update no longer
            // asks for help on a window that is gone.
            work.inputState = MenuWork::kInputNone;
            GameBehaviour::SelWinFree(work.window[0]);
            m_resume = CoPlPlayLocal::kMenuChosen;
            if (pad.Stop(online)) return true;
            continue;
        }
        case CoPlPlayLocal::kMenuChosen:
            // Any answer but a decision puts the cursor back on the first row. The code stays in
            // result[0], which makes kMenuStep reuse the standing window.
            if (work.result[0] != KeyWaitCode::kDecided) {
                work.cursor[0] = 0;
                m_resume = CoPlPlayLocal::kMenuStep;
                continue;
            }
            // The list is shared, so this menu's locked row must not stay in it for what runs
            // next.
            DisabledRows.clear();
            m_resume = CoPlPlayLocal::kCloseMessage;
            if (game.WindowDisable(CoPlPlayLocal::kCommandSlot, 0x4003)) return true;
            continue;
        case CoPlPlayLocal::kCloseMessage:
            m_resume = CoPlPlayLocal::kCloseBasics;
            if (game.WindowDisable(0, 0x4002)) return true;
            continue;
        case CoPlPlayLocal::kCloseBasics:
            m_resume = CoPlPlayLocal::kCommand;
            // Data leaves the basics windows open; kMenuStep relies on that when it skips making
            // them again.
            if (CommandOfRow(m_menu, work.cursor[0]) != TurnCommand::Data && game.BasicsWinFree())
                return true;
            continue;
        case CoPlPlayLocal::kCommand:
            switch (CommandOfRow(m_menu, work.cursor[0])) {
            case TurnCommand::Move:
                m_args = {QXFramework::String_Arg(p.name)};
                EventWork = 0;
                // Paralysed and footsore players get a question first and no roulette. A
                // YesNoResult of 0 goes ahead: the paralysed one gives up the turn, the footsore
                // one walks a single space. Any other answer leads back to the menu.
                if (MoveLimit == CoPlPlayLocal::kParalysed) {
                    m_resume = CoPlPlayLocal::kParalysisAnswer;
                    if (game.MessageWait(2492, 0x40, m_args)) return true;
                    continue;
                }
                if (MoveLimit == CoPlPlayLocal::kFootsore) {
                    m_resume = CoPlPlayLocal::kFootsoreAnswer;
                    if (game.MessageWait(2564, 0x40, m_args)) return true;
                    continue;
                }
                m_resume = CoPlPlayLocal::kRouletteDone;
                if (game.StartRoulette(m_wheels, 0)) return true;
                continue;
            case TurnCommand::Examine:
                // In the dark there is nothing to examine: a message is shown and the menu comes
                // back.
                if (MenuSteps::inTheDark()) {
                    m_resume = CoPlPlayLocal::kMenuStep;
                    if (game.MessageWait(2391, 0x20)) return true;
                    continue;
                }
                game.WindowCreate(CoPlPlayLocal::kExamineSlot, 64, 48, (language == 2 || language == 3) ? 288u : 264u, 192,
                                  0);
                game.WindowTextOutStringId(CoPlPlayLocal::kExamineSlot, 2706, 0, 0, 0.0f, 0.0f);
                game.WindowAddMark(CoPlPlayLocal::kExamineSlot, 0, 0, 72, nullptr);
                game.WindowAddMark(CoPlPlayLocal::kExamineSlot, 0, 48, 76, nullptr);
                game.WindowAddMark(CoPlPlayLocal::kExamineSlot, 0, 96, 73, nullptr);
                m_resume = CoPlPlayLocal::kExamineCursor;
                if (game.WindowEnable(CoPlPlayLocal::kExamineSlot, 3)) return true;
                continue;
            case TurnCommand::Events:
                m_resume = CoPlPlayLocal::kEventsDone;
                DevilEventResult = 0;
                if (game.StartCo(MenuSteps::devilEvent())) return true;
                continue;
            case TurnCommand::Use:
                m_resume = CoPlPlayLocal::kUseDark;
                // The computer's voice is started before the dark is tested in kUseDark, and the
                // next state is the same whether a voice plays or not.
                if (Computer() && game.StartCo(MenuSteps::cpuVoice(m_cpuCommand == 0 ? 17 : 18))) return true;
                continue;
            case TurnCommand::Data:
                m_resume = CoPlPlayLocal::kMenuStep;
                if (game.StartCo(MenuSteps::dataScreen())) return true;
                continue;
            case TurnCommand::Target:
                m_resume = CoPlPlayLocal::kMenuStep;
                if (game.StartCo(MenuSteps::purposeScreen())) return true;
                continue;
            case TurnCommand::Settings:
                m_resume = CoPlPlayLocal::kSettingsDone;
                if (game.StartCo(MenuSteps::settingScreen())) return true;
                continue;
            }
            // Reached when the row's command matches none of the cases; the menu is then shown
            // again.
            m_resume = CoPlPlayLocal::kMenuStep;
            continue;
        case CoPlPlayLocal::kSettingsDone:
            if (SettingResult >= 0) {
                // The takeover flag is cleared so that it acts once. The input flag has to be
                // refreshed before Computer() is asked, since that reads the flag.
                if (CpuTakeover != 0) {
                    // The player handed the seat to the computer inside the settings: it plays on.
                    CpuTakeover = 0;
                    UpdateCpuInputFlag(m_playerIndex);
                    if (Computer()) MenuSteps::cpuInitTurn(m_playerIndex);
                }
                m_resume = CoPlPlayLocal::kMenuStep;
                continue;
            }
            // A negative SettingResult ends the turn menu at once, with an outcome of its own that
            // differs from the -1 of a lost turn.
            TurnOutcome = INT_MAX;
            return Finish();

        // ---- Move ----
        case CoPlPlayLocal::kParalysisAnswer:
            if (YesNoResult != 0) {
                m_resume = CoPlPlayLocal::kMenuStep;
                continue;
            }
            MenuSteps::updateBattleMarks(-1);
            // In battle, giving up the move still leads into the fight, and the turn does not end
            // here.
            if (InBattle()) {
                m_resume = CoPlPlayLocal::kMenuTop;
                continue;
            }
            TurnOutcome = -1;
            return Finish();
        case CoPlPlayLocal::kFootsoreAnswer:
            if (YesNoResult != 0) {
                m_resume = CoPlPlayLocal::kMenuStep;
                continue;
            }
            // No spin: the roll is fixed at 1 and must be set before ShowSpacesLeft prints it.
            m_roll = 1;
            m_resume = CoPlPlayLocal::kFootsoreOpen;
            if (ShowSpacesLeft(game)) return true;
            continue;
        case CoPlPlayLocal::kFootsoreOpen:
            m_resume = CoPlPlayLocal::kFootsoreWait;
            m_frames = 2;
            if (game.WindowEnable(CoPlPlayLocal::kSpacesSlot, 3)) return true;
            continue;
        case CoPlPlayLocal::kFootsoreWait:
            if (m_frames-- > 0) return true;
            // The roll is settled, so the next pass of kMenuStep goes on to the movement.
            m_menuLoop = false;
            m_resume = CoPlPlayLocal::kMenuStep;
            continue;
        case CoPlPlayLocal::kRouletteDone:
            // -1 is kept out of m_roll and m_menuLoop stays true, so the player is back at the
            // menu after one yield.
            if (RouletteResult == -1) {
                // Left without a spin: the roll stays as it was.
                m_resume = CoPlPlayLocal::kNoSpinWait;
                return true;
            }
            m_roll = RouletteResult;
            m_menuLoop = false;
            m_resume = CoPlPlayLocal::kMenuStep;
            if (ShowSpacesLeft(game)) return true;
            continue;
        case CoPlPlayLocal::kNoSpinWait:
            m_resume = CoPlPlayLocal::kMenuStep;
            continue;

        // ---- Examine ----
        case CoPlPlayLocal::kExamineCursor:
            m_resume = CoPlPlayLocal::kExamineDone;
            if (game.CursorMove(0, 0, 0, 0)) return true;
            continue;
        case CoPlPlayLocal::kExamineDone:
            m_resume = CoPlPlayLocal::kMenuStep;
            if (game.WindowDisable(CoPlPlayLocal::kExamineSlot, 0x4003)) return true;
            continue;

        // ---- Events (the devil) ----
        case CoPlPlayLocal::kEventsDone:
            m_useResult = DevilEventResult;
            // Result 1 uses up the turn: m_turnEnded makes kMovement finish without a walk. In
            // battle AfterCommand goes to the fight instead.
            if (m_useResult == 1) {
                m_menuLoop = false;
                m_turnEnded = true;
                MenuSteps::updateBattleMarks(-1);
            }
            m_resume = AfterCommand();
            continue;

        // ---- Use ----
        case CoPlPlayLocal::kUseDark:
            if (MenuSteps::inTheDark()) {
                m_resume = CoPlPlayLocal::kMenuStep;
                if (game.MessageWait(2392, 0x20)) return true;
                continue;
            }
            m_pages = UsePageLayout(language, int(pp.n_item), int(pp.n_magic));
            // The item list has precedence; magic opens only when the items cannot.
            m_list = ItemListOpens(m_points, int(pp.n_item)) ? 0 : 1;
            m_listCount = int(m_list == 0 ? pp.n_item : pp.n_magic);
            m_resume = CoPlPlayLocal::kUseHint;
            if (WinUseAlloc(game, m_list)) return true;
            continue;
        case CoPlPlayLocal::kUseHint:
            m_resume = CoPlPlayLocal::kUseStart;
            // The hint for changing lists appears only if the other list still has uses left this
            // turn.
            if (OtherListHasPoints() && WinLrAlloc(game, m_list)) return true;
            continue;
        case CoPlPlayLocal::kUseStart:
            // Pages 0 and 1 are the columns of the item list, 2 and 3 those of the magic list, so
            // a list starts at twice its number.
            m_page = 2 * m_list;
            work.cursor[1] = 0;
            work.column = 0;
            work.helpRow = -1;
            work.helpMode = m_list == 0 ? MenuWork::kHelpItemList : MenuWork::kHelpMagicList;
            if (Computer()) MenuSteps::cpuKeyCommand(m_list);
            // Held from here until the goods are used or the list is cancelled; kUseSyncStopped
            // and kListCancelStopped give it back.
            HoldNoSkip(true);
            m_resume = CoPlPlayLocal::kListSelect;
            if (pad.Start(online, GameWork::ResolveCharacterIndex(m_playerIndex, false), false)) return true;
            continue;
        case CoPlPlayLocal::kListSelect: {
            // Every return to the list makes a new selection window for the current page. That is
            // why kListOther and kUseConfirmed free the old one before they go on.
            const UsePage page = m_pages[std::size_t(m_page)];
            work.window[1] = game.SelWinAlloc(kUsePageWindow[std::size_t(m_page)], page.column, 3,
                                              UseListBarCells(language), page.rows, 28, 0);
            work.inputState = MenuWork::kInputUseList;
            m_resume = CoPlPlayLocal::kListKeyWait;
            continue;
        }
        case CoPlPlayLocal::kListKeyWait:
            m_resume = CoPlPlayLocal::kListKeyDone;
            if (game.CommandKeyWait(work.window[1], work.cursor[1])) return true;
            continue;
        case CoPlPlayLocal::kListKeyDone: {
            const KeyWaitRecord answer = GetKeyWaitResult();
            work.result[1] = answer.code;
            work.cursor[1] = answer.cursor;
            work.inputState = MenuWork::kInputNone;
            if (answer.code != KeyWaitCode::kDecided) {
                m_resume = CoPlPlayLocal::kListOther;
                continue;
            }
            game.WindowClear(0);
            game.SetFocus(0);
            m_useResult = -1;
            const int entry = UseListEntry(work.column, work.cursor[1]);
            const auto& pocket = m_list == 0 ? pp.item : pp.magic;
            // A row that points outside the pocket gives goods 0 instead of a read past its end;
            // the check below then judges that number.
            m_goods = entry >= 0 && entry < int(pocket.size()) ? int(pocket[std::size_t(entry)]) : 0;
            GameWork::Goods& goods = GameWork::Goods::GetInstance();
            // The text is only for display. Whether the goods may be used is read from
            // GetUseResult in the next state, after the message has closed.
            const std::string reason =
                m_list == 0 ? goods.CheckUseItem(m_goods, 0) : goods.CheckUseMagic(m_goods, 0);
            m_resume = CoPlPlayLocal::kUseChecked;
            if (!reason.empty() && game.MessageWaitString(reason, 0x23)) return true;
            continue;
        }
        case CoPlPlayLocal::kUseChecked: {
            if (GameWork::Goods::GetInstance().GetUseResult() != 0) {
                // Refused goods leave the list windows standing, which the default of kUseResult
                // counts on.
                m_useResult = -1;
                m_resume = CoPlPlayLocal::kUseResult;
                continue;
            }
            const char* name = GameWork::Goods::GetInstance().GetGoodsName(
                m_list == 0 ? GameWork::kGoodsItem : GameWork::kGoodsMagic, m_goods);
            m_resume = CoPlPlayLocal::kUseAsk;
            if (game.WindowTextOut(0, GetText(2556), {QXFramework::String_Arg(name ? name : "")},
                                   QXFramework::Behaviour::GetMessageSpeed(), 0, 0, 0.0f, 0.0f))
                return true;
            continue;
        }
        case CoPlPlayLocal::kUseAsk:
            m_resume = CoPlPlayLocal::kUseConfirmed;
            if (game.CheckYesNo(0)) return true;
            continue;
        case CoPlPlayLocal::kUseConfirmed: {
            const auto window = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
            // A window that is gone, or in any state other than Yes, counts as a refusal.
            m_notConfirmed = !window || window->GetState() != Window::CWindowMessage::Yes;
            if (m_notConfirmed) {
                m_useResult = -1;
                m_resume = CoPlPlayLocal::kUseResult;
                continue;
            }
            // After a yes the order is fixed: the selection window goes first, then the list
            // windows, the pad synchronisation and the no-skip bit, and only then does the use
            // script start. A use that comes to nothing has to set all of these up again from
            // kReopenHint on.
            GameBehaviour::SelWinFree(work.window[1]);
            m_resume = CoPlPlayLocal::kUseFreed;
            if (WinUseFree(game)) return true;
            continue;
        }
        case CoPlPlayLocal::kUseFreed:
            m_resume = CoPlPlayLocal::kUseSyncStopped;
            if (pad.Stop(online)) return true;
            continue;
        case CoPlPlayLocal::kUseSyncStopped:
            HoldNoSkip(false);
            // Cleared before the script starts: if it reports nothing, 0 means that nothing was
            // used and the list opens again.
            GoodsUseState = 0;
            if (m_list == 0) {
                m_resume = CoPlPlayLocal::kItemUsed;
                // An item may set the roll through this pointer; with use result 2 the player then
                // walks that number without the roulette.
                if (game.StartCo(MenuSteps::useItem(m_goods, &m_roll))) return true;
            } else {
                m_resume = CoPlPlayLocal::kMagicUsed;
                if (game.StartCo(MenuSteps::useMagic(m_goods))) return true;
            }
            continue;
        case CoPlPlayLocal::kItemUsed:
            m_useResult = GoodsUseState;
            work.helpRow = -1;
            m_resume = CoPlPlayLocal::kUseResult;
            continue;
        case CoPlPlayLocal::kMagicUsed:
            m_useResult = GoodsUseState;
            m_resume = CoPlPlayLocal::kMagicVoiced;
            if (Computer() && m_goods != 35 &&
                game.StartCo(MenuSteps::cpuVoice((pp.flg & CoPlPlayLocal::kCpuMagicLine) ? 19 : 20)))
                return true;
            continue;
        case CoPlPlayLocal::kMagicVoiced:
            pp.flg &= ~CoPlPlayLocal::kCpuMagicLine;
            work.helpRow = -1;
            m_resume = CoPlPlayLocal::kUseResult;
            continue;
        case CoPlPlayLocal::kListOther: {
            GameBehaviour::SelWinFree(work.window[1]);
            const int code = work.result[1];
            // The default successor: a code that matches no branch below only opens the same page
            // again. A refused or unconfirmed use comes back to the list this way.
            m_resume = CoPlPlayLocal::kListSelect;
            // The side keys change columns only if the list has a second entry. Flipping the
            // lowest bit stays within the list: page 2 becomes 3 and 3 becomes 2.
            if ((code == KeyWaitCode::kSide4 || code == KeyWaitCode::kSide8) && m_listCount > 1) {
                m_page ^= 1;
                work.column ^= 1;
                const int rows = m_pages[std::size_t(m_page)].rows;
                // The other column may be shorter: from row 4 into a column of 3 rows the cursor
                // lands on row 2.
                if (work.cursor[1] > rows - 1) work.cursor[1] = rows - 1;
                work.helpRow = -1;
            } else if (code == KeyWaitCode::kButton200 && m_points.magic > 0 && m_list == 0 &&
                       pp.n_magic > 0) {
                StartListSlide(game, true);
                m_list = 1;
                m_resume = CoPlPlayLocal::kSlideWait;
            } else if (code == KeyWaitCode::kButton100 && m_points.item > 0 && m_list == 1 && pp.n_item > 0) {
                StartListSlide(game, false);
                m_list = 0;
                m_resume = CoPlPlayLocal::kSlideWait;
            } else if (code == KeyWaitCode::kCancelled) {
                m_resume = CoPlPlayLocal::kListCancelFreed;
                if (WinUseFree(game)) return true;
            }
            continue;
        }
        case CoPlPlayLocal::kSlideWait:
            // The slide runs outside this script, so it is polled at each call until the windows
            // stand still.
            if (!IsListSlideDone()) return true;
            m_resume = CoPlPlayLocal::kSlideHint;
            if (WinLrAlloc(game, m_list)) return true;
            continue;
        case CoPlPlayLocal::kSlideHint:
            work.cursor[1] = 0;
            work.column = 0;
            // Cursor, column, page and count still belong to the list that slid away; all are set
            // anew before a selection window is made.
            m_page = 2 * m_list;
            m_listCount = int(m_list == 0 ? pp.n_item : pp.n_magic);
            work.helpMode = m_list == 0 ? MenuWork::kHelpItemList : MenuWork::kHelpMagicList;
            work.helpRow = -1;
            m_resume = CoPlPlayLocal::kListSelect;
            continue;
        case CoPlPlayLocal::kListCancelFreed:
            m_resume = CoPlPlayLocal::kListCancelStopped;
            if (pad.Stop(online)) return true;
            continue;
        case CoPlPlayLocal::kListCancelStopped:
            HoldNoSkip(false);
            // Cancelling the list in battle starts the fight; outside it the command menu returns.
            m_resume = AfterCommand();
            continue;

        // ---- Use result ----
        case CoPlPlayLocal::kUseResult:
            if (m_useResult != 0) work.cursor[0] = 0;
            // 0 means nothing was used and the closed list opens again; 1 a use was spent and the
            // menu goes on; 2 the player walks with the roll; 3 the turn is over; 4 the turn is
            // lost at once. Other values, such as the -1 of a refusal, return to the list that
            // still stands.
            switch (m_useResult) {
            case 0:
                m_resume = CoPlPlayLocal::kReopenHint;
                if (WinUseAlloc(game, m_list)) return true;
                continue;
            case 1:
                SpendUse(m_points, work.MagicList(), int(pp.n_item), int(pp.n_magic));
                m_resume = CoPlPlayLocal::kSpentSprites;
                if (game.StartCo(MenuSteps::initSprite())) return true;
                continue;
            case 2:
                m_menuLoop = false;
                m_resume = AfterCommand();
                continue;
            case 3:
                m_menuLoop = false;
                m_turnEnded = true;
                MenuSteps::updateBattleMarks(-1);
                m_resume = AfterCommand();
                continue;
            case 4:
                TurnOutcome = -1;
                return Finish();
            default:
                // The list waits again.
                work.result[1] = KeyWaitCode::kDecided;
                m_resume = CoPlPlayLocal::kListOther;
                continue;
            }
        case CoPlPlayLocal::kReopenHint:
            m_resume = CoPlPlayLocal::kReopenSync;
            if (OtherListHasPoints() && WinLrAlloc(game, m_list)) return true;
            continue;
        case CoPlPlayLocal::kReopenSync:
            // The use gave back the no-skip bit and stopped the pad synchronisation, so both are
            // taken again before the list waits.
            HoldNoSkip(true);
            m_resume = CoPlPlayLocal::kReopenSelect;
            if (pad.Start(online, GameWork::ResolveCharacterIndex(m_playerIndex, false), false)) return true;
            continue;
        case CoPlPlayLocal::kReopenSelect: {
            const UsePage page = m_pages[std::size_t(m_page)];
            work.window[1] = game.SelWinAlloc(kUsePageWindow[std::size_t(m_page)], page.column, 3,
                                              UseListBarCells(language), page.rows, 28, 0);
            // A computer player leaves the list at once; a person chooses again. A computer's use
            // that came to nothing would be chosen again at the menu for ever: the computer uses
            // no more goods of this list this turn.
            work.result[1] = Computer() ? KeyWaitCode::kCancelled : KeyWaitCode::kDecided;
            if (Computer()) (m_list == 0 ? m_points.item : m_points.magic) = 0;
            m_resume = CoPlPlayLocal::kListOther;
            continue;
        }
        case CoPlPlayLocal::kSpentSprites:
            // The goods may have changed villages, values or statuses, so all of them are worked
            // out again; the wheel count and MoveLimit are read from the statuses after that.
            SumVillageValues();
            RecalcAllPlayers();
            m_wheels = WheelCount(m_wheels, p.status, *CRandom::GetInstance());
            MoveLimit = MoveLimitOf(p.status);
            ItemUsedThisTurn = 1;
            m_resume = AfterCommand();
            continue;

        // ---- Movement ----
        case CoPlPlayLocal::kMovement:
            // A turn used up by a devil event or by goods ends here without a walk, and
            // TurnOutcome keeps its value.
            if (m_turnEnded) return Finish();
            m_resume = CoPlPlayLocal::kCpuWalk;
            // The treasures pay by the roll, not by the squares walked: two of treasure 32 and a
            // roll of 5 add 10 hit points. They pay before the search, so the gain stays even if
            // no destination is found. With a roll of 0 or less both the gains and the search are
            // skipped.
            if (m_roll > 0) {
                if (const int shoes = GetTreasureCount(m_playerIndex, 32))
                    AddHp(m_playerIndex, shoes * m_roll);
                if (const int boots = GetTreasureCount(m_playerIndex, 33)) {
                    // exp is unsigned while AddCapped changes an int, hence the copy out and back.
                    // The product is formed in 64 bits so that it cannot overflow before the cap
                    // applies.
                    int exp = int(p.exp);
                    AddCapped(exp, std::int64_t(boots) * m_roll, 9, 0);
                    p.exp = unsigned(exp);
                }
                if (const int sandals = GetTreasureCount(m_playerIndex, 34))
                    AddCapped(p.money, std::int64_t(sandals) * m_roll, 9, 1);
                // Cleared first, because 0 is what kDestDone takes as no place to go.
                DestCount = 0;
                m_resume = CoPlPlayLocal::kDestDone;
                if (game.StartCo(MenuSteps::goPlace(-1, m_roll, 1))) return true;
            }
            continue;
        case CoPlPlayLocal::kDestDone:
            if (DestCount != 0) {
                m_resume = CoPlPlayLocal::kCpuWalk;
                continue;
            }
            // The window with the spaces left is released and the script yields once before the
            // message opens.
            game.WindowRelease(CoPlPlayLocal::kSpacesSlot);
            m_resume = CoPlPlayLocal::kNoDestMessage;
            return true;
        case CoPlPlayLocal::kNoDestMessage:
            m_resume = CoPlPlayLocal::kNoDestWait;
            if (game.MessageWait(2480, 0x20)) return true;
            continue;
        case CoPlPlayLocal::kNoDestWait:
            TurnOutcome = -1;
            return Finish();
        case CoPlPlayLocal::kCpuWalk:
            m_resume = CoPlPlayLocal::kWalk;
            // The computer chooses its way only now, when roll and destinations are known, and
            // before plMove starts the walk.
            if (Computer() && game.StartCo(MenuSteps::cpuThinking2(m_roll))) return true;
            continue;
        case CoPlPlayLocal::kWalk:
            m_resume = CoPlPlayLocal::kWalked;
            if (game.StartCo(MenuSteps::plMove(m_roll))) return true;
            continue;
        case CoPlPlayLocal::kWalked:
            // The walk is over, so the count of spaces goes; the pose is set one call later.
            game.WindowRelease(CoPlPlayLocal::kSpacesSlot);
            m_resume = CoPlPlayLocal::kPose;
            return true;
        case CoPlPlayLocal::kPose:
            m_resume = CoPlPlayLocal::kEnd;
            if (FighterPoses::Get().PlayerObject(game, m_playerIndex, 1, 0)) return true;
            continue;
        case CoPlPlayLocal::kEnd:
        default:
            return Finish();
        }
    }
}

} // namespace Game
