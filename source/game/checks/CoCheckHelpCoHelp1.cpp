/*
 * Leads the view over nine places of the board, hiding the marker during each scroll and saying a
 * line at each stop, then scrolls back to the acting player. A place takes two steps: one scrolls
 * and yields, the next shows the marker and speaks. m_row holds the place across those yields, and
 * the marker object lives from the second line until the last place is done.
 */
#include "game/checks/CoCheckHelp.h"

#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"

#include <array>

namespace Game {

namespace CoCheckHelpCoHelp1Local {

struct Place {
    int column, row; // -1: the square of the area boss (fighter 58)
    TextID text;
};
// The places of the tour: Weapon Shop, Item Shop, Magic Shop, Inn, a Village (where the area's boss
// waits), Bank, Mystery Space, Casino, Cave.
constexpr std::array<Place, 9> kPlaces{{{57, 74, 2986},
                                        {74, 60, 2987},
                                        {53, 56, 2988},
                                        {57, 63, 2989},
                                        {-1, -1, 2990},
                                        {67, 53, 2991},
                                        {46, 74, 2992},
                                        {74, 56, 2993},
                                        {47, 53, 2994}}};
constexpr int kBossFighter = 58;

enum Step { kWelcome = 1, kCastle, kScrolled, kShown, kFarewell, kHome };

} // namespace CoCheckHelpCoHelp1Local

bool CoCheckHelp::CoHelp1::operator()(QXFramework::Behaviour::Ptr self) {
    auto* board = dynamic_cast<GameBehaviour*>(self.get());
    if (!board) {
        m_resume = kFinished;
        return false;
    }
    GameBehaviour& game = *board;
    for (;;) {
        switch (m_resume) {
        case kStart:
            m_resume = CoCheckHelpCoHelp1Local::kWelcome;
            return Say(game, 2984, 1);
        case CoCheckHelpCoHelp1Local::kWelcome:
            MakeMarker(game);
            m_row = 0;
            m_resume = CoCheckHelpCoHelp1Local::kCastle;
            return Say(game, 2985);
        case CoCheckHelpCoHelp1Local::kCastle:
        case CoCheckHelpCoHelp1Local::kShown:
            // Arriving from kCastle the row is still 0; arriving from kShown the line for m_row
            // has been said, so it moves on. After the ninth place, row 8, it becomes 9 and the
            // marker is removed.
            if (m_resume == CoCheckHelpCoHelp1Local::kShown) ++m_row;
            if (m_row >= CoCheckHelpCoHelp1Local::kPlaces.size()) {
                game.RemoveObject(kMarker);
                m_resume = CoCheckHelpCoHelp1Local::kFarewell;
                return Say(game, 2995, 2);
            }
            ShowMarker(game, false);
            // The boss's square is read from its record when the scroll starts, so the view goes
            // to where it stands now rather than to a fixed square.
            if (CoCheckHelpCoHelp1Local::kPlaces[m_row].column < 0) {
                const GameWork::Param& boss = FighterParam(CoCheckHelpCoHelp1Local::kBossFighter);
                game.ScrollBGToSquare(int(boss.cx), int(boss.cy));
            } else {
                game.ScrollBGToSquare(CoCheckHelpCoHelp1Local::kPlaces[m_row].column,
                                      CoCheckHelpCoHelp1Local::kPlaces[m_row].row);
            }
            m_resume = CoCheckHelpCoHelp1Local::kScrolled;
            // The yield lets the scroll run before the marker is shown again.
            return true;
        case CoCheckHelpCoHelp1Local::kScrolled:
            ShowMarker(game, true);
            m_resume = CoCheckHelpCoHelp1Local::kShown;
            return Say(game, CoCheckHelpCoHelp1Local::kPlaces[m_row].text);
        case CoCheckHelpCoHelp1Local::kFarewell:
            m_resume = CoCheckHelpCoHelp1Local::kHome;
            return ScrollHome(game);
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game
