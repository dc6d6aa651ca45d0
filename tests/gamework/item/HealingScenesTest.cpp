// The Potion's, the Elixir's and the crystals' scenes in the running game: each item used through
// GameWork::Item::EffectItem on the generated main board and watched frame by frame. The Potion
// glows for 120 frames and on to its glow's end; the Elixir grows its glow in 32 frames, draws six
// numbers per spark and then as many per twinkle as its free sprites call for; each crystal shows
// its value's picture. None leaves a set behind or bit 0x20 changed.
#include "gamework/item/ItemScenesWatch.h"

#include "framework/display/S2DObject.h"
#include "framework/object/FlashObject.h"
#include "framework/script/Main.h"
#include "gamework/item/CoLoadEffectSets.h"

#include <algorithm>
#include <string>
#include <vector>

namespace HealingScenesTestLocal {

using ItemScenesA::ItemSequenceTest;
using ItemScenesSupport::Shown;
using ItemScenesSupport::Watched;
using TestSupport::BoardScene;

constexpr int kPotion = 1, kElixir = 2;

// Sets bit 0x20 before the use, so that the use is seen to clear it and put it back.
void SetFlag20(BoardScene&) {
    Game::GameFlags |= 0x20u;
}

// The largest sprite-set list of the use's frames.
std::size_t MostSets(const Watched& w) {
    std::size_t most = 0;
    for (const auto& b : w.before)
        most = std::max(most, b.sets);
    return most;
}

// The last frame in which the scene's sets were loaded.
int LastLoaded(const Watched& w) {
    int last = -1;
    for (int k = 0; k < w.Frames(); ++k)
        if (w.before[std::size_t(k)].sets > w.setsBefore) last = k;
    return last;
}

// Bit 0x20 was clear in every frame from `from` to `to`.
bool ClearFrom(const Watched& w, int from, int to) {
    for (int k = from; k <= to && k < w.Frames(); ++k)
        if (w.before[std::size_t(k)].flag20) return false;
    return true;
}

TEST_F(ItemSequenceTest, ThePotionGlowsFor120FramesAndToTheEndOfItsGlow) {
    int glowShown = -1, glowGone = -1;
    const Watched w = UseItem({kPotion, SetFlag20, [&](BoardScene& s, int k) {
                                   if (glowShown < 0 && s.GetObject(350)) glowShown = k;
                                   if (glowShown >= 0 && glowGone < 0 && !s.GetObject(350)) glowGone = k;
                               }});
    ASSERT_TRUE(w.ended);
    const int glow = w.FrameOf(0), fade = w.FrameOf(2);
    ASSERT_GE(glow, 0);
    EXPECT_EQ(fade - glow, 120) << "the glow's fixed frames";
    EXPECT_EQ(glowShown, glow + 1);
    EXPECT_GT(glowGone, fade) << "then it plays to its end";
    EXPECT_EQ(w.Draws(), 0);
    EXPECT_EQ(MostSets(w), w.setsBefore + 1) << "EFFECT03_00";
    EXPECT_EQ(w.setsAfter, w.setsBefore);
    EXPECT_TRUE(ClearFrom(w, glow + 1, fade));
    EXPECT_TRUE(w.flagAfter);
    EXPECT_EQ(Player(0).p.hp, 35);
    EXPECT_EQ(w.TextIds(), std::vector<int>{2506});
}

// What the Elixir's twinkle frames find before they run: the first free of sprites 390-399 and
// whether that twinkle's spark (360 + i) still exists.
struct TwinkleFrame {
    int free = -1;
    bool spark = false;
};

TEST_F(ItemSequenceTest, TheElixirDrawsSixPerSparkAndPerTwinkleWhatItsFreeSpritesAskFor) {
    std::vector<float> glowScale;
    std::vector<TwinkleFrame> frames;
    std::vector<bool> sparksShown;
    const Watched w = UseItem({kElixir, SetFlag20, [&](BoardScene& s, int) {
                                   const auto* glow = ItemScenesSupport::Sprite(s, 350);
                                   glowScale.push_back(glow ? glow->GetScaleX() : -1.0f);
                                   TwinkleFrame f;
                                   for (int i = 0; i < 10 && f.free < 0; ++i)
                                       if (!Shown(s, 390 + i)) f.free = i;
                                   f.spark = f.free >= 0 && s.GetObject(360 + f.free) != nullptr;
                                   frames.push_back(f);
                                   bool anySpark = false;
                                   for (int i = 0; i < 20; ++i)
                                       anySpark = anySpark || Shown(s, 360 + i);
                                   sparksShown.push_back(anySpark);
                               }});
    ASSERT_TRUE(w.ended);
    // Index k of the watch's vectors is the state before frame k + 1.
    const auto before = [&](int k) { return std::size_t(k - 1); };
    const int grown = w.FrameOf(0);
    ASSERT_GE(grown, 0);
    EXPECT_FLOAT_EQ(glowScale[before(grown + 1)], 0.0f);
    EXPECT_FLOAT_EQ(glowScale[before(grown + 32)], 31.0f / 32.0f);
    EXPECT_FLOAT_EQ(glowScale[before(grown + 33)], 1.0f) << "grown in 32 frames";

    const int sparks = w.FrameOf(1);
    ASSERT_GT(sparks, grown);
    EXPECT_EQ(w.DrawsIn(sparks), 120) << "six draws for each of the twenty sparks";
    EXPECT_EQ(w.DrawsBetween(0, sparks), 0);
    EXPECT_TRUE(sparksShown[before(sparks + 1)]);

    // The twinkles: frames t + 1 .. t + 80 after the third sound, every fourth one placing a twinkle
    // on the first free sprite with three draws, and one more when its spark still exists.
    const int t = w.FrameOf(2);
    ASSERT_GT(t, sparks);
    int expected = 0, placed = 0;
    for (int k = 0; k < 80; ++k) {
        const int frame = t + 1 + k;
        int wanted = 0;
        if (k % 4 == 0 && frames[before(frame)].free >= 0) {
            wanted = 3 + (frames[before(frame)].spark ? 1 : 0);
            ++placed;
        }
        EXPECT_EQ(w.DrawsIn(frame), wanted) << "twinkle frame " << k;
        expected += wanted;
    }
    EXPECT_GT(placed, 0);
    EXPECT_EQ(w.Draws(), 120 + expected) << "nothing else draws";
    EXPECT_EQ(w.before[std::size_t(t + 1)].effectMode, 7) << "the sparks fly";

    EXPECT_EQ(MostSets(w), w.setsBefore + 5) << "EFFECT28_00 .. EFFECT28_04";
    EXPECT_EQ(w.setsAfter, w.setsBefore) << "every set goes";
    EXPECT_TRUE(ClearFrom(w, grown + 1, LastLoaded(w)));
    EXPECT_TRUE(w.flagAfter);
    EXPECT_EQ(GameWork::Item::GetInstance().effectMode, 0);
    // Left: the glow hidden; every spark and twinkle has played out.
    ASSERT_NE(lastScene->GetObject(350), nullptr);
    EXPECT_EQ(lastScene->GetObject(350)->GetVisible(), 0);
    for (int id = 351; id < 400; ++id)
        EXPECT_FALSE(Shown(*lastScene, id)) << id;
    EXPECT_EQ(Player(0).p.hp, 50);
    EXPECT_EQ(w.TextIds(), std::vector<int>{2507});
}

// Each value's picture: 0-3 the EFFECT26 files, 4-7 the EFFECT13 ones, all four of a base loaded
// and erased; the number shows 30 frames before the field brightens. No draw.
TEST_F(ItemSequenceTest, EachCrystalShowsItsValuesPictureOfItsFile) {
    struct Row {
        int id, value;
    };
    for (const Row row :
         {Row{24, 0}, Row{8, 1}, Row{9, 2}, Row{10, 3}, Row{11, 4}, Row{12, 5}, Row{13, 6}, Row{25, 7}}) {
        SCOPED_TRACE(row.value);
        std::vector<std::string> read;
        Game::Maker<QX2D::ResourceBytes(const std::string&)>::Scope files(GameWork::readEffectFile,
                                                                          [&read](const std::string& path) {
                                                                              read.push_back(path);
                                                                              return QX2D::ReadResource(path);
                                                                          });
        int picture = -1, numberGone = -1, brightening = -1;
        listKeys = {FieldItemSupport::kDecide};
        const Watched w = UseItem(
            {row.id, SetFlag20, [&](BoardScene& s, int k) {
                 const auto* crystal = dynamic_cast<const QXFramework::S2DObject*>(s.GetObject(350).get());
                 if (picture < 0 && crystal && crystal->GetSequence() == 1)
                     picture = int(crystal->GetSpriteIndex(s.shared_from_this())) - GameWork::EffectSpriteSet;
                 if (picture >= 0 && numberGone < 0 && !s.GetObject(351)) numberGone = k;
                 const auto flash = s.GetMain()->GetFlashObject();
                 const std::uint32_t dark = QXFramework::FlashObject::PackSub(-150, -150, -150);
                 if (numberGone >= 0 && brightening < 0 && flash->GetSubFade().GetCurrent() != dark)
                     brightening = k;
             }});
        listKeys = {};
        ASSERT_TRUE(w.ended);
        const std::string base = row.value < 4 ? "/Field/Effect/EFFECT26_0" : "/Field/Effect/EFFECT13_0";
        EXPECT_EQ(read, (std::vector<std::string>{base + "0.spranm", base + "1.spranm", base + "2.spranm",
                                                  base + "3.spranm"}));
        EXPECT_EQ(picture, row.value % 4);
        EXPECT_EQ(brightening - numberGone, 31) << "30 frames, then the brightening's first";
        EXPECT_EQ(w.Draws(), 0);
        EXPECT_EQ(MostSets(w), w.setsBefore + 4);
        EXPECT_EQ(w.setsAfter, w.setsBefore);
        EXPECT_TRUE(w.flagAfter);
        EXPECT_EQ(w.resultWord, 2);
        EXPECT_EQ(w.result, row.value == 7 ? 0 : row.value) << "the Multi Crystal's first row";
        LeaveBoard();
    }
}

} // namespace HealingScenesTestLocal
