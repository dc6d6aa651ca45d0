/*
 * Waits two frames, then takes the object numbered kFaceObject left one step per call until six
 * are done. The object itself is not removed here.
 */
#include "game/data/CoDataCoInspectFaceOut.h"

#include "framework/display/S2DObject.h"

namespace Game {

namespace CoDataCoInspectFaceOutLocal {

enum Step : int { kStart = 0, kWait, kSlide };

constexpr int kStep = 53, kSteps = 6;

} // namespace CoDataCoInspectFaceOutLocal

bool CoData::CoInspectFaceOut::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoDataCoInspectFaceOutLocal;
    for (;;) {
        switch (m_resume) {
        case kStart:
            m_frames = 2;
            m_resume = kWait;
            continue;
        case kWait:
            if (m_frames-- > 0) return true;
            m_resume = kSlide;
            continue;
        case kSlide: {
            auto face = std::dynamic_pointer_cast<QXFramework::S2DObject>(self->GetObject(kFaceObject));
            // The face is tested first: without one the coroutine ends right after the wait
            // instead of counting six empty steps.
            if (!face || m_steps++ == kSteps) {
                m_resume = kFinished;
                return false;
            }
            // The same step as the slide in, with its sign turned.
            face->MoveX(-kStep);
            return true;
        }
        default:
            return false;
        }
    }
}

} // namespace Game
