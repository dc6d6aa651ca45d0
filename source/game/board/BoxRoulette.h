// The course every roulette box (item, magic, red and money) takes on the box window: the ten boxes
// filled one by one from the box kind's weight row for the story stage, the opening, the computer
// player's aim, the selection, the content's sound, the closing, then the content applied and the
// window's active flag cleared. A box kind says how a content is drawn, named and shown, which
// sound it makes and what it does.
//
// A selection that ended without a choice (a lost connection on the way to the title) applies
// nothing: the window is cleared and the box ends.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/board/BoxWindow.h"

#include <string>

namespace Game {

class BoxRoulette : public QXFramework::Behaviour::Co {
public:
    BoxRoulette(BoxWindow* window, int kind) : window(window), m_kind(kind) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The story row the box reads (the story stage kept within 0-10).
    static int StoryRow(int kind);
    // The name of goods in the current language ("" for none).
    static std::string GoodsName(int category, int id);

protected:
    // One content drawn for a box of this kind.
    virtual int DrawContent(int row) = 0;
    virtual std::string ContentName(int content) = 0;
    virtual int ContentIcon(int content) = 0;
    virtual int ContentSound(int content) = 0;
    // Applies the content, one step a call; true while the caller must yield. m_applyStep starts 0.
    virtual bool Apply(QXFramework::Behaviour& self, int content) = 0;

    // The player who receives the box (the current player), -1 when that is not a player.
    int m_player = -1;
    int m_applyStep = 0;
    int m_applyCount = 0;

public:
    // The window the box shows.
    BoxWindow* window;

private:
    int m_kind;
    int m_content = 0;
};

} // namespace Game
