// The villain's line (GameWork::Magic::MessageWarusa): the text in the face window beside the
// villain's portrait (face 9), with the voice of the given row of WarusaVoiceTable played before
// the text. The caller yields until the window is closed.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"
#include "game/message/MessageWords.h"

#include <array>

namespace GameWork {

// The villain's voices, by the row the caller names: {key 1, key 2, group}. Row 0 goes with text
// 299, row 1 with 300, and so on up to row 7 with 306.
inline constexpr std::array<Game::FaceVoice, 8> WarusaVoiceTable{{
    {190, 110, 16},
    {400, 83, 16},
    {578, 115, 16},
    {788, 53, 16},
    {941, 265, 16},
    {1296, 212, 16},
    {1598, 131, 16},
    {1819, 220, 16},
}};

class CoMessageWarusa : public QXFramework::Behaviour::Co {
public:
    // The villain's portrait and the look bit that plays the voice before the text.
    static constexpr int kVillainFace = 9;
    static constexpr int kVoiceFirst = 0x20;

    // flags: the look of the portrait (every caller passes 1); row: the voice (0-7; any other row
    // leaves the voice keys as they are).
    CoMessageWarusa(TextID text, char flags, int row) : m_text(text), m_flags(flags), m_row(row) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    TextID m_text;
    char m_flags;
    int m_row;
};

} // namespace GameWork
