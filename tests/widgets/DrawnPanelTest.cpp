// The canvas the drawn panels draw through, the paint guard of the drawn
// panel and the print start every printing window shares.
#include "widgets/DrawnPanel.h"
#include "widgets/Canvas.h"
#include "widgets/PrintDialog.h"

#include "support/MessageRecorder.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {
QImage whiteImage(int w, int h)
{
    // A new QImage has undefined content; the white fill makes untouched pixels recognisable.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// A panel whose drawing runs the test's code.
class ProbePanel : public TDrawnPanel {
public:
    // May be left empty, in which case a drawing is only counted.
    std::function<void(TCanvas&)> onDraw;
    // Counted before onDraw runs, so a drawing that throws is included, while one refused by the
    // guard is not.
    int drawings = 0;

protected:
    void DrawPanel(TCanvas& c, int, int, int, int) override
    {
        ++drawings;
        if (onDraw)
            onDraw(c);
    }
};
} // namespace

TEST(TCanvas, ShapesTakeRightAndBottomAsExclusiveCorners)
{
    QImage img = whiteImage(40, 40);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&img);
        TCanvas c(p, QFont("Arial"));
        c.SetPen(Qt::black, 1);
        c.SetBrush(Qt::red);
        // Covers pixels 10 to 19 in both directions. QPainter's own drawRect with a width of 10
        // and a one-pixel pen would put the far outline on 20, so the canvas has to allow for
        // that.
        c.Rectangle(10, 10, 20, 20);
    }
    EXPECT_EQ(img.pixelColor(10, 10), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(19, 19), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(20, 20), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(15, 15), QColor(Qt::red));
    // Shapes are not smoothed: an outline pixel is the pen's colour or none.
    EXPECT_EQ(img.pixelColor(9, 15), QColor(Qt::white));
}

TEST(TCanvas, TextStandsOnTheBrushUnlessTheBrushIsClear)
{
    QImage img = whiteImage(200, 60);
    std::vector<tCanvasOp> trace;
    {
        QPainter p(&img);
        // The optional trace receives one entry per drawing call, with the pen, brush and font in
        // force at that moment. Setters add no entry, hence two entries for the two texts.
        TCanvas c(p, QFont("Arial"), &trace);
        c.SetFontSize(12);
        c.SetBrush(Qt::yellow);
        c.TextOut(5, 5, "Ab");
        c.ClearBrush();
        c.SetFontColor(Qt::blue);
        c.SetBold(true);
        c.TextOut(100, 5, "Ab");
    }
    // The box of the first text is yellow at its top-left corner, the second
    // leaves the page white there.
    EXPECT_EQ(img.pixelColor(5, 5), QColor(Qt::yellow));
    EXPECT_EQ(img.pixelColor(100, 5), QColor(Qt::white));
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0].kind, tCanvasOp::Text);
    EXPECT_EQ(trace[0].points[0], QPoint(5, 5));
    EXPECT_FALSE(trace[0].brushClear);
    EXPECT_EQ(trace[0].fontPointSize, 12);
    EXPECT_TRUE(trace[1].brushClear);
    EXPECT_TRUE(trace[1].bold);
    EXPECT_EQ(trace[1].fontColor, QColor(Qt::blue));
}

TEST(TCanvas, LineToContinuesFromTheLastPoint)
{
    QImage img = whiteImage(40, 40);
    std::vector<tCanvasOp> trace;
    {
        QPainter p(&img);
        TCanvas c(p, QFont("Arial"), &trace);
        c.SetPen(Qt::green, 1, Qt::DotLine);
        c.MoveTo(2, 2);
        c.LineTo(30, 2);
        c.LineTo(30, 30);
    }
    ASSERT_EQ(trace.size(), 2u);
    // MoveTo adds no entry, and each LineTo records its own start and end. The second line
    // therefore starts at (30, 2), where the first one ended.
    EXPECT_EQ(trace[1].points, QPolygon({QPoint(30, 2), QPoint(30, 30)}));
    EXPECT_EQ(trace[1].penStyle, Qt::DotLine);
    EXPECT_EQ(trace[1].penColor, QColor(Qt::green));
}

TEST(TDrawnPanel, ADrawingAskedForDuringAnotherIsSkipped)
{
    ProbePanel panel;
    QImage other = whiteImage(50, 50);
    std::vector<bool> inner;
    panel.onDraw = [&](TCanvas&) {
        EXPECT_TRUE(panel.Painting());
        // The outer painter is still active on img, and an image takes only one painter at a time,
        // so the inner drawing gets its own image.
        QPainter p(&other);
        // The guard answers false instead of throwing. Without it, this call would enter onDraw
        // again and recurse without end.
        inner.push_back(panel.Draw(p, 0, 0, 50, 50));
    };
    QImage img = whiteImage(50, 50);
    QPainter p(&img);
    EXPECT_TRUE(panel.Draw(p, 0, 0, 50, 50));
    EXPECT_EQ(inner, std::vector<bool>{false});
    EXPECT_EQ(panel.drawings, 1);
    EXPECT_FALSE(panel.Painting());
}

TEST(TDrawnPanel, AnErrorLeavesNoDrawingBlockedAndPrintingReportsIt)
{
    ProbePanel panel;
    panel.onDraw = [](TCanvas&) { throw std::runtime_error("Zeichenfehler"); };
    QImage img = whiteImage(50, 50);
    QPainter p(&img);
    // Draw lets the error through to its caller, so the painting mark has to be cleared while the
    // exception unwinds.
    EXPECT_THROW(panel.Draw(p, 0, 0, 50, 50), std::runtime_error);
    EXPECT_FALSE(panel.Painting());

    MessageRecorder recorder;
    // Print catches the same error, shows it as a message and returns false.
    EXPECT_FALSE(panel.Print(p, 0, 0, 50, 50));
    ASSERT_EQ(recorder.texts(), std::vector<std::string>{"Fehler: Zeichenfehler"});
    EXPECT_TRUE(recorder.messages()[0].plain);
    EXPECT_FALSE(panel.Painting());
    // The printing mark outlasts the failed print; a screen paint is what ends it, as the next
    // test shows.
    EXPECT_TRUE(panel.Printing());

    panel.onDraw = nullptr;
    // Succeeds only if neither failure above left the guard set.
    EXPECT_TRUE(panel.Draw(p, 0, 0, 50, 50));
}

TEST(TDrawnPanel, AScreenPaintEndsPrintingAndShowsAnError)
{
    ProbePanel panel;
    panel.resize(60, 40);
    // Starts as true, so that false can only have come from the drawing.
    bool printingSeen = true;
    panel.onDraw = [&](TCanvas&) {
        printingSeen = panel.Printing();
        throw std::runtime_error("kaputt");
    };
    panel.SetPrinting(true);
    MessageRecorder recorder;
    // Grabbing sends the panel through its paint event. Qt does not support exceptions leaving an
    // event handler, so the error must be caught there and shown.
    const QImage shot = panel.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    EXPECT_FALSE(printingSeen);
    EXPECT_FALSE(panel.Printing());
    EXPECT_FALSE(panel.Painting());
    EXPECT_EQ(recorder.texts(), std::vector<std::string>{"Fehler: kaputt"});
}

TEST(PrintDialog, TheHookDecidesAndThePageIsLandscape)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    MessageRecorder recorder;
    QPrinter printer(QPrinter::HighResolution);
    int asked = 0;
    QPainter cancelled;
    // The comma expression counts the call and then returns false, which stands for a cancelled
    // print dialog. Cancelling leaves the painter inactive and shows no message.
    EXPECT_FALSE(BeginLandscapePrint(cancelled, printer, nullptr, [&](QPrinter&) { return ++asked, false; }));
    EXPECT_FALSE(cancelled.isActive());

    QPainter p;
    // The hook runs before the painter begins, because output format and file name must be settled
    // by then. PDF output makes the test independent of an installed printer.
    EXPECT_TRUE(BeginLandscapePrint(p, printer, nullptr, [&](QPrinter& pr) {
        ++asked;
        pr.setOutputFormat(QPrinter::PdfFormat);
        pr.setOutputFileName(dir.filePath("seite.pdf"));
        return true;
    }));
    EXPECT_TRUE(p.isActive());
    // The hook never sets an orientation, so the landscape page comes from BeginLandscapePrint.
    EXPECT_GT(printer.width(), printer.height());
    // Completes the PDF while the printer and the temporary folder still exist.
    p.end();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(recorder.messages().empty());
}

TEST(PrintDialog, APrinterThatCannotBeOpenedIsReported)
{
    MessageRecorder recorder;
    QPrinter printer(QPrinter::HighResolution);
    QPainter p;
    // The hook accepts, but the folder does not exist, so starting the painter fails. Unlike a
    // cancelled dialog, this is reported.
    EXPECT_FALSE(BeginLandscapePrint(p, printer, nullptr, [](QPrinter& pr) {
        pr.setOutputFormat(QPrinter::PdfFormat);
        pr.setOutputFileName("/nonexistent-folder/seite.pdf");
        return true;
    }));
    EXPECT_FALSE(p.isActive());
    EXPECT_EQ(recorder.texts(), std::vector<std::string>{"Fehler: Der Drucker kann nicht verwendet werden."});
}
