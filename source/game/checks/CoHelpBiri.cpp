/*
 * Plays two guide messages with the gift handed over between them. The gift step runs after the
 * pity has been shown and supplies both the text and the argument of the second message, so the
 * order cannot be swapped.
 */
#include "game/checks/CoHelpBiri.h"

#include "foundation/records/WorldRecord.h"
#include "game/message/CoMessageFace.h"
#include "game/message/MessageWords.h"
#include "game/rules/LastPlaceGifts.h"
#include "game/story/CoWithCpuKeys.h"

namespace Game {

namespace CoHelpBiriLocal {

constexpr TextID kPity = 2996;
constexpr int kGuideFace = 10;
constexpr FaceVoice kGuideVoice{418, 99, 15};

enum Step { kPityShown = 1, kGiftShown };

// The player whose record this is, -1 for none.
int PlayerOf(const GameWork::PlayerParam* player) {
    // Compares addresses, so the pointer must be the player's own record; a copy or a null pointer
    // gives -1.
    for (int n = 0; n < GameWork::GetPlayerCount(); ++n)
        if (&GameWork::GetPlayerParam(n) == player) return n;
    return -1;
}

} // namespace CoHelpBiriLocal

CoHelpBiri::CoHelpBiri(GameWork::Param* fighter, GameWork::PlayerParam* player)
    : m_param(fighter), m_player(player) {}

bool CoHelpBiri::operator()(QXFramework::Behaviour::Ptr self) {
    switch (m_resume) {
    case kStart:
        // An enemy fighter has no place in the ranking: nothing to console.
        if (!m_param || CoHelpBiriLocal::PlayerOf(m_player) < 0) break;
        MessageFaceVoice = CoHelpBiriLocal::kGuideVoice;
        m_resume = CoHelpBiriLocal::kPityShown;
        return CoWithCpuKeys::Start(
            *self, CoMessageFace::Create(CoHelpBiriLocal::kPity, 33, CoHelpBiriLocal::kGuideFace, 67, {}));
    case CoHelpBiriLocal::kPityShown: {
        // Changes the player's record right here. m_resume moves on below, so one run gives one
        // gift.
        const LastPlaceGift gift = GiveLastPlaceGift(CoHelpBiriLocal::PlayerOf(m_player));
        CoMessageFace::Args args;
        // A name takes precedence over an amount. With both at 0 the message gets no argument.
        if (gift.name != 0)
            args.emplace_back(gift.name, std::string());
        else if (gift.amount != 0)
            args.push_back(QXFramework::String_Arg::FromNumber(gift.amount));
        m_resume = CoHelpBiriLocal::kGiftShown;
        return CoWithCpuKeys::Start(
            *self, CoMessageFace::Create(gift.text, 4, CoHelpBiriLocal::kGuideFace, 2, args));
    }
    default:
        break;
    }
    m_resume = kFinished;
    return false;
}

} // namespace Game
