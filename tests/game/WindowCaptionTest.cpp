// The game's start-up on the real devices gives the window the caption of the game's language.
#include "kernel/app/Application.h"
#include "support/GameRun.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace WindowCaptionTestLocal {

using TestSupport::ScopedEnv;

TEST(WindowCaption, TheWindowCarriesTheCaptionOfTheGamesLanguage) {
    const ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr);
    for (const auto& [locale, caption] : {std::pair{"ja_JP.UTF-8", "マス"}, std::pair{"en_GB.UTF-8", "masu"},
                                          std::pair{"zh_TW.UTF-8", "masu"}}) {
        const ScopedEnv lang("LANG", locale);
        ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real));
        EXPECT_EQ(std::string(Kernel::GetWindowCaption()), caption) << locale;
        TestSupport::StopGame();
    }
}

} // namespace WindowCaptionTestLocal
