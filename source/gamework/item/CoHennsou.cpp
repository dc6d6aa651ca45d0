/*
 * Changes the user into a copy of another, randomly chosen player behind a cloud. The steps run on
 * m_resume, with BaseStep given the first say on every pass of the loop. The record is changed
 * first and the piece is rebuilt from it, hidden until the new pose is set up. m_imitated carries
 * the choice from the change to the closing message, with -1 for nobody.
 */
#include "gamework/item/CoHennsou.h"

#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "random/CRandom.h"

namespace GameWork {

namespace CoHennsouLocal {

enum Step {
    // Numbering goes on from the base's start step, since both share m_resume.
    kStart = CoItemScene::kStart,
    kLoaded,
    kDressed,
    kChanged,
    kPosed,
    kShown,
    kEnd,
};

constexpr int kCloud = 350;
constexpr int kPiecePriority = 3;
constexpr int kCloudFrames = 60;
constexpr TextID kTakenOn = 2457;

} // namespace CoHennsouLocal

void CoHennsou::Disguise(int player, int imitated) {
    PlayerParam& pp = GetPlayerParam(player);
    // The player's own type is saved only on the first disguise. A type 2 player who copies type 0
    // and then type 3 still has 2 in w_type; without the test the second disguise would overwrite
    // it with 0.
    if ((pp.flg & kCostumeFlag) == 0) {
        pp.flg |= kCostumeFlag;
        pp.w_type = pp.p.type;
    }
    pp.h_no = static_cast<unsigned char>(imitated);
    // Copies the type the other player has at this moment, which is a borrowed one if that player
    // is disguised too.
    pp.p.type = GetPlayerParam(imitated).p.type;
}

bool CoHennsou::operator()(Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    // The index must name a player in the game and lie within 0 to 3, since it is used below both
    // for the record and as the piece's object id.
    if (!game || m_user < 0 || m_user >= GetPlayerCount() || m_user > 3) return Finish();
    for (;;) {
        bool running = false;
        // When the base handles the step itself, its answer in running is passed on and none of
        // the steps below runs.
        if (BaseStep(*game, running)) return running;
        switch (m_resume) {
        case CoHennsouLocal::kStart:
            if (Open(*game, CoHennsouLocal::kPiecePriority, CoHennsouLocal::kLoaded, "Read F_EF_02",
                     {"EFFECT02_00.spranm"}, false))
                return true;
            continue;
        case CoHennsouLocal::kLoaded:
            QXFramework::PlaySE(29);
            Put(self, CoHennsouLocal::kCloud, 0, 6, 0, 0, 1026);
            m_resume = CoHennsouLocal::kDressed;
            if (game->AnimeWait(CoHennsouLocal::kCloud, false)) return true;
            continue;
        case CoHennsouLocal::kDressed:
            QXFramework::PlaySE(30);
            Put(self, CoHennsouLocal::kCloud, 0, 7, 0, 0, 18);
            return Wait(CoHennsouLocal::kCloudFrames, CoHennsouLocal::kChanged);
        case CoHennsouLocal::kChanged:
            Hide(*game, m_user);
            m_imitated = -1;
            // Drawn again until it is another player; alone, nobody is drawn.
            if (GetPlayerCount() > 1) {
                do {
                    m_imitated = int(CRandom::Rand() % unsigned(GetPlayerCount()));
                } while (m_imitated == m_user);
                // The order matters: Disguise writes p.type, the rebuild reads it back, and the
                // piece state is then set on the new piece.
                Disguise(m_user, m_imitated);
                if (QXFramework::Main* main = game->GetMain())
                    main->RecreatePlayerPiece(m_user, int(GetPlayerParam(m_user).p.type));
                game->SetPlayerPieceState(m_user);
            }
            m_resume = CoHennsouLocal::kPosed;
            if (Game::PlayerObject(*game, m_user, Game::CoPlayerObject::kOrdinaryPose, 0)) return true;
            continue;
        case CoHennsouLocal::kPosed:
            QXFramework::PlaySE(29);
            Put(self, CoHennsouLocal::kCloud, 0, 8, 0, 0, 2);
            m_resume = CoHennsouLocal::kShown;
            if (game->AnimeWait(CoHennsouLocal::kCloud, false)) return true;
            continue;
        case CoHennsouLocal::kShown:
            m_resume = CoHennsouLocal::kEnd;
            // With nobody imitated there is no second name to show; m_resume already points at the
            // end, so the loop goes there at once.
            if (m_imitated < 0) continue;
            // The user's name comes first and the imitated player's second, matching the order of
            // the text's arguments.
            if (game->MessageWait(CoHennsouLocal::kTakenOn, 0,
                                  {QXFramework::String_Arg(GetPlayerParam(m_user).p.name),
                                   QXFramework::String_Arg(GetPlayerParam(m_imitated).p.name)}))
                return true;
            continue;
        default:
            EraseSets();
            return Finish();
        }
    }
}

} // namespace GameWork
