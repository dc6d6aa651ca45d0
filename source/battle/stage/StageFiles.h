// The files of one battle stage, read whole by the stage loader's thread so that the game thread
// only builds the stage's objects from them (BattleMap::Create(stage, files)).
#pragma once

#include "battle/load/FileImage.h"

namespace Battle {

struct StageFiles {
    // The stage the files are of (45 is read as stage 0).
    int stage = 0;
    // "/Battle/Map/B_nn.mpd".
    FileImage background;
    // The stage model (model 206 + stage).
    FileImage model;
    // "/Battle/Map/B_nn.spranm" of the stages with a sprite on the background or bubbles.
    FileImage sprite;
    // The snow dictionary of the snowy stages.
    FileImage snow;

    // Reads what stage 0-48 needs; a stage outside them reads nothing.
    static StageFiles Read(int stage);
    // Whether the stage has falling snow.
    static bool Snowy(int stage);
    // Whether the stage has a sprite animation file (on the background, or the bubbles).
    static bool HasSprite(int stage);
};

} // namespace Battle
