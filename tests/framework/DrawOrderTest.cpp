/*
 * Checks the order in which Main draws a frame, by having fake objects, windows, stage and draw
 * layer write their names to one shared log. A test registers its objects, runs a pass and
 * compares the log with the expected sequence. Drawing sorts by priority, id and, in 3D, depth,
 * but afterwards the lists must be back in registration order, because later ties depend on it.
 * Other tests cover objects and hooks that leave during or between passes.
 */
#include "FrameworkFakes.h"

#include "framework/object/StageBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

using namespace FwTest;
using QXFramework::Behaviour;
using QXFramework::Main;

namespace DrawOrderTestLocal {

struct DrawOrder : ::testing::Test {
    Log log;
    FakeDrawLayer layer{log};
    DrawLayerScope scope{layer};
    Main main;

    std::shared_ptr<LogObject> Add2D(const std::string& name, int id, int priority) {
        auto o = MakeObject(&log, name);
        main.AddObject(o, &main, id, priority);
        return o;
    }
    // Depth comes from z, where a larger value is farther away. The entries share id 0 and still
    // stand side by side in the list.
    std::shared_ptr<LogObject> Add3D(const std::string& name, int priority, float z) {
        auto o = MakeObject(&log, name);
        o->world = std::array<float, 3>{0.0f, 0.0f, z};
        main.AddObject3D(o, 0, priority);
        return o;
    }
    // The log of one pass, with the frame brackets dropped.
    Log Pass() {
        log.clear();
        main.Draw();
        Log out;
        for (const auto& s : log)
            if (s != "BeginFrame" && s != "EndFrame") out.push_back(s);
        return out;
    }
    std::vector<int> Sequences() const {
        std::vector<int> seq;
        for (const auto& o : main.GetObjects2D())
            seq.push_back(o->sequence);
        return seq;
    }
};

TEST_F(DrawOrder, LayersBackToFront) {
    Add2D("2d p1", 0, 1);
    Add2D("2d p0", 0, 0);
    Add2D("2d p14", 0, 14);
    Add2D("front p15", 0, 15);
    Add2D("front p20", 0, 20);
    Add3D("3d p3 near", 3, 1.0f);
    Add3D("3d p3 far", 3, 10.0f);
    Add3D("3d p0", 0, 5.0f);
    Main::SetWindow(5, std::make_shared<FakeWindow>(&log, "window 5"));
    Main::SetWindow(0, std::make_shared<FakeWindow>(&log, "window 0"));
    Main::Hooks mid([&](Main&) { log.push_back("mid hook"); }, 0);
    Main::Hooks post([&](Main&) { log.push_back("post hook"); }, 0);
    main.GetMidDrawHooks().Add(mid);
    main.GetPostDrawHooks().Add(post);

    // Within a layer, higher priorities draw first, so lower ones end up in front. 2D priorities
    // from 15 up come right after the main 3D pass, and the depth clear then lets the 3D objects
    // of priority 0 draw over them. Windows go from high slot to low, between 2D priorities 1 and
    // 0.
    EXPECT_EQ(Pass(), (Log{"Begin3D main", "3d p3 far", "3d p3 near", "End3D", "front p20", "front p15",
                           "ClearDepth", "Begin3D overlay", "3d p0", "End3D", "2d p14", "2d p1", "window 5",
                           "window 0", "mid hook", "2d p0", "post hook"}));
    // Windows are set through static calls and would outlive this test, still pointing at its log,
    // so they are cleared here.
    Main::ClearWindows();
}

TEST_F(DrawOrder, EqualPriorityAndIdDrawTheLaterRegisteredFirst) {
    Add2D("first", 4, 2);
    Add2D("second", 4, 2);
    // Its id of 5 places it ahead of both objects with id 4; between those two, the later
    // registration draws first.
    Add2D("higher id", 5, 2);
    EXPECT_EQ(Pass(), (Log{"Begin3D main", "End3D", "higher id", "second", "first"}));
    EXPECT_EQ(Sequences(), (std::vector<int>{0, 1, 2})); // registration order again
}

TEST_F(DrawOrder, EachPassFollowsThePrioritiesAndObjectsOfItsOwnFrame) {
    auto a = Add2D("a", 1, 2);
    auto b = Add2D("b", 1, 3);
    auto c = Add2D("c", 1, 4);
    auto front = Add2D("front", 1, 20);
    const Log first{"Begin3D main", "End3D", "front", "c", "b", "a"};
    EXPECT_EQ(Pass(), first);
    EXPECT_EQ(Pass(), first) << "the same frame again";
    // A draw order remembered from the last pass would be wrong now: a moves from priority 2 to 5
    // and must draw ahead of c and b.
    ASSERT_TRUE(main.SetObjectPriority(a, 5)); // the same objects, in the same order, one priority moved
    EXPECT_EQ(Pass(), (Log{"Begin3D main", "End3D", "front", "a", "c", "b"}));
    ASSERT_TRUE(main.SetObjectPriority(a, 2));
    ASSERT_TRUE(main.SetObjectPriority(front, 16));
    // It shares priority 3 with b, but its id 0 is below b's 1, so it draws after b although it
    // was registered later.
    Add2D("d", 0, 3); // a lower id at b's priority
    Add2D("front 2", 1, 17);
    EXPECT_EQ(Pass(), (Log{"Begin3D main", "End3D", "front 2", "front", "c", "b", "d", "a"}));
    EXPECT_EQ(Sequences(), (std::vector<int>{0, 1, 2, 3, 4, 5})); // registration order again
}

TEST_F(DrawOrder, FinishedObjectsLeaveAndTheRestReturnToRegistrationOrder) {
    auto a = Add2D("a", 1, 9);
    auto gone = Add2D("gone", 2, 3);
    auto front = Add2D("front", 3, 30);
    auto b = Add2D("b", 4, 1);
    gone->keep = false;
    Pass();
    EXPECT_EQ(gone->GetMain(), nullptr);
    ASSERT_EQ(main.GetObjects2D().size(), 3u);
    EXPECT_EQ(main.GetObjects2D()[0]->object, a);
    EXPECT_EQ(main.GetObjects2D()[1]->object, front);
    EXPECT_EQ(main.GetObjects2D()[2]->object, b);
}

TEST_F(DrawOrder, HiddenObjectsStayRegisteredAndDrawAgainWhenShown) {
    auto o = Add2D("o", 1, 2);
    // Setting keep to false makes the object leave after its next draw. While it is hidden it is
    // not drawn, so it stays registered; once shown it draws one time and then leaves.
    o->keep = false;
    o->SetVisible(0);
    EXPECT_EQ(Pass(), (Log{"Begin3D main", "End3D"}));
    EXPECT_EQ(o->GetMain(), &main);
    o->SetVisible(2); // any non-zero value is visible
    EXPECT_EQ(Pass(), (Log{"Begin3D main", "End3D", "o"}));
    EXPECT_EQ(o->GetMain(), nullptr);
}

TEST_F(DrawOrder, OnlyPriorityZero3DEntriesAreDrawnInTheMainPass) {
    // Priority 0 normally goes to the overlay pass after the depth clear. With no other 3D entries
    // it takes the main pass and no overlay is opened.
    Add3D("only p0", 0, 5.0f);
    EXPECT_EQ(Pass(), (Log{"Begin3D main", "only p0", "End3D"}));
}

TEST_F(DrawOrder, StageAndItsListDrawFirstAndOnlyWithAStage) {
    struct FakeStage : QXFramework::StageBase {
        explicit FakeStage(Log& log) : log(log) {}
        void DrawStage(const std::shared_ptr<QXFramework::SceneCamera>&) override { log.push_back("stage"); }
        Log& log;
    };
    auto onStage = MakeObject(&log, "on stage");
    // An object with the stage priority depends on a stage being set: the first pass skips it, and
    // the later one draws it right after the stage and before the depth clear.
    main.AddObject(onStage, &main, 1, Main::kStagePriority);
    Add3D("model", 3, 1.0f);
    EXPECT_EQ(Pass(), (Log{"Begin3D main", "model", "End3D"}));

    auto stage = std::make_shared<FakeStage>(log);
    main.SetStage(stage);
    EXPECT_EQ(stage->GetStageMain(), &main);
    EXPECT_EQ(Pass(), (Log{"stage", "End3D", "on stage", "ClearDepth", "Begin3D main", "model", "End3D"}));
    EXPECT_TRUE(main.ClearStage());
    EXPECT_EQ(stage->GetStageMain(), nullptr);
    EXPECT_FALSE(main.ClearStage());
}

TEST_F(DrawOrder, OutlineCandidatesDrawInTheOutlineLayerAndGetTheirPriorityBack) {
    auto flash = Add3D("flash", Main::kFlash3DPriority, 0.0f);
    auto model = Add3D("outlined", Main::kModelPriority, 3.0f);
    model->outlineCandidate = true;
    auto plain = Add3D("plain", 3, 1.0f);

    layer.outline = false;
    EXPECT_EQ(Pass(), (Log{"Begin3D main", "flash", "outlined", "plain", "End3D"}));

    // Turning outlines on must not change the order, just bracket the candidate. Its priority is
    // changed for the pass, so the checks below make sure that the old value is back and no saved
    // one remains.
    layer.outline = true;
    EXPECT_EQ(Pass(),
              (Log{"Begin3D main", "flash", "BeginOutline", "outlined", "ResolveOutline", "plain", "End3D"}));
    EXPECT_EQ(main.GetObjectPriority3D(model), Main::kModelPriority);
    for (const auto& o : main.GetObjects3D())
        EXPECT_EQ(o->savedPriority, Main::kNoSavedPriority);
    EXPECT_EQ(main.GetObjects3D()[0]->object, flash); // registration order again
}

TEST_F(DrawOrder, OverlayWindowSwitchLeavesSlotZeroToTheFrameEnd) {
    Main::SetWindow(0, std::make_shared<FakeWindow>(&log, "message"));
    Main::SetWindow(1, std::make_shared<FakeWindow>(&log, "other"));
    // With this switch on, slot 1 still draws within the pass, but the window in slot 0 is missing
    // from its log.
    layer.overlayWindow = true;
    EXPECT_EQ(Pass(), (Log{"Begin3D main", "End3D", "other"}));
    Main::ClearWindows();
}

TEST_F(DrawOrder, DrawHookOfADetachedOwnerIsNotCalledAndItsOwnerIsReleased) {
    auto b = MakeIdleBehaviour();
    main.AddBehaviour(b);
    int calls = 0;
    b->SetDrawHooks([&](Behaviour::Ptr) { ++calls; }, [&](Behaviour::Ptr) { ++calls; }, nullptr);
    main.Draw();
    EXPECT_EQ(calls, 2);
    main.RemoveBehaviour(b);
    std::weak_ptr<ScriptBehaviour> weak = b;
    b.reset();
    EXPECT_FALSE(weak.expired()); // the hook slots still hold it
    // This pass finds that the owner is no longer attached, skips both hooks and drops the last
    // references to it.
    main.Draw();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(static_cast<bool>(Behaviour::GetDrawHook1())); // the function stays
    // The hook functions are static and hold a reference to the local calls, so they must be
    // emptied before the test returns.
    Behaviour::DrawHook0 = {};
    Behaviour::DrawHook1 = {};
}

// An object that runs a step as it draws, notes the draw's end after it, and notes its own end.
class StepObject : public LogObject {
public:
    StepObject(Log* log, const std::string& name, std::function<void()> step)
        : LogObject(log, name), m_log(log), m_name(name), m_step(std::move(step)) {}
    ~StepObject() override { m_log->push_back(m_name + " gone"); }
    // The step may remove this object from its list, yet m_log and m_name are used after it. That
    // works only if the pass holds its own reference until Draw returns. Returning true leaves the
    // removal to the step alone.
    bool Draw() override {
        LogObject::Draw();
        m_step();
        m_log->push_back(m_name + " done");
        return true;
    }

private:
    Log* m_log;
    std::string m_name;
    std::function<void()> m_step;
};

TEST_F(DrawOrder, AnObjectTakenOutDuringItsOwnDrawLivesUntilItsDrawEnds) {
    enum class Out { Remove2D, Remove3D, Clear3D };
    for (const Out out : {Out::Remove2D, Out::Remove3D, Out::Clear3D}) {
        SCOPED_TRACE(static_cast<int>(out));
        Main pass;
        // A weak reference lets the step name its own object without keeping it alive, which would
        // hide an early or missing release.
        std::weak_ptr<QXFramework::Object> self;
        auto object = QXFramework::CreateObject<StepObject>(&log, "object", [&] {
            if (out == Out::Remove2D) {
                EXPECT_TRUE(pass.RemoveObject(self.lock()));
            } else if (out == Out::Remove3D) {
                EXPECT_TRUE(pass.RemoveObject3D(self.lock()));
            } else {
                pass.ClearObjects3D();
            }
        });
        self = object;
        if (out == Out::Remove2D)
            pass.AddObject(object, &pass, 1, 2);
        else
            pass.AddObject3D(object, 1, 3);
        object.reset(); // the list holds the only reference
        log.clear();
        pass.Draw();
        const Log expected{"object", "object done", "object gone"};
        // The three entries must follow one another directly, but the log also holds frame and 3D
        // brackets, so they are searched for as a run.
        EXPECT_NE(std::search(log.begin(), log.end(), expected.begin(), expected.end()), log.end())
            << ::testing::PrintToString(log);
        EXPECT_TRUE(self.expired());
        EXPECT_TRUE(pass.GetObjects2D().empty());
        EXPECT_TRUE(pass.GetObjects3D().empty());
    }
}

} // namespace DrawOrderTestLocal
