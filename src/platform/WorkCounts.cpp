/*
 * Installs a counter for its own lifetime; outside that, countWork finds null.
 */
#include "platform/WorkCounts.h"

namespace veltrano {

std::atomic<WorkCounting*> WorkCounting::installed_{nullptr};

WorkCounting::WorkCounting()
{
    installed_.store(this);
}

WorkCounting::~WorkCounting()
{
    installed_.store(nullptr);
}

} // namespace veltrano
