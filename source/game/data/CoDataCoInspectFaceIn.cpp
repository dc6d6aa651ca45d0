/*
 * Makes the face left of its place, lets two frames pass and then moves it right once per call.
 * m_resume keeps the step between calls: a true return gives the frame back, while continue goes
 * straight on to the next step within the same call.
 */
#include "game/data/CoDataCoInspectFaceIn.h"

#include "framework/display/S2DObject.h"

namespace Game {

namespace CoDataCoInspectFaceInLocal {

enum Step : int { kMake = 0, kWait, kSlide };

constexpr int kSequence = 10;
constexpr std::uint32_t kLoop = 0x10;
constexpr int kStartOffset = -416, kY = 32;
// Six steps of 53 add 318, so with x 0 the face goes from -416 to -98.
constexpr int kStep = 53, kSteps = 6;
constexpr int kVisible = 3;

} // namespace CoDataCoInspectFaceInLocal

bool CoData::CoInspectFaceIn::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoDataCoInspectFaceInLocal;
    for (;;) {
        switch (m_resume) {
        case kMake:
            // A face set that could not be read makes no object; the page opens without the face.
            if (auto face = self->CreateSpriteObject(kFaceObject, m_faceEntry, kSequence, kLoop)) {
                face->SetPosition(m_x + kStartOffset, kY);
                face->SetVisible(kVisible);
            }
            m_frames = 2;
            m_resume = kWait;
            continue;
        case kWait:
            if (m_frames-- > 0) return true;
            m_resume = kSlide;
            continue;
        case kSlide:
            // The post-increment moves on counts 0 to 5; the seventh pass only finishes.
            if (m_steps++ == kSteps) {
                m_resume = kFinished;
                return false;
            }
            // The object is looked up afresh at each step, so without a face the steps pass with
            // no move.
            if (auto face = std::dynamic_pointer_cast<QXFramework::S2DObject>(self->GetObject(kFaceObject)))
                face->MoveX(kStep);
            return true;
        default:
            return false;
        }
    }
}

} // namespace Game
