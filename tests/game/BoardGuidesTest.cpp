// The board's guides on the real loop: the Target command's objective (the general message, the
// scroll or the fade to the goal and back, the dungeon's name), Help Mode's two lessons (once a
// game, only on a human's turn, skipped with Help Mode off or without humans) and the last-place
// guide started by the status check; a continued game does not keep the hell gate or the Meds'
// price an earlier game left. A person holds decide; what the board showed with each message is
// recorded.
#include "game/BoardModeFixture.h"
#include "game/RollsZero.h"
#include "game/TurnCycleFixture.h"

#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/object/FieldMapBase.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/text/TextLayoutReport.h"
#include "game/board/StatusWindow.h"
#include "game/checks/CoCheckHelp.h"
#include "game/checks/StatusCheckSteps.h"
#include "game/map/BoardMap.h"
#include "game/menu/CoPlPlay.h"
#include "game/menu/MenuSteps.h"
#include "game/menu/MenuWords.h"
#include "game/message/CoMessageFace.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/FieldResources.h"
#include "game/mode/LeaveGame.h"
#include "game/rules/FieldFormulas.h"
#include "game/rules/Fighters.h"
#include "game/standins/CoMenuStep.h"
#include "game/turn/CoInitTurn.h"
#include "game/turn/TurnSteps.h"
#include "gamework/rules/ItemTable.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "kernel/graphics/Graphics.h"
#include "support/PngFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace BoardGuidesTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;
using CoPtr = std::shared_ptr<QXFramework::Behaviour::Co>;

constexpr int kKeyboard = 4;

// A message and the board as it was shown.
struct Seen {
    int text = -1;
    std::vector<std::string> args;
    int face = -1;
    int mapX = 0, mapY = 0;
    int loadedMap = -1;
    bool nameWindow = false;
    bool marker = false;
    float markerX = 0, markerY = 0;
    int pointerX = 0, pointerY = 0;
    // The screen rows the pointer's tip takes over its sequence (the top of its picture: it points
    // up), and the status window's top.
    float tipHigh = 0, tipLow = 0;
    float statusY = 0;
    int menuCursor = -1;
};

int SquareX(int column) {
    return column * 24 - 148;
}
int SquareY(int row) {
    return row * 24 - 108;
}

class SeenLog : public Game::IMessageLog {
public:
    explicit SeenLog(const std::shared_ptr<BoardScene>* scene) : m_scene(scene) {}
    void Shown(const Game::ShownMessage& message) override {
        Seen s;
        s.text = message.textId;
        for (const auto& arg : message.args)
            s.args.push_back(arg.value);
        s.face = message.face;
        s.loadedMap = Game::LoadedMapId;
        const BoardScene* scene = m_scene->get();
        if (scene && scene->GetMain()) {
            if (const auto map = scene->GetMain()->GetFieldMap()) {
                s.mapX = map->GetX();
                s.mapY = map->GetY();
            }
            const auto marker = scene->GetObject(4);
            s.marker = marker && marker->GetVisible() != 0;
            if (const auto ring = std::dynamic_pointer_cast<QXFramework::S2DObject>(marker)) {
                s.markerX = ring->GetScreenX();
                s.markerY = ring->GetScreenY();
            }
            if (const auto pointer = scene->GetObject(353))
                if (auto* at = dynamic_cast<QXFramework::Position*>(pointer.get())) {
                    s.pointerX = at->GetX();
                    s.pointerY = at->GetY();
                }
            if (const auto pointer = std::dynamic_pointer_cast<QXFramework::S2DObject>(scene->GetObject(353)))
                Tip(*pointer, s);
            s.statusY = float((*m_scene)->statusWindow.Mover().Position()[1]);
        }
        s.nameWindow = QXFramework::Behaviour::IsWindowOpen(1);
        s.menuCursor =
            QXFramework::Behaviour::GetSelectWindow(3) || QXFramework::Behaviour::GetVariousWindow(3)
                ? Game::GameBehaviour::GetSelCursor(3)
                : -1;
        seen.push_back(s);
        if (s.text == m_captureText) Kernel::Graphics::CaptureNextPresent(&frame, &frameSize);
    }
    // Where the pointer's tip stands on the screen in each frame of its sequence.
    static void Tip(const QXFramework::S2DObject& pointer, Seen& s) {
        const QX2D::SpriteAnime& anime = *pointer.GetPlayer()->anime;
        bool first = true;
        for (const auto& frame : anime.FindSequence(std::uint32_t(pointer.GetSequence())))
            for (std::uint32_t index : anime.groups[frame.group]) {
                const float top = pointer.GetScreenY() + float(frame.y) - float(anime.sprites[index].y);
                s.tipHigh = first ? top : std::min(s.tipHigh, top);
                s.tipLow = first ? top : std::max(s.tipLow, top);
                first = false;
            }
    }
    std::vector<int> Texts() const {
        std::vector<int> ids;
        for (const Seen& s : seen)
            ids.push_back(s.text);
        return ids;
    }
    const Seen* Find(int text) const {
        for (const Seen& s : seen)
            if (s.text == text) return &s;
        return nullptr;
    }
    // The frame presented after the message with TextID text is shown is captured into frame.
    void CaptureAfter(int text) {
        m_captureText = text;
        frame.clear();
    }
    std::vector<Seen> seen;
    std::vector<std::uint8_t> frame;
    Kernel::Graphics::Size frameSize{};

private:
    const std::shared_ptr<BoardScene>* m_scene;
    int m_captureText = -1;
    Utility::Service<Game::IMessageLog>::Scope m_bind{*this};
};

class BoardGuides : public BoardModeTest {
protected:
    // Runs what make starts on a board scene showing `map` at the acting player's square, the board's
    // update as draw hook 1 and the road sprites in its list, while a person holds decide.
    void Run(const std::function<CoPtr()>& make, int map, int budget = 6000) {
        log.seen.clear();
        Hold({{kKeyboard, 0x10}});
        scene = BoardScene::Steps({
            [map](BoardScene& s) {
                const auto& sets = Game::GetFieldResources().roadSprites;
                s.AddSpriteAnimes(QXFramework::Behaviour::SpriteAnimeList(sets.begin(), sets.end()));
                s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
                const GameWork::Param& p = GameWork::GetPlayerParam(GameWork::World().currentPlayer).p;
                s.ReadMap(map);
                s.SetMapPosition(int(p.cx), int(p.cy));
                Game::SelectActingPad();
            },
            [this, make](BoardScene& s) {
                sprites = s.SpriteAnimeCount();
                s.StartCo(make());
            },
            [this](BoardScene& s) {
                const auto field = s.GetMain()->GetFieldMap();
                endX = field ? field->GetX() : 0;
                endY = field ? field->GetY() : 0;
                endMap = Game::LoadedMapId;
                spritesLeft = int(s.SpriteAnimeCount()) - int(sprites);
            },
        });
        ASSERT_NE(Enter(scene), nullptr);
        ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil(
            [this] {
                if (eachFrame) eachFrame();
                return scene->Finished();
            },
            budget, "the guide to end"));
        GameHarness::beforeFrame = nullptr;
    }
    // The player's record for the help check.
    static CoPtr Check() {
        GameWork::PlayerParam& acting = GameWork::GetPlayerParam(GameWork::World().currentPlayer);
        return Game::Makers::checkHelp(0, &acting.p, &acting, GameWork::GetPlayerCount());
    }
    static unsigned Flags(int player) { return GameWork::GetPlayerParam(player).flg; }

    std::shared_ptr<BoardScene> scene;
    SeenLog log{&scene};
    // Called between the frames of a run, when the frame before has been drawn and reported.
    std::function<void()> eachFrame;
    std::size_t sprites = 0;
    int spritesLeft = 0;
    int endX = 0, endY = 0, endMap = -1;
};

// ---- The objective ----

TEST_F(BoardGuides, BeforeTheBossEventTheObjectiveIsTheGeneralMessageAndNothingMoves) {
    for (int story : {0, 3}) {
        UseRecord(BoardRecord().Human(kKeyboard).Story(story));
        Run([] { return Game::MenuSteps::purposeScreen(); }, 0);
        ASSERT_EQ(log.Texts(), std::vector<int>{story == 0 ? 3237 : 3238});
        EXPECT_EQ(log.seen[0].mapX, SquareX(13));
        EXPECT_EQ(log.seen[0].mapY, SquareY(32));
        LeaveBoard();
    }
}

TEST_F(BoardGuides, AGoalOnTheBoardIsScrolledToAndTheViewComesBack) {
    UseRecord(BoardRecord().Human(kKeyboard).Story(1));
    GameWork::World().turn.event = 5;
    Run([] { return Game::MenuSteps::purposeScreen(); }, 0);
    ASSERT_EQ(log.Texts(), std::vector<int>{3253});
    const Seen& goal = log.seen[0];
    EXPECT_EQ(goal.mapX, SquareX(47));
    EXPECT_EQ(goal.mapY, SquareY(53));
    EXPECT_EQ(goal.loadedMap, 0);
    EXPECT_FALSE(goal.nameWindow);
    EXPECT_EQ(endX, SquareX(13));
    EXPECT_EQ(endY, SquareY(32));
    EXPECT_EQ(endMap, 0);
}

TEST_F(BoardGuides, FromADungeonTheBoardGoalFadesInAndTheDungeonComesBack) {
    BoardRecord board;
    board.Human(kKeyboard).Story(2);
    board.Player(0).x = 5;
    board.Player(0).y = 6;
    UseRecord(board);
    GameWork::GetPlayerParam(0).p.map = 5;
    GameWork::World().turn.event = 3;
    Run([] { return Game::MenuSteps::purposeScreen(); }, 5);
    ASSERT_EQ(log.Texts(), std::vector<int>{3255});
    EXPECT_EQ(log.seen[0].loadedMap, 0);
    EXPECT_EQ(log.seen[0].mapX, SquareX(35));
    EXPECT_EQ(log.seen[0].mapY, SquareY(73));
    EXPECT_EQ(endMap, 5);
    EXPECT_EQ(endX, SquareX(5));
    EXPECT_EQ(endY, SquareY(6));
}

TEST_F(BoardGuides, AGoalInADungeonShowsTheDungeonsNameBesideItsMessage) {
    UseRecord(BoardRecord().Human(kKeyboard).Story(10));
    GameWork::World().turn.event = 3;
    // The last area's castle (map 33) from its first underworld map.
    GameWork::GetPlayerParam(0).p.map = 31;
    Run([] { return Game::MenuSteps::purposeScreen(); }, 31);
    ASSERT_EQ(log.Texts(), std::vector<int>{3241});
    EXPECT_EQ(log.seen[0].loadedMap, 33);
    EXPECT_TRUE(log.seen[0].nameWindow);
    EXPECT_EQ(log.seen[0].mapX, SquareX(10));
    EXPECT_EQ(log.seen[0].mapY, SquareY(5));
    EXPECT_EQ(endMap, 31);
    EXPECT_FALSE(QXFramework::Behaviour::IsWindowOpen(1));
}

TEST_F(BoardGuides, TheTraitorIsNamedInTheLastAreaAndNotInTheNextGame) {
    BoardRecord board;
    board.Human(kKeyboard).Computer().Story(10);
    UseRecord(board);
    GameWork::World().turn.event = 10;
    GameWork::GetPlayerParam(1).p.name = "Tam";
    GameWork::GetPlayerParam(1).flg = 0x200;
    Run([] { return Game::MenuSteps::purposeScreen(); }, 0);
    ASSERT_EQ(log.Texts(), std::vector<int>{3243});
    EXPECT_EQ(log.seen[0].args, std::vector<std::string>{"Tam"});
    LeaveBoard();
    // A new game: nobody is the traitor, and the goal says its own text.
    UseRecord(board);
    GameWork::World().turn.event = 10;
    Run([] { return Game::MenuSteps::purposeScreen(); }, 0);
    EXPECT_EQ(log.Texts(), std::vector<int>{3242});
}

TEST_F(BoardGuides, AContinuedGameForgetsTheHellGateAndTheMedsPriceOfAnEarlierGame) {
    UseRecord(BoardRecord().Computer().Computer().Story(3));
    // An earlier game of the run reached its last area with the gate at (41, 17) and raised the
    // Magic Meds' price; this game's area never sets the hell maps' entrances.
    for (std::size_t map = 30; map < 34; ++map)
        Game::MapEntryPos[map] = {41, 17};
    auto& meds = GameWork::ItemTable[GameWork::kItemMagicMeds].price;
    const auto listed = GameWork::ItemTableRows[GameWork::kItemMagicMeds].price;
    meds = listed + 700;
    const auto forgotten = [&] {
        return meds == listed &&
               std::all_of(Game::MapEntryPos.begin() + 30, Game::MapEntryPos.end(),
                           [](const Game::MapCell& cell) { return cell.x == 0 && cell.y == 0; });
    };
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    EXPECT_TRUE(TurnTest::Play(forgotten, 300, "the turn cycle's opening"));
}

// ---- The lessons ----

TEST_F(BoardGuides, TheIntroductionShowsTheStatusTheMenuAndTheSquaresOnceAGame) {
    BoardRecord board;
    board.Human(kKeyboard).Computer().HelpMode(true);
    board.Player(0).x = 13;
    board.Player(0).y = 9;
    UseRecord(board);
    Run(&BoardGuides::Check, 6, 12000);
    std::vector<int> expected{2960, 2961, 2962, 2963};
    for (int t = 2964; t <= 2983; ++t)
        expected.push_back(t);
    EXPECT_EQ(log.Texts(), expected);
    // The guide speaks with its portrait.
    EXPECT_EQ(log.Find(2960)->face, 10);
    // The pointer stands on each field as it is explained.
    EXPECT_EQ(log.Find(2963)->pointerX, -128);
    EXPECT_EQ(log.Find(2971)->pointerX, 100);
    EXPECT_EQ(log.Find(2971)->pointerY, -56);
    EXPECT_EQ(log.Find(2966)->pointerX, 128);
    // The command menu's cursor on each command.
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(log.Find(2973 + row)->menuCursor, row) << row;
    // The marker over each kind of square.
    EXPECT_FALSE(log.Find(2979)->marker);
    EXPECT_TRUE(log.Find(2980)->marker);
    EXPECT_EQ(log.Find(2980)->mapX, SquareX(13));
    EXPECT_EQ(log.Find(2980)->mapY, SquareY(29));
    EXPECT_EQ(log.Find(2982)->mapY, SquareY(15));
    EXPECT_EQ(endX, SquareX(13));
    EXPECT_EQ(endY, SquareY(9));
    EXPECT_EQ(spritesLeft, 0) << "the pointer's sheet leaves the list";
    EXPECT_EQ(scene->GetObject(4), nullptr);
    EXPECT_EQ(scene->GetObject(353), nullptr);
    for (int n = 0; n < 2; ++n)
        EXPECT_EQ(Flags(n), Game::CoCheckHelp::kIntroductionDone) << n;
    // Once a game.
    LeaveBoard();
    Run(&BoardGuides::Check, 6);
    EXPECT_TRUE(log.seen.empty());
}

TEST_F(BoardGuides, TheIntroductionsPointerPointsUpAtTheStatusRowOfEachField) {
    BoardRecord board;
    board.Human(kKeyboard).Computer().HelpMode(true);
    UseRecord(board);
    Run(&BoardGuides::Check, 6, 12000);
    using Slot = Game::StatusWindow::Slot;
    const Game::StatusWindow& status = scene->statusWindow;
    // A text's row on the screen below the window's top: its %Ny line, one line of its font high.
    struct Row {
        float top, bottom;
    };
    const auto row = [&](Slot slot, float windowY) {
        const String::CStringBase* text = status.GetText(slot);
        float top = windowY;
        for (const auto& token : text->GetTokens())
            if (token.kind == 10) top = windowY + 24.0f * float(token.value);
        const float height = std::max(text->GetFontMetrics(0)[1], text->GetFontMetrics(1)[1]);
        return Row{top, top + height};
    };
    // The message of each field and the text whose row it names (HP stands on the stats' row).
    const std::vector<std::pair<int, Slot>> fields{
        {2963, Slot::kHeadline}, {2964, Slot::kHeadline}, {2965, Slot::kHeadline},
        {2966, Slot::kMoney},    {2967, Slot::kAttack},   {2968, Slot::kDefence},
        {2969, Slot::kMagic},    {2970, Slot::kSpeed},    {2971, Slot::kAttack}};
    for (const auto& [text, slot] : fields) {
        const Seen* seen = log.Find(text);
        ASSERT_NE(seen, nullptr) << text;
        const Row named = row(slot, seen->statusY);
        // The tip stands in the lower half of the row it names, under its glyphs, in every frame of
        // the pointer's bob: not in the row below nor under the window.
        EXPECT_GE(seen->tipHigh, (named.top + named.bottom) / 2) << text;
        EXPECT_LT(seen->tipLow, named.bottom) << text;
    }
}

TEST_F(BoardGuides, TheTourShowsTheBoardsPlacesOnAMainBoard) {
    BoardRecord board;
    board.Human(kKeyboard).HelpMode(true);
    UseRecord(board);
    GameWork::Param& boss = Game::FighterParam(58);
    boss.cx = 60;
    boss.cy = 70;
    Run(&BoardGuides::Check, 0, 12000);
    std::vector<int> expected;
    for (int t = 2984; t <= 2995; ++t)
        expected.push_back(t);
    EXPECT_EQ(log.Texts(), expected);
    EXPECT_EQ(log.Find(2986)->mapX, SquareX(57));
    EXPECT_EQ(log.Find(2986)->mapY, SquareY(74));
    EXPECT_TRUE(log.Find(2986)->marker);
    EXPECT_EQ(log.Find(2990)->mapX, SquareX(60)) << "the village where the boss stands";
    EXPECT_EQ(log.Find(2990)->mapY, SquareY(70));
    EXPECT_EQ(log.Find(2994)->mapX, SquareX(47));
    EXPECT_EQ(endX, SquareX(13));
    EXPECT_EQ(endY, SquareY(32));
    EXPECT_EQ(Flags(0), Game::CoCheckHelp::kTourDone) << "the introduction waits for the castle";
}

// The tour on the renderer: the casino's message shows the casino in the marker's ring. The frame
// after the message comes is written to the build folder for a person to look at.
class BoardTourRender : public BoardGuides {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }
};

TEST_F(BoardTourRender, TheCasinosMessageShowsTheCasinoInTheRing) {
    BoardRecord board;
    board.Human(kKeyboard).HelpMode(true);
    UseRecord(board);
    log.CaptureAfter(2993);
    Run(&BoardGuides::Check, 0, 12000);
    const Seen* casino = log.Find(2993);
    ASSERT_NE(casino, nullptr);
    ASSERT_TRUE(casino->marker);
    const std::vector<std::uint8_t>& frame = log.frame;
    const int width = int(log.frameSize.width), height = int(log.frameSize.height);
    ASSERT_EQ(frame.size(), std::size_t(width * height * 4));
    TestSupport::WritePng(std::string(MASU_BUILD_DIR) + "/board-tour-casino.png", frame, log.frameSize.width,
                          log.frameSize.height);

    // The square under the ring's centre (squares are 72 pixels on the screen; the view shows map
    // point (3x - 160, 3y) at the screen's top-left corner) is a casino of the loaded map.
    const int column = int(std::floor((casino->markerX + 3.0f * float(casino->mapX) - 160.0f) / 72.0f));
    const int row = int(std::floor((casino->markerY + 3.0f * float(casino->mapY)) / 72.0f));
    EXPECT_EQ(column, 74);
    EXPECT_EQ(row, 56);
    const int kind = Game::LoadedBoardCells(scene->GetMain()).At(column, row);
    EXPECT_TRUE(kind == 52 || kind == 53) << "the ring circles a square of kind " << kind;

    // And the ring circles the square's picture, not bare ground: the dark frame of a square's tile
    // (6 pixels wide round its 72; below 100 in every channel where the ground reaches 140 in green)
    // shows round the ring's centre, where the drifting clouds leave it.
    int dark = 0, edge = 0;
    const int cx = int(casino->markerX), cy = int(casino->markerY);
    for (int y = cy - 36; y < cy + 36; ++y)
        for (int x = cx - 36; x < cx + 36; ++x) {
            if (x >= cx - 30 && x < cx + 30 && y >= cy - 30 && y < cy + 30) continue;
            ++edge;
            const std::size_t i = std::size_t((y * width + x) * 4);
            dark += std::max({frame[i], frame[i + 1], frame[i + 2]}) < 100;
        }
    EXPECT_GT(dark, edge / 4) << dark << " dark pixels of " << edge << " round the ring's centre";
}

// The introduction on the renderer: while the pointer stands on the status panel's fields and while
// it travels from one to the next (its way from the funds down to AT crosses AT's number), every
// text of the panel stays readable, and the pointer is seen where it crosses. The frame of the
// crossing is written to the build folder for a person to look at.
TEST_F(BoardTourRender, TheIntroductionsPointerLeavesTheStatusPanelReadableWhileItMoves) {
    BoardRecord board;
    board.Human(kKeyboard).Computer().HelpMode(true);
    UseRecord(board);
    // The step before the crossing: the next frame draws the pointer over AT's number.
    constexpr std::array<int, 2> kBeforeCrossing{-104, -64};
    std::set<std::array<int, 2>> visited;
    std::vector<std::string> covered;
    eachFrame = [&] {
        const auto pointer =
            scene ? std::dynamic_pointer_cast<QXFramework::S2DObject>(scene->GetObject(353)) : nullptr;
        if (!pointer) return;
        const std::array<int, 2> at{pointer->GetX(), pointer->GetY()};
        if (visited.insert(at).second && at == kBeforeCrossing)
            Kernel::Graphics::CaptureNextPresent(&log.frame, &log.frameSize);
        for (const String::TextLayoutReport::Overlap& o : String::TextLayoutReport::Overlaps())
            if (o.owner == "status window" && covered.size() < 8)
                covered.push_back("(" + std::to_string(at[0]) + ", " + std::to_string(at[1]) + ") " +
                                  String::TextLayoutReport::DescribeOverlaps({o}));
    };
    Run(&BoardGuides::Check, 6, 12000);
    eachFrame = nullptr;
    EXPECT_GT(visited.size(), 40u) << "the pointer's travel was not watched";
    ASSERT_TRUE(visited.count(kBeforeCrossing)) << "the pointer took another way";
    EXPECT_TRUE(covered.empty()) << ::testing::PrintToString(covered);

    ASSERT_EQ(log.frame.size(), std::size_t(log.frameSize.width) * log.frameSize.height * 4);
    TestSupport::WritePng(std::string(MASU_BUILD_DIR) + "/board-lesson-pointer.png", log.frame,
                          log.frameSize.width, log.frameSize.height);
    // The pointer's blue (far more blue than red or green: nothing else on the panel is) stands
    // about its place at the crossing, (-112, -62) in layout units, three pixels to a unit.
    const int cx = -112 * 3 + 640, cy = -62 * 3 + 360;
    int blue = 0;
    for (int y = cy - 40; y < cy; ++y)
        for (int x = cx - 20; x < cx + 20; ++x) {
            const std::size_t i = (std::size_t(y) * log.frameSize.width + std::size_t(x)) * 4;
            blue += log.frame[i + 2] > 160 && log.frame[i + 2] > log.frame[i] + 100 &&
                    log.frame[i + 2] > log.frame[i + 1] + 60;
        }
    EXPECT_GT(blue, 20) << "the pointer is not seen where it crosses AT's number";
}

TEST_F(BoardGuides, TheLessonsWaitForAHumanAndAreSkippedWithHelpModeOffOrWithoutHumans) {
    struct Case {
        const char* what;
        bool human, helpMode, humanActs;
        int map;
        unsigned flagsAfter;
    };
    const unsigned intro = Game::CoCheckHelp::kIntroductionDone, tour = Game::CoCheckHelp::kTourDone;
    const Case cases[] = {
        {"Help Mode off, the castle", true, false, true, 6, intro},
        {"Help Mode off, the board", true, false, true, 0, tour},
        {"a computer acts first, the castle", true, true, false, 6, 0},
        {"a computer acts first, the board", true, true, false, 0, 0},
        {"computers only, the castle", false, true, false, 6, 0},
        {"computers only, the board", false, true, false, 0, tour},
        {"a dungeon", true, true, true, 5, 0},
    };
    for (const Case& c : cases) {
        BoardRecord board;
        if (c.human) board.Human(kKeyboard);
        board.Computer().Computer().HelpMode(c.helpMode);
        if (c.human && !c.humanActs) board.CurrentPlayer(1);
        UseRecord(board);
        Run(&BoardGuides::Check, c.map);
        EXPECT_TRUE(log.seen.empty()) << c.what;
        for (int n = 0; n < GameWork::GetPlayerCount(); ++n)
            EXPECT_EQ(Flags(n), c.flagsAfter) << c.what << ", player " << n;
        LeaveBoard();
    }
}

// ---- The last-place guide ----

TEST_F(BoardGuides, AComputerInLastPlaceIsConsoledWhenItRevivesAndSaysItsLineAfter) {
    BoardRecord board;
    board.Computer(1, GameWork::PlayerParam::ComType::Normal, 2).Human(kKeyboard).Computer();
    board.Player(0).status[0] = 1;
    board.Player(0).money = -50;
    board.Calendar(2, 3);
    UseRecord(board);
    GameWork::GetPlayerParam(0).rank = 3;
    // The turn's set-up and the real command menu, whose status check revives the player; its
    // thinking chooses Move and the roulette rolls 0.
    TurnTest::RollsZeroScope rollsZero;
    Game::Maker<CoPtr()>::Scope thinking(Game::MenuSteps::cpuThinking1, [] {
        return Game::GameBehaviour::MakeCo<Game::CoMenuStep>([] {
            Game::CpuTurnCommand = -1;
            Game::GameBehaviour::SetCpuChoice(0);
        });
    });
    Game::Maker<CoPtr(int)>::Scope walk(Game::MenuSteps::plMove,
                                        [](int) { return Game::GameBehaviour::MakeCo<Game::CoMenuStep>(); });
    GameWork::PlayerParam& acting = GameWork::GetPlayerParam(0);
    scene = BoardScene::Steps({
        [&acting](BoardScene& s) {
            s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
            s.StartCo(Game::CoInitTurn::Create(&acting.p, &acting));
        },
        [](BoardScene&) { Game::SelectActingPad(); },
        [&acting](BoardScene& s) { s.StartCo(Game::CoPlPlay::Create(&acting.p, &acting)); },
    });
    ASSERT_NE(Enter(scene), nullptr);
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([this] { return scene->Finished(); }, 8000,
                                                      "the computer's turn"));
    const std::vector<int> texts = log.Texts();
    const auto at = [&](int text) { return std::find(texts.begin(), texts.end(), text) - texts.begin(); };
    // Back to life, the guide's pity and gift (2 weeks of pity pay), then the player's line 34.
    ASSERT_LT(at(2509), at(2996));
    ASSERT_EQ(at(2997), at(2996) + 1);
    ASSERT_EQ(at(826 + 39 * 2 + 34), at(2997) + 1);
    EXPECT_EQ(log.Find(2996)->face, 10);
    EXPECT_EQ(log.Find(2997)->args, std::vector<std::string>{"2000"});
    EXPECT_EQ(log.Find(826 + 39 * 2 + 34)->face, 2);
    EXPECT_EQ(acting.p.money, 1950);
}

TEST_F(BoardGuides, TheGuidesReadingWaitsForAComputersKeysWithoutTheBoardsHook) {
    BoardRecord board;
    board.Computer().Computer();
    board.Player(0).money = 10;
    UseRecord(board);
    GameWork::PlayerParam& acting = GameWork::GetPlayerParam(0);
    acting.weapon = 0;
    scene = BoardScene::Steps({
        [](BoardScene& s) {
            s.SetDrawHooks(nullptr, nullptr, s.shared_from_this());
            Game::UpdateCpuInputFlag(0);
            Game::SelectActingPad();
        },
        [&acting](BoardScene& s) { Game::StatusSteps::helpBiri(s, &acting.p, &acting); },
        [](BoardScene&) {
            EXPECT_FALSE(QXFramework::Behaviour::GetDrawHook1()) << "the hook is empty again";
        },
    });
    ASSERT_NE(Enter(scene), nullptr);
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([this] { return scene->Finished(); }, 3000,
                                                      "the computer to read the guide"));
    EXPECT_EQ(log.Texts(), (std::vector<int>{2996, 2998}));
    EXPECT_EQ(acting.weapon, 1u);
}

} // namespace BoardGuidesTestLocal
