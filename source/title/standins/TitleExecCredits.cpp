// The staff roll and the licence texts of the title menu. Stand-ins until they exist: nothing is
// shown and the menu goes on at once.
#include "title/shell/TitleExec.h"

namespace Title {

bool TitleExec::DispCredit() {
    return false;
}

bool TitleExec::DispLicenses() {
    return false;
}

} // namespace Title
