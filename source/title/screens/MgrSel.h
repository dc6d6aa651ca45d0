// The host's group menu: how an online group recruits its members (friends only, behind a password,
// or open to anyone). The three labels are drawn by a hook on the behaviour's Main; the help line of
// the entry under the cursor stays in the message window. The chosen kind is the result word.
#pragma once

#include "framework/script/Main.h"
#include "framework/script/TEventHandler.h"
#include "title/setup/GoCoroutine.h"
#include "title/shell/TitleGo.h"
#include "title/shell/TitleText.h"

#include <array>
#include <memory>

namespace Title {

class TitleGo::MgrSel : public TitleGo::GoCoroutine {
public:
    // Group kinds (the entry index): friends only, password, open.
    static constexpr int kFriends = 0, kPassword = 1, kOpen = 2;
    static constexpr int kEntries = 3;
    static constexpr int kCursorObject = 4;

    // The group kind: -1 when made and on cancel, else the chosen entry.
    static int s_result;

    MgrSel();
    ~MgrSel() override;
    // Made with the kind -1 and the cursor on entry 0.
    static std::shared_ptr<MgrSel> Create();

    bool operator()(std::shared_ptr<QXFramework::Behaviour> owner) override;

    int Cursor() const { return m_cursor; }
    bool IsChoosing() const { return m_resume == kInput; }
    // Where label i is drawn, and the cursor's layout position for entry i.
    static std::array<float, 2> LabelPosition(int i);
    static std::array<int, 2> CursorPosition(int i);
    static TextID LabelText(int i);
    static TextID HelpText(int i);

private:
    enum Step : int { kBegin = 0, kIntroduced, kHelpTyped, kInput };

    bool Close(QXFramework::Behaviour& behaviour);
    void DrawLabels(QXFramework::Main& main);

    int m_cursor = 0;
    std::array<TextHolder, kEntries> m_labels;
    Utility::TEventHandler<QXFramework::Main> m_hook;
    QXFramework::Main* m_hookedMain = nullptr;
};

} // namespace Title
