/*
 * Runs the gathering as one resumable step machine: operator() jumps to the step in m_resume,
 * returns true to yield and returns false once it has finished. After the greeting each
 * participant picks an ally in turn, AutoPair may add a pair, e.result shows the outcome, and
 * Settle turns the picks into ended, extended, changed or new alliances. The picks are kept twice,
 * in e.choice for the result screen and in m_newPartner for the settlement, and both have to
 * agree. m_resume is set before a call that may yield, so a wait comes back at the following step.
 */
#include "event/alliance/Event_40CoGod.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/ScriptHost.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Fighters.h"
#include "random/CRandom.h"

namespace Event {

namespace Event_40CoGodLocal {

using QXFramework::String_Arg;

enum Step : int {
    kEntered = 1, kGreeted, kAsked, kLearnt, kExplained, kDarkened,
    kChoosing, kZoomedIn, kEntries, kWindowsWait, kAskWait, kAsking, kChoose, kStopped, kZoomedOut, kPause,
    kChosen, kLit, kResultDone,
    kSwapSecond, kSwapDone, kEnding, kEnded, kStarting, kOperate, kClosing, kEnd,
};

constexpr int kGodMode = 3;
constexpr int kLine = 1;
constexpr int kQuestion = 0x41;
constexpr unsigned kGodsMessage = 3;
constexpr int kGodVoices = 23;
constexpr TextID kGettingAlong = 2184, kFormAlliances = 2170, kExplanation = 2178, kInTurn = 2171;
constexpr TextID kChooseAlly = 2197, kTakeTreasure = 2180, kBothTake = 2181, kOver = 2173;
constexpr int kSeZoomIn = 37, kSeEntries = 59, kSeDecide = 57, kSeZoomOut = 1;
constexpr int kZoomIn = -2867, kZoomOut = 2867;
constexpr int kBigScale = 32766;
constexpr int kChoosePriority = 5;
constexpr int kIdle = 1;
constexpr int kDarkLayer = 8, kDarkFrames = 24, kDark = -200;
constexpr int kFirstButtonSlot = 5;
constexpr int kButtonWindowX = 592;
constexpr unsigned kCloseNoWait = 0x8006;
constexpr int kComputerPad = 5;
constexpr unsigned kButton1 = 0x40, kButton2 = 0x10, kButton3 = 0x80;
constexpr unsigned kDevilFlag = 0x4;

// What StartNewAlliances still has to do for a pair once its message is over. L::kStart is this
// operation, while plain kStart inside the class is the coroutine's first step, so the prefix
// matters.
enum Operation : int { kNone = 0, kExtend, kChange, kChangeBoth, kStart };

// Entry 0 of the first four rows is the chooser and the later entries are the candidates in m_list
// order, but buttonY begins with the first candidate. With three participants the fourth entries
// are unused zeros.
constexpr Event_40::CoGod::Layout kThree{{-96, 16, 16, 0}, {-44, -60, 12, 0}, {0, 24, 24, 0}, {12, 4, 13, 0}, {52, 124, 0}};
constexpr Event_40::CoGod::Layout kFour{{-96, 16, 16, 16}, {-44, -76, -28, 20}, {0, 24, 24, 24}, {12, 2, 8, 14}, {38, 86, 134}};

bool Chinese() {
    return CurrentLanguage == 2 || CurrentLanguage == 3;
}

// Tests the array size as well as the player count, because the index is used both for player
// records and for the arrays of kMaxParticipants entries.
bool IsPlayer(int player) {
    return player >= 0 && player < GameWork::GetPlayerCount() && player < Event_40::kMaxParticipants;
}

// Reads the live record, so the answer changes during the settlement. -1 stands for no partner and
// also for an index out of range.
int PartnerOf(int player) {
    return IsPlayer(player) ? GameWork::GetPlayerParam(player).union_p : -1;
}

String_Arg NameOf(int player) {
    return String_Arg(IsPlayer(player) ? GameWork::GetPlayerParam(player).p.name : std::string());
}

// WaitsForButton() in the header compares m_resume with a plain 13, since the step names exist
// only in this source file. Counting from kEntered = 1, kChoose is the thirteenth; a step inserted
// before it stops the build here until kChooseStep is raised too.
static_assert(kChoose == Event_40::CoGod::kChooseStep);

} // namespace Event_40CoGodLocal

const Event_40::CoGod::Layout& Event_40::CoGod::LayoutFor(int participants) {
    return participants >= kMaxParticipants ? Event_40CoGodLocal::kFour : Event_40CoGodLocal::kThree;
}

bool Event_40::CoGod::operator()(QXFramework::Behaviour::Ptr self) {
    namespace L = Event_40CoGodLocal;
    Event_40& e = m_event;
    QXFramework::ScriptHost& host = QXFramework::GetScriptHost();
    const int count = e.participantCount;
    // A step that need not wait runs into the next one within the same call: continue re-enters
    // the switch with the new m_resume, and only a return hands control back.
    for (;;) {
        switch (m_resume) {
        case kStart: {
            const int acting = GameWork::World().currentPlayer;
            // Zeroed first, so the anchor is the origin when there is no Main or the acting
            // player's object is not a Position.
            anchorX = 0;
            anchorY = 0;
            if (QXFramework::Main* main = e.GetMain())
                if (auto* piece = dynamic_cast<QXFramework::Position*>(main->GetObject(acting).get())) {
                    anchorX = piece->GetX();
                    anchorY = piece->GetY();
                }
            // Both partners carry a union_p, so each alliance is met twice: four allied players
            // give 4 / 2 = 2, the value Settle tests for the swap.
            int allied = 0;
            for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
                if (GameWork::GetPlayerParam(i).union_p != -1) ++allied;
            e.existingAlliances = allied / 2;
            zoomStep.fill(0);
            m_matched.fill(0);
            m_newPartner = e.choice;
            m_layout = &LayoutFor(count);
            m_resume = L::kEntered;
            e.StartGodIN(0, 0);
            return true;
        }
        case L::kEntered:
            QXFramework::PlayVoiceByKey(10220, 286, L::kGodVoices);
            e.GodAnime(0);
            m_resume = L::kGreeted;
            if (e.MsgWait(L::kGettingAlong, L::kLine, L::kGodMode)) return true;
            continue;
        case L::kGreeted:
            // A computer player does not ask for the explanation.
            Game::CpuAnswerNo = 1;
            m_resume = L::kAsked;
            if (e.MsgWait(L::kFormAlliances, L::kQuestion, L::kGodMode)) return true;
            continue;
        case L::kAsked:
            m_resume = L::kLearnt;
            // Only the answer 0 brings the explanation. For another answer the second call is
            // never made and the loop goes straight on to kLearnt.
            if (e.GetWaitValue() == 0 && e.MsgWait(L::kExplanation, L::kLine, L::kGodMode)) return true;
            continue;
        case L::kLearnt:
            m_resume = L::kExplained;
            if (e.MsgWait(L::kInTurn, L::kLine, L::kGodMode)) return true;
            continue;
        case L::kExplained:
            e.WindowClear(0);
            // Stays set through all the choosing rounds and is cleared in kLit, so a new way out
            // between the two steps would have to clear it as well.
            Game::GameFlags |= Game::Flag::kSkipButtonMode;
            m_resume = L::kDarkened;
            if (e.Flash(L::kDark, L::kDark, L::kDark, L::kDarkLayer, L::kDarkFrames, 0)) return true;
            continue;
        case L::kDarkened:
            if (auto bg = e.GetBGObject(kSceneBG)) bg->SetVisible(0);
            for (int id = kFirstRay; id < kFirstRay + kRays; ++id)
                if (auto ray = e.GetObject(id)) ray->SetVisible(0);
            // Installed once for all the rounds; the result coroutine removes it in its own kFaded
            // step.
            e.SetDrawHooks(nullptr, &Event_40::UnionPieceHook, self);
            m_chooserIndex = 0;
            m_resume = L::kChoosing;
            continue;

        // ---- One choosing step per participant ----
        case L::kChoosing: {
            if (m_chooserIndex >= count) {
                m_resume = L::kChosen;
                continue;
            }
            m_chooser = e.participants[std::size_t(m_chooserIndex)];
            const auto fighter = Game::GetFighterParams(m_chooser);
            m_fighter = fighter.first;
            m_fighterParam = fighter.second;
            // Place 0 is the chooser and the others follow in participant order: participants 0,
            // 1, 2, 3 with chooser 2 give {2, 0, 1, 3} and m_candidates 3. Pieces, entry windows
            // and buttons are all tied to players through this order.
            m_list[0] = m_chooser;
            m_candidates = 0;
            for (int k = 0; k < count; ++k) {
                const int other = e.participants[std::size_t(k)];
                if (other != m_chooser) m_list[std::size_t(++m_candidates)] = other;
            }
            QXFramework::PlaySE(L::kSeZoomIn);
            for (int j = 0; j <= m_candidates; ++j) {
                const int player = m_list[std::size_t(j)];
                e.putPiece(player, L::kIdle, m_layout->pieceX[std::size_t(j)], m_layout->pieceY[std::size_t(j)],
                           L::kChoosePriority, L::kBigScale);
                // Indexed by player, not by place in m_list. Every piece in the list starts with
                // the same value, so kZoomedIn watches the chooser's alone. This coroutine never
                // counts the value down itself; it only waits for 0.
                zoomStep[std::size_t(player)] = L::kZoomIn;
            }
            m_resume = L::kZoomedIn;
            return true;
        }
        case L::kZoomedIn:
            if (zoomStep[std::size_t(m_chooser)] != 0) return true;
            QXFramework::PlaySE(L::kSeEntries);
            m_inner = 0;
            m_resume = L::kEntries;
            continue;
        case L::kEntries:
            if (m_inner <= m_candidates) {
                // m_inner moves on before entryPLW can yield, or the resumed step would open the
                // same window again. The window slot is j + 1: 1 for the chooser, 2 and up for the
                // candidates.
                const std::size_t j = std::size_t(m_inner++);
                const int column = m_layout->column[j] - (j == 0 && L::Chinese() ? 1 : 0);
                if (entryPLW(self, int(j) + 1, m_list[j], column, m_layout->row[j])) return true;
                continue;
            }
            m_wait = 0;
            m_resume = L::kWindowsWait;
            continue;
        case L::kWindowsWait:
            // Yields while the count is 0 to 9, ten times, and goes on at the eleventh pass.
            if (m_wait++ < 10) return true;
            for (int k = 0; k < m_candidates; ++k) {
                const int slot = ClampToKind10(k + L::kFirstButtonSlot);
                e.WindowCreate(slot, 160, 0, 24, 24, 17);
                e.WindowAddObject(slot, -24, -24, 72, 72, 704 + 6 * k, 344, 14);
                e.WindowEnable(slot, int(L::kCloseNoWait));
                // The table holds a third of the position: 38, 86 and 134 put the buttons of a
                // four-player round at 114, 258 and 402.
                e.WindowSetPos(slot, L::kButtonWindowX, 3 * m_layout->buttonY[std::size_t(k)]);
            }
            m_wait = 0;
            m_resume = L::kAskWait;
            return true;
        case L::kAskWait:
            if (m_wait++ < 10) return true;
            m_resume = L::kAsking;
            if (e.MsgWait(L::kChooseAlly, L::kLine, L::kGodMode)) return true;
            continue;
        case L::kAsking:
            // ReadButton retargets the pad and overwrites AutoInputFlag on each call, so both are
            // put aside here and given back in kStopped. The two steps have to stay paired, or the
            // chooser's settings would outlast its turn.
            GamepadInstance().PushTarget();
            m_savedAutoInput = Game::AutoInputFlag;
            m_resume = L::kChoose;
            if (host.OneshotStart(self)) return true;
            continue;
        case L::kChoose: {
            // The receive comes before each reading of the pad; the send follows once, when the
            // button names a candidate. Until then m_picked is -1 and the step repeats.
            host.OneshotReceive();
            unsigned button = 0;
            m_picked = ReadButton(button);
            if (m_picked < 0) return true;
            host.OneshotSend(m_chooser, button);
            m_resume = L::kStopped;
            if (host.OneshotStop(self)) return true;
            continue;
        }
        case L::kStopped: {
            GamepadInstance().PopTarget();
            Game::AutoInputFlag = m_savedAutoInput;
            QXFramework::PlaySE(L::kSeDecide);
            e.choice[std::size_t(m_chooser)] = m_picked;
            m_newPartner[std::size_t(m_chooser)] = m_picked;
            // A pair is found at its second pick: 0 names 2, and when 2 later names 0, choice[0]
            // is already 2. The count therefore rises once per pair, provided that players who
            // have yet to choose name nobody in e.choice.
            if (e.choice[std::size_t(m_picked)] == m_chooser) {
                ++e.mutualMatches;
                m_matched[std::size_t(m_chooser)] = 1;
                m_matched[std::size_t(m_picked)] = 1;
            }
            for (int k = 0; k < m_candidates; ++k)
                e.WindowDisable(ClampToKind10(k + L::kFirstButtonSlot), int(L::kCloseNoWait));
            for (int j = 0; j <= m_candidates; ++j)
                e.WindowDisable(ClampToKind10(j + 1), j == 0 ? 0x8003 : 0x8004);
            for (int k = 0; k < count; ++k)
                zoomStep[std::size_t(e.participants[std::size_t(k)])] = L::kZoomOut;
            QXFramework::PlaySE(L::kSeZoomOut);
            m_resume = L::kZoomedOut;
            return true;
        }
        case L::kZoomedOut: {
            for (int k = 0; k < count; ++k)
                if (zoomStep[std::size_t(e.participants[std::size_t(k)])] != 0) return true;
            if (QXFramework::Main* main = e.GetMain())
                for (int k = 0; k < count; ++k)
                    if (auto piece = main->GetObject(e.participants[std::size_t(k)])) piece->SetVisible(0);
            for (int slot = 1; slot <= count; ++slot)
                QXFramework::Main::ClearWindow(slot);
            // Button windows begin at slot 5 and number count - 1, so the last is count + 3: slots
            // 5 and 6 with three participants, 5 to 7 with four.
            for (int slot = L::kFirstButtonSlot; slot <= count + 3; ++slot)
                QXFramework::Main::ClearWindow(slot);
            m_wait = 0;
            m_resume = L::kPause;
            return true;
        }
        case L::kPause:
            if (m_wait++ < 24) return true;
            ++m_chooserIndex;
            m_resume = L::kChoosing;
            continue;

        // ---- After the last choice ----
        case L::kChosen: {
            const auto fighter = Game::GetFighterParams(GameWork::World().currentPlayer);
            m_fighter = fighter.first;
            m_fighterParam = fighter.second;
            if (auto bg = e.GetBGObject(kSceneBG)) bg->SetVisible(1);
            for (int id = kFirstRay; id < kFirstRay + kRays; ++id)
                if (auto ray = e.GetObject(id)) ray->SetVisible(1);
            m_resume = L::kLit;
            if (e.Flash(0, 0, 0, L::kDarkLayer, L::kDarkFrames, 0)) return true;
            continue;
        }
        case L::kLit:
            Game::GameFlags &= ~Game::Flag::kSkipButtonMode;
            // Has to come before e.result, which reads e.choice and mutualMatches and so shows an
            // added pair just like a chosen one.
            AutoPair();
            m_resume = L::kResultDone;
            if (e.result(self)) return true;
            continue;
        case L::kResultDone:
            // Taken before an alliance is ended, because the halvings change the live partners
            // while the swap still needs to know who belonged to whom.
            for (int i = 0; i < kMaxParticipants; ++i)
                m_oldPartner[std::size_t(i)] = L::PartnerOf(i);
            if (Settle(self)) return true;
            continue;
        // Settle switches on the same m_resume, so these labels only lead a resumed step back to
        // it. When it returns false it has already set the step to go on with.
        case L::kSwapSecond:
        case L::kSwapDone:
        case L::kEnding:
        case L::kEnded:
        case L::kStarting:
        case L::kOperate:
            if (Settle(self)) return true;
            continue;
        case L::kClosing:
            m_resume = L::kEnd;
            if (e.MessageWait(L::kOver, L::kGodsMessage)) return true;
            continue;
        case L::kEnd:
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

// Called again and again until it names a candidate. A computer draws 16 << 0 to 3, that is 0x10,
// 0x20, 0x40 or 0x80; 0x20 names nobody and 0x80 counts only with four participants, so an
// unusable draw merely costs another pass. For a human the drawn bits are 0 and the pad alone
// decides.
int Event_40::CoGod::ReadButton(unsigned& button) {
    namespace L = Event_40CoGodLocal;
    const int count = m_event.participantCount;
    const GameWork::PlayerParam& chooser = GameWork::GetPlayerParam(m_chooser);
    const bool computer = chooser.com != 0;
    if (computer) {
        const std::uint32_t b = CRandom::GetInstance()->Next(0x7FFFFFFF) % 4;
        m_drawnButton = 16u << b;
        Game::AutoInputFlag = 1;
    } else {
        m_drawnButton = 0;
        Game::AutoInputFlag = 0;
    }
    Gamepad& pad = GamepadInstance();
    pad.SetTarget(chooser.pad_slot < 0 ? L::kComputerPad : chooser.pad_slot, computer);
    const std::uint32_t pressed = pad.GetTrigger() | m_drawnButton;
    // When several buttons arrive together the first test wins, so 0x40 goes before 0x10 and 0x10
    // before 0x80.
    if (pressed & L::kButton1) {
        button = L::kButton1;
        return m_list[1];
    }
    if (pressed & L::kButton2) {
        button = L::kButton2;
        return m_list[2];
    }
    if (count == kMaxParticipants && (pressed & L::kButton3)) {
        button = L::kButton3;
        return m_list[3];
    }
    return -1;
}

// One matched pair among four leaves two players free. The free computer X joins the later free
// participant Y if Y named X or is a computer too; a human Y who named someone else is left alone.
// With 0 and 1 matched, 2 a computer and 3 a human, 2 and 3 are paired only if 3 chose 2.
void Event_40::CoGod::AutoPair() {
    Event_40& e = m_event;
    const int count = e.participantCount;
    if (count != kMaxParticipants || e.mutualMatches != 1) return;
    for (int x = 0; x < count; ++x) {
        const int X = e.participants[std::size_t(x)];
        if (GameWork::GetPlayerParam(X).com == 0 || m_matched[std::size_t(X)] != 0) continue;
        int Y = -1;
        for (int y = x + 1; y < count; ++y)
            if (m_matched[std::size_t(e.participants[std::size_t(y)])] == 0) {
                Y = e.participants[std::size_t(y)];
                break;
            }
        if (Y < 0) continue;
        if (e.choice[std::size_t(Y)] == X || GameWork::GetPlayerParam(Y).com != 0) {
            e.choice[std::size_t(X)] = Y;
            e.choice[std::size_t(Y)] = X;
            m_newPartner[std::size_t(X)] = Y;
            m_newPartner[std::size_t(Y)] = X;
            m_matched[std::size_t(X)] = 1;
            m_matched[std::size_t(Y)] = 1;
            e.mutualMatches = 2;
            return;
        }
    }
}

// A pair exists only when both entries point at each other: {1, 2, 0, -1} holds none. Entries that
// StartNewAlliances has set to -1 drop out as well.
bool Event_40::CoGod::InNewPair(int player) const {
    if (player < 0 || player >= kMaxParticipants) return false;
    const int partner = m_newPartner[std::size_t(player)];
    return partner >= 0 && partner < kMaxParticipants && m_newPartner[std::size_t(partner)] == player;
}

// Takes one of two routes: crossing pairs pass through kSwapSecond and kSwapDone, everything else
// through EndOldAlliances and then StartNewAlliances. When a halving does not yield, the function
// calls itself to take the next step at once.
bool Event_40::CoGod::Settle(const QXFramework::Behaviour::Ptr& self) {
    namespace L = Event_40CoGodLocal;
    Event_40& e = m_event;
    switch (m_resume) {
    case L::kResultDone: {
        // Two old pairs crossing into two new pairs: both old pools are halved and both new
        // alliances start afresh.
        const int old0 = m_oldPartner[0];
        if (e.mutualMatches == 2 && e.existingAlliances == 2 && m_newPartner[0] != old0 && L::IsPlayer(old0)) {
            m_resume = L::kSwapSecond;
            if (e.halve1(self, 0, old0)) return true;
            return Settle(self);
        }
        m_loop = 0;
        m_resume = L::kEnding;
        return EndOldAlliances(self);
    }
    case L::kSwapSecond: {
        // Finds a member of the other old pair, the lowest index above 0 that is not 0's partner:
        // 2 for the pairs 0-1 and 2-3, but 1 for 0-2 and 1-3. kSwapDone searches the new pairs in
        // the same way.
        int i = 1;
        while (i < kMaxParticipants && i == m_oldPartner[0])
            ++i;
        m_resume = L::kSwapDone;
        if (L::IsPlayer(i) && L::IsPlayer(m_oldPartner[std::size_t(i)]) &&
            e.halve1(self, i, m_oldPartner[std::size_t(i)]))
            return true;
        return Settle(self);
    }
    case L::kSwapDone: {
        const int new0 = m_newPartner[0];
        int j = 1;
        while (j < kMaxParticipants && j == new0)
            ++j;
        if (L::IsPlayer(new0)) unStart(0, new0);
        if (L::IsPlayer(j) && L::IsPlayer(m_newPartner[std::size_t(j)])) unStart(j, m_newPartner[std::size_t(j)]);
        m_resume = L::kClosing;
        return false;
    }
    case L::kEnding:
    case L::kEnded:
        return EndOldAlliances(self);
    case L::kStarting:
    case L::kOperate:
        return StartNewAlliances();
    default:
        return false;
    }
}

// Ends only alliances in which neither partner enters a new pair; the others are left for
// StartNewAlliances to extend or take over. Partners are read live, so once a halving has ended an
// alliance, the second partner's turn finds nothing left to halve.
bool Event_40::CoGod::EndOldAlliances(const QXFramework::Behaviour::Ptr& self) {
    namespace L = Event_40CoGodLocal;
    Event_40& e = m_event;
    while (m_loop < e.participantCount) {
        const int P = e.participants[std::size_t(m_loop++)];
        const int O = L::PartnerOf(P);
        if (!L::IsPlayer(O)) continue;
        if (InNewPair(P) || InNewPair(O)) continue;
        m_resume = L::kEnded;
        if (e.halve1(self, P, O)) return true;
    }
    m_loop = 0;
    m_resume = L::kStarting;
    return StartNewAlliances();
}

// Each pair takes two beats: the loop chooses the operation and may show its message, and the next
// entry, in kOperate, carries it out. m_loop is kept between the calls, so the search goes on with
// the following participant.
bool Event_40::CoGod::StartNewAlliances() {
    namespace L = Event_40CoGodLocal;
    Event_40& e = m_event;
    if (m_resume == L::kOperate) {
        switch (m_pendingOp) {
        case L::kExtend:
            unExtend(m_pendingA, m_pendingB);
            break;
        case L::kChange:
            unChange(m_pendingA, m_pendingB);
            break;
        case L::kChangeBoth:
            unChangeBoth(m_pendingA, m_pendingB);
            break;
        case L::kStart:
            unStart(m_pendingA, m_pendingB);
            break;
        default:
            break;
        }
        m_pendingOp = L::kNone;
        m_resume = L::kStarting;
    }
    while (m_loop < e.participantCount) {
        const int P = e.participants[std::size_t(m_loop++)];
        if (!InNewPair(P)) continue;
        const int Q = m_newPartner[std::size_t(P)];
        const int oldP = L::PartnerOf(P), oldQ = L::PartnerOf(Q);
        // Cleared so that the pair is not taken a second time when the loop reaches Q. Q itself
        // has to be read before this.
        m_newPartner[std::size_t(P)] = -1;
        m_newPartner[std::size_t(Q)] = -1;
        m_resume = L::kOperate;
        bool shown = false;
        if (oldP == Q) {
            m_pendingOp = L::kExtend;
            m_pendingA = P;
            m_pendingB = Q;
        } else if (oldP != -1 && oldQ == -1) {
            m_pendingOp = L::kChange;
            // unChange gets the newcomer first and the player who leaves an old alliance second.
            // Here P leaves, so Q goes first; in the mirrored case below it is the other way
            // round.
            m_pendingA = Q;
            m_pendingB = P;
            if (unTreasureTotal(P) > 0)
                shown = e.MessageWait(L::kTakeTreasure, L::kGodsMessage, {L::NameOf(P), L::NameOf(oldP), L::NameOf(P)});
        } else if (oldP != -1 && oldQ != -1) {
            m_pendingOp = L::kChangeBoth;
            m_pendingA = P;
            m_pendingB = Q;
            if (unTreasureTotal(P) > 0 || unTreasureTotal(Q) > 0)
                shown = e.MessageWait(L::kBothTake, L::kGodsMessage,
                                      {L::NameOf(P), L::NameOf(Q), L::NameOf(P), L::NameOf(Q)});
        } else if (oldQ != -1) {
            m_pendingOp = L::kChange;
            m_pendingA = P;
            m_pendingB = Q;
            if (unTreasureTotal(Q) > 0)
                shown = e.MessageWait(L::kTakeTreasure, L::kGodsMessage, {L::NameOf(Q), L::NameOf(oldQ), L::NameOf(Q)});
        } else {
            m_pendingOp = L::kStart;
            m_pendingA = P;
            m_pendingB = Q;
        }
        if (shown) return true;
        // No message had to be waited for. m_resume is already kOperate, so this call carries out
        // the operation at once and goes on with the loop.
        return StartNewAlliances();
    }
    m_resume = L::kClosing;
    return false;
}

} // namespace Event
