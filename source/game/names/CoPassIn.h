// The group password entry: the player types a password of 3 to 8 characters (full-width digits and
// capitals without Ｉ, Ｊ and Ｏ) on the character grid. It runs on this machine alone (no input
// synchronisation). The setup flows make it through Factory with the initial password, push it on
// their behaviour's stack and, once it has ended, read Result and, when that is positive, the
// password through GetPasswordAscii. The three strings outlive the screen until the flow that
// used them calls ClearPasswords once its group is made or joined.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/names/CharGridScreen.h"
#include "game/names/CharGridState.h"
#include "game/script/Maker.h"

#include <memory>
#include <string>

namespace Game {

class CoPassIn : public QXFramework::Behaviour::Co {
public:
    static constexpr int kMinChars = 3;
    static constexpr int kMaxChars = CharGridState::kMaxChars;
    static constexpr int kCursorObject = CharGridScreen::kCursorObject;
    // The grid's rows (one text each, ten cells, "　" an empty cell) and the grid text.
    static constexpr int kFirstRowText = 3919;
    static constexpr int kGridText = 3932;
    // Where the setup flows put the entry's caption window: under the grid, left of the typed
    // text's window and as high as it, so that it reads as the label of the typed password and
    // stays clear of the setup's step labels and markers down the screen's left edge.
    static constexpr int kCaptionX = 280, kCaptionY = 528, kCaptionWidth = 480, kCaptionHeight = 96;

    // Set by the factory.
    static std::string InitialPassword;
    // The text on the grid; the initial password when the screen starts.
    static std::string EditedPassword;
    // The initial password when the screen starts, the edited text once Done accepts it.
    static std::string AcceptedPassword;
    // Written when the screen ends: 1 a password other than the initial one was accepted; 0 the
    // initial one was accepted again, or the entry was left with no password at all; -1 the entry
    // was left while the initial password stands.
    static int Result;
    static CharGridState Grid;

    // The factory: stores the initial password and makes the screen (replaceable by a test).
    static Maker<std::shared_ptr<CoPassIn>(const std::string& initial)> Factory;

    explicit CoPassIn(std::string initial);
    ~CoPassIn() override;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The accepted password in ASCII: full-width digits become '0'-'9', full-width capitals 'A'-'Z',
    // any other character is dropped.
    static std::string GetPasswordAscii();
    // Done: -1 (with sound 60) when the edited text has fewer than 3 or more than 8 characters;
    // otherwise the edited text becomes the accepted password, and 0 when it equals the initial
    // password byte for byte, else 1.
    static int CheckPassword();
    // Empties the three password strings.
    static void ClearPasswords();
    // The character of a grid cell (empty for the menu column, "　" for an empty cell).
    static std::string CellChar(int row, int column);

    // True while the entry waits for the next frame, whose step reads the pad.
    bool ReadsPadNext() const;

private:
    enum Resume : int;
    bool Step(const QXFramework::Behaviour::Ptr& self);
    bool Decide(const QXFramework::Behaviour::Ptr& self);
    bool Backspace(const QXFramework::Behaviour::Ptr& self);
    // Clears the grid window and writes the menu (Done usable from three characters on) and the grid.
    void RewriteGrid(QXFramework::Behaviour& self);
    bool RewriteText(const QXFramework::Behaviour::Ptr& self, bool waitForTyping);
    bool End(const QXFramework::Behaviour::Ptr& self, int exitCode);

    int m_wait = 0;
    int m_exitCode = 0;
    CharGridScreen m_screen;
};

} // namespace Game
