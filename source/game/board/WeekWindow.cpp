/*
 * Open reads the calendar into two finished texts and a season glyph, and Draw places these at the
 * mover's position plus its slide offsets without reading the record again. The frame texture is
 * shared by all windows through one file-level pointer under a mutex, loaded by the first
 * constructor or an earlier LoadTextures call.
 */
#include "game/board/WeekWindow.h"

#include "foundation/records/WorldRecord.h"
#include "foundation/text/ResourcePath.h"
#include "framework/text/TextLayoutReport.h"
#include "game/board/BoxWindow.h"
#include "game/rules/HudLooks.h"
#include "graphics_core/2d/CSprite.h"
#include "graphics_core/2d/Mark.h"
#include "graphics_core/resource/TXD.h"

#include <mutex>
#include <optional>

namespace Game {

namespace WeekWindowLocal {

using Arg = String::CStringBase::Arg;

// Guards s_frame against loading, releasing and reading from different threads.
std::mutex s_textureMutex;
std::shared_ptr<QX2D::TXD> s_frame;

constexpr std::array<float, 2> kSize = {240.0f, 144.0f};
constexpr std::array<int, 2> kPosition = {880, 216};
constexpr TextID kWeekText = 2651, kWeekdayText = 2652;
// The frame's corner lies this far left of and above the window's position, at 856 and 192 when
// the offsets are zero.
constexpr float kFrameInset = 24.0f;
constexpr float kIconX = 24.0f, kIconY = 48.0f;
constexpr float kTextWrap = 1280.0f;

// The draw mode is set before the single Update; Draw relies on the text being finished here.
std::unique_ptr<String::CStringBase> HudText(TextID id, std::vector<Arg> args, int colour) {
    std::unique_ptr<String::CStringBase> text = BoxWindow::NewText(id, std::move(args), colour, 0);
    if (HudOutlined(colour)) text->SetDrawMode(kHudOutlineMode, kHudOutlineColour);
    text->Update();
    return text;
}

} // namespace WeekWindowLocal

// The mover keeps working on m_offsets and m_size by address, so they are declared before m_move
// and outlive it.
WeekWindow::WeekWindow()
    : m_size(WeekWindowLocal::kSize),
      m_move(Window::WindowMove::Create(&m_offsets, &m_size, Window::WindowMove::Right, WeekWindowLocal::kPosition, false)) {
    LoadTextures();
}

WeekWindow::~WeekWindow() = default;

// New texts replace the old ones by assignment, so the window may be opened again without a
// clearing step.
void WeekWindow::Open() {
    const GameWork::TURN& turn = GameWork::World().turn;
    m_texts[kWeek] = WeekWindowLocal::HudText(WeekWindowLocal::kWeekText, {WeekWindowLocal::Arg::FromNumber(turn.week)}, kHudPlainColour);
    // The weekday's name is itself a text, passed as an argument to the surrounding text, and the
    // same turn.day picks both name and colour.
    m_texts[kWeekday] =
        WeekWindowLocal::HudText(WeekWindowLocal::kWeekdayText, {WeekWindowLocal::Arg(HudWeekdayText(turn.day), {})}, HudWeekdayColour(turn.day));
    m_icon = HudSeasonIcon(turn.season);
    m_move->Open();
}

void WeekWindow::Draw() {
    if (m_move->GetState() == Window::WindowMove::StateClosed) return;
    const std::array<float, 2> offsets = m_move->GetOffsets();
    const float x = static_cast<float>(m_move->Position()[0]) + offsets[0];
    const float y = static_cast<float>(m_move->Position()[1]) + offsets[1];
    // The frame's rectangle holds the window's texts: while the window slides in from the right of
    // the screen, its texts stand off the screen with it.
    std::optional<String::TextLayoutReport::Holder> holder;
    // The local shared pointer keeps the dictionary alive for this draw even if ReleaseTextures
    // runs meanwhile. Without a dictionary the texts and the icon are still drawn.
    if (const std::shared_ptr<QX2D::TXD> frame = GetFrameDictionary()) {
        frame->BeginDraw();
        Utility::CSprite::Draw(*frame, 0, x - WeekWindowLocal::kFrameInset, y - WeekWindowLocal::kFrameInset, 1.0f, 1.0f, 0xFFFFFFFFu);
        // The rectangle takes its size from the first part, so a dictionary without parts yields
        // no holder. The holder is declared outside this block and thus lasts while the texts are
        // drawn.
        if (!frame->parts.empty())
            holder.emplace("calendar window", String::TextLayoutReport::Rect{x - WeekWindowLocal::kFrameInset, y - WeekWindowLocal::kFrameInset,
                                                                             static_cast<float>(frame->parts[0].width),
                                                                             static_cast<float>(frame->parts[0].height)},
                           Window::WindowMove::AtRest(m_move.get()));
    }
    for (const auto& text : m_texts)
        if (text) text->Draw(x, y, 0, 0, -1, WeekWindowLocal::kTextWrap, {0.0f, 0.0f});
    if (m_icon >= 0) QX2D::Mark::Current().Draw(m_icon, x + WeekWindowLocal::kIconX, y + WeekWindowLocal::kIconY, 1.0f, 1.0f, 0, 0xFFFFFFFFu);
}

// Returns at once when the frame is there; a load that gave null is tried again by the next
// window.
void WeekWindow::LoadTextures() {
    std::lock_guard lock(WeekWindowLocal::s_textureMutex);
    if (WeekWindowLocal::s_frame) return;
    const std::kstring path = GameWork::ResourcePath("/Field/TXD/", "WeekWin.txd", false, true);
    WeekWindowLocal::s_frame = QX2D::TXD::Load(path.c_str(), true, true);
}

// Drops just this file's reference; a pointer handed out by GetFrameDictionary stays valid until
// its holder lets go.
void WeekWindow::ReleaseTextures() {
    std::lock_guard lock(WeekWindowLocal::s_textureMutex);
    WeekWindowLocal::s_frame.reset();
}

std::shared_ptr<QX2D::TXD> WeekWindow::GetFrameDictionary() {
    std::lock_guard lock(WeekWindowLocal::s_textureMutex);
    return WeekWindowLocal::s_frame;
}

} // namespace Game
