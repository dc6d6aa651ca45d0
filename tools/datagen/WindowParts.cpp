// "/Window.tex": the sprite-parts file every window frame is drawn from. A placeholder set of five
// frame colours, each with the ten pieces of a frame (corners, edges, centre) and a second corner,
// as the frame style table numbers them, a clear piece for the frameless style 17 and a piece of no
// size for style 18; every other piece is 24 x 24 pixels, its size on the screen.
#include "ChunkWriter.h"
#include "DataGen.h"

#include <array>

namespace WindowPartsLocal {

constexpr std::uint32_t kPiece = 24;
constexpr std::uint32_t kWidth = 512;
constexpr std::uint32_t kHeight = 128;

// Piece kinds in image column order.
enum Piece {
    TopLeft,
    TopPiece,
    Top,
    TopRight,
    Left,
    Centre,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
    Corner2
};

struct Rgba {
    std::uint8_t r, g, b, a;
};

void Put(DataGen::Bytes& pixels, std::uint32_t x, std::uint32_t y, Rgba c) {
    const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
    pixels[i] = c.r, pixels[i + 1] = c.g, pixels[i + 2] = c.b, pixels[i + 3] = c.a;
}

// One piece: a dark outer line, a light inner line, the fill inside.
void DrawPiece(DataGen::Bytes& pixels, std::uint32_t ox, std::uint32_t oy, Piece piece, Rgba fill) {
    const bool top =
        piece == TopLeft || piece == TopPiece || piece == Top || piece == TopRight || piece == Corner2;
    const bool bottom = piece == BottomLeft || piece == Bottom || piece == BottomRight;
    const bool left = piece == TopLeft || piece == Left || piece == BottomLeft || piece == Corner2;
    const bool right = piece == TopRight || piece == Right || piece == BottomRight;
    const Rgba outer{16, 16, 24, 255}, inner{240, 240, 250, 255};
    for (std::uint32_t y = 0; y < kPiece; ++y) {
        for (std::uint32_t x = 0; x < kPiece; ++x) {
            Rgba c = fill;
            const std::uint32_t dTop = y, dBottom = kPiece - 1 - y, dLeft = x, dRight = kPiece - 1 - x;
            std::uint32_t d = 99;
            if (top) d = std::min(d, dTop);
            if (bottom) d = std::min(d, dBottom);
            if (left) d = std::min(d, dLeft);
            if (right) d = std::min(d, dRight);
            if (d == 0)
                c = outer;
            else if (d == 1)
                c = inner;
            // Rounded corners: the outermost pixel of a corner is see-through.
            if ((top || bottom) && (left || right) && d == 0) {
                const bool atCornerX = left ? x == 0 : x == kPiece - 1;
                const bool atCornerY = top ? y == 0 : y == kPiece - 1;
                if (atCornerX && atCornerY) c = Rgba{0, 0, 0, 0};
            }
            Put(pixels, ox + x, oy + y, c);
        }
    }
}

} // namespace WindowPartsLocal

MASU_DATAGEN(WindowParts) {
    using namespace DataGen;
    // Opaque fills: a window of a plain style hides what stands behind it, and the translucent
    // styles draw the centre at half alpha themselves. The fills are dark enough that the light
    // texts stay legible where a translucent window (the message window) stands over a light wall.
    const std::array<WindowPartsLocal::Rgba, 5> fills = {
        WindowPartsLocal::Rgba{24, 40, 120, 255}, WindowPartsLocal::Rgba{24, 96, 48, 255},
        WindowPartsLocal::Rgba{64, 40, 16, 255}, WindowPartsLocal::Rgba{64, 64, 72, 255},
        WindowPartsLocal::Rgba{128, 24, 32, 255}};
    // First part number of each colour's ten pieces, and of its second corner (-1: none).
    const std::array<int, 5> firstPart = {1, 13, 25, 37, 49};
    const std::array<int, 5> cornerPart = {11, 23, 35, 47, -1};

    Bytes pixels(static_cast<std::size_t>(WindowPartsLocal::kWidth) * WindowPartsLocal::kHeight * 4, 0);
    for (std::uint32_t row = 0; row < fills.size(); ++row)
        for (std::uint32_t column = 0; column <= WindowPartsLocal::Corner2; ++column)
            DrawPiece(pixels, column * WindowPartsLocal::kPiece, row * WindowPartsLocal::kPiece,
                      static_cast<WindowPartsLocal::Piece>(column), fills[row]);

    const auto pieceRect = [](std::uint32_t column, std::uint32_t row) {
        const float u0 = static_cast<float>(column * WindowPartsLocal::kPiece) / WindowPartsLocal::kWidth,
                    v0 = static_cast<float>(row * WindowPartsLocal::kPiece) / WindowPartsLocal::kHeight;
        const float u1 =
            static_cast<float>((column + 1) * WindowPartsLocal::kPiece) / WindowPartsLocal::kWidth;
        const float v1 = static_cast<float>((row + 1) * WindowPartsLocal::kPiece) / WindowPartsLocal::kHeight;
        return Part{static_cast<float>(column * WindowPartsLocal::kPiece),
                    static_cast<float>(row * WindowPartsLocal::kPiece),
                    static_cast<float>(WindowPartsLocal::kPiece),
                    static_cast<float>(WindowPartsLocal::kPiece),
                    u0,
                    v0,
                    u1,
                    v1};
    };
    // The other parts are a clear piece of the same size, a column away from the drawn pieces so that
    // a stretched draw samples nothing of theirs: style 17 draws part 36 in all ten places, a window
    // that shows its contents with no frame of its own.
    std::vector<Part> parts(59, pieceRect(WindowPartsLocal::Corner2 + 2, 0));
    // Style 18 draws part 0 around its centre: a piece of no size, so that the centre, which the
    // frame places half a left edge in, fills the window's whole rectangle, where its contents
    // stand with no inset.
    parts[0] = Part{parts[0].x,     parts[0].y,    0.0f,           0.0f,
                    parts[0].uLeft, parts[0].vTop, parts[0].uLeft, parts[0].vTop};
    for (std::uint32_t row = 0; row < fills.size(); ++row) {
        for (std::uint32_t column = 0; column < 10; ++column)
            parts[static_cast<std::size_t>(firstPart[row]) + column] = pieceRect(column, row);
        if (cornerPart[row] >= 0)
            parts[static_cast<std::size_t>(cornerPart[row])] = pieceRect(WindowPartsLocal::Corner2, row);
    }

    Bytes anime;
    Append(anime, std::uint32_t{1});
    Append(anime, std::uint32_t{8}); // offset of the one table
    Append(anime, std::int32_t{1});
    Append(anime, std::uint32_t{1});
    Append(anime, std::uint32_t{0});
    Append(anime, std::uint32_t{60});

    const DataGen::Bytes image =
        ImageDescriptor(kRgba8 | kPngBit, WindowPartsLocal::kWidth, WindowPartsLocal::kHeight,
                        EncodePng(pixels, WindowPartsLocal::kWidth, WindowPartsLocal::kHeight, true));
    ctx.Write("/Window.tex",
              ChunkList().Add("Texture", image).Add("Parts", PartsPayload(parts)).Add("Anime", anime).End());
}
