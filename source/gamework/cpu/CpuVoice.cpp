// A computer player's spoken lines: the turn-start line it chooses itself and the lines its callers
// name. Each is a face message with the speaker's portrait, the line's expression and the voice of
// its job; the choice itself is the speech rules' (gamework/rules/CpuSpeech.h).
#include "gamework/cpu/Cpu.h"

#include "foundation/records/WorldRecord.h"
#include "game/message/CoMessageFace.h"
#include "game/message/MessageWords.h"
#include "game/script/GameBehaviour.h"
#include "game/story/CoWithCpuKeys.h"
#include "gamework/rules/CpuSpeech.h"
#include "random/CRandom.h"

#include <optional>
#include <utility>
#include <vector>

namespace GameWork {

namespace CpuVoiceLocal {

using Ptr = QXFramework::Behaviour::Ptr;

// The face message's flag that plays the pending voice as its window opens.
constexpr int kVoiceAtOpening = 0x40;

// Says one line and finishes when the message has been read.
class CoCpVoice : public QXFramework::Behaviour::Co {
public:
    // The turn-start line (situation < 0) or the line of a situation.
    explicit CoCpVoice(int situation) : m_situation(situation) {}

    bool operator()(Ptr self) override {
        if (m_resume != kStart) {
            m_resume = kFinished;
            return false;
        }
        m_resume = kFinished;
        auto* board = dynamic_cast<Game::GameBehaviour*>(self.get());
        const int speaker = Cpu::CurrentFighter();
        if (!board || speaker < 0 || speaker >= GetPlayerCount()) return false;
        const std::optional<CpuSpeech::Speech> speech =
            m_situation < 0 ? CpuSpeech::TurnStart(speaker, [] { return CRandom::Rand(); })
                            : CpuSpeech::Named(speaker, m_situation);
        if (!speech) return false;
        const CpuSpeech::Line line = CpuSpeech::LineOf(speech->job, speech->situation);
        Game::MessageFaceVoice = {line.key1, line.key2, line.group};
        std::vector<QXFramework::String_Arg> args;
        // A named line quotes the speaker alone; the turn-start line its five name slots.
        const std::size_t count = m_situation < 0 ? speech->names.size() : 1;
        for (std::size_t n = 0; n < count; ++n)
            args.emplace_back(speech->names[n]);
        // A devil shows its own portrait while it speaks a line of its former job.
        const int portrait = int(GetPlayerParam(speaker).p.type);
        // Its reading waits for the computer's queued decide, fed even where no board hook runs.
        m_resume = 1;
        return Game::CoWithCpuKeys::Start(
            *board,
            Game::CoMessageFace::Create(line.text, 0, portrait, line.expression | kVoiceAtOpening, args));
    }

private:
    int m_situation;
};

bool Say(int situation, const Ptr& behaviour) {
    if (!behaviour) return false;
    auto co = Game::GameBehaviour::MakeCo<CoCpVoice>(situation);
    return behaviour->GetCoroutines().Call(co, behaviour);
}

} // namespace CpuVoiceLocal

bool Cpu::CpVoice1(const BehaviourPtr& behaviour) {
    return CpuVoiceLocal::Say(-1, behaviour);
}

bool Cpu::CpVoice2(int situation, const BehaviourPtr& behaviour) {
    // A negative situation is the turn-start line's own: no caller names one.
    return situation >= 0 && CpuVoiceLocal::Say(situation, behaviour);
}

} // namespace GameWork
