#include "graphics_core/TwoDFixture.h"

#include "graphics/3d/SpriteAnime3DPlayer.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics_core/2d/SpriteAnimePlayer.h"
#include "graphics_core/draw/CoverRecord.h"
#include "kernel/file/LZ77.h"

#include <array>
#include <string>

namespace SpriteAnimeTestLocal {

using namespace TwoD;
using DataGen::AnimeFrame;
using DataGen::AnimeSprite;
using DataGen::SpriteAnimeFile;

constexpr std::uint32_t kRed = 0xFF0000FFu, kGreen = 0xFF00FF00u, kBlue = 0xFFFF0000u, kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;

// 16 x 16 image in four quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
Bytes QuadrantImage() {
    std::vector<std::uint32_t> pixels(256);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels[static_cast<std::size_t>(y * 16 + x)] =
                y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kWhite);
    return RawImage(16, 16, pixels);
}

// One part (the whole image), one sprite, one group, and one sequence per list of frame times.
SpriteAnimeFile Basic(const std::vector<std::vector<std::uint32_t>>& sequences) {
    SpriteAnimeFile f;
    f.image = QuadrantImage();
    f.parts = {{0, 0, 16, 16, 0, 0, 1, 1}};
    f.sprites = {AnimeSprite{0}};
    f.groups = {{0}};
    for (std::size_t s = 0; s < sequences.size(); ++s)
        for (std::uint32_t t : sequences[s])
            f.frames.push_back({0, t, static_cast<std::uint32_t>(s)});
    return f;
}

std::shared_ptr<QX2D::SpriteAnime> Load(const SpriteAnimeFile& f, std::string* error = nullptr) {
    const Bytes bytes = f.Write();
    return QX2D::SpriteAnime::CreateFromFile(bytes.data(), bytes.size(), "test.spranm", error);
}

class SpriteAnimeTest : public Fixture {};

// Steps of a player against the frame timing table: the frame shown and Step's answer after each.
struct TimingCase {
    const char* name;
    std::vector<std::uint32_t> times;
    bool loop;
    std::int32_t startTime;
    std::vector<std::pair<std::uint32_t, bool>> steps;
};

TEST_F(SpriteAnimeTest, PlayerStepsFramesByTheirTimes) {
    const std::vector<TimingCase> cases = {
        // The first frame lasts one step longer than its time; past the last frame the player stops.
        {"3,2 once",
         {3, 2},
         false,
         4,
         {{0, true}, {0, true}, {0, true}, {1, true}, {1, true}, {1, false}, {1, false}}},
        // Looping returns to frame 0 with its own time, not time + 1.
        {"3,2 loop",
         {3, 2},
         true,
         4,
         {{0, true}, {0, true}, {0, true}, {1, true}, {1, true}, {0, true}, {0, true}, {0, true}, {1, true}}},
        {"first frame 0", {0, 2}, false, 1, {{1, true}, {1, true}, {1, false}}},
        // A later frame of time 0 counts below zero and holds.
        {"later frame 0", {1, 0, 5}, false, 2, {{0, true}, {1, true}, {1, true}, {1, true}, {1, true}}},
        {"single frame", {2}, false, 3, {{0, true}, {0, true}, {0, false}}},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto anime = Load(Basic({c.times}));
        ASSERT_TRUE(anime);
        auto player = QX2D::SpriteAnimePlayer::Create(anime);
        EXPECT_FALSE(player->playing);
        EXPECT_EQ(player->Start(0, c.loop), c.startTime);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            EXPECT_EQ(player->Step(), c.steps[i].second);
            EXPECT_EQ(player->frame, c.steps[i].first);
        }
    }
}

TEST_F(SpriteAnimeTest, HeldOrUnknownSequencesDoNotAdvance) {
    auto anime = Load(Basic({{1, 1}}));
    ASSERT_TRUE(anime);
    auto player = QX2D::SpriteAnimePlayer::Create(anime);
    player->Start(0, false);
    player->hold = true;
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(player->Step());
    EXPECT_EQ(player->frame, 0u);
    // A sequence the file lacks leaves the player stopped instead of failing.
    EXPECT_EQ(player->Start(9, true), 0);
    EXPECT_FALSE(player->playing);
    EXPECT_FALSE(player->Step());
    EXPECT_TRUE(anime->FindSequence(9).empty());
    EXPECT_EQ(anime->GetSequenceFrame(0, 2), nullptr);
    anime->DrawSequenceFrame(9, 0, {100, 100}, {1, 1}, 0, kWhite, 0, 0);
    anime->DrawSequenceFrame(0, 7, {100, 100}, {1, 1}, 0, kWhite, 0, 0);
    EXPECT_EQ(At(108, 108), kBlack);
}

TEST_F(SpriteAnimeTest, DrawsSpritesWithMirrorAndAngles) {
    SpriteAnimeFile f = Basic({{1}, {1}, {1}, {1}, {1}});
    // Groups 1-4: mirrored left-right, mirrored both ways, sprite angle 90, a sprite right of the position.
    f.sprites.push_back({0, 2});
    f.sprites.push_back({0, 2 | 4});
    f.sprites.push_back({0, 0, -1, 0, 0, 1, 1, 90});
    f.sprites.push_back({0, 0, -1, 0, 0});
    f.groups = {{0}, {1}, {2}, {3}, {4}};
    for (std::uint32_t s = 0; s < 5; ++s)
        f.frames[s].group = s;
    auto anime = Load(f);
    ASSERT_TRUE(anime);
    anime->DrawSequenceFrame(0, 0, {100, 100}, {1, 1}, 0, kWhite, 0, 0);
    anime->DrawSequenceFrame(1, 0, {200, 100}, {1, 1}, 0, kWhite, 0, 0);
    anime->DrawSequenceFrame(2, 0, {300, 100}, {1, 1}, 0, kWhite, 0, 0);
    anime->DrawSequenceFrame(3, 0, {400, 100}, {1, 1}, 0, kWhite, 0, 0);
    // A caller angle turns the whole picture about the drawing position.
    anime->DrawSequenceFrame(4, 0, {600, 100}, {1, 1}, 90, kWhite, 0, 0);
    // A caller scale and colour.
    anime->DrawSequenceFrame(0, 0, {800, 100}, {2, 2}, 0, 0xFF00FFFFu, 0, 0);
    const auto s = Screen();
    EXPECT_EQ(At(s, 103, 103), kRed);
    EXPECT_EQ(At(s, 112, 112), kWhite);
    EXPECT_EQ(At(s, 99, 103), kBlack);
    EXPECT_EQ(At(s, 116, 103), kBlack);
    EXPECT_EQ(At(s, 203, 103), kGreen); // mirrored left-right
    EXPECT_EQ(At(s, 303, 103), kWhite); // both ways: half a turn in texture space
    EXPECT_EQ(At(s, 303, 112), kGreen);
    EXPECT_EQ(At(s, 412, 103), kRed); // turned about its own centre: top-left went top-right
    EXPECT_EQ(At(s, 403, 103), kBlue);
    EXPECT_EQ(At(s, 592, 104), kRed); // turned about (600, 100): now left of the position
    EXPECT_EQ(At(s, 604, 104), kBlack);
    EXPECT_EQ(At(s, 801, 101), 0xFF0000FFu); // tinted yellow: red stays red
    EXPECT_EQ(At(s, 830, 130), 0xFF00FFFFu);
    EXPECT_EQ(At(s, 833, 101), kBlack);
}

TEST_F(SpriteAnimeTest, OneThirdScaleFilesAreTripled) {
    SpriteAnimeFile f = Basic({{1}});
    const std::int32_t third = 1;
    f.convertInfo = &third;
    f.sprites[0].x = 8;
    f.frames[0].x = 2;
    auto anime = Load(f);
    ASSERT_TRUE(anime);
    EXPECT_FLOAT_EQ(anime->parts[0].width, 48.0f);
    EXPECT_EQ(anime->sprites[0].x, 24);
    EXPECT_EQ(anime->FindSequence(0)[0].x, 6);
    anime->DrawSequenceFrame(0, 0, {600, 300}, {1, 1}, 0, kWhite, 0, 0);
    const auto s = Screen();
    EXPECT_EQ(At(s, 575, 301), kBlack);
    EXPECT_EQ(At(s, 577, 301), kRed);
    EXPECT_EQ(At(s, 622, 346), kWhite);
    EXPECT_EQ(At(s, 625, 301), kBlack);
}

TEST_F(SpriteAnimeTest, BoundsHoldTheDrawingPosition) {
    SpriteAnimeFile f = Basic({{1, 1}});
    f.sprites = {AnimeSprite{0, 0, -1, -10, -20}, AnimeSprite{0, 0, -1, -4, -2, 2, 1}};
    f.groups = {{0}, {1}};
    f.frames[1].group = 1;
    auto anime = Load(f);
    ASSERT_TRUE(anime);
    const auto b = anime->GetSequenceBounds(0);
    EXPECT_FLOAT_EQ(b.minX, 0);
    EXPECT_FLOAT_EQ(b.minY, 0);
    EXPECT_FLOAT_EQ(b.maxX, 36); // 16 x 2 + 4
    EXPECT_FLOAT_EQ(b.maxY, 36); // 16 + 20
    const auto size = anime->GetFirstPartSize();
    EXPECT_FLOAT_EQ(size.x, 16);
    EXPECT_FLOAT_EQ(size.y, 16);
}

TEST_F(SpriteAnimeTest, BatchedGroupDrawsOnceWithTheSamePicture) {
    SpriteAnimeFile f = Basic({{1}});
    f.sprites = {AnimeSprite{0, 0, -1, 0, 0}, AnimeSprite{0, 0, -1, -40, 0}, AnimeSprite{0, 2, -1, -80, 0}};
    f.groups = {{0, 1, 2}};
    auto anime = Load(f);
    ASSERT_TRUE(anime);
    const std::uint32_t before = Draw::DrawsThisFrame();
    anime->DrawSequenceFrame(0, 0, {100, 400}, {1, 1}, 0, kWhite, 0, 0);
    EXPECT_EQ(Draw::DrawsThisFrame() - before, 3u);
    anime->DrawSequenceFrame(0, 0, {100, 500}, {1, 1}, 0, kWhite, 0, 1);
    EXPECT_EQ(Draw::DrawsThisFrame() - before, 4u);
    EXPECT_EQ(anime->batchCount, 0);
    const auto s = Screen();
    for (int dx : {3, 43, 83, 92})
        for (int dy : {3, 12})
            EXPECT_EQ(At(s, 100 + dx, 400 + dy), At(s, 100 + dx, 500 + dy)) << dx << "," << dy;
    EXPECT_EQ(At(s, 125, 505), kBlack); // the joins between the quads draw nothing
    // A batch begun by mode 2 and continued by mode 3 draws only when closed.
    anime->DrawSequenceFrame(0, 0, {100, 600}, {1, 1}, 0, kWhite, 0, 2);
    anime->DrawSequenceFrame(0, 0, {300, 600}, {1, 1}, 0, kWhite, 0, 3);
    EXPECT_EQ(Draw::DrawsThisFrame() - before, 4u);
    anime->DrawSequenceFrame(0, 0, {500, 600}, {1, 1}, 0, kWhite, 0, 4);
    EXPECT_EQ(Draw::DrawsThisFrame() - before, 5u);
    const auto t = Screen();
    EXPECT_EQ(At(t, 303, 603), kRed);
    EXPECT_EQ(At(t, 583, 603), kGreen);
}

TEST_F(SpriteAnimeTest, DamagedFilesAreRefusedWithTheirPlace) {
    struct Damage {
        const char* name;
        void (*apply)(SpriteAnimeFile&);
        const char* expected;
    };
    const std::vector<Damage> cases = {
        {"group past the groups", [](SpriteAnimeFile& f) { f.frames[0].group = 3; }, "\"Sequence\" frame 0"},
        {"sprite part past the parts", [](SpriteAnimeFile& f) { f.sprites[0].part = 1; },
         "\"Sprite\" record 0"},
        {"group member past the sprites",
         [](SpriteAnimeFile& f) {
             f.groups[0] = {0, 5};
         },
         "names sprite 5"},
        {"too few part colours",
         [](SpriteAnimeFile& f) {
             f.parts.push_back(f.parts[0]);
             f.partsColor = {{0, 0}};
         },
         "\"PartsColor\""},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.name);
        SpriteAnimeFile f = Basic({{1}});
        d.apply(f);
        std::string error;
        EXPECT_FALSE(Load(f, &error));
        EXPECT_NE(error.find("test.spranm"), std::string::npos) << error;
        EXPECT_NE(error.find(d.expected), std::string::npos) << error;
    }
    // Counts larger than their chunk, a missing chunk, a cut file.
    Bytes bytes = Basic({{1}}).Write();
    std::string error;
    const Bytes cut(bytes.begin(), bytes.end() - 40);
    EXPECT_FALSE(QX2D::SpriteAnime::CreateFromFile(cut.data(), cut.size(), "cut.spranm", &error));
    EXPECT_NE(error.find("cut.spranm"), std::string::npos);
    DataGen::ChunkList noSequence;
    noSequence.Add("Sprite", Bytes(4, 0));
    const Bytes none = noSequence.End();
    EXPECT_FALSE(QX2D::SpriteAnime::CreateFromFile(none.data(), none.size(), "empty.spranm", &error));
    EXPECT_NE(error.find("TextureParts"), std::string::npos) << error;
    // The Sprite count is the first u32 of its payload: find the chunk and inflate the count.
    for (std::size_t pos = 0; pos + 24 <= bytes.size(); ++pos) {
        if (std::memcmp(bytes.data() + pos, "Sprite              ", 20) == 0) {
            const std::uint32_t huge = 1000000;
            std::memcpy(bytes.data() + pos + 24, &huge, 4);
            break;
        }
    }
    EXPECT_FALSE(QX2D::SpriteAnime::CreateFromFile(bytes.data(), bytes.size(), "count.spranm", &error));
    EXPECT_NE(error.find("declares 1000000"), std::string::npos) << error;
}

// Offsets are tripled for one-third-scale files (conversion flag 0 or 1): a file value whose
// tripled offset would overflow, or that no screen reaches, is refused; the largest one is kept.
TEST_F(SpriteAnimeTest, OffsetsBeyondTheScreenAreRefusedWithoutOverflow) {
    struct Case {
        const char* name;
        std::int32_t convert;
        std::int32_t spriteX, frameY;
        const char* expected; // null: the file loads
    };
    const Case cases[] = {
        {"sprite x overflows when tripled", 0, 0x2AAAAAAB, 0, "\"Sprite\" record 0 x"},
        {"frame y overflows when tripled", 1, 0, -0x2AAAAAAB, "\"Sequence\" 0 frame 0 y"},
        {"largest offset, tripled", 1, 10922, -10922, nullptr},
        {"offset off every screen, not tripled", 2, 40000, 0, "\"Sprite\" record 0 x"},
        {"largest offset, not tripled", 2, 0, 32768, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteAnimeFile f = Basic({{1}});
        f.convertInfo = &c.convert;
        f.sprites[0].x = c.spriteX;
        f.frames[0].y = c.frameY;
        std::string error;
        auto anime = Load(f, &error);
        if (c.expected == nullptr) {
            ASSERT_TRUE(anime) << error;
            const std::int32_t scale = c.convert <= 1 ? 3 : 1;
            EXPECT_EQ(anime->sprites[0].x, c.spriteX * scale);
            EXPECT_EQ(anime->FindSequence(0)[0].y, c.frameY * scale);
        } else {
            EXPECT_FALSE(anime);
            EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        }
    }
}

// A matrix that takes layout pixels (x, y) to the clip space of the screen point (x + px, y + py).
Kernel::CMatrix PlaceAt(float px, float py) {
    Kernel::CMatrix m = Kernel::CMatrix::Identity();
    m.m[0][0] = 2.0f / 1280, m.m[1][1] = -2.0f / 720;
    m.m[3][0] = px * 2.0f / 1280 - 1, m.m[3][1] = 1 - py * 2.0f / 720;
    return m;
}

TEST_F(SpriteAnimeTest, PlayersInThreeDimensionsLendTheirOwnMatrices) {
    auto anime = Load(Basic({{1}}));
    ASSERT_TRUE(anime);
    auto a = QX3D::SpriteAnime3DPlayer::New(anime);
    auto b = QX3D::SpriteAnime3DPlayer::New(anime);
    a->Start(0, true);
    b->Start(0, true);
    QX2D::SpriteAnime::SetCameraMatrices(Kernel::CMatrix::Identity(), Kernel::CMatrix::Identity());
    const std::int32_t shader = anime->texture->shader;
    Draw::CoverRecord::BeginFrame();
    a->Draw(PlaceAt(100, 200), Kernel::CMatrix::Identity(), kWhite, 0, 1);
    EXPECT_EQ(anime->texture->shader, shader); // batch mode 1 leaves the shader alone
    b->Draw(PlaceAt(300, 200), Kernel::CMatrix::Identity(), kWhite, 0, 1);
    EXPECT_EQ(anime->matrix, nullptr);
    const auto s = Screen();
    EXPECT_EQ(At(s, 103, 203), kRed);
    EXPECT_EQ(At(s, 312, 212), kWhite);
    EXPECT_EQ(At(s, 203, 203), kBlack);
    EXPECT_FLOAT_EQ(a->matrix->first.m[3][0], PlaceAt(100, 200).m[3][0]);
    // The text layout report takes each where it is drawn, as a 3D draw.
    std::vector<std::array<float, 4>> boxes;
    for (const Draw::CoverRecord::Cover& c : Draw::CoverRecord::Covers())
        if (c.kind == Draw::CoverRecord::Kind::Model) boxes.push_back({c.left, c.top, c.right, c.bottom});
    ASSERT_EQ(boxes.size(), 2u);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(boxes[0][k], (std::array<float, 4>{100, 200, 116, 216})[k], 0.01f) << k;
        EXPECT_NEAR(boxes[1][k], (std::array<float, 4>{300, 200, 316, 216})[k], 0.01f) << k;
    }
}

TEST_F(SpriteAnimeTest, CompressedFilesLoad) {
    const Bytes plain = Basic({{2, 3}}).Write();
    auto [block, size] = Kernel::Utility::CompressLZ77ToBuffer(plain.data(), plain.size());
    ASSERT_TRUE(block);
    auto anime = QX2D::SpriteAnime::CreateFromFile(block.get(), size, "packed.spranm");
    ASSERT_TRUE(anime);
    EXPECT_EQ(anime->FindSequence(0).size(), 2u);
    EXPECT_EQ(anime->FindSequence(0)[1].time, 3u);
}

} // namespace SpriteAnimeTestLocal
