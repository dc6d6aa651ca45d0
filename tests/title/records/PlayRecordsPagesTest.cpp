// The play records' map pages and treasure pages from the title menu through the real title loop,
// worked out by hand: the rankings of a map size with their holders (computer characters with
// their faces, holders outside the records as empty rows), the pages of each category, the
// treasure states of a totals file as list rows, the detail view stepping over the unseen
// treasures, the pictures by language and a picture that cannot be read.
#include "title/records/PlayRecordsFixture.h"

#include "foundation/text/GameText.h"
#include "gamework/rules/TreasureTable.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "kernel/file/CFile.h"
#include "support/ScopedValue.h"
#include "title/records/CoDataTreasure.h"

#include <algorithm>
#include <climits>

namespace PlayRecordsPagesTestLocal {

using PlayRecords = PlayRecordsTest;
using Title::TitleData;
using Treasure = Title::TitleData::CoDataTreasure;

std::string Name(int record) {
    return std::string(PlayRecordsTest::Viewer()->Total().p[0][record].Name());
}

// The ranking rows of the page window: {name, value} of each row text, in order.
std::vector<std::vector<std::string>> Rows() {
    std::vector<std::vector<std::string>> rows;
    const auto page = QXFramework::Behaviour::GetVariousWindow(TitleData::kPageSlot);
    // The heading and the place labels, then each place's unit and (when it has a holder) its row.
    for (std::size_t k = 2; page && k < page->GetTexts().size(); ++k) {
        std::vector<std::string> args;
        for (const auto& arg : page->GetTexts()[k].text->GetArgs())
            args.push_back(arg.value);
        if (!args.empty()) rows.push_back(args);
    }
    return rows;
}

int UnitTexts() {
    int units = 0;
    const auto page = QXFramework::Behaviour::GetVariousWindow(TitleData::kPageSlot);
    for (std::size_t k = 2; page && k < page->GetTexts().size(); ++k)
        units += page->GetTexts()[k].text->GetArgs().empty() ? 1 : 0;
    return units;
}

TEST_F(PlayRecords, TheMapPagesRankEachQuantityOfTheMapSizeByHand) {
    SaveData::TOTAL total = Fresh();
    total.p[0][0].SetName("ANN");
    total.p[0][1].SetName("BO");
    total.p[0][2].SetName("CAT");
    SaveData::TTL_MAP& medium = total.tm[0][1];
    medium.nTop[0] = 2, medium.nTop[1] = 2, medium.nTop[2] = 3;
    const int money[5] = {900, 800, 700, 600, 500}, holders[5] = {9, 1, 17, -1, 16};
    for (int r = 0; r < 5; ++r)
        medium.minus[r] = -money[r], medium.wMinus[r] = holders[r];
    medium.level[0] = 7, medium.wLevel[0] = 2;
    total.tm[1][1].minus[0] = -1, total.tm[1][1].wMinus[0] = 1;
    total.tm[0][0].minus[0] = -42, total.tm[0][0].wMinus[0] = 1; // another map size: not shown
    WriteTotal(total);
    ASSERT_TRUE(OpenRecords());
    OpenMapPages(1);
    ASSERT_EQ(TitleData::s_mapSize, 1);

    // Order: the first places ranked by the viewer itself, ties as the exchanges leave them.
    Choose(0, 0, 6);
    ASSERT_TRUE(WaitAt(TitleData::kMapKeys, TitleData::kPageSlot));
    EXPECT_EQ(ArgsOf(TitleData::kTitleSlot, 0), (std::vector<std::string>{GetText(1180), "1"}));
    EXPECT_EQ(Rows(), (std::vector<std::vector<std::string>>{{"CAT", "3"}, {"BO", "2"}, {"ANN", "2"}}));
    EXPECT_EQ(UnitTexts(), 5) << "every place has its unit, an empty one too";
    EXPECT_EQ(Viewer()->RankWho(), (std::array<int, 5>{3, 2, 1, 0, 0}));
    Press(kDecide);
    ASSERT_TRUE(WaitAt(TitleData::kMapKeys, TitleData::kPageSlot));
    EXPECT_EQ(Viewer()->Page(), 1);
    EXPECT_TRUE(Rows().empty()) << "nobody finished last";
    Press(kCancel);
    ASSERT_TRUE(WaitAt(TitleData::kCategoryMenuKey));

    // Money page 2: the stored order; a computer character with its face; holders outside the
    // records leave their rows empty.
    Choose(0, 1, 6);
    ASSERT_TRUE(WaitAt(TitleData::kMapKeys, TitleData::kPageSlot));
    Press(kDecide);
    ASSERT_TRUE(WaitAt(TitleData::kMapKeys, TitleData::kPageSlot));
    EXPECT_EQ(Rows(), (std::vector<std::vector<std::string>>{
                          {Name(8), "-900"}, {"ANN", "-800"}, {Name(15), "-500"}}));
    EXPECT_EQ(UnitTexts(), 5);
    const auto page = QXFramework::Behaviour::GetVariousWindow(TitleData::kPageSlot);
    std::vector<std::array<float, 3>> faces;
    for (const auto& mark : page->GetMarks())
        faces.push_back({float(mark.mark), mark.x, mark.y});
    EXPECT_EQ(faces,
              (std::vector<std::array<float, 3>>{{17, 72, 0}, {17, 768, 0}, {0, 228, 48}, {7, 228, 240}}))
        << "the heading's marks, then the faces of records 8 and 15 at their places";
    // The negative amounts in colour 1 (line kind 2).
    for (std::size_t k = 2; k < page->GetTexts().size(); ++k) {
        String::CStringBase& text = *page->GetTexts()[k].text;
        if (text.GetArgs().empty()) continue;
        const auto& tokens = text.GetTokens();
        EXPECT_NE(std::find(tokens.begin(), tokens.end(),
                            String::CStringBase::Data_s{String::CStringBase::KColor, 1}),
                  tokens.end());
    }
    // The switch button draws the same page from the online half.
    Press(kSwitch);
    ASSERT_TRUE(WaitAt(TitleData::kMapKeys, TitleData::kPageSlot));
    EXPECT_EQ(TitleData::s_group, 1);
    EXPECT_EQ(Viewer()->Page(), 1);
    EXPECT_EQ(Rows(), (std::vector<std::vector<std::string>>{{"", "-1"}}));
    Press(kSwitch);
    ASSERT_TRUE(WaitAt(TitleData::kMapKeys, TitleData::kPageSlot));
    Press(kCancel);
    ASSERT_TRUE(WaitAt(TitleData::kCategoryMenuKey));

    // Crimes has six pages and comes back to the first; Treasure has one and stays.
    Choose(Viewer()->SubCursor(), 3, 6);
    ASSERT_TRUE(WaitAt(TitleData::kMapKeys, TitleData::kPageSlot));
    for (int k = 1; k <= 6; ++k) {
        Press(kDecide);
        ASSERT_TRUE(WaitAt(TitleData::kMapKeys, TitleData::kPageSlot));
        EXPECT_EQ(Viewer()->Page(), k % 6);
    }
    Press(kCancel);
    ASSERT_TRUE(WaitAt(TitleData::kCategoryMenuKey));
    Choose(Viewer()->SubCursor(), 4, 6);
    ASSERT_TRUE(WaitAt(TitleData::kMapKeys, TitleData::kPageSlot));
    Press(kDecide);
    ASSERT_TRUE(WaitAt(TitleData::kMapKeys, TitleData::kPageSlot));
    EXPECT_EQ(Viewer()->Page(), 0);
    Press(kCancel);
    ASSERT_TRUE(WaitAt(TitleData::kCategoryMenuKey));

    // Other: the lowest level with its two digits; the turns of a fresh file show no rows.
    Choose(Viewer()->SubCursor(), 5, 6);
    ASSERT_TRUE(WaitAt(TitleData::kMapKeys, TitleData::kPageSlot));
    EXPECT_EQ(Rows(), (std::vector<std::vector<std::string>>{{"BO", "7"}}));
    Press(kDecide);
    ASSERT_TRUE(WaitAt(TitleData::kMapKeys, TitleData::kPageSlot));
    EXPECT_TRUE(Rows().empty());
    ASSERT_TRUE(LeaveToTitleMenu());
}

TEST_F(PlayRecords, TheTreasureGuideListsTheStatesAndTheDetailStepsOverTheUnseen) {
    SaveData::TOTAL total = Fresh();
    const auto set = [&total](int n, int state) {
        total.trs[n / 4] |= static_cast<unsigned char>(state << (2 * (n % 4)));
    };
    set(0, 3); // obtained
    set(1, 1); // seen
    set(2, 2); // obtained, never seen: a blank row, but reached by stepping
    set(5, 1);
    set(99, 3);
    WriteTotal(total);
    ASSERT_TRUE(OpenRecords());
    const std::string menuText = Message();
    Choose(0, 4, 5);
    ASSERT_TRUE(WaitList());
    const auto list = QXFramework::Behaviour::GetSelectWindow(Treasure::kListSlot);
    ASSERT_NE(list, nullptr);
    std::vector<int> marks;
    for (const auto& row : list->GetRows())
        marks.push_back(std::get<0>(row.front()));
    ASSERT_EQ(marks.size(), 100u);
    EXPECT_EQ(marks[0], 50 + GameWork::TreasureTable[0].kind);
    EXPECT_EQ(marks[1], 63);
    EXPECT_EQ(marks[2], -1);
    EXPECT_EQ(marks[3], -1);
    EXPECT_EQ(marks[5], 63);
    EXPECT_EQ(marks[99], 50 + GameWork::TreasureTable[99].kind);
    EXPECT_EQ(Message(), menuText) << "until the cursor first moves, the message stays";
    const std::size_t sprites = Viewer()->SpriteAnimeCount();

    // The help: only an obtained treasure's short description.
    Press(kDown);
    Frames(2);
    EXPECT_EQ(Message(), "");
    Press(kUp);
    Frames(2);
    const String::CStringBase help(GetText(1484), 0, 0, nullptr, nullptr);
    EXPECT_EQ(Message(), TestSupport::ShownCharacters(&help));
    // The switch key does nothing in the guide; decide on a blank row neither.
    const int group = TitleData::s_group;
    Press(kSwitch);
    Press(kDown);
    Press(kDown);
    Press(kDecide);
    Frames(30);
    EXPECT_EQ(TitleData::s_group, group);
    EXPECT_EQ(Viewer()->GetObject(Treasure::kPicture), nullptr) << "no detail for a blank row";

    // Seen only: the question-mark price, no description, the picture of its number.
    Press(kUp);
    Press(kDecide);
    ASSERT_TRUE(WaitDetail());
    Frames(20);
    EXPECT_EQ(Viewer()->SpriteAnimeCount(), sprites + 1);
    EXPECT_NE(Viewer()->GetSpriteAnimes().back(), nullptr);
    EXPECT_NE(Viewer()->GetObject(Treasure::kPicture), nullptr);
    EXPECT_EQ(ArgsOf(Treasure::kNameSlot, 0), (std::vector<std::string>{GetText(4335)}));
    EXPECT_EQ(Shown(Treasure::kPriceSlot), "?G");
    EXPECT_EQ(QXFramework::Main::GetWindow(Treasure::kTextSlot), nullptr);
    // Right steps over the unseen treasures and over the end; left comes back.
    struct Step {
        std::uint32_t button;
        int treasure;
        bool described;
    };
    for (const Step s : {Step{kRight, 2, true}, Step{kRight, 5, false}, Step{kRight, 99, true},
                         Step{kRight, 0, true}, Step{kLeft, 99, true}}) {
        Press(s.button);
        Frames(10);
        SCOPED_TRACE(s.treasure);
        EXPECT_EQ(ArgsOf(Treasure::kNameSlot, 0), (std::vector<std::string>{GetText(4334 + s.treasure)}));
        EXPECT_EQ(QXFramework::Main::GetWindow(Treasure::kTextSlot) != nullptr, s.described);
        if (s.described) {
            EXPECT_EQ(ArgsOf(Treasure::kPriceSlot, 0),
                      (std::vector<std::string>{
                          std::to_string(GameWork::TreasureTable[std::size_t(s.treasure)].price)}));
            EXPECT_EQ(ArgsOf(Treasure::kTextSlot, 0), std::vector<std::string>{});
            EXPECT_NE(Shown(Treasure::kTextSlot).find(std::to_string(s.treasure + 1)), std::string::npos);
        }
        EXPECT_EQ(Viewer()->SpriteAnimeCount(), sprites + 1) << "one picture at a time";
    }
    // Back to the list on the row it left, with nothing of the detail left behind.
    Press(kCancel);
    ASSERT_TRUE(WaitList());
    Frames(20);
    EXPECT_EQ(QXFramework::Behaviour::GetSelectWindow(Treasure::kListSlot)->GetChoice()->GetCursor(), 1);
    for (int id = Treasure::kFirstDetailObject; id <= Treasure::kLastDetailObject; ++id)
        EXPECT_EQ(Viewer()->GetObject(id), nullptr) << id;
    EXPECT_EQ(Viewer()->GetBGObject(Treasure::kDetailBackground), nullptr);
    EXPECT_EQ(Viewer()->SpriteAnimeCount(), sprites);
    for (int slot : {1, 2, 3, 4})
        EXPECT_EQ(QXFramework::Main::GetWindow(slot), nullptr) << slot;

    // A picture that cannot be read is reported; the detail opens without it and closes again.
    {
        Game::Maker<std::shared_ptr<QX2D::SpriteAnime>(const std::kstring&)>::Scope missing(
            Treasure::loadPicture, [](const std::kstring&) { return std::shared_ptr<QX2D::SpriteAnime>(); });
        testing::internal::CaptureStderr();
        Press(kDecide);
        ASSERT_TRUE(WaitDetail());
        Frames(20);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("TRS002_00.spranm"), std::string::npos) << log;
        EXPECT_EQ(Viewer()->GetObject(Treasure::kPicture), nullptr);
        Press(kCancel);
        ASSERT_TRUE(WaitList());
        Frames(20);
        EXPECT_EQ(Viewer()->SpriteAnimeCount(), sprites);
    }
    Press(kCancel);
    ASSERT_TRUE(WaitAt(TitleData::kMainMenuKey));
    ASSERT_TRUE(LeaveToTitleMenu());
}

TEST_F(PlayRecords, ThePersonalTreasureListFollowsTheRecordAndItsGroup) {
    SaveData::TOTAL total = Fresh();
    total.p[0][0].SetName("ANN");
    total.p[0][0].trs[0] = 0x03; // treasure 0 obtained
    total.p[1][0].SetName("ANN");
    total.p[1][0].trs[0] = 0x04; // treasure 1 seen
    WriteTotal(total);
    ASSERT_TRUE(OpenRecords());
    OpenPlayerData();
    Choose(0, 3, 4);
    ASSERT_TRUE(WaitList());
    const auto rowMark = [](int n) {
        return std::get<0>(
            QXFramework::Behaviour::GetSelectWindow(Treasure::kListSlot)->GetRows()[std::size_t(n)].front());
    };
    EXPECT_EQ(rowMark(0), 50 + GameWork::TreasureTable[0].kind);
    EXPECT_EQ(rowMark(1), -1);
    Press(kSwitch);
    Frames(3);
    EXPECT_EQ(TitleData::s_group, 1);
    EXPECT_EQ(Shown(TitleData::kLabelSlot), "Online");
    EXPECT_EQ(rowMark(0), -1);
    EXPECT_EQ(rowMark(1), 63);
    // Through the detail and back, the plate, the label and the hint are there again.
    Press(kDown);
    Press(kDecide);
    ASSERT_TRUE(WaitDetail());
    EXPECT_FALSE(QXFramework::Behaviour::IsWindowOpen(TitleData::kHintSlot)) << "the detail has no hint";
    Press(kCancel);
    ASSERT_TRUE(WaitList());
    Frames(30);
    EXPECT_TRUE(QXFramework::Behaviour::IsWindowOpen(TitleData::kPlateSlot));
    EXPECT_TRUE(QXFramework::Behaviour::IsWindowOpen(TitleData::kHintSlot));
    EXPECT_EQ(Shown(TitleData::kLabelSlot), "Online");
    EXPECT_NE(Viewer()->GetObject(TitleData::kLabelPicture), nullptr);
    Press(kCancel);
    ASSERT_TRUE(WaitAt(TitleData::kPlayerMenuKey));
    EXPECT_EQ(TitleData::s_group, 1) << "the group the list left";
    ASSERT_TRUE(LeaveToTitleMenu());
}

TEST_F(PlayRecords, TreasurePicturesComeFromTheLanguageFolderOnlyWhereTheyDiffer) {
    struct Case {
        int language, treasure;
        const char* path;
    };
    for (const Case& c :
         {Case{0, 0, "/Title/TRS001_00.spranm"}, Case{0, 94, "/Title/TRS095_00.spranm"},
          Case{1, 35, "/Title/TRS036_00.spranm"}, Case{1, 94, "/Title/en/TRS095_00.spranm"},
          Case{1, 98, "/Title/TRS099_00.spranm"}, Case{2, 35, "/Title/zh_Hans/TRS036_00.spranm"},
          Case{3, 97, "/Title/zh_Hant/TRS098_00.spranm"}, Case{3, 36, "/Title/TRS037_00.spranm"}}) {
        TestSupport::ScopedValue<int> language(CurrentLanguage, c.language);
        const std::kstring path = Treasure::PicturePath(c.treasure);
        EXPECT_STREQ(path.c_str(), c.path);
        // Every picture the viewer asks for is in the data, with the sequence it shows.
        const auto picture = QX2D::SpriteAnime::Create(path.c_str());
        ASSERT_NE(picture, nullptr) << c.path;
        EXPECT_GT(picture->GetSequenceBounds(0).maxX, picture->GetSequenceBounds(0).minX) << c.path;
    }
}

} // namespace PlayRecordsPagesTestLocal
