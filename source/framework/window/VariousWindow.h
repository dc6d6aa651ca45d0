#pragma once

#include "framework/window/CChoiceBox.h"
#include "framework/window/CWindowFrameBase.h"
#include "framework/window/WindowMixins.h"
#include "framework/window/WindowMove.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Utility {
class CPolygonBox;
}

namespace QXFramework {

class HpMeter;

// The panel window: texts, number glyphs, HP meters, marks and free objects, with an optional
// cursor bar over equally spaced rows and its own result codes.
class VariousWindow : public Window::CWindowFrameBase, public SelectFocus, public WinFunc, public WinCurPos {
public:
    struct ItemString {
        std::unique_ptr<String::CStringBase> text;
        int alignment = 0;
        float x = 0, y = 0, cellWidth = 0, lineHeight = 0;
    };
    struct ItemStringChar {
        std::unique_ptr<String::CStringChar> text;
        int alignment = 0;
        float x = 0, y = 0;
    };
    struct ItemMark {
        int mark = 0;
        float x = 0, y = 0;
    };
    struct ItemObject {
        int kind = 0;
        float x = 0, y = 0;
        int glyph = 0;
        float scaleX = 1, scaleY = 1;
        int paletteRow = -1;
        bool visible = true;
        int blinkCounter = 0, blinkPeriod = 0;
    };

    VariousWindow(std::array<int, 2> position, std::array<unsigned, 2> size, int style);
    ~VariousWindow() override;

    void AddItemString(std::string_view text, std::array<int, 2> position,
                       std::vector<String::CStringBase::Arg> args, std::array<int, 2> layout, float cellWidth,
                       float lineHeight);
    // AddItemString with the game text of the id in the current language.
    void AddItemStringId(TextID id, std::array<int, 2> position, std::vector<String::CStringBase::Arg> args,
                         std::array<int, 2> layout, float cellWidth, float lineHeight);
    void AddItemStringChar(std::string_view text, unsigned length, int colour, int alignment, float x,
                           float y);
    void AddMark(int mark, float x, float y) { m_marks.push_back({mark, x, y}); }
    void AddHpMeter(std::shared_ptr<HpMeter> meter) { m_meters.push_back(std::move(meter)); }
    std::shared_ptr<ItemObject> AddObjectItem(std::array<int, 2> position, std::array<unsigned, 2> size,
                                              int sheetX, int sheetY, int paletteRow);
    void AddObject(std::shared_ptr<ItemObject> item) { m_objects.push_back(std::move(item)); }
    void ClearItems();
    // Takes out the HP meters and the number items only.
    void ClearHpItems();
    void RestartItemText(std::size_t index, int colour);
    void SetItemTextParam(std::size_t index, float value);
    void OpenWithMove(int kind);
    void CloseMove(int kind);

    bool Update() override;
    void InputStep();
    void Draw(float x, float y) override;
    void DrawContent(float x, float y);
    void DrawCursorBar(float x, float y);

    Window::WindowMove* GetMove() { return m_move.get(); }
    const std::vector<ItemString>& GetTexts() const { return m_texts; }
    const std::vector<ItemStringChar>& GetGlyphTexts() const { return m_glyphTexts; }
    const std::vector<ItemMark>& GetMarks() const { return m_marks; }
    std::vector<std::shared_ptr<ItemObject>>& GetObjects() { return m_objects; }
    void SetColorSet(int set) { m_colorSet = set; }
    void SetTint(std::uint32_t colour) {
        tintColor = tintTarget = colour;
        fadeStep = 0;
    }

    // Cursor state.
    int result = 0;
    bool cancelAnew = false;
    int cursorRow = 0;
    float barX = 0, barY = 0;
    int barWidth = 0;
    int rowCount = 0;
    int keyFlags = 0;
    bool repeatMode = false;
    bool accept40 = false, accept80 = false;
    std::uint32_t tintColor = 0xFFFFFFFF, tintTarget = 0;
    int fadeStep = 0;
    bool externalInput = false;
    std::array<CValue, 3> channels;

    // Rows that refuse a decide press (kept by the board's command menu).
    static std::vector<int> RefusedRowList;

private:
    std::array<int, 2> m_position;
    std::unique_ptr<Window::WindowMove> m_move;
    // Where the frame was drawn last and for how many drawings since it has stood there, to tell a
    // window its owner moves or parks for a moment (a menu's entries sliding in one after the
    // other) from one at rest; none before the first drawing.
    std::optional<std::array<float, 2>> m_drawnAt;
    int m_stillDrawings = 0;
    int m_colorSet = 0;
    std::vector<ItemString> m_texts;
    std::vector<ItemStringChar> m_glyphTexts;
    std::vector<std::shared_ptr<HpMeter>> m_meters;
    std::vector<ItemMark> m_marks;
    std::vector<std::shared_ptr<ItemObject>> m_objects;
    std::shared_ptr<Utility::CPolygonBox> m_bar;
};

} // namespace QXFramework
