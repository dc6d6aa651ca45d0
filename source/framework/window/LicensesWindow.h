#pragma once

#include "framework/window/CChoiceBase.h"
#include "framework/window/CWindowFrameBase.h"
#include "framework/window/WindowMove.h"

#include <array>
#include <memory>

namespace QXFramework {

// The licence viewer: "/licenses.txt" as plain text in a large window, scrolled a line or a page at a
// time until cancel.
class LicensesWindow : public Window::CWindowFrameBase {
public:
    class LWChoice : public Choice::CChoiceBase {
    public:
        LWChoice(std::shared_ptr<String::CStringBase> text, int visible)
            : CChoiceBase(std::move(text), 0, true, visible) {
            m_top = 0;
        }
        bool Update() override;
    };

    LicensesWindow(std::array<int, 2> position, std::array<unsigned, 2> size);
    // The same over text already in memory (the file loader's part is done).
    LicensesWindow(std::array<int, 2> position, std::array<unsigned, 2> size, std::string_view text);

    bool Update() override;
    void Draw(float x, float y) override;
    void DrawFrame(float x, float y) override;

    // Gives the window a movement of kind over its position and size and starts its opening; the
    // choice takes no input until the movement has ended.
    void OpenWithMove(int kind);
    // Starts the closing; the movement goes once it has ended (no input meanwhile).
    void CloseMove();
    // True once the window has closed (or was never opened).
    bool IsClosed() const { return !m_move || m_move->GetState() == Window::WindowMove::StateClosed; }

    // The owner makes the movement and sets the pending check when it opens or closes it.
    std::unique_ptr<Window::WindowMove>& Move() { return m_move; }
    std::array<int, 2> GetPosition() const { return m_position; }
    bool pending = false;
    LWChoice& GetChoice() { return *m_choice; }
    int GetArrowBlink() const { return m_arrowBlink; }

private:
    void Build(std::string_view text);

    std::array<int, 2> m_position;
    std::unique_ptr<Window::WindowMove> m_move;
    std::unique_ptr<LWChoice> m_choice;
    int m_arrowBlink = -1;
};

} // namespace QXFramework
