// The layout helpers of the play records' pages: layout units to screen pixels for windows, and the
// language the layout follows.
#pragma once

#include "foundation/text/GameText.h"
#include "title/rules/RecordRules.h"

namespace Title::RecordsLayout {

// A window's screen position from layout units (x × 3 + 160, y × 3).
constexpr int Px(int x) {
    return 3 * x + 160;
}
constexpr int Py(int y) {
    return 3 * y;
}

inline bool English() {
    return CurrentLanguage == 1;
}
inline bool Chinese() {
    return CurrentLanguage == 2 || CurrentLanguage == 3;
}
// The column of the per-language layout tables (0-3).
inline int Language() {
    return RecordRules::LayoutLanguage(CurrentLanguage);
}

} // namespace Title::RecordsLayout
