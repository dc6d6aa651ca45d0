// The options screen: a category menu and its pages (Config, Music, Switch, Controls, Advantage,
// Help), the instruction pages, the game's secret rules, the save screen, the return to the title
// or the leaving of an online group, and the restoring of default options. One long coroutine that
// its opener pushes on its behaviour's stack and waits for: mode 0 on the board (the turn menu's
// Settings; online, the machines keep in step through pad synchronisation and barriers), mode 1 on
// the title (only Config, Music and Controls). A change lands in GameWork::Est and in the
// Kernel::Settings values at once; cancelling a changed page and answering "No" to "Keep these
// changes?" puts back what the page found.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"
#include "framework/script/TEventHandler.h"
#include "framework/window/SelectWindow.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork
namespace QX2D {
class FieldPlayer;
class Face;
} // namespace QX2D
namespace QX3D {
class AnimeModel;
class Camera;
} // namespace QX3D

namespace Game {

class GameBehaviour;
class CoSetting;

// The running options screen, null when none runs (the board's frame update reads it).
extern CoSetting* SettingInstance;
// Set to 1 when the acting player became computer-controlled inside the screen; the turn menu then
// lets the computer play the rest of the turn.
extern std::int32_t CpuTakeover;

class CoSetting : public QXFramework::Behaviour::Co {
public:
    class BgObj;
    class FadeObject;
    using Ptr = QXFramework::Behaviour::Ptr;

    static constexpr int kBoard = 0, kTitle = 1;
    // Window slots.
    static constexpr int kMessage = 0, kYesNo = 1, kMenu = 4, kList = 5, kPage = 6, kGuide = 9, kTag = 14,
                         kEffect = 15;
    // Script ids of the guide bar's two sprites and of the Advantage page's sprite.
    static constexpr int kGuideLeft = 407, kGuideRight = 408, kAdvantageSprite = 409;
    // Row counts of the category menu.
    static constexpr int kBoardRows = 8, kTitleRows = 3;

    explicit CoSetting(int mode);
    ~CoSetting() override;
    static std::shared_ptr<CoSetting> Create(int mode);

    bool operator()(Ptr self) override;

    int Mode() const { return m_mode; }
    // Where the screen takes input without a list's key wait: the instruction pages, the secret rules.
    bool AtInstructionPages() const { return m_resume == kGuidebookInput; }
    bool AtSecretRules() const { return secretRulesInput; }
    bool InGroup() const { return m_inGroup != 0; }
    // The Save entry is on the board's menu until the acting player used an item this turn.
    bool SaveShown() const;
    int MenuRows() const;
    // The row of the "Title" entry on the board.
    int TitleRow() const { return SaveShown() ? 7 : 6; }

    // The Switch page's help beside its list, run once a frame from the board's frame update.
    void ShowControlHelp(QXFramework::Behaviour& behaviour);
    // The Config page's live preview (the board piece, the portrait and the model of the first
    // character), drawn at the end of every draw pass while the page is open.
    void SetupPreview(GameBehaviour& game);
    void DrawPreview();
    void ReleasePreview();

    // The window and guide steps (no waiting).
    void OpenMenuWindow(GameBehaviour& game);
    void OpenTitleMenuWindow(GameBehaviour& game);
    // The category menu's text, and the language whose places it takes (English where it shows
    // its English stand-in).
    TextID MenuText() const;
    int MenuLanguage() const;
    void OpenSecretInfoTag(GameBehaviour& game);
    // As the screen ends: closes the tag (which the steps before close without waiting for it) and
    // frees its slot; true while its closing is waited for.
    bool FreeSecretInfoTag(GameBehaviour& game);
    void OpenPageGuide(GameBehaviour& game);
    // The main menu's guide bar with its two sprites; pushed on the behaviour, the caller waits.
    void WinGuidebookAlloc(GameBehaviour& game);
    // The game's secret rules; pushed on the behaviour, the caller waits.
    void DispTaste(GameBehaviour& game);

    // Values of the pages, as found when a page opened (entry) and as changed (working).
    struct MusicValues {
        float se = 0, bgm = 0, voice = 0;
        int battleBgm = 0, voiceLanguage = 0;
        bool operator==(const MusicValues&) const = default;
    };
    struct SwitchState {
        std::uint8_t active = 0;
        int lastCursor = 0, lastValue = 0;
    };
    std::array<int, 8> configEntry{}, configWork{};
    MusicValues musicEntry, musicWork;
    std::array<int, 4> advantageEntry{}, advantageWork{};
    int controlsEntrySwap = 0, controlsEntryType = 0, controlsWorkSwap = 0, controlsWorkType = 0;
    std::array<int, 4> switchWork{}, switchEditable{}, switchCurrent{}, switchEntry{}, switchComType{};
    SwitchState switchPage;
    int cursor = 0;
    // Set while the secret rules wait for a press.
    bool secretRulesInput = false;
    const std::shared_ptr<BgObj>& Viewer() const { return m_viewer; }

private:
    enum class Flow { Yield, Next, End };
    // The steps, in ranges by section (Step dispatches on the range).
    enum Step : int {
        kStartWait = 1,
        kMainSync = 100,
        kMainWindow,
        kMainKeyWait,
        kMainKeyDone,
        kMainDispatch,
        kCancelMessage,
        kCancelGuide,
        kCancelWait,
        kCancelEnd,
        kTasteGuide,
        kTasteMenu,
        kTasteMessage,
        kTasteRun,
        kEntry,
        kNoticeOpen,
        kNoticeBarrier,
        kNoticeClose,
        kPageGuideClosed,
        kPageSync,
        kPageLeaveSync,
        kPageLeaveBarrier,
        kPageLeaveGuide,
        kConfig = 200,
        kConfigPanel,
        kConfigMessage,
        kConfigDraw,
        kConfigKey,
        kConfigAsk,
        kConfigAnswered,
        kConfigClosePanel,
        kConfigClosePage,
        kConfigLeave,
        kMusic = 300,
        kMusicDraw,
        kMusicKey,
        kMusicAsk,
        kMusicAnswered,
        kMusicClose,
        kMusicLeave,
        kControls = 400,
        kControlsHelp,
        kControlsDraw,
        kControlsKey,
        kControlsSubClose9,
        kControlsSubClose0,
        kControlsSubClose6,
        kControlsSubRun,
        kControlsSubKeys,
        kControlsSubBack,
        kControlsSubMenu,
        kControlsAsk,
        kControlsAnswered,
        kControlsClose,
        kControlsCloseGuide,
        kSwitch = 500,
        kSwitchKey,
        kSwitchKeyDone,
        kSwitchAsk,
        kSwitchAnswered,
        kSwitchApply,
        kSwitchApplied,
        kSwitchPadNoticeClose,
        kSwitchPadClose4,
        kSwitchPadClose0,
        kSwitchPadRun,
        kSwitchPadBarrier,
        kSwitchRestartSync,
        kSwitchCloseGuide,
        kSwitchStopSync,
        kSwitchEnd,
        kAdvantage = 600,
        kAdvantageKey,
        kAdvantageKeyDone,
        kAdvantageAsk,
        kAdvantageAnswered,
        kAdvantageApply,
        kAdvantageCloseList,
        kAdvantageCloseEffect,
        kHelp = 700,
        kHelpKeyDone,
        kHelpAsk,
        kHelpAnswered,
        kHelpClose,
        kHelpLeave,
        kGuidebook = 800,
        kGuidebookClose9,
        kGuidebookShow,
        kGuidebookInput,
        kGuidebookLeave,
        kGuidebookStop,
        kGuidebookGuide,
        kRestore = 900,
        kRestoreClose9,
        kRestoreClose0,
        kRestoreOpen,
        kRestoreAsk,
        kRestoreAnswered,
        kRestoreClose,
        kSave = 1000,
        kSaveClose4,
        kSaveClose0,
        kSaveClose9,
        kSaveScreen,
        kSaveGuide,
        kTitleAsk = 1100,
        kTitleClose0,
        kTitleOpen,
        kTitleQuestion,
        kTitleAnswered,
        kTitleYesClose4,
        kTitleNoClose0,
        kLeave = 1200,
        kLeaveClose0,
        kLeaveOpen,
        kLeaveSync,
        kLeaveList,
        kLeaveKey,
        kLeaveKeyDone,
        kLeaveCancelStop,
        kLeaveCancelClose5,
        kLeaveCancelClose0,
        kLeaveAnswered,
        kLeaveStop,
        kLeaveBarrier,
        kLeaveWaitCounters,
        kLeaveGroupMatching,
        kLeaveLastMessage,
        kLeaveLastShown,
        kLeaveLastDone,
        kLeaveEnd5,
        kTakeover = 1300,
        kTakeoverOverlay,
        kEndClose0 = 1400,
        kEndClose4,
        kEndClose9,
        kEndTag,
        kEndHooks,
    };

    Flow Step(GameBehaviour& game, const Ptr& self);
    Flow StartSteps(GameBehaviour& game, const Ptr& self);
    Flow MainMenu(GameBehaviour& game, const Ptr& self);
    Flow Entry(GameBehaviour& game, const Ptr& self);
    Flow ConfigPage(GameBehaviour& game, const Ptr& self);
    Flow MusicPage(GameBehaviour& game, const Ptr& self);
    Flow ControlsPage(GameBehaviour& game, const Ptr& self);
    Flow SwitchPage(GameBehaviour& game, const Ptr& self);
    Flow AdvantagePage(GameBehaviour& game, const Ptr& self);
    Flow HelpPage(GameBehaviour& game, const Ptr& self);
    Flow Guidebook(GameBehaviour& game, const Ptr& self);
    Flow Restore(GameBehaviour& game, const Ptr& self);
    Flow Save(GameBehaviour& game, const Ptr& self);
    Flow ReturnToTitle(GameBehaviour& game, const Ptr& self);
    Flow Leave(GameBehaviour& game, const Ptr& self);
    Flow Ending(GameBehaviour& game, const Ptr& self);

    // Yields when the call pushed something: the next step follows once it has ended.
    Flow Then(int next, bool pushed) {
        m_resume = next;
        return pushed ? Flow::Yield : Flow::Next;
    }
    // Counts frames down on one step; true while frames remain.
    bool WaitFrames(int frames);

    // The acting player resolved through its status slot 29 (the pad-synchronisation source).
    int ActingPlayer() const;
    // In a group: whether this machine plays the acting player (the local pages run here).
    bool ActingHere() const;
    // The acting player's machine is this one (its rfcTerminalId is this game's nTId).
    bool ActingTerminalHere() const;
    bool StartSync(const Ptr& self);
    bool StopSync(const Ptr& self);
    // The steps of the common frame and the common leaving of a page.
    void RemoveGuideSprites(GameBehaviour& game);
    void PlacePageSprites(GameBehaviour& game);
    Flow BeginPage(GameBehaviour& game, int firstStep, bool local);
    Flow LeavePage(GameBehaviour& game, const Ptr& self);
    void AddSpriteSets(GameBehaviour& game);
    void RemoveSpriteSets(GameBehaviour& game);
    void RegisterVeil(GameBehaviour& game);
    void UnregisterVeil(GameBehaviour& game);
    // Starts the key wait on slot with cursor; level 1 the menu, 2 a page.
    bool KeyWait(GameBehaviour& game, int level, int slot, int width, int rows, int flags, int value, int at);

    void DrawConfig(GameBehaviour& game);
    void ApplyConfigValue(int row, int value);
    void DrawMusic(GameBehaviour& game);
    void ApplyMusic(const MusicValues& values);
    void DrawControls(GameBehaviour& game);
    void BuildSwitchList(GameBehaviour& game);
    void ApplySwitch();
    void BuildAdvantageList(GameBehaviour& game);
    // The computer takes over the acting player's turn (after the Switch page or a cancelled leave).
    bool TakeoverWanted() const;
    // The main menu's guide bar (CoWinGuidebookAlloc's step).
    void PlaceMenuGuide(GameBehaviour& game);

    std::uint8_t m_mode;
    std::uint8_t m_inGroup;
    std::uint8_t m_canChangeAdvantage = 1;
    GameWork::Param* m_fighter = nullptr;
    GameWork::PlayerParam* m_playerParam = nullptr;
    int m_playerCount = 0;
    int m_frames = 0;
    // The page being entered, where the common leaving goes, and whether it is a page of this
    // machine's own options (in a group only the acting machine runs it).
    int m_pageFirst = 0;
    int m_afterPage = 0;
    bool m_localPage = false;
    // The Controls page's sub-screen: 0 the controllers, 1 the keyboard.
    int m_controlsSub = 0;
    int m_helpEntry = 0;
    bool m_noSkipPushed = false;
    bool m_padCheckNeeded = false;
    int m_leaveRow = 0;
    int m_counterPlayer = 0;
    std::array<unsigned, 4> m_notedCom{};
    std::size_t m_spriteFirst = 0;
    bool m_spritesAdded = false;
    std::shared_ptr<BgObj> m_viewer;
    std::shared_ptr<FadeObject> m_veil;
    std::shared_ptr<QXFramework::Behaviour> m_veilOwner;
    Utility::TEventHandler<QXFramework::Main> m_previewHook;
    QXFramework::Main* m_previewMain = nullptr;
    std::shared_ptr<QX2D::FieldPlayer> m_previewPiece;
    std::shared_ptr<QX2D::Face> m_previewFace;
    int m_previewFaceMode = -1;
    std::shared_ptr<QX3D::AnimeModel> m_previewModel;
    std::shared_ptr<QX3D::Camera> m_previewCamera;
    std::vector<QXFramework::SelectRow> m_rows;
    std::vector<QXFramework::SelectItem> m_items;
    // Lets the window callbacks that may outlive the screen see that it has gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace Game
