/*
 * Draws the grid cursor, the typed text and the text cursor of a character entry from a
 * CharGridState that the caller changes. Open comes first, since it records the sprite file's
 * index and the drawn cell; after a grid move, FollowMove compares that cell with the state and
 * redraws only on a difference. Rewriting the text drops the text cursor item, so AddTextCursor
 * has to follow before the cursor can be moved again.
 */
#include "game/names/CharGridScreen.h"

#include "foundation/core/GameGlobals.h"
#include "foundation/text/GameText.h"
#include "foundation/text/ResourcePath.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"

namespace Game {

namespace CharGridScreenLocal {

constexpr int kMoveSE = 56;
constexpr TextID kTextFormat = 3882;
constexpr std::uint32_t kCursorFlags = 16;

} // namespace CharGridScreenLocal

void CharGridScreen::Open(QXFramework::Behaviour& self, const CharGridState& grid) {
    m_drawnColumn = grid.column;
    m_drawnRow = grid.row;
    m_textCursor.reset();
    self.LoadSpriteAnimes({GameWork::ResourcePath("/Title/", "nameinpi_00.spranm", false, false)});
    // The file just loaded is the last in the behaviour's list.
    m_spriteIndex = self.SpriteAnimeCount() - 1;
    self.WindowCreate(kGridWindow, 280, 48, 720, 480, 0);
    self.WindowCreate(kTextWindow, 760, 528, 240, 96, 0);
}

bool CharGridScreen::WriteText(QXFramework::Behaviour& self, const std::string& text) {
    return self.WindowTextOut(kTextWindow, GetText(CharGridScreenLocal::kTextFormat), {QXFramework::String_Arg(text)},
                              QXFramework::Behaviour::GetMessageSpeed(), 0, 0, 0.0f, 0.0f);
}

bool CharGridScreen::RewriteText(QXFramework::Behaviour& self, const std::string& text) {
    self.WindowClear(kTextWindow);
    m_textCursor.reset();
    return WriteText(self, text);
}

void CharGridScreen::ShowGridCursor(QXFramework::Behaviour& self, const CharGridState& grid) {
    const bool japanese = ::CurrentLanguage == 0;
    // Neighbouring cells are 16 apart, but the middle gap makes it 24: column 10 gives x 12 and
    // column 13 gives 36. Row 8 gives y 40.
    int sequence = 0, x = 8 * grid.column - 68;
    if (grid.OnSetItem()) {
        sequence = japanese ? 2 : 1;
        x = japanese ? -88 : -92;
    } else if (!grid.OnCharacterCell()) {
        // Back and Done take whichever of sequences 1 and 2 the set items leave free in the same
        // language.
        sequence = japanese ? 1 : 2;
        x = japanese ? -84 : -81;
    }
    self.CreateSpriteObjectAt(kCursorObject, static_cast<int>(m_spriteIndex), sequence, x, 16 * grid.row - 88,
                              CharGridScreenLocal::kCursorFlags);
}

void CharGridScreen::Redraw(QXFramework::Behaviour& self, const CharGridState& grid) {
    m_drawnColumn = grid.column;
    m_drawnRow = grid.row;
    ShowGridCursor(self, grid);
}

bool CharGridScreen::FollowMove(QXFramework::Behaviour& self, const CharGridState& grid) {
    if (grid.column == m_drawnColumn && grid.row == m_drawnRow) return false;
    QXFramework::PlaySE(CharGridScreenLocal::kMoveSE);
    Redraw(self, grid);
    return true;
}

void CharGridScreen::AddTextCursor(QXFramework::Behaviour& self, const CharGridState& grid) {
    // Each character takes 24 of width, so position 7, the last, stands at 168 in the 240-wide
    // window.
    m_textCursor = self.WindowAddObjectItemEx(kTextWindow, 24 * grid.textCursor, 48, 48, 48, 0, 0, 30, 2);
}

void CharGridScreen::MoveTextCursor(const CharGridState& grid) {
    QXFramework::Behaviour::WinObj::SetPosition(m_textCursor, 24 * grid.textCursor, 48);
}

void CharGridScreen::HideGridCursor(QXFramework::Behaviour& self) {
    self.RemoveObject(kCursorObject);
}

void CharGridScreen::Release(QXFramework::Behaviour& self) {
    m_textCursor.reset();
    QXFramework::Main::ClearWindow(kTextWindow);
    QXFramework::Main::ClearWindow(kGridWindow);
    // Erases the last sprite file, which is the grid's own only if no other file loaded after Open
    // is still in the list.
    if (self.SpriteAnimeCount() > 0) self.EraseSpriteAnime(self.SpriteAnimeCount() - 1);
}

} // namespace Game
