// The name entry: a player types a name of up to eight characters on the character grid, or in
// games that are not online opens the text-input dialog with the keyboard's Enter key; a computer
// player types a joke name by itself, moving the grid cursor step by step as a player would.
// Made by Game::GameBehaviour::NameIn; the caller yields until it ends and then reads Result and
// ResultName, which outlive the screen.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/names/CharGridScreen.h"
#include "game/names/CharGridState.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace Game {

class CoNameIn : public QXFramework::Behaviour::Co {
public:
    static constexpr int kMaxChars = CharGridState::kMaxChars;
    static constexpr int kCursorObject = CharGridScreen::kCursorObject;
    // Draws of the automatic name before the last one is kept even when it is the current name.
    static constexpr int kAutoNameTries = 100;

    static std::string InitialName;
    static std::string EditedName;
    static std::string ResultName;
    // 1: a changed name was accepted (it is in ResultName); 0: the name stays as it was.
    static int Result;
    // The characters a dialog-typed name may keep, by language.
    static std::string AllowedChars;
    static std::string AutoName;
    // The virtual buttons of automatic entry for the next step.
    static std::uint32_t AutoButtons;
    // Set on the window thread by the Enter callback, read on the game thread.
    static std::atomic<bool> EnterPressed;
    static std::u16string DialogText;
    static bool DialogAccepted;
    static CharGridState Grid;

    // The maker's form: the initial name and the automatic-entry interval in frames.
    CoNameIn(std::string initial, int interval);
    ~CoNameIn() override;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    static std::u16string NameToWide();
    // 0 when the edited name equals the initial name byte for byte, else 1.
    static int IsNameChanged();
    // Done: -1 refused (only spaces), 0 unchanged, 1 a new name in ResultName.
    static int CheckName();
    // The window's key-down handler sets EnterPressed (true for Enter, false for any other key).
    static void InstallEnterCallback();
    // The buttons automatic entry presses next (AutoButtons).
    static void AutoStep();
    // The character sets of a language: the row TextIDs of a page and its grid text.
    static int PageCount();
    static int RowTextId(int page, int row);
    static int GridTextId(int page);
    // The character of a cell on a page (empty for the menu column).
    static std::string CellChar(int page, int row, int column);

    int Interval() const { return m_interval; }

private:
    enum Resume : int;
    bool Step(const QXFramework::Behaviour::Ptr& self);
    bool Decide(const QXFramework::Behaviour::Ptr& self);
    bool ShowPage(const QXFramework::Behaviour::Ptr& self);
    bool RewriteText(const QXFramework::Behaviour::Ptr& self, bool waitForTyping);
    bool Backspace(const QXFramework::Behaviour::Ptr& self);
    void PickAutoName();
    bool RunDialog(const QXFramework::Behaviour::Ptr& self);
    bool End(const QXFramework::Behaviour::Ptr& self, int exitCode);

    int m_interval;
    int m_wait = 0;
    int m_exitCode = 0;
    int m_afterWait = 0;
    bool m_enterInstalled = false;
    CharGridScreen m_screen;
};

} // namespace Game
