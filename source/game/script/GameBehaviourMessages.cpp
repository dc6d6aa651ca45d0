// Message and yes/no services: the message-and-wait by text or text id, the face message, and the
// yes/no question.
#include "game/message/CoMessageFace.h"
#include "game/message/CoMessageWait.h"
#include "game/message/YesNoCheck.h"
#include "game/script/CoMakers.h"
#include "game/script/GameBehaviour.h"

namespace Game {

namespace GameBehaviourMessagesLocal {

constexpr TextID kFundsEnd = 2463;

} // namespace GameBehaviourMessagesLocal

// The focus is pushed before -100 is set, so what gets saved is the caller's focus and not the
// -100. The coroutine comes from the replaceable maker, so a Scope on that maker also covers this
// call.
bool GameBehaviour::MessageWaitString(std::string_view text, unsigned flags, const TextArgs& args,
                                      int layout) {
    PushFocus();
    SetFocus(-100);
    return StartCo(Makers::messageWait(text, static_cast<int>(flags), args, layout));
}

// Builds the coroutine directly and not through Makers::messageWait, because SetSourceId needs the
// concrete object. A function put into that maker therefore has no effect here.
bool GameBehaviour::MessageWait(TextID id, unsigned flags, const TextArgs& args, int layout) {
    PushFocus();
    SetFocus(-100);
    auto co = CoMessageWait::Create(GetText(id), static_cast<int>(flags), args, layout);
    co->SetSourceId(id);
    return StartCo(co);
}

// Goes by the string form, so this path sets no source id on the coroutine.
bool GameBehaviour::MessageWaitFundsEnd() {
    return MessageWaitString(GetText(GameBehaviourMessagesLocal::kFundsEnd), 2, {}, 0);
}

bool GameBehaviour::MessageFaceString(std::string_view text, int flags, int face, int look,
                                      const TextArgs& args) {
    return StartCo(CoMessageFace::Create(text, flags, face, look, args));
}

// Hands over the id itself where MessageWait resolves it with GetText first. Neither face form
// touches the focus.
bool GameBehaviour::MessageFace(TextID id, int flags, int face, int look, const TextArgs& args) {
    return StartCo(CoMessageFace::Create(id, flags, face, look, args));
}

bool GameBehaviour::CheckYesNo(int defaultChoice) {
    return StartYesNoCheck(*this, defaultChoice);
}

} // namespace Game
