// The effect player's per-frame pass with its pool full: 160 effect pieces, each stepping its own
// record, and the four control records running a program.
#include "battle/magic/BtMagic.h"
#include "framework/script/Behaviour.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

// A scene script that only holds the scene.
class HeldScene : public QXFramework::Behaviour {
public:
    bool operator()(Ptr) override {
        m_resume = 1;
        return true;
    }
};

// A piece that moves by its velocity and slows down, as a particle does.
struct Drift {
    std::array<float, 3> position{};
    std::array<float, 3> velocity{1.0f, 2.0f, 3.0f};
};

void DriftStep(std::shared_ptr<QXFramework::Behaviour>, Battle::BtMagic::EffectSlot* slot) {
    auto* drift = static_cast<Drift*>(slot->record.get());
    for (std::size_t i = 0; i < 3; ++i) {
        drift->position[i] += drift->velocity[i];
        drift->velocity[i] *= 0.98f;
    }
}

void CountingProgram(std::shared_ptr<QXFramework::Behaviour>, Battle::MGC_CNTRL* control) { ++control->state; }

void UpdateAllFullPool(benchmark::State& state) {
    auto scene = QXFramework::Behaviour::Create<HeldScene>();
    Battle::BtMagic& player = Battle::BtMagic::Instance();
    player.ResetEffects(scene);
    for (int i = 0; i < Battle::kEffectSlots; ++i) {
        Battle::BtMagic::EffectSlot* slot = player.AddEffect(Battle::kEffectPlain, nullptr, &DriftStep);
        if (!slot) {
            state.SkipWithError("the pool did not take 160 pieces");
            return;
        }
        slot->record = std::make_shared<Drift>();
    }
    for (int n = 0; n < 4; ++n) player.StartControl(scene, n, n, 0, 0, nullptr, &CountingProgram, nullptr);
    for (auto _ : state) {
        Battle::BtMagic::UpdateAll(scene);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Battle::kEffectSlots);
    player.ResetEffects(scene);
}
BENCHMARK(UpdateAllFullPool);

} // namespace
