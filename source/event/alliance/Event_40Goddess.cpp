/*
 * Runs the goddess's conversation as a resumable state machine, from her entrance through the
 * questions and the menu to the change of alliance. Each step stores the next one in m_resume
 * before a call that may wait; true from that call yields, false lets the loop go straight on. An
 * answer is read with GetWaitValue in the step after its question, and 0 counts as yes. Between
 * kAskPicked and kPadReleased the input belongs to the picked player, and the destructor gives it
 * back if the coroutine ends in between.
 */
#include "event/alliance/Event_40CoGoddess.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"
#include "random/CRandom.h"

namespace Event {

namespace Event_40GoddessLocal {

// Values of m_resume. The order follows the conversation, except that kNoFriendAnswer can go back
// to kAskWhom and a refusal skips kDeal.
enum Step : int {
    kEnter = 0,
    kFirstQuestion,
    kFirstAnswer,
    kSecondAnswer,
    kAskWhom,
    kMenu,
    kPicked,
    kNoFriendAnswer,
    kAskPicked,
    kPickedAsked,
    kPickedAnswered,
    kPadReleased,
    kHalve,
    kDeal,
    kDone,
};

constexpr int kMode = 3;
constexpr int kPlain = 1;
constexpr int kQuestion = 0x41;
constexpr int kPose = 0;
// The virtual pad of computer players, for a player without a pad of its own.
constexpr int kNoPadSlot = 5;
// Index into the player's status array; a negative entry there means that the player's own number
// is used as the controller.
constexpr int kControllerStatus = 29;

// Questions when the acting player has no alliance, and when it has one.
constexpr TextID kLonely = 2188, kWillHelp = 2189, kExtendOrNew = 2200, kExtendOrNewNext = 2201;
constexpr TextID kAgreed = 2169, kSnubbed = 2168, kSnubbedPartner = 2205;
constexpr TextID kTakeLeave = 2207, kBothTakeLeave = 2208;
constexpr TextID kOffended = 2198, kExplanation = 2183, kWhom = 2204, kReallyNoFriend = 2174;
constexpr TextID kBecomeFriend = 2194;

QXFramework::String_Arg Name(int player) {
    return QXFramework::String_Arg(GameWork::GetPlayerParam(player).p.name);
}

// A negative result means no partner, which is what the callers test for.
int PartnerOf(int player) {
    return GameWork::GetPlayerParam(player).union_p;
}

// One in `odds` says no: the computer's preset answer to the next question.
std::int32_t RefusalDraw(std::uint32_t odds) {
    // The callers draw whether or not a human will answer, so CRandom advances equally in both
    // cases. The odds are a modulus and must not be 0.
    return CRandom::Rand() % odds == 0 ? 1 : 0;
}

} // namespace Event_40GoddessLocal

bool Event_40::goddess(const QXFramework::Behaviour::Ptr& self) {
    if (!self) return false;
    self->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoGoddess>(*this));
    return true;
}

// The acting player is fixed here, so a later change of currentPlayer does not affect a running
// conversation.
Event_40::CoGoddess::CoGoddess(Event_40& event)
    : m_event(event), m_acting(GameWork::World().currentPlayer) {}

Event_40::CoGoddess::~CoGoddess() {
    ReleasePad();
}

// The flag makes a second call harmless: the normal path and the destructor both come here, but
// one push must be matched by one pop.
void Event_40::CoGoddess::ReleasePad() {
    if (!m_padTaken) return;
    m_padTaken = false;
    Game::AutoInputFlag = m_savedAutoInput;
    GamepadInstance().PopTarget();
}

// MsgWait has no parameter for text arguments, so they are handed to the event first.
bool Event_40::CoGoddess::Say(TextID text, int flags, const TextArgs& args) {
    m_event.SetTextArgs(args);
    return m_event.MsgWait(text, flags, Event_40GoddessLocal::kMode);
}

bool Event_40::CoGoddess::operator()(QXFramework::Behaviour::Ptr self) {
    namespace L = Event_40GoddessLocal;
    Event_40& e = m_event;
    for (;;) {
        switch (m_resume) {
        case L::kEnter:
            m_resume = L::kFirstQuestion;
            if (e.GodesIN(L::kPose, 0)) return true;
            continue;
        case L::kFirstQuestion: {
            // The partner decides which pair of questions is asked. The pair is kept in members
            // because locals do not survive a yield.
            const int partner = L::PartnerOf(m_acting);
            TextArgs args{L::Name(m_acting)};
            if (partner < 0) {
                m_firstQuestion = L::kLonely;
                m_secondQuestion = L::kWillHelp;
            } else {
                m_firstQuestion = L::kExtendOrNew;
                m_secondQuestion = L::kExtendOrNewNext;
                args.push_back(L::Name(partner));
            }
            // Prepared before the question is shown: a draw of 0 out of 0-3 presets a no.
            Game::CpuAnswerNo = L::RefusalDraw(4);
            e.GoddessAnime(L::kPose);
            m_resume = L::kFirstAnswer;
            if (Say(m_firstQuestion, L::kQuestion, args)) return true;
            continue;
        }
        case L::kFirstAnswer:
            if (e.GetWaitValue() != 0) {
                m_resume = L::kDone;
                if (Say(L::kOffended, L::kPlain)) return true;
                continue;
            }
            // Clears the preset so that the draw for the first question does not also decide the
            // second.
            Game::CpuAnswerNo = 0;
            m_resume = L::kSecondAnswer;
            if (Say(m_secondQuestion, L::kQuestion)) return true;
            continue;
        case L::kSecondAnswer:
            // Both answers lead to the menu; a no just puts the explanation in front of it.
            m_resume = L::kAskWhom;
            // No: the player does not know about alliances.
            if (e.GetWaitValue() != 0 && Say(L::kExplanation, L::kPlain)) return true;
            continue;
        case L::kAskWhom:
            e.GoddessAnime(L::kPose);
            m_resume = L::kMenu;
            if (Say(L::kWhom, L::kPlain)) return true;
            continue;
        case L::kMenu:
            // goddessPartner is read in the next step, after the menu has had its chance to run.
            m_resume = L::kPicked;
            if (e.who(self)) return true;
            continue;
        case L::kPicked:
            m_picked = e.goddessPartner;
            if (m_picked < 0) {
                m_resume = L::kNoFriendAnswer;
                if (Say(L::kReallyNoFriend, L::kQuestion)) return true;
                continue;
            }
            m_resume = L::kAskPicked;
            continue;
        case L::kNoFriendAnswer:
            // A no returns to the question of whom to ask, and so to the menu; a yes ends the talk
            // with no alliance changed.
            if (e.GetWaitValue() != 0) {
                m_resume = L::kAskWhom;
                continue;
            }
            m_resume = L::kDone;
            if (Say(L::kOffended, L::kPlain)) return true;
            continue;
        case L::kAskPicked: {
            // The picked player answers on its own pad; a computer's answer is drawn here.
            Game::CpuAnswerNo = L::RefusalDraw(3);
            const GameWork::PlayerParam& picked = GameWork::GetPlayerParam(m_picked);
            // The automatic input follows the picked player, not the acting one: a computer acting
            // player's presses must not answer for a human.
            m_savedAutoInput = Game::AutoInputFlag;
            Game::AutoInputFlag = Game::IsComputerControlled(m_picked) ? 1 : 0;
            // The current target is pushed before it is replaced, so that PopTarget in ReleasePad
            // can bring it back.
            GamepadInstance().PushTarget();
            GamepadInstance().SetTarget(picked.pad_slot < 0 ? L::kNoPadSlot : picked.pad_slot, picked.com != 0);
            // Set as soon as the push is done and before the first possible yield, so that the
            // destructor can undo it from here on.
            m_padTaken = true;
            const int controller = picked.p.status[L::kControllerStatus];
            m_resume = L::kPickedAsked;
            // Input synchronisation is started for the picked player's controller before the
            // question is put, and stopped after its answer.
            if (net::SyncGamepadInstance().Start(net::AsOnline(self), controller >= 0 ? controller : m_picked, false))
                return true;
            continue;
        }
        case L::kPickedAsked:
            m_resume = L::kPickedAnswered;
            if (Say(L::kBecomeFriend, L::kQuestion, {L::Name(m_picked)})) return true;
            continue;
        case L::kPickedAnswered:
            // Kept in a member because Stop may yield, and the next step still needs the answer.
            m_refused = e.GetWaitValue() != 0;
            m_resume = L::kPadReleased;
            if (net::SyncGamepadInstance().Stop(net::AsOnline(self))) return true;
            continue;
        case L::kPadReleased: {
            // The acting player's input comes back before any of the closing lines is shown.
            ReleasePad();
            const int actingPartner = L::PartnerOf(m_acting);
            const int pickedPartner = L::PartnerOf(m_picked);
            if (m_refused) {
                // A refusal by the current partner breaks up the alliance through halve2; a
                // refusal by anyone else leaves all alliances as they are.
                if (actingPartner == m_picked) {
                    m_resume = L::kHalve;
                    if (Say(L::kSnubbedPartner, L::kPlain, {L::Name(m_picked), L::Name(m_picked)})) return true;
                    continue;
                }
                m_resume = L::kDone;
                if (Say(L::kSnubbed, L::kPlain, {L::Name(m_picked)})) return true;
                continue;
            }
            // The default line names one player and is replaced when someone leaving a partner has
            // a treasure total above 0. Example: player 0, allied with 2, picks the unallied 1.
            // That is kActingLeaves, and if unTreasureTotal(0) is 3 the line becomes kTakeLeave
            // with the names of 1 and 2.
            TextID line = L::kAgreed;
            TextArgs args{L::Name(m_picked)};
            if (actingPartner == m_picked) {
                m_deal = Deal::kExtend;
            } else if (actingPartner < 0 && pickedPartner < 0) {
                m_deal = Deal::kStart;
            } else if (actingPartner < 0) {
                m_deal = Deal::kPickedLeaves;
                if (unTreasureTotal(m_picked) > 0) {
                    line = L::kTakeLeave;
                    args.push_back(L::Name(pickedPartner));
                }
            } else if (pickedPartner < 0) {
                m_deal = Deal::kActingLeaves;
                if (unTreasureTotal(m_acting) > 0) {
                    line = L::kTakeLeave;
                    args.push_back(L::Name(actingPartner));
                }
            } else {
                m_deal = Deal::kBothLeave;
                if (unTreasureTotal(m_acting) > 0 || unTreasureTotal(m_picked) > 0) {
                    line = L::kBothTakeLeave;
                    args.push_back(L::Name(m_picked));
                }
            }
            // The alliance functions run in the next step, so the line is spoken while the records
            // still show the old alliances.
            m_resume = L::kDeal;
            if (Say(line, L::kPlain, args)) return true;
            continue;
        }
        case L::kHalve:
            m_resume = L::kDone;
            if (e.halve2(self, m_acting, m_picked)) return true;
            continue;
        case L::kDeal:
            // unChange takes the unallied player first and the one leaving its partner second,
            // hence the swapped arguments for kActingLeaves.
            switch (m_deal) {
            case Deal::kExtend:
                unExtend(m_acting, m_picked);
                break;
            case Deal::kStart:
                unStart(m_acting, m_picked);
                break;
            case Deal::kPickedLeaves:
                unChange(m_acting, m_picked);
                break;
            case Deal::kActingLeaves:
                unChange(m_picked, m_acting);
                break;
            case Deal::kBothLeave:
                unChangeBoth(m_acting, m_picked);
                break;
            }
            return End();
        case L::kDone:
        default:
            return End();
        }
    }
}

} // namespace Event
