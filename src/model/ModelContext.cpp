/*
 * Keeps one unowned, program-wide pointer to the context in force, with a built-in fallback while
 * it is null.
 */
#include "model/ModelContext.h"

namespace veltrano {

namespace {
PlainModelContext& builtInContext()
{
    static PlainModelContext context;
    return context;
}
ModelContext* installed = nullptr;
} // namespace

ModelContext& modelContext()
{
    return installed ? *installed : builtInContext();
}

ModelContext* setModelContext(ModelContext* context)
{
    // Never null, so the caller can pass it back later to restore this context.
    ModelContext* previous = installed ? installed : &builtInContext();
    installed = context;
    return previous;
}

} // namespace veltrano
