#include "title/screens/PlateText.h"

#include "foundation/text/GameText.h"
#include "framework/script/Main.h"
#include "framework/window/VariousWindow.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Title::PlateText {

std::string_view NameOf(const SaveData::PSN& record) {
    return {record.name, strnlen(record.name, sizeof record.name)};
}

void Write(QXFramework::Behaviour& behaviour, int slot, const PlayerPlate& plate, std::string_view name) {
    if (plate.IsComputer()) {
        behaviour.WindowTextOut(
            slot, GetText(kComputerText),
            {QXFramework::String_Arg::FromNumber(plate.number - PlayerPlate::kFirstComputer + 1)}, 0, 0, 0,
            0.0f, 0.0f);
        return;
    }
    if (name.empty()) return;
    behaviour.WindowTextOut(slot, GetText(kHumanText), {QXFramework::String_Arg(std::string(name))}, 0, 0, 0,
                            0.0f, 0.0f);
    // A long name in wide letters is narrowed to its plate.
    FitLastItem(slot);
}

void FitLastItem(int slot) {
    const auto various = QXFramework::Behaviour::GetVariousWindow(slot);
    if (!various || various->GetTexts().empty()) return;
    const auto& item = various->GetTexts().back();
    // The pen's first place on the line, in the text layout's 24-pixel steps.
    float pen = 0.0f;
    for (const auto& token : item.text->GetTokens())
        if (token.kind == String::CStringBase::KPenX) {
            pen = 24.0f * static_cast<float>(token.value);
            break;
        }
    const float room = various->GetWidth() - item.x - pen - kMargin;
    const auto widest = [&item] {
        unsigned width = 0;
        for (const auto& line : item.text->GetLines())
            width = std::max(width, line.width);
        return static_cast<float>(width);
    };
    // Narrowed in steps, as a glyph's ink and the gaps between glyphs do not shrink alike.
    float scale = 1.0f;
    for (int step = 0; step < 32 && room > 0.0f && widest() > room && scale > kNarrowest; ++step) {
        const float factor = std::max(kNarrowest / scale, std::min(0.97f, room / widest()));
        item.text->Narrow(factor);
        scale *= factor;
    }
}

void Open(QXFramework::Behaviour& behaviour, int slot, int x, int y, const PlayerPlate& plate,
          std::string_view name) {
    // A window left in the slot would keep its place and size: the plate's is made anew.
    QXFramework::Main::ClearWindow(slot);
    behaviour.WindowCreate(slot, x, y, kWidth, kHeight, kStyle);
    behaviour.WindowClear(slot);
    Write(behaviour, slot, plate, name);
    behaviour.WindowEnable(slot, kOpenAtOnce);
}

} // namespace Title::PlateText
