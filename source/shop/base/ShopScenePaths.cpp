/*
 * Walks the table rows of all seven shops and turns their scene files into paths, then adds the
 * poster files once if at least one shop uses posters.
 */
#include "shop/base/ShopScenePaths.h"

#include "shop/base/ShopBehaviour.h"
#include "shop/base/ShopTable.h"

namespace Shop {

std::vector<std::string> ShopScenePaths() {
    std::vector<std::string> paths;
    const auto add = [&paths](std::string_view folder, const ShopFile& file) {
        // Unused entries have an empty name, such as the extra file of a shop without one, and
        // give no path.
        if (!file.name.empty())
            paths.emplace_back(ShopBehaviour::ShopPath(folder, file.name, file.hd, file.localized).c_str());
    };
    bool posters = false;
    for (ShopKind kind : {ShopKind::Arms, ShopKind::Item, ShopKind::Magic, ShopKind::Inn, ShopKind::Church,
                          ShopKind::Bank, ShopKind::Castle}) {
        const ShopTable& table = GetShopTable(kind);
        add(table.folder, table.picture);
        add(table.folder, table.frame);
        for (int i = 0; i < table.keeperSetCount; ++i)
            add(table.folder, table.keeperSets[std::size_t(i)]);
        add(table.extraFolder, table.extra);
        // Only remembered here, because the poster files are shared and would otherwise be listed
        // once for each shop.
        posters = posters || table.poster;
    }
    // The upper bound is included: kPosterTypes + 1 types, each with two files.
    for (unsigned int type = 0; posters && type <= ShopBehaviour::kPosterTypes; ++type)
        for (const char* extension : {".mpd", ".spranm"})
            paths.emplace_back(ShopBehaviour::PosterPath(type, extension).c_str());
    return paths;
}

} // namespace Shop
