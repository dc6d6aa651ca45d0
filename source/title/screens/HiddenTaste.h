// The rule settings ("Secret"): the thirteen rules of a new game on three pages, read from the
// rules record when the screen opens and written back only when the player confirms a change.
// Opened with no owner it is editable; opened with a group member's flow it is read-only, and it
// closes at once, storing nothing, when that flow's group ends or its game starts.
//
// s_result: -1 when made (and when a member's screen closed because of its group), 1 confirmed,
// 0 left without confirming or read-only.
#pragma once

#include "framework/script/Behaviour.h"
#include "framework/script/TEventHandler.h"
#include "game/script/Maker.h"
#include "title/screens/RuleTable.h"
#include "title/shell/TitleGo.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace QXFramework {
class Main;
}

namespace Title {

class TitleGo::HiddenTaste : public QXFramework::Behaviour::Co {
public:
    static int s_result;
    // Whether the owner's group has ended: it broke up (its owner changed) or its game started. The
    // member's screen closes when it answers true.
    static Game::Maker<bool(const TotalCoroutine&)> groupEnded;

    // owner: null for the editable screen, else the member's flow (read-only); continued: 1 when
    // opened from the waiting room of a continued group game (it only chooses the refusal text).
    static std::shared_ptr<HiddenTaste> Create(TotalCoroutine* owner, int continued);

    bool operator()(QXFramework::Behaviour::Ptr owner) override;
    // True while the screen waits for the player's next press.
    bool IsChoosing() const;

    // The text drawer, on Main's end-of-draw hook list while the screen is open.
    void DrawTexts(QXFramework::Main& main);

    // One text of the drawer and where it goes, in screen pixels.
    struct Placement {
        String::CStringBase* text;
        int x, y;
    };
    std::vector<Placement> TextPlacements() const;

    bool IsReadOnly() const { return m_owner != nullptr; }
    int GetPage() const { return m_page; }
    int GetRow() const { return m_row; }
    const RuleTable::Values& GetValues() const { return m_values; }
    const RuleTable::Values& GetOpeningValues() const { return m_opening; }

protected:
    HiddenTaste(TotalCoroutine* owner, int continued);

private:
    bool Wait(int next);
    bool ShowHelp(TitleGo& go, int next);
    bool Close(QXFramework::Behaviour& behaviour);
    void MakeTexts();
    void Redisplay(QXFramework::Behaviour& behaviour);
    void MoveCursor(QXFramework::Behaviour& behaviour);
    bool Changed() const { return m_values != m_opening; }

    TotalCoroutine* m_owner;
    std::uint8_t m_continued;
    int m_page = 0;
    int m_row = 0;
    RuleTable::Values m_values{};
    RuleTable::Values m_opening{};
    std::unique_ptr<Utility::TEventHandler<QXFramework::Main>> m_hook;
    QXFramework::Main* m_hookMain = nullptr;
    TextHolder m_titleWord;
    std::array<TextHolder, RuleTable::kPages> m_pageNumbers;
    std::array<TextHolder, RuleTable::kValues> m_labels;
    std::array<TextHolder, 2> m_brackets;
    std::array<TextHolder, 2> m_valueTexts;
    std::weak_ptr<HiddenTaste> m_self;
};

} // namespace Title
