/*
 * Drives two icons against each other, removes the VS mark with a flash when they meet, then sends
 * them apart while they grow, and removes them. The position of the first icon alone times both
 * phases and the second mirrors its steps, so the two should start at opposite places, as
 * CoClearSlctEnmy leaves them at -128 and 128.
 */
#include "battle/choice/opponent/CoVSDirection.h"

#include "battle/choice/opponent/ParticipantIcons.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/state/ScreenFlash.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/SoundPlayer.h"

namespace Battle {

namespace CoVSDirectionLocal {

enum Resume : int { kStart = 0, kTogether, kApart };

constexpr int kSeRush = 122;
constexpr int kSeClash = 11;
constexpr int kFlashLayer = 0x70000;
constexpr int kMeetX = -16;
constexpr int kGoneX = -175;

} // namespace CoVSDirectionLocal

bool CoVSDirection::operator()(QXFramework::Behaviour::Ptr self) {
    switch (m_resume) {
    case kStart:
        m_a = self->GetObject(m_idA);
        m_b = self->GetObject(m_idB);
        QXFramework::PlaySE(CoVSDirectionLocal::kSeRush);
        m_resume = CoVSDirectionLocal::kTogether;
        [[fallthrough]];
    case CoVSDirectionLocal::kTogether: {
        auto* a = AsPosition(m_a);
        auto* b = AsPosition(m_b);
        // With steps of 12 from -128 the first icon passes -16 on the tenth step and stops at -8,
        // the other at 8. If the first icon is missing, the clash follows at once.
        if (a && a->GetX() < CoVSDirectionLocal::kMeetX) {
            const int step = SpeedDivideInt(12);
            a->MoveX(step);
            if (b) b->MoveX(-step);
            return true;
        }
        self->RemoveObjectEntry(kVsMarkId + QXFramework::Behaviour::kSpriteBand);
        QXFramework::PlaySE(CoVSDirectionLocal::kSeClash);
        SetScreenFlash(self, {255, 255, 255}, {-153, -153, -153}, CoVSDirectionLocal::kFlashLayer, SpeedScale(10));
        m_resume = CoVSDirectionLocal::kApart;
        [[fallthrough]];
    }
    case CoVSDirectionLocal::kApart: {
        auto* a = AsPosition(m_a);
        auto* b = AsPosition(m_b);
        // From -8 it takes 14 steps of 12 to get below -175, to -176. The first of them falls in
        // the same call as the clash, because that case falls through.
        if (a && a->GetX() >= CoVSDirectionLocal::kGoneX) {
            const int step = SpeedDivideInt(12);
            a->MoveX(-step);
            if (b) b->MoveX(step);
            const float grow = 5 * SpeedDivide(0.05f);
            for (auto* icon : {As2D(m_a), As2D(m_b)})
                if (icon) icon->AddScale(grow, grow);
            return true;
        }
        // GetObject takes the plain id, while removing the entry needs the id shifted by
        // kSpriteBand.
        self->RemoveObjectEntry(m_idA + QXFramework::Behaviour::kSpriteBand);
        self->RemoveObjectEntry(m_idB + QXFramework::Behaviour::kSpriteBand);
        m_resume = kFinished;
        return false;
    }
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Battle
