/*
 * Keeps two sets of counters, one for the current frame and one for the highest values seen, both
 * fed by AddPanel.
 */
#include "framework/window/PanelDrawRecord.h"

#include <algorithm>

namespace QXFramework {

namespace PanelDrawRecordLocal {
PanelDrawRecord::Counts frame;
PanelDrawRecord::Counts most;
} // namespace PanelDrawRecordLocal

void PanelDrawRecord::BeginFrame() {
    PanelDrawRecordLocal::frame = {};
}

void PanelDrawRecord::AddPanel(int meters, int numbers) {
    using namespace PanelDrawRecordLocal;
    ++frame.panels;
    frame.statusPanels += meters > 0 ? 1 : 0;
    frame.meters += meters;
    frame.numbers += numbers;
    // The highest values are raised with each panel, so no step is needed at a frame's end. After
    // a ResetMost in mid-frame, the next panel brings back the whole frame's running counts,
    // earlier panels included.
    most.panels = std::max(most.panels, frame.panels);
    most.statusPanels = std::max(most.statusPanels, frame.statusPanels);
    most.meters = std::max(most.meters, frame.meters);
    most.numbers = std::max(most.numbers, frame.numbers);
}

const PanelDrawRecord::Counts& PanelDrawRecord::Frame() {
    return PanelDrawRecordLocal::frame;
}

const PanelDrawRecord::Counts& PanelDrawRecord::Most() {
    return PanelDrawRecordLocal::most;
}

void PanelDrawRecord::ResetMost() {
    PanelDrawRecordLocal::most = {};
}

} // namespace QXFramework
