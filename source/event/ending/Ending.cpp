#include "event/ending/Ending.h"

#include "battle/flow/BattleDrawHooks.h"
#include "battle/present/BattleWorks.h"
#include "battle/rules/state/BattleSpeed.h"
#include "event/ending/EndingStage.h"
#include "graphics/3d/Camera.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/CpuKeys.h"
#include "game/rules/Money.h"
#include "graphics/scene/NetIcon.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncWait.h"

#include <string>

namespace Event {

bool EndingSceneFlag = false;

namespace {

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
constexpr float kFovDistance = 1000, kStageNear = 700;
constexpr int kHallMusic = 32; // BGM35

// Counts display frames down.
class CoWait : public QXFramework::Behaviour::Co {
public:
    explicit CoWait(int frames) : m_left(frames) {}
    bool operator()(QXFramework::Behaviour::Ptr) override {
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
        if (m_resume == kStart) {
            m_main = self ? self->GetMain() : nullptr;
            if (!m_main) {
                m_resume = kFinished;
                return false;
            }
            m_ending = QXFramework::Behaviour::Create<Ending>(m_endFlag);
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

} // namespace

void Ending::EndingMain(const std::shared_ptr<QXFramework::Behaviour>& behaviour, bool endFlag) {
    if (!behaviour) return;
    behaviour->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoEndingMain>(endFlag));
}

Ending::Ending(bool endFlag)
    : endFlag(endFlag), m_frameUpdate([](QXFramework::Main& main) { Battle::BattleExecHook(main); }, 0) {}

Ending::~Ending() {
    EndingSceneFlag = false;
    if (m_hookedMain) m_hookedMain->GetExecHooks().Remove(m_frameUpdate);
}

bool Ending::Wait(int frames) {
    if (frames <= 0) return false;
    return StartCo(MakeCo<CoWait>(frames));
}

bool Ending::WaitScene(int frames) {
    return Wait(Battle::SpeedScale(frames));
}

void Ending::AddIntroduction() {
    using EndingStage::kLineStep;
    m_steps.push_back([](Ending&, const Self&) {
        QXFramework::PlayBGM(kHallMusic, 0);
        return false;
    });
    m_steps.push_back([](Ending& e, const Self&) { return e.WaitScene(kCameraSceneFrames); });
    for (int i = 0; i < m_playerCount; ++i) {
        m_steps.push_back([](Ending& e, const Self&) {
            Battle::StartCameraTween(nullptr, e.linePreset, kCameraSceneFrames, false);
            return e.WaitScene(kCameraSceneFrames);
        });
        m_steps.push_back([i](Ending& e, const Self&) { return e.SpotLight(i, true); });
        m_steps.push_back([](Ending& e, const Self&) { return e.WaitScene(kCameraSceneFrames); });
        m_steps.push_back([i](Ending& e, const Self&) {
            const bool started = e.SpotLight(i, false);
            // Aims at the next player.
            e.linePreset.lookAt[0] -= kLineStep;
            return started;
        });
    }
    m_steps.push_back([](Ending& e, const Self&) {
        Battle::StartCameraTween(nullptr, e.overviewPreset, kCameraSceneFrames, false);
        return e.WaitScene(kCameraSceneFrames);
    });
    m_steps.push_back([](Ending& e, const Self&) {
        e.linePreset.lookAt[0] += kLineStep * float(e.m_playerCount);
        return false;
    });
}

void Ending::SetHooks(const Self& self) {
    if (m_hooksSet) return;
    m_savedHook0 = DrawHook0;
    m_savedHook1 = DrawHook1;
    SetDrawHooks(nullptr, [](Self) { Game::CpuKeyUpdate(); }, self);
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
    order = EndingRules::RankOrder(scores, m_playerCount);
}

void Ending::AddAward(int award) {
    const EndingRules::AwardLines& lines = m_lines->awards[static_cast<std::size_t>(award)];
    // The scores, the winner and the bonus, paid before the award's first line.
    m_steps.push_back([award](Ending& e, const Self&) {
        const GameWork::WorldRecord& world = GameWork::World();
        switch (award) {
        case kAwardVillages: e.scores = EndingRules::VillageCounts(world, e.m_playerCount); break;
        case kAwardRaruzezs: e.scores = EndingRules::RaruzezCounts(e.m_playerCount); break;
        default: e.scores = EndingRules::DeathCounts(e.m_playerCount); break;
        }
        if (award == kAwardDeaths && EndingRules::NobodyScored(e.scores)) {
            e.order = {-1, -1, -1, -1};
            return false;
        }
        e.Rank();
        const int winner = e.order[0];
        GameWork::PlayerParam& player = GameWork::GetPlayerParam(winner);
        const std::int64_t bonus = EndingRules::AwardBonus(e.scores[static_cast<std::size_t>(winner)], world.turn.week);
        Game::AddCapped(player.p.money, bonus, kMoneyDigits, kDebtAllowed);
        e.winnerName = player.p.name;
        e.bonusText = std::to_string(bonus);
        return false;
    });
    m_steps.push_back([lines](Ending& e, const Self&) {
        if (e.order[0] < 0) return e.Say(lines.intro, kAwardFlags);
        return e.Say(lines.intro, kAwardFlags, {String_Arg(e.winnerName)});
    });
    m_steps.push_back([lines](Ending& e, const Self&) {
        if (e.order[0] < 0) return e.Say(lines.nobody, kAwardFlags);
        return e.Say(lines.winner, kAwardFlags, {String_Arg(e.winnerName)});
    });
    // The rest belongs to a winner; with nobody the steps pass at once.
    m_steps.push_back([](Ending& e, const Self&) { return e.order[0] >= 0 && e.SpotLight(e.order[0], true); });
    m_steps.push_back([](Ending& e, const Self&) { return e.order[0] >= 0 && e.Zoom(e.order[0], false); });
    m_steps.push_back([lines](Ending& e, const Self&) {
        if (e.order[0] < 0) return false;
        QXFramework::PlayVoiceByKey(lines.voiceKey1, lines.voiceKey2, e.m_lines->voiceGroup);
        return e.Say(lines.congratulation, kCongratulationFlags);
    });
    m_steps.push_back([lines](Ending& e, const Self&) {
        return e.order[0] >= 0 && e.Say(lines.bonus, kAwardFlags, {String_Arg(e.bonusText)});
    });
    m_steps.push_back([](Ending& e, const Self&) { return e.order[0] >= 0 && e.SpotLight(e.order[0], false); });
    m_steps.push_back([](Ending& e, const Self&) { return e.order[0] >= 0 && e.Zoom(e.order[0], true); });
}

void Ending::BuildSteps() {
    m_steps.clear();
    m_steps.push_back([](Ending& e, const Self&) { return e.StageSetUp(); });
    AddIntroduction();
    m_steps.push_back([](Ending& e, const Self&) {
        e.villageMoney = EndingRules::CollectVillageMoney(GameWork::World());
        return false;
    });
    for (const EndingRules::VoiceLine& line : m_lines->opening) {
        m_steps.push_back([line](Ending& e, const Self&) {
            if (line.key1 >= 0) QXFramework::PlayVoiceByKey(line.key1, line.key2, e.m_lines->voiceGroup);
            return e.Say(line.text, line.flags);
        });
    }
    for (int i = 0; i < m_playerCount; ++i) {
        m_steps.push_back([i](Ending& e, const Self&) {
            const GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
            return e.Say(e.m_lines->villageMoney, kVillageMoneyFlags,
                         {String_Arg(player.p.name),
                          String_Arg::FromNumber(e.villageMoney[static_cast<std::size_t>(i)])});
        });
        // Added once the line is acknowledged; a player in debt stays within the nine digits.
        m_steps.push_back([i](Ending& e, const Self&) {
            Game::AddCapped(GameWork::GetPlayerParam(i).p.money, e.villageMoney[static_cast<std::size_t>(i)],
                            kMoneyDigits, kDebtAllowed);
            return false;
        });
    }
    m_steps.push_back([](Ending& e, const Self&) { return e.Say(e.m_lines->announce, e.m_lines->announceFlags); });
    AddAward(kAwardVillages);
    AddAward(kAwardRaruzezs);
    AddAward(kAwardDeaths);
    for (int c = 0; c < m_lines->closingCount; ++c) {
        const EndingRules::VoiceLine line = m_lines->closing[static_cast<std::size_t>(c)];
        m_steps.push_back([line](Ending& e, const Self&) {
            if (line.key1 >= 0) QXFramework::PlayVoiceByKey(line.key1, line.key2, e.m_lines->voiceGroup);
            return e.Say(line.text, line.flags);
        });
    }
    m_steps.push_back([](Ending&, const Self&) {
        Game::EndSharedInput();
        return false;
    });
    // Online, every machine waits here before the crowning.
    m_steps.push_back([](Ending&, const Self& self) { return net::SyncWait(net::AsOnline(self)); });
    m_steps.push_back([](Ending& e, const Self&) {
        QX2D::NetIcon::Current().CloseTurnIcon();
        return e.StageFadeOut();
    });
    m_steps.push_back([](Ending& e, const Self&) {
        e.scores = EndingRules::CrowningScores(e.m_playerCount);
        e.Rank();
        e.king = e.order[0];
        return e.KingScene();
    });
    m_steps.push_back([](Ending& e, const Self&) { return e.StageEnd(); });
    m_steps.push_back([](Ending& e, const Self&) {
        e.RestoreHooks();
        EndingSceneFlag = false;
        return false;
    });
}

bool Ending::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume == kStart) {
        EndingSceneFlag = true;
        SetHooks(self);
        m_playerCount = GameWork::GetPlayerCount();
        if (m_playerCount > EndingRules::kMaxPlayers) m_playerCount = EndingRules::kMaxPlayers;
        const GameWork::WorldRecord& world = GameWork::World();
        for (int i = 0; i < m_playerCount; ++i)
            characters[static_cast<std::size_t>(i)] = static_cast<int>(GameWork::GetPlayerParam(i).p.type);
        m_lines = &EndingRules::Lines(EndingRules::UsesLinesB(world.turn.map_size, endFlag));
        BuildSteps();
        m_next = 0;
        m_resume = 1;
    }
    while (m_next < m_steps.size()) {
        const Step& step = m_steps[m_next++];
        if (step(*this, self)) return true;
    }
    m_resume = kFinished;
    return false;
}

// ---- The stage ----

bool Ending::StageSetUp() {
    const Self self = shared_from_this();
    if (QXFramework::Main* main = GetMain()) {
        main->GetExecHooks().Add(m_frameUpdate);
        m_hookedMain = main;
    }
    overviewPreset = EndingStage::OverviewPreset();
    linePreset = EndingStage::LinePreset(m_playerCount);
    finalPreset = EndingStage::FinalPreset();
    Game::BeginSharedInput();
    Battle::ResetBattleEffects(self);
    if (const std::shared_ptr<QX3D::Camera>& camera = Battle::GetBattleCamera().camera) {
        camera->SetFovForDistance(kFovDistance);
        savedNear = camera->nearZ;
        nearSaved = true;
        camera->SetNear(kStageNear);
    }
    Battle::StartCameraTween(nullptr, overviewPreset, 0, false);
    Battle::SetBattleSpeed(kStageSpeed);
    FadeIn(Battle::SpeedScale(kCameraSceneFrames));
    return WaitScene(kCameraSceneFrames);
}

bool Ending::SpotLight(int, bool) {
    return false;
}

bool Ending::Zoom(int player, bool out) {
    if (out) {
        Battle::StartCameraTween(nullptr, overviewPreset, kCameraSceneFrames, false);
        return WaitScene(kCameraSceneFrames);
    }
    // The line preset is shifted onto the player for the tween and put back at once.
    const float shift = EndingStage::kLineStep * float(player);
    linePreset.lookAt[0] -= shift;
    Battle::StartCameraTween(nullptr, linePreset, kCameraSceneFrames, false);
    linePreset.lookAt[0] += shift;
    return WaitScene(kCameraSceneFrames);
}

bool Ending::StageFadeOut() {
    return FadeOut(Battle::SpeedScale(kFadeOutSceneFrames));
}

bool Ending::KingScene() {
    return false;
}

bool Ending::StageEnd() {
    QXFramework::StopBGM(static_cast<std::uint32_t>(Battle::SpeedScale(kCameraSceneFrames)));
    Game::EndSharedInput();
    Battle::ResetBattleEffects(shared_from_this());
    if (QXFramework::Main* main = GetMain()) main->ClearObjects3D();
    if (m_hookedMain) {
        m_hookedMain->GetExecHooks().Remove(m_frameUpdate);
        m_hookedMain = nullptr;
    }
    if (nearSaved) {
        if (const std::shared_ptr<QX3D::Camera>& camera = Battle::GetBattleCamera().camera) camera->SetNear(savedNear);
        nearSaved = false;
    }
    EndingSceneFlag = false;
    Battle::SetBattleSpeed(kNormalSpeed);
    return false;
}

} // namespace Event
