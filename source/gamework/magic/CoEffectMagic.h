// One cast of a field spell, the common frame of every spell (GameWork::Magic::EffectMagic). It
// resets the per-cast state and installs the magic draw hooks, then by the spell's kind
// (GameWork::MagicEffectTable) lets the caster pick a target with the board cursor, a square, or
// confirm a list of everyone the spell reaches; runs the target checks (success chance, grudge,
// mirrors, success roll) for the spells aimed at one fighter; calls the spell's method; applies what
// the spell leaves to the cast (the status, Purse Cutter's loss, the swaps, Telekinesis' move);
// takes the spell from the caster's magic slots and refreshes the battle marks.
//
// Leaves UseSteps::MagicEffectResult: 0 not cast (cancelled, or nobody to reach: the spell stays),
// 1 cast, 3 Transfer moved the caster. A spell that a mirror stopped or the target dodged is cast:
// it is used up and the grudge stays. Assault's square goes to UseSteps::MagicTarget.
#pragma once

#include "framework/script/Behaviour.h"

#include <string>

namespace Game {
class GameBehaviour;
}

namespace GameWork {

class CoEffectMagic : public QXFramework::Behaviour::Co {
public:
    explicit CoEffectMagic(int magic) : m_magic(magic) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Whether the board cursor of a status spell lists every fighter on a square (collect type 0)
    // rather than only the players (type 1).
    static bool StatusCursorListsAll(int status);

private:
    enum Resume : int {
        kBegin = 0,
        kCursorDone,
        kListDone,
        kNobody,
        kMirrored,
        kProbed,
        kStoppedScrolled,
        kAct,
        kActScrolled,
        kMethodDone,
        kEndScrolled,
        kStatusSet,
        kSpritesDone,
        kPurseScrolled,
        kPurseShown,
        kPurseTold,
        kShuffleTold,
        kSamaritanTold,
        kDestination,
        kMovedSprites,
        kBrightened,
        kGenericCast,
        kGenericScrolled,
    };
    bool Finish(int result);
    // Scrolls the view to a fighter's square and resumes at next once the scroll has ended.
    bool ScrollTo(Game::GameBehaviour& game, int fighter, int next);
    // The target checks; false when they ended the spell at once (no mirror scene to wait for).
    bool StartChecks(Game::GameBehaviour& game, const QXFramework::Behaviour::Ptr& self);
    // Calls the spell's method on self; false when the kind has none (the act is over).
    bool CallSpell(const QXFramework::Behaviour::Ptr& self);
    void Consume() const;
    void Marks() const;
    bool NeedsTargetChecks() const;
    // Whether the kind scrolls to the caster before its method.
    bool ScrollsFirst() const;

    int m_magic;
    int m_kind = 0;
    int m_param = 0;
    int m_caster = 0;
    int m_target = -1;
    int m_status = 0;
    std::string m_targetName;
    std::string m_goodsName;
};

} // namespace GameWork
