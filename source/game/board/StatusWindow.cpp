/*
 * Open turns the current player's record into finished text, number and gauge objects, and Draw
 * places them relative to the mover's position plus its slide offsets. The texts and numbers
 * therefore keep their values until the next Open. The icon differs: its character type is kept,
 * but IconGlyph picks the glyph anew at each draw. The frame and gauge textures are shared by all
 * windows through two file-level pointers under one mutex; the constructor loads them and
 * ReleaseTextures drops them.
 */
#include "game/board/StatusWindow.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/ResourcePath.h"
#include "framework/text/TextLayoutReport.h"
#include "game/board/BoxWindow.h"
#include "game/rules/Fighters.h"
#include "game/rules/HudLooks.h"
#include "graphics_core/2d/CSprite.h"
#include "graphics_core/2d/Mark.h"
#include "graphics_core/resource/TXD.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>

namespace Game {

namespace StatusWindowLocal {

using Arg = String::CStringBase::Arg;

// Guards both texture pointers below. The functions that touch them take the lock, and
// GetFrameDictionary hands out a copy of the pointer, so a draw in progress keeps the frame alive
// even if ReleaseTextures runs meanwhile.
std::mutex s_textureMutex;
std::shared_ptr<QX2D::TXD> s_frame;
std::shared_ptr<QX2D::TXD> s_gauge;

constexpr std::array<float, 2> kSize = {912.0f, 144.0f};
constexpr std::array<int, 2> kPosition = {208, 72};
constexpr std::size_t kFrameCells = 4;
// The frame reaches this far left of and above the window's position: with zero offsets its corner
// is at 208 - 24 = 184 and 72 - 24 = 48.
constexpr float kFrameInset = 24.0f;
// Where each text slot is drawn, right of the window's left edge; the texts place their parts
// themselves by their markup.
constexpr std::array<float, StatusWindow::kSlots> kTextX = {0, -4, 0, 0, 0, 0, 840};
// Indexed by Slot, so the order is that of the enum and not of the ids: the gauge's label is the
// last slot but has id 2700.
constexpr std::array<TextID, StatusWindow::kSlots> kTextIds = {2698, 2699, 2701, 2702, 2703, 2704, 2700};
// The stat slots' index among the changes CalcFighterParam leaves (attack, defence, speed, magic).
constexpr std::array<std::size_t, 4> kStatChange = {0, 1, 3, 2};
constexpr unsigned kNumberLength = 4;
// Index 0 is hp and index 1 is max_hp, as in m_numbers; both are measured from the window's left
// edge.
constexpr std::array<float, 2> kNumberX = {624.0f, 744.0f};
constexpr float kNumberY = 72.0f;
constexpr int kNumberAlignment = 4;
constexpr float kGaugeX = 624.0f, kGaugeY = 57.0f;
constexpr float kIconX = 140.0f, kIconY = -4.0f;
// Texts wrap nowhere inside the panel.
constexpr float kTextWrap = 1280.0f;

// A template because texts and numbers are different classes with the same SetDrawMode call. A
// colour that HudOutlined refuses keeps the draw mode the text was created with.
template <class Text> void Outline(Text& text, int colour) {
    if (HudOutlined(colour)) text.SetDrawMode(kHudOutlineMode, kHudOutlineColour);
}

// Update runs once here, after the draw mode is set; Draw does not call it again.
std::unique_ptr<String::CStringBase> HudText(TextID id, std::vector<Arg> args, int colour) {
    std::unique_ptr<String::CStringBase> text = BoxWindow::NewText(id, std::move(args), colour, 0);
    Outline(*text, colour);
    text->Update();
    return text;
}

std::unique_ptr<String::CStringChar> HudNumber(int value) {
    auto number =
        std::make_unique<String::CStringChar>(std::to_string(value), kNumberLength, kHudPlainColour);
    Outline(*number, kHudPlainColour);
    number->Update();
    return number;
}

} // namespace StatusWindowLocal

// The mover receives the addresses of m_offsets and m_size. Both are declared before m_move, so
// they are constructed before it and destroyed after it; keep that order.
StatusWindow::StatusWindow()
    : m_size(StatusWindowLocal::kSize),
      m_move(Window::WindowMove::Create(&m_offsets, &m_size, Window::WindowMove::Top, StatusWindowLocal::kPosition, false)) {
    LoadTextures();
}

StatusWindow::~StatusWindow() = default;

// Everything of the previous opening is dropped first, so that the early return for an invalid
// player cannot leave another player's values in the panel.
void StatusWindow::Open() {
    for (auto& text : m_texts)
        text.reset();
    for (auto& number : m_numbers)
        number.reset();
    m_gauge.reset();
    m_icon = -1;
    m_player = GameWork::World().currentPlayer;
    if (!IsPlayerFighter(m_player)) {
        // A record without such a player shows the empty panel.
        m_player = -1;
        m_move->Open();
        return;
    }
    GameWork::PlayerParam& pp = GameWork::GetPlayerParam(m_player);
    GameWork::Param& p = pp.p;
    m_texts[kHeadline] = StatusWindowLocal::HudText(
        StatusWindowLocal::kTextIds[kHeadline], {StatusWindowLocal::Arg::FromNumber(p.lv), StatusWindowLocal::Arg(p.name), StatusWindowLocal::Arg::FromNumber(pp.rank)}, kHudPlainColour);
    m_texts[kMoney] = StatusWindowLocal::HudText(StatusWindowLocal::kTextIds[kMoney], {StatusWindowLocal::Arg::FromNumber(p.money)}, HudMoneyColour(p.money));
    // Runs over slots 2 to 5. CalcFighterParam comes before the reads because p is a reference
    // into the record and StatDelta is shared: both must belong to this player when the text and
    // its colour are made.
    for (std::size_t s = kAttack; s <= kSpeed; ++s) {
        CalcFighterParam(m_player);
        // For kMagic, slot 4, s - kAttack is 2 and kStatChange[2] is 3, which selects p.mgc below
        // and the matching StatDelta[3]. The slots list magic before speed, the changes list speed
        // before magic.
        const std::size_t change = StatusWindowLocal::kStatChange[s - kAttack];
        // Must stay in the order of StatDelta, since one index serves both.
        const int values[4] = {p.atk, p.def, p.spd, p.mgc};
        m_texts[s] =
            StatusWindowLocal::HudText(StatusWindowLocal::kTextIds[s], {StatusWindowLocal::Arg::FromNumber(values[change])}, HudStatColour(StatDelta[change]));
    }
    m_texts[kHpLabel] = StatusWindowLocal::HudText(StatusWindowLocal::kTextIds[kHpLabel], {}, kHudPlainColour);
    m_numbers[0] = StatusWindowLocal::HudNumber(p.hp);
    m_numbers[1] = StatusWindowLocal::HudNumber(p.max_hp);
    m_gauge = std::make_unique<QXFramework::HpMeter>(StatusWindowLocal::kGaugeX, StatusWindowLocal::kGaugeY, p, 0, false);
    // Set last among the contents; a value of -1 from the reset above means that no icon is drawn.
    m_icon = static_cast<int>(p.type);
    m_move->Open();
}

// Combines the type kept at opening with the wanted status and palette read from the record now,
// so the icon can change while the window stays open. Gives -1 before a valid opening or when the
// fighter's parameters are not found.
int StatusWindow::IconGlyph() const {
    if (m_icon < 0) return -1;
    const auto [pp, param] = GetFighterParams(m_player);
    if (!pp) return -1;
    return HudPlayerIcon(static_cast<unsigned>(m_icon), param->status[kHudWantedStatus] != 0,
                         pp->paletteIndex);
}

void StatusWindow::Draw() {
    if (m_move->GetState() == Window::WindowMove::StateClosed) return;
    const std::array<float, 2> offsets = m_move->GetOffsets();
    const float x = static_cast<float>(m_move->Position()[0]) + offsets[0];
    const float y = static_cast<float>(m_move->Position()[1]) + offsets[1];
    // The frame's rectangle holds the window's texts: while the window slides in from above the
    // screen, its texts stand off the screen with it.
    String::TextLayoutReport::Rect bounds{x - StatusWindowLocal::kFrameInset, y - StatusWindowLocal::kFrameInset, 0.0f, 0.0f};
    // Without a frame dictionary the bounds stay empty and no holder is made, but the texts,
    // numbers, gauge and icon are still drawn.
    if (const std::shared_ptr<QX2D::TXD> frame = GetFrameDictionary()) {
        frame->BeginDraw();
        float cellX = x - StatusWindowLocal::kFrameInset;
        // Stops at the dictionary's own part count too, so a file with fewer than four parts is
        // not read past its end.
        for (std::size_t cell = 0; cell < StatusWindowLocal::kFrameCells && cell < frame->parts.size(); ++cell) {
            Utility::CSprite::Draw(*frame, static_cast<std::uint32_t>(cell), cellX, y - StatusWindowLocal::kFrameInset, 1.0f,
                                   1.0f, 0xFFFFFFFFu);
            // The cells join edge to edge: after cells 300 and 200 wide, the third starts 500 to
            // the right of the first. The final cellX less bounds.x is thus the summed width,
            // while the height is that of the tallest cell.
            cellX += frame->parts[cell].width;
            bounds.height = std::max(bounds.height, static_cast<float>(frame->parts[cell].height));
        }
        bounds.width = cellX - bounds.x;
    }
    // Declared outside the condition so that it lives until Draw returns and covers everything
    // drawn below.
    std::optional<String::TextLayoutReport::Holder> holder;
    if (bounds.width > 0 && bounds.height > 0) holder.emplace("status window", bounds, Window::WindowMove::AtRest(m_move.get()));
    for (std::size_t i = 0; i < m_texts.size(); ++i)
        if (m_texts[i]) m_texts[i]->Draw(x + StatusWindowLocal::kTextX[i], y, 0, 0, -1, StatusWindowLocal::kTextWrap, {0.0f, 0.0f});
    for (std::size_t i = 0; i < m_numbers.size(); ++i)
        if (m_numbers[i]) m_numbers[i]->DrawChars(x + StatusWindowLocal::kNumberX[i], y + StatusWindowLocal::kNumberY, StatusWindowLocal::kNumberAlignment);
    if (m_gauge) m_gauge->Draw(x, y);
    if (const int glyph = IconGlyph(); glyph >= 0)
        QX2D::Mark::Current().Draw(glyph, x + StatusWindowLocal::kIconX, y + StatusWindowLocal::kIconY, 1.0f, 1.0f, 0, 0xFFFFFFFFu);
}

// Called by every constructor; a pointer already set is left alone, and one that is still null
// after a load is tried again at the next call.
void StatusWindow::LoadTextures() {
    std::lock_guard lock(StatusWindowLocal::s_textureMutex);
    if (!StatusWindowLocal::s_frame) {
        const std::kstring path = GameWork::ResourcePath("/Field/TXD/", "StatusWin.txd", false, true);
        StatusWindowLocal::s_frame = QX2D::TXD::Load(path.c_str(), true, true);
    }
    if (!StatusWindowLocal::s_gauge) {
        StatusWindowLocal::s_gauge = QX2D::TXD::Load("/Field/TXD/guarge.txd", true, true);
        // The gauge's texture is given to HpMeter as a class-wide setting, not to a single meter,
        // so this happens once per load.
        if (StatusWindowLocal::s_gauge) QXFramework::HpMeter::SetGaugeDictionary(StatusWindowLocal::s_gauge);
    }
}

void StatusWindow::ReleaseTextures() {
    std::lock_guard lock(StatusWindowLocal::s_textureMutex);
    StatusWindowLocal::s_frame.reset();
    // HpMeter's dictionary is cleared before this file gives up its own reference. The condition
    // leaves the setting alone when no gauge was loaded here.
    if (StatusWindowLocal::s_gauge) QXFramework::HpMeter::SetGaugeDictionary(nullptr);
    StatusWindowLocal::s_gauge.reset();
}

std::shared_ptr<QX2D::TXD> StatusWindow::GetFrameDictionary() {
    std::lock_guard lock(StatusWindowLocal::s_textureMutex);
    return StatusWindowLocal::s_frame;
}

} // namespace Game
