// The licence texts of the title menu: a heading, the licence window over "/licenses.txt" scrolled
// by line and by page, and the back hint. Cancel (through the window's own choice) or the credits
// button closes it; the window stays in its slot until its closing movement has ended.
#pragma once

#include "title/shell/TitleExec.h"

#include <memory>

namespace QXFramework {
class LicensesWindow;
}

namespace Title {

class TitleExec::CoDispLicenses : public QXFramework::Behaviour::Co {
public:
    static constexpr int kHeadingSlot = 12, kLicenceSlot = 13;

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

    const std::shared_ptr<QXFramework::LicensesWindow>& Window() const { return m_window; }

private:
    enum Step : int { kStart = 0, kWaitClose, kClosing, kCleared };

    std::shared_ptr<QXFramework::LicensesWindow> m_window;
};

} // namespace Title
