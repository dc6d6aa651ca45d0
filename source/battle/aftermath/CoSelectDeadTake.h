// The defeat menu: the winner of a battle against a player takes items, field magic, money, a
// treasure, a village, equipment, discards the loser's pocket or renames the loser, or takes
// nothing. Options the loser cannot supply are greyed. A human chooses at the pad (online, the
// winner's pad drives every machine); a computer winner's choice is preset and steered through the
// same menu by virtual presses, and when a take it chose ends with nothing it backs out of the menu.
#pragma once

#include "framework/script/Behaviour.h"

#include <array>
#include <memory>

namespace Game {
class CoNameIn;
class CoNameTrick;
} // namespace Game

namespace Battle {

class CoSelectDeadTake : public QXFramework::Behaviour::Co {
public:
    static constexpr int kOptions = 8;

    CoSelectDeadTake(int winner, int loser);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    // Fills the greyed flags and the offered money, treasure and village (two random picks).
    void FillDisabled();
    // Starts the chosen option; false when it finished at once (next step set).
    bool StartOption(const QXFramework::Behaviour::Ptr& self);
    // Closes the status and menu windows without waiting (a take list comes up).
    static void CloseMenuWindows(QXFramework::Behaviour& b);
    // Reopens them; true when the caller waits for the menu window.
    static bool ReopenMenuWindows(QXFramework::Behaviour& b);
    // The option is carried out: the menu closes.
    bool Finish(const QXFramework::Behaviour::Ptr& self);

    int m_winner;
    int m_loser;
    std::array<int, kOptions> m_disabled{};
    int m_cursor = 0;
    bool m_finished = false;
    int m_result = 0;
    // A computer winner's first key wait has its preset; later ones back out.
    bool m_presetUsed = false;
    std::shared_ptr<Game::CoNameIn> m_nameIn;
    std::shared_ptr<Game::CoNameTrick> m_nameTrick;
};

} // namespace Battle
