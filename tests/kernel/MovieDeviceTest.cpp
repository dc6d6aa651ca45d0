// Movie playback on the real graphics device and sound mixer: the GPU conversion shows the test
// pattern's colours and frame number, and the movie's sound is mixed into the music group.
#include "MovieFixture.h"

#include "kernel/sound/CSound.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/movie/MovieDevices.h"
#include "support/GraphicsDevice.h"
#include "support/HangGuard.h"

namespace MovieDeviceTestLocal {

using namespace MovieBench;

class MovieDeviceTest : public MovieTest {
protected:
    void SetUp() override {
        MovieTest::SetUp();
        Kernel::Utility::ConnectMovieDevices(); // keeps the fixture's virtual clock
    }
};

TEST_F(MovieDeviceTest, GpuConversionShowsThePattern) {
    TestSupport::GraphicsDevice device(1280, 720);
    DataGen::MovieClipOptions options;
    options.frames = 10;
    options.audio = false;
    Kernel::CMovie::Handle* movie = OpenClip(options);
    Kernel::TextureHandle* texture = nullptr;
    for (const auto until = std::chrono::steady_clock::now() + TestSupport::kHangGuard;
         !texture && std::chrono::steady_clock::now() < until;) {
        Kernel::Graphics::EndFrame(); // runs the queued conversion passes
        if (movie->decoder->GetCounters().decoded > 0) *now += 16667;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        texture = player->GetFrameTexture(movie);
    }
    ASSERT_NE(texture, nullptr);
    const auto pixels = Kernel::Graphics::ReadPixels(texture);
    ASSERT_EQ(pixels.size(), 320u * 180 * 4);
    SinkState::Slot picture;
    picture.width = 320, picture.height = 180;
    for (std::uint32_t y = 0; y < 180; ++y)
        for (std::uint32_t x = 0; x < 320; ++x)
            picture.colours.push_back(TestSupport::PixelAt(pixels, 320, x, y));
    for (std::size_t bar = 0; bar < DataGen::kClipBars.size(); ++bar) {
        const std::uint32_t c = picture.colours[22 * 320 + (2 * bar + 1) * 320 / 12];
        EXPECT_NEAR(int(c & 0xFF), DataGen::kClipBars[bar].r, 24) << "bar " << bar;
        EXPECT_NEAR(int(c >> 8 & 0xFF), DataGen::kClipBars[bar].g, 24) << "bar " << bar;
        EXPECT_NEAR(int(c >> 16 & 0xFF), DataGen::kClipBars[bar].b, 24) << "bar " << bar;
    }
    EXPECT_EQ(ReadFrameNumber(picture), 0);
    player->Close(movie);
    Kernel::Graphics::EndFrame(); // the slots' resources are released over two frame ends
    Kernel::Graphics::EndFrame();
}

TEST_F(MovieDeviceTest, SoundIsMixedIntoTheMusicGroup) {
    Kernel::CSound::Options soundOptions;
    soundOptions.threads = false;
    soundOptions.device = false;
    Kernel::g_Sound = new Kernel::CSound(soundOptions);
    DataGen::MovieClipOptions options;
    options.frames = 30;
    Kernel::CMovie::Handle* movie = OpenClip(options);
    ASSERT_TRUE(Settle([&] { return Kernel::g_Sound->VoiceCount() == 1; }));
    std::vector<std::int16_t> block(2 * Kernel::CSound::kBlockFrames);
    int peak = 0;
    // The decoder thread delivers the sound at its own pace: mix until it is heard.
    for (const auto until = std::chrono::steady_clock::now() + TestSupport::kHangGuard;
         peak == 0 && std::chrono::steady_clock::now() < until;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Kernel::g_Sound->MixBlock(block.data());
        for (std::int16_t s : block)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    EXPECT_GT(peak, 2000);
    player->Close(movie);
    EXPECT_EQ(Kernel::g_Sound->VoiceCount(), 0u) << "closing the movie releases its voice";
    delete Kernel::g_Sound;
    Kernel::g_Sound = nullptr;
}

} // namespace MovieDeviceTestLocal
