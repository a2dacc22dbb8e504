// The model file's text, as File > Save Model writes it.
#pragma once

#include <string>

namespace veltrano {

class ModelTable;

// The whole model of the window as the model file holds it (without the stations a file kept).
std::string modelFileText(const ModelTable& m);

} // namespace veltrano
