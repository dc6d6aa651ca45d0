/*
 * Tests what a Behaviour offers its script: key waits, fades, flashes and map scrolling, and then
 * FlashObject by itself. A service that waits pushes a coroutine onto the behaviour's stack, so
 * the tests run passes and look for the stack to become empty. FakeHost supplies the buttons and
 * the fade state from plain fields, which a test changes between passes, and logs the exchange and
 * fade calls.
 */
#include "FrameworkFakes.h"

#include "framework/script/CoScrollBG.h"
#include "framework/object/FieldMapBase.h"
#include "framework/object/FlashObject.h"

#include <gtest/gtest.h>

using namespace FwTest;
using QXFramework::Behaviour;
using QXFramework::FlashObject;
using QXFramework::Main;

namespace ScriptServicesTestLocal {

// Pad input, synchronisation and fade of a test: every call is logged.
class FakeHost : public QXFramework::ScriptHost {
public:
    explicit FakeHost(Log& log) : log(log) {}
    uint32_t GetRepeat() override { return repeat; }
    uint32_t GetHold() override { return hold; }
    // With sender at -1 the player asked for counts as the sender.
    int FindKeySender(int player, uint32_t) override { return sender >= 0 ? sender : player; }
    bool OneshotStart(const std::shared_ptr<Behaviour>&) override {
        log.push_back("OneshotStart");
        return online;
    }
    void OneshotReceive() override { log.push_back("OneshotReceive"); }
    void OneshotSend(int player, uint32_t value) override {
        log.push_back("OneshotSend " + std::to_string(player) + " " + std::to_string(value));
    }
    bool OneshotStop(const std::shared_ptr<Behaviour>&) override {
        log.push_back("OneshotStop");
        return false;
    }
    // Push and pop share one counter, so 0 at the end means that they were balanced.
    void PushFlag20() override { ++flagDepth; }
    void PopFlag20() override { --flagDepth; }
    uint32_t GetFadeColor() override { return fadeColor; }
    uint32_t GetFadeTarget() override { return fadeTarget; }
    void StartFade(int frames, uint32_t from, uint32_t to) override {
        log.push_back("StartFade " + std::to_string(frames));
        // No frames are counted here: the fade stays under way until a test sets fadeColor to
        // fadeTarget.
        fadeColor = from;
        fadeTarget = to;
    }

    Log& log;
    uint32_t repeat = 0;
    uint32_t hold = 0;
    int sender = -1;
    bool online = false;
    int flagDepth = 0;
    uint32_t fadeColor = 0;
    uint32_t fadeTarget = 0;
};

// Draw calls go to drawLog, so log holds host calls alone and can be compared whole. Layer and
// host are installed before Main is built and stay until it is gone.
struct Services : ::testing::Test {
    Log log;
    Log drawLog;
    FakeDrawLayer layer{drawLog};
    DrawLayerScope scope{layer};
    FakeHost host{log};
    QXFramework::ScriptHostScope hostScope{host};
    Main main;
    std::shared_ptr<ScriptBehaviour> b = MakeIdleBehaviour();

    void SetUp() override {
        // Added but not started, so the stack holds only what the services push, and Empty() means
        // that the wait is over.
        main.AddBehaviour(b);
    }
    void Pass() {
        main.Exec();
        main.Draw();
    }
};

TEST_F(Services, KeyWaitWithoutPlayerEndsOnTheFirstRepeatOfAMaskedButton) {
    // The flag is pushed by the call itself, before any pass, and popped when the wait ends.
    b->KeyWait(0x10 | 0x20, -1, 0x1);
    EXPECT_EQ(host.flagDepth, 1);
    Pass(); // first step: resets the result and waits
    // 0x4 lies outside the mask 0x30, so the wait goes on.
    host.repeat = 0x4;
    Pass();
    EXPECT_FALSE(b->GetCoroutines().Empty());
    host.repeat = 0x20 | 0x4;
    host.hold = 0x1 | 0x2;
    Pass();
    EXPECT_TRUE(b->GetCoroutines().Empty());
    // Both masks apply: 0x24 & 0x30 leaves 0x20 and 0x3 & 0x1 leaves 0x1. The result is static,
    // which is why the first step of a wait has to reset it.
    EXPECT_EQ(Behaviour::KeyWaitButtons, 0x20u | 0x1u); // the held button of the hold mask goes with it
    EXPECT_EQ(host.flagDepth, 0);
    EXPECT_EQ(log, Log{}); // no one-shot exchange
}

TEST_F(Services, KeyWaitForAPlayerSendsThePressOnline) {
    host.online = true;
    host.sender = 2;
    // Kept so that the resume point can still be read once the coroutine has left the stack.
    auto co = b->KeyWaitEx(0x10, 0);
    Pass(); // starts the one-shot exchange and waits
    Pass(); // waits once more
    EXPECT_EQ(log, (Log{"OneshotStart"}));
    host.repeat = 0x10;
    Pass();
    // The press is sent under the sender found, 2, and not under the player asked for, 0; 16 is
    // the button 0x10.
    EXPECT_EQ(log, (Log{"OneshotStart", "OneshotReceive", "OneshotSend 2 16", "OneshotStop"}));
    EXPECT_EQ(co->GetResumePoint(), -1);
    EXPECT_TRUE(b->GetCoroutines().Empty());
}

TEST_F(Services, FadeOutOnABlackScreenDoesNotWait) {
    // Colour and target are equal and already black, so there is nothing to fade and FadeOut
    // returns false.
    host.fadeColor = host.fadeTarget = 0xFF000000u;
    EXPECT_FALSE(b->FadeOut(30));
    EXPECT_TRUE(b->GetCoroutines().Empty());
    EXPECT_TRUE(log.empty());
}

TEST_F(Services, FadeOutWaitsForTheFadeAndHidesTheObjects) {
    auto sprite = MakeObject(nullptr, "sprite");
    b->RegisterObject(sprite, 500, 2);
    b->Flash(10, 10, 10, 3, 0x100 | 5, 0); // the flash object stays visible
    EXPECT_TRUE(b->FadeOut(30));
    Pass();
    EXPECT_EQ(sprite->GetVisible(), 1);
    // The wait takes colour equal to target as the end of the fade, and only then hides the
    // objects.
    host.fadeColor = host.fadeTarget; // the frame end has finished the fade
    Pass();
    EXPECT_TRUE(b->GetCoroutines().Empty());
    EXPECT_EQ(sprite->GetVisible(), 0);
    EXPECT_EQ(main.GetFlashObject()->GetVisible(), 1);
}

TEST_F(Services, FadeBlackOnlyFromAClearScreen) {
    host.fadeColor = 0x80000000u; // a fade from black under way
    b->FadeBlack();
    EXPECT_TRUE(log.empty());
    // The top byte decides: this counts as clear although its colour bits are set.
    host.fadeColor = 0x00FFFFFFu;
    b->FadeBlack();
    // One frame long and with no coroutine pushed, so the script does not wait.
    EXPECT_EQ(log, (Log{"StartFade 1"}));
    EXPECT_EQ(host.fadeTarget, 0xFF000000u);
    EXPECT_TRUE(b->GetCoroutines().Empty());
}

TEST_F(Services, FlashWithNoWaitBitRegistersWithoutPushing) {
    // 0x100 asks for no wait, and the rest is the number of forward frames, here 20.
    EXPECT_FALSE(b->Flash(255, 255, 255, 4, 0x100 | 20, 0));
    EXPECT_TRUE(b->GetCoroutines().Empty());
    auto flash = std::static_pointer_cast<QXFramework::Object>(main.GetFlashObject());
    EXPECT_EQ(main.FindObject(b.get(), Main::kFlashId), flash);
    EXPECT_EQ(main.GetFlashObject()->GetForwardFrames(), 20);

    EXPECT_TRUE(b->Flash(255, 255, 255, 6, 2, 0)); // a second flash only moves it
    EXPECT_EQ(main.GetObjectPriority(flash), 6);
    // There is one flash object per Main: the second call reuses it and changes its priority from
    // 4 to 6.
    EXPECT_EQ(main.GetObjects2D().size(), 1u);
}

TEST_F(Services, FlashWaitsForTheForwardPhaseOnly) {
    EXPECT_TRUE(b->Flash(200, 0, 0, 3, 3, 10));
    int passes = 0;
    // The limit turns a wait that never ends into a failed check instead of a hang.
    while (!b->GetCoroutines().Empty() && passes < 20) {
        Pass();
        ++passes;
    }
    EXPECT_EQ(passes, 4); // three draws to reach the colour, the wait ends on the next exec
    EXPECT_NE(main.GetFlashObject()->GetBackFrames(), 0);
}

TEST_F(Services, FlashSetGoesToThe3DListUnderItsPriority) {
    Behaviour::FlashParam param{{0, 0, 0}, {-50, -50, -50}, Main::kFlash3DPriority, 0};
    // The last field, frames, is still 0.
    b->FlashSet(param); // no frames: nothing at all
    EXPECT_TRUE(main.GetObjects3D().empty());
    param.frames = 8;
    b->FlashSet(param);
    auto flash = std::static_pointer_cast<QXFramework::Object>(main.GetFlashObject());
    EXPECT_EQ(main.GetObjectPriority3D(flash), Main::kFlash3DPriority);
    param.priority = 2;
    // The priority also picks the list: the same object leaves the 3D list and joins the 2D one.
    b->FlashSet(param);
    EXPECT_FALSE(main.FindRegistered3D(flash));
    EXPECT_EQ(main.GetObjectPriority(flash), 2);
}

TEST_F(Services, ScrollMovesTheMinorAxisInTenthsAndStopsOnTheTarget) {
    struct Map : QXFramework::FieldMapBase {
        int GetX() const override { return x; }
        int GetY() const override { return y; }
        void SetPosition(int nx, int ny) override {
            // Records the move and not the position, so the expected steps can be read as
            // differences.
            steps.push_back({nx - x, ny - y});
            x = nx;
            y = ny;
        }
        void SetX(int nx) override { x = nx; }
        void SetY(int ny) override { y = ny; }
        const EntryList& GetDisplayObjects() const override { return none; }
        int x = 0, y = 0;
        std::vector<std::pair<int, int>> steps;
        EntryList none;
    };
    struct Case {
        int tx, ty;
        std::vector<std::pair<int, int>> steps;
    };
    // The longer axis moves 10 a step and the other in proportion: (100, 40) takes ten steps of
    // (10, 4). For 25 the last step is cut to 5. For (-7, 30) the share is about -2.3 a step,
    // which shows as -2, -2 and then -3 to land on the target.
    for (const Case& c :
         {Case{100, 40, std::vector<std::pair<int, int>>(10, {10, 4})},
          Case{25, 0, {{10, 0}, {10, 0}, {5, 0}}}, Case{-7, 30, {{-2, 10}, {-2, 10}, {-3, 10}}}}) {
        // A new map starts at (0, 0), so the target is also the whole distance.
        auto map = std::make_shared<Map>();
        main.SetFieldMap(map);
        auto co = b->ScrollBGHandle(c.tx, c.ty, 10);
        int passes = 0;
        while (!b->GetCoroutines().Empty() && passes < 100) {
            main.Exec();
            ++passes;
        }
        EXPECT_EQ(map->steps, c.steps) << c.tx << "," << c.ty;
        EXPECT_EQ(map->x, c.tx);
        EXPECT_EQ(map->y, c.ty);
        // one pass of delay, one per step, three waiting passes from the arrival, and the pass that ends it
        EXPECT_EQ(passes, 1 + static_cast<int>(c.steps.size()) + 3 + 1) << c.tx;
        EXPECT_EQ(co->GetResumePoint(), -1);
    }
}

TEST(FlashObjectDraw, SignedColoursAndTheirEnd) {
    Log log;
    FakeDrawLayer layer{log};
    DrawLayerScope scope{layer};
    struct Case {
        int r, g, b, frames, back;
        int drawsUntilGone; // 0: stays
    };
    // (100, -100, 0) sums to 0 and leaves once reached; (-150, ...) with no way back stays darkened;
    // frames 0 shows the colour at once and goes back over the back frames.
    for (Case c :
         {Case{100, -100, 0, 4, 0, 4}, Case{-150, -150, -150, 20, 0, 0}, Case{255, 255, 255, 0, 3, 3}}) {
        auto flash = QXFramework::CreateObject<FlashObject>();
        flash->StartFlash(c.r, c.g, c.b, c.frames, c.back);
        int draws = 0;
        bool stays = true;
        while (stays && draws < 50) {
            stays = flash->Draw();
            // The draw that returns false counts too, so a flash of 4 frames with no way back is
            // gone on draw 4.
            ++draws;
        }
        EXPECT_EQ(stays ? 0 : draws, c.drawsUntilGone) << c.r;
    }
    // Red sits in the low byte, then green, then blue. The negative red becomes 0, 20 is 0x14, and
    // 300 = 0x12C keeps its low byte 0x2C.
    EXPECT_EQ(FlashObject::PackAdd(-150, 20, 300), 0xFF001400u | 0x2C0000u);
    // The counterpart for darkening takes only the negative parts: 150 is 0x96, and the positive
    // green is dropped.
    EXPECT_EQ(FlashObject::PackSub(-150, 20, 0), 0xFF000096u);
    // With no positive part the whole word is 0, its top byte included, and not an opaque black.
    EXPECT_EQ(FlashObject::PackAdd(-1, -1, -1), 0u);
}

TEST(FlashObjectDraw, ImmediateFlashDrawsItsColourFirst) {
    Log log;
    FakeDrawLayer layer{log};
    DrawLayerScope scope{layer};
    auto flash = QXFramework::CreateObject<FlashObject>();
    flash->StartFlash(0, 0, 255, 0, 2);
    flash->Draw();
    // An assert, since the next check reads the first fade and needs one to be there.
    ASSERT_FALSE(layer.fades.empty());
    // the first draw is already on the way back: half-way between blue and nothing
    EXPECT_EQ(layer.fades[0], (std::pair<uint32_t, bool>{0x7F7F0000u, true}));
}

} // namespace ScriptServicesTestLocal
