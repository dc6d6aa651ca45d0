/*
 * Registers the calendar and world state for saving, each field under a key equal to its name.
 */
#include "foundation/records/TURN.h"

namespace GameWork {

// Every field of the class is listed, so a loaded game can take up the whole state. A field added
// to the class needs its line here too.
void TURN::Register() {
    AddElement("week", week);
    AddElement("day", day);
    AddElement("season", season);
    AddElement("boss", boss);
    AddElement("bs_cnt", bs_cnt);
    AddElement("map_size", map_size);
    AddElement("loadfl", loadfl);
    AddElement("dark", dark);
    AddElement("story", story);
    AddElement("event", event);
    AddElement("nimotu", nimotu);
    AddElement("gokuhi", gokuhi);
    AddElement("hour", hour);
    AddElement("minute", minute);
    AddElement("box", box);
    AddElement("shop", shop);
    AddElement("hell_cx", hell_cx);
    AddElement("hell_cy", hell_cy);
    AddElement("hell_ct", hell_ct);
    AddElement("num", num);
    AddElement("goods", goods);
    AddElement("w_event", w_event);
}

} // namespace GameWork
