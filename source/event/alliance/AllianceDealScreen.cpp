/*
 * Runs the deal's screen as a resumable state machine. Each step stores its successor in m_resume
 * before a call that may wait, then returns true to yield, or loops on at once when there is
 * nothing to wait for. After both sides are open, the steps from kNext to kListing repeat for each
 * treasure until the deal's total is 0, and then the windows close. m_step and m_line are members
 * because the treasure in hand and the list position must survive the yields. The deal and both
 * params are held by reference and pointer, so they must outlive the screen.
 */
#include "event/alliance/AllianceDealScreen.h"

#include "foundation/records/PlayerParam.h"
#include "framework/script/Main.h"
#include "gamework/rules/TreasureTable.h"

#include <string>
#include <utility>

namespace Event {

namespace AllianceDealScreenLocal {

constexpr int kTreasureSlot = 1;
constexpr std::array<int, 2> kPlateSlot{2, 3};
constexpr std::array<int, 2> kListSlot{4, 5};
constexpr int kStyle = 0;
// Open without waiting, in the side's direction; the second list's opening is waited for.
constexpr std::array<int, 2> kOpenNoWait{0x8003, 0x8004};
constexpr int kOpenWait = 4;
constexpr int kTreasureOpen = 1;
constexpr int kTreasureClose = 0x8005;
// The treasure window slides 30 units sideways towards the receiver's list, 6 a frame, and down by
// 6 per line of that list.
constexpr std::array<int, 2> kSlideX{-30, 30};
constexpr int kSlideStep = 6;
constexpr int kRowHeight = 48;
constexpr int kTreasureMarkBase = 50;

// Null for a kind outside the table; the two helpers below then fall back to mark 50 and name 0
// instead of reading past its end.
const GameWork::TreasureRow* Row(int kind) {
    return kind >= 0 && kind < int(GameWork::TreasureTable.size()) ? &GameWork::TreasureTable[std::size_t(kind)]
                                                                    : nullptr;
}
int TreasureMark(int kind) {
    const GameWork::TreasureRow* row = Row(kind);
    return kTreasureMarkBase + (row ? row->kind : 0);
}
QXFramework::String_Arg TreasureName(int kind) {
    const GameWork::TreasureRow* row = Row(kind);
    return QXFramework::String_Arg(row ? row->name : 0, std::string());
}

} // namespace AllianceDealScreenLocal

enum AllianceDealScreen::Step : int {
    kFirstTyped = 1,
    kSecondTyped,
    kOpened,
    kReady,
    kNext,
    kTreasureTyped,
    kTreasureShown,
    kAnnounced,
    kSlid,
    kListing,
    kDone,
    kClosed,
};

// In each layout the first list ends where its plate ends and the second list starts where its
// plate starts, so wider lists grow outwards: for language 1 the first list ends at 160 + 312 =
// 472, as its plate does at 184 + 288. Any value other than 1 to 3 gets the fixed layout.
AllianceDealScreen::Layout AllianceDealScreen::LayoutForLanguage(int language) {
    switch (language) {
    case 1:
        return {{484, 48, 312, 96}, {184, 48, 288, 96}, {160, 144, 312, 336}, {808, 48, 288, 96}, {808, 144, 312, 336}};
    case 2:
    case 3:
        return {{448, 48, 384, 96}, {136, 48, 288, 96}, {40, 144, 384, 336}, {856, 48, 288, 96}, {856, 144, 384, 336}};
    default:
        return kFixedLayout;
    }
}

AllianceDealScreen::AllianceDealScreen(AllianceRules::AllianceDeal& deal, Scene scene, const GameWork::Param& first,
                                       const GameWork::Param& second)
    : m_deal(deal), m_scene(std::move(scene)), m_params{&first, &second} {}

// beforeLine runs even when no speaker is set. Without a speaker the result is false, so the
// screen goes on without waiting.
bool AllianceDealScreen::Say(TextID text, const Game::GameBehaviour::TextArgs& args) {
    if (m_scene.beforeLine) m_scene.beforeLine();
    return m_scene.say && m_scene.say(text, args);
}

// Creates both windows of the side but enables neither: operator() does that in the following
// step, when the name has been typed. Side 0 uses slots 2 and 4, side 1 slots 3 and 5.
bool AllianceDealScreen::OpenSide(QXFramework::Behaviour& self, int side) {
    namespace L = AllianceDealScreenLocal;
    const Layout& l = m_scene.layout;
    const Rect& plate = side == 0 ? l.firstPlate : l.secondPlate;
    const Rect& list = side == 0 ? l.firstList : l.secondList;
    const int plateSlot = L::kPlateSlot[std::size_t(side)];
    self.WindowCreate(plateSlot, plate.x, plate.y, unsigned(plate.width), unsigned(plate.height), L::kStyle);
    self.WindowCreate(L::kListSlot[std::size_t(side)], list.x, list.y, unsigned(list.width), unsigned(list.height),
                      L::kStyle);
    const GameWork::Param& param = *m_params[std::size_t(side)];
    self.WindowAddMark(plateSlot, 0, 0, int(param.type), &param);
    return self.WindowTextOutIdLayout(plateSlot, m_scene.plate, {QXFramework::String_Arg(param.name)},
                                      QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f, 0.0f);
}

bool AllianceDealScreen::WriteList(QXFramework::Behaviour& self) {
    namespace L = AllianceDealScreenLocal;
    const int slot = L::kListSlot[std::size_t(m_step.side)];
    while (m_line < m_deal.RecentCount(m_step.side)) {
        const int line = m_line++;
        const int kind = m_deal.Recent(m_step.side, line);
        self.WindowAddMark(slot, 0, L::kRowHeight * line, L::TreasureMark(kind), nullptr);
        if (self.WindowTextOutIdLayout(slot, m_scene.line, {L::TreasureName(kind)},
                                       QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f, 0.0f))
            return true;
    }
    return false;
}

bool AllianceDealScreen::operator()(QXFramework::Behaviour::Ptr selfPtr) {
    namespace L = AllianceDealScreenLocal;
    // With no behaviour there are no windows to work on, so the screen ends at once and leaves the
    // deal untouched. The scenes that start it deal without it in that case.
    if (!selfPtr) {
        m_resume = kFinished;
        return false;
    }
    QXFramework::Behaviour& self = *selfPtr;
    for (;;) {
        switch (m_resume) {
        case kStart:
            m_resume = kFirstTyped;
            if (OpenSide(self, 0)) return true;
            continue;
        case kFirstTyped:
            self.WindowEnable(L::kPlateSlot[0], L::kOpenNoWait[0]);
            self.WindowEnable(L::kListSlot[0], L::kOpenNoWait[0]);
            m_resume = kSecondTyped;
            if (OpenSide(self, 1)) return true;
            continue;
        case kSecondTyped:
            self.WindowEnable(L::kPlateSlot[1], L::kOpenNoWait[1]);
            m_resume = kOpened;
            if (self.WindowEnable(L::kListSlot[1], L::kOpenWait)) return true;
            continue;
        case kOpened:
            m_resume = kReady;
            if (Say(m_scene.ready, {})) return true;
            continue;
        case kReady:
            // Runs once, after the ready line and before the first Next(), because the loop below
            // returns to kNext and not to this step.
            m_deal.DrawShares();
            m_resume = kNext;
            continue;
        case kNext: {
            // Checked before each treasure, so a deal that starts empty goes straight to the
            // closing line.
            if (m_deal.Total() <= 0) {
                m_resume = kDone;
                if (Say(m_scene.done, {})) return true;
                continue;
            }
            // Kept for the steps that follow: the kind gives the window's mark and name, the side
            // gives the announced receiver, the slide's direction and the list to rewrite.
            m_step = m_deal.Next();
            const Rect& r = m_scene.layout.treasure;
            self.WindowCreate(L::kTreasureSlot, r.x, r.y, unsigned(r.width), unsigned(r.height), L::kStyle);
            self.WindowAddMark(L::kTreasureSlot, 0, 0, L::TreasureMark(m_step.kind), nullptr);
            m_resume = kTreasureTyped;
            if (self.WindowTextOutIdLayout(L::kTreasureSlot, m_scene.plate, {L::TreasureName(m_step.kind)},
                                           QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f, 0.0f))
                return true;
            continue;
        }
        case kTreasureTyped:
            m_resume = kTreasureShown;
            if (self.WindowEnable(L::kTreasureSlot, L::kTreasureOpen)) return true;
            continue;
        case kTreasureShown:
            m_resume = kAnnounced;
            if (Say(m_scene.dealt, {QXFramework::String_Arg(m_params[std::size_t(m_step.side)]->name)})) return true;
            continue;
        case kAnnounced:
            // The result is ignored, so the slide below is started in the same pass as the
            // closing.
            self.WindowDisable(L::kTreasureSlot, L::kTreasureClose);
            m_resume = kSlid;
            // For side 0 with a RecentCount of 3, the target is x = -30 and y = 6 * (3 + 1) = 24.
            if (self.WindowSetPosition(L::kTreasureSlot, L::kSlideX[std::size_t(m_step.side)],
                                       L::kSlideStep * (m_deal.RecentCount(m_step.side) + 1), L::kSlideStep,
                                       L::kSlideStep))
                return true;
            continue;
        case kSlid:
            QXFramework::Main::ClearWindow(L::kTreasureSlot);
            self.WindowClear(L::kListSlot[std::size_t(m_step.side)]);
            m_line = 0;
            m_resume = kListing;
            continue;
        case kListing:
            // m_resume stays at kListing while lines are typing, so each resume comes back here
            // until WriteList returns false.
            if (WriteList(self)) return true;
            m_resume = kNext;
            continue;
        case kDone:
            self.WindowDisable(L::kPlateSlot[0], L::kOpenNoWait[0]);
            self.WindowDisable(L::kListSlot[0], L::kOpenNoWait[0]);
            self.WindowDisable(L::kPlateSlot[1], L::kOpenNoWait[1]);
            m_resume = kClosed;
            // Of the four closings only this last one is waited for, so the slots are cleared in
            // the next step and not while the windows are still closing.
            if (self.WindowDisable(L::kListSlot[1], L::kOpenWait)) return true;
            continue;
        case kClosed:
        default:
            for (const int slot : {L::kPlateSlot[0], L::kListSlot[0], L::kPlateSlot[1], L::kListSlot[1]})
                QXFramework::Main::ClearWindow(slot);
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Event
