// The battle scene: one behaviour whose body is the fixed running order of one battle. It prepares
// the battle state, agrees on the music with the other machines of an online group, and hands the
// scene phase by phase to the coroutines of the choice, rule and presentation steps: icon entry,
// choice of the opponent, introduction, permission to fight, first move, the command and action of
// each side, and the end sequence. It owns none of the rules. The board starts it through
// Battle::BtStartBattle; the host coroutine BattleBehaviour::CoBattleMain runs on the board's
// behaviour, adds the battle behaviour to the board's Main and hands the result byte back.
#pragma once

#include "battle/load/ReadId.h"
#include "battle/present/BattleWorks.h"
#include "battle/flow/BattleScene.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/PL_ODER.h"
#include "battle/rules/status/BST.h"
#include "foundation/text/GameText.h"
#include "framework/script/Main.h"
#include "game/script/GameBehaviour.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace GameWork {
class Param;
}

namespace Battle {

class MusicAgreement;

class BattleBehaviour : public Game::GameBehaviour {
public:
    using Ptr = std::shared_ptr<BattleBehaviour>;
    using FrameCallback = void (*)(std::shared_ptr<QXFramework::Behaviour>);
    using FrameCallbackList = std::vector<FrameCallback, QX::Allocator<FrameCallback>>;

    // The host coroutine on the board's behaviour (BattleBehaviourCoBattleMain.h).
    class CoBattleMain;

    // A battle among the first min(count, 5) fighters (count at least 2; the caller has checked it).
    static Ptr Make(int count, const std::int32_t* fighters);
    // The host of a battle among the fighters, for the board's stack (the real battle of
    // Battle::Makers::battle).
    static std::shared_ptr<Co> MakeHost(int count, const FighterList& fighters);
    ~BattleBehaviour() override;

    // The running order of one battle (the body of the behaviour's script).
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // ---- Sequences of the battle; each pushes its coroutine on this behaviour's stack and the
    // caller yields until the stack is back to it ----
    // Battle statuses (the status rules).
    bool BsSetStatus(int slot, BST status, bool withMessage);
    std::shared_ptr<Co> BsSetStatusHandle(int slot, BST status, bool withMessage);
    // Money taken by one fighter from another, with its message.
    bool BaZenitakeCom(GameWork::Param* thief, GameWork::Param* victim, int amount);
    // Losses of belongings (mask 1 items, 2 magic, 4 money), the money message, a lost weapon.
    bool BtClearBelong(int slot, int lossMask, bool withMessage);
    bool BtMsgNowMoney(int slot, int unused = 0);
    bool BtLostWeapon(int slot);
    // A battle help message on the darkened screen while the help-message flag is set (true: it
    // runs on this behaviour's stack); false and nothing shown once the flag is cleared.
    bool BtHelpMessage(TextID text);
    // One action of the order record (Battle::CoBtAnimDirection); the end code is read afterwards.
    bool BtAnimDirection(PL_ODER* order);
    // The command plates of the new acting side.
    bool BcmdCmdPlateInit();
    // Brings the combatant of slot 0-3 onto the stage (waits for its model loader; waitLoad is not
    // used, the wait always happens), fading it in and turning the camera to it when fadeIn is set.
    bool BtInitBPlayer(int slot, bool fadeIn, bool waitLoad);
    // Hands goods won in the battle to the human of slot (goodsCode: category in the high byte, the
    // goods number in the low byte); an unknown category gives nothing.
    bool BtGetGoods(int slot, int goodsCode);
    // Clears the per-frame callbacks and draw hooks and, when restoreView is set, restores the
    // neutral view (two frames).
    bool BtBttlReset(bool restoreView);
    // The once-per-battle status check and recovery of slot 0 or 1 (equipment effects, wound
    // statuses, the counters ticked once); the caller yields until the stack is back to it.
    std::shared_ptr<Co> ChkStatusRecover(int slot);
    // ---- Scene loaders (battle/load/) ----
    using ReadId = Battle::ReadId;
    // Lists loader n and starts read on its thread "Read Thread - " + its name, one priority level
    // above the calling thread; install runs on the game thread when IsReadDone first sees the
    // thread gone (it makes the graphics objects from what read prepared). A run of n that is still
    // listed is awaited first.
    static void StartRead(ReadId n, std::function<void()> read, std::function<void()> install);
    // Whether loader n has finished: when its thread has ended, its install runs, its entry goes
    // and the answer is true; while it runs, false. Polled once per frame; never blocks. A loader
    // that is not listed (not started, or seen finished before) has nothing to wait for: true.
    static bool IsReadDone(ReadId n);

    // Empties the per-frame callback list and the texture-scroll and palette works, and installs the
    // battle's draw hooks (BattleDrawHooks.h), owned by this behaviour, and the point lights of the
    // battle's models: at the start of the flow and again by the battle reset.
    void InitPresentation();
    // The per-frame callbacks of the battle: each function once, in the order of adding.
    void AddFrameCallback(FrameCallback callback);
    void RemoveFrameCallback(FrameCallback callback);
    const FrameCallbackList& FrameCallbacks() const { return frameCallbacks; }

    // ---- Timed works and point lights of the presentation (battle/present/BattleWorks.h); the
    // records live in global lists and the plain pointers are their handles ----
    using TS_WORK = Battle::TsWork;
    using PC_WORK = Battle::PcWork;
    using OL_WORK = Battle::OlWork;
    using TA_WORK = Battle::TaWork;
    using SF_WORK = Battle::SfWork;
    static TS_WORK* AddTsWork(const std::shared_ptr<QXFramework::S3DObject>& object, int left, int top, int width,
                              int height, int speed, int flags);
    static void RemoveTsWork(TS_WORK* work);
    static PC_WORK* AddPcWork(const std::shared_ptr<QX3D::Model>& model, int palette, int count, int period);
    static void RemovePcWork(PC_WORK* work);
    static OL_WORK* AddOlWork(const std::shared_ptr<QXFramework::S3DObject>& object,
                              const std::array<std::int32_t, 6>& from, const std::array<std::int32_t, 6>& to,
                              int frames);
    static TA_WORK* AddTaWork(const std::shared_ptr<QXFramework::S3DObject>& object, int frames, const Int3* ambient,
                              const BattleLight* light, int flags);
    static SF_WORK* AddSfWork(const std::shared_ptr<Kernel::CMatrix>& transform, const Int3& fromColour,
                              const Int3& toColour, int frames);
    static void RemoveSfWork(SF_WORK* work);

    // ---- Members ----
    // The battle's per-pass hook in Main's exec hook list: the camera step, then the timed works.
    Hook execHook;
    std::int32_t participantCount = 0;
    std::array<std::int32_t, 5> participants{};
    // The battle result handed to the board: 0 at the start of the flow.
    std::uint8_t result = 0;
    // The order record of the current action.
    PL_ODER order{};
    // The code handed to the end sequence.
    std::int32_t endCode = 0;
    FrameCallbackList frameCallbacks;

protected:
    BattleBehaviour(int count, const std::int32_t* fighters);

private:
    enum Resume : int {
        kBegin = 0,
        kMusic,
        kIconLoad,
        kIconEntry,
        kStage,
        kOpponent,
        kIntroduction,
        kFadeWait,
        kCoinLoad,
        kPermission,
        kFirstMove,
        kFirstCommand,
        kFirstAction,
        kPlates,
        kSecondCommand,
        kSecondAction,
        kEnd,
        kResult,
        kCleanUp,
    };

    // Pushes co on this behaviour's stack; the flow yields and goes on at next when it has finished.
    bool Wait(const std::shared_ptr<Co>& co, int next);
    bool Finish();
    void SetUp();
    // The icon sprites of loader Icon become sprite entries 3-5.
    void InstallIcons();
    // The stage of loader BattleMap becomes Main's stage, drawn whole, in full light.
    void InstallStage();
    // Waits until every loader thread has ended, then leaves the scene, the resources and the battle
    // state clean (the flow's end and the destructor).
    void CleanUp();

    std::shared_ptr<MusicAgreement> m_music;
    bool m_musicSender = false;
    // The stage this battle gave Main, taken back by the clean-up.
    std::shared_ptr<QXFramework::StageBase> m_stage;
    // Set until the flow has begun: a battle that never ran leaves Main as it was.
    bool m_sceneCleared = true;
};

} // namespace Battle
