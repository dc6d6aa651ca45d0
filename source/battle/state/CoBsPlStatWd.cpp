/*
 * Opens a participant's status window as a coroutine: it creates the window, types level and name,
 * adds icon and HP items, then enables it. Typing and enabling may each take several frames, and
 * the coroutine yields while they do. The HP part is a free function, so that it can be rebuilt
 * later without retyping the window. Participants 0-3 are players and those from 4 on are enemies,
 * which decides icon, window style and face.
 */
#include "battle/state/CoBsPlStatWd.h"

#include "battle/present/TextLayoutLanguage.h"
#include "battle/rules/status/RankFaceTable.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/display/S2DObject.h"
#include "framework/window/VariousWindow.h"
#include "game/rules/Fighters.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics_core/resource/Texture.h"

namespace Battle {

namespace CoBsPlStatWdLocal {

// Each value names the work already done, and the switch goes on from there. kOpened has no case
// of its own: it lands in default, which ends the coroutine.
enum Resume : int { kStart = 0, kTyped, kOpened };

constexpr int kFirstEnemyParticipant = 4;
constexpr int kCell = 24;
constexpr int kLeft = 160;
constexpr unsigned kWidth = 384, kWidthEnglish = 480, kHeight = 144;
constexpr int kPlayerStyle = 4, kMonsterStyle = 6;
constexpr TextID kStatusText = 619;
constexpr int kIconX = 96, kIconY = 0;
constexpr unsigned kIconSize = 48;
constexpr int kMeterX = 120, kMeterY = 54;
constexpr int kHpX = 120, kMaxHpX = 240, kNumberY = 72;
constexpr unsigned kDigits = 4;
constexpr std::array<int, 7> kRankIcons{46, 47, 48, 64, 67, 65, 66};
constexpr int kFaceId = 192;
constexpr int kPlayerFaceSprite = 3;
constexpr std::uint32_t kFaceFlags = 528;
constexpr unsigned kPlayerClasses = 8;
constexpr unsigned kFirstDarkClass = 6;
constexpr std::size_t kVariantPalettes = 4;
// The dark classes' colour variants stand six rows further down their palette.
constexpr int kDarkClassRows = 6;

// A negative participant has no record. The null is what makes the window and the face do nothing
// for it.
GameWork::Param* ParamOf(int participant) {
    if (participant < 0) return nullptr;
    return &Game::FighterParam(participant);
}

// Participant 4 is enemy 0. Players and numbers past the last enemy give -1, which callers must
// check before using it as an index.
int EnemyRank(int participant) {
    const int enemy = participant - kFirstEnemyParticipant;
    if (enemy < 0 || enemy >= GameWork::WorldRecord::kEnemyCount) return -1;
    return GameWork::GetEnemy(enemy).rank;
}

} // namespace CoBsPlStatWdLocal

// The status text alone decides the layout, so width and language cannot disagree.
int StatusWindowLanguage() {
    return TextLayoutLanguage({CoBsPlStatWdLocal::kStatusText});
}

bool StatusWindowInEnglish() {
    return StatusWindowLanguage() == kLayoutEnglish;
}

int StatusWindowWidth() {
    return int(StatusWindowInEnglish() ? CoBsPlStatWdLocal::kWidthEnglish : CoBsPlStatWdLocal::kWidth);
}

int StatusWindowIcon(int participant) {
    if (participant >= 0 && participant < CoBsPlStatWdLocal::kFirstEnemyParticipant)
        return GameWork::PlayerParam::GetIconNo(GameWork::GetPlayerParam(participant));
    const int rank = CoBsPlStatWdLocal::EnemyRank(participant);
    // Rank 4 gives icon 67, for example, while -1 or 7 is outside the table and gives 0.
    return rank >= 0 && rank < int(CoBsPlStatWdLocal::kRankIcons.size())
               ? CoBsPlStatWdLocal::kRankIcons[std::size_t(rank)]
               : 0;
}

// The record's address is taken once, here, and read again on later frames, so the record must
// stay in place until the coroutine ends.
CoBsPlStatWd::CoBsPlStatWd(int participant, const std::array<int, 2>& cell, QXFramework::WinType window,
                           int enableMode)
    : m_participant(participant), m_cell(cell), m_window(window), m_enableMode(enableMode),
      m_isPlayer(participant >= 0 && participant < CoBsPlStatWdLocal::kFirstEnemyParticipant),
      m_param(CoBsPlStatWdLocal::ParamOf(participant)) {}

bool CoBsPlStatWd::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoBsPlStatWdLocal;
    // Without a record nothing is touched: even a window already open in this slot stays.
    if (!m_param) {
        m_resume = kFinished;
        return false;
    }
    switch (m_resume) {
    case kStart:
        // A window left in the slot by an earlier phase goes: the window is made anew where asked.
        self->WindowRelease(m_window);
        // The cell is turned into pixels, with the left margin on x only: cell {1, 2} gives x 1 *
        // 24 + 160 = 184 and y 2 * 24 = 48.
        self->WindowCreate(m_window, m_cell[0] * kCell + kLeft, m_cell[1] * kCell,
                           unsigned(StatusWindowWidth()), kHeight, m_isPlayer ? kPlayerStyle : kMonsterStyle);
        // Set before the text starts, so that a yield resumes after the typing and does not create
        // the window again. If the text needs no wait, the code falls through in the same call.
        m_resume = kTyped;
        if (self->WindowTextOut(
                m_window, GetText(kStatusText),
                {QXFramework::String_Arg::FromNumber(m_param->lv), QXFramework::String_Arg(m_param->name)},
                QXFramework::Behaviour::GetMessageSpeed(), 0, 0, 0.0f, 0.0f))
            return true;
        [[fallthrough]];
    case kTyped:
        m_icon = StatusWindowIcon(m_participant);
        self->WindowAddObjectItem(m_window, kIconX, kIconY, kIconSize, kIconSize, m_icon);
        // The HP is read here, after the typing, so the window opens with the value of this
        // moment.
        SetStatusWindowHp(self, m_window, m_param);
        m_resume = kOpened;
        if (self->WindowEnable(m_window, m_enableMode)) return true;
        [[fallthrough]];
    default:
        m_resume = kFinished;
        return false;
    }
}

void SetStatusWindowHp(const std::shared_ptr<QXFramework::Behaviour>& behaviour, QXFramework::WinType window,
                       GameWork::Param* param) {
    using namespace CoBsPlStatWdLocal;
    const std::shared_ptr<QXFramework::VariousWindow> panel =
        QXFramework::Behaviour::GetVariousWindow(window);
    // A window that is not open has no panel, so calling this for a closed one does nothing.
    if (!behaviour || !panel || !param) return;
    // The calls below add items, so the old meter and digits must go first or they would stay
    // beside the new ones.
    panel->ClearHpItems();
    behaviour->WindowAddHpMeter(window, kMeterX, kMeterY, *param, 0);
    behaviour->WindowAddNumber(window, kHpX, kNumberY, param->hp, kDigits);
    behaviour->WindowAddNumber(window, kMaxHpX, kNumberY, param->max_hp, kDigits);
}

void CreateParticipantFace(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int participant,
                           int index, int x, int y) {
    using namespace CoBsPlStatWdLocal;
    GameWork::Param* param = ParamOf(participant);
    if (!behaviour || !param) return;
    const bool player = participant < kFirstEnemyParticipant;
    // A player's face is chosen by class: the type serves directly as the animation number.
    RankFace face{kPlayerFaceSprite, int(param->type)};
    if (!player) {
        const int rank = EnemyRank(participant);
        // A rank outside the table falls back to row 0, so an enemy still gets a face.
        face = RankFaceTable[std::size_t(rank >= 0 && rank < int(RankFaceTable.size()) ? rank : 0)];
    }
    const std::shared_ptr<QXFramework::S2DObject> sprite =
        behaviour->CreateSpriteObjectAt(kFaceId + index, face.sprite, face.animation, x, y, kFaceFlags);
    // Enemies are finished here; the colour variants below are for players only.
    if (!sprite || !player) return;
    const GameWork::PlayerParam& record = GameWork::GetPlayerParam(participant);
    // Palette index 0 or below keeps the face's normal colours, and types from 8 on have no
    // variants.
    if (param->type >= kPlayerClasses || record.paletteIndex <= 0) return;
    // The colour variants are the last palettes of the face set.
    const auto& animes = behaviour->GetSpriteAnimes();
    // Each pointer is checked before the next is followed. With no texture loaded the count falls
    // back to 4, which cancels the subtraction below.
    const std::size_t palettes = std::size_t(kPlayerFaceSprite) < animes.size() &&
                                         animes[kPlayerFaceSprite] && animes[kPlayerFaceSprite]->texture
                                     ? animes[kPlayerFaceSprite]->texture->palettes.size()
                                     : kVariantPalettes;
    const bool dark = param->type >= kFirstDarkClass;
    // With 10 palettes and palette index 2 the offset is 2 + 10 - 4 = 8. A dark class (type 6 or
    // 7) takes 7 instead, and the bank below moves it six rows down.
    sprite->SetTextureOffset(record.paletteIndex + int(palettes) - int(kVariantPalettes) - (dark ? 1 : 0));
    sprite->SetPaletteBank(dark ? kDarkClassRows : 0);
}

} // namespace Battle
