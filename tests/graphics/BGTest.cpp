#include "graphics_core/2d/BG.h"
#include "graphics/GraphicsFixture.h"
#include "graphics_core/2d/BG_CellAnime.h"
#include "graphics_core/draw/DrawSuspend.h"
#include "kernel/graphics/Graphics.h"

#include "datagen/ChunkWriter.h"

#include <optional>

namespace BGTestLocal {

using DataGen::Append;
using DataGen::Bytes;

struct CellSpec {
    std::uint16_t part = 0, flags = 0;
    std::int16_t blend = 0;
    std::uint16_t palette = 0;
};

// A background file: a 24 x 24 texture whose left half is red and right half blue (one part over
// all of it), the given cells and map entries {cell, attribute}.
Bytes MakeMpd(int columns, int rows, const std::vector<std::pair<std::uint16_t, std::uint16_t>>& entries,
              const std::vector<CellSpec>& cells, std::int32_t convertInfo = 3, std::uint16_t cellSize = 24) {
    Bytes pixels(24 * 24 * 4);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const std::size_t i = static_cast<std::size_t>((y * 24 + x) * 4);
            pixels[i] = x < 12 ? 255 : 0, pixels[i + 2] = x < 12 ? 0 : 255, pixels[i + 3] = 255;
        }
    DataGen::ChunkList inner;
    inner.Add("Texture", DataGen::ImageDescriptor(DataGen::kRgba8, 24, 24, pixels))
        .Add("Parts", DataGen::PartsPayload({{0, 0, 24, 24, 0, 0, 1, 1}}));
    Bytes cell;
    Append(cell, static_cast<std::uint32_t>(cells.size()));
    Append(cell, cellSize);
    Append(cell, cellSize);
    for (const CellSpec& c : cells) {
        Append(cell, c.part);
        Append(cell, c.palette);
        Append(cell, std::uint16_t{0});
        Append(cell, c.flags);
        Append(cell, std::uint16_t{0});
        Append(cell, c.blend);
    }
    Bytes map;
    Append(map, static_cast<std::uint16_t>(columns));
    Append(map, static_cast<std::uint16_t>(rows));
    for (const auto& [c, a] : entries)
        Append(map, c), Append(map, a);
    Bytes convert;
    Append(convert, convertInfo);
    return DataGen::ChunkList()
        .Add("TextureParts", inner.End())
        .Add("ConvertInfo", convert)
        .Add("Cell", cell)
        .Add("Map", map)
        .End();
}

// A map of n x m squares whose attribute is the square's number and cell 0 everywhere.
Bytes Numbered(int columns, int rows, std::int32_t convertInfo = 3) {
    std::vector<std::pair<std::uint16_t, std::uint16_t>> entries;
    for (int i = 0; i < columns * rows; ++i)
        entries.push_back({0, static_cast<std::uint16_t>(i + 1)});
    return MakeMpd(columns, rows, entries, {{}}, convertInfo);
}

std::shared_ptr<QX2D::BG> Load(const Bytes& file, std::int32_t mode = 0, bool noBlend = false) {
    return QX2D::BG::CreateFromFile(file.data(), file.size(), noBlend, mode, "test.mpd");
}

class BGTest : public GraphicsFixture {};

TEST_F(BGTest, ExpansionModesAndMapQueries) {
    const auto plain = Load(Numbered(3, 1));
    ASSERT_NE(plain, nullptr);
    const auto wide = Load(Numbered(3, 1), 2);
    ASSERT_NE(wide, nullptr);
    ASSERT_EQ(wide->Columns(), 7u);
    std::vector<std::uint16_t> row;
    for (int c = 0; c < 7; ++c)
        row.push_back(wide->GetMapCell(c, 0));
    EXPECT_EQ(row, (std::vector<std::uint16_t>{1, 2, 3, 3, 3, 1, 1}));

    const auto tall = Load(Numbered(2, 1), 1);
    ASSERT_NE(tall, nullptr);
    ASSERT_EQ(tall->Rows(), 3u);
    std::vector<std::uint16_t> all;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            all.push_back(tall->GetMapCell(c, r));
    EXPECT_EQ(all, (std::vector<std::uint16_t>{1, 2, 2, 2, 2, 2}));

    // Outside the map an empty cell.
    for (auto [c, r] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {3, 0}, {0, 1}, {100000, 5}})
        EXPECT_EQ(plain->GetMapCell(c, r), 0) << c << "," << r;
    EXPECT_EQ(plain->GetPixelSize(), (std::pair<std::uint32_t, std::uint32_t>{72u, 24u}));
    // A low-resolution texture draws its cells three times as large.
    const auto scaled = Load(Numbered(3, 1, 1));
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->GetPixelSize(), (std::pair<std::uint32_t, std::uint32_t>{216u, 72u}));
    EXPECT_FLOAT_EQ(scaled->PartList()[0].width, 72.0f);
}

TEST_F(BGTest, BlendKindComesFromTheFirstCellUnlessSwitchedOff) {
    const Bytes file = MakeMpd(1, 1, {{0, 0}}, {{0, 0, 2}, {0, 0, 1}});
    EXPECT_EQ(Load(file)->BlendKind(), 2);
    EXPECT_EQ(Load(file, 0, true)->BlendKind(), -1);
}

TEST_F(BGTest, DamagedFilesAreRefused) {
    const Bytes good = MakeMpd(2, 1, {{0, 1}, {1, 2}}, {{}, {}});
    ASSERT_NE(Load(good), nullptr);
    struct Case {
        const char* what;
        Bytes file;
    };
    Bytes truncated(good.begin(), good.begin() + static_cast<long>(good.size() - 20));
    const std::vector<Case> cases{
        {"cell index past the cell list", MakeMpd(2, 1, {{0, 1}, {2, 2}}, {{}, {}})},
        {"part index past the parts", MakeMpd(1, 1, {{0, 1}}, {{1, 0, 0}})},
        {"map larger than its entries", MakeMpd(3, 1, {{0, 1}, {0, 2}}, {{}})},
        {"cell size 0", MakeMpd(1, 1, {{0, 1}}, {{}}, 3, 0)},
        {"cut short", truncated},
        {"no chunks at all", Bytes(8, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Load(c.file), nullptr) << c.what;
}

// Screen positions of the visited squares after a draw.
std::vector<QX2D::BG::Visit> Visits(QX2D::BG& bg, float x, float y, bool wrap) {
    std::vector<QX2D::BG::Visit> visits;
    bg.RecordVisits(&visits);
    bg.Draw(x, y, wrap);
    bg.RecordVisits(nullptr);
    return visits;
}

TEST_F(BGTest, ClippedDrawingAtTheEdges) {
    Begin2D();
    const auto bg = Load(Numbered(4, 2)); // 96 x 48 pixels
    ASSERT_NE(bg, nullptr);
    const float W = 1280, H = 720;
    EXPECT_TRUE(Visits(*bg, -W, 0, false).empty());
    EXPECT_TRUE(Visits(*bg, 96, 0, false).empty());
    EXPECT_TRUE(Visits(*bg, 0, 48, false).empty());
    EXPECT_TRUE(Visits(*bg, 0, -H - 1, false).empty());

    auto v = Visits(*bg, -W + 1, 0, false);
    ASSERT_EQ(v.size(), 2u); // the first column of both rows
    EXPECT_FLOAT_EQ(v[0].x, W - 1);
    v = Visits(*bg, 95, 0, false);
    ASSERT_EQ(v.size(), 2u); // the last column, ending at the screen's first pixel column
    EXPECT_FLOAT_EQ(v[0].x + 24, 1.0f);
    v = Visits(*bg, 10, 0, false);
    ASSERT_EQ(v.size(), 8u);
    EXPECT_FLOAT_EQ(v[0].x, -10.0f);
    EXPECT_EQ(bg->LastDrawCalls(), 1u);
}

TEST_F(BGTest, WrappedDrawingRepeatsTheMap) {
    Begin2D();
    const auto bg = Load(Numbered(4, 2));
    ASSERT_NE(bg, nullptr);
    const auto positions = [&](float x, float y) {
        std::vector<std::tuple<std::uint16_t, float, float>> out;
        std::vector<QX2D::BG::Visit> visits;
        bg->RecordVisits(&visits);
        bg->Draw(x, y, true);
        bg->RecordVisits(nullptr);
        // The map square shown is what counts: rebuild it from the visiting order.
        for (const auto& v : visits)
            out.emplace_back(static_cast<std::uint16_t>(v.cell), v.x, v.y);
        return out;
    };
    const auto first = [&](float x, float y) {
        std::vector<QX2D::BG::Visit> visits;
        bg->RecordVisits(&visits);
        bg->Draw(x, y, true);
        bg->RecordVisits(nullptr);
        return visits.front();
    };
    EXPECT_EQ(positions(-37, -5), positions(96 - 37, 48 - 5));
    EXPECT_EQ(positions(-96, 0), positions(0, 0));
    const auto v = first(-1, 0);
    EXPECT_FLOAT_EQ(v.x, -23.0f); // x -1 is map pixel 95: the last column, 23 pixels in
    // The screen is covered: (1280 / 24 + 1) x (720 / 24) squares.
    EXPECT_EQ(positions(5, 0).size(), static_cast<std::size_t>((1280 / 24 + 1) * (720 / 24)));
}

TEST_F(BGTest, MirroredCellsAndTransformedDrawingOnScreen) {
    Begin2D();
    // Cell 0 plain, cell 1 mirrored horizontally, cell 2 mirrored both ways.
    const auto bg =
        Load(MakeMpd(3, 1, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0, -1}, {0, 1, -1}, {0, 3, -1}}), 0, true);
    ASSERT_NE(bg, nullptr);
    bg->Draw(0, 0, false);
    auto pixels = Screen();
    using ::TestSupport::PixelAt;
    EXPECT_EQ(PixelAt(pixels, 1280, 4, 10), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(pixels, 1280, 20, 10), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(pixels, 1280, 24 + 4, 10), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(pixels, 1280, 24 + 20, 10), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(pixels, 1280, 48 + 4, 10), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(pixels, 1280, 100, 10), 0xFF000000u);

    // Twice the size, scrolled by (-100, -50): cell 0 covers (100..148, 50..98).
    Begin2D();
    bg->DrawAt({-100, -50}, {2, 2}, 0, {0, 0});
    pixels = Screen();
    EXPECT_EQ(PixelAt(pixels, 1280, 105, 60), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(pixels, 1280, 140, 90), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(pixels, 1280, 95, 60), 0xFF000000u);
    // A quarter turn about the pivot (100, 50) swings the row downwards.
    Begin2D();
    bg->DrawAt({-100, -50}, {1, 1}, 90, {0, 0});
    pixels = Screen();
    EXPECT_EQ(PixelAt(pixels, 1280, 90, 55), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(pixels, 1280, 105, 55), 0xFF000000u);
}

TEST_F(BGTest, AnimatedCellsStepBeforeEachDraw) {
    Begin2D();
    const auto bg = QX2D::BG_CellAnime::CreateFromFile(nullptr, 0, false, 0, "none");
    EXPECT_EQ(bg, nullptr);
    const Bytes file = MakeMpd(1, 1, {{0, 0}}, {{}, {}, {}, {}});
    const auto anime = QX2D::BG_CellAnime::CreateFromFile(file.data(), file.size(), false, 0, "anime.mpd");
    ASSERT_NE(anime, nullptr);
    static const QX2D::BG_CellAnime::AnimeTable table{{1, 2, 3, 2}, 0, 16};
    static const QX2D::BG_CellAnime::AnimeTable bad{{1, 9}, 0, 16};
    EXPECT_FALSE(anime->AddAnime(bad));
    ASSERT_TRUE(anime->AddAnime(table));
    std::vector<std::uint32_t> shown;
    std::vector<QX2D::BG::Visit> visits;
    anime->RecordVisits(&visits);
    for (int i = 0; i < 15 + 16 * 4; ++i) {
        anime->Draw(0, 0, false);
        shown.push_back(visits.at(0).cell);
    }
    // The cycle runs on while drawing is suspended.
    anime->RecordVisits(nullptr);
    QX3D::DrawSuspend = true;
    anime->Draw(0, 0, false);
    QX3D::DrawSuspend = false;
    EXPECT_EQ(anime->States()[0].counter, 0u);
    EXPECT_EQ(anime->States()[0].frame, 1u);
    std::vector<std::uint32_t> expected(15, 1);
    for (std::uint32_t c : {2u, 3u, 2u, 1u})
        expected.insert(expected.end(), 16, c);
    EXPECT_EQ(shown, expected);
    // Unanimated cells are their own.
    EXPECT_EQ(&anime->GetCell(3), &anime->QX2D::BG::GetCell(3));
}

// On the null device a draw only counts the squares of each palette group. Without a visit record it
// counts them through a table by map value; with one, square by square as the renderer collects
// them. Both must give the same counts and calls wherever the map lies, wrapped or clipped, with the
// cells animating across groups.
class BGOnTheNullDevice : public GraphicsFixture {
protected:
    static void SetUpTestSuite() { SetUpSuiteOn(::TestSupport::Device::Null); }
};

TEST_F(BGOnTheNullDevice, CountedDrawsMatchTheSquareBySquareCollection) {
    ASSERT_EQ(Kernel::Graphics::GetDeviceKind(), Kernel::Graphics::DeviceKind::Null);
    // 7 x 5 squares of cells 0-3 in three palette groups (cells 1 and 3 share one); cell 0 animates
    // through cells 1 and 2, so the groups' counts change from draw to draw.
    std::vector<std::pair<std::uint16_t, std::uint16_t>> entries;
    for (int i = 0; i < 7 * 5; ++i)
        entries.push_back({static_cast<std::uint16_t>((i * 5 + i / 7) % 4), 0});
    const Bytes file = MakeMpd(7, 5, entries, {{0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 2}, {0, 0, 0, 1}});
    const auto bg = QX2D::BG_CellAnime::CreateFromFile(file.data(), file.size(), false, 0, "count.mpd");
    ASSERT_NE(bg, nullptr);
    static const QX2D::BG_CellAnime::AnimeTable cycle{{1, 2, 0}, 0, 1};
    ASSERT_TRUE(bg->AddAnime(cycle));
    struct Place {
        float x, y;
        bool wrap;
    };
    const std::vector<Place> places{{0, 0, true},     {-37, -5, true},  {1000, 333, true}, {23, 47, true},
                                    {0, 0, false},    {-1279, 10, false}, {95, -700, false}, {160, 110, false},
                                    {-2000, 0, false}};
    for (const Place& place : places) {
        for (int step = 0; step < 3; ++step) {
            SCOPED_TRACE("at " + std::to_string(place.x) + ", " + std::to_string(place.y) +
                         (place.wrap ? " wrapped" : " clipped") + ", step " + std::to_string(step));
            // Each draw steps the animation by one of its three frames: `step` draws shift the frame
            // the collected draw shows, and the third counted draw after it shows that frame again.
            for (int k = 0; k < step; ++k)
                bg->Draw(place.x, place.y, place.wrap);
            std::vector<QX2D::BG::Visit> visits;
            bg->RecordVisits(&visits);
            bg->Draw(place.x, place.y, place.wrap);
            bg->RecordVisits(nullptr);
            const std::vector<std::uint32_t> collected = bg->LastGroupCells();
            const std::uint32_t collectedCalls = bg->LastDrawCalls();
            std::uint32_t total = 0;
            for (const std::uint32_t n : collected) total += n;
            EXPECT_EQ(total, visits.size());
            bg->Draw(place.x, place.y, place.wrap);
            bg->Draw(place.x, place.y, place.wrap);
            bg->Draw(place.x, place.y, place.wrap);
            EXPECT_EQ(bg->LastGroupCells(), collected);
            EXPECT_EQ(bg->LastDrawCalls(), collectedCalls);
        }
    }
}

} // namespace BGTestLocal
