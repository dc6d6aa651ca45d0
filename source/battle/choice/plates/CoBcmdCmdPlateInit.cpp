/*
 * Prepares the second exchange in steps: one status window, then the other, then the plates and
 * the stat panel, and last the spin of the cards. The two windows are child coroutines, started in
 * separate steps with m_resume already pointing at the next one. InitCommandPlates leaves new root
 * plates at 180 degrees, so the spin speed can be given only after it. The spin itself happens
 * elsewhere; this routine just watches side 0's angle and finally sets both cards straight.
 */
#include "battle/choice/plates/CoBcmdCmdPlateInit.h"

#include "battle/choice/plates/CommandPlatePart.h"
#include "battle/choice/plates/CommandPlates.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/present/BattlePresentation.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/state/CoBsPlStatWd.h"
#include "foundation/text/GameText.h"
#include "framework/script/SoundPlayer.h"

#include <memory>

namespace Battle {

namespace CoBcmdCmdPlateInitLocal {

constexpr int kFirstStatusWindow = 1, kSecondStatusWindow = 2;
constexpr int kFirstWindowOpen = 0x8003, kSecondWindowOpen = 0x8004;
constexpr int kSePlates = 56;
constexpr float kSpinStep = -10.0f;
constexpr float kCardTurn = 180.0f;

// The status windows stand where the language of their text puts them.
bool IsEnglish() {
    const int language = StatusWindowLanguage();
    return language == 1 || language == 4;
}

// Snapping puts the angle at exactly 0, which removes what the last turn overshot. A side without
// a root plate is passed over.
void StopCards(bool snap) {
    for (int side = 0; side < 2; ++side)
        if (auto root = RootPlate(side)) {
            if (snap) root->rotation[1] = 0.0f;
            root->angularVelocity[1] = 0.0f;
        }
}

} // namespace CoBcmdCmdPlateInitLocal

bool CoBcmdCmdPlateInit::operator()(QXFramework::Behaviour::Ptr self) {
    auto battle = std::dynamic_pointer_cast<BattleBehaviour>(self);
    switch (m_resume) {
    case kStart:
        // The second exchange's plates stand under the command camera, taken at once.
        ApplyStandardCamera();
        cell = {13, 2};
        m_resume = kFirstWindow;
        self->GetCoroutines().Start(
            std::make_shared<CoBsPlStatWd>(GetSlot(0)->fighter, cell, CoBcmdCmdPlateInitLocal::kFirstStatusWindow, CoBcmdCmdPlateInitLocal::kFirstWindowOpen));
        return true;
    case kFirstWindow:
        // Column 6 serves languages 1 and 4, column 10 the others.
        cell = {CoBcmdCmdPlateInitLocal::IsEnglish() ? 6 : 10, 22};
        m_resume = kSecondWindow;
        self->GetCoroutines().Start(std::make_shared<CoBsPlStatWd>(GetSlot(1)->fighter, cell,
                                                                   CoBcmdCmdPlateInitLocal::kSecondStatusWindow, CoBcmdCmdPlateInitLocal::kSecondWindowOpen));
        return true;
    case kSecondWindow:
        ShowStatusMarks(*self);
        InitCommandPlates(battle.get());
        ShowStatPanel(self);
        QXFramework::PlaySE(CoBcmdCmdPlateInitLocal::kSePlates);
        // A negative speed takes the cards from 180 down towards 0.
        for (int side = 0; side < 2; ++side)
            if (auto root = RootPlate(side)) root->angularVelocity[1] = SpeedDivide(CoBcmdCmdPlateInitLocal::kSpinStep);
        frameCounter = 0;
        m_resume = kSpin;
        return true;
    case kSpin: {
        // The cards turn as Main draws them; a card that is not drawn is turned into place once the
        // spin would have ended.
        auto root = RootPlate(0);
        // Turns the negative speed into a positive step; without a root it is 0 and the wait below
        // ends at once.
        const float step = root ? -root->angularVelocity[1] : 0.0f;
        // The frame limit keeps an undrawn card, whose angle never falls, from holding the routine
        // forever. With a step of 10 the limit is 190, so counts 0 to 19 wait and count 20 (200)
        // ends the spin.
        if (root && root->rotation[1] > 0.0f && step > 0.0f &&
            float(frameCounter) * step <= CoBcmdCmdPlateInitLocal::kCardTurn + step) {
            ++frameCounter;
            return true;
        }
        CoBcmdCmdPlateInitLocal::StopCards(true);
        m_resume = kFinished;
        return false;
    }
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Battle
