// One displayed frame of the board mode during the Field Warp's strip (the user's character drawn
// into the board's off-screen target and put on the screen through the rippling strip, sparkles
// rising around it), on the renderer and on the null devices. The board scene reads the main
// board, puts the road sprites and the player's piece on it and uses the item as if in an area; the
// frames are measured while the strip shows.
#include "foundation/input/Gamepad.h"
#include "foundation/records/GameState.h"
#include "framework/script/Main.h"
#include "game/map/BoardMap.h"
#include "game/mode/FieldResources.h"
#include "game/mode/GameFlags.h"
#include "game/mode/GameMain.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/script/GameBehaviour.h"
#include "game/turn/TurnSteps.h"
#include "gamework/item/CoDassyutuPlayerObj.h"
#include "gamework/item/Item.h"
#include "screen/ModeManager.h"
#include "shell/GameMain.h"

#include "BenchChild.h"
#include "BenchGame.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kFieldWarp = 45;
constexpr int kFrames = 150;
constexpr int kAreaMap = 13;

// The main board with the road sprites and player 0's piece; the player, standing in an area, uses a
// Field Warp.
class WarpScene : public Game::GameBehaviour {
public:
    bool operator()(QXFramework::Behaviour::Ptr self) override {
        if (m_resume == 0) {
            m_resume = 1;
            const Game::FieldResources& block = Game::GetFieldResources();
            AddSpriteAnimes({block.roadSprites.begin(), block.roadSprites.end()});
            ReadMap(0);
            GameWork::Param& p = GameWork::GetPlayerParam(0).p;
            SetMapPosition(int(p.cx), int(p.cy));
            Game::PlayerObject(*this, 0, Game::CoPlayerObject::kOrdinaryPose, 0);
            SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), self);
            Game::LoadedMapId = kAreaMap;
            p.map = kAreaMap;
            GameWork::Item::GetInstance().EffectItem(self, kFieldWarp, &m_result);
        }
        return true;
    }

private:
    int m_result = 0;
};

bool StripShows() {
    Game::GameMain* mode = Game::GameMain::Current();
    const QXFramework::Main* main = mode ? &mode->GetMain() : nullptr;
    if (!main) return false;
    for (const auto& order : main->GetObjects2D())
        if (dynamic_cast<const GameWork::CoDassyutu::PlayerObj*>(order->object.get())) return true;
    return false;
}

struct WarpTimes {
    double frame = -1; // mean cost of a frame in seconds
};

WarpTimes RunWarp(bool nullDevices) {
    if (!Bench::StartLoadedGame(nullDevices)) return {};
    if (!Bench::EnterItemBoard(kFieldWarp, [] { return QXFramework::Behaviour::Create<WarpScene>(); }))
        return {};
    // The strip comes once the field has darkened and the character's set is loaded; it shows for
    // 80 still frames and 192 ripple steps of two frames.
    for (int i = 0; i < 2000 && !StripShows(); ++i)
        GameHarness::Frame();
    if (!StripShows()) return {};
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i)
        GameHarness::Frame();
    const auto t1 = std::chrono::steady_clock::now();
    if (!StripShows()) return {};
    return {std::chrono::duration<double>(t1 - t0).count() / kFrames};
}

const bool s_child = [] {
    if (!std::getenv("MASU_BENCH_FIELD_WARP")) return false;
    benchmark::RegisterBenchmark("FieldWarpChild", [](benchmark::State& state) {
        const char* comma = std::strchr(std::getenv("MASU_BENCH_FIELD_WARP"), ',');
        const bool nullDevices = comma && std::atoi(comma + 1) != 0;
        for (auto _ : state)
            Bench::ReportToParent("MASU_BENCH_FIELD_WARP", RunWarp(nullDevices));
    })->Iterations(1);
    return true;
}();

// Argument: 0 the renderer, 1 the null devices.
void FieldWarpStripFrame(benchmark::State& state) {
    for (auto _ : state) {
        WarpTimes t;
        if (!Bench::MeasureInChild("MASU_BENCH_FIELD_WARP", "FieldWarpChild", t,
                                   state.range(0) != 0 ? "1" : "0") ||
            t.frame < 0) {
            state.SkipWithError("the strip did not show");
            break;
        }
        state.SetIterationTime(t.frame);
    }
    state.SetLabel(state.range(0) ? "null device, the Field Warp's strip"
                                  : "renderer, board and the Field Warp's strip");
}
BENCHMARK(FieldWarpStripFrame)->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

} // namespace
