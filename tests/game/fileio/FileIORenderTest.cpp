// The save list as the real renderer draws it: slot windows holding saves of several days of the
// week, with every frame's text layout checked (no text runs into another or out of its window).
// The list's frame goes to the build folder for a person to look at.
#include "game/fileio/FileIOFixture.h"

#include "foundation/text/GameText.h"
#include "framework/text/TextLayoutReport.h"
#include "graphics_core/draw/CoverRecord.h"
#include "kernel/graphics/Graphics.h"
#include "screen/FontList.h"
#include "support/GameLanguage.h"
#include "support/PngFile.h"
#include "support/TextLayoutWatch.h"

#include <set>
#include <string>
#include <utility>

namespace FileIORenderTestLocal {

class FileIORender : public TestSupport::CleanTextOnTheRenderer<FileIOFixture> {
protected:
    // Saves three files, opens the list and checks its frames; the list's frame goes to file.
    void LookAtTheList(const std::string& file);
};

using TestSupport::GameLanguage;

// The autosave and files 1 and 2, in English and in Japanese, saved on a Wednesday, a Monday and a Sunday of
// week 12: each title line's "Next:" and the week line's day in its brackets stand apart, nothing is drawn
// over the windows' texts and no sprite stands off the screen.
TEST_F(FileIORender, TheWeekLinesDayStandsInItsBracketsClearOfNext) {
    LookAtTheList("fileio-load-list.png");
}

TEST_F(FileIORender, InJapaneseTheWeekLinesDayStandsInItsBracketsClearOfNext) {
    const GameLanguage japanese(0);
    LookAtTheList("fileio-load-list-ja.png");
}

void FileIORender::LookAtTheList(const std::string& file) {
    GameWork::World().turn.week = 12;
    for (const auto& [slot, day] : {std::pair{2, 6}, std::pair{1, 0}, std::pair{0, 2}}) {
        GameWork::World().turn.day = day;
        ASSERT_EQ(SaveNow(slot), SaveData::StatusOk);
    }
    // The autosave was saved last: the list starts on it, with files 1 and 2 below.
    std::vector<std::uint8_t> frame;
    Kernel::Graphics::Size size{};
    bool captured = false;
    std::set<std::string> overlaps;
    // The texts drawn over each other or under a window or a sprite in any frame: a three-letter
    // day in proportional letters stands between its brackets, and the list's arrows stand clear
    // of the windows' texts.
    // And in the captured frame, with the windows in place, every sprite stands wholly on the
    // screen: the arrows and the autosave's badge.
    std::set<std::string> outside;
    bool looked = false;
    afterFrame = [&] {
        for (const auto& o : String::TextLayoutReport::Overlaps())
            overlaps.insert(String::TextLayoutReport::DescribeOverlaps({o}));
        if (!captured || looked) return;
        looked = true;
        for (const Draw::CoverRecord::Cover& c : Draw::CoverRecord::Covers())
            if (c.kind == Draw::CoverRecord::Kind::Sprite &&
                (c.left < 0.0f || c.top < 0.0f || c.right > 1280.0f || c.bottom > 720.0f))
                outside.insert("(" + std::to_string(int(c.left)) + ", " + std::to_string(int(c.top)) + ")-(" +
                               std::to_string(int(c.right)) + ", " + std::to_string(int(c.bottom)) + ")");
    };
    // The frame once the cursor has stepped to file 1: the windows' texts have been typed.
    const Run run = Open(1, {kDown, kUp, kCancel}, {}, [&](Game::CoFileIO& screen) {
        if (!captured && screen.list.cursor == 1) {
            Kernel::Graphics::CaptureNextPresent(&frame, &size);
            captured = true;
        }
    });
    ASSERT_TRUE(run.ended);
    ASSERT_TRUE(captured);
    EXPECT_EQ(run.cursors, (std::vector<int>{0, 1, 0}));
    ASSERT_FALSE(frame.empty());
    TestSupport::WritePng(file, frame, size.width, size.height);
    std::string found;
    for (const std::string& o : overlaps)
        found += o + "\n";
    EXPECT_EQ(found, "");
    std::string off;
    for (const std::string& o : outside)
        off += o + " ";
    EXPECT_EQ(off, "") << "sprites off the screen";
}

} // namespace FileIORenderTestLocal
