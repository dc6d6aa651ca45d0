// What the defeat and surrender menus share: the key wait on the menu (a computer winner's preset
// steers the first one, later ones back out), the question before taking nothing, the notice on a
// greyed row, the money question, and the menu coming back after a take that ended with nothing.
// Each menu builds its own rows and carries out its own options.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"

#include <array>

namespace Game {
class GameBehaviour;
} // namespace Game

namespace Battle {

class CoTakeMenuBase : public QXFramework::Behaviour::Co {
public:
    static constexpr int kMostOptions = 8;

    // Resume points of the shared steps; a menu numbers its own steps from kOwnSteps on.
    enum Step : int {
        kMenu = 1,
        kKeyDone,
        kQuitAnswer,
        kBelongDone,
        kReopened,
        kMoneyAnswer,
        // Reached once the money moved; each menu settles the loser's side itself.
        kMoneyAdded,
        kStop,
        kEnd,
        kOwnSteps,
    };

protected:
    using HelpFunc = void (*)(QXFramework::Behaviour::Ptr);

    // What a shared step did: wait for the next pass, go on with the step now set, or end.
    enum class Went { kWait, kOn, kDone };

    CoTakeMenuBase(int winner, int loser, int options, HelpFunc help);

    // Runs the shared step the resume point names; any other point ends the menu.
    Went SharedStep(const QXFramework::Behaviour::Ptr& self, Game::GameBehaviour& game);
    // The menu is up and the preset made: the key wait comes next.
    void MenuReady();
    // The option is carried out: the menu closes, then the coroutine goes on at next.
    bool Finish(const QXFramework::Behaviour::Ptr& self, int next = kMenu);
    // A take list closed: the menu ends when it took something, else it comes back.
    bool TakeListClosed(const QXFramework::Behaviour::Ptr& self, bool taken);
    // The last yes/no question was answered yes.
    static bool AnsweredYes();
    // Closes the status and menu windows without waiting (a take list comes up).
    static void CloseMenuWindows(QXFramework::Behaviour& b);
    // Reopens them; true when the caller waits for the menu window.
    static bool ReopenMenuWindows(QXFramework::Behaviour& b);

    // Starts the option under the cursor; false when it finished at once (next step set).
    virtual bool StartOption(const QXFramework::Behaviour::Ptr& self) = 0;
    // The notice for a greyed row under the cursor.
    virtual TextID GreyedText() const;

    // The menu's window.
    static constexpr QXFramework::WinType kMenuWindow = 7;

    int m_winner;
    int m_loser;
    std::array<int, kMostOptions> m_disabled{};
    int m_cursor = 0;
    bool m_finished = false;
    // The menu window's cursor help.
    HelpFunc m_help;

private:
    bool KeyDone(const QXFramework::Behaviour::Ptr& self, Game::GameBehaviour& game);

    int m_options;
    // A computer winner's first key wait has its preset; later ones back out.
    bool m_presetUsed = false;
};

} // namespace Battle
