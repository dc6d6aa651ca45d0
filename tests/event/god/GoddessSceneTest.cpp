// The goddess's scene through the real game loop on the board: the halo's triangle wave written
// into the sheet's palette (or the figure's colour on a sheet without one), the frame behind her,
// the speaking part by pose and the zoom of her three sprites.
#include "event/god/GodSceneFixture.h"

#include "graphics_core/2d/SpriteAnime.h"
#include "kernel/graphics/Graphics.h"

#include <algorithm>
#include <cstdlib>

namespace GoddessSceneTestLocal {

using Event::Event_G2;
using GodTest::GodScene;
using GodTest::ScriptedGod;
using GodTest::WaitPasses;

const QX2D::SpriteAnime& Sheet(const ScriptedGod& god) {
    return *god.GetSpriteAnimes().at(std::size_t(Event::SpriteAnimeBase));
}

// The first 32 colours of the sheet's palette as the device holds them.
std::vector<std::uint32_t> PaletteOf(const ScriptedGod& god) {
    Kernel::TextureHandle* palette = Sheet(god).texture->palettes.front();
    const auto* words = static_cast<const std::uint32_t*>(Kernel::Graphics::LockTextureAddress(palette, true, true));
    std::vector<std::uint32_t> out(words, words + 32);
    Kernel::Graphics::UnlockTextureAddress(palette);
    return out;
}

// Checks a series of halo alphas, one a frame: it rises by 4 from 0 to 255 and falls by 4 back to
// 0, a wave of 128 frames.
void ExpectTriangleWave(const std::vector<int>& alphas) {
    ASSERT_GE(alphas.size(), 260u);
    EXPECT_EQ(alphas.front(), 0);
    EXPECT_EQ(alphas[63], 252);
    EXPECT_EQ(alphas[64], 255);
    EXPECT_EQ(alphas[65], 251);
    EXPECT_EQ(alphas[127], 3);
    EXPECT_EQ(alphas[128], 0);
    for (std::size_t f = 0; f + 128 < alphas.size(); ++f)
        ASSERT_EQ(alphas[f + 128], alphas[f]) << "frame " << f;
    EXPECT_EQ(*std::min_element(alphas.begin(), alphas.end()), 0);
    EXPECT_EQ(*std::max_element(alphas.begin(), alphas.end()), 255);
}

// With a palette the halo rewrites the alpha of colours 10-15 and 27-31 every frame, keeping their
// colour bits, and leaves the other colours as loaded.
TEST_F(GodScene, TheHaloPulsesThroughThePaletteInA128FrameWave) {
    GodTest::SceneFiles files(true);
    std::vector<int> alphas;
    bool othersKept = true, coloursKept = true;
    auto god = ScriptedGod::Make({[](ScriptedGod& g) { g.GodesIN(0, 0); }, WaitPasses(300)});
    Run(god, [&] {
        if (!god->Sprite(Event_G2::kGoddess)) return;
        EXPECT_FALSE(god->IsGoddessDirectColour());
        const std::vector<std::uint32_t> palette = PaletteOf(*god);
        const int alpha = int(palette[10] >> 24);
        for (std::size_t i = 0; i < 32; ++i) {
            const std::uint32_t loaded = 0x80000000u | (std::uint32_t(i) * 0x010203u & 0xFFFFFFu);
            const bool halo = (i >= 10 && i <= 15) || (i >= 27 && i <= 31);
            coloursKept = coloursKept && (palette[i] & 0xFFFFFFu) == (loaded & 0xFFFFFFu);
            if (halo)
                EXPECT_EQ(int(palette[i] >> 24), alpha) << i;
            else
                othersKept = othersKept && palette[i] == loaded;
        }
        alphas.push_back(alpha);
    });
    EXPECT_TRUE(othersKept);
    EXPECT_TRUE(coloursKept);
    // The first frame seen may still hold the loaded palette; the wave starts at the first write.
    const auto start = std::find(alphas.begin(), alphas.end(), 0);
    ExpectTriangleWave(std::vector<int>(start, alphas.end()));
}

// Without a palette the halo is the figure's colour alpha, and the parts of her sequence 1 that
// have no colour of their own are drawn plain white.
TEST_F(GodScene, WithoutAPaletteTheHaloIsTheFiguresColourAlpha) {
    GodTest::SceneFiles files(false);
    std::vector<int> alphas;
    bool white = true;
    auto god = ScriptedGod::Make({[](ScriptedGod& g) { g.GodesIN(1, 0); }, WaitPasses(300)});
    Run(god, [&] {
        const auto* goddess = god->Sprite(Event_G2::kGoddess);
        if (!goddess) return;
        EXPECT_TRUE(god->IsGoddessDirectColour());
        EXPECT_EQ(goddess->GetColor() & 0xFFFFFFu, 0xFFFFFFu);
        alphas.push_back(int(goddess->GetColor() >> 24));
    });
    const QX2D::SpriteAnime& sheet = Sheet(*god);
    for (std::uint32_t frame = 0; frame < 4; ++frame) {
        const auto& group = sheet.groups.at(sheet.GetSequenceFrame(1, frame)->group);
        white = white && (sheet.sprites[group[0]].flags & QX2D::SpriteAnime::kWhite) != 0 &&
                (sheet.sprites[group[1]].flags & QX2D::SpriteAnime::kWhite) == 0;
    }
    EXPECT_TRUE(white) << "the part without a colour turns white, the coloured one does not";
    ExpectTriangleWave(alphas);
}

// The frame behind her moves its first eight sprites apart; her speaking part is sequence 3 for
// pose 0 and 4 for any other; entering the scene again starts the halo at 0, rising.
TEST_F(GodScene, TheFrameOpensAroundHerAndTheSpeakingPartFollowsThePose) {
    GodTest::SceneFiles files(true);
    std::vector<int> speakingSequences;
    std::vector<std::int32_t> frameX, frameY;
    auto look = [&](ScriptedGod& g) { speakingSequences.push_back(g.Sprite(Event_G2::kGoddessMouth)->GetSequence()); };
    auto god = ScriptedGod::Make({[](ScriptedGod& g) { g.GodesIN(0, 0); }, look,
                                  [&](ScriptedGod& g) {
                                      const QX2D::SpriteAnime& sheet = Sheet(g);
                                      for (std::uint32_t index : sheet.groups.at(sheet.GetSequenceFrame(5, 0)->group)) {
                                          frameX.push_back(sheet.sprites[index].x);
                                          frameY.push_back(sheet.sprites[index].y);
                                      }
                                      g.GoddessAnime(2);
                                  },
                                  look, [](ScriptedGod& g) { g.GoddessAnime(0); }, look, WaitPasses(40),
                                  [](ScriptedGod& g) {
                                      EXPECT_GT(Event::Appearance.haloAlpha, 100);
                                      g.RemoveAllObjects();
                                      g.GodesIN(1, 0);
                                  },
                                  [](ScriptedGod&) {
                                      // 33 frames of the new fade, 4 up a frame from 0.
                                      EXPECT_EQ(Event::Appearance.haloStep, 4);
                                      EXPECT_LE(Event::Appearance.haloAlpha, 33 * 4);
                                  }});
    Run(god);
    EXPECT_EQ(speakingSequences, (std::vector<int>{3, 4, 3}));
    EXPECT_EQ(frameX, (std::vector<std::int32_t>{-130, 1 - 130, 2 + 127, 3 + 130, 4 - 133, 5 - 133, 6 + 127, 7 + 130, 8}));
    EXPECT_EQ(frameY, (std::vector<std::int32_t>{-7, -7, -7, -7, -4, -4, -4, -4, -4}));
}

// With zoom, her figure, face and speaking part grow from nothing in 17 frames, then 2 frames.
TEST_F(GodScene, TheGoddessZoomsInSeventeenFramesAndEndsTwoFramesLater) {
    GodTest::SceneFiles files(true);
    int frame = 0, nextStepFrame = -1;
    std::vector<std::pair<int, float>> scales;
    auto god = ScriptedGod::Make({[](ScriptedGod& g) { g.GodesIN(0, 1); }, [&](ScriptedGod&) { nextStepFrame = frame; }});
    Run(god, [&] {
        ++frame;
        const auto* goddess = god->Sprite(Event_G2::kGoddess);
        if (nextStepFrame >= 0 || !goddess) return;
        scales.push_back({frame, goddess->GetScaleX()});
        EXPECT_FLOAT_EQ(god->Sprite(Event_G2::kGoddessFace)->GetScaleX(), goddess->GetScaleX());
        EXPECT_FLOAT_EQ(god->Sprite(Event_G2::kGoddessMouth)->GetScaleX(), goddess->GetScaleX());
        EXPECT_FLOAT_EQ(god->Sprite(Event_G2::kBackFrame)->GetScaleX(), 1.0f);
    });
    ASSERT_GE(scales.size(), 17u);
    for (std::size_t k = 0; k < 17; ++k)
        EXPECT_FLOAT_EQ(scales[k].second, float(k) / 16.0f) << k;
    EXPECT_EQ(nextStepFrame - (scales.front().first - 1), 19);
}

// A blink during the zoom (a decoration draw of rand()) makes the face again at the zoom's scale, and
// a pose change makes her sprites again at it: the face and mouth never pop to full size while her
// figure grows. Several decoration seeds, so that blinks fall inside the zoom.
TEST_F(GodScene, BlinksAndPosesDuringTheZoomKeepTheZoomsScale) {
    GodTest::SceneFiles files(true);
    int mismatches = 0, zoomFrames = 0;
    for (unsigned seed = 1; seed <= 24; ++seed) {
        std::srand(seed);
        bool done = false;
        auto god = ScriptedGod::Make(
            {[](ScriptedGod& g) { g.GodesIN(0, 1); }, [&](ScriptedGod&) { done = true; }});
        Run(god, [&] {
            const auto* goddess = god->Sprite(Event_G2::kGoddess);
            if (done || !goddess) return;
            ++zoomFrames;
            const float scale = goddess->GetScaleX();
            mismatches += god->Sprite(Event_G2::kGoddessFace)->GetScaleX() != scale;
            mismatches += god->Sprite(Event_G2::kGoddessMouth)->GetScaleX() != scale;
        });
    }
    EXPECT_GE(zoomFrames, 24 * 17);
    EXPECT_EQ(mismatches, 0);
}

} // namespace GoddessSceneTestLocal
