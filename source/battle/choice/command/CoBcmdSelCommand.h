// The command selection of one exchange. Each human side picks one of its enabled commands with
// one press (0x40 magic, 0x80 finisher or counter, 0x10 attack or defend, 0x20 skill or surrender)
// while its plate pulses; a confused fighter's press takes a random enabled command. Two humans on
// one pad choose one after the other, on two pads at the same time. Online, each human pick is sent
// as a one-shot value by the machine that owns the picking player and replayed on the others.
// Sides that no human chooses for get the computer's choice once every human pick is in, side 0
// first. Meanwhile a draw hook shows the command detail panels of the sides. At the end the plates
// spin away and everything the plates and the choice made is removed.
#pragma once

#include "battle/rules/state/BT_C.h"
#include "framework/script/Behaviour.h"
#include "framework/script/Main.h"
#include "framework/script/TEventHandler.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace String {
class CStringBase;
}
namespace Utility {
class CPolygonBox;
}

namespace Battle {

class BattleBehaviour;

class CoBcmdSelCommand : public QXFramework::Behaviour::Co {
public:
    // The pulse of a side's plate colours: which bytes (bits 0-3 R, G, B, A) of the four colours take
    // the value; bit 7 while it falls.
    struct Pulse {
        std::array<std::uint32_t*, 4> colours{};
        int value = 0;
        int flags = 0;
    };

    // Who chooses in the choice loop.
    enum Mode : int {
        kPause = -1,  // between the two sides of one pad
        kNoHuman = 0, // the think time runs
        kSide0 = 1,   // side 0 chooses
        kSide1 = 2,   // side 1 chooses
        kOnePad = 3,  // both on one pad, side 0 first
        kTwoPads = 4, // both on their own pads at once
    };

    static constexpr std::uint32_t kPanelButtons[2] = {0x100, 0x200};
    static constexpr float kPanelStep = 0.2f;

    CoBcmdSelCommand();
    ~CoBcmdSelCommand() override;
    CoBcmdSelCommand(const CoBcmdSelCommand&) = delete;
    CoBcmdSelCommand& operator=(const CoBcmdSelCommand&) = delete;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The command a press of this frame takes for the side: BT_C_NOTHING when every command is
    // disabled, BT_C_NOT_CHOSEN when nothing was taken.
    BT_C ReadCommand(int side);
    // Starts the pulse and the cursor of a side that a human is about to choose for.
    static void StartSideChoice(BattleBehaviour& behaviour, int side);
    // The per-frame pulse of the plate colours.
    static void PulsePlates(std::shared_ptr<QXFramework::Behaviour> behaviour);

    // The detail panels (CoBcmdSelCommandPanels.cpp): the texts, the draw hook and whether this
    // machine may open a side's panel.
    void BuildDetailTexts();
    void DrawCommandPlates();
    bool IsSideLocal(int side) const;

    // The battle-wide pulse records and cursor objects, one per side.
    static std::array<Pulse, 2> pulses;
    static std::array<std::shared_ptr<QXFramework::Object>, 2> cursors;

    int frameCounter = 0;
    int mode = kNoHuman;
    bool decided = false;
    int thinkTimer = 0;
    Utility::TEventHandler<QXFramework::Main> drawHook;
    // [0] side 0's panel label, [1] side 1's, [2] the close label.
    std::array<std::string, 3> labels;
    std::array<std::string, 2> magicNames, magicTexts, skillNames, skillTexts;
    std::array<float, 2> panelAlpha{};
    std::array<float, 2> panelSpeed{};
    bool savedGlyphSwap = false;

private:
    enum Step : int {
        kHelp = 1,
        kSetUp,
        kOneshotStarted,
        kLoop,
        kPauseWait,
        kHide,
        kOneshotStopped,
        kWindows,
        kDone,
    };

    // Takes the command of a side: its pulse and cursor stop, its plates spin away, its turn mark
    // goes and the one-shot value is sent for its player.
    void TakeCommand(int side, BT_C command);
    void HideCheck();
    bool CloseWindows(QXFramework::Behaviour& self);
    void CleanUp(BattleBehaviour* battle);

    BattleBehaviour* m_battle = nullptr;
    QXFramework::Main* m_hookMain = nullptr;
    // The detail panels' drawn texts, made from the strings above on their first draw: the three
    // labels, then per side the magic name, the magic description, the skill name and the skill
    // description; and the panel's box.
    std::array<std::unique_ptr<String::CStringBase>, 11> m_detailTexts;
    std::unique_ptr<Utility::CPolygonBox> m_panelBox;
    String::CStringBase* DetailText(std::size_t index);
    void DrawPanel(int side, float alpha);
    // The centre of a side's panel on the screen.
    static float PanelCentreX(int side);
    static float PanelCentreY(int side);
    bool m_noSkipPushed = false;
    int m_window = 0;
};

} // namespace Battle
