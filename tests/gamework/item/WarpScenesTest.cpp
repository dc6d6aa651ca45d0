// The warp hop, the White Arrow and the Field Warp in the running game, watched frame by frame. The
// hop's stretches and after-images go as they are counted and only cx and cy change, also onto
// the user's own square; the White Arrow hands the town on the square to Raruzez and records the
// square, village or not; the Field Warp loads its character type's file, ripples its strip 192
// times from no movement to seven units, draws one number per ripple step and three per sparkle,
// and five per burst spark.
#include "gamework/item/ItemScenesWatch.h"

#include "foundation/records/GameState.h"
#include "foundation/records/RaruzezSquare.h"
#include "framework/script/Main.h"
#include "gamework/item/CoDassyutu.h"
#include "gamework/item/CoDassyutuPlayerObj.h"
#include "gamework/item/CoLoadEffectSets.h"
#include "graphics_core/2d/ScreenCapture.h"
#include "kernel/graphics/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace WarpScenesTestLocal {

using GameWork::Item;
using ItemScenesA::ItemSequenceTest;
using ItemScenesSupport::Shown;
using ItemScenesSupport::Watched;
using TestSupport::BoardScene;

constexpr int kFieldWarp = 45;

// The picture of the hopping piece and the after-images written, frame by frame.
struct HopWatch {
    std::vector<Item::PieceImage> picture;
    // Per frame, the after-images written in the frame before: their timers of 12 have been counted
    // down once by that frame's paint.
    std::vector<std::vector<int>> fresh;
    std::vector<int> mode;
    void operator()(int) {
        const Item& item = Item::GetInstance();
        picture.push_back(item.pieceImage[0]);
        std::vector<int> now;
        for (int k = 39; k >= 1; --k)
            if (item.trailTimer[std::size_t(k)] == 11) now.push_back(k);
        fresh.push_back(now);
        mode.push_back(item.effectMode);
    }
};

// The runs of frames in which the picture's scale x changed by the same step, in order: {step,
// frames}; a run of no change is {0, frames}.
std::vector<std::pair<int, int>> ScaleRuns(const std::vector<Item::PieceImage>& pictures, std::size_t from,
                                           std::size_t to) {
    std::vector<std::pair<int, int>> runs;
    for (std::size_t i = from + 1; i <= to && i < pictures.size(); ++i) {
        const int step = pictures[i].scaleX - pictures[i - 1].scaleX;
        if (!runs.empty() && runs.back().first == step)
            ++runs.back().second;
        else
            runs.push_back({step, 1});
    }
    return runs;
}

// The digest of the game state with player 0's cx and cy as given.
std::array<std::uint8_t, 16> DigestWithSquare(unsigned cx, unsigned cy) {
    GameWork::Param& p = GameWork::GetPlayerParam(0).p;
    const unsigned x = p.cx, y = p.cy;
    p.cx = cx;
    p.cy = cy;
    const auto digest = GameWork::StateDigest(GameWork::CurrentState());
    p.cx = x;
    p.cy = y;
    return digest;
}

TEST_F(ItemSequenceTest, TheHopSquashesRisesFallsAndSettlesAndChangesOnlyTheSquare) {
    struct Row {
        unsigned x, y;
        const char* what;
    };
    for (const Row row : {Row{40, 50, "another square"}, Row{13, 32, "the user's own square"}}) {
        SCOPED_TRACE(row.what);
        HopWatch hop;
        std::array<std::uint8_t, 16> before{};
        const Watched w = UseItem({0,
                                   [&before](BoardScene&) {
                                       Game::GameFlags |= 0x20u;
                                       before = DigestWithSquare(13, 32);
                                   },
                                   [&hop](BoardScene&, int k) { hop(k); }, 3000,
                                   [&row](BoardScene& s) {
                                       Item::GetInstance().jump(std::int16_t(row.x), std::int16_t(row.y),
                                                                s.shared_from_this());
                                   }});
        ASSERT_TRUE(w.ended);
        EXPECT_EQ(Player(0).p.cx, row.x);
        EXPECT_EQ(Player(0).p.cy, row.y);
        EXPECT_EQ(DigestWithSquare(13, 32), before) << "nothing else of the game state changed";
        EXPECT_EQ(w.Draws(), 0);
        EXPECT_TRUE(w.flagAfter);

        // From the first sound (the squash begins) to the landing's sound.
        // Index k of the watch is the state after frame k.
        const std::size_t squash = std::size_t(w.FrameOf(31)), land = std::size_t(w.FrameOf(31, 1));
        const std::size_t spring = std::size_t(w.FrameOf(32));
        EXPECT_EQ(ScaleRuns(hop.picture, squash, spring),
                  (std::vector<std::pair<int, int>>{{128, 12}, {0, 10}}));
        EXPECT_EQ(ScaleRuns(hop.picture, spring, spring + 3), (std::vector<std::pair<int, int>>{{-512, 3}}));
        // The rise: 39 frames, record 0 up by 3, 4, .. 41 (858 in all), after-images 39 down to 1.
        const std::size_t rise = spring + 3;
        EXPECT_EQ(hop.picture[rise].y - hop.picture[rise + 39].y, 858);
        for (int k = 0; k < 39; ++k) {
            EXPECT_EQ(hop.picture[rise + std::size_t(k)].y - hop.picture[rise + std::size_t(k) + 1].y, 3 + k);
            ASSERT_FALSE(hop.fresh[rise + std::size_t(k) + 1].empty());
            EXPECT_EQ(hop.fresh[rise + std::size_t(k) + 1].back(), 39 - k) << "written in descending order";
        }
        // The fall: 21 frames of 6 onto the square, after-images 21 down to 1 again.
        const std::size_t fallEnd = land;
        EXPECT_EQ(hop.picture[fallEnd].x, int(row.x) * 24 - 148);
        EXPECT_EQ(hop.picture[fallEnd].y, int(row.y) * 24 - 114);
        EXPECT_EQ(hop.picture[fallEnd - 21].y, (int(row.y) - 10) * 24);
        EXPECT_EQ(hop.picture[squash].x, 13 * 24 - 148) << "the hop starts where the piece stands";
        EXPECT_EQ(hop.picture[squash].y, 32 * 24 - 116);
        EXPECT_EQ(hop.fresh[fallEnd].back(), 1);
        EXPECT_EQ(hop.fresh[fallEnd - 20].back(), 21);
        EXPECT_EQ(ScaleRuns(hop.picture, land, land + 26),
                  (std::vector<std::pair<int, int>>{{256, 6}, {0, 8}, {-128, 12}}));
        EXPECT_EQ(hop.picture[land + 26].scaleX, 4096);
        EXPECT_EQ(hop.picture[land + 26].scaleY, 4096);
        EXPECT_EQ(hop.mode[land + 26], 0) << "the board paints the piece again";
        EXPECT_EQ(hop.mode[land + 25], 8);
        LeaveBoard();
    }
}

// A village record at a square with an owner.
void PlaceVillage(int i, unsigned x, unsigned y, unsigned owner) {
    GameWork::VILLAGE& v = GameWork::World().villages[i];
    v.cx = x;
    v.cy = y;
    v.owner = owner;
}

// The arrow rises 940 in 40 frames and drops 6 a frame; its light grows to twice and Raruzez to full
// size in 32 frames; Raruzez stays shown.
struct ArrowWatch {
    std::vector<int> arrowY;
    std::vector<float> light, raruzez;
    void operator()(const BoardScene& s) {
        const auto* at = ItemScenesSupport::At(s, 350);
        arrowY.push_back(at && Shown(s, 350) ? at->GetY() : 9999);
        const auto* l = ItemScenesSupport::Sprite(s, 350);
        light.push_back(l ? l->GetScaleX() : -1.0f);
        const auto* r = ItemScenesSupport::Sprite(s, 104);
        raruzez.push_back(r ? r->GetScaleX() : -1.0f);
    }
};

TEST_F(ItemSequenceTest, TheWhiteArrowHandsTheTownOnItsSquareToRaruzezAndKeepsTheSquare) {
    struct Row {
        unsigned x, y;
        int taken;         // the village on the square, -1 none
        unsigned wasOwner; // its owner before
        const char* what;
    };
    for (const Row row : {Row{40, 50, 12, 1, "a player's village"}, Row{44, 51, -1, 0, "no village"},
                          Row{30, 20, 7, 6, "Raruzez's own town again"}}) {
        SCOPED_TRACE(row.what);
        ArrowWatch arrow;
        const Watched w = UseItem({0,
                                   [&row](BoardScene& s) {
                                       for (int i = 0; i < GameWork::WorldRecord::kVillageCount; ++i)
                                           PlaceVillage(i, unsigned(10 + i), 90, 4);
                                       PlaceVillage(12, 40, 50, row.taken == 12 ? row.wasOwner : 2);
                                       PlaceVillage(7, 30, 20, 6);
                                       for (const int i : {7, 12}) {
                                           GameWork::GetEnemy(i).p.hp = 77;
                                           s.CreateMarkObject(50 + i, 0, 0, 0, 1);
                                       }
                                       GameWork::RaruzezSquare = {1, 2};
                                   },
                                   [&arrow](BoardScene& s, int) { arrow(s); }, 3000,
                                   [&row](BoardScene& s) {
                                       Item::GetInstance().siraha(std::int16_t(row.x), std::int16_t(row.y),
                                                                  s.shared_from_this());
                                   }});
        ASSERT_TRUE(w.ended);
        const auto& villages = GameWork::World().villages;
        EXPECT_EQ(GameWork::RaruzezSquare, (GameWork::BoardSquareXY{int(row.x), int(row.y)}));
        int raruzezTowns = 0;
        for (const auto& v : villages)
            raruzezTowns += v.owner == 6u;
        EXPECT_EQ(raruzezTowns, row.taken >= 0 ? 1 : 0) << "at most one";
        if (row.taken >= 0) {
            EXPECT_EQ(villages[row.taken].owner, 6u);
        }
        EXPECT_EQ(villages[7].owner, row.taken == 7 ? 6u : 4u)
            << "the old town is nobody's unless shot again";
        EXPECT_EQ(villages[12].owner, row.taken == 12 ? 6u : 2u);
        for (const int i : {7, 12}) {
            const bool reset = i == row.taken;
            EXPECT_EQ(GameWork::GetEnemy(i).p.hp, reset ? 0 : 77) << "guardian " << i;
            EXPECT_EQ(Shown(*lastScene, 50 + i), !reset) << "mark " << i;
        }
        EXPECT_EQ(w.Draws(), 0);
        EXPECT_EQ(w.setsAfter, w.setsBefore);
        EXPECT_TRUE(Shown(*lastScene, 104)) << "Raruzez stays on the board";

        // The shot: its rise from -8 (940 up in 40 frames), its drop from -148 (6 a frame).
        const auto up = std::find(arrow.arrowY.begin(), arrow.arrowY.end(), -8);
        ASSERT_NE(up, arrow.arrowY.end());
        const std::size_t from = std::size_t(up - arrow.arrowY.begin());
        EXPECT_EQ(arrow.arrowY[from + 40], -948);
        const auto down = std::find(arrow.arrowY.begin(), arrow.arrowY.end(), -148);
        ASSERT_NE(down, arrow.arrowY.end());
        const std::size_t drop = std::size_t(down - arrow.arrowY.begin());
        EXPECT_EQ(arrow.arrowY[drop + 19], -148 + 6 * 19);
        const auto grown = std::find(arrow.raruzez.begin(), arrow.raruzez.end(), 1.0f);
        ASSERT_NE(grown, arrow.raruzez.end());
        const std::size_t g = std::size_t(grown - arrow.raruzez.begin());
        EXPECT_FLOAT_EQ(arrow.raruzez[g - 32], 0.0f);
        EXPECT_FLOAT_EQ(arrow.light[g], 2.0f);
        EXPECT_FLOAT_EQ(arrow.light[g + 30 + 32], 0.0f) << "30 frames shown, 32 shrinking";
        LeaveBoard();
    }
}

// The strip as it stands: every vertex's x.
std::vector<float> StripX(const BoardScene& s) {
    for (const auto& order : s.GetMain()->GetObjects2D())
        if (const auto* strip = dynamic_cast<const GameWork::CoDassyutu::PlayerObj*>(order->object.get())) {
            std::vector<float> x;
            for (const auto& v : strip->Strip())
                x.push_back(v.x);
            return x;
        }
    return {};
}

TEST_F(ItemSequenceTest, TheFieldWarpRipplesItsCharactersStripAndBurstsWithItsDraws) {
    struct Row {
        int type;
        const char* file;
    };
    // The ninth character (type 8) is no player's choice in a fixture record; its file is the next.
    EXPECT_EQ(GameWork::CoDassyutu::EffectFile(8), "EFFECT40_00.spranm");
    for (const Row row :
         {Row{0, "/Field/Effect/EFFECT38_00.spranm"}, Row{7, "/Field/Effect/EFFECT39_00.spranm"}}) {
        SCOPED_TRACE(row.type);
        std::vector<std::string> read;
        Game::Maker<QX2D::ResourceBytes(const std::string&)>::Scope files(GameWork::readEffectFile,
                                                                          [&read](const std::string& path) {
                                                                              read.push_back(path);
                                                                              return QX2D::ReadResource(path);
                                                                          });
        std::vector<std::vector<float>> strip;
        std::vector<int> freeSparkle;
        TestSupport::BoardRecord players = Players();
        players.Player(0).type = row.type;
        const Watched w = UseItem({kFieldWarp,
                                   [](BoardScene&) {
                                       Game::LoadedMapId = 13;
                                       Player(0).p.map = 13;
                                   },
                                   [&](BoardScene& s, int) {
                                       strip.push_back(StripX(s));
                                       int free = -1;
                                       for (int i = 0; i < 5 && free < 0; ++i)
                                           if (!Shown(s, 350 + i)) free = i;
                                       freeSparkle.push_back(free);
                                   }},
                                  players);
        Game::LoadedMapId = 0;
        ASSERT_TRUE(w.ended);
        EXPECT_EQ(read, std::vector<std::string>{row.file});
        EXPECT_EQ(w.resultWord, 4);
        EXPECT_EQ(Player(0).p.map, 0) << "out of the area";

        // The ripple steps: the frames whose strip differs from the one before.
        std::vector<std::size_t> steps;
        for (std::size_t i = 1; i < strip.size(); ++i)
            if (!strip[i].empty() && !strip[i - 1].empty() && strip[i] != strip[i - 1]) steps.push_back(i);
        ASSERT_EQ(steps.size(), 192u);
        std::size_t shown = 0;
        while (shown < strip.size() && strip[shown].empty())
            ++shown;
        EXPECT_EQ(steps.front() - shown, 80u) << "80 frames without movement (divisor 4096)";
        const auto largest = [&strip](std::size_t i) {
            float d = 0;
            for (std::size_t v = 0; v < strip[i].size(); ++v)
                d = std::max(d, std::fabs(strip[i][v] - strip[i - 1][v]));
            return d;
        };
        EXPECT_FLOAT_EQ(largest(steps.front()), 3.0f) << "rows of one unit at 2048";
        EXPECT_FLOAT_EQ(largest(steps.back()), 21.0f) << "seven units at 520";
        for (std::size_t i = 1; i < steps.size(); ++i)
            EXPECT_EQ(steps[i] - steps[i - 1], 2u);

        // One draw per ripple step's sparkle chance, three more when it comes and a sprite is free.
        // Index i of the watch is the state after frame i; the step's draw follows its wait of two.
        int sparkles = 0;
        for (std::size_t n = 0; n < steps.size(); ++n) {
            const int frame = int(steps[n]) + 2;
            const std::uint32_t chance = TestSupport::DrawsFrom(w.before[std::size_t(frame)].random, 1)[0];
            const bool placed = chance % 10 == 0 && freeSparkle[std::size_t(frame - 1)] >= 0;
            sparkles += placed;
            EXPECT_EQ(w.DrawsIn(frame), placed ? 4 : 1) << "ripple step " << n;
        }
        EXPECT_EQ(w.Draws(), 192 + 3 * sparkles + 100) << "and five draws for each burst spark";
        EXPECT_EQ(w.setsAfter, w.setsBefore);
        EXPECT_EQ(StripX(*lastScene), std::vector<float>{}) << "the strip is gone";
        const auto piece = lastScene->GetMain()->GetObject(0);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->GetVisible(), 0) << "the piece stays hidden";
        LeaveBoard();
    }
}

// Texels 129-136 of a 32-bit texture turn by one place; a texture of 136 texels is left alone.
TEST_F(ItemSequenceTest, TheStripsColourCycleWritesOnlyTexturesOfAtLeast137Texels) {
    UseRecord(Players());
    auto scene = BoardScene::Idle();
    ASSERT_NE(Enter(scene), nullptr);
    using Strip = GameWork::CoDassyutu::PlayerObj;
    const auto fill = [](Kernel::TextureHandle* t) {
        auto* texels = static_cast<std::uint32_t*>(Kernel::Graphics::LockTextureAddress(t, false, false));
        ASSERT_NE(texels, nullptr);
        for (std::uint32_t i = 0; i < t->width * t->height; ++i)
            texels[i] = i;
        Kernel::Graphics::UnlockTextureAddress(t);
    };
    const auto read = [](Kernel::TextureHandle* t) {
        const auto* texels =
            static_cast<const std::uint32_t*>(Kernel::Graphics::LockTextureAddress(t, true, true));
        std::vector<std::uint32_t> v(texels, texels + t->width * t->height);
        Kernel::Graphics::UnlockTextureAddress(t);
        return v;
    };
    Kernel::TextureHandle* small = Draw::ScreenCapture::CreateWritableTexture(8, 17);
    Kernel::TextureHandle* large = Draw::ScreenCapture::CreateWritableTexture(137, 1);
    fill(small);
    fill(large);
    EXPECT_FALSE(Strip::CycleTexels(small));
    EXPECT_FALSE(Strip::CycleTexels(nullptr));
    EXPECT_TRUE(Strip::CycleTexels(large));
    std::vector<std::uint32_t> want(136);
    for (std::uint32_t i = 0; i < 136; ++i)
        want[i] = i;
    EXPECT_EQ(read(small), want) << "not written";
    want.push_back(136);
    std::rotate(want.begin() + 129, want.begin() + 130, want.end());
    EXPECT_EQ(read(large), want);
    EXPECT_EQ(read(large)[136], 129u);
    Kernel::Graphics::ReleaseTextureLater(small);
    Kernel::Graphics::ReleaseTextureLater(large);
}

} // namespace WarpScenesTestLocal
