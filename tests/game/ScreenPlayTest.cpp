// A person at the keyboard in front of the real renderer: from the logo, with key presses only,
// through the title, the whole setup of a one-week game of one human and three computer players,
// the opening, the human's own turns (the command menu, the roulette, the walk, a square), a battle
// the human fights and one between computer players, back to the board, the main board past the
// castle (the guide's tour, the walk with its spaces left, the question whether to stop and the event
// of the square it stops on) and on to the weekly ranking. At each checkpoint the presented frame is
// captured and checked as a person would look at it: the frame is not one colour, the board after a
// battle is the board, no text is drawn outside its window or past the screen's edge, and every pad
// glyph a message or guide asks for is drawn.
// Between the checkpoints every frame on the board (windows sliding in and out, menus, the walk, the
// lessons of Help Mode) keeps its texts clear of each other and of what is drawn over them.
// The captured frames are written to the build folder's "screenplay" folder; masu-contactsheet
// lays them out on one sheet. The renderer draws only the frames the person looks at (drawing on
// demand): the others run the game on the same device without making their pixels, and a picture
// that would lack what they did not draw is not looked at but looked at again a frame later.
#include "game/Milestone3Setup.h"
#include "game/MilestoneFixture.h"
#include "game/RouteWalker.h"

#include "battle/aftermath/CoBattleEnd.h"
#include "battle/aftermath/CoSelectDeadTake.h"
#include "battle/aftermath/CoSelectSrrndrTake.h"
#include "battle/choice/coin/CoSelectCoin.h"
#include "battle/choice/command/CoBcmdSelCommand.h"
#include "battle/choice/opening/CoIntroduction.h"
#include "battle/choice/plates/CommandPlatePart.h"
#include "battle/choice/plates/CommandPlates.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/influence/CoDeadMonster.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleWorks.h"
#include "battle/rules/choice/CoinToss.h"
#include "battle/rules/state/BattleSlot.h"
#include "battle/rules/state/BattleState.h"
#include "battle/state/DamageNumber.h"
#include "event/alliance/Event_40CoGod.h"
#include "event/base/EventBehaviour.h"
#include "event/ranking/Event_Rank.h"
#include "foundation/records/Est.h"
#include "foundation/records/Param.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/SaveDataService.h"
#include "framework/display/S2DObject.h"
#include "framework/script/Main.h"
#include "framework/text/TextLayoutReport.h"
#include "game/CheckpointOverlaps.h"
#include "game/ScreenPlay.h"
#include "game/checks/CoCheckHelp.h"
#include "game/cursor/CoCursorMove.h"
#include "game/menu/CoPlPlay.h"
#include "game/menu/MenuWork.h"
#include "game/mode/GameFlags.h"
#include "game/mode/Logo.h"
#include "game/names/CharGridScreen.h"
#include "game/names/CoNameIn.h"
#include "game/roulette/CoRoulette.h"
#include "game/square/CoDisMasu.h"
#include "game/standins/EndsAtFirstStep.h"
#include "game/turn/MainLoop.h"
#include "game/walk/CoPlMove.h"
#include "gamework/VillageMakers.h"
#include "graphics/3d/Camera.h"
#include "graphics/3d/PolyObject.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SceneDrawLayer.h"
#include "graphics/movie/CDemo.h"
#include "kernel/file/Settings.h"
#include "kernel/graphics/Graphics.h"
#include "random/CRandom.h"
#include "shell/GameMain.h"
#include "shop/ShopMakers.h"
#include "support/BoardGame.h"
#include "support/FramePixels.h"
#include "support/FrameWatchdog.h"
#include "support/GameLanguage.h"
#include "support/GameRun.h"
#include "support/GlyphCountsPrinter.h"
#include "support/Keyboard.h"
#include "support/MessageRecorder.h"
#include "support/ScopedValue.h"
#include "support/TempDir.h"
#include "title/IdSource.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ScreenPlayTestLocal {

namespace fs = std::filesystem;
using namespace Milestone3;

// A seed whose game brings the person to every checkpoint: among its battles, one that the person
// wins against a rival, whose aftermath asks what to steal.
constexpr std::int32_t kSeed = 20261217;
constexpr int kWeekLimit = 1;
// Frames from the logo to the weekly ranking; a run that needs more has lost its way.
constexpr int kBudget = 60000;
// Taps on one screen before the person tries another item.
constexpr int kPatience = 20;
constexpr int kLogEvery = 3000;
// Frames between two glances at the screen, and the glances in a row at one light colour that make a
// white-out (three seconds: longer than the battle entry's flash or any fade).
constexpr int kGlanceEvery = 30;
constexpr int kWhiteGlances = 6;
// Frames a board screen stands before it is looked at (a window opens in a few frames).
constexpr int kSettleFrames = 20;
// Frames a battle's screen stands before it is looked at (its camera moves and windows open); the
// introduction is looked at once it stands (it goes on at once).
constexpr int kBattleSettleFrames = 40;
constexpr int kIntroductionSettleFrames = 0;
// The battle's status windows of the two main fighters.
constexpr int kFirstStatusWindow = 1, kSecondStatusWindow = 2;
// The frames after a beaten monster's last part has burst before the person looks at its place (its
// pieces fly off meanwhile).
constexpr int kBurstSettleFrames = 40;
// The height up to which a fighter's model is looked for above its feet, in stage units.
constexpr float kFighterHeight = 160.0f;
// The colours around a point of a fighter's model at the least (a stage face or the floor shows one
// or two).
constexpr int kFighterColours = 4;
// The colours around a coin of the toss at the least (its face, rim and number), and how far across
// the picture the damage number may stand from the defender's feet.
constexpr int kCoinColours = 6;
constexpr float kNumberReach = 120.0f;
// The height in pixels of a damage number a person reads at the least, and how much darker (the
// three channels together) the number makes a pixel of its ink.
constexpr int kNumberHeight = 16, kNumberInk = 150;
// The message window's state once it has closed.
constexpr int kMessageClosed = 2;
// "Would you like to save ... your adventure up till now?"
constexpr std::int32_t kSaveQuestion = 3057;
// What a closed shop says to a piece that would stop on it.
constexpr std::int32_t kOnBreak = 2524;
constexpr std::uint32_t kFastForward = 0x200;
// The castle of the opening and its lair, where the villain waits: beating it ends the first area.
constexpr int kCastleMap = 6;
constexpr RouteWalker::Square kLair{13, 9};
// The main board, where the first area is played after the castle.
constexpr int kMainBoard = 0;
// The guide's word on the casino, in the tour of the main board.
constexpr std::int32_t kTourCasino = 2993;
// What known texts name the board's frames between the checkpoints and a battle's frames.
constexpr const char* kBoardFrames = "board";
constexpr const char* kBattleFrames = "battle";

// ---- What is on screen ----

Game::MainLoop* Loop() {
    return Game::MainLoop::Current();
}

// The first coroutine of type T on any stack of the board's behaviours.
template <class T> std::shared_ptr<T> OnBoard() {
    Game::MainLoop* loop = Loop();
    if (!loop || !loop->GetMain()) return nullptr;
    for (const auto& behaviour : loop->GetMain()->GetBehaviours()) {
        const auto& stack = behaviour->GetCoroutines();
        for (std::size_t i = 0; i < stack.Size(); ++i)
            if (auto found = std::dynamic_pointer_cast<T>(stack.At(i))) return found;
    }
    return nullptr;
}

template <class T> std::shared_ptr<T> BoardBehaviour() {
    Game::MainLoop* loop = Loop();
    if (!loop || !loop->GetMain()) return nullptr;
    for (const auto& behaviour : loop->GetMain()->GetBehaviours())
        if (auto found = std::dynamic_pointer_cast<T>(behaviour)) return found;
    return nullptr;
}

// Whether the turn loop's own stack runs a T.
template <class T> bool OnLoopStack() {
    Game::MainLoop* loop = Loop();
    if (!loop) return false;
    const auto& stack = loop->GetCoroutines();
    for (std::size_t i = 0; i < stack.Size(); ++i)
        if (std::dynamic_pointer_cast<T>(stack.At(i))) return true;
    return false;
}

// The human's walk while it waits for a direction (not while the piece moves).
std::shared_ptr<Game::CoPlMove> HumanWalk() {
    Game::MainLoop* loop = Loop();
    if (!loop || loop->GetCoroutines().Empty()) return nullptr;
    const int player = GameWork::World().currentPlayer;
    if (player < 0 || player >= GameWork::GetPlayerCount() || GameWork::GetPlayerParam(player).com != 0)
        return nullptr;
    return std::dynamic_pointer_cast<Game::CoPlMove>(loop->GetCoroutines().Top());
}

bool HumanActs() {
    const int player = GameWork::World().currentPlayer;
    return player >= 0 && player < GameWork::GetPlayerCount() && GameWork::GetPlayerParam(player).com == 0;
}

// The turn's command menu waits for a choice.
bool InCommandMenu() {
    return OnBoard<Game::CoPlPlay>() != nullptr && !OnBoard<Game::CoRoulette>() &&
           Game::MenuWork::Get().inputState == Game::MenuWork::kInputCommandMenu;
}

// The battle that runs and whether a human fights in it.
std::shared_ptr<Battle::BattleBehaviour> CurrentBattle() {
    return BoardBehaviour<Battle::BattleBehaviour>();
}

bool HumanFights(const Battle::BattleBehaviour& battle) {
    for (int i = 0; i < battle.participantCount && i < static_cast<int>(battle.participants.size()); ++i) {
        const int fighter = battle.participants[static_cast<std::size_t>(i)];
        if (fighter >= 0 && fighter < GameWork::GetPlayerCount() &&
            GameWork::GetPlayerParam(fighter).com == 0)
            return true;
    }
    return false;
}

std::shared_ptr<Event::Event_Rank> WeeklyRanking() {
    return BoardBehaviour<Event::Event_Rank>();
}

// ---- What a person checks in a picture ----

struct Frame {
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint32_t At(std::uint32_t x, std::uint32_t y) const {
        const std::size_t i = (std::size_t(y) * width + x) * 4;
        return rgba[i] | (rgba[i + 1] << 8) | (rgba[i + 2] << 16);
    }
};

// The share of the picture taken by its commonest colour (colours within 8 per channel count as
// one): 1.0 for a picture of one colour.
double CommonestColourShare(const Frame& frame) {
    std::map<std::uint32_t, std::size_t> counts;
    for (std::uint32_t y = 0; y < frame.height; y += 2)
        for (std::uint32_t x = 0; x < frame.width; x += 2)
            ++counts[frame.At(x, y) & 0xF8F8F8u];
    std::size_t most = 0, all = 0;
    for (const auto& [colour, n] : counts) {
        most = std::max(most, n);
        all += n;
    }
    return all ? double(most) / double(all) : 1.0;
}

// The commonest colour of the picture (colours within 8 per channel count as one).
std::uint32_t CommonestColour(const Frame& frame) {
    std::map<std::uint32_t, std::size_t> counts;
    for (std::uint32_t y = 0; y < frame.height; y += 2)
        for (std::uint32_t x = 0; x < frame.width; x += 2)
            ++counts[frame.At(x, y) & 0xF8F8F8u];
    std::uint32_t colour = 0;
    std::size_t most = 0;
    for (const auto& [c, n] : counts)
        if (n > most) most = n, colour = c;
    return colour;
}

// Every channel bright: white or near it.
bool IsLight(std::uint32_t colour) {
    return (colour & 0xFF) >= 0xC0 && ((colour >> 8) & 0xFF) >= 0xC0 && ((colour >> 16) & 0xFF) >= 0xC0;
}

// A coarse colour histogram (four levels a channel) of the picture, normalised.
std::array<double, 64> Histogram(const Frame& frame) {
    std::array<double, 64> bins{};
    double n = 0;
    for (std::uint32_t y = 0; y < frame.height; y += 2)
        for (std::uint32_t x = 0; x < frame.width; x += 2) {
            const std::uint32_t c = frame.At(x, y);
            ++bins[((c >> 6) & 3) | (((c >> 14) & 3) << 2) | (((c >> 22) & 3) << 4)];
            ++n;
        }
    for (double& b : bins)
        b /= n;
    return bins;
}

// How much two pictures share their colours: 1.0 for the same colour mix, 0.0 for none in common.
double ColourOverlap(const Frame& a, const Frame& b) {
    const auto ha = Histogram(a), hb = Histogram(b);
    double overlap = 0;
    for (std::size_t i = 0; i < ha.size(); ++i)
        overlap += std::min(ha[i], hb[i]);
    return overlap;
}

// Where a point of the battle stage falls on a picture of width x height, as the battle camera shows
// it; nothing when it lies behind the camera.
std::optional<std::array<float, 2>>
OnPicture(const std::array<float, 3>& point, std::uint32_t width, std::uint32_t height,
          const std::shared_ptr<QX3D::Camera>& camera = Battle::GetBattleCamera().camera) {
    if (!camera) return std::nullopt;
    const auto times = [](const std::array<float, 4>& v, const Kernel::CMatrix& m) {
        std::array<float, 4> out{};
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                out[std::size_t(c)] += v[std::size_t(r)] * m.m[r][c];
        return out;
    };
    const std::array<float, 4> clip =
        times(times({point[0], point[1], point[2], 1.0f}, camera->view), camera->projection);
    if (clip[3] <= 0.0f) return std::nullopt;
    return std::array<float, 2>{(clip[0] / clip[3] * 0.5f + 0.5f) * float(width),
                                (0.5f - clip[1] / clip[3] * 0.5f) * float(height)};
}

// A name as the glyph log writes it: without markup, full-width Latin as ASCII.
std::string AsExcerpt(const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto b = [&](std::size_t k) { return static_cast<unsigned char>(name[k]); };
        if (name[i] == '\\' && i + 1 < name.size()) {
            ++i;
        } else if (i + 2 < name.size() && b(i) == 0xEF && (b(i + 1) == 0xBC || b(i + 1) == 0xBD)) {
            out += char(0x21 + ((b(i + 1) - 0xBC) * 64 + b(i + 2) - 0x81));
            i += 2;
        } else if (i + 2 < name.size() && b(i) == 0xE3 && b(i + 1) == 0x80 && b(i + 2) == 0x80) {
            out += ' ';
            i += 2;
        } else {
            out += name[i];
        }
    }
    return out;
}

// The colours (within 16 per channel) of the picture in a square of side 2 x half around a point on
// the picture, or -1 for a point off it.
int ColoursAround(const Frame& frame, const std::optional<std::array<float, 2>>& point, int half) {
    if (!point || (*point)[0] < 0 || (*point)[1] < 0 || (*point)[0] >= float(frame.width) ||
        (*point)[1] >= float(frame.height))
        return -1;
    const std::array<float, 2>& at = *point;
    std::set<std::uint32_t> colours;
    for (int y = int(at[1]) - half; y <= int(at[1]) + half; ++y)
        for (int x = int(at[0]) - half; x <= int(at[0]) + half; ++x)
            if (x >= 0 && y >= 0 && std::uint32_t(x) < frame.width && std::uint32_t(y) < frame.height)
                colours.insert(frame.At(std::uint32_t(x), std::uint32_t(y)) & 0xF0F0F0u);
    return int(colours.size());
}

bool WritePng(const fs::path& path, const Frame& frame) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = frame.width;
    image.height = frame.height;
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, frame.rgba.data(), 0, nullptr) != 0;
}

// ---- The person ----

struct Checkpoint {
    Checkpoint(std::string name_, std::function<bool()> when_, int settle_ = 0)
        : name(std::move(name_)), when(std::move(when_)), settle(settle_) {}
    std::string name;
    // The screen is there to be looked at.
    std::function<bool()> when;
    // Frames the screen has to stand (when holding all along, the person pressing nothing) before the
    // person looks: windows that open or slide in are looked at once they are in place.
    int settle;
    bool seen = false;
    Frame frame;
    // What the text layout report and the pad glyph counts said of the captured frame.
    std::string faults;
    // The overlaps of the captured frame's texts that no allowance names.
    std::string overlaps;
    QX2D::UIPad::GlyphCounts glyphs;
    // The texts drawn in the captured frame (each as the glyph log writes it), with their holders.
    std::vector<std::pair<std::string, std::string>> texts;
    // In a battle, for each of the two main fighters: the most colours the picture shows around a
    // point of the fighter's upright axis (its model stands there when they are many), or -1 when
    // the fighter has no model or stands off the picture.
    std::array<int, 2> fighters{-1, -1};
    // The same for the two coins of the toss (shown ones only), and the plate labels drawn on each
    // side's plate (the pictures of their names) while the plate is shown.
    std::array<int, 2> coins{-1, -1};
    std::array<int, 2> plateLabels{0, 0};
    // The pixels around the floating damage number that change when the number alone is hidden for
    // the next frame, and how far across the picture it stands from the defender (-1 without a
    // number).
    int number = -1;
    float numberFromDefender = -1.0f;
    // The number's rectangle on the picture (left, top, right, bottom) while it is shown.
    std::optional<std::array<int, 4>> numberBox;
    // After a monster's burst: the parts of its model, and how many of them are still drawn.
    int monsterParts = -1;
    int monsterPartsShown = -1;
    // The two main fighters' names (without markup) and HP as their records hold them.
    std::array<std::string, 2> names;
    std::array<int, 2> hp{-1, -1};
    // Whether a text of the frame holds the part, or a status window shows the number.
    bool Shows(const std::string& part) const {
        return std::any_of(texts.begin(), texts.end(),
                           [&part](const auto& t) { return t.first.find(part) != std::string::npos; });
    }
};

class ScreenPlay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A first start on this machine: no Setting.ini yet, so the default keyboard map.
        TestSupport::TempDir fresh;
        Kernel::LoadSettings(std::kstring(fresh.Folder()));
        ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real));
    }
    static void TearDownTestSuite() { TestSupport::StopGame(); }

    void SetUp() override {
        m_folder = fs::path(MASU_BUILD_DIR) / m_folderName;
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }

    // What the board shows now: the steps on the board's coroutine stacks and the last message.
    std::string Situation() const {
        std::string out;
        if (Game::MainLoop* loop = Loop(); loop && loop->GetMain())
            for (const auto& behaviour : loop->GetMain()->GetBehaviours()) {
                const auto& stack = behaviour->GetCoroutines();
                for (std::size_t i = 0; i < stack.Size(); ++i) {
                    const auto& co = *stack.At(i);
                    out += typeid(co).name();
                }
                out += ';';
            }
        if (!m_messages.messages.empty())
            out += TestSupport::MessageRecorder::Describe(m_messages.messages.back());
        return out;
    }

    bool SaveOffered() const {
        return !m_messages.messages.empty() && m_messages.messages.back().textId == kSaveQuestion;
    }

    // The buttons of this frame. The setup's script paces its own presses. On the board the person
    // presses every other frame, counted from the frame in which the board's situation came about
    // (or in which the person first had something to press in it), so that a press lands on the same
    // frame of a screen however many frames the steps before it took (a loader's, say): the box's
    // goods stop on the same draw in every run.
    std::uint32_t Press() {
        const auto* mode = ModeManager::GetInstance().Current();
        const bool skipping =
            dynamic_cast<const Logo::CLogo*>(mode) || dynamic_cast<const Demo::CDemo*>(mode);
        if (!skipping && !m_setup.Done()) {
            m_pace = {};
            return m_setup.Buttons();
        }
        std::string now = skipping ? typeid(*mode).name() : Loop() ? Situation() : std::string();
        if (now != m_pace.situation) m_pace = {std::move(now), 0};
        const bool pressing = m_pace.tick % 2 == 0;
        const std::uint32_t wanted = Buttons(pressing);
        if (!wanted) {
            m_pace.tick = 0;
            return 0;
        }
        ++m_pace.tick;
        return pressing ? wanted : 0;
    }

    // The buttons the person would tap now (counted as a visit of the screen when pressing). On the
    // board the person reads the screen and decides; where the same screen keeps coming back (a take
    // menu whose first choice has nothing to take, say), the person tries the next item down, and in
    // the end backs out.
    std::uint32_t Buttons(bool pressing) {
        // The logo and the opening movie: a tap skips each.
        if (dynamic_cast<Logo::CLogo*>(ModeManager::GetInstance().Current()) ||
            dynamic_cast<Demo::CDemo*>(ModeManager::GetInstance().Current()))
            return kDecide;
        if (!m_setup.Done()) return m_setup.Buttons();
        if (!Loop()) return 0;
        const GameWork::TURN& turn = GameWork::World().turn;
        const std::array<int, 3> when{turn.week, turn.day, GameWork::World().currentPlayer};
        if (when != m_turn) {
            m_turn = when;
            m_visits.clear();
        }
        int& seen = m_visits[Situation()];
        const int visits = pressing ? ++seen : seen + 1;
        // Questions are answered yes, but for the offer to save at a week's start: the person plays on.
        if (OpenQuestion() >= 0) return Answer(SaveOffered() ? 1 : 0);
        // A question still coming up takes no press yet (a cancel would answer it no).
        if (const auto message = MessageWindow(); message && message->GetQuestion()) return 0;
        if (AtKeyWait()) return kDecide;
        // At the god's gathering every human names an ally in turn, whoever's turn it is: decide is
        // the button beside the second candidate.
        if (const auto gathering = OnBoard<Event::Event_40::CoGod>();
            gathering && gathering->WaitsForButton()) {
            const int chooser = gathering->Chooser();
            return chooser >= 0 && chooser < GameWork::GetPlayerCount() &&
                           GameWork::GetPlayerParam(chooser).com == 0
                       ? kDecide
                       : 0;
        }
        const auto battle = CurrentBattle();
        if (!HumanActs() && !(battle && HumanFights(*battle))) return 0;
        // The coins of the toss are picked once they have landed and the pick's cursor shows.
        if (OnBoard<Battle::CoSelectCoin>() && !Battle::Coins().cursor) return 0;
        // Nothing worth taking from a beaten player: the person leaves the menu without taking.
        if (OnBoard<Battle::CoSelectDeadTake>() || OnBoard<Battle::CoSelectSrrndrTake>()) return kCancel;
        // Walking, one direction press a step: in the castle towards the lair, elsewhere along the road.
        // With no steps left the stop question is coming; a decide now would open the cursor.
        if (const auto walk = HumanWalk()) {
            const GameWork::Param& me = GameWork::GetPlayerParam(GameWork::World().currentPlayer).p;
            // A square the piece may not stop on says so when the last step would end there (a
            // closed shop is "On break!"), and the piece stays: the person's walks no longer end
            // there.
            const std::size_t said = m_messages.messages.size();
            if (said != m_saidAtStop && m_messages.messages.back().textId == kOnBreak) {
                m_saidAtStop = said;
                Walker(me.map).Refuse(m_lastTarget);
            }
            if (walk->Remaining() <= 0) return 0;
            const RouteWalker::Square here{int(me.cx), int(me.cy)};
            const std::uint32_t step = Walker(me.map).Next(here, walk->Remaining());
            m_lastTarget = Walker(me.map).Target(here, step);
            return step;
        }
        // A cursor over the board opened by a press in the walk: the person closes it again.
        if (OnLoopStack<Game::CoCursorMove>()) return kCancel;
        if (visits <= kPatience || visits % 2) return kDecide;
        return kDown;
    }

    // The way over the map a piece stands on: towards the lair in the castle, else any road.
    RouteWalker& Walker(int map) {
        auto it = m_walkers.find(map);
        if (it == m_walkers.end()) {
            auto& file = m_maps[map] = std::make_unique<Milestone::MapFile>(map);
            it = m_walkers
                     .emplace(map, std::make_unique<RouteWalker>(
                                       file->Cells(), map == kCastleMap ? kLair : RouteWalker::Square{}))
                     .first;
        }
        return *it->second;
    }

    // Every frame the person watches where the walking piece goes.
    void Watch() {
        if (!m_setup.Done() || !Loop() || !HumanActs()) return;
        const GameWork::Param& me = GameWork::GetPlayerParam(GameWork::World().currentPlayer).p;
        const RouteWalker::Square here{int(me.cx), int(me.cy)};
        if (const auto walk = OnBoard<Game::CoPlMove>(); walk != m_walk) {
            m_walk = walk;
            m_walkStart = here;
        }
        Walker(me.map).Follow(HumanWalk(), here);
    }

    // The human's piece walks: it has left the square its walk began on and has spaces left.
    bool HumanOnTheWay() const {
        const auto walk = HumanWalk();
        if (!walk || walk != m_walk || walk->Remaining() <= 0) return false;
        const GameWork::Param& me = GameWork::GetPlayerParam(GameWork::World().currentPlayer).p;
        return RouteWalker::Square{int(me.cx), int(me.cy)} != m_walkStart;
    }

    // The person holds the fast-forward button while the computer players take their turns.
    bool FastForward() const {
        if (!m_setup.Done() || !Loop() || HumanActs()) return false;
        const auto battle = CurrentBattle();
        return !(battle && HumanFights(*battle));
    }

    // Runs the game until every checkpoint has been seen or the frames run out.
    void Play() {
        TestSupport::Keyboard keyboard;
        std::vector<String::TextLayoutReport::Glyph> glyphs;
        const String::TextLayoutReport::GlyphLog log(glyphs);
        std::vector<std::uint8_t> pixels;
        Kernel::Graphics::Size size{};
        for (int frame = 0; frame < kBudget; ++frame) {
            if (std::all_of(m_checkpoints.begin(), m_checkpoints.end(),
                            [](const Checkpoint& c) { return c.seen; }))
                return;
            // Where the run is, for a person reading the log of a run that lost its way.
            if (frame % kLogEvery == 0) {
                const GameWork::TURN& turn = GameWork::World().turn;
                std::fprintf(stderr, "frame %d: week %d day %d player %d; %s\n", frame, turn.week, turn.day,
                             GameWork::World().currentPlayer,
                             m_setup.Done() ? Situation().c_str()
                                            : ("setup waits for " + m_setup.Waiting()).c_str());
            }
            Watch();
            Checkpoint* due = nullptr;
            for (Checkpoint& c : m_checkpoints)
                if (!c.seen && c.when()) {
                    due = &c;
                    break;
                }
            // A screen that has to settle first is watched with the hands still.
            m_settled = due && due == m_settling ? m_settled + 1 : 0;
            m_settling = due;
            const bool settling = due && m_settled < due->settle;
            std::vector<int> keys = settling ? std::vector<int>{} : TestSupport::Keyboard::KeysFor(Press());
            if (FastForward()) keys.push_back(TestSupport::Keyboard::KeysFor(kFastForward).front());
            keyboard.Hold(keys);
            if (settling) {
                due = nullptr;
                m_pace.tick = 0;
            }

            // Between the checkpoints the person glances at the screen now and then.
            const bool glance = !due && m_setup.Done() && frame % kGlanceEvery == 0;
            // The frame after the damage number's checkpoint is drawn without the number.
            Checkpoint* const numberLook = std::exchange(m_numberLook, nullptr);
            const std::shared_ptr<QXFramework::PolyObject> number =
                numberLook ? Battle::DamageNumber().object : nullptr;
            std::vector<std::uint8_t> numberHidden;
            Kernel::Graphics::Size numberHiddenSize{};
            if (number && number->GetVisible()) {
                number->SetVisible(0);
                Kernel::Graphics::CaptureNextPresent(&numberHidden, &numberHiddenSize);
            } else if (due || glance) {
                Kernel::Graphics::CaptureNextPresent(&pixels, &size);
            }
            glyphs.clear();
            ASSERT_TRUE(GameHarness::Frame()) << "the game closed at frame " << frame;
            TestSupport::WaitForWorkers();
            if (numberLook) {
                if (number) number->SetVisible(1);
                numberLook->number = NumberPixels(*numberLook, numberHidden, numberHiddenSize);
                const auto [left, top, right, bottom] = *numberLook->numberBox;
                std::fprintf(stderr, "  the damage number: %d pixels of ink in its %d x %d rectangle\n",
                             numberLook->number, right - left, bottom - top);
                if (due) due = nullptr; // looked at on a later frame
            }
            if (CurrentBattle())
                WatchBattleTexts(frame, glyphs);
            else if (m_setup.Done() && Loop())
                WatchBoardTexts(frame);
            if (glance && !pixels.empty()) {
                Glance({size.width, size.height, std::move(pixels)}, frame);
                pixels.clear();
            } else if (glance) {
                ++m_unseenGlances;
            }
            if (due && !pixels.empty()) {
                due->seen = true;
                due->frame = {size.width, size.height, std::move(pixels)};
                due->faults = UnknownFaults(due->name);
                std::vector<String::TextLayoutReport::Overlap> overlaps;
                for (const String::TextLayoutReport::Overlap& o : String::TextLayoutReport::Overlaps())
                    if (!Known(due->name, o.owner, o.text)) overlaps.push_back(o);
                due->overlaps = TestSupport::UnallowedOverlaps(due->name, overlaps);
                due->glyphs = QX2D::UIPad::GetFrameCounts();
                if (CurrentBattle()) LookAtBattle(*due);
                if (due->numberBox) m_numberLook = due;
                for (const String::TextLayoutReport::Glyph& g : glyphs)
                    if (due->texts.empty() || due->texts.back().first != g.text)
                        due->texts.emplace_back(g.text, g.owner);
                pixels.clear();
                Look(*due, frame);
            }
        }
    }

    // The pixels of the damage number's rectangle that the number darkens (it is drawn
    // subtractively) in the checkpoint's frame against the next frame, drawn without the number.
    static int NumberPixels(const Checkpoint& c, const std::vector<std::uint8_t>& hidden,
                            const Kernel::Graphics::Size& size) {
        if (!c.numberBox || hidden.size() != c.frame.rgba.size() || size.width != c.frame.width) return 0;
        const auto [left, top, right, bottom] = *c.numberBox;
        int n = 0;
        for (int y = std::max(top, 0); y < std::min(bottom, int(size.height)); ++y)
            for (int x = std::max(left, 0); x < std::min(right, int(size.width)); ++x) {
                const std::size_t at = (std::size_t(y) * size.width + std::size_t(x)) * 4;
                int darker = 0;
                for (std::size_t k = 0; k < 3; ++k)
                    darker += int(hidden[at + k]) - int(c.frame.rgba[at + k]);
                n += darker >= kNumberInk ? 1 : 0;
            }
        return n;
    }

    // Every frame of a battle, drawn or not, keeps its texts inside their windows and the screen: the
    // first fault of each text is kept (a text that runs out of its window does so for many frames).
    void WatchBattleTexts(int frame, const std::vector<String::TextLayoutReport::Glyph>& glyphs) {
        for (const String::TextLayoutReport::Glyph& g : glyphs)
            if (m_battleTexts.empty() || *m_battleTexts.rbegin() != g.text) m_battleTexts.insert(g.text);
        for (const String::TextLayoutReport::Fault& fault : String::TextLayoutReport::Faults())
            if (!Known(kBattleFrames, fault.owner, fault.text) && m_battleTextFaults.size() < 16 &&
                m_battleTextFaults.emplace(fault.owner + ": " + fault.text).second)
                ADD_FAILURE() << "frame " << frame
                              << " of a battle: texts out of place: " << String::TextLayoutReport::Describe();
        ++m_battleFrames;
    }

    // Every frame on the board, drawn or not, keeps its texts in their windows, apart and uncovered;
    // the first frame of each fault and of each overlap is reported.
    void WatchBoardTexts(int frame) {
        for (const String::TextLayoutReport::Fault& fault : String::TextLayoutReport::Faults())
            if (!Known(kBoardFrames, fault.owner, fault.text) && m_boardFaults.size() < 16 &&
                m_boardFaults.insert(fault.owner + ": " + fault.text).second)
                ADD_FAILURE() << "frame " << frame
                              << " on the board: texts out of place: " << String::TextLayoutReport::Describe()
                              << "(" << Situation() << ")";
        for (const String::TextLayoutReport::Overlap& o : String::TextLayoutReport::Overlaps()) {
            if (Known(kBoardFrames, o.owner, o.text)) continue;
            // A window sliding in or out by a screen edge, its text reaching past the edge, may pass
            // another window that comes or goes by the same edge.
            const String::TextLayoutReport::Rect& g = o.glyph;
            if (g.x < 0 || g.y < 0 || g.x + g.width > String::TextLayoutReport::kScreenWidth ||
                g.y + g.height > String::TextLayoutReport::kScreenHeight)
                continue;
            if (m_boardOverlaps.size() < 16 && m_boardOverlaps.insert(o.Pair()).second)
                ADD_FAILURE() << "frame " << frame << " on the board: texts over each other or covered: "
                              << String::TextLayoutReport::DescribeOverlaps({o}) << "(" << Situation() << ")";
        }
    }

    // A screen that stays one light colour (a white-out) for longer than a flash or a fade is a
    // fault wherever it happens, also between the checkpoints.
    void Glance(const Frame& picture, int frame) {
        const bool whiteOut = CommonestColourShare(picture) >= 0.97 && IsLight(CommonestColour(picture));
        m_whiteRun = whiteOut ? m_whiteRun + 1 : 0;
        if (m_whiteRun == kWhiteGlances) {
            char name[64];
            std::snprintf(name, sizeof name, "white-out-%d.png", frame);
            WritePng(m_folder / name, picture);
            ADD_FAILURE() << "the screen has been one light colour since frame "
                          << frame - (kWhiteGlances - 1) * kGlanceEvery << " (" << Situation() << ")";
        }
    }

    // What of the battle's scene the captured picture shows: the fighters, the coins, the plates and
    // the damage number.
    void LookAtBattle(Checkpoint& c) const {
        std::array<std::optional<std::array<float, 2>>, 2> feet;
        for (int slot = 0; slot < 2; ++slot) {
            const Battle::BattleSlot* fighter = Battle::GetSlot(slot);
            if (!fighter || !fighter->model || !fighter->modelMatrix) continue;
            if (fighter->param) {
                c.names[std::size_t(slot)] = AsExcerpt(fighter->param->name);
                c.hp[std::size_t(slot)] = fighter->param->hp;
            }
            const Kernel::CMatrix& at = *fighter->modelMatrix;
            feet[std::size_t(slot)] =
                OnPicture({at.m[3][0], at.m[3][1], at.m[3][2]}, c.frame.width, c.frame.height);
            for (float up = 10.0f; up <= kFighterHeight; up += 15.0f) {
                int& most = c.fighters[std::size_t(slot)];
                most = std::max(most, ColoursAround(c.frame,
                                                    OnPicture({at.m[3][0], at.m[3][1] - up, at.m[3][2]},
                                                              c.frame.width, c.frame.height),
                                                    10));
            }
        }
        const auto battle = CurrentBattle();
        const auto overlay = battle && battle->GetMain()
                                 ? Draw::SceneDrawLayer::CameraOf(battle->GetMain()->GetOverlayCamera())
                                 : nullptr;
        for (int coin = 0; coin < 2; ++coin) {
            const auto model = std::dynamic_pointer_cast<QXFramework::S3DObject>(
                Battle::Coins().coins[std::size_t(coin)].model);
            if (!overlay || !model || !(model->GetAttr() & QXFramework::S3DObject::kVisible)) continue;
            c.coins[std::size_t(coin)] = ColoursAround(
                c.frame, OnPicture(Battle::CoinWorldPosition(coin), c.frame.width, c.frame.height, overlay),
                20);
        }
        for (int side = 0; side < 2; ++side) {
            const auto plate = Battle::RootPlate(side);
            if (!plate || !plate->GetVisible()) continue;
            for (int k = 0; k < 4; ++k)
                if (const auto label = Battle::PlateLabel(side, k))
                    c.plateLabels[std::size_t(side)] += label->DrawnPictures();
        }
        if (m_burstSlot >= 0 && OnBoard<Battle::CoDeadMonster>()) {
            const Battle::BattleSlot* monster = Battle::GetSlot(m_burstSlot);
            const auto object =
                std::dynamic_pointer_cast<QXFramework::S3DObject>(monster ? monster->model : nullptr);
            const auto model = object ? object->GetModel() : nullptr;
            if (model && model->data) {
                c.monsterParts = int(model->data->objects.size());
                c.monsterPartsShown = 0;
                if (object->GetAttr() & QXFramework::S3DObject::kVisible)
                    for (const auto& part : model->data->objects)
                        c.monsterPartsShown += (part.hide & 0x80000000u) == 0 ? 1 : 0;
            }
        }
        if (const auto& number = Battle::DamageNumber().object; Battle::IsDamageNumberShown() && number) {
            const auto at = OnPicture({number->position[0], number->position[1], number->position[2]},
                                      c.frame.width, c.frame.height);
            // The number's rectangle on the picture: 58 units tall, 44 wide a digit (the miss mark
            // twice as wide as tall), about its place.
            const auto top =
                OnPicture({number->position[0], number->position[1] - 29.0f, number->position[2]},
                          c.frame.width, c.frame.height);
            if (at && top) {
                const float half = std::fabs((*top)[1] - (*at)[1]);
                const int value = Battle::DamageNumber().value;
                const int digits = value < 0 ? 0 : value < 10 ? 1 : value < 100 ? 2 : value < 1000 ? 3 : 4;
                const float across = digits == 0 ? 2.0f * half : half * 22.0f * float(digits) / 29.0f;
                c.numberBox = {int((*at)[0] - across), int((*at)[1] - half), int((*at)[0] + across),
                               int((*at)[1] + half)};
            }
            // The defender is the fighter the number is nearer to.
            for (const auto& f : feet)
                if (at && f) {
                    const float across = std::fabs((*at)[0] - (*f)[0]);
                    if (c.numberFromDefender < 0 || across < c.numberFromDefender)
                        c.numberFromDefender = across;
                }
        }
    }

    void Look(const Checkpoint& c, int frame) {
        const std::size_t index = static_cast<std::size_t>(&c - m_checkpoints.data());
        char name[96];
        std::snprintf(name, sizeof name, "%02zu-%s.png", index, c.name.c_str());
        EXPECT_TRUE(WritePng(m_folder / name, c.frame));
        std::fprintf(stderr, "checkpoint %s at frame %d\n", c.name.c_str(), frame);
        for (const auto& [text, owner] : c.texts)
            std::fprintf(stderr, "  [%s] %s\n", owner.c_str(), text.c_str());
        if (c.fighters[0] >= 0 || c.fighters[1] >= 0)
            std::fprintf(stderr,
                         "  fighters %d and %d colours, coins %d and %d, plate labels %d and %d, number %d "
                         "(%.0f across)\n",
                         c.fighters[0], c.fighters[1], c.coins[0], c.coins[1], c.plateLabels[0],
                         c.plateLabels[1], c.number, c.numberFromDefender);
        if (c.monsterParts >= 0)
            std::fprintf(stderr, "  the fallen monster in slot %d: %d of its %d parts drawn\n", m_burstSlot,
                         c.monsterPartsShown, c.monsterParts);
        EXPECT_LT(CommonestColourShare(c.frame), 0.97) << c.name << ": the picture is (almost) one colour";
        EXPECT_EQ(c.faults, "") << c.name << ": texts out of place";
        EXPECT_EQ(c.overlaps, "") << c.name << ": texts over each other or covered";
        EXPECT_EQ(c.glyphs.guideDrawn, c.glyphs.guideAsked)
            << c.name << ": " << ::testing::PrintToString(c.glyphs);
        EXPECT_EQ(c.glyphs.markupDrawn, c.glyphs.markupAsked)
            << c.name << ": " << ::testing::PrintToString(c.glyphs);
        EXPECT_EQ(c.glyphs.noKey, 0) << c.name << ": " << ::testing::PrintToString(c.glyphs);
    }

    Checkpoint* Find(const std::string& name) {
        for (Checkpoint& c : m_checkpoints)
            if (c.name == name) return &c;
        return nullptr;
    }

    // Whether a text of the frame is one that other work in hand still mends.
    bool Known(const std::string& where, const std::string& owner, const std::string& text) const {
        return TestSupport::IsKnown(m_known, where, owner, text);
    }
    // The report's lines of the frame's faults when one of them is not known; "" when none is.
    std::string UnknownFaults(const std::string& where) const {
        const auto& faults = String::TextLayoutReport::Faults();
        return std::all_of(faults.begin(), faults.end(),
                           [&](const auto& f) { return Known(where, f.owner, f.text); })
                   ? std::string()
                   : String::TextLayoutReport::Describe();
    }

    // The build folder's folder the checkpoints' frames go to, and the texts that other work in hand
    // still mends (none in English).
    std::string m_folderName = "screenplay";
    std::vector<TestSupport::KnownText> m_known;
    fs::path m_folder;
    const Checkpoint* m_settling = nullptr;
    int m_settled = 0;
    // The person plays with the help on: the board's and the battle's help texts are read too.
    Plan m_plan{"ALEX", kWeekLimit, 0, 3, true};
    SetupScript m_setup{m_plan};
    std::vector<Checkpoint> m_checkpoints;
    TestSupport::MessageRecorder m_messages;
    // The board's situation the person's presses are paced in, and the frames since it came about
    // (or since the person first had something to press in it).
    struct Pace {
        std::string situation;
        int tick = 0;
    } m_pace;
    std::array<int, 3> m_turn{-1, -1, -1};
    std::map<std::string, int> m_visits;
    std::map<int, std::unique_ptr<Milestone::MapFile>> m_maps;
    std::map<int, std::unique_ptr<RouteWalker>> m_walkers;
    // The number of messages said when the person last saw a square refuse the piece.
    std::size_t m_saidAtStop = 0;
    // Where the person's last direction press in a walk leads.
    RouteWalker::Square m_lastTarget;
    // The human's walk last seen, and the square it began on.
    std::shared_ptr<Game::CoPlMove> m_walk;
    RouteWalker::Square m_walkStart;
    // The texts seen out of place in a battle frame, and the battle frames watched.
    std::set<std::string> m_battleTextFaults;
    std::set<std::string> m_battleTexts;
    int m_battleFrames = 0;
    // The texts seen out of place and the overlaps seen on the board.
    std::set<std::string> m_boardOverlaps;
    std::set<std::string> m_boardFaults;
    // The slot of the monster whose burst the person watches in a battle of the person's.
    int m_burstSlot = -1;
    // The checkpoint whose damage number the next frame hides.
    Checkpoint* m_numberLook = nullptr;
    // Glances in a row at a screen of one light colour.
    int m_whiteRun = 0;
    // Glances at a picture that lacked frames not drawn (a capture of one, such as the battle
    // entry's): they neither start nor end a white-out.
    int m_unseenGlances = 0;

    // The whole game of the script, with the checks of its checkpoints.
    void PlayFromTheLogoToTheWeeklyRanking();
};

TEST_F(ScreenPlay, APersonPlaysFromTheLogoToTheWeeklyRankingAndEveryCheckedScreenIsLegible) {
    PlayFromTheLogoToTheWeeklyRanking();
}

void ScreenPlay::PlayFromTheLogoToTheWeeklyRanking() {
    // An empty save folder of the play's own: the saved players of games run earlier in the process
    // would take the name entry away from the setup.
    const std::string saveFolder = SaveData::Service::FullPath("") + "screenplay/";
    fs::remove_all(saveFolder);
    SaveData::Service::RootScope saves(saveFolder);
    CRandom::GetInstance()->SetState({1, kSeed});
    // The person's options on this machine: fast messages and moves.
    GameWork::Est& options = GameWork::EstInstance();
    TestSupport::ScopedValue<GameWork::Est::Speed> msgSpeed(options.m_msgSpeed, GameWork::Est::SpeedFast);
    TestSupport::ScopedValue<GameWork::Est::Speed> moveSpeed(options.m_moveSpeed, GameWork::Est::SpeedFast);
    TestSupport::ScopedValue<GameWork::Est::DoubleSpeed> doubleSpeed(options.m_doublespd,
                                                                     GameWork::Est::DoubleOn);

    // The person's hand does not know the shops' and villages' menus yet: the person's own visits end
    // at once (the computers' visits are real).
    const auto personActs = [] { return GameWork::GetPlayerParam(GameWork::World().currentPlayer).com == 0; };
    Game::Maker<Shop::Makers::CoPtr(Shop::ShopKind, int)>::Scope shops(
        Shop::Makers::shop, [personActs, real = Shop::Makers::shop.Get()](Shop::ShopKind kind, int number) {
            return personActs() ? Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>() : real(kind, number);
        });
    Game::Maker<GameWork::Makers::CoPtr(int)>::Scope villages(
        GameWork::Makers::villageVisit,
        [personActs, real = GameWork::Makers::villageVisit.Get()](int village) {
            if (!personActs()) return real(village);
            Game::TargetList.fighters[0] = 0;
            return GameWork::Makers::CoPtr(Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>());
        });
    bool battleSeen = false;
    m_checkpoints = {
        {"title-menu", [] { return TitleMenu() && TitleMenu()->InMenu(); }},
        {"level", [] { return Choosing<Title::TitleGo::LvSel>() != nullptr; }},
        {"player-count", [] { return Choosing<Title::TitleGo::NumSel>() != nullptr; }},
        // The grid and the name's window stand open (they have slid in), waiting for the first key.
        {"name-entry",
         [] {
             return OnSetupStack<Game::CoNameIn>() != nullptr &&
                    QXFramework::Behaviour::IsWindowOpen(Game::CharGridScreen::kGridWindow) &&
                    QXFramework::Behaviour::IsWindowOpen(Game::CharGridScreen::kTextWindow);
         }},
        {"play-order", [] { return Choosing<Title::TitleGo::SplTrn>() != nullptr; }},
        {"controllers", [] { return Choosing<Game::CoPadSelect>() != nullptr; }},
        {"character", [] { return Choosing<Title::TitleGo::ChrSel>() != nullptr; }},
        {"final-check", [] { return OnSetupStack<Title::TitleGo::SttChk>() != nullptr && AtKeyWait(); }},
        {"command-menu", [] { return HumanActs() && InCommandMenu(); }, kSettleFrames},
        {"roulette", [] { return HumanActs() && OnBoard<Game::CoRoulette>() != nullptr; }, kSettleFrames},
        {"walking", [] { return HumanActs() && OnBoard<Game::CoPlMove>() != nullptr; }, kSettleFrames},
        // Past the castle, on the main board: the piece on its way, a step or more from where it set
        // out, with the spaces left and the walk's button help open; then the question whether to
        // stop where the steps ran out.
        {"board-walking",
         [this] {
             return Game::LoadedMapId == kMainBoard && HumanOnTheWay() &&
                    QXFramework::Behaviour::IsWindowOpen(Game::CoPlMove::kSpacesSlot) &&
                    QXFramework::Behaviour::IsWindowOpen(Game::CoPlMove::kHelpSlot);
         },
         kSettleFrames},
        // The guide's tour of the main board, its marker on the first table's casino.
        {"board-tour-casino",
         [this] {
             return OnLoopStack<Game::CoCheckHelp::CoHelp1>() && AtKeyWait() &&
                    !m_messages.messages.empty() && m_messages.messages.back().textId == kTourCasino;
         }},
        {"board-stop-question",
         [] {
             const auto walk = OnBoard<Game::CoPlMove>();
             return Game::LoadedMapId == kMainBoard && HumanActs() && walk && walk->Remaining() == 0 &&
                    OpenQuestion() >= 0;
         },
         kSettleFrames},
        // The event of the square where the person's piece stopped on the main board, its first
        // message read to its key wait.
        {"board-square-event",
         [] {
             return Game::LoadedMapId == kMainBoard && HumanActs() && OnLoopStack<Game::CoDisMasu>() &&
                    BoardBehaviour<Event::EventBehaviour>() != nullptr && AtKeyWait();
         }},
        {"battle-introduction",
         [] {
             const auto battle = CurrentBattle();
             // Both fighters have come in and faded in, both status windows stand open and the
             // camera has come to rest.
             return battle && HumanFights(*battle) && OnBoard<Battle::CoIntroduction>() != nullptr &&
                    QXFramework::Behaviour::IsWindowOpen(kFirstStatusWindow) &&
                    QXFramework::Behaviour::IsWindowOpen(kSecondStatusWindow) &&
                    Battle::GetBattleCamera().mode == Battle::kCameraStill && Battle::TaWorks().empty();
         },
         kIntroductionSettleFrames},
        {"battle-coin-toss",
         [] {
             const auto battle = CurrentBattle();
             return battle && HumanFights(*battle) && OnBoard<Battle::CoSelectCoin>() != nullptr &&
                    Battle::Coins().cursor;
         },
         kBattleSettleFrames},
        {"battle-command-choice",
         [] {
             const auto battle = CurrentBattle();
             const auto message = MessageWindow();
             return battle && HumanFights(*battle) && OnBoard<Battle::CoBcmdSelCommand>() != nullptr &&
                    (!message || message->GetState() == kMessageClosed);
         },
         kBattleSettleFrames},
        {"battle-damage-number",
         [] {
             const auto battle = CurrentBattle();
             return battle && HumanFights(*battle) && Battle::IsDamageNumberShown() &&
                    Battle::DamageNumber().phase == 2;
         }},
        {"battle-monster-gone",
         [this] {
             // Every part of the beaten monster has burst and the screen's tint has lifted; the camera
             // still looks at the place where it stood.
             const auto battle = CurrentBattle();
             const auto dead = OnBoard<Battle::CoDeadMonster>();
             if (!battle || !HumanFights(*battle) || !dead || !dead->AllPartsBurst()) return false;
             m_burstSlot = dead->Slot();
             return true;
         },
         kBurstSettleFrames},
        {"battle-aftermath",
         [] {
             const auto battle = CurrentBattle();
             return battle && HumanFights(*battle) && OnBoard<Battle::CoBattleEnd>() != nullptr &&
                    AtKeyWait();
         }},
        {"battle-human",
         [&battleSeen] {
             const auto battle = CurrentBattle();
             return battle && HumanFights(*battle) && (battleSeen = true) && AtKeyWait();
         }},
        {"battle-computers",
         [&battleSeen] {
             const auto battle = CurrentBattle();
             return battle && !HumanFights(*battle) && (battleSeen = true) && AtKeyWait();
         }},
        {"board-after-battle", [&battleSeen] { return battleSeen && !CurrentBattle() && InCommandMenu(); },
         kSettleFrames},
        {"weekly-ranking",
         [] {
             // The net-worth page or the history page stands, waiting to be passed.
             const auto rank = WeeklyRanking();
             const int step = rank ? rank->GetResumePoint() : -1;
             return step >= Event::Event_Rank::kWorthShown && step <= Event::Event_Rank::kHistoryPressed &&
                    step != Event::Event_Rank::kWorthClosed && step != Event::Event_Rank::kHistoryPage;
         }},
    };
    Play();
    const Kernel::Graphics::DeviceCounters drawn = Kernel::Graphics::GetCounters();
    std::fprintf(stderr, "%llu of %llu draws and clears skipped; %d glances at a picture not drawn in full\n",
                 static_cast<unsigned long long>(drawn.skippedDraws),
                 static_cast<unsigned long long>(drawn.draws + drawn.clears), m_unseenGlances);
    for (const Checkpoint& c : m_checkpoints)
        EXPECT_TRUE(c.seen) << c.name << " was not reached";
    // At the coin toss the person sees the two coins in front of the camera; at the command choice
    // both fighters on the stage (nothing of the stage in front of them) and both sides' plates with
    // the pictures of their commands' names; after the blow the damage number over the defender.
    if (const Checkpoint* c = Find("battle-coin-toss"); c && c->seen) {
        for (std::size_t coin = 0; coin < 2; ++coin)
            EXPECT_GE(c->coins[coin], kCoinColours) << "coin " << coin << " is not seen at the toss";
    }
    if (const Checkpoint* c = Find("battle-command-choice"); c && c->seen) {
        for (std::size_t slot = 0; slot < 2; ++slot) {
            EXPECT_GE(c->fighters[slot], kFighterColours)
                << "fighter " << slot << " is not seen at the command choice";
            EXPECT_GE(c->plateLabels[slot], 4) << "side " << slot << "'s plate names are not drawn";
            // The fighter's status window: its name and the HP digits of its record.
            EXPECT_TRUE(c->Shows(c->names[slot])) << "no status window names " << c->names[slot];
            EXPECT_TRUE(c->Shows(std::to_string(c->hp[slot])))
                << "no status window shows " << c->names[slot] << "'s HP " << c->hp[slot];
        }
    }
    if (const Checkpoint* c = Find("battle-damage-number"); c && c->seen) {
        ASSERT_TRUE(c->numberBox) << "no damage number stands on the picture";
        const auto [left, top, right, bottom] = *c->numberBox;
        // Tall enough to read, and drawn: a twentieth of its rectangle in ink at the least (its
        // strokes fill about a tenth).
        EXPECT_GE(bottom - top, kNumberHeight) << "the damage number is too small to read";
        EXPECT_GE(c->number, (right - left) * (bottom - top) / 20) << "the damage number is not seen";
        EXPECT_GE(c->numberFromDefender, 0.0f);
        EXPECT_LE(c->numberFromDefender, kNumberReach) << "the damage number stands away from the defender";
    }
    // The monster the person beat has burst and left the stage: no part of its model is drawn, and
    // where it stood the picture shows the floor behind it (it stood there at the command choice).
    if (const Checkpoint* c = Find("battle-monster-gone"); c && c->seen) {
        EXPECT_GT(c->monsterParts, 0);
        EXPECT_EQ(c->monsterPartsShown, 0) << "parts of the beaten monster are still drawn";
        if (m_burstSlot == 0 || m_burstSlot == 1) {
            EXPECT_LT(c->fighters[std::size_t(m_burstSlot)], kFighterColours)
                << "the beaten monster is still seen where it stood";
        }
    }
    // The person read the battle's tutorial, each of its pages whole in the window.
    std::fprintf(stderr, "%d battle frames watched\n", m_battleFrames);
    for (const char* page :
         {"Each side picks its command", "Top: Magic, or Magic Defence.", "Right: Attack, or Defend."}) {
        const bool read =
            std::any_of(m_battleTexts.begin(), m_battleTexts.end(),
                        [page](const std::string& text) { return text.find(page) != std::string::npos; });
        EXPECT_TRUE(read) << "the battle tutorial's page \"" << page << "\" was not shown";
    }
    if (const Checkpoint* after = Find("board-after-battle"); after && after->seen) {
        const Checkpoint* before = Find("command-menu");
        ASSERT_TRUE(before && before->seen);
        EXPECT_GT(ColourOverlap(before->frame, after->frame), 0.5)
            << "the board after a battle does not look like the board";
    }
}

// The script's game in another language: the fixture above, started, set up, played and stopped as
// the test runner does for the English run.
class InLanguage : public ScreenPlay {
public:
    InLanguage(std::string folder, std::vector<TestSupport::KnownText> known) {
        m_folderName = std::move(folder);
        m_known = std::move(known);
    }
    void Run(int language) {
        SetUpTestSuite();
        if (!HasFatalFailure()) {
            const TestSupport::GameLanguage shown(language);
            SetUp();
            PlayFromTheLogoToTheWeeklyRanking();
        }
        TearDownTestSuite();
    }

private:
    void TestBody() override {}
};

} // namespace ScreenPlayTestLocal

void TestSupport::PlayTheScreenPlay(int language, const std::string& folder,
                                    const std::vector<KnownText>& known) {
    ScreenPlayTestLocal::InLanguage(folder, known).Run(language);
}
