// The stat foods' aura in the running game: the piece is drawn once more over itself, tinted
// towards the stat's colour, for 90 frames, and its own colour fades back from the full tint in
// 32 frames; the Magic Meds play the four colours on one darkening. The streaks' starts are pairs
// of draws, a pair with a zero drawn again before anything is divided by it.
#include "gamework/item/ItemPicturesSupport.h"

#include "foundation/records/WorldRecord.h"
#include "framework/display/Object2D.h"
#include "framework/object/FlashObject.h"
#include "framework/script/Main.h"
#include "gamework/item/CoConcent.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace AuraSceneTestLocal {

using ItemScenesA::ItemSequenceTest;
using ItemScenesSupport::Watched;
using TestSupport::BoardScene;

constexpr int kMightyMochi = 29, kMagicMeds = 38;

// A piece that notes the colour of each of its draws in colour mode 2 (the tinted ones).
class TintProbe : public QXFramework::Object2D<QXFramework::ConvertSpritePosition> {
public:
    bool Draw() override {
        if (GetShaderKind() == 2) tints.push_back(GetColor());
        return true;
    }
    std::vector<std::uint32_t> tints;
};

std::uint32_t Colour(int red, int green, int blue) {
    return 0xFF000000u | std::uint32_t(blue) << 16 | std::uint32_t(green) << 8 | std::uint32_t(red);
}

// Puts a probe in place of player 0's piece; the piece is kept in the scene for the check after.
std::shared_ptr<TintProbe> ProbeThePiece(BoardScene& s) {
    auto probe = QXFramework::CreateObject<TintProbe>();
    probe->SetPosition(0, -8);
    if (QXFramework::Main* main = s.GetMain()) {
        main->RemoveMainObject(0);
        main->AddMainObject(probe, 0, 3);
    }
    return probe;
}

// The first state on the generator's own course from {1, 8} whose next draws satisfy wanted.
CRandom::State StateWhere(int count, const std::function<bool(const std::vector<std::uint32_t>&)>& wanted) {
    CRandom walk(0);
    walk.SetState({1, 8});
    std::vector<CRandom::State> states;
    std::vector<std::uint32_t> draws;
    for (int i = 0; i < 20000000; ++i) {
        CRandom::State state{};
        walk.GetState(state);
        states.push_back(state);
        draws.push_back((walk.Step() % 0xFFFFFFFEu) >> 1);
        if (int(draws.size()) < count) continue;
        const std::vector<std::uint32_t> last(draws.end() - count, draws.end());
        if (wanted(last)) return states[states.size() - std::size_t(count)];
        if (states.size() > 64) {
            states.erase(states.begin(), states.end() - 8);
            draws.erase(draws.begin(), draws.end() - 8);
        }
    }
    ADD_FAILURE() << "no such state";
    return {};
}

// tint(c, f) = 128 + f x ((c - 128) x 100 / 127) / 100, worked out by hand for the AT colours
// (255, 100, 100): 255 gives 128 + f; 100 gives 128 + f x -22 / 100.
TEST_F(ItemSequenceTest, TheAuraTintsThePieceForNinetyFramesAndFadesItBackFromTheFullTint) {
    std::shared_ptr<TintProbe> probe;
    const Watched w = UseItem({kMightyMochi, [&probe](BoardScene& s) { probe = ProbeThePiece(s); }});
    ASSERT_TRUE(w.ended);
    ASSERT_EQ(probe->tints.size(), 90u + 32u);
    struct Row {
        std::size_t draw;
        int red, other;
    };
    for (const Row& r : {Row{0, 128, 128}, Row{1, 129, 128}, Row{50, 178, 117}, Row{89, 217, 109},
                         Row{90, 255, 101}, Row{91, 251, 101}, Row{121, 131, 128}})
        EXPECT_EQ(probe->tints[r.draw], Colour(r.red, r.other, r.other)) << r.draw;
    EXPECT_EQ(probe->GetShaderKind(), 0) << "the piece's own colour mode again";
    EXPECT_EQ(w.TextIds(), std::vector<int>{2546});
    EXPECT_EQ(GameWork::Item::GetInstance().effectMode, 0);
}

// Magic Meds: AT, DF, SP and MG in turn (their colours at the 90th tinted frame), on one darkening
// of the field that ends with the last aura.
TEST_F(ItemSequenceTest, TheMagicMedsPlayFourAurasOnOneDarkening) {
    std::shared_ptr<TintProbe> probe;
    std::vector<bool> dark;
    const Watched w = UseItem({kMagicMeds, [&probe](BoardScene& s) { probe = ProbeThePiece(s); },
                               [&dark](BoardScene& s, int) {
                                   dark.push_back(s.GetMain()->GetFlashObject()->GetSubFade().GetCurrent() ==
                                                  QXFramework::FlashObject::PackSub(-150, -150, -150));
                               },
                               6000});
    ASSERT_TRUE(w.ended);
    ASSERT_EQ(probe->tints.size(), 4u * (90 + 32));
    const std::array<std::uint32_t, 4> full = {Colour(217, 109, 109), Colour(109, 217, 109),
                                               Colour(109, 109, 217), Colour(217, 217, 109)};
    for (std::size_t aura = 0; aura < 4; ++aura)
        EXPECT_EQ(probe->tints[aura * 122 + 89], full[aura]) << aura;
    int darkenings = 0;
    for (std::size_t k = 1; k < dark.size(); ++k)
        darkenings += dark[k] && !dark[k - 1] ? 1 : 0;
    EXPECT_EQ(darkenings, 1);
    EXPECT_FALSE(dark.back()) << "brightened at the end";
    EXPECT_EQ(w.TextIds(), std::vector<int>{2544});
    EXPECT_EQ(w.setsAfter, w.setsBefore);
}

// A streak from a pair worked out by hand: (100, 50) ends 30 further out along x at (130, 65), at
// unit steps (900, 450) (its length 111). A pair with a zero (one in 300) is drawn again before any
// division, and so is a pair whose end meets its start on an axis.
TEST_F(ItemSequenceTest, AStreakEndsThirtyFurtherOutOnItsRayAndAPairWithAZeroIsDrawnAgain) {
    const std::array<int, 12> colours = GameWork::Item::GetInstance().auraColour[0];
    std::array<int, 17> record{};
    CRandom::GetInstance()->SetState(
        StateWhere(2, [](const auto& d) { return d[0] % 300 == 250 && d[1] % 300 == 200; }));
    EXPECT_EQ(GameWork::CoConcent::DrawStreak(record, colours), 2);
    EXPECT_EQ(record, (std::array<int, 17>{0, 100, 50, 130, 65, 200, 150, 150, 255, 0, 0, 900, 450, 100000,
                                           50000, 130000, 65000}));

    struct Case {
        const char* what;
        std::function<bool(std::uint32_t, std::uint32_t)> first;
    };
    for (const Case& c :
         {Case{"dx 0", [](std::uint32_t a, std::uint32_t) { return a % 300 == 150; }},
          Case{"dy 0", [](std::uint32_t, std::uint32_t b) { return b % 300 == 150; }},
          Case{"the end on the start's row: (-150, -1)",
               [](std::uint32_t a, std::uint32_t b) { return a % 300 == 0 && b % 300 == 149; }}}) {
        SCOPED_TRACE(c.what);
        // A second pair far from the axes is taken as it comes.
        const auto far = [](std::uint32_t v) {
            return int(v % 300) - 150 >= 50 || int(v % 300) - 150 <= -50;
        };
        const CRandom::State state =
            StateWhere(4, [&c, far](const auto& d) { return c.first(d[0], d[1]) && far(d[2]) && far(d[3]); });
        CRandom::GetInstance()->SetState(state);
        const std::vector<std::uint32_t> d = TestSupport::DrawsFrom(state, 4);
        EXPECT_EQ(GameWork::CoConcent::DrawStreak(record, colours), 4);
        EXPECT_EQ(record[1], int(d[2] % 300) - 150) << "the second pair is the start";
        EXPECT_EQ(record[2], int(d[3] % 300) - 150);
    }
}

} // namespace AuraSceneTestLocal
