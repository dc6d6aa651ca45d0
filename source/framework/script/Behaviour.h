#pragma once

#include "framework/script/Coroutine.h"
#include "framework/object/ObjectBase.h"
#include "kernel/memory/QXAllocator.h"

#include "kernel/memory/kstring.h"
#include "framework/text/CStringBase.h"
#include <array>
#include <string_view>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace QX2D {
class BG;
class SpriteAnime;
} // namespace QX2D
namespace QX3D {
class ModelData;
}

namespace GameWork {
class Param;
}
namespace String {
class CStringBase;
}

namespace QXFramework {

using String_Arg = String::CStringBase::Arg;
class Object;
class CoScrollBG;
class SelectWindow;
class VariousWindow;
class S2DObject;
class BGObject;
class MarkObject;
class UIPadObject;

// The base of every scene script. Its body is a coroutine that Main resumes once per pass; every
// operation that lasts several frames pushes a coroutine on the behaviour's stack and the body yields
// until it has finished.
class Behaviour : public ObjectBase,
                  public Utility::Coroutine<std::shared_ptr<Behaviour>>,
                  public std::enable_shared_from_this<Behaviour> {
public:
    using Ptr = std::shared_ptr<Behaviour>;
    using Co = Utility::Coroutine<Ptr>;
    using CoManager = Co::Manager;
    using BGList = std::vector<std::shared_ptr<QX2D::BG>, QX::Allocator<std::shared_ptr<QX2D::BG>>>;
    using SpriteAnimeList =
        std::vector<std::shared_ptr<QX2D::SpriteAnime>, QX::Allocator<std::shared_ptr<QX2D::SpriteAnime>>>;
    using ModelList =
        std::vector<std::shared_ptr<QX3D::ModelData>, QX::Allocator<std::shared_ptr<QX3D::ModelData>>>;
    using IdList = std::vector<int, QX::Allocator<int>>;
    using PathList = std::vector<std::kstring, QX::Allocator<std::kstring>>;
    using DrawHookFunction = std::function<void(Ptr)>;

    // Lets scene classes keep their constructors protected while they are made by allocate_shared.
    template <class U> class CreateHelper : public U {
    public:
        template <class... Args> explicit CreateHelper(Args&&... args) : U(std::forward<Args>(args)...) {}
    };
    template <class U, class... Args> static std::shared_ptr<U> Create(Args&&... args) {
        return std::allocate_shared<CreateHelper<U>>(QX::Allocator<CreateHelper<U>>(),
                                                     std::forward<Args>(args)...);
    }

    // Id bands of the objects a behaviour registers in Main.
    static constexpr int kSpriteBand = 500;
    static constexpr int kBGBand = 1000;
    static constexpr int kAnonymousId = -1;
    static constexpr int kBaseModelCount = 14;

    ~Behaviour() override;

    // (Re)starts the script: the body becomes the only coroutine of the stack, at its start.
    void Start();
    CoManager& GetCoroutines() { return m_coroutines; }
    const CoManager& GetCoroutines() const { return m_coroutines; }

    // Object id list.
    int RemoveObjectEntry(int mainId);
    void RemoveBGObjects();
    void RemoveAllObjects();
    // Unregisters the objects of the listed ids 500-999 and erases those ids, found or not.
    void RemoveSpriteBandObjects();
    const IdList& GetObjectIds() const { return m_objectIds; }
    // Erases the ids under which Main no longer finds an object of this behaviour.
    void PruneObjectIds();

    // Registers a made object under a Main id: an old object of that id goes, the id is listed.
    void RegisterObject(const std::shared_ptr<Object>& object, int mainId, int priority);
    std::shared_ptr<Object> GetObject(int id) const;
    std::shared_ptr<Object> GetBGObject(int id) const;
    void RemoveObject(int id) { RemoveObjectEntry(id + kSpriteBand); }
    void RemoveBGObject(int id) { RemoveObjectEntry(id + kBGBand); }
    void MoveObject(int id, int dx, int dy, int dScaleX, int dScaleY, int dAngle);
    void MoveBGObject(int id, int dx, int dy, int dScaleX, int dScaleY);

    // Display objects of the sprite band, made from the behaviour's resource lists (an index outside
    // the list makes nothing). Flags: priority in the low four bits, 0x10 loop, 0x400 hold the last
    // frame, 0x100 parts keep their own blend kinds, 0x20 follow the board map.
    // Backgrounds of the BG band: flags 0x10 repeats the map in both directions.
    std::shared_ptr<BGObject> CreateBGObject(int id, int index, uint32_t flags);
    std::shared_ptr<BGObject> CreateBGObjectAt(int id, int index, int x, int y, uint32_t flags);
    std::shared_ptr<S2DObject> CreateSpriteObject(int id, int index, int sequence, uint32_t flags);
    std::shared_ptr<S2DObject> CreateSpriteObjectAt(int id, int index, int sequence, int x, int y, uint32_t flags);
    std::shared_ptr<MarkObject> CreateMarkObject(int id, int glyph, int x, int y, int priority);
    std::shared_ptr<UIPadObject> CreateUIPadObject(int id, uint32_t button, int x, int y, int priority, bool raw);

    // One-pass shapes in script coordinates. attr < 0 draws nothing; with bit 30 the blend kind is
    // (attr >> 28) & 3, else the default.
    struct GLINE {
        int32_t attr;
        int32_t x0, y0, x1, y1;
        int32_t red0, green0, blue0;
        int32_t red1, green1, blue1;
    };
    struct G4 {
        int32_t attr;
        int32_t x0, y0, x1, y1, x2, y2, x3, y3;
        int32_t red0, green0, blue0, red1, green1, blue1, red2, green2, blue2, red3, green3, blue3;
    };
    static_assert(sizeof(GLINE) == 44 && sizeof(G4) == 84);
    void DrawLine(const GLINE& line, int priority);
    void DrawOffsetLine(const GLINE& line, float dx, float dy, int priority);
    // Mode 1 draws each line 3 pixels thick widened to the right, mode 2 widened downward.
    void DrawLines(const GLINE* lines, int priority, int count, int mode);
    void DrawG4(const G4& shape, int priority);

    // 3D model objects in Main's 3D list, by their own id.
    std::shared_ptr<Object> CreateModelObject(int id, int index, int filter,
                                              const std::array<float, 4>& position,
                                              const std::array<float, 4>& rotation);
    std::shared_ptr<Object> CreateModelObjectFree(int index, int filter, const std::array<float, 4>& position,
                                                  const std::array<float, 4>& rotation);
    // The lowest id 0-31 that no 3D object uses, or -1.
    int FindFreeModelId() const;

    // Model list.
    void AddModels(const ModelList& list);
    void SetModelData(std::size_t index, std::shared_ptr<QX3D::ModelData> model);
    void SetExtraModels(const ModelList& list);
    const ModelList& GetModels() const { return m_models; }

    // Resource paths and lists.
    static std::kstring ResourcePath(std::string_view folder, std::string_view name, bool hd, bool localized);
    void LoadBGs(const PathList& paths);
    void AddBGs(const BGList& bgs);
    void EraseBGs(std::size_t index, std::size_t count);
    const BGList& GetBGs() const { return m_bgs; }
    void LoadSpriteAnimes(const PathList& paths);
    void AddSpriteAnimes(const SpriteAnimeList& animes);
    void SetSpriteAnime(std::size_t index, std::shared_ptr<QX2D::SpriteAnime> anime);
    void EraseSpriteAnime(std::size_t index);
    void EraseSpriteAnimes(std::size_t index, std::size_t count);
    void ClearSpriteAnimes();
    std::size_t SpriteAnimeCount() const { return m_spriteAnimes.size(); }
    const SpriteAnimeList& GetSpriteAnimes() const { return m_spriteAnimes; }

    // Key waits.
    void KeyWait(uint32_t mask, int player, uint32_t holdMask);
    std::shared_ptr<Co> KeyWaitEx(uint32_t mask, int player);
    static uint32_t KeyWaitButtons;

    // Fades.
    void FadeBlack();
    void FadeIn(int frames);
    bool FadeOut(int frames);

    // Flash.
    struct FlashParam {
        int from[3];
        int to[3];
        int priority;
        int frames;
    };
    bool Flash(int r, int g, int b, int priority, int frames, int backFrames);
    void FlashSet(const FlashParam& param);

    // Draw hooks 0 and 1 of the draw pass.
    void SetDrawHooks(DrawHookFunction first, DrawHookFunction second, Ptr owner);
    static DrawHookFunction GetDrawHook1();
    struct DrawHookSlot {
        DrawHookFunction function;
        Ptr owner;
    };
    static DrawHookSlot DrawHook0;
    static DrawHookSlot DrawHook1;

    // Board-map scrolling.
    void ScrollBG(int x, int y, int speed);
    std::shared_ptr<CoScrollBG> ScrollBGHandle(int x, int y, int speed);

    int GetFocus() const { return m_focus; }

    // Windows of the window registry (BehaviourWindows.cpp).
    void WindowCreate(int slot, int x, int y, unsigned width, unsigned height, int style);
    void WindowCreateSelect(int slot, int x, int y, unsigned width, unsigned height, bool cancelAllowed);
    void WindowMoneyCreate(int slot, std::string_view format, int x, int y, unsigned width, unsigned height);
    void WindowMoneyCreateId(int slot, int32_t textId, int x, int y, unsigned width, unsigned height);
    void WindowRelease(int slot);
    static bool IsWindowOpen(int slot);
    static bool IsWindowClosed(int slot);
    static bool IsMoneyWindowOpen(int slot);
    static bool IsMoneyWindowClosed(int slot);
    bool WindowEnable(int slot, int mode);
    bool WindowEnable(int slot, int mode, int visibleRows);
    bool WindowDisable(int slot, int mode);
    bool WindowMoneyEnable(int slot, int mode);
    bool WindowMoneyDisable(int slot, int mode);
    static std::array<int, 2> WindowGetPosition(int slot);
    void WindowSetPos(int slot, int x, int y);
    bool WindowSetPosition(int slot, int dx, int dy, int speedX, int speedY);
    void WindowSetStyle(int slot, int style);
    void WindowSetTheme(int slot, int theme);
    void WindowSetColor(int slot, uint8_t b1, uint8_t b2, uint8_t b3);
    bool WindowSetFade2(int slot, int level, int level2);
    static std::shared_ptr<SelectWindow> GetSelectWindow(int slot);
    static std::shared_ptr<VariousWindow> GetVariousWindow(int slot);

    // Texts and messages (BehaviourMessages.cpp).
    bool WindowTextOut(int slot, std::string_view text, const std::vector<String_Arg>& args, unsigned delay, int colour,
                       int align, float cellWidth, float lineHeight);
    bool WindowTextOutString(int slot, std::string_view text, unsigned delay, int colour, float cellWidth,
                             float lineHeight);
    bool WindowTextOutTimed(int slot, std::string_view text, const std::vector<String_Arg>& args, int colour);
    bool WindowTextOutLayout(int slot, std::string_view text, const std::vector<String_Arg>& args, unsigned delay,
                             int colour, float cellWidth, float lineHeight);
    bool WindowTextOutStringId(int slot, int32_t textId, unsigned delay, int colour, float cellWidth, float lineHeight);
    bool WindowTextOutIdLayout(int slot, int32_t textId, const std::vector<String_Arg>& args, unsigned delay, int colour,
                               float cellWidth, float lineHeight);
    bool WindowTextOutIdLayoutFlag(int slot, int32_t textId, const std::vector<String_Arg>& args, unsigned delay,
                                   int colour, int align, float cellWidth, float lineHeight);
    bool WindowAddStringId(int slot, int32_t textId, const std::vector<String_Arg>& args, std::array<int, 2> layout,
                           std::array<int, 2> position);
    bool WindowTextOutStringTimedId(int slot, int32_t textId, int colour);
    bool WindowTextOutTimedId(int slot, int32_t textId, const std::vector<String_Arg>& args, int colour);
    bool WindowAddString(int slot, std::string_view text, const std::vector<String_Arg>& args,
                         std::array<int, 2> layout, std::array<int, 2> position);
    void Message(std::string_view text);
    void MessageId(int32_t textId);
    void MessageWindowOpen(std::array<int, 2> position, std::array<int, 2> size);
    bool MessageWindowClose(bool keyWait);
    void MessageKeyWait();
    // The same, returning the pushed wait so that the caller can watch it.
    std::shared_ptr<Co> MessageKeyWaitHandle();
    static int TextWidthCells(int32_t textId);
    // Frames per character of the message-speed option.
    static unsigned GetMessageSpeed();

    // Items, callbacks and focus (BehaviourWindows.cpp).
    void WindowClear(int slot);
    void WindowAddNumber(int slot, int x, int y, int number, unsigned length);
    void WindowAddMark(int slot, int x, int y, int mark, const GameWork::Param* fighter);
    static int MarkNoForFighter(const GameWork::Param& fighter, int mark);
    void WindowAddHpMeter(int slot, int x, int y, const GameWork::Param& fighter, int style);
    // A handle to an object item of a panel; valid while the item is in the window.
    struct WinObj {
        int slot = 0;
        const void* item = nullptr;
        static void SetPosition(const std::shared_ptr<WinObj>& handle, int x, int y);
        static void SetPaletteRow(const std::shared_ptr<WinObj>& handle, int row);
        static void Show(const std::shared_ptr<WinObj>& handle);
    };
    std::shared_ptr<WinObj> WindowAddObject(int slot, int x, int y, unsigned width, unsigned height, int sheetX,
                                            int sheetY, int paletteRow);
    std::shared_ptr<WinObj> WindowAddObjectItem(int slot, int x, int y, unsigned width, unsigned height, int mark);
    std::shared_ptr<WinObj> WindowAddObjectItemEx(int slot, int x, int y, unsigned width, unsigned height, int, int,
                                                  int blinkHalfPeriod, int piece);
    void WindowSetFunc(int slot, std::function<void(Ptr)> callback, int mode);
    void WindowResetFunc(int slot);
    void FocusOn();
    void FocusOff();
    void MoneyFocusOn();
    void MoneyFocusOff();
    void SetFocus(int slot);
    void PushFocus();
    void PopFocus();

protected:
    Behaviour();
    // A scene whose BG object 0 is its own picture rather than the board map (the world map).
    void SetMovesOwnBG0(bool value) { m_movesOwnBG0 = value; }

private:
    void FadeWait(bool hide);
    void RegisterFlash(int priority, bool allow3D);

    CoManager m_coroutines;
    BGList m_bgs;
    SpriteAnimeList m_spriteAnimes;
    IdList m_objectIds;
    ModelList m_models;
    int m_focus = -1;
    std::deque<int, QX::Allocator<int>> m_focusStack;
    bool m_movesOwnBG0 = false;
};

} // namespace QXFramework
