// The ending ceremony through the board mode, as the turn loop starts it: a board scene calls
// Event::Ending::EndingMain and waits; the run records the lines, the money, the king, the camera's
// aims and the stage settings, and a watcher sees the ceremony before every frame.
#pragma once

#include "event/ending/Ending.h"

#include "battle/present/BattleCamera.h"
#include "foundation/core/GameGlobals.h"
#include "graphics/3d/Camera.h"
#include "graphics/3d/S3DObject.h"

#include "foundation/records/GameState.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "game/BoardModeFixture.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/LeaveGame.h"
#include "support/BoardScene.h"
#include "support/FrameWatchdog.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace EndingTest {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;

// The defaults are chosen so that a run cut short fails the checks: flagAfter starts true where
// the tests want false, and savedNear at -1 differs from nearAfter at 0. A negative king means
// none has been seen.
struct CeremonyRun {
    bool finished = false;
    std::vector<Game::ShownMessage> messages;
    std::vector<int> money;
    int king = -2;
    bool flagWhileRunning = false;
    bool flagAfter = true;
    bool endingRemoved = false;
    CRandom::State before{}, after{};
    // The x the camera's tween aims at, each time a new aim starts (with its distance).
    std::vector<std::pair<float, float>> aims;
    std::int32_t speedWhileRunning = 0;
    std::int32_t speedAfter = 0;
    float nearWhileRunning = 0;
    float nearBefore = 0, nearAfter = 0, savedNear = -1;
    bool walkArrived = false;
    // The king's figure's place at the last frame it stood (no figure: not set).
    std::optional<std::array<float, 4>> kingPlace;
};

// A test calls Players first, then Own and its own changes to the players, and Run last, since
// Players overwrites the money and every village. A test that needs the stage itself sets watch
// before Run.
class EndingCeremonyTest : public BoardModeTest {
protected:
    // Computer players named "P0".. with no money, savings or treasure; every village unowned.
    void Players(int count, int week, int mapSize, const std::vector<int>& characters = {}) {
        // The characters list may be shorter than count; players past its end get character 0.
        BoardRecord board;
        for (int i = 0; i < count; ++i)
            board.Computer(1, GameWork::PlayerParam::ComType::Normal,
                           i < static_cast<int>(characters.size()) ? characters[static_cast<std::size_t>(i)] : 0);
        UseRecord(board.Calendar(week, 0));
        for (int i = 0; i < count; ++i) {
            GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
            player.p.name = "P" + std::to_string(i);
            player.p.money = player.savings = player.treasure = 0;
        }
        for (GameWork::VILLAGE& village : GameWork::World().villages) {
            // Players have the indices 0 to 3, so owner 4 matches none of them. The total of 777
            // would show up in the village line if an unowned village were paid: a lone player
            // without villages must still read "P0,0".
            village.owner = 4;
            village.total = 777;
        }
        GameWork::World().turn.map_size = mapSize;
    }
    static void Own(int village, unsigned owner, int total) {
        GameWork::World().villages[village].owner = owner;
        GameWork::World().villages[village].total = total;
    }

    CeremonyRun Run(bool endFlag) {
        CeremonyRun run;
        TestSupport::MessageRecorder recorder;
        std::vector<std::string> recordBefore;
        auto scene = BoardScene::Steps({
            [&](BoardScene& s) {
                // As the turn loop leaves them: the acting player's pad and automatic-input flag.
                Game::SelectActingPad();
                Game::UpdateCpuInputFlag(GameWork::World().currentPlayer);
                // The random state is taken after the pad and input calls and directly before
                // EndingMain, so a difference from the state in the next step comes from the
                // ceremony's own stretch.
                CRandom::GetInstance()->GetState(run.before);
                // Without a camera nearBefore stays 0, which the camera test takes as nothing to
                // compare with.
                if (Battle::GetBattleCamera().camera)
                    run.nearBefore = Battle::GetBattleCamera().camera->nearZ;
                recordBefore = GameWork::SaveState(GameWork::CurrentState());
                Event::Ending::EndingMain(s.shared_from_this(), endFlag);
            },
            [&](BoardScene& s) {
                // The scene gets to this step only after its wait for the ceremony, so finished
                // stays false if the wait never ends.
                run.finished = true;
                CRandom::GetInstance()->GetState(run.after);
                run.flagAfter = Battle::EndingSceneFlag;
                run.speedAfter = SpeedSetting;
                if (Battle::GetBattleCamera().camera) run.nearAfter = Battle::GetBattleCamera().camera->nearZ;
            },
        });
        GameHarness::beforeFrame = [&] {
            QXFramework::Main* main = scene->GetMain();
            if (!main) return;
            for (const auto& behaviour : main->GetBehaviours()) {
                // Frames without a ceremony change nothing, so king, walkArrived and kingPlace
                // keep what the last frame with one showed.
                if (auto* ending = dynamic_cast<Event::Ending*>(behaviour.get())) {
                    if (watch) watch(*ending, *main);
                    run.king = ending->king;
                    run.walkArrived = ending->walk.GetPhase() == Event::EndingStage::KingWalk::kArrived;
                    // king is an index into playerModels only once it is no longer negative.
                    if (ending->king >= 0)
                        if (const auto& figure = ending->playerModels[static_cast<std::size_t>(ending->king)];
                            figure && figure->GetModel())
                            run.kingPlace = figure->GetModel()->coordinate[0].position;
                    const Battle::BattleCamera& camera = Battle::GetBattleCamera();
                    const std::pair<float, float> aim{camera.target.lookAt[0], camera.target.distance};
                    // A tween lasts many frames but adds one entry: {300, 700} seen on thirty
                    // frames is stored once, then {100, 700} follows. Two aims in a row with the
                    // same x and distance also merge, even if they differ in height or depth.
                    if (camera.mode == Battle::kCameraTween && (run.aims.empty() || run.aims.back() != aim))
                        run.aims.push_back(aim);
                    // Right after the set-up.
                    if (ending->nearSaved && run.speedWhileRunning == 0) {
                        // A speed of 0 marks the sample as not yet taken, so this block runs once
                        // as long as the ceremony's speed is not 0.
                        run.speedWhileRunning = SpeedSetting;
                        run.savedNear = ending->savedNear;
                        if (camera.camera) run.nearWhileRunning = camera.camera->nearZ;
                    }
                    // One frame with the flag set is enough; later frames cannot clear it.
                    run.flagWhileRunning = run.flagWhileRunning || Battle::EndingSceneFlag;
                }
            }
        };
        if (!Enter(scene)) {
            ADD_FAILURE() << "the board did not start";
            return run;
        }
        TestSupport::FrameWatchdog(&recorder).RunUntil([&] { return scene->Finished(); }, 20000,
                                                       "the ending");
        // The hook comes off before the extra frame, so that frame adds no samples and no call of
        // watch.
        GameHarness::beforeFrame = nullptr;
        // Main lets the ceremony go at the end of the pass that removed it.
        GameHarness::Frame();
        // If the scene has no Main any more, endingRemoved stays false.
        if (QXFramework::Main* main = scene->GetMain()) {
            run.endingRemoved = true;
            for (const auto& behaviour : main->GetBehaviours())
                if (dynamic_cast<Event::Ending*>(behaviour.get())) run.endingRemoved = false;
        }
        run.messages = recorder.messages;
        for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
            run.money.push_back(GameWork::GetPlayerParam(i).p.money);
        return run;
    }

    // Called before every frame while the ceremony stands.
    std::function<void(Event::Ending&, QXFramework::Main&)> watch;

    // Repeats and order are kept: three village lines give 1702 three times.
    static std::vector<int> Ids(const CeremonyRun& run) {
        std::vector<int> ids;
        for (const Game::ShownMessage& m : run.messages)
            ids.push_back(m.textId);
        return ids;
    }
    static std::vector<std::string> ArgsOf(const CeremonyRun& run, int textId) {
        std::vector<std::string> args;
        for (const Game::ShownMessage& m : run.messages) {
            if (m.textId != textId) continue;
            // The values are joined by commas, so "P0" and "300" give "P0,300". A message without
            // arguments still adds an empty string, which tells it from a message that was never
            // shown.
            std::string line;
            for (const auto& a : m.args)
                line += (line.empty() ? "" : ",") + a.value;
            args.push_back(line);
        }
        return args;
    }
};

} // namespace EndingTest
