/*
 * Starts the event's result coroutine and provides a hook that restores the music volume after a
 * countdown, makes the cells laid out by CoResult twinkle and updates the computer keys.
 */
#include "event/alliance/Event_40.h"

#include "event/alliance/Event_40CoResult.h"
#include "framework/display/S2DObject.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/CpuKeys.h"

#include <cstdlib>

namespace Event {

bool Event_40::result(const QXFramework::Behaviour::Ptr& self) {
    if (!self) return false;
    self->GetCoroutines().Start(MakeCo<CoResult>(*this));
    return true;
}

void Event_40::UnionResultHook(QXFramework::Behaviour::Ptr owner) {
    // 0 means no countdown; a value of 3 restores full volume on the third call, once.
    if (musicCountdown != 0 && --musicCountdown == 0) QXFramework::SetBGMVolume(1.0f);
    auto* event = dynamic_cast<Event_40*>(owner.get());
    if (event != nullptr && twinkleOff == 0) {
        const int sheet = SpriteAnimeBase + notedSheets;
        for (int cell = 0; cell < CoResult::kCells; ++cell) {
            // The corner of the bottom slot stays dark.
            if (cell == 15) continue;
            const int id = CoResult::kFirstCell + cell;
            // About one call in 32 lights a cell; the other calls hide its sprite again.
            if (std::rand() % 32 == 0) {
                const Point at = CoResult::CellPosition(cell);
                event->CreateSpriteObjectAt(id, sheet, 1, at.x, at.y, 277);
            } else if (auto sprite = event->GetObject(id)) {
                sprite->SetVisible(0);
            }
        }
    }
    Game::CpuKeyUpdate();
}

} // namespace Event
