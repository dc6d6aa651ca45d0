/*
 * Checks the displayed objects by drawing them through Main and reading back pixels: sprites,
 * backgrounds, textures, lines and shapes, pad and mark glyphs, the HP meter, and sprites placed
 * in 3D. Most tests share a fixture that joins one Main to one idle behaviour holding a small
 * generated sprite set. Objects are created through the behaviour, and a pass then clears the
 * screen, draws Main and returns the picture. Drawing also steps the animation, so the number and
 * order of passes is part of what each test expects. The scene tests at the end build their own
 * Main inside a DrawLayerScope, so that a 3D scene layer is in place.
 */
#include "graphics_core/TwoDFixture.h"

#include "framework/FrameworkFakes.h"
#include "framework/display/BGObject.h"
#include "framework/display/MarkObject.h"
#include "framework/display/S2DObject.h"
#include "framework/display/TexObject.h"
#include "framework/display/UIPadObject.h"
#include "framework/object/FieldMapBase.h"
#include "framework/object/FlashObject.h"
#include "framework/script/Main.h"
#include "graphics/3d/Camera.h"
#include "graphics/3d/SPR3DObject.h"
#include "graphics/3d/SceneDrawLayer.h"
#include "graphics/scene/GraphicsScriptHost.h"
#include "graphics_core/2d/HpMeter.h"
#include "graphics_core/2d/Mark.h"
#include "graphics_core/2d/UIPad.h"
#include "graphics_core/draw/DrawSuspend.h"
#include "kernel/file/Settings.h"
#include "kernel/graphics/CGraphics.h"

namespace DisplayObjectsTestLocal {

using namespace TwoD;
using DataGen::AnimeSprite;
using DataGen::SpriteAnimeFile;
using QXFramework::Behaviour;
using QXFramework::S2DObject;

// Colours are 32-bit words with alpha in the top byte, then blue, green and red, so 0xFF0000FF is
// opaque red and this is opaque black. Passes clear to it, so reading it back means that nothing
// was drawn there.
constexpr std::uint32_t kBlack = 0xFF000000u;

// Frame k of every sequence shows part k, a 16 x 16 block of PartColour(8, k); sequence 0 has two
// frames of one step each, sequence 1 the same three times as long.
std::shared_ptr<QX2D::SpriteAnime> Anime() {
    // The four blocks lie side by side: x / 16 picks the block, so pixel columns 0-15 belong to
    // part 0 and 48-63 to part 3.
    std::vector<std::uint32_t> pixels(64 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x)
            pixels[static_cast<std::size_t>(y * 64 + x)] = PartColour(8, x / 16);
    SpriteAnimeFile f;
    f.image = RawImage(64, 16, pixels);
    // Each part gives its rectangle in pixels and then the same rectangle in texture coordinates.
    // Part 1 starts at pixel 16 and spans u 0.25 to 0.5.
    for (int k = 0; k < 4; ++k)
        f.parts.push_back({16.0f * k, 0, 16, 16, k / 4.0f, 0, (k + 1) / 4.0f, 1});
    for (std::uint32_t k = 0; k < 4; ++k) {
        f.sprites.push_back(AnimeSprite{k});
        f.groups.push_back({k});
    }
    f.frames = {{0, 1, 0}, {1, 1, 0}, {2, 3, 1}, {3, 3, 1}};
    const Bytes bytes = f.Write();
    return QX2D::SpriteAnime::CreateFromFile(bytes.data(), bytes.size(), "objects.spranm");
}

// Sprite script (x, y) shows at ((x + 160) * 3 + 160, (y + 120) * 3).
int SpriteScreenX(int x) {
    // Script x 0 gives 160 * 3 + 160 = 640, the middle of the 1280-pixel screen. One script unit
    // is three screen pixels, while the sprite itself keeps its 16-pixel size.
    return (x + 160) * 3 + 160;
}
int SpriteScreenY(int y) {
    // Script y 0 gives 120 * 3 = 360, the middle of the 720 rows.
    return (y + 120) * 3;
}

// A field map that only remembers its position and has no display objects, which is enough to test
// how sprites follow the map.
class Map : public QXFramework::FieldMapBase {
public:
    int GetX() const override { return x; }
    int GetY() const override { return y; }
    void SetPosition(int nx, int ny) override { x = nx, y = ny; }
    void SetX(int nx) override { x = nx; }
    void SetY(int ny) override { y = ny; }
    const EntryList& GetDisplayObjects() const override { return entries; }
    int x = 0, y = 0;
    EntryList entries;
};

// One Main and one behaviour per test. The sprite set from Anime() is added first and so has index
// 0; a set added by a test itself comes after it, from index 1.
class DisplayObjectsTest : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        m_main = std::make_unique<QXFramework::Main>();
        m_behaviour = FwTest::MakeIdleBehaviour();
        m_behaviour->SetMain(m_main.get());
        m_main->AddBehaviourNow(m_behaviour);
        Behaviour::SpriteAnimeList list;
        list.push_back(Anime());
        ASSERT_TRUE(list.back());
        m_behaviour->AddSpriteAnimes(list);
    }
    void TearDown() override {
        // The objects are registered with Main as well as with the behaviour, so they are removed
        // while Main still exists.
        m_behaviour->RemoveAllObjects();
        m_main.reset();
    }
    // One draw pass on a cleared screen; returns the picture.
    std::vector<std::uint8_t> Pass() {
        // Without the clear, pixels of an earlier pass would remain and the checks for black could
        // not tell that a sprite has gone. Since Main::Draw also steps the players, each call
        // moves the animations on by one step.
        Kernel::Graphics::Clear(Kernel::Graphics::ClearColor, kBlack, 1.0f, 0);
        m_main->Draw();
        return Screen();
    }

    std::unique_ptr<QXFramework::Main> m_main;
    std::shared_ptr<FwTest::ScriptBehaviour> m_behaviour;
};

TEST_F(DisplayObjectsTest, PlayModesLoopHoldOrEndTheSprite) {
    // Flags: 0x10 loop, 0x400 hold the last frame, neither ends the object with its sequence.
    auto loop = m_behaviour->CreateSpriteObjectAt(0, 0, 0, -100, 0, 0x10 | 1);
    // The arguments are the id, the index of the sprite set, the sequence, the script position,
    // and flags whose low bits are the priority. The priority is not part of the attribute: 0x400
    // | 1 reads back as 0x400.
    auto hold = m_behaviour->CreateSpriteObjectAt(1, 0, 0, -50, 0, 0x400 | 1);
    auto end = m_behaviour->CreateSpriteObjectAt(2, 0, 0, 0, 0, 1);
    ASSERT_TRUE(loop && hold && end);
    EXPECT_EQ(loop->GetAttr(), 0x10u);
    EXPECT_EQ(hold->GetAttr(), 0x400u);
    EXPECT_EQ(end->GetAttr(), 0u);
    EXPECT_EQ(loop->GetTag(), 2);
    const auto colourAt = [&](const std::vector<std::uint8_t>& s, int x) {
        return At(s, SpriteScreenX(x) + 8, SpriteScreenY(0) + 8);
    };
    // Frame times 1, 1: the first frame shows for two passes, the second for one.
    const std::vector<std::array<std::uint32_t, 3>> expected = {
        {PartColour(8, 0), PartColour(8, 0), PartColour(8, 0)},
        {PartColour(8, 1), PartColour(8, 1), PartColour(8, 1)},
        {PartColour(8, 0), PartColour(8, 1), kBlack},
        {PartColour(8, 1), PartColour(8, 1), kBlack},
    };
    // The sequence has run out after pass 2. In pass 3 the looping sprite is back on part 0, the
    // holding one stays on part 1 and the third is gone, so its place is black.
    for (std::size_t pass = 0; pass < expected.size(); ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass + 1));
        const auto s = Pass();
        EXPECT_EQ(colourAt(s, -100), expected[pass][0]);
        EXPECT_EQ(colourAt(s, -50), expected[pass][1]);
        EXPECT_EQ(colourAt(s, 0), expected[pass][2]);
    }
    // Ending also takes the object out of the behaviour's table, so its id finds nothing, while
    // the holding sprite can still be found.
    EXPECT_FALSE(m_behaviour->GetObject(2));
    EXPECT_TRUE(m_behaviour->GetObject(1));
    EXPECT_EQ(hold->GetVisible(), 3);
    // Looping can be switched off: the sprite then ends with its sequence.
    loop->SetAttr(0x100);
    // SetAttr reaches the player too: dropping 0x10 clears its loop flag. Pass 4 left this sprite
    // on the last frame of its sequence, and the two passes below are enough for it to end.
    EXPECT_FALSE(loop->GetPlayer()->loop);
    EXPECT_FALSE(loop->GetSingleBlend());
    Pass();
    Pass();
    EXPECT_FALSE(m_behaviour->GetObject(0));
}

TEST_F(DisplayObjectsTest, PrioritiesOrderTheLayersBlinkAndCulling) {
    // Priority 2 is drawn first (further back); priority 1 covers it where they overlap.
    auto back = m_behaviour->CreateSpriteObjectAt(0, 0, 1, 0, 0, 0x10 | 2);
    // Two script units put this sprite 6 pixels to the right of the other one. Column 642
    // therefore shows only the back sprite, and column 648 lies in both, where the front one must
    // win.
    auto front = m_behaviour->CreateSpriteObjectAt(1, 0, 0, 2, 0, 0x10 | 1);
    auto blink = m_behaviour->CreateSpriteObjectAt(2, 0, 1, 50, 0, 0x10 | 1);
    // SetAttr replaces the whole attribute, so the loop flag has to be given again along with the
    // blink flag 0x800.
    blink->SetAttr(0x10 | 0x800);
    // Off the left edge of the screen: culled, but its player still steps.
    auto culled = m_behaviour->CreateSpriteObjectAt(3, 0, 1, -400, 0, 0x10 | 1);
    auto s = Pass();
    EXPECT_EQ(At(s, SpriteScreenX(0) + 2, SpriteScreenY(0) + 8), PartColour(8, 2));
    EXPECT_EQ(At(s, SpriteScreenX(2) + 2, SpriteScreenY(0) + 8), PartColour(8, 0));
    EXPECT_EQ(At(s, SpriteScreenX(50) + 8, SpriteScreenY(0) + 8), PartColour(8, 2)); // pass 0: even
    s = Pass();
    EXPECT_EQ(At(s, SpriteScreenX(50) + 8, SpriteScreenY(0) + 8), kBlack);
    EXPECT_EQ(blink->GetPlayer()->time, 3); // stepped on the drawn pass only
    // The first pass leaves a frame of length 3 at time 3 and each later step takes one off. The
    // culled sprite stepped twice and stands at 2; the blinking one stepped once and stands at 3.
    EXPECT_EQ(culled->GetPlayer()->time, 2);

    // Scale and negative scale cull by the absolute size; a large sprite near the edge still shows.
    culled->SetScale(-20, 1);
    Pass();
    // The third pass stepped it again, from 2 to 1, so the new scale has not stopped the player of
    // an off-screen sprite.
    EXPECT_EQ(culled->GetPlayer()->time, 1);
}

TEST_F(DisplayObjectsTest, PaletteBankAndShaderKindAreSetOnlyForTheDraw) {
    SpriteAnimeFile f;
    f.image = SolidImage(16, 16, 0xFF000001u);
    f.parts = {{0, 0, 16, 16, 0, 0, 1, 1}};
    f.sprites = {AnimeSprite{0}};
    f.groups = {{0}};
    f.frames = {{0, 1, 0}};
    // Two full palettes of a single colour each, unlike the fixture's sprite set, which has none.
    // Without them GetPaletteTexture below would throw.
    f.palettes = {std::vector<std::uint32_t>(256, 0xFF00FF00u), std::vector<std::uint32_t>(256, 0xFFFF0000u)};
    f.partsColor = {{0, 0}};
    const Bytes bytes = f.Write();
    Behaviour::SpriteAnimeList list;
    list.push_back(QX2D::SpriteAnime::CreateFromFile(bytes.data(), bytes.size(), "palette.spranm"));
    ASSERT_TRUE(list.back());
    m_behaviour->AddSpriteAnimes(list);
    auto anime = list.back();
    // A value other than zero shows that the draw puts the old row back and does not just reset
    // it. The sprite set is shared by the sprites that use it, so a bank left behind by one would
    // change the colours of the next.
    anime->paletteRowBase = 32;
    const std::int32_t group = anime->texture->GetShaderGroup();
    // Index 1 is the set added just above; index 0 is the fixture's own.
    auto sprite = m_behaviour->CreateSpriteObject(0, 1, 0, 0x10);
    sprite->SetPaletteBank(2);
    sprite->SetTextureOffset(1);
    sprite->SetShaderKind(1);
    Pass();
    // The bank, the offset and the shader kind belong to the sprite. After the pass the shared set
    // and its texture must hold the same values as before it.
    EXPECT_EQ(anime->paletteRowBase, 32);
    EXPECT_EQ(anime->paletteBase, 0);
    EXPECT_EQ(anime->texture->GetShaderGroup(), group);
    EXPECT_EQ(sprite->GetPaletteTexture(), anime->texture->palettes[0]);
}

TEST_F(DisplayObjectsTest, SpritesInThreeDimensionsScaleMoveAndEnd) {
    auto object = QXFramework::SPR3DObject::Create(m_behaviour->GetSpriteAnimes()[0]);
    object->SetScale(3, 3);
    object->sizeFactor = 0.5f;
    // A non-zero 3D priority applies the size factor; priority 0 with draw mode 0 does not.
    auto m = object->ComputeMatrix(0x40000);
    // The scale given is for x and y only, so m[2][2] holds the common factor alone and m[0][0]
    // holds it times 3: 0.2 * 3 = 0.6 here, and 1/3 * 3 = 1 for priority 0.
    EXPECT_NEAR(m.m[0][0], 0.6f, 1e-6);
    EXPECT_NEAR(m.m[2][2], 0.2f, 1e-6);
    m = object->ComputeMatrix(0);
    EXPECT_NEAR(m.m[0][0], 1.0f, 1e-6);
    EXPECT_NEAR(m.m[2][2], 1.0f / 3, 1e-6);

    auto parent = std::make_shared<Kernel::CMatrix>(Kernel::CMatrix::Identity());
    // Row 3 of the matrix holds the translation, so this parent moves its child by 100 along x.
    parent->m[3][0] = 100;
    object->AssignSharedOrDefault(parent);
    object->velocity = {1, 2, 0, 1};
    // Sequence 0 in play mode 2. It has two frames of one step each, so the three passes below
    // outlast it.
    object->Start(0, 2, true);
    EXPECT_EQ(object->GetAttr(), 0u); // not attached
    m_main->AddObject3D(object, -1, 0x40000);
    EXPECT_EQ(object->GetAttr(), 0u);
    Pass();
    // The parent's 100 plus one step of velocity (1, 2, 0) gives (101, 2, 0): a pass moves the
    // object once, and the world position includes the parent.
    EXPECT_EQ(object->GetWorldPosition(), (std::array<float, 3>{101, 2, 0}));
    Pass();
    Pass();
    EXPECT_TRUE(m_main->GetObjects3D().empty()); // play mode 2 ends with the sequence
    object->AssignSharedOrDefault(nullptr);
    // Assigning null does not leave the object without a parent: it falls back to what
    // IdentityMatrix() returns.
    EXPECT_EQ(object->parent, QXFramework::IdentityMatrix());
    // A sprite without a sprite set has no palette to give; the call throws and does not return
    // null.
    EXPECT_THROW(QXFramework::S2DObject(nullptr).GetPaletteTexture(), std::out_of_range);
}

// A one-cell background: 24 x 24 pixels, the left half red and the right half blue.
std::shared_ptr<QX2D::BG> OneCellBG() {
    std::vector<std::uint32_t> pixels(24 * 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            pixels[static_cast<std::size_t>(y * 24 + x)] = x < 12 ? 0xFF0000FFu : 0xFFFF0000u;
    DataGen::ChunkList inner;
    // The texture and its parts form a chunk list of their own, which is stored whole as the
    // TextureParts chunk of the outer file.
    inner.Add("Texture", RawImage(24, 24, pixels))
        .Add("Parts", DataGen::PartsPayload({{0, 0, 24, 24, 0, 0, 1, 1}}));
    Bytes cell, map, convert;
    // The integer types written out here matter, as they set the width of each field in the
    // payload. A plain int would shift the fields that follow.
    DataGen::Append(cell, std::uint32_t{1});
    DataGen::Append(cell, std::uint16_t{24});
    DataGen::Append(cell, std::uint16_t{24});
    for (int i = 0; i < 5; ++i)
        DataGen::Append(cell, std::uint16_t{0});
    DataGen::Append(cell, std::int16_t{-1}); // plain alpha blend
    DataGen::Append(map, std::uint16_t{1});
    DataGen::Append(map, std::uint16_t{1});
    DataGen::Append(map, std::uint16_t{0});
    DataGen::Append(map, std::uint16_t{0});
    DataGen::Append(convert, std::int32_t{3});
    const Bytes file = DataGen::ChunkList()
                           .Add("TextureParts", inner.End())
                           .Add("ConvertInfo", convert)
                           .Add("Cell", cell)
                           .Add("Map", map)
                           .End();
    return QX2D::BG::CreateFromFile(file.data(), file.size(), false, 0, "one.mpd");
}

TEST_F(DisplayObjectsTest, BackgroundsScrollWrapAndTurn) {
    Behaviour::BGList bgs;
    bgs.push_back(OneCellBG());
    ASSERT_TRUE(bgs.back());
    m_behaviour->AddBGs(bgs);
    // Script (20, -10) puts map point (-100, -30) at the screen's top-left: the map starts at (100, 30).
    auto single = m_behaviour->CreateBGObjectAt(0, 0, 20, -10, 1);
    ASSERT_TRUE(single);
    EXPECT_EQ(single->GetTag(), 1);
    EXPECT_EQ(m_behaviour->GetBGObject(0), single);
    auto s = Pass();
    // The cell covers columns 100 to 123. Column 105 is 5 pixels in and red, 118 is 18 pixels in
    // and blue, and 129 is past the end, so a background that does not wrap leaves it black.
    EXPECT_EQ(At(s, 105, 40), 0xFF0000FFu);
    EXPECT_EQ(At(s, 118, 40), 0xFFFF0000u);
    EXPECT_EQ(At(s, 129, 40), kBlack);
    // Id 0 is used again, so this background takes the place of the first one and the visit count
    // below is for one object only. Flag 0x10 makes it wrap: column 129 is now 5 pixels into the
    // next copy.
    auto wrapped = m_behaviour->CreateBGObjectAt(0, 0, 20, -10, 0x10 | 1);
    s = Pass();
    EXPECT_EQ(At(s, 129, 40), 0xFF0000FFu);
    EXPECT_EQ(At(s, 5, 5), 0xFF0000FFu); // copies every 24 pixels: one starts at x 4
    EXPECT_EQ(At(s, 17, 5), 0xFFFF0000u);
    // Scale 1 with a small angle takes the transformed path: one copy, no wrapping.
    wrapped->SetRotation(0.5f);
    std::vector<QX2D::BG::Visit> visits;
    // The background keeps a pointer to this local vector, so recording is switched off again
    // right after the pass and before the vector goes away.
    m_behaviour->GetBGs()[0]->RecordVisits(&visits);
    Pass();
    m_behaviour->GetBGs()[0]->RecordVisits(nullptr);
    EXPECT_EQ(visits.size(), 1u);
    // BG script ids 0-6 go with RemoveBGObjects; 7 stays.
    m_behaviour->CreateBGObject(6, 0, 1);
    m_behaviour->CreateBGObject(7, 0, 1);
    m_behaviour->RemoveBGObjects();
    EXPECT_FALSE(m_behaviour->GetBGObject(0));
    EXPECT_FALSE(m_behaviour->GetBGObject(6));
    EXPECT_TRUE(m_behaviour->GetBGObject(7));
    // Only one background was added, so index 3 creates nothing and the call returns null.
    EXPECT_FALSE(m_behaviour->CreateBGObject(1, 3, 0));
}

TEST_F(DisplayObjectsTest, SuspendedPassesStepButDrawNothing) {
    auto sprite = m_behaviour->CreateSpriteObjectAt(0, 0, 1, 0, 0, 1);
    // The flag is global and would blank later passes as well, so it is set for this one pass
    // only.
    QX3D::DrawSuspend = true;
    auto s = Pass();
    QX3D::DrawSuspend = false;
    EXPECT_EQ(At(s, SpriteScreenX(0) + 8, SpriteScreenY(0) + 8), kBlack);
    // This is the time that a drawn first pass leaves too, so suspending skips the drawing but
    // keeps the animation in step.
    EXPECT_EQ(sprite->GetPlayer()->time, 3);
    s = Pass();
    EXPECT_EQ(At(s, SpriteScreenX(0) + 8, SpriteScreenY(0) + 8), PartColour(8, 2));
}

TEST_F(DisplayObjectsTest, SpritesFollowTheBoardMapAndHalfAlpha) {
    auto follower = m_behaviour->CreateSpriteObjectAt(0, 0, 0, 0, 0, 0x10 | 0x20 | 1);
    auto s = Pass();
    // Flag 0x20 makes the sprite follow the map, yet it stays at its plain position as long as
    // Main has no map.
    EXPECT_EQ(At(s, SpriteScreenX(0) + 2, SpriteScreenY(0) + 2), PartColour(8, 0)); // no map: not offset
    auto map = std::make_shared<Map>();
    map->SetPosition(70, 10); // screen (50, 30): the sprite moves by (-210, -30)
    m_main->SetFieldMap(map);
    s = Pass();
    EXPECT_EQ(At(s, SpriteScreenX(0) + 2, SpriteScreenY(0) + 2), kBlack);
    // The sprite has moved from (640, 360) to (430, 330). Its second pass shows another frame, so
    // the check asks only that something is drawn there.
    EXPECT_NE(At(s, SpriteScreenX(0) - 210 + 2, SpriteScreenY(0) - 30 + 2), kBlack);
    m_main->ClearFieldMap();

    // Half alpha turns an opaque colour half transparent; another alpha is kept.
    auto anime = m_behaviour->GetSpriteAnimes()[0];
    auto half = QXFramework::CreateObject<S2DObject>(anime);
    // This sprite is not registered with Main, so the test itself starts its player and then draws
    // it directly.
    half->GetPlayer()->Start(0, true);
    half->SetPosition(100, 0);
    // The qualified name runs the base fixture's set-up only. The override of this class would
    // build a new Main and behaviour in the middle of the test.
    Fixture::SetUp();
    half->DrawSprite(*half->GetPlayer(), half->GetScreenX(), half->GetScreenY(), true, false, false, nullptr,
                     true);
    const std::uint32_t c =
        At(static_cast<int>(half->GetScreenX()) + 8, static_cast<int>(half->GetScreenY()) + 8);
    EXPECT_NEAR(static_cast<int>((c >> 16) & 0xFF), 0x80, 2);
}

TEST_F(DisplayObjectsTest, CreatingUnderAnIdReplacesAndBadIndexesMakeNothing) {
    auto first = m_behaviour->CreateSpriteObject(5, 0, 0, 0x10);
    auto second = m_behaviour->CreateSpriteObject(5, 0, 1, 0x10);
    EXPECT_EQ(m_behaviour->GetObject(5), second);
    int count = 0;
    // The first sprite's draw order must go along with its entry in the id table, or both sprites
    // would still be drawn. Keeping both pointers lets the loop look for either of them.
    for (const auto& order : m_main->GetObjects2D())
        count += order->object == first || order->object == second;
    EXPECT_EQ(count, 1);
    // The behaviour has a single sprite set, so index 1 is just past the end and -1 just before
    // the start. Both give null, and nothing is created under the id.
    EXPECT_FALSE(m_behaviour->CreateSpriteObject(6, 1, 0, 0));
    EXPECT_FALSE(m_behaviour->CreateSpriteObject(6, -1, 0, 0));
    // An unknown sequence is ignored: the sprite shows nothing and ends.
    auto unknown = m_behaviour->CreateSpriteObject(7, 0, 42, 0);
    ASSERT_TRUE(unknown);
    Pass();
    EXPECT_FALSE(m_behaviour->GetObject(7));
    EXPECT_EQ(second->GetSequence(), 1);
    EXPECT_EQ(second->GetSpriteIndex(m_behaviour), 0u);
    // The index is looked up in the given behaviour's own list; a behaviour that lacks the sprite
    // set answers with 0xFFFFFFFF.
    EXPECT_EQ(second->GetSpriteIndex(FwTest::MakeIdleBehaviour()), 0xFFFFFFFFu);
    // The fixture's sprite set was written without palettes, so there is none to return.
    EXPECT_THROW(second->GetPaletteTexture(), std::out_of_range);
}

TEST_F(DisplayObjectsTest, TextureObjectsDrawTheirTextureAndReleaseIt) {
    auto* graphics = static_cast<Kernel::CGraphics*>(Kernel::Graphics::GetObject());
    // Textures are released some frames late. Ending two frames first lets earlier releases
    // finish, so that they cannot lower the count during the test.
    Kernel::Graphics::EndFrame();
    Kernel::Graphics::EndFrame();
    const std::size_t before = graphics->LiveTextureCount();
    {
        const Bytes image = SolidImage(8, 4, 0xFF00FF00u);
        auto object = QXFramework::CreateObject<QXFramework::TexObject>(
            Kernel::Graphics::CreateTextureFromImage(image.data(), image.size()));
        object->SetPosition(-10, 0); // top-left at (610, 360), drawn at its own size
        m_main->AddObject(object, nullptr, -1, 1);
        const auto s = Pass();
        // -10 * 3 + 640 = 610, and the 8 x 4 image then covers columns 610 to 617 and rows 360 to
        // 363. The probes take its first and last pixel and the column just after it.
        EXPECT_EQ(At(s, 610, 360), 0xFF00FF00u);
        EXPECT_EQ(At(s, 617, 363), 0xFF00FF00u);
        EXPECT_EQ(At(s, 618, 363), kBlack);
        m_main->RemoveObject(object);
        // Removing the object from Main does not free the texture, because the local pointer still
        // owns the object. The release starts at the closing brace and shows in the count after
        // two more frames.
        EXPECT_EQ(graphics->LiveTextureCount(), before + 1);
    }
    Kernel::Graphics::EndFrame();
    Kernel::Graphics::EndFrame();
    EXPECT_EQ(graphics->LiveTextureCount(), before);
}

TEST_F(DisplayObjectsTest, LinesAndShapesDrawOnce) {
    // An attribute, the two end points and then a colour for each end. In script units the line
    // runs from x -100 to -50, which is columns 340 to 490; the probes use the middle, 640 - 225 =
    // 415.
    Behaviour::GLINE line{0, -100, 0, -50, 0, 255, 255, 255, 255, 255, 255};
    m_behaviour->DrawLine(line, 1);
    Behaviour::GLINE hidden = line;
    // An attribute of -1 keeps a line from being drawn. This one would be on row 10 * 3 + 360 =
    // 390, which must stay black.
    hidden.attr = -1;
    hidden.y0 = hidden.y1 = 10;
    m_behaviour->DrawLine(hidden, 1);
    Behaviour::GLINE thick[2] = {line, line};
    thick[0].y0 = thick[0].y1 = 20;
    thick[1].y0 = thick[1].y1 = 30;
    thick[1].attr = -1;
    m_behaviour->DrawLines(thick, 1, 2, 2);
    m_behaviour->DrawLines(thick, 1, 0, 2);
    // Points 0 and 3 are opposite corners.
    Behaviour::G4 shape{0, 0, 0, 20, 0, 0, 10, 20, 10, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0};
    m_behaviour->DrawG4(shape, 1);
    EXPECT_EQ(m_main->GetObjects2D().size(), 4u);
    auto s = Pass();
    EXPECT_EQ(At(s, 640 - 225, 360), 0xFFFFFFFFu);
    EXPECT_EQ(At(s, 640 - 225, 390), kBlack);
    // The thick line starts on row 20 * 3 + 360 = 420 and is three rows high, so row 423 is black
    // again. The second line of the array, on row 450, has attribute -1.
    for (int dy : {0, 1, 2})
        EXPECT_EQ(At(s, 640 - 225, 420 + dy), 0xFFFFFFFFu) << dy;
    EXPECT_EQ(At(s, 640 - 225, 423), kBlack);
    EXPECT_EQ(At(s, 640 - 225, 450), kBlack);
    // The shape covers columns 640 to 699 and rows 360 to 389. Nine probes spread over it would
    // show a gap if its corners were joined in the wrong order.
    for (int x : {641, 670, 698})
        for (int y : {361, 375, 389})
            EXPECT_EQ(At(s, x, y), 0xFF0000FFu) << x << "," << y;
    // Lines and shapes last for one pass: drawing empties the list, and a script that wants them
    // to stay must ask again before each pass.
    EXPECT_TRUE(m_main->GetObjects2D().empty());
    s = Pass();
    EXPECT_EQ(At(s, 640 - 225, 360), kBlack);
    // A line registered in this pass goes with the behaviour's objects before it is drawn.
    m_behaviour->DrawLine(line, 1);
    m_behaviour->RemoveAllObjects();
    EXPECT_TRUE(m_main->GetObjects2D().empty());
}

TEST_F(DisplayObjectsTest, PadAndMarkObjectsDrawTheirGlyphs) {
    std::array<std::shared_ptr<QX2D::TXD>, 5> dictionaries;
    dictionaries[1] = MakeDictionary(StripDictionary(1, 70));
    QX2D::UIPad pad(dictionaries);
    // The current pad and mark are plain pointers to locals of this test, so they are set back to
    // null before it ends.
    QX2D::UIPad::SetCurrent(&pad);
    pad.SetForcedStyle(1);
    QX2D::Mark mark(MakeDictionary(StripDictionary(6, 80)));
    QX2D::Mark::SetCurrent(&mark);
    const std::int32_t saved = Kernel::Settings::ExchangeAB;
    // With the exchange on, glyph 5 is drawn as glyph 6, unless the object was created as raw,
    // which is what the last argument of CreateUIPadObject decides.
    Kernel::Settings::ExchangeAB = 1;

    auto raw = m_behaviour->CreateUIPadObject(0, 5, -100, 0, 1, true);
    auto swapped = m_behaviour->CreateUIPadObject(1, 5, -50, 0, 1, false);
    auto markObject = m_behaviour->CreateMarkObject(2, 30, 0, 0, 1);
    ASSERT_TRUE(raw && swapped && markObject);
    auto s = Pass();
    // Pad glyphs are centred on their position: x * 3 + 640, y * 3 + 360.
    EXPECT_EQ(At(s, 640 - 300 + 1, 361), PartColour(1, 5));
    EXPECT_EQ(At(s, 640 - 150 + 1, 361), PartColour(1, 6));
    // Drawing the raw glyph must leave the setting as it was, or later glyphs would lose the
    // exchange.
    EXPECT_EQ(Kernel::Settings::ExchangeAB, 1);
    EXPECT_EQ(At(s, 641, 361), PartColour(6, 30)); // marks: top-left at the position
    Kernel::Settings::ExchangeAB = saved;
    m_behaviour->RemoveAllObjects();
    QX2D::UIPad::SetCurrent(nullptr);
    QX2D::Mark::SetCurrent(nullptr);
}

TEST(HpMeterFill, ColourBandsAndFill) {
    constexpr std::uint32_t red = 0xFF0000FFu, green = 0xFF00FF00u, yellow = 0xFF00FFFFu;
    struct Case {
        std::int32_t hp, maxHp, style;
        float length;
        std::uint32_t a, b;
    };
    // A full bar is 216 long in style 0 and 264 in style 1, so 41 of 100 gives 0.41 * 216 = 88.56.
    // The pairs 41/40 and 21/20 fix the limits of style 0: exactly 40 or 20 percent already
    // belongs to the lower band.
    const std::vector<Case> cases = {
        {100, 100, 0, 216, yellow, green},
        {41, 100, 0, 88.56f, yellow, green},
        {40, 100, 0, 86.4f, red, yellow},
        {21, 100, 0, 45.36f, red, yellow},
        {20, 100, 0, 43.2f, red, red},
        {0, 100, 0, 0, red, red},
        {100, 100, 1, 264, yellow, red},
        {30, 100, 1, 79.2f, green, yellow},
        {5, 100, 1, 13.2f, green, green},
        // No positive max_hp: an empty bar in the lowest band.
        {10, 0, 0, 0, red, red},
        {10, -5, 1, 0, green, green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hp) + "/" + std::to_string(c.maxHp) + " style " +
                     std::to_string(c.style));
        const QXFramework::HpMeter meter(0, 0, c.hp, c.maxHp, c.style, false);
        const auto f = meter.ComputeFill();
        EXPECT_NEAR(f.length, c.length, 1e-3);
        EXPECT_NEAR(f.half, c.length / 2, 1e-3);
        EXPECT_EQ(f.colourA, c.a);
        EXPECT_EQ(f.colourB, c.b);
    }
}

TEST_F(DisplayObjectsTest, HpMeterDrawsFrameAndFill) {
    QXFramework::HpMeter::SetGaugeDictionary(MakeDictionary(StripDictionary(3, 4)));
    // 50 of 100 in style 0 gives a fill of 108 pixels in the yellow to green band. The gradient
    // takes the first 54 of them, and the rest is plain green.
    QXFramework::HpMeter meter(100, 100, 50, 100, 0, true); // raised: drawn 24 pixels further
    meter.Draw(0, 0);
    const auto s = Screen();
    // Fill: x from 127 over 108 pixels, y from 127 over 9; the first half is a gradient.
    EXPECT_EQ(At(s, 127 + 107, 130), 0xFF00FF00u);
    // Column 127 + 107 is the last one filled. Row 130 is used because the 4 x 4 gauge parts end
    // at row 129 and cannot cover the probe.
    EXPECT_EQ(At(s, 127 + 108, 130), kBlack);
    EXPECT_GT((At(s, 127, 130) >> 8) & 0xFF, 0xF0u);
    EXPECT_EQ(At(s, 127 + 60, 135), 0xFF00FF00u);
    EXPECT_EQ(At(s, 127 + 60, 136), kBlack);
    // The gauge parts (4 x 4 here): part 0 at (125, 126), part 1 over it at (124, 125).
    EXPECT_EQ(At(s, 124, 125), PartColour(3, 1));
    // Part 1 lies over part 0 and ends at row 128, so row 129 is where part 0 can still be seen.
    EXPECT_EQ(At(s, 125, 129), PartColour(3, 0));
    // The dictionary is shared by all meters, so it is taken away again for the tests that follow.
    QXFramework::HpMeter::SetGaugeDictionary(nullptr);
}

class SceneLayerTest : public TwoD::Fixture {};

TEST_F(SceneLayerTest, FlashAddsAndSubtractsOverTheScene) {
    Draw::SceneDrawLayer layer;
    // The scope makes this layer the current one until the end of the test. Main is created after
    // it and so is destroyed first, while the layer is still there.
    QXFramework::DrawLayerScope scope{layer};
    auto main = std::make_unique<QXFramework::Main>();
    Kernel::Graphics::Clear(Kernel::Graphics::ClearColor, 0xFF404040u, 1.0f, 0);
    // A flash to (100, -50, 0) over one frame: red up by 100, green down by 50.
    main->GetFlashObject()->StartFlash(100, -50, 0, 1, 0);
    main->GetFlashObject()->Draw();
    const std::uint32_t c = At(640, 360);
    // The grey of 0x40, which is 64, becomes 164 in red and 14 in green, and blue stays as it was.
    // One flash can thus brighten one channel and darken another.
    EXPECT_NEAR(static_cast<int>(c & 0xFF), 0x40 + 100, 2);
    EXPECT_NEAR(static_cast<int>((c >> 8) & 0xFF), 0x40 - 50, 2);
    EXPECT_NEAR(static_cast<int>((c >> 16) & 0xFF), 0x40, 2);
    // Main's cameras are 3D cameras; the overlay one looks from the origin along +z.
    auto camera = Draw::SceneDrawLayer::CameraOf(main->GetCamera());
    ASSERT_TRUE(camera);
    EXPECT_FLOAT_EQ(camera->farZ, 50000.0f);
    auto overlay = Draw::SceneDrawLayer::CameraOf(main->GetOverlayCamera());
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->target, (std::array<float, 4>{0, 0, 1, 1}));
    EXPECT_EQ(overlay->flags & 3u, 0u);
    main->Draw();
    // A full draw must leave the layer out of its 3D state, or 2D drawing after it would go
    // through the wrong set-up.
    EXPECT_FALSE(QXFramework::GetDrawLayer().Is3D());
}

// A sprite placed in the scene reads as its picture does, its top row up, through either of Main's
// cameras: the main one looking along +z from (0, 0, -500) and the overlay one (priority 0).
TEST_F(SceneLayerTest, SpritesInTheSceneStandTheRightWayUpInBothCameras) {
    Draw::SceneDrawLayer layer;
    QXFramework::DrawLayerScope scope{layer};
    auto main = std::make_unique<QXFramework::Main>();
    auto behaviour = FwTest::MakeIdleBehaviour();
    behaviour->SetMain(main.get());
    main->AddBehaviourNow(behaviour);
    // One 16 x 16 part: its top half red, its bottom half blue.
    constexpr std::uint32_t kRed = 0xFF0000FFu, kBlue = 0xFFFF0000u;
    std::vector<std::uint32_t> pixels(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels[static_cast<std::size_t>(y * 16 + x)] = y < 8 ? kRed : kBlue;
    SpriteAnimeFile f;
    f.image = RawImage(16, 16, pixels);
    f.parts.push_back({0, 0, 16, 16, 0, 0, 1, 1});
    f.sprites.push_back(AnimeSprite{0});
    f.groups.push_back({0});
    f.frames = {{0, 1, 0}};
    const Bytes bytes = f.Write();
    const auto anime = QX2D::SpriteAnime::CreateFromFile(bytes.data(), bytes.size(), "updown.spranm");
    ASSERT_TRUE(anime);
    auto camera = Draw::SceneDrawLayer::CameraOf(main->GetCamera());
    ASSERT_TRUE(camera);
    camera->eye = {0, 0, -500, 1};
    camera->target = {0, 0, 0, 1};
    // Writing eye and target alone is not enough: the flag tells Update to build the view again
    // from them.
    camera->flags |= QX3D::Camera::RebuildView;
    camera->Update();
    for (const std::int32_t priority : {0x40000, 0}) {
        auto sprite = QXFramework::SPR3DObject::Create(anime);
        sprite->SetScale(6, 6);
        // The overlay camera sits at the origin and the main one at z -500, so z 500 and z 0 put
        // the sprite at the same distance of 500 from its camera.
        sprite->position = {0, 0, priority == 0 ? 500.0f : 0.0f, 1};
        sprite->Start(0, 0, true);
        main->AddObject3D(sprite, -1, priority);
        // Depth is cleared too, so that the sprite of the first round cannot hide the one of the
        // second.
        Kernel::Graphics::Clear(Kernel::Graphics::ClearColor | Kernel::Graphics::ClearDepth, kBlack, 1.0f, 0);
        main->Draw();
        const std::vector<std::uint8_t> screen = Screen();
        // The mean row of the red and of the blue pixels.
        double redRows = 0, blueRows = 0;
        int red = 0, blue = 0;
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x) {
                const std::uint32_t c = At(screen, x, y);
                // Only strongly red or strongly blue pixels count; the blended ones along the
                // border between the halves are left out.
                if ((c & 0xFF) > 0xC0 && ((c >> 16) & 0xFF) < 0x40) redRows += y, ++red;
                if (((c >> 16) & 0xFF) > 0xC0 && (c & 0xFF) < 0x40) blueRows += y, ++blue;
            }
        // Enough pixels of both colours are required first, since the means below divide by these
        // counts.
        ASSERT_GT(red, 100) << "priority " << priority << ": the sprite is drawn";
        ASSERT_GT(blue, 100) << "priority " << priority;
        // Rows count downwards, so the half with the smaller mean row is the upper one.
        EXPECT_LT(redRows / red, blueRows / blue) << "priority " << priority << ": the red half is on top";
        main->RemoveObject3D(sprite);
    }
}

} // namespace DisplayObjectsTestLocal
