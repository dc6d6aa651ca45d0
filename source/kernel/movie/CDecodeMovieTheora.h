// Kernel::Utility::CDecodeMovieTheora: plays one Ogg file with a Theora video stream and at most one
// Vorbis audio stream (either may be missing) on three kernel threads:
// - "Movie Decode Thread" reads the headers, decodes sound and pictures, keeps at most seven
//   pictures ahead of the one shown, detects the end and loops or stops;
// - "Movie Read Thread" copies the file into a 2 MiB ring through the kernel file layer;
// - "Movie Video Thread" runs the playback clock, presents decoded pictures when their time has
//   come and hands over sound that did not fit the queue earlier.
// Every length the file gives is checked: a damaged or cut-off file ends the movie, never the game.
#pragma once

#include "kernel/movie/CDecodeMovieBase.h"
#include "kernel/file/CFile.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vorbis/codec.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Kernel::Utility {

class CDecodeMovieTheora final : public CDecodeMovieBase {
public:
    static constexpr std::uint32_t kRingSize = 0x200000;
    static constexpr std::uint32_t kFeedSize = 0x3000;
    static constexpr std::uint32_t kReadSize = 0x40000;
    static constexpr std::uint32_t kAudioCapacity = 0x100000;
    static constexpr std::int32_t kSlots = CMovieFrameSink::kSlots;
    // The largest picture side accepted from a file (the largest texture the device makes).
    static constexpr std::uint32_t kMaxPictureSide = 16384;

    // Starts the decode thread at once.
    CDecodeMovieTheora(std::string_view path, float volume, std::int32_t loop);
    // Stops the threads and waits until they have ended.
    ~CDecodeMovieTheora() override;

    TextureHandle* GetFrameTexture() override;
    Counters GetCounters() override;
    void DecodeMain() override;

    // Frames dropped for lateness in the current pass (for tests).
    std::uint32_t GetDroppedCount();

private:
    struct Slot {
        std::int64_t time = -1; // presentation time in microseconds
        bool created = false;
    };

    bool RunPass();
    bool ScanHeaders();
    bool ReadHeaderPackets();
    bool OpenDecoders();
    void MainLoop();
    void DecodeAudio();
    void DecodeVideo();
    bool AtEnd();
    std::uint32_t Feed(bool wait);
    void SubmitPage();
    void SubmitPages();
    bool CopyPlanes(th_ycbcr_buffer& picture, std::int32_t slot);
    void Shutdown();
    std::int64_t FrameTime(ogg_int64_t granulePosition);

    void ReadLoop();
    void VideoLoop();
    static void DecodeThreadMain(void* self);
    static void ReadThreadMain(void* self);
    static void VideoThreadMain(void* self);

    // Codec state, used by the decode thread only.
    th_dec_ctx* m_theora = nullptr;
    th_setup_info* m_theoraSetup = nullptr;
    int m_theoraHeaders = 0;
    th_info m_theoraInfo{};
    th_comment m_theoraComment{};
    vorbis_info m_vorbisInfo{};
    vorbis_comment m_vorbisComment{};
    vorbis_dsp_state m_vorbisDsp{};
    vorbis_block m_vorbisBlock{};
    int m_vorbisHeaders = 0;
    ogg_stream_state m_vorbisStream{};
    ogg_stream_state m_theoraStream{};
    ogg_sync_state m_sync{};
    ogg_page m_page{};
    ogg_packet m_packet{};
    bool m_codecsInitialised = false;
    bool m_vorbisSynthesis = false;
    std::uint32_t m_chromaWidth = 0;
    std::int64_t m_lastFrameTime = 0;

    CFile::File* m_file = nullptr;
    std::uint32_t m_fileSize = 0;
    std::atomic<std::uint32_t> m_remaining{0};

    // Sound that did not fit the queue (guarded by the decoder lock).
    std::uint32_t m_pendingFrames = 0;
    std::vector<std::int16_t> m_pendingSamples;
    bool m_pending = false;

    std::unique_ptr<std::uint8_t[]> m_ring;
    std::atomic<std::uint32_t> m_produced{0};
    std::atomic<std::uint32_t> m_consumed{0};
    std::uint64_t m_readThreadId = 0;
    std::atomic<bool> m_readStop{false};
    bool m_readRunning = false;
    std::uint64_t m_videoThreadId = 0;
    std::atomic<bool> m_videoStop{false};
    bool m_videoRunning = false;

    std::array<Slot, kSlots> m_slots{};
    std::uint32_t m_slotWidth = 0;
    std::uint32_t m_slotHeight = 0;
    std::uint32_t m_conversionsDone = 0; // written by the frame sink
    std::int64_t m_frameDuration = 0;
    std::uint32_t m_dropped = 0;
};

} // namespace Kernel::Utility
