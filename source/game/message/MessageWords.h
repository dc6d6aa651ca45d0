// The program-wide words of the board's messages: the answer of the last yes/no question, the
// computer players' answer choice, and the face portrait on screen with the voice the next face
// message may play. Game thread only.
#pragma once

#include <cstdint>
#include <memory>

namespace QX2D {
class Face;
}

namespace Game {

// The answer of the last message-and-wait: -1 while one runs (and after one without a question),
// 0 when its question was answered with the first choice ("yes"), 1 otherwise.
extern std::int32_t YesNoResult;
// Not 0: a computer player answers a yes/no question with cancel (no) instead of decide (the
// highlighted default).
extern std::int32_t CpuAnswerNo;

// The portrait of the face messages; empty when none is on screen.
extern std::shared_ptr<QX2D::Face> MessageFaceSlot;
// Puts a portrait into MessageFaceSlot; the shutdown releases it with the other display objects.
void KeepMessageFace(std::shared_ptr<QX2D::Face> face);

// The voice the next face message plays (look bits 0x20 and 0x40): two keys and a group of the
// voice key table.
struct FaceVoice {
    std::int32_t key1 = 0;
    std::int32_t key2 = 0;
    std::int32_t group = 0;
};
extern FaceVoice MessageFaceVoice;

} // namespace Game
