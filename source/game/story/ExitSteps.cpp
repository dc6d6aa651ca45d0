/*
 * Stateless helpers that exit scenes call from their steps. Some change the board behaviour or the
 * fighter records directly, while the message helpers push a coroutine and hand back true for the
 * caller to yield on. Lookups that can fail answer with null or -1, which the caller has to check.
 */
#include "game/story/ExitSteps.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "framework/script/Main.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/BoardAreas.h"
#include "game/message/CoMessageFace.h"
#include "game/message/CoMessageWait.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"
#include "game/story/CoWithCpuKeys.h"
#include "game/turn/MainLoop.h"
#include "gamework/item/CoLoadEffectSets.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "random/CRandom.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace Game::ExitSteps {

namespace ExitStepsLocal {

constexpr int kDevilType = 8;
constexpr int kLastType = 7;

} // namespace ExitStepsLocal

void ResetDrawHooks(GameBehaviour& game, QXFramework::Behaviour::DrawHookFunction first) {
    std::shared_ptr<MainLoop> loop;
    // Without a Main or a running turn cycle, the behaviour itself becomes the owner of the hooks.
    if (QXFramework::Main* main = game.GetMain()) loop = FindMainLoop(*main);
    game.SetDrawHooks(std::move(first), nullptr,
                      loop ? QXFramework::Behaviour::Ptr(loop) : game.shared_from_this());
}

int AppendSpriteFile(GameBehaviour& game, const std::string& path) {
    // Taken before the append, so it is the new entry's index. The entry is added even when the
    // set is null, which keeps the returned index valid.
    const int index = int(game.SpriteAnimeCount());
    const QX2D::ResourceBytes bytes = GameWork::readEffectFile(path);
    // This text stands when no bytes were read; otherwise CreateFromFile is handed the string to
    // replace with its own reason.
    std::string error = "the file cannot be read";
    std::shared_ptr<QX2D::SpriteAnime> set;
    if (bytes) set = QX2D::SpriteAnime::CreateFromFile(bytes.data, bytes.size, path, &error);
    if (!set)
        std::fprintf(stderr, "Game (area exit): sprite set %s is not loaded (%s); its sprites are not shown\n",
                     path.c_str(), error.c_str());
    game.AddSpriteAnimes({set});
    return index;
}

void VillageDrop(int player) {
    // Drawn before the early returns, so the generator moves on by one step whatever the outcome
    // and later draws do not depend on whether a village was open.
    const std::uint32_t draw = CRandom::Rand();
    auto [playerParam, param] = GetFighterParams(player);
    if (AreaFirstVillage <= 0 || !param) return;
    // With 5 open villages a draw of 17 gives village 2. The check below guards the array should
    // the count exceed its size.
    const std::size_t v = draw % std::uint32_t(AreaFirstVillage);
    if (v >= std::size(GameWork::World().villages)) return;
    const GameWork::VILLAGE& village = GameWork::World().villages[v];
    // An enemy has no PlayerParam, so only its square and map are set.
    if (playerParam) playerParam->ct = int(village.continent);
    param->cx = village.cx;
    param->cy = village.cy;
    param->map = 0;
}

int SpeakerType(int player) {
    const GameWork::PlayerParam& record = GameWork::GetPlayerParam(player);
    const int type = int(record.p.type);
    // Type 8 with w_type 3 speaks as 3. The clamp then keeps the result within 0-7, so a type of
    // 12 would speak as 7.
    const int speaker = type == ExitStepsLocal::kDevilType ? int(record.w_type) : type;
    return std::clamp(speaker, 0, ExitStepsLocal::kLastType);
}

bool Message(GameBehaviour& game, TextID id, int flags, const std::vector<QXFramework::String_Arg>& args) {
    game.PushFocus();
    game.SetFocus(-100);
    auto co = CoMessageWait::Create(GetText(id), flags, args, 0);
    co->SetSourceId(id);
    return CoWithCpuKeys::Start(game, co);
}

bool Face(GameBehaviour& game, TextID id, int flags, int face, int look, const std::vector<QXFramework::String_Arg>& args) {
    auto co = CoMessageFace::Create(GetText(id), flags, face, look, args);
    co->SetSourceId(id);
    return CoWithCpuKeys::Start(game, co);
}

std::shared_ptr<QXFramework::Object> PieceOf(GameBehaviour& game, int player) {
    QXFramework::Main* main = game.GetMain();
    return main ? main->GetObject(player) : nullptr;
}

int FreeSpark(GameBehaviour& game) {
    // The id is not reserved: until the caller shows an object under it, the next call returns the
    // same one.
    for (int id = kFirstSpark; id < kFirstSpark + kSparkCount; ++id) {
        const auto object = game.GetObject(id);
        if (!object || object->GetVisible() == 0) return id;
    }
    return -1;
}

} // namespace Game::ExitSteps
