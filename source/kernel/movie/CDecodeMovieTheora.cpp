/*
 * Plays an Ogg file with Theora pictures and Vorbis sound on three threads. The read thread fills
 * a byte ring; the decode thread moves those bytes through Ogg pages and packets into the audio
 * sink and the frame slots; the video thread runs the clock and presents frames when they are due.
 * The ring is governed by atomic counters, while the object lock guards the frame counts, the
 * clock and the waiting sound block. Each pass starts in RunPass and must finish in Shutdown,
 * which stops both helper threads before freeing what they use.
 */
#include "kernel/movie/CDecodeMovieTheora.h"

#include "kernel/thread/CThread.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Kernel::Utility {
namespace CDecodeMovieTheoraLocal {

constexpr std::uint32_t kStackSize = 1u << 20;
constexpr std::int64_t kDisplayTick = 16666; // one 60 Hz frame, in microseconds

// 0.5 gives 16383 and -1.0 gives -32767. The range is tested before the cast because converting a
// float outside the target range is undefined.
std::int16_t ToSample(float value) {
    // Scaled and truncated toward zero, then clamped.
    const float scaled = value * 32767.0f;
    // Written as a negated comparison so that NaN lands here too; it becomes silence.
    if (!(scaled > -32768.0f)) return scaled != scaled ? 0 : -32768;
    if (scaled > 32767.0f) return 32767;
    return static_cast<std::int16_t>(scaled);
}

} // namespace CDecodeMovieTheoraLocal

CDecodeMovieTheora::CDecodeMovieTheora(std::string_view path, float volume, std::int32_t loop)
    : CDecodeMovieBase(path, volume, loop), m_ring(new std::uint8_t[kRingSize]) {
    CreateKernelThread(&m_decodeThreadId, &CDecodeMovieTheora::DecodeThreadMain, this, 2, CDecodeMovieTheoraLocal::kStackSize,
                       "Movie Decode Thread");
}

// The decode thread works on this object's members, so destruction has to wait until DecodeMain
// has stored Ended.
CDecodeMovieTheora::~CDecodeMovieTheora() {
    m_stopRequest.store(true);
    while (m_state.load() != Ended)
        SleepTicks(1);
    // The frame sink releases the slot resources (deferred) when the base lets it go.
}

void CDecodeMovieTheora::DecodeThreadMain(void* self) {
    static_cast<CDecodeMovieTheora*>(self)->DecodeMain();
}
void CDecodeMovieTheora::ReadThreadMain(void* self) {
    static_cast<CDecodeMovieTheora*>(self)->ReadLoop();
}
void CDecodeMovieTheora::VideoThreadMain(void* self) {
    static_cast<CDecodeMovieTheora*>(self)->VideoLoop();
}

// The count from QueryFrame runs on without limit; the remainder picks the slot that DecodeVideo
// filled for that count.
TextureHandle* CDecodeMovieTheora::GetFrameTexture() {
    ScopedLock lock(*this);
    const std::int32_t index = QueryFrame();
    if (index < 0) return nullptr;
    return m_frameSink->GetTexture(index % kSlots);
}

// The base version takes the same lock again while it is held here, so this relies on a lock that
// one thread may take twice.
CDecodeMovieBase::Counters CDecodeMovieTheora::GetCounters() {
    ScopedLock lock(*this);
    Counters counters = CDecodeMovieBase::GetCounters();
    // Frames from m_presented up to m_decoded wait in their slots, so the slot of m_presented
    // holds the next one due.
    if (m_decoded > m_presented) counters.nextFrameTime = m_slots[m_presented % kSlots].time;
    return counters;
}

std::uint32_t CDecodeMovieTheora::GetDroppedCount() {
    ScopedLock lock(*this);
    return m_dropped;
}

// Shutdown runs after failed passes too, because RunPass returns early and leaves its thread, file
// and codec state behind. With m_loop nonzero the file is opened and played again until a stop is
// requested or a pass fails.
void CDecodeMovieTheora::DecodeMain() {
    for (;;) {
        const bool played = RunPass();
        if (played) m_state.store(Stopping);
        Shutdown();
        if (!played || m_stopRequest.load() || m_loop == 0) break;
    }
    // The last touch of this object: the destructor may free it as soon as it sees the state.
    m_state.store(Ended);
}

// One pass over the file; false when the movie cannot be played (the file layer or the headers).
bool CDecodeMovieTheora::RunPass() {
    {
        // The decoded, presented and display counts are not reset: they run on from pass to pass,
        // so slot numbers and the count of finished conversions keep matching them.
        ScopedLock lock(*this);
        m_held = false;
        m_audioStarted = false;
        m_firstFrame = true;
    }
    m_file = g_File ? g_File->OpenFile(m_path.str(), false) : nullptr;
    if (!m_file) return false;
    m_fileSize = g_File->GetSize(m_file);
    // These counters must be set before the read thread starts, since it takes its file offset and
    // ring position from them.
    m_remaining.store(m_fileSize);
    m_produced.store(0);
    m_consumed.store(0);

    m_readStop.store(false);
    m_readRunning = true;
    CreateKernelThread(&m_readThreadId, &CDecodeMovieTheora::ReadThreadMain, this, 7, CDecodeMovieTheoraLocal::kStackSize,
                       "Movie Read Thread");
    // Waits until the ring is full or holds the whole file. A read error sets m_remaining to 0 and
    // so ends the wait as well.
    const std::uint32_t prefetch = std::min(m_fileSize, kRingSize);
    while (m_produced.load() < prefetch && m_remaining.load() > 0 && !m_stopRequest.load())
        SleepTicks(1);

    ogg_sync_init(&m_sync);
    vorbis_info_init(&m_vorbisInfo);
    vorbis_comment_init(&m_vorbisComment);
    th_comment_init(&m_theoraComment);
    th_info_init(&m_theoraInfo);
    // From here on Shutdown has to clear the codec structures, however far the header steps get.
    m_codecsInitialised = true;
    m_theoraHeaders = 0;
    m_vorbisHeaders = 0;

    if (!ScanHeaders() || !ReadHeaderPackets() || !OpenDecoders()) return false;

    // Made before the video thread starts, which pushes waiting sound into this sink.
    m_audio = m_outputs.audio(kAudioCapacity, m_volume);

    {
        // The clock starts before the video thread does, so that a first frame decoded before the
        // thread runs keeps the time it set.
        ScopedLock lock(*this);
        m_clock = 0;
        m_clockReference = m_outputs.clock();
    }
    m_videoStop.store(false);
    m_videoRunning = true;
    CreateKernelThread(&m_videoThreadId, &CDecodeMovieTheora::VideoThreadMain, this, 2, CDecodeMovieTheoraLocal::kStackSize,
                       "Movie Video Thread");
    {
        ScopedLock lock(*this);
        m_state.store(Playing);
        // QueryFrame holds frames back until sound has started; a movie without a sound stream has
        // nothing to wait for.
        m_audioStarted = m_vorbisHeaders == 0;
        m_dropped = 0;
    }
    // Whole microseconds: 30/1 gives 33333, 30000/1001 gives 33366. OpenDecoders has already
    // refused a zero numerator.
    m_frameDuration = m_theoraHeaders
                          ? std::int64_t{1000000} * m_theoraInfo.fps_denominator / m_theoraInfo.fps_numerator
                          : 0;
    m_lastFrameTime = 0;
    // Reading the headers may have left complete pages in the sync state. They go to the streams
    // now, before the first end test.
    SubmitPages();
    MainLoop();
    return true;
}

// Reads the beginning-of-stream pages and chooses the first Theora and the first Vorbis stream.
bool CDecodeMovieTheora::ScanHeaders() {
    while (Feed(true) > 0) {
        for (;;) {
            const int got = ogg_sync_pageout(&m_sync, &m_page);
            if (got == 0) break;
            if (got < 0) continue; // bytes skipped to the next page
            // In Ogg all beginning-of-stream pages come first, so the first other page ends the
            // search. It has already been taken out of the sync state and must be submitted here,
            // or its packets would be lost.
            if (!ogg_page_bos(&m_page)) {
                SubmitPage();
                return m_theoraHeaders || m_vorbisHeaders;
            }
            // Each stream is opened on trial and its first packet is offered to Theora, then to
            // Vorbis. A second stream of a kind already chosen matches neither branch and is
            // cleared.
            ogg_stream_state test;
            if (ogg_stream_init(&test, ogg_page_serialno(&m_page)) != 0) return false;
            ogg_stream_pagein(&test, &m_page);
            const bool hasPacket = ogg_stream_packetout(&test, &m_packet) == 1;
            if (hasPacket && !m_theoraHeaders &&
                th_decode_headerin(&m_theoraInfo, &m_theoraComment, &m_theoraSetup, &m_packet) > 0) {
                // The plain copy hands the stream's buffers over to the member, so test must not
                // be cleared on this path.
                std::memcpy(&m_theoraStream, &test, sizeof test);
                m_theoraHeaders = 1;
            } else if (hasPacket && !m_vorbisHeaders &&
                       vorbis_synthesis_headerin(&m_vorbisInfo, &m_vorbisComment, &m_packet) == 0) {
                std::memcpy(&m_vorbisStream, &test, sizeof test);
                m_vorbisHeaders = 1;
            } else {
                ogg_stream_clear(&test);
            }
        }
    }
    // The file ended within the first pages: a movie only when a stream was found.
    return m_theoraHeaders || m_vorbisHeaders;
}

// Both formats have three header packets. A count of 0 means that there is no such stream, 1 or 2
// that headers are missing, and 3 that they are complete. Packets already in the streams are used
// up first, then pages, and only then is more of the file fed.
bool CDecodeMovieTheora::ReadHeaderPackets() {
    auto needs = [](int count) { return count == 1 || count == 2; };
    while (needs(m_theoraHeaders) || needs(m_vorbisHeaders)) {
        if (m_stopRequest.load()) return false;
        bool took = false;
        if (needs(m_theoraHeaders)) {
            const int got = ogg_stream_packetout(&m_theoraStream, &m_packet);
            if (got < 0) return false;
            if (got > 0) {
                // A result of 0 means picture data came before the headers were complete; negative
                // values are errors.
                if (th_decode_headerin(&m_theoraInfo, &m_theoraComment, &m_theoraSetup, &m_packet) <= 0)
                    return false;
                ++m_theoraHeaders;
                took = true;
            }
        }
        if (needs(m_vorbisHeaders)) {
            const int got = ogg_stream_packetout(&m_vorbisStream, &m_packet);
            if (got < 0) return false;
            if (got > 0) {
                if (vorbis_synthesis_headerin(&m_vorbisInfo, &m_vorbisComment, &m_packet) != 0) return false;
                ++m_vorbisHeaders;
                took = true;
            }
        }
        if (took) continue;
        const int page = ogg_sync_pageout(&m_sync, &m_page);
        // A negative page result means bytes were skipped, and the loop tries again. Feed
        // returning 0 means that the file is exhausted or a stop was requested, so the headers can
        // never be completed.
        if (page > 0)
            SubmitPage();
        else if (page == 0 && Feed(true) == 0)
            return false;
    }
    return true;
}

// Makes the decoders from the headers and the frame slots for the picture size.
bool CDecodeMovieTheora::OpenDecoders() {
    // The sums are made in 64 bits so that a large offset cannot wrap round and pass the test. The
    // frame rate terms are both used as factors or divisors of frame times, so neither may be
    // zero.
    if (m_theoraHeaders) {
        const th_info& info = m_theoraInfo;
        // The library checks these too; the copy below relies on them, so they are checked here.
        const bool sizeOk = info.pic_width > 0 && info.pic_height > 0 && info.pic_width <= kMaxPictureSide &&
                            info.pic_height <= kMaxPictureSide &&
                            std::uint64_t{info.pic_x} + info.pic_width <= info.frame_width &&
                            std::uint64_t{info.pic_y} + info.pic_height <= info.frame_height;
        const bool formatOk =
            info.pixel_fmt == TH_PF_420 || info.pixel_fmt == TH_PF_422 || info.pixel_fmt == TH_PF_444;
        if (!sizeOk || !formatOk || info.fps_numerator == 0 || info.fps_denominator == 0) return false;
        m_theora = th_decode_alloc(&m_theoraInfo, m_theoraSetup);
        if (!m_theora) return false;
        // 4:2:0 and 4:2:2 halve the chroma width, rounding down: a picture 853 wide has 426 chroma
        // samples per row.
        const std::uint32_t chromaWidth = info.pixel_fmt == TH_PF_444 ? info.pic_width : info.pic_width / 2;
        {
            // The game thread reads the size through GetSize and Draw, so it changes under the
            // lock.
            ScopedLock lock(*this);
            // A file that changed its picture between passes no longer fits the slots.
            if (m_slotWidth && (m_slotWidth != info.pic_width || m_slotHeight != info.pic_height))
                return false;
            m_width = info.pic_width;
            m_height = info.pic_height;
        }
        m_chromaWidth = chromaWidth;
    } else {
        th_info_clear(&m_theoraInfo);
        th_comment_clear(&m_theoraComment);
        th_info_init(&m_theoraInfo);
        th_comment_init(&m_theoraComment);
    }
    // The setup data is needed only to make the decoder. The pointer is cleared so that Shutdown
    // does not free it a second time.
    th_setup_free(m_theoraSetup);
    m_theoraSetup = nullptr;

    if (m_vorbisHeaders) {
        if (m_vorbisInfo.channels < 1) return false;
        if (vorbis_synthesis_init(&m_vorbisDsp, &m_vorbisInfo) != 0) return false;
        vorbis_block_init(&m_vorbisDsp, &m_vorbisBlock);
        m_vorbisSynthesis = true;
    }

    if (m_theoraHeaders) {
        // Slots outlive a pass and are made only once, which is why the picture size has to stay
        // the same when a movie loops.
        for (std::int32_t i = 0; i < kSlots; ++i) {
            if (m_slots[i].created) continue;
            m_frameSink->CreateSlot(i, m_width, m_height, m_chromaWidth);
            m_slots[i].created = true;
        }
        m_slotWidth = m_width;
        m_slotHeight = m_height;
    }
    return true;
}

// The order matters: pages submitted in one round are decoded in the next before AtEnd looks.
// Testing straight after Feed could find all bytes consumed while their packets were still
// undecoded.
void CDecodeMovieTheora::MainLoop() {
    while (!m_stopRequest.load()) {
        SleepTicks(1);
        if (m_stopRequest.load()) break;
        if (m_vorbisSynthesis) DecodeAudio();
        if (m_theora) DecodeVideo();
        if (AtEnd()) break;
        Feed(false);
        SubmitPages();
    }
}

// Hands every complete page of the sync state to the streams. Done after every feed and after the
// headers, so that the end test never overlooks pages of a file that was taken in all at once.
void CDecodeMovieTheora::SubmitPages() {
    // Only 0 means that more bytes are needed; a negative result reports skipped bytes, and the
    // next page may follow directly.
    for (int got; (got = ogg_sync_pageout(&m_sync, &m_page)) != 0;)
        if (got > 0) SubmitPage();
}

// Turns packets into 16-bit stereo until the stream runs dry or the sink is full. At most one
// block waits in m_pendingSamples; VideoLoop pushes it once there is room, and no further sound is
// decoded until then, which keeps the blocks in order.
void CDecodeMovieTheora::DecodeAudio() {
    const int channels = m_vorbisInfo.channels;
    for (;;) {
        if (m_stopRequest.load()) return;
        {
            ScopedLock lock(*this);
            if (m_pending) return;
        }
        float** pcm = nullptr;
        const int available = vorbis_synthesis_pcmout(&m_vorbisDsp, &pcm);
        if (available > 0) {
            // Stereo frames: a mono stream is doubled, further channels are left out.
            const std::uint32_t frames =
                std::min<std::uint32_t>(static_cast<std::uint32_t>(available), kAudioCapacity);
            std::vector<std::int16_t> block(std::size_t{frames} * 2);
            const float* left = pcm[0];
            const float* right = channels > 1 ? pcm[1] : pcm[0];
            for (std::uint32_t i = 0; i < frames; ++i) {
                block[2 * i] = CDecodeMovieTheoraLocal::ToSample(left[i]);
                block[2 * i + 1] = CDecodeMovieTheoraLocal::ToSample(right[i]);
            }
            // vorbis_synthesis_pcmout only shows the samples; this call takes them out. Without it
            // the same sound would be returned again.
            vorbis_synthesis_read(&m_vorbisDsp, static_cast<int>(frames));
            // The inner minimum keeps the free space from going below zero should more be buffered
            // than the capacity.
            const bool fits =
                m_audio->Capacity() - std::min(m_audio->Capacity(), m_audio->Buffered()) >= frames;
            if (fits) m_audio->Push(block.data(), frames);
            ScopedLock lock(*this);
            if (fits) {
                m_audioStarted = true;
            } else {
                m_pendingSamples = std::move(block);
                m_pendingFrames = frames;
                m_pending = true;
            }
            continue;
        }
        const int got = ogg_stream_packetout(&m_vorbisStream, &m_packet);
        if (got == 0) return;
        if (got < 0) continue; // a gap in the stream
        if (vorbis_synthesis(&m_vorbisBlock, &m_packet) == 0)
            vorbis_synthesis_blockin(&m_vorbisDsp, &m_vorbisBlock);
    }
}

// At 30 frames per second frame 0 ends at 33333 and frame 29 at 1000000. A frame without a usable
// position is placed one duration after the one before.
std::int64_t CDecodeMovieTheora::FrameTime(ogg_int64_t granulePosition) {
    if (granulePosition < 0) return m_lastFrameTime + m_frameDuration;
    // End time of the frame: (frame number + 1) frame durations, in whole microseconds.
    const ogg_int64_t frame = th_granule_frame(m_theora, granulePosition);
    if (frame < 0) return m_lastFrameTime + m_frameDuration;
    // The product may exceed 64 bits, so it is formed in 128. The cap at half the 64-bit maximum
    // leaves room to add a frame duration in the lateness test.
    const __int128 time = (static_cast<__int128>(frame) + 1) * 1000000 * m_theoraInfo.fps_denominator /
                          m_theoraInfo.fps_numerator;
    return time > std::numeric_limits<std::int64_t>::max() / 2 ? std::numeric_limits<std::int64_t>::max() / 2
                                                               : static_cast<std::int64_t>(time);
}

// Decodes packets into slots until the slots or the packets run out. A slot is filled outside the
// lock and becomes visible to the other threads only when m_decoded counts it.
void CDecodeMovieTheora::DecodeVideo() {
    for (;;) {
        if (m_stopRequest.load()) return;
        std::int32_t slot;
        {
            ScopedLock lock(*this);
            // With display index d, the highest count written is d + kSlots - 2, which shares its
            // slot with d - 2. The slot of d - 1 is left alone because QueryFrame may have just
            // returned it and moved on, so it can still be on screen.
            if (m_decoded - m_displayIndex >= kSlots - 1) return;
            slot = m_decoded % kSlots;
        }
        const int got = ogg_stream_packetout(&m_theoraStream, &m_packet);
        if (got == 0) return;
        if (got < 0) continue; // a gap in the stream
        // Only some packets carry a position. Passing it on sets the decoder's own count right
        // after a gap; in between, the decoder counts by itself.
        if (m_packet.granulepos >= 0) {
            ogg_int64_t position = m_packet.granulepos;
            th_decode_ctl(m_theora, TH_DECCTL_SET_GRANPOS, &position, sizeof position);
        }
        ogg_int64_t position = -1;
        // Besides errors, a nonzero result can be TH_DUPFRAME, a repeat of the previous picture.
        // Neither takes a slot, so the picture before stays on show.
        if (th_decode_packetin(m_theora, &m_packet, &position) != 0) continue;
        const std::int64_t time = FrameTime(position);
        m_lastFrameTime = time;
        {
            ScopedLock lock(*this);
            m_slots[slot].time = time;
            // A frame is dropped when its whole duration has passed: at time 1000000 and duration
            // 33333, from clock 1033333 on. The packet has to be decoded even so, because later
            // frames build on it.
            if (!m_firstFrame && static_cast<std::int64_t>(m_clock) >= time + m_frameDuration) {
                ++m_dropped;
                // Every fifth drop sets the clock back to this frame's time. The next frame is
                // then not yet late, so a slow machine still shows pictures instead of dropping
                // them without end.
                if (m_dropped % 5 == 0) m_clock = static_cast<std::uint64_t>(std::max<std::int64_t>(time, 0));
                continue;
            }
        }
        th_ycbcr_buffer picture;
        if (th_decode_ycbcr_out(m_theora, picture) != 0) continue;
        if (!CopyPlanes(picture, slot)) continue;
        m_frameSink->QueueConversion(slot, m_width, m_height, &m_conversionsDone);
        ScopedLock lock(*this);
        ++m_decoded;
        // Starts the clock one display tick before the first frame is due: 33333 gives 16667. A
        // time of 16666 or less is taken as it is, which makes the frame due at once.
        if (m_firstFrame) {
            m_clock = static_cast<std::uint64_t>(
                std::max<std::int64_t>(time > CDecodeMovieTheoraLocal::kDisplayTick ? time - CDecodeMovieTheoraLocal::kDisplayTick : time, 0));
            m_clockReference = m_outputs.clock();
            m_firstFrame = false;
        }
    }
}

// Copies the visible picture into the slot's planes: whole groups of 8 rows, chroma of a 4:2:0
// picture written twice per source row.
bool CDecodeMovieTheora::CopyPlanes(th_ycbcr_buffer& picture, std::int32_t slot) {
    const th_info& info = m_theoraInfo;
    // Rows beyond the last whole group of 8 are not written: a height of 1084 copies 1080.
    const std::uint32_t width = m_width, rows = m_height / 8 * 8, chromaWidth = m_chromaWidth;
    // An even luma origin stays in line with halved chroma: pic_x 17 reads luma from 16 and chroma
    // from 8.
    const std::uint32_t lumaX = info.pic_x & ~1u, lumaY = info.pic_y & ~1u;
    std::uint32_t chromaX, chromaY, chromaRows;
    switch (info.pixel_fmt) {
    case TH_PF_420:
        chromaX = info.pic_x / 2, chromaY = info.pic_y / 2, chromaRows = (rows + 1) / 2;
        break;
    case TH_PF_422:
        chromaX = info.pic_x / 2, chromaY = info.pic_y, chromaRows = rows;
        break;
    default:
        chromaX = lumaX, chromaY = lumaY, chromaRows = rows;
        break;
    }
    // The planes the library hands out must hold every byte read below.
    auto covers = [](const th_img_plane& plane, std::uint64_t x, std::uint64_t w, std::uint64_t y,
                     std::uint64_t h) {
        // The stride may be negative for a picture stored bottom up, so its size is compared
        // without the sign.
        return plane.data && plane.width >= 0 && plane.height >= 0 &&
               x + w <= static_cast<std::uint64_t>(plane.width) &&
               y + h <= static_cast<std::uint64_t>(plane.height) &&
               static_cast<std::uint64_t>(plane.stride < 0 ? -static_cast<std::int64_t>(plane.stride)
                                                           : plane.stride) >= x + w;
    };
    if (!covers(picture[0], lumaX, width, lumaY, rows) ||
        !covers(picture[1], chromaX, chromaWidth, chromaY, chromaRows) ||
        !covers(picture[2], chromaX, chromaWidth, chromaY, chromaRows))
        return false;

    const MoviePlanes planes = m_frameSink->LockPlanes(slot);
    if (!planes.y || !planes.cb || !planes.cr) {
        m_frameSink->UnlockPlanes(slot);
        return true; // a sink without planes still counts the frame
    }
    auto row = [](const th_img_plane& plane, std::uint32_t x, std::uint32_t y) {
        // The signed offset lets a negative stride step backwards through memory.
        return plane.data + static_cast<std::ptrdiff_t>(y) * plane.stride + x;
    };
    for (std::uint32_t r = 0; r < rows; ++r) {
        std::memcpy(planes.y + std::size_t{r} * width, row(picture[0], lumaX, lumaY + r), width);
        // For 4:2:0, rows 0 and 1 both read chroma row 0, rows 2 and 3 read row 1. The slot
        // therefore has as many chroma rows as luma rows in every format.
        const std::uint32_t source = info.pixel_fmt == TH_PF_420 ? chromaY + r / 2 : chromaY + r;
        std::memcpy(planes.cb + std::size_t{r} * chromaWidth, row(picture[1], chromaX, source), chromaWidth);
        std::memcpy(planes.cr + std::size_t{r} * chromaWidth, row(picture[2], chromaX, source), chromaWidth);
    }
    m_frameSink->UnlockPlanes(slot);
    return true;
}

// Every input byte has been taken and decoded, all sound handed over and the last frame shown.
// A file that ends without end-of-stream marks (cut off) ends here too.
bool CDecodeMovieTheora::AtEnd() {
    if (m_remaining.load() != 0 || m_consumed.load() != m_produced.load()) return false;
    ScopedLock lock(*this);
    if (m_pending) return false;
    // All sound there is has been handed over: a file cut before its first sound block must not
    // hold back the picture for ever.
    m_audioStarted = true;
    if (!m_theora) return true;
    if (m_decoded != m_presented) return false;
    // Besides being presented, the last frame must have been reached by the display index, which
    // moves only when the game thread asks for frames. A pass without any frame has nothing to
    // wait for.
    return m_presented == 0 || m_displayIndex + 1 == m_presented;
}

// Moves one piece from the ring to the Ogg sync state and returns its size. Without wait, 0 may
// just mean that the reader is behind; with wait, it means the end of the data, a stop request or
// a failed buffer.
std::uint32_t CDecodeMovieTheora::Feed(bool wait) {
    for (;;) {
        const std::uint32_t produced = m_produced.load(), consumed = m_consumed.load();
        // A piece stops at the end of the ring, and the next call goes on from its start.
        const std::uint32_t available = std::min(kRingSize - consumed % kRingSize, produced - consumed);
        if (available == 0) {
            if (wait && m_remaining.load() > 0 && !m_stopRequest.load()) {
                SleepTicks(1);
                continue;
            }
            return 0;
        }
        const std::uint32_t n = std::min(available, kFeedSize);
        char* buffer = ogg_sync_buffer(&m_sync, n);
        if (!buffer) return 0;
        std::memcpy(buffer, m_ring.get() + consumed % kRingSize, n);
        // Stored after the copy, because the reader may overwrite the bytes as soon as they count
        // as consumed.
        m_consumed.store(consumed + n);
        ogg_sync_wrote(&m_sync, n);
        return n;
    }
}

void CDecodeMovieTheora::SubmitPage() {
    // A page of another serial number is refused by the stream.
    if (m_theoraHeaders) ogg_stream_pagein(&m_theoraStream, &m_page);
    if (m_vorbisHeaders) ogg_stream_pagein(&m_vorbisStream, &m_page);
}

// Undoes a pass from any point it reached. Each stop flag is a handshake: it is set here and
// cleared by the thread as it leaves. The running flags keep this from waiting for a thread that
// was never started.
void CDecodeMovieTheora::Shutdown() {
    if (m_readRunning) m_readStop.store(true);
    if (m_videoRunning) m_videoStop.store(true);
    while ((m_readRunning && m_readStop.load()) || (m_videoRunning && m_videoStop.load()))
        SleepTicks(1);
    m_readRunning = false;
    m_videoRunning = false;

    std::unique_ptr<CMovieAudioSink> audio;
    {
        ScopedLock lock(*this);
        for (std::int32_t i = 0; i < kSlots; ++i)
            if (m_slots[i].created) m_frameSink->CancelConversion(i);
        // The sink is taken away under the lock but destroyed after the lock is released.
        audio = std::move(m_audio);
        m_pending = false;
        m_pendingSamples.clear();
        m_pendingFrames = 0;
    }
    audio.reset(); // stops the voice at once

    if (m_codecsInitialised) {
        ogg_sync_clear(&m_sync);
        if (m_theoraHeaders) ogg_stream_clear(&m_theoraStream);
        if (m_vorbisHeaders) ogg_stream_clear(&m_vorbisStream);
        // The block and the synthesis state refer to the Vorbis info, so they are cleared before
        // it.
        if (m_vorbisSynthesis) {
            vorbis_block_clear(&m_vorbisBlock);
            vorbis_dsp_clear(&m_vorbisDsp);
            m_vorbisSynthesis = false;
        }
        vorbis_comment_clear(&m_vorbisComment);
        vorbis_info_clear(&m_vorbisInfo);
        th_decode_free(m_theora);
        m_theora = nullptr;
        th_setup_free(m_theoraSetup);
        m_theoraSetup = nullptr;
        th_comment_clear(&m_theoraComment);
        th_info_clear(&m_theoraInfo);
        m_codecsInitialised = false;
        m_theoraHeaders = 0;
        m_vorbisHeaders = 0;
    }
    if (m_file) {
        g_File->CloseFile(m_file);
        m_file = nullptr;
    }
}

// The only writer of the ring. At the end of the file it does not return but idles until Shutdown
// sets the stop flag.
void CDecodeMovieTheora::ReadLoop() {
    while (!m_readStop.load()) {
        const std::uint32_t produced = m_produced.load(), consumed = m_consumed.load();
        const std::uint32_t room = kRingSize - (produced - consumed);
        const std::uint32_t run = kRingSize - produced % kRingSize;
        // The smallest of the free room, the stretch up to the ring's end, one read's size and the
        // rest of the file. Zero means a full ring or a finished file.
        const std::uint32_t n = std::min({room, run, kReadSize, m_remaining.load()});
        if (n == 0) {
            SleepTicks(1);
            continue;
        }
        const std::uint32_t offset = m_fileSize - m_remaining.load();
        const std::uint32_t got = g_File->ReadSync(m_file, m_ring.get() + produced % kRingSize, n, offset);
        // A file that delivers nothing more (shortened, or a read error) ends where it stopped.
        if (got == 0 || got > n)
            m_remaining.store(0);
        else
            m_remaining.fetch_sub(got);
        // Published after the bytes are in the ring, so Feed never copies a part that is still
        // being read.
        m_produced.store(produced + std::min(got, n));
    }
    m_readStop.store(false); // the acknowledgement; the last touch of this object
}

void CDecodeMovieTheora::VideoLoop() {
    while (!m_videoStop.load()) {
        SleepTicks(1);
        if (m_videoStop.load()) break;
        const std::int64_t now = m_outputs.clock();
        ScopedLock lock(*this);
        // A clock reading that goes backwards adds nothing but becomes the new reference, so movie
        // time never shrinks here.
        if (now > m_clockReference) m_clock += static_cast<std::uint64_t>(now - m_clockReference);
        m_clockReference = now;
        // Sound that found the sink full is pushed here once all of it fits, which lets
        // DecodeAudio carry on.
        if (m_pending && m_audio &&
            m_audio->Capacity() - std::min(m_audio->Capacity(), m_audio->Buffered()) >= m_pendingFrames) {
            m_audio->Push(m_pendingSamples.data(), m_pendingFrames);
            m_pendingSamples.clear();
            m_pending = false;
            m_audioStarted = true;
        }
        const std::uint32_t converted = std::atomic_ref<std::uint32_t>(m_conversionsDone).load();
        // The next frame must be decoded, converted and due. At most one is presented per round,
        // so frames that have become due together still appear one after another.
        if (m_decoded > m_presented && converted > static_cast<std::uint32_t>(m_presented) &&
            static_cast<std::int64_t>(m_clock) >= m_slots[m_presented % kSlots].time) {
            ++m_presented;
            m_frameReady = true;
        }
    }
    m_videoStop.store(false); // the acknowledgement; the last touch of this object
}

} // namespace Kernel::Utility
