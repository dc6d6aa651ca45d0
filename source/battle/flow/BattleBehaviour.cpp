/*
 * Runs one battle from set-up to result as a coroutine. operator() is entered again and again, and
 * m_resume names the case to go on from. A case that starts a child step returns through Wait with
 * the next case already set; one that waits for a loader returns true with m_resume unchanged and
 * is tried again; one with nothing to wait for continues the loop. Two rounds of command and
 * action are played with the sides swapped between them, unless the first brings an end code.
 * CleanUp serves both the flow's last case and the destructor.
 */
#include "battle/flow/BattleBehaviour.h"
#include "battle/state/DamageNumber.h"

#include "battle/services/CoBtHelpMessage.h"
#include "battle/state/DirectionState.h"

#include "battle/aftermath/CoBattleEnd.h"
#include "battle/choice/coin/CoBcmdBattleOder.h"
#include "battle/choice/command/CoBcmdSelCommand.h"
#include "battle/choice/opening/CoIntroduction.h"
#include "battle/choice/opponent/CoBselSelectEnemy.h"
#include "battle/choice/opponent/CoBselSlctIcnEntry.h"
#include "battle/choice/permission/CoBcmdPermission.h"
#include "battle/choice/plates/CoBcmdCmdPlateInit.h"
#include "battle/choice/plates/CommandPlates.h"
#include "battle/flow/BattleBehaviourCoBattleMain.h"
#include "battle/flow/BattleDrawHooks.h"
#include "battle/flow/MusicAgreement.h"
#include "battle/load/BattleResources.h"
#include "battle/load/InstallMarkResources.h"
#include "battle/load/LoaderList.h"
#include "battle/load/SceneLoaders.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleLight.h"
#include "battle/present/BattlePresentation.h"
#include "battle/present/CoS3TransFadeWait.h"
#include "battle/recovery/CoChkStatusRecover.h"
#include "battle/resolve/CoBtAnimDirection.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/services/CoBtBttlReset.h"
#include "battle/services/CoBtGetGoods.h"
#include "battle/services/CoBtInitBPlayer.h"
#include "battle/stage/BattleMap.h"
#include "battle/present/BattleEffects.h"
#include "battle/services/BattleServices.h"
#include "battle/state/CoBsSetStatus.h"
#include "battle/state/InitBattleSlot.h"
#include "battle/state/ScreenFlash.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/FlashObject.h"
#include "framework/object/StageBase.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/rules/Fighters.h"
#include "graphics/3d/AnimeModel.h"
#include "graphics/3d/Camera.h"
#include "graphics/3d/S3DObject.h"
#include "net/FrameworkBehaviour.h"

#include <algorithm>

namespace Battle {

namespace BattleBehaviourLocal {

// Every speed change sets the animation time unit with the model speed factor: an animation tick
// lasts 3 frames under a magic effect's 0x103, 2 in the battle's 0x102.
[[maybe_unused]] const bool g_modelSpeedSinkInstalled = (SetModelSpeedSink(&QX3D::AnimeModel::SetTimeUnit), true);

} // namespace BattleBehaviourLocal

namespace BattleBehaviourLocal {

// SetUp creates the scene's lists with these lengths before any loaded file is installed.
constexpr int kSpriteSlots = 4;
constexpr int kModelSlots = 15;
constexpr int kBGSlots = 1;
// Loader Icon's sprites follow the three mark sprite entries.
constexpr std::size_t kFirstIconSprite = 3;
constexpr int kFullLight = 100;
// The screen flash: the white of the board's entry stays in front of the scene until the opponent
// choice, which dims it over a second; the scene comes back to full brightness after the
// introduction.
constexpr int kEntryFlashPriority = QXFramework::Main::kFrontPriority;
constexpr int kSceneFlashPriority = QXFramework::Main::kFlash3DPriority;
// Flash colours are offsets on the picture: 255 turns it white, -153 takes off 60 percent of the
// full 255, and 0 leaves it as it is.
constexpr FlashColour kWhite{255, 255, 255};
constexpr FlashColour kDimmed{-153, -153, -153};
constexpr FlashColour kClear{0, 0, 0};
// Counted in frames at full rate and divided by FrameDivisor() where used: a divisor of 2 gives 30
// steps for the same second.
constexpr int kFlashSecond = 60;

// Puts the child step and its reference count in one block taken from QX::Allocator.
template <class C, class... Args> std::shared_ptr<QXFramework::Behaviour::Co> MakeStep(Args&&... args) {
    return std::allocate_shared<C>(QX::Allocator<C>(), std::forward<Args>(args)...);
}

} // namespace BattleBehaviourLocal

BattleBehaviour::Ptr BattleBehaviour::Make(int count, const std::int32_t* fighters) {
    return QXFramework::Behaviour::Create<BattleBehaviour>(count, fighters);
}

// Unused places hold -1. The count is clamped to the array, so -2 gives 0 and too large a count
// cannot write past the end. With a null list all places stay -1 although the count is kept.
BattleBehaviour::BattleBehaviour(int count, const std::int32_t* fighters) : execHook(&BattleExecHook, 0) {
    participants.fill(-1);
    participantCount = std::clamp(count, 0, int(participants.size()));
    for (int i = 0; fighters && i < participantCount; ++i)
        participants[std::size_t(i)] = fighters[i];
}

// After a normal end this is the second CleanUp of the same battle, so every step in there must
// bear being repeated.
BattleBehaviour::~BattleBehaviour() {
    // A battle that ends early (a lost connection, a board that went away) waits for its loaders
    // and leaves the state clean.
    CleanUp();
}

// Sets the next case before the child starts, so the flow goes on there when it is entered again.
// The result is always true, which lets a case return it directly as "still running".
bool BattleBehaviour::Wait(const std::shared_ptr<Co>& co, int next) {
    m_resume = next;
    GetCoroutines().Start(co);
    return true;
}

// kFinished has no case of its own, so a further call would fall to the default and finish again.
bool BattleBehaviour::Finish() {
    m_resume = kFinished;
    return false;
}

void BattleBehaviour::SetUp() {
    result = 0;
    // Allows the CleanUp of this battle to clear the scene once more.
    m_sceneCleared = false;
    const QXFramework::Behaviour::SpriteAnimeList sprites(BattleBehaviourLocal::kSpriteSlots);
    const QXFramework::Behaviour::ModelList models(BattleBehaviourLocal::kModelSlots);
    const QXFramework::Behaviour::BGList bgs(BattleBehaviourLocal::kBGSlots);
    AddSpriteAnimes(sprites);
    AddModels(models);
    AddBGs(bgs);
    // There may be no Main, for instance when the board has dropped the battle, so each use of it
    // is tested.
    if (QXFramework::Main* main = GetMain())
        main->SetObjectPriority(main->GetFlashObject(), BattleBehaviourLocal::kEntryFlashPriority);
    ResetBattleEffects(shared_from_this());
    if (const std::shared_ptr<QX3D::Camera>& camera = GetBattleCamera().camera) camera->SetFovForDistance(500.0f);
    SetBattleSpeed(kBattleSpeed);
    InitPresentation();
    BattleState& state = State();
    state.participantCount = participantCount;
    state.participants = participants;
    ResetBattleStateForStart();
    state.partnerPresent = {0, 0};
    StartCameraTween(nullptr, kOverviewCamera, 0, false);
}

// Everything from entry 3 on is replaced, so the first icon always lands on entry 3. After SetUp
// there are 4 entries: the last one is erased and the icons are appended behind the three that
// stay.
void BattleBehaviour::InstallIcons() {
    if (SpriteAnimeCount() > BattleBehaviourLocal::kFirstIconSprite)
        EraseSpriteAnimes(BattleBehaviourLocal::kFirstIconSprite, SpriteAnimeCount() - BattleBehaviourLocal::kFirstIconSprite);
    BattleResources& r = Resources();
    AddSpriteAnimes(QXFramework::Behaviour::SpriteAnimeList(r.icons.begin(), r.icons.end()));
}

void BattleBehaviour::InstallStage() {
    std::shared_ptr<BattleMap> stage = Resources().stage;
    if (stage) {
        stage->drawFlags = BattleMap::kDrawBackground | BattleMap::kDrawModel;
        if (QXFramework::Main* main = GetMain()) {
            main->SetStage(stage);
            // Remembered only once it stands in Main, so that CleanUp takes down no stage that
            // this battle did not set.
            m_stage = stage;
        }
    }
    // The lights are set even if there is no stage.
    SetLighting(BattleBehaviourLocal::kFullLight, BattleBehaviourLocal::kFullLight, 0);
}

// Takes the battle apart in a fixed order: loaders first, then whatever still points into the
// scene, then the scene, and the shared resources and state last. It may run twice for one battle.
void BattleBehaviour::CleanUp() {
    // No loader may write into what is reset below: every loader thread has ended first. The flow
    // has seen them end frame by frame; the destructor waits here.
    LoaderList::Instance().JoinAll();
    frameCallbacks.clear();
    // Command plates left by a battle that ended in the middle of a choice.
    ReleaseCommandPlates(*this);
    ReleaseBattleCamera();
    // The fighters' models leave the scene before the slots forget them.
    RemoveBattleModels();
    // The direction keeps no model, trail or snapshot of this battle beyond it, nor the floating
    // number (its polygon's buffers belong to this battle's device).
    Direction = DirectionState{};
    DamageNumber() = DamageNumberRow{};
    // The scene's stage and 3D objects go with the battle, once (the destructor after the flow's
    // own clean-up leaves Main alone).
    if (!m_sceneCleared) {
        // A battle that the board dropped has left Main already; its stage still knows the Main it
        // stands in.
        QXFramework::Main* main = GetMain();
        if (!main && m_stage) main = m_stage->GetStageMain();
        if (main) {
            // A stage that someone else has set in the meantime is left standing.
            if (m_stage && main->GetStage() == m_stage) main->ClearStage();
            main->ClearObjects3D();
        }
        // Set even when no Main was found: the scene is tried once and not again.
        m_sceneCleared = true;
    }
    m_stage.reset();
    ResetBattleResources();
    ResetBattleState();
}

bool BattleBehaviour::operator()(QXFramework::Behaviour::Ptr self) {
    BattleState& state = State();
    // The loop lets cases that have nothing to wait for follow each other within one call.
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            SetUp();
            net::QXMatching& matching = net::QXMatchingInstance();
            // Outside a group there is nobody to agree with; m_music stays null and the music
            // starts at once.
            if (matching.IsInGroup()) {
                const GameWork::PlayerParam& current = GameWork::GetPlayerParam(GameWork::World().currentPlayer);
                const MusicAgreement::Owner owner{current.pad_slot, current.netPlayerId};
                auto selfMember = matching.GetSelfMember();
                // The sender is the machine whose own account is that of the current player; a pad
                // slot of -1 or a missing own member rules this out.
                m_musicSender = current.pad_slot != -1 && selfMember && selfMember->GetAccountId() == owner.netPlayerId;
                m_music = std::make_shared<MusicAgreement>(matching, net::AsOnline(self), owner, BattleBgm);
                // Set before the call, because the flow is entered again at kMusic when the
                // agreement is over.
                m_resume = kMusic;
                if (net::AsOnline(self)->Call(m_music)) return true;
            }
            m_resume = kMusic;
            continue;
        }
        case kMusic: {
            // A sender that finishes here has not cleaned up yet; the destructor does that. A
            // receiver goes through kCleanUp, which first waits for the loaders.
            if (m_music && m_music->Lost()) {
                m_music.reset();
                // The sender ends at once; a receiver clears the battle state first.
                if (m_musicSender) return Finish();
                m_resume = kCleanUp;
                continue;
            }
            m_music.reset();
            QXFramework::PlayBGM(BattleBgm, 0);
            const GameWork::Est& options = GameWork::EstInstance();
            const int first = participants[0];
            // Help is shown only with the help option on, battle help not set, and a first
            // participant who is a player not run by the computer. The order matters: the player
            // record is read only after the fighter is known to be a player.
            state.helpMessage = options.GetHelp() == GameWork::Est::On && !options.GetBattleHelp() &&
                                Game::IsPlayerFighter(first) && GameWork::GetPlayerParam(first).com == 0;
            m_resume = kIconLoad;
            continue;
        }
        case kIconLoad:
            // The loaders are polled once per frame; the frame goes on meanwhile.
            if (!IsReadDone(ReadId::Icon)) return true;
            InstallIcons();
            return Wait(BattleBehaviourLocal::MakeStep<CoBselSlctIcnEntry>(), kIconEntry);
        case kIconEntry:
            m_resume = kStage;
            continue;
        case kStage:
            if (!IsReadDone(ReadId::BattleMap)) return true;
            InstallStage();
            // Started here so that the marks load while the opponent is being chosen; kOpponent
            // waits for them.
            StartMarkRead();
            // Slot 0 belongs to the first participant throughout; slot 1 goes to the chosen
            // opponent.
            SetSlotControl(0, participants[0]);
            InitBattleSlot(0, participants[0]);
            // Goes from the white of the board's entry to the dimmed picture while the opponent
            // choice already runs.
            SetScreenFlash(self, BattleBehaviourLocal::kWhite, BattleBehaviourLocal::kDimmed, BattleBehaviourLocal::kSceneFlashPriority, BattleBehaviourLocal::kFlashSecond / FrameDivisor());
            return Wait(BattleBehaviourLocal::MakeStep<CoBselSelectEnemy>(), kOpponent);
        case kOpponent:
            if (!IsReadDone(ReadId::Mark)) return true;
            InstallMarkResources(*this);
            // ChosenOpponent is read only now, after the choice has ended.
            return Wait(BattleBehaviourLocal::MakeStep<CoIntroduction>(ChosenOpponent), kIntroduction);
        case kIntroduction:
            // Started before the fade wait so that it loads meanwhile; kCoinLoad waits for its
            // end.
            StartMojiRead();
            // The fighters' fade-ins end before the screen brightens.
            return Wait(BattleBehaviourLocal::MakeStep<CoS3TransFadeWait>(), kFadeWait);
        case kFadeWait:
            // The flow goes on while the screen brightens.
            ScreenFlash(self, BattleBehaviourLocal::kClear, BattleBehaviourLocal::kSceneFlashPriority, BattleBehaviourLocal::kFlashSecond / FrameDivisor());
            m_resume = kCoinLoad;
            continue;
        case kCoinLoad: {
            // Both loaders are polled on every pass before the test. Joined in one condition, an
            // unfinished Coin would keep Moji from being polled.
            const bool coin = IsReadDone(ReadId::Coin);
            const bool moji = IsReadDone(ReadId::Moji);
            if (!coin || !moji) return true;
            return Wait(BattleBehaviourLocal::MakeStep<CoBcmdPermission>(), kPermission);
        }
        case kPermission:
            // The permission step may call the battle off: both rounds are then left out and the
            // end step gets code 3.
            if (SkipFlag != 0) {
                endCode = 3;
                m_resume = kEnd;
                continue;
            }
            StartCameraTween(nullptr, kCommandCamera, 30, false);
            return Wait(BattleBehaviourLocal::MakeStep<CoBcmdBattleOder>(), kFirstMove);
        case kFirstMove:
            return Wait(BattleBehaviourLocal::MakeStep<CoBcmdSelCommand>(), kFirstCommand);
        case kFirstCommand:
            // The side that does not defend acts. If side 0 defends, side 1 acts and the other
            // side is 0, since ^ 1 turns 1 into 0 and 0 into 1.
            order.actingSide = state.sides[0].defending ? 1 : 0;
            order.otherSide = order.actingSide ^ 1;
            // The step gets a pointer to the battle's own order, not a copy, so order must stay in
            // place while the step runs.
            return Wait(BattleBehaviourLocal::MakeStep<CoBtAnimDirection>(&order), kFirstAction);
        case kFirstAction:
            // Any code other than 0 ends the battle here, without a second round.
            endCode = EndCode;
            if (endCode != 0) {
                m_resume = kEnd;
                continue;
            }
            // The sides change places for the second action.
            order.otherSide ^= 1;
            // If side 1 acted first, otherSide has just gone from 0 to 1, so actingSide becomes 0.
            order.actingSide = order.otherSide ^ 1;
            // The flags turn with the order, so that the rule of kFirstCommand, the defending side
            // does not act, holds for the second round too.
            state.sides[0].defending ^= 1;
            state.sides[1].defending ^= 1;
            SetSlotControl(0, participants[0]);
            // ChosenOpponent is an index into participants, not a fighter number.
            SetSlotControl(1, participants[std::size_t(ChosenOpponent)]);
            return Wait(BattleBehaviourLocal::MakeStep<CoBcmdCmdPlateInit>(), kPlates);
        case kPlates:
            return Wait(BattleBehaviourLocal::MakeStep<CoBcmdSelCommand>(), kSecondCommand);
        case kSecondCommand:
            return Wait(BattleBehaviourLocal::MakeStep<CoBtAnimDirection>(&order), kSecondAction);
        case kSecondAction:
            // After the second action the battle ends whatever the code is; 0 is passed on as
            // well.
            endCode = EndCode;
            m_resume = kEnd;
            continue;
        case kEnd:
            return Wait(BattleBehaviourLocal::MakeStep<CoBattleEnd>(endCode, &order, participantCount), kResult);
        case kResult:
            // Taken over into the member before the clean-up resets the battle state.
            result = BattleResult;
            m_resume = kCleanUp;
            continue;
        case kCleanUp:
            // The loaders still running are waited for frame by frame, then the clean-up joins them.
            if (LoaderList::Instance().AnyRunning()) return true;
            CleanUp();
            return Finish();
        default:
            return Finish();
        }
    }
}

// ---- Sequences ----

bool BattleBehaviour::BsSetStatus(int slot, BST status, bool withMessage) {
    // The Battle:: is needed here and in the calls below: without it the name would find this
    // member and not the free function.
    return Battle::BsSetStatus(*this, slot, status, withMessage);
}

std::shared_ptr<QXFramework::Behaviour::Co> BattleBehaviour::BsSetStatusHandle(int slot, BST status,
                                                                               bool withMessage) {
    return Battle::BsSetStatusHandle(*this, slot, status, withMessage);
}

bool BattleBehaviour::BaZenitakeCom(GameWork::Param* thief, GameWork::Param* victim, int amount) {
    return Battle::BaZenitakeCom(*this, thief, victim, amount);
}

bool BattleBehaviour::BtClearBelong(int slot, int lossMask, bool withMessage) {
    return Battle::BtClearBelong(*this, slot, lossMask, withMessage);
}

bool BattleBehaviour::BtMsgNowMoney(int slot, int unused) { return Battle::BtMsgNowMoney(*this, slot, unused); }

bool BattleBehaviour::BtLostWeapon(int slot) { return Battle::BtLostWeapon(*this, slot); }

bool BattleBehaviour::BtHelpMessage(TextID text) { return Battle::BtHelpMessage(*this, text); }

// Starts the step without touching m_resume, unlike Wait, so the caller keeps its own place. The
// result is always true; the starters below work the same way.
bool BattleBehaviour::BtAnimDirection(PL_ODER* action) {
    GetCoroutines().Start(BattleBehaviourLocal::MakeStep<CoBtAnimDirection>(action));
    return true;
}

bool BattleBehaviour::BcmdCmdPlateInit() {
    GetCoroutines().Start(BattleBehaviourLocal::MakeStep<CoBcmdCmdPlateInit>());
    return true;
}

bool BattleBehaviour::BtInitBPlayer(int slot, bool fadeIn, bool waitLoad) {
    GetCoroutines().Start(BattleBehaviourLocal::MakeStep<CoBtInitBPlayer>(slot, fadeIn, waitLoad));
    return true;
}

bool BattleBehaviour::BtGetGoods(int slot, int goodsCode) {
    GetCoroutines().Start(BattleBehaviourLocal::MakeStep<CoBtGetGoods>(slot, goodsCode));
    return true;
}

bool BattleBehaviour::BtBttlReset(bool restoreView) {
    GetCoroutines().Start(BattleBehaviourLocal::MakeStep<CoBtBttlReset>(restoreView));
    return true;
}

// Returns the step it has started, so that the caller can follow it.
std::shared_ptr<QXFramework::Behaviour::Co> BattleBehaviour::ChkStatusRecover(int slot) {
    auto co = BattleBehaviourLocal::MakeStep<CoChkStatusRecover>(slot);
    GetCoroutines().Start(co);
    return co;
}

// The ReadId number is the key under which the loader is listed; IsReadDone polls by the same
// number.
void BattleBehaviour::StartRead(ReadId n, std::function<void()> read, std::function<void()> install) {
    LoaderList::Instance().Start(static_cast<int>(n), ReadThreadName(n), std::move(read), std::move(install));
}

bool BattleBehaviour::IsReadDone(ReadId n) { return LoaderList::Instance().Poll(static_cast<int>(n)); }

// The work lists are shared and not members of the battle, so they are emptied of anything an
// earlier scene left. shared_from_this needs an owning pointer, which is why this runs from SetUp
// and not from the constructor.
void BattleBehaviour::InitPresentation() {
    frameCallbacks.clear();
    TsWorks().clear();
    PcWorks().clear();
    SetDrawHooks(&BeginDrawHook, &EndDrawHook, shared_from_this());
    // The lambda captures nothing, so this static hook does not keep the battle alive.
    QXFramework::S3DObject::BattleLights = [](const QXFramework::S3DObject::Vector& at) { ApplyPointLights(at.data()); };
}

// A callback is listed at most once, so adding it twice still runs it once and a single removal is
// enough.
void BattleBehaviour::AddFrameCallback(FrameCallback callback) {
    if (std::find(frameCallbacks.begin(), frameCallbacks.end(), callback) == frameCallbacks.end())
        frameCallbacks.push_back(callback);
}

void BattleBehaviour::RemoveFrameCallback(FrameCallback callback) {
    auto it = std::find(frameCallbacks.begin(), frameCallbacks.end(), callback);
    // Removing a callback that is not listed does nothing; the order of the others is kept.
    if (it != frameCallbacks.end()) frameCallbacks.erase(it);
}

} // namespace Battle
