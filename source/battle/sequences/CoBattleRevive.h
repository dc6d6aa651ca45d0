// The revival of a fighter that a carried item brought back when its HP reached 0: the records
// already hold the revival (the damage rule did it), so the sequence shows it (the two revival
// figures rise and glow at the fighter under a darkened screen, the camera closes in, the fighter
// takes its stance again) and names the item: restore code 2 the Revival (goods item 3) was used
// up, 3 the Resurrector (item 59) revived the fighter, 4 the Resurrector revived it and vanished
// (message 529). Pushed by the restoration of the direction; the caller yields until it ends.
#pragma once

#include "framework/script/Behaviour.h"

#include <memory>

namespace QXFramework {
class S3DObject;
}

namespace Battle {

struct PcWork;

class CoBattleRevive : public QXFramework::Behaviour::Co {
public:
    CoBattleRevive(int slot, int restoreCode) : m_slot(slot), m_restoreCode(restoreCode) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int Slot() const { return m_slot; }
    int RestoreCode() const { return m_restoreCode; }
    // The goods item that revived the fighter for a restore code.
    static unsigned int RevivalItem(int restoreCode);

private:
    enum Resume : int { kBegin = 0, kRising, kGlowing, kCameraDone, kNamed, kClosed, kFlashWait };

    // Plays the object's next animation.
    static void Next(const QXFramework::Behaviour::Ptr& self,
                     const std::shared_ptr<QXFramework::S3DObject>& object, int& anime, int mode);

    int m_slot;
    int m_restoreCode;
    std::shared_ptr<QXFramework::S3DObject> m_first;
    std::shared_ptr<QXFramework::S3DObject> m_second;
    int m_firstAnime = 0;
    int m_secondAnime = 0;
    PcWork* m_palette = nullptr;
};

} // namespace Battle
