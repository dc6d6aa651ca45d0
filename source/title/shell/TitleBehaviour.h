// The base of every title and setup screen: the board behaviour with the title's message service (a
// text typed into the message window, then optionally a key wait or a yes/no choice) and the
// coroutine with which the title loop runs one screen to its end.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/text/CStringBase.h"
#include "game/script/GameBehaviour.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Title {

class TitleBehaviour : public Game::GameBehaviour {
public:
    using Args = std::vector<String::CStringBase::Arg>;

    // Message flags: clear the open window's text first, wait for the key after the text, ask yes or
    // no after it (not with the key wait), type the whole text at once.
    static constexpr int kMsgClear = 0x01;
    static constexpr int kMsgKeyWait = 0x20;
    static constexpr int kMsgYesNo = 0x40;
    static constexpr int kMsgAtOnce = 0x80;

    class CoMsgWait;
    class CoTitle;

    TitleBehaviour();
    ~TitleBehaviour() override;

    // The named arguments of the next message; that message empties them.
    void SetMsgArgs(const Args& args);
    // Shows the text of id (the Japanese text when the current language has none, or only "\p") and
    // pushes the wait on this behaviour's stack; the caller yields until it has ended. True.
    bool MsgWait(TextID id, int flags);
    bool MsgWaitString(std::string_view text, int flags);

    // The answer of the last message: 0 yes, 1 no, -1 when it asked nothing.
    int GetYesNo() const { return m_yesNo; }
    void SetYesNo(int answer) { m_yesNo = answer; }
    const Args& GetMsgArgs() const { return m_msgArgs; }
    void ClearMsgArgs() { m_msgArgs.clear(); }

private:
    int m_yesNo = -1;
    Args m_msgArgs;
};

// One message of TitleBehaviour::MsgWaitString.
class TitleBehaviour::CoMsgWait : public QXFramework::Behaviour::Co {
public:
    CoMsgWait(std::string_view text, int flags);
    static std::shared_ptr<CoMsgWait> Create(std::string_view text, int flags);
    // Opens the yes/no choice (first row) in the message window, saves and clears the focus, and
    // pushes the wait for the answer. False, nothing pushed, without a message window.
    static bool CheckYesNo(QXFramework::Behaviour& behaviour);

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

    const std::string& Text() const { return m_text; }
    int Flags() const { return m_flags; }

private:
    bool Finish(const QXFramework::Behaviour::Ptr& owner);

    std::string m_text;
    int m_flags;
};

// Runs one title screen on the title loop's stack: adds it to the loop's Main and starts its
// script, waits while its coroutine stack is not empty, then removes it from the Main.
class TitleBehaviour::CoTitle : public QXFramework::Behaviour::Co {
public:
    explicit CoTitle(std::shared_ptr<QXFramework::Behaviour> screen) : m_screen(std::move(screen)) {}
    static std::shared_ptr<CoTitle> Create(std::shared_ptr<QXFramework::Behaviour> screen);

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

    const std::shared_ptr<QXFramework::Behaviour>& Screen() const { return m_screen; }

private:
    std::shared_ptr<QXFramework::Behaviour> m_screen;
};

} // namespace Title
