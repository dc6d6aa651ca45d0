/*
 * Reads the totals in two steps, starting the load once and then asking for its status on each
 * resume until it is no longer pending, and leaves the outcome in s_loadResult.
 */
#include "title/records/CoLoad.h"

#include "foundation/save/SaveDataService.h"

#include <cstdio>

namespace Title {

std::shared_ptr<TitleData::CoLoad> TitleData::CoLoad::Create(SaveData::TOTAL& total) {
    return MakeCo<CoLoad>(total);
}

bool TitleData::CoLoad::operator()(QXFramework::Behaviour::Ptr) {
    switch (m_resume) {
    case 0:
        if (!SaveData::TotalExists()) {
            // A missing file counts as a good load, so the viewer goes on to its menu.
            s_loadResult = kLoadOk;
            m_resume = kFinished;
            return false;
        }
        SaveData::LoadTotal(m_total);
        // Stored before the first poll, so a pending read resumes at the status check and does not
        // start the load again.
        m_resume = 1;
        [[fallthrough]];
    case 1: {
        const int status = SaveData::GetStatus();
        if (status == SaveData::StatusPending) return true;
        s_loadResult = status == SaveData::StatusOk        ? kLoadOk
                       : status == SaveData::StatusBadData ? kLoadDamaged
                                                           : kLoadUnreadable;
        if (s_loadResult != kLoadOk)
            std::fprintf(stderr, "Title::TitleData: the totals cannot be shown: %s\n",
                         SaveData::Service::Instance().LastProblem().c_str());
        m_resume = kFinished;
        return false;
    }
    default:
        return false;
    }
}

} // namespace Title
