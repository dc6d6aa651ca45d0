// Tint and flash of the whole screen. On the null presentation every fade is over at once.
#pragma once

#include "framework/script/Behaviour.h"

#include <array>
#include <memory>

namespace Battle {

// Signed components: the positive parts tint additively, the negative parts subtractively.
using FlashColour = std::array<int, 3>;
using BehaviourPtr = std::shared_ptr<QXFramework::Behaviour>;

void ShowFlashObject(const BehaviourPtr& behaviour, int priority);
void ScreenFlash(const BehaviourPtr& behaviour, const FlashColour& colour, int priority, int frames);
void ScreenFlashReturn(const BehaviourPtr& behaviour, const FlashColour& colour, int frames);
void SetScreenFlash(const BehaviourPtr& behaviour, const FlashColour& from, const FlashColour& to,
                    int priority, int frames);
void ScreenFade(const BehaviourPtr& behaviour, int r, int g, int b, int frames);
bool IsScreenFlashBusy(const BehaviourPtr& behaviour);

} // namespace Battle
