// One step of an effect (BtMagic::BmMagicEntry) as a coroutine on the battle behaviour: it
// finishes the program the step replaces, waits for the effect's loader where the step needs its
// files (one poll a frame) and starts the step's program in its control record. It ends as soon
// as the program is started; the program itself runs on in BtMagic::UpdateAll.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoBmMagicEntry : public QXFramework::Behaviour::Co {
public:
    using Ptr = std::shared_ptr<QXFramework::Behaviour>;

    // id: the battle slot of the step; kind: the step (MC); arg: the action's value (-1 none).
    CoBmMagicEntry(int id, int kind, int arg) : m_id(id), m_kind(kind), m_arg(arg) {}

    bool operator()(Ptr behaviour) override;

private:
    enum Resume : int { kBegin = 0, kAfterUnionFrame = 1, kWaitLoader = 2, kFinished = -1 };

    // The part of the step after its finishing and its extra frame: true while it waits.
    bool AfterFinish(const Ptr& behaviour);
    // True while the recorded loader still runs (the step then yields this frame).
    bool LoaderBusy();
    // The part after the wait: starts the program.
    void Play(const Ptr& behaviour);

    int m_id;
    int m_kind;
    int m_arg;
};

} // namespace Battle
