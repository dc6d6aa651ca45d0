/*
 * Runs the totals check as a resumable sequence: each call does the step held in m_resume,
 * returning true to wait and false once it has ended. Loads and saves go through the flow object,
 * and the following step reads the status they left there. A load ends with success, a message or
 * a yes/no question, and a rebuilt file is loaded again before it counts as ready.
 */
#include "title/flow/TotalsCheck.h"

#include "foundation/records/Ttl.h"
#include "foundation/save/SaveDataService.h"
#include "title/flow/FlowTexts.h"

#include <algorithm>

namespace Title {

void TotalsCheck::MakeNewTotals(TitleGo::TotalCoroutine& flow) {
    // The saved players of the play mode start from the reset row, so that the default names are
    // kept.
    flow.total.Reset();
    TitleGo::TotalCoroutine::NewTerminalId(flow.total.nTId);
    std::copy(std::begin(flow.total.nTId), std::end(flow.total.nTId), flow.terminalId.begin());
    const int mode = TitleGo::s_playMode;
    // Only modes 0 and 1 index the rows of total.p; in another mode savedPlayers stays as it was.
    if (mode == 0 || mode == 1)
        for (int i = 0; i < TitleGo::TotalCoroutine::kSavedPlayers; ++i)
            flow.savedPlayers[static_cast<std::size_t>(i)] = flow.total.p[mode][i];
    flow.saveNeeded = 1;
    flow.SetStatus(0);
}

// The outcome is stored before the message starts, and kEnd later finishes without touching it.
bool TotalsCheck::MessageThenEnd(QXFramework::Behaviour& behaviour, TextID id, int flags, int outcome) {
    m_outcome = outcome;
    m_resume = kEnd;
    if (auto* title = dynamic_cast<TitleBehaviour*>(&behaviour)) title->MsgWait(id, flags);
    return true;
}

bool TotalsCheck::operator()(QXFramework::Behaviour::Ptr owner) {
    QXFramework::Behaviour& behaviour = *owner;
    auto* title = dynamic_cast<TitleBehaviour*>(&behaviour);
    switch (m_resume) {
    case kBegin:
        GameWork::Ttl::GetInstance().Total().Reset();
        if (SaveData::TotalExists()) {
            m_flow.SetStatus(0);
            m_flow.TotalLoad(owner);
            return Then(kLoaded);
        }
        MakeNewTotals(m_flow);
        m_flow.TotalSave(owner);
        return Then(kNewSaved);
    case kNewSaved:
        if (m_flow.GetStatus() != 0) return MessageThenEnd(behaviour, FlowTexts::kSaveFailed, TitleBehaviour::kMsgKeyWait, 1);
        return End(0);
    case kLoaded: {
        const int status = m_flow.GetStatus();
        if (status == 0) {
            // Only the load that raises loadCount from 0 to 1 copies the terminal id; later loads
            // keep the one already held.
            if (++m_flow.loadCount == 1)
                std::copy(std::begin(m_flow.total.nTId), std::end(m_flow.total.nTId), m_flow.terminalId.begin());
            return End(0);
        }
        // Only damaged data may be written anew; a file that cannot be read is left alone.
        if (status == FlowTexts::kDamaged) {
            if (title) title->MsgWait(FlowTexts::kCorrupted, TitleBehaviour::kMsgYesNo);
            return Then(kReinitAnswer);
        }
        return MessageThenEnd(behaviour, FlowTexts::kUnreadable, TitleBehaviour::kMsgKeyWait, 1);
    }
    case kReinitAnswer:
        // Answer 0 is Yes; another answer, or an owner that is not a TitleBehaviour, counts as
        // refusal.
        if (!title || title->GetYesNo() != 0) return End(-1);
        // The backup comes before the new totals are saved, so a failed backup ends the check with
        // nothing written over the old file.
        if (!TitleGo::TotalCoroutine::BackupTotal())
            return MessageThenEnd(behaviour, FlowTexts::kUnreadable, TitleBehaviour::kMsgKeyWait, 1);
        MakeNewTotals(m_flow);
        m_flow.TotalSave(owner);
        return Then(kReinitSaved);
    case kReinitSaved:
        // A failed save is not reported here: the load that follows decides.
        m_flow.SetStatus(0);
        m_flow.TotalLoad(owner);
        return Then(kLoaded);
    case kEnd:
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Title
