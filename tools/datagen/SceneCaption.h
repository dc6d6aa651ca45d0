// Where the place caption of an event's scene stands on the screen, in screen pixels: in the strip
// along the top edge, above the windows the events open there (the money window and a village's
// information window stand from y 48 on), from the windows' left edge; the figures of the scenes
// stand lower, in the middle.
#pragma once

namespace DataGen {

struct SceneCaptionBox {
    int x, y, width, height;
};

constexpr SceneCaptionBox kSceneCaption{184, 4, 360, 40};

} // namespace DataGen
