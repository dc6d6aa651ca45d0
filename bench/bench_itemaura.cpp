// One displayed frame of the board mode during the Magic Meds' aura (streaks of light converging on
// the piece, the piece drawn once more tinted), on the renderer and on the null devices. The board
// scene reads the main board, puts the road sprites and the player's piece on it and uses the
// item; the frames are measured while the aura's streaks are drawn.
#include "foundation/input/Gamepad.h"
#include "foundation/records/GameState.h"
#include "game/map/BoardMap.h"
#include "game/mode/FieldResources.h"
#include "game/mode/GameFlags.h"
#include "game/mode/GameMain.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/script/GameBehaviour.h"
#include "game/turn/TurnSteps.h"
#include "gamework/item/Item.h"
#include "screen/ModeManager.h"
#include "shell/GameMain.h"
#include "title/InstallModes.h"

#include "BenchChild.h"
#include "BenchGame.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMagicMeds = 38;
constexpr int kFrames = 150;
constexpr int kAuraMode = 1;

// The main board with the road sprites and player 0's piece; the player uses a Magic Meds.
class AuraScene : public Game::GameBehaviour {
public:
    bool operator()(QXFramework::Behaviour::Ptr self) override {
        if (m_resume == 0) {
            m_resume = 1;
            const Game::FieldResources& block = Game::GetFieldResources();
            AddSpriteAnimes({block.roadSprites.begin(), block.roadSprites.end()});
            ReadMap(0);
            const GameWork::Param& p = GameWork::GetPlayerParam(0).p;
            SetMapPosition(int(p.cx), int(p.cy));
            Game::PlayerObject(*this, 0, Game::CoPlayerObject::kOrdinaryPose, 0);
            SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), self);
            GameWork::Item::GetInstance().EffectItem(self, kMagicMeds, &m_result);
        }
        return true;
    }

private:
    int m_result = 0;
};

struct AuraTimes {
    double frame = -1; // mean cost of a frame in seconds
};

AuraTimes RunAura(bool nullDevices) {
    if (!Bench::StartLoadedGame(nullDevices)) return {};
    if (!Bench::EnterItemBoard(kMagicMeds, [] { return QXFramework::Behaviour::Create<AuraScene>(); }))
        return {};
    // The aura starts once its field has darkened.
    for (int i = 0; i < 2000 && GameWork::Item::GetInstance().effectMode != kAuraMode; ++i)
        GameHarness::Frame();
    if (GameWork::Item::GetInstance().effectMode != kAuraMode) return {};
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i)
        GameHarness::Frame();
    const auto t1 = std::chrono::steady_clock::now();
    return {std::chrono::duration<double>(t1 - t0).count() / kFrames};
}

const bool s_child = [] {
    if (!std::getenv("MASU_BENCH_AURA")) return false;
    benchmark::RegisterBenchmark("AuraChild", [](benchmark::State& state) {
        const char* comma = std::strchr(std::getenv("MASU_BENCH_AURA"), ',');
        const bool nullDevices = comma && std::atoi(comma + 1) != 0;
        for (auto _ : state)
            Bench::ReportToParent("MASU_BENCH_AURA", RunAura(nullDevices));
    })->Iterations(1);
    return true;
}();

// Argument: 0 the renderer, 1 the null devices.
void ItemAuraFrame(benchmark::State& state) {
    for (auto _ : state) {
        AuraTimes t;
        if (!Bench::MeasureInChild("MASU_BENCH_AURA", "AuraChild", t, state.range(0) != 0 ? "1" : "0") ||
            t.frame < 0) {
            state.SkipWithError("the aura did not start");
            break;
        }
        state.SetIterationTime(t.frame);
    }
    state.SetLabel(state.range(0) ? "null device" : "renderer");
}
BENCHMARK(ItemAuraFrame)->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

} // namespace
