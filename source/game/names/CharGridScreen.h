// What the character grid entries (the name and password entries) draw alike: the grid sprite file,
// the grid window (slot 2) and the text window (slot 3), the grid cursor sprite and the text cursor
// item. Each screen keeps one and calls it from its own steps; the rules of the grid itself are in
// CharGridState.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/names/CharGridState.h"

#include <cstddef>
#include <memory>
#include <string>

namespace Game {

class CharGridScreen {
public:
    static constexpr int kCursorObject = 350;
    static constexpr int kGridWindow = 2;
    static constexpr int kTextWindow = 3;

    // Loads the grid sprite file, creates the two windows and takes the grid cursor's position as
    // the one drawn.
    void Open(QXFramework::Behaviour& self, const CharGridState& grid);
    // Writes the typed text into the text window at the message speed; true while it types.
    bool WriteText(QXFramework::Behaviour& self, const std::string& text);
    // Empties the text window and writes the text again.
    bool RewriteText(QXFramework::Behaviour& self, const std::string& text);
    // (Re)creates the grid cursor sprite where the grid's cursor stands.
    void ShowGridCursor(QXFramework::Behaviour& self, const CharGridState& grid);
    // Takes the grid cursor's position as drawn and shows the cursor there.
    void Redraw(QXFramework::Behaviour& self, const CharGridState& grid);
    // After a move: when the cursor stands elsewhere than drawn, plays the move sound and redraws
    // it. True when it moved.
    bool FollowMove(QXFramework::Behaviour& self, const CharGridState& grid);
    // Adds the text cursor item at the text cursor, or moves the one there is.
    void AddTextCursor(QXFramework::Behaviour& self, const CharGridState& grid);
    void MoveTextCursor(const CharGridState& grid);
    // The first step of the end: the grid cursor goes.
    void HideGridCursor(QXFramework::Behaviour& self);
    // The last step of the end, after both windows were closed: the window slots are emptied and
    // the grid sprite file is erased.
    void Release(QXFramework::Behaviour& self);

private:
    int m_drawnColumn = 2;
    int m_drawnRow = 0;
    std::size_t m_spriteIndex = 0;
    std::shared_ptr<QXFramework::Behaviour::WinObj> m_textCursor;
};

} // namespace Game
