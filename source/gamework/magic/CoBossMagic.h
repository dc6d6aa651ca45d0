// The villain casts a field spell (GameWork::Magic::BossMagic): he picks his victim himself (by rank
// and chance, or everyone the spell reaches), announces the spell in his face window and runs the
// same spell method a player's cast runs, as fighter 58. He pays nothing, adds no grudge, and has
// no cursor and no target list.
//
// Leaves Magic::bossMagicResult: 0 nobody to hit (nothing shown, nothing cast), 1 cast (also when
// a mirror stopped it, the victim dodged, Purse Cutter found nothing to take, or the kind has no
// villain's form), 2 C'mere! was cast. The current player is -1 only while the victim is chosen and
// is the one it was on every way out.
#pragma once

#include "framework/script/Behaviour.h"

#include <string>

namespace Game {
class GameBehaviour;
}

namespace GameWork {

class CoBossMagic : public QXFramework::Behaviour::Co {
public:
    // The villain's fighter number: the caster of his spells.
    static constexpr int kCaster = 58;

    explicit CoBossMagic(int magic) : m_magic(magic) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int {
        kBegin = 0,
        kWarned,
        kCast,
        kSpellDone,
        kFaded,
        kMapShown,
        kFadedIn,
        kMirrored,
        kProbed,
        kStatusSpellDone,
        kPoseScrolled,
        kStatusSet,
        kPurseMirrored,
        kPurseShown,
        kPurseTold,
    };
    // Picks the victim or the targets by the spell's kind while nobody is the current player;
    // false when there is nobody to hit.
    bool Choose();
    bool Finish(int result);
    bool Announce(Game::GameBehaviour& game, int next);
    // Starts the status spell on the victim; false when the status has no spell of its own (the
    // victim was scrolled to and poses instead).
    bool StartStatusSpell(Game::GameBehaviour& game, const QXFramework::Behaviour::Ptr& self);

    int m_magic;
    int m_kind = -1;
    int m_savedPlayer = -1;
    int m_result = 1;
    int m_target = -1;
    int m_status = 0;
    std::string m_name;
    std::string m_goods;
};

} // namespace GameWork
