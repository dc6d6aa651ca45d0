// The game setup: the title screen behaviour that asks for the play style and the kind of game, runs
// one of the five setup flows and hands the decision to start the board game back to the title loop.
// Every step of the setup is a coroutine pushed on this behaviour's stack; the script yields until
// the step has ended and then reads the step's result word.
//
// The nested screens and flows are defined in files of their own (class TitleGo::X : public ...);
// each keeps its result word as its own static member s_result, and each start method is defined
// with the class it starts.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/text/CStringBase.h"
#include "game/script/Maker.h"
#include "title/shell/TitleBehaviour.h"
#include "title/shell/TitleState.h"
#include "title/shell/TitleText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Game {
class CoPassIn;
}

namespace Title {

class TitleGo : public TitleBehaviour {
public:
    // The coroutine bases of the setup: every screen with a status cell, and the flows with the
    // totals, the personal list and the plate tables.
    class GoCoroutine;
    class TotalCoroutine;
    // The entry menus: play style, new or continue, and the group menu.
    class IntSel;
    class StdSel;
    class CmcSel;
    // The screens: level, player count, saved players, rule settings, host group menu and waiting
    // room, group finder, member waiting room, continued-group waiting room, turn order, pads,
    // characters, computer players, final check.
    class LvSel;
    class NumSel;
    class SplSel;
    class HiddenTaste;
    class MgrSel;
    // The plates both group waiting rooms show, and the two rooms.
    class WaitRoom;
    class MgrWait;
    class FgpSel;
    class SgrWait;
    class CgrWait;
    class SplTrn;
    class InpSel;
    class ChrSel;
    class ComSel;
    class SttChk;
    // The five flows: a new game or a saved one on this machine, opening, joining or continuing an
    // online group.
    class StartStand;
    class ContinueStand;
    class MakeGroup;
    class EnterGroup;
    class ContinueGroup;

    // Play mode of the setup: -1 none, 0 on this machine, 1 online.
    static int s_playMode;
    // 1 when the setup ended with a game to start, else 0.
    static int s_startGame;
    // Set when the setup finds the connection lost, or a group flow its group down to fewer than two
    // members; the title mode then returns to the title.
    static std::uint8_t s_lostInSetup;
    // The version text ("1.1.3") and code (major in bits 16-23, minor 8-15, patch 0-7) that the
    // online flows compare with other machines'.
    static std::string s_versionText;
    static int s_versionCode;

    static std::shared_ptr<TitleGo> Create();
    ~TitleGo() override;

    bool operator()(QXFramework::Behaviour::Ptr owner) override;
    // The script (the body above).
    bool Run(const QXFramework::Behaviour::Ptr& owner);

    static std::string GetVersionText() { return s_versionText; }
    // The version text of a version string: the string without its leading "Ver" and the one
    // character after it.
    static std::string VersionTextOf(const std::string& versionString);
    // The code of a version text "a.b.c" (each piece 0-255); -1 when the text has another shape.
    static int VersionCodeOf(std::string_view versionText);

    // The plate and rule texts of the screens: the text of id with its arguments, made with the
    // current fonts.
    static TextHolder MakeText(TextID id, const String::CStringBase::Args& args, int kind, int size);

    // ---- Start methods: each makes its screen and pushes it on this behaviour's stack ----
    std::shared_ptr<LvSel> StartLvSel();
    std::shared_ptr<NumSel> StartNumSel();
    std::shared_ptr<SplSel> StartSplSel(TotalCoroutine* flow);
    // The rule settings, editable, with no owner.
    std::shared_ptr<HiddenTaste> StartHiddenTaste();
    // The rule settings read-only for a group member (flag 0) or a continued group game (flag 1);
    // owner is the flow whose group-disbanded and start-received flags the screen watches.
    std::shared_ptr<HiddenTaste> StartHiddenTasteView(TotalCoroutine* owner, int flag);
    std::shared_ptr<MgrSel> StartMgrSel();
    std::shared_ptr<MgrWait> StartMgrWait(MakeGroup* flow);
    std::shared_ptr<FgpSel> StartFgpSel(EnterGroup* flow);
    std::shared_ptr<SgrWait> StartSgrWait(EnterGroup* flow);
    std::shared_ptr<CgrWait> StartCgrWait(ContinueGroup* flow, std::uint8_t flag);
    std::shared_ptr<Game::CoPassIn> StartPassIn(const std::string& initial);
    std::shared_ptr<SplTrn> StartSplTrn(TotalCoroutine* flow);
    std::shared_ptr<ChrSel> StartChrSel(TotalCoroutine* flow);
    std::shared_ptr<ComSel> StartComSel(TotalCoroutine* flow);
    std::shared_ptr<SttChk> StartSttChk(TotalCoroutine* flow);

    // ---- The entry menus and flows that the script pushes ----
    // start makes the step (by its make function) and pushes it on the setup behaviour's stack;
    // result gives the step's result word (its s_result), which the script and the title loop read
    // once the step has ended and which the script also sets when it skips a menu.
    struct Step {
        Game::Maker<void(TitleGo&)> start;
        Game::Maker<int&()> result;
    };
    static Step intSel, stdSel, cmcSel, startStand, continueStand, makeGroup, enterGroup, continueGroup;

    // The online caption, while the online branch runs.
    const String::CStringBase* Caption() const { return m_caption.get(); }

protected:
    TitleGo();

private:
    enum Phase : int {
        kOpening = 0,
        kOpened,
        kEntry,
        kAfterIntSel,
        kAfterLocalClose,
        kStepL,
        kAfterStdSel,
        kAfterStartStand,
        kAfterContinueStand,
        kOnlineMessage,
        kAfterOnlineClose,
        kAfterOnlineOpen,
        kAfterLostClose,
        kStepG,
        kAfterCmcSel,
        kAfterMakeGroup,
        kAfterEnterGroup,
        kAfterContinueGroup,
        kLeave,
        kLeaveWindows,
        kCloseDown,
        kClearWindows,
        kLost,
    };

    // The caption's draw hook on Main's list, and whether it is there.
    void AddCaptionHook();
    void RemoveCaptionHook();
    // Resets the world, the players and the rules of a new setup attempt.
    static void ResetSetupState();
    // The endings: fade out first (the local branch) or not, then the windows go.
    bool LeaveWithFade();
    bool CloseDown();
    bool Lost();

    Hook m_captionHook;
    TextHolder m_caption;
    QXFramework::Main* m_hookMain = nullptr;
};

} // namespace Title
