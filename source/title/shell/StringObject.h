// The labels of the title menu's button guide: credits, settings and licences.
#pragma once

#include "framework/object/Object.h"
#include "title/shell/TitleExec.h"
#include "title/shell/TitleText.h"

#include <array>

namespace Title {

class TitleExec::StringObject : public QXFramework::Object {
public:
    struct Label {
        TextID id;
        // Screen positions in Japanese and in the other languages.
        float x, y, xOther;
    };
    static constexpr std::array<Label, 3> kLabels = {{
        {4327, 1192.0f, 558.0f, 1180.0f}, // credits
        {4326, 1198.0f, 627.0f, 1180.0f}, // settings
        {4328, 1192.0f, 489.0f, 1180.0f}, // licences
    }};

    static std::shared_ptr<StringObject> Create();
    bool Draw() override;
    const String::CStringBase* Text(std::size_t label) const { return m_texts[label].get(); }

protected:
    StringObject();

private:
    std::array<TextHolder, 3> m_texts;
};

} // namespace Title
