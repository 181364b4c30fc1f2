#include "widgets/Scaling.h"

#include "core/Round.h"
#include "widgets/Align.h"
#include "widgets/FileDialogColumns.h"
#include "widgets/TForm.h"
#include "widgets/TPanel.h"
#include "widgets/TPictureButton.h"
#include "widgets/TRadioGroup.h"
#include "widgets/ViewOnlyText.h"
#include "widgets/tViewMemo.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>

#include <algorithm>

namespace {
std::vector<TForm*>& forms()
{
    static std::vector<TForm*> list;
    return list;
}
ScaleFactors& current()
{
    static ScaleFactors f;
    return f;
}
// The screen of the last ScaleForms; width 0 before it ran.
struct ScaledScreen {
    int width = 0;
    int height = 0;
};
ScaledScreen& scaledScreen()
{
    static ScaledScreen s;
    return s;
}

bool scalesFont(QWidget* c)
{
    return qobject_cast<TPanel*>(c) || qobject_cast<QLineEdit*>(c) || qobject_cast<QLabel*>(c) ||
           qobject_cast<ViewOnlyText*>(c) || qobject_cast<QPushButton*>(c) || qobject_cast<TRadioGroup*>(c);
}

// Every container's children are scaled with it, down to the last level,
// except where the container places its children itself: a radio group its
// buttons, a scroll area its viewport and bars, a splitter its panes, a
// layout its items.
bool visitsChildren(QWidget* c)
{
    return !qobject_cast<TRadioGroup*>(c) && !qobject_cast<QAbstractScrollArea*>(c) && !qobject_cast<QSplitter*>(c) &&
           !qobject_cast<QAbstractSpinBox*>(c) && !qobject_cast<QComboBox*>(c) && !c->layout();
}

// Plain left-aligned one-line labels size themselves to their text unless
// they say otherwise; centred or wrapped labels keep their box.
bool sizesToText(const QLabel* label)
{
    QVariant v = label->property(kAutoSizeProperty);
    if (v.isValid())
        return v.toBool();
    return !label->wordWrap() && label->pixmap().isNull() &&
           (label->alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignLeft;
}

// The fonts every control of a window is drawn with before the scaling:
// each control's new font is its own design font grown, set on the control
// itself, so that no control keeps a small font it took from elsewhere and
// none grows twice through a parent that grew before it.
using DesignFonts = QHash<const QWidget*, QFont>;
DesignFonts designFonts(QWidget* root)
{
    DesignFonts fonts;
    fonts.insert(root, root->font());
    for (const QWidget* w : root->findChildren<QWidget*>())
        fonts.insert(w, w->font());
    return fonts;
}

void scaleFont(QWidget* c, const QFont& design, double fontScale, double sx)
{
    QFont f = design;
    if (f.pixelSize() > 0)
        f.setPixelSize(std::max(1, ScaleValue(f.pixelSize(), fontScale, sx)));
    else if (f.pointSizeF() > 0)
        f.setPointSizeF(std::max(1, ScaleValue(qRound(f.pointSizeF()), fontScale, sx)));
    c->setFont(f);
}
} // namespace

void RegisterForm(TForm* form)
{
    forms().push_back(form);
}

void UnregisterForm(TForm* form)
{
    auto& list = forms();
    list.erase(std::remove(list.begin(), list.end(), form), list.end());
}

const std::vector<TForm*>& RegisteredForms()
{
    return forms();
}

double ComputeFontScale(int widthOfXXX)
{
    return widthOfXXX > 0 ? 26.8 / widthOfXXX : 1.0;
}

ScaleFactors ComputeScaleFactors(double fontScale, int screenWidth, int screenHeight)
{
    ScaleFactors f;
    f.fontScale = fontScale;
    f.sx = screenWidth != 800 ? screenWidth / 800.0 : 1.0;
    f.sy = screenHeight != 600 ? screenHeight / 600.0 : 1.0;
    return f;
}

const ScaleFactors& CurrentScale()
{
    return current();
}

namespace {
constexpr const char* kControlScaleProperty = "quorvelControlScale";
} // namespace

ScaleFactors ControlScale(const QWidget* control)
{
    // A control placed into a scaled window later (a chart filling its
    // panel) grows with the nearest container the scaling reached.
    for (const QWidget* w = control; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QVariantList v = w->property(kControlScaleProperty).toList();
        if (v.size() == 3)
            return {v[0].toDouble(), v[1].toDouble(), v[2].toDouble()};
    }
    return {};
}

double DrawnTextGrowth(const QWidget* control)
{
    const ScaleFactors s = ControlScale(control);
    return std::min(s.sx, s.sy);
}

int ScaleValue(int v, double fontScale, double s)
{
    return RoundHalfEven(v * fontScale * s);
}

namespace {
void scaleControl(QWidget* c, const ScaleFactors& f, QSize parentDesign, const DesignFonts& fonts)
{
    if (auto* pb = qobject_cast<TPictureButton*>(c); pb && pb->IsMultimediaKind())
        return;
    const QRect r = c->geometry();
    QRect scaled(ScaleValue(r.x(), f.fontScale, f.sx), ScaleValue(r.y(), f.fontScale, f.sy),
                 ScaleValue(r.width(), f.fontScale, f.sx), ScaleValue(r.height(), f.fontScale, f.sy));
    // A control as wide (or high) as its parent in the design stays so: the
    // font factor would leave it a few pixels short of the far edge.
    if (QWidget* p = c->parentWidget(); p && !c->isWindow()) {
        if (r.x() == 0 && r.width() == parentDesign.width())
            scaled.setWidth(p->width());
        if (r.y() == 0 && r.height() == parentDesign.height())
            scaled.setHeight(p->height());
    }
    c->setGeometry(scaled);
    c->setProperty(kControlScaleProperty, QVariantList{f.fontScale, f.sx, f.sy});
    if (scalesFont(c))
        scaleFont(c, fonts.value(c, c->font()), f.fontScale, f.sx);
    // Labels that size themselves to their text follow their new font and
    // every text they are given later.
    if (auto* label = qobject_cast<QLabel*>(c); label && sizesToText(label)) {
        SetAutoSize(label, true);
    } else if (label && !label->wordWrap() && label->pixmap().isNull()) {
        // A label that keeps its box still shows its letters whole: the box
        // grows to the height of the scaled font where rounding made it short.
        label->resize(label->width(), std::max(label->height(), label->sizeHint().height()));
    }
    if (visitsChildren(c))
        for (QWidget* child : c->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            scaleControl(child, f, r.size(), fonts);
}
} // namespace

void ScaleControl(QWidget* c, const ScaleFactors& f)
{
    // Without the parent's design size no control is taken for a full span.
    scaleControl(c, f, QSize(-1, -1), designFonts(c));
}

void ScaleWindow(QWidget* window, const ScaleFactors& f, int screenWidth, int screenHeight)
{
    const QList<QWidget*> children = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    const QSize design = window->size();
    const DesignFonts fonts = designFonts(window);
    window->setGeometry(0, 0, screenWidth, screenHeight);
    window->setWindowFlag(Qt::FramelessWindowHint, true);
    window->setProperty(kControlScaleProperty, QVariantList{f.fontScale, f.sx, f.sy});
    scaleFont(window, fonts.value(window), f.fontScale, f.sx);
    for (QWidget* child : children)
        if (!child->isWindow())
            scaleControl(child, f, design, fonts);
    // Strips along an edge span the window again, whatever the scaling made
    // of their length.
    RealignChildren(window);
}

void ScaleForms(const ScaleFactors& f, int screenWidth, int screenHeight, QWidget* mainWindow)
{
    current() = f;
    ScaleDialogFont(f);
    scaledScreen() = {screenWidth, screenHeight};
    if (mainWindow)
        ScaleWindow(mainWindow, f, screenWidth, screenHeight);
    for (TForm* form : forms())
        if (form != mainWindow)
            ScaleWindow(form, f, screenWidth, screenHeight);
}

QSize ScaledScreenSize()
{
    const ScaledScreen s = scaledScreen();
    if (s.width > 0)
        return {s.width, s.height};
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(800, 600);
}

void FitDialogToScreen(QDialog& dialog)
{
    const QSize screen = ScaledScreenSize();
    dialog.ensurePolished();
    // A dialog whose smallest layout still exceeds the screen gets a smaller
    // font until it fits; its fields and buttons must stay reachable.
    for (int step = 0; step < 8; ++step) {
        const QSize need = dialog.minimumSizeHint();
        if (need.width() <= screen.width() && need.height() <= screen.height())
            break;
        QFont f = dialog.font();
        if (f.pixelSize() > 0)
            f.setPixelSize(std::max(8, f.pixelSize() * 9 / 10));
        else
            f.setPointSizeF(std::max(6.0, f.pointSizeF() * 0.9));
        dialog.setFont(f);
    }
    QSize size = dialog.sizeHint().expandedTo(dialog.minimumSizeHint());
    // A file dialog opens wide enough for the columns of its file list and
    // high enough to show a good number of files at once.
    if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
        size.setWidth(std::max(size.width(), SizeFileDialogColumns(*files)));
        size.setHeight(std::max(size.height(), screen.height() * 2 / 3));
    }
    size = size.boundedTo(screen);
    dialog.resize(size);
    dialog.move((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2);
}

int ScaleForDialogs(int v)
{
    // By the smaller growth: on a wide screen the height limits a message
    // of several lines.
    const ScaleFactors& f = current();
    return std::max(v, ScaleValue(v, f.fontScale, std::min(f.sx, f.sy)));
}

void ScaleDialogFont(const ScaleFactors& f)
{
    // Qt's standard dialogs (input, file, print, questions) are windows of
    // their own and take the application's font for dialogs: it grows with
    // the program's fonts, and never shrinks below the system's size. On a
    // wide screen the height limits it: their layouts grow in both
    // directions.
    static const QFont systemFont = QApplication::font();
    const double s = std::min(f.sx, f.sy);
    QFont scaled = systemFont;
    if (systemFont.pixelSize() > 0)
        scaled.setPixelSize(std::max(systemFont.pixelSize(), ScaleValue(systemFont.pixelSize(), f.fontScale, s)));
    else
        scaled.setPointSizeF(std::max(systemFont.pointSizeF(), systemFont.pointSizeF() * f.fontScale * s));
    QApplication::setFont(scaled, "QDialog");
}

void ScaleLateForms(const std::vector<TForm*>& late)
{
    const ScaledScreen screen = scaledScreen();
    if (screen.width <= 0)
        return;
    for (TForm* form : late)
        ScaleWindow(form, current(), screen.width, screen.height);
}
