// The hand at a game peer's keyboard while the title and the online setup run: a list of phases,
// each "while the program stands at this screen, press this until that holds", chosen by the
// coroutines on the setup behaviour's stack. The owner opens an open group with its composition;
// a member searches and joins the first group it finds. Every machine's human answers the setup's
// questions yes (the help question no), reads every message and takes the first choices offered.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace GamePeer {

class SetupHand {
public:
    // owner: this machine opens the group; humans: the group's humans (2 or 3, one a machine);
    // password: the group is behind a password (ＡＡＡ), which the owner sets and the members type.
    SetupHand(bool owner, int humans, bool password = false);
    // The phases refer to the hand.
    SetupHand(const SetupHand&) = delete;
    SetupHand& operator=(const SetupHand&) = delete;

    // The buttons of this frame: a press every other frame while its screen waits, and between the
    // phases the messages read and the questions answered.
    std::uint32_t Buttons();
    bool Done() const { return m_next >= m_phases.size(); }
    // The phase that has not ended, for a failure report.
    std::string Waiting() const;

private:
    struct Phase {
        std::string what;
        std::function<bool()> when;
        std::function<std::uint32_t()> press;
        std::function<bool()> until;
    };
    std::vector<Phase> Phases();
    static Phase PasswordPhase();

    bool m_owner;
    int m_humans;
    bool m_password;
    std::vector<Phase> m_phases;
    std::size_t m_next = 0;
    int m_frame = 0;
    int m_between = 0;
    bool m_fileScreenSeen = false;
    // The order screen, the first of the screens the machines run in step, has been seen.
    bool m_inStep = false;
};

// The setup's coroutines from the top of the setup behaviour's stack down, by type name; "no setup"
// when the title runs none.
std::string SetupStack();
// The screen the setup's flow stands at (the coroutine the flow pushed), without its namespaces;
// empty when the title runs no flow.
std::string SetupScreen();
// A type's name as the program spells it ("Title::TitleGo::MgrWait").
std::string SetupTypeName(const std::type_info& type);

} // namespace GamePeer
