// The end-of-game ceremony: in the castle hall every player is paid the money kept in their
// villages, three awards with money bonuses are given (most villages saved, most Raruzezs
// defeated, most deaths) and the richest player is crowned. The turn loop starts it with
// EndingMain on its own behaviour; the ceremony joins the loop's Main as a behaviour of its own
// until its script has ended. It changes only the players' money and draws nothing from CRandom.
#pragma once

#include "battle/present/BattleCamera.h"
#include "battle/present/BattleLight.h"
#include "battle/present/BattleModels.h"
#include "event/ending/EndingRules.h"
#include "event/ending/EndingStage.h"
#include "game/script/GameBehaviour.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Event {

class Ending : public Game::GameBehaviour {
public:
    // Pushes the ceremony on the behaviour's coroutine stack; the caller yields until it is over.
    static void EndingMain(const std::shared_ptr<QXFramework::Behaviour>& behaviour, bool endFlag);

    ~Ending() override;
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    bool endFlag;
    std::array<int, EndingRules::kMaxPlayers> characters{};
    EndingRules::Scores scores{};
    EndingRules::Scores villageMoney{};
    EndingRules::Order order{-1, -1, -1, -1};
    std::string winnerName;
    std::string bonusText;
    // The crowned player, -1 until the crowning.
    int king = -1;

    // The stage's working camera presets (taken from the constant ones at set-up) and the camera's
    // near distance before the ending.
    Battle::CameraOrbit overviewPreset;
    Battle::CameraOrbit linePreset;
    Battle::CameraOrbit finalPreset;
    float savedNear = 0;
    bool nearSaved = false;

    // The stage's objects (empty where a model is missing).
    using Object3D = std::shared_ptr<QXFramework::S3DObject>;
    Object3D hall;
    std::array<Object3D, EndingStage::kPedestalSlots> pedestals{};
    Object3D host;
    std::array<Object3D, EndingStage::kSideFigureCount> sideFigures{};
    std::array<Object3D, EndingRules::kMaxPlayers> playerModels{};
    Object3D coneA;
    Object3D coneB;
    Battle::Int3 lightVector{};
    Battle::Int3 lightColour{};
    EndingStage::KingWalk walk;
    bool finished = false;

protected:
    explicit Ending(bool endFlag);

private:
    // One step of the script: it either does its work at once (false) or starts something on the
    // behaviour's stack (true) and the script yields until the stack is back to the body.
    using Step = std::function<bool(Ending&, const QXFramework::Behaviour::Ptr&)>;
    void BuildSteps();
    void AddAward(int award);
    void Rank();
    bool Say(TextID id, unsigned flags, const TextArgs& args = {});

    // The stage: the hall, the players' figures, the spotlight and the camera.
    bool StageSetUp();
    bool SpotLight(int player, bool on);
    bool Zoom(int player, bool out);
    bool StageFadeOut();
    bool KingScene();
    bool StageEnd();
    // The figure's display mode: on while it poses in a light.
    static void SetModelSwitch(const Object3D& model, bool on);

    // The draw hooks the ceremony found, put back at its end. Its own hook feeds the computer
    // players' key presses, as the board's hook does.
    DrawHookSlot m_savedHook0;
    DrawHookSlot m_savedHook1;
    bool m_hooksSet = false;
    void SetHooks(const QXFramework::Behaviour::Ptr& self);
    void RestoreHooks();
    // The camera's near distance, the battle speed and the models' time unit as they were before
    // the stage was set, once.
    bool m_stageSet = false;
    void RestoreStage();

    // Waits n display frames (the caller yields until the stack is back to the body).
    bool Wait(int frames);
    // Waits, then runs `then` (the stage's sequences that go on after a wait).
    bool WaitThen(int frames, std::function<void(Ending&)> then);
    void LoadModels();
    void PlaceModels();
    Object3D Place(int entry, int placement, std::int32_t priority, float yOffset = 0);
    void ApplyLight();
    friend class CoKingScene;
    // Waits n scene frames of the stage's speed setting.
    bool WaitScene(int frames);
    void AddIntroduction();
    // The camera and light step of the battle scene, once per pass of Main while the stage stands.
    Hook m_frameUpdate;
    QXFramework::Main* m_hookedMain = nullptr;

    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    int m_playerCount = 0;
    const EndingRules::LineSet* m_lines = nullptr;
};

} // namespace Event
