// The files of the god and goddess scenes under "/Event/EVGOD/": each scene is one sprite sheet and
// one background, read through a replaceable reader and appended to the event's lists.
#pragma once

#include "game/script/Maker.h"
#include "graphics_core/resource/ResourceFile.h"

#include <string>
#include <string_view>

namespace QXFramework {
class Behaviour;
}

namespace Event {

extern Game::Maker<QX2D::ResourceBytes(const std::string& path)> readGodFile;

// Appends name + ".spranm" to the sprite-sheet list and name + ".mpd" to the background list (an
// empty entry, reported with its path, for a file that is missing or damaged).
void LoadGodScene(QXFramework::Behaviour& behaviour, std::string_view name);

} // namespace Event
