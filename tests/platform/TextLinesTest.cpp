// Reading a text file line by line or a batch of lines at a time: every kind of line end, lines
// and line ends that straddle the blocks the file is read in, a byte-order mark, UTF-16 text,
// and a reader that stops early.
#include "platform/TextLines.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace veltrano;

namespace {

// The lines of the text at LF, CR LF and CR, as a plain loop finds them; the last one only
// when it is not empty.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            current += c;
        }
    }
    if (!current.empty())
        lines.push_back(current);
    return lines;
}

class TextLinesTest : public ::testing::Test {
protected:
    QString write(const std::string& bytes)
    {
        const QString path = dir.filePath(QStringLiteral("text%1.txt").arg(++files));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }
    static std::vector<std::string> read(const QString& path, std::size_t stopAfter = 0)
    {
        std::vector<std::string> lines;
        EXPECT_TRUE(forEachTextLine(path, [&](std::string_view line) {
            lines.emplace_back(line);
            return stopAfter == 0 || lines.size() < stopAfter;
        }));
        return lines;
    }

    QTemporaryDir dir;
    int files = 0;
};

} // namespace

TEST_F(TextLinesTest, EveryLineEndEndsALine)
{
    for (const std::string text : {"", "a", "a\n", "a\nb", "a\r\nb\r\n", "a\rb\r", "a\n\nb", "\r\n\r\n", "a\r\r\nb",
             "a\n\rb", "\n", "\r", "x,1,2\r\ny,3\rz\n\n"})
        EXPECT_EQ(read(write(text)), linesOf(text)) << text;
}

// Lines of every length up to beyond a block (64 KB), ended in turn by LF, CR LF and CR, so that
// line ends, and the two bytes of a CR LF, fall on every side of the blocks' edges.
TEST_F(TextLinesTest, LinesAcrossTheBlocksComeWhole)
{
    std::string text;
    const char* ends[] = {"\n", "\r\n", "\r"};
    int k = 0;
    for (std::size_t length = 0; text.size() < 300000; length = (length * 7 + 13) % 1500, ++k) {
        text.append(length, static_cast<char>('a' + k % 26));
        text += ends[k % 3];
    }
    text += std::string(70000, 'z') + "\r\n" + std::string(65535, 'y') + "\r";
    for (std::size_t cut : {65535u, 65536u, 65537u}) {
        // A CR LF whose LF begins a block.
        std::string straddling = std::string(cut - 1, 'q') + "\r\n" + "next";
        EXPECT_EQ(read(write(straddling)), linesOf(straddling)) << cut;
    }
    EXPECT_EQ(read(write(text)), linesOf(text));
}

// Read a batch at a time in blocks of a few bytes, the lines come as one by one, each once.
TEST_F(TextLinesTest, BatchesHoldTheSameLines)
{
    for (const std::string text : {"a\r\nbb\rccc\n\ndddd\r\n", "x\r", "\r\n\r\n\n\r", "one long line without an end",
             "Magnetic,1,2,3\r\nMagnetic,4,5,6\r\nMagnetic,7,8,9"}) {
        const QString path = write(text);
        for (qint64 block : {4, 5, 7, 64}) {
            std::vector<std::string> lines;
            EXPECT_TRUE(forEachTextLineBatch(
                path,
                [&](const std::vector<std::string_view>& batch) {
                    EXPECT_FALSE(batch.empty());
                    lines.insert(lines.end(), batch.begin(), batch.end());
                    return true;
                },
                block));
            EXPECT_EQ(lines, linesOf(text)) << text << " in blocks of " << block;
        }
    }
}

TEST_F(TextLinesTest, AReaderStopsWhereItSays)
{
    const std::string text = "one\r\ntwo\rthree\nfour\n";
    EXPECT_EQ(read(write(text), 2), (std::vector<std::string>{"one", "two"}));
}

TEST_F(TextLinesTest, AByteOrderMarkIsNoPartOfTheFirstLine)
{
    EXPECT_EQ(read(write("\xEF\xBB\xBF" "first\nsecond")), (std::vector<std::string>{"first", "second"}));
    // UTF-16 text comes as UTF-8.
    const QString text = QStringLiteral("x\u00b1,1\r\ny,2\n");
    std::string utf16 = "\xFF\xFE";
    for (const QChar c : text) {
        utf16 += static_cast<char>(c.unicode() & 0xFF);
        utf16 += static_cast<char>(c.unicode() >> 8);
    }
    EXPECT_EQ(read(write(utf16)), (std::vector<std::string>{"x\xC2\xB1,1", "y,2"}));
}

// The head of a file: the lines that end within its first bytes, a line the head cuts left out,
// and whether they were the whole file; what the head does not reach is not read.
TEST_F(TextLinesTest, AHeadHoldsTheLinesThatEndWithinIt)
{
    struct Case {
        const char* what;
        std::string text;
        qint64 most;
        std::vector<std::string> lines;
        bool whole;
    };
    const std::string big = std::string(70000, 'a') + "\n" + std::string(70000, 'b') + "\nlast";
    const Case cases[] = {
        {"the whole file within the head", "a\nb\r\nc", 100, {"a", "b", "c"}, true},
        {"a head of the file's size", "a\nb\r\nc", 6, {"a", "b", "c"}, true},
        {"the last line cut", "a\nb\r\nc", 5, {"a", "b"}, false},
        {"a head ending at a line end", "a\nb\nc\n", 4, {"a", "b"}, false},
        {"a head ending between CR and LF", "a\r\nb\n", 2, {"a"}, false},
        {"a first line longer than the head", "abcdef\ng\n", 3, {}, false},
        {"a byte-order mark counts in the head", "\xEF\xBB\xBF" "a\nb\n", 5, {"a"}, false},
        {"over blocks", big, 70002, {std::string(70000, 'a')}, false},
        {"over blocks, to the end", big, static_cast<qint64>(big.size()),
            {std::string(70000, 'a'), std::string(70000, 'b'), "last"}, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        bool whole = !c.whole;
        EXPECT_TRUE(forEachHeadLine(
            write(c.text), c.most,
            [&lines](std::string_view line) {
                lines.emplace_back(line);
                return true;
            },
            &whole))
            << c.what;
        EXPECT_EQ(lines, c.lines) << c.what;
        EXPECT_EQ(whole, c.whole) << c.what;
    }
    bool whole = true;
    EXPECT_FALSE(forEachHeadLine(dir.filePath("missing.txt"), 10, [](std::string_view) { return true; }, &whole));
    EXPECT_FALSE(whole);
}
