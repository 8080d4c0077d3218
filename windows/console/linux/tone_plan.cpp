/*
 * Plans a tone by advancing the caller's burst, whose updated end becomes the next tone's start.
 */
#include "windows/console/linux/tone_plan.h"

#include "windows/console/tick.h"

namespace backend {

PlannedTone planTone(Burst& burst, std::int64_t nowNs, int frequency, std::int64_t units) {
    // A burst ending exactly now is over, so units restart at zero.
    if (burst.endNs <= nowNs) burst = Burst{nowNs, 0, nowNs};
    const std::int64_t startNs = burst.endNs;
    burst.units += units;
    burst.endNs = burst.startNs + console::tick::unitsToNanoseconds(burst.units);
    return {frequency, startNs, burst.endNs};
}

}  // namespace backend
