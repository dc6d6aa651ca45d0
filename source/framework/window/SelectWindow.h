/*
 * Declares the menu window and its choice. The owner adds items and rows first, then opens the
 * window, calls Update and Draw each frame, and reads decided and the choice for the outcome.
 */
#pragma once

#include "framework/window/CChoiceBox.h"
#include "framework/window/CWindowFrameBase.h"
#include "framework/window/WindowMixins.h"
#include "framework/window/WindowMove.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace QXFramework {

using RowMark = std::tuple<int, int, int>;
using SelectItem = std::tuple<std::string_view, const std::vector<String::CStringBase::Arg>, int>;
using SelectRow = std::tuple<const std::array<int, 2>, unsigned int>;

// The menu window: item lines, a pulsing cursor bar, row marks, scroll arrows and a choice.
class SelectWindow : public Window::CWindowFrameBase, public SelectFocus, public WinFunc, public WinCurPos {
public:
    class SWChoice : public Choice::CChoiceBox {
    public:
        SWChoice(std::shared_ptr<String::CStringBase> text, int cursor, bool cancelAllowed, int visible,
                 int top, float barWidth, std::vector<std::vector<RowMark>> rows);
        SWChoice(std::shared_ptr<String::CStringBase> text, bool cancelAllowed, int visible, float barWidth,
                 std::vector<std::vector<RowMark>> rows);
        void Draw(float x, float y) override;
        float barWidth;
        std::vector<std::vector<RowMark>> rows;
        // Copied from the window's input state at each update; when false, the bar rests in its
        // reset colours.
        bool focus = true;
    };

    SelectWindow(std::array<int, 2> position, std::array<unsigned, 2> size, bool cancelAllowed);

    void AddItem(std::string_view text, std::vector<String::CStringBase::Arg> args, int colour);
    void SetItems(const std::vector<SelectItem>& items);
    void AddRow(std::array<int, 2> position, int mark);
    void AddRowMark(std::size_t row, std::array<int, 2> position);
    void SetRows(const std::vector<SelectRow>& rows);
    void Open(int kind) { Open(kind, 0); }
    void Open(int kind, int visibleRows);
    // Needs no movement, but the choice it makes is neither updated nor drawn until Open has made
    // one.
    void MakeChoice(int cursor, int visibleRows, int top);
    void CloseMove();
    void SetChoiceActive(bool on) { m_choiceActive = on; }
    void SetHighlight(bool on) { m_highlight = on; }
    void DisablePaging() { m_paging = false; }
    // Lasting: the blink counter is not advanced from a negative value, and Open does not reset
    // it.
    void HideScrollArrows() { m_arrowBlink = -1; }
    void SetPageStep10() { m_pageStep = 10; }

    bool Update() override;
    void InputStep();
    void Draw(float x, float y) override;
    void DrawFrame(float x, float y) override;

    Window::WindowMove* GetMove() { return m_move.get(); }
    SWChoice* GetChoice() { return m_choice.get(); }
    const std::string& GetItemsText() const { return m_itemsText; }
    const std::vector<std::vector<RowMark>>& GetRows() const { return m_rows; }
    int GetArrowBlink() const { return m_arrowBlink; }
    void SetColorSet(int set) { m_colorSet = set; }

    // Cleared by Open but not by MakeChoice, and it outlives the choice, so it can still be read
    // after the window has closed.
    bool decided = false;
    // When set, Update leaves the pad alone and the owner has to call InputStep.
    bool externalInput = false;

private:
    std::shared_ptr<String::CStringBase> BuildText();

    std::array<int, 2> m_position;
    std::unique_ptr<Window::WindowMove> m_move;
    // Set when a movement starts, cleared by the first update that finds it ended.
    bool m_pending = false;
    int m_colorSet = 0;
    std::string m_itemsText;
    std::vector<String::CStringBase::Arg> m_itemArgs;
    // Colour in force at the end of the collected text; AddItem compares with it to leave out
    // repeated codes.
    int m_lastColor = 0;
    std::vector<std::vector<RowMark>> m_rows;
    std::unique_ptr<SWChoice> m_choice;
    bool m_choiceActive = true, m_highlight = true, m_paging = true;
    int m_pageStep = 0;
    // Handed to each choice made, so it holds for the window's whole life.
    bool m_cancelAllowed;
    int m_arrowBlink = 0;
};

} // namespace QXFramework
