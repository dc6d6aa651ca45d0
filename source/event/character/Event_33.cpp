/*
 * Drives the peddler's visit as resumable steps: after the greeting it becomes a flea market, a
 * single special offer or an ordinary visit. Market and visit share a main menu, which comes back
 * after selling, buying or a declined robbery and ends with Leave or a fought robbery. Selling,
 * buying, robbery and the grifter's reveal run as child coroutines, and the steps set `step`
 * before starting one so that they resume in the right place. The offer is a separate path that
 * does not return to the menu, which lets marketMode mean the market there and the kind of goods
 * here.
 */
#include "event/character/Event_33.h"

#include "event/base/EventPaths.h"
#include "event/character/CoGrifterReveal.h"
#include "event/character/Event_33CoBuyList.h"
#include "event/character/Event_33CoRobbery.h"
#include "event/character/Event_33CoSellMenu.h"
#include "event/character/PeddlerRules.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/ResourcePath.h"
#include "framework/display/S2DObject.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/MessageWords.h"
#include "gamework/goods/GoodsScenes.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicTable.h"
#include "graphics_core/2d/UIPad.h"
#include "random/CRandom.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace Event {

namespace Event_33Local {

// Resume points of the steps.
enum Step : int {
    kGreeting = 0,
    kFormOfVisit,
    kFleaMarketOpened,
    kVisitOpened,
    kPlateClosed,
    kMessageClosed,
    kMenu,
    kMenuChosen,
    kSellMenu,
    kRobbery,
    kRobberyOver,
    kBuyList,
    kSoldOut,
    kOffer,
    kOfferPresented,
    kOfferShown,
    kOfferAnswered,
    kPaid,
    kGoodsNamed,
    kLastLine,
    kEnd,
};

// Main choices and the panels of the main row.
constexpr int kBuy = 0, kSell = 1, kRob = 2, kLeave = 3;
// Panels count from 1 because setPanel is given 0 for a slot that stays empty. They are therefore
// one higher than the matching choices Buy 0, Sell 1, Rob 2 and Leave 3.
constexpr int kBuyPanel = 1, kSellPanel = 2, kRobPanel = 3, kLeavePanel = 4;
constexpr int kItemsPanel = 5, kMagicPanel = 6, kTreasuresPanel = 7, kEquipmentPanel = 8;
// Cursor stops for Buy, Sell, Rob and Leave. The even spacing of 60 skips the place at 60, because
// the fourth slot of the main row is empty and Leave stands in the fifth.
constexpr int kStop0 = -120, kStop1 = -60, kStop2 = 0, kStop3 = 120;

constexpr int kLastDayOfWeek = 6;
constexpr int kFleaGoods = 8;
constexpr int kMerchantY = 32;
constexpr int kPlateChars = 13;
constexpr int kPlateCharsTraditional = 16;
constexpr int kTraditionalChinese = 3;
constexpr int kLastLanguage = 4;
constexpr int kNamePlate = 4;
constexpr int kMessageWindow = 0;
// The grifter's sheet in the folder of his own event.
constexpr int kGrifterEvent = 21;
// Objects 40 and 41 shrink away when the grifter shows himself.
constexpr int kFigures = 2;

// Offer kinds (market mode during the offer).
constexpr int kOfferItem = 0, kOfferMagic = 2;
constexpr int kOfferSequence = 10;
constexpr std::uint32_t kHoldFlags = 1035;
// Start value of frameCounter: thirty calls pass in silence before it reaches 0 and the first
// sound.
constexpr int kOfferCountdown = -30;
constexpr int kOfferSoundEvery = 15;
constexpr int kOfferSE = 157;
constexpr int kGoodsFlags = 129;

constexpr TextID kPlate = 2062;
constexpr TextID kStepRightUp = 2079, kFleaMarket = 2057, kJustTheThing = 2056, kWares = 2055;
constexpr TextID kWhatcha = 2045, kOutOfTreasure = 2046, kWassup = 2080;
constexpr TextID kOfferItemText = 2070, kOfferMagicText = 2071, kOfferPrice = 2064;
constexpr TextID kOfferRefused = 2060, kOfferNoMoney = 2061, kOfferSold = 2049;
constexpr int kVoiceGroup = 25;

// The wanted poster of the acting player's character: types 0-6 have their own, the rest the last.
std::string PosterName(int type, const char* extension) {
    char name[32];
    // Type 3 with ".mpd" gives WANTED03_00.mpd, while -1 or 9 falls back to WANTED07_00.mpd. The
    // background and the sprite sheet both get their names here, so they agree on the character.
    std::snprintf(name, sizeof name, "WANTED%02d_00%s", type >= 0 && type <= 6 ? type : 7, extension);
    return name;
}

} // namespace Event_33Local

std::shared_ptr<EventBehaviour> Event_33::Create(int eventNo, int bgNo, int) {
    return QXFramework::Behaviour::Create<Event_33>(eventNo, bgNo);
}

// Sprite list: 0 the merchant and 1 the panel cursor (both with their words, from the language
// folder), 2 the poster and the hands, 3 the grifter, 4 and 5 the panels and their labels.
Event_33::Event_33(int eventNo, int bgNo) : CharacterEvent(eventNo, bgNo, "N_O_01D.spranm") {
    namespace L = Event_33Local;
    // The frame loaded the labels' sheet (its path follows the picture option, as the frame's
    // rule does); it goes last, after the sheets whose paths the frame's rule does not make.
    SpriteAnimeList labels;
    // Keeps the sheet that the base constructor loaded before the list is cleared. The list is
    // then rebuilt from the start, because sprites are addressed by their position in it.
    if (!GetSpriteAnimes().empty()) labels.push_back(GetSpriteAnimes().front());
    ClearSpriteAnimes();
    // Stays 7, the shared poster, when the acting number is outside the player range, so
    // GetPlayerParam is not called with such a number.
    int type = 7;
    const int acting = GameWork::World().currentPlayer;
    if (acting >= 0 && acting < GameWork::GetPlayerCount())
        type = static_cast<int>(GameWork::GetPlayerParam(acting).p.type);
    LoadBGs({GameWork::ResourcePath("/Field/Wanted/", L::PosterName(type, ".mpd"), true, false)});
    // These five take entries 0 to 4, and the labels follow as entry 5. Inserting or reordering a
    // sheet shifts the entry numbers that the sprite code and SetGrifterSheet rely on.
    LoadSpriteAnimes({MakeEventPath(eventNo, "N_O_01A.spranm", false, true),
                      MakeEventPath(eventNo, "N_O_01B.spranm", false, true),
                      GameWork::ResourcePath("/Field/Wanted/", L::PosterName(type, ".spranm"), true, false),
                      MakeEventPath(L::kGrifterEvent, "N_O_16.spranm", false, true),
                      MakeEventPath(eventNo, "N_O_01C.spranm", false, false)});
    // Without a sheet kept from the base, the labels are loaded by path, so entry 5 is filled
    // either way.
    if (labels.empty())
        LoadSpriteAnimes({MakeEventPath(eventNo, "N_O_01D.spranm", true, false)});
    else
        AddSpriteAnimes(labels);
    // The swindle finds the grifter's sheet already loaded.
    SetGrifterSheet(kGrifterSheetEntry);
}

// Puts the glyph swap back however the scene ended. The flag matters for an event destroyed before
// HoldInputFlag ran, which has no saved value to restore.
Event_33::~Event_33() {
    if (glyphSwapSaved) QX2D::UIPad::SetGlyphSwap(savedGlyphSwap);
}

void Event_33::HoldInputFlag() {
    // The base version runs on each call, but the glyph swap is saved only on the first. A later
    // save could record the value the robbery has set and so lose the one to restore.
    CharacterEvent::HoldInputFlag();
    // Saved on the game thread, when the event joins Main; the robbery changes it.
    if (glyphSwapSaved) return;
    savedGlyphSwap = QX2D::UIPad::GetGlyphSwap();
    glyphSwapSaved = true;
}

void Event_33::CreateCharacter() {
    // Comes before the loop, which moves the merchant and his overlay only if they exist as
    // S2DObjects and passes over one that does not.
    DispChara(0, 0);
    for (int id : {kMerchant, kOverlay})
        if (auto* figure = dynamic_cast<QXFramework::S2DObject*>(GetObject(id).get()))
            figure->SetPosition(kHomeX, Event_33Local::kMerchantY);
}

void Event_33::HookFirst() {
    ShowGoodsHelp();
}

int Event_33::DrawFleaGoods() {
    // The mask keeps the low eight bits, so the table lookup gets a number from 0 to 255; a random
    // 300 becomes 44.
    return FleaGoodsForDraw(CRandom::Rand() & 255u);
}

// Says yes only if the pocket for this kind of goods has room, the same id is not in it yet and
// the money covers the price. ChooseOffer must have run, since marketMode, offerId and price are
// read.
bool Event_33::CpuTakesOffer() const {
    if (playerParam == nullptr || param == nullptr) return false;
    const bool magic = marketMode == Event_33Local::kOfferMagic;
    const unsigned held = magic ? playerParam->n_magic : playerParam->n_item;
    const unsigned capacity = magic ? playerParam->m_magic : playerParam->m_item;
    if (held >= capacity) return false;
    const auto& slots = magic ? playerParam->magic : playerParam->item;
    // The held count is limited to the size of the array, so the search stays inside the slots
    // even if the count is larger.
    const unsigned shown = std::min<unsigned>(held, static_cast<unsigned>(slots.size()));
    for (unsigned i = 0; i < shown; ++i)
        if (slots[i] == static_cast<unsigned>(offerId)) return false;
    // Having exactly the price is enough, as in the test that follows the answer.
    return param->money >= price;
}

// Leaves a main menu choice in CpuAnswerNo, not a yes or no. Selling is considered before buying;
// if neither appeals, one draw in four leaves and the other three go for the robbery.
void Event_33::MenuTarget() {
    if (CpuWantsToSell(false))
        Game::CpuAnswerNo = Event_33Local::kSell;
    else if (CpuWantsToBuy(false))
        Game::CpuAnswerNo = Event_33Local::kBuy;
    else
        Game::CpuAnswerNo = CRandom::Rand() % 4u == 0 ? Event_33Local::kLeave : Event_33Local::kRob;
}

void Event_33::PeddlerPlate() {
    const int language = CurrentLanguage;
    // A language outside 0 to 4 gets no name plate at all.
    if (language < 0 || language > Event_33Local::kLastLanguage) return;
    OpenNameWindow(language == Event_33Local::kTraditionalChinese ? Event_33Local::kPlateCharsTraditional
                                                                  : Event_33Local::kPlateChars,
                   Event_33Local::kPlate);
}

// Sets the id, price, name, text and marketMode together. The later steps read marketMode to know
// which pocket to check and which goods scene to play, so it must match the id.
void Event_33::ChooseOffer() {
    namespace L = Event_33Local;
    // An odd draw offers an item and an even one magic; a second draw, reduced by the list's size,
    // picks the entry.
    if (CRandom::Rand() % 2u == 1) {
        offerId = kPeddlerRareItems[CRandom::Rand() % kPeddlerRareItems.size()];
        const GameWork::ItemRow& row = GameWork::ItemTable[std::size_t(offerId)];
        price = row.price;
        offerName = row.name;
        offerText = L::kOfferItemText;
        marketMode = L::kOfferItem;
    } else {
        offerId = kPeddlerRareMagic[CRandom::Rand() % kPeddlerRareMagic.size()];
        const GameWork::MagicRow& row = GameWork::MagicTable[std::size_t(offerId)];
        price = row.price;
        offerName = row.name;
        offerText = L::kOfferMagicText;
        marketMode = L::kOfferMagic;
    }
}

bool Event_33::Steps(const QXFramework::Behaviour::Ptr& self) {
    namespace L = Event_33Local;
    for (;;) {
        switch (step) {
        case L::kGreeting:
            // The peddler trades with players only: an enemy fighter has no pocket or purse of a
            // player, and the scene ends after the opening.
            if (playerParam == nullptr) return false;
            HooksOn(self);
            PeddlerPlate();
            QXFramework::PlayVoiceByKey(0, 98, L::kVoiceGroup);
            DispChara(0, 1);
            step = L::kFormOfVisit;
            if (MsgWait(L::kStepRightUp, 1, 3)) return true;
            continue;
        case L::kFormOfVisit:
            // Both conditions are needed: day 6 and a union_p of -1. This test comes before the
            // draw for the special offer, so a flea market day has no such offer.
            if (GameWork::World().turn.day == L::kLastDayOfWeek && playerParam->union_p == -1) {
                // Eight different treasures, in the order they were drawn.
                int drawn = 0;
                while (drawn < L::kFleaGoods) {
                    const int id = DrawFleaGoods();
                    // Looks only at the entries filled so far and draws again on a repeat, without
                    // counting it. Draws of 5, 9, 5, 2 leave 5, 9, 2 and `drawn` at 3. The loop
                    // ends only if the draw can yield eight different ids.
                    if (std::find(fleaGoods.begin(), fleaGoods.begin() + drawn, id) !=
                        fleaGoods.begin() + drawn)
                        continue;
                    fleaGoods[std::size_t(drawn++)] = static_cast<std::int16_t>(id);
                }
                goodsCount = L::kFleaGoods;
                step = L::kFleaMarketOpened;
                if (MsgWait(L::kFleaMarket, 0, 3)) return true;
                continue;
            }
            // One visit in three: a draw of 9 brings the offer, 10 or 11 the ordinary visit.
            if (CRandom::Rand() % 3u == 0) {
                step = L::kOffer;
                if (MsgWait(L::kJustTheThing, 0, 3)) return true;
                continue;
            }
            step = L::kVisitOpened;
            if (MsgWait(L::kWares, 0, 3)) return true;
            continue;
        case L::kFleaMarketOpened:
        case L::kVisitOpened:
            DispChara(0, 0);
            menuOpen = true;
            // Two cases share this code, and `step` still tells which one was entered. It has to
            // be read before the next line overwrites it.
            sunday = step == L::kFleaMarketOpened ? 1 : 0;
            step = L::kPlateClosed;
            if (WindowDisable(L::kNamePlate, 0x8003)) return true;
            continue;
        case L::kPlateClosed:
            step = L::kMessageClosed;
            if (WindowDisable(L::kMessageWindow, 0x4002)) return true;
            continue;
        case L::kMessageClosed:
            // Released only now, after the steps that disable the plate and the message window
            // have both been passed.
            WindowRelease(L::kNamePlate);
            // 1 in the flea market and 0 on an ordinary visit. It decides whether treasures can be
            // sold and whether an empty stock is announced.
            marketMode = sunday;
            mainChoice = L::kBuy;
            step = L::kMenu;
            setPanel(-1, L::kBuyPanel, L::kSellPanel, L::kRobPanel, 0, L::kLeavePanel, self);
            return true;
        case L::kMenu:
            // Worked out again whenever the menu opens, because trading changes what the player
            // has and CpuAnswerNo may still hold the answer to another question.
            MenuTarget();
            // Slots 0 to 2 and slot 4 are shown; slot 3 was left empty by setPanel.
            ShowPanels(0, 2, true);
            ShowPanels(4, 4, true);
            step = L::kMenuChosen;
            // mainChoice gives the cursor its starting place and holds the selection when
            // kMenuChosen runs, with -1 for a cancel.
            selCsr(mainChoice, 4, L::kStop0, L::kStop1, L::kStop2, L::kStop3, self, false);
            return true;
        case L::kMenuChosen:
            switch (mainChoice) {
            case -1:
                // A cancel puts the cursor on Leave; only Leave itself ends the visit.
                mainChoice = L::kLeave;
                step = L::kMenu;
                continue;
            case L::kLeave:
                return false;
            case L::kSell:
                step = L::kSellMenu;
                // The treasures panel is offered only in the flea market; on an ordinary visit its
                // slot gets 0 and stays empty.
                setPanel(1, L::kSellPanel, L::kItemsPanel, L::kMagicPanel, L::kEquipmentPanel,
                         marketMode != 0 ? L::kTreasuresPanel : 0, self);
                return true;
            case L::kRob:
                ShowPanels(0, 2, false);
                ShowPanels(4, 4, false);
                QXFramework::PlayVoiceByKey(193, 108, L::kVoiceGroup);
                DispChara(3, 1);
                PeddlerPlate();
                step = L::kRobbery;
                if (MsgWait(L::kWassup, 1, 3)) return true;
                continue;
            default:
                ShowPanels(0, 2, false);
                ShowPanels(4, 4, false);
                PeddlerPlate();
                DispChara(0, 1);
                // With no treasure left, the player hears a line and returns to the menu instead
                // of opening an empty list.
                if (marketMode == 1 && goodsCount == 0) {
                    step = L::kSoldOut;
                    if (MsgWait(L::kOutOfTreasure, 1, 3)) return true;
                    continue;
                }
                step = L::kBuyList;
                if (MsgWait(L::kWhatcha, 1, 3)) return true;
                continue;
            }
        case L::kSellMenu:
            step = L::kMenu;
            // The child gets this event itself, so it works on the same state as the steps. `step`
            // is already kMenu, where the visit goes on when the child is done.
            return StartCo(MakeCo<CoSellMenu>(*this));
        case L::kRobbery:
            step = L::kRobberyOver;
            return StartCo(MakeCo<CoRobbery>(*this));
        case L::kRobberyOver:
            // A fought robbery ends the visit; a declined one shows the menu again.
            if (visitEnded) return false;
            step = L::kMenu;
            continue;
        case L::kBuyList:
            step = L::kMenu;
            return StartCo(MakeCo<CoBuyList>(*this));
        case L::kSoldOut:
            DispChara(0, 0);
            step = L::kMenu;
            msgClose(self);
            return true;

        // ---- The special offer ----
        case L::kOffer:
            // Comes first, because the text and name shown below are results of the choice.
            ChooseOffer();
            DispChara(0, 1);
            SetTextArgs({QXFramework::String_Arg(offerName, std::string())});
            step = L::kOfferPresented;
            if (MsgWait(offerText, 1, 3)) return true;
            continue;
        case L::kOfferPresented: {
            // The merchant is made again below without DispChara, so the recorded pose no longer
            // describes him.
            currentPose = -1;
            SetWaitMode(1);
            int x = kHomeX, y = L::kMerchantY;
            if (auto* merchant = dynamic_cast<QXFramework::S2DObject*>(GetObject(kMerchant).get())) {
                // Read before the object is replaced, so that the new sequence starts where he
                // stands. The home position serves when there is no such object.
                x = merchant->GetX();
                y = merchant->GetY();
            }
            CreateSpriteObjectAt(kMerchant, kMerchantSheet, L::kOfferSequence, x, y, L::kHoldFlags);
            frameCounter = L::kOfferCountdown;
            step = L::kOfferShown;
            [[fallthrough]];
        }
        case L::kOfferShown: {
            // The goods are held up until the sequence has played; a merchant that is not there
            // (his sheet missing) has nothing to hold up.
            const auto merchant = GetObject(kMerchant);
            if (merchant && merchant->GetVisible() != 3) {
                // The counter runs from -30, so the sound comes at 0, 15, 30 and so on until the
                // sequence is held. `step` stays the same meanwhile, and this case runs again on
                // the next call.
                if (frameCounter == 0 || (frameCounter > 0 && frameCounter % L::kOfferSoundEvery == 0))
                    QXFramework::PlaySE(L::kOfferSE);
                ++frameCounter;
                return true;
            }
            DispChara(0, 1);
            // Set before every question, so that no menu target is taken for an answer (a human's
            // answer does not read it; one under automatic control does).
            Game::CpuAnswerNo = CpuTakesOffer() ? 0 : 1;
            SetTextArgs({QXFramework::String_Arg::FromNumber(price)});
            step = L::kOfferAnswered;
            if (MsgWait(L::kOfferPrice, 64, 3)) return true;
            continue;
        }
        case L::kOfferAnswered:
            if (GetWaitValue() != 0) {
                DispChara(0, 1);
                step = L::kLastLine;
                if (MsgWait(L::kOfferRefused, 1, 3)) return true;
                continue;
            }
            // A yes does not prove that the player can pay. With a price of 800, 799 ends the
            // visit without goods or payment, while 800 goes through.
            if (param->money < price) {
                DispChara(1, 1);
                step = L::kLastLine;
                if (MsgWait(L::kOfferNoMoney, 1, 3)) return true;
                continue;
            }
            // The payment comes before the reveal, so it is already gone if the grifter shows
            // himself.
            PayCharacter(price);
            // The hirer search and its draw come with the reveal; without it the sale is honest.
            reveal = MakeCo<CoGrifterReveal>(price, L::kFigures);
            step = L::kPaid;
            return StartCo(reveal);
        case L::kPaid:
            // A revealed grifter ends the scene here, before the step that hands over the goods.
            if (reveal->Revealed()) {
                grifterShown = 1;
                return false;
            }
            SetTextArgs({QXFramework::String_Arg::FromNumber(price),
                         QXFramework::String_Arg(offerName, std::string())});
            step = L::kGoodsNamed;
            if (MsgWait(L::kOfferSold, 1, 1)) return true;
            continue;
        case L::kGoodsNamed: {
            const int player = GameWork::World().currentPlayer;
            step = L::kEnd;
            // The goods scene matches the pocket that CpuTakesOffer checked. `step` is already
            // kEnd, so the goods are given once, whether or not the scene has to wait.
            const bool waits =
                marketMode == L::kOfferMagic
                    ? GameWork::GoodsScenes::GetMagic(*this, player, offerId, 0, 0, L::kGoodsFlags)
                    : GameWork::GoodsScenes::GetItem(*this, player, offerId, 0, 0, L::kGoodsFlags);
            if (waits) return true;
            continue;
        }
        case L::kLastLine:
            DispChara(0, 0);
            return false;
        default:
            return false;
        }
    }
}

} // namespace Event
