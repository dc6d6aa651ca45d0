// One card of the casino on the screen: registered in Main by the card hook while its slot's card is
// active, drawn as one textured four-vertex strip in the slot's CardSprite buffer, turned in three
// dimensions by the card's angles. The back shows while the card is turned away; a card whose
// picture is missing is not drawn. Draw keeps the object registered.
#pragma once

#include "event/casino/Event_70.h"
#include "framework/object/Object.h"

#include <memory>

namespace QX2D {
class TXD;
}

namespace Event {

class Event_70::CardObject : public QXFramework::Object {
public:
    CardObject(Event_70& event, const CardInfo* card, int slot) : m_event(event), m_card(card), m_slot(slot) {
        SetVisible(1);
    }
    ~CardObject() override;

    bool Draw() override;

    int Slot() const { return m_slot; }
    // The dictionary and entry drawn last (null and -1 before the first draw or for a missing picture).
    const std::shared_ptr<QX2D::TXD>& LastDictionary() const { return m_dictionary; }
    int LastImage() const { return m_image; }
    // Strips drawn so far.
    int Draws() const { return m_draws; }

private:
    Event_70& m_event;
    const CardInfo* m_card;
    int m_slot;
    std::shared_ptr<QX2D::TXD> m_dictionary;
    int m_image = -1;
    int m_draws = 0;
};

} // namespace Event
