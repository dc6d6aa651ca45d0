// The key configuration screen, one round of it: phase 1 shows the assignment and asks to confirm
// a change (Enter) or to return (Esc, or the pad's cancel); phase 2 asks the twelve buttons one
// after the other, each taken by the next assignable key pressed, with Esc (nothing changes), F1
// (the built-in keys), Tab (keep the button's key), Shift (one button back) and Enter (confirm as it
// stands). The confirmed map goes to the keyboard pad map and Setting.ini. It draws itself over the
// frozen frame: a veil, the controller picture with each button's key cap, the keyboard with each
// assigned key's button glyph, and the help window.
#pragma once

#include "foundation/text/GameText.h"
#include "game/options/KeyConfig.h"
#include "game/options/KeyConfigPanel.h"
#include "game/rules/KeyConfigRules.h"

#include <memory>

namespace QXFramework {
class VariousWindow;
}
namespace Utility {
class CPolygonBox;
}

namespace Game {

class KeyConfig::CoKeyConfig : public KeyConfig::Co {
public:
    // The text of a failed write of Setting.ini in the help window.
    static constexpr TextID kWriteFailed = 3224;

    CoKeyConfig();
    // Puts the game's key-down handler back.
    ~CoKeyConfig() override;
    static std::shared_ptr<CoKeyConfig> MakeShared();

    bool operator()(KeyConfig& config) override;

    // What tests and the drawing read.
    const KeyConfigRules::KeyMap& Map() const { return m_map; }
    const KeyConfigRules::SetFlags& Set() const { return m_set; }
    int CurrentButton() const { return m_current; }
    int BlinkAlpha() const { return m_blinkAlpha; }
    bool WaitingForRelease() const { return m_waitRelease != 0; }
    // 1 phase 1, 2 phase 2, 0 otherwise (opening, changing the help, closing).
    int Phase() const;
    const std::shared_ptr<QXFramework::VariousWindow>& HelpWindow() const { return m_help; }

    bool IsAllOpen() const;
    bool IsAllClosed() const;
    void CloseAll();
    bool CancelByEsc();
    // One frame's capture: the blink, then (unless waiting for release) the first assignable key
    // held takes the current button. True when that was the twelfth button.
    bool CaptureStep();
    // Writes the map into the keyboard pad map and rewrites Setting.ini.
    void Apply(KeyConfig& config);
    void DrawControllerMap(KeyConfig& config);
    void DrawKeyboard(KeyConfig& config);

private:
    enum Step : int { kOpening = 1, kPhase1, kHelpClosing, kHelpOpening, kPhase2, kApplied, kClosing };

    bool Script(KeyConfig& config);
    bool Phase2(KeyConfig& config);
    void ResetRound();
    void StartApply(KeyConfig& config);
    void Draw(KeyConfig& config);

    int m_countdown = 0;
    std::shared_ptr<QXFramework::VariousWindow> m_help;
    std::unique_ptr<KeyConfigPanel> m_controllerPanel;
    std::unique_ptr<KeyConfigPanel> m_keyboardPanel;
    std::shared_ptr<Utility::CPolygonBox> m_backdrop;
    KeyConfigRules::KeyMap m_map{};
    int m_current = 0;
    int m_blinkAlpha = 0;
    int m_blinkStep = 10;
    KeyConfigRules::SetFlags m_set{};
    std::uint8_t m_waitRelease = 0;
};

} // namespace Game
