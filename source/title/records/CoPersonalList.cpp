/*
 * Draws one page of an opponent list in a single pass: the title, the scroll marks, the header
 * line, then the rows through AddRow. The two starting methods differ only in the Kind they pass,
 * which selects texts, mark positions and counters. The current record, its number, the group and
 * the named count come from the viewer's static state, so these must be set, with s_personal not
 * null, before the coroutine runs.
 */
#include "title/records/CoPersonalList.h"

namespace Title {

namespace CoPersonalListLocal {

constexpr int kKillTitle = 3944, kCrimeTitle = 3938;
// Section headers and row texts by page.
constexpr std::array<int, 2> kKillHeader = {3949, 3942}, kKillRow = {3948, 3941};
constexpr std::array<int, 2> kCrimeHeader = {3936, 3937}, kCrimeRow = {3934, 3935};
// The header line's two marks by language: x of each, kill list then crime list.
constexpr std::array<std::array<int, 2>, 4> kKillMarks = {{{240, 576}, {288, 648}, {240, 552}, {216, 624}}};
constexpr std::array<std::array<int, 2>, 4> kCrimeMarks = {{{168, 504}, {144, 528}, {144, 528}, {168, 504}}};
constexpr int kKillMark = 12, kCrimeMark = 62;

String::CStringBase::Arg Number(int value, std::string name = {}) {
    return String::CStringBase::Arg::FromNumber(value, std::move(name));
}

} // namespace CoPersonalListLocal

void TitleData::PersonalDataKillPlayerSub(int page, int scroll) {
    GetCoroutines().Start(MakeCo<CoPersonalList>(*this, CoPersonalList::Kind::Kill, page, scroll));
}

void TitleData::PersonalDataCrimePLSub(int page, int scroll) {
    GetCoroutines().Start(MakeCo<CoPersonalList>(*this, CoPersonalList::Kind::Crime, page, scroll));
}

void TitleData::CoPersonalList::AddRow(int j, int row) {
    using namespace CoPersonalListLocal;
    const SaveData::PERSONAL& own = *s_personal;
    const SaveData::PERSONAL& other = m_owner.total.p[s_group == 1 ? 1 : 0][j];
    const std::size_t c = static_cast<std::size_t>(s_personalNo), k = static_cast<std::size_t>(j);
    const std::size_t p = m_page == 0 ? 0 : 1;
    const String::CStringBase::Arg name{std::string(other.Name())};
    // Records from 8 up get a mark numbered from 0. The header takes the first 48-pixel line, so
    // record 9 in row 2 gets mark 1 at y = 144.
    if (j >= 8) m_owner.WindowAddMark(kPageSlot, 0, (row + 1) * 48, j - 8, nullptr);
    if (m_kind == Kind::Kill) {
        const auto& beaten = m_page == 0 ? own.nKill_p : other.nKill_p;
        // The index is the other side of the pair: with current record 2 and opponent 5, page 0
        // reads entry 5 of the current record and page 1 reads entry 2 of record 5.
        const std::size_t at = m_page == 0 ? k : c;
        m_owner.AddText(kPageSlot, kKillRow[p], {name, Number(beaten[0][at]), Number(beaten[1][at])});
    } else {
        const int money = m_page == 0 ? own.robMny[k] : other.robMny[c];
        m_owner.AddText(kPageSlot, kCrimeRow[p],
                        {String::CStringBase::Arg(name.value, "Name"), Number(money, "Money")});
    }
}

bool TitleData::CoPersonalList::operator()(QXFramework::Behaviour::Ptr) {
    using namespace CoPersonalListLocal;
    const bool kill = m_kind == Kind::Kill;
    const std::size_t p = m_page == 0 ? 0 : 1;
    const std::size_t language = static_cast<std::size_t>(RecordRules::LayoutLanguage(CurrentLanguage));
    m_owner.WindowClear(kTitleSlot);
    m_owner.AddText(kTitleSlot, kill ? kKillTitle : kCrimeTitle, {Number(m_page + 1)});
    m_owner.WindowClear(kPageSlot);
    const int markX = kill ? (CurrentLanguage == 1 ? 480 : 420) : 360;
    m_owner.listHandleA.reset();
    m_owner.listHandleB.reset();
    if (m_scroll != 0) {
        m_owner.listHandleA = m_owner.WindowAddObjectItemEx(kPageSlot, markX, -18, 30, 30, 8, 1, 0, 1);
        QXFramework::Behaviour::WinObj::Show(m_owner.listHandleA);
    }
    // The 10 is nine rows plus the current record, which the list leaves out. With 12 named
    // records including the current one, 11 can be listed, so the lower mark shows at scroll 1 but
    // not at scroll 2.
    if (m_scroll + 10 < s_namedCount) {
        m_owner.listHandleB = m_owner.WindowAddObjectItemEx(kPageSlot, markX, 483, 30, 30, 8, 0, 0, 0);
        QXFramework::Behaviour::WinObj::Show(m_owner.listHandleB);
    }
    m_owner.AddText(kPageSlot, kill ? kKillHeader[p] : kCrimeHeader[p]);
    const auto& marks = kill ? kKillMarks[language] : kCrimeMarks[language];
    for (int x : marks)
        m_owner.WindowAddMark(kPageSlot, x, 0, kill ? kKillMark : kCrimeMark, nullptr);
    const auto& group = m_owner.total.p[s_group == 1 ? 1 : 0];
    int skipped = 0, rows = 0;
    for (int j = 0; j < RecordRules::kRecords && rows < kRows; ++j) {
        // Left-out records are passed over before the scroll is counted, so m_scroll counts listed
        // opponents, not record numbers. With records 0, 1, 3 and 4 named, 1 current and scroll 1,
        // the first row is record 3.
        if (j == s_personalNo || !RecordRules::IsNamed(group[j])) continue;
        if (skipped < m_scroll) {
            ++skipped;
            continue;
        }
        AddRow(j, rows++);
    }
    m_resume = kFinished;
    return false;
}

} // namespace Title
