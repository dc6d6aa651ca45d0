/*
 * Runs the plea as a resumable routine: m_resume names the case to enter next, and each step
 * stores its successor before it starts something that may take time. When such a call returns
 * true the routine returns true and goes on later from the stored case; when it returns false,
 * control falls through at once. Refusing and sparing meet again in Close, which stops the shaking
 * callback and shuts the message window. The outcome travels in m_skip and reaches the global
 * SkipFlag only at the end.
 */
#include "battle/choice/permission/CoBcmdPermission.h"

#include "battle/flow/BattleBehaviour.h"
#include "battle/influence/InfluenceSupport.h"
#include "battle/rules/choice/PermissionRules.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattlePresentation.h"
#include "battle/flow/BattleMakers.h"
#include "foundation/records/Param.h"
#include "framework/object/Object.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/MessageWords.h"
#include "game/script/MessageLog.h"
#include "foundation/core/Service.h"

#include <string>

namespace Battle {

namespace CoBcmdPermissionLocal {

constexpr TextID kBegging = 523;
constexpr TextID kFled = 524;
constexpr TextID kDropped = 525;
constexpr unsigned kQuestionFlags = 0x41;
constexpr int kStatusWindow0 = 1;
constexpr int kStatusWindow1 = 2;
constexpr int kMessageSlot = 0;

// A missing record gives an empty name instead of a null access.
QXFramework::String_Arg NameOf(const GameWork::Param* p) { return QXFramework::String_Arg(p ? p->name : std::string()); }

// Types a text into the message window and reports it as a shown message.
bool TypeMessage(QXFramework::Behaviour& self, TextID id, const std::vector<QXFramework::String_Arg>& args) {
    Utility::Service<Game::IMessageLog>::Get().Shown({id, GetText(id), 0, args, -1});
    return self.WindowTextOut(kMessageSlot, GetText(id), args, QXFramework::Behaviour::GetMessageSpeed(), 0, 0, 0.0f,
                              0.0f);
}

} // namespace CoBcmdPermissionLocal

bool CoBcmdPermission::Finish() {
    m_resume = kFinished;
    return false;
}

// Sets kClosed before closing, so that both a later resumption and an immediate re-entry land on
// the step that publishes the result.
bool CoBcmdPermission::Close(QXFramework::Behaviour& self) {
    if (auto* battle = dynamic_cast<BattleBehaviour*>(&self)) battle->RemoveFrameCallback(&ShakeSlotModelsCallback);
    m_resume = kClosed;
    return self.MessageWindowClose(false);
}

bool CoBcmdPermission::operator()(QXFramework::Behaviour::Ptr self) {
    auto* battle = dynamic_cast<BattleBehaviour*>(self.get());
    BattleSlot& monsterSlot = *GetSlot(1);
    switch (m_resume) {
    case kStart: {
        // Cleared before the early exits below, which therefore leave 0 unless a test scripts
        // another value.
        SkipFlag = 0;
        m_skip = 0;
        if (const int scripted = Makers::skipFight(); scripted != Makers::kNotScripted) {
            SkipFlag = std::uint8_t(scripted);
            return Finish();
        }
        m_attacker = GetSlot(0)->param;
        m_monster = monsterSlot.param;
        // The null test stands first, so everything after it in this case may use battle freely.
        if (!battle || CheckPermission() != kPermissionBegs) return Finish();
        battle->AddFrameCallback(&ShakeSlotModelsCallback);
        // The duration shrinks as the divisor grows: 60 at a divisor of 1, 30 at 2.
        MoveCameraToSlot(1, 1, 360, 650.0f, 60 / FrameDivisor());
        monsterSlot.shaking = 1;
        monsterSlot.animationSet = 2;
        monsterSlot.animationVariant = 4;
        monsterSlot.baseAnimation = 28;
        RegisterSlotAnimes(1);
        PlaySlotAnimeStep(self, 1, 6);
        m_args = {CoBcmdPermissionLocal::NameOf(m_monster)};
        m_resume = kAnswered;
        if (battle->MessageWaitString(GetText(CoBcmdPermissionLocal::kBegging), CoBcmdPermissionLocal::kQuestionFlags, m_args, 0)) return true;
        [[fallthrough]];
    }
    case kAnswered:
        // Any result other than 0 refuses the plea: the monster gets its normal stance back and
        // m_skip keeps its 0, so the fight goes on.
        if (Game::YesNoResult != 0) {
            SetSlotStance(self, 1);
            monsterSlot.shaking = 0;
            if (Close(*self)) return true;
            // Close has already stored kClosed, so this call jumps over the sparing steps below; a
            // plain fall-through would run them.
            return (*this)(self);
        }
        QXFramework::PlaySE(0);
        FadeObjectOut(monsterSlot.model, 60 / FrameDivisor(), 0x10002);
        if (monsterSlot.shadow) monsterSlot.shadow->SetVisible(0);
        if (m_monster) m_monster->hp = 0;
        m_resume = kWindow1Closed;
        if (self->WindowDisable(CoBcmdPermissionLocal::kStatusWindow0, 0x8003)) return true;
        [[fallthrough]];
    case kWindow1Closed:
        m_resume = kWindow2Closed;
        if (self->WindowDisable(CoBcmdPermissionLocal::kStatusWindow1, 0x8004)) return true;
        [[fallthrough]];
    case kWindow2Closed: {
        QXFramework::Main::ClearWindow(CoBcmdPermissionLocal::kStatusWindow0);
        QXFramework::Main::ClearWindow(CoBcmdPermissionLocal::kStatusWindow1);
        // Drawn once and kept in the member, since the later steps may run in another call.
        m_gift = DrawSpareGift();
        if (m_gift < 0) {
            m_args = {CoBcmdPermissionLocal::NameOf(m_monster)};
            // Without a gift the next step is kSettled, past the handing over.
            m_resume = kSettled;
            if (CoBcmdPermissionLocal::TypeMessage(*self, CoBcmdPermissionLocal::kFled, m_args)) return true;
            return (*this)(self);
        }
        // The code is split into its second byte, left in place, and its low byte: 0x0203 is
        // passed as 0x0200 and 3.
        m_args = {CoBcmdPermissionLocal::NameOf(m_monster), Influence::GoodsArg(m_gift & 0xFF00, unsigned(m_gift & 0xFF))};
        m_resume = kGiftTyped;
        if (CoBcmdPermissionLocal::TypeMessage(*self, CoBcmdPermissionLocal::kDropped, m_args)) return true;
        [[fallthrough]];
    }
    case kGiftTyped:
        m_resume = kSettled;
        if (battle && m_gift >= 0 && battle->BtGetGoods(0, m_gift)) return true;
        [[fallthrough]];
    case kSettled:
        // The only place that sets 1, reached solely on the spared path.
        m_skip = 1;
        if (Close(*self)) return true;
        [[fallthrough]];
    case kClosed:
        SkipFlag = m_skip;
        [[fallthrough]];
    default:
        return Finish();
    }
}

} // namespace Battle
