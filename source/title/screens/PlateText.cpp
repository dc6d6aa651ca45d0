#include "title/screens/PlateText.h"

#include "foundation/text/GameText.h"
#include "framework/script/Main.h"

#include <cstring>
#include <string>

namespace Title::PlateText {

std::string_view NameOf(const SaveData::PSN& record) {
    return {record.name, strnlen(record.name, sizeof record.name)};
}

void Write(QXFramework::Behaviour& behaviour, int slot, const PlayerPlate& plate, std::string_view name) {
    if (plate.IsComputer()) {
        behaviour.WindowTextOut(slot, GetText(kComputerText),
                                {QXFramework::String_Arg::FromNumber(plate.number - PlayerPlate::kFirstComputer + 1)},
                                0, 0, 0, 0.0f, 0.0f);
        return;
    }
    if (name.empty()) return;
    behaviour.WindowTextOut(slot, GetText(kHumanText), {QXFramework::String_Arg(std::string(name))}, 0, 0, 0, 0.0f,
                            0.0f);
}

void Open(QXFramework::Behaviour& behaviour, int slot, int x, int y, const PlayerPlate& plate, std::string_view name) {
    // A window left in the slot would keep its place and size: the plate's is made anew.
    QXFramework::Main::ClearWindow(slot);
    behaviour.WindowCreate(slot, x, y, kWidth, kHeight, kStyle);
    behaviour.WindowClear(slot);
    Write(behaviour, slot, plate, name);
    behaviour.WindowEnable(slot, kOpenAtOnce);
}

} // namespace Title::PlateText
