// masu-contactsheet: lays the PNG pictures of a folder (or the files named) out as one PNG contact
// sheet, each picture shrunk to a thumbnail and captioned with its file name, in name order, so that
// a person can look over a captured run at a glance. A test tool, not part of the shipped program.
//
//   masu-contactsheet OUT.png FOLDER|FILE... [--columns N] [--width W]
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Pixels are packed four bytes each, row after row with no padding, so rgba holds width * height *
// 4 bytes. Sheet::Place computes its offsets from that layout.
struct Picture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;
};

// Reads in the two steps of libpng's simplified interface: the first parses the header and fills
// in the size, the second decodes into the buffer sized from it. On failure it returns false with
// libpng's message in error, and out may already hold a size and a buffer, so the caller must not
// use it.
bool ReadPng(const fs::path& path, Picture& out, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = image.message;
        return false;
    }
    // Set before the buffer is sized, because PNG_IMAGE_SIZE takes the bytes per pixel from the
    // format: a 2 x 3 picture needs 24 bytes. It also makes libpng convert grey, paletted and
    // 16-bit pictures to 8-bit RGBA.
    image.format = PNG_FORMAT_RGBA;
    out.width = image.width;
    out.height = image.height;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows. No background colour is needed since the alpha
    // channel is kept.
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

// A 5 x 7 pixel font for the captions: digits, letters (shown in capitals) and a few signs; other
// characters are left blank. Each row is five bits, the leftmost the highest.
std::array<std::uint8_t, 7> GlyphRows(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    switch (c) {
    case '0': return {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E};
    case '1': return {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E};
    case '2': return {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F};
    case '3': return {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E};
    case '4': return {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02};
    case '5': return {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E};
    case '6': return {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E};
    case '7': return {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08};
    case '8': return {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E};
    case '9': return {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C};
    case 'A': return {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11};
    case 'B': return {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E};
    case 'C': return {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E};
    case 'D': return {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C};
    case 'E': return {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F};
    case 'F': return {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10};
    case 'G': return {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F};
    case 'H': return {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11};
    case 'I': return {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E};
    case 'J': return {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C};
    case 'K': return {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11};
    case 'L': return {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F};
    case 'M': return {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11};
    case 'N': return {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11};
    case 'O': return {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E};
    case 'P': return {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10};
    case 'Q': return {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D};
    case 'R': return {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11};
    case 'S': return {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E};
    case 'T': return {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04};
    case 'U': return {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E};
    case 'V': return {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04};
    case 'W': return {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A};
    case 'X': return {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11};
    case 'Y': return {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04};
    case 'Z': return {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F};
    case '-': return {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00};
    case '_': return {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F};
    case '.': return {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C};
    // All rows zero: Caption draws nothing for such a character but still moves on by one place.
    default: return {};
    }
}

// The canvas of the whole sheet. Place and Caption write through Put, which clips to the canvas
// and leaves alpha alone, so the sheet stays as opaque as the constructor made it.
class Sheet {
public:
    // The width is widened to size_t first so that the byte count is not computed in 32 bits.
    Sheet(std::uint32_t width, std::uint32_t height) : m_width(width), m_height(height), m_rgba(std::size_t(width) * height * 4) {
        for (std::size_t i = 0; i < m_rgba.size(); i += 4) {
            m_rgba[i] = m_rgba[i + 1] = m_rgba[i + 2] = 48;
            m_rgba[i + 3] = 255;
        }
    }

    // The picture shrunk by averaging the source pixels that fall into each thumbnail pixel.
    void Place(const Picture& picture, std::uint32_t left, std::uint32_t top, std::uint32_t width,
               std::uint32_t height) {
        // Each axis is scaled on its own, so the picture fills the whole box and one of another
        // shape is stretched. At 1280 pixels shrunk to 320, thumbnail column 1 averages source
        // columns 4 to 7.
        for (std::uint32_t y = 0; y < height; ++y) {
            const std::uint32_t y0 = y * picture.height / height;
            // At least one source row is taken, which matters when a picture is enlarged: from 90
            // rows to 180, row 0 would otherwise span 0 to 0 and stay unpainted.
            const std::uint32_t y1 = std::max(y0 + 1, (y + 1) * picture.height / height);
            for (std::uint32_t x = 0; x < width; ++x) {
                const std::uint32_t x0 = x * picture.width / width;
                const std::uint32_t x1 = std::max(x0 + 1, (x + 1) * picture.width / width);
                std::uint32_t sum[3] = {}, n = 0;
                // Only the three colour channels are summed, so a transparent pixel counts with
                // its stored colour.
                for (std::uint32_t sy = y0; sy < y1 && sy < picture.height; ++sy)
                    for (std::uint32_t sx = x0; sx < x1 && sx < picture.width; ++sx, ++n)
                        for (int c = 0; c < 3; ++c)
                            sum[c] += picture.rgba[(std::size_t(sy) * picture.width + sx) * 4 + std::size_t(c)];
                // The check avoids a division by zero when no source pixel was sampled.
                if (n != 0) Put(left + x, top + y, sum[0] / n, sum[1] / n, sum[2] / n);
            }
        }
    }

    // Each byte of the text takes 6 pixels, five for the glyph and one of space. Text that does
    // not fit is cut at a whole glyph: a width of 320 holds 53 characters.
    void Caption(const std::string& text, std::uint32_t left, std::uint32_t top, std::uint32_t maxWidth) {
        std::uint32_t x = left;
        for (const char c : text) {
            if (x + 6 > left + maxWidth) break;
            const auto rows = GlyphRows(c);
            for (std::uint32_t row = 0; row < 7; ++row)
                for (std::uint32_t col = 0; col < 5; ++col)
                    if (rows[row] & (0x10 >> col)) Put(x + col, top + row, 230, 230, 230);
            x += 6;
        }
    }

    // Returns false if libpng cannot write the file. The pixels are already 8-bit and tightly
    // packed, hence the zero conversion flag and stride.
    bool Write(const fs::path& path) const {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = m_width;
        image.height = m_height;
        image.format = PNG_FORMAT_RGBA;
        return png_image_write_to_file(&image, path.c_str(), 0, m_rgba.data(), 0, nullptr) != 0;
    }

private:
    // Points outside the sheet are dropped. The colour values must be at most 255, as the casts
    // would cut off higher bits.
    void Put(std::uint32_t x, std::uint32_t y, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
        if (x >= m_width || y >= m_height) return;
        std::uint8_t* p = &m_rgba[(std::size_t(y) * m_width + x) * 4];
        p[0] = static_cast<std::uint8_t>(r);
        p[1] = static_cast<std::uint8_t>(g);
        p[2] = static_cast<std::uint8_t>(b);
    }

    std::uint32_t m_width, m_height;
    std::vector<std::uint8_t> m_rgba;
};

// Returns exit code 2 for a bad command line, distinct from the 1 that main returns when pictures
// are missing, unreadable or cannot be written.
int Usage() {
    std::fprintf(stderr, "usage: masu-contactsheet OUT.png FOLDER|FILE... [--columns N] [--width W]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const fs::path out = argv[1];
    std::vector<fs::path> files;
    int columns = 4;
    int thumbWidth = 320;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--columns" || arg == "--width") && i + 1 < argc) {
            // atoi gives 0 for text that is not a number, so the range check refuses that too.
            const int value = std::atoi(argv[++i]);
            if (value < 1 || value > 4096) return Usage();
            (arg == "--columns" ? columns : thumbWidth) = value;
        } else if (fs::is_directory(arg)) {
            // Subfolders are not searched. The output path is left out so that a repeated run does
            // not take its own earlier sheet as a picture; the paths are compared as spelled.
            for (const auto& entry : fs::directory_iterator(arg))
                if (entry.is_regular_file() && entry.path().extension() == ".png" && entry.path() != out)
                    files.push_back(entry.path());
        } else {
            files.emplace_back(arg);
        }
    }
    // Directory iteration has no defined order. Whole paths are compared, so pictures from several
    // folders are grouped by folder.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "masu-contactsheet: no PNG pictures found\n");
        return 1;
    }

    const std::uint32_t w = static_cast<std::uint32_t>(thumbWidth);
    // Thumbnails are 16:9, so the default width of 320 gives a height of 180.
    const std::uint32_t h = w * 9 / 16;
    constexpr std::uint32_t kGap = 4, kCaption = 10;
    // No more columns than pictures, so a short list leaves no empty columns. The list is not
    // empty here, which keeps cols above zero for the divisions below.
    const std::uint32_t cols = static_cast<std::uint32_t>(std::min<std::size_t>(std::size_t(columns), files.size()));
    // Rounds up so that a partly filled last row counts: 10 pictures in 4 columns need 3 rows.
    const std::uint32_t rows = static_cast<std::uint32_t>((files.size() + cols - 1) / cols);
    // Every cell brings one gap and the last term closes the far edge. Ten pictures with the
    // default settings give 4 * 324 + 4 = 1300 by 3 * 194 + 4 = 586 pixels.
    Sheet sheet(cols * (w + kGap) + kGap, rows * (h + kCaption + kGap) + kGap);
    int failed = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::uint32_t left = kGap + static_cast<std::uint32_t>(i % cols) * (w + kGap);
        const std::uint32_t top = kGap + static_cast<std::uint32_t>(i / cols) * (h + kCaption + kGap);
        // Drawn before the file is read, so a picture that fails to load still leaves its name
        // over an empty cell.
        sheet.Caption(files[i].stem().string(), left, top + 1, w);
        Picture picture;
        std::string error;
        if (!ReadPng(files[i], picture, error)) {
            std::fprintf(stderr, "masu-contactsheet: %s: %s\n", files[i].c_str(), error.c_str());
            ++failed;
            continue;
        }
        sheet.Place(picture, left, top + kCaption, w, h);
    }
    if (!sheet.Write(out)) {
        std::fprintf(stderr, "masu-contactsheet: cannot write %s\n", out.c_str());
        return 1;
    }
    // The sheet is written even if some pictures failed, but the exit code still reports them.
    return failed == 0 ? 0 : 1;
}
