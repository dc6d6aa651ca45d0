/*
 * Checks what calls on a Behaviour leave behind in the behaviour itself and in the Main it is
 * attached to: coroutine stack, id list, 2D and 3D objects, models and field map. The fixture
 * installs a fake draw layer and a script host, then attaches and starts an idle script, so its
 * tests begin with one coroutine on the stack. Objects enter through the behaviour or straight
 * through Main, and those added straight to Main are absent from the behaviour's id list. The last
 * test checks how a resource path depends on process-wide settings.
 */
#include "FrameworkFakes.h"

#include "foundation/records/Est.h"
#include "foundation/text/GameText.h"
#include "framework/object/FieldMapBase.h"

#include <gtest/gtest.h>

using namespace FwTest;
using QXFramework::Behaviour;
using QXFramework::Main;

namespace BehaviourTestLocal {

// Makes model objects for the model services.
class ModelHost : public QXFramework::ScriptHost {
public:
    std::shared_ptr<QXFramework::Object> CreateModelObject(Behaviour&, int index, int,
                                                           const std::array<float, 4>&,
                                                           const std::array<float, 4>&) override {
        return MakeObject(nullptr, "model " + std::to_string(index));
    }
};

class FakeFieldMap : public QXFramework::FieldMapBase {
public:
    int GetX() const override { return x; }
    int GetY() const override { return y; }
    void SetPosition(int nx, int ny) override {
        x = nx;
        y = ny;
        moves.push_back({nx, ny});
    }
    void SetX(int nx) override { x = nx; }
    void SetY(int ny) override { y = ny; }
    const EntryList& GetDisplayObjects() const override { return objects; }
    int x = 0;
    int y = 0;
    std::vector<std::pair<int, int>> moves;
    EntryList objects;
};

// Member order matters: the log, the layer and both scopes are in place before main is built, and
// destruction runs the other way, so main is gone before they are.
struct BehaviourFixture : ::testing::Test {
    Log log;
    FakeDrawLayer layer{log};
    DrawLayerScope scope{layer};
    ModelHost host;
    QXFramework::ScriptHostScope hostScope{host};
    Main main;
    std::shared_ptr<ScriptBehaviour> b = MakeIdleBehaviour();

    void SetUp() override {
        main.AddBehaviour(b);
        b->Start();
    }
};

TEST_F(BehaviourFixture, FreshBehaviourHasNoFocusAndEmptyLists) {
    auto fresh = MakeIdleBehaviour();
    EXPECT_EQ(fresh->GetFocus(), -1);
    EXPECT_EQ(fresh->GetMain(), nullptr);
    EXPECT_TRUE(fresh->GetCoroutines().Empty());
    EXPECT_TRUE(fresh->GetObjectIds().empty());
    EXPECT_EQ(fresh->GetTag(), 0);
}

TEST_F(BehaviourFixture, StartLeavesOnlyTheScriptAtItsStart) {
    // Two waiting coroutines go on top of the script that SetUp started, and its resume point
    // moves to 42. The second Start must drop both and bring 42 back to 0.
    b->GetCoroutines().Start(MakeWaitCo(5));
    b->GetCoroutines().Start(MakeWaitCo(5));
    b->Resume() = 42;
    b->Start();
    ASSERT_EQ(b->GetCoroutines().Size(), 1u);
    EXPECT_EQ(b->GetCoroutines().Top().get(), static_cast<Behaviour::Co*>(b.get()));
    EXPECT_EQ(b->GetResumePoint(), 0);
}

TEST_F(BehaviourFixture, ScriptThatFinishesAtOnceLeavesAnEmptyStackAndStaysAttached) {
    auto quick = MakeBehaviour([](ScriptBehaviour& s, const Behaviour::Ptr&) {
        // A resume point of -1 together with false marks the script as finished, so Start leaves
        // nothing on the stack. Finishing does not detach the behaviour from Main.
        s.Resume() = -1;
        return false;
    });
    quick->Start();
    main.AddBehaviour(quick);
    main.Exec();
    EXPECT_TRUE(quick->GetCoroutines().Empty());
    EXPECT_EQ(main.GetBehaviours().back(), quick);
}

TEST_F(BehaviourFixture, RegisteringAgainUnderAnIdReplacesTheObject) {
    auto first = MakeObject(nullptr, "first");
    auto second = MakeObject(nullptr, "second");
    // Sprites are registered under 500 plus the script's id but looked up by the script's id
    // alone, so 504 is GetObject(4).
    b->RegisterObject(first, 500 + 4, 3);
    b->RegisterObject(second, 500 + 4, 3);
    EXPECT_EQ(b->GetObject(4), second);
    EXPECT_EQ(first->GetMain(), nullptr);
    int count = 0;
    for (const auto& o : main.GetObjects2D())
        count += o->id == 504;
    EXPECT_EQ(count, 1);
    EXPECT_EQ(b->GetObjectIds(), (Behaviour::IdList{504}));
}

// The result tells three cases apart: -1 when the behaviour owns no object with that id, -2 when
// it owns one that is missing from its id list, and 0 when the object was removed. Both failures
// leave the object attached to Main.
TEST_F(BehaviourFixture, RemoveObjectEntryResults) {
    auto other = MakeIdleBehaviour();
    main.AddBehaviour(other);
    auto theirs = MakeObject(nullptr, "theirs");
    other->RegisterObject(theirs, 510, 1);
    EXPECT_EQ(b->RemoveObjectEntry(510), -1); // looked up by owner
    EXPECT_EQ(theirs->GetMain(), &main);

    auto unlisted = MakeObject(nullptr, "unlisted");
    main.AddObject(unlisted, b.get(), 511, 1);
    EXPECT_EQ(b->RemoveObjectEntry(511), -2);
    EXPECT_EQ(unlisted->GetMain(), &main);

    auto mine = MakeObject(nullptr, "mine");
    b->RegisterObject(mine, 512, 1);
    mine->SetTag(2);
    EXPECT_EQ(b->RemoveObjectEntry(512), 0);
    EXPECT_EQ(mine->GetMain(), nullptr);
    EXPECT_EQ(mine->GetTag(), 0);
}

TEST_F(BehaviourFixture, RemoveBGObjectsTakesScriptIdsZeroToSix) {
    std::vector<std::shared_ptr<LogObject>> bgs;
    // The ids run from 1000 to 1007. Script ids 0 to 6 are removed, so 1007 stays, and so does
    // sprite 501, which lies outside the band.
    for (int id = 0; id < 8; ++id) {
        bgs.push_back(MakeObject(nullptr, "bg"));
        b->RegisterObject(bgs.back(), Behaviour::kBGBand + id, 1);
    }
    b->RegisterObject(MakeObject(nullptr, "sprite"), 501, 1);
    b->RemoveBGObjects();
    for (int id = 0; id < 7; ++id)
        EXPECT_EQ(bgs[static_cast<std::size_t>(id)]->GetMain(), nullptr);
    EXPECT_EQ(b->GetBGObject(7), bgs[7]);
    EXPECT_EQ(b->GetObjectIds(), (Behaviour::IdList{1007, 501}));
}

TEST_F(BehaviourFixture, RemoveAllObjectsTakesAnonymousObjectsOfThisPass) {
    auto line1 = MakeObject(nullptr, "line");
    auto line2 = MakeObject(nullptr, "line");
    // Adding straight to Main sets the owner but bypasses the id list, so RemoveAllObjects cannot
    // find these two by the list alone.
    main.AddObject(line1, b.get(), Behaviour::kAnonymousId, 1);
    main.AddObject(line2, b.get(), Behaviour::kAnonymousId, 1);
    b->RegisterObject(MakeObject(nullptr, "s"), 503, 1);
    b->RemoveAllObjects();
    EXPECT_TRUE(main.GetObjects2D().empty());
    EXPECT_TRUE(b->GetObjectIds().empty());
}

TEST_F(BehaviourFixture, ModelObjectsTakeTheLowestFreeId) {
    for (int id : {0, 1, 3})
        b->CreateModelObject(id, id, 0, {}, {});
    auto made = b->CreateModelObjectFree(9, 0, {}, {});
    EXPECT_EQ(main.FindObject3D(2), made);
    EXPECT_EQ(main.GetObjectPriority3D(made), Main::kModelPriority);
    EXPECT_TRUE(b->GetObjectIds().empty()); // model ids are not listed

    auto replacement = b->CreateModelObject(1, 5, 0, {}, {});
    EXPECT_EQ(main.FindObject3D(1), replacement);
    EXPECT_EQ(main.GetObjects3D().size(), 4u);

    // Id 40 lies beyond the 32 model ids, and the search for a free id throws on meeting it
    // instead of skipping it.
    main.AddObject3D(MakeObject(nullptr, "stray"), 40, 3);
    EXPECT_THROW(b->FindFreeModelId(), std::out_of_range);
}

TEST_F(BehaviourFixture, AModelMadeWithAllIdsTakenReplacesNoAnonymousObject) {
    auto fighter = MakeObject(nullptr, "fighter");
    main.AddObject3D(fighter, Behaviour::kAnonymousId, 3);
    // Ids 0 to 31 are filled, so the free search gives -1. The next model must still be added
    // without displacing the anonymous object: 1 + 32 + 1 = 34 entries.
    for (int id = 0; id < 32; ++id)
        b->CreateModelObject(id, id, 0, {}, {});
    ASSERT_EQ(b->FindFreeModelId(), -1);
    auto extra = b->CreateModelObjectFree(7, 0, {}, {});
    ASSERT_TRUE(extra);
    EXPECT_TRUE(main.FindRegistered3D(fighter)) << "the anonymous object stays";
    EXPECT_TRUE(main.FindRegistered3D(extra));
    EXPECT_EQ(main.GetObjects3D().size(), 34u);
}

TEST_F(BehaviourFixture, SetExtraModelsKeepsTheBaseSet) {
    auto tag = std::make_shared<int>(0);
    auto model = [&](int i) {
        // The aliasing constructor gives each index its own pointer while ownership stays with
        // tag. The test compares these pointers and does not read through them.
        return std::shared_ptr<QX3D::ModelData>(tag, reinterpret_cast<QX3D::ModelData*>(tag.get() + i));
    };
    auto list = [&](int from, int n) {
        Behaviour::ModelList l;
        for (int i = 0; i < n; ++i)
            l.push_back(model(from + i));
        return l;
    };
    struct Case {
        int before;
        int added;
        std::size_t after;
    };
    // The base set is cut to 14 models before the extras are appended: 20 before and 3 added give
    // 14 + 3 = 17, while 10 before are kept whole and give 10 + 4 = 14.
    for (Case c : {Case{20, 3, 17}, Case{10, 4, 14}, Case{14, 2, 16}, Case{14, 0, 14}}) {
        auto s = MakeIdleBehaviour();
        s->AddModels(list(0, c.before));
        s->SetExtraModels(list(100, c.added));
        ASSERT_EQ(s->GetModels().size(), c.after) << c.before;
        const int kept = std::min(c.before, 14);
        for (int i = 0; i < kept; ++i)
            EXPECT_EQ(s->GetModels()[static_cast<std::size_t>(i)], model(i));
        for (int i = 0; i < c.added; ++i)
            EXPECT_EQ(s->GetModels()[static_cast<std::size_t>(kept + i)], model(100 + i));
    }
    auto s = MakeIdleBehaviour();
    s->AddModels({});
    EXPECT_TRUE(s->GetModels().empty());
    EXPECT_THROW(s->SetModelData(0, model(1)), std::out_of_range);
}

TEST_F(BehaviourFixture, MoveObjectMovesSpritesOrMainsOwnObjects) {
    auto sprite = MakeObject(nullptr, "sprite");
    b->RegisterObject(sprite, 502, 1);
    // Scale and rotation come in units of 1/4096. Scale is an offset from 1, so 4096 gives 2.0 and
    // 2048 gives 1.5; rotation has no offset, so 8192 gives 2.0.
    b->MoveObject(2, 5, -3, 4096, 2048, 8192);
    EXPECT_EQ(sprite->x, 5);
    EXPECT_EQ(sprite->y, -3);
    EXPECT_FLOAT_EQ(sprite->GetScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(sprite->GetScaleY(), 1.5f);
    EXPECT_FLOAT_EQ(sprite->GetRotation(), 2.0f);

    auto piece = MakeObject(nullptr, "piece");
    // This behaviour has no sprite with script id 1, so MoveObject falls back to Main's own object
    // of that id.
    main.AddMainObject(piece, 1, 3);
    b->MoveObject(1, 7, 7, 0, 0, 0);
    EXPECT_EQ(piece->x, 7);
}

TEST_F(BehaviourFixture, MoveBGObjectZeroMovesTheBoardMapUnlessTheSceneOwnsIt) {
    auto map = std::make_shared<FakeFieldMap>();
    main.SetFieldMap(map);
    auto bg0 = MakeObject(nullptr, "bg0");
    b->RegisterObject(bg0, 1000, 1);
    // While a field map is set, a move of background 0 goes to the map and bg0 itself stays where
    // it was.
    b->MoveBGObject(0, 4, 6, 4096, 4096);
    EXPECT_EQ(map->x, 4);
    EXPECT_EQ(map->y, 6);
    EXPECT_EQ(bg0->x, 0);

    b->SetMovesOwnBG0(true);
    b->MoveBGObject(0, 4, 6, 4096, 0);
    EXPECT_EQ(map->x, 4);
    EXPECT_EQ(bg0->x, 4);
    EXPECT_FLOAT_EQ(bg0->GetScaleX(), 2.0f);
}

TEST_F(BehaviourFixture, FieldMapObjectsAreMainsOwnUnderId117) {
    auto map = std::make_shared<FakeFieldMap>();
    auto tile = MakeObject(nullptr, "tile");
    map->objects.push_back({tile, 6});
    main.SetFieldMap(map);
    EXPECT_EQ(main.GetObject(Main::kFieldMapId), tile);
    EXPECT_EQ(main.GetObjectPriority(tile), 6);
    main.SetFieldMap(std::make_shared<FakeFieldMap>()); // replaces the old map and its objects
    EXPECT_EQ(tile->GetMain(), nullptr);
    EXPECT_TRUE(main.ClearFieldMap());
    EXPECT_FALSE(main.ClearFieldMap());
}

TEST(ResourcePath, LanguageFolderAndHighDetailPrefix) {
    GameWork::Est& options = GameWork::EstInstance();
    const int savedIllust = options.GetIllustEffect();
    struct Case {
        int language;
        int illust;
        bool hd;
        bool localized;
        const char* expected;
    };
    // The folder appears for localized resources in languages 1 and 2; language 0 adds none. The
    // H_ prefix needs both the illustration setting and hd: the third case has hd alone and goes
    // without it.
    for (Case c :
         {Case{0, 0, false, true, "/Event/pic.spranm"}, Case{0, 1, true, true, "/Event/H_pic.spranm"},
          Case{1, 0, true, true, "/Event/en/pic.spranm"},
          Case{2, 1, true, true, "/Event/zh_Hans/H_pic.spranm"},
          Case{3, 1, true, false, "/Event/H_pic.spranm"}, Case{1, 0, false, false, "/Event/pic.spranm"}}) {
        CurrentLanguage = c.language;
        options.SetIllustEffect(c.illust);
        EXPECT_EQ(Behaviour::ResourcePath("/Event/", "pic.spranm", c.hd, c.localized), c.expected);
    }
    CurrentLanguage = 0;
    options.SetIllustEffect(savedIllust);
}

} // namespace BehaviourTestLocal
