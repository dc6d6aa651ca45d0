#include "framework/script/Behaviour.h"
#include "framework/script/DrawLayer.h"
#include "framework/script/Main.h"
#include "framework/object/Object.h"

#include <benchmark/benchmark.h>

namespace {

// A display object that only counts its draws.
class CountingObject : public QXFramework::Object {
public:
    explicit CountingObject(float z) : m_z(z) {}
    bool Draw() override {
        ++m_draws;
        return true;
    }
    std::optional<std::array<float, 3>> GetWorldPosition() const override {
        return std::array<float, 3>{0.0f, 0.0f, m_z};
    }

private:
    float m_z;
    int m_draws = 0;
};

// A script that waits on a child coroutine which restarts itself every few passes.
class IdleScript : public QXFramework::Behaviour {
public:
    bool operator()(Ptr self) override {
        m_resume = 1;
        return true;
    }
};

// One exec pass and one draw pass of a scene with 1,000 registered objects (800 2D in all layers,
// 200 3D) and 100 attached behaviours, without a GPU.
void SchedulerPass(benchmark::State& state) {
    QXFramework::SetDrawLayer(nullptr);
    QXFramework::Main main;
    std::vector<std::shared_ptr<QXFramework::Behaviour>> behaviours;
    for (int i = 0; i < 100; ++i) {
        auto b = QXFramework::Behaviour::Create<IdleScript>();
        b->Start();
        main.AddBehaviour(b);
        behaviours.push_back(b);
    }
    for (int i = 0; i < 800; ++i) {
        auto o = QXFramework::CreateObject<CountingObject>(0.0f);
        // spread over the behaviours' sprite band and all 2D priorities, front layer included
        behaviours[static_cast<std::size_t>(i % 100)]->RegisterObject(o, 500 + i / 100, (i * 7) % 20);
    }
    for (int i = 0; i < 200; ++i) {
        auto o = QXFramework::CreateObject<CountingObject>(static_cast<float>((i * 37) % 101));
        main.AddObject3D(o, i % 32, i % 5 == 0 ? 0 : 0x40000);
    }
    for (auto _ : state) {
        main.Exec();
        main.Draw();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(SchedulerPass);

} // namespace
