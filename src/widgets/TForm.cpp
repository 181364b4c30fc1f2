#include "widgets/TForm.h"

#include "widgets/DesignColors.h"
#include "widgets/DesignSize.h"
#include "widgets/Scaling.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

#include <memory>

TForm::TForm(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setAutoFillBackground(true);
    // The program's font, held by the form itself: the font Qt gives its
    // standard dialogs grows with the screen on its own, and a form must not
    // take that growth before its own scaling.
    QFont own = QApplication::font();
    own.setFamily(own.family());
    if (own.pixelSize() > 0)
        own.setPixelSize(own.pixelSize());
    else
        own.setPointSizeF(own.pointSizeF());
    setFont(own);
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
    if (event == forwarding_ || !keyPreview(event))
        QDialog::keyPressEvent(event);
}

bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && event != forwarding_ && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w != this && w->window() == this) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (keyPreview(key))
                return true;
            // Hand the control a copy it may ignore and pass up to the form
            // without the form seeing the key twice.
            std::unique_ptr<QKeyEvent> copy(key->clone());
            const QEvent* outer = forwarding_;
            forwarding_ = copy.get();
            QApplication::sendEvent(w, copy.get());
            forwarding_ = outer;
            event->setAccepted(copy->isAccepted());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
