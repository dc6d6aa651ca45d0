// Writes Ogg Opus streams in the layout the game's sound decoder reads: the identification header
// on page 1, the comment header (with the "LoopStart"/"LoopEnd" comments) on page 2, then audio
// pages of whole 20 ms packets. Used by the data generator and by the sound tests.
#pragma once

#include <opus.h>

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace DataGen {

// Turns PCM into a complete Ogg Opus byte stream held in memory. EncodeOggOpus drives the work: it
// builds the two header packets, then cuts the samples into 960-frame packets and gathers them
// into pages. Each finished group goes to AppendOggPage, which frames it and stamps the checksum
// from OggDetail::Crc. The pages share one serial, and the sequence number rises by one per page,
// so the order of the calls fixes the order in the stream. Failures are reported as
// std::runtime_error.
struct OggOpusOptions {
    int channels = 2;
    std::optional<std::uint32_t> loopStart;
    // Inclusive index: 48000 frames give a default of 47999, and empty input gives 0.
    std::optional<std::uint32_t> loopEnd; // default: the last sample of the input
    bool writeLoopEnd = true;
    int packetsPerPage = 8;
    int bitrate = 32000;
    int complexity = 4; // placeholder sounds: fast encoding matters more than quality
    std::vector<std::string> extraComments;
};

namespace OggDetail {

// Ogg's checksum works from the top bit down, starts at zero and has no final inversion, so the
// common reflected CRC-32 routines give different values.
inline std::uint32_t Crc(const std::uint8_t* data, std::size_t size) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i)
        crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFF];
    return crc;
}

// Low byte first whatever the host's byte order: 48000 (0xBB80) becomes 80 BB 00 00.
inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

} // namespace OggDetail

// Appends one Ogg page holding whole packets.
inline void AppendOggPage(std::vector<std::uint8_t>& out,
                          const std::vector<std::vector<std::uint8_t>>& packets, std::uint8_t headerType,
                          std::uint64_t granule, std::uint32_t serial, std::uint32_t sequence) {
    // A packet's length is a run of 255s closed by a value below 255: 600 bytes give 255, 255, 90.
    // An exact 255 gives 255, 0, since without the 0 the packet would seem to continue.
    std::vector<std::uint8_t> lacing;
    for (const auto& packet : packets) {
        std::size_t size = packet.size();
        while (size >= 255) {
            lacing.push_back(255);
            size -= 255;
        }
        lacing.push_back(static_cast<std::uint8_t>(size));
    }
    // The segment count is a single byte in the header. The check comes before anything is
    // appended, so out is unchanged on a throw. A lone packet can hold at most 65024 bytes, which
    // also bounds the comment header.
    if (lacing.size() > 255) throw std::runtime_error("too many packets for one Ogg page");
    // Earlier pages may already be in out; the checksum and its position count from here.
    const std::size_t start = out.size();
    const std::uint8_t head[] = {'O', 'g', 'g', 'S', 0, headerType};
    out.insert(out.end(), head, head + 6);
    OggDetail::PutU32(out, static_cast<std::uint32_t>(granule));
    OggDetail::PutU32(out, static_cast<std::uint32_t>(granule >> 32));
    OggDetail::PutU32(out, serial);
    OggDetail::PutU32(out, sequence);
    OggDetail::PutU32(out, 0); // checksum, filled in below
    out.push_back(static_cast<std::uint8_t>(lacing.size()));
    out.insert(out.end(), lacing.begin(), lacing.end());
    for (const auto& packet : packets)
        out.insert(out.end(), packet.begin(), packet.end());
    // The sum covers the whole page with its checksum field still zero, so it must be taken before
    // the field is filled. The field sits at 4 + 1 + 1 + 8 + 4 + 4 = 22 bytes into the page.
    const std::uint32_t crc = OggDetail::Crc(out.data() + start, out.size() - start);
    for (int i = 0; i < 4; ++i)
        out[start + 22 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
}

// Encodes interleaved 16-bit samples (frames × channels) at 48 kHz.
inline std::vector<std::uint8_t> EncodeOggOpus(const std::vector<std::int16_t>& pcm,
                                               const OggOpusOptions& options) {
    const int channels = options.channels;
    // Frames count samples per channel, so stereo input of 96000 values is 48000 frames.
    const std::uint32_t frames = static_cast<std::uint32_t>(pcm.size() / channels);
    int error = 0;
    OpusEncoder* encoder = opus_encoder_create(48000, channels, OPUS_APPLICATION_AUDIO, &error);
    if (!encoder) throw std::runtime_error("opus_encoder_create failed");
    opus_encoder_ctl(encoder, OPUS_SET_BITRATE(options.bitrate));
    opus_encoder_ctl(encoder, OPUS_SET_COMPLEXITY(options.complexity));
    // The encoder's delay in samples, stored in the identification header so that a decoder drops
    // that many from the start.
    opus_int32 preSkip = 0;
    opus_encoder_ctl(encoder, OPUS_GET_LOOKAHEAD(&preSkip));

    const std::uint32_t serial = 0x4D415355;
    std::uint32_t sequence = 0;
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> head = {'O', 'p', 'u', 's', 'H',
                                      'e', 'a', 'd', 1,   static_cast<std::uint8_t>(channels)};
    head.push_back(static_cast<std::uint8_t>(preSkip & 0xFF));
    head.push_back(static_cast<std::uint8_t>(preSkip >> 8));
    OggDetail::PutU32(head, 48000);
    // Two bytes of zero output gain, then channel mapping family 0, which covers mono and stereo
    // only.
    head.push_back(0);
    head.push_back(0);
    head.push_back(0);
    // Header type 2 marks the first page of the stream; 4 further down marks the last.
    AppendOggPage(out, {head}, 2, 0, serial, sequence++);

    std::vector<std::string> comments = options.extraComments;
    if (options.loopStart) comments.push_back("LoopStart=" + std::to_string(*options.loopStart));
    if (options.writeLoopEnd)
        comments.push_back("LoopEnd=" +
                           std::to_string(options.loopEnd ? *options.loopEnd : (frames ? frames - 1 : 0)));
    std::vector<std::uint8_t> tags = {'O', 'p', 'u', 's', 'T', 'a', 'g', 's'};
    const std::string vendor = "masu-datagen";
    OggDetail::PutU32(tags, static_cast<std::uint32_t>(vendor.size()));
    tags.insert(tags.end(), vendor.begin(), vendor.end());
    OggDetail::PutU32(tags, static_cast<std::uint32_t>(comments.size()));
    // Each comment is preceded by its length and has no terminator.
    for (const auto& c : comments) {
        OggDetail::PutU32(tags, static_cast<std::uint32_t>(c.size()));
        tags.insert(tags.end(), c.begin(), c.end());
    }
    AppendOggPage(out, {tags}, 0, 0, serial, sequence++);

    std::vector<std::vector<std::uint8_t>> page;
    std::vector<std::int16_t> frame(960 * channels);
    std::uint64_t granule = preSkip;
    // Rounds up so a short tail gets its own packet: 1000 frames make 2 packets, the second with
    // 40 real frames and 920 silent ones.
    const std::uint32_t packets = (frames + 959) / 960;
    for (std::uint32_t p = 0; p < packets; ++p) {
        // The buffer is reused, so without clearing it a short last packet would repeat samples
        // from the one before.
        std::fill(frame.begin(), frame.end(), std::int16_t{0});
        for (std::uint32_t i = 0; i < 960 && p * 960 + i < frames; ++i)
            for (int c = 0; c < channels; ++c)
                frame[i * channels + c] = pcm[(p * 960 + i) * channels + c];
        // An upper limit for the encoder, cut to the returned size below; 20 ms at 32000 bit/s
        // averages about 80 bytes.
        std::vector<std::uint8_t> packet(1500);
        const int bytes =
            opus_encode(encoder, frame.data(), 960, packet.data(), static_cast<opus_int32>(packet.size()));
        if (bytes < 0) {
            opus_encoder_destroy(encoder);
            throw std::runtime_error("opus_encode failed");
        }
        packet.resize(static_cast<std::size_t>(bytes));
        page.push_back(std::move(packet));
        // Advanced before the page is written, so the page's position includes its last packet.
        granule += 960;
        const bool last = p + 1 == packets;
        // The last packet flushes a part-filled page: 50 packets at 8 a page make six full pages
        // and one of 2.
        if (static_cast<int>(page.size()) == options.packetsPerPage || last) {
            AppendOggPage(out, page, last ? 4 : 0, granule, serial, sequence++);
            page.clear();
        }
    }
    opus_encoder_destroy(encoder);
    return out;
}

} // namespace DataGen
