/*
 * Shows the forecast screen in four resumable steps, with m_resume naming the step the next call
 * continues at. The first call builds the whole screen and fades it in; the second slides in the
 * windows, adds the faces and starts the key wait. Once that wait has ended, the third stops the
 * music and fades out, and the last empties the two window slots. Each step stores its successor
 * in m_resume before it starts anything it yields for, so the coroutine never repeats a step when
 * it is called again.
 */
#include "battle/aftermath/CoBnxMain.h"

#include "battle/aftermath/CoBnxKeyWait.h"
#include "battle/load/BattleResources.h"
#include "battle/present/TextLayoutLanguage.h"
#include "battle/rules/aftermath/BnxLayout.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/state/CoBsPlStatWd.h"
#include "foundation/records/Est.h"
#include "foundation/records/Param.h"
#include "foundation/text/GameText.h"
#include "framework/display/BGObject.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/CpuKeys.h"
#include "gamework/rules/AttackMagicTable.h"
#include "gamework/rules/DefenceMagicTable.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Battle {

namespace CoBnxMainLocal {

using QXFramework::String_Arg;

constexpr int kTopWindow = 1;
constexpr int kBottomWindow = 2;
constexpr int kWindowTopY = 48;
constexpr int kWindowBottomY = 360;
// The windows stack without a gap: 48 + 312 = 360, which is where the bottom one starts, and that
// one ends at 672.
constexpr unsigned kWindowHeight = 312;
constexpr int kWindowStyle = 13;
// 3 stands for the left and 4 for the right; bit 0x8000 lets the slide run without holding up the
// caller. The same values serve for opening and closing.
constexpr int kOpenFromLeft = 0x8003;
constexpr int kOpenFromRight = 0x8004;
constexpr int kFadeFrames = 60;
constexpr std::uint32_t kBgmFade = 60;
// BG object 0: draw layer 15 with flag 0x10.
constexpr std::uint32_t kBackgroundFlags = 0x1F;
constexpr std::size_t kKeptSprites = 3;

constexpr TextID kAttackingText = 624;
constexpr TextID kDefendingText = 625;
// Window 1: side 0's attack magic twice, side 1's defence magic; window 2: side 1's attack magic,
// side 0's defence magic, side 1's attack magic.
constexpr TextID kTopMagicRow = 626;
constexpr TextID kTopMagicVsDefenceRow = 627;
constexpr TextID kTopDefenceRow = 628;
constexpr TextID kBottomMagicRow = 629;
constexpr TextID kBottomDefenceRow = 630;
constexpr TextID kBottomMagicVsDefenceRow = 631;

// The fighters' marks beside the ratings.
constexpr int kMarkX = 144, kMarkY = 192;
constexpr unsigned kMarkSize = 48;
constexpr int kTopMarkSheetX = 808, kBottomMarkSheetX = 804, kMarkSheetY = 256;

// Faces: sprite ids 192-195, Main ids 692-695.
constexpr int kFaceTopY = -32, kFaceBottomY = 72;
// The closing step removes four consecutive ids from here, so this must stay in line with the face
// indexes 0-3 passed to CreateParticipantFace.
constexpr int kFirstFaceMainId = 692;

// A game text as an argument: its markup (colours, positions) applies.
String_Arg Markup(const char* text) {
    // A null text becomes an empty argument, because building a std::string from a null pointer is
    // undefined behaviour.
    String_Arg arg(text ? std::string(text) : std::string());
    return arg;
}

// A side without a record counts as magic id 0, and an id without a goods name falls back to the
// name of table entry 0.
const char* DefenceMagicName(int side) {
    const GameWork::Param* p = GetSlot(side)->param;
    const int id = p ? int(p->m_def) : 0;
    if (const char* name = GameWork::Goods::GetInstance().GetGoodsName(GameWork::kGoodsDefenceMagic, id)) return name;
    return GetText(GameWork::DefenceMagicTable[0].name);
}

// The windows and faces stand where the language of the forecast's texts puts them.
BnxLayout LayoutOfShownTexts() {
    // Build and the face step both ask here, so the windows and the faces follow one layout.
    return BnxLayoutFor(TextLayoutLanguage({kAttackingText, kDefendingText}));
}

} // namespace CoBnxMainLocal

void CoBnxMain::KeyWait(QXFramework::Behaviour::Ptr behaviour) {
    behaviour->GetCoroutines().Start(std::make_shared<CoKeyWait>());
}

const char* CoBnxMain::SideAttackMagicName(int side) {
    // Both members are shared by the two sides, so they are cleared first: nothing of the side
    // asked before can carry over. After Build they hold side 1's values.
    m_magic = 0;
    m_uses = 0;
    GetSideAttackMagic(side, &m_magic, &m_uses);
    if (const char* name = GameWork::Goods::GetInstance().GetGoodsName(GameWork::kGoodsAttackMagic, m_magic))
        return name;
    return GetText(GameWork::AttackMagicTable[0].name);
}

void CoBnxMain::Build(QXFramework::Behaviour& self) {
    // Background: the forecast's map in place of BG entry 0, shown by BG object 0.
    const bool illustrated = GameWork::EstInstance().GetIllustEffect() != GameWork::Est::IllustClassic;
    // The list is copied before the erase below empties the behaviour's own, so entries from 1 on
    // come back unchanged and only entry 0 is replaced.
    QXFramework::Behaviour::BGList bgs = self.GetBGs();
    const auto& map = Resources().nextBackgrounds[illustrated ? 1 : 0];
    if (bgs.empty())
        bgs.push_back(map);
    else
        bgs[0] = map;
    self.EraseBGs(0, self.GetBGs().size());
    self.AddBGs(bgs);
    // The object may be null, hence the check. With the illustrated map only the horizontal
    // position is set to 0; the vertical one is written back as it was.
    if (auto bg = self.CreateBGObjectAt(0, 0, 0, 0, CoBnxMainLocal::kBackgroundFlags); bg && illustrated)
        bg->SetScreenPosition(0.0f, bg->GetScreenY());

    // Sprites: the first three entries stay, the battle icons follow as entries 3 and 4.
    self.EraseSpriteAnimes(CoBnxMainLocal::kKeptSprites, self.SpriteAnimeCount());
    QXFramework::Behaviour::SpriteAnimeList icons;
    // Null entries fill up a short list so that the icons land on indexes 3 and 4. With one sprite
    // present, i runs over 1 and 2 and two nulls are added; with three, none.
    for (std::size_t i = self.SpriteAnimeCount(); i < CoBnxMainLocal::kKeptSprites; ++i)
        icons.push_back(nullptr);
    icons.push_back(Resources().icons[0]);
    icons.push_back(Resources().icons[1]);
    self.AddSpriteAnimes(icons);

    // The order of these two calls matters: both ratings draw from the shared random sequence, so
    // swapping them on one machine would give it other results than the rest.
    BnxCalcForecast(m_attack0, 0, 1, 0);
    BnxCalcForecast(m_attack1, 1, 0, 1);

    // Windows of the forecast's own: whatever the slots held goes first.
    const BnxLayout layout = CoBnxMainLocal::LayoutOfShownTexts();
    QXFramework::Main::ClearWindow(CoBnxMainLocal::kTopWindow);
    QXFramework::Main::ClearWindow(CoBnxMainLocal::kBottomWindow);
    self.WindowCreate(CoBnxMainLocal::kTopWindow, layout.WindowX(), CoBnxMainLocal::kWindowTopY, layout.WindowWidth(), CoBnxMainLocal::kWindowHeight, CoBnxMainLocal::kWindowStyle);
    self.WindowCreate(CoBnxMainLocal::kBottomWindow, layout.WindowX(), CoBnxMainLocal::kWindowBottomY, layout.WindowWidth(), CoBnxMainLocal::kWindowHeight,
                      CoBnxMainLocal::kWindowStyle);

    const unsigned delay = QXFramework::Behaviour::GetMessageSpeed();
    // The lambda captures self and delay by reference, so it may only be used while Build runs.
    const auto out = [&](int window, TextID id, std::vector<CoBnxMainLocal::String_Arg> args, int colour) {
        self.WindowTextOut(window, GetText(id), args, delay, colour, 0, 0.0f, 0.0f);
    };
    // Both forecast texts take their four arguments in this order; a change here must match texts
    // 624 and 625 alike.
    const auto forecastArgs = [](const BnxForecast& f) {
        return std::vector<CoBnxMainLocal::String_Arg>{CoBnxMainLocal::Markup(f.attack), CoBnxMainLocal::Markup(f.finisher), CoBnxMainLocal::Markup(f.magic),
                                       CoBnxMainLocal::Markup(f.magicVsDefence)};
    };
    out(CoBnxMainLocal::kTopWindow, CoBnxMainLocal::kAttackingText, forecastArgs(m_attack0), 0);
    out(CoBnxMainLocal::kBottomWindow, CoBnxMainLocal::kDefendingText, forecastArgs(m_attack1), 0);
    // In the magic rows the colour goes with the owner, not the window: 2 for side 0's magic and 1
    // for side 1's. The name is fetched once and used for two rows.
    const char* magic0 = SideAttackMagicName(0);
    out(CoBnxMainLocal::kTopWindow, CoBnxMainLocal::kTopMagicRow, {CoBnxMainLocal::Markup(magic0)}, 2);
    out(CoBnxMainLocal::kTopWindow, CoBnxMainLocal::kTopMagicVsDefenceRow, {CoBnxMainLocal::Markup(magic0)}, 2);
    out(CoBnxMainLocal::kTopWindow, CoBnxMainLocal::kTopDefenceRow, {CoBnxMainLocal::Markup(CoBnxMainLocal::DefenceMagicName(1))}, 1);
    const char* magic1 = SideAttackMagicName(1);
    out(CoBnxMainLocal::kBottomWindow, CoBnxMainLocal::kBottomMagicRow, {CoBnxMainLocal::Markup(magic1)}, 1);
    out(CoBnxMainLocal::kBottomWindow, CoBnxMainLocal::kBottomDefenceRow, {CoBnxMainLocal::Markup(CoBnxMainLocal::DefenceMagicName(0))}, 2);
    out(CoBnxMainLocal::kBottomWindow, CoBnxMainLocal::kBottomMagicVsDefenceRow, {CoBnxMainLocal::Markup(magic1)}, 1);

    self.WindowAddObject(CoBnxMainLocal::kTopWindow, CoBnxMainLocal::kMarkX, CoBnxMainLocal::kMarkY, CoBnxMainLocal::kMarkSize, CoBnxMainLocal::kMarkSize, CoBnxMainLocal::kTopMarkSheetX, CoBnxMainLocal::kMarkSheetY, -1);
    self.WindowAddObject(CoBnxMainLocal::kBottomWindow, CoBnxMainLocal::kMarkX, CoBnxMainLocal::kMarkY, CoBnxMainLocal::kMarkSize, CoBnxMainLocal::kMarkSize, CoBnxMainLocal::kBottomMarkSheetX, CoBnxMainLocal::kMarkSheetY, -1);

    // From now on the computer players' presses reach the pad at the start of every draw.
    self.SetDrawHooks([](QXFramework::Behaviour::Ptr) { Game::CpuKeyUpdate(); }, nullptr, nullptr);
}

bool CoBnxMain::operator()(QXFramework::Behaviour::Ptr self) {
    switch (m_resume) {
    case kBegin:
        Build(*self);
        m_resume = kFadedIn;
        self->FadeIn(CoBnxMainLocal::kFadeFrames);
        return true;
    case kFadedIn: {
        self->WindowEnable(CoBnxMainLocal::kTopWindow, CoBnxMainLocal::kOpenFromLeft);
        self->WindowEnable(CoBnxMainLocal::kBottomWindow, CoBnxMainLocal::kOpenFromRight);
        // Worked out again because locals of the earlier call do not survive the yield.
        const BnxLayout layout = CoBnxMainLocal::LayoutOfShownTexts();
        const int xl = BnxLayout::FaceX(layout.leftFace);
        const int xr = BnxLayout::FaceX(layout.rightFace);
        const int f0 = GetSlot(0)->fighter;
        const int f1 = GetSlot(1)->fighter;
        // Each fighter gets two faces in the same column, at heights -32 and 72. Indexes 0 and 2
        // belong to side 0, 1 and 3 to side 1.
        CreateParticipantFace(self, f0, 0, xl, CoBnxMainLocal::kFaceTopY);
        CreateParticipantFace(self, f1, 1, xr, CoBnxMainLocal::kFaceTopY);
        CreateParticipantFace(self, f0, 2, xl, CoBnxMainLocal::kFaceBottomY);
        CreateParticipantFace(self, f1, 3, xr, CoBnxMainLocal::kFaceBottomY);
        m_resume = kWaited;
        // The wait runs as a coroutine of its own on the same behaviour; returning true right
        // after starting it lets it finish before kWaited is entered.
        KeyWait(self);
        return true;
    }
    case kWaited:
        QXFramework::StopBGM(CoBnxMainLocal::kBgmFade);
        for (int id = CoBnxMainLocal::kFirstFaceMainId; id < CoBnxMainLocal::kFirstFaceMainId + 4; ++id)
            self->RemoveObjectEntry(id);
        self->WindowDisable(CoBnxMainLocal::kTopWindow, CoBnxMainLocal::kOpenFromLeft);
        self->WindowDisable(CoBnxMainLocal::kBottomWindow, CoBnxMainLocal::kOpenFromRight);
        m_resume = kFadedOut;
        // When the fade leaves nothing to wait for, the clean-up follows in the same call.
        if (self->FadeOut(CoBnxMainLocal::kFadeFrames)) return true;
        [[fallthrough]];
    case kFadedOut:
    default:
        // The windows were told to close without waiting, so their slots are emptied only here,
        // after the fade, and not while they may still be sliding.
        QXFramework::Main::ClearWindow(CoBnxMainLocal::kTopWindow);
        QXFramework::Main::ClearWindow(CoBnxMainLocal::kBottomWindow);
        m_resume = kFinished;
        return false;
    }
}

} // namespace Battle
