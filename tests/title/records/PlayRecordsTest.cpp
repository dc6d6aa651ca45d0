// The play records from the title menu through the real title loop: how each kind of "Total" is
// met, stepping between the saved players and the two groups, the Player Data pages with the
// numbers of the record in their texts' order, the opponent lists' rows and scrolling, the Switch
// hint, and the way back to the title menu with every window freed.
#include "title/records/PlayRecordsFixture.h"

#include "foundation/text/GameText.h"
#include "framework/display/S2DObject.h"
#include "title/records/CoDispKirikae.h"

#include <functional>

namespace PlayRecordsTestLocal {

using PlayRecords = PlayRecordsTest;
using Title::TitleData;

// The game text as a std::string, so that labels and window arguments are compared by their
// characters.
std::string Text(TextID id) {
    return GetText(id);
}

// Each case starts from an empty place, prepares its own file or folder, opens the viewer and ends
// at the title menu again, because the next case opens the records from there. What was prepared
// is compared before and after the visit.
TEST_F(PlayRecords, EachKindOfTotalsFileIsMetAndTheFileIsLeftAsItWas) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        const char* message; // the message that ends the viewer; empty: the records are shown
        int firstRecord;     // the first record of Player Data when shown
    };
    // Without a named player the first named record is computer character 8, so "no file" opens on
    // 8. A case whose message is empty must show the records, and firstRecord is read only then.
    const Case cases[] = {
        {"no file", [] {}, "", 8},
        {"a valid file",
         [] {
             // Record 3 lies before the computer characters, so Player Data opens on 3 and not on
             // 8.
             SaveData::TOTAL total = Fresh();
             total.p[0][3].SetName("ANN");
             WriteTotal(total);
         },
         "", 3},
        {"a damaged file", [] { std::ofstream(TotalFile(), std::ios::binary) << "not a totals file at all"; },
         "corrupted", 0},
        {"a truncated file",
         [] {
             SaveData::TOTAL total = Fresh();
             WriteTotal(total);
             // The bytes are read before the stream below is opened, because opening with trunc
             // empties the file. What remains is a correct beginning with half the length, unlike
             // the plain garbage of the case before. The temporary stream closes at the end of its
             // statement, so the file is complete on disk when the viewer reads it.
             const std::vector<char> bytes = Bytes(TotalFile());
             std::ofstream(TotalFile(), std::ios::binary | std::ios::trunc)
                 .write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
         },
         "corrupted", 0},
        {"an unreadable file (a folder in its place)",
         [] { std::filesystem::create_directories(TotalFile() / "inside"); }, "couldnotberead", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // remove_all also takes away a folder with contents, and a missing path is no error for
        // it, so the first case passes here too.
        std::filesystem::remove_all(TotalFile(), ec);
        c.prepare();
        // A folder has no bytes to compare, so its case checks below that the inner folder still
        // exists.
        const bool folder = std::filesystem::is_directory(TotalFile());
        const std::vector<char> before = folder ? std::vector<char>{} : Bytes(TotalFile());
        ASSERT_TRUE(OpenRecords(false));
        if (*c.message == 0) {
            ASSERT_TRUE(WaitAt(TitleData::kMainMenuKey));
            OpenPlayerData();
            // The number is an index into the offline group, p[0], where Player Data opens.
            EXPECT_EQ(TitleData::s_personalNo, c.firstRecord);
            EXPECT_NE(
                Shown(TitleData::kPlateSlot).find(std::string(Viewer()->Total().p[0][c.firstRecord].Name())),
                std::string::npos)
                << Shown(TitleData::kPlateSlot);
        } else {
            // The fragment must appear exactly as written, without spaces: "couldnotberead" is
            // searched for in what Message() returns.
            ASSERT_TRUE(
                Run([&] { return Message().find(c.message) != std::string::npos; }, 400, "the message"));
            EXPECT_FALSE(QXFramework::Behaviour::IsWindowOpen(TitleData::kMenuSlot)) << "no page is shown";
            KeyUntilViewerGone();
            EXPECT_EQ(Viewer(), nullptr) << "the viewer ends after the message";
            // The viewer being gone is not enough: the menu must be back in its input state before
            // the next case can open the records.
            ASSERT_TRUE(Run([] { return Menu() && Menu()->InMenu(); }, 200, "the title menu"));
        }
        if (folder)
            EXPECT_TRUE(std::filesystem::is_directory(TotalFile() / "inside")) << "the folder is untouched";
        else
            EXPECT_EQ(Bytes(TotalFile()), before) << "the viewer writes nothing";
        // After a message the viewer has already ended, so only the cases that showed the records
        // still have to be left.
        if (Viewer()) {
            ASSERT_TRUE(LeaveToTitleMenu());
        }
    }
}

TEST_F(PlayRecords, PageButtonsStepThroughTheNamedRecordsAndTheSwitchButtonFlipsTheGroup) {
    SaveData::TOTAL total = Fresh();
    // Offline the named records are 0, 5 and 8 to 15; online they are 0 and 8 to 15. The gaps
    // differ between the groups, so stepping and switching have to look at the names of the group
    // they end in.
    total.p[0][0].SetName("ANN");
    total.p[0][5].SetName("BO");
    total.p[1][0].SetName("CAT");
    WriteTotal(total);
    ASSERT_TRUE(OpenRecords());
    OpenPlayerData();
    EXPECT_EQ(TitleData::s_namedCount, 10) << "two players and the eight computer characters";
    // A button of 0 presses nothing and checks the opening state. The group and record are those
    // expected after the press, and an empty plate leaves the name unchecked.
    struct Step {
        std::uint32_t button;
        int group, record;
        const char* plate;
    };
    // The steps depend on each other: each starts where the one before ended. Stepping wraps at
    // both ends, so previous from record 0 gives 15 and next from 15 gives 0. The last switch
    // starts at offline record 5, which has no name online, and moves on to 8.
    const Step steps[] = {
        {0, 0, 0, "ANN"},
        {kNext, 0, 5, "BO"},
        {kNext, 0, 8, ""},
        {kPrevious, 0, 5, "BO"},
        {kPrevious, 0, 0, "ANN"},
        {kPrevious, 0, 15, ""},
        {kNext, 0, 0, "ANN"},
        // Named in both groups: the index stays.
        {kSwitch, 1, 0, "CAT"},
        // From CAT the next named online record is the first computer character.
        {kNext, 1, 8, ""},
        {kSwitch, 0, 8, ""},
        {kPrevious, 0, 5, "BO"},
        // Unnamed online: on to the next named record there.
        {kSwitch, 1, 8, ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << "to record " << s.record << " of group " << s.group);
        if (s.button) Press(s.button);
        ASSERT_TRUE(WaitAt(TitleData::kPlayerMenuKey));
        EXPECT_EQ(TitleData::s_group, s.group);
        EXPECT_EQ(TitleData::s_personalNo, s.record);
        // The address is compared, not the contents: s_personal must point into the viewer's own
        // totals at the current group and index, and so has to move with every step and switch.
        EXPECT_EQ(TitleData::s_personal, &Viewer()->Total().p[s.group][s.record]);
        if (*s.plate) {
            EXPECT_NE(Shown(TitleData::kPlateSlot).find(s.plate), std::string::npos) << Shown(1);
        }
        EXPECT_EQ(Shown(TitleData::kLabelSlot), s.group ? "Online" : "Offline");
        EXPECT_TRUE(QXFramework::Behaviour::IsWindowOpen(TitleData::kMenuSlot)) << "the menu stays open";
        EXPECT_EQ(Viewer()->SubCursor(), 0) << "and its cursor where it was";
    }
    // The Order page shows the offline group.
    Press(kDecide);
    // The last step left the viewer online on record 8 with the menu cursor at 0, so decide opens
    // Order. The page goes to the offline group but keeps the record index.
    ASSERT_TRUE(WaitAt(TitleData::kOrderKeys, TitleData::kPageSlot));
    EXPECT_EQ(TitleData::s_group, 0);
    EXPECT_EQ(TitleData::s_personalNo, 8);
    EXPECT_EQ(Shown(TitleData::kLabelSlot), "Offline");
    Press(kCancel);
    ASSERT_TRUE(WaitAt(TitleData::kPlayerMenuKey));
    EXPECT_EQ(TitleData::s_group, 0) << "and stays offline afterwards";
    // Leaving Player Data online, it opens offline again, on the first named record.
    Press(kSwitch);
    ASSERT_TRUE(WaitAt(TitleData::kPlayerMenuKey));
    ASSERT_EQ(TitleData::s_group, 1);
    Press(kCancel);
    ASSERT_TRUE(WaitAt(TitleData::kMainMenuKey));
    // The last visit ended online on record 8, so finding group 0 and record 0 here shows that
    // both are set anew on entry.
    OpenPlayerData();
    EXPECT_EQ(TitleData::s_group, 0);
    EXPECT_EQ(TitleData::s_personalNo, 0);
    ASSERT_TRUE(LeaveToTitleMenu());
}

// The numbers of a page differ from each other, so a swapped or missing argument shows up as a
// wrong value at its position.
TEST_F(PlayRecords, ThePlayerPagesShowTheRecordsNumbersInTheirTextsOrder) {
    SaveData::TOTAL total = Fresh();
    SaveData::PERSONAL& r = total.p[0][2];
    r.SetName("DEE");
    r.nPlay[0] = 11, r.nPlay[1] = 12;
    // The places count up through both columns: 20 to 23 in the first, 24 to 27 in the second.
    int n = 20;
    for (auto& places : r.nRank)
        for (int& v : places)
            v = n++;
    for (int c = 0; c < 8; ++c)
        r.nWin[c] = 40 + c, r.nUse[c] = 50 + c;
    // The pairs of z, m and e take 1 to 6 for the eliminations and 7 to 12 for the casualties, in
    // the order the page lists them.
    r.nKill_z[0] = 1, r.nKill_z[1] = 2, r.nKill_m[0] = 3, r.nKill_m[1] = 4, r.nKill_e[0] = 5,
    r.nKill_e[1] = 6;
    r.nDie_z[0] = 7, r.nDie_z[1] = 8, r.nDie_m[0] = 9, r.nDie_m[1] = 10, r.nDie_e[0] = 11, r.nDie_e[1] = 12;
    r.nKill_p[0][2] = 13, r.nKill_p[1][2] = 14; // its own entry: defeats from other causes
    // 61 to 68 follow the order of the eight labels on the Property page, so label k belongs to 61
    // + k.
    r.nAtk[0] = 61, r.nAtk[1] = 62, r.nAtk_v[0] = 63, r.nAtk_v[1] = 64;
    r.nAtk_s[0] = 65, r.nAtk_s[1] = 66, r.nAtk_b[0] = 67, r.nAtk_b[1] = 68, r.prize = 123456;
    WriteTotal(total);
    ASSERT_TRUE(OpenRecords());
    OpenPlayerData();
    ASSERT_EQ(TitleData::s_personalNo, 2);

    // Order: plays, the places of both columns row by row, then each character's wins and games.
    Choose(0, 0, 4);
    ASSERT_TRUE(WaitAt(TitleData::kOrderKeys, TitleData::kPageSlot));
    // After the two play counts come pairs from both columns: 20 and 24, 21 and 25, 22 and 26. The
    // last place appears for the second column only, as 27; the first column's 23 is not shown.
    std::vector<std::string> order = {"11", "12", "20", "24", "21", "25", "22", "26", "27"};
    for (int c = 0; c < 8; ++c) {
        order.push_back(std::to_string(40 + c));
        order.push_back(std::to_string(50 + c));
    }
    EXPECT_EQ(ArgsOf(TitleData::kPageSlot, 0), order);
    EXPECT_EQ(Marks(TitleData::kPageSlot), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    const auto& marks = QXFramework::Behaviour::GetVariousWindow(TitleData::kPageSlot)->GetMarks();
    EXPECT_EQ(marks[5].x, 360.0f) << "English: the second column at 360";
    // The mark is in the row with index 2: 336 + 2 * 48 = 432.
    EXPECT_EQ(marks[5].y, 48.0f * 2 + 336.0f);
    Press(kCancel);
    ASSERT_TRUE(WaitAt(TitleData::kPlayerMenuKey));

    // Battle Record > Monster: decide turns between the eliminations and the casualties.
    OpenRecordPage(1, 1, TitleData::kMonsterKeys);
    EXPECT_EQ(ArgsOf(TitleData::kTitleSlot, 0), (std::vector<std::string>{"1"}));
    EXPECT_EQ(ArgsOf(TitleData::kPageSlot, 1), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(Marks(TitleData::kPageSlot), (std::vector<int>{14, 14, 46, 47, 48}));
    Press(kDecide);
    ASSERT_TRUE(WaitAt(TitleData::kMonsterKeys, TitleData::kPageSlot));
    EXPECT_EQ(ArgsOf(TitleData::kTitleSlot, 0), (std::vector<std::string>{"2"}));
    // The six casualties are followed by 13 and 14, the record's entries against itself.
    EXPECT_EQ(ArgsOf(TitleData::kPageSlot, 1),
              (std::vector<std::string>{"7", "8", "9", "10", "11", "12", "13", "14"}));
    // There are two pages, so a second decide returns to page 1.
    Press(kDecide);
    ASSERT_TRUE(WaitAt(TitleData::kMonsterKeys, TitleData::kPageSlot));
    EXPECT_EQ(ArgsOf(TitleData::kTitleSlot, 0), (std::vector<std::string>{"1"}));
    Press(kCancel);
    ASSERT_TRUE(WaitAt(TitleData::kRecordMenuKey));
    Press(kCancel);
    ASSERT_TRUE(WaitAt(TitleData::kPlayerMenuKey));

    // Crimes > Property in English: every number after its own label, then the bounty.
    OpenRecordPage(2, 0, TitleData::kPropertyKeys);
    const std::vector<std::string> property = ArgsOf(TitleData::kPageSlot, 0);
    // Eight pairs of label and number and the bounty make 17. The size is asserted first because
    // the indexes below are not checked. For k = 7 the label is at 14, the number 68 at 15, and
    // the bounty follows at 16.
    ASSERT_EQ(property.size(), 17u);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(property[std::size_t(2 * k)], Text(3955 + k)) << k;
        EXPECT_EQ(property[std::size_t(2 * k + 1)], std::to_string(61 + k)) << k;
    }
    EXPECT_EQ(property[16], "123456");
    // Decide does nothing here; the switch button shows the online group's record.
    Press(kDecide);
    // Nothing is expected to change, so there is no state to wait for; a few frames give the press
    // time to have an effect.
    Frames(3);
    EXPECT_EQ(Viewer()->Where(), TitleData::kPropertyKeys);
    Press(kSwitch);
    ASSERT_TRUE(WaitAt(TitleData::kPropertyKeys, TitleData::kPageSlot));
    EXPECT_EQ(TitleData::s_group, 1);
    // Index 1 is the number after the first label. No online record was given numbers, so it is 0
    // where the offline record had 61.
    EXPECT_EQ(ArgsOf(TitleData::kPageSlot, 0)[1], "0");
    ASSERT_TRUE(LeaveToTitleMenu());
}

TEST_F(PlayRecords, TheOpponentListsShowTheOtherNamedRecordsAndScrollWithinThem) {
    SaveData::TOTAL total = Fresh();
    const char* names[] = {"ANN", "BO", "CAT", "DEE"};
    for (int i = 0; i < 4; ++i)
        total.p[0][i].SetName(names[i]);
    // Each direction has its own range: 100, 200 and 1000 for what ANN did to record j, 300 and
    // 5000 for what record j did to ANN. At j = 0 the later lines overwrite ANN's entries against
    // herself, which do not matter because a record is not in its own list.
    for (int j = 0; j < 16; ++j) {
        total.p[0][0].nKill_p[0][j] = 100 + j;
        total.p[0][0].nKill_p[1][j] = 200 + j;
        total.p[0][0].robMny[j] = 1000 + j;
        total.p[0][j].nKill_p[0][0] = 300 + j;
        total.p[0][j].robMny[0] = 5000 + j;
    }
    WriteTotal(total);
    ASSERT_TRUE(OpenRecords());
    OpenPlayerData();
    ASSERT_EQ(TitleData::s_namedCount, 12);
    // Gives 0 when the picture is missing or is not an S2DObject.
    const auto hintColour = [] {
        auto picture =
            std::dynamic_pointer_cast<QXFramework::S2DObject>(Viewer()->GetObject(TitleData::kHintPicture));
        return picture ? picture->GetColor() : 0u;
    };
    EXPECT_EQ(hintColour(), TitleData::CoDispKirikae::kLit);

    OpenRecordPage(1, 0, TitleData::kListKeys);
    EXPECT_EQ(hintColour(), TitleData::CoDispKirikae::kGreyed) << "the switch button does not work here";
    // The window is fetched again on each call, so the helpers below read the page as it is after
    // the latest press.
    const auto page = [] { return QXFramework::Behaviour::GetVariousWindow(TitleData::kPageSlot); };
    // The first text is the heading; the others are one row each.
    const auto rows = [&] { return page()->GetTexts().size() - 1; };
    const auto scrollMarks = [&] {
        std::vector<float> ys;
        for (const auto& item : page()->GetObjects())
            ys.push_back(item->y);
        return ys;
    };
    // Nine of the eleven others, from record 1 on: what ANN did to each.
    EXPECT_EQ(rows(), 9u);
    // Text 1 is record 1, then come 2 and 3, and text 4 is already record 8, because unnamed
    // records take no row. The nine rows end at record 13, which gives the faces 0 to 5.
    EXPECT_EQ(ArgsOf(TitleData::kPageSlot, 1), (std::vector<std::string>{"BO", "101", "201"}));
    EXPECT_EQ(ArgsOf(TitleData::kPageSlot, 4)[0], std::string(Viewer()->Total().p[0][8].Name()));
    EXPECT_EQ(Marks(TitleData::kPageSlot), (std::vector<int>{12, 12, 0, 1, 2, 3, 4, 5}))
        << "the header's marks, then the computer characters' faces";
    EXPECT_EQ(scrollMarks(), (std::vector<float>{483})) << "more rows below";
    struct Scroll {
        std::uint32_t buttons;
        int scroll;
        std::vector<float> marks;
    };
    // Eleven entries in nine rows allow a scroll of at most 2, so the third down changes nothing.
    // The mark at -18 appears when rows are hidden above, the one at 483 when rows are hidden
    // below; at scroll 1 both are there.
    for (const Scroll& s : {Scroll{kDown, 1, {-18, 483}}, Scroll{kDown, 2, {-18}}, Scroll{kDown, 2, {-18}},
                            Scroll{kUp, 1, {-18, 483}}, Scroll{kUp, 0, {483}},
                            // At the top, up hides a down pressed with it.
                            Scroll{kUp | kDown, 0, {483}}}) {
        Press(s.buttons);
        // The list waits for keys before the press as well as after it, so the frames let the
        // press act before the state is checked.
        Frames(2);
        ASSERT_TRUE(WaitAt(TitleData::kListKeys, TitleData::kPageSlot));
        EXPECT_EQ(Viewer()->Scroll(), s.scroll);
        EXPECT_EQ(scrollMarks(), s.marks) << "scroll " << s.scroll;
    }
    // Page 2/2: what each did to ANN.
    Press(kDecide);
    ASSERT_TRUE(WaitAt(TitleData::kListKeys, TitleData::kPageSlot));
    EXPECT_EQ(ArgsOf(TitleData::kTitleSlot, 0), (std::vector<std::string>{"2"}));
    // BO is record 1, so his entry against ANN is 300 + 1.
    EXPECT_EQ(ArgsOf(TitleData::kPageSlot, 1)[1], "301");
    // The next record keeps the page: BO, whose list starts with ANN.
    Press(kNext);
    ASSERT_TRUE(WaitAt(TitleData::kListKeys, TitleData::kPageSlot));
    EXPECT_EQ(TitleData::s_personalNo, 1);
    // BO is left out of his own list, so record 0 moves into the first row.
    EXPECT_EQ(ArgsOf(TitleData::kPageSlot, 1)[0], "ANN");
    // Back to ANN, whose numbers the money pages below expect.
    Press(kPrevious);
    ASSERT_TRUE(WaitAt(TitleData::kListKeys, TitleData::kPageSlot));
    Press(kCancel);
    ASSERT_TRUE(WaitAt(TitleData::kRecordMenuKey));
    EXPECT_EQ(hintColour(), TitleData::CoDispKirikae::kLit);
    Press(kCancel);
    ASSERT_TRUE(WaitAt(TitleData::kPlayerMenuKey));

    // Crimes > Player: the money by name, both ways.
    OpenRecordPage(2, 1, TitleData::kListKeys);
    // These texts are filled by argument name, so the name is checked together with the value.
    const auto named = [](std::size_t item) {
        std::vector<std::string> out;
        for (const auto& arg :
             QXFramework::Behaviour::GetVariousWindow(TitleData::kPageSlot)->GetTexts()[item].text->GetArgs())
            out.push_back(arg.name + "=" + arg.value);
        return out;
    };
    EXPECT_EQ(named(1), (std::vector<std::string>{"Name=BO", "Money=1001"}));
    Press(kDecide);
    ASSERT_TRUE(WaitAt(TitleData::kListKeys, TitleData::kPageSlot));
    // The second page reads the other direction: BO's entry for record 0 is 5000 + 1, where the
    // first page had ANN's 1000 + 1.
    EXPECT_EQ(named(1), (std::vector<std::string>{"Name=BO", "Money=5001"}));
    ASSERT_TRUE(LeaveToTitleMenu());
}

TEST_F(PlayRecords, TheSwitchHintGoesWithPlayerDataAndCancelAtTheMainMenuFreesEveryWindow) {
    ASSERT_TRUE(OpenRecords());
    OpenPlayerData();
    const auto viewer = Viewer();
    EXPECT_NE(viewer->GetObject(TitleData::kHintGlyph), nullptr);
    EXPECT_NE(viewer->GetObject(TitleData::kHintPicture), nullptr);
    EXPECT_TRUE(QXFramework::Behaviour::IsWindowOpen(TitleData::kHintSlot));
    Press(kCancel);
    ASSERT_TRUE(WaitAt(TitleData::kMainMenuKey));
    // The hint consists of a glyph, a picture and a window, and each has to go. For the windows
    // the slot itself must be empty, which asks more than that the window is not open.
    EXPECT_EQ(viewer->GetObject(TitleData::kHintGlyph), nullptr);
    EXPECT_EQ(viewer->GetObject(TitleData::kHintPicture), nullptr);
    EXPECT_EQ(viewer->GetObject(TitleData::kLabelPicture), nullptr);
    EXPECT_EQ(QXFramework::Main::GetWindow(TitleData::kHintSlot), nullptr);
    EXPECT_EQ(QXFramework::Main::GetWindow(TitleData::kPlateSlot), nullptr);
    // The hint comes back whole on the next visit.
    OpenPlayerData();
    // Leaving removed the objects, so the second visit has to create them again.
    EXPECT_NE(viewer->GetObject(TitleData::kHintPicture), nullptr);
    Press(kCancel);
    ASSERT_TRUE(WaitAt(TitleData::kMainMenuKey));
    Press(kCancel);
    ASSERT_TRUE(Run([] { return Viewer() == nullptr; }, 200, "the viewer to end"));
    // Every slot is checked, not only those of the records, and before the wait for the title
    // menu, so that the check meets the state in which the viewer ended.
    for (int slot = 0; slot < QXFramework::Main::kWindowSlots; ++slot)
        EXPECT_EQ(QXFramework::Main::GetWindow(slot), nullptr) << "slot " << slot;
    ASSERT_TRUE(Run([] { return Menu() && Menu()->InMenu(); }, 200, "the title menu"));
}

} // namespace PlayRecordsTestLocal
