// PanelDrawRecord: what the panel windows drew in one frame. A panel that draws an HP meter is a
// fighter's status window; the record counts those, their meters and the number items of every
// panel. The panels draw the same calls on every device, so a game on the null device tells from
// it what a person at the screen would have seen (the battle's two status windows, their HP).
//
// The frame loop calls BeginFrame at the start of every frame; Most keeps the largest count of
// each kind in one frame since the last ResetMost, for a test that watches a whole battle. Game
// thread only, like the drawing.
#pragma once

namespace QXFramework {

class PanelDrawRecord {
public:
    struct Counts {
        int panels = 0;       // panel windows drawn
        int statusPanels = 0; // of those, panels with an HP meter
        int meters = 0;       // HP meters drawn
        int numbers = 0;      // number items drawn
    };

    static void BeginFrame();
    // One panel drawn with that many meters and number items.
    static void AddPanel(int meters, int numbers);
    static const Counts& Frame();
    static const Counts& Most();
    static void ResetMost();
};

} // namespace QXFramework
