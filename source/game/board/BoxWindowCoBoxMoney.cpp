/*
 * Supplies the money box's hooks for the roulette. A content here is an index into MoneyBoxTable,
 * not an amount; the table gives both the label's text and the sum paid.
 */
#include "game/board/BoxWindowCoBoxMoney.h"

#include "foundation/text/GameText.h"
#include "game/rules/BoxRules.h"
#include "game/rules/Money.h"

namespace Game {

namespace BoxWindowCoBoxMoneyLocal {

constexpr int kMoneyIcon = 62;

} // namespace BoxWindowCoBoxMoneyLocal

BoxWindow::CoBoxMoney::CoBoxMoney(BoxWindow* window) : BoxRoulette(window, kMoneyBox) {}

int BoxWindow::CoBoxMoney::DrawContent(int row) {
    return WeightedDraw(MoneyBoxWeights[std::size_t(row)].data(), kMoneyBoxEntries);
}

std::string BoxWindow::CoBoxMoney::ContentName(int content) {
    const char* name = GetText(MoneyBoxTable[std::size_t(content)].name);
    return name ? name : "";
}

int BoxWindow::CoBoxMoney::ContentIcon(int) {
    return BoxWindowCoBoxMoneyLocal::kMoneyIcon;
}

int BoxWindow::CoBoxMoney::ContentSound(int) {
    return 34;
}

// The payment is complete in one call, so no step counter is needed. Returning true would make the
// roulette call again and pay twice.
bool BoxWindow::CoBoxMoney::Apply(QXFramework::Behaviour&, int content) {
    AddCurrentMoney(MoneyBoxTable[std::size_t(content)].amount);
    return false;
}

} // namespace Game
