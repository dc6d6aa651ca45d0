// The god's announcements of chapters 1-11: the god (the goddess in chapter 9) enters, says the
// chapter's lines and leaves; chapter 1 then offers to save.
#include "event/story/Event_13.h"

#include "framework/script/SoundPlayer.h"
#include "game/fileio/CoFileIO.h"
#include "net/QXMatching.h"

#include <array>

namespace Event {

namespace Event_13ChaptersLocal {

constexpr int kGodVoices = 23;
constexpr int kOfferPose = 0;
constexpr int kOfferFlags = 65, kOfferMode = 3;
constexpr int kYes = 0;

// Resume points of PlayChapter, kept in m_resume between yields. Apart from kLines, which repeats
// and counts with m_line, a step stores its successor before it makes a call that may yield, so
// the next resume goes on behind that call instead of making it twice.
enum Step : int { kEnter = 0, kLines, kOffer, kAsked, kClosed, kSaved, kEnd };

using Line = Event_13::Line;

// The closing line of most chapters: the road to the next continent is open.
constexpr Line kRoadOpen{5661, 387, 0, 1798};

// A -1 leaves that part out. The second line here, {-1, -1, -1, 3056, 33, 2}, has no voice, keeps
// the pose of the line before and shows text 3056 in mode 2 instead of the default 3.
constexpr std::array<Line, 2> kStory01{{{0, 296, 3, 3055}, {-1, -1, -1, 3056, 33, 2}}};
constexpr std::array<Line, 2> kStory02{{{6475, 325, 3, 3058}, kRoadOpen}};
constexpr std::array<Line, 2> kStory03{{{-1, -1, 3, 3059}, kRoadOpen}};
constexpr std::array<Line, 2> kStory04{{{6118, 292, 3, 3060}, kRoadOpen}};
constexpr std::array<Line, 2> kStory05{{{6475, 325, 3, 3061}, kRoadOpen}};
constexpr std::array<Line, 3> kStory06{{{6870, 262, 3, 3062}, {-1, -1, 0, 3063}, {720, 226, 0, 3064}}};
// The closing line is spelled out because kRoadOpen would switch to pose 0; this one has the same
// voice and text but stays in pose 2.
constexpr std::array<Line, 2> kStory07{{{7202, 442, 2, 3065}, {5661, 387, 2, 1798}}};
constexpr std::array<Line, 2> kStory08{{{7719, 376, 3, 3066}, kRoadOpen}};
constexpr std::array<Line, 1> kStory09{{{-1, -1, 0, 3067}}};
constexpr std::array<Line, 6> kStory10{{{-1, -1, 3, 3068},
                                        {3492, 234, -1, 3069, 1, 2},
                                        {-1, -1, -1, 3070, 32, 2},
                                        {-1, -1, 0, 3071},
                                        {-1, -1, 3, 3072},
                                        {-1, -1, 1, 3073}}};
constexpr std::array<Line, 3> kStory11{
    {{9127, 419, 1, 3045}, {9611, 273, -1, 3046, 33, 2}, {-1, -1, -1, 3047, 33, 2}}};

// The order is the chapter order, since ChapterScript indexes by chapter - 1. The spans only view
// the line arrays above, so those arrays must keep static storage.
const std::array<Event_13::Chapter, 11> kChapters{{
    {false, 3, 0, kStory01},
    {false, 3, 0, kStory02},
    {false, 3, 0, kStory03},
    {false, 3, 0, kStory04},
    {false, 3, 0, kStory05},
    {false, 3, 0, kStory06},
    {false, 2, 0, kStory07},
    {false, 3, 0, kStory08},
    {true, 0, 0, kStory09},
    {false, 3, 0, kStory10},
    {false, 1, 0, kStory11},
}};

} // namespace Event_13ChaptersLocal

// Chapter 4 gives index 3. Chapter 11 fails the range test and gets index 10 by the fallback, as
// do 0, 12 and negative values, so the index never leaves the table.
const Event_13::Chapter& Event_13::ChapterScript(int chapter) {
    const int index = chapter >= 1 && chapter <= 10 ? chapter - 1 : 10;
    return Event_13ChaptersLocal::kChapters[static_cast<std::size_t>(index)];
}

// Returns true when a call has to be waited for and expects to be called again with the same
// arguments; false means the chapter is over. A call that needs no wait returns false, and the
// loop then takes the next step within the same resume.
bool Event_13::PlayChapter(const Chapter& chapter, bool saveOffer) {
    for (;;) {
        switch (m_resume) {
        case Event_13ChaptersLocal::kEnter:
            BeginLocalSharedInput();
            m_line = 0;
            m_resume = Event_13ChaptersLocal::kLines;
            if (chapter.goddess ? GodesIN(chapter.pose, chapter.zoom) : GodIN(chapter.pose, chapter.zoom))
                return true;
            continue;

        case Event_13ChaptersLocal::kLines: {
            // Tested before the line is read, so an empty chapter goes straight on. With two
            // lines, m_line 0 and 1 are spoken and 2 leaves the step.
            if (m_line >= chapter.lines.size()) {
                m_resume = saveOffer ? Event_13ChaptersLocal::kOffer : Event_13ChaptersLocal::kEnd;
                continue;
            }
            // The index moves on before MsgWait can yield; moved afterwards, each resume would say
            // the same line again.
            const Line& line = chapter.lines[m_line++];
            // Key 0 is a real voice, used by chapter 1, so the test is >= 0 and only negative keys
            // are silent.
            if (line.voiceKey1 >= 0) QXFramework::PlayVoiceByKey(line.voiceKey1, line.voiceKey2, Event_13ChaptersLocal::kGodVoices);
            if (line.pose >= 0) {
                if (chapter.goddess)
                    GoddessAnime(line.pose);
                else
                    GodAnime(line.pose);
            }
            if (MsgWait(line.text, line.flags, line.mode)) return true;
            continue;
        }

        case Event_13ChaptersLocal::kOffer:
            // Only a person playing offline is asked; computers and online games go on.
            if (AllPlayersCpu() || net::QXMatchingInstance().IsInGroup()) {
                m_resume = Event_13ChaptersLocal::kEnd;
                continue;
            }
            // The offer is always made by the god, which fits because only chapter 1 asks for it
            // and its entry has no goddess.
            GodAnime(Event_13ChaptersLocal::kOfferPose);
            m_resume = Event_13ChaptersLocal::kAsked;
            if (MsgWait(kSaveOffer, Event_13ChaptersLocal::kOfferFlags, Event_13ChaptersLocal::kOfferMode)) return true;
            continue;

        case Event_13ChaptersLocal::kAsked:
            m_resume = Event_13ChaptersLocal::kClosed;
            if (MessageWindowClose(false)) return true;
            continue;

        // The answer is read once the window is closed. Only 0 goes on to the save; any other
        // value ends the chapter.
        case Event_13ChaptersLocal::kClosed:
            if (GetWaitValue() != Event_13ChaptersLocal::kYes) {
                m_resume = Event_13ChaptersLocal::kEnd;
                continue;
            }
            m_resume = Event_13ChaptersLocal::kSaved;
            if (FileIO(0)) return true;
            continue;

        // Returning to kOffer repeats the whole offer, its two checks included. The player gets
        // out by declining or by a save result other than 0.
        case Event_13ChaptersLocal::kSaved:
            // A save screen left without saving asks again.
            m_resume = Game::FileIOResult == 0 ? Event_13ChaptersLocal::kOffer : Event_13ChaptersLocal::kEnd;
            continue;

        // Every path ends here, so the shared input begun in kEnter is given back exactly once.
        case Event_13ChaptersLocal::kEnd:
        default:
            EndLocalSharedInput();
            m_resume = kFinished;
            return false;
        }
    }
}

bool Event_13::Story01(const QXFramework::Behaviour::Ptr&) {
    return PlayChapter(ChapterScript(1), true);
}

bool Event_13::Story02(const QXFramework::Behaviour::Ptr&) {
    return PlayChapter(ChapterScript(2), false);
}

bool Event_13::Story03(const QXFramework::Behaviour::Ptr&) {
    return PlayChapter(ChapterScript(3), false);
}

bool Event_13::Story04(const QXFramework::Behaviour::Ptr&) {
    return PlayChapter(ChapterScript(4), false);
}

bool Event_13::Story05(const QXFramework::Behaviour::Ptr&) {
    return PlayChapter(ChapterScript(5), false);
}

bool Event_13::Story06(const QXFramework::Behaviour::Ptr&) {
    return PlayChapter(ChapterScript(6), false);
}

bool Event_13::Story07(const QXFramework::Behaviour::Ptr&) {
    return PlayChapter(ChapterScript(7), false);
}

bool Event_13::Story08(const QXFramework::Behaviour::Ptr&) {
    return PlayChapter(ChapterScript(8), false);
}

bool Event_13::Story09(const QXFramework::Behaviour::Ptr&) {
    return PlayChapter(ChapterScript(9), false);
}

bool Event_13::Story10(const QXFramework::Behaviour::Ptr&) {
    return PlayChapter(ChapterScript(10), false);
}

bool Event_13::Story11(const QXFramework::Behaviour::Ptr&) {
    return PlayChapter(ChapterScript(11), false);
}

} // namespace Event
