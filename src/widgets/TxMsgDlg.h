#pragma once
// The program's own message and question window. It sizes itself to its
// text and to the number of its buttons.
#include "widgets/TForm.h"

#include <QStringList>
#include <array>

class TButton;
class TPanel;
class tViewMemo;

class TxMsgDlg : public TForm {
    Q_OBJECT
public:
    // Button order, left to right.
    enum Btn { bnYes, bnNo, bnOK, bnCancel, bnHelp, bnAbort, bnRetry, bnIgnore, ButtonCount };

    TxMsgDlg(const QString& text, int kind, int buttons, int screenWidth, int screenHeight);

    static QString HeadingFor(int kind);
    // The memo lines of a message: a blank line, then the text split at
    // every line feed + carriage return pair.
    static QStringList SplitMessage(const QString& text);

    TPanel* Heading() const { return top_; }
    tViewMemo* Memo() const { return memo_; }
    TButton* Button(Btn b) const { return buttons_[b]; }
    QList<TButton*> ShownButtons() const;

protected:
    bool FormKeyDown(QKeyEvent* event) override;

private:
    void placeButtons(int screenWidth, int screenHeight);
    TPanel* top_;
    tViewMemo* memo_;
    TPanel* bottom_;
    std::array<TButton*, ButtonCount> buttons_{};
};

// Shows the message window modally and returns the code of the button
// pressed, or 2 for Escape.
int ShowXMsgWindow(const std::string& text, int kind, int buttons);
// Routes the core's XMsg and ShowMessage to windows.
void InstallWindowMessageHandlers();
