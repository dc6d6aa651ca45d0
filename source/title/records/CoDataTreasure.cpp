/*
 * Shows the treasure list of the totals or of one personal record, and a full-screen detail view
 * for a chosen treasure. The coroutine is a loop over m_resume: continue runs the next step in the
 * same call, while returning true gives control back until the script resumes it. List and detail
 * share the state bytes copied by ReadStates, where bit 1 of a treasure's state makes it viewable
 * and bit 2 selects the obtained layout. Opening the detail releases the list's windows, so
 * leaving it builds them again, with m_cursor and m_topRow carrying the list position across.
 */
#include "title/records/CoDataTreasure.h"

#include "foundation/input/Gamepad.h"
#include "framework/display/S2DObject.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "framework/text/MessageInput.h"
#include "framework/window/CWindowMessage.h"
#include "game/script/KeyWait.h"
#include "gamework/rules/TreasureTable.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "title/records/RecordsLayout.h"
#include "title/shell/TitleResourcePath.h"

#include <climits>
#include <cstdio>

namespace Title {

namespace CoDataTreasureLocal {

using RecordsLayout::Chinese;
using RecordsLayout::English;
using RecordsLayout::Language;
using RecordsLayout::Px;
using RecordsLayout::Py;

constexpr int kSeCursor = 56, kSeDecide = 57, kSeCancel = 58;
constexpr int kFadeFrames = 16;
constexpr int kUnseenRow = 3952, kSeenRow = 3953;
constexpr int kPriceText = 4434, kNameText = 4435, kUnknownPrice = 4436, kFirstDescription = 4437;
constexpr int kBackText = 4264;
constexpr int kSeenMark = 63, kFirstCategoryMark = 50;
// The key-wait value of the personal list: the switch button ends the wait (code 8).
constexpr int kPersonalKeys = 0x404;

// An index outside the table falls back to row 0, so callers can use the returned reference
// without a test.
const GameWork::TreasureRow& Treasure(int n) {
    return GameWork::TreasureTable[static_cast<std::size_t>(n >= 0 && n < GameWork::kTreasureCount ? n : 0)];
}

// The Back hint takes the English font and place in English and where it shows the English "Back" in
// place of the language's own.
bool EnglishBack() {
    return ShowsEnglishText(kBackText, CurrentLanguage);
}

// The language's font of the Back hint, and back to 0.
void BackFont(int n) {
    // Setting and resetting take the same branch as long as the language stays the same between
    // the two calls, so the font index that was changed is the one put back to 0.
    if (EnglishBack())
        String::SetSubFontIndex(n);
    else
        String::SetFontIndex(n);
}

} // namespace CoDataTreasureLocal

Game::Maker<std::shared_ptr<QX2D::SpriteAnime>(const std::kstring&)> TitleData::CoDataTreasure::loadPicture{
    [](const std::kstring& path) { return QX2D::SpriteAnime::Create(path.c_str()); }};

void TitleData::DataTreasure(bool personal) {
    GetCoroutines().Start(CoDataTreasure::Create(*this, personal));
}

std::shared_ptr<TitleData::CoDataTreasure> TitleData::CoDataTreasure::Create(TitleData& owner,
                                                                             bool personal) {
    // The self reference can only be set once the shared pointer exists, so it is done here and
    // not in the constructor. GiveCallback copies it into the list's callback.
    auto co = MakeCo<CoDataTreasure>(owner, personal);
    co->m_self = co;
    return co;
}

TitleData::CoDataTreasure::CoDataTreasure(TitleData& owner, bool personal)
    : m_owner(owner), m_personal(personal) {
    ReadStates();
}

void TitleData::CoDataTreasure::ReadStates() {
    // In personal mode without a record the source is null and the states are all zero, so the
    // list still appears, with its rows as unseen.
    const unsigned char* from = m_personal ? (s_personal ? s_personal->trs : nullptr) : m_owner.total.trs;
    for (int k = 0; k < RecordRules::kTreasureBytes; ++k)
        m_states[k] = from ? from[k] : 0;
    // The count is kept beside the states and has to be worked out again whenever they change: the
    // detail view uses it to decide on arrows and stepping.
    m_viewable = RecordRules::ViewableCount(m_states);
}

std::kstring TitleData::CoDataTreasure::PicturePath(int n) {
    // File numbers start at 1, so index 35 gives number 36 and the name TRS036_00.spranm. An index
    // out of range gives number 1.
    const int number = (n >= 0 && n < RecordRules::kTreasures ? n : 0) + 1;
    const bool late = number >= 95 && number <= 98;
    // Numbers 95 to 98 have a localized picture in languages 1, 2 and 3, number 36 in languages 2
    // and 3 only. Language 0 takes the common picture for every number.
    const bool localized = (CurrentLanguage == 1 && late) ||
                           ((CurrentLanguage == 2 || CurrentLanguage == 3) && (late || number == 36));
    char name[24];
    std::snprintf(name, sizeof name, "TRS%03d_00.spranm", number);
    return TitleResourcePath(name, localized);
}

void TitleData::CoDataTreasure::DispTreasureHelp(QXFramework::Behaviour& behaviour) {
    // Clearing comes before the state test, so moving onto a treasure without both state bits
    // leaves the window empty and not with the previous description.
    behaviour.WindowClear(kMessageSlot);
    if (State(m_cursor) != 3) return;
    if (auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(kMessageSlot))) {
        // Written by the window itself, at once: the list's key wait stays on top of the script.
        message->hold = false;
        message->SetText(GetText(CoDataTreasureLocal::Treasure(m_cursor).description), {}, 0, 0, true);
    }
}

// With make false the existing window is only refilled, as RecordChanged needs when another record
// is shown in the same list.
void TitleData::CoDataTreasure::BuildList(QXFramework::Behaviour& behaviour, bool make) {
    using namespace CoDataTreasureLocal;
    m_rows.clear();
    m_items.clear();
    if (make) {
        const int x = English() ? 104 : Chinese() ? 152 : 184;
        const unsigned width = English() ? 624 : Chinese() ? 480 : 384;
        behaviour.WindowCreateSelect(kListSlot, Px(x), Py(16), width, 432, true);
    }
    // Unseen treasures get a row too, so a row's position equals the treasure's index and m_cursor
    // can be used directly as a treasure number.
    for (int n = 0; n < RecordRules::kTreasures; ++n) {
        const int state = State(n);
        const String::CStringBase::Arg number = String::CStringBase::Arg::FromNumber(n + 1001);
        if ((state & 1) == 0) {
            m_rows.emplace_back(std::array<int, 2>{92, 2}, static_cast<unsigned>(-1));
            m_items.emplace_back(GetText(kUnseenRow), std::vector<String::CStringBase::Arg>{number}, 0);
        } else {
            // An obtained treasure is marked by its kind, kind 2 giving mark 52, while one only
            // seen gets 63 whatever its kind. Unseen rows above carry -1 in place of a mark.
            const int mark = (state & 2) ? kFirstCategoryMark + Treasure(n).kind : kSeenMark;
            m_rows.emplace_back(std::array<int, 2>{92, 2}, static_cast<unsigned>(mark));
            m_items.emplace_back(
                GetText(kSeenRow),
                std::vector<String::CStringBase::Arg>{number, {Treasure(n).name, std::string()}}, 0);
        }
    }
    if (auto window = QXFramework::Behaviour::GetSelectWindow(kListSlot)) {
        window->SetRows(m_rows);
        window->SetItems(m_items);
    }
}

void TitleData::CoDataTreasure::GiveCallback(QXFramework::Behaviour& behaviour) {
    // The list may outlive the coroutine (a mode torn down meanwhile): the callback holds it weakly.
    behaviour.WindowSetFunc(
        kListSlot,
        [self = m_self](QXFramework::Behaviour::Ptr owner) {
            if (auto co = self.lock()) co->DispTreasureHelp(*owner);
        },
        0);
}

// Follows a change of the owner's record. The states are read before the rows are built from them,
// then the old cursor and top row are chosen again, so the viewer stays on the same treasure while
// going from record to record. The callback, removed by kKeyResult before the change, returns
// last, when rows, cursor and help text match the new record.
void TitleData::CoDataTreasure::RecordChanged(QXFramework::Behaviour& behaviour) {
    m_owner.RedrawPlate();
    m_owner.RedrawOnlineLabel();
    ReadStates();
    BuildList(behaviour, false);
    if (auto window = QXFramework::Behaviour::GetSelectWindow(kListSlot))
        window->MakeChoice(m_cursor, kVisibleRows, m_topRow);
    DispTreasureHelp(behaviour);
    GiveCallback(behaviour);
}

void TitleData::CoDataTreasure::ShowTreasure(QXFramework::Behaviour& behaviour) {
    // The count before adding is the index the new picture will have: with nine animations loaded,
    // 0 to 8, it becomes 9. Taking it after AddSpriteAnimes would point one past the picture.
    m_pictureIndex = static_cast<int>(behaviour.SpriteAnimeCount());
    const std::kstring path = PicturePath(m_shown);
    auto picture = loadPicture(path);
    // Without its picture the detail still shows the treasure's texts; no old picture stays behind.
    if (!picture)
        std::fprintf(stderr, "Title::TitleData: the picture %s of treasure %d cannot be shown\n",
                     path.c_str(), m_shown + 1);
    behaviour.AddSpriteAnimes({picture});
    behaviour.RemoveObject(kPicture);
    // Bit 2 alone picks the layout. Both layouts use the same object ids and window slots, so each
    // has to hide or release what the other may have left behind.
    if (m_shownState & 2)
        ShowObtained(behaviour);
    else
        ShowSeen(behaviour);
}

void TitleData::CoDataTreasure::ShowObtained(QXFramework::Behaviour& b) {
    using namespace CoDataTreasureLocal;
    const GameWork::TreasureRow& treasure = Treasure(m_shown);
    b.CreateSpriteObjectAt(kPicture, m_pictureIndex, 0, 0, -23, 18);
    b.CreateSpriteObjectAt(361, 4, 0, 0, 65, 17);
    b.CreateSpriteObjectAt(365, 7, 0, 0, 72, 19);
    b.CreateSpriteObjectAt(366, 7, 1, 192, 72, 19);
    // The kind is passed one higher, kind 0 as 1; ShowSeen passes a fixed 6 here, so the kind of a
    // treasure only seen is not given away.
    b.CreateSpriteObjectAt(362, 4, treasure.kind + 1, 63, -40, 16);
    b.CreateSpriteObjectAt(363, 4, 7, -84, 91, 272);
    // Object 364 is made only by ShowSeen, so it may be absent here; it has to be hidden when the
    // viewer steps from a seen treasure to an obtained one.
    if (auto object = b.GetObject(364)) object->SetVisible(0);
    b.WindowCreate(kPriceSlot, Px(24), Py(200), 312, 48, 17);
    b.WindowEnable(kPriceSlot, 0x8000);
    b.WindowClear(kPriceSlot);
    m_owner.AddText(kPriceSlot, kPriceText, {String::CStringBase::Arg::FromNumber(treasure.price)});
    const int nameX = English() ? 144 : Chinese() ? 176 : 192;
    b.WindowCreate(kNameSlot, Px(nameX), Py(56), English() ? 480 : Chinese() ? 288 : 192, 48, 17);
    b.WindowEnable(kNameSlot, 0x8000);
    b.WindowSetPos(kNameSlot, Px(nameX), Py(54));
    b.WindowClear(kNameSlot);
    m_owner.AddText(kNameSlot, kNameText, {{treasure.name, std::string()}});
    b.WindowCreate(kTextSlot, Px(160), Py(88), 384, 240, 17);
    b.WindowEnable(kTextSlot, 0x8000);
    b.WindowClear(kTextSlot);
    // The detail texts follow one another in treasure order: index 0 uses 4437 and index 10 uses
    // 4447. The list's help text comes from the table's description field instead.
    m_owner.AddText(kTextSlot, kFirstDescription + m_shown);
}

void TitleData::CoDataTreasure::ShowSeen(QXFramework::Behaviour& b) {
    using namespace CoDataTreasureLocal;
    const GameWork::TreasureRow& treasure = Treasure(m_shown);
    b.CreateSpriteObjectAt(kPicture, m_pictureIndex, 0, 0, -8, 18);
    // The counterpart of hiding 364 in ShowObtained: 361 belongs to the obtained layout and may
    // still be there from the treasure shown before.
    if (auto object = b.GetObject(361)) object->SetVisible(0);
    b.CreateSpriteObjectAt(365, 7, 0, 16, 72, 19);
    b.CreateSpriteObjectAt(366, 7, 1, 208, 72, 19);
    b.CreateSpriteObjectAt(362, 4, 6, 100, 90, 273);
    b.CreateSpriteObjectAt(363, 4, 7, -84, 91, 273);
    // Language 0 takes this sprite from animation 4, the other languages from animation 8, at a
    // slightly different x.
    if (CurrentLanguage == 0)
        b.CreateSpriteObjectAt(364, 4, 9, 100, -85, 273);
    else
        b.CreateSpriteObjectAt(364, 8, 1, 95, -85, 273);
    const std::array<int, 2> made = English()   ? std::array<int, 2>{144, 24}
                                    : Chinese() ? std::array<int, 2>{144, 24}
                                                : std::array<int, 2>{184, 24};
    // The window is made at one place and then moved to this one, which is where the name ends up;
    // both pairs vary with the language.
    const std::array<int, 2> moved = English()   ? std::array<int, 2>{140, 22}
                                     : Chinese() ? std::array<int, 2>{176, 22}
                                                 : std::array<int, 2>{230, 25};
    b.WindowCreate(kNameSlot, Px(made[0]), Py(made[1]), English() ? 480 : Chinese() ? 288 : 192, 48, 17);
    b.WindowEnable(kNameSlot, 0x8000);
    b.WindowSetPos(kNameSlot, Px(moved[0]), Py(moved[1]));
    b.WindowClear(kNameSlot);
    m_owner.AddText(kNameSlot, kNameText, {{treasure.name, std::string()}});
    b.WindowCreate(kPriceSlot, Px(24), Py(200), 312, 48, 17);
    b.WindowEnable(kPriceSlot, 0x8000);
    b.WindowClear(kPriceSlot);
    m_owner.AddText(kPriceSlot, kUnknownPrice);
    // A treasure only seen has no description: no empty frame is left from one shown before.
    b.WindowRelease(kTextSlot);
}

// A counter of 0 means the arrow is at rest. A key press sets it to 1, the next six calls place
// the arrow for counts 1 to 6, and the call that finds 7 puts it back at its resting x and clears
// the counter. The counter advances even when the arrow object is missing.
void TitleData::CoDataTreasure::StepArrows(QXFramework::Behaviour& b) {
    const auto step = [&b](int id, int& counter, int (*x)(int), int rest) {
        if (counter <= 0) return;
        auto arrow = std::dynamic_pointer_cast<QXFramework::S2DObject>(b.GetObject(id));
        if (counter > 6) {
            counter = 0;
            if (arrow) arrow->SetPosition(rest, 124);
            return;
        }
        if (arrow) arrow->SetPosition(x(counter), 124);
        ++counter;
    };
    step(kLeftArrow, m_leftCounter, RecordRules::LeftArrowX, -16);
    step(kRightArrow, m_rightCounter, RecordRules::RightArrowX, 320);
}

void TitleData::CoDataTreasure::RemoveDetail(QXFramework::Behaviour& b) {
    for (int id = kFirstDetailObject; id <= kLastDetailObject; ++id)
        b.RemoveObject(id);
    b.RemoveBGObject(kDetailBackground);
}

// Puts back what kDetailCleared removed from the personal page: plate, label and switch display.
// It runs before the list is rebuilt and while the screen is still faded out.
void TitleData::CoDataTreasure::RestorePersonalPage(const QXFramework::Behaviour::Ptr& behaviour) {
    using CoDataTreasureLocal::Px;
    using CoDataTreasureLocal::Py;
    QXFramework::Behaviour& b = *behaviour;
    // Where Player Data placed the plate and the label.
    b.WindowCreate(kPlateSlot, Px(0), Py(0), 192, 48, 17);
    b.WindowEnable(kPlateSlot, 0x8000);
    b.WindowSetPos(kPlateSlot, Px(22), Py(19));
    b.CreateSpriteObjectAt(kPlatePicture, 1, 0, -106, -80, 29);
    b.WindowCreate(kLabelSlot, Px(-4), Py(6), 204, kLabelHeight, 17);
    b.WindowEnable(kLabelSlot, 0x8000);
    // The record is selected again from s_personalNo before the plate and the label are redrawn.
    // Group 1 reads the second player table, another value the first.
    m_owner.SetCurrent(RecordRules::NamedAtOrAfter(m_owner.total.p[s_group == 1 ? 1 : 0], s_personalNo));
    m_owner.RedrawPlate();
    m_owner.RedrawOnlineLabel();
    DispKirikae(behaviour, true);
}

bool TitleData::CoDataTreasure::Finish() {
    m_resume = kFinished;
    return false;
}

// Steps set m_resume before starting something that may need waiting, so the sequence goes on at
// the same place whether the call returns at once or falls through to continue.
bool TitleData::CoDataTreasure::operator()(QXFramework::Behaviour::Ptr behaviour) {
    using namespace CoDataTreasureLocal;
    QXFramework::Behaviour& b = *behaviour;
    Gamepad& pad = GamepadInstance();
    for (;;) {
        switch (m_resume) {
        case kFirst:
            m_cursor = 0;
            m_topRow = 0;
            BuildList(b, true);
            GiveCallback(b);
            // The message window keeps what the viewer wrote there until the cursor first moves.
            if (auto window = QXFramework::Behaviour::GetSelectWindow(kListSlot)) window->flags &= ~2;
            b.WindowEnable(kListSlot, 0x8004, kVisibleRows);
            m_resume = kKeyWait;
            continue;
        case kKeyWait:
            m_slot = m_owner.SelWinSetValue(kListSlot, 0, 0, 0, 0, 0, m_personal ? kPersonalKeys : 0);
            // The key wait receives the addresses of the cursor and the top row, not copies. The
            // same two members serve the help text, the detail view and the rebuilt list.
            m_owner.CommandKeyWaitRefs(kListSlot, &m_cursor, &m_topRow);
            m_resume = kKeyResult;
            return true;
        case kKeyResult: {
            const Game::KeyWaitRecord result = Game::GetKeyWaitResult();
            m_code = result.code;
            if (m_code == Game::KeyWaitCode::kCancelled) {
                b.WindowDisable(kListSlot, 0x8004);
                b.WindowRelease(kListSlot);
                return Finish();
            }
            if (m_code == Game::KeyWaitCode::kDecided) {
                // Deciding on an unseen treasure opens nothing and simply starts a new key wait.
                m_resume = (State(m_cursor) & 1) ? kDetailEnter : kKeyWait;
                continue;
            }
            const bool switched = m_code == Game::KeyWaitCode::kButton80;
            const bool stepped =
                m_code == Game::KeyWaitCode::kButton100 || m_code == Game::KeyWaitCode::kButton200;
            // Outside personal mode these codes change nothing, and the list waits for the next
            // key.
            if (m_personal && (switched || stepped)) {
                // The callback is taken off before the record changes, so it cannot write help
                // from states that belong to the former record; RecordChanged gives it back.
                b.WindowResetFunc(kListSlot);
                if (switched) {
                    m_owner.SwitchGroup();
                } else {
                    QXFramework::PlaySE(kSeCursor);
                    // Button 100 steps one record back and button 200 one forward.
                    m_owner.StepRecord(m_code == Game::KeyWaitCode::kButton100 ? -1 : 1);
                }
                RecordChanged(b);
            }
            m_resume = kKeyWait;
            continue;
        }
        case kDetailEnter:
            QXFramework::PlaySE(kSeDecide);
            m_resume = kDetailCleared;
            if (b.FadeOut(kFadeFrames)) return true;
            continue;
        case kDetailCleared:
            b.WindowDisable(kListSlot, 0x8004);
            // The plate and label slots are released in both modes, but only personal mode builds
            // them again on the way back.
            for (int slot : {kListSlot, kPlateSlot, kLabelSlot})
                b.WindowRelease(slot);
            b.RemoveObject(kLabelPicture);
            b.RemoveObject(kPlatePicture);
            EraseKirikae(behaviour);
            m_resume = kDetailBuilt;
            if (b.MessageWindowClose(false)) return true;
            continue;
        case kDetailBuilt:
            // The detail view steps through m_shown and leaves m_cursor alone, so closing it
            // returns to the row it was opened from, however far the viewer has gone.
            m_shown = m_cursor;
            m_shownState = State(m_shown);
            b.CreateBGObjectAt(kDetailBackground, 2, 0, 0, 31);
            // The arrows appear under the same condition that allows stepping in kDetailInput, so
            // a single viewable treasure has neither.
            if (m_viewable > 1) {
                b.CreateSpriteObjectAt(kLeftArrow, 5, 6, -16, 124, 16);
                b.CreateSpriteObjectAt(kRightArrow, 5, 7, 320, 124, 16);
            }
            b.WindowCreate(kBackSlot, Px(-56), Py(216), 144, 96, 17);
            b.WindowClear(kBackSlot);
            BackFont(1);
            m_owner.AddText(kBackSlot, kBackText);
            BackFont(0);
            b.CreateSpriteObjectAt(kBackMark, 5, 1, -54, 253, 17);
            b.WindowEnable(kBackSlot, 0x8000);
            if (EnglishBack())
                b.WindowAddObject(kBackSlot, 6, -6, 36, 36, 722, 344, 4);
            else
                b.WindowAddObject(kBackSlot, 9, -3, 36, 36, 722, 344, 4);
            // Makes the first pass of kDetailFrame start the fade-in and return, so no input is
            // read before the detail has been started on screen.
            m_fadedIn = false;
            m_leftCounter = m_rightCounter = 0;
            ShowTreasure(b);
            m_resume = kDetailFrame;
            continue;
        case kDetailFrame:
            if (!m_fadedIn) {
                m_fadedIn = true;
                b.FadeIn(kFadeFrames);
                return true;
            }
            // From here the view alternates between this step, which moves the arrows and returns,
            // and kDetailInput, which reads the pad when resumed and comes straight back.
            StepArrows(b);
            m_resume = kDetailInput;
            return true;
        case kDetailInput: {
            m_resume = kDetailFrame;
            // Leaving is tested before the viewable count, so it also works with a single
            // treasure, and it wins over a direction pressed at the same moment.
            if (pad.GetTrigger() & 0x20) {
                m_resume = kDetailLeave;
                continue;
            }
            if (m_viewable <= 1) continue;
            int step = 0;
            // The stick is merged into the direction bits, so both controls step. Bit 0x4 is
            // tested first and wins if 0x8 is set as well.
            const std::uint32_t pressed = Gamepad::MergeStickIntoDpad(pad.GetTrigger());
            if (pressed & 0x4) {
                step = -1;
                m_leftCounter = 1;
                if (auto arrow = std::dynamic_pointer_cast<QXFramework::S2DObject>(b.GetObject(kLeftArrow)))
                    arrow->SetPosition(-22, 124);
            } else if (pressed & 0x8) {
                step = 1;
                m_rightCounter = 1;
                if (auto arrow = std::dynamic_pointer_cast<QXFramework::S2DObject>(b.GetObject(kRightArrow)))
                    arrow->SetPosition(326, 124);
            }
            if (step == 0) continue;
            QXFramework::PlaySE(kSeCursor);
            m_shown = RecordRules::StepViewable(m_states, m_shown, step);
            for (int slot : {kPriceSlot, kNameSlot, kTextSlot})
                b.WindowClear(slot);
            // The old picture is erased before ShowTreasure takes the count again. With the
            // picture at index 9 as the last of ten, erasing leaves nine and the new one gets
            // index 9 again; otherwise each step would add one more animation.
            b.EraseSpriteAnime(static_cast<std::size_t>(m_pictureIndex));
            m_shownState = State(m_shown);
            ShowTreasure(b);
            continue;
        }
        case kDetailLeave:
            QXFramework::PlaySE(kSeCancel);
            m_resume = kDetailClose1;
            if (b.FadeOut(kFadeFrames)) return true;
            continue;
        case kDetailClose1:
        case kDetailClose2:
        case kDetailClose3:
        case kDetailClose4: {
            // The slot comes from the distance to kDetailClose1, so the third close step handles
            // kPriceSlot + 2. The four steps and the four slots must therefore stay consecutive
            // and in matching order.
            const int slot = kPriceSlot + (m_resume - kDetailClose1);
            // Advanced before the wait, so resuming goes on to the next window and not to the same
            // one again.
            ++m_resume;
            if (b.WindowDisable(slot, 0x4003)) return true;
            // A window that is not open is emptied at once.
            b.WindowRelease(slot);
            continue;
        }
        case kDetailLeft:
            if (m_pictureIndex >= 0) b.EraseSpriteAnime(static_cast<std::size_t>(m_pictureIndex));
            // With -1 the erase above is skipped, so the same index cannot be erased twice.
            m_pictureIndex = -1;
            RemoveDetail(b);
            b.CreateBGObjectAt(kListBackground, 1, 64, 0, 31);
            if (m_personal) RestorePersonalPage(behaviour);
            BuildList(b, true);
            GiveCallback(b);
            b.WindowEnable(kListSlot, 0x8004, kVisibleRows);
            // The rebuilt list knows nothing of the earlier position, so the cursor and top row
            // kept since the detail was opened are chosen again.
            if (auto window = QXFramework::Behaviour::GetSelectWindow(kListSlot))
                window->MakeChoice(m_cursor, kVisibleRows, m_topRow);
            m_resume = kDetailHelp;
            // The message window was closed on the way into the detail. It is opened here, and the
            // help text is written one step later, after the script has resumed.
            b.MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
            return true;
        case kDetailHelp:
            DispTreasureHelp(b);
            m_resume = kDetailBack;
            b.FadeIn(kFadeFrames);
            return true;
        // The key wait starts again only when the script resumes after the fade-in.
        case kDetailBack:
            m_resume = kKeyWait;
            continue;
        default:
            return Finish();
        }
    }
}

} // namespace Title
