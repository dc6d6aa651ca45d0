/*
 * Plays three movements side by side, one step of each per call, until all have set their bit in
 * m_done. The first call closes the windows, collects the icons by id and creates the VS mark,
 * then falls through to the first step. The attacker's icon, the chosen icon and the mark outlive
 * the coroutine, because CoVSDirection goes on with them under the same ids.
 */
#include "battle/choice/opponent/CoClearSlctEnmy.h"

#include "battle/choice/opponent/ParticipantIcons.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "framework/display/S2DObject.h"

#include <algorithm>

namespace Battle {

namespace CoClearSlctEnmyLocal {

enum Resume : int { kStart = 0, kRun };

constexpr int kSeMark = 118;
constexpr int kMarkSprite = 197, kMarkSequence = 5;
constexpr float kMarkScale = 7.0f;

// A result of 0 means that the icon is already at its target, which StepMoving counts as arrived.
int StepToward(int current, int target) {
    const int step = SpeedDivideInt(8);
    return target > current ? step : target < current ? -step : 0;
}

// One axis moves by its step; a step that would pass the target is cut there and becomes 0.
int MoveAxis(int current, int target, int& step) {
    // With steps of 7 from 0 to 128 the icon gets to 126; the next step would give 133, so 128 is
    // returned and the step becomes 0. That zero is the only sign of arrival the caller looks at.
    const int next = current + step;
    if ((step > 0 && next >= target) || (step < 0 && next <= target)) {
        step = 0;
        return target;
    }
    return next;
}

} // namespace CoClearSlctEnmyLocal

void CoClearSlctEnmy::StepUnchosen() {
    // The first unchosen icon speaks for all of them, which works as long as they start at the
    // same scale and shrink alike. With a single candidate the list is empty, first is null and
    // the bit is set at once.
    auto* first = m_unchosenCount > 0 ? As2D(m_unchosen[0].object) : nullptr;
    if (first && first->GetScaleX() > 0) {
        for (int i = 0; i < m_unchosenCount; ++i)
            if (auto* icon = As2D(m_unchosen[std::size_t(i)].object)) {
                icon->AddRotation(SpeedDivide(30));
                icon->AddScale(-SpeedDivide(0.05f), -SpeedDivide(0.05f));
            }
        return;
    }
    // The last step can take the scale to 0 or just below it, so the icons are hidden here; their
    // entries go only at the end of the coroutine.
    for (int i = 0; i < m_unchosenCount; ++i)
        if (auto& icon = m_unchosen[std::size_t(i)].object) icon->SetVisible(0);
    m_done |= kDoneUnchosen;
}

void CoClearSlctEnmy::StepMoving() {
    bool still = true;
    for (MovingIcon& icon : m_moving) {
        if (auto* position = AsPosition(icon.object))
            position->SetPosition(CoClearSlctEnmyLocal::MoveAxis(position->GetX(), icon.targetX, icon.stepX),
                                  CoClearSlctEnmyLocal::MoveAxis(position->GetY(), icon.targetY, icon.stepY));
        else
            icon.stepX = icon.stepY = 0;
        still = still && icon.stepX == 0 && icon.stepY == 0;
    }
    if (still) m_done |= kDoneMoving;
}

void CoClearSlctEnmy::StepMark() {
    auto* mark = As2D(m_mark);
    if (mark && mark->GetScaleX() > 1) {
        mark->AddRotation(SpeedDivide(30));
        // Five times the rate of the unchosen icons: where SpeedDivide leaves the value as it is,
        // going from 7 to 1 by 0.25 takes about 24 steps. The last one may overshoot, hence the
        // exact scale and rotation set below.
        const float shrink = 5 * SpeedDivide(0.05f);
        mark->AddScale(-shrink, -shrink);
        return;
    }
    if (mark) {
        mark->SetScale(1, 1);
        mark->SetRotation(0);
    }
    m_done |= kDoneMark;
}

bool CoClearSlctEnmy::operator()(QXFramework::Behaviour::Ptr self) {
    const int count = std::clamp(State().participantCount, 0, kMaxParticipants);
    switch (m_resume) {
    case kStart: {
        self->WindowDisable(kFirstStatusWindow, 0x8002);
        for (int i = 1; i < count; ++i)
            self->WindowDisable(kFirstStatusWindow + i, 0x8004);
        // Of 5 participants 4 are candidates and 3 stay unchosen, which just fills m_unchosen.
        for (int c = 0; c < count - 1 && m_unchosenCount < int(m_unchosen.size()); ++c) {
            if (c == m_chosen) continue;
            m_unchosen[std::size_t(m_unchosenCount++)] = {kFaceIconId + 1 + c, FaceIcon(*self, c + 1)};
        }
        m_moving[0].object = FaceIcon(*self, 0);
        m_moving[1].object = FaceIcon(*self, m_chosen + 1);
        const int targetX[2] = {-128, 128};
        for (int k = 0; k < 2; ++k) {
            MovingIcon& icon = m_moving[std::size_t(k)];
            auto* position = AsPosition(icon.object);
            icon.targetX = targetX[k];
            // The target height is the icon's own, so it only moves sideways.
            icon.targetY = position ? position->GetY() : 0;
            icon.stepX = position ? CoClearSlctEnmyLocal::StepToward(position->GetX(), icon.targetX) : 0;
            icon.stepY = 0;
        }
        if (auto sprite = self->CreateSpriteObjectAt(kVsMarkId, CoClearSlctEnmyLocal::kMarkSprite, CoClearSlctEnmyLocal::kMarkSequence, 0, -16, 0)) {
            m_mark = sprite;
            if (auto* mark = As2D(m_mark)) mark->SetScale(CoClearSlctEnmyLocal::kMarkScale, CoClearSlctEnmyLocal::kMarkScale);
            if (auto* main = self->GetMain()) main->SetObjectPriority(m_mark, 0);
        }
        QXFramework::PlaySE(CoClearSlctEnmyLocal::kSeMark);
        m_resume = CoClearSlctEnmyLocal::kRun;
        [[fallthrough]];
    }
    case CoClearSlctEnmyLocal::kRun:
        // The bits 1, 2 and 4 add up to kDoneAll, 7. The cleanup comes one call after the last bit
        // is set, as that call still yields.
        if (m_done != kDoneAll) {
            if (!(m_done & kDoneUnchosen)) StepUnchosen();
            if (!(m_done & kDoneMoving)) StepMoving();
            if (!(m_done & kDoneMark)) StepMark();
            ++m_frames;
            return true;
        }
        for (int slot = 1; slot <= count + 1; ++slot)
            QXFramework::Main::ClearWindow(slot);
        for (int i = 0; i < m_unchosenCount; ++i)
            self->RemoveObjectEntry(m_unchosen[std::size_t(i)].id + QXFramework::Behaviour::kSpriteBand);
        m_resume = kFinished;
        return false;
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Battle
