/*
 * Keeps a list of callbacks for each thread, filled through keep and run in the order added;
 * running them leaves the list intact, so scratch that grows again can be emptied again.
 */
#include "model/ThreadScratch.h"

#include <utility>
#include <vector>

namespace veltrano {

namespace {

std::vector<std::function<void()>>& scratchesOfThisThread()
{
    thread_local std::vector<std::function<void()>> letGo;
    return letGo;
}

} // namespace

void threadscratch::keep(std::function<void()> letGo)
{
    scratchesOfThisThread().push_back(std::move(letGo));
}

void letThreadScratchGo()
{
    for (const std::function<void()>& letGo : scratchesOfThisThread())
        letGo();
}

} // namespace veltrano
