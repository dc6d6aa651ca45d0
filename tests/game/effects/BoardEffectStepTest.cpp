// The board effect step as draw hook 0 of the turn cycle's behaviour, in the real turn cycle: the
// shake keeps the board in place after every cycle and fades by one a cycle, the released edge
// sprites aim at the screen's edges and the mover brings them there.
#include "game/story/BossCheckFixture.h"

#include "framework/object/FieldMapBase.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "game/effects/BoardEffectStep.h"

#include <gtest/gtest.h>

namespace BoardEffectStepTestLocal {

using TurnTest::CoPtr;

// One call of the step as the draw saw it.
struct StepSeen {
    int x = 0, y = 0; // the board's position after the call
    int modeA = 0, param = 0, timer = 0;
};

// Installs the step as draw hook 0 (keeping hook 1) in place of the first boss check, with words
// set by start, records every call, and ends after the given number of calls.
class EffectProbe : public QXFramework::Behaviour::Co {
public:
    EffectProbe(int calls, std::function<void()> start, std::vector<StepSeen>* seen, int* origin)
        : m_calls(calls), m_start(std::move(start)), m_seen(seen), m_origin(origin) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override {
        if (m_resume == 0) {
            m_resume = 1;
            m_start();
            auto map = self->GetMain()->GetFieldMap();
            m_origin[0] = map->GetX();
            m_origin[1] = map->GetY();
            std::vector<StepSeen>* seen = m_seen;
            self->SetDrawHooks(
                [seen](QXFramework::Behaviour::Ptr owner) {
                    Game::BoardEffectStep(owner);
                    auto field = owner->GetMain()->GetFieldMap();
                    seen->push_back({field->GetX(), field->GetY(), Game::BoardEffectMode[0], Game::BoardEffectParam,
                                     Game::BoardEffectTimer});
                },
                QXFramework::Behaviour::GetDrawHook1(), self);
        }
        if (int(m_seen->size()) < m_calls) return true;
        self->SetDrawHooks(nullptr, QXFramework::Behaviour::GetDrawHook1(), self);
        Game::BoardEffectMode = {0, 0};
        m_resume = kFinished;
        return false;
    }

private:
    int m_calls;
    std::function<void()> m_start;
    std::vector<StepSeen>* m_seen;
    int* m_origin;
};

class BoardEffect : public BoardModeTest {
protected:
    // Plays the turn cycle until the probe, started in place of the first boss check, has seen
    // calls calls of the step.
    void RunProbe(int calls, const std::function<void()>& start) {
        TurnTest::AutoSlotScope autoSlot;
        UseRecord(TestSupport::BoardRecord().Computer().Computer().Calendar(1, 2));
        TurnTest::StepLog log;
        bool ended = false;
        bool started = false;
        Game::Maker<CoPtr()>::Scope check(Game::Makers::checkBoss, [&, f = Game::Makers::checkBoss.Get()]() -> CoPtr {
            if (started) return f();
            started = true;
            return Game::GameBehaviour::MakeCo<TurnTest::ThenRun>(
                Game::GameBehaviour::MakeCo<EffectProbe>(calls, start, &seen, origin), [&ended] { ended = true; });
        });
        Hold({{5, 0x10}});
        ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
        ASSERT_TRUE(TurnTest::Play([&] { return ended; }, calls + 600, "the effect probe"));
    }

    std::vector<StepSeen> seen;
    int origin[2] = {0, 0};
};

// Strength 16: the board moves within each six-call cycle and is back in place after it; the
// strength falls by one a cycle and the shake stops on the first call with strength 0. While word B
// is 1 the falling block gives the strength back each cycle. Below 8 the board does not move.
TEST_F(BoardEffect, TheShakeReturnsTheBoardAfterEveryCycleAndFades) {
    struct Case {
        int strength, wordB, calls;
        int strengthAfter60; // after ten cycles
        bool moves;
        int stopsAtCall; // the call that sets word A to 0 (0: still shaking after `calls`)
    };
    for (const Case& c : {Case{16, 0, 100, 6, true, 97}, Case{16, 1, 60, 16, true, 0}, Case{7, 0, 60, 0, false, 43}}) {
        SCOPED_TRACE("strength " + std::to_string(c.strength) + " word B " + std::to_string(c.wordB));
        seen.clear();
        RunProbe(c.calls, [&c] {
            Game::BoardEffectMode = {1, c.wordB};
            Game::BoardEffectParam = c.strength;
            Game::BoardEffectTimer = 0;
        });
        ASSERT_GE(int(seen.size()), c.calls);
        bool moved = false;
        for (int i = 1; i <= c.calls; ++i) {
            const StepSeen& s = seen[std::size_t(i - 1)];
            if (s.x != origin[0] || s.y != origin[1]) moved = true;
            if (i % 6 == 0) {
                EXPECT_EQ(s.x, origin[0]) << "after call " << i;
                EXPECT_EQ(s.y, origin[1]) << "after call " << i;
            }
        }
        EXPECT_EQ(moved, c.moves);
        EXPECT_EQ(seen[59].param, c.strengthAfter60);
        EXPECT_EQ(seen[59].timer, c.stopsAtCall == 0 || c.stopsAtCall > 60 ? 60 : c.stopsAtCall) << "the timer runs while it shakes";
        if (c.stopsAtCall > 0) {
            EXPECT_EQ(seen[std::size_t(c.stopsAtCall - 2)].modeA, 1);
            EXPECT_EQ(seen[std::size_t(c.stopsAtCall - 1)].modeA, 0);
            EXPECT_EQ(seen.back().x, origin[0]);
            EXPECT_EQ(seen.back().y, origin[1]);
        }
        LeaveBoard();
    }
}

// Word A 4 releases edge sprites from the parameter's sprite entry at (0, -8) towards a point beyond
// an edge; word B 2 moves each on the straight-line mover (ObjMoveStep, step 6) until it arrives,
// which frees its slot and leaves the sprite at its target.
TEST_F(BoardEffect, ReleasedEdgeSpritesReachTheirTargetsAndFreeTheirSlots) {
    RunProbe(400, [&] {
        Game::BoardEffectSlots.fill(-1);
        Game::BoardEffectMode = {4, 2};
        Game::BoardEffectParam = 5; // the board sprites' entry
        Game::BoardEffectTimer = 0;
    });
    // Every sprite released: a target beyond a side edge (x ±234, y in -128..127) or beyond the top
    // or bottom (x in -214..213, y ±128), and still in its slot or arrived there.
    auto* loop = Game::MainLoop::Current();
    int released = 0;
    int arrived = 0;
    for (int k = 0; k < Game::kBoardEffectSlots; ++k) {
        const int slot = Game::BoardEffectSlots[std::size_t(k)];
        if (slot == -1 && !loop->GetObject(351 + k)) continue;
        ++released;
        const int tx = Game::BoardEffectTargets[0][std::size_t(k)];
        const int ty = Game::BoardEffectTargets[1][std::size_t(k)];
        const bool side = (tx == 234 || tx == -234) && ty >= -128 && ty <= 127;
        const bool edge = tx >= -214 && tx <= 213 && (ty == 128 || ty == -128);
        EXPECT_TRUE(side || edge) << "slot " << k << " aims at " << tx << ", " << ty;
        auto* place = dynamic_cast<QXFramework::Position*>(loop->GetObject(351 + k).get());
        ASSERT_NE(place, nullptr);
        if (slot == -1) {
            ++arrived;
            EXPECT_EQ(place->GetX(), tx);
            EXPECT_EQ(place->GetY(), ty);
        }
    }
    EXPECT_GE(released, 10) << "about one sprite in three calls";
    EXPECT_GT(arrived, 0) << "a sprite takes about 40 calls to arrive";
    LeaveBoard();
}

} // namespace BoardEffectStepTestLocal
