// The item pictures that the turn's checks start, through the real checks on the running board:
// the Heaven Horn from the status check of a dead holder (the light's 22 brightening steps 6
// frames apart and 22 darkening steps 4 frames apart, full HP, not dead, no bounty, no draw), the
// Trap Dodger and the trap ailment from the trap check (the dodger draws nothing; the ailment draws
// its k and, for the statuses with a length, that length).
#include "game/TurnChecksFixture.h"

#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "game/mode/FieldResources.h"
#include "game/rules/StatusRules.h"
#include "gamework/item/CoLoadEffectSets.h"
#include "gamework/item/CoTrapStatus.h"
#include "gamework/item/Item.h"
#include "random/CRandom.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ItemChecksScenesTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;
using TurnChecksFixture::DrawCounter;

constexpr std::uint32_t kDecide = 0x10;
constexpr int kKeyboard = 4;
constexpr int kHeavenHorn = 49, kTrapDodger = 23;

class ItemSequenceChecks : public TurnChecksFixture::TurnChecksTest {
protected:
    // The frames (counted from the first brightening) at which line 22's blue changed, and by how much.
    struct Change {
        int frame, by;
    };
};

TEST_F(ItemSequenceChecks, TheHeavenHornRevivesItsDeadHolderUnderItsColumnOfLight) {
    UseRecord(BoardRecord().Human(kKeyboard).Computer());
    GameWork::PlayerParam& me = Player(0);
    me.p.hp = 0;
    me.p.status[0] = 3;
    me.prize = 500;
    me.item = {};
    me.item[0] = kHeavenHorn;
    me.n_item = 1;
    GameWork::Item::GetInstance().lightLines = {};
    std::vector<Change> changes;
    int frame = 0, blue = 0;
    GameHarness::beforeFrame = [&] {
        Gamepad::Words& words = GamepadInstance().Slot(kKeyboard);
        words.hold = words.trigger = words.repeat = kDecide;
        const int now = GameWork::Item::GetInstance().lightLines[22][7];
        if (now != blue) changes.push_back({frame, now - blue});
        blue = now;
        ++frame;
    };
    const int before = DrawCounter();
    auto measured = Watch(Game::MenuSteps::checkBlackmail,
                          [] { return TurnChecksFixture::Ends([] { Game::GoodsTurnOver = -1; }); });
    PlayTurn();
    GameHarness::beforeFrame = nullptr;
    EXPECT_EQ(me.p.hp, me.p.max_hp) << "full HP";
    EXPECT_EQ(me.p.status[0], 0);
    EXPECT_EQ(me.prize, 0);
    EXPECT_EQ(me.n_item, 0u) << "the check took the horn";
    EXPECT_EQ(DrawCounter() - before, 0) << "the revival draws nothing, nor does this turn's check";
    ASSERT_EQ(changes.size(), 44u);
    for (std::size_t i = 0; i < 22; ++i) {
        EXPECT_EQ(changes[i].by, 8) << i;
        EXPECT_EQ(changes[22 + i].by, -8) << i;
        if (i > 0) {
            EXPECT_EQ(changes[i].frame - changes[i - 1].frame, 6) << i;
            EXPECT_EQ(changes[22 + i].frame - changes[21 + i].frame, 4) << i;
        }
    }
    // The angel stands between the rise and the fade: 6 frames, then the angel's wait, then 4.
    EXPECT_GT(changes[22].frame - changes[21].frame, 6 + 20 + 4);
    EXPECT_EQ(GameWork::Item::GetInstance().effectMode, 0);
    EXPECT_FALSE(bool(QXFramework::Behaviour::DrawHook0.function)) << "the board's own hooks again";
    EXPECT_EQ(GameWork::Item::GetInstance().lightLines[22][7], 0);
}

// The trap check of Ann, who stops on Bob's trap on square (40, 40) of the main board.
class ItemSequenceTraps : public BoardModeTest {
protected:
    std::shared_ptr<BoardScene> EnterScene() {
        UseRecord(BoardRecord().Human(kKeyboard).Computer().CurrentPlayer(0));
        for (int i = 0; i < 2; ++i) {
            GameWork::Param& p = GameWork::GetPlayerParam(i).p;
            p.map = 0;
            p.cx = p.cy = 40;
            p.hp = p.max_hp = 90;
        }
        // Bob's speed beats Ann's: the trap always hits.
        GameWork::GetPlayerParam(1).p.spd = 100;
        GameWork::GetPlayerParam(0).p.spd = 50;
        GameWork::TRAP& trap = GameWork::World().traps[0];
        trap.cx = trap.cy = 40;
        trap.pno = 1;
        auto scene = BoardScene::Idle();
        EXPECT_NE(Enter(scene), nullptr);
        const auto& sets = Game::GetFieldResources().roadSprites;
        scene->AddSpriteAnimes(QXFramework::Behaviour::SpriteAnimeList(sets.begin(), sets.end()));
        scene->ReadMap(0);
        Hold({{kKeyboard, kDecide}});
        return scene;
    }
    void Run(BoardScene& scene) {
        const std::size_t depth = scene.GetCoroutines().Size();
        const std::size_t sets = scene.SpriteAnimeCount();
        scene.CheckTrapHandle();
        TestSupport::FrameWatchdog(&log).RunUntil([&] { return scene.GetCoroutines().Size() <= depth; }, 6000,
                                                  "the trap check to end");
        EXPECT_EQ(scene.SpriteAnimeCount(), sets) << "every set loaded is erased";
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& m : log.messages)
            texts.push_back(m.textId >= 0 ? std::to_string(m.textId) : m.text);
        return texts;
    }
    TestSupport::MessageRecorder log;
};

TEST_F(ItemSequenceTraps, TheTrapDodgerSavesItsHolderAndDrawsNothing) {
    auto scene = EnterScene();
    GameWork::PlayerParam& ann = GameWork::GetPlayerParam(0);
    ann.item = {};
    ann.item[0] = kTrapDodger;
    ann.item[1] = kTrapDodger;
    ann.n_item = 2;
    const GameWork::Param statusBefore = ann.p;
    const int before = DrawCounter();
    Run(*scene);
    EXPECT_EQ(DrawCounter() - before, 1) << "the trap check's outcome only";
    EXPECT_EQ(Shown(), (std::vector<std::string>{"2540", "2570"}));
    EXPECT_EQ(ann.n_item, 1u) << "one of the two dodgers breaks";
    EXPECT_EQ(ann.p.status, statusBefore.status);
    EXPECT_EQ(ann.p.hp, 90);
    EXPECT_EQ(GameWork::World().traps[0].cx, 0u);
}

// An ailment trap (outcome draw 1-3) that hits (the speed duel's draw): k of the next draw.
TEST_F(ItemSequenceTraps, TheTrapAilmentIsTheStatusOfItsDraw) {
    for (const unsigned k : {0u, 5u}) {
        SCOPED_TRACE("k " + std::to_string(k));
        auto scene = EnterScene();
        log.messages.clear();
        for (std::int32_t v = 1;; ++v) {
            const std::vector<std::uint32_t> d = TestSupport::DrawsFrom({2 * v, 8}, 3);
            if (d[0] % 8 >= 1 && d[0] % 8 <= 3 && d[2] % 8 == k) {
                CRandom::GetInstance()->SetState({2 * v, 8});
                break;
            }
        }
        const int before = DrawCounter();
        Run(*scene);
        const int slot = GameWork::CoTrapStatus::AilmentOf(k).slot;
        EXPECT_NE(GameWork::GetPlayerParam(0).p.status[std::size_t(slot)], 0);
        EXPECT_EQ(DrawCounter() - before, k == 5 ? 4 : 3)
            << "the outcome, the duel, k, and the length of all-down";
        EXPECT_EQ(Shown(), (std::vector<std::string>{"2540", GetText(Game::StatusAnnouncement(slot))}));
        LeaveBoard();
    }
}

// Without any one of its four files, or with the first cut short, the dodger reports the file and
// saves its holder all the same.
TEST_F(ItemSequenceTraps, TheTrapDodgerWithoutAnEffectFileSavesItsHolderAllTheSame) {
    for (const std::string file :
         {"EFFECT03_00", "EFFECT03_01", "EFFECT03_02", "EFFECT02_00", "EFFECT03_00 cut"}) {
        SCOPED_TRACE(file);
        const std::string name = file.substr(0, 11);
        const bool cut = file.size() > 11;
        Game::Maker<QX2D::ResourceBytes(const std::string&)>::Scope reader(
            GameWork::readEffectFile,
            [name, cut, read = GameWork::readEffectFile.Get()](const std::string& path) {
                QX2D::ResourceBytes bytes = read(path);
                if (path.find(name) == std::string::npos) return bytes;
                if (!cut) return QX2D::ResourceBytes{};
                bytes.size /= 2;
                return bytes;
            });
        auto scene = EnterScene();
        log.messages.clear();
        GameWork::PlayerParam& ann = GameWork::GetPlayerParam(0);
        ann.item = {};
        ann.item[0] = kTrapDodger;
        ann.n_item = 1;
        testing::internal::CaptureStderr();
        Run(*scene);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("/Field/Effect/" + name + ".spranm"), std::string::npos) << errors;
        EXPECT_EQ(Shown(), (std::vector<std::string>{"2540", "2570"}));
        EXPECT_EQ(ann.n_item, 0u);
        EXPECT_EQ(ann.p.hp, 90);
        LeaveBoard();
    }
}

} // namespace ItemChecksScenesTestLocal
