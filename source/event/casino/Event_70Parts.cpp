// The casino's start forms: each pushes its coroutine on the event's stack; the caller yields until
// it has finished. And the three small windows (rules, confirm hint) and the confirm hint's removal.
#include "event/casino/Event_70.h"

#include "event/casino/Event_70CoBetMoney.h"
#include "event/casino/Event_70CoGetGift.h"
#include "event/casino/Event_70CoHiOrLow.h"
#include "event/casino/Event_70CoPair.h"
#include "event/casino/Event_70CoRetryChk.h"
#include "event/casino/Event_70CoSelCard.h"
#include "event/casino/Event_70CoSelect.h"
#include "event/casino/Event_70CoShuffle.h"
#include "event/casino/Event_70CoSteps.h"
#include "foundation/text/GameText.h"
#include "framework/script/Main.h"

namespace Event {

namespace Event_70PartsLocal {

constexpr int kRulesX = 376, kRulesWidth = 528, kRulesStyle = 18;
// Both heights share the same middle, counted from y: 192 + 312 / 2 and 168 + 360 / 2 are both
// 348. A change to one height needs its y changed too.
constexpr int kShuffleRulesY = 192, kShuffleRulesHeight = 312, kRulesY = 168, kRulesHeight = 360;
constexpr int kHintX = 880, kHintY = 48, kHintHeight = 96, kHintWidthJapanese = 216, kHintWidth = 288;

} // namespace Event_70PartsLocal

// As with the other start forms, a true result means that the caller has to yield. Callers such as
// CoShuffle store their next step first, because they are resumed there once the started coroutine
// is done.
bool Event_70::cselect() {
    return StartCo(MakeCo<CoSelect>(*this));
}
bool Event_70::betMoney() {
    return StartCo(MakeCo<CoBetMoney>(*this));
}
bool Event_70::retryChk() {
    return StartCo(MakeCo<CoRetryChk>(*this));
}
bool Event_70::getGift(int code) {
    return StartCo(MakeCo<CoGetGift>(*this, code));
}
// start and count may be out of range; CoSelCard corrects them before it uses a card.
bool Event_70::selCard(int start, int count) {
    return StartCo(MakeCo<CoSelCard>(*this, start, count));
}
bool Event_70::pair() {
    return StartCo(MakeCo<CoPair>(*this));
}
bool Event_70::shuffle() {
    return StartCo(MakeCo<CoShuffle>(*this));
}
bool Event_70::hiOrLow() {
    return StartCo(MakeCo<CoHiOrLow>(*this));
}

// Fills the window first and enables it as a second step, once the text output has finished. The
// lambdas capture game and shuffleRules by value because they can run after this function has
// returned. The text is kRulesPair + game, so the rules texts must have consecutive numbers, and
// -1 for leave must not get here; CoSelect tests for it.
bool Event_70::dispRule(int game) {
    using namespace Event_70PartsLocal;
    const bool shuffleRules = game == CasinoRules::kGameShuffle;
    return StartCo(MakeCo<CoSteps>(std::vector<CoSteps::Step>{
        [this, game, shuffleRules] {
            WindowCreate(kRulesSlot, kRulesX, shuffleRules ? kShuffleRulesY : kRulesY, kRulesWidth,
                         shuffleRules ? kShuffleRulesHeight : kRulesHeight, kRulesStyle);
            return WindowTextOutStringId(kRulesSlot, kRulesPair + game, GetMessageSpeed(), 0, 0, 0);
        },
        [this] { return WindowEnable(kRulesSlot, 0); }}));
}

// A sequence of one step, which lets the caller wait until the window has closed.
bool Event_70::delRule() {
    return StartCo(MakeCo<CoSteps>(std::vector<CoSteps::Step>{[this] { return WindowDisable(kRulesSlot, 0x4000); }}));
}

// The second step returns false, so it runs on to the end of the sequence without another wait;
// only the text output can suspend it.
bool Event_70::makeBtnWin() {
    using namespace Event_70PartsLocal;
    return StartCo(MakeCo<CoSteps>(std::vector<CoSteps::Step>{
        [this] {
            // The Japanese width holds a Japanese hint; an English one standing in takes the English width.
            const bool japanese = CurrentLanguage == 0 && !ShowsEnglishText(kConfirmHint, CurrentLanguage);
            WindowCreate(kHintSlot, kHintX, kHintY, japanese ? kHintWidthJapanese : kHintWidth, kHintHeight,
                         0);
            return WindowTextOutStringId(kHintSlot, kConfirmHint, GetMessageSpeed(), 0, 0, 0);
        },
        [this] {
            WindowEnable(kHintSlot, 0x8000);
            WindowAddObject(kHintSlot, 0, 0, 48, 48, 800, 320, 4);
            return false;
        }}));
}

// Clears the window directly and starts no coroutine, so the caller has nothing to wait for.
void Event_70::delBtnWin() {
    QXFramework::Main::ClearWindow(kHintSlot);
}

} // namespace Event
