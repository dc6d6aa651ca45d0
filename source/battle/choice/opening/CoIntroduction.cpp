/*
 * A coroutine that brings the fighters into the battle one after the other: slot 0, then slot 1,
 * each with its status window, then a league partner for side 0 in slot 2 and one for side 1 in
 * slot 3. Each step stores the next one in m_resume before it makes a call that may have to wait;
 * true hands control back until the next call, while continue runs the stored step at once.
 * CheckLeague leaves its answer in LeaguePartnerJoins and StartLeague leaves the partner in
 * m_partner, and the steps after them read both.
 */
#include "battle/choice/opening/CoIntroduction.h"

#include "battle/choice/opening/CoCheckLeague.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/rules/choice/LeagueRules.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/present/BattleCamera.h"
#include "battle/flow/BattleMakers.h"
#include "battle/state/CoBsPlStatWd.h"
#include "battle/state/InitBattleSlot.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "game/rules/Fighters.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {

// The answer of the latest CheckLeague: 1 when the partner comes, otherwise 0. It has to outlive
// the call, since a refusal message may run before the answer is read.
std::uint8_t LeaguePartnerJoins = 0;

namespace CoIntroductionLocal {

enum Resume : int {
    kStart = 0,
    kEntered0,
    kWindow0,
    kRecovered0,
    kEntered1,
    kWindow1,
    kLeague0,
    kChecked0,
    kPartner0,
    kEntered2,
    kLeague1,
    kChecked1,
    kPartner1,
    kEntered3,
    kSettle,
};

constexpr int kStageWithoutPartners = 10;
constexpr int kWindowSlot0 = 1, kWindowSlot1 = 2;
constexpr int kEnableMode0 = 3, kEnableMode1 = 4;

// The first state byte of a slot's model: 0 entered, 1 settled; left alone while the second is set.
void MarkSlot(int slot, std::uint8_t value) {
    // A slot with no model, or whose model is another kind of object, gives null here and is left
    // alone.
    auto object = std::dynamic_pointer_cast<QXFramework::S3DObject>(GetSlot(slot)->model);
    if (!object || !object->GetModel()) return;
    QX3D::Model& model = *object->GetModel();
    if (model.sceneFlag == 0) model.ownPass = value;
}
void MarkEntered(int slot) { MarkSlot(slot, 0); }
void MarkSettled(int slot) { MarkSlot(slot, 1); }

bool CameraMoving() { return GetBattleCamera().mode != kCameraStill; }

// Whether the opposing main fighter (slot) is worth calling a partner against.
bool OpponentQualifies(int slot) {
    // The rank stays 0 unless the slot holds an enemy fighter, because only then is the fighter
    // number a valid index into the enemies once kFirstEnemy is taken off.
    const BattleSlot& s = *GetSlot(slot);
    int rank = 0;
    if (s.kind == 0 && Game::IsEnemyFighter(s.fighter))
        rank = GameWork::World().enemies[std::size_t(s.fighter - Game::kFirstEnemy)].m_param.rank;
    return LeagueOpponentQualifies(s.kind, rank);
}

} // namespace CoIntroductionLocal

// Returns true only when a refusal message was started and has to be waited for. False covers both
// a partner who joins and one who is silently ruled out, so the caller must read
// LeaguePartnerJoins to tell them apart.
bool CoIntroduction::CheckLeague(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int partner) {
    LeaguePartnerJoins = 0;
    if (partner < 0 || !Game::IsPlayerFighter(partner)) return false;
    const BattleState& state = State();
    // A partner who already takes part in this battle is not called a second time, and no message
    // is shown.
    for (int i = 0; i < state.participantCount && i < kMaxParticipants; ++i)
        if (state.participants[std::size_t(i)] == partner) return false;
    const GameWork::PlayerParam& record = GameWork::GetPlayerParam(partner);
    const TextID reason = LeagueRefusalReason(record);
    if (reason == 0) {
        LeaguePartnerJoins = 1;
        return false;
    }
    behaviour->GetCoroutines().Start(
        std::allocate_shared<CoCheckLeague>(QX::Allocator<CoCheckLeague>(), record.p.name, reason));
    return true;
}

// Chooses the next step as well as making the check: skip when the side may not call a partner at
// all, checked when CheckLeague has been asked. The caller therefore continues on false without
// setting m_resume itself.
bool CoIntroduction::StartLeague(const QXFramework::Behaviour::Ptr& self, int side, int checked, int skip) {
    const BattleSlot& own = *GetSlot(side);
    if (own.kind != 1 || !Game::IsPlayerFighter(own.fighter) || State().stage == CoIntroductionLocal::kStageWithoutPartners ||
        !CoIntroductionLocal::OpponentQualifies(side ^ 1)) {
        m_resume = skip;
        return false;
    }
    m_partner = GameWork::GetPlayerParam(own.fighter).union_p;
    m_resume = checked;
    return CheckLeague(self, m_partner);
}

bool CoIntroduction::operator()(QXFramework::Behaviour::Ptr self) {
    auto* battle = dynamic_cast<BattleBehaviour*>(self.get());
    if (!battle) {
        m_resume = kFinished;
        return false;
    }
    BattleState& state = State();
    for (;;) {
        switch (m_resume) {
        case kStart:
            m_resume = CoIntroductionLocal::kEntered0;
            if (battle->BtInitBPlayer(0, true, false)) return true;
            continue;
        case CoIntroductionLocal::kEntered0:
            CoIntroductionLocal::MarkEntered(0);
            m_cell = {StatusWindowInEnglish() ? -3 : 1, 2};
            m_resume = CoIntroductionLocal::kWindow0;
            battle->GetCoroutines().Start(std::allocate_shared<CoBsPlStatWd>(
                QX::Allocator<CoBsPlStatWd>(), GetSlot(0)->fighter, m_cell, QXFramework::WinType(CoIntroductionLocal::kWindowSlot0),
                CoIntroductionLocal::kEnableMode0));
            return true;
        case CoIntroductionLocal::kWindow0: {
            // m_opponent is an index into the participants, not a fighter number. Slot 1 is filled
            // here, before BtInitBPlayer(1) is called for it.
            const int opponent = state.participants[std::size_t(m_opponent)];
            SetSlotControl(1, opponent);
            InitBattleSlot(1, opponent);
            m_resume = CoIntroductionLocal::kRecovered0;
            if (battle->ChkStatusRecover(0)) return true;
            continue;
        }
        case CoIntroductionLocal::kRecovered0:
            // m_resume is unchanged on this return, so the same step asks again on each call until
            // the camera is still.
            if (CoIntroductionLocal::CameraMoving()) return true;
            CoIntroductionLocal::MarkSettled(0);
            m_resume = CoIntroductionLocal::kEntered1;
            if (battle->BtInitBPlayer(1, true, false)) return true;
            continue;
        case CoIntroductionLocal::kEntered1:
            CoIntroductionLocal::MarkEntered(1);
            m_cell = {23, 2};
            m_resume = CoIntroductionLocal::kWindow1;
            battle->GetCoroutines().Start(std::allocate_shared<CoBsPlStatWd>(
                QX::Allocator<CoBsPlStatWd>(), GetSlot(1)->fighter, m_cell, QXFramework::WinType(CoIntroductionLocal::kWindowSlot1),
                CoIntroductionLocal::kEnableMode1));
            return true;
        case CoIntroductionLocal::kWindow1:
            m_resume = CoIntroductionLocal::kLeague0;
            if (battle->ChkStatusRecover(1)) return true;
            continue;
        case CoIntroductionLocal::kLeague0:
            if (StartLeague(self, 0, CoIntroductionLocal::kChecked0, CoIntroductionLocal::kLeague1)) return true;
            continue;
        case CoIntroductionLocal::kChecked0:
            // Reached both straight after the check and after a refusal message; in the second
            // case the flag is still 0 and side 0 goes on without a partner.
            if (LeaguePartnerJoins == 0) {
                m_resume = CoIntroductionLocal::kLeague1;
                continue;
            }
            state.partnerPresent[0] = 1;
            SetSlotControl(2, m_partner);
            InitBattleSlot(2, m_partner);
            m_resume = CoIntroductionLocal::kPartner0;
            continue;
        case CoIntroductionLocal::kPartner0:
            if (CoIntroductionLocal::CameraMoving()) return true;
            CoIntroductionLocal::MarkSettled(1);
            m_resume = CoIntroductionLocal::kEntered2;
            if (battle->BtInitBPlayer(2, true, false)) return true;
            continue;
        case CoIntroductionLocal::kEntered2:
            CoIntroductionLocal::MarkEntered(2);
            m_resume = CoIntroductionLocal::kLeague1;
            continue;
        // Side 0's three outcomes meet here: no call allowed, no partner coming, or partner
        // entered. m_partner can now be reused, since slot 2 has already been set up from it.
        case CoIntroductionLocal::kLeague1:
            if (StartLeague(self, 1, CoIntroductionLocal::kChecked1, CoIntroductionLocal::kSettle)) return true;
            continue;
        case CoIntroductionLocal::kChecked1:
            if (LeaguePartnerJoins == 0) {
                m_resume = CoIntroductionLocal::kSettle;
                continue;
            }
            state.partnerPresent[1] = 1;
            SetSlotControl(3, m_partner);
            InitBattleSlot(3, m_partner);
            m_resume = CoIntroductionLocal::kPartner1;
            continue;
        case CoIntroductionLocal::kPartner1:
            if (CoIntroductionLocal::CameraMoving()) return true;
            // Slot 1 was settled in kPartner0 only if side 0 got a partner, so it is marked here
            // too; slot 2 has a model to mark only in that same case.
            CoIntroductionLocal::MarkSettled(1);
            if (GetSlot(2)->model) CoIntroductionLocal::MarkSettled(2);
            m_resume = CoIntroductionLocal::kEntered3;
            if (battle->BtInitBPlayer(3, true, false)) return true;
            continue;
        case CoIntroductionLocal::kEntered3:
            CoIntroductionLocal::MarkEntered(3);
            m_resume = CoIntroductionLocal::kSettle;
            continue;
        case CoIntroductionLocal::kSettle:
            if (CoIntroductionLocal::CameraMoving()) return true;
            // Slot 0 was settled in kRecovered0. The rest are covered here because the partner
            // steps may have been skipped: with no partners at all, slot 1 is still marked as
            // entered until this loop. Marking a slot twice just writes the same 1.
            for (int slot = 1; slot < kBattleSlots; ++slot)
                if (GetSlot(slot)->model) CoIntroductionLocal::MarkSettled(slot);
            Makers::introduction(*self);
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Battle
