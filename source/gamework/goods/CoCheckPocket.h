// The pocket's bonuses at the start of every turn: a Magic Pocket (one time in 20) or a character of
// type 7 (one time in 8) copies a held item or field magic, and goods that may not be copied end the
// check at once; the Lucky Star heals (one time in 8), the Happy Purse pays 200 G a week, the Money
// Grub costs 10000 G on the first day of a week, the Loaded Dice rig the spin, and the Red Hot Chili
// (or a character of type 5, one time in 6) cures the ailments. Every chance is drawn only when its
// holder or character is there to draw it.
#pragma once

#include "framework/script/Behaviour.h"

#include <string>

namespace GameWork {

class CoCheckPocket : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Goods the copy bonus never copies.
    static bool IsUncopyableItem(int id);
    static bool IsUncopyableMagic(int id);

private:
    enum Resume : int {
        kBegin = 0,
        kCopyShown,
        kCopied,
        kLuckyStar,
        kStarShown,
        kHappyPurse,
        kPurseShown,
        kMoneyGrub,
        kGrubShown,
        kLoadedDice,
        kDiceShown,
        kCure,
        kCureFlash,
        kCureMark,
        kCurePose,
        kCureLine,
        kCured,
        kDone,
    };
    // Picks the goods to copy (kind 0: none); false when the pick may not be copied.
    bool PickCopy();

    int m_player = 0;
    int m_kind = 0;
    int m_goods = 0;
    bool m_magic = false;
    std::string m_source;
};

} // namespace GameWork
