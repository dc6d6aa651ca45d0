// Gives the fonts of the game foundation (CFont) this layer's chunk-list reader and draw layer.
// Game start-up calls it once before the fonts are loaded.
#pragma once

void InstallFontServices();
