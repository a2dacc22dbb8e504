// Page graphics on a printer: a QPainter on a QPrinter (a paper printer or a PDF file).
#pragma once

#include "platform/PageGraphics.h"

#include <QFont>
#include <QPainter>

class QPrinter;

namespace veltrano {

// Starts the print job when made: check isActive() (false when the printer or the
// output file cannot be opened; every drawing call then does nothing). The job ends
// with finish() or when the object goes away. Sizes and positions are device pixels of
// the printer at its resolution.
class PrinterGraphics : public PageGraphics {
public:
    explicit PrinterGraphics(QPrinter* printer);
    ~PrinterGraphics() override;
    PrinterGraphics(const PrinterGraphics&) = delete;
    PrinterGraphics& operator=(const PrinterGraphics&) = delete;

    bool isActive() const;
    bool finish(); // ends the job; true when it was active and ended cleanly

    int Width() const override;
    int Height() const override;
    int Resolution() const override;

    QString TextFont() const override { return m_family; }
    void setTextFont(const QString& family) override;
    double TextSize() const override { return m_size; }
    void setTextSize(double pixels) override;
    bool Bold() const override { return m_bold; }
    void setBold(bool bold) override;
    bool Italic() const override { return m_italic; }
    void setItalic(bool italic) override;
    QColor ForeColor() const override { return m_color; }
    void setForeColor(const QColor& color) override;
    int PenSize() const override { return m_pen; }
    void setPenSize(int pixels) override;

    int TextHeight() const override;
    int TextAscent() const override;
    int StringWidth(const QString& text) const override;

    void DrawString(const QString& text, int x, int y, int wrapWidth = 0) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawRect(int x, int y, int width, int height) override;
    void FillRect(int x, int y, int width, int height) override;
    bool NextPage() override;

    QFont font() const; // the current font, sized for the printer

private:
    void applyState();

    QPrinter* m_printer;
    QPainter m_painter;
    QString m_family;
    double m_size = 12;
    bool m_bold = false;
    bool m_italic = false;
    QColor m_color = Qt::black;
    int m_pen = 1;
};

} // namespace veltrano
