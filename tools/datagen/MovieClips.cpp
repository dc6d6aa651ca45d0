// The placeholder movies: the opening movie in its four language forms and the scenario movie of
// the defeat aftermath, which is drawn with black as transparent and so has a black backdrop.
#include "DataGen.h"
#include "MovieClipWriter.h"

MASU_DATAGEN(MovieClips) {
    DataGen::MovieClipOptions opening;
    opening.frames = 90;
    const std::vector<std::uint8_t> openingClip = DataGen::WriteMovieClip(opening);
    for (const char* name : {"/Opening.ogv", "/Opening-en.ogv", "/Opening-cs.ogv", "/Opening-ct.ogv"})
        ctx.Write(name, openingClip);

    DataGen::MovieClipOptions scenario;
    scenario.frames = 90;
    scenario.toneHz = 330.0;
    scenario.blackBackground = true;
    ctx.Write("/Scenario.ogv", DataGen::WriteMovieClip(scenario));
}
