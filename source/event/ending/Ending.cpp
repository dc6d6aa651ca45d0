/*
 * Plays the closing ceremony of a game as a list of small steps: stage set-up, introduction of the
 * players, village money, three awards, the crowning and the clean-up. CoEndingMain adds an Ending
 * to the caller's Main and takes it away once its coroutines have run out. Ending::operator()
 * builds the list and walks it; a step that returns true has started something to wait for, and
 * one that returns false lets the next run at once. Steps hand results on through members such as
 * scores, order and king, so their order matters. The stage changes the battle speed, the camera's
 * near plane and the draw hooks, which must be put back when the ceremony is over. CoKingScene
 * plays the crowning on the same members.
 */
#include "event/ending/Ending.h"

#include "battle/flow/BattleDrawHooks.h"
#include "battle/present/BattleWorks.h"
#include "battle/present/ModelPrimitives.h"
#include "battle/rules/state/BattleSpeed.h"
#include "event/ending/EndingStage.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/CpuKeys.h"
#include "game/rules/Money.h"
#include "graphics/3d/AnimationLists.h"
#include "graphics/3d/AnimeModel.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/Camera.h"
#include "graphics/3d/ModelData.h"
#include "graphics/3d/PlayerModel.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/scene/NetIcon.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncWait.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace Event {

namespace EndingLocal {

using Self = QXFramework::Behaviour::Ptr;
using QXFramework::String_Arg;

constexpr int kMoneyDigits = 9;
constexpr int kDebtAllowed = 1;
constexpr unsigned kVillageMoneyFlags = 3, kAwardFlags = 3, kCongratulationFlags = 35;
constexpr int kFadeOutSceneFrames = 20;
// The stage's speed setting: fast mode with factor 3, so that a scene frame is 3 display frames;
// setting 1 turns the scaling off again.
constexpr std::int32_t kStageSpeed = 0x103, kNormalSpeed = 1;
constexpr int kCameraSceneFrames = 20;
constexpr std::uint32_t kNormalTimeUnit = 2;
constexpr int kClosingWait = 60, kClosingFlashLevel = 4, kClosingFlashFrames = 30;
constexpr float kFovDistance = 1000, kStageNear = 700;
constexpr int kHallMusic = 32; // BGM35

// Counts display frames down.
class CoWait : public QXFramework::Behaviour::Co {
public:
    explicit CoWait(int frames) : m_left(frames) {}
    bool operator()(QXFramework::Behaviour::Ptr) override {
        // Post-decrement: a wait of 2 returns true twice and finishes on the third call.
        if (m_left-- > 0) return true;
        m_resume = kFinished;
        return false;
    }

private:
    int m_left;
};
constexpr int kAwardVillages = 0, kAwardRaruzezs = 1, kAwardDeaths = 2;

// Runs the ceremony as a behaviour of the caller's Main until the ceremony's script has ended.
class CoEndingMain : public QXFramework::Behaviour::Co {
public:
    explicit CoEndingMain(bool endFlag) : m_endFlag(endFlag) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override {
        // The first call creates the ceremony, later ones watch it. Without a behaviour or a Main
        // the coroutine finishes at once and no ceremony is shown.
        if (m_resume == kStart) {
            m_main = self ? self->GetMain() : nullptr;
            if (!m_main) {
                m_resume = kFinished;
                return false;
            }
            m_ending = QXFramework::Behaviour::Create<Ending>(m_endFlag);
            // Started before this coroutine first looks at the ceremony's list of coroutines; an
            // empty list is what it takes for the end.
            m_ending->Start();
            m_main->AddBehaviour(m_ending);
            m_resume = 1;
            return true;
        }
        if (!m_ending->GetCoroutines().Empty()) return true;
        m_main->RemoveBehaviour(m_ending);
        m_ending.reset();
        m_resume = kFinished;
        return false;
    }

private:
    bool m_endFlag;
    std::shared_ptr<Ending> m_ending;
    QXFramework::Main* m_main = nullptr;
};

// Counts display frames down, then runs its continuation.
class CoWaitThen : public QXFramework::Behaviour::Co {
public:
    // Keeps the ceremony by reference, so it must not outlive it; WaitThen starts it among that
    // ceremony's own coroutines.
    CoWaitThen(Ending& ending, int frames, std::function<void(Ending&)> then)
        : m_ending(ending), m_left(frames), m_then(std::move(then)) {}
    bool operator()(QXFramework::Behaviour::Ptr) override {
        // With 0 frames the continuation runs on the first call. It runs within the same call that
        // ends the wait, before the next step of the ceremony.
        if (m_left-- > 0) return true;
        if (m_then) m_then(m_ending);
        m_resume = kFinished;
        return false;
    }

private:
    Ending& m_ending;
    int m_left;
    std::function<void(Ending&)> m_then;
};

constexpr int kHallModel = 289, kPedestalModel = 290, kConeModel = 291, kSecondConeModel = 292;
constexpr int kHostAnime = 73, kSideAnime = 74;
constexpr int kHallEntry = 0, kHostEntry = 1, kSideEntry = 2, kPedestalEntry = 3, kConeEntry = 4,
              kSecondConeEntry = 5, kFirstPlayerEntry = 6;
constexpr int kPoseGroup = 27;
constexpr int kHallPlaceOrigin = -1;
constexpr std::int32_t kHallPriority = 0x70001, kPedestalPriority = 0x70000, kConePriority = 0x60000,
                       kSecondConePriority = 0x30000;
constexpr float kPlayerScale = 0.75f, kConeScale = 1.25f, kConeDepth = 40, kPoseRise = 5;
// Sound effect numbers index the effect name list, which has gaps: 142 is SE168.
constexpr int kSpotlightSE = 142;
// The outline tweens run on by themselves and keep the figure's own light once they arrive.
constexpr int kOutlineRunsOn = 0x8000;

int StandAnime(int p) {
    // Player p owns the animation entries 4p + 2 to 4p + 5, filled in LoadModels. Standing is the
    // third of them and the pose the fourth: for player 1 that is 8 and 9 out of 6 to 9. Entries 0
    // and 1 belong to the host and the side figures.
    return 4 * p + 4;
}
int PoseAnime(int p) {
    return 4 * p + 5;
}

void Show(const std::shared_ptr<QXFramework::S3DObject>& object, bool on) {
    if (!object) return;
    // Changes the visible bit alone and keeps the object's other attributes. A null object is
    // skipped, which callers use for pedestals and figures that were not made.
    const std::uint32_t attr = object->GetAttr();
    object->SetAttr(on ? (attr | QXFramework::S3DObject::kVisible)
                       : (attr & ~QXFramework::S3DObject::kVisible));
}

// The hall's flat pieces (pedestals, light cones) draw without the two depth states.
void ClearRenderBit(const std::shared_ptr<QXFramework::S3DObject>& object) {
    if (object) object->SetRenderBit(false);
}

void Scale(const std::shared_ptr<QXFramework::S3DObject>& object, float scale) {
    if (!object || !object->GetModel()) return;
    object->GetModel()->coordinate[0].scale = {scale, scale, scale, 1};
    object->GetModel()->matrixDirty = 1;
}

// A player's figure from the behaviour's model list, made as that character's model so that its
// poses are found by animation group (a plain animated model would play the group's number as an
// animation of its own).
std::shared_ptr<QXFramework::S3DObject> MakeFigure(const QXFramework::Behaviour& behaviour, int entry,
                                                   const Battle::Vector4& position,
                                                   const Battle::Vector4& rotation) {
    const auto& models = behaviour.GetModels();
    // An entry outside the model list gives null instead of a figure, and the callers test for it.
    if (entry < 0 || static_cast<std::size_t>(entry) >= models.size()) return nullptr;
    auto model = QX3D::PlayerModel::Create(
        std::dynamic_pointer_cast<QX3D::AnimeModelData>(models[static_cast<std::size_t>(entry)]), 0);
    if (!model) return nullptr;
    // The pose group points at the character's ending poses wherever its file keeps them (the doll
    // has them after the animations of its battle motions, which leave the group empty).
    const QX3D::AnimationRange poses = QX3D::PlayerEndingPoses(model->GetCharacter());
    // The group's count and start are written into this model, so each figure finds the poses of
    // its own character under the same group number.
    model->counts[static_cast<std::size_t>(kPoseGroup)] = poses.count;
    model->starts[static_cast<std::size_t>(kPoseGroup)] = poses.first;
    model->coordinate[0].position = position;
    model->coordinate[0].rotation = rotation;
    model->matrixDirty = 1;
    auto object = QXFramework::S3DObject::Create(std::move(model));
    object->AssignSharedOrDefault(nullptr);
    return object;
}

// Hands out the root position for writing and marks the matrix as changed beforehand, since the
// caller writes through the pointer afterwards. Null means there is no object or no model.
std::array<float, 4>* PositionOf(const std::shared_ptr<QXFramework::S3DObject>& object) {
    if (!object || !object->GetModel()) return nullptr;
    object->GetModel()->matrixDirty = 1;
    return &object->GetModel()->coordinate[0].position;
}

} // namespace EndingLocal

void Ending::EndingMain(const std::shared_ptr<QXFramework::Behaviour>& behaviour, bool endFlag) {
    if (!behaviour) return;
    // The ceremony then runs as a coroutine of the given behaviour; endFlag travels with it and
    // later helps to choose the set of lines.
    behaviour->GetCoroutines().Start(Game::GameBehaviour::MakeCo<EndingLocal::CoEndingMain>(endFlag));
}

// The frame hook is only wrapped here. StageSetUp registers it with Main, and StageEnd or the
// destructor takes it out again.
Ending::Ending(bool endFlag)
    : endFlag(endFlag), m_frameUpdate([](QXFramework::Main& main) { Battle::BattleExecHook(main); }, 0) {}

Ending::~Ending() {
    Battle::EndingSceneFlag = false;
    // A game left during the ceremony gets its camera and speed back all the same: the next game
    // of the process starts from them.
    RestoreStage();
    // A Main that goes away with the ceremony still standing has let go of it first: its hooks go
    // with it.
    if (m_hookedMain && GetMain() == m_hookedMain) m_hookedMain->GetExecHooks().Remove(m_frameUpdate);
}

// Called by StageEnd and again by the destructor. The two flags make the second call do nothing,
// and they also cover a ceremony that ended before its stage was set up. The near plane has its
// own flag because there may have been no camera to save it from.
void Ending::RestoreStage() {
    if (nearSaved) {
        if (const std::shared_ptr<QX3D::Camera>& camera = Battle::GetBattleCamera().camera)
            camera->SetNear(savedNear);
        nearSaved = false;
    }
    if (!m_stageSet) return;
    m_stageSet = false;
    Battle::SetBattleSpeed(EndingLocal::kNormalSpeed);
    QX3D::AnimeModel::SetTimeUnit(EndingLocal::kNormalTimeUnit);
}

bool Ending::Wait(int frames) {
    // Returning false for an empty wait lets the step list go straight on instead of starting a
    // coroutine.
    if (frames <= 0) return false;
    return StartCo(MakeCo<EndingLocal::CoWait>(frames));
}

bool Ending::WaitThen(int frames, std::function<void(Ending&)> then) {
    // Has no shortcut for 0 frames, unlike Wait, because the continuation has to run in any case.
    return StartCo(MakeCo<EndingLocal::CoWaitThen>(*this, frames, std::move(then)));
}

bool Ending::WaitScene(int frames) {
    // Converts scene frames to display frames at the speed in force: at the stage's factor 3, 20
    // scene frames wait 60 display frames.
    return Wait(Battle::SpeedScale(frames));
}

void Ending::AddIntroduction() {
    using EndingStage::kLineStep;
    // The lambdas run long after this method has returned, so loop counters are captured by value
    // and everything else is read through the ceremony at the time of the step.
    m_steps.push_back([](Ending&, const EndingLocal::Self&) {
        QXFramework::PlayBGM(EndingLocal::kHallMusic, 0);
        return false;
    });
    m_steps.push_back([](Ending& e, const EndingLocal::Self&) { return e.WaitScene(EndingLocal::kCameraSceneFrames); });
    for (int i = 0; i < m_playerCount; ++i) {
        m_steps.push_back([](Ending& e, const EndingLocal::Self&) {
            // Camera tweens are given plain scene frames, while waits, fades and flashes in this
            // file go through SpeedScale. Mixing the two up would make the camera and the wait
            // drift apart.
            Battle::StartCameraTween(nullptr, e.linePreset, EndingLocal::kCameraSceneFrames, false);
            return e.WaitScene(EndingLocal::kCameraSceneFrames);
        });
        m_steps.push_back([i](Ending& e, const EndingLocal::Self&) { return e.SpotLight(i, true); });
        m_steps.push_back([](Ending& e, const EndingLocal::Self&) { return e.WaitScene(EndingLocal::kCameraSceneFrames); });
        m_steps.push_back([i](Ending& e, const EndingLocal::Self&) {
            // Switching the light off returns false, so the camera leaves for the next player
            // without a pause.
            const bool started = e.SpotLight(i, false);
            // Aims at the next player.
            e.linePreset.lookAt[0] -= kLineStep;
            return started;
        });
    }
    m_steps.push_back([](Ending& e, const EndingLocal::Self&) {
        Battle::StartCameraTween(nullptr, e.overviewPreset, EndingLocal::kCameraSceneFrames, false);
        return e.WaitScene(EndingLocal::kCameraSceneFrames);
    });
    m_steps.push_back([](Ending& e, const EndingLocal::Self&) {
        // Undoes the shifts of the loop: four players moved the aim by four line steps, and four
        // are added back. Zoom depends on this, as it measures its own shift from player 0.
        e.linePreset.lookAt[0] += kLineStep * float(e.m_playerCount);
        return false;
    });
}

void Ending::SetHooks(const EndingLocal::Self& self) {
    // A second call must not save the ceremony's own hooks as the ones to put back.
    if (m_hooksSet) return;
    m_savedHook0 = DrawHook0;
    m_savedHook1 = DrawHook1;
    // For the length of the ceremony the first draw hook is empty and the second updates the
    // computer players' keys. RestoreHooks ends this in the last step of the list.
    SetDrawHooks(
        nullptr, [](EndingLocal::Self) { Game::CpuKeyUpdate(); }, self);
    m_hooksSet = true;
}

void Ending::RestoreHooks() {
    if (!m_hooksSet) return;
    SetDrawHooks(m_savedHook0.function, m_savedHook1.function, m_savedHook1.owner);
    m_savedHook0 = {};
    m_savedHook1 = {};
    m_hooksSet = false;
}

bool Ending::Say(TextID id, unsigned flags, const TextArgs& args) {
    return MessageWait(id, flags, args);
}

void Ending::Rank() {
    // Ranks whatever scores currently holds, so a step must fill scores first. The first place of
    // order is then the winner, or the king after the crowning scores.
    order = EndingRules::RankOrder(scores, m_playerCount);
}

void Ending::AddAward(int award) {
    // The lambdas below copy the award's lines. The award number selects both these lines and the
    // way of counting in the first step.
    const EndingRules::AwardLines& lines = m_lines->awards[static_cast<std::size_t>(award)];
    // The scores, the winner and the bonus, paid before the award's first line.
    m_steps.push_back([award](Ending& e, const EndingLocal::Self&) {
        const GameWork::WorldRecord& world = GameWork::World();
        switch (award) {
        case EndingLocal::kAwardVillages:
            e.scores = EndingRules::VillageCounts(world, e.m_playerCount);
            break;
        case EndingLocal::kAwardRaruzezs:
            e.scores = EndingRules::RaruzezCounts(e.m_playerCount);
            break;
        default:
            e.scores = EndingRules::DeathCounts(e.m_playerCount);
            break;
        }
        // The deaths award is the one that may go to nobody. The -1 in order[0] tells the later
        // steps of this award to use the other line or to pass; the other two awards are ranked
        // even when every score is 0.
        if (award == EndingLocal::kAwardDeaths && EndingRules::NobodyScored(e.scores)) {
            e.order = {-1, -1, -1, -1};
            return false;
        }
        e.Rank();
        const int winner = e.order[0];
        GameWork::PlayerParam& player = GameWork::GetPlayerParam(winner);
        // Held in 64 bits so that the sum below cannot wrap before it is clamped: 2,000,000,000
        // plus 200,000,000 ends at 2,147,483,647.
        const std::int64_t bonus =
            EndingRules::AwardBonus(e.scores[static_cast<std::size_t>(winner)], world.turn.week);
        // A plain addition, past nine digits too; only the int's own range bounds it.
        player.p.money = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{player.p.money} + bonus,
                                                                   std::numeric_limits<int>::min(),
                                                                   std::numeric_limits<int>::max()));
        // Name and bonus are kept in members because the steps that show them run in later frames.
        e.winnerName = player.p.name;
        e.bonusText = std::to_string(bonus);
        return false;
    });
    m_steps.push_back([lines](Ending& e, const EndingLocal::Self&) {
        if (e.order[0] < 0) return e.Say(lines.intro, EndingLocal::kAwardFlags);
        return e.Say(lines.intro, EndingLocal::kAwardFlags, {EndingLocal::String_Arg(e.winnerName)});
    });
    m_steps.push_back([lines](Ending& e, const EndingLocal::Self&) {
        // The same step serves both outcomes: with a winner the line takes the name, with nobody
        // it takes no argument.
        if (e.order[0] < 0) return e.Say(lines.nobody, EndingLocal::kAwardFlags);
        return e.Say(lines.winner, EndingLocal::kAwardFlags, {EndingLocal::String_Arg(e.winnerName)});
    });
    // The rest belongs to a winner; with nobody the steps pass at once.
    m_steps.push_back(
        [](Ending& e, const EndingLocal::Self&) { return e.order[0] >= 0 && e.SpotLight(e.order[0], true); });
    // The test on the left short-circuits, so with nobody neither the camera nor the light is
    // touched, and the false result moves the list on in the same call.
    m_steps.push_back([](Ending& e, const EndingLocal::Self&) { return e.order[0] >= 0 && e.Zoom(e.order[0], false); });
    m_steps.push_back([lines](Ending& e, const EndingLocal::Self&) {
        if (e.order[0] < 0) return false;
        // Voice and message start in the same step, so the line is on screen while it is spoken.
        QXFramework::PlayVoiceByKey(lines.voiceKey1, lines.voiceKey2, e.m_lines->voiceGroup);
        return e.Say(lines.congratulation, EndingLocal::kCongratulationFlags);
    });
    m_steps.push_back([lines](Ending& e, const EndingLocal::Self&) {
        return e.order[0] >= 0 && e.Say(lines.bonus, EndingLocal::kAwardFlags, {EndingLocal::String_Arg(e.bonusText)});
    });
    // Undoes the spotlight before the camera goes back, in reverse order of the two steps that
    // opened the winner's part. Both need the winner still in order, which the next award
    // overwrites.
    m_steps.push_back(
        [](Ending& e, const EndingLocal::Self&) { return e.order[0] >= 0 && e.SpotLight(e.order[0], false); });
    m_steps.push_back([](Ending& e, const EndingLocal::Self&) { return e.order[0] >= 0 && e.Zoom(e.order[0], true); });
}

void Ending::BuildSteps() {
    // Building only queues the work. m_playerCount and m_lines must be set before, since the loops
    // here run over them; money, scores and names are read when a step runs.
    m_steps.clear();
    m_steps.push_back([](Ending& e, const EndingLocal::Self&) { return e.StageSetUp(); });
    AddIntroduction();
    m_steps.push_back([](Ending& e, const EndingLocal::Self&) {
        // Collected once for all players, so that the amount a player is told and the amount paid
        // in the following step are the same.
        e.villageMoney = EndingRules::CollectVillageMoney(GameWork::World());
        return false;
    });
    for (const EndingRules::VoiceLine& line : m_lines->opening) {
        m_steps.push_back([line](Ending& e, const EndingLocal::Self&) {
            // A negative first key marks a line without a voice; its text is shown all the same.
            if (line.key1 >= 0) QXFramework::PlayVoiceByKey(line.key1, line.key2, e.m_lines->voiceGroup);
            return e.Say(line.text, line.flags);
        });
    }
    for (int i = 0; i < m_playerCount; ++i) {
        m_steps.push_back([i](Ending& e, const EndingLocal::Self&) {
            const GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
            return e.Say(e.m_lines->villageMoney, EndingLocal::kVillageMoneyFlags,
                         {EndingLocal::String_Arg(player.p.name),
                          EndingLocal::String_Arg::FromNumber(e.villageMoney[static_cast<std::size_t>(i)])});
        });
        // Added once the line is acknowledged; a player in debt stays within the nine digits.
        m_steps.push_back([i](Ending& e, const EndingLocal::Self&) {
            // The payment is a step of its own after the message, so the money changes when the
            // line has been closed and not while it is being read.
            Game::AddCapped(GameWork::GetPlayerParam(i).p.money, e.villageMoney[static_cast<std::size_t>(i)],
                            EndingLocal::kMoneyDigits, EndingLocal::kDebtAllowed);
            return false;
        });
    }
    m_steps.push_back(
        [](Ending& e, const EndingLocal::Self&) { return e.Say(e.m_lines->announce, e.m_lines->announceFlags); });
    // All three awards pay out before the crowning scores are computed further down, so the
    // ranking for the king is made after the last bonus.
    AddAward(EndingLocal::kAwardVillages);
    AddAward(EndingLocal::kAwardRaruzezs);
    AddAward(EndingLocal::kAwardDeaths);
    for (int c = 0; c < m_lines->closingCount; ++c) {
        const EndingRules::VoiceLine line = m_lines->closing[static_cast<std::size_t>(c)];
        m_steps.push_back([line](Ending& e, const EndingLocal::Self&) {
            if (line.key1 >= 0) QXFramework::PlayVoiceByKey(line.key1, line.key2, e.m_lines->voiceGroup);
            return e.Say(line.text, line.flags);
        });
    }
    m_steps.push_back([](Ending&, const EndingLocal::Self&) {
        // Ends the shared input that StageSetUp began, after the last message and before the
        // machines wait for one another.
        Game::EndSharedInput();
        return false;
    });
    // Online, every machine waits here before the crowning.
    m_steps.push_back([](Ending&, const EndingLocal::Self& self) { return net::SyncWait(net::AsOnline(self)); });
    m_steps.push_back([](Ending& e, const EndingLocal::Self&) {
        QX2D::NetIcon::Current().CloseTurnIcon();
        return e.StageFadeOut();
    });
    m_steps.push_back([](Ending& e, const EndingLocal::Self&) {
        e.scores = EndingRules::CrowningScores(e.m_playerCount);
        e.Rank();
        // Must be set before KingScene starts, because the scene uses it to choose the figure, its
        // animation entries and its offsets.
        e.king = e.order[0];
        return e.KingScene();
    });
    m_steps.push_back([](Ending& e, const EndingLocal::Self&) { return e.StageEnd(); });
    m_steps.push_back([](Ending& e, const EndingLocal::Self&) {
        // Comes after StageEnd, so the ceremony's draw hooks stay in place through the closing
        // wait as well.
        e.RestoreHooks();
        Battle::EndingSceneFlag = false;
        return false;
    });
}

bool Ending::operator()(QXFramework::Behaviour::Ptr self) {
    // The first call prepares everything and then falls into the loop, so the first steps already
    // run in that call.
    if (m_resume == kStart) {
        Battle::EndingSceneFlag = true;
        SetHooks(self);
        m_playerCount = GameWork::GetPlayerCount();
        // The per-player arrays are indexed with this count, so it is capped here once and the
        // loops elsewhere need no check of their own.
        if (m_playerCount > EndingRules::kMaxPlayers) m_playerCount = EndingRules::kMaxPlayers;
        const GameWork::WorldRecord& world = GameWork::World();
        for (int i = 0; i < m_playerCount; ++i)
            characters[static_cast<std::size_t>(i)] = static_cast<int>(GameWork::GetPlayerParam(i).p.type);
        // A pointer to the chosen lines is kept, so they have to stay in place until the last step
        // has run.
        m_lines = &EndingRules::Lines(EndingRules::UsesLinesB(world.turn.map_size, endFlag));
        BuildSteps();
        m_next = 0;
        m_resume = 1;
    }
    while (m_next < m_steps.size()) {
        // The index moves on before the step runs, so the call after a wait continues with the
        // following step. The step is a reference into m_steps, which therefore must not change
        // while one is running.
        const Step& step = m_steps[m_next++];
        if (step(*this, self)) return true;
    }
    m_resume = kFinished;
    return false;
}

// ---- The stage ----

bool Ending::StageSetUp() {
    const EndingLocal::Self self = shared_from_this();
    if (QXFramework::Main* main = GetMain()) {
        main->GetExecHooks().Add(m_frameUpdate);
        // Remembered so that the hook is taken out of the very Main it was added to.
        m_hookedMain = main;
    }
    overviewPreset = EndingStage::OverviewPreset();
    linePreset = EndingStage::LinePreset(m_playerCount);
    finalPreset = EndingStage::FinalPreset();
    Game::BeginSharedInput();
    Battle::ResetBattleEffects(self);
    if (const std::shared_ptr<QX3D::Camera>& camera = Battle::GetBattleCamera().camera) {
        camera->SetFovForDistance(EndingLocal::kFovDistance);
        // The old near plane is saved before it is replaced. Without a camera nothing is saved,
        // and RestoreStage then leaves the near plane alone.
        savedNear = camera->nearZ;
        nearSaved = true;
        camera->SetNear(EndingLocal::kStageNear);
    }
    // Models have to be loaded before PlaceModels, which refers to them by their entry number.
    LoadModels();
    // A tween of 0 frames puts the camera in place at once, so no movement is seen when the
    // picture fades in.
    Battle::StartCameraTween(nullptr, overviewPreset, 0, false);
    PlaceModels();
    // Set before the flash and the fade below, whose lengths are scaled by it; earlier they would
    // be computed at the old speed.
    Battle::SetBattleSpeed(EndingLocal::kStageSpeed);
    m_stageSet = true;
    // Goes from 0 to -128 on each channel within one scene frame, at the pedestals' priority. The
    // crowning scene sets a flash of 0 at the same priority.
    FlashSet({{0, 0, 0}, {-128, -128, -128}, EndingLocal::kPedestalPriority, Battle::SpeedScale(1)});
    lightVector = {512, 512, 512};
    lightColour = {255, 255, 255};
    ApplyLight();
    FadeIn(Battle::SpeedScale(EndingLocal::kCameraSceneFrames));
    return WaitScene(EndingLocal::kCameraSceneFrames);
}

void Ending::ApplyLight() {
    Battle::StartLightTween(nullptr, lightVector, nullptr, lightColour, 0);
}

void Ending::LoadModels() {
    // The entry numbers are the contract between loading and placing: Place picks a model by them,
    // and from kFirstPlayerEntry on it builds a player's figure, so player 2 has entry 8.
    Battle::PutModelEntry(*this, EndingLocal::kHallEntry, QX3D::ModelData::Load(EndingLocal::kHallModel));
    Battle::PutModelEntry(*this, EndingLocal::kHostEntry, QX3D::AnimeModelData::Load(EndingLocal::kHostAnime));
    Battle::PutModelEntry(*this, EndingLocal::kSideEntry, QX3D::AnimeModelData::Load(EndingLocal::kSideAnime));
    Battle::PutModelEntry(*this, EndingLocal::kPedestalEntry, QX3D::ModelData::Load(EndingLocal::kPedestalModel));
    Battle::PutModelEntry(*this, EndingLocal::kConeEntry, QX3D::ModelData::Load(EndingLocal::kConeModel));
    Battle::PutModelEntry(*this, EndingLocal::kSecondConeEntry, QX3D::ModelData::Load(EndingLocal::kSecondConeModel));
    // Entry 0 is the one the host plays and entry 1 the one the side figures play, hence the
    // players' entries start at 2.
    Battle::SetAnimeEntry(0, 0, 0);
    Battle::SetAnimeEntry(1, 0, 0);
    for (int i = 0; i < m_playerCount; ++i) {
        Battle::PutModelEntry(*this, static_cast<std::size_t>(EndingLocal::kFirstPlayerEntry + i),
                              QX3D::PlayerModel::LoadData(characters[static_cast<std::size_t>(i)]));
        // Four consecutive entries per player point at poses 0 to 3 of the pose group: player 1
        // fills 6 to 9. StandAnime, PoseAnime and the crowning scene compute their numbers from
        // this layout.
        for (int k = 0; k < 4; ++k)
            Battle::SetAnimeEntry(4 * i + 2 + k, EndingLocal::kPoseGroup, k);
    }
}

Ending::Object3D Ending::Place(int entry, int placement, std::int32_t priority, float yOffset) {
    // A placement below 0 is the origin with no rotation (the hall).
    const EndingStage::Placement place = placement < 0
                                             ? EndingStage::Placement{{0, 0, 0}, {0, 0, 0}}
                                             : EndingStage::Placements()[static_cast<std::size_t>(placement)];
    // The offset is added to y alone; the crowning scene uses it to fit the king's height to his
    // character.
    const Battle::Vector4 position{place.position[0], place.position[1] + yOffset, place.position[2], 1};
    const Battle::Vector4 rotation{place.rotation[0], place.rotation[1], place.rotation[2], 1};
    Object3D object = entry >= EndingLocal::kFirstPlayerEntry
                          ? EndingLocal::MakeFigure(*this, entry, position, rotation)
                          : Battle::CreateModelObject(shared_from_this(), entry, position, rotation, nullptr);
    // Priority 0 skips this registration with Main; the host, the side figures and the players are
    // placed that way, while the hall, pedestals and cones pass a priority.
    if (object && priority != 0)
        if (QXFramework::Main* main = GetMain()) main->AddObject3D(object, FindFreeModelId(), priority);
    return object;
}

void Ending::PlaceModels() {
    const EndingLocal::Self self = shared_from_this();
    hall = Place(EndingLocal::kHallEntry, EndingLocal::kHallPlaceOrigin, EndingLocal::kHallPriority);
    // The bound is inclusive, which gives one pedestal more than there are side figures. The slot
    // number serves as the placement number too.
    for (int slot = 0; slot <= EndingStage::kSideFigureCount; ++slot)
        pedestals[static_cast<std::size_t>(slot)] = Place(EndingLocal::kPedestalEntry, slot, EndingLocal::kPedestalPriority);
    // For player counts without pedestals these slots stay null, and the code that shows, hides or
    // clears them accepts that.
    if (EndingStage::PlayersHavePedestals(m_playerCount))
        for (int i = 0; i < m_playerCount; ++i)
            pedestals[static_cast<std::size_t>(EndingStage::kFirstPlayerPedestal + i)] =
                Place(EndingLocal::kPedestalEntry, EndingStage::PlayerPlacement(i, m_playerCount), EndingLocal::kPedestalPriority);
    for (const Object3D& pedestal : pedestals)
        EndingLocal::ClearRenderBit(pedestal);
    host = Place(EndingLocal::kHostEntry, EndingStage::kHostPlace, 0);
    if (host) {
        Battle::PlayModelAnime(self, host, 0, 1);
        // The host and the side figures are made ready here but stay hidden until the crowning
        // scene shows them.
        EndingLocal::Show(host, false);
    }
    for (int f = 0; f < EndingStage::kSideFigureCount; ++f) {
        Object3D& figure = sideFigures[static_cast<std::size_t>(f)];
        figure = Place(EndingLocal::kSideEntry, EndingStage::kFirstSidePlace + f, 0);
        if (!figure) continue;
        Battle::PlayModelAnime(self, figure, 1, 0);
        EndingLocal::Show(figure, false);
    }
    for (int i = 0; i < m_playerCount; ++i) {
        Object3D& figure = playerModels[static_cast<std::size_t>(i)];
        figure = Place(EndingLocal::kFirstPlayerEntry + i, EndingStage::PlayerPlacement(i, m_playerCount), 0);
        if (!figure) continue;
        Battle::PlayModelAnime(self, figure, EndingLocal::StandAnime(i), 1);
        EndingLocal::Scale(figure, EndingLocal::kPlayerScale);
    }
}

bool Ending::SpotLight(int player, bool on) {
    const EndingLocal::Self self = shared_from_this();
    // The light-on part copies this pointer into its continuation, so the figure stays alive until
    // the wait is over.
    const Object3D model = playerModels[static_cast<std::size_t>(player)];
    const Object3D pedestal = pedestals[static_cast<std::size_t>(EndingStage::kFirstPlayerPedestal + player)];
    // The same depth is added when the light goes on and taken away when it goes off. The two
    // halves must be called in pairs for one player, or the figure creeps along the stage.
    const float depth = float(EndingStage::DepthOffset(characters[static_cast<std::size_t>(player)]));
    const int frames = Battle::SpeedScale(EndingLocal::kCameraSceneFrames);
    if (on) {
        // The pedestal is hidden while the two light cones stand in its place.
        EndingLocal::Show(pedestal, false);
        const int placement = EndingStage::PlayerPlacement(player, m_playerCount);
        coneA = Place(EndingLocal::kConeEntry, placement, EndingLocal::kConePriority);
        coneB = Place(EndingLocal::kSecondConeEntry, placement, EndingLocal::kSecondConePriority);
        // Moves the second cone 40 units in z away from the first, which stands at the same
        // placement.
        if (auto* position = EndingLocal::PositionOf(coneB)) (*position)[2] += EndingLocal::kConeDepth;
        EndingLocal::Scale(coneA, EndingLocal::kConeScale);
        EndingLocal::Scale(coneB, EndingLocal::kConeScale);
        EndingLocal::ClearRenderBit(coneA);
        EndingLocal::ClearRenderBit(coneB);
        if (model)
            Battle::AddOlWork(model, {0, 0, 0, 0, 0, 0}, {0, 1000, -1000, 255, 255, 255}, frames | EndingLocal::kOutlineRunsOn);
        if (coneB)
            Battle::AddOlWork(coneB, {0, 0, 0, 0, 0, 0}, {0, 1000, -1000, 255, 255, 255}, frames | EndingLocal::kOutlineRunsOn);
        QXFramework::PlaySE(EndingLocal::kSpotlightSE);
        // The figure steps into its pose after the light has had its time to grow. The wait also
        // makes sure that this has happened before a later step switches the light off.
        return WaitThen(frames, [player, model, depth](Ending& e) {
            if (auto* position = EndingLocal::PositionOf(model)) {
                (*position)[2] += depth;
                SetModelSwitch(model, true);
                (*position)[1] -= EndingLocal::kPoseRise;
                Battle::PlayModelAnime(e.shared_from_this(), model, EndingLocal::PoseAnime(player), 0);
            }
        });
    }
    EndingLocal::Show(pedestal, true);
    // Fades the three colour values back to 0 and keeps the other three. Nothing waits for this
    // tween, so it has to run on by itself.
    if (model)
        Battle::AddOlWork(model, {0, 1000, -1000, 255, 255, 255}, {0, 1000, -1000, 0, 0, 0}, frames | EndingLocal::kOutlineRunsOn);
    // The cones are taken out of the scene before the references are dropped; the next spotlight
    // makes new ones.
    Battle::RemoveSceneObject(self, coneA);
    Battle::RemoveSceneObject(self, coneB);
    coneA.reset();
    coneB.reset();
    SetModelSwitch(model, false);
    // Exact reverse of the continuation above: depth and rise are undone and the standing
    // animation returns.
    if (auto* position = EndingLocal::PositionOf(model)) {
        (*position)[2] -= depth;
        (*position)[1] += EndingLocal::kPoseRise;
        Battle::PlayModelAnime(self, model, EndingLocal::StandAnime(player), 6);
    }
    return false;
}

bool Ending::Zoom(int player, bool out) {
    if (out) {
        Battle::StartCameraTween(nullptr, overviewPreset, EndingLocal::kCameraSceneFrames, false);
        return WaitScene(EndingLocal::kCameraSceneFrames);
    }
    // The line preset is shifted onto the player for the tween and put back at once.
    const float shift = EndingStage::kLineStep * float(player);
    // For player 2 the aim moves by two line steps. This is right only while the preset itself
    // aims at player 0, as the introduction leaves it.
    linePreset.lookAt[0] -= shift;
    Battle::StartCameraTween(nullptr, linePreset, EndingLocal::kCameraSceneFrames, false);
    linePreset.lookAt[0] += shift;
    return WaitScene(EndingLocal::kCameraSceneFrames);
}

bool Ending::StageFadeOut() {
    return FadeOut(Battle::SpeedScale(EndingLocal::kFadeOutSceneFrames));
}

// The new king's scene, after the ceremony's fade-out: the king rises on the pedestal behind the
// hall, walks up to the throne between the side figures and is crowned in a white flash.
class CoKingScene : public QXFramework::Behaviour::Co {
public:
    explicit CoKingScene(Ending& ending) : e(ending) {}

    bool operator()(QXFramework::Behaviour::Ptr) override {
        // The loop lets a state pass to the next within the same call by continue; states that
        // have to wait leave through Next.
        for (;;) {
            switch (m_resume) {
            case kStart:
                SetUp();
                return Next(1, EndingLocal::kCameraSceneFrames);
            case 1:
                QXFramework::PlayBGM(kKingMusic, 1);
                return Next(2, kEntranceSceneFrames);
            case 2:
                EndingLocal::Show(m_king, true);
                // From here the king and his pedestal move by their velocity alone for 100 scene
                // frames, until state 4 takes over the steering.
                SetVelocity(0, EndingStage::KingWalk::kForward);
                return Next(3, kEntranceSceneFrames);
            case 3:
                // The camera follows the king as seen past a side figure, so both must exist;
                // otherwise it stays where it is and the scene goes on.
                if (auto* king = EndingLocal::PositionOf(m_king); king && e.sideFigures[5]) {
                    static constexpr float kLookOffset[3] = {0, -100, 0};
                    static constexpr float kEyeOffset[3] = {1500, -300, 0};
                    Battle::SetCameraFollow(king->data(), kLookOffset, EndingLocal::PositionOf(e.sideFigures[5])->data(),
                                            kEyeOffset);
                }
                m_resume = 4;
                continue;
            case 4: {
                // One step of the walk a scene frame; without a figure there is nothing to walk.
                auto* king = EndingLocal::PositionOf(m_king);
                // A missing king counts as arrived, so the scene still reaches its end and the
                // ceremony is not left hanging.
                if (!king || e.walk.GetPhase() == EndingStage::KingWalk::kArrived) {
                    SetVelocity(0, 0);
                    m_resume = 5;
                    continue;
                }
                // The walk decides from the king's current y and z and returns true when the
                // camera has to turn. The near plane then comes in from 700 to 100; RestoreStage
                // later puts back the value saved at set-up.
                if (e.walk.Step((*king)[1], (*king)[2])) {
                    const Battle::CameraOrbit start = EndingStage::WalkStartPreset();
                    Battle::StartCameraTween(&start, e.finalPreset, kTurnSceneFrames, false);
                    if (const auto& camera = Battle::GetBattleCamera().camera) camera->SetNear(kWalkNear);
                }
                SetVelocity(e.walk.velocityY, e.walk.velocityZ);
                // Returns to the same state after one scene frame, three display frames at the
                // stage's speed, so the velocity is renewed at that pace.
                return Next(4, 1);
            }
            case 5:
                // The host moves by 4.5 a scene frame for 10 scene frames, about 45 units, and
                // state 7 sends him the same way back. Changing one of the two without the other
                // leaves him displaced.
                HostVelocity(kHostRise);
                return Next(6, kHostSceneFrames);
            case 6:
                HostVelocity(0);
                if (e.host) Battle::PlayModelAnime(e.shared_from_this(), e.host, 0, 6);
                return Next(7, kHostWaitSceneFrames);
            case 7:
                HostVelocity(-kHostRise);
                if (m_king) Battle::PlayModelAnime(e.shared_from_this(), m_king, 4 * e.king + 3, 6);
                // Over the next 10 scene frames this carries the king and his pedestal about 180
                // units towards negative y, while the host returns.
                SetVelocity(kKingRise, 0);
                return Next(8, kHostSceneFrames);
            case 8:
                HostVelocity(0);
                SetVelocity(0, 0);
                Ending::SetModelSwitch(m_king, true);
                // Pose and depth offset as in SpotLight, but with the offset subtracted. The test
                // also protects the lookup by king, since without a king there is no figure.
                if (auto* king = EndingLocal::PositionOf(m_king)) {
                    Battle::PlayModelAnime(e.shared_from_this(), m_king, 4 * e.king + 5, 0);
                    (*king)[2] -=
                        float(EndingStage::DepthOffset(e.characters[static_cast<std::size_t>(e.king)]));
                }
                QXFramework::PlaySE(EndingLocal::kSpotlightSE);
                return Next(9, kPoseSceneFrames);
            case 9:
                // The overview preset is reused as the start of this last tween, so its former
                // value is gone; no zoom back to the overview may follow.
                e.overviewPreset = e.finalPreset;
                e.finalPreset.distance = kFinalDistance;
                Battle::StartCameraTween(&e.overviewPreset, e.finalPreset, kRiseSceneFrames, false);
                e.FlashSet(
                    {{0, 0, 0}, {255, 255, 255}, kWhiteFlashLevel, Battle::SpeedScale(kWhiteSceneFrames)});
                // The scene waits for the 120 scene frames of the white, not for the 280 of the
                // camera, so StageEnd begins while the picture is white.
                return Next(10, kWhiteSceneFrames);
            default:
                e.finished = true;
                m_resume = kFinished;
                return false;
            }
        }
    }

private:
    static constexpr int kKingMusic = 39; // BGM42
    static constexpr int kEntranceSceneFrames = 100, kTurnSceneFrames = 140, kHostSceneFrames = 10,
                         kHostWaitSceneFrames = 20, kPoseSceneFrames = 40, kRiseSceneFrames = 280,
                         kWhiteSceneFrames = 120, kWhiteFlashLevel = 4, kMusicFadeSceneFrames = 60;
    static constexpr float kWalkNear = 100, kHostRise = 4.5f, kKingRise = -18, kFinalDistance = 5000;

    // Waits n scene frames, then goes on at step next.
    bool Next(int next, int sceneFrames) {
        m_resume = next;
        // The resume point is set first. The result is true even if Wait started nothing, because
        // false would tell the caller that the scene is over.
        return e.Wait(Battle::SpeedScale(sceneFrames)) || true;
    }
    // Velocities are per scene frame; the figures move per display frame.
    void SetVelocity(float y, float z) {
        // The king and the pedestal under him get the same velocity so that they stay together. At
        // factor 3, -18 a scene frame becomes -6 a display frame.
        for (const Ending::Object3D& object : {m_king, e.pedestals[EndingStage::kKingPedestal]}) {
            if (!object) continue;
            object->velocity[1] = Battle::SpeedDivide(y);
            object->velocity[2] = Battle::SpeedDivide(z);
        }
    }
    void HostVelocity(float y) {
        if (e.host) e.host->velocity[1] = Battle::SpeedDivide(y);
    }
    void SetUp() {
        const auto self = e.shared_from_this();
        // The old figures and player pedestals go first; the king's figure and pedestal created
        // below are stored in the same arrays and would otherwise be removed with them.
        for (Ending::Object3D& figure : e.playerModels) {
            Battle::RemoveSceneObject(self, figure);
            figure.reset();
        }
        for (std::size_t slot = EndingStage::kFirstPlayerPedestal; slot < e.pedestals.size(); ++slot) {
            Battle::RemoveSceneObject(self, e.pedestals[slot]);
            e.pedestals[slot].reset();
        }
        e.pedestals[EndingStage::kKingPedestal] =
            e.Place(EndingLocal::kPedestalEntry, EndingStage::kKingPlace, EndingLocal::kPedestalPriority);
        EndingLocal::ClearRenderBit(e.pedestals[EndingStage::kKingPedestal]);
        Battle::StartCameraTween(nullptr, EndingStage::WalkStartPreset(), 0, false);
        e.FlashSet({{0, 0, 0}, {0, 0, 0}, EndingLocal::kPedestalPriority, Battle::SpeedScale(40)});
        // The length is in display frames, so the 60 scene frames are scaled before the call.
        QXFramework::StopBGM(static_cast<std::uint32_t>(Battle::SpeedScale(kMusicFadeSceneFrames)));
        const int k = e.king;
        // Without a king m_king stays null, and the states that move or animate him test for that.
        if (k >= 0) {
            const float height = float(EndingStage::HeightOffset(e.characters[static_cast<std::size_t>(k)]));
            m_king = e.Place(EndingLocal::kFirstPlayerEntry + k, EndingStage::kKingPlace, 0, height);
            e.playerModels[static_cast<std::size_t>(k)] = m_king;
            if (m_king) {
                Battle::PlayModelAnime(self, m_king, 4 * k + 2, 0);
                // Placed and animated already, but shown only in state 2, after the entrance music
                // has begun.
                EndingLocal::Show(m_king, false);
            }
        }
        // Replaces the 512 of the ceremony's light; ApplyLight then switches over at once, with a
        // tween of 0 frames.
        e.lightVector = {2048, 2048, 2048};
        e.ApplyLight();
        EndingLocal::Show(e.host, true);
        for (const Ending::Object3D& figure : e.sideFigures)
            EndingLocal::Show(figure, true);
        e.FadeIn(Battle::SpeedScale(EndingLocal::kCameraSceneFrames));
    }

    Ending& e;
    Ending::Object3D m_king;
};

void Ending::SetModelSwitch(const Object3D& model, bool on) {
    Battle::SetModelPrimitivesMode(model, on);
}

bool Ending::KingScene() {
    return StartCo(MakeCo<CoKingScene>(*this));
}

bool Ending::StageEnd() {
    // Scaled while the stage's speed is still set, so it has to come before RestoreStage.
    QXFramework::StopBGM(static_cast<std::uint32_t>(Battle::SpeedScale(EndingLocal::kCameraSceneFrames)));
    Game::EndSharedInput();
    Battle::ResetBattleEffects(shared_from_this());
    if (QXFramework::Main* main = GetMain()) main->ClearObjects3D();
    if (m_hookedMain) {
        m_hookedMain->GetExecHooks().Remove(m_frameUpdate);
        // Cleared so that the destructor does not take the hook out a second time.
        m_hookedMain = nullptr;
    }
    RestoreStage();
    Battle::EndingSceneFlag = false;
    // The white of the crowning fades back after a second.
    return WaitThen(EndingLocal::kClosingWait, [](Ending& e) {
        e.FlashSet({{255, 255, 255}, {0, 0, 0}, EndingLocal::kClosingFlashLevel, EndingLocal::kClosingFlashFrames});
    });
}

} // namespace Event
