/*
 * Plays a stat food's aura: it keeps a pool of light streaks filled while the piece is tinted,
 * waits for the last streak to arrive, then fades the piece back to its own look. The streak
 * records and effectMode belong to the shared Item singleton, and a record counts as free when its
 * words 13 and 14 are both zero. DrawStreak fills such a record, and Tint supplies the colours for
 * both the growing and the fading part. The opening and closing bits of the code decide whether
 * the field is darkened before and brightened after, so several auras can be chained.
 */
#include "gamework/item/CoConcent.h"

#include "foundation/records/WorldRecord.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/map/BoardMap.h"
#include "game/pieces/CoPlayerObject.h"
#include "gamework/item/Item.h"
#include "gamework/item/ItemSprite.h"
#include "graphics/board/FieldMap.h"
#include "random/CRandom.h"

#include <cstdlib>

namespace GameWork {

namespace CoConcentLocal {

enum Step {
    kStart = CoItemScene::kStart,
    kDarkened,
    kOpened,
    kSpawn,
    kArriving,
    kFade,
    kFaded,
    kCheered,
    kEnd,
};

constexpr int kPiecePriority = 2;
constexpr int kFadeFrom = 127;
constexpr int kFadeStep = 4;
constexpr int kCheer = 15;
// Where the piece tint of an aura's colours starts.
constexpr std::size_t kPieceTint = 8;
constexpr int kNeutral = 128;

// The integer part of the square root.
int SquareRoot(int n) {
    int r = 0;
    while ((r + 1) * (r + 1) <= n)
        ++r;
    return r;
}

// Clamps the channels to 0-255 and packs them with red in the lowest byte and full alpha on top:
// (255, 128, 0) gives 0xFF0080FF.
std::uint32_t Colour(int red, int green, int blue) {
    const auto channel = [](int c) { return std::uint32_t(c < 0 ? 0 : c > 255 ? 255 : c); };
    return 0xFF000000u | channel(blue) << 16 | channel(green) << 8 | channel(red);
}

} // namespace CoConcentLocal

// Factor 0 gives the neutral 128. At factor 127, colour 255 gives 128 + 127 x 100 / 100 = 255,
// while colour 0 gives 1, because -12800 / 127 is cut to -100.
int CoConcent::Tint(int c, int f) {
    return CoConcentLocal::kNeutral + f * ((c - CoConcentLocal::kNeutral) * 100 / 127) / 100;
}

int CoConcent::DrawStreak(std::array<int, 17>& record, const std::array<int, 12>& colours) {
    int draws = 0;
    int dx = 0, dy = 0, ex = 0, ey = 0;
    for (;;) {
        dx = int(CRandom::Rand() % 300) - 150;
        dy = int(CRandom::Rand() % 300) - 150;
        draws += 2;
        // A zero coordinate is drawn again before anything is divided by it.
        if (dx == 0 || dy == 0) continue;
        const int ax = std::abs(dx), ay = std::abs(dy);
        // The longer axis is extended by 30 and the other in proportion, in thousandths to keep
        // precision in integers. For (100, 50), ey = 500 x 130 / 1000 = 65 and ex = 65 x 100 / 50
        // = 130.
        if (ax > ay) {
            ey = (dy * 1000 / ax) * (ax + 30) / 1000;
            ex = std::abs(ey) * dx / ay;
        } else {
            ex = (dx * 1000 / ay) * (ay + 30) / 1000;
            ey = std::abs(ex) * dy / ax;
        }
        // Truncation can leave the end level with the start: (100, 1) gives ey = 10 x 130 / 1000 =
        // 1, the same as dy, so that pair is drawn again.
        if (ex != dx && ey != dy) break;
    }
    // Both coordinates are non-zero here, so d is at least 1 and the divisions by it below are
    // defined.
    const int d = CoConcentLocal::SquareRoot(dx * dx + dy * dy);
    record.fill(0);
    // The current points, which the paint of effect mode 1 moves, start where the streak starts.
    record[1] = dx;
    record[2] = dy;
    record[3] = ex;
    record[4] = ey;
    // The first colour comes from entries 0 to 2 and the second from 4 to 6; entry 3 is not used
    // here.
    for (std::size_t i = 0; i < 3; ++i) {
        record[5 + i] = colours[i];
        record[8 + i] = colours[4 + i];
    }
    // The direction from the centre to the start, in thousandths: (100, 50) has d = 111, which
    // gives 900 and 450.
    record[11] = dx * 1000 / d;
    record[12] = dy * 1000 / d;
    // The start and end in thousandths. As dx and dy are never 0 here, words 13 and 14 also mark
    // the record as taken.
    record[13] = dx * 1000;
    record[14] = dy * 1000;
    record[15] = ex * 1000;
    record[16] = ey * 1000;
    return draws;
}

bool CoConcent::operator()(Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return Finish();
    Item& item = Item::GetInstance();
    const auto& colours = item.auraColour[std::size_t(m_colour)];
    // Both words must be zero, as a streak in flight may have one coordinate at zero.
    const auto free = [&item](int i) {
        return item.streak[std::size_t(i)][13] == 0 && item.streak[std::size_t(i)][14] == 0;
    };
    for (;;) {
        bool running = false;
        if (BaseStep(*game, running)) return running;
        switch (m_resume) {
        case CoConcentLocal::kStart:
            SetPiecePriority(*game, m_user, CoConcentLocal::kPiecePriority);
            // Without the opening bit, or when the darkening gives nothing to wait for, the scene
            // goes straight to kOpened and leaves the clouds alone.
            m_resume = CoConcentLocal::kOpened;
            if ((m_code & kOpens) != 0 && game->FieldDarken(3)) {
                m_resume = CoConcentLocal::kDarkened;
                return true;
            }
            continue;
        case CoConcentLocal::kDarkened:
            if (QX2D::FieldMap* map = Game::LoadedFieldMap(game->GetMain())) map->DisableCloud();
            m_resume = CoConcentLocal::kOpened;
            continue;
        case CoConcentLocal::kOpened:
            QXFramework::PlaySE(0);
            item.effectMode = 1;
            // Clears what an earlier aura left, so all thirty records are free and get filled in
            // the first spawn frame.
            for (auto& record : item.streak)
                record.fill(0);
            m_step = 0;
            m_resume = CoConcentLocal::kSpawn;
            continue;
        case CoConcentLocal::kSpawn: {
            if (m_step == kSpawnFrames) {
                m_resume = CoConcentLocal::kArriving;
                continue;
            }
            // The piece drawn once more over itself, tinted towards the stat's colour.
            const auto piece = PieceImage(*game, m_user);
            const auto* at = dynamic_cast<const QXFramework::Position*>(piece.get());
            if (piece && at && game->GetMain()) {
                // m_step serves as the tint factor and runs from 0 to 89, so the overlay starts
                // neutral and a colour of 255 reaches 128 + 89 = 217.
                const Item::PieceImage image{at->GetX(),
                                             at->GetY(),
                                             Tint(colours[CoConcentLocal::kPieceTint], m_step),
                                             Tint(colours[CoConcentLocal::kPieceTint + 1], m_step),
                                             Tint(colours[CoConcentLocal::kPieceTint + 2], m_step),
                                             0,
                                             4096,
                                             4096};
                game->GetMain()->AddObject(Item::Sprite::Create(piece, image), nullptr, 0, 1);
            }
            for (int i = 0; i < kStreaks; ++i)
                if (free(i)) DrawStreak(item.streak[std::size_t(i)], colours);
            ++m_step;
            return true;
        }
        // No record is refilled from here on. The effect mode stays 1 until the fade is over, so
        // the streaks still in flight can finish.
        case CoConcentLocal::kArriving: {
            bool arriving = false;
            for (int i = 0; i < kStreaks; ++i)
                arriving = arriving || !free(i);
            if (arriving) return true;
            if (const auto piece = PieceImage(*game, m_user)) {
                // Saved just before kFade first changes them. If the piece is missing, the members
                // keep their defaults.
                m_pieceColour = piece->GetColor();
                m_pieceMode = piece->GetShaderKind();
            }
            m_step = CoConcentLocal::kFadeFrom;
            m_resume = CoConcentLocal::kFade;
            continue;
        }
        case CoConcentLocal::kFade:
            // The factor falls 127, 123 and so on to 3, which makes 32 tinted frames; the next
            // value, -1, ends the fade.
            if (m_step < 0) {
                // Neutral again: the piece's own colour and colour mode.
                if (const auto piece = PieceImage(*game, m_user)) {
                    piece->SetColor(m_pieceColour);
                    piece->SetShaderKind(m_pieceMode);
                }
                item.effectMode = 0;
                m_resume = CoConcentLocal::kFaded;
                continue;
            }
            if (const auto piece = PieceImage(*game, m_user)) {
                piece->SetShaderKind(2);
                piece->SetColor(
                    CoConcentLocal::Colour(Tint(colours[CoConcentLocal::kPieceTint], m_step),
                                           Tint(colours[CoConcentLocal::kPieceTint + 1], m_step),
                                           Tint(colours[CoConcentLocal::kPieceTint + 2], m_step)));
            }
            m_step -= CoConcentLocal::kFadeStep;
            return true;
        case CoConcentLocal::kFaded:
            m_resume = CoConcentLocal::kEnd;
            // An aura without the closing bit ends here, with no cheer and the field left as it
            // is, so that a following aura can carry on.
            if ((m_code & kCloses) == 0) continue;
            m_resume = CoConcentLocal::kCheered;
            if (Game::PlayerObject(*game, m_user, CoConcentLocal::kCheer, 0)) return true;
            continue;
        case CoConcentLocal::kCheered:
            m_resume = CoConcentLocal::kEnd;
            if (game->FieldBrighten(3)) return true;
            continue;
        // kEnd has no case of its own and finishes here.
        default:
            return Finish();
        }
    }
}

} // namespace GameWork
