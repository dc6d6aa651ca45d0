// One page of an opponent list of the current record: every other named record of the group, a row
// each, with what the current player did to that player (page 0) or that player to the current one
// (page 1): the times beaten in Battle Record > Player, the money taken in Crimes > Player. Rows
// follow record order from the scroll position on, nine at most, with scroll marks when more lie
// above or below.
#pragma once

#include "title/records/TitleData.h"

namespace Title {

class TitleData::CoPersonalList : public QXFramework::Behaviour::Co {
public:
    enum class Kind { Kill, Crime };
    static constexpr int kRows = 9;

    CoPersonalList(TitleData& owner, Kind kind, int page, int scroll)
        : m_owner(owner), m_kind(kind), m_page(page), m_scroll(scroll) {}

    bool operator()(QXFramework::Behaviour::Ptr behaviour) override;

private:
    // The row of record j, which follows the text before it (each row ends with a line break).
    void AddRow(int j, int row);

    TitleData& m_owner;
    Kind m_kind;
    int m_page;
    int m_scroll;
};

} // namespace Title
