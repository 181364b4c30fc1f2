#pragma once
// Base of every window of the program: a frameless dialog designed on
// 800 x 600, shown modally with a result code. It sees the keys of all its
// controls before they do (FormKeyDown) and routes show, hide and close to
// handlers named like the form's events.
#include <QDialog>

class QAbstractButton;

class TForm : public QDialog {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    // exec() with the form's own result code (1 OK, 2 cancel, 5 back, ...).
    int ShowModal();
    // Ends a modal show with the given result.
    void SetModalResult(int result);
    int ModalResult() const { return result(); }

    void SetColor(int colorNumber);
    void SetColor(const QColor& color);

    // Enter clicks the default button, Escape the cancel button, unless
    // FormKeyDown took the key.
    void SetDefaultButton(QAbstractButton* button) { defaultButton_ = button; }
    void SetCancelButton(QAbstractButton* button) { cancelButton_ = button; }

    // Set by the screen scaling; 1.0 until then.
    static double ScaleX();
    static double ScaleY();

protected:
    // Return true when the key was handled and must not reach the control.
    virtual bool FormKeyDown(QKeyEvent* event);
    virtual void FormShow() {}
    virtual void FormHide() {}
    // Return false to keep the window open.
    virtual bool FormCloseQuery() { return true; }
    virtual void FormClose() {}

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    void done(int result) override;
    void reject() override;

private:
    bool keyPreview(QKeyEvent* event);
    QAbstractButton* defaultButton_ = nullptr;
    QAbstractButton* cancelButton_ = nullptr;
    bool closing_ = false;
    // The copy of a key that the form passes on to its control after
    // previewing it; it must not be previewed again on its way.
    const QEvent* forwarding_ = nullptr;
};
