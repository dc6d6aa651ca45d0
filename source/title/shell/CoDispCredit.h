// The credits of the title menu: the staff roll slides down from above the screen, stays until the
// credits button is pressed again, then slides back up and goes.
#pragma once

#include "title/shell/TitleExec.h"

namespace Title {

class TitleExec::CoDispCredit : public QXFramework::Behaviour::Co {
public:
    static constexpr int kRoll = 4;
    static constexpr int kSteps = 12;
    static constexpr int kX = 60, kTop = -240, kRest = -8;

    // The roll's y at slide step c 0-11: in with the ease-out of (c / 12 - 1)^3 + 1, out with its
    // mirror, in single precision, truncated.
    static int SlideInY(int c);
    static int SlideOutY(int c);

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

    int StepCount() const { return m_step; }

private:
    enum Step : int { kStart = 0, kSlideIn, kShown, kWaitClose, kPause, kSlideOut };

    int m_step = 0;
};

} // namespace Title
