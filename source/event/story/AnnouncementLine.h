// One line of the god's or the goddess's story announcements: an optional voice, an optional pose
// and the message, all taking effect in the same step. The announcement events keep their chapters
// as tables of these lines.
#pragma once

#include "foundation/text/GameText.h"

#include <span>

namespace Event {

class Event_G1;

struct AnnouncementLine {
    // The voice groups of the god's and the goddess's lines.
    static constexpr int kGodVoice = 23;
    static constexpr int kGoddessVoice = 10;
    static constexpr int kNone = -1;

    TextID text = 0;
    // Pose of the speaker before the message; kNone keeps the pose.
    int pose = kNone;
    // Voice keys (key 1 kNone: no voice) and the voice group.
    int voiceKey1 = kNone;
    int voiceKey2 = 0;
    int voiceGroup = kGodVoice;
    // Message-and-wait flags and speaker mode.
    int flags = 33;
    int mode = 3;
};

// A line with a voice of the god.
constexpr AnnouncementLine VoicedLine(int key1, int key2, int pose, TextID text) {
    return AnnouncementLine{text, pose, key1, key2, AnnouncementLine::kGodVoice, 33, 3};
}
// A line with a voice of the goddess.
constexpr AnnouncementLine GoddessVoicedLine(int key1, int key2, int pose, TextID text) {
    return AnnouncementLine{text, pose, key1, key2, AnnouncementLine::kGoddessVoice, 33, 3};
}
// A line without a voice.
constexpr AnnouncementLine PlainLine(int pose, TextID text) {
    return AnnouncementLine{text, pose};
}

// Plays the line's voice, sets the pose (the goddess's when goddess is set, which needs the
// goddess's scene) and shows the message with the event's text arguments. True: the message was
// pushed and the caller yields until the stack is empty.
bool SayLine(Event_G1& event, const AnnouncementLine& line, bool goddess);

// Says line `index` of the lines when there is one; false when the lines are done.
bool SayLineAt(Event_G1& event, std::span<const AnnouncementLine> lines, int index, bool goddess);

} // namespace Event
