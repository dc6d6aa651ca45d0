// The order of the game's shutdown, seen from inside it: the running mode goes first, while all it
// may use is still there; the other singletons next; the resident dictionaries that everything
// draws from (marks, cut-outs, pad glyphs) after them; the frame's off-screen picture last.
#include "foundation/core/FinalizerList.h"
#include "foundation/core/GameGlobals.h"
#include "foundation/input/Gamepad.h"
#include "foundation/save/SaveDataService.h"
#include "framework/script/Behaviour.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/scene/NetIcon.h"
#include "graphics_core/2d/CutTex.h"
#include "graphics_core/2d/Mark.h"
#include "graphics_core/2d/UIPad.h"
#include "kernel/graphics/Graphics.h"
#include "screen/Fade.h"
#include "screen/ModeManager.h"
#include "screen/QXDraw.h"
#include "shell/GameMain.h"
#include "support/BoardGame.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace ShutdownOrderTestLocal {

// The singletons alive at a moment, by name.
using Alive = std::map<std::string, bool>;

Alive Now() {
    return {
        {"Gamepad", Gamepad::GetInstancePointer() != nullptr},
        {"Fade", Fade::GetInstancePointer() != nullptr},
        {"NetIcon", QX2D::NetIcon::GetInstancePointer() != nullptr},
        {"SoundPlayer", QXFramework::SoundPlayer::GetInstancePointer() != nullptr},
        {"SaveData", SaveData::Service::GetInstancePointer() != nullptr},
        {"Mark", QX2D::Mark::GetInstancePointer() != nullptr},
        {"CutTex", QX2D::CutTex::GetInstancePointer() != nullptr},
        {"UIPad", QX2D::UIPad::GetInstancePointer() != nullptr},
        {"QXDraw", QXDraw::GetInstancePointer() != nullptr},
    };
}

std::vector<std::pair<std::string, Alive>> g_seen;

class WatchingMode : public Mode {
public:
    ~WatchingMode() override { g_seen.emplace_back("mode", Now()); }
    void Update() override {}
};

void AfterTheOthers() {
    g_seen.emplace_back("after the others", Now());
}
void AfterTheDictionaries() {
    g_seen.emplace_back("after the dictionaries", Now());
}
void AfterAll() {
    g_seen.emplace_back("after all", Now());
}

Alive With(std::initializer_list<const char*> alive) {
    Alive a = Now();
    for (auto& [name, on] : a)
        on = false;
    for (const char* name : alive)
        a[name] = true;
    return a;
}

TEST(ShutdownOrder, ModesFirstThenTheSingletonsThenTheDictionariesThenTheFramePicture) {
    ASSERT_TRUE(TestSupport::StartGame());
    // The start-up loader makes the resident dictionaries.
    ASSERT_TRUE(TestSupport::WaitForLoader());
    ASSERT_EQ(ResourceLoadState, 1);
    // The logo, the movie or the title runs by now, depending on how many frames the loader took.
    ASSERT_TRUE(
        TestSupport::EnterMode([] { return std::unique_ptr<Utility::Task<>>(new WatchingMode); },
                               [](Utility::Task<>* mode) { return dynamic_cast<WatchingMode*>(mode); }));
    Fade::GetInstance();
    Gamepad::GetInstance();
    ASSERT_EQ(Now(), With({"Gamepad", "Fade", "NetIcon", "SoundPlayer", "SaveData", "Mark", "CutTex", "UIPad",
                           "QXDraw"}));

    // Watchers between the steps: registered after the dictionaries, so that among equal
    // priorities they come after them.
    g_seen.clear();
    RegisterFinalizer(&AfterTheOthers);
    SetFinalizerPriority(&AfterTheOthers, 5);
    RegisterFinalizer(&AfterTheDictionaries);
    SetFinalizerPriority(&AfterTheDictionaries, 9);
    RegisterFinalizer(&AfterAll);
    SetFinalizerPriority(&AfterAll, 11);
    TestSupport::StopGame();

    const std::vector<std::pair<std::string, Alive>> expected = {
        {"mode", With({"Gamepad", "Fade", "NetIcon", "SoundPlayer", "SaveData", "Mark", "CutTex", "UIPad",
                       "QXDraw"})},
        {"after the others", With({"Mark", "CutTex", "UIPad", "QXDraw"})},
        {"after the dictionaries", With({"QXDraw"})},
        {"after all", With({})},
    };
    ASSERT_EQ(g_seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(g_seen[i].first, expected[i].first);
        for (const auto& [name, alive] : expected[i].second)
            EXPECT_EQ(g_seen[i].second.at(name), alive) << expected[i].first << ": " << name;
    }
}

// The device the hook owner below ended on (0: it has not ended).
std::uint64_t g_ownerEndedOn = 0;

// A behaviour that notes the device it ends on.
class HookOwner : public QXFramework::Behaviour {
public:
    ~HookOwner() override { g_ownerEndedOn = Kernel::Graphics::DeviceSerial(); }
    bool operator()(Ptr) override { return true; }
};

// A behaviour that holds a draw hook as the game stops ends with that run, on the device its
// sprites were made on; kept to the next run's first draw, its textures went to another device to
// release, which freed pictures of its own in their place.
TEST(ShutdownOrder, ABehaviourHoldingADrawHookEndsWithItsRunOnItsDevice) {
    g_ownerEndedOn = 0;
    ASSERT_TRUE(TestSupport::StartGame());
    const std::uint64_t device = Kernel::Graphics::DeviceSerial();
    ASSERT_NE(device, 0u);
    {
        auto owner = QXFramework::Behaviour::Create<HookOwner>();
        owner->SetDrawHooks([](QXFramework::Behaviour::Ptr) {}, [](QXFramework::Behaviour::Ptr) {}, owner);
    }
    ASSERT_EQ(g_ownerEndedOn, 0u) << "the hooks hold their behaviour";
    TestSupport::StopGame();
    EXPECT_EQ(g_ownerEndedOn, device);
    EXPECT_FALSE(QXFramework::Behaviour::DrawHook0.function);
    EXPECT_FALSE(QXFramework::Behaviour::DrawHook1.function);
}

} // namespace ShutdownOrderTestLocal
