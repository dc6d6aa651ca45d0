// The checks after a defeat on the running board: the death check's messages and answer for every
// damage result, the devil who dies and leaves the role, the whole path from the board's damage
// scene, and the bounty paid to the winner of a defeat.
#include "game/BoardModeFixture.h"

#include "foundation/records/EnemyParam.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/FieldResources.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/turn/TurnSteps.h"
#include "graphics/board/FieldPlayer.h"
#include "support/MessageRecorder.h"
#include "support/ScopedSound.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace DeathCheckTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;

constexpr std::uint32_t kDecide = 0x10;
// Enemy record 3: fighter 7, whose piece is the board object 53.
constexpr int kEnemyRecord = 3;
constexpr int kEnemyFighter = kEnemyRecord + 4;

class DeathCheckTest : public BoardModeTest {
protected:
    DeathCheckTest()
        : m_map(Game::LoadedMapId), m_damage(Game::DamageValue), m_result(Game::DeathCheckResult) {}
    ~DeathCheckTest() override {
        Game::LoadedMapId = m_map;
        Game::DamageValue = m_damage;
        Game::DeathCheckResult = m_result;
    }

    // Two humans, Ann at the keyboard and Bob, and a monster; a board scene with the board's own
    // sprite sets on the main board. The keyboard decides at every message. With computer, Ann is
    // a computer player, whose queued presses answer the messages.
    std::shared_ptr<BoardScene> EnterScene(bool computer = false) {
        UseRecord(computer ? BoardRecord().Computer().Human(0) : BoardRecord().Human(4).Human(0));
        Player(0).p.name = "Ann";
        Player(1).p.name = "Bob";
        GameWork::GetEnemy(kEnemyRecord).p.name = "Slime";
        auto scene = BoardScene::Idle();
        EXPECT_NE(Enter(scene), nullptr);
        const auto& sets = Game::GetFieldResources().roadSprites;
        scene->AddSpriteAnimes(QXFramework::Behaviour::SpriteAnimeList(sets.begin(), sets.end()));
        scene->ReadMap(0);
        // The board's frame update, as the turn cycle has it, counts the computer's presses down.
        if (computer) {
            scene->SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), scene);
            Game::UpdateCpuInputFlag(0);
        }
        Hold(computer ? std::map<int, std::uint32_t>{} : std::map<int, std::uint32_t>{{4, kDecide}});
        return scene;
    }
    // Starts a check on the scene and runs the board until it has ended.
    static void Run(BoardScene& scene, const std::function<bool(BoardScene&)>& start,
                    const std::string& what) {
        const std::size_t depth = scene.GetCoroutines().Size();
        start(scene);
        TestSupport::FrameWatchdog().RunUntil([&] { return scene.GetCoroutines().Size() <= depth; }, 4000,
                                              what);
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const auto& m : log.messages)
            out.push_back(TestSupport::MessageRecorder::Describe(m));
        return out;
    }
    static GameWork::PlayerParam& Player(int n) { return GameWork::GetPlayerParam(n); }
    static std::shared_ptr<QX2D::FieldPlayer> PieceOf(BoardScene& scene, int player) {
        return std::dynamic_pointer_cast<QX2D::FieldPlayer>(scene.GetMain()->GetObject(player));
    }

    TestSupport::MessageRecorder log;

private:
    std::int32_t m_map;
    std::int32_t m_damage;
    std::int32_t m_result;
};

using DeathCheck = DeathCheckTest;
using PrizeCheck = DeathCheckTest;

TEST_F(DeathCheck, EachDamageResultShowsItsMessagesAndLeavesItsAnswer) {
    struct Case {
        int target;
        int result;
        int damage;
        std::vector<std::string> shown;
        int answer;
    };
    const std::string ann = "args \"Ann\"";
    const std::vector<Case> cases{
        {0, 0, 30, {"text 2388 flags 0x0 " + ann + " \"30\""}, 0},
        {0, 0, -1, {}, 0},
        // A player's death is told by the death scene itself (its losses follow).
        {0, 1, 30, {"text 2388 flags 0x0 " + ann + " \"30\"", "text 2395 flags 0x0 " + ann}, -1},
        {1, 1, -1, {"text 2395 flags 0x0 args \"Bob\""}, -1},
        {kEnemyFighter,
         1,
         12,
         {"text 2388 flags 0x0 args \"Slime\" \"12\"", "text 2395 flags 0x0 args \"Slime\""},
         -1},
        {kEnemyFighter, 1, -1, {"text 2395 flags 0x0 args \"Slime\""}, -1},
        {0, 2, 5, {"text 2388 flags 0x0 " + ann + " \"5\"", "text 2510 flags 0x0 " + ann}, 0},
        // The Resurrector's results show no damage.
        {0, 3, 40, {"text 2511 flags 0x0 " + ann}, 0},
        {0, 4, 40, {"text 2511 flags 0x0 " + ann, "text 2512 flags 0x0"}, 0},
        // A fighter number that names nobody shows nothing and counts as alive.
        {3, 1, 30, {}, 0},
    };
    for (const Case& c : cases) {
        const std::string what = "target " + std::to_string(c.target) + " result " +
                                 std::to_string(c.result) + " damage " + std::to_string(c.damage);
        auto scene = EnterScene();
        const auto monster = scene->CreateSpriteObjectAt(kEnemyFighter + 46, 0, 0, 0, 0, 0x10);
        ASSERT_NE(monster, nullptr);
        Game::DamageValue = c.damage;
        Game::DeathCheckResult = 7;
        log.messages.clear();
        Run(
            *scene, [&c](BoardScene& s) { return s.PlChkDeath(c.target, c.result); }, what);
        std::vector<std::string> shown = Shown();
        // What a dead player loses is the death scene's own affair: only its announcement counts.
        if (c.target < 4 && c.result == 1 && shown.size() > c.shown.size()) shown.resize(c.shown.size());
        EXPECT_EQ(shown, c.shown) << what;
        EXPECT_EQ(Game::DeathCheckResult, c.answer) << what;
        EXPECT_EQ(monster->GetVisible() == 0, c.target == kEnemyFighter)
            << what << ": only a dead monster goes";
        LeaveBoard();
    }
}

TEST_F(DeathCheck, ADeadDevilLeavesTheRoleAndItsPieceShowsItsOwnCharacter) {
    // A devil who dies returns to the own character; one who lives, and a dead player who is no
    // devil, keep theirs.
    struct Case {
        unsigned flg;
        int dead;
        int result;
        int type;
    };
    for (const Case& c : {Case{0x4, 3, 1, 2}, Case{0x4, 0, 0, 8}, Case{0, 3, 1, 8}}) {
        auto scene = EnterScene();
        Player(0).flg = c.flg;
        Player(0).w_type = 2;
        Player(0).p.type = 8;
        Player(0).p.status[0] = c.dead;
        Game::PlayerObject(*scene, 0, Game::CoPlayerObject::kOrdinaryPose, 0);
        ASSERT_NE(PieceOf(*scene, 0), nullptr);
        ASSERT_EQ(PieceOf(*scene, 0)->Character(), 8);
        Game::DamageValue = -1;
        Run(
            *scene, [&c](BoardScene& s) { return s.PlChkDeath(0, c.result); }, "the death check");
        EXPECT_EQ(Player(0).p.type, c.type) << c.flg << " " << c.dead;
        EXPECT_EQ(PieceOf(*scene, 0)->Character(), c.type) << c.flg << " " << c.dead;
        EXPECT_EQ(Game::DeathCheckResult, -c.result);
        LeaveBoard();
    }
}

TEST_F(DeathCheck, TheBoardsDamageSceneEndsInTheCheckWithTheDamageItDealt) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::vector<std::string> shown;
        int answer;
        int hp;
    };
    const std::vector<Case> cases{
        {"dies",
         [] {},
         {"text 2388 flags 0x0 args \"Ann\" \"30\"", "text 2395 flags 0x0 args \"Ann\""},
         -1,
         0},
        {"revived by a Revival",
         [] {
             Player(0).item[0] = 3;
             Player(0).n_item = 1;
         },
         {"text 2388 flags 0x0 args \"Ann\" \"30\"", "text 2510 flags 0x0 args \"Ann\""},
         0,
         50},
        {"the devil dies",
         [] {
             Player(0).flg = 0x4;
             Player(0).w_type = 2;
             Player(0).p.type = 8;
         },
         {"text 2388 flags 0x0 args \"Ann\" \"30\"", "text 2395 flags 0x0 args \"Ann\""},
         -1,
         0},
    };
    for (const Case& c : cases) {
        auto scene = EnterScene();
        Player(0).p.max_hp = 100;
        Player(0).p.hp = 10;
        c.setUp();
        Game::DamageValue = 30;
        Game::DeathCheckResult = 7;
        log.messages.clear();
        Run(
            *scene, [](BoardScene& s) { return s.PlayerDamage(0, 1, 0); }, c.name);
        std::vector<std::string> shown = Shown();
        // The losses that follow a death are the death scene's own affair.
        if (c.answer == -1 && shown.size() > c.shown.size()) shown.resize(c.shown.size());
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(Game::DeathCheckResult, c.answer) << c.name;
        EXPECT_EQ(Player(0).p.hp, c.hp) << c.name;
        EXPECT_EQ(Player(0).p.status[0] != 0, c.answer == -1) << c.name << ": dead for some turns";
        EXPECT_EQ(Player(0).item[0], 0u) << c.name << ": the Revival is used up";
        // A dead devil is itself again: its own type back and the devil flag gone.
        const bool devil = c.name == std::string("the devil dies");
        EXPECT_EQ(Player(0).p.type, devil ? 2u : 0u) << c.name;
        EXPECT_EQ(Player(0).flg & 0x4, 0u) << c.name;
        LeaveBoard();
    }
}

// The whole death on the board, from the damage scene through the death or revival scene: the
// dead player stands at the revival point with the piece hidden and is told dead; a carried Revival
// plays the revival scene before its message. A computer player answers the messages after either
// scene by its queued presses.
TEST_F(DeathCheck, DeathOnTheBoard) {
    struct Case {
        const char* name;
        int loadedMap;
        // The player's map before and after.
        int map;
        int mapAfter;
        bool revival;
        bool computer = false;
    };
    for (const Case& c :
         {Case{"dies on the main board", 0, 0, 0, false}, Case{"dies off the shown map", 0, 2, 0, false},
          Case{"dies in the castle", 6, 6, 6, false}, Case{"revived by a Revival", 0, 0, 0, true},
          Case{"a computer dies", 0, 0, 0, false, true},
          Case{"a computer revived by a Revival", 0, 0, 0, true, true}}) {
        auto scene = EnterScene(c.computer);
        scene->ReadMap(c.loadedMap);
        ASSERT_EQ(Game::LoadedMapId, c.loadedMap) << c.name;
        GameWork::Param& ann = Player(0).p;
        ann.max_hp = 100;
        ann.hp = 10;
        ann.cx = 20;
        ann.cy = 30;
        ann.map = c.map;
        if (c.revival) {
            Player(0).item[0] = 3;
            Player(0).n_item = 1;
        }
        const unsigned revX = Player(0).rev_x, revY = Player(0).rev_y;
        ASSERT_NE(std::make_pair(revX, revY), std::make_pair(20u, 30u));
        Game::PlayerObject(*scene, 0, Game::CoPlayerObject::kOrdinaryPose, 0);
        const auto piece = PieceOf(*scene, 0);
        ASSERT_NE(piece, nullptr);
        ASSERT_EQ(piece->GetVisible() != 0, c.map == c.loadedMap) << c.name << ": shown on its own map only";
        Game::DamageValue = 30;
        log.messages.clear();
        // The frame in which each message was first seen.
        std::vector<int> seenAt;
        int frames = 0;
        const std::size_t depth = scene->GetCoroutines().Size();
        scene->PlayerDamage(0, 1, 0);
        TestSupport::FrameWatchdog().RunUntil(
            [&] {
                ++frames;
                while (seenAt.size() < log.messages.size())
                    seenAt.push_back(frames);
                return scene->GetCoroutines().Size() <= depth;
            },
            4000, c.name);
        const auto at = [&](int id) {
            for (std::size_t i = 0; i < log.messages.size(); ++i)
                if (log.messages[i].textId == id) return seenAt.at(i);
            return -1;
        };
        if (c.revival) {
            EXPECT_EQ(Game::DeathCheckResult, 0) << c.name;
            EXPECT_EQ(std::make_pair(unsigned(ann.cx), unsigned(ann.cy)), std::make_pair(20u, 30u)) << c.name;
            EXPECT_NE(PieceOf(*scene, 0)->GetVisible(), 0) << c.name;
            EXPECT_EQ(at(2395), -1) << c.name;
            // The revival scene lasts at least 32 + 62 + 32 frames between the damage and the message.
            ASSERT_GE(at(2510), 0) << c.name;
            EXPECT_GE(at(2510) - at(2388), 126) << c.name;
        } else {
            EXPECT_EQ(Game::DeathCheckResult, -1) << c.name;
            EXPECT_EQ(std::make_pair(unsigned(ann.cx), unsigned(ann.cy)), std::make_pair(revX, revY))
                << c.name;
            EXPECT_EQ(ann.map, c.mapAfter) << c.name;
            EXPECT_EQ(PieceOf(*scene, 0)->GetVisible(), 0) << c.name;
            EXPECT_GE(at(2395), 0) << c.name << ": told dead\n" << log.Last(6);
            EXPECT_EQ(at(2510), -1) << c.name;
        }
        LeaveBoard();
    }
}

TEST_F(PrizeCheck, TheWinnerReceivesTheBountyClampedToNineDigits) {
    struct Case {
        const char* name;
        int defeated;
        int pay;
        int prize;
        int money;
        int expected;
    };
    const std::vector<Case> cases{
        {"paid", 1, 1, 500, 1000, 1500},
        {"into debt", 1, 1, 500, -3000, -2500},
        {"up to the limit", 1, 1, 500, 999999800, 999999999},
        {"no bounty", 1, 1, 0, 1000, 1000},
        {"not paying", 1, 0, 500, 1000, 1000},
        {"pay is 1 only", 1, 2, 500, 1000, 1000},
        {"no such player", 4, 1, 500, 1000, 1000},
    };
    for (const Case& c : cases) {
        auto scene = EnterScene();
        struct StopsSounds {
            StopsSounds() { QXFramework::SoundPlayerInstance().StopAll(); }
            ~StopsSounds() { QXFramework::SoundPlayerInstance().StopAll(); }
        };
        StopsSounds before;
        TestSupport::ScopedSound mixer;
        StopsSounds after;
        Player(0).p.money = c.money;
        Player(1).prize = c.prize;
        log.messages.clear();
        Run(
            *scene, [&c](BoardScene& s) { return s.PlChkPrize(0, c.defeated, c.pay); }, c.name);
        const bool paid = c.expected != c.money;
        EXPECT_EQ(Player(0).p.money, c.expected) << c.name;
        EXPECT_EQ(Player(1).prize, c.prize) << c.name << ": the bounty stays";
        EXPECT_EQ(Shown(), paid ? std::vector<std::string>{"text 2503 flags 0x0 args \"Ann\" \"500\""}
                                : std::vector<std::string>{})
            << c.name;
        bool fanfare = false;
        for (const auto& [voice, se] : QXFramework::SoundPlayerInstance().PlayingSEs())
            fanfare = fanfare || se.number == 49;
        EXPECT_EQ(fanfare, paid) << c.name;
        LeaveBoard();
    }
}

} // namespace DeathCheckTestLocal
