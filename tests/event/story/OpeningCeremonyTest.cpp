// The opening of a new game (event 7 in chapter 0) through the real game loop: the timed intro with
// its cancel skip, the king's scene and the tax roll.
#include "event/story/StoryEventFixture.h"

#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "game/mode/CpuKeys.h"
#include "framework/display/BGObject.h"
#include "framework/display/S2DObject.h"
#include "framework/display/TexObject.h"

#include <string>

namespace OpeningCeremonyTestLocal {

using Event::Event_13;

// Frames of the intro while game-flag bit 0x20 is cleared: the three timed loops and the two
// flashes between them, each flash with the few frames the flash object takes beyond its length.
constexpr int kFullIntro = Event_13::kTitleFrames + Event_13::kScrollFrames + 2 * Event_13::kFlashFrames +
                           Event_13::kSecondPictureFrames;
bool FullIntro(int frames) {
    return frames >= kFullIntro && frames <= kFullIntro + 2 * Event_13::kFlashFrames;
}

class OpeningCeremony : public StoryEventFixture {
protected:
    // What the frames of a run showed.
    struct Seen {
        int introFrames = 0;  // frames of the event with bit 0x20 cleared
        int scrollFrames = 0; // frames with the text picture's scroll as draw hook 1
        bool skipRequested = false;
        int taxTotal = 0;
    };

    // Runs the opening; `press` picks the keyboard's buttons of a frame from the intro frames so far
    // (0: none). Computer-only games get no input at all.
    Seen Play(const std::function<std::uint32_t(int introFrames)>& press, Outcome* outcome = nullptr) {
        Watch watch;
        Seen seen;
        GameHarness::beforeFrame = [&] {
            Press(0);
            const auto event = watch.Get();
            if (!event) return;
            if ((Game::GameFlags & Game::Flag::kWaitingForInput) == 0) ++seen.introFrames;
            const auto& hook = QXFramework::Behaviour::DrawHook1.function;
            using Hook = void (*)(QXFramework::Behaviour::Ptr);
            if (hook && hook.target<Hook>() && *hook.target<Hook>() == &Event_13::ScrollHook) ++seen.scrollFrames;
            seen.skipRequested = event->SkipRequested();
            seen.taxTotal = event->GetTaxTotal();
            if (press) Press(press(seen.introFrames));
        };
        const Outcome out = Run(kStoryEvent, [] { Game::SelectActingPad(); }, 6000);
        GameHarness::beforeFrame = nullptr;
        Press(0);
        if (outcome) *outcome = out;
        return seen;
    }
};

// One tax line per player in player order, each naming the player and an amount of 100000-199999,
// then the total of the amounts shown; one CRandom draw per player and nobody's money changes. The
// computers need no input: the intro runs its full length and the king's lines go on by themselves.
TEST_F(OpeningCeremony, TheTaxRollDrawsOncePerPlayerAndShowsTheSumWithoutTakingMoney) {
    for (const int players : {1, 4}) {
        SCOPED_TRACE(players);
        TestSupport::BoardRecord board;
        for (int i = 0; i < players; ++i)
            board.Computer().Player(i).money = 1000 * (i + 1) - 500;
        UseRecord(board.Story(0).Seed(11));
        for (int i = 0; i < players; ++i)
            GameWork::GetPlayerParam(i).p.name = "P" + std::to_string(i);
        TestSupport::MessageRecorder messages;
        Outcome out;
        const Seen seen = Play(nullptr, &out);

        std::vector<std::int32_t> expected{Event_13::kKingCheer, Event_13::kKingTaxes};
        expected.insert(expected.end(), std::size_t(players), Event_13::kTaxLine);
        for (const std::int32_t id : {Event_13::kTaxTotal, Event_13::kKingReady, Event_13::kKingReturn,
                                      Event_13::kKingYouToo})
            expected.push_back(id);
        ASSERT_EQ(TextIds(messages), expected);
        long long sum = 0;
        for (int i = 0; i < players; ++i) {
            const Game::ShownMessage& line = messages.messages[std::size_t(2 + i)];
            ASSERT_EQ(line.args.size(), 2u);
            EXPECT_EQ(line.args[0].name, "Name");
            EXPECT_EQ(line.args[0].value, "P" + std::to_string(i));
            EXPECT_EQ(line.args[1].name, "Money");
            const long long amount = std::stoll(line.args[1].value);
            EXPECT_GE(amount, 100000);
            EXPECT_LE(amount, 199999);
            sum += amount;
            EXPECT_EQ(GameWork::GetPlayerParam(i).p.money, 1000 * (i + 1) - 500) << "player " << i;
        }
        const Game::ShownMessage& total = messages.messages[std::size_t(2 + players)];
        ASSERT_EQ(total.args.size(), 1u);
        EXPECT_EQ(total.args[0].value, std::to_string(sum));
        EXPECT_EQ(seen.taxTotal, sum);
        EXPECT_EQ(out.draws, players);
        EXPECT_FALSE(seen.skipRequested);
        EXPECT_TRUE(FullIntro(seen.introFrames)) << seen.introFrames;
        EXPECT_GT(seen.scrollFrames, Event_13::kScrollFrames);
        EXPECT_EQ(Game::SharedInputPlayer(), -1) << "the shared input ends with the event";
        EXPECT_EQ(out.lastFollowUp, Event::kNoFollowUp);
    }
}

// A person's cancel ends the intro in the loop it falls in: in the first loop the text picture never
// scrolls; in the second the flashes and the second picture are left out; in the third it ends at
// once. A decide press skips nothing. The king's scene and the tax roll follow in every case.
TEST_F(OpeningCeremony, CancelEndsTheIntroInTheLoopItFallsIn) {
    struct Case {
        const char* name;
        int pressAt; // intro frame of the cancel press, -1 none
        int introFrames; // -1 the full intro
        bool scrolled;
    };
    const Case cases[] = {
        {"first loop", 60, 60, false},
        {"second loop", Event_13::kTitleFrames + 200, Event_13::kTitleFrames + 200, true},
        {"third loop", kFullIntro - 300, kFullIntro - 300, true},
        {"decide only", -1, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseRecord(TestSupport::BoardRecord().Human(kKeyboard).Computer().Story(0).Seed(5));
        TestSupport::MessageRecorder messages;
        bool pressed = false;
        int frame = 0;
        Outcome out;
        const Seen seen = Play(
            [&](int introFrames) -> std::uint32_t {
                ++frame;
                if (c.pressAt >= 0 && !pressed && introFrames == c.pressAt) {
                    pressed = true;
                    return 0x20;
                }
                // Decide on every second frame, for the king's lines (and in the intro, where it
                // must not skip).
                return frame % 2 == 0 ? 0x10u : 0u;
            },
            &out);
        EXPECT_EQ(seen.skipRequested, c.pressAt >= 0);
        if (c.introFrames < 0) {
            EXPECT_TRUE(FullIntro(seen.introFrames)) << seen.introFrames;
        } else {
            EXPECT_EQ(seen.introFrames, c.introFrames);
        }
        EXPECT_EQ(seen.scrollFrames > 0, c.scrolled);
        EXPECT_EQ(TextIds(messages).size(), 8u) << "the king's five lines, two tax lines and the total";
        EXPECT_EQ(out.draws, 2);
    }
}

// The illustration option for one test; the setting is put back at the end.
struct IllustScope {
    explicit IllustScope(int effect) : saved(GameWork::Est::GetInstance().GetIllustEffect()) {
        GameWork::Est::GetInstance().SetIllustEffect(effect);
    }
    ~IllustScope() { GameWork::Est::GetInstance().SetIllustEffect(saved); }
    int saved;
};

// The two intro pictures by the illustration option: classic shows the two textures one after the
// other with their top-left corner at the backdrop window's, screen pixel (193, 63); high detail shows BG object 1 from "H_EVOP_01.mpd", then from
// "H_EVOP_02.mpd". The king's scene then stands on the king's two pictures (the intro's four are
// gone) with the king and his six figures.
TEST_F(OpeningCeremony, TheIntroPicturesFollowTheIllustrationOptionAndTheKingsSceneStands) {
    for (const int effect : {GameWork::Est::IllustClassic, GameWork::Est::IllustHigh}) {
        SCOPED_TRACE(effect);
        UseRecord(TestSupport::BoardRecord().Computer().Computer().Story(0).Seed(3));
        IllustScope illust(effect);
        TestSupport::MessageRecorder messages;
        Watch watch;
        struct Picture {
            const QXFramework::Object* texture = nullptr;
            int textureX = 0, textureY = 0;
            std::shared_ptr<QX2D::BG> bg;
            int bgEntry = -1; // the BG entry BG object 1 shows
        };
        Picture first, second;
        bool kingChecked = false;
        int introFrames = 0;
        GameHarness::beforeFrame = [&] {
            const auto event = watch.Get();
            if (!event || !event->GetMain()) return;
            if ((Game::GameFlags & Game::Flag::kWaitingForInput) == 0) ++introFrames;
            auto look = [&](Picture& p) {
                for (const auto& order : event->GetMain()->GetObjects2D())
                    if (order->owner == event.get())
                        if (auto* texture = dynamic_cast<QXFramework::TexObject*>(order->object.get())) {
                            p.texture = texture;
                            p.textureX = int(texture->GetScreenX());
                            p.textureY = int(texture->GetScreenY());
                        }
                if (auto picture = std::dynamic_pointer_cast<QXFramework::BGObject>(event->GetBGObject(1)))
                    for (std::size_t k = 0; k < event->GetBGs().size(); ++k)
                        if (event->GetBGs()[k] && event->GetBGs()[k] == picture->GetBG()) p.bgEntry = int(k);
            };
            if (introFrames == 10) look(first);
            if (introFrames == kFullIntro - 10) look(second);
            if (!kingChecked && !messages.messages.empty()) {
                kingChecked = true;
                EXPECT_EQ(event->GetBGs().size(), 2u) << "only the king's pictures are left";
                EXPECT_NE(event->GetBGObject(3), nullptr);
                EXPECT_NE(event->GetBGObject(4), nullptr);
                EXPECT_EQ(event->GetBGObject(1), nullptr);
                for (int id = 40; id <= 46; ++id)
                    EXPECT_NE(std::dynamic_pointer_cast<QXFramework::S2DObject>(event->GetObject(id)), nullptr) << id;
            }
        };
        Run(kStoryEvent, [] { Game::SelectActingPad(); }, 6000);
        GameHarness::beforeFrame = nullptr;
        EXPECT_TRUE(kingChecked);
        if (effect == GameWork::Est::IllustClassic) {
            ASSERT_NE(first.texture, nullptr);
            ASSERT_NE(second.texture, nullptr);
            EXPECT_NE(first.texture, second.texture) << "the second picture is the other texture";
            EXPECT_EQ(first.textureX, 193);
            EXPECT_EQ(first.textureY, 63);
            EXPECT_EQ(second.textureX, 193);
            EXPECT_EQ(second.textureY, 63);
            EXPECT_EQ(first.bgEntry, -1);
        } else {
            EXPECT_EQ(first.texture, nullptr);
            EXPECT_EQ(second.texture, nullptr);
            EXPECT_EQ(first.bgEntry, 1);
            EXPECT_EQ(second.bgEntry, 2);
        }
    }
}

} // namespace OpeningCeremonyTestLocal
