// Kernel::Utility::CDecodeOggContainerBase: an Ogg stream decoded on its own thread into a sample
// ring, looped between the sample positions of its "LoopStart" and "LoopEnd" comments. The
// container is read here; the codec classes below decode the packets.
#pragma once

#include "kernel/platform/OsFile.h"
#include "kernel/sound/CDecodeSoundBase.h"
#include "kernel/sound/SoundThread.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Kernel::Utility {

class DecodeStepper;

class CDecodeOggContainerBase : public CDecodeSoundBase {
public:
    struct Packet {
        std::uint32_t offset = 0; // in the stream image
        std::uint32_t length = 0;
    };
    struct Page {
        std::uint32_t version = 0;
        std::uint32_t headerType = 0;
        std::uint64_t granule = 0;
        std::uint32_t serial = 0;
        std::uint32_t sequence = 0;
        std::unordered_map<int, Packet> packets;
    };
    // Where the stream comes from.
    struct Source {
        enum class Kind { Memory, FileRegion, NamedFile };
        Kind kind = Kind::Memory;
        const std::uint8_t* data = nullptr; // memory: copied before the thread starts
        std::uint32_t size = 0;             // memory and file region
        std::shared_ptr<Platform::OsFile> file;
        std::uint64_t offset = 0; // file region
        std::string name;         // named file: its path
    };
    struct Settings {
        float volume = 1.0f;
        bool loop = false;
        int loopCount = -1;
        float pan = 0.0f;
        float rate = 1.0f;
        bool startThread = true; // false: driven by hand through BeginCycle/DecodePacket (tests)
        // For an output that takes no samples: packets are measured, not decoded, and store
        // silence; the stream's position, loops and end move exactly as when decoded.
        bool silent = false;
        // When set, the stream is stepped by this stepper instead of a thread of its own.
        DecodeStepper* stepper = nullptr;
    };
    enum State { Created = 0, Playing = 1, Draining = 2, Ended = 3 };

    static constexpr std::uint32_t kRingFrames = 30720;
    static constexpr std::uint32_t kDecodeAhead = 30720 - 3840;
    static constexpr std::uint32_t kSamplesPerPacket = 960;
    static constexpr std::uint32_t kPrefillPackets = 16;

    ~CDecodeOggContainerBase() override;

    // Parses one page at `offset` of `data`: the header fields, the lacing table and the packets,
    // keyed startKey, startKey + step, ... . False with a reason when the page does not fit in the
    // data or leaves a packet open at its end; nothing is read past `size`.
    static bool ParsePage(const std::uint8_t* data, std::uint32_t size, std::uint32_t offset, int startKey,
                          std::uint32_t step, Page& page, std::uint32_t& nextOffset, const char** reason);

    bool Mix(std::int16_t* out, std::uint32_t frames) override;
    bool IsActive() override { return m_state.load() != Created; }
    bool IsFinished() override;
    void Pause() override { m_paused.store(true); }
    void Resume() override { m_paused.store(false); }
    bool IsPaused() override { return m_paused.load(); }
    int GetLength() override;
    int GetPosition() override;
    void SetLoopCount(int count) override;
    void Restart() override;
    Level GetLevel() override;

    // Names the stream in damage reports (a pack entry name, a file path).
    void SetSourceName(std::string_view name) { m_sourceName = name; }
    // Drives one cycle by hand (decoders made with startThread false): loads and parses the
    // stream and enters the playing state. False when the stream cannot be played.
    bool BeginCycle();
    // One step of the stream's playing cycle, the work its thread does between two sleeps: the
    // ticks to sleep before the next step, 0 once the stream has ended. One thread steps a stream.
    std::uint32_t Step();
    // Decodes the next packet into the ring; true when the end has been reached.
    virtual bool DecodePacket() = 0;
    // Frames waiting in the ring and the decode position (for tests and the mixer).
    std::uint32_t Buffered();
    std::uint32_t DecodePosition();
    int GetState() const { return m_state.load(); }
    bool IsDamaged() const { return m_damageReported.load(); }

protected:
    CDecodeOggContainerBase(const Source& source, const Settings& settings);
    // Starts the decode thread or hands the stream to its stepper (the codec class calls this at
    // the end of its constructor).
    void Start();
    // Ends the decode thread or takes the stream from its stepper, waiting for a step under way;
    // the codec class calls this first in its destructor.
    void StopThread();

    virtual void Reset();
    virtual bool CreateDecoder() = 0;
    virtual bool ReadHead() = 0;
    virtual bool ReadTags() = 0;
    virtual bool ReadPage(int startKey) = 0;
    Packet GetPacket();

    // Stores `count` decoded frames (of a packet that decoded `decoded` samples per channel) after
    // the buffered ones, applying the loop end, the skip to the loop start and the jump back.
    // True when the end has been reached.
    bool StoreFrames(const std::int16_t* pcm, std::uint32_t decoded, bool stereoSamples);
    // Called when no further packet exists before the loop end: the audio ends here.
    bool StreamEnded();
    // The loop jump and the end test after a packet; the caller holds the decoder lock.
    bool AfterPacket();
    // Reports a damaged stream once; it then plays as silence from here on.
    void ReportDamage(const char* reason, std::uint32_t position);

    const std::vector<std::uint8_t>& Image() const { return m_image; }

    // Parsing state, used by the codec classes (decode thread only).
    std::uint32_t m_nextPageOffset = 0;
    std::unordered_map<int, Page> m_pages;
    std::unordered_map<std::string, std::string> m_tags;
    bool m_stereo = false;
    bool m_hasLoop = false;
    std::uint32_t m_loopStart = 0;
    std::uint32_t m_loopEnd = 0;
    std::uint32_t m_pageKey = 0;
    std::uint32_t m_decodePosition = 0;
    bool m_skipping = false;
    bool m_endReached = false;
    bool m_broken = false; // a parse failure: the stream stops and is not played again
    const bool m_silent;

private:
    enum class Phase { Begin, Prefill, Playing, Draining, Ended };

    static void ThreadMain(void* self);
    void Run();
    std::uint32_t BeginStep();
    std::uint32_t PlayingStep();
    std::uint32_t DrainStep();
    std::uint32_t CycleEndStep();
    std::uint32_t EndStep();
    bool RestartRequested();
    bool LoadImage();
    void CountAudioSamples();

    Source m_source;
    std::string m_sourceName;
    std::vector<std::uint8_t> m_image;
    bool m_imageLoaded = false;
    bool m_startThread;
    DecodeStepper* m_stepper;
    SoundThread m_thread;
    // The stepping thread's place in the cycle.
    Phase m_phase = Phase::Begin;
    bool m_reached = false;
    std::uint32_t m_prefilled = 0;
    std::atomic<int> m_state{Created};
    double m_length = 0.0;
    std::vector<std::int16_t> m_ring; // 2 × kRingFrames frames: waiting frames sit at m_read..
    std::uint32_t m_read = 0;
    std::uint32_t m_buffered = 0;
    std::uint32_t m_played = 0;
    Level m_level;
    std::atomic<bool> m_paused{false};
    bool m_fadeStarted = false;
    bool m_loopEnabled = false;
    std::atomic<bool> m_quit{false};
    std::atomic<bool> m_damageReported{false};
};

} // namespace Kernel::Utility
