/*
 * Runs the options screen as a resumable state machine, for the title menu and for the board.
 * operator() keeps calling Step, Step picks a handler from the range m_resume lies in, and the
 * handler stores the next step before it yields or goes on. The main menu waits for a key, keeps
 * the answer in MenuWork and dispatches it to a page, a restore, a save or an ending, and the
 * paths that do not end the screen lead back to kMainSync. On the board, pad sync is started
 * before a key wait and stopped after it. SettingResult tells a cancel (0) from the end of the
 * game (-1).
 */
#include "game/options/CoSetting.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "framework/window/CWindowMessage.h"
#include "game/menu/MenuWords.h"
#include "game/menu/MenuWork.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/mode/LeaveGame.h"
#include "game/options/CoSettingBgObj.h"
#include "game/options/CoSettingFadeObject.h"
#include "game/options/SettingResources.h"
#include "game/script/GameBehaviour.h"
#include "game/script/KeyWait.h"
#include "net/FrameworkBehaviour.h"
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"
#include "net/SyncWait.h"

#include <cstring>

namespace Game {

CoSetting* SettingInstance = nullptr;
std::int32_t CpuTakeover = 0;

namespace CoSettingLocal {

constexpr int kDecideSE = 57;
constexpr TextID kRestoreQuestion = 2685, kReturnToTitle = 2792, kUpdating = 2730;
constexpr int kCancelFrames = 2, kTasteFrames = 8;
constexpr int kCancelButton = 32, kTakeoverFrames = 20;

// The parameters are references to arrays, so sizeof a is the full 16 bytes; with plain pointers
// it would shrink to the size of a pointer and compare only part of the id.
bool SameTerminal(const unsigned char (&a)[16], const unsigned char (&b)[16]) {
    return std::memcmp(a, b, sizeof a) == 0;
}

} // namespace CoSettingLocal

// Group membership and the acting fighter are read once here and kept for the life of the screen.
// Indices 0 to 3 below the player count are players, and indices from 4 up are enemies: 6 means
// enemy 2. With two players, index 3 matches neither branch. The preview hook's lambda captures
// this, so it must not run once the screen is gone.
CoSetting::CoSetting(int mode)
    : m_mode(std::uint8_t(mode)), m_inGroup(net::QXMatchingInstance().IsInGroup() ? 1 : 0),
      m_viewer(BgObj::Create()), m_previewHook([this](QXFramework::Main&) { DrawPreview(); }, 0) {
    SettingInstance = this;
    const int current = GameWork::World().currentPlayer;
    m_playerCount = GameWork::GetPlayerCount();
    if (current >= 0 && current < 4 && current < m_playerCount) {
        m_playerParam = &GameWork::GetPlayerParam(current);
        m_fighter = &m_playerParam->p;
    } else if (current >= 4 && current - 4 < GameWork::WorldRecord::kEnemyCount) {
        m_fighter = &GameWork::GetEnemy(current - 4).p;
    }
}

CoSetting::~CoSetting() {
    // The pointer is cleared only while it still names this object, so a newer screen that has
    // already registered itself keeps its entry.
    if (SettingInstance == this) SettingInstance = nullptr;
    ReleasePreview();
    // Covers a screen destroyed before its cancel path could call UnregisterVeil. RegisterVeil
    // handed Main this screen's address along with the veil, so the veil must not stay in Main's
    // list.
    if (m_veil && m_veilOwner)
        if (QXFramework::Main* main = m_veilOwner->GetMain()) main->RemoveObject(m_veil);
}

std::shared_ptr<CoSetting> CoSetting::Create(int mode) {
    return GameBehaviour::MakeCo<CoSetting>(mode);
}

// Computed afresh on each call. The row count, the help words and the dispatch in Entry all rest
// on it, so they agree as long as ItemUsedThisTurn does not change while the menu waits.
bool CoSetting::SaveShown() const {
    return m_mode == kBoard && ItemUsedThisTurn == 0;
}

int CoSetting::MenuRows() const {
    if (m_mode == kTitle) return kTitleRows;
    return SaveShown() ? kBoardRows : kBoardRows - 1;
}

// Enemy indices and indices outside the player range come back unchanged; only a real player index
// is resolved. With three players, 3 and 5 are returned as they are, while 2 goes through
// ResolveCharacterIndex.
int CoSetting::ActingPlayer() const {
    const int current = GameWork::World().currentPlayer;
    if (current < 0 || current >= m_playerCount || current >= 4) return current;
    return GameWork::ResolveCharacterIndex(current, false);
}

// Outside a group, or with no player record, the answer is true. In a group the machine's own
// member must exist and its account must match the acting player's; a missing member counts as not
// acting.
bool CoSetting::ActingHere() const {
    if (!m_inGroup || !m_playerParam) return true;
    const auto self = net::QXMatchingInstance().GetSelfMember();
    return self && self->GetAccountId() == m_playerParam->netPlayerId;
}

// Compares terminal ids rather than accounts, and unlike ActingHere it answers false when there is
// no player record.
bool CoSetting::ActingTerminalHere() const {
    return m_playerParam &&
           CoSettingLocal::SameTerminal(m_playerParam->rfcTerminalId, GameWork::World().nTId);
}

// On the title the mode test short-circuits, so the pad sync is not touched and the result is
// false. StopSync works the same way, which lets the menu steps call both in either mode.
bool CoSetting::StartSync(const Ptr& self) {
    return m_mode == kBoard && net::SyncGamepadInstance().Start(net::AsOnline(self), ActingPlayer(), false);
}

bool CoSetting::StopSync(const Ptr& self) {
    return m_mode == kBoard && net::SyncGamepadInstance().Stop(net::AsOnline(self));
}

// Returns true for the given number of calls, then false once. With 2 the counter is armed at 3
// and goes to 2 (true), 1 (true) and 0 (false); at 0 the next call arms it again. The calling step
// must therefore stay the current step until it gets false, and two waits cannot overlap.
bool CoSetting::WaitFrames(int frames) {
    if (m_frames <= 0) m_frames = frames + 1;
    return --m_frames > 0;
}

// The allocated selection window is kept in MenuWork under its level, because the step that reads
// the answer has to free it there. For the main menu that is level 1, freed in kMainKeyDone.
bool CoSetting::KeyWait(GameBehaviour& game, int level, int slot, int width, int rows, int flags, int value,
                        int at) {
    MenuWork& work = MenuWork::Get();
    work.window[std::size_t(level)] = game.SelWinAlloc(slot, 1, 1, width, rows, flags, value);
    return game.CommandKeyWait(slot, at) != nullptr;
}

void CoSetting::AddSpriteSets(GameBehaviour& game) {
    if (m_spritesAdded) return;
    const auto& sets = SettingResources::Sprites();
    // The count is taken before appending, so it is the index of the first new set: with 5 sets
    // present the new ones land at 5 and 6. PlacePageSprites passes this index on, so it depends
    // on the sets having been added first.
    m_spriteFirst = game.SpriteAnimeCount();
    game.AddSpriteAnimes(QXFramework::Behaviour::SpriteAnimeList(sets.begin(), sets.end()));
    m_spritesAdded = true;
}

void CoSetting::RemoveSpriteSets(GameBehaviour& game) {
    if (!m_spritesAdded) return;
    // Cleared before the work, so a second call returns at once and cannot erase sets that belong
    // to others.
    m_spritesAdded = false;
    const auto& list = game.GetSpriteAnimes();
    const auto& sets = SettingResources::Sprites();
    // The two sets go from where they were appended; a list changed meanwhile is searched.
    if (m_spriteFirst + 2 <= list.size() && list[m_spriteFirst] == sets[0] &&
        list[m_spriteFirst + 1] == sets[1]) {
        game.EraseSpriteAnimes(m_spriteFirst, 2);
        return;
    }
    // Searches from the back, so the latest copy of each set goes first. The break is needed
    // because erasing shortens the list being walked; a set that is not found is skipped.
    for (const auto& set : sets)
        for (std::size_t i = game.GetSpriteAnimes().size(); i-- > 0;)
            if (game.GetSpriteAnimes()[i] == set) {
                game.EraseSpriteAnime(i);
                break;
            }
}

void CoSetting::RegisterVeil(GameBehaviour& game) {
    // Removes an earlier veil first, so calling this twice does not leave one behind in Main. The
    // owner is remembered because the destructor has no GameBehaviour at hand.
    UnregisterVeil(game);
    m_veil = FadeObject::Create();
    m_veilOwner = game.shared_from_this();
    if (QXFramework::Main* main = game.GetMain()) main->AddObject(m_veil, this, 1, 1);
}

void CoSetting::UnregisterVeil(GameBehaviour& game) {
    if (!m_veil) return;
    if (QXFramework::Main* main = game.GetMain()) main->RemoveObject(m_veil);
    m_veil.reset();
    m_veilOwner.reset();
}

void CoSetting::RemoveGuideSprites(GameBehaviour& game) {
    game.RemoveObject(kGuideLeft);
    game.RemoveObject(kGuideRight);
}

void CoSetting::PlacePageSprites(GameBehaviour& game) {
    game.CreateSpriteObjectAt(kGuideLeft, int(m_spriteFirst), 13, 8, 200, 17);
    game.CreateSpriteObjectAt(kGuideRight, int(m_spriteFirst), 14, 82, 200, 17);
}

bool CoSetting::TakeoverWanted() const {
    return m_mode == kBoard && m_playerParam && m_playerParam->com != 0;
}

// One call runs steps until one yields (true, call again) or ends (false). Flow::Next continues
// within the same call, so a cycle made only of Next steps would never return to the caller. If
// self is not a GameBehaviour, the screen finishes at once.
bool CoSetting::operator()(Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (Step(*game, self)) {
        case Flow::Yield:
            return true;
        case Flow::End:
            m_resume = kFinished;
            return false;
        case Flow::Next:
            break;
        }
    }
}

// The tests rely on the order of the step values: each handler owns the range from the previous
// bound up to its own. A new step must be placed inside its handler's range, and the page frame
// steps handled in Entry must lie below kConfig, since Entry is reached through MainMenu.
CoSetting::Flow CoSetting::Step(GameBehaviour& game, const Ptr& self) {
    if (m_resume < kMainSync) return StartSteps(game, self);
    if (m_resume < kConfig) return MainMenu(game, self);
    if (m_resume < kMusic) return ConfigPage(game, self);
    if (m_resume < kControls) return MusicPage(game, self);
    if (m_resume < kSwitch) return ControlsPage(game, self);
    if (m_resume < kAdvantage) return SwitchPage(game, self);
    if (m_resume < kHelp) return AdvantagePage(game, self);
    if (m_resume < kGuidebook) return HelpPage(game, self);
    if (m_resume < kRestore) return Guidebook(game, self);
    if (m_resume < kSave) return Restore(game, self);
    if (m_resume < kTitleAsk) return Save(game, self);
    if (m_resume < kLeave) return ReturnToTitle(game, self);
    if (m_resume < kTakeover) return Leave(game, self);
    return Ending(game, self);
}

CoSetting::Flow CoSetting::StartSteps(GameBehaviour& game, const Ptr&) {
    switch (m_resume) {
    case kStart:
        // The screen never starts without what the loader reads: a run that has not started it
        // (the board entered without the title) starts it now.
        SettingResources::StartLoader();
        m_resume = kStartWait;
        return Flow::Next;
    case kStartWait:
    default:
        // Yields without changing m_resume, so this test repeats on each call until loading is
        // over. Make and AddSpriteSets come after it because they use what was loaded.
        if (SettingResources::Loading()) return Flow::Yield;
        SettingResources::Make();
        AddSpriteSets(game);
        // Preset to 0, the value left by a cancel; only the closing step of Ending changes it to
        // -1.
        SettingResult = 0;
        if (m_mode == kTitle) {
            RegisterVeil(game);
            OpenTitleMenuWindow(game);
        } else {
            OpenMenuWindow(game);
            OpenSecretInfoTag(game);
        }
        MenuWork::Get().cursor[1] = 0;
        WinGuidebookAlloc(game);
        m_resume = kMainSync;
        return Flow::Yield;
    }
}

// One round goes sync, message window, key wait, answer, dispatch. Steps not listed here fall to
// Entry through the default case.
CoSetting::Flow CoSetting::MainMenu(GameBehaviour& game, const Ptr& self) {
    using namespace CoSettingLocal;
    MenuWork& work = MenuWork::Get();
    switch (m_resume) {
    case kMainSync:
        return Then(kMainWindow, StartSync(self));
    case kMainWindow:
        game.WindowCreate(kMessage, 184, 528, 912, 144, 11);
        return Then(kMainKeyWait, game.WindowEnable(kMessage, 2));
    case kMainKeyWait: {
        work.helpMode = m_mode == kTitle ? 18 : 10;
        work.helpRow = -1;
        work.inputState = MenuWork::kInputUseList;
        // These two words follow the current state: the first is 1 when Save is hidden, the second
        // is 1 when OnlineGame is 1. They are set again before each key wait.
        work.settingsWords = {SaveShown() ? 0 : 1, OnlineGame == 1 ? 1 : 0};
        const int language = MenuLanguage();
        // The width depends on both mode and language. Language 3 gives 4 on the title but 8 on
        // the board, and language 4 gives 4 and 6; languages 1 and 2 give 7 and 8 in both.
        const int width = m_mode == kTitle                 ? (language == 1   ? 7
                                                              : language == 2 ? 8
                                                                              : 4)
                          : language == 1                  ? 7
                          : language == 2 || language == 3 ? 8
                          : language == 4                  ? 6
                                                           : 4;
        const int flags = m_mode == kTitle ? 0x801 : 0x1001;
        return Then(kMainKeyDone, KeyWait(game, 1, kMenu, width, MenuRows(), flags, 3, work.cursor[1]));
    }
    case kMainKeyDone: {
        // The answer is copied to MenuWork before the window is freed and the sync stopped,
        // because kMainDispatch runs as a separate step and reads it from there. The kept cursor
        // also puts the next key wait on the same row.
        const KeyWaitRecord answer = GetKeyWaitResult();
        work.result[1] = answer.code;
        work.cursor[1] = answer.cursor;
        work.inputState = MenuWork::kInputNone;
        work.helpRow = -1;
        GameBehaviour::SelWinFree(work.window[1]);
        return Then(kMainDispatch, StopSync(self));
    }
    case kMainDispatch:
        switch (work.result[1]) {
        case KeyWaitCode::kCancelled:
            return Then(kCancelMessage, game.WindowDisable(kMenu, 0x4003));
        case KeyWaitCode::kButton8000:
            // The secret rules exist only on the board; on the title this key breaks out to
            // kMainSync and the menu simply asks again.
            if (m_mode != kBoard) break;
            RemoveGuideSprites(game);
            return Then(kTasteGuide, game.WindowDisable(kGuide, 0x4000));
        case KeyWaitCode::kButton40:
            m_resume = kRestore;
            return Flow::Next;
        case KeyWaitCode::kButton80:
            QXFramework::PlaySE(kDecideSE);
            return Then(kGuidebook, game.WindowDisable(kMenu, 0x4003));
        case KeyWaitCode::kDecided:
            m_resume = kEntry;
            return Flow::Next;
        default:
            break;
        }
        m_resume = kMainSync;
        return Flow::Next;

    // ---- Cancel: the screen ends ----
    case kCancelMessage:
        return Then(kCancelGuide, game.WindowDisable(kMessage, 0x4002));
    case kCancelGuide:
        RemoveGuideSprites(game);
        return Then(kCancelWait, game.WindowDisable(kGuide, 0x4000));
    case kCancelWait:
        if (m_mode == kBoard) game.WindowDisable(kTag, 0x8000);
        // While the wait runs the step is entered again from the top, so the tag call above
        // repeats: with 2 frames there are two yielding passes, and the third goes on.
        if (WaitFrames(kCancelFrames)) return Flow::Yield;
        return Then(kCancelEnd, FreeSecretInfoTag(game));
    case kCancelEnd:
        // The sprite sets go after the guide sprites that use them were removed in kCancelGuide.
        RemoveSpriteSets(game);
        if (m_mode == kTitle) UnregisterVeil(game);
        return Flow::End;

    // ---- The secret rules ----
    case kTasteGuide:
        return Then(kTasteMenu, game.WindowDisable(kMenu, 0x4003));
    case kTasteMenu:
        return Then(kTasteMessage, game.WindowDisable(kMessage, 0x4002));
    case kTasteMessage:
        QXFramework::PlaySE(kDecideSE);
        DispTaste(game);
        m_resume = kTasteRun;
        return Flow::Yield;
    case kTasteRun:
        if (WaitFrames(kTasteFrames)) return Flow::Yield;
        // The menu was closed on the way here, so it has to be opened again before the next key
        // wait, along with the guide.
        OpenMenuWindow(game);
        WinGuidebookAlloc(game);
        m_resume = kMainSync;
        return Flow::Yield;
    default:
        return Entry(game, self);
    }
}

// Turns the chosen row into a page and holds the steps shared by the pages. BeginPage enters at
// kPageGuideClosed, kPageSync jumps to the page's own first step, and LeavePage comes back at
// kPageLeaveSync.
CoSetting::Flow CoSetting::Entry(GameBehaviour& game, const Ptr& self) {
    using namespace CoSettingLocal;
    MenuWork& work = MenuWork::Get();
    switch (m_resume) {
    case kEntry: {
        const int row = work.cursor[1];
        // The title menu has its own numbering: row 2 opens the controls there, while on the board
        // the controls are row 3. Returning here keeps title rows away from the board's switch.
        if (m_mode == kTitle) {
            if (row == 0) return BeginPage(game, kConfig, true);
            if (row == 1) return BeginPage(game, kMusic, true);
            if (row == 2) return BeginPage(game, kControls, true);
            m_resume = kMainSync;
            return Flow::Next;
        }
        switch (row) {
        case 0:
            return BeginPage(game, kConfig, true);
        case 1:
            return BeginPage(game, kMusic, true);
        case 2:
            return BeginPage(game, kSwitch, false);
        case 3:
            return BeginPage(game, kControls, true);
        case 4:
            return BeginPage(game, kAdvantage, false);
        case 5:
            return BeginPage(game, kHelp, false);
        default:
            break;
        }
        // With Save hidden, row 6 is not caught here and goes on to the TitleRow test, so the row
        // after the pages can still be the way out.
        if (row == 6 && SaveShown()) {
            // In a group the greyed entry does nothing.
            m_resume = m_inGroup ? kMainSync : kSave;
            return Flow::Next;
        }
        if (row == TitleRow()) {
            m_resume = m_inGroup ? kLeave : kTitleAsk;
            return Flow::Next;
        }
        m_resume = kMainSync;
        return Flow::Next;
    }

    // ---- Another machine's local page: it waits ----
    case kNoticeOpen:
        game.WindowCreate(kList, 544, 192, 384, 96, 0);
        game.WindowTextOutTimedId(kList, kUpdating, {}, 0);
        game.WindowEnable(kList, 0x8000);
        m_resume = kNoticeBarrier;
        return Flow::Next;
    case kNoticeBarrier:
        // Pairs with the SyncWait in kPageLeaveBarrier on the acting machine. Both sides must
        // reach their call for each local page, or the machines fall out of step.
        return Then(kNoticeClose, m_mode == kBoard && net::SyncWait(net::AsOnline(self)));
    case kNoticeClose:
        return Then(kMainSync, game.WindowDisable(kList, 0x4001));

    // ---- The common frame of a page ----
    case kPageGuideClosed:
        if (m_mode == kBoard) game.WindowDisable(kTag, 0x8000);
        // The pad sync is turned off before StartSync, because a local page is worked by one
        // machine while the others sit in the notice. kPageLeaveBarrier turns both switches on
        // again; a page that skipped LeavePage would leave them off.
        if (m_mode == kBoard && m_localPage) {
            net::SyncGamepadInstance().SetSyncEnable(false);
            net::SyncGamepadInstance().SetSyncButtonEnable(false);
        }
        return Then(kPageSync, StartSync(self));
    case kPageSync:
        OpenPageGuide(game);
        PlacePageSprites(game);
        // Flow::Next runs the page's first step in this same call, with the guide window and its
        // sprites already in place.
        m_resume = m_pageFirst;
        return Flow::Next;

    // ---- The common leaving of a page ----
    case kPageLeaveSync:
        return Then(kPageLeaveBarrier, StopSync(self));
    case kPageLeaveBarrier:
        if (m_mode == kBoard && m_localPage) {
            net::SyncGamepadInstance().SetSyncEnable(true);
            net::SyncGamepadInstance().SetSyncButtonEnable(true);
            return Then(kPageLeaveGuide, net::SyncWait(net::AsOnline(self)));
        }
        m_resume = kPageLeaveGuide;
        return Flow::Next;
    case kPageLeaveGuide:
        if (m_mode == kBoard) OpenSecretInfoTag(game);
        WinGuidebookAlloc(game);
        // Goes to the step kept in m_afterPage, which BeginPage presets to the main menu.
        m_resume = m_afterPage;
        return Flow::Yield;
    default:
        m_resume = kMainSync;
        return Flow::Next;
    }
}

// Stores what the shared steps need later: whether the page is local, its first step and where to
// go afterwards. On a waiting machine the guide stays open, since the notice path returns to the
// menu without rebuilding it.
CoSetting::Flow CoSetting::BeginPage(GameBehaviour& game, int firstStep, bool local) {
    m_localPage = local;
    m_pageFirst = firstStep;
    m_afterPage = kMainSync;
    // In a group only the acting player's machine runs a page of its own options.
    if (local && m_inGroup && !ActingHere()) {
        m_resume = kNoticeOpen;
        return Flow::Next;
    }
    RemoveGuideSprites(game);
    return Then(kPageGuideClosed, game.WindowDisable(kGuide, 0x4000));
}

// The counterpart of BeginPage, for a page that is done. The guide must close before
// kPageLeaveGuide allocates the menu's guide again.
CoSetting::Flow CoSetting::LeavePage(GameBehaviour& game, const Ptr&) {
    MenuWork::Get().inputState = MenuWork::kInputNone;
    RemoveGuideSprites(game);
    return Then(kPageLeaveSync, game.WindowDisable(kGuide, 0x4000));
}

// ---- Restore to Default ----

CoSetting::Flow CoSetting::Restore(GameBehaviour& game, const Ptr&) {
    using namespace CoSettingLocal;
    // The menu window stays open throughout, unlike in Save, so the last step restores only the
    // tag and the guide. kMainWindow then sets up the message window afresh.
    switch (m_resume) {
    case kRestore:
        RemoveGuideSprites(game);
        return Then(kRestoreClose9, game.WindowDisable(kGuide, 0x4000));
    case kRestoreClose9:
        if (m_mode == kBoard) game.WindowDisable(kTag, 0x8000);
        return Then(kRestoreClose0, game.WindowDisable(kMessage, 0x4002));
    case kRestoreClose0:
        game.WindowCreate(kMessage, 184, 480, 912, 192, 11);
        return Then(kRestoreOpen, game.WindowEnable(kMessage, 2));
    case kRestoreOpen:
        return Then(kRestoreAsk,
                    game.WindowTextOutStringId(kMessage, kRestoreQuestion,
                                               QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f, 0.0f));
    case kRestoreAsk:
        return Then(kRestoreAnswered, game.CheckYesNo(1));
    case kRestoreAnswered: {
        const auto window = Window::ToMessageWindow(QXFramework::Main::GetWindow(kMessage));
        // Only an explicit Yes changes anything; a missing window or another state goes straight
        // on to closing.
        if (window && window->GetState() == Window::CWindowMessage::Yes) {
            GameWork::Est& options = GameWork::EstInstance();
            bool reset = false;
            // Outside a group everything is reset. In a group only the acting player's terminal
            // resets, and only sound and display; the other machines leave reset false, so they
            // store nothing.
            if (!m_inGroup) {
                options.ResetAll();
                reset = true;
            } else if (ActingTerminalHere()) {
                // The group creator's speeds apply to everybody: they stay.
                options.ResetSoundAndDisplay();
                reset = true;
            }
            if (reset) GameWork::StoreOptionsInSettings(options);
        }
        return Then(kRestoreClose, game.WindowDisable(kMessage, 0x4000));
    }
    case kRestoreClose:
    default:
        if (m_mode == kBoard) OpenSecretInfoTag(game);
        WinGuidebookAlloc(game);
        m_resume = kMainSync;
        return Flow::Yield;
    }
}

// ---- Save ----

CoSetting::Flow CoSetting::Save(GameBehaviour& game, const Ptr&) {
    // Entry lets only the board, outside a group, come here, which is why these steps touch the
    // tag window without testing the mode.
    GameWork::TURN& turn = GameWork::World().turn;
    switch (m_resume) {
    case kSave:
        // Stays at 1 across the whole save, overlay and file screen included, and goes back to 0
        // only in kSaveGuide. A new exit between these steps would have to clear it too.
        turn.loadfl = 1;
        return Then(kSaveClose4, game.ReadOverlay(1));
    case kSaveClose4:
        return Then(kSaveClose0, game.WindowDisable(kMenu, 0x4003));
    case kSaveClose0:
        return Then(kSaveClose9, game.WindowDisable(kMessage, 0x4002));
    case kSaveClose9:
        RemoveGuideSprites(game);
        return Then(kSaveScreen, game.WindowDisable(kGuide, 0x4000));
    case kSaveScreen:
        game.WindowDisable(kTag, 0x8000);
        return Then(kSaveGuide, game.FileIO(0));
    case kSaveGuide:
    default:
        OpenMenuWindow(game);
        OpenSecretInfoTag(game);
        // Puts the cursor back on the Save row, index 6 counted from 0, so the player returns to
        // the entry just used.
        MenuWork::Get().cursor[1] = 6;
        WinGuidebookAlloc(game);
        turn.loadfl = 0;
        m_resume = kMainSync;
        return Flow::Yield;
    }
}

// ---- Return to the title ----

CoSetting::Flow CoSetting::ReturnToTitle(GameBehaviour& game, const Ptr&) {
    using namespace CoSettingLocal;
    // Reached only on the board and outside a group; in a group the same row leads to kLeave
    // instead.
    switch (m_resume) {
    case kTitleAsk:
        RemoveGuideSprites(game);
        return Then(kTitleClose0, game.WindowDisable(kGuide, 0x4000));
    case kTitleClose0:
        game.WindowDisable(kTag, 0x8000);
        return Then(kTitleOpen, game.WindowDisable(kMessage, 0x4002));
    case kTitleOpen:
        game.WindowCreate(kMessage, 184, 480, 912, 192, 11);
        return Then(kTitleQuestion, game.WindowEnable(kMessage, 2));
    case kTitleQuestion:
        return Then(kTitleAnswered,
                    game.WindowTextOutStringId(kMessage, kReturnToTitle,
                                               QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f, 0.0f));
    case kTitleAnswered:
        return Then(kTitleYesClose4, game.CheckYesNo(0));
    case kTitleYesClose4: {
        const auto window = Window::ToMessageWindow(QXFramework::Main::GetWindow(kMessage));
        if (window && window->GetState() == Window::CWindowMessage::Yes) {
            // Yes leaves the question's message window open, and kEndClose0 closes it as the first
            // step of the shared ending.
            m_resume = kEndClose0;
            return Flow::Next;
        }
        // On No the answer window is released and the question closed. The menu was left open, so
        // the last step needs only the tag and the guide.
        game.WindowRelease(kYesNo);
        return Then(kTitleNoClose0, game.WindowDisable(kMessage, 0x4000));
    }
    case kTitleNoClose0:
    default:
        OpenSecretInfoTag(game);
        WinGuidebookAlloc(game);
        m_resume = kMainSync;
        return Flow::Yield;
    }
}

// ---- The end of the game from the screen (a confirmed return to the title or a leave) ----

CoSetting::Flow CoSetting::Ending(GameBehaviour& game, const Ptr& self) {
    switch (m_resume) {
    case kTakeover:
        // The acting player is now computer-controlled: the queued cancel closes the menu, and the
        // turn menu lets the computer play on.
        CpuTakeover = 1;
        SelectActingPad();
        UpdateCpuInputFlag(GameWork::World().currentPlayer);
        return Then(kTakeoverOverlay, game.ReadOverlay(0));
    case kTakeoverOverlay:
        CpuKeyPush(CoSettingLocal::kCancelButton, CoSettingLocal::kTakeoverFrames);
        m_resume = kMainSync;
        return Flow::Next;
    case kEndClose0:
        return Then(kEndClose4, game.WindowDisable(kMessage, 0x4002));
    case kEndClose4:
        return Then(kEndClose9, game.WindowDisable(kMenu, 0x4003));
    case kEndClose9:
        RemoveGuideSprites(game);
        return Then(kEndTag, game.WindowDisable(kGuide, 0x4000));
    case kEndTag:
        return Then(kEndHooks, FreeSecretInfoTag(game));
    case kEndHooks:
    default:
        // Set just before the end so that the caller can tell this from a cancel. The draw hooks
        // are cleared and the sprite sets removed here because this path does not pass through
        // kCancelEnd.
        SettingResult = -1;
        game.SetDrawHooks(nullptr, nullptr, nullptr);
        RemoveSpriteSets(game);
        (void)self;
        return Flow::End;
    }
}

} // namespace Game
