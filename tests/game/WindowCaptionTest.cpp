// The game's start-up on the real devices gives the window the caption of the game's language.
#include "kernel/app/Application.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace WindowCaptionTestLocal {

// An environment variable set (or unset) for the scope, and put back after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(WindowCaption, TheWindowCarriesTheCaptionOfTheGamesLanguage) {
    const ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr);
    for (const auto& [locale, caption] :
         {std::pair{"ja_JP.UTF-8", "マス"}, std::pair{"en_GB.UTF-8", "masu"}}) {
        const ScopedEnv lang("LANG", locale);
        ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real));
        EXPECT_EQ(std::string(Kernel::GetWindowCaption()), caption) << locale;
        TestSupport::StopGame();
    }
}

} // namespace WindowCaptionTestLocal
