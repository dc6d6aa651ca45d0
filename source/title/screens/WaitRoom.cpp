/*
 * Each display step builds its part of the room in a coroutine: it points a mover at a start and
 * an end, opens the window at the start and creates the sprites that travel with it. From then on
 * MovePlate advances the movers and carries windows and sprites along. The Out methods just give
 * the movers new ends, so CloseRoom has to wait until those slides are over. Movers work in plate
 * coordinates, which sprites use directly and WindowPosition turns into window coordinates. The
 * rules and password lines take no part in the slides: they are held as laid-out texts and drawn
 * by a hook on Main, which the room must take off again before it dies.
 */
#include "title/screens/WaitRoom.h"

#include "title/screens/PlateText.h"

#include "foundation/records/Pev.h"
#include "foundation/text/GameText.h"
#include "framework/display/S2DObject.h"
#include "framework/display/UIPadObject.h"
#include "framework/object/Position.h"
#include "framework/text/MessageInput.h"
#include "framework/window/VariousWindow.h"
#include "title/screens/CompositionTable.h"
#include "title/setup/TotalCoroutine.h"
#include "title/shell/TitleText.h"

#include <algorithm>
#include <string>

namespace Title {

namespace WaitRoomLocal {

using Behaviour = QXFramework::Behaviour;
using Room = TitleGo::WaitRoom;

constexpr int kEnglish = 1;
constexpr int kFrameStyle = 17;
constexpr int kOpenAtOnce = 0x8000;
constexpr int kCloseAtOnce = 0x4000;
constexpr int kOnlineMode = 1;

// Texts.
constexpr TextID kLevelPlate = 2815, kFirstLevelName = 4117;
constexpr TextID kComputerName = 2883, kHumanName = 2884, kRecruiting = 2885, kReady = 2886;
// The four texts cover the pairings of week limit and advantage; DispRule picks one and passes the
// week count to it in each case.
constexpr TextID kRulesNoLimitNoAdvantage = 2871, kRulesNoLimit = 2872, kRulesLimitNoAdvantage = 2873,
                 kRulesLimit = 2874;
constexpr TextID kPasswordLine = 2882;

// Text styles of the plate items.
constexpr int kLabelStyle = 14, kTypeStyle = 11, kNameStyle = 12, kStatusStyle = 2;

constexpr int kPlateWidth = 192, kPlateHeight = 96;
constexpr int kLevelWidth = 528, kLevelHeight = 48;
constexpr int kHintWidth = 240, kHintHeight = 144;
// Slide distances are in plate coordinates, and one plate unit is three window units: a seat plate
// starts 320 x 3 = 960 to the right of its place and leaves 480 x 3 = 1440 to the left.
constexpr int kNameY = 8, kStatusY = -14, kSlideInFrom = 320, kSlideOutBy = 480;
constexpr int kPlateGap = 73, kPlateLeft = -112;
constexpr int kLevelX = -48, kTypeX = 96, kPlatesY = -52, kAboveY = -132;
constexpr int kStaggerFrames = 10;
constexpr std::uint32_t kGrey = 0xFF7F7F7Fu;

// A button hint: window, screen position, label, glyph object and glyph, frame object.
struct Hint {
    int window, x, y;
    TextID label;
    int glyphObject, glyph, frameObject;
};
// The row order is the hint number given to CoDispHint: DispHandi passes 0, DispTaste 1 and
// DispStart kStartHint. Moving a row means changing those numbers too.
constexpr std::array<Hint, 3> kHints{{
    {Room::kHandiWindow, 1144, 432, 2892, Room::kHandiGlyph, 8, Room::kHandiFrame},
    {Room::kTasteWindow, 1144, 480, 2894, Room::kTasteGlyph, 7, Room::kTasteFrame},
    {Room::kStartWindow, 1144, 528, 2893, Room::kStartGlyph, 15, Room::kStartFrame},
}};
constexpr int kStartHint = 2;

// Left to right, seats 0 to 3 stand at -112, -39, 34 and 107 in plate coordinates; the remainder
// keeps a larger seat number within the same four columns.
int PlateX(int seat) {
    return kPlateGap * (seat % 4) + kPlateLeft;
}

// An id without an object, or an object that has no Position, is passed over. MovePlate relies on
// this, since a free seat has no pad glyph and a keyboard player no pad number.
void Place(Behaviour& behaviour, int id, int x, int y) {
    if (auto object = behaviour.GetObject(id))
        if (auto* at = dynamic_cast<QXFramework::Position*>(object.get())) at->SetPosition(x, y);
}

void Remove(Behaviour& behaviour, int id) {
    if (behaviour.GetObject(id)) behaviour.RemoveObject(id);
}

// Sprites and pad glyphs take their colour through different setters, so the object's type decides
// which is called. A missing object casts to null both times and nothing happens.
void Tint(Behaviour& behaviour, int id, std::uint32_t colour) {
    const auto object = behaviour.GetObject(id);
    if (auto* sprite = dynamic_cast<QXFramework::S2DObject*>(object.get()))
        sprite->SetColor(colour);
    else if (auto* glyph = dynamic_cast<QXFramework::UIPadObject*>(object.get()))
        glyph->SetColorAlt(colour);
}

// Adds a text item in a text style (its colour number; 14, the label style, draws in draw mode 2)
// with an item value (the plates' names and states take 1); the item stands where its markup puts
// it.
void AddItem(Behaviour& behaviour, int window, TextID id, const std::vector<QXFramework::String_Arg>& args,
             int style, int value = 0) {
    behaviour.WindowAddString(window, GetText(id), args, {style, value}, {0, 0});
    // A plate's name or status (windows 1-8) is narrowed to the plate when it is wider.
    if (window >= 1 && window <= 8) PlateText::FitLastItem(window);
}

} // namespace WaitRoomLocal

// ---- The display coroutines ----

class TitleGo::WaitRoom::CoDispLevel : public Behaviour::Co {
public:
    explicit CoDispLevel(WaitRoom& room) : m_room(room) {}
    bool operator()(Behaviour::Ptr owner) override {
        using namespace WaitRoomLocal;
        Behaviour& b = *owner;
        // Move has to come first: the window and the icon are both created at the mover's start,
        // read back from fromX and fromY.
        PlateSlide& m = m_room.m_movers[kLevelMover];
        m.Move(kLevelX, kAboveY, kLevelX, kPlatesY, kSlideFrames);
        const std::array<int, 2> at = m_room.WindowPosition(kLevelMover, m.fromX, m.fromY);
        QXFramework::Main::ClearWindow(kLevelWindow);
        b.WindowCreate(kLevelWindow, at[0], at[1], kLevelWidth, kLevelHeight, kFrameStyle);
        b.WindowClear(kLevelWindow);
        if (auto various = Behaviour::GetVariousWindow(kLevelWindow)) various->SetColorSet(1);
        // The clamp keeps the text number within the three level names, 4117 to 4119: a level of 5
        // would show text 4119.
        const int level = std::clamp(m_room.m_group->groupInfo.level, 0, 2);
        // The level's name is a text of its own, read with its markup.
        AddItem(b, kLevelWindow, kLevelPlate, {QXFramework::String_Arg(kFirstLevelName + level, "")},
                kLabelStyle);
        b.CreateSpriteObjectAt(kLevelIcon, 1, 6, m.fromX, m.fromY, 24);
        b.WindowEnable(kLevelWindow, kOpenAtOnce);
        m_resume = kFinished;
        return false;
    }

private:
    // A plain reference, as in the other display coroutines: the room must outlive each coroutine
    // it has started.
    WaitRoom& m_room;
};

class TitleGo::WaitRoom::CoDispType : public Behaviour::Co {
public:
    explicit CoDispType(WaitRoom& room) : m_room(room) {}
    bool operator()(Behaviour::Ptr owner) override {
        using namespace WaitRoomLocal;
        Behaviour& b = *owner;
        PlateSlide& m = m_room.m_movers[kTypeMover];
        m.Move(kTypeX, kAboveY, kTypeX, kPlatesY, kSlideFrames);
        // The index comes from the group's data and is clamped to the table before use.
        // WindowPosition clamps it in the same way, so the window's width and its offset belong to
        // the same entry.
        const int index = std::clamp(m_room.m_group->groupInfo.compositionIndex, 0,
                                     CompositionTable::Count(kOnlineMode) - 1);
        const CompositionTable::Frame frame = CompositionTable::FrameOf(CurrentLanguage, kOnlineMode, index);
        const CompositionTable::Composition& entry = CompositionTable::At(kOnlineMode, index);
        const std::array<int, 2> at = m_room.WindowPosition(kTypeMover, m.fromX, m.fromY);
        QXFramework::Main::ClearWindow(kTypeWindow);
        // The frame's width is counted in units of 24, so a width of 10 gives a window 240 wide.
        // It depends on the language as well as on the composition.
        b.WindowCreate(kTypeWindow, at[0], at[1], static_cast<unsigned>(frame.width * 24), 48, kFrameStyle);
        b.WindowClear(kTypeWindow);
        AddItem(b, kTypeWindow, entry.label, {}, kTypeStyle);
        b.CreateSpriteObjectAt(kTypeIcon, entry.iconSprite, entry.iconSequence, m.fromX, m.fromY, 24);
        b.WindowEnable(kTypeWindow, kOpenAtOnce);
        m_resume = kFinished;
        return false;
    }

private:
    WaitRoom& m_room;
};

// The seat plates: the host machine's seats are made once, the joined members' rebuilt in place,
// and the free seats show that the group is recruiting.
class TitleGo::WaitRoom::CoDispPlate : public Behaviour::Co {
public:
    // The seats and the three counts are taken here, when the step is requested, and not when it
    // first runs. A member who joins while the plates are appearing does not change this pass; a
    // new DispPlate is needed to show them.
    CoDispPlate(WaitRoom& room, bool stagger) : m_room(room), m_stagger(stagger) {
        TotalCoroutine& group = *room.m_group;
        group.shownEntries = group.entries;
        m_players = room.Players();
        m_remote = room.FirstRemote();
        m_filled = room.Filled();
    }

    bool operator()(Behaviour::Ptr owner) override {
        Behaviour& b = *owner;
        // With stagger, a seat sets the wait to 9: the next nine calls count it down and the tenth
        // makes the next seat, so seats appear on calls 0, 10, 20 and 30. No wait follows the last
        // seat.
        if (m_wait > 0) {
            --m_wait;
            return true;
        }
        while (m_seat < m_players) {
            Seat(b, m_seat++);
            if (m_stagger && m_seat < m_players) {
                m_wait = WaitRoomLocal::kStaggerFrames - 1;
                return true;
            }
        }
        m_resume = kFinished;
        return false;
    }

private:
    // Builds one seat and chooses its kind by position: below m_remote a seat of the host machine,
    // below m_filled a joined one, otherwise a free one. With m_remote 1, m_filled 3 and four
    // players, seat 0 is the host's, seats 1 and 2 are joined and seat 3 is recruiting.
    void Seat(Behaviour& b, int d) {
        using namespace WaitRoomLocal;
        const PlayerPlate& plate = m_room.m_group->shownEntries[static_cast<std::size_t>(d)];
        PlateSlide& name = m_room.m_movers[static_cast<std::size_t>(d)];
        PlateSlide& status = m_room.m_movers[static_cast<std::size_t>(d + kFirstStatusMover)];
        const int targetX = PlateX(d);
        name = PlateSlide{0, 0, targetX + kSlideInFrom, kNameY, targetX, kNameY};
        status = PlateSlide{0, 0, targetX + kSlideInFrom, kStatusY, targetX, kStatusY};
        const int nameWindow = kFirstNameWindow + d, statusWindow = kFirstStatusWindow + d;
        // Read before Open is called, because Open creates the missing windows and the answer
        // would then no longer tell a first showing from a rebuild.
        const bool nameOpen = Behaviour::IsWindowOpen(nameWindow),
                   statusOpen = Behaviour::IsWindowOpen(statusWindow);
        if (d < m_remote) {
            // A host seat already on screen keeps its windows, text and sprites. Start and end are
            // made equal and the method returns before the slide is started, so repeated displays
            // leave the plate where it is.
            if (nameOpen || statusOpen) {
                name.fromX = name.toX;
                status.fromX = status.toX;
                return;
            }
            Open(b, nameWindow, name, false);
            NameItem(b, nameWindow, plate);
            b.WindowEnable(nameWindow, kOpenAtOnce);
            Open(b, statusWindow, status, false);
            AddItem(b, statusWindow, kReady, {}, kStatusStyle, 1);
            b.WindowEnable(statusWindow, kOpenAtOnce);
            MakeObjects(b, d, plate, name.fromX, name.fromY);
        } else if (d < m_filled) {
            Open(b, nameWindow, name, nameOpen);
            NameItem(b, nameWindow, plate);
            b.WindowEnable(nameWindow, kOpenAtOnce);
            Open(b, statusWindow, status, statusOpen);
            AddItem(b, statusWindow, kReady, {}, kStatusStyle, 1);
            b.WindowEnable(statusWindow, kOpenAtOnce);
            // On a rebuild the sprites are created at the resting place, since the windows are
            // already there; on a first showing they start with the windows and slide in with
            // them.
            MakeObjects(b, d, plate, statusOpen ? name.toX : name.fromX, statusOpen ? name.toY : name.fromY);
        } else {
            Open(b, nameWindow, name, nameOpen);
            AddItem(b, nameWindow, kRecruiting, {}, kNameStyle, 1);
            b.WindowEnable(nameWindow, kOpenAtOnce);
            // The status window of a free seat is opened empty, which also wipes the ready text
            // left by a member who was there before.
            Open(b, statusWindow, status, statusOpen);
            b.WindowEnable(statusWindow, kOpenAtOnce);
            // The seat may have held a player, so the pad glyph and the number or computer mark
            // have to go as well as the icon; only the icon is made anew for a free seat.
            for (const int id : {kFirstIcon + d, kFirstPadGlyph + d, kFirstPadNumber + d})
                Remove(b, id);
            b.CreateSpriteObjectAt(kFirstIcon + d, 17, 10, name.fromX, name.fromY, 28);
        }
        // Open sets the start to the end for a window that was already open, so just the newly
        // made windows slide. Name and status are judged separately.
        for (PlateSlide* m : {&name, &status})
            if (m->fromX != m->toX || m->fromY != m->toY) {
                m->elapsed = 0;
                m->duration = kSlideFrames;
            }
    }

    // A plate window: an open one stays where its mover ends and is cleared, a closed one is made
    // where the mover starts.
    void Open(Behaviour& b, int window, PlateSlide& m, bool open) {
        using namespace WaitRoomLocal;
        if (open) {
            m.fromX = m.toX;
            b.WindowClear(window);
            return;
        }
        // Mover 0 stands for every seat plate here: WindowPosition treats all movers but the
        // level's and the composition's alike.
        const std::array<int, 2> at = m_room.WindowPosition(0, m.fromX, m.fromY);
        QXFramework::Main::ClearWindow(window);
        b.WindowCreate(window, at[0], at[1], kPlateWidth, kPlateHeight, kFrameStyle);
        b.WindowClear(window);
    }

    static void NameItem(Behaviour& b, int window, const PlayerPlate& plate) {
        using namespace WaitRoomLocal;
        if (plate.IsComputer())
            AddItem(b, window, kComputerName,
                    {QXFramework::String_Arg::FromNumber(plate.number - PlayerPlate::kFirstComputer + 1)},
                    kNameStyle, 1);
        else
            AddItem(b, window, kHumanName, {QXFramework::String_Arg(std::string(plate.Name()))}, kNameStyle,
                    1);
    }

    // The seat's icon, and a human's pad glyph and pad number (none for the keyboard), or the
    // computer mark, around (x, y) as the plate motion places them.
    static void MakeObjects(Behaviour& b, int d, const PlayerPlate& plate, int x, int y) {
        using namespace WaitRoomLocal;
        // The same ids serve a human and a computer, so the old sprites are cleared before the
        // seat's new kind is built. The offsets used below must match those in MovePlate, or the
        // sprites would jump on the first frame of a slide.
        for (const int id : {kFirstIcon + d, kFirstPadGlyph + d, kFirstPadNumber + d})
            Remove(b, id);
        if (plate.IsComputer()) {
            b.CreateSpriteObjectAt(kFirstIcon + d, 17, 9, x, y, 28);
            b.CreateSpriteObjectAt(kFirstPadNumber + d, 2, 9, x, y + 22, 23);
            return;
        }
        b.CreateSpriteObjectAt(kFirstIcon + d, 1, 0, x, y, 28);
        b.CreateUIPadObject(kFirstPadGlyph + d, static_cast<std::uint32_t>(std::max(plate.padKind, 0)), x,
                            y + 10, 23, false);
        // Slots 0 to 3 use sequences 5 to 8. Slot 4 and negative slots get no number.
        if (plate.padSlot != 4 && plate.padSlot >= 0)
            b.CreateSpriteObjectAt(kFirstPadNumber + d, 2, 5 + plate.padSlot, x - 16, y + 22, 23);
    }

    WaitRoom& m_room;
    bool m_stagger;
    int m_players = 0, m_remote = 0, m_filled = 0;
    int m_seat = 0;
    int m_wait = 0;
};

// One button hint of the host's room: its window opened, its label typed, its glyph and frame made.
class TitleGo::WaitRoom::CoDispHint : public Behaviour::Co {
public:
    CoDispHint(WaitRoom& room, int hint) : m_room(room), m_hint(hint) {}
    bool operator()(Behaviour::Ptr owner) override {
        using namespace WaitRoomLocal;
        Behaviour& b = *owner;
        // A copy, because the taste label is replaced by the room's own text while the table stays
        // constant.
        Hint h = kHints[static_cast<std::size_t>(m_hint)];
        if (h.window == kTasteWindow) h.label = m_room.m_tasteLabel;
        // The first call creates the window and, if WindowEnable reports that opening takes time,
        // yields; the next call skips this block and fills the window. If it reports false, both
        // parts run in the same call.
        if (m_resume == kStart) {
            QXFramework::Main::ClearWindow(h.window);
            b.WindowCreate(h.window, h.x, h.y, kHintWidth, kHintHeight, kFrameStyle);
            m_resume = kStart + 1;
            if (b.WindowEnable(h.window, 0)) return true;
        }
        b.WindowClear(h.window);
        int style = 0;
        const bool refused = m_hint == kStartHint && m_room.Filled() <= m_room.FirstRemote();
        if (m_hint == kStartHint) {
            // Full is tested before ready. With four players and one seat on the host machine, one
            // filled seat gives the refused style, two or three the ready style and four the full
            // style.
            style = m_room.Filled() >= m_room.Players()      ? kStartFull
                    : m_room.Filled() > m_room.FirstRemote() ? kStartReady
                                                             : kStartRefused;
            m_room.m_startStyle = style;
        }
        // The label font is a shared setting: it must be set before the item is typed and reset
        // afterwards, or later texts would take it over.
        SetLabelFont(h.label, 2);
        AddItem(b, h.window, h.label, {}, style);
        ResetLabelFonts();
        NarrowEnglishLabel(h.window, h.label);
        const std::array<int, 2> at = Behaviour::WindowGetPosition(h.window);
        Remove(b, h.glyphObject);
        Remove(b, h.frameObject);
        if (auto glyph = b.CreateUIPadObject(h.glyphObject, static_cast<std::uint32_t>(h.glyph), at[0] - 41,
                                             at[1] - 116, 8, false))
            glyph->SetScale(0.6f, 0.6f);
        b.CreateSpriteObjectAt(h.frameObject, 16, 3, at[0] + 110, at[1] + 37, 27);
        if (refused) {
            Tint(b, h.glyphObject, kGrey);
            Tint(b, h.frameObject, kGrey);
        }
        m_resume = kFinished;
        return false;
    }

private:
    WaitRoom& m_room;
    int m_hint;
};

// ---- The room ----

TitleGo::WaitRoom::WaitRoom(TotalCoroutine* group, int* status)
    : GoCoroutine(status), m_group(group),
      m_lineHook([this](QXFramework::Main& main) { DrawLines(main); }, 0) {}

// The line hook calls back with a plain this, so it has to leave Main's list before the room's
// memory goes.
TitleGo::WaitRoom::~WaitRoom() {
    RemoveLineHook();
}

int TitleGo::WaitRoom::FirstRemote() const {
    return m_group ? m_group->FirstRemoteSeat() : 0;
}
int TitleGo::WaitRoom::Filled() const {
    return m_group ? m_group->filledCount : 0;
}
// The clamp lets the seat loops index the seat arrays by this count without checks of their own;
// without a group it is 0 and they do nothing.
int TitleGo::WaitRoom::Players() const {
    return m_group ? std::clamp(m_group->players, 0, TotalCoroutine::kSeats) : 0;
}

std::string TitleGo::WaitRoom::Masked(const std::string& password) {
    // One mark per character, whatever bytes the character takes.
    std::size_t characters = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted: a two-byte letter such
    // as C3 A9 adds one mark, from its first byte.
    for (const char c : password)
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++characters;
    return std::string(characters, '*');
}

// Turns a mover's plate coordinates into its window's position, at three window units per plate
// unit. Seat 0's name plate rests at (-112, 8), which gives 3 x -112 + 544 = 208 and 3 x 8 + 294 =
// 318. The composition plate also adds its frame's offset before scaling.
std::array<int, 2> TitleGo::WaitRoom::WindowPosition(int mover, int x, int y) const {
    if (mover == kLevelMover) return {3 * x + 376, 3 * y + 288};
    if (mover == kTypeMover) {
        const int index = m_group ? std::clamp(m_group->groupInfo.compositionIndex, 0,
                                               CompositionTable::Count(WaitRoomLocal::kOnlineMode) - 1)
                                  : 0;
        const int offset =
            CompositionTable::FrameOf(CurrentLanguage, WaitRoomLocal::kOnlineMode, index).offset;
        return {3 * (x + offset) + 160, 3 * y + 300};
    }
    return {3 * x + 544, 3 * y + 294};
}

void TitleGo::WaitRoom::DispLevel(Behaviour& behaviour) {
    behaviour.GetCoroutines().Start(std::make_shared<CoDispLevel>(*this));
}
void TitleGo::WaitRoom::DispType(Behaviour& behaviour) {
    behaviour.GetCoroutines().Start(std::make_shared<CoDispType>(*this));
}
void TitleGo::WaitRoom::DispPlate(Behaviour& behaviour, bool stagger) {
    // The coroutine's constructor runs in this call, so shownEntries changes at once, even when a
    // step pushed later runs first.
    behaviour.GetCoroutines().Start(std::make_shared<CoDispPlate>(*this, stagger));
}
void TitleGo::WaitRoom::DispHandi(Behaviour& behaviour) {
    behaviour.GetCoroutines().Start(std::make_shared<CoDispHint>(*this, 0));
}
void TitleGo::WaitRoom::DispTaste(Behaviour& behaviour) {
    behaviour.GetCoroutines().Start(std::make_shared<CoDispHint>(*this, 1));
}
void TitleGo::WaitRoom::DispStart(Behaviour& behaviour) {
    behaviour.GetCoroutines().Start(std::make_shared<CoDispHint>(*this, WaitRoomLocal::kStartHint));
}

void TitleGo::WaitRoom::EraseHandi(Behaviour& behaviour) {
    WaitRoomLocal::Remove(behaviour, kHandiGlyph);
    WaitRoomLocal::Remove(behaviour, kHandiFrame);
    behaviour.WindowDisable(kHandiWindow, WaitRoomLocal::kCloseAtOnce);
}
void TitleGo::WaitRoom::EraseTaste(Behaviour& behaviour) {
    WaitRoomLocal::Remove(behaviour, kTasteGlyph);
    WaitRoomLocal::Remove(behaviour, kTasteFrame);
    behaviour.WindowDisable(kTasteWindow, WaitRoomLocal::kCloseAtOnce);
}
void TitleGo::WaitRoom::EraseStart(Behaviour& behaviour) {
    WaitRoomLocal::Remove(behaviour, kStartGlyph);
    WaitRoomLocal::Remove(behaviour, kStartFrame);
    behaviour.WindowDisable(kStartWindow, WaitRoomLocal::kCloseAtOnce);
}
void TitleGo::WaitRoom::EraseHints(Behaviour& behaviour) {
    EraseHandi(behaviour);
    EraseTaste(behaviour);
    EraseStart(behaviour);
}

void TitleGo::WaitRoom::DispRule() {
    using namespace WaitRoomLocal;
    const GameWork::Pev& rules = GameWork::PevInstance();
    const bool advantage = rules.m_online != 1;
    // A week count below 1 means no limit, and the line then uses one of the no-limit texts.
    const bool limited = rules.m_PlayWeek >= 1;
    const TextID id = limited ? (advantage ? kRulesLimit : kRulesLimitNoAdvantage)
                              : (advantage ? kRulesNoLimit : kRulesNoLimitNoAdvantage);
    // The font index is shared by all texts, so it is switched just around the making of this line
    // and put back to 0.
    String::SetFontIndex(1);
    m_rulesLine = NewTextArgs(id, {String::CStringBase::Arg::FromNumber(rules.m_PlayWeek)}, 0, 0);
    String::SetFontIndex(0);
    if (m_rulesLine) {
        m_rulesLine->SetColorNumber(1);
        LayOutText(*m_rulesLine);
    }
}

void TitleGo::WaitRoom::ClrRule() {
    m_rulesLine.reset();
}

void TitleGo::WaitRoom::DispPass(Behaviour& behaviour) {
    using namespace WaitRoomLocal;
    if (m_password.empty()) return;
    String::SetSubFontIndex(1);
    m_passwordLine = NewTextArgs(kPasswordLine, {String::CStringBase::Arg(Masked(m_password))}, 0, 0);
    String::SetSubFontIndex(0);
    if (m_passwordLine) {
        m_passwordLine->SetColorNumber(1);
        LayOutText(*m_passwordLine);
    }
    // The lock follows the line's place in DrawLines: 12 plate units between the languages match
    // the 36 window units between 880 and 916.
    behaviour.CreateSpriteObjectAt(kLock, 17, 7, CurrentLanguage == kEnglish ? 40 : 52, -104, 16);
}

void TitleGo::WaitRoom::ClrPass(Behaviour& behaviour) {
    // The password decides whether there is anything to clear, so it must still be set as it was
    // for DispPass; emptied beforehand, the lock and the line would stay.
    if (m_password.empty()) return;
    WaitRoomLocal::Remove(behaviour, kLock);
    m_passwordLine.reset();
}

void TitleGo::WaitRoom::AddLineHook(Behaviour& behaviour) {
    // A second call while hooked does nothing, so the hook is registered once at most. Main is
    // remembered by plain pointer and must still exist when RemoveLineHook runs.
    if (m_hookedMain || !behaviour.GetMain()) return;
    m_hookedMain = behaviour.GetMain();
    m_hookedMain->GetPostDrawHooks().Add(m_lineHook);
}

void TitleGo::WaitRoom::RemoveLineHook() {
    if (!m_hookedMain) return;
    m_hookedMain->GetPostDrawHooks().Remove(m_lineHook);
    m_hookedMain = nullptr;
}

void TitleGo::WaitRoom::DrawLines(QXFramework::Main&) {
    const bool english = CurrentLanguage == WaitRoomLocal::kEnglish;
    if (m_rulesLine) m_rulesLine->Draw(220.0f, english ? 54.0f : 66.0f, 0, 0, -1, -1.0f, {0.0f, 0.0f});
    if (m_passwordLine) m_passwordLine->Draw(english ? 880.0f : 916.0f, 24.0f, 0, 0, -1, -1.0f, {0.0f, 0.0f});
}

void TitleGo::WaitRoom::OutLevel() {
    PlateSlide& m = m_movers[kLevelMover];
    // The slide starts from the resting place, not from the current position, so the plate should
    // have finished sliding in.
    m.Move(m.toX, m.toY, m.toX, WaitRoomLocal::kAboveY, kSlideFrames);
}

void TitleGo::WaitRoom::OutType() {
    PlateSlide& m = m_movers[kTypeMover];
    m.Move(m.toX, m.toY, m.toX, WaitRoomLocal::kAboveY, kSlideFrames);
}

void TitleGo::WaitRoom::OutPlate() {
    for (int i = 0; i < Players(); ++i)
        for (const int mover : {i, i + kFirstStatusMover})
            if (Behaviour::IsWindowOpen(mover + 1)) {
                PlateSlide& m = m_movers[static_cast<std::size_t>(mover)];
                m.Move(m.toX, m.toY, m.toX - WaitRoomLocal::kSlideOutBy, m.toY, kSlideFrames);
            }
}

// Takes down the plates at once, without a slide. The hints, the password lock and the two text
// lines are left alone; EraseHints, ClrPass and ClrRule deal with those.
void TitleGo::WaitRoom::CloseRoom(Behaviour& behaviour) {
    WaitRoomLocal::Remove(behaviour, kLevelIcon);
    WaitRoomLocal::Remove(behaviour, kTypeIcon);
    for (int i = 0; i < Players(); ++i) {
        behaviour.WindowDisable(kFirstNameWindow + i, WaitRoomLocal::kCloseAtOnce);
        behaviour.WindowDisable(kFirstStatusWindow + i, WaitRoomLocal::kCloseAtOnce);
        for (const int id : {kFirstIcon + i, kFirstPadGlyph + i, kFirstPadNumber + i})
            WaitRoomLocal::Remove(behaviour, id);
    }
    behaviour.WindowDisable(kLevelWindow, WaitRoomLocal::kCloseAtOnce);
    behaviour.WindowDisable(kTypeWindow, WaitRoomLocal::kCloseAtOnce);
}

void TitleGo::WaitRoom::MovePlate(Behaviour& behaviour) {
    for (int i = 0; i < kMovers; ++i) {
        PlateSlide& m = m_movers[static_cast<std::size_t>(i)];
        // A mover at rest is skipped, so its window and sprites are not placed again each frame.
        if (!m.IsMoving()) continue;
        const std::array<int, 2> at = m.Step();
        const int x = at[0], y = at[1];
        int window = i + 1;
        if (i < kFirstStatusMover) {
            WaitRoomLocal::Place(behaviour, kFirstIcon + i, x, y);
            const PlayerPlate& plate =
                m_group ? m_group->shownEntries[static_cast<std::size_t>(i)] : PlayerPlate{};
            // A computer's mark is centred under the icon, while a human's pad number sits 16 to
            // the left beside the glyph. The kind is read from shownEntries, the set the sprites
            // were built from.
            if (plate.IsComputer()) {
                WaitRoomLocal::Place(behaviour, kFirstPadNumber + i, x, y + 22);
            } else {
                WaitRoomLocal::Place(behaviour, kFirstPadGlyph + i, x, y + 10);
                WaitRoomLocal::Place(behaviour, kFirstPadNumber + i, x - 16, y + 22);
            }
        } else if (i == kLevelMover) {
            WaitRoomLocal::Place(behaviour, kLevelIcon, x, y);
            window = kLevelWindow;
        } else if (i == kTypeMover) {
            WaitRoomLocal::Place(behaviour, kTypeIcon, x, y);
            window = kTypeWindow;
        }
        const std::array<int, 2> screen = WindowPosition(i, x, y);
        // A slide may be set for a window that is closed; the mover still advances, but no
        // position is sent.
        if (Behaviour::IsWindowOpen(window)) behaviour.WindowSetPos(window, screen[0], screen[1]);
    }
}

void TitleGo::WaitRoom::InstallHooks(Behaviour& behaviour, Behaviour::DrawHookFunction start,
                                     bool movePlates) {
    Behaviour::DrawHookFunction end;
    if (movePlates) {
        // The hook holds a weak reference, so it neither keeps the room alive nor touches one that
        // is gone. It is copied from m_self now: m_self must be set before this call, or the
        // plates would never move.
        std::weak_ptr<WaitRoom> self = m_self;
        end = [self](Behaviour::Ptr b) {
            if (auto room = self.lock()) room->MovePlate(*b);
        };
    }
    behaviour.SetDrawHooks(std::move(start), std::move(end), nullptr);
}

} // namespace Title
