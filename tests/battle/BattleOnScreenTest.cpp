// A battle of a human against a monster on the renderer (Mesa's llvmpipe under the offscreen video
// driver), played from the keyboard as a person plays it (key events through the window's path): the two
// coins of the toss, turned with the pad and picked; the command plates with their names and glyphs, and the
// detail panel opened and closed; the floating damage number over the defender after the blow. At each of
// these moments a frame is drawn with the thing shown and the next one with it hidden: the thing's own pixels
// are where a person at the camera's place sees it. The frames go to build/battle-frames/ to be looked at,
// and the text layout report stays clean in every frame of the battle.
#include "game/BoardModeFixture.h"

#include "battle/choice/command/CoBcmdSelCommand.h"
#include "battle/choice/plates/CommandPlatePart.h"
#include "battle/choice/plates/CommandPlates.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/flow/BattleMakers.h"
#include "battle/present/BattleCamera.h"
#include "battle/rules/choice/CoinRules.h"
#include "battle/rules/choice/CoinToss.h"
#include "battle/rules/state/BattleState.h"
#include "battle/state/DamageNumber.h"
#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/text/TextLayoutReport.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "graphics/3d/Camera.h"
#include "graphics/3d/PolyObject.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SceneDrawLayer.h"
#include "graphics_core/draw/CoverRecord.h"
#include "kernel/graphics/Graphics.h"
#include "support/FramePixels.h"
#include "support/GameLanguage.h"
#include "support/GraphicsDevice.h"
#include "support/Keyboard.h"
#include "support/PngFile.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace BattleOnScreenTestLocal {

namespace fs = std::filesystem;
using TestSupport::BoardRecord;
using TestSupport::BoardScene;

constexpr int kKeyboard = 4;
constexpr std::uint32_t kDecide = 0x10, kPanelButton = 0x100;

struct Frame {
    std::vector<std::uint8_t> rgba;
    Kernel::Graphics::Size size{};
};

// A box of the screen, in pixels.
struct Box {
    int left, top, right, bottom;
};

// Where a point of a camera's space lands on the 1280 x 720 screen (row vectors, y downwards).
std::array<float, 2> OnScreen(const QX3D::Camera& camera, const std::array<float, 3>& p) {
    float clip[4] = {0, 0, 0, 0};
    const float v[4] = {p[0], p[1], p[2], 1.0f};
    Kernel::CMatrix m{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += camera.view.m[r][k] * camera.projection.m[k][c];
            m.m[r][c] = sum;
        }
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 4; ++k)
            clip[c] += v[k] * m.m[k][c];
    const float w = clip[3] != 0.0f ? clip[3] : 1.0f;
    return {(clip[0] / w * 0.5f + 0.5f) * 1280.0f, (0.5f - clip[1] / w * 0.5f) * 720.0f};
}

Box Around(const std::array<float, 2>& centre, int half) {
    return {int(centre[0]) - half, int(centre[1]) - half, int(centre[0]) + half, int(centre[1]) + half};
}

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const Box& inner, const Box& outer, int slack) {
    return inner.left >= outer.left - slack && inner.right <= outer.right + slack &&
           inner.top >= outer.top - slack && inner.bottom <= outer.bottom + slack;
}

std::string Describe(const Box& b) {
    return "(" + std::to_string(b.left) + ", " + std::to_string(b.top) + ")-(" + std::to_string(b.right) +
           ", " + std::to_string(b.bottom) + ")";
}

// Where a picture of a plate part lands on the screen through the camera that draws it.
Box Projected(const QX3D::Camera& camera, const Battle::CommandPlatePart& part, const Battle::PlateRect& r) {
    const auto& p = part.position;
    const auto a = OnScreen(camera, {p[0] + r.x, p[1] + r.y, p[2]});
    const auto b = OnScreen(camera, {p[0] + r.x + r.w, p[1] + r.y + r.h, p[2]});
    return {int(std::min(a[0], b[0])), int(std::min(a[1], b[1])), int(std::max(a[0], b[0])),
            int(std::max(a[1], b[1]))};
}

// The layout of the two standing plates as a person sees it: each card wholly on the screen, the
// two cards apart, neither over a window of the last frame (the status windows, the stat panel),
// and every label, glyph, cover, name and digit of a card within that card.
std::vector<std::string> PlateLayoutFaults(const QX3D::Camera& camera) {
    std::vector<std::string> faults;
    std::array<Box, 2> cards{};
    for (int side = 0; side < 2; ++side) {
        const auto root = Battle::RootPlate(side);
        if (!root || !root->GetVisible()) {
            faults.push_back("side " + std::to_string(side) + " has no card standing");
            continue;
        }
        const Box card = Projected(camera, *root, root->main.rect);
        cards[std::size_t(side)] = card;
        if (!Inside(card, {0, 0, 1280, 720}, 0))
            faults.push_back("side " + std::to_string(side) + "'s card " + Describe(card) +
                             " leaves the screen");
        for (const Draw::CoverRecord::Cover& c : Draw::CoverRecord::Covers()) {
            const Box window{int(c.left), int(c.top), int(c.right), int(c.bottom)};
            if (c.kind == Draw::CoverRecord::Kind::Window && Overlap(card, window))
                faults.push_back("side " + std::to_string(side) + "'s card " + Describe(card) +
                                 " lies over the window " + Describe(window));
        }
        for (int k = 0; k < 4; ++k)
            for (const auto& part :
                 {Battle::PlateLabel(side, k), Battle::PlateGlyph(side, k), Battle::PlateCover(side, k)}) {
                if (!part || !part->GetVisible()) continue;
                std::vector<Battle::CommandPlatePart::Picture> pictures{part->main};
                pictures.insert(pictures.end(), part->extras.begin(), part->extras.end());
                for (const auto& picture : pictures) {
                    const Box at = Projected(camera, *part, picture.rect);
                    if (picture.picture >= 0 && !Inside(at, card, 1))
                        faults.push_back("side " + std::to_string(side) + " command " + std::to_string(k) +
                                         ": picture " + std::to_string(picture.picture) + " at " +
                                         Describe(at) + " stands out of its card " + Describe(card));
                }
            }
    }
    if (Overlap(cards[0], cards[1]))
        faults.push_back("the two cards " + Describe(cards[0]) + " and " + Describe(cards[1]) + " overlap");
    return faults;
}

// Played in English and in Japanese (whose data shows the English texts of the battle in place of
// its own, laid out as in English).
class BattleOnScreen : public BoardModeTest, public ::testing::WithParamInterface<int> {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }

    void SetUp() override {
        UseRecord(BoardRecord().Human(kKeyboard).Computer().Computer().Computer().Seed(3));
        GameWork::Est& options = GameWork::EstInstance();
        options.SetMsgSpeed(GameWork::Est::SpeedFast);
        options.m_help = GameWork::Est::Off;
        for (int p = 0; p < 4; ++p) {
            GameWork::PlayerParam& player = GameWork::GetPlayerParam(p);
            player.b_phy = 100;
            player.p.hp = player.p.max_hp = 999;
            player.p.type = 0;
            player.p.m_atk = 1;
            player.p.m_atk_n = 3;
            player.p.m_def = 1;
        }
        const int at[2] = {5, 5};
        GameWork::EnemyParam::InitFromMonster(12, &Enemy(), 0, at);
        Enemy().rank = 0;
        Enemy().p.hp = Enemy().p.max_hp = 999;
    }

    static GameWork::EnemyParam& Enemy() { return GameWork::World().enemies[0].m_param; }

    // The frame drawn next, written to build/battle-frames/<name>-<language>.png. Its texts are
    // checked for overlaps too.
    void CaptureNext(Frame& frame) {
        Kernel::Graphics::CaptureNextPresent(&frame.rgba, &frame.size);
        m_checkpoint = true;
    }
    void Write(const Frame& frame, const std::string& name) const {
        if (frame.rgba.empty()) return;
        const fs::path folder = fs::path(MASU_BUILD_DIR) / "battle-frames";
        fs::create_directories(folder);
        TestSupport::WritePng(folder / (name + (GetParam() == 1 ? "" : "-japanese") + ".png"), frame.rgba,
                              frame.size.width, frame.size.height);
    }

    Battle::CoBcmdSelCommand* Selection() const {
        auto b = battle.lock();
        if (!b || b->GetCoroutines().Empty()) return nullptr;
        return dynamic_cast<Battle::CoBcmdSelCommand*>(b->GetCoroutines().Top().get());
    }

    // Runs the battle; before every frame, step() chooses the keyboard's buttons. After every frame of
    // the battle the text layout report of that frame is read: each text out of place is kept once,
    // with the first frame it was seen in; in a frame that step() captured, texts over each other or
    // covered too.
    void Fight(const std::function<std::uint32_t()>& step) {
        // The keys go the way a typed key goes; a button pressed in one frame is let go in the next.
        TestSupport::Keyboard keyboard;
        bool held = false;
        GameHarness::beforeFrame = [this, step, &keyboard, &held] {
            Kernel::Graphics::DrawNextFrame();
            const std::uint32_t buttons = held ? 0u : ended ? kDecide : step();
            keyboard.Hold(TestSupport::Keyboard::KeysFor(buttons));
            held = buttons != 0;
        };
        const std::int32_t fighters[2] = {0, 4};
        auto scene = BoardScene::Steps({[fighters](BoardScene& s) {
            Battle::PreloadBattleScene(2, fighters);
            Battle::BtStartBattle(s, 2, fighters);
        }});
        ASSERT_NE(Enter(scene), nullptr);
        int frame = 0;
        TestSupport::FrameWatchdog().RunUntil(
            [&] {
                if (frame++ > 0 && battle.lock()) {
                    for (const String::TextLayoutReport::Fault& fault : String::TextLayoutReport::Faults())
                        if (m_layoutFaultsSeen.insert(fault.owner + ": " + fault.text).second)
                            layoutFaults.push_back("frame " + std::to_string(frame - 1) + ": " +
                                                   String::TextLayoutReport::Describe());
                    if (m_checkpoint && !String::TextLayoutReport::Overlaps().empty())
                        layoutFaults.push_back("frame " + std::to_string(frame - 1) + ": " +
                                               String::TextLayoutReport::DescribeOverlaps());
                }
                m_checkpoint = false;
                if (afterFrame) std::exchange(afterFrame, nullptr)();
                return scene->Finished();
            },
            6000, "the battle");
        GameHarness::beforeFrame = nullptr;
    }

    std::weak_ptr<QXFramework::Behaviour> battle;
    bool ended = false;
    // Run once after the frame that step() chose it in, when the frame's windows and sprites have been
    // recorded (Draw::CoverRecord).
    std::function<void()> afterFrame;
    // The texts that a frame of the battle drew out of place, as the report described that frame.
    std::vector<std::string> layoutFaults;

private:
    TestSupport::GameLanguage m_language{GetParam()};
    std::set<std::string> m_layoutFaultsSeen;
    bool m_checkpoint = false;
    using BattleMaker =
        Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int, const Battle::FighterList&)>;
    BattleMaker::Scope m_real{Battle::Makers::battle, &Battle::BattleBehaviour::MakeHost};
    Game::Maker<void(int, const Battle::PL_ODER&)>::Scope m_end{
        Battle::Makers::battleEnd, [this](int, const Battle::PL_ODER&) { ended = true; }};
    Game::Maker<void(QXFramework::Behaviour&)>::Scope m_seen{
        Battle::Makers::introduction, [this](QXFramework::Behaviour& b) { battle = b.shared_from_this(); }};
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(
        std::string_view, int, const std::vector<QXFramework::String_Arg>&, int)>::Scope m_messages{
        Game::Makers::messageWait, [](std::string_view, int, const std::vector<QXFramework::String_Arg>&,
                                      int) { return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>(); }};
};

// How a key cap of a plate reads: in the middle of the glyph's place (inside the cap's edge), the
// pixels of ink, darker than the cap's own (most common) brightness by a clear margin. A cap that
// the plate's blend turns into a dark box with the scene through its letter has none.
int InkPixels(const Frame& frame, const Box& glyph) {
    const int w = glyph.right - glyph.left, h = glyph.bottom - glyph.top;
    std::vector<int> brightness;
    for (int y = glyph.top + h / 4; y < glyph.bottom - h / 4; ++y)
        for (int x = glyph.left + w / 4; x < glyph.right - w / 4; ++x) {
            const std::uint32_t p = TestSupport::PixelAt(frame.rgba, 1280, x, y);
            brightness.push_back(int(p & 0xFF) + int((p >> 8) & 0xFF) + int((p >> 16) & 0xFF));
        }
    if (brightness.empty()) return 0;
    std::vector<int> sorted = brightness;
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(sorted.size() / 2), sorted.end());
    const int cap = sorted[sorted.size() / 2];
    return int(std::count_if(brightness.begin(), brightness.end(), [cap](int b) { return b < cap - 180; }));
}

// The overlay camera of the battle's scene, which draws the coins and the plates.
std::shared_ptr<QX3D::Camera> OverlayCamera(const std::weak_ptr<QXFramework::Behaviour>& battle) {
    auto b = battle.lock();
    return b && b->GetMain() ? Draw::SceneDrawLayer::CameraOf(b->GetMain()->GetOverlayCamera()) : nullptr;
}

void SetCoinsShown(bool shown) {
    for (const Battle::CoinToss::Coin& coin : Battle::Coins().coins)
        if (auto model = std::dynamic_pointer_cast<QXFramework::S3DObject>(coin.model))
            model->SetAttr(shown ? model->GetAttr() | QXFramework::S3DObject::kVisible
                                 : model->GetAttr() & ~QXFramework::S3DObject::kVisible);
}

// Hides the cards and every part shown on them, and shows them again.
void SetPlatesShown(bool shown) {
    static std::vector<std::shared_ptr<QXFramework::Object>> hidden;
    if (shown) {
        for (const auto& object : hidden)
            object->SetVisible(1);
        hidden.clear();
        return;
    }
    for (int side = 0; side < 2; ++side) {
        std::vector<std::shared_ptr<QXFramework::Object>> pieces{Battle::RootPlate(side)};
        for (int k = 0; k < 4; ++k)
            for (auto part :
                 {Battle::PlateLabel(side, k), Battle::PlateGlyph(side, k), Battle::PlateCover(side, k)})
                pieces.push_back(part);
        for (const auto& piece : pieces)
            if (piece && piece->GetVisible()) {
                piece->SetVisible(0);
                hidden.push_back(piece);
            }
    }
}

TEST_P(BattleOnScreen, TheCoinsThePlatesThePanelAndTheDamageNumberAreWhereAPersonSeesThem) {
    enum Stage { kToss, kTossHidden, kTurned, kPlates, kPlatesHidden, kOpening, kClosing, kChosen };
    Stage stage = kToss;
    int waited = 0;
    Frame coins, coinsHidden, turned, plates, platesHidden, panel, panelHidden, number, numberHidden;
    std::array<Box, 2> coinBoxes{}, plateBoxes{};
    Box numberBox{};
    std::array<int, 2> plateParts{};
    std::vector<std::pair<std::string, Box>> glyphBoxes;
    bool numberTaken = false;
    int numberStep = 0;
    const int numberDrawsBefore = Battle::DamageNumberDraws();
    std::shared_ptr<QXFramework::PolyObject> shownNumber;
    // The plates' layout faults at the first and the second exchange (the second ends with an empty
    // mark once it was looked at).
    std::vector<std::string> firstLayout, secondLayout;
    Frame secondPlates;
    std::uint8_t firstDefending = 0;

    Fight([&]() -> std::uint32_t {
        const Battle::CoinToss& t = Battle::Coins();
        // After the blow: the number held over the defender, drawn and then hidden.
        if (numberStep == 1) {
            if (shownNumber) shownNumber->SetVisible(0);
            CaptureNext(numberHidden);
            numberStep = 2;
        } else if (numberStep == 2) {
            if (shownNumber) shownNumber->SetVisible(1);
            numberStep = 3;
        } else if (!numberTaken && Battle::IsDamageNumberShown() && Battle::DamageNumber().phase == 2 &&
                   Battle::DamageNumber().wait < 50) {
            numberTaken = true;
            shownNumber = Battle::DamageNumber().object;
            const auto b = battle.lock();
            if (b && shownNumber) {
                const auto camera = Draw::SceneDrawLayer::CameraOf(b->GetMain()->GetCamera());
                if (camera)
                    numberBox = Around(OnScreen(*camera, {shownNumber->position[0], shownNumber->position[1],
                                                          shownNumber->position[2]}),
                                       40);
            }
            CaptureNext(number);
            numberStep = 1;
        }
        switch (stage) {
        case kToss:
            // The pair has landed and waits for the pick.
            if (!t.cursor || ++waited < 20) return 0;
            if (const auto camera = OverlayCamera(battle))
                for (int c = 0; c < 2; ++c)
                    coinBoxes[std::size_t(c)] = Around(OnScreen(*camera, Battle::CoinWorldPosition(c)), 50);
            CaptureNext(coins);
            stage = kTossHidden;
            return 0;
        case kTossHidden:
            SetCoinsShown(false);
            CaptureNext(coinsHidden);
            stage = kTurned;
            waited = 0;
            return 0;
        case kTurned:
            SetCoinsShown(true);
            // One turn of the pair with D, then the pick.
            if (waited == 0) {
                ++waited;
                return Battle::kCoinTurnOn;
            }
            if (++waited == 12) CaptureNext(turned);
            if (waited < 30) return 0;
            stage = kPlates;
            waited = 0;
            return kDecide;
        default:
            break;
        }
        Battle::CoBcmdSelCommand* selection = Selection();
        switch (stage) {
        case kPlates:
            if (!selection || ++waited < 10) return 0;
            firstDefending = Battle::GetSide(0).defending;
            if (const auto camera = OverlayCamera(battle))
                for (int side = 0; side < 2; ++side) {
                    const auto& c = Battle::kPlateCentres[std::size_t(side)];
                    const auto centre = OnScreen(*camera, {c[0], c[1], Battle::PlateDepth()});
                    plateBoxes[std::size_t(side)] = {int(centre[0]) - 150, int(centre[1]) - 80,
                                                     int(centre[0]) + 150, int(centre[1]) + 80};
                    for (int k = 0; k < 4; ++k) {
                        if (auto label = Battle::PlateLabel(side, k))
                            plateParts[std::size_t(side)] += label->DrawnPictures();
                        if (auto glyph = Battle::PlateGlyph(side, k); glyph && glyph->GetVisible())
                            glyphBoxes.emplace_back("side " + std::to_string(side) + " command " +
                                                        std::to_string(k),
                                                    Projected(*camera, *glyph, glyph->main.rect));
                    }
                }
            afterFrame = [&] {
                if (const auto camera = OverlayCamera(battle)) firstLayout = PlateLayoutFaults(*camera);
            };
            CaptureNext(plates);
            stage = kPlatesHidden;
            return 0;
        case kPlatesHidden:
            SetPlatesShown(false);
            CaptureNext(platesHidden);
            stage = kOpening;
            waited = 0;
            return 0;
        case kOpening:
            SetPlatesShown(true);
            // Z opens side 0's panel and Z again closes it, typed as a person types them.
            if (waited == 0) CaptureNext(panelHidden);
            if (++waited == 12) CaptureNext(panel);
            if (waited == 2) return kPanelButton;
            if (waited == 14 && selection) {
                stage = kClosing;
                return kPanelButton;
            }
            return 0;
        case kClosing:
            if (selection && selection->panelAlpha[0] == 0.0f) {
                stage = kChosen;
                return kDecide;
            }
            if (++waited > 40) {
                ADD_FAILURE() << "the second Z did not close the panel";
                stage = kChosen;
            }
            return 0;
        default:
            // The other exchange: its plates stand beside the stat panel; then the same choice again.
            if (!selection) {
                waited = 0;
                return 0;
            }
            if (++waited < 10) return 0;
            if (Battle::GetSide(0).defending != firstDefending && secondLayout.empty() && !afterFrame) {
                afterFrame = [&] {
                    if (const auto camera = OverlayCamera(battle)) secondLayout = PlateLayoutFaults(*camera);
                    for (int window : {3, 4, 5})
                        if (!QXFramework::Behaviour::IsWindowOpen(window))
                            secondLayout.push_back("the stat panel's window " + std::to_string(window) +
                                                   " is closed");
                    secondLayout.push_back("");
                };
                CaptureNext(secondPlates);
            }
            return kDecide;
        }
    });
    Write(coins, "coin-toss");
    Write(turned, "coin-toss-turned");
    Write(plates, "command-plates");
    Write(secondPlates, "command-plates-second");
    Write(panel, "command-panel");
    Write(number, "damage-number");
    for (auto* f : {&coins, &coinsHidden, &turned, &plates, &platesHidden, &panel, &panelHidden, &number,
                    &numberHidden})
        ASSERT_FALSE(f->rgba.empty()) << "every frame was captured";

    for (int c = 0; c < 2; ++c) {
        const Box& b = coinBoxes[std::size_t(c)];
        EXPECT_GT(TestSupport::ChangedPixels(coins.rgba, coinsHidden.rgba, coins.size, b.left, b.top, b.right,
                                             b.bottom),
                  1500)
            << "coin " << c << " is drawn where it stands in front of the camera";
    }
    for (int side = 0; side < 2; ++side) {
        const Box& b = plateBoxes[std::size_t(side)];
        EXPECT_GT(TestSupport::ChangedPixels(plates.rgba, platesHidden.rgba, plates.size, b.left, b.top,
                                             b.right, b.bottom),
                  20000)
            << "side " << side << "'s plate is drawn at its place";
        EXPECT_GE(plateParts[std::size_t(side)], 4) << "every label of side " << side << " is drawn";
    }
    // Every key cap on a card shows its letter in ink darker than the cap.
    EXPECT_FALSE(glyphBoxes.empty()) << "the plates show key caps";
    for (const auto& [name, box] : glyphBoxes)
        EXPECT_GE(InkPixels(plates, box), 12) << name << "'s key cap " << Describe(box) << " shows a letter";
    // Side 0's panel, centred at (320, 508), with its magic lines, against the frame before it opened.
    EXPECT_GT(TestSupport::ChangedPixels(panel.rgba, panelHidden.rgba, panel.size, 40, 310, 600, 700), 20000)
        << "side 0's detail panel is drawn";
    EXPECT_GT(TestSupport::ChangedPixels(number.rgba, numberHidden.rgba, number.size, numberBox.left,
                                         numberBox.top, numberBox.right, numberBox.bottom),
              300)
        << "the damage number is drawn over the defender";
    EXPECT_GT(Battle::DamageNumberDraws(), numberDrawsBefore + 60)
        << "the number stays on the screen for its hold";
    for (const std::string& fault : firstLayout)
        ADD_FAILURE() << "first exchange: " << fault;
    ASSERT_FALSE(secondLayout.empty()) << "the second exchange's plates were looked at";
    for (std::size_t k = 0; k + 1 < secondLayout.size(); ++k)
        ADD_FAILURE() << "second exchange: " << secondLayout[k];
    // No frame of the battle drew a text out of its window or off the screen, nor a frame looked at
    // texts over each other or covered.
    for (const std::string& fault : layoutFaults)
        ADD_FAILURE() << "texts out of place at " << fault;
}

INSTANTIATE_TEST_SUITE_P(Languages, BattleOnScreen, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 1 ? "English" : "Japanese");
                         });

} // namespace BattleOnScreenTestLocal
