// Graphics on a real printer: PDF output without a dialog.
#include "QtMessages.h"

#include "platform/PainterGraphics.h"

#include <QFile>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace veltrano {
namespace {

void setUpPdf(QPrinter* printer, const QString& file, int dpi)
{
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setResolution(dpi);
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                       QPageLayout::Millimeter));
}

// Page objects of a PDF: "/Type /Page" but not the "/Type /Pages" tree.
int pdfPageCount(const QByteArray& pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

TEST(PrinterGraphics, PrintsAPdfFileWithOnePagePerNextPage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("model.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(&printer, file, 300);
    {
        PainterGraphics g(&printer);
        ASSERT_TRUE(g.isActive());
        EXPECT_EQ(g.Resolution(), 300);
        // A4 less 2 × 10 mm at 300 dpi: 190 mm × 277 mm (Qt rounds A4 to whole points).
        EXPECT_NEAR(g.Width(), 190 / 25.4 * 300, 4);
        EXPECT_NEAR(g.Height(), 277 / 25.4 * 300, 4);
        g.setTextFont(QStringLiteral("DejaVu Serif"));
        for (int page = 1; page <= 3; ++page) {
            if (page > 1) {
                EXPECT_TRUE(g.NextPage());
            }
            g.setBold(true);
            g.setTextSize(pointsToPixels(14, g.Resolution()));
            g.DrawString(QStringLiteral("Page %1").arg(page), 100, g.TextHeight());
            g.setBold(false);
            g.setTextSize(pointsToPixels(12, g.Resolution()));
            g.DrawString(QStringLiteral("A text long enough to wrap in a narrow column"), 5, 200, 300);
            g.DrawLine(0, 300, g.Width(), 300);
            g.DrawRect(0, 0, g.Width() - 1, g.Height() - 1);
            g.FillRect(10, 400, 50, 50);
        }
        EXPECT_TRUE(g.finish());
    }
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(pdfPageCount(bytes), 3);
}

TEST(PrinterGraphics, TextSizeIsInDevicePixelsScaledOnce)
{
    QTemporaryDir dir;
    auto measure = [&](int dpi, double points, int* height, int* width, double* size) {
        QPrinter printer(QPrinter::HighResolution);
        setUpPdf(&printer, dir.filePath(QStringLiteral("m%1.pdf").arg(dpi)), dpi);
        PainterGraphics g(&printer);
        g.setTextFont(QStringLiteral("DejaVu Serif"));
        g.setTextSize(pointsToPixels(points, dpi));
        *height = g.TextHeight();
        *width = g.StringWidth(QStringLiteral("Depth (m)"));
        *size = g.font().pointSizeF();
    };
    int h300 = 0, w300 = 0, h600 = 0, w600 = 0;
    double pt300 = 0, pt600 = 0;
    measure(300, 12, &h300, &w300, &pt300);
    measure(600, 12, &h600, &w600, &pt600);
    // 12 points on paper at both resolutions: the font keeps 12 points and the pixels
    // double with the resolution. Applying the scale twice would give 50 and 100 points.
    EXPECT_NEAR(pt300, 12.0, 1e-9);
    EXPECT_NEAR(pt600, 12.0, 1e-9);
    // A line of a 12-point font is about 50 pixels at 300 dpi (12/72 inch), not 200.
    EXPECT_GT(h300, 50);
    EXPECT_LT(h300, 50 * 1.6);
    EXPECT_NEAR(h600, 2 * h300, 3);
    EXPECT_NEAR(w600, 2 * w300, 6);
}

TEST(PrinterGraphics, AnUnopenablePrinterIsReportedAndDrawsNothing)
{
    veltrano::testing::ExpectedQtMessage refused(QStringLiteral("QPainter::begin(): Returned false"));
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(&printer, QStringLiteral("/nonexistent-folder/for/sure/out.pdf"), 300);
    PainterGraphics g(&printer);
    EXPECT_FALSE(g.isActive());
    g.DrawString(QStringLiteral("x"), 1, 1);
    g.DrawLine(0, 0, 1, 1);
    g.DrawRect(0, 0, 5, 5);
    EXPECT_FALSE(g.NextPage());
    EXPECT_FALSE(g.finish());
}

} // namespace
} // namespace veltrano
