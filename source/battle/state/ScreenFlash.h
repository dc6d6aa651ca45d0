// Tint and flash of the whole screen through the flash object of the behaviour's Main. The battle
// draws the flash in Main's 3D list, over the scene at 0x70000 or at 4; a colour is a signed triple
// whose positive parts are added to the picture and whose negative parts are subtracted from it.
#pragma once

#include "framework/script/Behaviour.h"

#include <array>
#include <memory>

namespace Battle {

// Signed components: the positive parts tint additively, the negative parts subtractively.
using FlashColour = std::array<int, 3>;
using BehaviourPtr = std::shared_ptr<QXFramework::Behaviour>;

// Puts the flash object in Main's 3D list at the priority (out of the 2D list if it is there).
void ShowFlashObject(const BehaviourPtr& behaviour, int priority);
// Fades both parts of the flash from their current colours toward the colour over max(frames, 1)
// frames; a part already headed for its new colour keeps its fade. The tint stays once reached.
void ScreenFlash(const BehaviourPtr& behaviour, const FlashColour& colour, int priority, int frames);
// Jumps to the colour and fades back to where the flash was headed before, over max(frames, 1)
// frames, at 0x70000.
void ScreenFlashReturn(const BehaviourPtr& behaviour, const FlashColour& colour, int frames);
// Fades from one colour to another over max(frames, 1) frames.
void SetScreenFlash(const BehaviourPtr& behaviour, const FlashColour& from, const FlashColour& to,
                    int priority, int frames);
// The screen comes out of the colour at priority 4, and the stage's lighting is put back in full.
void ScreenFade(const BehaviourPtr& behaviour, int r, int g, int b, int frames);
// True while a flash or its way back is still under way.
bool IsScreenFlashBusy(const BehaviourPtr& behaviour);

} // namespace Battle
