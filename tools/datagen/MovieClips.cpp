// The placeholder movies: the opening movie in its four language forms and the scenario movie of
// the defeat aftermath, which is drawn with black as transparent and so has a black backdrop.
#include "DataGen.h"
#include "MovieClipWriter.h"

MASU_DATAGEN(MovieClips) {
    // The opening mode draws the frame in its own size: the clip is as large as the screen. Two
    // seconds keep the data folder small.
    DataGen::MovieClipOptions opening;
    opening.width = 1280;
    opening.height = 720;
    opening.frames = 60;
    const std::vector<std::uint8_t> openingClip = DataGen::WriteMovieClip(opening);
    for (const char* name : {"/Opening.ogv", "/Opening-en.ogv", "/Opening-cs.ogv", "/Opening-ct.ogv"})
        ctx.Write(name, openingClip);

    DataGen::MovieClipOptions scenario;
    scenario.frames = 90;
    scenario.toneHz = 330.0;
    scenario.blackBackground = true;
    ctx.Write("/Scenario.ogv", DataGen::WriteMovieClip(scenario));
}
