// Wires the 2D and 3D services of the graphics layer into the game's start-up and frame end: the
// framework's draw layer and script host, the start-up loads of the window parts and the glyph
// dictionaries, the fast-forward mark and the network plates of every frame end, and their release
// at shutdown. The program calls it once before the game starts.
#pragma once

namespace QX2D {

void InstallGraphicsServices();

} // namespace QX2D
