// The two command plates of an exchange: one card per side in the 3D scene, with the four command
// labels in a cross, the pad glyph of each usable command and a cover over each command the side
// cannot use. Building them computes both sides' disabled-command masks. Also the stat panel that
// compares the two fighters' AT, DF, MG and SP.
#pragma once

#include <array>
#include <memory>

namespace QXFramework {
class Behaviour;
}

namespace Battle {

class BattleBehaviour;
class CommandPlatePart;

// Card centres of side 0 and side 1 (x, y); z is PlateDepth().
inline constexpr std::array<std::array<float, 2>, 2> kPlateCentres{{{-120.0f, -72.0f}, {112.0f, 72.0f}}};

// The depth at which the view spans a third of the screen height from top to bottom.
float PlateDepth();

// Builds both sides' plates, computes both masks, fills the plates and registers the plate update;
// within one frame.
void InitCommandPlates(BattleBehaviour* behaviour);
// The filling step: the label, glyph and cover parts of every command, the magic counter and the
// magic and skill names. Adds 1 to an acting side's mask without usable magic and 8 without a
// special skill, 1 to a defending side's mask without defence magic.
void BuildCommandPlateParts(BattleBehaviour* behaviour);
// Per frame while the plates are shown: the plate colours onto the card, and the card's place and
// turn onto the visible parts.
void UpdateCommandPlates(std::shared_ptr<QXFramework::Behaviour> behaviour);
// Hides a side's card and its twelve parts and clears its plates-visible byte.
void HideSidePlates(int side);
// Takes both sides' cards and parts out of the battle's Main and releases them.
void ReleaseCommandPlates(BattleBehaviour& behaviour);

// The plate pieces of a side, as built (null before the plates are built).
std::shared_ptr<CommandPlatePart> RootPlate(int side);
// The y angle of side s's card (0 once it faces the camera; 0 without plates) and setting its angle
// and its spin per frame.
float GetPlateRootAngle(int side);
void SetPlateRootSpin(int side, float angle, float speed);
std::shared_ptr<CommandPlatePart> PlateLabel(int side, int command);
std::shared_ptr<CommandPlatePart> PlateGlyph(int side, int command);
std::shared_ptr<CommandPlatePart> PlateCover(int side, int command);

// The stat panel: the labels window and one value window per main slot.
void ShowStatPanel(std::shared_ptr<QXFramework::Behaviour> behaviour);
// The stat window of slot 0 or 1 at a cell, moved dx pixels.
void ShowSlotStats(std::shared_ptr<QXFramework::Behaviour> behaviour, int slot, std::array<int, 2> cell,
                   int dx);

} // namespace Battle
