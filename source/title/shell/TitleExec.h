// The title screen: a scrolling background with the logo and the version, the press-start prompt,
// then the menu (start a game, the play records, quit) with a button guide to the credits, the
// licences and the options. 1200 frames without input lead to the opening movie. The decision goes
// to TitleMenuResult and the screen ends; the title loop acts on it.
#pragma once

#include "game/script/Maker.h"
#include "title/shell/TitleBehaviour.h"

#include <cstdint>
#include <memory>

namespace Title {

class TitleExec : public TitleBehaviour {
public:
    class VersionObject;
    class StringObject;
    class CoDispCredit;
    class CoDispLicenses;

    static constexpr int kIdleFrames = 1200;
    // Buttons of the screen (newly pressed) and of the cursor (repeat word).
    static constexpr std::uint32_t kDecide = 0x10, kCancel = 0x20, kSettings = 0x40, kLicences = 0x4000,
                                   kCredits = 0x8000, kUp = 0x1, kDown = 0x2;

    static std::shared_ptr<TitleExec> Create(std::uint8_t skipPressStart);
    // The options screen that the settings button runs (mode value 1: the title's options).
    static Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int)> makeSetting;

    ~TitleExec() override;

    bool operator()(QXFramework::Behaviour::Ptr owner) override;
    // The staff roll and the licence texts, run on this screen's stack; true when something was
    // pushed to wait for.
    bool DispCredit();
    bool DispLicenses();
    // At the start of every draw pass: the goods help of an options list, and BG 1's scroll.
    void DrawHook();

    int Cursor() const { return m_cursor; }
    int IdleCount() const { return m_idleCount; }
    std::uint8_t IdleFlag() const { return m_idle; }
    // True while the press-start prompt is up (false in the menu phase).
    bool InPressStart() const { return m_resume == kPressWait; }
    bool InMenu() const { return m_resume == kMenuWait; }

protected:
    explicit TitleExec(std::uint8_t skipPressStart);

private:
    enum Step : int {
        kSetup = 0,
        kAfterFadeIn,
        kPressStart,
        kPressWait,
        kTimeoutEnd,
        kMenuEnter,
        kMenuWait,
        kAfterSub,
        kAfterSetting,
        kExitWait,
        kLeaveEnd,
    };

    void ShowPrompt(bool shown);
    void ShowMenu();
    void HideMenu();
    void ShowGuide();
    void HideGuide();
    void UnregisterObject(std::shared_ptr<QXFramework::Object>& object);
    // One more frame without a counted action; true when the screen has timed out.
    bool CountFrame() { return ++m_idleCount >= kIdleFrames; }
    // The menu's leaving: the music stops first on a timeout, then the screen fades out.
    bool Leave(const QXFramework::Behaviour::Ptr& owner);
    bool Finish();

    std::uint8_t m_skip;
    std::uint8_t m_idle = 0;
    int m_idleCount = 0;
    int m_cursor = 0;
    std::shared_ptr<QXFramework::Object> m_version;
    std::shared_ptr<QXFramework::Object> m_guide;
};

} // namespace Title
