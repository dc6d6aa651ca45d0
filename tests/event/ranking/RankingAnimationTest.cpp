#include "event/EventFixture.h"
#include "event/ranking/Event_Rank.h"
#include "event/ranking/RankingWork.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Behaviour.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics_core/2d/SpriteAnimePlayer.h"
#include "graphics/board/FieldPlayer.h"
#include "framework/display/S2DObject.h"
#include "graphics/scene/NetIcon.h"
#include "support/BoardScene.h"
#include "support/FrameWatchdog.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace RankingAnimationTestLocal {

using Event::Event_Rank;

// What the ranking shows after one frame.
struct Seen {
    std::array<bool, 4> piece{};
    std::array<int, 4> x{}, y{};
    // Animation n of a piece: set n / 16, sequence n % 16.
    std::array<int, 4> animation{};
    bool title = false;
    int titleY = 0;
    std::uint32_t titleSequence = 0;
    bool podium = false;
    int podiumX = 0, podiumY = 0;
    float podiumScaleY = 0;
    std::uint32_t podiumSequence = 0;
    bool worthPage = false, historyPage = false, otherPages = false;
    bool plate = false;
};

// The ranking event of factory entry 0, watched frame by frame from the board of the fixture.
class RankingAnimationTest : public EventFixture {
protected:
    void SetUp() override {
        EventFixture::SetUp();
        entries.push_back(std::make_unique<EntryScope>(
            Event::EventFactoryTable[0], [this](int eventNo, int bgNo, int extra) {
                std::shared_ptr<Event::EventBehaviour> made = Event_Rank::Create(eventNo, bgNo, extra);
                event = std::dynamic_pointer_cast<Event_Rank>(made);
                return made;
            }));
    }

    // Runs event 0 from the board; `press` chooses the keyboard's key on every other frame.
    std::vector<Seen> Watch(const std::function<void()>& before, const std::function<std::uint32_t()>& press = nullptr,
                            int budget = 1500) {
        std::vector<Seen> frames;
        auto scene = TestSupport::BoardScene::Steps({
            [&](TestSupport::BoardScene&) { before(); },
            [](TestSupport::BoardScene& s) { s.RunEvent(0); },
        });
        if (!Enter(scene)) return frames;
        std::array<const void*, 4> firstSet{};
        TestSupport::FrameWatchdog().RunUntil(
            [&] {
                if (press) {
                    Gamepad::Words& w = GamepadInstance().Slot(kKeyboard);
                    w = Gamepad::Words{};
                    if (frames.size() % 2 == 0) w.hold = w.trigger = w.repeat = press();
                }
                if (auto rank = event.lock()) frames.push_back(Look(*rank, firstSet));
                return scene->Finished();
            },
            budget, "the ranking");
        GamepadInstance().Slot(kKeyboard) = Gamepad::Words{};
        return frames;
    }

    static Seen Look(const Event_Rank& rank, std::array<const void*, 4>& firstSet) {
        Seen s;
        for (std::size_t p = 0; p < 4; ++p) {
            const auto& piece = rank.Piece(static_cast<int>(p));
            if (!piece) continue;
            s.piece[p] = true;
            s.x[p] = piece->GetX();
            s.y[p] = piece->GetY();
            if (!firstSet[p]) firstSet[p] = piece->Player()->anime.get();
            s.animation[p] = (piece->Player()->anime.get() == firstSet[p] ? 0 : 16) +
                             static_cast<int>(piece->Player()->sequence);
        }
        if (auto title = std::dynamic_pointer_cast<QXFramework::S2DObject>(rank.GetObject(Event_Rank::kTitleSprite))) {
            s.title = title->GetVisible() != 0;
            s.titleY = title->GetY();
            s.titleSequence = title->GetPlayer()->sequence;
        }
        if (auto podium = std::dynamic_pointer_cast<QXFramework::S2DObject>(rank.GetObject(Event_Rank::kPodiumSprite))) {
            s.podium = true;
            s.podiumX = podium->GetX();
            s.podiumY = podium->GetY();
            s.podiumScaleY = podium->GetScaleY();
            s.podiumSequence = podium->GetPlayer()->sequence;
        }
        s.worthPage = QXFramework::Behaviour::IsWindowOpen(1);
        s.historyPage = QXFramework::Behaviour::IsWindowOpen(5);
        s.otherPages = QXFramework::Behaviour::IsWindowOpen(6) && !s.worthPage;
        if (auto* plate = QX2D::NetIcon::Current().GetTurnIcon()) s.plate = plate->rankingEvent;
        return s;
    }

    // The frame the pieces come in and the frame the title starts to rise.
    static int PiecesFrame(const std::vector<Seen>& f) {
        for (std::size_t i = 0; i < f.size(); ++i)
            if (f[i].piece[0]) return static_cast<int>(i);
        return -1;
    }
    static int RiseFrame(const std::vector<Seen>& f) {
        for (std::size_t i = 0; i < f.size(); ++i)
            if (f[i].title && f[i].titleY < 40) return static_cast<int>(i);
        return -1;
    }

    // Week 3 of a game of these net worths, last week's recorded values and characters.
    void WeekThree(std::vector<int> totals, std::vector<int> lastWeek) {
        GameWork::World().turn.week = 3;
        for (std::size_t p = 0; p < totals.size(); ++p) {
            GameWork::PlayerVector()[p].m_param.total = totals[p];
            GameWork::World().graph[p][1] = lastWeek[p];
        }
    }

    static constexpr int kKeyboard = 4;
    std::weak_ptr<Event_Rank> event;
};

TEST_F(RankingAnimationTest, TheEventLoadsTheBackdropItsSheetAndTheEightFaces) {
    const std::shared_ptr<Event::EventBehaviour> made = Event_Rank::Create(0, 0, 0);
    ASSERT_EQ(made->GetBGs().size(), 1u);
    EXPECT_NE(made->GetBGs()[0], nullptr);
    ASSERT_EQ(made->GetSpriteAnimes().size(), 9u);
    for (std::size_t k = 0; k < 9; ++k) EXPECT_NE(made->GetSpriteAnimes()[k], nullptr) << "sheet " << k;
    // The sheet's title, sparks and podium sequences.
    for (std::uint32_t sequence = 0; sequence < 4; ++sequence)
        EXPECT_TRUE(made->GetSpriteAnimes()[0]->HasSequence(sequence)) << sequence;
}

TEST_F(RankingAnimationTest, EveryCharacterHasThePosesTheRankingPlays) {
    for (int type = 0; type <= 8; ++type) {
        auto piece = QX2D::FieldPlayer::Create(type, 0, 0);
        ASSERT_NE(piece, nullptr) << type;
        std::vector<int> poses{1, 2, 20};
        for (int place = 0; place < 4; ++place)
            poses.push_back(Event::Ranking::SettledPieceAnime(static_cast<unsigned int>(type), place));
        for (int pose : poses) {
            piece->Play(0, true);
            const auto before = piece->Player();
            piece->Play(pose, true);
            EXPECT_NE(piece->Player(), before) << "type " << type << " pose " << pose;
            EXPECT_EQ(piece->Player()->sequence, static_cast<std::uint32_t>(pose % 16)) << "type " << type;
        }
    }
}

TEST_F(RankingAnimationTest, PiecesWalkInToLastWeeksPlacesAndMoveToThisWeeks) {
    // Player 0 led last week, player 1 leads now: both pieces change places.
    const std::vector<Seen> f = Watch([this] { WeekThree({20, 40}, {50, 10}); });
    const int in = PiecesFrame(f);
    ASSERT_GE(in, 0);
    // They come in 320 units right of last week's slots and walk for 80 frames.
    EXPECT_EQ(f[in].x[0], -133 + 320 - 4);
    EXPECT_EQ(f[in].x[1], -85 + 320 - 4);
    EXPECT_EQ(f[in + 39].x[0], -133 + 160);
    const Seen& arrived = f[in + 79];
    EXPECT_EQ(arrived.x[0], -133);
    EXPECT_EQ(arrived.x[1], -85);
    EXPECT_EQ(arrived.y[0], 73);
    EXPECT_EQ(arrived.animation[0], 1) << "an arriving piece stands while the arrival flag is set";
    EXPECT_EQ(f[in + 78].animation[0], 2) << "walking until it arrives";
    // After the 120-frame moves the pieces stand at this week's slots.
    const int rise = RiseFrame(f);
    ASSERT_GT(rise, in);
    EXPECT_EQ(f[rise].x[0], -85);
    EXPECT_EQ(f[rise].x[1], -133);
    EXPECT_FALSE(Event_Rank::ArrivalFlag);
}

TEST_F(RankingAnimationTest, TheWaitAfterTheWalkInIsLongerOnlyWhenSomebodyMoved) {
    const std::vector<Seen> moved = Watch([this] { WeekThree({20, 40}, {50, 10}); });
    const std::vector<Seen> kept = Watch([this] { WeekThree({40, 20}, {50, 10}); });
    // Pieces at frame 80 of the animation, the counter runs to 171, then 120 + 60 or 60 frames.
    EXPECT_EQ(RiseFrame(moved) - PiecesFrame(moved), 92 + 180);
    EXPECT_EQ(RiseFrame(kept) - PiecesFrame(kept), 92 + 60);
    const Seen& settled = kept[static_cast<std::size_t>(RiseFrame(kept))];
    EXPECT_EQ(settled.x[0], -133);
    EXPECT_EQ(settled.x[1], -85);
}

TEST_F(RankingAnimationTest, FirstWeekEndComparesWithThePlayerOrder) {
    UseRecord(TestSupport::BoardRecord().Computer().Computer().Computer().Calendar(2, 0, 0).Story(1));
    const std::vector<Seen> f = Watch([] {
        GameWork::PlayerVector()[0].m_param.total = 10;
        GameWork::PlayerVector()[1].m_param.total = 30;
        GameWork::PlayerVector()[2].m_param.total = 20;
    });
    const int in = PiecesFrame(f);
    ASSERT_GE(in, 0);
    EXPECT_EQ(f[in + 79].x, (std::array<int, 4>{-133, -85, -37, 0})) << "last week's places are the index order";
    const int rise = RiseFrame(f);
    ASSERT_GT(rise, in);
    EXPECT_EQ(rise - in, 92 + 180);
    EXPECT_EQ(f[rise].x, (std::array<int, 4>{-37, -133, -85, 0}));
    // Three players: nobody plays the last place's animation 20.
    for (int p = 0; p < 3; ++p) EXPECT_NE(f[rise].animation[p], 20) << p;
}

TEST_F(RankingAnimationTest, FourPlayersLastPlaceSlumpsThenThePodiumSpringsAndSettles) {
    UseRecord(
        TestSupport::BoardRecord().Computer().Computer().Computer().Computer().Calendar(3, 0, 0).Story(1));
    const std::vector<Seen> f = Watch([this] { WeekThree({10, 40, 30, 20}, {40, 30, 20, 10}); });
    const int rise = RiseFrame(f);
    ASSERT_GT(rise, 0);
    // Player 0 is last now.
    EXPECT_EQ(f[rise].animation[0], 20);
    for (int p = 1; p < 4; ++p) EXPECT_NE(f[rise].animation[p], 20) << p;

    // The podium at (-86, 87) on its looping sequence; the bounce lifts place k by B(f) (3 - k) 48 / 4096.
    EXPECT_TRUE(f[rise].podium);
    EXPECT_EQ(f[rise].podiumX, -86);
    EXPECT_EQ(f[rise].podiumY, 87);
    EXPECT_EQ(f[rise].podiumSequence, 2u);
    struct Case {
        int f;
        int first;  // player 1, first place
        int third;  // player 3, third place
        int last;   // player 0, last place
        float scale;
    };
    // B: 384 a frame to f = 13 (5376), +384 (1024 capped), +512, ... +1 to 6783 at f = 24, then down
    // to 4225 at f = 37, +256 +128 +64 +32, -32 -64 -128 -256. S: +384 to f = 14, -256 f = 24-28, -384.
    const Case cases[] = {
        {0, 73 - 384 * 144 / 4096, 73 - 384 * 48 / 4096, 73, 384 / 4096.0f},
        {13, 73 - 5376 * 144 / 4096, 73 - 5376 * 48 / 4096, 73, 14 * 384 / 4096.0f},
        {24, 73 - 6783 * 144 / 4096, 73 - 6783 * 48 / 4096, 73, 5760 / 4096.0f - 256 / 4096.0f},
        {37, 73 - 4225 * 144 / 4096, 73 - 4225 * 48 / 4096, 73, 1.0f},
        {41, 73 - 4705 * 144 / 4096, 73 - 4705 * 48 / 4096, 73, 1.0f},
        {45, 73 - 4225 * 144 / 4096, 73 - 4225 * 48 / 4096, 73, 1.0f},
    };
    for (const Case& c : cases) {
        const Seen& s = f[static_cast<std::size_t>(rise + c.f)];
        EXPECT_EQ(s.y[1], c.first) << "f = " << c.f;
        EXPECT_EQ(s.y[3], c.third) << "f = " << c.f;
        EXPECT_EQ(s.y[0], c.last) << "f = " << c.f;
        EXPECT_FLOAT_EQ(s.podiumScaleY, c.scale) << "f = " << c.f;
    }
    // The title rises to -120 in 15 frames; afterwards it and the sparks are hidden and each piece
    // settles into the pose of its character (type 0) and place.
    EXPECT_EQ(f[static_cast<std::size_t>(rise + 14)].titleY, -120);
    const Seen& settled = f[static_cast<std::size_t>(rise + 46)];
    EXPECT_FALSE(settled.title);
    EXPECT_EQ(settled.animation, (std::array<int, 4>{11, 15, 1, 17}));
}

// A host that reports a group, so that the turn plate exists for an offline run.
class GroupedIconHost : public QX2D::NetIcon::Host {
public:
    bool IsInGroup() override { return true; }
};

TEST_F(RankingAnimationTest, TheTurnPlateReadsTheComputerFlagsWhileTheRankingLasts) {
    GroupedIconHost host;
    QX2D::NetIcon::Host& before = QX2D::NetIcon::GetHost();
    QX2D::NetIcon::SetHost(&host);
    QX2D::NetIcon& icon = QX2D::NetIcon::Current();
    icon.ShowTurnIcon();
    ASSERT_NE(icon.GetTurnIcon(), nullptr);
    const std::vector<Seen> f = Watch([this] { WeekThree({20, 40}, {50, 10}); });
    const int in = PiecesFrame(f);
    ASSERT_GE(in, 0);
    EXPECT_TRUE(f[static_cast<std::size_t>(in)].plate);
    EXPECT_TRUE(f.back().plate);
    EXPECT_TRUE(event.expired()) << "the ranking has gone";
    EXPECT_FALSE(icon.GetTurnIcon()->rankingEvent);
    icon.CloseTurnIcon();
    TestSupport::FrameWatchdog().RunUntil([&icon] { return icon.GetTurnIcon() == nullptr; }, 120, "the plate");
    QX2D::NetIcon::SetHost(&before);
}

TEST_F(RankingAnimationTest, PagesSlideThePiecesAndThePodiumAsideAndBack) {
    UseRecord(TestSupport::BoardRecord().Human(kKeyboard).Computer().Calendar(3, 0, 0).Story(1));
    // Switch on the net-worth page, switch once on the history page, then leave.
    int historyVisits = 0;
    bool onHistory = false;
    const std::vector<Seen> f = Watch(
        [this] { WeekThree({40, 20}, {50, 10}); },
        [&]() -> std::uint32_t {
            const bool history = QXFramework::Behaviour::IsWindowOpen(5);
            if (history && !onHistory) ++historyVisits;
            onHistory = history;
            if (history) return historyVisits == 1 ? 0x10 : 0x20;
            return QXFramework::Behaviour::IsWindowOpen(1) ? 0x10 : 0;
        });
    // The first history page: pieces at the first slot, the podium 260 units left.
    std::size_t i = 0;
    while (i < f.size() && !f[i].historyPage) ++i;
    ASSERT_LT(i, f.size());
    EXPECT_EQ(f[i].x[0], -133);
    EXPECT_EQ(f[i].x[1], -133);
    EXPECT_EQ(f[i].podiumX, -86 - 260);
    // The net-worth page again: back at their slots.
    while (i < f.size() && !f[i].worthPage) ++i;
    ASSERT_LT(i + 10, f.size());
    EXPECT_EQ(f[i + 10].x[0], -133);
    EXPECT_EQ(f[i + 10].x[1], -85);
    EXPECT_EQ(f[i + 10].podiumX, -86);
    EXPECT_EQ(historyVisits, 2);
}

TEST_F(RankingAnimationTest, FinalRankingShowsItsTitleAndMakesRoomForTheCategoryPages) {
    UseRecord(TestSupport::BoardRecord().Human(kKeyboard).Computer().Calendar(3, 0, 0).Story(-1));
    // History: switch the first time, leave the second; every other page: next.
    // The category page stays long enough for its slide to end; the status pages turn quickly.
    int historyVisits = 0;
    bool onHistory = false;
    int pageLooks = 0;
    const std::vector<Seen> f = Watch(
        [this] { WeekThree({40, 20}, {50, 10}); },
        [&]() -> std::uint32_t {
            const bool history = QXFramework::Behaviour::IsWindowOpen(5);
            if (history && !onHistory) ++historyVisits;
            onHistory = history;
            if (history) return historyVisits == 1 ? 0x10 : 0x20;
            if (QXFramework::Behaviour::IsWindowOpen(1)) return 0x10;
            if (QXFramework::Behaviour::IsWindowOpen(6)) return ++pageLooks > 8 ? 0x10 : 0;
            return 0;
        });
    ASSERT_EQ(historyVisits, 2);
    std::size_t i = 0;
    while (i < f.size() && !f[i].title) ++i;
    ASSERT_LT(i, f.size());
    EXPECT_EQ(f[i].titleSequence, 3u) << "the final title";
    // The category page: the pieces 128 further left than the history page left them.
    while (i < f.size() && !f[i].otherPages) ++i;
    ASSERT_LT(i + 10, f.size());
    EXPECT_EQ(f[i + 10].x[0], -133 - 128);
    EXPECT_EQ(f[i + 10].x[1], -133 - 128);
    // Then the net-worth page: back at their place slots, the podium back too.
    while (i < f.size() && !f[i].worthPage) ++i;
    ASSERT_LT(i + 10, f.size());
    EXPECT_EQ(f[i + 10].x[0], -133);
    EXPECT_EQ(f[i + 10].x[1], -85);
    EXPECT_EQ(f[i + 10].podiumX, -86);
}

} // namespace RankingAnimationTestLocal
