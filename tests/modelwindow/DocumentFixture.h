// A model window opened as at start-up (not shown), with helpers to build a model and to
// write and read test files.
#pragma once

#include "modelwindow/ModelWindowBase.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace veltrano::testing {

constexpr double degree = 0.01745329252222222;

// A body for a test model: vertices (x, elevation) in the display unit.
inline BodyRef makeBody(const std::string& label, double density, double susceptibility, double remanence,
    double remDec, double remInc, const std::vector<std::pair<double, double>>& vertices, Color color = {})
{
    auto b = std::make_shared<body>();
    b->density = density;
    b->susceptibility = susceptibility;
    b->remanence = remanence;
    b->remDec = remDec;
    b->remInc = remInc;
    auto p = std::make_shared<PolygonThing>();
    p->label = label;
    for (const auto& [x, y] : vertices)
        p->appendRawPoint(x, y);
    p->myColor = color;
    b->myShape = p;
    return b;
}

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QString testData(const char* name)
{
    return QStringLiteral(VELTRANO_TEST_DATA "/") + QLatin1String(name);
}

class DocumentFixture : public ModelWindowBase {
protected:
    // The model of the file format's worked example: direct mode, a square and a triangle.
    void buildWorkedExample()
    {
        setField(m->document(), &AmbientField::useMagDecInc, true);
        setField(m->document(), &AmbientField::ProfileAzimuth, 30 * degree);
        setField(m->document(), &AmbientField::MagIntensity, 54000);
        setField(m->document(), &AmbientField::MagInclination, 60 * degree);
        setField(m->document(), &AmbientField::MagDeclination, 10 * degree);
        changeEdges(m->document(), [](SectionEdges& e) {
            e.leftEdge = 0;
            e.rightEdge = 100;
            e.bottom = 100;
        });
        // Built, not edited: the saved mark as it was.
        const bool changed = m->document().changed();
        m->document().addBody(makeBody("Block A", 0.1, 0.001, 0, 0, 0, {{20, -10}, {40, -10}, {40, -30}, {20, -30}},
            Color{200, 60, 60}));
        m->document().addBody(
            makeBody("Dike,B", 0.3, 0.02, 0.002, 0.5, 1.2, {{60, -5}, {70, -5}, {65, -60}}, Color{40, 90, 200}));
        m->document().restoreSavedState(changed);
    }

    QString writeFile(const QString& name, const QByteArray& content)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
        return path;
    }
    // Reads `content` as a model file.
    bool open(const QByteArray& content) { return m->OpenModel(writeFile(QStringLiteral("model.txt"), content)); }

    QTemporaryDir dir;
};

} // namespace veltrano::testing
