// The board's treasure-box window: ten boxes fly out of one point, each showing its content (a label
// and an icon), a highlight jumps among them at random until the acting player decides, runs on for
// a few more random jumps and stops; the chosen box grows and the window waits for a key before it
// closes. Online, the machine of a human acting player sends where the highlight stops (message
// kind 15) so that every machine stops on the same box with the same random state.
//
// Every board behaviour owns one. A box sequence (the item, magic, red and money boxes) resets it,
// fills the contents, labels and icons, runs CoOpen, ChooseForCpu, CoSelect (which leaves
// Game::BoxChoice) and CoEnd, applies the content and clears the active flag.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"
#include "framework/text/CStringBase.h"
#include "game/board/BoxEntry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace QX2D {
class TXD;
}

namespace Game {

// The box the last selection stopped on; -1 while a selection runs (and after one that a lost
// connection ended).
extern std::int32_t BoxChoice;
// The kind of the last box ChooseForCpu was asked about: 0 item, 1 magic, 2 red, 3 money.
extern std::int32_t BoxKind;

class BoxWindow {
public:
    // The box sequences that show this window (the treasure, magic, red and money boxes), and the
    // special box and the girls' gifts, which do not.
    class CoBoxItem;
    class CoBoxMagic;
    class CoBoxRed;
    class CoBoxMoney;
    class CoBoxSpecial;
    class CoGirlsGetItem;
    class CoGirlsGetMagic;
    // The window's own coroutines: the opening flight, the selection and the closing.
    class CoOpen;
    class CoSelect;
    class CoEnd;

    static constexpr int kBoxes = 10;
    static constexpr std::uint32_t kPlainColour = 0xFF808080u;
    static constexpr std::uint32_t kLitColour = 0xFFC8C8C8u;
    static constexpr int kLabelText = 2691;

    BoxWindow();
    virtual ~BoxWindow();
    BoxWindow(const BoxWindow&) = delete;
    BoxWindow& operator=(const BoxWindow&) = delete;

    // A new text of the game text id in the current language with its arguments, its colour number
    // and its typing delay (0 types it at once), set in the two fonts of the current font
    // selection. The box labels and the HUD windows build their texts with it.
    static std::unique_ptr<String::CStringBase> NewText(TextID id, std::vector<String::CStringBase::Arg> args,
                                                        int colour, unsigned delay);

    // Empty boxes (all numbers 0, no labels); active and visible.
    void Reset();
    // The label of box index: text 2691 with the arguments (the content's name), outlined.
    void SetLabel(int index, std::vector<String::CStringBase::Arg> args);
    // The CPU choice: one draw is made for every player; a computer player (`com` n of the current
    // player) aims with chance 30 n percent for the box CpuBoxChoice names for the kind.
    void ChooseForCpu(int kind);

    std::shared_ptr<QXFramework::Behaviour::Co> MakeOpen();
    std::shared_ptr<QXFramework::Behaviour::Co> MakeSelect();
    std::shared_ptr<QXFramework::Behaviour::Co> MakeEnd();
    // Start one of the three on the behaviour's stack; the caller yields until it has finished.
    bool StartOpen(QXFramework::Behaviour& behaviour);
    bool StartSelect(QXFramework::Behaviour& behaviour);
    bool StartEnd(QXFramework::Behaviour& behaviour);

    // Set while a box sequence shows the window.
    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    // The draw hook: the boxes in index order, a box not at scale 100 through the board mode's
    // work render target; nothing while invisible or during the extra fast-forward passes.
    void Draw();

    // "BoxWin.txd" of "/Field/TXD/", loaded once under its own mutex; released at shutdown.
    static void LoadResource();
    static void ReleaseResource();
    static std::shared_ptr<QX2D::TXD> GetDictionary();

    std::array<BoxEntry, kBoxes> entries;
    // The box a computer player will stop on, -1 for none.
    int cpuChoice = -1;
    // What each box holds; its meaning is the box sequence's.
    std::array<int, kBoxes> contents{};

private:
    // The box picture, its label and its icon with the anchor at (x, y).
    void DrawBox(QX2D::TXD* box, const BoxEntry& entry, float x, float y);

    bool m_active = false;
    bool m_visible = false;
};

} // namespace Game
