#pragma once
// Finds texts that do not fit their control: labels and buttons of any Qt
// window. The program's own controls (panels with captions, edge strips)
// are checked by the tests that know them.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace textfit {

// A control's name for a fault report: window / class name "text".
inline QString Describe(const QWidget* w, const QString& text)
{
    const QWidget* win = w->window();
    const QString winName = win->objectName().isEmpty() ? QString(win->metaObject()->className()) : win->objectName();
    const QString name = w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
    return QString("%1 / %2 \"%3\" %4x%5").arg(winName, name, text).arg(w->width()).arg(w->height());
}

// The text as drawn: a single '&' marks the mnemonic and is not shown.
inline QString Shown(QString text)
{
    text.replace("&&", QString(QChar(1)));
    text.remove('&');
    text.replace(QChar(1), "&");
    return text;
}

inline void CheckLabel(const QLabel* l, QStringList& faults)
{
    if (l->text().isEmpty() || !l->pixmap().isNull())
        return;
    const QSize need = l->sizeHint();
    if (l->wordWrap()) {
        if (l->heightForWidth(l->width()) > l->height())
            faults << "label wraps below its box: " + Describe(l, l->text());
    } else if (need.width() > l->width() || need.height() > l->height()) {
        faults << QString("label needs %1x%2: ").arg(need.width()).arg(need.height()) + Describe(l, l->text());
    }
    // What the label shows must also lie inside its parent (the window).
    if (const QWidget* p = l->parentWidget()) {
        const int right = l->x() + std::min(l->width(), need.width());
        if (l->x() < 0 || right > p->width() || l->y() + std::min(l->height(), need.height()) > p->height())
            faults << "label leaves its parent: " + Describe(l, l->text());
    }
}

inline void CheckButton(const QAbstractButton* b, QStringList& faults)
{
    const QString text = Shown(b->text());
    if (text.isEmpty())
        return;
    if (qobject_cast<const QRadioButton*>(b) || qobject_cast<const QCheckBox*>(b)) {
        if (b->sizeHint().width() > b->width() || QFontMetrics(b->font()).height() > b->height())
            faults << QString("choice needs %1: ").arg(b->sizeHint().width()) + Describe(b, text);
        return;
    }
    const QFontMetrics fm(b->font());
    // A few pixels of frame on each side.
    const int need = fm.horizontalAdvance(text) + 8;
    if (need > b->width() || fm.height() > b->height())
        faults << QString("button needs %1x%2: ").arg(need).arg(fm.height()) + Describe(b, text);
}

// Every label and button below root that is shown with it.
inline void CheckTexts(const QWidget* root, QStringList& faults)
{
    for (const QLabel* l : root->findChildren<QLabel*>())
        if (l->isVisibleTo(root) && l->window() == root)
            CheckLabel(l, faults);
    for (const QAbstractButton* b : root->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(root) && b->window() == root)
            CheckButton(b, faults);
}

} // namespace textfit
