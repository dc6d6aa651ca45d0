/*
 * Shows the labels of the stats that a status lowers, between an opening and a closing taken from
 * CoStatTimerSpell. Each call resumes at m_resume, and m_next keeps the place in kOrder, so a call
 * starts at most one label's animation.
 */
#include "gamework/magic/CoDown.h"

#include "gamework/magic/Magic.h"

#include <array>

namespace GameWork {

namespace CoDownLocal {

constexpr int kAllDown = 22;
constexpr int kBraceFlags = 0;

// The labels in the order they show, each with the one status besides kAllDown that shows it.
struct Shown {
    int status;
    int label;
};
constexpr std::array<Shown, 4> kOrder{{{11, CoDown::kLabelAt}, {12, CoDown::kLabelDf}, {19, CoDown::kLabelMg},
                                       {13, CoDown::kLabelSp}}};

} // namespace CoDownLocal

CoDown::CoDown(int caster, int target, int status)
    : CoStatTimerSpell(caster, target, "Read F_EF_22", "EFFECT22_00.spranm", CoDownLocal::kBraceFlags),
      m_status(status) {}

bool CoDown::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoDownLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kBegin:
            if (Opening(*game)) return true;
            m_resume = kLabels;
            continue;
        case kLabels:
            while (m_next < int(kOrder.size())) {
                const Shown& shown = kOrder[std::size_t(m_next++)];
                // Status 12 matches the second entry alone and shows DF, while 22 shows all four
                // in turn. m_next has already moved on at this point, so a resumed call starts
                // after the label just shown.
                if (m_status != shown.status && m_status != kAllDown) continue;
                Effects().down_anim(S, m_target, shown.label, self);
                return true;
            }
            m_resume = kClose;
            continue;
        case kClose:
            if (Closing(*game)) return true;
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
