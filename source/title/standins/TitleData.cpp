/*
 * Makes the records viewer through the common behaviour factory.
 */
#include "title/standins/TitleData.h"

namespace Title {

std::shared_ptr<TitleData> TitleData::Create() {
    return QXFramework::Behaviour::Create<TitleData>();
}

} // namespace Title
