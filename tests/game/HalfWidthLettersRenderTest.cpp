// Half-width text on the real renderer: the letters with a descender (g, p, q, y), which the
// half-width font keeps lifted in their cells, stand on the line with the others.
#include "game/BoardModeFixture.h"

#include "framework/script/Main.h"
#include "framework/script/TEventHandler.h"
#include "framework/text/CStringBase.h"
#include "framework/text/MessageInput.h"
#include "kernel/graphics/Graphics.h"

#include <memory>
#include <string>
#include <vector>

namespace HalfWidthLettersRenderTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;

constexpr int kWidth = 1280;
constexpr int kLeft = 200, kTop = 300, kRight = 700, kBottom = 420;

class HalfWidthLetters : public BoardModeTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }

    // The topmost row of the box that the text changes against the board drawn without it.
    int InkTop(const std::string& markup) {
        auto text = std::make_unique<String::CStringBase>(markup, 0, 0, String::CurrentMainFont(),
                                                          String::CurrentSubFont());
        text->SetDelay(0.0f);
        for (int guard = 0; guard < 64 && text->Update(); ++guard) {
        }
        bool draw = true;
        Utility::TEventHandler<QXFramework::Main> hook(
            [&](QXFramework::Main&) {
                if (draw) text->Draw(static_cast<float>(kLeft), static_cast<float>(kTop), 0, 0, -1, -1.0f, {0.0f, 0.0f});
            },
            0);
        QXFramework::Main& main = *scene->GetMain();
        main.GetPostDrawHooks().Add(hook);
        std::vector<std::uint8_t> with, without;
        Kernel::Graphics::Size size{};
        Kernel::Graphics::CaptureNextPresent(&with, &size);
        GameHarness::Frame();
        draw = false;
        Kernel::Graphics::CaptureNextPresent(&without, &size);
        GameHarness::Frame();
        main.GetPostDrawHooks().Remove(hook);
        if (with.empty() || with.size() != without.size()) return -1;
        for (int y = kTop - 40; y < kBottom; ++y)
            for (int x = kLeft; x < kRight; ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
                if (with[at] != without[at] || with[at + 1] != without[at + 1] || with[at + 2] != without[at + 2])
                    return y;
            }
        return -1;
    }

    std::shared_ptr<BoardScene> scene;
};

TEST_F(HalfWidthLetters, LettersWithADescenderStandOnTheLineWithTheOthers) {
    UseRecord(BoardRecord().Human(4));
    scene = BoardScene::Idle();
    ASSERT_NE(Enter(scene), nullptr);
    for (int i = 0; i < 10; ++i)
        GameHarness::Frame();
    // An x-height letter and each lifted letter: their tops line up.
    const int a = InkTop("\\ha");
    ASSERT_GE(a, 0) << "the letter a is drawn";
    for (const char* letter : {"\\hg", "\\hp", "\\hq", "\\hy"}) {
        const int top = InkTop(letter);
        ASSERT_GE(top, 0) << letter << " is drawn";
        EXPECT_NEAR(top, a, 2) << letter << " stands off the line";
    }
}

} // namespace HalfWidthLettersRenderTestLocal
