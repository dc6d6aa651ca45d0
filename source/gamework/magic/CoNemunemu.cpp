/*
 * Plays the sheep run as steps of Present, with m_step kept between calls. Step 0 places the
 * flock, step 1 raises the trail rows, and steps 2 to 5 form a loop that moves every sheep once
 * per turn until each x is below kGone. Step 6 then makes the Nonap check, and Ended passes the
 * outcome on through Magic::sleepBlocked.
 */
#include "gamework/magic/CoNemunemu.h"

#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/script/SoundPlayer.h"
#include "gamework/magic/Magic.h"

#include <algorithm>

namespace GameWork {

namespace CoNemunemuLocal {

constexpr int kSheep = 350;
constexpr int kMiddleSheep = 9;
constexpr int kTrails = 370;
constexpr int kTrailRows = 4;
constexpr int kTrailRowStride = 20;
constexpr int kBleat = 42;
constexpr int kSnore = 43;
constexpr int kStep = 2;
constexpr int kGone = -330;
constexpr int kNodPose = 12;
constexpr int kShake = 12;

} // namespace CoNemunemuLocal

CoNemunemu::CoNemunemu(int caster, int target)
    : CoStatusSpell(caster, target, "Read F_EF_07", {"EFFECT07_00.spranm"}) {}

void CoNemunemu::Ended() {
    // Written either way, so an unblocked cast clears a 1 left by an earlier one.
    Effects().sleepBlocked = Blocked() ? 1 : 0;
}

void CoNemunemu::Trail(Game::GameBehaviour& game, int i, int k, int dy) {
    using namespace CoNemunemuLocal;
    const StatusSpellDraws::Point& sheep = m_sheep[std::size_t(i)];
    // Rows are 20 ids apart and the flock has 19 sheep, so row 0 uses 370-388, row 1 uses 390-408,
    // and no two trails share an id.
    Create(game, kTrails + i + kTrailRowStride * k, S, 1, sheep.x + 4, sheep.y + dy, 0x101);
}

bool CoNemunemu::Present(Game::GameBehaviour& game, const QXFramework::Behaviour::Ptr& self) {
    using namespace CoNemunemuLocal;
    Magic& m = Effects();
    switch (m_step) {
    case 0: {
        QXFramework::SoundPlayerInstance().PlaySE(kBleat, true, 1.0f, false);
        const auto places = StatusSpellDraws::DrawSheep();
        for (std::size_t i = 0; i < places.size(); ++i) {
            Put(game, kSheep + int(i), 0, places[i].x, places[i].y, 0x111);
            // PutSprite sets a sprite 8 units above the place it is given.
            m_sheep[i] = {places[i].x, places[i].y - 8};
        }
        m.fxPhase = 0;
        m_count = 0;
        m_step = 1;
        [[fallthrough]];
    }
    case 1:
        // Four rows of trails come up while the shake grows.
        if (m_count < kTrailRows) {
            m.fxMode = 5;
            // The shake goes 0, 3, 6, 9 over the four rows, and step 2 brings it to 12.
            m.fxParam = 3 * m_count;
            for (int i = 0; i < int(m_sheep.size()); ++i)
                Trail(game, i, m_count, 0);
            ++m_count;
            return Wait(6);
        }
        m_step = 2;
        [[fallthrough]];
    case 2:
        m.fxParam = kShake;
        m_step = 3;
        return Wait(1);
    case 3:
        m_step = 4;
        // The test is for exactly 0 and the sheep move 2 a turn, so the nod comes at most once,
        // and only if the middle sheep starts at an even x of 0 or more. If the pose suspends,
        // step 5 plays the snore on return; otherwise it is played here at once.
        if (m_sheep[kMiddleSheep].x == 0) {
            if (Pose(game, kNodPose, 2)) {
                m_step = 5;
                return true;
            }
            QXFramework::SoundPlayerInstance().PlaySE(kSnore, true, 1.0f, false);
        }
        [[fallthrough]];
    case 4:
    case 5: {
        if (m_step == 5) QXFramework::SoundPlayerInstance().PlaySE(kSnore, true, 1.0f, false);
        for (int i = 0; i < int(m_sheep.size()); ++i) {
            m_sheep[std::size_t(i)].x -= kStep;
            if (auto* sheep = At(game, kSheep + i)) sheep->SetPosition(m_sheep[std::size_t(i)].x, m_sheep[std::size_t(i)].y);
            for (int k = 0; k < kTrailRows; ++k) {
                const auto trail = Object(game, kTrails + i + kTrailRowStride * k);
                // A trail still in play is left alone; one that is missing or has reached state 3
                // is made anew at its sheep.
                if (trail && trail->GetVisible() != 3) continue;
                Trail(game, i, k, StatusSpellDraws::DrawTrailJitter());
            }
        }
        if (!std::all_of(m_sheep.begin(), m_sheep.end(), [](const auto& p) { return p.x < kGone; })) {
            m_step = 2;
            // The nested call enters step 2, which returns at its Wait, so the recursion stays one
            // level deep.
            return Present(game, self);
        }
        for (int i = 0; i < int(m_sheep.size()); ++i)
            Hide(game, kSheep + i);
        QXFramework::StopSE(kBleat, 10);
        QXFramework::StopSE(kSnore, 10);
        m_step = 6;
        [[fallthrough]];
    }
    case 6:
        // Step 7 is set first, so a call after the check has suspended falls to default and ends
        // instead of checking again.
        m_step = 7;
        if (NonapCheck(self)) return true;
        [[fallthrough]];
    default:
        return false;
    }
}

} // namespace GameWork
