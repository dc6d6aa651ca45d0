/*
 * Runs a casino visit as a script that can pause: operator() switches on m_resume, returns true to
 * wait for a later pass, and returns false when the visit ends. Arrival fetches the player's
 * records and makes the textures, the next two passes build the room, and then come the welcome,
 * the game choice and the game itself. The games write card records in m_card, and the draw hook
 * turns these into registered card objects through updateCards. The hook therefore has to be
 * installed while cards are shown and taken off afterwards.
 */
#include "event/casino/Event_70.h"

#include "event/EventWords.h"
#include "event/base/EventPaths.h"
#include "event/casino/CardObject.h"
#include "event/casino/CardSprite.h"
#include "event/casino/Event_70CoSteps.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/script/Main.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Fighters.h"
#include "graphics_core/resource/TXD.h"
#include "kernel/graphics/DecodedImages.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncWait.h"
#include "random/CRandom.h"

#include <algorithm>
#include <cstdio>

namespace Event {

namespace Event_70Local {

// Values of m_resume. The numbers are not the running order: kRoom and kBuild come right after
// kArrive, and kBuild then leads to kFadedIn.
enum Step : int {
    kArrive = 0,
    kFadedIn,
    kAfterWelcome,
    kChoice,
    kAfterMenu,
    kNoMoneyEnd,
    kEnd,
    kRoom,
    kBuild
};

constexpr int kFadeFrames = 32;
constexpr int kHostFace = 10;
constexpr int kWelcomeLook = 2, kNoMoneyLook = 32;
constexpr float kCornerScale = 1.3666667f;
constexpr int kCornerX = 106, kCornerY = 40;
constexpr int kCornerPriority = 286, kSignPriority = 29, kSignY = -88;
constexpr int kRoomPriority = 31, kMaskPriority = 14;
constexpr int kCardPriority = 1;

// Chooses between two ways of dressing the room: a mask background in high detail, four corner
// sprites otherwise. BuildRoom and BuildScene both ask, since the mask has to be loaded before it
// can be placed.
bool HighDetail() {
    return GameWork::Est::GetInstance().GetIllustEffect() == GameWork::Est::IllustHigh;
}

std::string Path(const char* file, bool hdPrefix, bool languageFolder) {
    return MakeEventDirPath("EVCASINO", file, hdPrefix, languageFolder).c_str();
}

// A plain function, so that it fits the draw hook's pointer. An owner that is null or some other
// behaviour fails the cast and the pass does nothing.
void CardHook(QXFramework::Behaviour::Ptr owner) {
    if (auto* event = dynamic_cast<Event_70*>(owner.get())) event->updateCards();
}

} // namespace Event_70Local

// On the loader thread: the file, expanded, with its picture prepared for the texture (the room's
// sheet is 2 MB of uncompressed pixels, which the game thread then need not copy); empty (reported)
// when it cannot be read.
Event_70::DictionaryFile Event_70::ReadDictionary(const std::string& path) {
    DictionaryFile file;
    file.bytes = QX2D::ReadResource(path);
    file.pictures = QX2D::PrepareTexturePicture(file.bytes);
    return file;
}

// On the game thread: the dictionary and its texture, made from the pixels prepared on the loader
// thread; the file is let go (a texture may still share its bytes).
std::shared_ptr<QX2D::TXD> Event_70::MakeDictionary(DictionaryFile& file, const std::string& path) {
    std::shared_ptr<QX2D::TXD> txd;
    if (file.bytes) {
        // Named so that it lives until the block ends: the prepared pictures have to be in use
        // while CreateFromFile runs.
        const Kernel::Utility::DecodedImages::Use pictures(file.pictures.get());
        txd = QX2D::TXD::CreateFromFile(file.bytes.data, file.bytes.size, true, false, path);
    }
    // Empties the caller's member as well, since file is a reference. A second call with the same
    // file would find no bytes and return null.
    file = {};
    return txd;
}

std::shared_ptr<EventBehaviour> Event_70::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_70>(eventNo);
}

Event_70::Event_70(int eventNo) : EventBehaviour(eventNo) {
    // The files are read and their pictures prepared here, on the event loader thread; the textures
    // are made on the game thread (PrepareDrawing).
    m_txdFile0 = ReadDictionary(Event_70Local::Path("EVCASINO_00.txd", true, false));
    m_txdFile1 = ReadDictionary(Event_70Local::Path("EVCASINO_01.txd", true, false));
    // Only the sprite holders are made on this thread; PrepareDrawing calls Make on them later.
    for (auto& sprite : m_cardSprite)
        sprite = std::make_unique<CardSprite>();
}

Event_70::~Event_70() {
    // An event left while the pad reading was off (a lost connection) gives the pads back.
    if (m_readingOff) GamepadInstance().SetEnabled(true);
    // The objects leave the scene before they are released, and the sprites and dictionaries go
    // last because the card objects were built with a reference to this event.
    UnregisterCards();
    for (auto& object : m_cardObject)
        object.reset();
    for (auto& sprite : m_cardSprite)
        sprite.reset();
    m_txd0.reset();
    m_txd1.reset();
}

int Event_70::ActingFighter() const {
    return GameWork::World().currentPlayer;
}

// Status entry 29 names the controlling player, with -1 for none. If fighter 2 acts and the entry
// holds 0, player 0's input counts. Before arrival has set m_param, the acting fighter is
// returned.
int Event_70::InputPlayer() const {
    const int acting = ActingFighter();
    if (m_param != nullptr && m_param->status[29] != -1) return m_param->status[29];
    return acting;
}

// Sheet 0 or below gives the first dictionary, any higher number the second. Both are null until
// PrepareDrawing has run.
std::shared_ptr<QX2D::TXD> Event_70::Dictionary(int sheet) const {
    return sheet < 1 ? m_txd0 : m_txd1;
}

Event_70::CardSprite* Event_70::Sprite(int slot) const {
    if (slot < 0 || slot >= CasinoRules::kCardSlots) return nullptr;
    return m_cardSprite[std::size_t(slot)].get();
}

void Event_70::PrepareDrawing() {
    // The work must happen once only: MakeDictionary empties the files, so a repeat would replace
    // both dictionaries with null.
    if (m_prepared) return;
    m_prepared = true;
    m_txd0 = MakeDictionary(m_txdFile0, Event_70Local::Path("EVCASINO_00.txd", true, false));
    m_txd1 = MakeDictionary(m_txdFile1, Event_70Local::Path("EVCASINO_01.txd", true, false));
    for (auto& sprite : m_cardSprite)
        if (sprite) sprite->Make();
}

// The order of the list matters: the room is entry 0 and the mask entry 1, matching the numbers
// BuildScene passes to CreateBGObjectAt.
void Event_70::BuildRoom() {
    PathList bgs{MakeEventDirPath("EVCASINO", "EVCASINO_00.mpd", true, false)};
    if (Event_70Local::HighDetail()) bgs.push_back(MakeEventDirPath("EVCASINO", "mask_00.mpd", false, false));
    LoadBGs(bgs);
}

void Event_70::BuildScene() {
    const bool hd = Event_70Local::HighDetail();
    LoadSpriteAnimes({std::kstring("/Event/EVCASINO/EVCASINO_00.spranm"),
                      MakeEventDirPath("EVCASINO", "EVCASINO_01.spranm", false, true)});
    CreateBGObjectAt(kRoomBG, 0, 0, 0, Event_70Local::kRoomPriority);
    if (hd) {
        CreateBGObjectAt(kMaskBG, 1, 0, 0, Event_70Local::kMaskPriority);
    } else {
        // One corner picture serves all four corners, mirrored by negative scales. Corner 0 stands
        // at (-106, -40) unmirrored, corner 1 at (106, -40) flipped in x, and corner 3 at (106,
        // 40) flipped in both directions.
        const float s = Event_70Local::kCornerScale;
        const int xs[4] = {-Event_70Local::kCornerX, Event_70Local::kCornerX, -Event_70Local::kCornerX,
                           Event_70Local::kCornerX};
        const int ys[4] = {-Event_70Local::kCornerY, -Event_70Local::kCornerY, Event_70Local::kCornerY,
                           Event_70Local::kCornerY};
        const float sx[4] = {s, -s, s, -s};
        const float sy[4] = {s, s, -s, -s};
        for (int i = 0; i < 4; ++i)
            if (auto corner = CreateSpriteObjectAt(kFirstCorner + i, SpriteAnimeBase, 0, xs[i], ys[i],
                                                   Event_70Local::kCornerPriority))
                corner->SetScale(sx[i], sy[i]);
    }
    // The sign's entry follows the casino type: 7 for the first casino, 8 for the second.
    CreateSpriteObjectAt(kSign, SpriteAnimeBase, 7 + m_casinoType, 0, Event_70Local::kSignY,
                         Event_70Local::kSignPriority);
}

void Event_70::InstallCardHook() {
    // shared_from_this requires that a shared_ptr already owns the event, so this cannot be called
    // from the constructor.
    SetDrawHooks(nullptr, &Event_70Local::CardHook, shared_from_this());
}

// Clears the hooks whoever set them, which is why kEnd checks m_boardHookBack before calling this.
void Event_70::RemoveCardHook() {
    SetDrawHooks(nullptr, nullptr, nullptr);
}

// Takes the objects out of the scene but keeps the pointers in m_cardObject. An object without a
// Main is skipped.
void Event_70::UnregisterCards() {
    for (auto& object : m_cardObject)
        if (object)
            if (QXFramework::Main* main = object->GetMain()) main->RemoveObject(object);
}

bool Event_70::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace Event_70Local;
    // A state sets m_resume before the call that may wait. If the call returns true, the script
    // leaves and later resumes at that state; if it returns false, the loop enters the state in
    // the same pass.
    for (;;) {
        switch (m_resume) {
        case kArrive: {
            // Any kind other than 0 counts as the second casino.
            m_casinoType = CasinoKind == 0 ? 0 : 1;
            const auto [playerParam, param] = Game::GetFighterParams(ActingFighter());
            m_param = param;
            m_playerParam = playerParam;
            // The casino serves players: a fighter without a player record gets none.
            if (m_param == nullptr || m_playerParam == nullptr) {
                m_resume = kFinished;
                return false;
            }
            PrepareDrawing();
            FadeBlack();
            GamepadInstance().SetEnabled(false);
            GamepadInstance().ClearWords(true);
            // Tells the destructor to switch the pads back on if the visit is dropped before
            // kFadedIn does so.
            m_readingOff = true;
            // Saved before kNoBoardMap overwrites the number; the later states restore the board's
            // map from it.
            m_savedMapNo = Game::LoadedMapId;
            // The room is built over the next two frames, behind the black: the dictionaries, the
            // room's backgrounds and its sprites would not fit in one frame together.
            m_resume = kRoom;
            return true;
        }
        case kRoom:
            BuildRoom();
            m_resume = kBuild;
            return true;
        case kBuild:
            BuildScene();
            FadeIn(kFadeFrames);
            m_resume = kFadedIn;
            return true;
        case kFadedIn:
            GamepadInstance().SetEnabled(true);
            GamepadInstance().ClearWords(true);
            m_readingOff = false;
            Game::LoadedMapId = kNoBoardMap;
            InstallCardHook();
            Game::MessageFaceVoice = {1123, 216, 15};
            m_resume = kAfterWelcome;
            if (MessageFace(kWelcome, 0, kHostFace, kWelcomeLook)) return true;
            continue;
        case kAfterWelcome:
            RemoveCardHook();
            Game::LoadedMapId = m_savedMapNo;
            if (auto sign = GetObject(kSign)) sign->SetVisible(0);
            DispMoney();
            m_resume = kChoice;
            if (net::SyncWait(net::AsOnline(self))) return true;
            continue;
        case kChoice:
            // The remainder is the game number: a draw of 7 gives 1, the shuffle. In the second
            // casino nothing is drawn here.
            if (m_casinoType == 0) m_game = int(CRandom::Rand() % 3);
            m_resume = kAfterMenu;
            if (cselect()) return true;
            continue;
        case kAfterMenu:
            // Nothing was chosen. The card hook is already off and the map number restored, so
            // there is nothing to undo.
            if (m_play == 0) {
                m_resume = kFinished;
                return false;
            }
            // m_bet[0] starts at 100, so a player with 99 G is turned away. The second casino's
            // shuffle is exempt because a life can be staked there instead of money.
            if (m_param->money < m_bet[0] && (m_game != CasinoRules::kGameShuffle || m_casinoType == 0)) {
                Game::LoadedMapId = kNoBoardMap;
                InstallCardHook();
                Game::MessageFaceVoice = {418, 99, 15};
                m_resume = kNoMoneyEnd;
                if (MessageFace(kNoMoney, 0, kHostFace, kNoMoneyLook)) return true;
                continue;
            }
            InstallCardHook();
            m_cancelOk = 0;
            m_resume = kEnd;
            if (m_game == CasinoRules::kGamePair      ? pair()
                : m_game == CasinoRules::kGameShuffle ? shuffle()
                                                      : hiOrLow())
                return true;
            continue;
        case kNoMoneyEnd:
            RemoveCardHook();
            Game::LoadedMapId = m_savedMapNo;
            m_resume = kFinished;
            return false;
        case kEnd:
        default:
            // After a life wager's miss the board's own hook is installed: it stays.
            if (!m_boardHookBack) RemoveCardHook();
            UnregisterCards();
            m_resume = kFinished;
            return false;
        }
    }
}

void Event_70::setCard(CardInfo& card) {
    CasinoRules::setCard(card);
}

// Records are stepped first, then objects are made or dropped to match, and finally the objects
// are registered afresh. Without a Main the active records still advance, but no object is
// created.
void Event_70::updateCards() {
    Game::CpuKeyUpdate();
    QXFramework::Main* main = GetMain();
    for (int slot = 0; slot < CasinoRules::kCardSlots; ++slot) {
        CardInfo& card = m_card[std::size_t(slot)];
        std::shared_ptr<CardObject>& object = m_cardObject[std::size_t(slot)];
        if (card.active != 0) {
            CasinoRules::StepCard(card);
            if (!object && main != nullptr) {
                object = QX::MakeShared<CardObject>(*this, &card, slot);
                main->AddObject(object, this, kAnonymousId, Event_70Local::kCardPriority);
            }
        } else if (object) {
            if (QXFramework::Main* at = object->GetMain()) at->RemoveObject(object);
            object.reset();
        }
    }
    if (main == nullptr) return;
    std::array<bool, CasinoRules::kCardSlots> has{};
    for (int slot = 0; slot < CasinoRules::kCardSlots; ++slot)
        has[std::size_t(slot)] = m_cardObject[std::size_t(slot)] != nullptr;
    // All cards share one priority, so the order of registration decides which lies on top. By
    // slot, objects in slots 0, 1 and 3 give 3, 1, 0, with slot 3 on top.
    const std::vector<int> order = CasinoRules::RegistrationOrder(m_card, has, m_sortByDepth != 0);
    for (int slot : order)
        main->RemoveObject(m_cardObject[std::size_t(slot)]);
    for (int slot : order) {
        main->AddObject(m_cardObject[std::size_t(slot)], this, kAnonymousId, Event_70Local::kCardPriority);
        // Counts objects, not passes: three cards on the table add 3 per pass.
        ++m_registrations;
    }
}

void Event_70::cpuThink(int kind, int count) {
    const auto view = CasinoRules::ActingView(ActingFighter(), m_casinoType, m_stage, m_cardA, m_cardB);
    if (!view) return;
    // The records are references, so a choice can change this event's game, cards and computer
    // memory directly, besides the answer it returns.
    CasinoRules::CpuRecords records{m_game, m_card, m_cpuSeen, m_cpuBetLife};
    const CasinoRules::CpuThought thought =
        CasinoRules::cpuThink(kind, count, *view, records, [] { return CRandom::Rand(); });
    // 0 is a real answer, such as higher or play on, and -1 means none. With -1 the previous
    // answer or list row stays as it was.
    if (thought.answer >= 0) Game::CpuAnswerNo = thought.answer;
    if (thought.listRow >= 0) Game::GameBehaviour::SetCpuChoice(thought.listRow);
}

int Event_70::getPrize(int row, int column) const {
    // Without a player record the equipment stays at 0 for all three. It matters for pairs
    // upgrades, while pairs money uses m_betNo: a multiplier of 3 on row 1 pays 3 x 1000 = 3000.
    CasinoRules::Equipment equipment;
    if (m_playerParam != nullptr) {
        equipment.weapon = m_playerParam->weapon;
        equipment.armor = m_playerParam->armor;
        equipment.shield = m_playerParam->shield;
    }
    return CasinoRules::getPrize(m_game, row, column, m_betNo, equipment);
}

} // namespace Event
