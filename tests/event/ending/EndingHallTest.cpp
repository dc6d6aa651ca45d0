// The ending's hall on the generated models: what stands where after the set-up for two, three and
// four players, each spotlight (the cones, the figure's pose and its way back, the sound), and the
// king's scene. A watcher looks at the stage before every frame of the real ceremony.
#include "event/ending/EndingCeremonyFixture.h"

#include "foundation/sound/CSoundManager.h"
#include "framework/object/FlashObject.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/PlayerModel.h"
#include "support/ScopedSound.h"

#include <cstdint>
#include <set>
#include <utility>

namespace EndingHallTestLocal {

using EndingTest::CeremonyRun;
using EndingTest::EndingCeremonyTest;
using Object3D = Event::Ending::Object3D;
namespace Stage = Event::EndingStage;

// The figure of a player in the Darkling form (model 8), whose file keeps its ending poses after
// the 35 animations of its battle motions.
constexpr int kDoll = 8;
// Sound effect 142 is SE168, the spotlight's.
constexpr int kSpotlightSE = 142;

std::array<float, 3> Where(const Object3D& object) {
    const auto& p = object->GetModel()->coordinate[0].position;
    return {p[0], p[1], p[2]};
}
std::array<float, 3> PlaceOf(int placement) {
    return Stage::Placements()[static_cast<std::size_t>(placement)].position;
}
bool Shown(const Object3D& object) {
    return (object->GetAttr() & QXFramework::S3DObject::kVisible) != 0;
}
// Neither of the two depth render states.
bool RenderBitCleared(const Object3D& object) {
    return (object->depthFlags & 3u) == 0;
}
// Every primitive's draw mode is the value.
bool ModelSwitch(const Object3D& object, int mode) {
    bool all = true;
    object->GetModel()->data->ForEachPrimitive(
        [&](QX3D::ModelData::Primitive& p, std::size_t) { all = all && p.drawMode == mode; });
    return all;
}
// The ending pose (0-3) the figure plays, -1 when it plays none: the four poses open every
// character's model file but the doll's, which has them after its battle motions.
int Pose(const Object3D& object) {
    const auto* figure = dynamic_cast<const QX3D::PlayerModel*>(object->GetModel().get());
    if (!figure) return -1;
    const int first = figure->GetCharacter() == kDoll ? 35 : 0;
    const int k = static_cast<int>(figure->animation) - first;
    return k >= 0 && k < 4 ? k : -1;
}

// What one spotlight did, seen from its first frame to the frame after it went off.
struct Spot {
    int player = -1;
    bool conesAsMade = false;
    // The flash among the 3D objects darkens the hall.
    bool hallDarkened = false;
    bool pedestalHiddenWhileOn = false;
    // The figure's offset from its place while it posed, its switch and its pose.
    std::optional<std::array<float, 3>> poseOffset;
    bool switchOnInPose = false;
    int pose = -1;
    // After it went off.
    bool backAtPlace = false, switchOff = false, pedestalShown = false, conesGone = false;
    int poseAfter = -1;
};

struct HallSeen {
    bool setUpSeen = false;
    std::vector<std::string> setUpFaults;
    std::vector<Spot> spots;
    std::set<std::uint64_t> spotlightSounds;
    bool kingSeen = false, kingPedestalBitCleared = false, figuresShownForTheKing = false;
    bool kingSwitchOn = false;
    int kingPose = -1;
    // The crowning's white flash in front of the picture, the darkening lifted.
    bool crownedInWhite = false;
    // The line preset's x while the king's scene plays (after the introduction and every zoom).
    std::set<float> lineXAfterTheCeremony;
};

class EndingHallTest : public EndingCeremonyTest, public testing::WithParamInterface<int> {
protected:
    // The figures, with depth offsets 150, 0, 100, 50: player 1, the king, is in the Darkling form.
    static constexpr std::array<int, 4> kCharacters{5, kDoll, 0, 1};

    HallSeen Watch(int count) {
        HallSeen seen;
        std::optional<Spot> spot;
        std::weak_ptr<QXFramework::S3DObject> coneA, coneB;
        std::uint64_t frame = 0;
        // Effects on a mixer without an output device never end; the player's clock is the frames.
        QXFramework::SoundPlayerInstance().StopAll();
        TestSupport::ScopedSound mixer;
        QXFramework::SoundPlayerInstance().SetFrameClock([&frame] { return frame; });

        const auto place = [count](int player) { return PlaceOf(Stage::PlayerPlacement(player, count)); };
        const auto pedestalOf = [](Event::Ending& e, int player) {
            return e.pedestals[static_cast<std::size_t>(Stage::kFirstPlayerPedestal + player)];
        };
        // The king's scene: after the players' figures have gone.
        const auto kingWatch = [&seen](Event::Ending& e, QXFramework::Main& main) {
            if (e.king < 0 || e.walk.GetPhase() != Stage::KingWalk::kArrived) return;
            const Object3D king = e.playerModels[static_cast<std::size_t>(e.king)];
            const Object3D pedestal = e.pedestals[Stage::kKingPedestal];
            if (!king || !pedestal || !main.FindRegistered3D(king)) return;
            seen.kingSeen = true;
            seen.lineXAfterTheCeremony.insert(e.linePreset.lookAt[0]);
            seen.kingPedestalBitCleared = RenderBitCleared(pedestal);
            bool shown = e.host && Shown(e.host);
            for (const Object3D& figure : e.sideFigures)
                shown = shown && figure && Shown(figure);
            seen.figuresShownForTheKing = shown;
            seen.kingSwitchOn = ModelSwitch(king, 1);
            const auto& flash = main.GetFlashObject();
            seen.crownedInWhite = main.GetObjectPriority(flash) == 4 && flash->GetSubFade().GetTarget() == 0 &&
                                  flash->GetAddFade().GetTarget() ==
                                      QXFramework::FlashObject::PackAdd(255, 255, 255);
            seen.kingPose = Pose(king);
        };
        watch = [&](Event::Ending& e, QXFramework::Main& main) {
            ++frame;
            kingWatch(e, main);
            for (const auto& [voice, se] : QXFramework::SoundPlayerInstance().PlayingSEs())
                if (se.number == kSpotlightSE) seen.spotlightSounds.insert(se.startFrame);
            if (!seen.setUpSeen && e.hall) {
                seen.setUpSeen = true;
                CheckSetUp(e, main, count, seen.setUpFaults);
            }
            if (e.coneA && !spot) {
                spot.emplace();
                for (int p = 0; p < count; ++p)
                    if (Where(e.coneA) == place(p)) spot->player = p;
                coneA = e.coneA;
                coneB = e.coneB;
                const auto& flash = main.GetFlashObject();
                spot->hallDarkened = main.GetObjectPriority3D(flash) == 0x70000 &&
                                     flash->GetSubFade().GetTarget() ==
                                         QXFramework::FlashObject::PackSub(-128, -128, -128) &&
                                     flash->GetAddFade().GetTarget() == 0;
                const auto at = Where(e.coneA);
                spot->conesAsMade =
                    e.coneB && main.GetObjectPriority3D(e.coneA) == 0x60000 &&
                    main.GetObjectPriority3D(e.coneB) == 0x30000 && RenderBitCleared(e.coneA) &&
                    RenderBitCleared(e.coneB) && Where(e.coneB) == std::array<float, 3>{at[0], at[1], at[2] + 40} &&
                    e.coneA->GetModel()->coordinate[0].scale[0] == 1.25f &&
                    e.coneB->GetModel()->coordinate[0].scale[2] == 1.25f;
            }
            if (!spot || spot->player < 0) return;
            const Object3D figure = e.playerModels[static_cast<std::size_t>(spot->player)];
            const Object3D pedestal = pedestalOf(e, spot->player);
            if (e.coneA) {
                if (pedestal) spot->pedestalHiddenWhileOn = !Shown(pedestal);
                const auto at = Where(figure), home = place(spot->player);
                if (!spot->poseOffset && at != home) {
                    spot->poseOffset = {at[0] - home[0], at[1] - home[1], at[2] - home[2]};
                    spot->switchOnInPose = ModelSwitch(figure, 1);
                    spot->pose = Pose(figure);
                }
                return;
            }
            spot->backAtPlace = Where(figure) == place(spot->player);
            spot->switchOff = ModelSwitch(figure, -1);
            spot->pedestalShown = !pedestal || Shown(pedestal);
            spot->poseAfter = Pose(figure);
            const auto a = coneA.lock(), b = coneB.lock();
            spot->conesGone = !(a && main.FindRegistered3D(a)) && !(b && main.FindRegistered3D(b));
            seen.spots.push_back(*spot);
            spot.reset();
        };
        run = Run(false);
        watch = nullptr;
        QXFramework::SoundPlayerInstance().SetFrameClock(nullptr);
        QXFramework::SoundPlayerInstance().StopAll();
        return seen;
    }

    static void CheckSetUp(Event::Ending& e, QXFramework::Main& main, int count, std::vector<std::string>& faults) {
        const auto fault = [&faults](bool ok, const std::string& what) {
            if (!ok) faults.push_back(what);
        };
        fault(e.hall && main.GetObjectPriority3D(e.hall) == 0x70001 && Where(e.hall) == std::array<float, 3>{},
              "hall");
        for (std::size_t slot = 0; slot < e.pedestals.size(); ++slot) {
            const Object3D& pedestal = e.pedestals[slot];
            const int n = static_cast<int>(slot) - Stage::kFirstPlayerPedestal;
            const bool wanted = slot <= 6 || (n >= 0 && n < count && count >= 3);
            if (!wanted) {
                fault(!pedestal, "pedestal slot " + std::to_string(slot) + " is made");
                continue;
            }
            const int placement = slot <= 6 ? static_cast<int>(slot) : Stage::PlayerPlacement(n, count);
            fault(pedestal && main.GetObjectPriority3D(pedestal) == 0x70000 && RenderBitCleared(pedestal) &&
                      Where(pedestal) == PlaceOf(placement) && Shown(pedestal),
                  "pedestal slot " + std::to_string(slot));
        }
        fault(e.host && !Shown(e.host) && Where(e.host) == PlaceOf(0), "host");
        for (int f = 0; f < 6; ++f) {
            const Object3D& figure = e.sideFigures[static_cast<std::size_t>(f)];
            fault(figure && !Shown(figure) && Where(figure) == PlaceOf(1 + f), "side figure " + std::to_string(f));
        }
        for (int p = 0; p < count; ++p) {
            const Object3D& figure = e.playerModels[static_cast<std::size_t>(p)];
            const auto* model = figure ? dynamic_cast<const QX3D::PlayerModel*>(figure->GetModel().get()) : nullptr;
            fault(model && model->GetCharacter() == kCharacters[static_cast<std::size_t>(p)] && Shown(figure) &&
                      Where(figure) == PlaceOf(Stage::PlayerPlacement(p, count)) &&
                      figure->GetModel()->coordinate[0].scale[1] == 0.75f && Pose(figure) == 2,
                  "player " + std::to_string(p));
        }
    }

    CeremonyRun run;
};

// Four players tie on the awards (P3 takes them) and P1 died once (award 3); three players the
// same with P2; two players with P1. Every player is lit in the introduction, then each winner.
TEST_P(EndingHallTest, TheHallStandsAndEverySpotlightPosesItsPlayerAndPutsThemBack) {
    const int count = GetParam();
    std::vector<int> characters(kCharacters.begin(), kCharacters.begin() + count);
    characters[1] = 4;
    Players(count, 2, 0, characters);
    GameWork::GetPlayerParam(1).w_type = 4;
    GameWork::GetPlayerParam(1).p.type = kDoll;
    GameWork::GetPlayerParam(1).die_m = {1, 0, 0};
    const HallSeen seen = Watch(count);
    ASSERT_TRUE(run.finished);
    ASSERT_TRUE(seen.setUpSeen);
    EXPECT_EQ(seen.setUpFaults, std::vector<std::string>{}) << count << " players";

    std::vector<int> lit;
    for (const Spot& s : seen.spots)
        lit.push_back(s.player);
    std::vector<int> expected;
    for (int p = 0; p < count; ++p)
        expected.push_back(p);
    expected.insert(expected.end(), {count - 1, count - 1, 1});
    EXPECT_EQ(lit, expected);
    for (const Spot& s : seen.spots) {
        SCOPED_TRACE("player " + std::to_string(s.player) + " of " + std::to_string(count));
        const float depth = float(Stage::DepthOffset(kCharacters[static_cast<std::size_t>(s.player)]));
        EXPECT_TRUE(s.conesAsMade);
        EXPECT_TRUE(s.hallDarkened);
        EXPECT_EQ(s.pedestalHiddenWhileOn, count >= 3);
        ASSERT_TRUE(s.poseOffset.has_value());
        EXPECT_EQ(*s.poseOffset, (std::array<float, 3>{0, -5, depth}));
        EXPECT_TRUE(s.switchOnInPose);
        EXPECT_EQ(s.pose, 3);
        EXPECT_TRUE(s.backAtPlace);
        EXPECT_TRUE(s.switchOff);
        EXPECT_TRUE(s.pedestalShown);
        EXPECT_TRUE(s.conesGone);
        EXPECT_EQ(s.poseAfter, 2);
    }
    // One spotlight sound for each spotlight and one for the king.
    EXPECT_EQ(CSoundManager::SEName(kSpotlightSE), "SE168");
    EXPECT_EQ(seen.spotlightSounds.size(), seen.spots.size() + 1);

    EXPECT_EQ(run.king, 1);
    EXPECT_TRUE(seen.kingSeen);
    EXPECT_EQ(seen.lineXAfterTheCeremony, std::set<float>{Stage::LinePreset(count).lookAt[0]});
    EXPECT_TRUE(seen.kingPedestalBitCleared);
    EXPECT_TRUE(seen.figuresShownForTheKing);
    EXPECT_TRUE(seen.kingSwitchOn);
    EXPECT_TRUE(seen.crownedInWhite);
    EXPECT_EQ(seen.kingPose, 3);
}

INSTANTIATE_TEST_SUITE_P(Players, EndingHallTest, testing::Values(2, 3, 4));

} // namespace EndingHallTestLocal
