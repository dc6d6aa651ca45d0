// The global scale of 2D drawing: layout pixels times ScreenScale are screen pixels. 1.0 from
// start-up on.
#pragma once

extern float ScreenScale;
