/*
 * Sets up and restores the settings around a shop's life, builds the paths of its files, and
 * starts its visit and its messages. The constructor saves the button exchange and pad glyphs and
 * the destructor writes them back, so a shop has to be destroyed before the board sees its old
 * settings again. Messages run as coroutines on the shop's own stack.
 */
#include "shop/base/ShopBehaviour.h"

#include <cstdio>

#include "foundation/records/Est.h"
#include "framework/display/BGObject.h"
#include "game/mode/GameFlags.h"
#include "graphics_core/2d/UIPad.h"
#include "kernel/file/Settings.h"
#include "shop/base/ShopBehaviourCoMsgWait.h"
#include "shop/base/ShopBehaviourCoShop.h"

#include <string>

namespace Shop {

namespace ShopBehaviourLocal {

constexpr int kPictureBG = 2;
constexpr float kClassicScale = 4.0f / 3.0f;
constexpr int kPictureDx = 53;
constexpr int kPictureDy = -90;
constexpr int kNoFocus = -100;

} // namespace ShopBehaviourLocal

ShopBehaviour::ShopBehaviour()
    : savedExchangeAB(Kernel::Settings::ExchangeAB != 0), m_savedGlyphSwap(QX2D::UIPad::GetGlyphSwap()) {
    // The shop's own maps take BG indices 2 upward.
    AddBGs(BGList(2));
}

ShopBehaviour::~ShopBehaviour() {
    // A duel that ended early (a lost connection) leaves these changed; the shop's end puts them back.
    Kernel::Settings::ExchangeAB = savedExchangeAB ? 1 : 0;
    // The glyphs return to the saved value, while the skip button mode is set to true whatever it
    // was before.
    QX2D::UIPad::SetGlyphSwap(m_savedGlyphSwap);
    Game::SetSkipButtonMode(true);
}

// Without a dispatch the coroutine is still made and returned, but nothing starts it.
std::shared_ptr<ShopBehaviour::CoShop>
ShopBehaviour::StartCoShop(const QXFramework::Behaviour::Ptr& dispatch,
                           const std::shared_ptr<ShopBehaviour>& shop) {
    auto co = MakeCo<CoShop>(shop);
    if (dispatch) dispatch->GetCoroutines().Start(co);
    return co;
}

std::kstring ShopBehaviour::ShopPath(std::string_view folder, std::string_view name, bool hd,
                                     bool localized) {
    std::string dir = "/Shop/";
    dir.append(folder);
    dir += '/';
    return ResourcePath(dir, name, hd, localized);
}

std::kstring ShopBehaviour::WantedPath(std::string_view name) {
    return ResourcePath("/Field/Wanted/", name, true, false);
}

// Type 3 with ".mpd" gives WANTED03_00.mpd, and type 9 is held to 7 and gives WANTED07_00.mpd. The
// extension is printed with its length because a string_view need not end in a null character.
std::kstring ShopBehaviour::PosterPath(unsigned int type, std::string_view extension) {
    char name[32];
    std::snprintf(name, sizeof name, "WANTED%02u_00%.*s", type < kPosterTypes ? type : kPosterTypes,
                  static_cast<int>(extension.size()), extension.data());
    return WantedPath(name);
}

void ShopBehaviour::PlaceNpc() {
    // The cast gives null for a missing object as well as for one of another class, and both leave
    // the picture alone.
    auto* picture = dynamic_cast<QXFramework::BGObject*>(GetBGObject(ShopBehaviourLocal::kPictureBG).get());
    if (!picture) return;
    if (GameWork::EstInstance().m_illustEffect == GameWork::Est::IllustClassic)
        picture->SetScale(ShopBehaviourLocal::kClassicScale, ShopBehaviourLocal::kClassicScale);
    picture->Move(ShopBehaviourLocal::kPictureDx, ShopBehaviourLocal::kPictureDy);
}

// The focus is saved before it is moved to -100, and CoMsgWait pops it in its last step. One push
// therefore belongs to one message, which must run to its end for the focus to come back.
void ShopBehaviour::MsgWait(TextID text, int flags) {
    PushFocus();
    SetFocus(ShopBehaviourLocal::kNoFocus);
    StartCo(MakeCo<CoMsgWait>(*this, text, flags));
}

} // namespace Shop
