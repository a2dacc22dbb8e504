// The section window on paper, on the clipboard and in a picture file.
#include "section/SectionWindow.h"

#include "canvas/SectionCanvas.h"
#include "common/PrintPages.h"
#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "platform/SafeFileWrite.h"
#include "model/NumberText.h"
#include "section/PrintBands.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>

#include <stdexcept>

namespace veltrano {

namespace {

// Puts the section window's visible panes, stacked as one picture, on a printed page, on the
// clipboard or in a PNG file. Printing has each canvas draw into its own band of the page, while
// copy and save both go through makeWindowPicture, which joins the canvases' images. Copy leaves a
// failed picture unmentioned; save tells the user when the picture or the file could not be made,
// except where no painter could be started.
const QString pictureProblem = QStringLiteral("Problem making a picture of the plot.  Please report this error");

} // namespace

// Order matters: top to bottom, magnetic, gravity, section, with the section included even when it
// is the only pane. Visibility is asked relative to this window, so panes still count while the
// window itself is hidden.
std::vector<SectionCanvas*> SectionWindow::pictureCanvases() const
{
    std::vector<SectionCanvas*> canvases;
    if (magCanvas_->isVisibleTo(this))
        canvases.push_back(magCanvas_);
    if (myPlotCanvas_->isVisibleTo(this))
        canvases.push_back(myPlotCanvas_);
    canvases.push_back(mySectionCanvas_);
    return canvases;
}

// The least pane height scales with the printer's resolution: at a res of 144 it is twice
// kLeastPrintedPane.
std::vector<PageBand> SectionWindow::printedBands(int32_t H, int32_t res) const
{
    const bool gravity = myPlotCanvas_->isVisibleTo(this);
    const bool magnetic = magCanvas_->isVisibleTo(this);
    return pageBands(magnetic, gravity, magCanvas_->height(), myPlotCanvas_->height(), mySectionCanvas_->height(), H,
        toInt32(kLeastPrintedPane * res / 72.0));
}

bool SectionWindow::printBands(Graphics& g, int32_t W, int32_t H, int32_t res)
{
    const std::vector<PageBand> bands = printedBands(H, res);
    const std::vector<SectionCanvas*> canvases = pictureCanvases();
    // Bands and canvases are paired by index, so pageBands must list its bands in the order of
    // pictureCanvases. The first canvas that fails ends the printing.
    for (std::size_t i = 0; i < bands.size() && i < canvases.size(); ++i)
        if (!canvases[i]->PrintPicture(g, 0, W, bands[i].top, bands[i].bottom, res, false))
            return false;
    return true;
}

bool SectionWindow::_FilePrint_Action()
{
    // A canvas that throws counts as a failed print, so no exception passes into the page printing
    // code.
    return printCheckedPages(this, nullptr, [this](Graphics& g, int32_t res) {
        try {
            return printBands(g, g.Width(), g.Height(), res);
        } catch (...) {
            return false;
        }
    });
}

// A null image stands for an empty size as well as for memory Qt could not allocate; callers need
// only test isNull.
QImage SectionWindow::allocateWindowPicture(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0)
        return QImage();
    return QImage(width, height, QImage::Format_ARGB32_Premultiplied);
}

bool SectionWindow::drawWindowPicture(QImage& picture)
{
    QPainter p;
    if (!p.begin(&picture))
        return false;
    // What the canvases leave uncovered is white, not the new picture's leftovers.
    p.fillRect(picture.rect(), Qt::white);
    int32_t y = 0;
    // Each part goes directly below the one before: parts 100, 150 and 400 high start at 0, 100
    // and 250. Whatever reaches past the picture's bottom is cut off.
    for (SectionCanvas* canvas : pictureCanvases()) {
        const QImage part = canvas->MakePicture();
        if (part.isNull())
            throw std::runtime_error("a canvas could not make its picture");
        p.drawImage(0, y, part);
        y += part.height();
    }
    return true;
}

// The outcome keeps a painter that would not start (NoContext) apart from a canvas that failed or
// threw (CanvasFailed), because the commands return false for the first and true for the second.
// The picture is fit for use only when the outcome is Made.
SectionWindow::PictureOutcome SectionWindow::makeWindowPicture(QImage& picture)
{
    const QWidget* content = centralWidget();
    picture = allocateWindowPicture(content->width(), content->height() + 48);
    if (picture.isNull())
        return PictureOutcome::NotCreated;
    try {
        if (!drawWindowPicture(picture))
            return PictureOutcome::NoContext;
    } catch (...) {
        return PictureOutcome::CanvasFailed;
    }
    return PictureOutcome::Made;
}

QImage SectionWindow::windowPicture()
{
    QImage picture;
    if (makeWindowPicture(picture) != PictureOutcome::Made)
        return QImage();
    return picture;
}

bool SectionWindow::_EditCopy_Action()
{
    QImage picture;
    switch (makeWindowPicture(picture)) {
    case PictureOutcome::NoContext:
        return false;
    case PictureOutcome::NotCreated:
    case PictureOutcome::CanvasFailed:
        // The clipboard keeps what it had.
        return true;
    case PictureOutcome::Made:
        break;
    }
    QGuiApplication::clipboard()->setImage(picture);
    return true;
}

bool SectionWindow::_FileSaveModel_Action()
{
    QImage picture;
    switch (makeWindowPicture(picture)) {
    case PictureOutcome::NoContext:
        return false;
    case PictureOutcome::NotCreated:
    case PictureOutcome::CanvasFailed:
        dialogs().message(this, pictureProblem);
        return true;
    case PictureOutcome::Made:
        break;
    }
    const QString path
        = dialogs().saveFile(this, QStringLiteral("Cross section.png"), QStringLiteral("PNG image (*.png)"));
    if (path.isEmpty())
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // Encoded in memory first, so a picture that cannot be encoded never touches a file already at
    // the chosen path.
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG")) {
        dialogs().message(this, pictureProblem);
        return false;
    }
    QString reason;
    if (!writeFileSafely(path, bytes, &reason)) {
        dialogs().message(this, fileMessage(QStringLiteral("Trouble saving this file"), path, reason));
        return false;
    }
    return true;
}

} // namespace veltrano
