// Printing the station list of both station windows.
#include "data/StationWindowFixture.h"

#include "platform/RecordingGraphics.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {

template <class Kind>
class StationPrint : public StationWindowFixture<Kind> {
protected:
    void SetUp() override
    {
        StationWindowFixture<Kind>::SetUp();
        this->openWindow();
    }
};
TYPED_TEST_SUITE(StationPrint, StationWindows, StationWindowNames);

// Where a page's table begins: its heading rule, a line across the whole page.
int headingRule(const RecordingGraphics& g, int page)
{
    for (const GraphicsCall& c : g.calls())
        if (c.page == page && c.op == "DrawLine" && c.y == c.y2 && c.x == 0 && c.x2 == g.Width())
            return c.y;
    return -1;
}

} // namespace

// A list of a few stations fits one page; one of many runs onto a second. Whichever the window
// and however long its list, the title, the misfit line and the headings stand above the
// table's frame on every page: nothing frames or rules them.
TYPED_TEST(StationPrint, OnlyTheTableIsFramedOnEveryPage)
{
    for (const char* count : {"5", "61"}) {
        this->typeCount(count);
        RecordingGraphics g(612, 792, 72);
        this->w->PrintData(g, 72);
        ASSERT_EQ(g.pageCount(), count == std::string("5") ? 1 : 2);
        for (int page = 1; page <= g.pageCount(); ++page) {
            const int rule = headingRule(g, page);
            ASSERT_GT(rule, 0) << "page " << page;
            int frames = 0;
            for (const GraphicsCall& c : g.calls()) {
                if (c.page != page)
                    continue;
                if (c.op == "DrawRect") {
                    ++frames;
                    EXPECT_EQ(c.y, rule) << count << " stations, page " << page << ": " << c.describe().toStdString();
                }
                if (c.op == "DrawLine" && c.x == c.x2) {
                    EXPECT_GE(std::min(c.y, c.y2), rule) << count << " stations, page " << page;
                }
            }
            EXPECT_EQ(frames, 1) << count << " stations, page " << page;
        }
    }
}
