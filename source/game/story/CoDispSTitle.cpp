/*
 * Shows one picture as a card over the darkened board, with the file read on a loader thread while
 * the board darkens. The steps run in the order darken, wait for the loader, fade in, wait for a
 * key, fade out, brighten, clean up. `m_index` remembers which background entry belongs to the
 * card from the first step to the last, and `m_alpha` drives both fades. The card object is
 * removed before its background entry is erased.
 */
#include "game/story/CoDispSTitle.h"

#include "foundation/records/WorldRecord.h"
#include "framework/object/Object2DBase.h"
#include "framework/script/Main.h"
#include "game/map/BoardMap.h"
#include "game/mode/CpuKeys.h"
#include "game/script/GameBehaviour.h"
#include "graphics/board/FieldMap.h"
#include "kernel/thread/Thread.h"

#include <cstdio>

namespace Game {

namespace CoDispSTitleLocal {

enum Step : int { kBegin = 0, kDarkened, kLoading, kFadeIn, kKeyWait, kFadeOut, kBrightened };

constexpr const char* kTitleFolder = "/Field/S_Title/";
constexpr int kCardMainId = 1000 + CoDispSTitle::kCardId;
constexpr int kAlphaStep = 8;
constexpr int kDecide = 0x10;
constexpr std::uint32_t kCloseButtons = 0x30;
constexpr int kCpuDelay = 60;

void SetCardAlpha(QXFramework::Behaviour& self, std::uint32_t colour) {
    // The cast gives null when the card object is absent or of another type, and the colour change
    // is then skipped while the fade goes on counting.
    if (auto* card = dynamic_cast<QXFramework::Object2DBase*>(self.GetBGObject(CoDispSTitle::kCardId).get()))
        card->SetColor(colour);
}

// Puts alpha in the top byte over white, so 8 gives 0x08FFFFFF. The value must stay within 0 to
// 255: 256 would be shifted out and come back as fully transparent.
std::uint32_t Colour(int alpha) {
    return std::uint32_t(alpha) << 24 | 0xFFFFFFu;
}

} // namespace CoDispSTitleLocal

CoDispSTitle::~CoDispSTitle() = default;

// The file number is one less than the story number: story 3 gives "S_TIT02_00.mpd". Even the
// longest int fits the 32 characters.
std::string CoDispSTitle::TitlePath() {
    char name[32];
    std::snprintf(name, sizeof name, "S_TIT%02d_00.mpd", GameWork::World().turn.story - 1);
    return std::string(QXFramework::Behaviour::ResourcePath(CoDispSTitleLocal::kTitleFolder, name, false, true).c_str());
}

// Runs on the loader thread. The path was worked out before the thread started, so the game's
// records are not read from here.
void CoDispSTitle::LoadTitle(SceneFileLoader::File& file) {
    file.bytes = QX2D::ReadResource(file.path);
}

bool CoDispSTitle::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case CoDispSTitleLocal::kBegin:
            // The current list length is the index the appended picture will get. It stays right
            // as long as no entry below it is removed while the card is up.
            m_index = int(game->GetBGs().size());
            m_file = SceneFileLoader::Start("Read F_S_TIT", TitlePath(), m_loader, &LoadTitle);
            // Used when FieldDarken returns false: the step that turns the clouds off is then
            // passed over.
            m_resume = CoDispSTitleLocal::kLoading;
            if (game->FieldDarken(1)) {
                m_resume = CoDispSTitleLocal::kDarkened;
                return true;
            }
            continue;
        case CoDispSTitleLocal::kDarkened:
            if (QX2D::FieldMap* map = LoadedFieldMap(game->GetMain())) map->DisableCloud();
            m_resume = CoDispSTitleLocal::kLoading;
            continue;
        case CoDispSTitleLocal::kLoading:
            // The picture's bytes are left alone until the loader is done, one check per frame.
            if (m_loader && m_loader->Pending()) return true;
            m_loader.reset();
            // A missing picture leaves an empty entry: the card shows nothing but still waits,
            // fades and ends, and the list keeps its length.
            game->AddBGs({SceneFileLoader::TakeBG(*m_file)});
            m_file.reset();
            game->CreateBGObjectAt(kCardId, m_index, 0, 0, 0);
            m_alpha = 0;
            m_resume = CoDispSTitleLocal::kFadeIn;
            continue;
        case CoDispSTitleLocal::kFadeIn:
            // Shows 0, 8, and so on up to 248 in 32 passes; 256 ends the loop before it can reach
            // Colour, and full opacity is set separately below.
            if (m_alpha < 255) {
                CoDispSTitleLocal::SetCardAlpha(*game, CoDispSTitleLocal::Colour(m_alpha));
                m_alpha += CoDispSTitleLocal::kAlphaStep;
                return true;
            }
            CoDispSTitleLocal::SetCardAlpha(*game, 0xFFFFFFFFu);
            // Queued before the wait begins. The decide bit 0x10 is part of the 0x30 the wait
            // accepts, so a computer's press closes the card too.
            CpuKeyPush(CoDispSTitleLocal::kDecide, CoDispSTitleLocal::kCpuDelay);
            game->KeyWait(CoDispSTitleLocal::kCloseButtons, ActingPlayerOf(GameWork::World().currentPlayer), 0);
            m_resume = CoDispSTitleLocal::kKeyWait;
            return true;
        case CoDispSTitleLocal::kKeyWait:
            m_alpha = 255;
            m_resume = CoDispSTitleLocal::kFadeOut;
            continue;
        case CoDispSTitleLocal::kFadeOut:
            // Runs 255, 247 and so on down to 7. The next value, -1, fails the test, so the last
            // colour is set by hand to alpha 0.
            if (m_alpha > 0) {
                CoDispSTitleLocal::SetCardAlpha(*game, CoDispSTitleLocal::Colour(m_alpha));
                m_alpha -= CoDispSTitleLocal::kAlphaStep;
                return true;
            }
            CoDispSTitleLocal::SetCardAlpha(*game, 0x00FFFFFFu);
            game->RemoveObjectEntry(CoDispSTitleLocal::kCardMainId);
            m_resume = CoDispSTitleLocal::kBrightened;
            if (game->FieldBrighten(1)) return true;
            continue;
        case CoDispSTitleLocal::kBrightened:
            // Takes out the one entry added at the start, giving the list back its former length
            // for code that goes by index.
            game->EraseBGs(std::size_t(m_index), 1);
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game
