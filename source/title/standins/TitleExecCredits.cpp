// The staff roll and the licence texts of the title menu. Stand-ins until they exist: nothing is
// shown and the menu goes on at once.
#include "foundation/core/StandIns.h"
#include "title/shell/TitleExec.h"

namespace Title {

bool TitleExec::DispCredit() {
    Utility::NoteStandIn("Title::TitleExec::DispCredit");
    return false;
}

bool TitleExec::DispLicenses() {
    Utility::NoteStandIn("Title::TitleExec::DispLicenses");
    return false;
}

} // namespace Title
