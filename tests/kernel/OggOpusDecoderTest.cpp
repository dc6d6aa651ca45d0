// The Ogg Opus decoder: page reassembly, loop points, lengths and damaged streams.
#include "kernel/sound/CDecodeOpus.h"
#include "kernel/sound/CSound.h"

#include "datagen/OggOpusWriter.h"
#include "support/ScopedScheduler.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>

namespace OggOpusDecoderTestLocal {

using Kernel::Utility::CDecodeOggContainerBase;
using Kernel::Utility::CDecodeOpus;

// Samples are interleaved at 48 kHz. Channel 1 runs 100 samples ahead of channel 0, so the two
// sides of a stereo tone differ, and the 8000 peak stays far inside the 16-bit range.
std::vector<std::int16_t> Tone(std::uint32_t frames, int channels, double hz = 440.0) {
    std::vector<std::int16_t> pcm(frames * channels);
    for (std::uint32_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            pcm[i * channels + c] =
                static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * hz * (i + 100 * c) / 48000));
    return pcm;
}

// Builds a decoder that works only when the test calls it. The source is described by pointer and
// size, and the default loopCount of -1 is the value the looping tests run with.
std::unique_ptr<CDecodeOpus> ManualDecoder(const std::vector<std::uint8_t>& stream, int loopCount = -1) {
    CDecodeOpus::Source source;
    source.data = stream.data();
    source.size = static_cast<std::uint32_t>(stream.size());
    CDecodeOpus::Settings settings;
    settings.loopCount = loopCount;
    // Without a decode thread nothing runs between two calls, so a test can assert exact
    // Buffered() and DecodePosition() values after each DecodePacket().
    settings.startThread = false;
    return std::make_unique<CDecodeOpus>(source, settings);
}

// Decodes packets, draining whole blocks, until the end is reached; returns the frames produced.
std::uint32_t DecodeToEnd(CDecodeOpus& d) {
    // Room for 1024 frames of two channels. Mix writes stereo even for a mono stream, so the size
    // does not depend on the source.
    std::vector<std::int16_t> block(2 * 1024);
    std::uint32_t frames = 0;
    // The bound turns a decoder that never reports its end into a test failure instead of a hang.
    for (int guard = 0; guard < 100000; ++guard) {
        const bool reached = d.DecodePacket();
        // Only whole blocks are mixed out. For 48000 frames that is 46 blocks (47104 frames), and
        // the remaining 896 stay buffered.
        while (d.Buffered() >= 1024) {
            EXPECT_TRUE(d.Mix(block.data(), 1024));
            frames += 1024;
        }
        // Checked after draining, so what is still buffered is less than one block and has not
        // been counted yet. Adding it here gives the exact total.
        if (reached) return frames + d.Buffered();
    }
    ADD_FAILURE() << "no end";
    return frames;
}

TEST(OggPages, PacketsAreReassembledFromTheirLacingValues) {
    // Packets of 300 (lacing 255, 45), 255 (255, 0), 0 (0) and 10 bytes.
    std::vector<std::vector<std::uint8_t>> packets = {std::vector<std::uint8_t>(300, 1),
                                                      std::vector<std::uint8_t>(255, 2),
                                                      {},
                                                      std::vector<std::uint8_t>(10, 3)};
    std::vector<std::uint8_t> stream;
    // The values 77 and 9 come back below as the granule and the sequence number of the parsed
    // page.
    DataGen::AppendOggPage(stream, packets, 0, 77, 5, 9);
    CDecodeOggContainerBase::Page page;
    std::uint32_t next = 0;
    const char* reason = nullptr;
    // Parsing starts at byte 0. With the two 960 arguments the packets are keyed 960, 1920, 2880
    // and 3840, one packet length apart.
    ASSERT_TRUE(CDecodeOggContainerBase::ParsePage(stream.data(), static_cast<std::uint32_t>(stream.size()),
                                                   0, 960, 960, page, next, &reason));
    // After a successful parse, next is the offset just past this page, which is where a following
    // page would begin.
    EXPECT_EQ(next, stream.size());
    EXPECT_EQ(page.granule, 77u);
    EXPECT_EQ(page.sequence, 9u);
    // The fixed page header takes 27 bytes and is followed by one byte per lacing value: two for
    // the 300-byte packet, two for 255, and one each for 0 and 10. The packet data therefore
    // starts at offset 33.
    const std::uint32_t body = 27 + 6;
    // Offsets count from the start of the data, not of the body: 33, 333, 588 and 588. The empty
    // packet occupies no bytes, so it shares its offset with the packet after it, yet it still
    // takes a key of its own.
    const std::pair<int, CDecodeOggContainerBase::Packet> expected[] = {
        {960, {body, 300}}, {1920, {body + 300, 255}}, {2880, {body + 555, 0}}, {3840, {body + 555, 10}}};
    // Asserted first because at() throws for an absent key, and because an extra packet would go
    // unnoticed in the loop.
    ASSERT_EQ(page.packets.size(), 4u);
    for (const auto& [key, packet] : expected) {
        EXPECT_EQ(page.packets.at(key).offset, packet.offset) << key;
        EXPECT_EQ(page.packets.at(key).length, packet.length) << key;
    }
}

TEST(OggPages, DamagedPagesAreRefusedWithoutReadingPastTheData) {
    std::vector<std::uint8_t> good;
    // One 600-byte packet has the lacing values 255, 255 and 90, so the page is 27 + 3 + 600 = 630
    // bytes. The cuts below are chosen against this layout: 20 bytes end inside the fixed header,
    // 28 bytes hold one of the three lacing values, and "packet cut" lacks just the last body
    // byte.
    DataGen::AppendOggPage(good, {std::vector<std::uint8_t>(600, 7)}, 0, 0, 1, 0);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"header cut", std::vector<std::uint8_t>(good.begin(), good.begin() + 20)},
        {"lacing cut", std::vector<std::uint8_t>(good.begin(), good.begin() + 28)},
        {"body cut", std::vector<std::uint8_t>(good.end() - 1 - 598, good.end() - 1)},
        {"packet cut", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
        {"no capture",
         [&] {
             // The copy keeps its full length, so the refusal can only come from the changed
             // capture pattern.
             auto b = good;
             b[0] = 'X';
             return b;
         }()},
        {"packet left open",
         [&] {
             // Byte 26 holds the number of lacing values. Lowering it from 3 to 2 drops the final
             // 90 and leaves 255, 255, and a packet ends only at a value below 255.
             auto b = good;
             b[26] = 2; // the lacing table ends in 255: the packet would go on in the next page
             return b;
         }()},
    };
    for (const Case& c : cases) {
        CDecodeOggContainerBase::Page page;
        std::uint32_t next = 0;
        // Starts as null so that the check below proves the refusal itself filled in a reason.
        const char* reason = nullptr;
        EXPECT_FALSE(CDecodeOggContainerBase::ParsePage(
            c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size()), 0, 0, 960, page, next, &reason))
            << c.what;
        EXPECT_NE(reason, nullptr) << c.what;
    }
}

TEST(OggOpus, OneSecondStreamHasLength60AndPlaysEverySample) {
    DataGen::OggOpusOptions options;
    // The loop end is the index of the last sample played, not a count: 47999 means 48000 frames.
    options.loopEnd = 47999;
    for (int channels : {1, 2}) {
        options.channels = channels;
        auto d = ManualDecoder(DataGen::EncodeOggOpus(Tone(48000, channels), options));
        // BeginCycle comes before any length query or packet. Where it fails, as for the short
        // prefixes further down, there is no stream to play.
        ASSERT_TRUE(d->BeginCycle());
        // Lengths are in units of 800 samples, sixty to a second: 48000 / 800 = 60.
        EXPECT_EQ(d->GetLength(), 60);
        EXPECT_EQ(DecodeToEnd(*d), 48000u) << channels;
        EXPECT_FALSE(d->IsDamaged());
    }
}

TEST(OggOpus, MonoStreamsPlayTheSameSamplesOnBothChannels) {
    DataGen::OggOpusOptions options;
    options.channels = 1;
    auto d = ManualDecoder(DataGen::EncodeOggOpus(Tone(9600, 1), options));
    ASSERT_TRUE(d->BeginCycle());
    // A packet brings 960 frames, so one is not enough for a 1024-frame block and the loop decodes
    // two.
    while (d->Buffered() < 1024)
        d->DecodePacket();
    std::vector<std::int16_t> block(2048);
    ASSERT_TRUE(d->Mix(block.data(), 1024));
    // Equal channels would also be found in pure silence, so at least one non-zero sample is
    // required as well.
    bool any = false;
    for (int i = 0; i < 1024; ++i) {
        EXPECT_EQ(block[2 * i], block[2 * i + 1]);
        any = any || block[2 * i] != 0;
    }
    EXPECT_TRUE(any);
}

TEST(OggOpus, LoopJumpsBackAPacketEarlyAndDropsUpToTheLoopStart) {
    // Ten packets (0..9599); after the first pass decoding resumes at the packet boundary below the
    // loop start (one packet earlier past the first packet) and drops the samples before it.
    struct Case {
        std::uint32_t loopStart, resume;
    } cases[] = {{500, 0}, {1000, 960}, {5000, 3840}};
    // Worked through for 5000: the sample lies in the packet starting at 4800, and decoding
    // resumes one packet before that, at 3840. For 1000 the packet starts at 960 and decoding
    // resumes right there.
    for (const Case& c : cases) {
        DataGen::OggOpusOptions options;
        options.loopStart = c.loopStart;
        options.loopEnd = 9599;
        auto d = ManualDecoder(DataGen::EncodeOggOpus(Tone(9600, 2), options));
        ASSERT_TRUE(d->BeginCycle());
        // Even the tenth packet, which reaches the loop end, returns false: with a loop start and
        // a loop count of -1, the end is a jump and not a finish.
        for (int i = 0; i < 10; ++i)
            EXPECT_FALSE(d->DecodePacket());
        EXPECT_EQ(d->Buffered(), 9600u);
        // The jump has already happened inside the tenth call, so the position shows the resume
        // point before any packet of the second pass is decoded.
        EXPECT_EQ(d->DecodePosition(), c.resume) << c.loopStart;
        // The second pass adds exactly the samples from the loop start to the loop end.
        while (d->DecodePosition() < 9600 && d->DecodePosition() >= c.resume) {
            // After a pass the position returns to the resume point, which still satisfies the
            // loop condition. Only the drop between two calls tells that the pass is over, and
            // without this comparison a third pass would be added to the count.
            const std::uint32_t before = d->DecodePosition();
            d->DecodePacket();
            if (d->DecodePosition() < before) break; // jumped back again
        }
        // For a loop start of 5000 the second pass decodes 3840 to 9599, which is 5760 frames,
        // drops the first 1160 and keeps 4600, for a total of 14200.
        EXPECT_EQ(d->Buffered(), 9600u + 9600u - c.loopStart) << c.loopStart;
    }
}

TEST(OggOpus, StreamWithoutLoopEndEndsWithItsLastPacket) {
    DataGen::OggOpusOptions options;
    options.writeLoopEnd = false;
    // 4000 samples do not fill a whole number of 960-sample packets. They need five, and with no
    // loop end in the stream nothing trims the last one.
    auto d = ManualDecoder(DataGen::EncodeOggOpus(Tone(4000, 2), options));
    ASSERT_TRUE(d->BeginCycle());
    EXPECT_EQ(DecodeToEnd(*d), 4800u); // five whole packets
}

TEST(OggOpus, DamagedStreamsAreReportedAndStopWithoutReadingPastTheEnd) {
    DataGen::OggOpusOptions options;
    // Fifty packets at four to a page spread the audio over many pages, so a cut at half the size
    // leaves complete pages in front of it.
    options.packetsPerPage = 4;
    const auto good = DataGen::EncodeOggOpus(Tone(48000, 2), options);
    {
        // Cut in the middle of the audio: what came before plays, then the stream ends.
        const std::vector<std::uint8_t> cut(good.begin(), good.begin() + good.size() / 2);
        auto d = ManualDecoder(cut);
        ASSERT_TRUE(d->BeginCycle());
        // DecodeToEnd returning at all is part of the check: damage has to be reported as an end,
        // or its guard would fail the test.
        const std::uint32_t frames = DecodeToEnd(*d);
        EXPECT_GT(frames, 0u);
        EXPECT_LT(frames, 48000u);
        EXPECT_TRUE(d->IsDamaged());
    }
    {
        // A loop end far beyond the audio: the audio's end becomes the loop end.
        DataGen::OggOpusOptions far = options;
        // Only five packets exist, so waiting for sample 10,000,000 would never finish. The
        // expected 4800 frames are exactly those packets.
        far.loopEnd = 10'000'000;
        auto d = ManualDecoder(DataGen::EncodeOggOpus(Tone(4800, 2), far));
        ASSERT_TRUE(d->BeginCycle());
        EXPECT_EQ(DecodeToEnd(*d), 4800u);
    }
    // Prefixes of 0, 10 and 40 bytes end before the first page is complete. For all four sizes
    // BeginCycle itself must fail, so no packet is ever asked for.
    for (std::size_t size : {std::size_t{0}, std::size_t{10}, std::size_t{40}, std::size_t{100}}) {
        std::vector<std::uint8_t> head(good.begin(), good.begin() + std::min(size, good.size()));
        auto d = ManualDecoder(head);
        EXPECT_FALSE(d->BeginCycle()) << size;
    }
    // Here the length is ample but the content holds no page at all, so the size alone must not be
    // enough to start.
    std::vector<std::uint8_t> junk(5000, 0x4F);
    EXPECT_FALSE(ManualDecoder(junk)->BeginCycle());
}

TEST(OggOpus, VoicesPlayToTheirEndOnTheDecodeThread) {
    // Declared before the sound object, so it is destroyed after it and the scheduler outlives
    // everything the sound object runs on it.
    TestSupport::ScopedScheduler scheduler;
    Kernel::CSound sound(Kernel::CSound::Options{false, false});
    DataGen::OggOpusOptions options;
    const auto stream = DataGen::EncodeOggOpus(Tone(4800, 2), options);
    auto* voice = sound.PlaySEFromMemory(stream.data(), static_cast<std::uint32_t>(stream.size()), 1.0f,
                                         false, -1, 0.0f, 1.0f);
    std::vector<std::int16_t> block(2048);
    bool heard = false;
    // Mixing and decoding run side by side here, so the number of turns is not fixed. The loop
    // ends when the voice finishes, and 5000 turns are the limit for one that does not.
    for (int i = 0; i < 5000 && !sound.IsFinished(voice); ++i) {
        sound.MixBlock(block.data());
        // Blocks mixed before the first packets are ready may be silent, so sound in any block
        // counts. Two positions are looked at because a sine can be zero at one of them.
        heard = heard || block[0] != 0 || block[100] != 0;
        Kernel::SoundSleepTick();
    }
    EXPECT_TRUE(sound.IsFinished(voice));
    EXPECT_TRUE(heard);
    // The position stops at the full length in 800-sample units: 4800 / 800 = 6.
    EXPECT_EQ(sound.GetPosition(voice), 4800 / 800);
}

TEST(OggOpus, PausedStreamsAreSilentAndDoNotAdvance) {
    auto d = ManualDecoder(DataGen::EncodeOggOpus(Tone(9600, 2), DataGen::OggOpusOptions{}));
    ASSERT_TRUE(d->BeginCycle());
    // Two blocks' worth is buffered first, so the failing Mix below can only be due to the pause
    // and not to a lack of data.
    while (d->Buffered() < 2048)
        d->DecodePacket();
    // Filled with 7 so that a zero afterwards proves the paused Mix wrote silence rather than
    // leaving the block alone.
    std::vector<std::int16_t> block(2048, 7);
    d->Pause();
    EXPECT_FALSE(d->Mix(block.data(), 1024));
    EXPECT_EQ(block[0], 0);
    EXPECT_EQ(d->GetPosition(), 0);
    d->Resume();
    EXPECT_TRUE(d->Mix(block.data(), 1024));
    // Integer division: 1024 samples are one full unit of 800, so the position reads 1.
    EXPECT_EQ(d->GetPosition(), 1024 / 800);
}

TEST(OggOpus, LoopedStreamWithoutLoopStartStartsOverFromItsFirstByte) {
    TestSupport::ScopedScheduler scheduler;
    Kernel::CSound sound(Kernel::CSound::Options{false, false});
    // Default options set no loop start, so the repetition comes from the loop argument of the
    // play call alone.
    const auto stream = DataGen::EncodeOggOpus(Tone(4800, 2), DataGen::OggOpusOptions{});
    auto* voice = sound.PlaySEFromMemory(stream.data(), static_cast<std::uint32_t>(stream.size()), 1.0f, true,
                                         -1, 0.0f, 1.0f);
    std::vector<std::int16_t> block(2048);
    int heard = 0;
    for (int i = 0; i < 5000 && heard < 20; ++i) {
        sound.MixBlock(block.data());
        // Adds one for each block holding any non-zero sample. Silent blocks mixed while the
        // decoder catches up are not counted, so 20 stands for blocks really heard.
        heard += std::any_of(block.begin(), block.end(), [](std::int16_t s) { return s != 0; });
        Kernel::SoundSleepTick();
    }
    EXPECT_GE(heard, 20); // four times the 4.7 blocks of the sound
    EXPECT_FALSE(sound.IsFinished(voice));
}

TEST(OggOpus, NamedFilesAndFileRegionsPlayAndDamagedOnesEndSilently) {
    TestSupport::ScopedScheduler scheduler;
    TestSupport::TempDir dir;
    const auto stream = DataGen::EncodeOggOpus(Tone(4800, 2), DataGen::OggOpusOptions{});
    std::vector<std::uint8_t> file(100, 0xEE); // an entry at offset 100, then a damaged copy
    // The resulting layout is 100 filler bytes, the good stream from 100, and the damaged copy
    // from 100 + size up to the end of the file at 100 + 2 * size. The regions played below are
    // computed from this.
    file.insert(file.end(), stream.begin(), stream.end());
    std::vector<std::uint8_t> damaged = stream;
    // Only the second half is overwritten. The first half still decodes, which is why the damaged
    // region is expected to be audible before it ends.
    for (std::size_t i = damaged.size() / 2; i < damaged.size(); ++i)
        damaged[i] = 0x5A;
    file.insert(file.end(), damaged.begin(), damaged.end());
    const std::string path = (dir.Path() / "sounds.bin").string();
    const std::string single = (dir.Path() / "one.opus").string();
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is opened for reading below.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
    std::ofstream(single, std::ios::binary)
        .write(reinterpret_cast<const char*>(stream.data()), stream.size());
    auto handle = std::make_shared<Kernel::Platform::OsFile>();
    ASSERT_TRUE(handle->Open(path, false));

    Kernel::CSound sound(Kernel::CSound::Options{false, false});
    const auto size = static_cast<std::uint32_t>(stream.size());
    using Voice = Kernel::CSound::Voice;
    struct Case {
        const char* what;
        // Stored as a callable so that each voice starts in its own turn of the loop and not while
        // the table is being built.
        std::function<Voice*()> play;
        bool audible;
    } cases[] = {
        {"region", [&] { return sound.PlayBGMFromFile(handle, 100, size, 1.0f, false, -1, 0.0f, 1.0f); },
         true},
        {"damaged region",
         [&] { return sound.PlaySEFromFile(handle, 100 + size, size, 1.0f, false, -1, 0.0f, 1.0f); }, true},
        {"region past the file",
         [&] { return sound.PlaySEFromFile(handle, 100 + 2 * size, size, 1.0f, false, -1, 0.0f, 1.0f); },
         false},
        {"streamed file",
         [&] { return sound.PlayVoiceByName(std::kstring(single), 1.0f, false, true, 0.0f, 1.0f); }, true},
        {"whole file",
         [&] { return sound.PlaySEByName(std::kstring(single), 1.0f, false, -1, false, 0.0f, 1.0f); }, true},
        {"missing file",
         [&] { return sound.PlaySEByName(std::kstring(path + ".none"), 1.0f, false, -1, true, 0.0f, 1.0f); },
         false},
    };
    std::vector<std::int16_t> block(2048);
    for (const Case& c : cases) {
        Voice* voice = c.play();
        bool heard = false;
        for (int i = 0; i < 3000 && !sound.IsFinished(voice); ++i) {
            sound.MixBlock(block.data());
            heard = heard || std::any_of(block.begin(), block.end(), [](std::int16_t v) { return v != 0; });
            Kernel::SoundSleepTick();
        }
        // Holds for the inaudible cases too: a voice without usable data must still count as
        // finished, or its owner would wait for ever.
        EXPECT_TRUE(sound.IsFinished(voice)) << c.what;
        // Compared for equality, so unexpected sound fails the test just as unexpected silence
        // does.
        EXPECT_EQ(heard, c.audible) << c.what;
        // Releases each voice before the next case starts, so what is heard in a turn belongs to
        // that turn's voice.
        sound.Release(voice, 0);
    }
}

TEST(OggOpus, LoopCountOneStartsTheFadeAfterThePrefill) {
    TestSupport::ScopedScheduler scheduler;
    Kernel::CSound sound(Kernel::CSound::Options{false, false});
    DataGen::OggOpusOptions options;
    // Setting the loop start makes the stream itself loop from sample 0, so the loop count of 1
    // passed below has something to count.
    options.loopStart = 0;
    const auto stream = DataGen::EncodeOggOpus(Tone(96000, 2), options);
    auto* voice = sound.PlayBGMFromMemory(stream.data(), static_cast<std::uint32_t>(stream.size()), 1.0f,
                                          false, 1, 0.0f, 1.0f);
    // No block is mixed here. The fade must appear from decoding ahead alone, without any playback
    // having taken place.
    for (int i = 0; i < 3000 && !sound.FindFade(voice); ++i)
        Kernel::SoundSleepTick();
    ASSERT_NE(sound.FindFade(voice), nullptr);
    EXPECT_FALSE(sound.IsFinished(voice));
    int ticks = 0;
    // The test drives the fade by hand, one tick per turn. The limit of 400 lies well above the
    // expected length, so a fade that never ends fails the range check instead of hanging.
    while (!sound.IsFinished(voice) && ticks < 400) {
        sound.FadeTick();
        ++ticks;
    }
    EXPECT_GE(ticks, 299); // a 300-tick fade (float steps may need one more tick to reach 0)
    EXPECT_LE(ticks, 301);
    EXPECT_TRUE(sound.HasVoice(voice)); // the owner releases finished voices
    sound.Release(voice, 0);
}

} // namespace OggOpusDecoderTestLocal
