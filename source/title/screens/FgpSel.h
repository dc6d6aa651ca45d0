// The group finder: the groups of the last search, eight to a page, as plates with the owner's
// name, the program version, the language, the members and the composition icon. The player moves
// a cursor over the plates and turns pages; only a group that runs this program's version and data
// can be chosen. It ends with a chosen group, a request for a new search (only once the page has
// been up for a while), or a back-out. It reads the search result and sends nothing.
#pragma once

#include "framework/script/Behaviour.h"
#include "framework/script/TEventHandler.h"
#include "title/SetupRecords.h"
#include "title/screens/PlateSlide.h"
#include "title/shell/TitleGo.h"
#include "title/shell/TitleText.h"

#include <array>
#include <memory>
#include <string>

namespace QXFramework {
class Main;
}

namespace Title {

class TitleGo::FgpSel : public QXFramework::Behaviour::Co {
public:
    static constexpr int kPerPage = 8;
    static constexpr int kRefreshFrames = 480;

    // -1 backed out (when made), 0 a group was chosen, 1 search again.
    static int s_result;
    // The list position of the highlighted group when it can be chosen, else -1.
    static int s_chosen;

    static std::shared_ptr<FgpSel> Create(EnterGroup* flow);
    ~FgpSel() override;
    FgpSel(const FgpSel&) = delete;
    FgpSel& operator=(const FgpSel&) = delete;

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

    // What a room's published record says, as the finder shows it.
    struct Plate {
        // False when the record is missing, of another size or refused: nothing of it is shown.
        bool readable = false;
        GroupInfo info;
        int version = 0;
        // The version as "a.b.c", empty for version 0.
        std::string versionText;
        bool older = false;
        bool newer = false;
        // Runs this program's version and data: the only groups that can be chosen.
        bool compatible = false;
    };
    // The plate of list position index.
    Plate ReadPlate(int index) const;

    // The plate motion (the end-of-draw hook while a page is up).
    void MovePlates(QXFramework::Behaviour& behaviour);

    bool IsChoosing() const;
    int GetPage() const { return m_page; }
    int GetPages() const { return m_pages; }
    int GetPlates() const { return m_plates; }
    int GetColumn() const { return m_column; }
    int GetRow() const { return m_row; }
    int GetRefresh() const { return m_refresh; }
    const Plate& Highlighted() const { return m_highlight; }
    const String::CStringBase* PageText() const { return m_pageText.get(); }

    explicit FgpSel(EnterGroup* flow);

private:

    bool Wait(int frames, int next);
    bool Close(TitleGo& go);
    void BuildPage(TitleGo& go);
    void ReadHighlighted();
    void Tint(TitleGo& go, int position, bool white);
    void TypeHelp(TitleGo& go);
    void DrawTexts(QXFramework::Main& main);
    int LastColumn() const;
    void SlideOut();
    void RemovePlates(TitleGo& go);

    EnterGroup* m_flow;
    std::weak_ptr<FgpSel> m_self;
    int m_count = 0;
    int m_page = 0;
    int m_pages = 0;
    int m_first = 0;
    int m_end = 0;
    int m_plates = 0;
    int m_column = 0, m_row = 0;
    int m_prevColumn = 0, m_prevRow = 0;
    int m_refresh = 0;
    int m_wait = 0;
    int m_next = 0;
    std::array<PlateSlide, kPerPage> m_movers{};
    Plate m_highlight;
    TextHolder m_pageWord;
    TextHolder m_pageText;
    Utility::TEventHandler<QXFramework::Main> m_textHook;
    QXFramework::Main* m_hookedMain = nullptr;
};

} // namespace Title
