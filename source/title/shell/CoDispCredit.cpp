/*
 * Runs the staff roll as a step machine: DispCredit starts the coroutine on the behaviour, and
 * each call of operator() does one step, returning true to be called again and false when done.
 * The roll slides in over twelve steps, waits for the credits button, then slides out and is
 * removed. Both slides count with m_step, so it is zeroed before each.
 */
#include "title/shell/CoDispCredit.h"

#include "foundation/input/Gamepad.h"
#include "framework/display/BGObject.h"
#include "framework/script/SoundPlayer.h"
#include "title/shell/BackHint.h"

namespace Title {

namespace CoDispCreditLocal {

constexpr int kSeClose = 58;
constexpr float kDrop = 232.0f;

float Ease(int c) {
    const float t = static_cast<float>(c) / 12.0f - 1.0f;
    return t * t * t + 1.0f;
}

} // namespace CoDispCreditLocal

bool TitleExec::DispCredit() {
    GetCoroutines().Start(MakeCo<CoDispCredit>());
    return true;
}

// Step 0 gives -240, the height the roll is created at; step 1 has an ease of about 0.23 and gives
// -186.
int TitleExec::CoDispCredit::SlideInY(int c) {
    return static_cast<int>(-8.0f - (1.0f - CoDispCreditLocal::Ease(c)) * CoDispCreditLocal::kDrop);
}

// Step 11 gives -239, not -240, because the ease reaches 1 only at 12; the roll is removed in that
// same call.
int TitleExec::CoDispCredit::SlideOutY(int c) {
    return static_cast<int>(-8.0f - CoDispCreditLocal::Ease(c) * CoDispCreditLocal::kDrop);
}

bool TitleExec::CoDispCredit::operator()(QXFramework::Behaviour::Ptr owner) {
    QXFramework::Behaviour& b = *owner;
    const auto place = [&b](int y) {
        if (auto roll = std::dynamic_pointer_cast<QXFramework::BGObject>(b.GetBGObject(kRoll)))
            roll->SetPosition(kX, y);
    };
    switch (m_resume) {
    case kStart:
        b.CreateBGObjectAt(kRoll, 4, kX, kTop, 5);
        m_step = 0;
        m_resume = kSlideIn;
        return true;
    case kSlideIn:
        place(SlideInY(m_step));
        if (++m_step < kSteps) return true;
        place(kRest);
        BackHint::Open(b);
        m_resume = kWaitClose;
        return true;
    case kWaitClose:
        // Only the credits button closes the roll.
        if (!(GamepadInstance().GetTrigger() & kCredits)) return true;
        QXFramework::PlaySE(CoDispCreditLocal::kSeClose);
        BackHint::Close(b);
        m_resume = kPause;
        return true;
    case kPause:
        m_step = 0;
        m_resume = kSlideOut;
        return true;
    case kSlideOut:
        place(SlideOutY(m_step));
        if (++m_step < kSteps) return true;
        b.RemoveObjectEntry(kRoll + QXFramework::Behaviour::kBGBand);
        m_resume = kFinished;
        return false;
    default:
        return false;
    }
}

} // namespace Title
