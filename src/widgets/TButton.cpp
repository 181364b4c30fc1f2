/*
 * The button's look is one style sheet built from a face and a font colour, and each colour setter
 * stores its value and builds the sheet anew. Clicks reach onClicked through the connection made
 * in the first constructor, to which the second delegates.
 */
#include "widgets/TButton.h"

#include "widgets/DesignColors.h"

#include <QDialog>

TButton::TButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    applyStyle();
    connect(this, &QPushButton::clicked, this, &TButton::onClicked);
}

TButton::TButton(QWidget* parent, const QString& caption, int x, int y, int w, int h, int faceColorNumber)
    : TButton(caption, parent)
{
    setGeometry(x, y, w, h);
    // A negative number, the default, keeps the face colour the member starts with.
    if (faceColorNumber >= 0)
        SetFaceColor(ColorFromNumber(faceColorNumber));
}

void TButton::SetFaceColor(const QColor& c)
{
    face_ = c;
    applyStyle();
}

void TButton::SetFontColor(const QColor& c)
{
    fontColor_ = c;
    applyStyle();
}

void TButton::applyStyle()
{
    // %3 serves both the border and the pressed face. darker(150) divides the brightness by 1.5:
    // the starting face's 250 becomes about 167.
    setStyleSheet(QString("QPushButton { background-color: %1; color: %2; border: 1px solid %3; border-radius: 3px; }"
                          "QPushButton:hover { background-color: %4; }"
                          "QPushButton:pressed { background-color: %3; }"
                          "QPushButton:focus { border: 2px solid %5; }"
                          "QPushButton:disabled { color: gray; }")
                      .arg(face_.name(), fontColor_.name(), face_.darker(150).name(), face_.lighter(108).name(),
                           face_.darker(220).name()));
}

void TButton::onClicked()
{
    // 0 stands for no modal result: the click then leaves the window open.
    if (modalResult_ == 0)
        return;
    // window() finds the top-level window even from inside nested panels; one that is no QDialog
    // is left alone.
    if (auto* dialog = qobject_cast<QDialog*>(window()))
        dialog->done(modalResult_);
}
