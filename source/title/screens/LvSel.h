// The level selection, the first screen of a new game: three level panels slide in from above, the
// cursor marks one of them and the message window explains it, and the "Secret" button opens the
// rule settings, from which the player comes back here. The chosen level (0 Beginner,
// 1 Intermediate, 2 Advanced) is written to s_result on every cursor move; a cancelled screen leaves
// -1 there.
#pragma once

#include "framework/script/Behaviour.h"
#include "title/shell/TitleGo.h"

#include <array>
#include <memory>

namespace Title {

class TitleGo::LvSel : public QXFramework::Behaviour::Co {
public:
    // A level panel's slide: position = from - (from - to) × step ÷ steps; steps 0 at rest.
    struct Panel {
        int step = 0;
        int steps = 0;
        int x = 0, y = 0;
        int toX = 0, toY = 0;
    };

    static constexpr int kLevels = 3;
    static constexpr int kSlideFrames = 15;

    // The chosen level, -1 when cancelled; 0 when the screen is made.
    static int s_result;

    // Makes the screen (s_result := 0).
    static std::shared_ptr<LvSel> Create();

    bool operator()(QXFramework::Behaviour::Ptr owner) override;
    // True while the screen waits for the player's next press.
    bool IsChoosing() const;

    // The panel motion, the behaviour's end-of-draw hook while the screen is open.
    void AnimatePlates(QXFramework::Behaviour& behaviour);

    int GetSelection() const { return m_selection; }
    const std::array<Panel, kLevels>& GetPanels() const { return m_panels; }

private:
    bool Finish();
    bool Wait(int frames, int next);
    void StartMove(int panel, int x, int y, int toX, int toY);
    void InstallHook(QXFramework::Behaviour& behaviour);
    void WriteButton(QXFramework::Behaviour& behaviour, TextID text, int itemY);
    void PlaceCursor(QXFramework::Behaviour& behaviour, bool visible);

    std::weak_ptr<LvSel> m_self;
    int m_wait = 0;
    int m_next = 0;
    int m_panel = 0;
    int m_selection = 0;
    std::array<Panel, kLevels> m_panels{};
};

} // namespace Title
