/*
 * Runs the view's trip to the area's goal and back as a step machine on m_resume. Each step stores
 * its successor before it starts a scroll, fade or message, then returns true to wait or continues
 * within the same call. A trip over the board scrolls both ways, while any other trip fades out,
 * loads the map, rebuilds the sprites and fades in. Both kinds meet at kAtGoal for the message and
 * part again at kBack.
 */
#include "game/menu/CoPurpose.h"

#include "foundation/records/WorldRecord.h"
#include "game/menu/MenuSteps.h"
#include "game/mode/GameFlags.h"
#include "game/script/GameBehaviour.h"
#include "game/turn/CoStartTurn.h"

namespace Game {

namespace CoPurposeLocal {

// Maps with a number below this one are treated as the board; from 4 on, the map's name is shown
// too.
constexpr int kFirstDungeon = 4;
constexpr int kNameSlot = 1;
constexpr int kFadeFrames = 32;

// kEnd has no case of its own: it falls to the default branch, which finishes the coroutine.
enum Step {
    kToGoalMap = 1,
    kGoalSprites,
    kAtGoal,
    kNameTyped,
    kMessage,
    kMessageShown,
    kBack,
    kHomeMap,
    kHomeSprites,
    kEnd,
};

} // namespace CoPurposeLocal

// m_param is found through m_acting, so m_acting must stay declared before it in the class.
CoPurpose::CoPurpose()
    : m_acting(GameWork::World().currentPlayer), m_param(&GameWork::GetPlayerParam(m_acting).p) {}

// Both ends must be on the board for a scroll: player on map 2 and goal on map 1 scrolls, goal on
// map 5 fades.
bool CoPurpose::OnBoard() const {
    return m_param->map < CoPurposeLocal::kFirstDungeon && m_goal.map < CoPurposeLocal::kFirstDungeon;
}

bool CoPurpose::operator()(QXFramework::Behaviour::Ptr self) {
    auto* board = dynamic_cast<GameBehaviour*>(self.get());
    // Scrolling, maps and messages need a GameBehaviour; on any other behaviour the command ends
    // at once.
    if (!board) {
        m_resume = kFinished;
        return false;
    }
    GameBehaviour& game = *board;
    for (;;) {
        switch (m_resume) {
        case kStart: {
            const AreaGoalChoice choice = ChooseAreaGoal(m_acting, LoadedMapId);
            // Without a goal the view stays where it is, so the general text is followed directly
            // by the end.
            if (!choice.goal) {
                m_resume = CoPurposeLocal::kEnd;
                return game.MessageWait(choice.generalText, 0);
            }
            m_goal = *choice.goal;
            m_namePlayer = choice.namePlayer;
            if (OnBoard()) {
                game.ScrollBGToSquare(m_goal.x, m_goal.y);
                m_resume = CoPurposeLocal::kAtGoal;
                return true;
            }
            m_resume = CoPurposeLocal::kToGoalMap;
            if (game.FadeOut(CoPurposeLocal::kFadeFrames)) return true;
            continue;
        }
        case CoPurposeLocal::kToGoalMap:
            // The map is loaded before the view is placed and the marks and sprites are rebuilt,
            // all while the screen is faded out. The fade-in waits for the next step.
            game.ReadMap(m_goal.map);
            game.SetMapPosition(m_goal.x, m_goal.y);
            GameBehaviour::UpdateBattleMarks(m_acting);
            m_resume = CoPurposeLocal::kGoalSprites;
            return game.StartCo(MenuSteps::initSprite());
        case CoPurposeLocal::kGoalSprites:
            game.FadeIn(CoPurposeLocal::kFadeFrames);
            m_resume = CoPurposeLocal::kAtGoal;
            return true;
        case CoPurposeLocal::kAtGoal:
            m_resume = CoPurposeLocal::kMessage;
            if (m_goal.map < CoPurposeLocal::kFirstDungeon) continue;
            m_resume = CoPurposeLocal::kNameTyped;
            if (CoStartTurn::TypeMapName(game, CoPurposeLocal::kNameSlot, m_goal.map)) return true;
            continue;
        case CoPurposeLocal::kNameTyped:
            m_resume = CoPurposeLocal::kMessage;
            if (game.WindowEnable(CoPurposeLocal::kNameSlot, 1)) return true;
            continue;
        case CoPurposeLocal::kMessage: {
            // A player index outside the game falls back to the acting player: with three players,
            // 3 or -1 does so.
            const int name =
                m_namePlayer >= 0 && m_namePlayer < GameWork::GetPlayerCount() ? m_namePlayer : m_acting;
            m_resume = CoPurposeLocal::kMessageShown;
            return game.MessageWait(m_goal.text, 0,
                                    {QXFramework::String_Arg(GameWork::GetPlayerParam(name).p.name)});
        }
        case CoPurposeLocal::kMessageShown:
            m_resume = CoPurposeLocal::kBack;
            // The name window was opened only for maps from 4 on, so it is closed under the same
            // condition.
            if (m_goal.map >= CoPurposeLocal::kFirstDungeon &&
                game.WindowDisable(CoPurposeLocal::kNameSlot, 0x4001))
                return true;
            continue;
        case CoPurposeLocal::kBack:
            if (OnBoard()) {
                game.ScrollBGToSquare(int(m_param->cx), int(m_param->cy));
                m_resume = CoPurposeLocal::kEnd;
                return true;
            }
            m_resume = CoPurposeLocal::kHomeMap;
            if (game.FadeOut(CoPurposeLocal::kFadeFrames)) return true;
            continue;
        case CoPurposeLocal::kHomeMap:
            // The return reads map and square from the player's record, in the same order of steps
            // as the way out.
            game.ReadMap(m_param->map);
            game.SetMapPosition(int(m_param->cx), int(m_param->cy));
            GameBehaviour::UpdateBattleMarks(m_acting);
            m_resume = CoPurposeLocal::kHomeSprites;
            return game.StartCo(MenuSteps::initSprite());
        case CoPurposeLocal::kHomeSprites:
            game.FadeIn(CoPurposeLocal::kFadeFrames);
            m_resume = CoPurposeLocal::kEnd;
            return true;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game
