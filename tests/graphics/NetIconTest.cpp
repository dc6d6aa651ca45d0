/*
 * Drives NetIcon frame by frame against a fake host and checks its sliding plates, its turn
 * indicator, the idle countdown and the messages it trades with other machines. A test fills the
 * fake's input fields, calls Update a counted number of times, then reads the icon's state, the
 * calls the fake recorded or pixels of the drawn screen. One Update is one frame, so every timing
 * here is a loop count. The current icon, the host and TurnMask are static in NetIcon, so the
 * fixture installs them before each test and resets them after it.
 */
#include "graphics_core/TwoDFixture.h"

#include "graphics_core/2d/Mark.h"
#include "graphics/scene/NetIcon.h"

#include <deque>

namespace NetIconTestLocal {

using namespace TwoD;
using QX2D::NetIcon;

// Tag of the generated NetIcon dictionary. PartColour(kNetTag, n) is the colour expected of part
// n, so one screen pixel tells which part was drawn there; the mark dictionary has another tag, 6.
constexpr int kNetTag = 4;

// Fake host: the Take methods hand over what a test queued, the Post, GoToTitle and Draw methods
// record their arguments, and the rest answer from plain fields or constants.
class OnlineHost : public NetIcon::Host {
public:
    bool IsInGroup() override { return true; }
    bool GetSelfAccount(std::uint64_t* id) override {
        *id = self;
        return true;
    }
    std::vector<NetIcon::Received> TakeTurnIconMessages() override {
        auto taken = std::move(incoming);
        // A moved-from vector has no guaranteed content, so the clear is what ensures that a
        // message is delivered once.
        incoming.clear();
        return taken;
    }
    std::int32_t TakeIdleEndMessages() override { return std::exchange(idleEnds, 0); }
    void PostTurnIcon(std::int32_t confirmed, std::int32_t change) override {
        posts.push_back({confirmed, change});
    }
    void PostIdleEnd() override { ++idleEndsPosted; }
    void GoToTitle(std::int32_t reason) override { titles.push_back(reason); }
    std::vector<NetIcon::TurnPlayer> GetPlayers() override { return players; }
    bool IsBoardSharedInput() override { return false; }
    bool IsLocalSharedInput() override { return localShared; }
    // The pad number is ignored: while pressed is set, every pad reports input.
    bool HasInput(std::int32_t pad) override { return pressed; }
    void DrawCountdown(std::int32_t seconds, float, float) override { shownSeconds.push_back(seconds); }
    // With this language ShowConnecting puts the dots at x 150, which the first test expects.
    std::int32_t GetLanguage() override { return 1; }

    std::uint64_t self = 7;
    std::vector<NetIcon::TurnPlayer> players;
    std::vector<NetIcon::Received> incoming;
    std::int32_t idleEnds = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> posts;
    int idleEndsPosted = 0;
    std::vector<std::int32_t> titles;
    std::vector<std::int32_t> shownSeconds;
    bool localShared = false;
    bool pressed = false;
};

class NetIconTest : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        m_icon = std::make_unique<NetIcon>(MakeDictionary(StripDictionary(kNetTag, 11)));
        NetIcon::SetCurrent(m_icon.get());
        m_mark = std::make_unique<QX2D::Mark>(MakeDictionary(StripDictionary(6, 200)));
        QX2D::Mark::SetCurrent(m_mark.get());
        NetIcon::SetHost(&m_host);
        // The mask is static and would otherwise carry turn marks from one test into the next.
        NetIcon::TurnMask = 0;
    }
    void TearDown() override {
        // The static pointers do not own their objects. They are cleared here because m_host,
        // m_icon and m_mark are destroyed with the fixture, after TearDown.
        NetIcon::SetHost(nullptr);
        NetIcon::SetCurrent(nullptr);
        QX2D::Mark::SetCurrent(nullptr);
        NetIcon::TurnMask = 0;
    }
    // Runs frames until the indicator has slid in.
    void OpenTurnIcon() {
        m_icon->ShowTurnIcon();
        // A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE(m_icon->GetTurnIcon());
        // Twenty frames is a cap, so an indicator that never reaches state 1 fails the ASSERT
        // below instead of hanging the test.
        for (int i = 0; i < 20 && m_icon->GetTurnIcon()->move.GetState() != 1; ++i)
            m_icon->Update();
        ASSERT_EQ(m_icon->GetTurnIcon()->move.GetState(), 1);
    }

    OnlineHost m_host;
    std::unique_ptr<NetIcon> m_icon;
    std::unique_ptr<QX2D::Mark> m_mark;
};

TEST_F(NetIconTest, PlatesCountDotsSlideInAndOut) {
    m_icon->ShowConnecting();
    NetIcon::Connecting* plate = m_icon->GetConnecting();
    EXPECT_FLOAT_EQ(plate->dotsX, 150); // English
    std::vector<int> dots;
    for (int frame = 1; frame <= 150; ++frame) {
        m_icon->Update();
        // Samples the frame before each multiple of 30 and the multiple itself. Frame 29 still
        // shows 0 dots and frame 30 shows 1; frame 119 shows 3 and frame 120 is back at 0, so the
        // count steps every 30 frames and wraps after 3.
        if (frame % 30 == 29 || frame % 30 == 0) dots.push_back(m_icon->GetConnecting()->dots);
    }
    EXPECT_EQ(dots, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 0, 0, 1}));
    EXPECT_EQ(plate->move.GetState(), 1);
    EXPECT_FLOAT_EQ(plate->move.GetX(), 1280 - 192);
    // A second Show replaces the plate at once.
    m_icon->ShowConnecting();
    EXPECT_NE(m_icon->GetConnecting(), plate);
    EXPECT_EQ(m_icon->GetConnecting()->dots, 0);

    m_icon->ShowAutoSaving();
    for (int i = 0; i < 10; ++i)
        m_icon->Update();
    m_icon->Draw();
    const auto s = Screen();
    // The plate's left edge is at 1280 - 214 = 1066 once it has slid in; the sample is taken one
    // pixel inside it.
    EXPECT_EQ(At(s, 1280 - 214 + 1, 31), PartColour(kNetTag, 0));
    m_icon->CloseAutoSaving();
    int frames = 0;
    while (m_icon->GetAutoSaving() && frames < 20) {
        m_icon->Update();
        ++frames;
    }
    EXPECT_FALSE(m_icon->GetAutoSaving());
    EXPECT_EQ(frames, 9); // the frame that starts the closing, six of sliding, two of settling
}

TEST_F(NetIconTest, IdleActingPlayerEndsTheGameAfterFiveMinutes) {
    // Account 7 equals m_host.self, so the first player belongs to this machine and the second,
    // account 9, to another.
    m_host.players = {{false, 0, 7, 1, 0}, {false, 1, 9, 2, 0}};
    OpenTurnIcon();
    // Marked only after the indicator has opened, so the frames counted below start from a full
    // countdown. Player 0 is bit 0 of TurnMask.
    NetIcon::SetTurnMark(0, true);
    EXPECT_EQ(NetIcon::TurnMask, 1u);
    auto* turn = m_icon->GetTurnIcon();
    // Runs 16139 frames, one short of the text. The next frame leaves 18000 - 16140 = 1860 frames,
    // which is 31 seconds at 60 frames a second.
    for (int frame = 1; frame < 16140; ++frame)
        m_icon->Update();
    EXPECT_FALSE(turn->countdowns[0].text);
    m_icon->Update();
    ASSERT_TRUE(turn->countdowns[0].text);
    EXPECT_EQ(*turn->countdowns[0].text, 31);
    m_icon->Draw();
    EXPECT_EQ(m_host.shownSeconds, std::vector<std::int32_t>{31});
    // Any input resets the countdown and removes the text.
    m_host.pressed = true;
    m_icon->Update();
    m_host.pressed = false;
    EXPECT_FALSE(turn->countdowns[0].text);
    EXPECT_EQ(turn->countdowns[0].framesLeft, NetIcon::kIdleFrames);
    // The frame with input restored the full count, so 17999 idle frames must pass without an end
    // and the 18000th triggers it.
    for (int frame = 1; frame < 18000; ++frame)
        m_icon->Update();
    EXPECT_TRUE(m_host.titles.empty());
    m_icon->Update();
    EXPECT_EQ(m_host.idleEndsPosted, 1);
    EXPECT_EQ(m_host.titles, std::vector<std::int32_t>{6});
    EXPECT_TRUE(turn->ended);
    // The other machine's idle end arrives after the rule ended: nothing more happens.
    m_host.idleEnds = 1;
    m_icon->Update();
    EXPECT_EQ(m_host.titles.size(), 1u);
}

TEST_F(NetIconTest, SharedInputRaisesFacesAndWithdrawsTogether) {
    m_host.players = {{false, 0, 7, 1, 0}, {false, 1, 8, 2, 0}, {false, 2, 9, 3, 0}};
    OpenTurnIcon();
    auto* turn = m_icon->GetTurnIcon();
    // Both remote players enter shared input in one batch. Four frames later their faces stand at
    // the full raise of 16, while this machine's own face has not moved.
    m_host.incoming = {{8, 0, 1}, {9, 0, 1}};
    for (int i = 0; i < 4; ++i)
        m_icon->Update();
    EXPECT_FLOAT_EQ(turn->entries[1].raise, 16);
    EXPECT_FLOAT_EQ(turn->entries[2].raise, 16);
    EXPECT_FLOAT_EQ(turn->entries[0].raise, 0);
    m_host.incoming = {{8, 0, -1}, {9, 0, -1}};
    m_icon->Update();
    // The state bits must be gone one frame after the batch that withdraws both players; the faces
    // take the further frames below to sink back.
    for (const auto& e : turn->entries)
        EXPECT_EQ(e.state & (NetIcon::kShared | NetIcon::kSharedLeft), 0u);
    for (int i = 0; i < 4; ++i)
        m_icon->Update();
    EXPECT_FLOAT_EQ(turn->entries[1].raise, 0);
    // This machine entering shared input tells the others once.
    m_host.localShared = true;
    m_icon->Update();
    m_icon->Update();
    // Two frames with the flag set give a single post, because only the change is sent. The
    // earlier remote messages were not echoed either, or posts would hold more.
    EXPECT_EQ(m_host.posts, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 1}}));
}

TEST_F(NetIconTest, WaitingConfirmsAndComputerBadges) {
    // The computer player carries this machine's account 7 too, but has pad -1.
    m_host.players = {{false, 0, 7, 1, 0}, {true, -1, 7, 2, 1}};
    OpenTurnIcon();
    auto* turn = m_icon->GetTurnIcon();
    NetIcon::SetTurnMark(0, true);
    NetIcon::SetTurnMark(1, true);
    m_icon->SetWaiting(0);
    // The confirmation is due on the 60th frame of waiting, so after 59 nothing may have been
    // posted.
    for (int i = 0; i < 59; ++i)
        m_icon->Update();
    EXPECT_TRUE(m_host.posts.empty());
    m_icon->Update();
    EXPECT_EQ(m_host.posts, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 0}}));
    EXPECT_TRUE(turn->entries[0].state & NetIcon::kConfirmed);
    // The computer player never counts down (it has no pad).
    EXPECT_EQ(turn->countdowns[1].framesLeft, NetIcon::kIdleFrames);
    m_icon->Draw();
    const auto s = Screen();
    // Anchor of the bottom row, (1220, 660). The other player's row is 48 pixels higher, and the
    // small +1 and +2 offsets below move each sample inside its part.
    const int x = 1280 - 60, y = 720 - 60;
    // Last player at the bottom: computer badge parts 4 and 5; the confirmed player's badge part 3.
    EXPECT_EQ(At(s, x - 16 - 50 + 2, y - 3 + 1), PartColour(kNetTag, 5));
    EXPECT_EQ(At(s, x - 16 - 50 - 5 + 1, y - 48 + 10 + 1), PartColour(kNetTag, 3));
    // Faces: mark glyph 1 and glyph 2 + palette 1 x 8 + 168, grey at full raise.
    EXPECT_NE(At(s, x - 16 + 1, y - 48 + 1), 0xFF000000u);
    NetIcon::ClearTurnMarks();
    EXPECT_EQ(NetIcon::TurnMask, 0u);
    EXPECT_EQ(turn->entries[1].state & NetIcon::kMark, 0u);
}

} // namespace NetIconTestLocal
