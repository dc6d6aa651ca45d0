// The Hungry Homer's sequence: the creature appears beside its holder's piece and eats one item or
// field magic of the holder, drawn from CRandom; with nothing else to eat it goes away and leaves
// the pocket instead. Only goods other than the Homers themselves count as food, so a pocket of
// Homers alone sends one of them away and draws nothing.
#pragma once

#include "framework/script/Behaviour.h"
#include "gamework/item/CoLoadEffectSets.h"

#include <memory>
#include <string>
#include <utility>

namespace QXFramework {
class S2DObject;
}

namespace GameWork {

class PlayerParam;

class CoMogumogu : public QXFramework::Behaviour::Co {
public:
    static constexpr int kHungryHomer = 51;
    // The creature's sprite object.
    static constexpr int kSprite = 350;

    ~CoMogumogu() override;
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The goods the creature may eat: the items other than Homers, and the field magic.
    static int EdibleCount(const PlayerParam& player);
    // Draws the food as the creature chooses it: (true, slot) a field magic, (false, slot) an item.
    // Needs at least one edible entry.
    static std::pair<bool, int> ChooseFood(const PlayerParam& player);

private:
    enum Resume : int {
        kBegin = 0,
        kLoading,
        kAppear,
        kPause,
        kChoose,
        kBite,
        kEat,
        kLeave,
        kLeaveStep,
        kGoAway,
        kSquash,
        kSquashStep,
        kVanish,
        kVanished,
        kAfterEffect,
        kEatenShown,
        kGoneShown,
        kDone,
    };
    std::shared_ptr<QXFramework::S2DObject> Replace(QXFramework::Behaviour& self, int sequence,
                                                    std::uint32_t attributes);
    void EraseSet(QXFramework::Behaviour& self);

    std::shared_ptr<CoLoadEffectSets> m_load;
    std::weak_ptr<QXFramework::Behaviour> m_owner;
    int m_player = 0;
    int m_frames = 0;
    int m_steps = 0;
    int m_set = -1;
    bool m_nothingToEat = false;
    std::string m_eaten;
};

} // namespace GameWork
