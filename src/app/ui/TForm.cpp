#include "app/ui/TForm.h"

#include "app/ui/Design.h"
#include "app/ui/Scaling.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

TForm::TForm(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setAutoFillBackground(true);
    resize(design::Width, design::Height);
    SetColor(design::WindowColor);
    RegisterForm(this);
}

TForm::~TForm()
{
    UnregisterForm(this);
}

double TForm::ScaleX()
{
    return CurrentScale().sx;
}

double TForm::ScaleY()
{
    return CurrentScale().sy;
}

int TForm::ShowModal()
{
    setResult(0);
    return exec();
}

void TForm::SetModalResult(int result)
{
    done(result);
}

void TForm::SetColor(int colorNumber)
{
    SetColor(ColorFromNumber(colorNumber));
}

void TForm::SetColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

bool TForm::FormKeyDown(QKeyEvent*)
{
    return false;
}

void TForm::showEvent(QShowEvent* event)
{
    qApp->installEventFilter(this);
    closing_ = false;
    QDialog::showEvent(event);
    FormShow();
}

void TForm::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    QDialog::hideEvent(event);
    FormHide();
}

void TForm::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    // Closing ends a modal show with "cancel" unless a result was given.
    QDialog::done(result() != 0 ? result() : 2);
    event->accept();
}

void TForm::done(int r)
{
    // A modal result given by the program ends the show; the close query
    // only guards closing from outside (the window system, Escape without a
    // cancel button).
    QDialog::done(r);
}

void TForm::reject()
{
    // Escape is the form's own business (FormKeyDown or the cancel button).
}

bool TForm::keyPreview(QKeyEvent* event)
{
    // A key that a control ignored comes back through its parents; the
    // form sees each key once.
    if (event == lastPreviewed_)
        return false;
    lastPreviewed_ = event;
    if (FormKeyDown(event))
        return true;
    if (event->key() == Qt::Key_Escape && cancelButton_ && cancelButton_->isVisible() && cancelButton_->isEnabled()) {
        cancelButton_->click();
        return true;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && defaultButton_ &&
        defaultButton_->isVisible() && defaultButton_->isEnabled()) {
        defaultButton_->click();
        return true;
    }
    return false;
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    if (!keyPreview(event))
        QDialog::keyPressEvent(event);
}

bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    // Key events are built on the stack, so the next key press may come at
    // the same address: only the passage of one press through the parents
    // may be recognised by it.
    if (event->type() == QEvent::KeyRelease)
        lastPreviewed_ = nullptr;
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w != this && isAncestorOf(w) && QApplication::activeModalWidget() == this)
            return keyPreview(static_cast<QKeyEvent*>(event));
    }
    return QDialog::eventFilter(watched, event);
}
