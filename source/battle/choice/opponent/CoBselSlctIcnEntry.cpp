/*
 * Opens the status windows one after the other, then creates the face icons together, shrinks them
 * from large to scale 1 and shades every candidate but the first. operator() is entered anew after
 * each yield, so what must outlast a frame is kept in members: m_index walks the candidates,
 * m_distance grows to m_full during the zoom, and m_frames times the closing pause. The windows
 * and icons are left in place for the coroutines of the choice.
 */
#include "battle/choice/opponent/CoBselSlctIcnEntry.h"

#include "battle/choice/opponent/ParticipantIcons.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/state/CoBsPlStatWd.h"
#include "foundation/text/GameText.h"
#include "framework/object/Object2DBase.h"
#include "framework/script/SoundPlayer.h"
#include "kernel/graphics/Graphics.h"

#include <algorithm>
#include <cmath>

namespace Battle {

namespace CoBselSlctIcnEntryLocal {

enum Resume : int { kStart = 0, kAttackerWindow, kCandidateWindow, kCandidateWait, kZoom, kEnd };

constexpr int kSeIconsEnter = 118;
constexpr int kAttackerWindowFlags = 0x8002;
constexpr int kCandidateWindowFlags = 0x8004;
// The battle camera's field of view in degrees: the icons land at the size that fills a third of
// the screen's height at it.
constexpr float kCameraFov = 50.0f;
constexpr float kZoomStart = 15.0f;
constexpr float kPi = 3.14159265358979f;

// The top row of the candidates' windows by the participant count 2-5.
int TopRow(int count) {
    // Windows lie 7 rows apart, so more candidates need a higher start: 3 participants give rows 6
    // and 13, 5 give rows 2, 9, 16 and 23. With 2 the only candidate shares row 17 with the
    // attacker's window.
    switch (count) {
    case 2:
        return 17;
    case 3:
        return 6;
    case 4:
        return 3;
    default:
        return 2;
    }
}

void OpenWindow(QXFramework::Behaviour& behaviour, int participant, std::array<int, 2>& cell, int flags) {
    behaviour.GetCoroutines().Start(std::allocate_shared<CoBsPlStatWd>(
        QX::Allocator<CoBsPlStatWd>(), State().participants[std::size_t(participant)], cell,
        QXFramework::WinType(kFirstStatusWindow + participant), flags));
}

} // namespace CoBselSlctIcnEntryLocal

bool CoBselSlctIcnEntry::operator()(QXFramework::Behaviour::Ptr self) {
    const BattleState& state = State();
    const int count = std::clamp(state.participantCount, 0, kMaxParticipants);
    const int top = CoBselSlctIcnEntryLocal::TopRow(count);
    for (;;) {
        switch (m_resume) {
        case kStart:
            m_cell = {StatusWindowInEnglish() ? -3 : 1, 17};
            CoBselSlctIcnEntryLocal::OpenWindow(*self, 0, m_cell, CoBselSlctIcnEntryLocal::kAttackerWindowFlags);
            m_resume = CoBselSlctIcnEntryLocal::kAttackerWindow;
            return true;
        case CoBselSlctIcnEntryLocal::kAttackerWindow:
            // One frame after the attacker's window.
            m_index = 1;
            m_resume = CoBselSlctIcnEntryLocal::kCandidateWindow;
            return true;
        case CoBselSlctIcnEntryLocal::kCandidateWindow:
            // Participant 0 is the attacker, so the candidates run from 1 to count - 1. The faces
            // wait until the last window has been started, so that one zoom can drive them all.
            if (m_index >= count) {
                CreateParticipantFace(self, state.participants[0], 0, -88, -24);
                for (int i = 1; i < count; ++i) {
                    if (count == 2)
                        CreateParticipantFace(self, state.participants[std::size_t(i)], i, 72, -24);
                    else
                        CreateParticipantFace(self, state.participants[std::size_t(i)], i, 0, (top + 7 * i) * 8 - 160);
                }
                QXFramework::PlaySE(CoBselSlctIcnEntryLocal::kSeIconsEnter);
                const float height = float(Kernel::Graphics::kScreenHeight);
                // Half the wanted height divided by the tangent of half the view angle is the
                // distance at which an icon stands at scale 1.
                m_full = (height / 3.0f * 0.5f) / std::tan(CoBselSlctIcnEntryLocal::kCameraFov * CoBselSlctIcnEntryLocal::kPi / 180.0f / 2.0f);
                m_distance = m_full / CoBselSlctIcnEntryLocal::kZoomStart;
                m_resume = CoBselSlctIcnEntryLocal::kZoom;
                continue;
            }
            m_cell = {23, 7 * m_index - 7 + top};
            CoBselSlctIcnEntryLocal::OpenWindow(*self, m_index, m_cell, CoBselSlctIcnEntryLocal::kCandidateWindowFlags);
            m_resume = CoBselSlctIcnEntryLocal::kCandidateWait;
            // Yield once, then wait one more frame.
            return true;
        case CoBselSlctIcnEntryLocal::kCandidateWait:
            ++m_index;
            m_resume = CoBselSlctIcnEntryLocal::kCandidateWindow;
            return true;
        case CoBselSlctIcnEntryLocal::kZoom:
            if (m_distance < m_full) {
                // The scale is m_full over the distance, so it falls fast at first and slowly near
                // the end. With a height of 480, for example, m_full is about 171.6, and steps of
                // 50 from 11.4 give about 2.8, 1.5, 1.06 and then exactly 1. Without std::min the
                // last step would pass m_full and leave the icons smaller than 1.
                m_distance = std::min(m_distance + float(SpeedDivideInt(50)), m_full);
                const float scale = m_full / m_distance;
                for (int i = 0; i < count; ++i)
                    if (auto* icon = As2D(FaceIcon(*self, i))) icon->SetScale(scale, scale);
                return true;
            }
            // With 4 participants the candidates are 0 to 2, and 1 and 2 are shaded. Candidate 0
            // is left out because the cursor of CoSelectEnmy starts there.
            if (count >= 3)
                for (int c = 1; c < count - 1; ++c)
                    ShadeCandidate(*self, c, false);
            m_frames = 0;
            m_resume = CoBselSlctIcnEntryLocal::kEnd;
            continue;
        case CoBselSlctIcnEntryLocal::kEnd:
            if (m_frames++ < SpeedScale(2)) return true;
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Battle
