// The pictures that change a player's state, in the running game: the Primo Pudding's toss (odd:
// the trap ailment of the next draw's k, announced by its flash; even: the stat of the next draw,
// up by 1 and never above 999), the Costume Set (the imitated player drawn until it is another,
// the own type kept from the first costume on, a disguised player's disguise passed on, nobody to
// imitate alone) and Vanish (the piece melts in 40 steps of 4 frames).
#include "gamework/item/ItemPicturesSupport.h"

#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/object/FlashObject.h"
#include "framework/script/Main.h"
#include "game/rules/StatusRules.h"
#include "gamework/item/CoHennsou.h"
#include "gamework/item/CoPrin.h"
#include "gamework/item/CoTrapStatus.h"

#include <functional>
#include <string>
#include <vector>

namespace StatusScenesTestLocal {

using ItemPicturesSupport::BoardAsInPlay;
using ItemScenesA::ItemSequenceTest;
using ItemScenesSupport::Watched;
using TestSupport::BoardScene;

constexpr int kPudding = 65, kCostume = 42, kVanish = 37;

// Puts the generator where its next draws satisfy wanted (from a fixed series of states).
void NextDraws(int count, const std::function<bool(const std::vector<std::uint32_t>&)>& wanted) {
    for (std::int32_t v = 1; v < 200000; ++v) {
        const CRandom::State state{2 * v, 8};
        if (wanted(TestSupport::DrawsFrom(state, count))) {
            CRandom::GetInstance()->SetState(state);
            return;
        }
    }
    ADD_FAILURE() << "no such draws";
}

// The trap ailment by k: the flash's colour, the status slot, the draws of the whole use (the toss,
// k, and the status's length where the status service draws one).
TEST_F(ItemSequenceTest, ThePuddingsOddSideGivesTheTrapAilmentOfTheNextDraw) {
    struct Row {
        unsigned k;
        int red, green, blue;
        int slot;
        int draws;
    };
    const std::vector<Row> rows = {{0, -100, 255, -100, 8, 2}, {1, 255, 255, -100, 2, 3},
                                   {2, 255, 255, -100, 2, 3},  {3, 100, -100, 255, 5, 2},
                                   {4, 200, 200, 255, 6, 2},   {5, 255, 50, -150, 22, 3},
                                   {6, 255, -100, -100, 7, 3}, {7, 255, -100, -100, 7, 3}};
    for (const Row& r : rows) {
        SCOPED_TRACE("k " + std::to_string(r.k));
        bool flashed = false;
        const Watched w =
            UseItem({kPudding,
                     [&r](BoardScene& s) {
                         BoardAsInPlay(s);
                         NextDraws(2, [&r](const auto& d) { return d[0] % 2 == 1 && d[1] % 8 == r.k; });
                     },
                     [&](BoardScene& s, int) {
                         auto& flash = *s.GetMain()->GetFlashObject();
                         flashed =
                             flashed || (flash.GetAddFade().GetCurrent() ==
                                             QXFramework::FlashObject::PackAdd(r.red, r.green, r.blue) &&
                                         flash.GetSubFade().GetCurrent() ==
                                             QXFramework::FlashObject::PackSub(r.red, r.green, r.blue));
                     }});
        ASSERT_TRUE(w.ended);
        EXPECT_TRUE(flashed);
        EXPECT_NE(Player(0).p.status[std::size_t(r.slot)], 0);
        EXPECT_EQ(w.Draws(), r.draws);
        ASSERT_FALSE(w.messages.empty());
        EXPECT_EQ(GameWork::CoTrapStatus::AilmentOf(r.k).slot, r.slot);
        EXPECT_EQ(w.messages.back().text, GetText(Game::StatusAnnouncement(r.slot)))
            << "the status's own message";
        EXPECT_EQ(w.resultWord, 1);
        EXPECT_EQ(Player(0).n_item, 1u);
        EXPECT_EQ(w.setsAfter, w.setsBefore);
        LeaveBoard();
    }
}

// The even side: the next draw picks AT, MG, SP, DF or stamina (0-4), raised by 1 with its message;
// at 999 it stays there and the message still says it went up.
TEST_F(ItemSequenceTest, ThePuddingsEvenSideRaisesTheStatOfTheNextDrawByOneUpTo999) {
    struct Row {
        unsigned kind;
        int before;
        TextID text;
    };
    for (const Row& r : {Row{0, 7, 2498}, Row{1, 7, 2501}, Row{2, 7, 2500}, Row{3, 7, 2499}, Row{4, 7, 2502},
                         Row{0, 999, 2498}}) {
        SCOPED_TRACE("kind " + std::to_string(r.kind) + " from " + std::to_string(r.before));
        std::vector<int> stats(5);
        const Watched w =
            UseItem({kPudding, [&](BoardScene& s) {
                         BoardAsInPlay(s);
                         *GameWork::CoPrin::StatOf(0, int(r.kind)) = r.before;
                         for (int k = 0; k < 5; ++k)
                             stats[std::size_t(k)] = *GameWork::CoPrin::StatOf(0, k);
                         NextDraws(2, [&r](const auto& d) { return d[0] % 2 == 0 && d[1] % 5 == r.kind; });
                     }});
        ASSERT_TRUE(w.ended);
        stats[r.kind] = std::min(r.before + 1, 999);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(*GameWork::CoPrin::StatOf(0, k), stats[std::size_t(k)]) << k;
        EXPECT_EQ(w.TextIds(), std::vector<int>{int(r.text)});
        EXPECT_EQ(w.Draws(), 2);
        EXPECT_EQ(w.setsAfter, w.setsBefore);
        LeaveBoard();
    }
}

// Types 0, 3 and 5; the draw that hits the user is drawn again. A second costume keeps the own type
// saved by the first; a disguised player passes on its disguise; alone there is nobody to imitate.
TEST_F(ItemSequenceTest, TheCostumeSetImitatesAnotherDrawnPlayerAndKeepsTheOwnTypeFromTheFirstCostume) {
    struct Case {
        std::string what;
        std::function<void()> setUp;
        int imitated;
        unsigned type, ownType;
    };
    const auto three = [] {
        Player(1).p.type = 3;
        Player(2).p.type = 5;
    };
    for (const Case& c : {Case{"the first costume, after a draw that hits the user",
                               [three] {
                                   three();
                                   NextDraws(2, [](const auto& d) { return d[0] % 3 == 0 && d[1] % 3 == 2; });
                               },
                               2, 5, 0},
                          Case{"a second costume",
                               [three] {
                                   three();
                                   Player(0).flg |= GameWork::CoHennsou::kCostumeFlag;
                                   Player(0).w_type = 0;
                                   Player(0).p.type = 3;
                                   NextDraws(1, [](const auto& d) { return d[0] % 3 == 1; });
                               },
                               1, 3, 0},
                          Case{"a disguised player imitated",
                               [three] {
                                   three();
                                   Player(1).flg |= GameWork::CoHennsou::kCostumeFlag;
                                   Player(1).w_type = 3;
                                   Player(1).p.type = 6;
                                   NextDraws(1, [](const auto& d) { return d[0] % 3 == 1; });
                               },
                               1, 6, 0}}) {
        SCOPED_TRACE(c.what);
        const Watched w = UseItem({kCostume, [&c](BoardScene& s) {
                                       c.setUp();
                                       BoardAsInPlay(s);
                                   }});
        ASSERT_TRUE(w.ended);
        EXPECT_EQ(int(Player(0).h_no), c.imitated);
        EXPECT_NE(Player(0).flg & GameWork::CoHennsou::kCostumeFlag, 0u);
        EXPECT_EQ(Player(0).p.type, c.type);
        EXPECT_EQ(Player(0).w_type, c.ownType);
        ASSERT_EQ(w.TextIds(), std::vector<int>{2457});
        ASSERT_EQ(w.messages[0].args.size(), 2u);
        EXPECT_EQ(w.messages[0].args[1].value, Player(c.imitated).p.name);
        EXPECT_EQ(lastScene->GetMain()->GetObject(0)->GetVisible(), 1) << "the new piece shows";
        EXPECT_EQ(w.setsAfter, w.setsBefore);
        LeaveBoard();
    }
    const Watched alone =
        UseItem({kCostume, BoardAsInPlay}, TestSupport::BoardRecord().Human(FieldItemSupport::kKeyboard));
    ASSERT_TRUE(alone.ended);
    EXPECT_EQ(alone.Draws(), 0);
    EXPECT_EQ(Player(0).flg & GameWork::CoHennsou::kCostumeFlag, 0u);
    EXPECT_TRUE(alone.TextIds().empty());
    EXPECT_EQ(alone.resultWord, 1);
}

// Vanish: the days are drawn first; the sinking sprite moves down one unit every 4 frames, 40
// times, while the piece is hidden behind its picture; then the piece comes back.
TEST_F(ItemSequenceTest, VanishMeltsThePieceInFortyStepsOfFourFrames) {
    std::vector<int> heights;
    int hiddenFrames = 0;
    const Watched w = UseItem({kVanish, BoardAsInPlay, [&](BoardScene& s, int) {
                                   if (const auto* sinker = ItemScenesSupport::At(s, 350))
                                       heights.push_back(sinker->GetY());
                                   if (s.GetObject(350) && s.GetMain()->GetObject(0)->GetVisible() == 0)
                                       ++hiddenFrames;
                               }});
    ASSERT_TRUE(w.ended);
    ASSERT_FALSE(heights.empty());
    EXPECT_EQ(heights.front(), -18 - 8);
    EXPECT_EQ(heights.back(), -18 - 8 + 40);
    std::vector<int> steps;
    int last = 0;
    for (std::size_t k = 1; k < heights.size(); ++k)
        if (heights[k] != heights[k - 1]) {
            EXPECT_EQ(heights[k] - heights[k - 1], 1);
            steps.push_back(int(k) - last);
            last = int(k);
        }
    ASSERT_EQ(steps.size(), 40u);
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_EQ(steps[i], 4) << i;
    EXPECT_GE(hiddenFrames, 160);
    EXPECT_EQ(lastScene->GetMain()->GetObject(0)->GetVisible(), 1);
    EXPECT_EQ(Player(0).p.status[27], int(TestSupport::DrawsFrom(w.randomBefore, 1)[0] % 3) + 5);
    EXPECT_EQ(w.Draws(), 1);
    EXPECT_EQ(w.TextIds(), std::vector<int>{2557});
    EXPECT_EQ(w.setsAfter, w.setsBefore);
}

} // namespace StatusScenesTestLocal
