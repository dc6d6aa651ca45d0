// The message-and-wait coroutine: types a text into the message window and, by its flags, opens,
// clears and closes the window around it, waits for a key or asks yes/no (the answer goes to
// Game::YesNoResult). Online it keeps the machines in step through the decision sync unless one
// already runs. Game-flag bit 0x20 is set for as long as it exists.
//
// Flags: the mode in the low four bits opens the window first when below 2, clears its text first
// when 3 or more, and closes it at the end when 0, 2 or 4; 0x20 waits for a key after the text;
// 0x40 asks yes/no after it; 0x80 types the whole text at once (otherwise at the message speed).
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"
#include "game/script/GameBehaviour.h"
#include "kernel/memory/kstring.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Game {

class CoMessageWait : public QXFramework::Behaviour::Co, private SetsFlag20 {
public:
    using Args = std::vector<QXFramework::String_Arg>;

    // type is handed to the message text as its text type (its colour set).
    CoMessageWait(std::string_view text, int flags, Args args, int type);

    // The two creators: from a text (the message services) and from a text id, with the text of
    // the current language (the online layer's reasons for leaving a game).
    static std::shared_ptr<CoMessageWait> Create(std::string_view text, int flags, const Args& args,
                                                 int type);
    static std::shared_ptr<CoMessageWait> Create(TextID id, int flags);

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

    const std::kstring& Text() const { return m_text; }
    int Flags() const { return m_flags; }
    int Mode() const { return m_mode; }
    unsigned Delay() const { return m_delay; }
    bool OwnsSync() const { return m_ownsSync; }
    // The text id the text came from, -1 for a text given as such; the message log reports it.
    TextID SourceId() const { return m_textId; }
    void SetSourceId(TextID id) { m_textId = id; }

private:
    bool ClosesAtEnd() const { return m_mode == 0 || m_mode == 2 || m_mode == 4; }
    bool Finish(const QXFramework::Behaviour::Ptr& owner);

    std::kstring m_text;
    int m_flags;
    Args m_args;
    int m_type;
    int m_mode;
    unsigned m_delay;
    bool m_ownsSync;
    TextID m_textId = -1;
    // Whether the text went into an open window (the closing steps need one).
    bool m_windowOpen = false;
};

} // namespace Game
