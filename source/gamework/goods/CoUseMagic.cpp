/*
 * Runs the chosen spell's effect and then settles its after-effects in resumable steps. The effect
 * reports through UseSteps::MagicEffectResult; a cancel, a battle or a spell without after-effects
 * finishes at once, while the others go through Summon, Overrun or a fresh look at the battle
 * marks. Those leave an outcome in m_outcome and, where there is something to tell, a message in
 * m_text, which is shown only after the board sprites have been rebuilt. The view then scrolls
 * back to the caster and Finish hands the outcome to the turn.
 */
#include "gamework/goods/CoUseMagic.h"

#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "game/fight/EncounterMonster.h"
#include "game/map/VillageMonsters.h"
#include "game/menu/MenuSteps.h"
#include "game/menu/MenuWords.h"
#include "game/rules/Fighters.h"
#include "game/rules/VillageTexts.h"
#include "game/script/GameBehaviour.h"
#include "game/turn/TurnSteps.h"
#include "gamework/goods/UseSteps.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/Goods.h"

#include <algorithm>

namespace GameWork {

namespace CoUseMagicLocal {

enum Step {
    kStart = QXFramework::Behaviour::Co::kStart,
    kCast,
    kSprites,
    kShown,
    kRead,
    kScrolledBack,
};

// The outcomes: back to the list with the spell kept, used, used and the turn ends in a battle.
constexpr int kCancelled = 0;
constexpr int kUsed = 1;
constexpr int kBattle = 3;

// A player of this character type is not touched by Assault.
constexpr unsigned kUntouchableType = 8;
// The enemy record of the monster summoned onto player n is kSummonedEnemy + n.
constexpr int kSummonedEnemy = 55;

constexpr TextID kOverrunVillageText = 2405;  // "<village> <class> was overrun by monsters!"
constexpr TextID kOverrunContinentText = 2406; // "<continent> has been overrun by monsters!"
constexpr TextID kAppearedText = 2407;         // "<monster> has appeared!"
constexpr TextID kNoEffectText = 2408;         // "No effect on <player>!"
constexpr TextID kFirstContinentName = 817;

// The range checks come before the record is read, so an enemy caster such as number 5 gives false
// and never turns the outcome into kBattle.
bool InBattle(int caster) {
    return caster >= 0 && caster < 4 && caster < GetPlayerCount() && GetPlayerParam(caster).battle != 0;
}

// The continent the caster stands on (players only; 0 for anyone else).
int CasterContinent(int caster) {
    return caster >= 0 && caster < 4 && caster < GetPlayerCount() ? GetPlayerParam(caster).ct : 0;
}

} // namespace CoUseMagicLocal

// Both places the outcome is read from are set together, and kFinished is stored so that the state
// machine has ended when false is returned.
bool CoUseMagic::Finish(int outcome) {
    Goods::GetInstance().SetMagicUseState(outcome);
    Game::GoodsUseState = outcome;
    m_resume = kFinished;
    return false;
}

// Stops at the first player found on the target square and the caster's map. If there is none,
// m_text stays 0, which the caller takes as nothing to show; m_outcome is not changed here in any
// case.
void CoUseMagic::Summon(QXFramework::Behaviour& behaviour) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(&behaviour);
    const UseSteps::MagicSquare target = UseSteps::MagicTarget;
    const Param& caster = Game::FighterParam(m_caster);
    for (int n = 0; n < GetPlayerCount(); ++n) {
        PlayerParam& player = GetPlayerParam(n);
        // Squares are compared together with the map, since the same coordinates can occur on
        // another map.
        if (int(player.p.cx) != target.cx || int(player.p.cy) != target.cy || player.p.map != caster.map) continue;
        m_name = player.p.name;
        // Set ahead of the checks, so that both early returns below leave the "no effect" message
        // with this player's name.
        m_text = CoUseMagicLocal::kNoEffectText;
        if (player.p.type == CoUseMagicLocal::kUntouchableType) return;
        // Brought up to date before the monster is chosen for the square this player stands on.
        if (game) game->UpdateSquareKindUnder(n);
        const int monster = Game::ChooseEncounterMonster(player.p, player);
        // A square without an encounter row summons nothing.
        if (monster < 0) return;
        // Each player has an enemy record of its own: a summon onto player 2 fills record 57.
        EnemyParam& summoned = GetEnemy(CoUseMagicLocal::kSummonedEnemy + n);
        const int position[2] = {int(player.p.cx), int(player.p.cy)};
        EnemyParam::InitFromMonster(monster, &summoned, int(player.p.map), position);
        Game::MenuSteps::updateBattleMarks(m_caster);
        // From here the message names the monster instead of the player stored above.
        m_name = summoned.p.name;
        m_text = CoUseMagicLocal::kAppearedText;
        return;
    }
}

// Refills the villages and checks after each one whether it has drawn the caster into a battle.
// The callback may run several times; once m_outcome is kBattle, a later village does not set it
// back.
void CoUseMagic::Overrun() {
    const Param& caster = Game::FighterParam(m_caster);
    const Game::RespawnedVillage last = Game::RespawnVillageMonsters([this, &caster](int village) {
        Game::MenuSteps::updateBattleMarks(-1);
        const VILLAGE& record = World().villages[village];
        // The battle flag is read between the two mark updates, and it counts only when this
        // village lies on the caster's own square.
        if (CoUseMagicLocal::InBattle(m_caster) && record.cx == caster.cx && record.cy == caster.cy) m_outcome = CoUseMagicLocal::kBattle;
        Game::MenuSteps::updateBattleMarks(m_caster);
    });
    m_village = last.village;
    // Army Attack names the continent and needs no village, so its message is set even when
    // m_village is negative.
    if (m_magic == kArmyAttack) m_text = CoUseMagicLocal::kOverrunContinentText;
    // Without a newly held village there is no village to name.
    else if (m_village >= 0) m_text = CoUseMagicLocal::kOverrunVillageText;
}

bool CoUseMagic::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return Finish(CoUseMagicLocal::kCancelled);
    Game::GameBehaviour& b = *game;
    for (;;) {
        switch (m_resume) {
        case kStart:
            m_caster = World().currentPlayer;
            // Reset before the effect starts: a spell that ends without writing a result is then
            // cancelled instead of inheriting the result of the previous cast.
            UseSteps::MagicEffectResult = CoUseMagicLocal::kCancelled;
            m_resume = CoUseMagicLocal::kCast;
            if (b.StartCo(UseSteps::effectMagic(m_magic))) return true;
            continue;
        case CoUseMagicLocal::kCast: {
            const int result = UseSteps::MagicEffectResult;
            // A landing shake may still be running; without the magic draw hook nobody would end it.
            Magic::GetInstance().EndShake(b);
            b.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), self);
            // Neither outcome has after-effects to settle here, so both skip the sprite rebuild
            // and the message.
            if (result == CoUseMagicLocal::kCancelled || result == CoUseMagicLocal::kBattle) return Finish(result);
            m_outcome = CoUseMagicLocal::kUsed;
            if (m_magic == kAssault) {
                Summon(b);
                // Nobody on the chosen square: nothing to show.
                if (m_text == 0) return Finish(m_outcome);
            } else if (m_magic == kLocalAssault || m_magic == kArmyAttack) {
                Overrun();
            } else if (m_magic == kCmere || m_magic == kTelekinesis) {
                // These two spells have no message; all that is left to find out is whether the
                // caster is now in a battle, read between the two updates as in Overrun.
                Game::MenuSteps::updateBattleMarks(-1);
                if (CoUseMagicLocal::InBattle(m_caster)) m_outcome = CoUseMagicLocal::kBattle;
                Game::MenuSteps::updateBattleMarks(m_caster);
            } else {
                return Finish(CoUseMagicLocal::kUsed);
            }
            // The rebuild comes before the message, so that a summoned or newly placed monster is
            // on the board when the text names it.
            m_resume = CoUseMagicLocal::kSprites;
            if (b.StartCo(Game::MenuSteps::initSprite())) return true;
            continue;
        }
        case CoUseMagicLocal::kSprites: {
            // An m_text of 0 is a Local Assault that filled no village. Leaving here also keeps
            // the negative m_village from being used as an index below.
            if (m_magic == kCmere || m_magic == kTelekinesis || m_text == 0) return Finish(m_outcome);
            Game::GameBehaviour::TextArgs args;
            if (m_text == CoUseMagicLocal::kOverrunVillageText) {
                // The size word is taken from the village's present level, the name from its
                // number.
                const VILLAGE& village = World().villages[m_village];
                args = {QXFramework::String_Arg(Game::VillageNameText(m_village), std::string()),
                        QXFramework::String_Arg(Game::VillageSizeText(village.lv),
                                                std::string())};
            } else if (m_text == CoUseMagicLocal::kOverrunContinentText) {
                // The continent names are consecutive texts, so a caster on continent 2 gets text
                // 817 + 2 = 819.
                args = {QXFramework::String_Arg(TextID(CoUseMagicLocal::kFirstContinentName + CoUseMagicLocal::CasterContinent(m_caster)),
                                                std::string())};
            } else {
                args = {QXFramework::String_Arg(m_name)};
            }
            m_resume = CoUseMagicLocal::kShown;
            if (b.MessageWait(TextID(m_text), 0, args)) return true;
            continue;
        }
        case CoUseMagicLocal::kShown: {
            const Param& caster = Game::FighterParam(m_caster);
            // The caster's position is read afresh, because the spell may have moved the view, or
            // the caster, since the cast began.
            b.ScrollBGToSquare(int(caster.cx), int(caster.cy));
            m_resume = CoUseMagicLocal::kScrolledBack;
            return true;
        }
        case CoUseMagicLocal::kScrolledBack:
        default:
            return Finish(m_outcome);
        }
    }
}

} // namespace GameWork
