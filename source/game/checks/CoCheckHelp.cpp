/*
 * Decides whether one of two lessons is due, starts it as a coroutine on the behaviour and records
 * it as done when resumed. The introduction is tested first, and control then falls into the
 * tour's tests in the same call. m_resume is moved on before a lesson starts, which is how the
 * next call knows that the lesson has ended. The done bit goes to the whole player list, so
 * whichever player acts next answers for all. The helpers at the end serve the lesson coroutines.
 */
#include "game/checks/CoCheckHelp.h"

#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "game/mode/GameFlags.h"
#include "game/script/GameBehaviour.h"

#include <algorithm>

namespace Game {

namespace CoCheckHelpLocal {

constexpr int kCastleMap = 6;
constexpr int kFirstDungeon = 4;
constexpr int kGuideFace = 10;

enum Step { kIntroductionShown = 1, kTourShown };

bool HelpModeOn() {
    return GameWork::EstInstance().m_help == GameWork::Est::On;
}

bool AnyHuman(int players) {
    for (int n = 0; n < players && n < GameWork::GetPlayerCount(); ++n)
        if (GameWork::GetPlayerParam(n).com == 0) return true;
    return false;
}

} // namespace CoCheckHelpLocal

CoCheckHelp::CoCheckHelp(int skip, GameWork::Param* fighter, GameWork::PlayerParam* player, int players)
    : m_skip(skip), m_param(fighter), m_player(player), m_players(players) {}

void CoCheckHelp::MarkAll(unsigned bit) {
    for (int n = 0; n < GameWork::GetPlayerCount(); ++n)
        GameWork::GetPlayerParam(n).flg |= bit;
}

bool CoCheckHelp::Finish() {
    m_resume = kFinished;
    return false;
}

bool CoCheckHelp::operator()(QXFramework::Behaviour::Ptr self) {
    if (!m_player || !m_param) return Finish();
    switch (m_resume) {
    case kStart:
        if (m_skip == 0 && (m_player->flg & kIntroductionDone) == 0 &&
            LoadedMapId == CoCheckHelpLocal::kCastleMap) {
            // The introduction waits for a human player's turn.
            if (m_player->com != 0) return Finish();
            m_resume = CoCheckHelpLocal::kIntroductionShown;
            if (CoCheckHelpLocal::HelpModeOn()) {
                self->GetCoroutines().Start(GameBehaviour::MakeCo<CoHelp0>());
                return true;
            }
        }
        [[fallthrough]];
    case CoCheckHelpLocal::kIntroductionShown:
        // m_resume tells a shown or switched-off introduction from one that was not due: in the
        // last case it is still kStart here and no bit is set.
        if (m_resume == CoCheckHelpLocal::kIntroductionShown) MarkAll(kIntroductionDone);
        // The castle map is 6, at or above kFirstDungeon (4), so the check ends here after an
        // introduction and the tour waits for a map numbered below 4.
        if (m_skip != 0 || (m_player->flg & kTourDone) != 0 || LoadedMapId >= CoCheckHelpLocal::kFirstDungeon)
            return Finish();
        if (!CoCheckHelpLocal::AnyHuman(m_players)) {
            MarkAll(kTourDone);
            return Finish();
        }
        // A computer player's turn leaves the bit clear, so the tour stays due for a later human
        // turn.
        if (m_player->com != 0) return Finish();
        m_resume = CoCheckHelpLocal::kTourShown;
        if (CoCheckHelpLocal::HelpModeOn()) {
            self->GetCoroutines().Start(GameBehaviour::MakeCo<CoHelp1>());
            return true;
        }
        [[fallthrough]];
    default:
        MarkAll(kTourDone);
        return Finish();
    }
}

// ---- What the lessons share ----

bool CoCheckHelp::Lesson::Say(GameBehaviour& game, TextID text, int flags, int look) {
    return game.MessageFace(text, flags, CoCheckHelpLocal::kGuideFace, look);
}

void CoCheckHelp::Lesson::MakeMarker(GameBehaviour& game) {
    game.CreateSpriteObjectAt(kMarker, 0, 1, 0, 0, 19);
}

void CoCheckHelp::Lesson::ShowMarker(GameBehaviour& game, bool shown) {
    if (auto marker = game.GetObject(kMarker)) marker->SetVisible(shown ? 1 : 0);
}

bool CoCheckHelp::Lesson::ScrollHome(GameBehaviour& game) {
    const GameWork::Param& p = GameWork::GetPlayerParam(GameWork::World().currentPlayer).p;
    game.ScrollBGToSquare(int(p.cx), int(p.cy));
    return true;
}

} // namespace Game
