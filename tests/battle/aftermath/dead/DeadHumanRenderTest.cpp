// The angel and the death directions drawn: the same fall in a held battle on the null graphics
// device and on the OpenGL renderer (Mesa's llvmpipe under the offscreen video driver). The
// records and the random generator must come out the same whatever draws it; on the renderer a
// frame captured while the figures come down must show something, not the clear colour.
#include "battle/aftermath/BattleAftermathFixture.h"

#include "battle/aftermath/dead/CoBddInitDeadHuman.h"
#include "battle/aftermath/dead/DeadDirectionObjects.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/flow/BattleScene.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "gamework/death/Death.h"
#include "kernel/graphics/Graphics.h"
#include "support/HeldBattle.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace DeadHumanRenderTestLocal {

constexpr int kHumanPad = 4;
constexpr std::uint32_t kDecide = 0x10;
// Passes into the fall when the frame is taken: the figures are on their way down.
constexpr int kCapturePass = 330;

struct DrawnFall {
    std::string records;
    std::vector<std::uint8_t> frame;
    Kernel::Graphics::Size size{};
    bool finished = false;
};

std::string Records() {
    std::ostringstream out;
    const GameWork::PlayerParam& pp = GameWork::GetPlayerParam(0);
    CRandom::State random{};
    CRandom::GetInstance()->GetState(random);
    out << "items " << pp.n_item << " magic " << pp.n_magic << " money " << pp.p.money << " flg " << pp.flg
        << " random " << random.state << '/' << random.counter;
    return out.str();
}

// The share of pixels that are not black.
double Covered(const std::vector<std::uint8_t>& rgba) {
    std::size_t covered = 0;
    const std::size_t pixels = rgba.size() / 4;
    for (std::size_t i = 0; i < pixels; ++i)
        covered += (rgba[i * 4] | rgba[i * 4 + 1] | rgba[i * 4 + 2]) != 0 ? 1 : 0;
    return pixels ? double(covered) / double(pixels) : 0.0;
}

class DeadHumanRender : public BattleAftermath {
protected:
    // Every run starts and stops the game on its own devices.
    static void SetUpTestSuite() {}
    static void TearDownTestSuite() {}

    DrawnFall Fall(TestSupport::Device device, bool death, unsigned cSeed) {
        DrawnFall out;
        if (!TestSupport::StartGame(device)) return out;
        UseRecord(TestSupport::BoardRecord().Human(kHumanPad).Computer().Computer().Computer().Seed(99));
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        const int at[2] = {5, 5};
        GameWork::EnemyParam::InitFromMonster(12, &GameWork::World().enemies[0].m_param, 0, at);
        GameWork::GetPlayerParam(0).p.money = 300;
        // A carried Grim Peeper sends death; without it the handicap is off and the angels come.
        if (death) {
            GameWork::GetPlayerParam(0).item[0] = 50;
            GameWork::GetPlayerParam(0).n_item = 1;
        }
        GameWork::PevInstance().SetHandicap(0, 0);
        std::srand(cSeed);
        {
            TestSupport::HeldBattle held({0, 4});
            auto b = held.Start([this](const auto& s) {
                const std::int32_t fighters[2] = {0, 4};
                Battle::PreloadBattleScene(2, fighters);
                return Enter(s);
            });
            if (b) {
                int passes = 0;
                GameHarness::beforeFrame = [&] {
                    Gamepad::Words& words = GamepadInstance().Slot(kHumanPad);
                    words.hold = words.trigger = words.repeat = kDecide;
                    if (++passes == kCapturePass && device == TestSupport::Device::Real)
                        Kernel::Graphics::CaptureNextPresent(&out.frame, &out.size);
                };
                b->GetCoroutines().Start(Game::GameBehaviour::MakeCo<Battle::CoBddInitDeadHuman>(0));
                out.finished = TestSupport::FrameWatchdog().RunUntil([&] { return held.BackToHold(); }, 6000,
                                                                     "the fall");
                GameHarness::beforeFrame = nullptr;
                EXPECT_TRUE(Battle::DeadDirectionObjects::Get().Empty());
                out.records = Records();
            }
            LeaveBoard();
        }
        record.reset();
        TestSupport::StopGame();
        return out;
    }
};

TEST_F(DeadHumanRender, BothDirectionsDrawAndKeepTheRecordsOfTheNullDevice) {
    for (const bool death : {false, true}) {
        SCOPED_TRACE(death ? "death" : "angels");
        const DrawnFall headless = Fall(TestSupport::Device::Null, death, 1);
        ASSERT_TRUE(headless.finished);
        const DrawnFall rendered = Fall(TestSupport::Device::Real, death, 977);
        ASSERT_TRUE(rendered.finished);
        EXPECT_EQ(rendered.records, headless.records);
        ASSERT_EQ(rendered.size.width, 1280u);
        ASSERT_EQ(rendered.size.height, 720u);
        const double covered = Covered(rendered.frame);
        RecordProperty(death ? "death_covered_permille" : "angel_covered_permille", int(1000 * covered));
        EXPECT_GT(covered, 0.01) << "the frame is not the clear colour";
    }
}

} // namespace DeadHumanRenderTestLocal
