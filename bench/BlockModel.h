// The model the data benchmarks read and sort their stations over: a model window of one block
// body, its gravity data window open.
#pragma once

#include "common/Settings.h"
#include "data/DataWindow.h"
#include "modelwindow/ModelTable.h"

#include "model/PolygonThing.h"

#include <memory>
#include <utility>

namespace veltrano::bench {

// A model window of one body, a block 4 km wide from 300 to 1,500 m deep, with its gravity
// data window just opened (11 stations), with the error column when asked.
struct BlockModel {
    // The program's preferences, as the application owns them.
    Settings settings;
    ModelTable* model = nullptr;
    DataWindow* window = nullptr;

    explicit BlockModel(bool errorColumn = false)
    {
        settings.useErrorBars = errorColumn;
        ModelTable::installSettings(&settings);
        installDataWindowMaker();
        model = ModelTable::makeInstance();
        auto b = std::make_shared<body>();
        b->density = 0.3;
        auto p = std::make_shared<PolygonThing>();
        p->label = "Block";
        for (const auto& [x, z] : {std::pair{-2000.0, -300.0}, {2000.0, -300.0}, {2000.0, -1500.0}, {-2000.0, -1500.0}}) {
            p->x_raw.append(x);
            p->y_raw.append(z);
        }
        b->myShape = p;
        model->addBody(b);
        model->OpenDataWindow();
        window = dynamic_cast<DataWindow*>(model->gravityWindow());
    }
    ~BlockModel()
    {
        model->linkGravityWindow(nullptr);
        delete window;
        delete model;
        ModelTable::installSettings(nullptr);
    }
    BlockModel(const BlockModel&) = delete;
    BlockModel& operator=(const BlockModel&) = delete;
};

} // namespace veltrano::bench
