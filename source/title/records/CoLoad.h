// The read of "Total" into the viewer's copy of the totals, polled once a frame: no file leaves the
// copy as it is (reset); otherwise the save data's status becomes the viewer's load result.
#pragma once

#include "title/records/TitleData.h"

namespace Title {

class TitleData::CoLoad : public QXFramework::Behaviour::Co {
public:
    explicit CoLoad(SaveData::TOTAL& total) : m_total(total) {}
    static std::shared_ptr<CoLoad> Create(SaveData::TOTAL& total);

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    SaveData::TOTAL& m_total;
};

} // namespace Title
