// The options screen's pages of the shared game record, which every machine of a group runs on the
// acting player's replayed input: Switch (who is human, who the computer), Advantage (the players'
// handicaps) and Help (Help Mode).
#include "game/options/CoSetting.h"

#include "foundation/records/Est.h"
#include "foundation/records/Pev.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/text/MessageInput.h"
#include "framework/window/CWindowMessage.h"
#include "framework/window/SelectWindow.h"
#include "game/menu/MenuWork.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"
#include "game/pads/CoPadSelect.h"
#include "game/script/GameBehaviour.h"
#include "game/script/KeyWait.h"
#include "gamework/goods/GoodsHelp.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"
#include "net/SyncWait.h"

#include <cstring>

namespace Game {

namespace CoSettingSwitchLocal {

constexpr TextID kKeepChanges = 2634, kUpdating = 2730;
constexpr TextID kSwitchRow = 2686, kHuman = 2690, kTypeA = 2575, kTypeB = 2576;
constexpr TextID kAdvantageRow = 2687, kWithAdvantage = 2689, kNoAdvantage = 2711, kAdvantageEffect = 2912,
                 kAdvantageLocked = 2947;
constexpr TextID kHelpRows = 2628;
constexpr TextID kOtherPlayerOnline = 2925, kOtherPlayerLocal = 2926, kHumanHelp = 3008, kTypeAHelp = 3009,
                 kTypeBHelp = 3010;
// Index into a player's status array. The value there is -1 when the player has no link; otherwise
// kSwitchEnd uses it as the index of another player in the same record.
constexpr int kLinkedCharacter = 29;
// A computer player of the setup carries a personal-list number of 8 or more.
constexpr int kSetupComputer = 8;

bool Linked(const GameWork::PlayerParam& player) {
    return player.p.status[kLinkedCharacter] != -1;
}

GameWork::PlayerParam& Player(int i) {
    return GameWork::GetPlayerParam(i);
}

// True for the two sideways keys that change a row's value. SwitchPage steps down on kSide4 and up
// on kSide8, while AdvantagePage treats both as the same toggle.
bool SideCode(int code) {
    return code == KeyWaitCode::kSide4 || code == KeyWaitCode::kSide8;
}

// Languages 1 and 2 take the larger window sizes and shifted positions of the Advantage page. The
// Help page has its own test, on language 4.
bool Wide() {
    return ::CurrentLanguage == 1 || ::CurrentLanguage == 2;
}

} // namespace CoSettingSwitchLocal

// ---- Switch ----

void CoSetting::BuildSwitchList(GameBehaviour& game) {
    using namespace CoSettingSwitchLocal;
    // Rebuilds each row from switchCurrent, the value to display, which is 0 to 2 even for a
    // locked row. switchWork decides only whether the row is locked: there a negative value means
    // this player cannot change it, so the two arrays must not be swapped here.
    auto window = QXFramework::Behaviour::GetSelectWindow(kList);
    if (!window) return;
    m_rows.clear();
    m_items.clear();
    const int count = std::min(m_playerCount, 4);
    for (int i = 0; i < count; ++i) {
        const GameWork::PlayerParam& player = Player(i);
        const int value = switchCurrent[std::size_t(i)];
        const TextID valueText = value == 0 ? kHuman : value == 1 ? kTypeA : kTypeB;
        m_rows.emplace_back(std::array<int, 2>{0, 0}, unsigned(GameWork::PlayerParam::GetIconNo(player)));
        m_items.emplace_back(GetText(kSwitchRow),
                             std::vector<String::CStringBase::Arg>{String::CStringBase::Arg(player.p.name),
                                                                   String::CStringBase::Arg(valueText, "")},
                             switchWork[std::size_t(i)] < 0 ? 13 : 0);
    }
    window->SetRows(m_rows);
    window->SetItems(m_items);
    // The rows have just been replaced, so the selection is put back on the remembered cursor.
    // Without this a value change could lose the player's place in the list.
    window->MakeChoice(cursor, 0, 0);
    MenuWork::Get().window[2] = game.SelWinAlloc(kList, 1, 1, 20, count, 17, 1);
}

// Keeps the help text in step with the highlighted row. It compares the row and its value with the
// pair last written and returns early when neither has changed, so repeated calls do not rewrite
// the message. SwitchPage switches it on and off through switchPage.active.
void CoSetting::ShowControlHelp(QXFramework::Behaviour&) {
    using namespace CoSettingSwitchLocal;
    if (!switchPage.active) return;
    // The inner max keeps the upper bound at 0 or more. With no players it would be -1, and
    // std::clamp requires the lower bound not to exceed the upper one.
    const int row =
        std::clamp(GameBehaviour::GetSelCursor(kList), 0, std::max(std::min(m_playerCount, 4) - 1, 0));
    const int value = switchWork[std::size_t(row)];
    if (row == switchPage.lastCursor && value == switchPage.lastValue) return;
    auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(kMessage));
    // Returning before lastCursor and lastValue are stored means the text is still pending, so a
    // later call tries again once the message window exists.
    if (!message) return;
    TextID text = kHumanHelp;
    if (value < 0)
        text = OnlineGame == 1 ? kOtherPlayerOnline : kOtherPlayerLocal;
    else if (value == 1)
        text = kTypeAHelp;
    else if (value == 2)
        text = kTypeBHelp;
    // Written at once, beside the list's own wait.
    message->hold = false;
    message->SetText(GameWork::GoodsHelp::GetHelpText(text), {}, 0, 0, true);
    switchPage.lastCursor = row;
    switchPage.lastValue = value;
}

// Writes the edited rows into the player records. Locked rows (-1) and rows equal to their entry
// value are skipped. With switchEditable at 0, 0, -1 and switchWork at 0, 2, -1, only the second
// player is touched, becoming a computer of type Normal.
void CoSetting::ApplySwitch() {
    const int count = std::min(m_playerCount, 4);
    for (int i = 0; i < count; ++i) {
        const auto k = std::size_t(i);
        if (switchWork[k] < 0 || switchWork[k] == switchEditable[k]) continue;
        GameWork::PlayerParam& player = CoSettingSwitchLocal::Player(i);
        if (switchWork[k] == 0) {
            // In a group the comType read on entry is put back. Outside a group a player who has
            // no pad slot, shown by a negative number, is given slot 0.
            player.com = 0;
            if (m_inGroup)
                player.comType = GameWork::PlayerParam::ComType(switchComType[k]);
            else if (player.pad_slot < 0)
                player.pad_slot = 0;
        } else {
            player.com = 2;
            player.comType = switchWork[k] == 1 ? GameWork::PlayerParam::ComType::Cautious
                                                : GameWork::PlayerParam::ComType::Normal;
            // Also set when a computer player merely changes type, say from 1 to 2, since this
            // branch handles every changed row that is not human.
            player.becameCom = true;
        }
    }
}

// Runs one step of the page per call, chosen by m_resume, and records the step to run next. Locals
// such as count are worked out afresh on each call, so anything that must last from one step to
// the next is held in members: cursor, the switch arrays and m_noSkipPushed.
CoSetting::Flow CoSetting::SwitchPage(GameBehaviour& game, const Ptr& self) {
    using namespace CoSettingSwitchLocal;
    MenuWork& work = MenuWork::Get();
    const int count = std::min(m_playerCount, 4);
    switch (m_resume) {
    case kSwitch: {
        // One 48-high line per player plus 48 extra, so two players give a height of 144 and four
        // give 240.
        game.WindowCreateSelect(kList, 328, 48, 600, unsigned(48 * count + 48), true);
        if (auto window = QXFramework::Behaviour::GetSelectWindow(kList)) {
            // Left and right change a row's value; they do not turn pages.
            window->DisablePaging();
            window->SetItems({});
        }
        const GameWork::PlayerParam* acting = m_playerParam;
        for (int i = 0; i < count; ++i) {
            const auto k = std::size_t(i);
            const GameWork::PlayerParam& player = Player(i);
            // A linked player's own choice is kept in p_com, because kSwitchEnd overwrites com
            // with that of the player it is linked to. Reading com here would show the other
            // player's setting.
            const unsigned source = Linked(player) ? player.p_com : player.com;
            // 0 is human, 1 a computer whose comType is 0, and 2 a computer with any other
            // comType.
            const int value = source == 0 ? 0 : int(player.comType) != 0 ? 2 : 1;
            switchCurrent[k] = switchEntry[k] = value;
            switchComType[k] = int(player.comType);
            bool editable = true;
            if (m_inGroup) {
                const bool setupComputer = player.no >= kSetupComputer;
                // In a group, a computer player of the setup can be edited only if the acting
                // player's 16-byte terminal id equals the world's nHId. Any other row needs the
                // acting player's netPlayerId. With no acting player every row is locked; outside
                // a group every row is open.
                editable = acting && (setupComputer ? std::memcmp(acting->rfcTerminalId,
                                                                  GameWork::World().nHId, 16) == 0
                                                    : player.netPlayerId == acting->netPlayerId);
            }
            // Both arrays start equal, with -1 for a locked row. switchWork then takes the edits
            // while switchEditable stays as the baseline for detecting changes and for undoing
            // them.
            switchWork[k] = switchEditable[k] = editable ? value : -1;
        }
        // The first row and its value count as already shown, so ShowControlHelp writes nothing
        // until the cursor or the value changes.
        switchPage = {1, 0, switchWork[0]};
        cursor = 0;
        work.helpMode = GameWork::GoodsHelp::kHumanControl;
        work.helpRow = -1;
        work.inputState = MenuWork::kInputOtherList;
        m_resume = kSwitchKey;
        return Flow::Next;
    }
    case kSwitchKey:
        // The list is rebuilt before every wait, which is how a value changed in kSwitchKeyDone
        // reaches the screen. The wait receives the address of the member cursor, not of a local,
        // because this function returns while the wait is pending.
        BuildSwitchList(game);
        return Then(kSwitchKeyDone, game.CommandKeyWaitRef(kList, &cursor) != nullptr);
    case kSwitchKeyDone: {
        const KeyWaitRecord answer = GetKeyWaitResult();
        work.result[2] = answer.code;
        cursor = answer.cursor;
        // The cursor indexes the arrays below, so it is checked against the number of rows first.
        if (SideCode(answer.code) && cursor >= 0 && cursor < count) {
            const auto k = std::size_t(cursor);
            int& value = switchWork[k];
            if (value >= 0) {
                const int delta = answer.code == KeyWaitCode::kSide4 ? -1 : 1;
                if (m_inGroup && Player(cursor).no >= kSetupComputer) {
                    // A computer player of the setup cannot become human.
                    value = value == 1 ? 2 : 1;
                } else {
                    // Values wrap round 0, 1, 2: stepping down from 0 gives -1, which becomes 2,
                    // and stepping up from 2 gives 3, which becomes 0. The wrap matters because a
                    // negative value left in switchWork would mark the row as locked.
                    value += delta;
                    if (value < 0) value = 2;
                    if (value > 2) value = 0;
                }
                switchCurrent[k] = value;
                // An editable row never holds -1, so this forces ShowControlHelp to write the text
                // for the new value.
                switchPage.lastValue = -1;
            }
        }
        // Both keys end the editing. Only a cancel with changed rows asks first; a decision, or a
        // cancel with nothing changed, goes straight to applying. Clearing active stops
        // ShowControlHelp from writing over the question.
        if (answer.code == KeyWaitCode::kDecided || answer.code == KeyWaitCode::kCancelled) {
            switchPage.active = 0;
            work.inputState = MenuWork::kInputNone;
            work.helpRow = -1;
            if (answer.code == KeyWaitCode::kCancelled && switchWork != switchEditable)
                return Then(kSwitchAsk, game.WindowDisable(kMessage, 0x4000));
            m_resume = kSwitchApply;
            return Flow::Next;
        }
        m_resume = kSwitchKey;
        return Flow::Next;
    }
    case kSwitchAsk:
        return Then(kSwitchAnswered, game.MessageWait(kKeepChanges, 0x40));
    case kSwitchAnswered:
        // Answer 1 discards the edits by restoring the entry values. The flow still passes through
        // ApplySwitch, which then finds no changed row and writes nothing.
        if (YesNoResult == 1) {
            switchWork = switchEditable;
            switchCurrent = switchEntry;
        }
        m_resume = kSwitchApply;
        return Flow::Next;
    case kSwitchApply:
        return Then(kSwitchApplied, game.WindowDisable(kList, 0x4001));
    case kSwitchApplied: {
        ApplySwitch();
        bool toHuman = false;
        int humans = 0;
        for (int i = 0; i < count; ++i) {
            const auto k = std::size_t(i);
            // Pad selection is needed only if a computer row became human and at least two
            // editable rows are now human. Going from 0, 1 to 0, 0 qualifies; going from 1, 1 to
            // 0, 1 does not, as humans is then 1. Locked rows hold -1 and are not counted.
            if (switchWork[k] == 0 && switchEditable[k] > 0) toHuman = true;
            if (switchWork[k] == 0) ++humans;
        }
        if (!(toHuman && humans > 1)) {
            m_resume = kSwitchCloseGuide;
            return Flow::Next;
        }
        // A machine of the group that is not the acting one shows a notice and waits in SyncWait.
        // The acting machine makes its own SyncWait call in kSwitchPadRun, after pad selection has
        // ended. The notice reuses the kList window, which kSwitchApply has already closed.
        if (m_inGroup && !ActingHere()) {
            game.WindowCreate(kList, 544, 192, 384, 96, 0);
            game.WindowTextOutTimedId(kList, kUpdating, {}, 0);
            game.WindowEnable(kList, 0x8000);
            return Then(kSwitchPadNoticeClose, net::SyncWait(net::AsOnline(self)));
        }
        return Then(kSwitchPadClose4, game.WindowDisable(kMenu, 0x4003));
    }
    case kSwitchPadNoticeClose:
        return Then(kSwitchRestartSync, game.WindowDisable(kList, 0x4001));
    case kSwitchPadClose4:
        return Then(kSwitchPadClose0, game.WindowDisable(kMessage, 0x4002));
    case kSwitchPadClose0:
        // Pad selection runs on this machine only, so synchronised pad and button input is off
        // while it lasts. kSwitchPadRun must turn both on again before its SyncWait.
        net::SyncGamepadInstance().SetSyncEnable(false);
        net::SyncGamepadInstance().SetSyncButtonEnable(false);
        if (OnlineGame != 1) {
            PushNoSkipFlag();
            m_noSkipPushed = true;
        }
        return Then(kSwitchPadRun, CoPadSelect::Start(game, 1) != nullptr);
    case kSwitchPadRun:
        // The member, rather than a second test of OnlineGame, records that the flag was pushed,
        // so each push is matched by exactly one pop.
        if (m_noSkipPushed) {
            m_noSkipPushed = false;
            PopNoSkipFlag();
        }
        net::SyncGamepadInstance().SetSyncEnable(true);
        net::SyncGamepadInstance().SetSyncButtonEnable(true);
        return Then(kSwitchPadBarrier, net::SyncWait(net::AsOnline(self)));
    case kSwitchPadBarrier:
        // The menu window was closed in kSwitchApplied to make room for pad selection and has to
        // be opened again. Machines that only showed the notice never closed it and skip this
        // step.
        OpenMenuWindow(game);
        m_resume = kSwitchRestartSync;
        return Flow::Next;
    case kSwitchRestartSync:
        work.cursor[1] = 2;
        return Then(kSwitchCloseGuide, StartSync(self));
    case kSwitchCloseGuide:
        RemoveGuideSprites(game);
        return Then(kSwitchStopSync, game.WindowDisable(kGuide, 0x4000));
    case kSwitchStopSync:
        return Then(kSwitchEnd, StopSync(self));
    case kSwitchEnd:
    default:
        // Runs after ApplySwitch so that linked players copy a com value that is already up to
        // date. The player's own choice goes to p_com first, then com follows the linked player if
        // that index is within the rows; otherwise com stays as it is.
        for (int i = 0; i < count; ++i) {
            GameWork::PlayerParam& player = Player(i);
            if (!Linked(player)) continue;
            // A row this machine could not change keeps its value.
            if (switchWork[std::size_t(i)] >= 0) player.p_com = unsigned(switchWork[std::size_t(i)]);
            const int linked = player.p.status[kLinkedCharacter];
            if (linked >= 0 && linked < count) player.com = Player(linked).com;
        }
        OpenSecretInfoTag(game);
        WinGuidebookAlloc(game);
        m_resume = TakeoverWanted() ? kTakeover : kMainSync;
        return Flow::Yield;
    }
}

// ---- Advantage ----

void CoSetting::BuildAdvantageList(GameBehaviour& game) {
    using namespace CoSettingSwitchLocal;
    auto window = QXFramework::Behaviour::GetSelectWindow(kList);
    if (!window) return;
    // advantageWork uses 0 for a player with the advantage and any other value for one without.
    // All rows share one locked state, unlike the Switch list, where each row has its own.
    m_rows.clear();
    m_items.clear();
    const int count = std::min(m_playerCount, 4);
    for (int i = 0; i < count; ++i) {
        const GameWork::PlayerParam& player = Player(i);
        m_rows.emplace_back(std::array<int, 2>{0, 0}, unsigned(GameWork::PlayerParam::GetIconNo(player)));
        m_items.emplace_back(
            GetText(kAdvantageRow),
            std::vector<String::CStringBase::Arg>{
                String::CStringBase::Arg(player.p.name),
                String::CStringBase::Arg(advantageWork[std::size_t(i)] == 0 ? kWithAdvantage : kNoAdvantage, "")},
            m_canChangeAdvantage ? 0 : 13);
    }
    window->SetRows(m_rows);
    window->SetItems(m_items);
    window->MakeChoice(cursor, 0, 0);
    MenuWork::Get().window[2] = game.SelWinAlloc(kList, 1, 1, 19, count, 17, 1);
}

// Works in steps through m_resume like SwitchPage. Edits stay in advantageWork and reach the rules
// only in kAdvantageApply, so a cancelled change never has to be undone there.
CoSetting::Flow CoSetting::AdvantagePage(GameBehaviour& game, const Ptr& self) {
    using namespace CoSettingSwitchLocal;
    MenuWork& work = MenuWork::Get();
    const int count = std::min(m_playerCount, 4);
    GameWork::Pev& rules = GameWork::PevInstance();
    switch (m_resume) {
    case kAdvantage: {
        // All four handicaps are read even with fewer players, because kAdvantageApply writes all
        // four back.
        for (int i = 0; i < 4; ++i)
            advantageEntry[std::size_t(i)] = rules.GetHandicap(i);
        advantageWork = advantageEntry;
        // Inside a group the handicaps can be changed only while the rules' online setting is Off.
        // When locked, side keys are ignored, so the work array stays equal to the entry array:
        // cancel asks nothing and nothing is written.
        m_canChangeAdvantage = !m_inGroup || rules.GetOnline() == GameWork::Pev::Off;
        game.WindowCreateSelect(kList, 328, 48, Wide() ? 552 : 528, unsigned(48 * count + 48), true);
        if (auto window = QXFramework::Behaviour::GetSelectWindow(kList)) {
            window->DisablePaging();
            window->SetItems({});
        }
        cursor = 0;
        game.CreateSpriteObjectAt(kAdvantageSprite, int(m_spriteFirst) + 1, 0, Wide() ? 240 : 236, 58, 27);
        game.WindowCreate(kEffect, Wide() ? 904 : 880, 48, Wide() ? 480 : 432, 432, 17);
        // The font indices are shared by later text output, so they are set for this one text and
        // put back to 0 straight after it.
        String::SetFontIndex(2);
        String::SetSubFontIndex(1);
        game.WindowTextOutStringId(kEffect, kAdvantageEffect, 0, 0, 0.0f, 0.0f);
        String::SetFontIndex(0);
        String::SetSubFontIndex(0);
        game.WindowEnable(kEffect, 0x8000);
        game.WindowSetPos(kEffect, Wide() ? 892 : 880, 60);
        if (!m_canChangeAdvantage) {
            game.WindowClear(kMessage);
            return Then(kAdvantageKey,
                        game.WindowTextOutStringId(kMessage, kAdvantageLocked,
                                                   QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f, 0.0f));
        }
        m_resume = kAdvantageKey;
        return Flow::Next;
    }
    case kAdvantageKey:
        BuildAdvantageList(game);
        return Then(kAdvantageKeyDone, game.CommandKeyWaitRef(kList, &cursor) != nullptr);
    case kAdvantageKeyDone: {
        const KeyWaitRecord answer = GetKeyWaitResult();
        work.result[2] = answer.code;
        cursor = answer.cursor;
        if (SideCode(answer.code) && m_canChangeAdvantage && cursor >= 0 && cursor < count) {
            int& value = advantageWork[std::size_t(cursor)];
            value = value == 0 ? 1 : 0;
        }
        if (answer.code == KeyWaitCode::kDecided) {
            m_resume = kAdvantageApply;
            return Flow::Next;
        }
        if (answer.code == KeyWaitCode::kCancelled) {
            // Comparing contents rather than key presses means that toggling a row twice counts as
            // no change and closes without a question.
            if (advantageWork == advantageEntry) {
                m_resume = kAdvantageApply;
                return Flow::Next;
            }
            return Then(kAdvantageAsk, game.WindowDisable(kMessage, 0x4000));
        }
        m_resume = kAdvantageKey;
        return Flow::Next;
    }
    case kAdvantageAsk:
        return Then(kAdvantageAnswered, game.MessageWait(kKeepChanges, 0x40));
    case kAdvantageAnswered:
        // Answer 1 throws the edits away; after any other answer kAdvantageApply stores them.
        if (YesNoResult == 1) advantageWork = advantageEntry;
        m_resume = kAdvantageApply;
        return Flow::Next;
    case kAdvantageApply:
        if (advantageWork != advantageEntry)
            for (int i = 0; i < 4; ++i)
                rules.SetHandicap(i, advantageWork[std::size_t(i)]);
        return Then(kAdvantageCloseList, game.WindowDisable(kList, 0x4001));
    case kAdvantageCloseList:
        game.RemoveObject(kAdvantageSprite);
        return Then(kAdvantageCloseEffect, game.WindowDisable(kEffect, 0x4000));
    case kAdvantageCloseEffect:
    default:
        return LeavePage(game, self);
    }
}

// ---- Help ----

CoSetting::Flow CoSetting::HelpPage(GameBehaviour& game, const Ptr& self) {
    using namespace CoSettingSwitchLocal;
    GameWork::Est& options = GameWork::EstInstance();
    const bool wide = ::CurrentLanguage == 4;
    switch (m_resume) {
    case kHelp:
        game.WindowCreate(kList, 328, 48, wide ? 144 : 96, 144, 0);
        game.WindowClear(kList);
        game.WindowTextOutStringId(kList, kHelpRows, QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f,
                                   0.0f);
        // Kept so that a cancelled change can be detected and undone, since the option itself is
        // overwritten as soon as the key wait ends. The cursor row and the option value are the
        // same number.
        m_helpEntry = int(options.GetHelp());
        cursor = m_helpEntry;
        MenuWork::Get().window[2] = game.SelWinAlloc(kList, 1, 1, wide ? 4 : 2, 2, 1, 1);
        return Then(kHelpKeyDone, game.CommandKeyWait(kList, cursor) != nullptr);
    case kHelpKeyDone: {
        const KeyWaitRecord answer = GetKeyWaitResult();
        MenuWork::Get().result[2] = answer.code;
        cursor = answer.cursor;
        // Whatever the key, the option follows the cursor at once.
        options.SetHelp(cursor);
        if (answer.code == KeyWaitCode::kCancelled && int(options.GetHelp()) != m_helpEntry)
            return Then(kHelpAsk, game.WindowDisable(kMessage, 0x4000));
        m_resume = kHelpClose;
        return Flow::Next;
    }
    case kHelpAsk:
        return Then(kHelpAnswered, game.MessageWait(kKeepChanges, 0x40));
    case kHelpAnswered:
        // The new value is already stored, so keeping it needs no work; only answer 1 has to write
        // the old one back.
        if (YesNoResult == 1) options.SetHelp(m_helpEntry);
        m_resume = kHelpClose;
        return Flow::Next;
    case kHelpClose:
        // Releases the selection set up by SelWinAlloc in kHelp before the window it belongs to is
        // closed.
        GameBehaviour::SelWinFree(kList);
        return Then(kHelpLeave, game.WindowDisable(kList, 0x4001));
    case kHelpLeave:
    default:
        MenuWork::Get().cursor[1] = 5;
        return LeavePage(game, self);
    }
}

} // namespace Game
