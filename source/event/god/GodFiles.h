// The files of the god and goddess scenes under "/Event/EVGOD/": each scene is one sprite sheet and
// one background, read through a replaceable reader and appended to the event's lists.
#pragma once

#include "game/script/Maker.h"
#include "graphics_core/resource/ResourceFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace QXFramework {
class Behaviour;
}

namespace Event {

// The reader of the scene files; by default the file the start-up loader read ahead, else the file
// read now.
extern Game::Maker<QX2D::ResourceBytes(const std::string& path)> readGodFile;
// The paths of both scenes' files at the current settings, for the start-up loader to read ahead.
std::vector<std::string> GodScenePaths();

// Appends name + ".spranm" to the sprite-sheet list and name + ".mpd" to the background list (an
// empty entry, reported with its path, for a file that is missing or damaged).
void LoadGodScene(QXFramework::Behaviour& behaviour, std::string_view name);

} // namespace Event
