// The shop base in the board mode: a visit through the real square dispatch and CoShop, what a shop
// puts back when it goes, the file paths, the shopkeeper's message wait and his moves and poses,
// and the generated scene files holding every sequence the scripts play.
#include "shop/DataWithout.h"
#include "shop/ShopFixture.h"

#include "event/alliance/Event_40CoResult.h"
#include "event/god/GodFiles.h"
#include "foundation/records/Est.h"
#include "foundation/text/GameText.h"
#include "framework/script/Main.h"
#include "game/map/BoardMap.h"
#include "game/message/MessageWindow.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/FieldResources.h"
#include "game/mode/FilesAhead.h"
#include "game/mode/GameFlags.h"
#include "game/rules/SquareChecks.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics_core/2d/UIPad.h"
#include "graphics_core/resource/Texture.h"
#include "kernel/file/CFile.h"
#include "kernel/file/Settings.h"
#include "kernel/graphics/Graphics.h"
#include "shop/ShopMakers.h"
#include "shop/arms/ShopArms.h"
#include "shop/bank/ShopBank.h"
#include "shop/base/ShopScenePaths.h"
#include "shop/castle/ShopCastle.h"
#include "shop/castle/ShopChurch.h"
#include "shop/inn/ShopInn.h"
#include "shop/item/ShopItem.h"
#include "shop/magic/ShopMagic.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ShopBaseTestLocal {

using ShopTest::TestShop;
using TestSupport::BoardRecord;
using Step = TestShop::Step;
using Shop::ShopKind;

// The square the dispatch test puts the player on. It writes the cell's value there itself, so the
// outcome does not depend on what the map holds at this place.
constexpr int kColumn = 42, kRow = 63;

// Puts back what a test changes of the machine's settings.
struct SettingsGuard {
    // The initializers read the settings at construction, so a guard has to exist before a test
    // writes to one of them. The destructor then restores them even when a failed ASSERT leaves
    // the test body early.
    std::int32_t exchange = Kernel::Settings::ExchangeAB;
    bool glyphSwap = QX2D::UIPad::GetGlyphSwap();
    int language = CurrentLanguage;
    GameWork::Est::IllustEffect illust = GameWork::EstInstance().m_illustEffect;
    ~SettingsGuard() {
        Kernel::Settings::ExchangeAB = exchange;
        QX2D::UIPad::SetGlyphSwap(glyphSwap);
        CurrentLanguage = language;
        GameWork::EstInstance().m_illustEffect = illust;
    }
};

// ShopPath takes the shop folder and file name as arguments but reads the language and the
// illustration setting from globals, which is why the loop writes those before the call and why
// the guard is needed.
TEST(ShopBasePaths, ThePathRuleInsertsTheLanguageFolderAndTheHighDetailPrefix) {
    SettingsGuard guard;
    struct Case {
        int language;
        GameWork::Est::IllustEffect illust;
        bool hd, localized;
        std::string path;
    };
    // The first row has both additions, the folder "en/" and the prefix "H_". The later rows take
    // one away: classic illustrations drop the prefix, language 0 has no folder, a file without an
    // hd form keeps its plain name even under high illustrations, and a file that is not localized
    // stays out of the language folder.
    for (const Case& c : std::vector<Case>{
             {1, GameWork::Est::IllustHigh, true, true, "/Shop/ARMS/en/H_M_O_02B.spranm"},
             {1, GameWork::Est::IllustClassic, true, true, "/Shop/ARMS/en/M_O_02B.spranm"},
             {0, GameWork::Est::IllustHigh, true, true, "/Shop/ARMS/H_M_O_02B.spranm"},
             {4, GameWork::Est::IllustHigh, false, true, "/Shop/ARMS/ko/M_O_02B.spranm"},
             {1, GameWork::Est::IllustHigh, true, false, "/Shop/ARMS/H_M_O_02B.spranm"},
         }) {
        CurrentLanguage = c.language;
        GameWork::EstInstance().m_illustEffect = c.illust;
        EXPECT_EQ(std::string(Shop::ShopBehaviour::ShopPath("ARMS", "M_O_02B.spranm", c.hd, c.localized)),
                  c.path);
    }
    // WantedPath gets the high-detail prefix but no language folder: language 1, which adds "en/"
    // to a localized shop file, changes nothing here.
    CurrentLanguage = 1;
    GameWork::EstInstance().m_illustEffect = GameWork::Est::IllustHigh;
    EXPECT_EQ(std::string(Shop::ShopBehaviour::WantedPath("WANTED03_00.mpd")),
              "/Field/Wanted/H_WANTED03_00.mpd");
}

class ShopBaseTest : public ShopSceneTest {
protected:
    // As a fixture member it is built anew for each test before the body runs, so the tests below
    // can write the language, the illustrations and the button settings without restoring them by
    // hand.
    SettingsGuard guard;
};

// Replaces the shop maker by one that returns a scripted TestShop inside a real CoShop, then
// starts the square's own coroutine. What is checked afterwards is therefore the work of the
// dispatch and of CoShop, since the script deliberately leaves everything changed when it ends.
TEST_F(ShopBaseTest, AVisitThroughTheDispatchEndsFadedOutWithTheBoardAsItWasOnEntry) {
    EnterWith(BoardRecord().Human(4).Computer(1));
    // Known entry values, the opposite of what the script sets later. The comparison after the
    // visit can then only hold if the values were put back.
    Kernel::Settings::ExchangeAB = 0;
    QX2D::UIPad::SetGlyphSwap(false);
    std::vector<std::string> opened;
    // A weak pointer watches the shop without keeping it alive. A shared one would make the
    // lifetime check below fail by itself.
    std::weak_ptr<TestShop> visited;
    bool inMain = false;
    // The script changes what a duel changes, plays music, takes the hooks and ends.
    Game::Maker<Shop::Makers::CoPtr(ShopKind, int)>::Scope maker(
        Shop::Makers::shop, [&](ShopKind kind, int number) -> Shop::Makers::CoPtr {
            // Noted at the moment the maker is called, so the list shows how often a shop was
            // asked for as well as which one: "0 8" is kind 0, number 8.
            opened.push_back(std::to_string(int(kind)) + " " + std::to_string(number));
            auto shop = TestShop::Make(kind, {[&](TestShop& s, const QXFramework::Behaviour::Ptr& self) {
                                           // Read inside the step because it asks whether the shop
                                           // is attached to the main scene while the visit runs;
                                           // afterwards the shop is gone.
                                           inMain = s.GetMain() != nullptr;
                                           Kernel::Settings::ExchangeAB = 1;
                                           QX2D::UIPad::SetGlyphSwap(true);
                                           Game::SetSkipButtonMode(false);
                                           s.SetDrawHooks([](QXFramework::Behaviour::Ptr) {},
                                                          [](QXFramework::Behaviour::Ptr) {}, nullptr);
                                           QXFramework::PlayBGM(5, 0);
                                           // A leftover answer would be taken by the next question
                                           // on the board, so the end of the visit has to reset
                                           // this to 0.
                                           Game::CpuAnswerNo = 3;
                                       }},
                                       number);
            // The local shared pointer ends with this function. From here on the returned
            // coroutine keeps the shop alive, so the shop can go when the visit does.
            visited = shop;
            return Game::GameBehaviour::MakeCo<Shop::ShopBehaviour::CoShop>(shop);
        });
    GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
    // The map is read first and given a frame, because the cell set further down is written into
    // the loaded board cells.
    scene->ReadMap(0);
    GameHarness::Frame();
    player.p.map = 0;
    player.p.cx = kColumn;
    player.p.cy = kRow;
    GameWork::World().currentPlayer = 0;
    scene->SetMapPosition(kColumn, kRow);
    // The cell value the dispatch turns into a shop. With 68 the maker is expected to be called
    // once, for kind 0 with number 8.
    Game::LoadedBoardCells(scene->GetMain()).Set(kColumn, kRow, 68);
    // A value the dispatch is not expected to leave. Finding 1 at the end proves that the result
    // was written during this visit and is no remnant.
    Game::MasuResult = -7;
    scene->StartCo(Game::Makers::disMasu(&player.p, &player));
    // The visit has to be over before the state is compared, since the restoring belongs to its
    // end; an unfinished visit stops the test here.
    ASSERT_TRUE(RunVisit());
    EXPECT_EQ(opened, (std::vector<std::string>{"0 8"}));
    EXPECT_TRUE(inMain);
    EXPECT_EQ(Game::MasuResult, 1);
    EXPECT_EQ(QXFramework::SoundPlayerInstance().CurrentBGM(), -1) << "the music stops with the visit";
    EXPECT_EQ(QXFramework::Behaviour::DrawHook0.owner, nullptr);
    EXPECT_TRUE(QXFramework::Behaviour::DrawHook1.function) << "the board's field update is back in hook 1";
    EXPECT_TRUE(visited.expired()) << "the shop goes with its visit";
    EXPECT_EQ(Kernel::Settings::ExchangeAB, 0);
    EXPECT_FALSE(QX2D::UIPad::GetGlyphSwap());
    EXPECT_EQ(Game::GameFlags & Game::Flag::kSkipButtonMode, 0u);
    EXPECT_EQ(Game::CpuAnswerNo, 0) << "the panel choice does not answer the board's next question";
}

// Runs the wait as the script's first step and watches the talking state from outside, once a
// frame. The second step starts only when the wait is over, so it sees the state the wait leaves
// behind.
TEST_F(ShopBaseTest, TheMessageWaitLeavesItsAnswerAndTheTalkingState) {
    EnterWith(BoardRecord().Human(4));
    struct Case {
        int flags;
        std::uint32_t press;
        int answer;
    };
    // Only flag 0x40 asks a question: button 0x10 then leaves 0 and button 0x20 leaves 1. Flag
    // 0x01 ends without a button and flag 0x20 waits for one, and both leave -1, so "no question"
    // stays distinct from the first answer.
    for (const Case& c :
         std::vector<Case>{{0x01, 0, -1}, {0x20, 0x10, -1}, {0x40, 0x10, 0}, {0x40, 0x20, 1}}) {
        std::vector<std::pair<int, int>> talk;
        auto shop = TestShop::Make(ShopKind::Arms, {[&](TestShop& s, const QXFramework::Behaviour::Ptr&) {
                                                        // A value no case expects. An answer of -1 must
                                                        // therefore have been written by the wait itself.
                                                        s.answer = 99;
                                                        s.MsgWait(30, c.flags);
                                                    },
                                                    [&](TestShop& s, const QXFramework::Behaviour::Ptr&) {
                                                        // The loop below samples only while one step has
                                                        // run, so the state after the wait would be missed
                                                        // without this entry.
                                                        talk.emplace_back(s.npcTalkState, s.npcTalking);
                                                    }});
        // Set before the shop opens and released at the end of the case, so that one case's button
        // does not reach into the next.
        Press(c.press);
        Open(shop);
        // The scene keeps one coroutine of its own, so a size above 1 means that the visit is
        // still running. The limit of 400 frames turns a wait that does not end into a failed
        // comparison instead of a hanging test.
        for (int n = 0; n < 400 && scene->GetCoroutines().Size() > 1; ++n) {
            GameHarness::Frame();
            if (shop->StepsRun() == 1) talk.emplace_back(shop->npcTalkState, shop->npcTalking);
        }
        EXPECT_EQ(shop->answer, c.answer) << c.flags;
        // Idle while the window opens, talking while the text is written, silent during the key
        // wait, the question or the closing frame, idle again at the end.
        talk.erase(std::unique(talk.begin(), talk.end()), talk.end());
        EXPECT_EQ(talk, (std::vector<std::pair<int, int>>{{1, 0}, {3, 1}, {3, 0}, {1, 0}})) << c.flags;
        EXPECT_TRUE(Game::MessageWindowIsOpen()) << "the wait leaves the window open";
        Press(0);
    }
}

// Covers the step from the raw wait to the shopkeeper's message: the wait's answer becomes the
// shop's result, and the flags decide whether the window stays for a following text.
TEST_F(ShopBaseTest, TheShopkeepersMessageLeavesItsResultAndClosesTheWindowByItsMode) {
    EnterWith(BoardRecord().Human(4));
    struct Case {
        int flags;
        std::uint32_t press;
        int result;
        bool open;
    };
    // The window stays open when one of the two lowest flag bits is set, as in 0x43, 0x41, 0x23
    // and 0x03, and closes when neither is, as in 0x20 and 0x24. The result is 1 only for the
    // question answered with button 0x20; messages without a question leave 0, not the -1 of
    // MsgWait.
    for (const Case& c : std::vector<Case>{{0x43, 0x20, 1, true},
                                           {0x41, 0x10, 0, true},
                                           {0x20, 0x10, 0, false},
                                           {0x24, 0x10, 0, false},
                                           {0x23, 0x10, 0, true},
                                           {0x03, 0, 0, true}}) {
        std::vector<std::string> args;
        auto shop = TestShop::Make(ShopKind::Arms,
                                   {[&](TestShop& s, const QXFramework::Behaviour::Ptr& self) {
                                        // A value no case expects, so that a result of 0 is known
                                        // to come from the message.
                                        s.result = 99;
                                        // The strings are filled in before the call because the
                                        // message takes them as its arguments. The next step then
                                        // checks that they were used up; left over, they would
                                        // slip into the following text.
                                        s.msgStrings[0] = "Sword";
                                        s.msgStrings[1] = "120";
                                        s.ShowCoNpcMsg(self, 16, c.flags, 0);
                                    },
                                    [&](TestShop& s, const QXFramework::Behaviour::Ptr&) {
                                        EXPECT_TRUE(s.msgArgs.empty()) << "the arguments go with the text";
                                    }});
        Press(c.press);
        Open(shop);
        // The limit of 600 frames has to cover opening the window, writing the text and the key
        // wait. The result is read only after the second step has run.
        ASSERT_TRUE(RunVisit(600));
        EXPECT_EQ(shop->result, c.result) << c.flags;
        Press(0);
        // The next case's message finds the window as this one left it: open ones are cleared.
        EXPECT_EQ(Game::MessageWindowIsOpen(), c.open) << c.flags;
    }
}

// Measures the move from inside the script: one step notes the frame and starts it, the next notes
// the frame in which the script goes on. The difference is the time the move holds up the scene.
TEST_F(ShopBaseTest, TheShopkeeperStepsOnceAFrameToHisTargetThenRestsTwoFrames) {
    EnterWith(BoardRecord().Human(4));
    struct Case {
        int target, step;
        int frames;
        int end;
    };
    // From the call: a first waiting frame, 13 steps of -8, then 2 frames; a target off the grid
    // ends on it; a move to where he stands, or away from the target, only rests.
    for (const Case& c :
         std::vector<Case>{{-104, -8, 16, -104}, {-100, -8, 16, -100}, {0, 8, 3, 0}, {40, -8, 3, 0}}) {
        int started = 0, ended = 0;
        std::vector<int> xs;
        auto shop =
            TestShop::Make(ShopKind::Arms, {[&](TestShop& s, const QXFramework::Behaviour::Ptr& self) {
                                                // The shopkeeper is object 0 and his companion
                                                // object 11. Both start at x 0, so one expected end
                                                // value serves for both.
                                                s.CreateSpriteObjectAt(0, 0, 0, 0, 0, 0x51E);
                                                s.CreateSpriteObjectAt(11, 0, 1, 0, 10, 0x51E);
                                                // Taken in the same step as the call, directly
                                                // before it, so the difference contains the waiting
                                                // frame in front of the first move.
                                                started = frame;
                                                s.ShowCoNpcMove(self, 0, c.target, c.step);
                                            },
                                            [&](TestShop& s, const QXFramework::Behaviour::Ptr&) {
                                                ended = frame;
                                                EXPECT_EQ(ShopTest::XOf(s.GetObject(11)), c.end)
                                                    << "the companion moves along";
                                            }});
        Open(shop);
        for (int n = 0; n < 100 && scene->GetCoroutines().Size() > 1; ++n) {
            GameHarness::Frame();
            // Sampled only between the first and the second step, which is while the move holds
            // the script. The last sample is where he came to rest.
            if (shop->StepsRun() == 1) xs.push_back(ShopTest::XOf(shop->GetObject(0)));
        }
        EXPECT_EQ(ended - started, c.frames) << c.target;
        ASSERT_FALSE(xs.empty());
        EXPECT_EQ(xs.back(), c.end) << c.target;
    }
}

// SetNpcAnime chooses its entry from the shop kind, the global pose and the kind passed in. Each
// case builds a fresh shop and compares the sprite object before and after the call, so a replaced
// sprite can be told from one left alone.
TEST_F(ShopBaseTest, ThePosesPlayTheirTableEntries) {
    EnterWith(BoardRecord().Human(4));
    struct Case {
        ShopKind kind;
        int pose, kind_;
        int sequence; // -1: the sprite is left as it was
    };
    // Read a row as shop, pose, kind, sequence: the weapon shop in pose 1 plays sequence 6 for
    // kind 1 and 5 for kind 2. The rows with -1 have no entry to play, and there the old sprite
    // object has to survive the call.
    const std::vector<Case> cases{
        {ShopKind::Arms, 0, 0, 0},   {ShopKind::Arms, 0, 3, 3},   {ShopKind::Arms, 1, 1, 6},
        {ShopKind::Arms, 1, 2, 5},   {ShopKind::Arms, 3, 4, -1},  {ShopKind::Arms, 4, 2, 15},
        {ShopKind::Arms, 2, 1, -1},  {ShopKind::Magic, 1, 1, 13}, {ShopKind::Magic, 0, 0, 3},
        {ShopKind::Item, 5, 2, 12},  {ShopKind::Item, 3, 2, 10},  {ShopKind::Inn, 1, 1, 3},
        {ShopKind::Castle, 0, 2, 1}, {ShopKind::Church, 0, 1, 2}};
    for (const Case& c : cases) {
        auto shop = TestShop::Make(
            c.kind, {[&](TestShop& s, const QXFramework::Behaviour::Ptr& self) {
                ShopTest::BorrowArmsSprites(s, {{0, 0}, {1, 0}});
                // Placed at x 30 rather than 0, so a replacement that inherits the place differs
                // from one made at the origin.
                s.CreateSpriteObjectAt(0, 0, 14, 30, 40, 0x51E);
                s.CreateSpriteObjectAt(11, 0, 1, 0, 0, 0x51E);
                const auto before = s.GetObject(0);
                // The pose is a global read during the call, so it has to be set before
                // SetNpcAnime, not before the shop is made.
                Shop::ShopNpcPose = c.pose;
                s.SetNpcAnime(self, c.kind_);
                const auto after = s.GetObject(0);
                // Compares the object pointers, not just the sequence: without an entry the call
                // must leave the very same object in place, with its animation running on.
                if (c.sequence < 0) {
                    EXPECT_EQ(after, before) << int(c.kind) << " pose " << c.pose << " kind " << c.kind_;
                } else {
                    EXPECT_NE(after, before);
                    EXPECT_EQ(ShopTest::SequenceOf(after), c.sequence)
                        << int(c.kind) << " pose " << c.pose << " kind " << c.kind_;
                    EXPECT_EQ(ShopTest::XOf(after), 30) << "the new sprite takes the old one's place";
                }
                if (c.kind == ShopKind::Arms && c.kind_ == 3) {
                    EXPECT_EQ(s.GetObject(11)->GetVisible(), 0) << "the second idle hides the companion";
                }
                if (c.kind == ShopKind::Magic) {
                    // The script may ask for the same pose again while it plays. Keeping the same
                    // object is what lets the animation continue instead of jumping back to its
                    // first frame.
                    s.SetNpcAnime(self, c.kind_);
                    EXPECT_EQ(s.GetObject(0), after) << "a repeat of the same entry does not restart it";
                }
            }});
        Open(shop);
        ASSERT_TRUE(RunVisit(50));
    }
    // The pose is global and SettingsGuard does not cover it, so it is returned to 0 for the tests
    // that follow.
    Shop::ShopNpcPose = 0;
}

// Walks through 3 languages, 2 illustration settings and 3 player types, 18 shops in all, because
// each of these can lead to other files, and a sequence absent from just one of them would show
// only in that combination.
TEST_F(ShopBaseTest, TheWeaponShopsFilesHoldEverySequenceItsScenesPlay) {
    EnterWith(BoardRecord().Human(4));
    for (int language : {0, 1, 4})
        for (GameWork::Est::IllustEffect illust : {GameWork::Est::IllustClassic, GameWork::Est::IllustHigh}) {
            CurrentLanguage = language;
            GameWork::EstInstance().m_illustEffect = illust;
            for (int type : {0, 6, 7}) {
                // Written before Make, as are the language and the illustrations: the shop has its
                // sprite sets and pictures as soon as it is made, so a later change would not
                // reach them.
                GameWork::GetPlayerParam(0).p.type = static_cast<unsigned>(type);
                auto shop = TestShop::Make(ShopKind::Arms, {});
                const auto& sets = shop->GetSpriteAnimes();
                // The table below has five rows and is used to index the sets, so the count is
                // asserted before the loop.
                ASSERT_EQ(sets.size(), 5u);
                ASSERT_EQ(shop->GetBGs().size(), 5u);
                // Starts at 2 because the first two places are not filled from the shop's files.
                for (std::size_t i = 2; i < 5; ++i)
                    EXPECT_NE(shop->GetBGs()[i], nullptr) << "BG " << i << " language " << language;
                // The row number is the sprite set, the numbers in it the sequences that set must
                // hold. Gaps are intended: set 0 is not asked for 12 or 13.
                const std::vector<std::vector<std::uint32_t>> wanted{
                    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15},
                    {0, 8, 9},
                    {1, 2, 3, 4, 5, 6, 7},
                    {1, 2, 3, 4, 5, 6, 7},
                    {3, 4, 5, 6, 7, 8, 9, 10}};
                for (std::size_t set = 0; set < wanted.size(); ++set) {
                    // An ASSERT, since the next line dereferences the set.
                    ASSERT_NE(sets[set], nullptr) << "set " << set << " language " << language;
                    for (std::uint32_t sequence : wanted[set])
                        EXPECT_TRUE(sets[set]->HasSequence(sequence))
                            << "set " << set << " sequence " << sequence;
                }
            }
        }
}

// The bank and the item shop read one file name from the folder "NEW", the bank in its language's
// folder and its illustration setting, the item shop always the plain file, which is the bank's too
// in Japanese with the classic pictures: in every language and setting the bank's sequence shows its
// plaque and the item shop's its red new-treasure mark.
TEST_F(ShopBaseTest, TheBankShowsItsPlaqueAndTheItemShopItsNewMarkFromTheSharedFile) {
    EnterWith(BoardRecord().Human(4));
    // The mark's red texels in the pictures a sequence shows.
    const auto redTexels = [](const QX2D::SpriteAnime& anime, std::uint32_t sequence) {
        const Kernel::TextureHandle* texture = anime.texture ? anime.texture->texture : nullptr;
        // The count below reads 4 bytes a texel. A missing texture or another texel size gives -1,
        // which the caller can tell from 0, a readable picture without red.
        if (!texture || texture->sizeCode / 2 != 4) return -1;
        const std::vector<std::uint8_t> pixels =
            Kernel::Graphics::ReadPixels(const_cast<Kernel::TextureHandle*>(texture));
        int red = 0;
        for (const QX2D::SpriteAnime::Sequence& frame : anime.FindSequence(sequence)) {
            // A frame may name a group beyond the list; it shows nothing here and is passed over.
            if (frame.group >= anime.groups.size()) continue;
            for (const std::uint32_t sprite : anime.groups[frame.group]) {
                const QX2D::SpriteAnime::Parts& part = anime.parts.at(anime.sprites.at(sprite).part);
                // The part's edges are fractions of the texture and become texel positions, with
                // the right and bottom edge excluded. On a texture 256 wide, 0.25 to 0.5 covers
                // texels 64 to 127.
                const auto x0 = std::uint32_t(part.uLeft * float(texture->width)),
                           x1 = std::uint32_t(part.uRight * float(texture->width)),
                           y0 = std::uint32_t(part.vTop * float(texture->height)),
                           y1 = std::uint32_t(part.vBottom * float(texture->height));
                for (std::uint32_t y = y0; y < y1 && y < texture->height; ++y)
                    for (std::uint32_t x = x0; x < x1 && x < texture->width; ++x) {
                        const std::uint8_t* c = &pixels[(std::size_t(y) * texture->width + x) * 4];
                        // Adds 1 when red is strong, green and blue are weak and the texel is more
                        // than half opaque. For example 220, 60, 40, 255 counts, while 220, 150,
                        // 40, 255 fails on green.
                        red += c[0] > 200 && c[1] < 110 && c[2] < 110 && c[3] > 128;
                    }
            }
        }
        return red;
    };
    for (const int language : {0, 1})
        for (const GameWork::Est::IllustEffect illust :
             {GameWork::Est::IllustClassic, GameWork::Est::IllustHigh}) {
            CurrentLanguage = language;
            GameWork::EstInstance().m_illustEffect = illust;
            // Built inside the loops because both shops choose their files when they are created,
            // from the language and illustrations just set.
            const struct {
                const char* shop;
                std::shared_ptr<QXFramework::Behaviour> made;
                std::uint32_t sequence;
                bool mark;
            } cases[] = {{"bank", Shop::ShopBank::Create(0), 0, false},
                         {"item shop", Shop::ShopItem::Create(0), 1, true}};
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(c.shop) + " language " + std::to_string(language) +
                             " illustrations " + std::to_string(int(illust)));
                const auto& sets = c.made->GetSpriteAnimes();
                // The shared file is sprite set 5 in both shops, hence more than five sets are
                // needed before it is indexed.
                ASSERT_GT(sets.size(), 5u);
                ASSERT_NE(sets[5], nullptr);
                ASSERT_TRUE(sets[5]->HasSequence(c.sequence));
                // The limits differ on purpose: the plaque may hold no red texel at all, while the
                // mark must have more than 40, so that a few stray red texels do not pass for it.
                const int red = redTexels(*sets[5], c.sequence);
                ASSERT_GE(red, 0) << "the picture cannot be read";
                if (c.mark)
                    EXPECT_GT(red, 40);
                else
                    EXPECT_EQ(red, 0);
            }
        }
}

} // namespace ShopBaseTestLocal

namespace ShopBaseTestLocal {

// Every shop opens with the pixels its scene files hold; with aheadOnly, each of its files is also
// one the start-up loader read ahead.
void ExpectShopsShowTheirFiles(bool aheadOnly) {
    // Compares contents instead of texture pointers, because the shop and the check load the file
    // separately. A missing texture gives an empty list, so the helper can be called without a
    // test for null.
    const auto pixels = [](const QX2D::Texture* texture) {
        return texture ? Kernel::Graphics::ReadPixels(texture->texture) : std::vector<std::uint8_t>{};
    };
    for (ShopKind kind : {ShopKind::Arms, ShopKind::Item, ShopKind::Magic, ShopKind::Inn, ShopKind::Church,
                          ShopKind::Bank, ShopKind::Castle}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // The same table names the folder and files of the shop kind, so the paths are derived
        // here the way the shop's are, including the current language and illustrations.
        const Shop::ShopTable& table = Shop::GetShopTable(kind);
        auto shop = TestShop::Make(kind, {});
        const std::string picture(Shop::ShopBehaviour::ShopPath(table.folder, table.picture.name,
                                                                table.picture.hd, table.picture.localized));
        // ASSERT leaves only this helper, not the test that called it; the remaining shop kinds
        // are then not looked at.
        if (aheadOnly) {
            ASSERT_NE(Game::FilesAhead::Find(picture), nullptr) << picture;
        }
        const auto bg = QX2D::BG::Create(picture, false, 0);
        // The shop's picture is its BG 2 (after the two the shop behaviour keeps free).
        ASSERT_TRUE(bg && shop->GetBGs().at(2));
        EXPECT_EQ(pixels(shop->GetBGs()[2]->GetTexture().get()), pixels(bg->GetTexture().get()));
        // Entry i of the table's keeper sets belongs to sprite set i of the shop, so the same
        // index serves both lists.
        for (int i = 0; i < table.keeperSetCount; ++i) {
            const Shop::ShopFile& file = table.keeperSets[std::size_t(i)];
            const std::string path(
                Shop::ShopBehaviour::ShopPath(table.folder, file.name, file.hd, file.localized));
            if (aheadOnly) {
                ASSERT_NE(Game::FilesAhead::Find(path), nullptr) << path;
            }
            const auto anime = QX2D::SpriteAnime::Create(path);
            ASSERT_TRUE(anime && shop->GetSpriteAnimes().at(std::size_t(i))) << path;
            EXPECT_EQ(pixels(shop->GetSpriteAnimes()[std::size_t(i)]->texture.get()),
                      pixels(anime->texture.get()))
                << path;
        }
    }
}

// Every shop opens from its scene files as the start-up loader read them ahead, with the pixels the
// files hold; a file the data folder no longer shows is not taken from what was read ahead.
TEST_F(ShopBaseTest, ShopsOpenFromTheFilesReadAheadWithTheirOwnPictures) {
    EnterWith(BoardRecord().Human(4));
    ExpectShopsShowTheirFiles(true);
    const std::string hidden(Shop::ShopBehaviour::ShopPath("CHURCH", "M_B_05.mpd", true, false));
    // Shows that the file had been read ahead. Without this, the null result below could simply
    // mean that it was never there.
    ASSERT_NE(Game::FilesAhead::Find(hidden), nullptr);
    // While this object lives, the data folder is seen without the file. The bytes read ahead are
    // still from before, so Find has to notice the absence itself.
    ShopTest::DataWithout data({hidden});
    EXPECT_EQ(Game::FilesAhead::Find(hidden), nullptr);
}

// The read-ahead keeps at most its budget of bytes, and the placeholder scenes' files all fit. Read
// within a smaller budget it keeps the files listed last and leaves the others (and a file heavier
// than the whole budget), reading no file before the first that did not fit: a shop whose files were
// left reads them as they are and opens as before.
TEST_F(ShopBaseTest, FilesTheReadAheadCouldNotKeepAreReadAgainWhenTheirShopOpens) {
    EnterWith(BoardRecord().Human(4));
    std::vector<std::string> paths = Shop::ShopScenePaths();
    // Remembered before the god scenes and union results are appended, so that the shop files can
    // be cut out of the front of the list again further down.
    const std::size_t shopPaths = paths.size();
    for (std::vector<std::string> more : {Event::GodScenePaths(), Event::UnionResultPaths()})
        paths.insert(paths.end(), more.begin(), more.end());
    // A set, because a path may appear in more than one list while the read-ahead holds it once.
    // Paths without a file are left out, as there is nothing to keep for them.
    std::set<std::string> present;
    for (const std::string& path : paths)
        if (Kernel::g_File->Exists(path)) present.insert(path);
    EXPECT_EQ(Game::FilesAhead::Size(), present.size()) << "every file the start-up loader read was kept";
    EXPECT_LE(Game::FilesAhead::Bytes(), Game::FilesAhead::kBudget);
    // The start-up loader's read-ahead again, for the tests after this one.
    struct ReadAheadAgain {
        // Runs in a destructor so that it also happens when an ASSERT ends the test early. The
        // reads below replace what the start-up had kept, and other tests rely on it.
        ~ReadAheadAgain() { Game::FieldSteps::readFilesAhead(); }
    } restore;

    // The last two shop files fit the budget; the ones before them go.
    const std::vector<std::string> shops(paths.begin(),
                                         paths.begin() + static_cast<std::ptrdiff_t>(shopPaths));
    // Guarantees that the first file is not one of the last two, and that a third from the end
    // exists for the check of repeated paths.
    ASSERT_GE(shops.size(), 3u);
    const Battle::FileImage first = Battle::FileImage::Read(shops.front());
    // Exactly the weight of the last two files, so that both fit with no byte to spare and the
    // third from the end cannot.
    const std::size_t lastTwo =
        Battle::FileImage::Read(shops.end()[-1]).Bytes() + Battle::FileImage::Read(shops.end()[-2]).Bytes();
    // The disk lookups of reading one file ahead.
    std::uint64_t before = Kernel::g_File->Lookups();
    // A single read measures what one file costs in lookups, so the check below needs no fixed
    // number.
    Game::FilesAhead::Read({shops.back()}, lastTwo);
    const std::uint64_t perFile = Kernel::g_File->Lookups() - before;
    ASSERT_GT(perFile, 0u);
    before = Kernel::g_File->Lookups();
    // Works from the end of the list: the last two files fill the budget, the third is read, does
    // not fit and ends the run. That makes three files' worth of lookups however long the list is.
    Game::FilesAhead::Read(shops, lastTwo);
    EXPECT_EQ(Kernel::g_File->Lookups() - before, 3 * perFile)
        << "the two files kept and the one that did not fit are read, none of the " << shops.size() - 3
        << " before them";
    EXPECT_EQ(Game::FilesAhead::Size(), 2u);
    EXPECT_NE(Game::FilesAhead::Find(shops.end()[-1]), nullptr);
    EXPECT_NE(Game::FilesAhead::Find(shops.end()[-2]), nullptr);
    EXPECT_EQ(Game::FilesAhead::Find(shops.front()), nullptr);
    // The first file was not kept, so this has to go to the disk. Its bytes are compared with the
    // image read at the beginning.
    const QX2D::ResourceBytes again = Game::FilesAhead::ReadOrAhead(shops.front());
    ASSERT_TRUE(again && first);
    EXPECT_TRUE(std::equal(again.data, again.data + again.size, first.bytes.data,
                           first.bytes.data + first.bytes.size))
        << "read again from its file";
    // Passes false because most files are no longer held; only the pixels are compared, which must
    // be the same from either source.
    ExpectShopsShowTheirFiles(false);

    // A path listed twice counts once, where it is listed last: the three files fit.
    const std::string &a = shops.end()[-1], &b = shops.end()[-2], &c = shops.end()[-3];
    // From the end this reads a, then b, skips the earlier a and comes to c. The budget is the sum
    // of the three, so if a were counted twice there would be no room left for c.
    Game::FilesAhead::Read({c, a, b, a}, lastTwo + Battle::FileImage::Read(c).Bytes());
    EXPECT_EQ(Game::FilesAhead::Size(), 3u);
    EXPECT_NE(Game::FilesAhead::Find(c), nullptr);

    // One byte short of the file's own weight. Size 0 also shows that a new read drops what the
    // previous one had kept, here three files.
    Game::FilesAhead::Read({shops.front()}, first.Bytes() - 1);
    EXPECT_EQ(Game::FilesAhead::Size(), 0u) << "heavier than the whole budget";
    EXPECT_EQ(Game::FilesAhead::Bytes(), 0u);
    // Nor does it stop the read: a lighter file listed before it is kept.
    const std::string& last = shops.back();
    const std::size_t lastBytes = Battle::FileImage::Read(last).Bytes();
    // With equal weights neither file would fit a budget one byte below the heavier one, so the
    // check needs two different sizes.
    ASSERT_NE(lastBytes, first.Bytes());
    // Sorts the two by weight, whichever way the data files turn out. The pair holds copies of the
    // paths and lives as long as the references bound to it.
    const auto& [light, heavy] =
        lastBytes < first.Bytes() ? std::pair(last, shops.front()) : std::pair(shops.front(), last);
    // With weights of 300 and 500 the budget is 499: the heavy file, listed last and so met first,
    // exceeds it alone and is passed over, and the light one still fits. This differs from a file
    // that merely exceeds what is left, which ends the read.
    Game::FilesAhead::Read({light, heavy}, std::max(lastBytes, first.Bytes()) - 1);
    EXPECT_EQ(Game::FilesAhead::Size(), 1u);
    EXPECT_NE(Game::FilesAhead::Find(light), nullptr);
}

TEST_F(ShopBaseTest, AMissingSceneFileIsReportedWithItsPathAndTheVisitStillEnds) {
    EnterWith(BoardRecord().Human(4));
    // These two settings decide the names the church asks for. The hidden paths below carry the
    // "en" folder and the "H_" prefix and would not match under others.
    CurrentLanguage = 1;
    GameWork::EstInstance().m_illustEffect = GameWork::Est::IllustHigh;
    // Has to be in place before the shop is made, and stays until the visit has ended.
    ShopTest::DataWithout data({"/Shop/CHURCH/H_M_B_05.mpd", "/Shop/CHURCH/en/H_M_O_05B.spranm"});
    ::testing::internal::CaptureStderr();
    // Making the shop is what loads the files, so only this call lies between the start and end of
    // the capture. The script itself runs later and uses the missing picture and sprite set, to
    // show that the visit gets through without them.
    auto shop = TestShop::Make(ShopKind::Church, {[](TestShop& s, const QXFramework::Behaviour::Ptr& self) {
                                   s.CreateBGObjectAt(2, 2, 0, 0, 0);
                                   s.PlaceNpc();
                                   s.ShowCoNpcMsg(self, 30, 0x20);
                               }});
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("/Shop/CHURCH/H_M_B_05.mpd"), std::string::npos) << report;
    EXPECT_NE(report.find("/Shop/CHURCH/en/H_M_O_05B.spranm"), std::string::npos) << report;
    // The message's flag 0x20 waits for a button; without this press the visit would not reach its
    // end within the 600 frames.
    Press(0x10);
    Open(shop);
    EXPECT_TRUE(RunVisit(600));
}

} // namespace ShopBaseTestLocal

namespace ShopBaseTestLocal {

// The three-argument SetNpcAnime names the clerk, the two-argument form leaves the choice to the
// pose. The checks run inside the script step, where the objects exist, and go on from one pose to
// the next with the same objects.
TEST_F(ShopBaseTest, TheBanksTwoClerksAndTheItemShopsCompanionFollowThePose) {
    EnterWith(BoardRecord().Human(4));
    auto bank = TestShop::Make(ShopKind::Bank, {[](TestShop& s, const QXFramework::Behaviour::Ptr& self) {
                                   ShopTest::BorrowArmsSprites(s, {{0, 0}, {1, 1}});
                                   s.CreateSpriteObjectAt(0, 0, 0, -20, 5, 0x51E);
                                   // Pose 5: the first clerk's row 2, the second clerk's row 1; he appears at
                                   // his place.
                                   Shop::ShopNpcPose = 5;
                                   s.SetNpcAnime(self, 0, 2);
                                   EXPECT_EQ(ShopTest::SequenceOf(s.GetObject(0)), 7);
                                   // Object 1 has not been made by the script, so this call must
                                   // create it. That is why the pointer is asserted before its
                                   // sequence and its place, x 160, are read.
                                   s.SetNpcAnime(self, 1, 2);
                                   ASSERT_NE(s.GetObject(1), nullptr);
                                   EXPECT_EQ(ShopTest::SequenceOf(s.GetObject(1)), 15);
                                   EXPECT_EQ(ShopTest::XOf(s.GetObject(1)), 160);
                                   // Pose 6: rows 3 and 2; the second clerk's entry names his second sprite
                                   // set.
                                   Shop::ShopNpcPose = 6;
                                   s.SetNpcAnime(self, 0, 0);
                                   EXPECT_EQ(ShopTest::SequenceOf(s.GetObject(0)), 9);
                                   // Moves him by 8 before the next pose, from 160 to 168. A pose
                                   // change that put him back at his starting place would show 160
                                   // below.
                                   s.MoveObject(1, 8, 0, 0, 0, 0);
                                   s.SetNpcAnime(self, 1, 0);
                                   EXPECT_EQ(ShopTest::SequenceOf(s.GetObject(1)), 8);
                                   EXPECT_EQ(ShopTest::XOf(s.GetObject(1)), 168) << "where he stood";
                                   // The talking call of the bank goes to the clerk of the pose.
                                   s.SetNpcAnime(self, 2);
                                   EXPECT_EQ(ShopTest::SequenceOf(s.GetObject(1)), 8)
                                       << "pose 6 has no talk for the second clerk";
                               }});
    Open(bank);
    ASSERT_TRUE(RunVisit(50));
    auto item = TestShop::Make(ShopKind::Item, {[](TestShop& s, const QXFramework::Behaviour::Ptr& self) {
                                   ShopTest::BorrowArmsSprites(s, {{0, 0}, {1, 0}});
                                   s.CreateSpriteObjectAt(0, 0, 0, 12, 3, 0x51E);
                                   s.CreateSpriteObjectAt(11, 0, 1, 0, 0, 0x51E);
                                   // Hidden at x 0 to begin with, while the shopkeeper stands at x
                                   // 12. After pose 3 the companion is expected at 12, the
                                   // shopkeeper's place and not his own.
                                   s.GetObject(11)->SetVisible(0);
                                   Shop::ShopNpcPose = 3;
                                   s.SetNpcAnime(self, 0);
                                   EXPECT_EQ(ShopTest::SequenceOf(s.GetObject(11)), 9)
                                       << "pose 3 brings the companion";
                                   EXPECT_EQ(ShopTest::XOf(s.GetObject(11)), 12);
                                   Shop::ShopNpcPose = 1;
                                   s.SetNpcAnime(self, 0);
                                   EXPECT_EQ(s.GetObject(11)->GetVisible(), 0) << "any other pose hides him";
                               }});
    Open(item);
    ASSERT_TRUE(RunVisit(50));
    Shop::ShopNpcPose = 0;
}

// Calls the real maker, without a replacement, and looks into the coroutine it returns. Numbers 0
// to 8 must carry a weapon shop with that number; 9 must still give a coroutine, but one without a
// shop.
TEST_F(ShopBaseTest, EachWeaponShopSquareOpensTheWeaponShopOfItsNumber) {
    EnterWith(BoardRecord().Human(4));
    for (int number = 0; number <= 9; ++number) {
        auto co = std::dynamic_pointer_cast<Shop::ShopBehaviour::CoShop>(
            Shop::Makers::shop(ShopKind::Arms, number));
        ASSERT_NE(co, nullptr) << number;
        // The cast of a null shop gives null as well, so number 9 can be handled by the same line.
        const auto* arms = dynamic_cast<const Shop::ShopArms*>(co->GetShop().get());
        if (number == 9) {
            EXPECT_EQ(arms, nullptr) << "no stock row: no shop, the visit ends at once";
            continue;
        }
        ASSERT_NE(arms, nullptr) << number;
        EXPECT_EQ(arms->shopNo, number);
    }
    // Shop 9's visit ends in its first step without touching the board.
    scene->GetCoroutines().Start(Shop::Makers::shop(ShopKind::Arms, 9));
    ASSERT_TRUE(RunVisit(10));
    // An item shop square opens the item shop of its number.
    const auto item =
        std::dynamic_pointer_cast<Shop::ShopBehaviour::CoShop>(Shop::Makers::shop(ShopKind::Item, 2));
    ASSERT_NE(item, nullptr);
    const auto* itemShop = dynamic_cast<const Shop::ShopItem*>(item->GetShop().get());
    ASSERT_NE(itemShop, nullptr);
    EXPECT_EQ(itemShop->shopNo, 2);
}

} // namespace ShopBaseTestLocal

namespace ShopBaseTestLocal {

// Under the high illustrations every shop puts its frame picture (BG 3) at the screen's corner;
// under the classic ones it stays where it was made, 24 below the corner.
TEST_F(ShopBaseTest, EveryShopPutsItsFrameAtTheCornerUnderTheHighIllustrations) {
    using Maker = std::function<std::shared_ptr<Shop::ShopBehaviour>()>;
    // Functions rather than finished shops, so that each shop is made anew inside the loops, after
    // the board is entered and the illustrations are set.
    const std::vector<std::pair<const char*, Maker>> shops{
        {"weapon shop", [] { return Shop::ShopArms::Create(0); }},
        {"item shop", [] { return Shop::ShopItem::Create(0); }},
        {"magic shop", [] { return Shop::ShopMagic::Create(0); }},
        {"inn", [] { return Shop::ShopInn::Create(0); }},
        {"church", [] { return Shop::ShopChurch::Create(0); }},
        {"castle", [] { return Shop::ShopCastle::Create(); }},
        {"bank", [] { return Shop::ShopBank::Create(0); }},
    };
    const GameWork::Est::IllustEffect kept = GameWork::EstInstance().m_illustEffect;
    for (const auto& [name, make] : shops)
        for (const GameWork::Est::IllustEffect illust :
             {GameWork::Est::IllustHigh, GameWork::Est::IllustClassic}) {
            SCOPED_TRACE(std::string(name) + (illust == GameWork::Est::IllustHigh ? ", high" : ", classic"));
            // Entered and left once for every combination, so that no shop finds objects or
            // coroutines of the one before.
            EnterWith(BoardRecord().Human(4).Computer(1));
            GameWork::EstInstance().m_illustEffect = illust;
            const auto shop = make();
            ASSERT_NE(shop, nullptr);
            Open(shop);
            // Hides the frame counter of the same name that the move test reads; here it is the
            // picture found.
            const QXFramework::Position* frame = nullptr;
            // The picture is made by the shop's own script after a number of frames that differs
            // from shop to shop, so the loop looks after each frame and stops at the first in
            // which BG object 3 exists. The cast gives null until then.
            for (int n = 0; n < 120 && !frame; ++n) {
                GameHarness::Frame();
                frame = dynamic_cast<const QXFramework::Position*>(shop->GetBGObject(3).get());
            }
            ASSERT_NE(frame, nullptr) << "the frame picture was made";
            EXPECT_EQ(frame->GetX(), 0);
            EXPECT_EQ(frame->GetY(), illust == GameWork::Est::IllustHigh ? 0 : 24);
            // The visit is still running at this point, as only its beginning matters; leaving the
            // board ends it before the next one is entered.
            LeaveBoard();
        }
    GameWork::EstInstance().m_illustEffect = kept;
}

} // namespace ShopBaseTestLocal
