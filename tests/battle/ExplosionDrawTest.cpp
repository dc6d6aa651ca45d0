// Explosions in the scene, in a battle held on the board: a weapon broken by the equipment break
// flies apart into its own polygons, each re-centred on its middle and placed where it was, and a
// shard burst flies in the colour its caller gives. Both are drawn in the battle's Main until their
// last piece has gone, and then leave it. On the OpenGL renderer (Mesa's llvmpipe under the
// offscreen video driver) the frame with the pieces differs from the one with their drawers hidden,
// which equals the next one.
#include "game/BoardModeFixture.h"

#include "battle/flow/BattleBehaviour.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/state/Explosion.h"
#include "battle/state/SlotModels.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "framework/object/Object.h"
#include "framework/script/Main.h"
#include "graphics_core/draw/ModelVertex.h"
#include "graphics_core/draw/Polygon.h"
#include "kernel/graphics/Graphics.h"
#include "support/CapturedFrame.h"
#include "support/HeldBattle.h"


#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ExplosionDrawTestLocal {

std::size_t Different(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        n += (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ? 1 : 0;
    return n;
}

using TestSupport::NextFrame;

// The polygon's vertices, read back from its buffer.
std::vector<QX3D::Vertex> Vertices(const QX3D::Polygon& polygon) {
    std::vector<QX3D::Vertex> out;
    auto* v = static_cast<const QX3D::Vertex*>(Kernel::Graphics::LockBufferAddress(polygon.buffer));
    if (v) out.assign(v, v + polygon.count);
    Kernel::Graphics::UnlockBufferAddress(polygon.buffer);
    return out;
}

struct Seen {
    bool ran = false;
    std::size_t weaponPieces = 0;
    bool weaponCentred = true;
    bool weaponDrawnInMain = false;
    float weaponFastest = 0.0f;
    std::size_t shards = 0;
    bool shardsColoured = true;
    bool goneAndOutOfMain = false;
    // Pixels the pieces cover (with against hidden), and what else moved meanwhile.
    std::size_t weaponPixels = 0, shardPixels = 0, stillPixels = 0;
};

class ExplosionsOnStage : public BoardModeTest {
protected:
    static void SetUpTestSuite() {}
    static void TearDownTestSuite() {}

    // The frame with the explosions' drawers shown, then hidden twice; they stay hidden.
    void Compare(const std::vector<std::shared_ptr<Battle::Explosion>>& explosions, std::size_t& covered,
                 std::size_t& still, const char* name) {
        const auto with = NextFrame(name);
        for (const auto& explosion : explosions)
            if (auto drawer = explosion->drawer.lock()) drawer->SetVisible(0);
        const auto without = NextFrame();
        const auto again = NextFrame();
        covered = Different(with, without);
        still = std::max(still, Different(without, again));
    }

    Seen Run(TestSupport::Device device) {
        Seen seen;
        if (!TestSupport::StartGame(device)) return seen;
        const bool real = device == TestSupport::Device::Real;
        {
            UseRecord(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
            GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
            GameWork::GetPlayerParam(1).weapon = 5;
            TestSupport::HeldBattle held({0, 1});
            auto b = held.Start([this](const auto& s) { return Enter(s); });
            if (b) {
                seen.ran = true;
                Battle::MoveCameraToSlot(1, 2, 350, 1000.0f, 0);
                for (int i = 0; i < 30; ++i)
                    GameHarness::Frame();
                QXFramework::Main* main = b->GetMain();
                const std::size_t first = Battle::Explosions().size();
                Battle::ShatterEquipment(b, 1, 512 + 5, true);
                std::vector<std::shared_ptr<Battle::Explosion>> weapon(Battle::Explosions().begin() + first,
                                                                       Battle::Explosions().end());
                for (const auto& explosion : weapon) {
                    seen.weaponPieces += explosion->pieces.size();
                    auto drawer = explosion->drawer.lock();
                    seen.weaponDrawnInMain = drawer && main->FindRegistered3D(drawer);
                    for (const auto& piece : explosion->pieces) {
                        const auto& v = piece.velocity;
                        seen.weaponFastest =
                            std::max(seen.weaponFastest, std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
                        float middle[3] = {0, 0, 0};
                        const auto vertices = Vertices(*piece.polygon);
                        for (const auto& v : vertices) {
                            middle[0] += v.x / float(vertices.size());
                            middle[1] += v.y / float(vertices.size());
                            middle[2] += v.z / float(vertices.size());
                        }
                        for (float c : middle)
                            seen.weaponCentred = seen.weaponCentred && std::abs(c) < 0.01f;
                    }
                }
                // The fighters are hidden so that only the pieces move between the frames.
                Battle::ShowSlotModels(0, false);
                Battle::ShowSlotModels(1, false);
                if (real) Compare(weapon, seen.weaponPixels, seen.stillPixels, "weapon-pieces");

                const float* at = Battle::SlotModelPosition(1);
                auto burst = Battle::SpawnShardBurst(b, {at[0], at[1] - 300.0f, at[2], 1.0f}, 32, 128, 128);
                seen.shards = burst->pieces.size();
                for (const auto& piece : burst->pieces) {
                    const auto vertices = Vertices(*piece.polygon);
                    seen.shardsColoured =
                        seen.shardsColoured && vertices.size() == 3 && vertices[0].color == 0xFF8080FFu;
                }
                if (real) Compare({burst}, seen.shardPixels, seen.stillPixels, "shard-burst");

                weapon.push_back(burst);
                for (int i = 0; i < 300; ++i)
                    GameHarness::Frame();
                seen.goneAndOutOfMain = true;
                for (const auto& explosion : weapon) {
                    auto drawer = explosion->drawer.lock();
                    seen.goneAndOutOfMain = seen.goneAndOutOfMain && explosion->pieces.empty() &&
                                            (!drawer || !main->FindRegistered3D(drawer));
                }
                Battle::ShowSlotModels(0, true);
                Battle::ShowSlotModels(1, true);
            }
            LeaveBoard();
            record.reset();
        }
        TestSupport::StopGame();
        return seen;
    }
};

TEST_F(ExplosionsOnStage, BrokenEquipmentAndShardBurstsAreDrawnUntilTheirPiecesAreGone) {
    for (const auto device : {TestSupport::Device::Null, TestSupport::Device::Real}) {
        SCOPED_TRACE(device == TestSupport::Device::Real ? "renderer" : "null device");
        const Seen seen = Run(device);
        ASSERT_TRUE(seen.ran);
        EXPECT_GT(seen.weaponPieces, 0u) << "the weapon breaks into its polygons";
        EXPECT_TRUE(seen.weaponCentred) << "each piece turns about its own middle";
        EXPECT_TRUE(seen.weaponDrawnInMain);
        EXPECT_GT(seen.weaponFastest, 10.0f)
            << "the pieces fly off along their normals at the caller's speed";
        EXPECT_EQ(seen.shards, 32u);
        EXPECT_TRUE(seen.shardsColoured) << "the tip in (255, 128, 128)";
        EXPECT_TRUE(seen.goneAndOutOfMain);
        if (device != TestSupport::Device::Real) continue;
        EXPECT_GT(seen.weaponPixels, 50u) << "the weapon's pieces show";
        EXPECT_GT(seen.shardPixels, 50u) << "the shards show";
        EXPECT_EQ(seen.stillPixels, 0u) << "nothing else moves";
    }
}

TEST_F(ExplosionsOnStage, AGameStoppedWhileEffectsPlayHandsNoneOfItsDeviceObjectsToTheNextGame) {
    // The first game stops in a battle while a shard burst flies and a fighter's colour work runs:
    // they hold the first device's buffers and textures. The next game's battle starts by clearing
    // the effects; it must find none of the first device's objects left to release into its own
    // device, where a freed object's address may already name one of the new device's.
    const auto battle = [this](bool effects) {
        if (!TestSupport::StartGame(TestSupport::Device::Null)) return false;
        bool ran = false;
        {
            UseRecord(TestSupport::BoardRecord().Human(4).Computer());
            TestSupport::HeldBattle held({0, 1});
            if (auto b = held.Start([this](const auto& s) { return Enter(s); })) {
                ran = true;
                if (effects) {
                    Battle::SpawnShardBurst(b, {0.0f, -300.0f, 0.0f, 1.0f}, 32, 128, 128);
                    Battle::BattleBehaviour::AddOlWork(Battle::SlotModelObject(1), {10, -100, 0, 0, 0, 0},
                                                       {10, -100, 0, 255, 0, 255}, 600);
                    GameHarness::Frame();
                    EXPECT_FALSE(Battle::Explosions().empty());
                    EXPECT_FALSE(Battle::OlWorks().empty());
                }
                EXPECT_EQ(Kernel::Graphics::GetCounters().foreignReleases, 0u);
            }
            if (effects) {
                // The game stops where it stands, in the battle.
                record.reset();
                TestSupport::StopGame();
                return ran;
            }
            LeaveBoard();
            record.reset();
        }
        TestSupport::StopGame();
        return ran;
    };
    ASSERT_TRUE(battle(true));
    EXPECT_TRUE(Battle::Explosions().empty()) << "the explosions went with their game";
    EXPECT_TRUE(Battle::OlWorks().empty()) << "the colour works went with their game";
    ASSERT_TRUE(battle(false));
}

} // namespace ExplosionDrawTestLocal
