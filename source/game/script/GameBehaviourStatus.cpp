// Player status and damage display: PlSetStatus with its announcement, the wait for an animation
// object, and the starters of the piece and damage presentation.
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "framework/object/Object.h"
#include "game/rules/Fighters.h"
#include "game/rules/StatusRules.h"
#include "game/script/GameBehaviour.h"
#include "game/pieces/FighterPoses.h"

#include <cstdint>

namespace Game {

namespace GameBehaviourStatusLocal {

// Message flags of the announcement: mode 1 clears the open window first and leaves it open,
// mode 0 opens and closes its own.
constexpr unsigned kLineInOpenWindow = 3;
constexpr unsigned kLineInOwnWindow = 0;

// A step machine over m_resume. Each step stores the number of the next one before it starts a
// child coroutine; if the starter returns true the step yields, and the following call continues
// at the stored number. If it returns false there is nothing to wait for, and control falls
// through to the next step in the same call.
class CoPlSetStatus : public QXFramework::Behaviour::Co {
public:
    CoPlSetStatus(GameBehaviour& owner, int fighter, int type, int mode)
        : m_owner(owner), m_fighter(fighter), m_type(type), m_mode(mode) {}

    bool operator()(QXFramework::Behaviour::Ptr) override {
        FighterPoses& standIns = FighterPoses::Get();
        switch (m_resume) {
        // The status is changed here, once, whatever the display mode; the mode decides only what
        // is shown afterwards. A text of 0 or a missing parameter record ends the coroutine with
        // no display.
        case 0:
            m_text = SetFighterStatus(m_fighter, m_type);
            // The pointer is kept across yields, since Announce reads the name from it in a later
            // step. The fighter's record must stay in place until the coroutine ends.
            m_param = GetFighterParams(m_fighter).second;
            if (m_text == 0 || !m_param) return Finish();
            switch (StatusDisplayOf(m_mode)) {
            case StatusDisplay::Silent:
                return Finish();
            case StatusDisplay::MessageOnly:
                // Set before the message starts, so that the call after it lands in the default
                // branch and finishes, skipping the pose and icon steps.
                m_resume = kEnd;
                if (Announce(kLineInOpenWindow)) return true;
                return Finish();
            case StatusDisplay::Full:
                break;
            }
            m_resume = 1;
            if (standIns.PlayerObject(m_owner, m_fighter, 1, 2)) return true;
            [[fallthrough]];
        case 1:
            m_resume = 2;
            if (m_owner.EntryStatusObject(m_fighter)) return true;
            [[fallthrough]];
        case 2:
            m_resume = 3;
            if (Announce(kLineInOwnWindow)) return true;
            [[fallthrough]];
        // Makes the same pose call as step 0 but with 0 in place of 2 as its last argument, once
        // the message is over.
        case 3:
            m_resume = kEnd;
            if (standIns.PlayerObject(m_owner, m_fighter, 1, 0)) return true;
            [[fallthrough]];
        // Reached with kEnd, which has no case of its own, after the last child has ended.
        default:
            return Finish();
        }
    }

private:
    static constexpr int kEnd = 100;

    bool Finish() {
        m_resume = kFinished;
        return false;
    }
    bool Announce(unsigned flags) {
        return m_owner.MessageWaitString(GetText(m_text), flags, {QXFramework::String_Arg(m_param->name)}, 0);
    }

    // A reference, so the behaviour must outlive the coroutine.
    GameBehaviour& m_owner;
    int m_fighter;
    int m_type;
    int m_mode;
    GameWork::Param* m_param = nullptr;
    TextID m_text = 0;
};

// Polls by id and keeps no pointer to the object between calls, so the wait does not prolong the
// object's life and notices when it disappears.
class CoAnimeWait : public QXFramework::Behaviour::Co {
public:
    CoAnimeWait(int id, bool mainOwned) : m_id(id), m_mainOwned(mainOwned) {}

    bool operator()(QXFramework::Behaviour::Ptr owner) override {
        std::shared_ptr<QXFramework::Object> object;
        // The id is looked up either in the owner's objects or in those of its Main. If Main is
        // asked for and there is none, the object stays null and the wait ends on its first call.
        if (!m_mainOwned)
            object = owner->GetObject(m_id);
        else if (QXFramework::Main* main = owner->GetMain())
            object = main->GetObject(m_id);
        // The object has ended when it is gone or its visible word says so.
        const int visible = object ? object->GetVisible() : 0;
        // A missing object counts as 0 and so ends the wait just like a hidden one. Besides 0, the
        // values 3 and 192 end it; with 1, for example, it yields again.
        if (visible != 0 && visible != 3 && visible != 192) return true;
        m_resume = kFinished;
        return false;
    }

private:
    int m_id;
    std::uint8_t m_mainOwned;
};

} // namespace GameBehaviourStatusLocal

bool GameBehaviour::PlSetStatus(int fighter, int type, int mode) {
    return StartCo(MakeCo<GameBehaviourStatusLocal::CoPlSetStatus>(*this, fighter, type, mode));
}

// The handle has the base type Co because the concrete class is local to this source file and
// callers cannot name it.
std::shared_ptr<GameBehaviour::Co> GameBehaviour::PlSetStatusHandle(int fighter, int type, int mode) {
    return HandleCo<Co>(MakeCo<GameBehaviourStatusLocal::CoPlSetStatus>(*this, fighter, type, mode));
}

bool GameBehaviour::AnimeWait(int id, bool mainOwned) {
    return StartCo(MakeCo<GameBehaviourStatusLocal::CoAnimeWait>(id, mainOwned));
}

std::shared_ptr<GameBehaviour::Co> GameBehaviour::AnimeWaitHandle(int id, bool mainOwned) {
    return HandleCo<Co>(MakeCo<GameBehaviourStatusLocal::CoAnimeWait>(id, mainOwned));
}

} // namespace Game
