#include "battle/aftermath/CoBedMain.h"

#include "battle/aftermath/CoScenarioMain.h"
#include "battle/aftermath/CoScenarioMainEn.h"

#include <memory>

namespace Battle {

bool CoBedMain::ScenarioMain(const BehaviourPtr& behaviour, int winner) {
    if (!behaviour) return false;
    // The title model in Japanese, the movie in every other language.
    std::shared_ptr<QXFramework::Behaviour::Co> scenario;
    if (CurrentLanguage == 0)
        scenario = std::make_shared<CoScenarioMain>(winner);
    else
        scenario = std::make_shared<CoScenarioMainEn>(winner);
    behaviour->GetCoroutines().Start(scenario);
    return true;
}

} // namespace Battle
