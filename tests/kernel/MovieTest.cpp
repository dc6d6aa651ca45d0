// Movie playback: frame timing at 60 Hz, the end and looping, colours, sound, drawing and damaged
// files, on clips made by the data generator's writer.
#include "MovieFixture.h"

#include "kernel/movie/CDecodeMovieTheora.h"
#include "kernel/movie/Movie.h"

#include <cmath>

namespace MovieTestLocal {

using namespace MovieBench;
using Kernel::Utility::CDecodeMovieBase;
using Kernel::Utility::CDecodeMovieTheora;

constexpr std::int64_t kTick = 16667; // one 60 Hz frame of the virtual clock

std::int64_t FrameEnd(int frame) {
    return std::int64_t{frame + 1} * 1000000 / 30;
}

int MovieThreads() {
    Kernel::SchedulerLockGuard lock;
    int n = 0;
    Kernel::g_Thread->ForEachRecord([&](Kernel::ThreadRecord& r) {
        if (r.name.str().rfind("Movie", 0) == 0) ++n;
    });
    return n;
}

// Plays a clip at 60 Hz: each step ends a frame, moves the clock by one display tick, waits until
// every frame that is due has been presented and asks for the frame to show.
TEST_F(MovieTest, SixtyHertzShowsEachFrameTwiceAndTheMovieEnds) {
    DataGen::MovieClipOptions options;
    options.frames = 12;
    Kernel::CMovie::Handle* movie = OpenClip(options);
    ASSERT_TRUE(Settle([&] { return CountersOf(movie).decoded >= 1 && SampleCount() > 0; }));
    EXPECT_EQ(player->GetSize(movie).width, 320u);
    EXPECT_EQ(player->GetSize(movie).height, 180u);
    EXPECT_EQ(player->GetFrameTexture(movie), nullptr) << "nothing is shown before the first frame is due";

    // The first frame sets the playback clock one display tick before its own end time.
    std::int64_t clock = FrameEnd(0) - 16666;
    std::vector<int> shown, pictured;
    for (int step = 0; step < 24; ++step) {
        *now += kTick;
        clock += kTick;
        int due = 0;
        while (due < 12 && FrameEnd(due) <= clock)
            ++due;
        ASSERT_TRUE(Settle([&] { return CountersOf(movie).presented >= due; })) << "step " << step;
        const int slot = sink->SlotOf(player->GetFrameTexture(movie));
        shown.push_back(slot);
        std::lock_guard lock(sink->mutex);
        pictured.push_back(slot < 0 ? -1 : ReadFrameNumber(sink->slots[slot]));
    }
    // The last frame has been shown: the movie ends.
    ASSERT_TRUE(Settle([&] { return player->IsEnd(movie); }));

    std::vector<int> expected;
    for (int frame = 0; frame < 12; ++frame)
        expected.insert(expected.end(), 2, frame % 8);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(CountersOf(movie).presented, 12);
    EXPECT_EQ(static_cast<CDecodeMovieTheora*>(movie->decoder)->GetDroppedCount(), 0u);

    // The tone reached the audio sink: 0.4 s of a 440 Hz stereo sine at a quarter of full scale.
    std::lock_guard lock(sink->mutex);
    const std::size_t frames = sink->samples.size() / 2;
    EXPECT_NEAR(static_cast<double>(frames), 0.4 * 48000, 2048);
    int peak = 0, crossings = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(sink->samples[2 * i])));
        if (i > 0 && (sink->samples[2 * i] < 0) != (sink->samples[2 * i - 2] < 0)) ++crossings;
    }
    EXPECT_NEAR(peak, 8192, 1600);
    EXPECT_NEAR(crossings, 2 * 440 * 0.4, 30);
    EXPECT_NE(sink->samples[2 * 1000], sink->samples[2 * 1000 + 1]) << "the channels carry their own phase";
}

TEST_F(MovieTest, VideoOnlyShowsAtOnceAndALateCallerCatchesUpOneFramePerCall) {
    DataGen::MovieClipOptions options;
    options.frames = 20;
    options.audio = false;
    Kernel::CMovie::Handle* movie = OpenClip(options);
    // The ring is full before the clock moves, so no frame can come too late.
    ASSERT_TRUE(Settle([&] { return CountersOf(movie).decoded >= 7; }));
    *now += kTick;
    ASSERT_TRUE(Settle([&] { return CountersOf(movie).presented >= 1; }));
    EXPECT_EQ(sink->SlotOf(player->GetFrameTexture(movie)), 0) << "no sound to wait for";

    // A hiccup: three more frames become due at once.
    *now += 3 * 33334;
    ASSERT_TRUE(Settle([&] { return CountersOf(movie).presented >= 4; }));
    EXPECT_EQ(sink->SlotOf(player->GetFrameTexture(movie)), 1);
    EXPECT_EQ(sink->SlotOf(player->GetFrameTexture(movie)), 2);
    EXPECT_EQ(sink->SlotOf(player->GetFrameTexture(movie)), 3);
    EXPECT_EQ(sink->SlotOf(player->GetFrameTexture(movie)), 3) << "the newest frame stays until the next one";
}

TEST_F(MovieTest, PictureWaitsUntilTheSoundHasStarted) {
    sink->audioFull = true;
    DataGen::MovieClipOptions options;
    options.frames = 10;
    Kernel::CMovie::Handle* movie = OpenClip(options);
    ASSERT_TRUE(Settle([&] { return CountersOf(movie).decoded >= 1; }));
    *now += kTick;
    ASSERT_TRUE(Settle([&] { return CountersOf(movie).presented >= 1; }));
    EXPECT_EQ(player->GetFrameTexture(movie), nullptr);
    EXPECT_EQ(SampleCount(), 0u);

    sink->audioFull = false; // the queue drains: the waiting block goes in and the picture shows
    ASSERT_TRUE(Settle([&] { return SampleCount() > 0; }));
    ASSERT_TRUE(Settle([&] { return player->GetFrameTexture(movie) != nullptr; }));
}

TEST_F(MovieTest, DrawPlacesTheQuadAndDrawsNothingBeforeTheFirstFrame) {
    DataGen::MovieClipOptions options;
    options.frames = 10;
    options.audio = false;
    Kernel::CMovie::Handle* movie = OpenClip(options);
    player->Draw(movie, 10, 20, 0, 0, 0xFF336699, 1.0f, 1.0f);
    EXPECT_TRUE(sink->quads.empty());
    ASSERT_TRUE(Settle([&] { return CountersOf(movie).decoded >= 1; }));
    *now += kTick;
    ASSERT_TRUE(Settle([&] { return CountersOf(movie).presented >= 1; }));

    player->Draw(movie, 10, 20, 0, 0, 0xFF336699, 1.0f, 1.0f);
    player->Draw(movie, 0, 0, 640, 360, 0x80FFFFFF, 0.5f, 0.75f);
    std::lock_guard lock(sink->mutex);
    ASSERT_EQ(sink->quads.size(), 2u);
    struct Corner {
        float x, y, u, v;
    };
    const Corner own[4] = {{10, 20, 0, 0}, {10, 200, 0, 1}, {330, 20, 1, 0}, {330, 200, 1, 1}};
    const Corner given[4] = {{0, 0, 0, 0}, {0, 360, 0, 0.75f}, {640, 0, 0.5f, 0}, {640, 360, 0.5f, 0.75f}};
    for (int i = 0; i < 4; ++i) {
        const MovieVertex& a = sink->quads[0][i];
        EXPECT_EQ(a.x, own[i].x);
        EXPECT_EQ(a.y, own[i].y);
        EXPECT_EQ(a.u, own[i].u);
        EXPECT_EQ(a.v, own[i].v);
        EXPECT_EQ(a.z, 0.0f);
        EXPECT_EQ(a.colour, 0xFF336699u);
        const MovieVertex& b = sink->quads[1][i];
        EXPECT_EQ(b.x, given[i].x);
        EXPECT_EQ(b.y, given[i].y);
        EXPECT_EQ(b.u, given[i].u);
        EXPECT_EQ(b.v, given[i].v);
        EXPECT_EQ(b.colour, 0x80FFFFFFu);
    }
}

TEST(MovieColour, LimitedRangeBt709) {
    struct Case {
        std::uint8_t y, cb, cr;
        bool keyed;
        std::uint32_t colour;
    };
    // Chroma code 128 is 0.502, a hair above the formula's centre 0.5: grey keeps a trace of red
    // and blue, as the device's passes compute it.
    const Case cases[] = {
        {235, 128, 128, false, 0xFFFFFFFF}, // white
        {16, 128, 128, false, 0xFF010001},  // black
        {16, 128, 128, true, 0x00010001},   // black keyed out
        {0, 128, 128, false, 0xFF000000},   // below black clamps
        {126, 128, 128, false, 0xFF818081}, // mid grey
        {235, 16, 16, true, 0xFF14FF37},    // green over range clamps; not black, so kept
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kernel::Utility::MovieYCbCrToColour(c.y, c.cb, c.cr, c.keyed), c.colour)
            << int(c.y) << "," << int(c.cb) << "," << int(c.cr);
    for (const DataGen::ClipColour& bar : DataGen::kClipBars) {
        const auto ycc = DataGen::ClipYCbCr(bar);
        const std::uint32_t c = Kernel::Utility::MovieYCbCrToColour(ycc[0], ycc[1], ycc[2]);
        EXPECT_NEAR(int(c & 0xFF), bar.r, 2);
        EXPECT_NEAR(int(c >> 8 & 0xFF), bar.g, 2);
        EXPECT_NEAR(int(c >> 16 & 0xFF), bar.b, 2);
    }
}

// The decoded planes land in the slot as the conversion expects them and convert to the bars'
// colours, for each chroma layout and for a picture that does not start at the frame's corner.
TEST_F(MovieTest, PlanesConvertToTheRightColours) {
    struct Case {
        const char* name;
        th_pixel_fmt format;
        std::uint32_t width, height, picX, picY, chromaWidth;
    };
    const Case cases[] = {
        {"4:2:0", TH_PF_420, 320, 180, 0, 0, 160},
        {"4:2:2 offset", TH_PF_422, 192, 100, 16, 6, 96},
        {"4:4:4", TH_PF_444, 96, 64, 0, 0, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataGen::MovieClipOptions options;
        options.frames = 2;
        options.audio = false;
        options.pixelFormat = c.format;
        options.width = c.width, options.height = c.height, options.picX = c.picX, options.picY = c.picY;
        Kernel::CMovie::Handle* movie = OpenClip(options);
        ASSERT_TRUE(Settle([&] { return sink->conversions >= 1; }));
        SinkState::Slot slot;
        {
            std::lock_guard lock(sink->mutex);
            slot = sink->slots[0];
            sink->conversions = 0;
        }
        player->Close(movie);
        ASSERT_EQ(slot.chromaWidth, c.chromaWidth);
        const std::uint32_t copied = c.height / 8 * 8;
        for (std::uint32_t x = 0; x < c.width; ++x) {
            if (copied < c.height) {
                EXPECT_EQ(slot.y[std::size_t{copied} * c.width + x], kUnwritten) << "row " << copied;
            }
            EXPECT_NE(slot.y[std::size_t{copied - 1} * c.width + x], kUnwritten);
        }
        if (c.format == TH_PF_420) {
            for (std::uint32_t row = 0; row + 1 < copied; row += 2) {
                ASSERT_TRUE(std::equal(slot.cb.begin() + row * c.chromaWidth,
                                       slot.cb.begin() + (row + 1) * c.chromaWidth,
                                       slot.cb.begin() + (row + 1) * c.chromaWidth))
                    << "chroma row " << row / 2 << " fills two rows";
            }
        }
        for (std::size_t bar = 0; bar < DataGen::kClipBars.size(); ++bar) {
            const std::uint32_t x = static_cast<std::uint32_t>((2 * bar + 1) * c.width / 12),
                                y = c.height / 8;
            const std::uint32_t colour = slot.colours[std::size_t{y} * c.width + x];
            const DataGen::ClipColour want = DataGen::kClipBars[bar];
            EXPECT_NEAR(int(colour & 0xFF), want.r, 24) << "bar " << bar;
            EXPECT_NEAR(int(colour >> 8 & 0xFF), want.g, 24) << "bar " << bar;
            EXPECT_NEAR(int(colour >> 16 & 0xFF), want.b, 24) << "bar " << bar;
        }
    }
}

TEST_F(MovieTest, LoopingMovieStartsAgainAndCloseStopsItsThreads) {
    DataGen::MovieClipOptions options;
    options.frames = 6;
    Kernel::CMovie::Handle* movie = OpenClip(options, 1);
    std::vector<int> pictures; // the frame numbers shown, each once
    int restarts = 0;
    for (int step = 0; step < 600 && restarts < 2; ++step) {
        *now += kTick;
        EndFrame();
        const int slot = sink->SlotOf(player->GetFrameTexture(movie));
        ASSERT_FALSE(player->IsEnd(movie));
        if (slot < 0) continue;
        std::lock_guard lock(sink->mutex);
        const int number = ReadFrameNumber(sink->slots[slot]);
        ASSERT_TRUE(number >= 0 && number < 6) << number;
        if (!pictures.empty() && number < pictures.back()) {
            // A new pass begins with its first frame (a first frame is never dropped as late).
            EXPECT_EQ(number, 0);
            ++restarts;
        }
        if (pictures.empty() || pictures.back() != number) pictures.push_back(number);
    }
    EXPECT_EQ(restarts, 2);
    ASSERT_FALSE(pictures.empty());
    EXPECT_EQ(pictures.front(), 0);
    EXPECT_GE(CountersOf(movie).presented, static_cast<int>(pictures.size()))
        << "the frame counters carry over into the next pass";
    EXPECT_GE(sink->audioSinksMade, 3) << "each pass plays its sound through a new voice";
    EXPECT_GT(MovieThreads(), 0);

    player->Close(movie);
    EXPECT_EQ(player->OpenCount(), 0u);
    EXPECT_EQ(sink->audioSinksAlive, 0);
    EXPECT_TRUE(WaitUntil([] { return MovieThreads() == 0; }));
}

// Damaged and cut-off files end the movie; those without complete headers never show a frame.
TEST_F(MovieTest, DamagedFilesEndThePlaybackCleanly) {
    DataGen::MovieClipOptions options;
    options.frames = 30;
    const std::vector<std::uint8_t> clip = DataGen::WriteMovieClip(options);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool shows;
    };
    std::vector<std::uint8_t> scrambled = clip;
    for (std::size_t i = clip.size() / 3; i < clip.size() / 3 + 3000; i += 7)
        scrambled[i] ^= 0x5A;
    std::vector<std::uint8_t> noise(20000);
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<std::uint8_t>(i * 2654435761u >> 13);
    const Case cases[] = {
        {"cut in the middle",
         {clip.begin(), clip.begin() + static_cast<std::ptrdiff_t>(clip.size() * 6 / 10)},
         true},
        {"cut in the headers", {clip.begin(), clip.begin() + 200}, false},
        {"scrambled pages", scrambled, true},
        {"not an Ogg file", noise, false},
        {"empty", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("damaged.ogv", c.bytes);
        Kernel::CMovie::Handle* movie = player->Open("damaged.ogv", 1.0f, 0);
        bool sawFrame = false;
        for (int step = 0; step < 2000 && !player->IsEnd(movie); ++step) {
            *now += kTick;
            EndFrame();
            sawFrame |= player->GetFrameTexture(movie) != nullptr;
        }
        EXPECT_TRUE(player->IsEnd(movie));
        EXPECT_EQ(sawFrame, c.shows);
        player->Close(movie);
    }
}

} // namespace MovieTestLocal

namespace MovieTestLocal {

// Decoding that falls behind the clock drops the late frames; every fifth drop pulls the clock
// back to the dropped frame's time, and the movie still plays to its end.
TEST_F(MovieTest, LateFramesAreDroppedAndPlaybackGoesOn) {
    DataGen::MovieClipOptions options;
    options.frames = 40;
    options.audio = false;
    Kernel::CMovie::Handle* movie = OpenClip(options);
    ASSERT_TRUE(Settle([&] { return CountersOf(movie).decoded >= 7; }));
    *now += kTick;
    ASSERT_TRUE(Settle([&] { return CountersOf(movie).presented >= 1; }));
    *now += 500000; // half a second lost at once; frames 0-6 were decoded before
    ASSERT_TRUE(Settle([&] { return CountersOf(movie).clock >= 500000; }));
    auto* decoder = static_cast<CDecodeMovieTheora*>(movie->decoder);
    for (int step = 0; step < 600 && !player->IsEnd(movie); ++step) {
        *now += kTick;
        // Before the clock moves on, the video thread has seen the time and presented what is due
        // and the decoder has filled its ring, however busy the machine is.
        ASSERT_TRUE(Settle([&] {
            if (player->IsEnd(movie)) return true;
            const auto c = CountersOf(movie);
            const bool presentedAll =
                c.clockReference == now->load() &&
                (c.nextFrameTime < 0 || c.nextFrameTime > static_cast<std::int64_t>(c.clock));
            const bool filled = c.decoded - c.displayIndex >= 7 ||
                                c.decoded + static_cast<int>(decoder->GetDroppedCount()) >= 40;
            return presentedAll && filled;
        }));
        player->GetFrameTexture(movie);
    }
    EXPECT_TRUE(player->IsEnd(movie));
    const auto dropped = decoder->GetDroppedCount();
    // Frames 7-11 end before the clock less one frame: the fifth drop sets the clock to frame 11's
    // time, after which the frames are in time again.
    EXPECT_EQ(dropped, 5u);
    EXPECT_EQ(CountersOf(movie).presented, 40 - 5);
}

// The data generator's movies play: each opens with its picture size and shows a first frame.
TEST_F(MovieTest, GeneratedMoviesPlay) {
    Kernel::SetProgramFolder(MASU_BUILD_DIR "/");
    Kernel::g_File->SetBaseFolder("GameData/app");
    struct Clip {
        const char* name;
        std::uint32_t width, height;
    };
    // The opening movie fills the screen.
    for (const auto& [name, width, height] :
         {Clip{"/Opening.ogv", 1280, 720}, Clip{"/Opening-en.ogv", 1280, 720},
          Clip{"/Opening-cs.ogv", 1280, 720}, Clip{"/Opening-ct.ogv", 1280, 720},
          Clip{"/Scenario.ogv", 320, 180}}) {
        SCOPED_TRACE(name);
        Kernel::CMovie::Handle* movie = player->Open(name, 1.0f, 0);
        ASSERT_TRUE(Settle([&] { return CountersOf(movie).decoded >= 1 && SampleCount() > 0; }));
        *now += kTick;
        ASSERT_TRUE(Settle([&] { return player->GetFrameTexture(movie) != nullptr; }));
        EXPECT_EQ(player->GetSize(movie).width, width);
        EXPECT_EQ(player->GetSize(movie).height, height);
        EXPECT_FALSE(player->IsEnd(movie));
        player->Close(movie);
    }
}

TEST_F(MovieTest, GlobalPlayerClosesItsMoviesWhenDestroyed) {
    Kernel::CreateMovie();
    DataGen::MovieClipOptions options;
    options.frames = 90;
    WriteFile("long.ogv", DataGen::WriteMovieClip(options));
    Kernel::g_Movie->Open("long.ogv", 1.0f, 1);
    Kernel::g_Movie->Open("long.ogv", 1.0f, 0);
    ASSERT_TRUE(Settle([&] { return sink->audioSinksAlive == 2; }));
    Kernel::CreateMovie(); // a new player replaces the old one, which closes its movies
    EXPECT_EQ(sink->audioSinksAlive, 0);
    EXPECT_EQ(Kernel::g_Movie->OpenCount(), 0u);
    Kernel::DestroyMovie();
    EXPECT_EQ(Kernel::g_Movie, nullptr);
    EXPECT_TRUE(WaitUntil([] { return MovieThreads() == 0; }));
}

} // namespace MovieTestLocal

namespace MovieTestLocal {

// Sound of one channel reaches the stereo queue on both sides.
TEST_F(MovieTest, MonoSoundIsPlayedOnBothChannels) {
    DataGen::MovieClipOptions options;
    options.frames = 6;
    options.video = false;
    options.channels = 1;
    WriteFile("mono.ogv", DataGen::WriteMovieClip(options));
    Kernel::CMovie::Handle* movie = player->Open("mono.ogv", 1.0f, 0);
    ASSERT_TRUE(Settle([&] { return player->IsEnd(movie); }))
        << "a movie without pictures ends with its sound";
    std::lock_guard lock(sink->mutex);
    ASSERT_GT(sink->samples.size(), 4000u);
    bool sound = false;
    for (std::size_t i = 0; i + 1 < sink->samples.size(); i += 2) {
        ASSERT_EQ(sink->samples[i], sink->samples[i + 1]) << "frame " << i / 2;
        sound |= sink->samples[i] != 0;
    }
    EXPECT_TRUE(sound);
    EXPECT_EQ(player->GetFrameTexture(movie), nullptr);
}

} // namespace MovieTestLocal
