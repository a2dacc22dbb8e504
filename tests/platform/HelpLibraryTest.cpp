/*
 * Builds a HelpLibrary from a fixture folder and checks what it derives from it: categories and
 * page titles, the keyword index, and search. Pages are referred to by their number in pages(),
 * which the tests turn into titles so that the expected lists read plainly.
 */
#include "platform/HelpLibrary.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace veltrano;

namespace {
QString fixture()
{
    return QDir(VELTRANO_TEST_DATA).filePath("HelpFolder");
}
// Keeps the order of the given numbers, so comparing the result also checks how pages are sorted.
QStringList titles(const HelpLibrary& library, const std::vector<int>& pages)
{
    QStringList result;
    for (int page : pages)
        result << library.pages()[static_cast<std::size_t>(page)].title;
    return result;
}
} // namespace

TEST(HelpLibrary, ContentsFollowTheFoldersAndTheirNames)
{
    HelpLibrary library(fixture());
    ASSERT_EQ(library.categories().size(), 3u);
    // The category without a title comes first and holds the page outside the named ones.
    EXPECT_EQ(library.categories()[0].title, "");
    EXPECT_EQ(titles(library, library.categories()[0].pages), QStringList({"Welcome"}));
    EXPECT_EQ(library.categories()[1].title, "Basics");
    // The title comes from <title>, else the first heading, else the file's name.
    EXPECT_EQ(titles(library, library.categories()[1].pages), QStringList({"First steps", "Units & scales"}));
    EXPECT_EQ(library.categories()[2].title, "Files");
    EXPECT_EQ(titles(library, library.categories()[2].pages), QStringList({"Model File"}));
    // The path is compared after its ".." is resolved. Numbers run through the categories in
    // order: Welcome 0, First steps 1, Units & scales 2. A file that is no page gives -1.
    EXPECT_EQ(library.pageAt(fixture() + "/010-Basics/../010-Basics/002-Units.htm"), 2);
    EXPECT_EQ(library.pageAt(fixture() + "/020-Files/notes.txt"), -1);
}

TEST(HelpLibrary, IndexHoldsKeywordsAndTitlesInAlphabeticalOrder)
{
    HelpLibrary library(fixture());
    QStringList entries;
    for (const auto& [keyword, pages] : library.index())
        entries << keyword + ":" + titles(library, pages).join("+");
    // The order ignores case: "bodies" and "density" come before "First steps", which a plain
    // comparison would put ahead of them.
    EXPECT_EQ(entries, QStringList({"Anomaly:First steps", "bodies:First steps", "density:First steps",
                           "First steps:First steps", "Model File:Model File", "Units & scales:Units & scales",
                           "Welcome:Welcome"}));
}

TEST(HelpLibrary, SearchFindsPagesHoldingEveryWordMostHitsFirst)
{
    HelpLibrary library(fixture());
    // Words are lower-cased, stripped of punctuation and listed once each, in order of first
    // appearance.
    EXPECT_EQ(HelpLibrary::words("  Gravity, ANOMALY gravity! "), QStringList({"gravity", "anomaly"}));
    // Two hits outrank one.
    EXPECT_EQ(titles(library, library.search("anomaly")), QStringList({"First steps", "Model File"}));
    EXPECT_EQ(titles(library, library.search("anomaly body")), QStringList({"First steps"}));
    // Words match from their start; pages with as many hits keep their order.
    EXPECT_EQ(titles(library, library.search("dens")), QStringList({"First steps", "Units & scales"}));
    EXPECT_TRUE(library.search("nosuchword").empty());
    // A query without any word finds nothing, rather than every page.
    EXPECT_TRUE(library.search(" ,; ").empty());
    // Without full text only titles and keywords count.
    EXPECT_EQ(titles(library, library.search("density", false)), QStringList({"First steps"}));
    EXPECT_TRUE(library.search("metres", false).empty());
}

TEST(HelpLibrary, AMissingFolderHasNoPages)
{
    // A folder that does not exist gives an empty library that can still be searched.
    HelpLibrary library(fixture() + "/nothing-here");
    EXPECT_TRUE(library.pages().empty());
    EXPECT_TRUE(library.categories().empty());
    EXPECT_TRUE(library.search("anything").empty());
}
