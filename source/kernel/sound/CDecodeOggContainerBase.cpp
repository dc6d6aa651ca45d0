/*
 * Plays an Ogg stream as a state machine: Step loads the image, decodes packets ahead into m_ring
 * and says how long to wait, while Mix takes frames out of the ring. Step is driven by the
 * stream's own thread or by a shared stepper. Packets are looked up by sample position, the unit
 * of m_decodePosition, m_loopStart and m_loopEnd as well. ScopedLock guards the ring and the loop
 * state, while m_state, m_quit and m_paused are atomics read without it. A tagged loop jumps back
 * within the decoding; a restart or plain repeat begins a new cycle.
 */
#include "kernel/sound/CDecodeOggContainerBase.h"

#include "kernel/sound/CSound.h"
#include "kernel/sound/DecodeStepper.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace Kernel::Utility {

namespace CDecodeOggContainerBaseLocal {

std::uint32_t ReadU32(const std::uint8_t* p) {
    // Little-endian. The top byte is widened to unsigned first, because a value of 0x80 or more
    // shifted by 24 would not fit a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// A decimal sample index; false for anything else.
bool ParseIndex(const std::string& text, std::uint32_t& value) {
    const char* end = text.data() + text.size();
    // Parsing into an unsigned type refuses a sign, and the check of ptr refuses trailing
    // characters: "48000" passes, "-1" and "48000 " do not. A number above 32 bits fails through
    // ec.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

} // namespace CDecodeOggContainerBaseLocal

CDecodeOggContainerBase::CDecodeOggContainerBase(const Source& source, const Settings& settings)
    : CDecodeSoundBase(settings.volume, settings.loop, settings.loopCount, settings.pan, settings.rate),
      m_silent(settings.silent), m_source(source), m_startThread(settings.startThread),
      m_stepper(settings.startThread ? settings.stepper : nullptr) {
    switch (source.kind) {
    case Source::Kind::Memory:
        m_sourceName = "sound in memory";
        // The bytes are copied, so the caller's buffer need not outlive the constructor; the
        // pointer is cleared below because nothing reads it again.
        if (source.data && source.size) m_image.assign(source.data, source.data + source.size);
        m_source.data = nullptr;
        // Set even for an empty buffer: LoadImage then reports failure by the empty image and does
        // not go looking for a file.
        m_imageLoaded = true;
        break;
    case Source::Kind::FileRegion:
        m_sourceName = "sound file region";
        break;
    case Source::Kind::NamedFile:
        m_sourceName = source.name;
        break;
    }
}

CDecodeOggContainerBase::~CDecodeOggContainerBase() {
    StopThread();
}

void CDecodeOggContainerBase::Start() {
    // The stepper is kept only if startThread was set, so with startThread off nothing is started
    // here.
    if (m_stepper)
        m_stepper->Add(this);
    else if (m_startThread)
        m_thread.Start(&CDecodeOggContainerBase::ThreadMain, this, 2, "Ogg Container Decode Thread");
}

void CDecodeOggContainerBase::StopThread() {
    // The flag goes up before the wait, since the steps poll it to leave their loop. A second call
    // finds no stepper and just joins.
    m_quit.store(true);
    if (m_stepper) {
        m_stepper->Remove(this);
        m_stepper = nullptr;
    }
    m_thread.Join();
}

void CDecodeOggContainerBase::ThreadMain(void* self) {
    auto* decoder = static_cast<CDecodeOggContainerBase*>(self);
    decoder->Run();
    decoder->m_thread.Finished();
}

// Reads one page at offset and records where its packets lie, without copying them. Packets get
// the keys startKey, startKey + step and so on. On failure reason is set, nextOffset is left alone
// and page may be partly filled.
bool CDecodeOggContainerBase::ParsePage(const std::uint8_t* data, std::uint32_t size, std::uint32_t offset,
                                        int startKey, std::uint32_t step, Page& page,
                                        std::uint32_t& nextOffset, const char** reason) {
    // The first test keeps size - offset from wrapping around; 27 is the length of the fixed page
    // header.
    if (offset > size || size - offset < 27) {
        *reason = "page header past the end of the stream";
        return false;
    }
    const std::uint8_t* p = data + offset;
    if (std::memcmp(p, "OggS", 4) != 0) {
        *reason = "no page capture pattern";
        return false;
    }
    page.version = p[4];
    page.headerType = p[5];
    page.granule = CDecodeOggContainerBaseLocal::ReadU32(p + 6) |
                   (static_cast<std::uint64_t>(CDecodeOggContainerBaseLocal::ReadU32(p + 10)) << 32);
    page.serial = CDecodeOggContainerBaseLocal::ReadU32(p + 14);
    page.sequence = CDecodeOggContainerBaseLocal::ReadU32(p + 18);
    const std::uint32_t segments = p[26];
    if (size - offset - 27 < segments) {
        *reason = "lacing table past the end of the stream";
        return false;
    }
    std::uint32_t position = offset + 27 + segments;
    std::uint32_t length = 0;
    int key = startKey;
    for (std::uint32_t i = 0; i < segments; ++i) {
        const std::uint32_t lacing = p[27 + i];
        // A packet's length is the sum of its lacing values up to the first below 255: 255, 10
        // makes one packet of 265 bytes, and 255, 0 one of exactly 255.
        length += lacing;
        if (lacing == 255) continue; // the packet goes on in the next lacing value
        // position never exceeds size here, so the subtraction cannot wrap, whereas position +
        // length might.
        if (size - position < length) {
            *reason = "packet past the end of the stream";
            return false;
        }
        page.packets.try_emplace(key, Packet{position, length});
        position += length;
        length = 0;
        key += static_cast<int>(step);
    }
    // A page must close its last packet; one that runs on into the next page is refused, not
    // joined.
    if (length != 0 || (segments > 0 && p[27 + segments - 1] == 255)) {
        *reason = "packet continued on the next page";
        return false;
    }
    nextOffset = position;
    return true;
}

void CDecodeOggContainerBase::ReportDamage(const char* reason, std::uint32_t position) {
    // The exchange lets just the first report through, so a stream with many bad places prints one
    // line.
    if (m_damageReported.exchange(true)) return;
    std::fprintf(stderr, "Sound stream \"%s\" is damaged: %s at byte %u; it plays as silence.\n",
                 m_sourceName.c_str(), reason, position);
}

bool CDecodeOggContainerBase::LoadImage() {
    // The image stays in memory across cycles, as Reset does not touch it, so a repeat does not
    // read the file again.
    if (m_imageLoaded) return !m_image.empty();
    std::shared_ptr<Platform::OsFile> file = m_source.file;
    std::uint64_t offset = m_source.offset;
    std::uint64_t size = m_source.size;
    if (m_source.kind == Source::Kind::NamedFile) {
        file = std::make_shared<Platform::OsFile>();
        if (!file->Open(m_source.name, false)) {
            std::fprintf(stderr, "Sound file \"%s\" cannot be opened; it plays as silence.\n",
                         m_source.name.c_str());
            return false;
        }
        const std::int64_t fileSize = file->Size();
        size = fileSize > 0 ? static_cast<std::uint64_t>(fileSize) : 0;
        offset = 0;
    }
    if (!file || size == 0) return false;
    // The limit keeps the size, and thereby the offsets into the image, within the 32-bit values
    // used for parsing.
    if (size > 0x7FFFFFFFu) {
        ReportDamage("stream too large", 0);
        return false;
    }
    m_image.resize(size);
    const std::int64_t got = file->ReadAt(m_image.data(), static_cast<std::uint32_t>(size), offset);
    if (got != static_cast<std::int64_t>(size)) {
        ReportDamage("stream shorter than its entry", got > 0 ? static_cast<std::uint32_t>(got) : 0);
        // Emptied so that a partly read image is not kept; m_imageLoaded stays false as well.
        m_image.clear();
        return false;
    }
    m_imageLoaded = true;
    return true;
}

// Counts packets from where reading the head and tags left m_nextPageOffset, and stops quietly at
// the first page that does not parse. The caller treats a result of 0 as no audio.
void CDecodeOggContainerBase::CountAudioSamples() {
    // Without a "LoopEnd" comment the audio ends with its last packet.
    std::uint32_t offset = m_nextPageOffset;
    std::uint64_t packets = 0;
    while (offset < m_image.size()) {
        Page page;
        const char* reason = nullptr;
        std::uint32_t next = 0;
        if (!ParsePage(m_image.data(), static_cast<std::uint32_t>(m_image.size()), offset, 0, 1, page, next,
                       &reason))
            break;
        packets += page.packets.size();
        offset = next;
    }
    const std::uint64_t samples = packets * kSamplesPerPacket;
    // m_loopEnd is the index of the last sample, not a count, hence the minus one. The cap keeps
    // it below 0xFFFFFFFF, the same limit BeginCycle sets for the tag, so adding one cannot
    // overflow.
    m_loopEnd = samples ? static_cast<std::uint32_t>(std::min<std::uint64_t>(samples - 1, 0xFFFFFFFEu)) : 0;
}

// Prepares one pass through the stream; false means there is nothing to play. The ring, the play
// counter and the loop marks are set up anew, so this must succeed before a packet is decoded.
bool CDecodeOggContainerBase::BeginCycle() {
    {
        ScopedLock lock(*this);
        // Cleared before the loading, so a restart asked for while the stream loads is still seen
        // afterwards.
        m_restartRequest = false;
    }
    if (!LoadImage()) return false;
    m_nextPageOffset = 0;
    if (!ReadHead() || !ReadTags()) return false;
    ScopedLock lock(*this);
    m_pageKey = 0;
    std::uint32_t loopEnd = 0;
    auto end = m_tags.find("LoopEnd");
    if (end != m_tags.end() && CDecodeOggContainerBaseLocal::ParseIndex(end->second, loopEnd) &&
        loopEnd < 0xFFFFFFFFu) {
        m_loopEnd = loopEnd;
    } else {
        CountAudioSamples();
        if (m_loopEnd == 0) {
            ReportDamage("no audio", m_nextPageOffset);
            return false;
        }
    }
    // The end index is inclusive: 95999 gives 96000 / 48000 = 2 seconds.
    m_length = (static_cast<double>(m_loopEnd) + 1.0) / 48000.0;
    // Room for twice kRingFrames stereo frames, though at most kRingFrames are buffered;
    // StoreFrames uses the spare half to move data seldom.
    m_ring.assign(4 * std::size_t{kRingFrames}, 0);
    m_read = 0;
    m_buffered = 0;
    m_played = 0;
    m_hasLoop = false;
    auto start = m_tags.find("LoopStart");
    std::uint32_t loopStart = 0;
    if (start != m_tags.end() && CDecodeOggContainerBaseLocal::ParseIndex(start->second, loopStart) &&
        loopStart <= m_loopEnd) {
        m_hasLoop = true;
        // m_hasLoop makes the decoding jump back by itself, while m_loop makes CycleEndStep start
        // the stream over.
        m_loop = true;
        m_loopStart = loopStart;
        m_loopEnabled = m_loopCount != 0;
    }
    m_skipping = false;
    m_endReached = false;
    if (!CreateDecoder()) return false;
    m_decodePosition = 0;
    // Otherwise Step sets the state after the prefill, so that mixing does not start on an almost
    // empty ring.
    if (!m_startThread) m_state.store(Playing);
    return true;
}

void CDecodeOggContainerBase::Run() {
    for (std::uint32_t ticks = Step(); ticks != 0; ticks = Step())
        SoundSleepTicks(ticks);
}

// The playing cycle as steps: each step is the work between two sleeps (load and parse, the prefill
// packets a tick apart, one packet per sleep while playing, the drain) and says how long to sleep
// before the next, so that a stream's own thread and a shared stepper keep the same pace.
std::uint32_t CDecodeOggContainerBase::Step() {
    switch (m_phase) {
    case Phase::Begin:
        return BeginStep();
    case Phase::Prefill:
        m_reached = DecodePacket();
        ++m_prefilled;
        // Ends early when the audio is shorter than the prefill or a stop is asked for.
        if (!m_reached && m_prefilled < kPrefillPackets && !m_quit.load()) return 1;
        m_state.store(Playing);
        return PlayingStep();
    case Phase::Playing:
        if (m_quit.load() || RestartRequested()) return DrainStep();
        m_reached = DecodePacket();
        {
            bool fade = false;
            {
                ScopedLock lock(*this);
                // True during the last loop: with a count of 3, after the second jump back (2 + 1
                // >= 3). A count of -1 becomes the largest unsigned value while m_loopsDone is not
                // advanced for it, so such a stream does not fade.
                fade = !m_fadeStarted && m_loopEnabled && m_hasLoop &&
                       m_loopsDone + 1 >= static_cast<std::uint32_t>(m_loopCount);
            }
            if (fade) {
                // The sound lock comes before the decoder's own; the caller holds neither here.
                if (CSound* owner = m_owner.load()) owner->StartLoopEndFade(this);
                ScopedLock lock(*this);
                m_fadeStarted = true;
                // Decoding still jumps back while the fade runs, but no new cycle follows it.
                m_loop = false;
            }
        }
        return PlayingStep();
    case Phase::Draining:
        // Waits for Mix to use up what is left; a stop ends the wait at once.
        if (Buffered() > 0 && !m_quit.load()) return 1;
        return CycleEndStep();
    case Phase::Ended:
        break;
    }
    return 0;
}

std::uint32_t CDecodeOggContainerBase::BeginStep() {
    if (!BeginCycle()) return EndStep();
    m_reached = false;
    m_prefilled = 0;
    if (m_quit.load()) {
        m_state.store(Playing);
        return PlayingStep();
    }
    m_phase = Phase::Prefill;
    return 1;
}

std::uint32_t CDecodeOggContainerBase::PlayingStep() {
    m_phase = Phase::Playing;
    if (m_quit.load() || RestartRequested() || m_reached) return DrainStep();
    // Far ahead of the mixer (the ring holds over half a second) the stream is looked at less
    // often; a stop cuts the sleep short.
    return Buffered() > kDecodeAhead / 2 ? 8 : 1;
}

std::uint32_t CDecodeOggContainerBase::DrainStep() {
    m_state.store(Draining);
    // A restart or a stop drops the buffered frames, while a natural end lets them play out first.
    if (!RestartRequested() && !m_quit.load() && Buffered() > 0) {
        m_phase = Phase::Draining;
        return 1;
    }
    return CycleEndStep();
}

std::uint32_t CDecodeOggContainerBase::CycleEndStep() {
    Reset();
    bool again = false;
    {
        ScopedLock lock(*this);
        // A restart begins a new cycle even if the stream does not loop.
        again = (!m_quit.load() && m_loop) || m_restartRequest;
    }
    m_phase = Phase::Begin;
    return again ? BeginStep() : EndStep();
}

std::uint32_t CDecodeOggContainerBase::EndStep() {
    ScopedLock lock(*this);
    m_phase = Phase::Ended;
    m_state.store(Ended);
    m_quit.store(false);
    return 0;
}

bool CDecodeOggContainerBase::RestartRequested() {
    ScopedLock lock(*this);
    return m_restartRequest;
}

void CDecodeOggContainerBase::Reset() {
    ScopedLock lock(*this);
    m_buffered = 0;
    m_read = 0;
    m_pages.clear();
    m_tags.clear();
    m_ring.clear();
    // Gives the memory back, since clear alone keeps it. Mix checks for an empty ring because it
    // can run between cycles.
    m_ring.shrink_to_fit();
}

// Finds the packet that starts at m_decodePosition, or returns an empty one when the stream has no
// more. A page's key is the position at which it was entered.
CDecodeOggContainerBase::Packet CDecodeOggContainerBase::GetPacket() {
    auto pageOf = [this](std::uint32_t key) -> Page* {
        auto it = m_pages.find(static_cast<int>(key));
        if (it != m_pages.end()) return &it->second;
        if (key >= m_loopEnd || !ReadPage(static_cast<int>(key))) return nullptr;
        it = m_pages.find(static_cast<int>(key));
        return it == m_pages.end() ? nullptr : &it->second;
    };
    Page* page = pageOf(m_pageKey);
    if (!page) return {};
    auto packet = page->packets.find(static_cast<int>(m_decodePosition));
    if (packet != page->packets.end()) return packet->second;
    // Not in the current page, so the position must be the start of another one; that page is
    // looked up or read under the position as its key.
    m_pageKey = m_decodePosition;
    page = pageOf(m_pageKey);
    if (!page) return {};
    packet = page->packets.find(static_cast<int>(m_decodePosition));
    return packet != page->packets.end() ? packet->second : Packet{};
}

// Appends decoded frames to the ring and moves the position on; true means the end is reached. A
// null pcm stores nothing but still advances by decoded, so later packets keep their places.
bool CDecodeOggContainerBase::StoreFrames(const std::int16_t* pcm, std::uint32_t decoded,
                                          bool stereoSamples) {
    ScopedLock lock(*this);
    std::uint32_t n = pcm ? decoded : 0;
    // Cuts at the inclusive end: at position 960 with an end of 1000, a packet of 960 keeps 1000 -
    // 960 + 1 = 41 frames.
    if (m_decodePosition + std::uint64_t{n} > m_loopEnd)
        n = m_loopEnd >= m_decodePosition ? m_loopEnd - m_decodePosition + 1 : 0;
    n = std::min(n, kRingFrames - std::min(m_buffered, kRingFrames));
    // The buffer does not wrap around; when the tail would pass its end, the unread frames slide
    // to the front. At most kRingFrames remain after that, so the new ones fit.
    if (m_read + m_buffered + n > 2 * kRingFrames) {
        std::memmove(m_ring.data(), m_ring.data() + 2 * std::size_t{m_read}, 4 * std::size_t{m_buffered});
        m_read = 0;
    }
    std::int16_t* tail = m_ring.data() + 2 * std::size_t{m_read + m_buffered};
    if (stereoSamples) {
        if (n != 0) std::memcpy(tail, pcm, 4 * std::size_t{n});
    } else {
        for (std::uint32_t i = 0; i < n; ++i)
            tail[2 * i] = tail[2 * i + 1] = pcm[i];
    }
    std::uint32_t keep = n;
    // After a jump back, decoding resumes ahead of the loop start, and the frames before it are
    // dropped. With a start of 5000 and 960 frames from 4800, 200 go and 760 stay.
    if (m_skipping) {
        if (m_decodePosition + std::uint64_t{n} < m_loopStart) {
            m_decodePosition += decoded;
            return false;
        }
        const std::uint32_t drop = m_loopStart > m_decodePosition ? m_loopStart - m_decodePosition : 0;
        keep = n - std::min(drop, n);
        std::memmove(tail, tail + 2 * std::size_t{n - keep}, 4 * std::size_t{keep});
        m_skipping = false;
    }
    m_buffered += keep;
    m_decodePosition += decoded;
    return AfterPacket();
}

// Runs under the lock its callers hold. At the end of a looped stream it moves the position back
// instead of ending.
bool CDecodeOggContainerBase::AfterPacket() {
    if (m_decodePosition >= m_loopEnd && m_hasLoop) {
        m_skipping = true;
        const std::uint32_t q = m_loopStart / kSamplesPerPacket;
        // Goes to the packet before the one holding the loop start, so the decoder has run through
        // earlier audio by then. Packet 5 gives 4; packets 0 and 1 are used as they are.
        m_decodePosition = kSamplesPerPacket * (q > 1 ? q - 1 : q);
        bool found = false;
        int best = 0;
        for (const auto& [key, page] : m_pages) {
            // Takes the page with the lowest key among those that hold the packet; it must still
            // be in m_pages, as nothing is read here.
            if (key <= static_cast<int>(m_decodePosition) &&
                page.packets.count(static_cast<int>(m_decodePosition)) && (!found || key < best)) {
                best = key;
                found = true;
            }
        }
        if (!found) {
            ReportDamage("loop start outside the audio", m_nextPageOffset);
            m_broken = true;
            m_hasLoop = false;
            m_loop = false;
            m_endReached = true;
            return true;
        }
        m_pageKey = static_cast<std::uint32_t>(best);
        if (m_loopCount != -1) ++m_loopsDone;
    }
    m_endReached = m_decodePosition >= m_loopEnd;
    return m_endReached;
}

// Handles audio that stops before m_loopEnd; true means that playing ends.
bool CDecodeOggContainerBase::StreamEnded() {
    ScopedLock lock(*this);
    if (m_broken || m_decodePosition == 0) {
        // A damaged stream stops where the damage begins and is not played again.
        m_broken = true;
        m_hasLoop = false;
        m_loop = false;
        m_endReached = true;
        return true;
    }
    ReportDamage("audio ends before the loop end", m_nextPageOffset);
    // The audio ends here: the last decoded sample becomes the loop end.
    m_loopEnd = m_decodePosition - 1;
    // Stopping at position 9600 makes the end 9599. A loop start within that range still works,
    // since AfterPacket then jumps back to it.
    if (m_hasLoop && m_loopStart > m_loopEnd) m_hasLoop = false;
    return AfterPacket();
}

bool CDecodeOggContainerBase::Mix(std::int16_t* out, std::uint32_t frames) {
    ScopedLock lock(*this);
    const std::uint32_t need = NeedFor(frames);
    const int state = m_state.load();
    // While playing, a short ring gives silence and keeps its frames for the next call; while
    // draining, no more are coming, so the remainder is played as it is.
    if (((state == Playing && m_buffered >= need) || (state == Draining && m_buffered > 0)) &&
        !m_paused.load() && !m_quit.load() && !m_ring.empty()) {
        Render(out, m_ring.data() + 2 * std::size_t{m_read}, m_buffered, frames);
        const std::uint32_t taken = std::min(m_buffered, need);
        // An emptied ring starts at the front again, which saves StoreFrames a move.
        m_read = taken == m_buffered ? 0 : m_read + taken;
        m_buffered -= taken;
        m_played += taken;
        m_level = {static_cast<float>(out[0]), static_cast<float>(out[1])};
        return true;
    }
    std::fill(out, out + 2 * std::size_t{frames}, std::int16_t{0});
    m_level = {};
    return false;
}

bool CDecodeOggContainerBase::IsFinished() {
    if (m_state.load() == Ended) return true;
    bool fadeStarted = false;
    {
        ScopedLock lock(*this);
        fadeStarted = m_fadeStarted;
    }
    // The lock is released by now, because the owner's lock has to be taken before the decoder's.
    if (!fadeStarted) return false;
    CSound* owner = m_owner.load();
    return owner ? owner->IsLoopEndFadeDone(this) : true;
}

int CDecodeOggContainerBase::GetLength() {
    ScopedLock lock(*this);
    // In sixtieths of a second: 2 seconds give 120.
    return static_cast<int>(m_length * 60.0);
}

int CDecodeOggContainerBase::GetPosition() {
    ScopedLock lock(*this);
    // 48000 / 800 makes 60 units a second, as in GetLength. Loop jumps do not reset m_played, so
    // the position can pass the length.
    return static_cast<int>(m_played / 800);
}

void CDecodeOggContainerBase::SetLoopCount(int count) {
    // A stream of its own thread has begun within a few ticks; a stepper's stream moves on only
    // with its owner's ticks, which this wait would hold up for ever.
    while (m_state.load() == Created && m_startThread && !m_stepper)
        SoundSleepTick();
    ScopedLock lock(*this);
    m_loopCount = count;
    // A count of 0 switches off the fade in Step; the jump back does not depend on it.
    if (m_hasLoop) m_loopEnabled = count != 0;
}

void CDecodeOggContainerBase::Restart() {
    ScopedLock lock(*this);
    // Just a request: the steps act on it, and BeginCycle clears it.
    m_restartRequest = true;
}

CDecodeSoundBase::Level CDecodeOggContainerBase::GetLevel() {
    ScopedLock lock(*this);
    return m_level;
}

std::uint32_t CDecodeOggContainerBase::Buffered() {
    ScopedLock lock(*this);
    return m_buffered;
}

std::uint32_t CDecodeOggContainerBase::DecodePosition() {
    ScopedLock lock(*this);
    return m_decodePosition;
}

} // namespace Kernel::Utility
