// File > Open of files longer than the head it is classified by.
#include "app/AppFixture.h"

#include "common/FileClassifier.h"
#include "common/Menus.h"
#include "modelwindow/ModelReadSupport.h"
#include "modelwindow/ModelTable.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {

const QByteArray oneGravityStation = "NumberMeasurements,1\nGravity,10,0,1.5\n";
const QByteArray oneMagneticStation = "Magnetic,10,0,1,2,3\n";

// Lines of another kind, more than the head holds.
QByteArray pastTheHead(const QByteArray& line)
{
    QByteArray text;
    while (text.size() <= Utilities::fileTypeHead)
        text += line;
    return text;
}

class OpenLongFiles : public AppFixture {
protected:
    void openChosen(const QString& path)
    {
        dialogs.openAnswers.push_back(path);
        Menu::instance().item("FileOpenModel")->action()->trigger();
    }
};

} // namespace

// The head of a long file tells what it holds at once; what follows is found as the file is
// read, within the operation: the stations after a long model by the model's read, those after
// other lines by a look through the file. Every kind the file holds is read, as from a short one.
TEST_F(OpenLongFiles, TheStationsPastTheHeadAreRead)
{
    const QByteArray longModel = manyBodies(12000);
    ASSERT_GT(longModel.size(), Utilities::fileTypeHead);
    const QString noData = "No model, gravity or magnetic data were found in this file: \"" + files.filePath("f.txt") + '"';
    const QStringList both = {"gravity.start", "gravity.OpenData f.txt", "magnetic.start", "magnetic.OpenData f.txt"};
    struct Case {
        const char* what;
        QByteArray content;
        int32_t bodies;
        QStringList calls;
        QStringList messages;
    };
    const Case cases[] = {
        {"a long model", longModel, 12000, {}, {}},
        {"a long model, then gravity and magnetic stations", longModel + oneGravityStation + oneMagneticStation, 12000, both,
            {}},
        {"long gravity stations, then magnetic ones", pastTheHead("Gravity,1,0,2.5\n") + oneMagneticStation, 0, both, {}},
        {"magnetic stations past other lines", pastTheHead("Remark,another program's line\n") + oneMagneticStation, 0,
            {"magnetic.start", "magnetic.OpenData f.txt"}, {}},
        {"nothing in a long file", pastTheHead("Remark,another program's line\n"), 0, {}, {noData}},
    };
    for (const Case& c : cases) {
        start();
        callLog().clear();
        dialogs.calls.clear();
        openChosen(writeFile("f.txt", c.content));
        ModelTable& model = ModelTable::instance();
        EXPECT_EQ(model.document().bodies().ubound(), c.bodies) << c.what;
        EXPECT_EQ(model.titleText(), c.bodies > 0 ? "f.txt" : "Model Table") << c.what;
        EXPECT_EQ(callLog(), c.calls) << c.what;
        EXPECT_EQ(dialogs.messages(), c.messages) << c.what;
        deleteAllWindows();
        _Shutdown();
    }
}
