#include "widgets/Scaling.h"

#include "widgets/Align.h"
#include "widgets/TForm.h"
#include "widgets/TPanel.h"
#include "widgets/TPictureButton.h"
#include "widgets/TRadioGroup.h"
#include "widgets/tViewMemo.h"
#include "core/Round.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
           qobject_cast<tViewMemo*>(c) || qobject_cast<QPushButton*>(c) || qobject_cast<TRadioGroup*>(c);
}

bool visitsChildren(QWidget* c)
{
    return qobject_cast<TPanel*>(c) || (qobject_cast<QGroupBox*>(c) && !qobject_cast<TRadioGroup*>(c));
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

void scaleFont(QWidget* c, double fontScale, double sx)
{
    // Controls that take their parent's font follow the parent.
    if (!c->testAttribute(Qt::WA_SetFont))
        return;
    QFont f = c->font();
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

int ScaleValue(int v, double fontScale, double s)
{
    return RoundHalfEven(v * fontScale * s);
}

void ScaleControl(QWidget* c, const ScaleFactors& f)
{
    if (auto* pb = qobject_cast<TPictureButton*>(c); pb && pb->IsMultimediaKind())
        return;
    QRect r = c->geometry();
    c->setGeometry(ScaleValue(r.x(), f.fontScale, f.sx), ScaleValue(r.y(), f.fontScale, f.sy),
                   ScaleValue(r.width(), f.fontScale, f.sx), ScaleValue(r.height(), f.fontScale, f.sy));
    if (scalesFont(c))
        scaleFont(c, f.fontScale, f.sx);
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
            ScaleControl(child, f);
}

void ScaleWindow(QWidget* window, const ScaleFactors& f, int screenWidth, int screenHeight)
{
    const QList<QWidget*> children = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    window->setGeometry(0, 0, screenWidth, screenHeight);
    window->setWindowFlag(Qt::FramelessWindowHint, true);
    scaleFont(window, f.fontScale, f.sx);
    for (QWidget* child : children)
        if (!child->isWindow())
            ScaleControl(child, f);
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

int ScaleForDialogs(int v)
{
    const ScaleFactors& f = current();
    return std::max(v, ScaleValue(v, f.fontScale, f.sx));
}

void ScaleDialogFont(const ScaleFactors& f)
{
    // Qt's standard dialogs (input, file, print, questions) are windows of
    // their own and take the application's font for dialogs: it grows with
    // the program's fonts, and never shrinks below the system's size.
    static const QFont systemFont = QApplication::font();
    QFont scaled = systemFont;
    if (systemFont.pixelSize() > 0)
        scaled.setPixelSize(std::max(systemFont.pixelSize(), ScaleValue(systemFont.pixelSize(), f.fontScale, f.sx)));
    else
        scaled.setPointSizeF(std::max(systemFont.pointSizeF(), systemFont.pointSizeF() * f.fontScale * f.sx));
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
