// The instruction pages' viewer: the page picture over the whole screen, the row of 34 page
// badges at the bottom with the current page's badge raised, and the cancel glyph with "Back".
// It keeps its page between two showings in one options screen.
#pragma once

#include "framework/object/Object.h"
#include "framework/text/CStringBase.h"
#include "game/options/CoSetting.h"

#include <memory>

namespace Game {

class CoSetting::BgObj : public QXFramework::Object {
public:
    BgObj();
    static std::shared_ptr<BgObj> Create();

    bool Draw() override;
    // Page + 1 (from the last back to the first) and page - 1 (from the first to the last).
    void NextPage();
    void PrevPage();
    int Page() const { return m_page; }

private:
    int m_page = 0;
    std::unique_ptr<String::CStringBase> m_back;
};

} // namespace Game
