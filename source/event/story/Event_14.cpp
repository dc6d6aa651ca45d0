/*
 * Plays a short remark by the god or the goddess, chosen by the current story chapter. Each
 * StoryNN method hands a small chapter description to the common PlayChapter, which makes the
 * entrance, says one line per resume and then closes through End. The description is rebuilt on
 * every resume, so m_resume alone carries the progress, and the story number must stay the same
 * until the event has finished.
 */
#include "event/story/Event_14.h"

#include "event/base/EventWork.h"
#include "foundation/records/WorldRecord.h"
#include "game/rules/Fighters.h"

#include <array>
#include <string>

namespace Event {

namespace Event_14Local {

constexpr std::array kLines03{VoicedLine(1037, 293, 0, 3293)};
constexpr std::array kLines05{VoicedLine(1680, 392, 0, 3294)};
constexpr std::array kLines07{VoicedLine(2410, 118, 3, 3295), PlainLine(AnnouncementLine::kNone, 3296)};
constexpr std::array kLines08{GoddessVoicedLine(0, 360, 1, 3297), PlainLine(0, 3298)};
constexpr std::array kLines09{VoicedLine(1037, 293, 2, 3299), PlainLine(AnnouncementLine::kNone, 3300)};
constexpr std::array kLines10{PlainLine(3, 3301), PlainLine(0, 3302)};

// The name of the current character: a player, or from fighter 4 on an enemy record.
std::string CurrentName() {
    // The second half of the pair is the parameter record; without one the name is empty, and the
    // line is still said.
    const GameWork::Param* param = Game::GetFighterParams(GameWork::World().currentPlayer).second;
    return param ? param->name : std::string();
}

} // namespace Event_14Local

std::shared_ptr<EventBehaviour> Event_14::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_14>(eventNo);
}

Event_14::Event_14(int eventNo) : Event_G2(eventNo) {}

bool Event_14::operator()(QXFramework::Behaviour::Ptr) {
    switch (GameWork::World().turn.story) {
    case 3:
        return Story03();
    case 5:
        return Story05();
    case 7:
        return Story07();
    case 8:
        return Story08();
    case 9:
        return Story09();
    case 10:
        return Story10();
    default:
        // Nothing has been begun for these chapters, so they finish without End and its release of
        // the shared input.
        m_resume = kFinished;
        return false;
    }
}

bool Event_14::Story03() {
    return PlayChapter({false, 0, 1, false, Event_14Local::kLines03});
}

bool Event_14::Story05() {
    return PlayChapter({false, 0, 1, false, Event_14Local::kLines05});
}

bool Event_14::Story07() {
    return PlayChapter({false, 0, 1, true, Event_14Local::kLines07});
}

bool Event_14::Story08() {
    return PlayChapter({true, 1, 1, false, Event_14Local::kLines08});
}

bool Event_14::Story09() {
    return PlayChapter({false, 2, 1, false, Event_14Local::kLines09});
}

bool Event_14::Story10() {
    // The only chapter whose texts take arguments, hence the only one with a hook before its
    // lines.
    return PlayChapter({false, 3, 0, false, Event_14Local::kLines10}, &Event_14::TurnedPlayerArgs);
}

void Event_14::TurnedPlayerArgs(int line) {
    const std::string name = Event_14Local::CurrentName();
    if (line == 0)
        textArgs = {QXFramework::String_Arg(name), QXFramework::String_Arg(name)};
    else
        textArgs = {QXFramework::String_Arg(name)};
}

bool Event_14::PlayChapter(const Chapter& chapter, void (Event_14::*beforeLine)(int)) {
    if (m_resume == kStart) {
        BeginLocalSharedInput();
        // The lights are out: no sparkles in the god's scene and a black flash after the run.
        if (chapter.endFlash) Work.endFlash = 1;
        m_resume = 1;
        return chapter.goddess ? GodesIN(chapter.pose, chapter.zoom) : GodIN(chapter.pose, chapter.zoom);
    }
    const int line = m_resume - 1;
    if (line >= 0 && static_cast<std::size_t>(line) < chapter.lines.size()) {
        // The arguments have to be in textArgs before the line is said, and are set anew for each
        // line because the number of names differs.
        if (beforeLine) (this->*beforeLine)(line);
        ++m_resume;
        return SayLineAt(*this, chapter.lines, line, chapter.goddess);
    }
    return End();
}

// Counterpart of the BeginLocalSharedInput in the first step of PlayChapter.
bool Event_14::End() {
    EndLocalSharedInput();
    m_resume = kFinished;
    return false;
}

} // namespace Event
