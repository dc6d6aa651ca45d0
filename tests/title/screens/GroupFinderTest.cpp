// The group finder in the running game loop over a search result of the test's own: pages of eight,
// the cursor's walk and its clamping on short pages, page turns with wrap-around, the refresh
// button that only works once a page has been up for 480 frames, the version and data checks with
// their messages, the plates' marks and icons, and records that cannot be trusted.
#include "title/screens/FgpSel.h"

#include "foundation/core/DataDigest.h"
#include "framework/display/S2DObject.h"
#include "framework/display/UIPadObject.h"
#include "framework/window/CWindowMessage.h"
#include "net/IRoomInfo.h"
#include "net/IRoomInfoList.h"
#include "support/ShownCharacters.h"
#include "title/SetupRecords.h"
#include "title/flow/EnterGroup.h"
#include "title/screens/CompositionTable.h"
#include "title/screens/SetupScreenFixture.h"
#include "title/shell/TitleText.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace GroupFinderTestLocal {

using namespace TitleScreensTest;
using Title::GroupInfo;
using Title::TitleGo;

constexpr std::uint32_t kGrey = 0xFF7F7F7Fu, kWhite = 0xFFFFFFFFu;

// One room as a search returns it: its published bytes, members and password.
class Room : public net::IRoomInfo {
public:
    explicit Room(std::vector<std::uint8_t> bytes, bool password = false, int members = 1, int limit = 4)
        : m_bytes(std::move(bytes)), m_password(password), m_members(members), m_limit(limit) {}
    std::uint64_t GetId() const override { return 1; }
    std::uint64_t GetOwnerId() const override { return 2; }
    std::int32_t GetGameMode() const override { return 0; }
    std::int32_t GetMemberCount() const override { return m_members; }
    std::int32_t GetMemberLimit() const override { return m_limit; }
    void GetBinData(void* buffer, std::int32_t capacity) const override {
        std::copy_n(m_bytes.begin(), std::min<std::size_t>(m_bytes.size(), std::size_t(capacity)),
                    static_cast<std::uint8_t*>(buffer));
    }
    std::int32_t GetBinSize() const override { return std::int32_t(m_bytes.size()); }
    bool HasPassword() const override { return m_password; }

private:
    std::vector<std::uint8_t> m_bytes;
    bool m_password;
    int m_members, m_limit;
};

class Rooms : public net::IRoomInfoList {
public:
    std::uint16_t GetCount() const override { return std::uint16_t(rooms.size()); }
    std::shared_ptr<net::IRoomInfo> GetItem(std::uint16_t index) const override { return rooms.at(index); }
    std::vector<std::shared_ptr<Room>> rooms;
};

// A group's record: this program's version and data unless changed.
GroupInfo Info(const std::string& owner, int composition = 0) {
    GroupInfo info;
    info.SetName(owner);
    info.SetProgram(TitleGo::s_versionCode, ProgramDataDigest);
    info.language = 1;
    info.compositionIndex = composition;
    return info;
}

std::vector<std::uint8_t> Bytes(const GroupInfo& info) {
    std::vector<std::uint8_t> bytes(GroupInfo::kSize);
    Title::Encode(info, std::span<std::uint8_t, GroupInfo::kSize>(bytes.data(), GroupInfo::kSize));
    return bytes;
}

class GroupFinder : public SetupScreens {
protected:
    void SetUp() override {
        SetupScreens::SetUp();
        // The version code comes from the setup behaviour's making.
        TitleGo::Create();
        flow = TitleGo::EnterGroup::Create();
        list = std::make_shared<Rooms>();
    }
    void TearDown() override {
        screen.reset();
        SetupScreens::TearDown();
    }

    void Add(const GroupInfo& info, bool password = false) { list->rooms.push_back(std::make_shared<Room>(Bytes(info), password)); }
    void AddGroups(int count) {
        for (int i = 0; i < count; ++i)
            Add(Info("Owner" + std::to_string(i), i % 8));
    }
    // Opens the finder over the list and runs until it takes input (or has ended at once).
    void Open() {
        flow->foundGroups = list;
        flow->foundCount = int(list->rooms.size());
        ASSERT_NE(Run([this](ScreenHost& host) {
                      TitleGo::s_playMode = 1;
                      screen = host.StartFgpSel(flow.get());
                  }),
                  nullptr);
        reading = [this] {
            return screen && !Host().GetCoroutines().Empty() && Host().GetCoroutines().Top() == screen && screen->IsChoosing();
        };
        ASSERT_TRUE(RunUntil([this] { return reading() || Host().returned; })) << "the finder never took input";
    }
    std::pair<int, int> Cursor() const { return {screen->GetColumn(), screen->GetRow()}; }
    std::shared_ptr<QXFramework::S2DObject> Sprite(int id) {
        return std::dynamic_pointer_cast<QXFramework::S2DObject>(Host().GetObject(id));
    }
    // The characters the message window shows now.
    static std::string Message() {
        const auto window = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
        return window ? TestSupport::ShownCharacters(window->GetTextObject()) : std::string();
    }
    static std::string TextOf(TextID id, const String::CStringBase::Args& args) {
        const Title::TextHolder text = Title::NewTextArgs(id, args, 0, 0);
        return TestSupport::ShownCharacters(text.get());
    }

    std::shared_ptr<TitleGo::EnterGroup> flow;
    std::shared_ptr<Rooms> list;
    std::shared_ptr<TitleGo::FgpSel> screen;
};

TEST_F(GroupFinder, NoGroupFoundSaysSoAndBacksOut) {
    TitleGo::FgpSel::s_result = 5;
    Open();
    ASSERT_TRUE(RunUntilReturned());
    EXPECT_EQ(TitleGo::FgpSel::s_result, -1);
    EXPECT_EQ(TitleGo::FgpSel::s_chosen, -1);
    EXPECT_TRUE(Showing(2861));
}

// Eight groups to a page; the page glyphs are grey while there is only one page.
TEST_F(GroupFinder, GroupsComeEightToAPage) {
    struct Case {
        int groups, pages, firstPagePlates;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{8, 1, 8}, Case{9, 2, 8}, Case{17, 3, 8}}) {
        SCOPED_TRACE(c.groups);
        list->rooms.clear();
        AddGroups(c.groups);
        Open();
        EXPECT_EQ(screen->GetPages(), c.pages);
        EXPECT_EQ(screen->GetPlates(), c.firstPagePlates);
        EXPECT_EQ(TestSupport::ShownCharacters(screen->PageText()), "1/" + std::to_string(c.pages));
        for (const int glyph : {421, 422})
            EXPECT_NE(std::dynamic_pointer_cast<QXFramework::UIPadObject>(Host().GetObject(glyph)), nullptr);
        for (int p = 0; p < 8; ++p)
            EXPECT_EQ(QXFramework::Behaviour::IsWindowOpen(p + 1), p < c.firstPagePlates) << "plate " << p;
        Finish({kCancel});
        EXPECT_EQ(TitleGo::FgpSel::s_result, -1);
    }
}

// The cursor walks the plates of the page: up and down only on a page of more than four, left and
// right wrap within the row, and row 1 is as long as the page makes it.
TEST_F(GroupFinder, TheCursorStaysOnThePlatesOfThePage) {
    struct Step {
        std::uint32_t press;
        int column, row;
    };
    struct Case {
        int plates;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases{
        {3, {{kUp, 0, 0}, {kDown, 0, 0}, {kRight, 1, 0}, {kRight, 2, 0}, {kRight, 0, 0}, {kLeft, 2, 0}}},
        {5,
         {{kRight, 1, 0}, {kRight, 2, 0}, {kRight, 3, 0}, {kDown, 0, 1}, {kRight, 0, 1}, {kLeft, 0, 1}, {kUp, 0, 0},
          {kLeft, 3, 0}, {kRight, 0, 0}}},
        {7, {{kLeft, 3, 0}, {kDown, 2, 1}, {kLeft, 1, 1}, {kRight, 2, 1}, {kRight, 0, 1}, {kUp, 0, 0}}},
        {8, {{kDown, 0, 1}, {kLeft, 3, 1}, {kUp, 3, 0}, {kDown, 3, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.plates) + " plates");
        list->rooms.clear();
        AddGroups(c.plates);
        Open();
        for (const Step& step : c.steps) {
            Do({step.press});
            EXPECT_EQ(Cursor(), std::make_pair(step.column, step.row)) << "after " << step.press;
            const auto cursor = Sprite(4);
            ASSERT_NE(cursor, nullptr);
            EXPECT_EQ(cursor->GetX(), step.column * 73 - 128);
            EXPECT_EQ(cursor->GetY(), step.row * 64 - 40);
        }
        Finish({kCancel});
    }
}

// Page turns wrap around, the page counter follows, and the cursor is clamped to the new page.
TEST_F(GroupFinder, PagesTurnBothWaysAndClampTheCursor) {
    AddGroups(18); // pages of 8, 8 and 2
    Open();
    Do({kDown, kLeft});
    EXPECT_EQ(Cursor(), std::make_pair(3, 1));
    Do({kPreviousPage});
    EXPECT_EQ(screen->GetPage(), 2);
    EXPECT_EQ(screen->GetPlates(), 2);
    EXPECT_EQ(Cursor(), std::make_pair(1, 0)) << "two plates: row 0, column 1";
    EXPECT_EQ(TestSupport::ShownCharacters(screen->PageText()), "3/3");
    EXPECT_FALSE(QXFramework::Behaviour::IsWindowOpen(3)) << "the plates of the page before are gone";
    Do({kNextPage});
    EXPECT_EQ(screen->GetPage(), 0);
    EXPECT_EQ(Cursor(), std::make_pair(1, 0));
    Do({kNextPage});
    EXPECT_EQ(screen->GetPage(), 1);
    EXPECT_EQ(TestSupport::ShownCharacters(screen->PageText()), "2/3");
    // The highlighted group is the one at page × 8 + position.
    Finish({kDecide});
    EXPECT_EQ(TitleGo::FgpSel::s_result, 0);
    EXPECT_EQ(TitleGo::FgpSel::s_chosen, 9);
    EXPECT_EQ(Count(56), 5);
    EXPECT_EQ(Count(57), 1);
}

TEST_F(GroupFinder, RefreshWorksOnlyOnceThePageHasBeenUpFor480Frames) {
    AddGroups(9);
    Open();
    EXPECT_EQ(screen->GetRefresh(), 480);
    EXPECT_EQ(Sprite(432)->GetColor(), kGrey);
    Do({kSecret});
    ASSERT_TRUE(RunUntil([&] { return screen->GetRefresh() < 300; }));
    Do({kSecret});
    EXPECT_EQ(TitleGo::FgpSel::s_result, -1) << "refused while the countdown runs";
    // A page turn starts the countdown again.
    Do({kNextPage});
    EXPECT_EQ(screen->GetRefresh(), 480);
    ASSERT_TRUE(RunUntil([&] { return screen->GetRefresh() == 0; }, 600));
    EXPECT_EQ(Sprite(432)->GetColor(), kWhite);
    EXPECT_EQ(Count(58), 0);
    Finish({kSecret});
    EXPECT_EQ(TitleGo::FgpSel::s_result, 1);
    EXPECT_EQ(Count(58), 1);
}

// Only a group of this program's version and data can be chosen; the others say why, with the
// owner's version when theirs is older and this program's when theirs is newer or its data differs.
TEST_F(GroupFinder, OnlyTheSameVersionAndDataCanBeChosen) {
    const int own = TitleGo::s_versionCode;
    struct Case {
        const char* what;
        int version;
        bool otherData;
        TextID message; // 0: chosen
        std::vector<std::string> args;
    };
    const std::string ownText = TitleGo::GetVersionText();
    const std::vector<Case> cases{
        {"the same", own, false, 0, {}},
        {"older by a patch", own - 1, false, 4095, {"Ann", ""}},
        {"newer by a minor", own + 0x100, false, 4094, {ownText}},
        {"no version", 0, false, 4095, {"Ann", ""}},
        {"other data", own, true, 4094, {ownText}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->rooms.clear();
        Add(Info("Someone"));
        GroupInfo info = Info("Ann", 3);
        info.SetVersion(c.version);
        if (c.otherData) info.dataDigest[0] ^= 0xFF;
        Add(info);
        std::vector<std::string> args = c.args;
        if (c.message == 4095) args[1] = c.version == 0 ? "" : std::to_string(c.version >> 16) + "." +
                                                                  std::to_string((c.version >> 8) & 0xFF) + "." +
                                                                  std::to_string(c.version & 0xFF);
        Open();
        Do({kRight});
        EXPECT_EQ(Sprite(243)->GetColor(), c.message == 0 ? kWhite : kGrey) << "highlighted only when it can be chosen";
        EXPECT_EQ(Sprite(242)->GetColor(), kGrey) << "the plate left behind";
        EXPECT_EQ(Message(), TextOf(2855, {})) << "the composition's help line";
        if (c.message == 0) {
            Finish({kDecide});
            EXPECT_EQ(TitleGo::FgpSel::s_result, 0);
            EXPECT_EQ(TitleGo::FgpSel::s_chosen, 1);
            continue;
        }
        EXPECT_EQ(TitleGo::FgpSel::s_chosen, -1);
        Press({kDecide});
        ASSERT_TRUE(RunUntil([&] { return Message() == TextOf(c.message, {args.begin(), args.end()}); }))
            << Message();
        EXPECT_EQ(Count(60), 1);
        ASSERT_TRUE(RunUntil(reading));
        EXPECT_EQ(Message(), TextOf(2855, {})) << "back on the page with the help line";
        Finish({kCancel});
        EXPECT_EQ(TitleGo::FgpSel::s_result, -1);
    }
}

// The plates: the owner's name, the language and the members; the composition icon of the online
// list; the friends-only mark before the password mark.
TEST_F(GroupFinder, PlatesShowTheGroupsMarksAndIcons) {
    GroupInfo friends = Info("Fay", 4);
    friends.friendsOnly = 1;
    Add(friends, true);
    Add(Info("Pat", 6), true);
    Add(Info("Opal", 7), false);
    Open();
    struct Expect {
        int composition;
        std::optional<int> mark;
    };
    const std::array<Expect, 3> expected{Expect{4, 6}, Expect{6, 7}, Expect{7, std::nullopt}};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const auto icon = Sprite(242 + p);
        ASSERT_NE(icon, nullptr);
        const Title::CompositionTable::Composition& entry = Title::CompositionTable::At(1, expected[std::size_t(p)].composition);
        EXPECT_EQ(icon->GetSpriteIndex(std::static_pointer_cast<QXFramework::Behaviour>(Host().shared_from_this())), std::uint32_t(entry.iconSprite));
        EXPECT_EQ(icon->GetSequence(), entry.iconSequence);
        const auto mark = Sprite(250 + p);
        EXPECT_EQ(mark != nullptr, expected[std::size_t(p)].mark.has_value());
        if (mark && expected[std::size_t(p)].mark) {
            EXPECT_EQ(mark->GetSequence(), *expected[std::size_t(p)].mark);
        }
    }
    Finish({kCancel});
}

// A record that is missing, of another size, or claims a language or composition outside the
// tables shows nothing of itself and cannot be chosen; the plates around it are unharmed.
TEST_F(GroupFinder, UntrustedRecordsShowNothingAndCannotBeChosen) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> language = Bytes(Info("Eve"));
    language[64] = 9;
    std::vector<std::uint8_t> composition = Bytes(Info("Eve"));
    composition[68] = 12;
    std::vector<std::uint8_t> shorter = Bytes(Info("Eve"));
    shorter.resize(60);
    for (const Case& c : {Case{"language 9", language}, Case{"composition 12", composition}, Case{"60 bytes", shorter},
                          Case{"no record", {}}}) {
        SCOPED_TRACE(c.what);
        list->rooms.clear();
        list->rooms.push_back(std::make_shared<Room>(c.bytes, true));
        Add(Info("Bob", 1));
        Open();
        EXPECT_EQ(Sprite(242), nullptr) << "no icon";
        EXPECT_NE(Sprite(250), nullptr) << "the room's own password mark stays";
        EXPECT_NE(Sprite(243), nullptr);
        EXPECT_EQ(TitleGo::FgpSel::s_chosen, -1);
        Press({kDecide});
        ASSERT_TRUE(RunUntil([&] { return Count(60) == 1; }));
        ASSERT_TRUE(RunPresses());
        EXPECT_EQ(TitleGo::FgpSel::s_result, -1);
        EXPECT_EQ(Message(), "") << "nothing said about an unreadable group";
        Do({kRight});
        EXPECT_EQ(Sprite(243)->GetColor(), kWhite);
        Finish({kDecide});
        EXPECT_EQ(TitleGo::FgpSel::s_result, 0);
        EXPECT_EQ(TitleGo::FgpSel::s_chosen, 1);
    }
}

} // namespace GroupFinderTestLocal
