// Using an item from the turn's Use command, once the use checks have let it through: the user
// strikes the item pose (the item held up over the piece, by character type), the item's rule and
// sequence run, and what a few items leave behind is settled: the Rugged Rock's scene is cast like a
// field magic, the Contract runs its board event and may make the user the devil. The outcome is
// left in the goods' item-use outcome and in Game::GoodsUseState, which the turn acts on (0 back
// to the list).
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {

class CoUseItem : public QXFramework::Behaviour::Co {
public:
    static constexpr int kRuggedRock = 57;
    static constexpr int kContract = 44;
    static constexpr int kContractEvent = 29;
    // The follow-up of the contract's event when the user signed.
    static constexpr int kContractSigned = -4;

    // out: the word the item may write (the turn's roll).
    CoUseItem(int item, int* out);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The draw hook of the item pose: from its type's frame on, the held-up mark once a frame.
    static void PoseHook(QXFramework::Behaviour::Ptr self);
    // The frame count of the running pose and the mark it holds up.
    static int PoseFrames;
    static int PoseMark;
    static int PoseType;

private:
    bool Finish(int outcome);
    void StandardHooks(QXFramework::Behaviour& b);

    int m_item;
    int* m_out;
    int m_user = 0;
};

} // namespace GameWork
