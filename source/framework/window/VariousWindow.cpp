/*
 * Draws a general panel of texts, number glyphs, meters, marks and sprites, with an optional
 * cursor bar over its rows. Items are added first and stay until cleared; a movement has to be
 * opened before the window draws or reads the pad. Update advances that movement, then lets
 * InputStep turn the pad into a cursor row or a result code for the owner. Draw goes straight to
 * the screen, or through an off-screen target when the window has a tint.
 */
#include "framework/window/VariousWindow.h"

#include "framework/window/PanelDrawRecord.h"

#include "foundation/input/Gamepad.h"
#include "foundation/text/GameText.h"
#include "framework/text/MessageInput.h"
#include "framework/script/SoundPlayer.h"
#include "framework/text/TextLayoutReport.h"
#include "graphics_core/draw/CPolygonBox.h"
#include "graphics_core/2d/CSprite.h"
#include "graphics_core/2d/CutTex.h"
#include "graphics_core/draw/CoverRecord.h"
#include "graphics_core/draw/Draw.h"
#include "graphics_core/draw/DrawSuspend.h"
#include "graphics_core/2d/HpMeter.h"
#include "graphics_core/2d/Mark.h"
#include "kernel/graphics/Graphics.h"

#include <algorithm>

namespace QXFramework {

// One list for all windows of this class: rows on which a decision is refused. It is not consulted
// in repeatMode, and it is not tied to a window, so its user has to empty it when the rows no
// longer apply.
std::vector<int> VariousWindow::RefusedRowList;

VariousWindow::VariousWindow(std::array<int, 2> position, std::array<unsigned, 2> size, int style)
    : CWindowFrameBase(style, size[0], size[1]), m_position(position) {
    Choice::CChoiceBox colours(std::vector<std::string>{}, 0, false);
    channels = colours.channels;
}

VariousWindow::~VariousWindow() = default;

// layout[0] goes to the text's creation, and its value 14 also switches the draw mode; layout[1]
// is the alignment used at drawing. The palette set is taken now, so a later change of m_colorSet
// does not reach texts already added. A position of 0, 0 has a meaning of its own in DrawContent.
void VariousWindow::AddItemString(std::string_view text, std::array<int, 2> p,
                                  std::vector<String::CStringBase::Arg> args, std::array<int, 2> layout,
                                  float cellWidth, float lineHeight) {
    auto t = String::CStringBase::CreateDefault(text, std::move(args), layout[0], 0);
    t->SetPaletteSet(m_colorSet);
    if (layout[0] == 14) t->SetDrawMode(2, 0x164558);
    t->Update();
    m_texts.push_back(
        {std::move(t), layout[1], static_cast<float>(p[0]), static_cast<float>(p[1]), cellWidth, lineHeight});
}

void VariousWindow::AddItemStringId(TextID id, std::array<int, 2> position,
                                    std::vector<String::CStringBase::Arg> args, std::array<int, 2> layout,
                                    float cellWidth, float lineHeight) {
    AddItemString(GetText(id), position, std::move(args), layout, cellWidth, lineHeight);
}

void VariousWindow::AddItemStringChar(std::string_view text, unsigned length, int colour, int alignment,
                                      float x, float y) {
    auto t = std::make_unique<String::CStringChar>(text, length, colour);
    t->Update();
    m_glyphTexts.push_back({std::move(t), alignment, x, y});
}

// Translates a place on a sprite sheet into a mark or a cut part. The object is shared with the
// caller, who can go on changing its position, visibility or blinking while the window draws it.
std::shared_ptr<VariousWindow::ItemObject> VariousWindow::AddObjectItem(std::array<int, 2> p,
                                                                        std::array<unsigned, 2> size,
                                                                        int sheetX, int sheetY,
                                                                        int paletteRow) {
    auto item = std::make_shared<ItemObject>();
    item->x = static_cast<float>(p[0]);
    item->y = static_cast<float>(p[1]);
    if (sheetX >= 768) {
        item->kind = 0;
        // Marks lie 16 to a row, 4 units apart across and 16 down: sheetX 776 and sheetY 288 give
        // 8 / 4 + 2 * 16 = 34. A width of 24 then gives a scale of 0.5.
        item->glyph = (sheetX - 768) / 4 + ((sheetY - 256) / 16) * 16;
        item->scaleX = static_cast<float>(size[0]) / 48.0f;
        item->scaleY = static_cast<float>(size[1]) / 48.0f;
        item->paletteRow = -1;
    } else {
        item->kind = 1;
        // Five places are known here: sheetY 344 with sheetX 704, 710, 716, 722 or 728 gives kx 0,
        // 24, 48, 72 or 96 and so parts 8 to 12. Other places fall back to part 0.
        const int kx = sheetX * 4 - 2816, ky = sheetY - 256;
        item->glyph = 0;
        if (ky == 88 && kx >= 0 && kx <= 96 && kx % 24 == 0) item->glyph = 8 + kx / 24;
        const std::pair<float, float> ps = QX2D::CutTex::GetInstancePointer()
                                               ? QX2D::CutTex::GetInstancePointer()->GetPartSize(item->glyph)
                                               : std::pair<float, float>{0.0f, 0.0f};
        // The size is asked for in pixels but drawn as a scale of the part. If the part's size is
        // unknown or zero, the scale stays 1 and a division by zero is avoided.
        item->scaleX = ps.first > 0 ? static_cast<float>(size[0]) / ps.first : 1.0f;
        item->scaleY = ps.second > 0 ? static_cast<float>(size[1]) / ps.second : 1.0f;
        item->paletteRow = paletteRow;
    }
    m_objects.push_back(item);
    return item;
}

// Objects that the caller still holds live on, but this window no longer draws them.
void VariousWindow::ClearItems() {
    m_texts.clear();
    m_glyphTexts.clear();
    m_meters.clear();
    m_marks.clear();
    m_objects.clear();
}

// Drops the numbers and meters only, so they can be added anew while texts, marks and objects
// stay.
void VariousWindow::ClearHpItems() {
    m_glyphTexts.clear();
    m_meters.clear();
}

// Makes an existing text type itself out again from its first character, in a new colour. What was
// already shown has to be cleared along with the position, and Update then starts the new run. An
// index past the end is ignored.
void VariousWindow::RestartItemText(std::size_t index, int colour) {
    if (index >= m_texts.size()) return;
    String::CStringBase& t = *m_texts[index].text;
    t.SetDelay(0);
    t.SetTypingPosition(0);
    t.SetAccumulator(0);
    t.GetDisplay().clear();
    t.SetColorNumber(colour);
    t.Update();
}

void VariousWindow::SetItemTextParam(std::size_t index, float value) {
    if (index < m_texts.size()) m_texts[index].text->SetProportionalScale(value);
}

void VariousWindow::OpenWithMove(int kind) {
    m_move = Window::WindowMove::Create(&m_offsets, &m_size, kind, m_position, false);
    m_move->Open();
}

void VariousWindow::CloseMove(int kind) {
    if (!m_move) return;
    m_move->SetKind(kind);
    m_move->Close();
}

// Returns true while the window moves, and the pad is not read then. With externalInput the owner
// calls InputStep itself; cursorOut and the change flag are then not set here.
bool VariousWindow::Update() {
    if (m_move) {
        if (m_move->Update()) {
            Invoke();
            return true;
        }
        if (m_move->GetState() == Window::WindowMove::StateClosed) {
            m_move.reset();
            WinFunc::Reset();
        }
    }
    if (!externalInput) {
        const int row = cursorRow;
        InputStep();
        if (cursorOut) *cursorOut = cursorRow;
        // Comparing with the row before the step marks a real change only: in a list of one row
        // the cursor wraps onto itself and sets nothing.
        if (row != cursorRow) flags |= 2;
    }
    Invoke();
    return false;
}

// Handles at most one action a call, in a fixed order: decide, cancel, extra buttons, cursor, side
// keys. The result stays set until the owner clears it. A barWidth of 0 means no cursor and turns
// off the whole step, the buttons included.
void VariousWindow::InputStep() {
    if (!m_move || m_move->GetState() != Window::WindowMove::StateOpen || !TakesInput() || barWidth == 0)
        return;
    for (CValue& v : channels)
        v.Update();
    Gamepad& pad = GamepadInstance();
    // In this mode a held button counts again at the pad's repeat rate, so one press can decide
    // many times.
    if (repeatMode) {
        if (pad.GetRepeat() & 0x10) {
            PlaySE(57);
            result = 1;
            return;
        }
        if (pad.GetRepeat() & 0x20) {
            result = 2;
            // Tells a new press of cancel from a repeat of one still held; this step sets it but
            // does not clear it.
            if (pad.GetTrigger() & 0x20) cancelAnew = true;
            return;
        }
    } else {
        // This has to come before the decide test, which would otherwise accept the refused row
        // with result 1.
        if ((pad.GetTrigger() & 0x10) &&
            std::find(RefusedRowList.begin(), RefusedRowList.end(), cursorRow) != RefusedRowList.end()) {
            PlaySE(60);
            return;
        }
        if (pad.IsDecide()) {
            result = 1;
            return;
        }
        if (pad.IsCancel()) {
            result = 2;
            return;
        }
    }
    if (accept40 && (pad.GetTrigger() & 0x40)) {
        result = 7;
        return;
    }
    if (accept80 && (pad.GetTrigger() & 0x80)) {
        result = 8;
        return;
    }
    if (pad.CursorUp()) {
        // The cursor wraps at both ends: with 5 rows, up from row 0 goes to 4 and down from 4 goes
        // to 0.
        if (--cursorRow < 0) cursorRow = rowCount - 1;
        return;
    }
    if (pad.CursorDown()) {
        if (++cursorRow >= rowCount) cursorRow = 0;
        return;
    }
    if (keyFlags & 0x10) {
        if (pad.CursorSide4()) {
            result = 3;
            return;
        }
        if (pad.CursorSide8()) {
            result = 4;
            return;
        }
    }
    const std::uint32_t r = pad.GetRepeat();
    const auto press = [&](int code) {
        PlaySE(56);
        result = code;
    };
    // Two pairs of buttons give the same results 5 and 6; keyFlags chooses which pair counts, and
    // both may be on.
    if (keyFlags & 0x4) {
        if (r & 0x100) return press(5);
        if (r & 0x200) return press(6);
    }
    if (keyFlags & 0x8) {
        if (r & 0x400) return press(5);
        if (r & 0x800) return press(6);
    }
}

namespace VariousWindowLocal {

// The screen-sized target that tinted windows are drawn into, made on first use.
Kernel::TextureHandle* TintTarget() {
    // Kept between calls and shared by all tinted windows, which works because each one clears it
    // before drawing. A change of graphics object makes a new target; without one the result is
    // null and Draw leaves out the tint.
    static Kernel::TextureHandle* target = nullptr;
    static Kernel::CGraphics* device = nullptr;
    if (Kernel::Graphics::GetObject() != device) {
        device = Kernel::Graphics::GetObject();
        target = device ? Kernel::Graphics::CreateScreenRenderTarget(0x0810000000004000ull) : nullptr;
    }
    return target;
}

} // namespace VariousWindowLocal

// The arguments are ignored, as the position comes from the movement. A tintColor of 0xFFFFFFFF
// means no tint and skips the off-screen way.
void VariousWindow::Draw(float, float) {
    if (QX3D::DrawSuspend || !m_move || m_move->GetState() == Window::WindowMove::StateClosed) return;
    const float x = static_cast<float>(m_move->Position()[0]), y = static_cast<float>(m_move->Position()[1]);
    Kernel::TextureHandle* target = tintColor != 0xFFFFFFFFu ? VariousWindowLocal::TintTarget() : nullptr;
    if (!target) {
        DrawContent(x, y);
        return;
    }
    // The whole window in one even tint: drawn off-screen, then put on the screen as one sprite.
    Kernel::TextureHandle* savedTarget = Kernel::Graphics::GetRenderTarget(0);
    // Both surfaces are saved so they can be put back below; without that, what is drawn next
    // would land in the tint target.
    Kernel::TextureHandle* savedDepth = Kernel::Graphics::GetDepthBuffer();
    Kernel::Graphics::SetRenderTarget(0, target);
    Kernel::Graphics::SetDepthBuffer(nullptr);
    // The screen's own viewport: the window lies at the target's top-left corner and only that
    // corner is put on the screen.
    ::Draw::ResetViewport();
    // The target still holds the last tinted window, which would show through where this one draws
    // nothing.
    Kernel::Graphics::Clear(1, 0, 1.0f, 0);
    const auto offsets = m_move->GetOffsets();
    {
        // What the window draws lands on the screen where its picture goes.
        const ::Draw::CoverRecord::Offscreen picture(x + offsets[0], y + offsets[1]);
        DrawContent(0, 0);
    }
    Kernel::Graphics::SetRenderTarget(0, savedTarget);
    Kernel::Graphics::SetDepthBuffer(savedDepth);
    ::Draw::ResetViewport();
    Utility::CSprite::SetDrawState(1, true);
    Utility::CSprite::Sprite_s sprite;
    sprite.texture = target;
    sprite.x = x + offsets[0];
    sprite.y = y + offsets[1];
    // Only the window's share of the screen-sized target is sampled: a window 320 wide on a screen
    // 1280 wide ends at 0.25.
    sprite.uRight = GetWidth() / static_cast<float>(Kernel::Graphics::ScreenWidth);
    sprite.vBottom = GetHeight() / static_cast<float>(Kernel::Graphics::ScreenHeight);
    sprite.colour = {tintColor, tintColor, tintColor, tintColor};
    // The picture is the window already recorded.
    const ::Draw::CoverRecord::Quiet recorded;
    Utility::CSprite::DrawQuad(sprite);
}

// Draws from back to front: frame, cursor bar, texts, numbers, meters, marks, objects. Everything
// after the frame is placed from the movement's offset plus the inset, so items keep their places
// in the window while it moves.
void VariousWindow::DrawContent(float x, float y) {
    Window::FrameAlpha = Window::TextAlpha = m_move ? m_move->GetAlpha() : 1.0f;
    DrawFrame(x, y);
    const std::array<float, 2> at{x + m_offsets[0].value, y + m_offsets[1].value};
    // A window at rest has stood where it is for a quarter of a second.
    constexpr int kSettled = 15;
    // Counts drawings at an unchanged position, up to 15; one change of position sets it back to
    // 0. The layout report takes the window as settled only when the count is full and the
    // movement is at rest too, which covers an owner that shifts the window by other means.
    m_stillDrawings = m_drawnAt == at ? std::min(m_stillDrawings + 1, kSettled) : 0;
    m_drawnAt = at;
    const String::TextLayoutReport::Holder holder(
        "panel window", {at[0], at[1], GetWidth(), GetHeight()},
        m_stillDrawings >= kSettled && Window::WindowMove::AtRest(m_move.get()));
    const float cx = x + m_offsets[0].value + Inset(), cy = y + m_offsets[1].value + Inset();
    DrawCursorBar(cx, cy);
    std::array<float, 2> flow{};
    for (ItemString& item : m_texts) {
        // An item at 0, 0 continues where the text before it ended, so a line can be put together
        // from several items. Any other position starts afresh.
        if (item.x != 0 || item.y != 0) flow = {0, 0};
        std::array<float, 2> saved{};
        // Both values are needed to replace the font's cell; with one of them 0 the text keeps its
        // own. The text's own metrics are put back after drawing because DrawCursorBar takes its
        // row height from the first text.
        const bool metrics = item.cellWidth != 0 && item.lineHeight != 0;
        if (metrics) {
            saved = item.text->GetFontMetrics(0);
            item.text->SetFontMetrics(item.cellWidth, item.lineHeight);
        }
        item.text->Draw(cx + item.x, cy + item.y, item.alignment, 0, -1, GetTextArea()[0], flow);
        if (metrics) item.text->SetFontMetrics(saved[0], saved[1]);
        flow = item.text->GetLastExtent();
    }
    for (ItemStringChar& g : m_glyphTexts)
        g.text->DrawChars(cx + g.x, cy + g.y, g.alignment);
    for (auto& m : m_meters)
        m->Draw(cx, cy);
    PanelDrawRecord::AddPanel(int(m_meters.size()), int(m_glyphTexts.size()));
    for (const ItemMark& m : m_marks)
        QX2D::Mark::Current().Draw(m.mark, cx + m.x, cy + m.y, 1, 1, 0, 0xFFFFFFFF);
    // Runs backwards, so the object added first is drawn last and lies on top.
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
        ItemObject& o = **it;
        // Objects of kind 0 are drawn as marks before the tests below, so visible and blinkPeriod
        // have no effect on them.
        if (o.kind == 0) {
            QX2D::Mark::Current().Draw(o.glyph, cx + o.x, cy + o.y, o.scaleX, o.scaleY, o.paletteRow,
                                       0xFFFFFFFF);
            continue;
        }
        if (!o.visible) continue;
        // The counter goes down once a drawing. With a period of 20 it starts at 19, hides the
        // part from 19 to 11, shows it from 10 to -1, and then starts again.
        if (o.blinkPeriod != 0) {
            if (o.blinkCounter < 0) o.blinkCounter = o.blinkPeriod;
            --o.blinkCounter;
            if (o.blinkCounter > o.blinkPeriod / 2) continue;
        }
        QX2D::CutTex::Current().Draw(o.glyph, o.paletteRow, cx + o.x, cy + o.y, o.scaleX, o.scaleY);
    }
    Window::FrameAlpha = Window::TextAlpha = 1.0f;
}

// The bar steps by the line height of the first text: row 3 at 30 a line lies 90 below the
// content's top, plus barY. Rows are therefore expected to share that height.
void VariousWindow::DrawCursorBar(float cx, float cy) {
    if (barWidth == 0 || m_texts.empty() || !Kernel::Graphics::GetObject()) return;
    const float lh = m_texts.front().text->GetFontMetrics(0)[1];
    // Without the focus the channels are held at their minimum, so the bar stays visible but stops
    // pulsing and starts from there when the focus returns.
    if (!TakesInput())
        for (CValue& v : channels)
            v.value = v.min;
    if (!m_bar) m_bar = Utility::CPolygonBox::Create();
    const auto byte = [](const CValue& v) { return static_cast<std::uint32_t>(v.value) & 0xFF; };
    m_bar->SetRect(cx + barX, cy + static_cast<float>(cursorRow) * lh + barY, static_cast<float>(barWidth),
                   lh, 0xFF000000u | byte(channels[2]) << 16 | byte(channels[1]) << 8 | byte(channels[0]));
    m_bar->Draw(true);
}

} // namespace QXFramework
