// The base of every shop scene: a board behaviour with its own coroutine stack that joins the board
// mode's Main for one visit. It keeps the shopkeeper's talking state, the answer of the last
// shopkeeper message and the text arguments of the next one, and it puts back, when it goes, the
// button exchange, the fast-forward buttons and the pad glyphs as they were when the shop opened.
#pragma once

#include "foundation/text/GameText.h"
#include "game/script/GameBehaviour.h"
#include "kernel/memory/kstring.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Shop {

class ShopBehaviour : public Game::GameBehaviour {
public:
    class CoShop;
    class CoMsgWait;

    using ArgList = std::vector<QXFramework::String_Arg, QX::Allocator<QXFramework::String_Arg>>;

    ~ShopBehaviour() override;

    // Starts the visit of shop on the dispatch behaviour's stack; the caller yields until its stack
    // has run down to it again.
    static std::shared_ptr<CoShop> StartCoShop(const QXFramework::Behaviour::Ptr& dispatch,
                                               const std::shared_ptr<ShopBehaviour>& shop);
    // The path of a shop file: "/Shop/<folder>/", the language folder when localized (not in
    // Japanese), "H_" when hd and the high-detail illustrations are on, then the name.
    static std::kstring ShopPath(std::string_view folder, std::string_view name, bool hd, bool localized);
    // A wanted poster's file in "/Field/Wanted/", with its "H_" variant.
    static std::kstring WantedPath(std::string_view name);
    // The wanted poster of character type (types from kPosterTypes on share the last poster):
    // "WANTED<type>_00" with the extension, in "/Field/Wanted/".
    static constexpr unsigned int kPosterTypes = 7;
    static std::kstring PosterPath(unsigned int type, std::string_view extension);

    // Places the shop picture (BG object 2): 4/3 scale with the classic illustrations, then
    // moved by (+53, -90).
    void PlaceNpc();
    // A shopkeeper message: saves the window focus and starts CoMsgWait on the shop's stack.
    // Flags: 0x01 clear an open window first, 0x20 a key wait after the text, 0x40 a yes/no question
    // (0x20 wins); with neither the wait ends one frame after the voice.
    void MsgWait(TextID text, int flags);
    int GetAnswer() const { return answer; }

    // 1 idle, 3 while a shopkeeper message runs.
    int npcTalkState = 1;
    // 1 while the text is written and the voice plays.
    int npcTalking = 0;
    // 0 first choice, 1 second choice, -1 no choice.
    int answer = -1;
    ArgList msgArgs;
    bool savedExchangeAB = false;
    // The hand a computer customer plays in a duel and the frames before it counts; -1 none.
    int cpuHand = -1;
    int cpuHandDelay = -1;

protected:
    ShopBehaviour();

private:
    bool m_savedGlyphSwap = false;
};

} // namespace Shop
