// A model window opened as at start-up, with recording neighbours and scripted dialogs.
#pragma once

#include "ProgramFixture.h"

#include "modelwindow/DocumentChanges.h"
#include "modelwindow/FakeNeighbours.h"
#include "modelwindow/ModelTable.h"

#include "common/Menus.h"
#include "common/Settings.h"
#include "platform/EditableList.h"
#include "platform/MenuItem.h"
#include "platform/Quit.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WindowList.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace veltrano::testing {

class ModelSettingsFixture : public ProgramFixture {
protected:
    void TearDown() override
    {
        closeAll();
        ProgramFixture::TearDown();
    }

    // Deletes every listed window; the fakes' links are dropped first.
    void closeAll()
    {
        if (m) {
            m->linkSectionWindow(nullptr);
            m->linkGravityWindow(nullptr);
            m->linkMagneticWindow(nullptr);
        }
        while (WindowList::instance().count() > 0)
            delete WindowList::instance().window(0);
        m = nullptr;
    }

    // Writes the preferences file where the program reads it.
    static void writePrefs(const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(Utilities::prefsFilePath()).absolutePath());
        QFile f(Utilities::prefsFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }

    // The model window as the program opens it: made, its Open event run, shown.
    ModelTable& open()
    {
        m = ModelTable::makeInstance();
        callLog().clear();
        return *m;
    }
    // Opened, shown and made the active window, so that focus changes commit fields.
    ModelTable& openActive()
    {
        open();
        activate();
        return *m;
    }
    void activate()
    {
        QApplication::setActiveWindow(m);
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(m);
    }

    // A body whose polygon has these vertices (x, elevation) in the display unit,
    // as the list row that shows it: a model built, not edited (its saved mark as it was).
    BodyRef addBody(std::initializer_list<std::pair<double, double>> vertices, double density = 0,
        double susceptibility = 0, double remanence = 0)
    {
        auto b = std::make_shared<body>();
        b->density = density;
        b->susceptibility = susceptibility;
        b->remanence = remanence;
        b->myShape = std::make_shared<PolygonThing>();
        b->myShape->rescale_raw(m->document().units().distanceUnit);
        for (const auto& [x, y] : vertices)
            b->myShape->appendRawPoint(x, y);
        const bool changed = m->document().changed();
        m->document().addBody(b);
        m->document().restoreSavedState(changed);
        const int id = m->document().bodies().ubound();
        const QStringList row = {QString::number(id), QStringLiteral("B") + QString::number(id),
            m->formattedString(density), m->formattedString(susceptibility), m->formattedString(remanence)};
        for (int column = 0; column < row.size(); ++column)
            m->ListBox1()->setCell(id - 1, column, row[column]);
        return b;
    }

    static bool checked(const char* item) { return Menu::instance().item(item)->checked(); }

    FakeNeighbours fakes;
    QPointer<ModelTable> m;
};

} // namespace veltrano::testing

