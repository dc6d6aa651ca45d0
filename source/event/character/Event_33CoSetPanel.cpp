#include "event/character/Event_33CoSetPanel.h"

#include "framework/display/S2DObject.h"
#include "shop/base/PanelRow.h"

namespace Event {

namespace Event_33CoSetPanelLocal {

enum Step : int { kStart = 0, kCollapse, kSlideOut };

// The shops' panel row: its slots, a slide of 12 units a frame, the panels' flags by slot.
constexpr std::array<int, 5> kSlots = Shop::PanelRow::kSlots;
constexpr int kSlideStep = Shop::PanelRow::kSlideStep;
static_assert(Event_33::kPanelY == Shop::PanelRow::kPanelY && Event_33::kCursorY == Shop::PanelRow::kCursorY,
              "the peddler's panels and cursor stand on the shops' panel row");
// Panels 1-4 end on their slots within 20 frames; a panel placed off the grid stops there too.
constexpr int kMaxFrames = 24;
constexpr int kLastMainPanel = 4;

QXFramework::S2DObject* Sprite(const Event_33& event, int id) {
    return dynamic_cast<QXFramework::S2DObject*>(event.GetObject(id).get());
}

// Moves panel k and its label one step towards x.
void StepPair(const Event_33& event, int k, int x) {
    for (int id : {Event_33::kFirstPanel + k, Event_33::kFirstLabel + k})
        if (QXFramework::S2DObject* object = Sprite(event, id)) {
            const int distance = x - object->GetX();
            object->MoveX(distance < -kSlideStep  ? -kSlideStep
                          : distance > kSlideStep ? kSlideStep
                                                  : distance);
        }
}

void PlacePair(const Event_33& event, int k, int x) {
    for (int id : {Event_33::kFirstPanel + k, Event_33::kFirstLabel + k})
        if (QXFramework::S2DObject* object = Sprite(event, id)) object->SetX(x);
}

} // namespace Event_33CoSetPanelLocal

void Event_33::setPanel(std::int16_t collapse, std::int16_t p0, std::int16_t p1, std::int16_t p2,
                        std::int16_t p3, std::int16_t p4, const QXFramework::Behaviour::Ptr&) {
    StartCo(MakeCo<CoSetPanel>(*this, collapse, std::array<int, 5>{p0, p1, p2, p3, p4}));
}

void Event_33::CoSetPanel::MakeRow() {
    for (int k = 0; k < 5; ++k) {
        const int sequence = m_panels[std::size_t(k)];
        if (sequence == 0) continue;
        // The main row's pictures are on sheet 4 with their words on sheet 5; the sell row's the
        // other way round.
        const bool mainRow = sequence <= Event_33CoSetPanelLocal::kLastMainPanel;
        const std::uint32_t flags = Shop::PanelRow::PanelFlags(k);
        m_event.CreateSpriteObjectAt(kFirstPanel + k, mainRow ? kPanelSheet : kLabelSheet, sequence, 0,
                                     kPanelY, flags);
        m_event.CreateSpriteObjectAt(kFirstLabel + k, mainRow ? kLabelSheet : kPanelSheet, sequence, 0,
                                     kPanelY, flags);
    }
}

bool Event_33::CoSetPanel::operator()(QXFramework::Behaviour::Ptr) {
    namespace L = Event_33CoSetPanelLocal;
    for (;;) {
        switch (m_resume) {
        case L::kStart:
            if (m_collapse == -1) {
                MakeRow();
                for (int k = 0; k < 5; ++k)
                    L::PlacePair(m_event, k, L::kSlots[std::size_t(k)]);
                m_resume = kFinished;
                return false;
            }
            m_frames = 0;
            m_resume = L::kCollapse;
            continue;
        case L::kCollapse: {
            // The row slides together until its first panel after panel 0 stands on the left slot.
            const QXFramework::S2DObject* first = nullptr;
            for (int k = 1; k < 5 && !first; ++k)
                first = L::Sprite(m_event, kFirstPanel + k);
            if (first && first->GetX() != L::kSlots[0] && m_frames++ < L::kMaxFrames) {
                for (int k = 1; k < 5; ++k) {
                    const QXFramework::S2DObject* panel = L::Sprite(m_event, kFirstPanel + k);
                    if (panel && panel->GetX() != L::kSlots[0]) L::StepPair(m_event, k, L::kSlots[0]);
                }
                return true;
            }
            m_event.ShowPanels(3, 4, false);
            MakeRow();
            for (int k = 0; k < 5; ++k)
                L::PlacePair(m_event, k, L::kSlots[0]);
            m_frames = 0;
            m_resume = L::kSlideOut;
            continue;
        }
        case L::kSlideOut: {
            // Until the last shown panel stands on its slot; hidden ones go along unseen.
            const QXFramework::S2DObject* last = nullptr;
            int lastSlot = 0;
            for (int k = 4; k >= 1 && !last; --k) {
                const QXFramework::S2DObject* panel = L::Sprite(m_event, kFirstPanel + k);
                if (panel && panel->GetVisible() != 0) {
                    last = panel;
                    lastSlot = L::kSlots[std::size_t(k)];
                }
            }
            if (last && last->GetX() != lastSlot && m_frames++ < L::kMaxFrames) {
                for (int k = 1; k < 5; ++k) {
                    const QXFramework::S2DObject* panel = L::Sprite(m_event, kFirstPanel + k);
                    if (panel && panel->GetX() != L::kSlots[std::size_t(k)])
                        L::StepPair(m_event, k, L::kSlots[std::size_t(k)]);
                }
                return true;
            }
            m_resume = kFinished;
            return false;
        }
        default:
            return false;
        }
    }
}

} // namespace Event
