#include "game/message/MessageWords.h"

#include "foundation/core/FinalizerList.h"
#include "graphics/board/Face.h"

namespace Game {

std::int32_t YesNoResult = -1;
std::int32_t CpuAnswerNo = 0;
std::shared_ptr<QX2D::Face> MessageFaceSlot;
FaceVoice MessageFaceVoice;

namespace MessageWordsLocal {

bool s_releaseRegistered = false;

// The portrait's textures and blocks go back before the pools and the device are released.
void ReleaseMessageFace() {
    MessageFaceSlot.reset();
    s_releaseRegistered = false;
}

} // namespace MessageWordsLocal

void KeepMessageFace(std::shared_ptr<QX2D::Face> face) {
    MessageFaceSlot = std::move(face);
    if (MessageFaceSlot && !MessageWordsLocal::s_releaseRegistered) {
        RegisterFinalizer(&MessageWordsLocal::ReleaseMessageFace);
        MessageWordsLocal::s_releaseRegistered = true;
    }
}

} // namespace Game
