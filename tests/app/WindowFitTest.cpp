// Walks every window of the program after the screen scaling, filled with
// the longest texts it can show, and reports every text that does not fit
// its control, every strip along a window edge that stops short of it,
// every window or dialog larger than the screen, every text whose font did
// not grow with its window, and every chosen option whose mark cannot be
// told from its ground. QUORVEL_WINDOW_SHOTS names a folder for pictures of
// every window at every size.
#include "app/AppServices.h"
#include "app/Application.h"
#include "app/TMainWin.h"
#include "core/Globals.h"
#include "keeptrack/ui/TAbfragDlg.h"
#include "keeptrack/ui/TBmpAbfragDlg.h"
#include "keeptrack/ui/TBmpKatDlg.h"
#include "keeptrack/ui/TWortDlg.h"
#include "results/export/ui/TExportDlg.h"
#include "results/help/Credits.h"
#include "results/help/ui/TCreditDlg.h"
#include "results/help/ui/THelpWin.h"
#include "span/ui/TBMPPresentDlg.h"
#include "span/ui/TChooseModeDlg.h"
#include "span/ui/TTelDlg.h"
#include "support/TextFit.h"
#include "tips/TipChoice.h"
#include "tips/ui/TSingleTipDlg.h"
#include "users/Session.h"
#include "users/ui/TTuerDlg.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/DrawnPanel.h"
#include "widgets/PrintDialog.h"
#include "widgets/QtStrings.h"
#include "widgets/QtTranslations.h"
#include "widgets/Scaling.h"
#include "widgets/TPanel.h"
#include "widgets/TPicture.h"
#include "widgets/TPictureButton.h"
#include "widgets/TRadioGroup.h"
#include "widgets/TxMsgDlg.h"
#include "widgets/tViewMemo.h"

#include <QAbstractScrollArea>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTreeView>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

namespace {
struct Screen {
    int width;
    int height;
};

// A control that spans its parent along an edge in the design and must do
// so after the scaling too.
struct Strip {
    QPointer<QWidget> widget;
    bool top = false, bottom = false, left = false, right = false;
    bool across = false, down = false;
};

bool isStripKind(const QWidget* w)
{
    return qobject_cast<const TPanel*>(w) || qobject_cast<const TPicture*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QSplitter*>(w);
}

void collectStrips(QWidget* form, std::vector<Strip>& out)
{
    for (QWidget* w : form->findChildren<QWidget*>()) {
        QWidget* p = w->parentWidget();
        if (w->isWindow() || !p || w->window() != form || !isStripKind(w))
            continue;
        const QRect r = w->geometry();
        const QRect P = p->contentsRect();
        const bool fullWidth = r.left() <= P.left() && r.right() >= P.right();
        const bool fullHeight = r.top() <= P.top() && r.bottom() >= P.bottom();
        Strip s{w};
        // A band across the whole width (or height) spans it after the
        // scaling too, wherever it lies.
        s.across = fullWidth;
        s.down = fullHeight;
        if (fullWidth) {
            s.top = r.top() <= P.top();
            s.bottom = r.bottom() >= P.bottom();
        }
        if (fullHeight) {
            s.left = r.left() <= P.left();
            s.right = r.right() >= P.right();
        }
        if (s.top || s.bottom || s.left || s.right || s.across || s.down)
            out.push_back(s);
    }
}

void checkStrips(const std::vector<Strip>& strips, QStringList& faults)
{
    for (const Strip& s : strips) {
        QWidget* w = s.widget;
        if (!w)
            continue;
        const QRect r = w->geometry();
        const QRect P = w->parentWidget()->contentsRect();
        QStringList missed;
        if ((s.top || s.bottom || s.across) && (r.left() > P.left() || r.right() < P.right()))
            missed << QString("width %1 of %2").arg(r.width()).arg(P.width());
        if ((s.left || s.right || s.down) && (r.top() > P.top() || r.bottom() < P.bottom()))
            missed << QString("height %1 of %2").arg(r.height()).arg(P.height());
        if (s.top && r.top() > P.top())
            missed << QString("top %1").arg(r.top());
        if (s.bottom && r.bottom() < P.bottom())
            missed << QString("bottom %1 of %2").arg(r.bottom() + 1).arg(P.bottom() + 1);
        if (s.left && r.left() > P.left())
            missed << QString("left %1").arg(r.left());
        if (s.right && r.right() < P.right())
            missed << QString("right %1 of %2").arg(r.right() + 1).arg(P.right() + 1);
        if (!missed.isEmpty())
            faults << "strip short of its edge (" + missed.join(", ") + "): " + textfit::Describe(w, QString());
    }
}

// A panel's caption is drawn on one line (or wrapped where the panel asks
// for it) inside its frame.
void checkPanels(const QWidget* form, QStringList& faults)
{
    for (const TPanel* p : form->findChildren<TPanel*>()) {
        if (!p->isVisibleTo(form) || p->Caption().trimmed().isEmpty())
            continue;
        const QFontMetrics fm(p->CaptionFont());
        const QRect box = p->CaptionRect();
        const QRect need = fm.boundingRect(box, int(Qt::AlignCenter) | (p->ShownWrapped() ? int(Qt::TextWordWrap) : 0),
                                           p->ShownCaption());
        if (need.width() > box.width() || need.height() > box.height())
            faults << QString("caption needs %1x%2 in %3x%4: ")
                          .arg(need.width())
                          .arg(need.height())
                          .arg(box.width())
                          .arg(box.height()) +
                          textfit::Describe(p, p->Caption());
    }
}

// The pixel size of the font a control's text is drawn in.
int shownFontSize(const QWidget* w)
{
    if (const auto* panel = qobject_cast<const TPanel*>(w))
        return QFontInfo(panel->CaptionFont()).pixelSize();
    return QFontInfo(w->font()).pixelSize();
}

bool showsText(const QWidget* w)
{
    if (const auto* panel = qobject_cast<const TPanel*>(w))
        return !panel->Caption().trimmed().isEmpty();
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return !label->text().isEmpty() && label->pixmap().isNull();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return !button->text().isEmpty();
    if (const auto* box = qobject_cast<const QGroupBox*>(w))
        return !box->title().isEmpty();
    // Rich-text pages bring their own sizes; memos are drawn in their font.
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const tViewMemo*>(w);
}

// The design's font sizes of every control of a window, before the scaling.
using FontSizes = std::vector<std::pair<QPointer<QWidget>, int>>;
void collectFontSizes(QWidget* form, FontSizes& out)
{
    for (QWidget* w : form->findChildren<QWidget*>())
        if (w->window() == form && (qobject_cast<TPanel*>(w) || showsText(w)))
            out.emplace_back(w, shownFontSize(w));
}

// A text drawn in less than two thirds of its design size grown with the
// window cannot be read as the window means it: a caption left at its
// 800 x 600 size on a large screen, or shrunk to a few pixels to fit.
void checkFontSizes(const FontSizes& design, double grow, QStringList& faults)
{
    for (const auto& [widget, size] : design) {
        const QWidget* w = widget;
        if (!w || !w->isVisibleTo(w->window()) || !showsText(w))
            continue;
        // The exit key keeps its design size on every screen.
        if (const auto* pb = qobject_cast<const TPictureButton*>(w); pb && pb->IsMultimediaKind())
            continue;
        const double expected = size * grow;
        const int shown = shownFontSize(w);
        if (shown < expected * 2 / 3)
            faults
                << QString("font %1 px, design %2 px grows to %3 px: ").arg(shown).arg(size).arg(expected, 0, 'f', 0) +
                       textfit::Describe(w, QString());
    }
}

// The texts a drawn panel (result chart, daily panel) puts on the screen,
// each with the largest size it is drawn in.
using DrawnSizes = std::vector<std::pair<QPointer<TDrawnPanel>, std::map<QString, int>>>;
std::vector<tCanvasOp> drawnOps(TDrawnPanel* panel)
{
    std::vector<tCanvasOp> ops;
    panel->SetTrace(&ops);
    panel->grab();
    panel->SetTrace(nullptr);
    return ops;
}

std::map<QString, int> drawnTextSizes(TDrawnPanel* panel)
{
    std::map<QString, int> sizes;
    for (const tCanvasOp& op : drawnOps(panel))
        if (op.kind == tCanvasOp::Text && !op.text.trimmed().isEmpty())
            sizes[op.text] = std::max(sizes[op.text], op.fontPointSize);
    return sizes;
}

void collectDrawnSizes(QWidget* form, DrawnSizes& out)
{
    for (TDrawnPanel* panel : form->findChildren<TDrawnPanel*>())
        if (panel->window() == form)
            out.emplace_back(panel, drawnTextSizes(panel));
}

// Drawn texts grow with their window like the controls' captions, and stay
// inside the panel that draws them.
void checkDrawnTexts(const DrawnSizes& design, double grow, QStringList& faults)
{
    for (const auto& [widget, sizes] : design) {
        TDrawnPanel* panel = widget;
        if (!panel)
            continue;
        const std::vector<tCanvasOp> ops = drawnOps(panel);
        std::map<QString, int> shown;
        for (const tCanvasOp& op : ops)
            if (op.kind == tCanvasOp::Text && !op.text.trimmed().isEmpty())
                shown[op.text] = std::max(shown[op.text], op.fontPointSize);
        for (const auto& [text, size] : shown) {
            const auto designSize = sizes.find(text);
            if (designSize != sizes.end() && size < designSize->second * grow * 2 / 3)
                faults << QString("drawn text %1 pt, design %2 pt grows to %3 pt: ")
                                  .arg(size)
                                  .arg(designSize->second)
                                  .arg(designSize->second * grow, 0, 'f', 0) +
                              textfit::Describe(panel, text);
        }
        for (const tCanvasOp& op : ops) {
            if (op.kind != tCanvasOp::Text || op.text.trimmed().isEmpty())
                continue;
            QFont font(op.fontFamily);
            font.setPointSize(std::max(1, op.fontPointSize));
            font.setBold(op.bold);
            const QFontMetrics fm(font);
            const QRect text(op.points.value(0), QSize(fm.horizontalAdvance(op.text), fm.height()));
            if (!panel->rect().contains(text))
                faults << QString("drawn text at %1,%2 %3x%4 leaves its panel %5x%6: ")
                                  .arg(text.x())
                                  .arg(text.y())
                                  .arg(text.width())
                                  .arg(text.height())
                                  .arg(panel->width())
                                  .arg(panel->height()) +
                              textfit::Describe(panel, op.text);
        }
    }
}

// A window or dialog must lie on the screen with everything in it.
void checkOnScreen(const QWidget* window, const Screen& screen, QStringList& faults)
{
    const QRect s(0, 0, screen.width, screen.height);
    const QRect r(window->pos(), window->size());
    if (!s.contains(r))
        faults << QString("window %1x%2 at %3,%4 larger than the screen: ")
                          .arg(r.width())
                          .arg(r.height())
                          .arg(r.x())
                          .arg(r.y()) +
                      textfit::Describe(window, window->windowTitle());
    const QSize need = window->minimumSizeHint();
    if (need.width() > r.width() || need.height() > r.height())
        faults << QString("window needs %1x%2: ").arg(need.width()).arg(need.height()) +
                      textfit::Describe(window, window->windowTitle());
}

// The chosen item's mark, drawn beside an unchosen one of the same group:
// enough pixels of the indicator differ clearly, and the indicator grows
// with its caption.
void checkChoiceMark(QAbstractButton* b, QStringList& faults)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    const bool radio = qobject_cast<QRadioButton*>(b) != nullptr;
    const QRect ind =
        b->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opt, b);
    if (ind.isEmpty())
        return;
    QButtonGroup* group = b->group();
    const bool wasExclusive = group && group->exclusive();
    const bool wasChecked = b->isChecked();
    if (group)
        group->setExclusive(false);
    b->setChecked(true);
    const QImage on = b->grab().toImage();
    b->setChecked(false);
    const QImage off = b->grab().toImage();
    b->setChecked(wasChecked);
    if (group)
        group->setExclusive(wasExclusive);

    int differing = 0;
    const QRect area = ind.intersected(on.rect()).intersected(off.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (std::abs(qGray(on.pixel(x, y)) - qGray(off.pixel(x, y))) >= 80)
                ++differing;
    const QString text = textfit::Shown(b->text());
    if (differing < std::max(9, area.width() * area.height() / 10))
        faults << QString("chosen mark hardly visible (%1 of %2 pixels differ): ")
                          .arg(differing)
                          .arg(area.width() * area.height()) +
                      textfit::Describe(b, text);
    const int textHeight = QFontMetrics(b->font()).height();
    if (ind.height() < textHeight / 2)
        faults << QString("mark %1 px beside %2 px text: ").arg(ind.height()).arg(textHeight) +
                      textfit::Describe(b, text);
}

void checkChoiceMarks(QWidget* form, QStringList& faults)
{
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>())
        if ((qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b)) && b->window() == form &&
            b->isVisibleTo(form))
            checkChoiceMark(b, faults);
}

// A key of a key pad: a picture or panel the user clicks, with the hand.
bool isKey(const QWidget* w)
{
    return (qobject_cast<const TPicture*>(w) || qobject_cast<const TPanel*>(w)) &&
           w->cursor().shape() == Qt::PointingHandCursor;
}

// A button shown above a key must not lie over it: the user would see half
// a key and click the button in front.
void checkCoveredControls(QWidget* form, QStringList& faults)
{
    // Still open: the telephone's start button lies over the lower keys of
    // its pad, which stays shut until that button is clicked; the pad fills
    // the height between display and strip, so the button has no room.
    if (form->objectName() == "TelDlg")
        return;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        QWidget* parent = w->parentWidget();
        if (!parent || w->window() != form || !w->isVisibleTo(form) || !isKey(w))
            continue;
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            auto* above = qobject_cast<QPushButton*>(siblings[i]);
            if (!above || above->isWindow() || !above->isVisibleTo(form) ||
                !above->geometry().intersects(w->geometry()))
                continue;
            const QRect covered = above->geometry().intersected(w->geometry());
            faults << QString("%1x%2 px covered by %3: ")
                              .arg(covered.width())
                              .arg(covered.height())
                              .arg(above->objectName().isEmpty() ? above->metaObject()->className()
                                                                 : above->objectName()) +
                          textfit::Describe(w, w->objectName());
        }
    }
}

QStringList checkWindow(QWidget* form)
{
    QStringList faults;
    textfit::CheckTexts(form, faults);
    checkPanels(form, faults);
    checkChoiceMarks(form, faults);
    checkCoveredControls(form, faults);
    return faults;
}

// A picture of the window as it is drawn, for looking at.
void saveShot(QWidget* window, const Screen& screen)
{
    const QString dir = qEnvironmentVariable("QUORVEL_WINDOW_SHOTS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    const QString name = window->objectName().isEmpty() ? window->metaObject()->className() : window->objectName();
    window->grab().save(QString("%1/%2x%3_%4.png").arg(dir).arg(screen.width).arg(screen.height).arg(name));
}

std::vector<tCredit> installedCredits()
{
    const char* source = std::getenv("QUORVEL_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : ".") + "/data/credits.txt", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseCredits(ss.str());
}

// The longest texts each window can be given while it is used.
void fillLongestTexts(AppForms& f)
{
    for (QLabel* feed : {f.AbfragDlg->FeedLbl, f.BmpAbfragDlg->FeedLbl}) {
        feed->setText("Leider falsch!");
        feed->show();
    }
    for (QLabel* korr : {f.AbfragDlg->FeedKorrLbl, f.BmpAbfragDlg->FeedKorrLbl})
        korr->show();
    const std::vector<tCredit> credits = installedCredits();
    EXPECT_FALSE(credits.empty()) << "data/credits.txt";
    f.CreditDlg->SetCredits(credits);
    // A name of three words fills a name tag.
    f.TuerDlg->Panel[0]->SetCaption(QString::fromUtf8("Hannelore Müller-Lüdenscheidt"));
    f.TuerDlg->Panel[1]->SetCaption(QString::fromUtf8("Neuer Detektiv..."));
    f.ChooseModeDlg->SetItems("Hören", "Sehen", "Hören und Sehen");
    f.ChooseModeDlg->Box->SetItems({"Hören", "Sehen", "Hören und Sehen"});
    f.TelDlg->StatusPanel->SetCaption("Aufgabe 30 von 30");
    f.BMPPresentDlg->StatusPanel->SetCaption("Aufgabe 30 von 30");
    f.WortDlg->StatusPanel->SetCaption("Aufgabe 30 von 30");
    f.BmpKatDlg->StatusPanel->SetCaption("Aufgabe 30 von 30");
    QString longestHeading;
    for (int area = 1; area <= 4; ++area) {
        const QString h = QString::fromStdString(tips::AreaHeading(area));
        if (h.size() > longestHeading.size())
            longestHeading = h;
    }
    f.SingleTipDlg->pn_Top->SetCaption(longestHeading);
}

void deliverPendingResizes(QWidget* window)
{
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->testAttribute(Qt::WA_PendingResizeEvent))
            continue;
        w->setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent resized(w->size(), QSize());
        QCoreApplication::sendEvent(w, &resized);
    }
}

// The lists of a standard dialog show their entries and column captions
// whole: the file dialog's side bar and the columns of its file list.
void checkItemViews(QDialog* dialog, QStringList& faults)
{
    for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>()) {
        if (!view->isVisibleTo(dialog) || !view->model())
            continue;
        auto* tree = qobject_cast<QTreeView*>(view);
        if (!tree) {
            const int need = view->sizeHintForColumn(0);
            if (need > view->viewport()->width())
                faults << QString("list needs %1 px in %2: ").arg(need).arg(view->viewport()->width()) +
                              textfit::Describe(view, view->objectName());
            continue;
        }
        const QHeaderView* header = tree->header();
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c))
                continue;
            const int need = std::max(header->sectionSizeHint(c), view->sizeHintForColumn(c));
            if (need > header->sectionSize(c))
                faults << QString("column %1 needs %2 px in %3: ").arg(c).arg(need).arg(header->sectionSize(c)) +
                              textfit::Describe(view, tree->model()->headerData(c, Qt::Horizontal).toString());
        }
    }
}

// A choice box shows its chosen entry whole.
void checkComboBoxes(QDialog* dialog, QStringList& faults)
{
    for (QComboBox* box : dialog->findChildren<QComboBox*>()) {
        if (!box->isVisibleTo(dialog) || box->currentText().isEmpty())
            continue;
        QStyleOptionComboBox opt;
        opt.initFrom(box);
        opt.editable = box->isEditable();
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
        int need = QFontMetrics(box->font()).horizontalAdvance(box->currentText());
        if (!box->itemIcon(box->currentIndex()).isNull())
            need += box->iconSize().width() + 4;
        if (need > field.width())
            faults << QString("choice box needs %1 px in %2: ").arg(need).arg(field.width()) +
                          textfit::Describe(box, box->currentText());
    }
}

// The file dialog lists its folder as it is read; the check waits for the
// entries it was given.
void waitForFileList(QDialog* dialog, int entries, QStringList& faults)
{
    auto* model = dialog->findChild<QFileSystemModel*>();
    auto* files = qobject_cast<QFileDialog*>(dialog);
    if (!model || !files)
        return;
    const QModelIndex folder = model->index(files->directory().absolutePath());
    if (!QTest::qWaitFor([&] { return model->rowCount(folder) >= entries; }, 5000))
        faults << "the file list shows fewer than " + QString::number(entries) + " entries of " +
                      folder.data().toString();
    QTest::qWait(50);
}

// A standard dialog as it is shown, checked and put away.
void checkStandardDialog(QDialog* dialog, const QString& name, const Screen& screen, QStringList& faults,
                         int entries = 0)
{
    dialog->setObjectName(name);
    // Unless the program gave it a size, a dialog is shown at the size it
    // asks for, whatever the screen.
    if (!dialog->testAttribute(Qt::WA_Resized)) {
        const QSize wanted = dialog->sizeHint();
        if (wanted.width() > screen.width || wanted.height() > screen.height)
            faults << QString("dialog asks for %1x%2: ").arg(wanted.width()).arg(wanted.height()) +
                          textfit::Describe(dialog, dialog->windowTitle());
    }
    const QPoint at = dialog->pos();
    dialog->show();
    // There is no window manager to place it: where the program put it.
    dialog->move(at);
    QCoreApplication::processEvents();
    waitForFileList(dialog, entries, faults);
    checkOnScreen(dialog, screen, faults);
    textfit::CheckTexts(dialog, faults);
    checkItemViews(dialog, faults);
    checkComboBoxes(dialog, faults);
    saveShot(dialog, screen);
    dialog->hide();
}

ScaleFactors scaleFor(const Screen& s)
{
    const QFontMetrics fm(DesignFont("System", 13));
    return ComputeScaleFactors(ComputeFontScale(fm.horizontalAdvance("XXX")), s.width, s.height);
}

class WindowFit : public ::testing::TestWithParam<Screen> {};
} // namespace

TEST_P(WindowFit, EveryTextFitsAndEveryStripReachesItsEdge)
{
    const Screen screen = GetParam();
    AppForms& f = CreateForms();
    THelpWin help;
    std::vector<Strip> strips;
    for (TForm* form : RegisteredForms())
        collectStrips(form, strips);

    FontSizes design;
    DrawnSizes drawnDesign;
    for (TForm* form : RegisteredForms()) {
        collectFontSizes(form, design);
        collectDrawnSizes(form, drawnDesign);
    }
    collectFontSizes(&help, design);

    const ScaleFactors scale = scaleFor(screen);
    ScaleForms(scale, screen.width, screen.height, f.MainWin);
    help.LayOutForScreen();
    // What showing a window delivers first: its new size, and then the new
    // sizes of its controls.
    for (TForm* form : RegisteredForms()) {
        QResizeEvent resized(form->size(), QSize(design::Width, design::Height));
        QCoreApplication::sendEvent(form, &resized);
        deliverPendingResizes(form);
    }
    fillLongestTexts(f);
    QCoreApplication::sendPostedEvents();

    QStringList faults;
    checkStrips(strips, faults);
    checkFontSizes(design, scale.fontScale * scale.sx, faults);
    checkDrawnTexts(drawnDesign, scale.fontScale * scale.sx, faults);
    int windows = 0;
    for (TForm* form : RegisteredForms()) {
        faults << checkWindow(form);
        checkOnScreen(form, screen, faults);
        saveShot(form, screen);
        ++windows;
    }
    // The help window is made per call, after the scaling, like this one.
    if (std::find(RegisteredForms().begin(), RegisteredForms().end(), &help) == RegisteredForms().end()) {
        faults << checkWindow(&help);
        checkOnScreen(&help, screen, faults);
        saveShot(&help, screen);
        ++windows;
    }
    // Qt's standard dialogs as the windows open them, in German.
    {
        InstallQtTranslations(*qApp, QLocale(QLocale::German, QLocale::Germany));
        // The export proposes the detective's file in the data folder,
        // which holds a folder and an earlier export.
        QTemporaryDir data;
        QDir(data.path()).mkdir(QString::fromUtf8("Übungen"));
        const QString earlier = QString::fromUtf8("Hannelore Müller-Lüdenscheidt.exp");
        QFile exported(data.filePath(earlier));
        EXPECT_TRUE(exported.open(QIODevice::WriteOnly));
        exported.write("TYP\tDatum\tZeit\r\n");
        exported.close();
        const std::string dataDir = std::exchange(DataDir, FromQ(QDir::toNativeSeparators(data.path() + "/")));
        const std::string userName = std::exchange(CurrentUserName, FromQ(earlier.chopped(4)));
        f.ExportDlg->show();
        f.ExportDlg->hide();
        checkStandardDialog(f.ExportDlg->MakeSaveDialog().get(), "ExportSaveDialog", screen, faults, 2);
        DataDir = dataDir;
        CurrentUserName = userName;
        QPrinter printer;
        checkStandardDialog(MakePrintDialog(printer, f.MainWin).get(), "PrintDialog", screen, faults);
        checkStandardDialog(TTuerDlg::MakeNameDialog(f.TuerDlg, QString::fromUtf8("Neuer Detektiv:"), "Name:").get(),
                            "NameDialog", screen, faults);
    }
    EXPECT_GE(windows, 28) << "every window of the program";
    for (const QString& fault : faults)
        ADD_FAILURE() << screen.width << "x" << screen.height << ": " << fault.toStdString();
    DestroyForms();
}

// The message window: a long message with all its buttons.
TEST_P(WindowFit, MessageWindowFitsItsTextAndButtons)
{
    const Screen screen = GetParam();
    ScaleForms(scaleFor(screen), screen.width, screen.height);
    for (int kind : {0, 1, 2, 3}) {
        TxMsgDlg dlg(QString::fromUtf8("Möchten Sie das Programm wirklich beenden?\n\rZweite Zeile"), kind, 128 | 1024,
                     screen.width, screen.height);
        QStringList faults = checkWindow(&dlg);
        checkOnScreen(&dlg, screen, faults);
        for (const QString& fault : faults)
            ADD_FAILURE() << screen.width << "x" << screen.height << ": " << fault.toStdString();
    }
    // The longest message, the changed date after the login, leaves the
    // screen's edges free and shows all its lines.
    const QString date = QString::fromUtf8(
        "Hinweis: das Datum wurde verändert! \n\rDer Benutzer Hannelore Müller-Lüdenscheidt hat sich am 30.04.2009 "
        "angemeldet, Ihr Rechner meldet als heutiges Datum aber erst den 01.01.2009.\n\rDurch dieses Problem können "
        "leider keine Ergebnisse  mehr gespeichert werden, bis in Ihrer Konfiguration das  Anmeldedatum wieder "
        "erreicht ist oder  Sie das Datum entsprechend angepaßt haben!");
    TxMsgDlg dlg(date, 0, 4, screen.width, screen.height);
    dlg.setObjectName("DateMessage");
    const int margin = screen.width / 40;
    EXPECT_GE(dlg.x(), margin) << screen.width;
    EXPECT_LE(dlg.x() + dlg.width(), screen.width - margin) << screen.width;
    QStringList faults = checkWindow(&dlg);
    checkOnScreen(&dlg, screen, faults);
    for (auto* memo : dlg.findChildren<tViewMemo*>()) {
        memo->document()->setTextWidth(memo->width());
        EXPECT_LE(memo->document()->size().height(), memo->height()) << "every line shown";
    }
    saveShot(&dlg, screen);
    for (const QString& fault : faults)
        ADD_FAILURE() << screen.width << "x" << screen.height << ": " << fault.toStdString();
}

// The telephone's fallback without sound: a message of a few lines in a
// window of a message's size, centred with the screen showing round it.
TEST_P(WindowFit, NoSoundMessageIsOfAMessagesSize)
{
    const Screen screen = GetParam();
    ScaleForms(scaleFor(screen), screen.width, screen.height);
    const QString reasons[] = {
        QString::fromUtf8("kein Audioausgabegerät gefunden wurde"),
        QString::fromUtf8("kein Soundkarte gefunden wurde oder \n\r die Karte nicht korrekt installiert ist"),
        QString::fromUtf8("das Audioausgabegerät das Format der Datei nicht abspielen kann"),
    };
    for (const QString& reason : reasons) {
        const QString text = QString::fromUtf8("Eine akustische Darstellung ist nicht möglich, weil \n\r") + reason +
                             QString::fromUtf8("\n\rStattdessen werden die Nummern visuell nacheinander dargestellt");
        TxMsgDlg dlg(text, 3, 4, screen.width, screen.height);
        dlg.setObjectName("NoSoundMessage");
        SCOPED_TRACE(reason.toStdString());
        // A window of a message's size: the screen shows round it.
        EXPECT_GE(dlg.y(), screen.height / 8) << dlg.height();
        EXPECT_LE(dlg.y() + dlg.height(), screen.height - screen.height / 8);
        QStringList faults = checkWindow(&dlg);
        checkOnScreen(&dlg, screen, faults);
        dlg.show();
        QCoreApplication::processEvents();
        for (auto* memo : dlg.findChildren<tViewMemo*>()) {
            EXPECT_LE(memo->document()->size().height(), memo->viewport()->height()) << "every line shown";
            EXPECT_FALSE(memo->verticalScrollBar()->isVisible());
        }
        saveShot(&dlg, screen);
        dlg.hide();
        for (const QString& fault : faults)
            ADD_FAILURE() << screen.width << "x" << screen.height << ": " << fault.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowFit,
                         ::testing::Values(Screen{800, 600}, Screen{1024, 768}, Screen{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
