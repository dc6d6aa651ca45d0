// Writes short Ogg Theora + Vorbis clips: a test pattern of colour bars, a square that moves one
// step per frame and the frame number in large digits, with a steady stereo tone. Used by the data
// generator for the placeholder movies and by the movie tests, which know the pattern.
#pragma once

#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace DataGen {

// The defaults give a two-second clip, 60 frames at 30 per second. fps must not be zero while
// audio is on, because the sound length is found by dividing by it.
struct MovieClipOptions {
    std::uint32_t width = 320;
    std::uint32_t height = 180;
    std::uint32_t picX = 0; // where the picture sits in the coded frame
    std::uint32_t picY = 0;
    std::uint32_t frames = 60;
    std::uint32_t fps = 30;
    th_pixel_fmt pixelFormat = TH_PF_420;
    bool video = true;
    bool audio = true;
    double toneHz = 440.0;
    std::uint32_t sampleRate = 48000;
    int channels = 2;
    bool blackBackground = false; // the backdrop behind the bars and the square
};

// Components run the full 0 to 255; the narrowing to video range happens in ClipYCbCr.
struct ClipColour {
    std::uint8_t r, g, b;
};

// The bars across the top quarter of the picture, left to right, each width / 6 wide.
inline constexpr std::array<ClipColour, 6> kClipBars = {
    {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 0, 0}}};

// Limited-range BT.709 Y'CbCr of an RGB colour.
inline std::array<std::uint8_t, 3> ClipYCbCr(ClipColour c) {
    const double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
    // The divisors below are 2 * (1 - 0.0722) and 2 * (1 - 0.2126), which bring both colour
    // differences into -0.5 to 0.5. Pure red has y = 0.2126 and becomes 63, 102, 240.
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    // The bounds are written as long because std::lround returns long and std::clamp needs one
    // common type.
    auto byte = [](double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
    return {byte(16 + 219 * y), byte(128 + 224 * (b - y) / 1.8556), byte(128 + 224 * (r - y) / 1.5748)};
}

namespace MovieClipDetail {

// 3 x 5 digit shapes, one row per 3 bits (top row first, leftmost column the high bit).
inline constexpr std::array<std::array<std::uint8_t, 5>, 10> kDigits = {{{7, 5, 5, 5, 7},
                                                                         {2, 6, 2, 2, 7},
                                                                         {7, 1, 7, 4, 7},
                                                                         {7, 1, 7, 1, 7},
                                                                         {5, 5, 7, 1, 1},
                                                                         {7, 4, 7, 1, 7},
                                                                         {7, 4, 7, 5, 7},
                                                                         {7, 1, 1, 1, 1},
                                                                         {7, 5, 7, 5, 7},
                                                                         {7, 5, 7, 1, 7}}};

// The RGB colour of picture pixel (x, y) in frame n.
inline ClipColour PatternAt(const MovieClipOptions& o, std::uint32_t n, std::uint32_t x, std::uint32_t y) {
    // At width 320, x = 53 gives 318 / 320 = 0 and x = 54 gives 324 / 320 = 1. The limit of 5
    // keeps the index inside the table even for an x past the right edge.
    if (y < o.height / 4) return kClipBars[std::min<std::uint32_t>(x * 6 / o.width, 5)];
    const ClipColour backdrop = o.blackBackground ? ClipColour{0, 0, 0} : ClipColour{96, 96, 112};
    // The frame number, three digits of 3 x 5 cells of `cell` pixels, below the bars.
    const std::uint32_t cell = std::max<std::uint32_t>(o.height / 30, 1);
    // With height 180 the bars fill rows 0 to 44, cell is 6, and the digits cover rows 51 to 80
    // and columns from 6 on.
    const std::uint32_t top = o.height / 4 + cell;
    if (y >= top && y < top + 5 * cell && x >= cell && x < cell + 3 * 4 * cell) {
        // A digit occupies four cell columns, three for its shape and one as a gap; column 5 is
        // therefore digit 1, shape column 1.
        const std::uint32_t column = (x - cell) / cell, digitIndex = column / 4, cx = column % 4;
        if (cx < 3) {
            // Frame 47 reads 047. Only the last three digits are kept, so frame 1234 reads 234.
            const std::uint32_t divisor = digitIndex == 0 ? 100 : digitIndex == 1 ? 10 : 1;
            const auto& digit = kDigits[n / divisor % 10];
            // The shift binds before the mask. The top row of a 4 is 5, binary 101, which lights
            // shape columns 0 and 2 and leaves column 1 to the backdrop.
            if (digit[(y - top) / cell] >> (2 - cx) & 1) return {255, 255, 255};
        }
    }
    // A square that moves right by 4 pixels each frame.
    const std::uint32_t side = std::max<std::uint32_t>(o.height / 6, 2);
    // Half a side stays free under the square: at height 180 it is 30 high and starts at row 135.
    const std::uint32_t sy = o.height - side - side / 2;
    // The position wraps before the square would leave the picture. At width 320 the modulus is
    // 290, so frame 72 is at 288 and frame 73 at 2. The lower limit of 1 avoids a modulo by zero
    // when the width equals the side.
    const std::uint32_t sx = (n * 4) % std::max<std::uint32_t>(o.width - side, 1);
    if (x >= sx && x < sx + side && y >= sy && y < sy + side) return {255, 160, 0};
    return backdrop;
}

// A finished page with the time in seconds taken from its granule position, which is the key for
// interleaving the two streams at the end.
struct TimedPage {
    double time;
    std::vector<std::uint8_t> bytes;
};

// libogg keeps header and body in separate buffers; written back to back they form the page as it
// stands in the file.
inline void Append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// A copy is needed because an ogg_page only points into its stream's storage, which later calls on
// that stream may reuse.
inline std::vector<std::uint8_t> Bytes(const ogg_page& page) {
    std::vector<std::uint8_t> v;
    Append(v, page);
    return v;
}

} // namespace MovieClipDetail

// Encodes the streams one after the other, holding their pages in memory, and joins them only at
// the end. Throws std::runtime_error when an encoder refuses its settings or a frame; with both
// streams switched off the result is empty.
inline std::vector<std::uint8_t> WriteMovieClip(const MovieClipOptions& o) {
    using namespace MovieClipDetail;
    std::vector<std::uint8_t> out;
    std::vector<TimedPage> videoPages, audioPages;
    // Ogg wants the first page of every stream ahead of any other page, so those go into list 0
    // and the remaining header pages into list 1.
    std::vector<std::vector<std::uint8_t>> headerPages[2]; // first pages, then the other header pages
    ogg_page page;
    ogg_packet packet;

    th_enc_ctx* encoder = nullptr;
    ogg_stream_state videoStream, audioStream;
    if (o.video) {
        th_info info;
        th_info_init(&info);
        // Theora codes whole 16 x 16 blocks, so the frame is rounded up around the offset picture:
        // 320 stays 320, while 180 becomes 192.
        info.frame_width = (o.picX + o.width + 15) & ~15u;
        info.frame_height = (o.picY + o.height + 15) & ~15u;
        info.pic_width = o.width;
        info.pic_height = o.height;
        info.pic_x = o.picX;
        info.pic_y = o.picY;
        info.fps_numerator = o.fps;
        info.fps_denominator = 1;
        info.aspect_numerator = 1;
        info.aspect_denominator = 1;
        info.colorspace = TH_CS_UNSPECIFIED;
        info.pixel_fmt = o.pixelFormat;
        info.quality = 40;
        info.keyframe_granule_shift = 6;
        encoder = th_encode_alloc(&info);
        if (!encoder) throw std::runtime_error("movie clip: theora encoder refused the settings");
        int level = 0;
        // The highest speed level trades compression for encoding time. If the query fails, the
        // encoder stays at its default level.
        if (th_encode_ctl(encoder, TH_ENCCTL_GET_SPLEVEL_MAX, &level, sizeof level) == 0)
            th_encode_ctl(encoder, TH_ENCCTL_SET_SPLEVEL, &level, sizeof level);
        // The serial number must differ from the audio stream's, since a reader separates the
        // interleaved pages by it.
        ogg_stream_init(&videoStream, 0x7E01);
        th_comment comment;
        th_comment_init(&comment);
        bool first = true;
        // The header packets have to be drained before the first frame is submitted. The first one
        // is flushed at once so that it sits alone on its page.
        while (th_encode_flushheader(encoder, &comment, &packet) > 0) {
            ogg_stream_packetin(&videoStream, &packet);
            if (first)
                while (ogg_stream_flush(&videoStream, &page))
                    headerPages[0].push_back(MovieClipDetail::Bytes(page));
            first = false;
        }
        while (ogg_stream_flush(&videoStream, &page))
            headerPages[1].push_back(MovieClipDetail::Bytes(page));
        th_comment_clear(&comment);
        th_info_clear(&info);

        const std::uint32_t fw = (o.picX + o.width + 15) & ~15u, fh = (o.picY + o.height + 15) & ~15u;
        // 4:2:0 halves the chroma planes both ways, 4:2:2 only across, 4:4:4 not at all. A 320 x
        // 192 frame in 4:2:0 has 160 x 96 chroma samples.
        const std::uint32_t cw = o.pixelFormat == TH_PF_444 ? fw : fw / 2;
        const std::uint32_t ch = o.pixelFormat == TH_PF_420 ? fh / 2 : fh;
        const std::uint32_t sx = fw / cw, sy = fh / ch;
        // 16, 128, 128 is limited-range black. It remains in the padding around the picture, as
        // the frame loop writes only inside the picture and reuses these planes.
        std::vector<std::uint8_t> planes[3] = {std::vector<std::uint8_t>(std::size_t{fw} * fh, 16),
                                               std::vector<std::uint8_t>(std::size_t{cw} * ch, 128),
                                               std::vector<std::uint8_t>(std::size_t{cw} * ch, 128)};
        for (std::uint32_t n = 0; n < o.frames; ++n) {
            for (std::uint32_t y = 0; y < o.height; ++y)
                for (std::uint32_t x = 0; x < o.width; ++x) {
                    const auto ycc = ClipYCbCr(PatternAt(o, n, x, y));
                    const std::uint32_t fx = o.picX + x, fy = o.picY + y;
                    planes[0][std::size_t{fy} * fw + fx] = ycc[0];
                    // A chroma sample takes the colour of the top left pixel of its block, without
                    // averaging. Blocks are counted in the coded frame, so with picX = 1 in 4:2:0
                    // the first sampled picture column is x = 1.
                    if (fx % sx == 0 && fy % sy == 0) {
                        planes[1][std::size_t{fy / sy} * cw + fx / sx] = ycc[1];
                        planes[2][std::size_t{fy / sy} * cw + fx / sx] = ycc[2];
                    }
                }
            th_ycbcr_buffer buffer;
            const std::uint32_t widths[3] = {fw, cw, cw}, heights[3] = {fh, ch, ch};
            for (int i = 0; i < 3; ++i) {
                buffer[i].width = static_cast<int>(widths[i]);
                buffer[i].height = static_cast<int>(heights[i]);
                buffer[i].stride = static_cast<int>(widths[i]);
                buffer[i].data = planes[i].data();
            }
            if (th_encode_ycbcr_in(encoder, buffer) != 0)
                throw std::runtime_error("movie clip: frame refused");
            // The flag on the final frame marks its packet as the end of the stream. Packets are
            // drained before the next frame goes in.
            while (th_encode_packetout(encoder, n + 1 == o.frames, &packet) > 0) {
                ogg_stream_packetin(&videoStream, &packet);
                // Pages come out here only once libogg considers them full; the flush after the
                // loop collects the rest. A page on which no packet ends has granule position -1
                // and so a negative time, which lets the merge take it without delay.
                while (ogg_stream_pageout(&videoStream, &page))
                    videoPages.push_back({th_granule_time(encoder, ogg_page_granulepos(&page)),
                                          MovieClipDetail::Bytes(page)});
            }
        }
        while (ogg_stream_flush(&videoStream, &page))
            videoPages.push_back({th_granule_time(encoder, ogg_page_granulepos(&page)), MovieClipDetail::Bytes(page)});
        // The encoder must live until here because th_granule_time needs it to turn granule
        // positions into seconds.
        th_encode_free(encoder);
        ogg_stream_clear(&videoStream);
    }

    if (o.audio) {
        vorbis_info info;
        vorbis_info_init(&info);
        if (vorbis_encode_init_vbr(&info, o.channels, static_cast<long>(o.sampleRate), 0.0f) != 0)
            throw std::runtime_error("movie clip: vorbis encoder refused the settings");
        vorbis_comment comment;
        vorbis_comment_init(&comment);
        vorbis_dsp_state dsp;
        vorbis_analysis_init(&dsp, &info);
        vorbis_block block;
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&audioStream, 0x7E02);
        ogg_packet id, tags, books;
        vorbis_analysis_headerout(&dsp, &comment, &id, &tags, &books);
        ogg_stream_packetin(&audioStream, &id);
        while (ogg_stream_flush(&audioStream, &page))
            headerPages[0].push_back(MovieClipDetail::Bytes(page));
        // Both remaining headers are flushed before any sound is encoded, so that audio data
        // begins on a fresh page.
        ogg_stream_packetin(&audioStream, &tags);
        ogg_stream_packetin(&audioStream, &books);
        while (ogg_stream_flush(&audioStream, &page))
            headerPages[1].push_back(MovieClipDetail::Bytes(page));

        // The sound lasts as long as the picture: 60 frames at 30 per second and 48000 Hz give
        // 96000 samples. Multiplying first, in 64 bits, avoids overflow and early rounding.
        const std::uint64_t total = std::uint64_t{o.frames} * o.sampleRate / o.fps;
        const double rate = o.sampleRate;
        // Moves whatever blocks are ready through analysis and the bitrate manager into pages. The
        // null packet argument is right here because packets are fetched from the bitrate manager
        // instead. Vorbis granule positions count samples, hence the division by rate.
        auto drain = [&] {
            while (vorbis_analysis_blockout(&dsp, &block) == 1) {
                vorbis_analysis(&block, nullptr);
                vorbis_bitrate_addblock(&block);
                while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                    ogg_stream_packetin(&audioStream, &packet);
                    while (ogg_stream_pageout(&audioStream, &page))
                        audioPages.push_back(
                            {static_cast<double>(ogg_page_granulepos(&page)) / rate, MovieClipDetail::Bytes(page)});
                }
            }
        };
        for (std::uint64_t done = 0; done < total;) {
            // 96000 samples take 23 chunks of 4096 and a last one of 1792.
            const int n = static_cast<int>(std::min<std::uint64_t>(4096, total - done));
            float** buffer = vorbis_analysis_buffer(&dsp, n);
            for (int i = 0; i < n; ++i) {
                // Time comes from the absolute sample index, so the tone's phase runs on unbroken
                // across chunks.
                const double t = static_cast<double>(done + static_cast<std::uint64_t>(i)) / rate;
                for (int c = 0; c < o.channels; ++c)
                    buffer[c][i] = static_cast<float>(0.25 * std::sin(2 * M_PI * o.toneHz * t + c * 0.5));
            }
            vorbis_analysis_wrote(&dsp, n);
            done += static_cast<std::uint64_t>(n);
            drain();
        }
        // Writing zero samples tells Vorbis that the input has ended; the drain after it then
        // releases the last blocks.
        vorbis_analysis_wrote(&dsp, 0);
        drain();
        while (ogg_stream_flush(&audioStream, &page))
            audioPages.push_back({static_cast<double>(ogg_page_granulepos(&page)) / rate,
                                  MovieClipDetail::Bytes(page)});
        // The block and the analysis state depend on info, so info is cleared last.
        ogg_stream_clear(&audioStream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }

    for (const auto& list : headerPages)
        for (const auto& bytes : list)
            out.insert(out.end(), bytes.begin(), bytes.end());
    // Data pages of both streams in time order, so a reader finds sound and picture together.
    std::size_t v = 0, a = 0;
    while (v < videoPages.size() || a < audioPages.size()) {
        // On equal times video goes first. The size checks come before the time comparison, so
        // neither list is read past its end once it has run out.
        const bool takeVideo =
            a == audioPages.size() || (v < videoPages.size() && videoPages[v].time <= audioPages[a].time);
        const auto& bytes = takeVideo ? videoPages[v++].bytes : audioPages[a++].bytes;
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

} // namespace DataGen
