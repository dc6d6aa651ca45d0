// The version line of the title screen: "Ver.1.1.3" at the top right.
#pragma once

#include "framework/object/Object.h"
#include "title/shell/TitleExec.h"
#include "title/shell/TitleText.h"

namespace Title {

class TitleExec::VersionObject : public QXFramework::Object {
public:
    // Its place, and the last column it may take: it moves in from kX when its glyphs would end
    // nearer the screen's right edge.
    static constexpr float kX = 1150.0f, kY = 0.0f, kRight = 1264.0f;

    static std::shared_ptr<VersionObject> Create();
    bool Draw() override;
    const String::CStringBase* Text() const { return m_text.get(); }

protected:
    VersionObject();

private:
    TextHolder m_text;
};

} // namespace Title
