/*
 * Declares a window for entering an amount, whose editing state is public so that the owner can
 * set it up and read it directly.
 */
#pragma once

#include "framework/window/CChoiceBox.h"
#include "framework/window/CWindowFrameBase.h"
#include "framework/window/WindowMixins.h"
#include "framework/window/WindowMove.h"

#include <array>
#include <memory>
#include <string>

namespace QXFramework {

// An amount of money inside a markup text, entered digit by digit.
class MoneyWindow : public Window::CWindowFrameBase, public SelectFocus, public WinFunc, public WinCurPos {
public:
    MoneyWindow(std::array<int, 2> position, std::string_view format, std::array<unsigned, 2> size,
                int style);

    void ResetEdit();
    // The text on show stays as it is until the next BuildText.
    void SetFormat(std::string_view format) { m_format = std::string(format); }
    // Builds the text from the format with the decimal text of n.
    void BuildText(int n);
    void OpenWithMove(int kind);
    void CloseMove();
    bool Update() override;
    void InputStep();
    void EditStep();
    void Draw(float x, float y) override;
    void DrawContent(float x, float y);

    Window::WindowMove* GetMove() { return m_move.get(); }
    String::CStringBase* GetText() { return m_text.get(); }

    // 0 while undecided, 1 after a valid decision, 2 after cancel; ResetEdit sets it back to 0.
    int result = 0;
    // The highest number that can be entered, not the number being edited.
    int amount = 0;
    // The edited number belongs to the owner and must outlive the editing. Null stops the input.
    int* value = nullptr;
    bool editing = false;
    // Chosen digit counted from the right, 0 being the ones.
    int digit = 0;
    int digitCells = 0;
    float highlightX = 0, highlightY = 0;
    bool externalInput = false;
    std::array<CValue, 3> channels;

private:
    std::array<int, 2> m_position;
    std::unique_ptr<Window::WindowMove> m_move;
    std::string m_format;
    std::unique_ptr<String::CStringBase> m_text;
    std::shared_ptr<Utility::CPolygonBox> m_box;
};

} // namespace QXFramework
