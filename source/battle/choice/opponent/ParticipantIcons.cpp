/*
 * Finds the participants' face icons by script id, gives typed views of them, and shades a
 * candidate's status window and face together. ShadeCandidate is a plain switch between two looks,
 * so it can be called again whenever the choice moves.
 */
#include "battle/choice/opponent/ParticipantIcons.h"

#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"

namespace Battle {

std::shared_ptr<QXFramework::Object> FaceIcon(QXFramework::Behaviour& behaviour, int participant) {
    return behaviour.GetObject(kFaceIconId + participant);
}

QXFramework::Object2DBase* As2D(const std::shared_ptr<QXFramework::Object>& object) {
    return dynamic_cast<QXFramework::Object2DBase*>(object.get());
}

QXFramework::Position* AsPosition(const std::shared_ptr<QXFramework::Object>& object) {
    return dynamic_cast<QXFramework::Position*>(object.get());
}

void ShadeCandidate(QXFramework::Behaviour& behaviour, int candidate, bool chosen) {
    // Candidate 0 is participant 1, so it has icon id 193 and window slot 3.
    const int participant = candidate + 1;
    const std::uint8_t level = chosen ? 255 : 127;
    behaviour.WindowSetColor(kFirstStatusWindow + participant, level, level, level);
    if (auto icon = FaceIcon(behaviour, participant)) {
        const int visible = icon->GetVisible();
        // Only the dimming bit changes: a display word of 1 becomes 3 and returns to 1.
        icon->SetVisible(chosen ? (visible & ~kIconDimmed) : (visible | kIconDimmed));
        // A dimmed face is drawn in the grey of its window; its alpha stays.
        if (auto* face = As2D(icon)) {
            const std::uint32_t rgb = chosen ? 0x00FFFFFFu : kDimmedFaceColour;
            face->SetColor((face->GetColor() & 0xFF000000u) | rgb);
        }
    }
}

} // namespace Battle
