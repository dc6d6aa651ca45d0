/*
 * Loads the guide pages, the badges and two sprite sets in two stages: a loader reads the bytes,
 * then Make turns them into textures and sprites. StartLoader fills in the paths and starts the
 * thread, and Make does nothing until that thread has ended. Release joins the thread, drops
 * everything and lets StartLoader begin again. What they share is the single State behind S().
 */
#include "game/options/SettingResources.h"

#include "foundation/text/GameText.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics_core/resource/ResourceFile.h"
#include "kernel/file/CFile.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/thread/CThread.h"
#include "kernel/thread/Thread.h"

#include <atomic>
#include <cstdio>

namespace Game {

namespace SettingResourcesLocal {

// The pages come first and the two badges follow, at kPages and kPages + 1.
constexpr int kTextures = SettingResources::kPages + 2;
constexpr const char* kFolder = "/Field/Guidebook/";
// Indexed by language; language 0 has its pages in the folder itself.
constexpr std::array<const char*, 5> kLanguageFolders = {"", "en/", "zh_Hans/", "zh_Hant/", "ko/"};
constexpr std::array<const char*, 2> kBadges = {"/Field/Guidebook/page_badge.tex",
                                                "/Field/Guidebook/page_badge2.tex"};
constexpr std::array<const char*, 2> kSprites = {"/Title/NEW_TITLE_00.spranm", "/Title/NEW_TITLE_01.spranm"};

// What the loader thread reads; the game thread reads it only after the thread has ended.
struct Files {
    std::array<std::string, kTextures> texturePaths;
    std::array<std::pair<std::shared_ptr<void>, std::uint32_t>, kTextures> textures{};
    std::array<QX2D::ResourceBytes, 2> sprites{};
};

struct State {
    std::shared_ptr<Files> files;
    std::shared_ptr<Utility::Thread> thread;
    // Atomic because Stop sets it while the loader thread may be reading it.
    std::atomic<bool> stop{false};
    bool started = false;
    bool made = false;
    std::array<Kernel::TextureHandle*, kTextures> textures{};
    std::array<std::shared_ptr<QX2D::SpriteAnime>, 2> sprites;
};

State& S() {
    static State state;
    return state;
}

std::pair<std::shared_ptr<void>, std::uint32_t> ReadFile(const std::string& path) {
    if (!Kernel::g_File || !Kernel::g_File->Exists(path)) {
        std::fprintf(stderr, "CoSetting::LoadResource: \"%s\" cannot be read; its page stays empty\n",
                     path.c_str());
        // The empty pair makes Make skip this texture, so one missing file does not hold up the
        // others.
        return {};
    }
    return Kernel::LoadFile(path);
}

// The body of "CoSetting::LoadResource": the pages (stopping after a page when asked), the badges
// and the two sprite sets.
int LoadResource(const std::shared_ptr<Files>& files) {
    for (int i = 0; i < SettingResources::kPages; ++i) {
        files->textures[std::size_t(i)] = ReadFile(files->texturePaths[std::size_t(i)]);
        // The request to stop is looked at after each page. Once the pages are through, the badges
        // and sprites are read to the end.
        if (S().stop.load()) return 0;
    }
    for (int i = SettingResources::kPages; i < kTextures; ++i)
        files->textures[std::size_t(i)] = ReadFile(files->texturePaths[std::size_t(i)]);
    for (std::size_t i = 0; i < kSprites.size(); ++i)
        files->sprites[i] = QX2D::ReadResource(kSprites[i]);
    return 0;
}

} // namespace SettingResourcesLocal

std::string SettingResources::PagePath(int page, int language) {
    // A language outside the table falls back to 0.
    const int lang =
        language >= 0 && language < int(SettingResourcesLocal::kLanguageFolders.size()) ? language : 0;
    // The first page has no number and the others count from 2: page 1 in language 1 is
    // "/Field/Guidebook/en/img2.tex".
    std::string name = page == 0 ? "img.tex" : "img" + std::to_string(page + 1) + ".tex";
    return std::string(SettingResourcesLocal::kFolder) +
           SettingResourcesLocal::kLanguageFolders[std::size_t(lang)] + name;
}

void SettingResources::StartLoader() {
    SettingResourcesLocal::State& s = SettingResourcesLocal::S();
    // Further calls do nothing until Release clears the flag.
    if (s.started) return;
    s.started = true;
    s.stop = false;
    s.files = std::make_shared<SettingResourcesLocal::Files>();
    // The paths are made before the thread starts, so a language change during the load cannot mix
    // the pages.
    for (int i = 0; i < kPages; ++i)
        s.files->texturePaths[std::size_t(i)] = PagePath(i, ::CurrentLanguage);
    for (std::size_t i = 0; i < SettingResourcesLocal::kBadges.size(); ++i)
        s.files->texturePaths[std::size_t(kPages) + i] = SettingResourcesLocal::kBadges[i];
    // The lambda holds its own share of the files, so they live as long as the reading does.
    auto read = [files = s.files] { return SettingResourcesLocal::LoadResource(files); };
    // Without thread support the files are read here at once. s.thread stays null, so Loading is
    // false and Make can go on.
    if (!Kernel::g_Thread) {
        read();
        return;
    }
    s.thread = Utility::Thread::Create(std::move(read));
    s.thread->Start("CoSetting::LoadResource", Kernel::CThread::GetCurrentThreadPriority() + 1);
}

bool SettingResources::Loading() {
    const SettingResourcesLocal::State& s = SettingResourcesLocal::S();
    return s.thread && s.thread->Pending();
}

bool SettingResources::Started() {
    return SettingResourcesLocal::S().started;
}

void SettingResources::Make() {
    SettingResourcesLocal::State& s = SettingResourcesLocal::S();
    // Can be called repeatedly: it returns early before a load, during it and once the work is
    // done.
    if (s.made || !s.files || Loading()) return;
    s.thread.reset();
    s.made = true;
    for (int i = 0; i < SettingResourcesLocal::kTextures; ++i) {
        const auto& [bytes, size] = s.files->textures[std::size_t(i)];
        if (!bytes) continue;
        std::string error;
        s.textures[std::size_t(i)] = Kernel::Graphics::CreateTextureFromImage(bytes.get(), size, &error);
        // A texture that could not be made stays null, and Texture hands out that null.
        if (!s.textures[std::size_t(i)] && Kernel::Graphics::GetObject())
            std::fprintf(stderr, "CoSetting::LoadResource: \"%s\": %s; its page stays empty\n",
                         s.files->texturePaths[std::size_t(i)].c_str(), error.c_str());
    }
    for (std::size_t i = 0; i < SettingResourcesLocal::kSprites.size(); ++i) {
        const QX2D::ResourceBytes& bytes = s.files->sprites[i];
        // Stands as the reason when there are no bytes; otherwise CreateFromFile gets it to fill
        // in.
        std::string error = "the file cannot be read";
        if (bytes)
            s.sprites[i] = QX2D::SpriteAnime::CreateFromFile(bytes.data, bytes.size,
                                                             SettingResourcesLocal::kSprites[i], &error);
        if (!s.sprites[i])
            std::fprintf(stderr, "CoSetting::LoadResource: %s is not loaded (%s)\n",
                         SettingResourcesLocal::kSprites[i], error.c_str());
    }
    // The file bytes are no longer needed once the textures and sprites are made.
    s.files.reset();
}

void SettingResources::Stop() {
    SettingResourcesLocal::State& s = SettingResourcesLocal::S();
    // Set before the join, so the loader can end after the page it is reading instead of going
    // through all of them.
    s.stop = true;
    if (s.thread) s.thread->Join();
}

void SettingResources::Release() {
    // The thread has to end first, since it writes into the files that are dropped below.
    Stop();
    SettingResourcesLocal::State& s = SettingResourcesLocal::S();
    for (Kernel::TextureHandle*& texture : s.textures) {
        if (texture && Kernel::Graphics::GetObject()) Kernel::Graphics::ReleaseTextureLater(texture);
        texture = nullptr;
    }
    s.sprites = {};
    s.files.reset();
    s.thread.reset();
    s.started = false;
    s.made = false;
    // Taken back so that the next load is not stopped after its first page.
    s.stop = false;
}

Kernel::TextureHandle* SettingResources::Texture(int index) {
    // An index out of range gives null, the same as a texture that was not loaded.
    if (index < 0 || index >= SettingResourcesLocal::kTextures) return nullptr;
    return SettingResourcesLocal::S().textures[std::size_t(index)];
}

const std::array<std::shared_ptr<QX2D::SpriteAnime>, 2>& SettingResources::Sprites() {
    return SettingResourcesLocal::S().sprites;
}

} // namespace Game
