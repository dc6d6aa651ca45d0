#include "event/base/EventWork.h"

namespace Event {

EventWork Work;

} // namespace Event
