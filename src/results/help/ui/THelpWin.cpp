#include "results/help/ui/THelpWin.h"

#include "core/Globals.h"
#include "core/Messages.h"
#include "richtext/ui/RichTextFile.h"
#include "richtext/ui/TViewRichEdit.h"
#include "widgets/DesignColors.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/Scaling.h"
#include "widgets/StatusStrip.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int kSaveLeft = 10;
constexpr int kSaveWidth = 150;
constexpr int kPageFontSize = 19;
const QColor kPageColor(192, 192, 192);  // silver

void styleEditor(QTextEdit* edit)
{
    edit->setFont(DesignFont("Comic Sans MS", kPageFontSize));
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setFrameStyle(QFrame::NoFrame);
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, kPageColor);
    p.setColor(QPalette::Text, Qt::black);
    edit->setPalette(p);
    edit->viewport()->setAutoFillBackground(true);
}
} // namespace

THelpWin::THelpWin(QWidget* parent) : TForm(parent)
{
    // A new window for every page, shown after the screen scaling: it lays
    // itself out for the screen when shown.
    UnregisterForm(this);
    setObjectName("HelpWin");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle("Hilfe");

    Clientpanel = new TPanel(this);
    RichEdit = new TViewRichEdit(Clientpanel);
    styleEditor(RichEdit);
    WriteMemo = new QTextEdit(Clientpanel);
    styleEditor(WriteMemo);
    WriteMemo->setAcceptRichText(true);
    WriteMemo->hide();

    StatusPanel = MakeStatusStrip(this, TAlign::None);
    OKBtn = new TButton("&OK", StatusPanel);
    OKBtn->SetModalResult(mrOk);
    SetDefaultButton(OKBtn);
    SaveBtn = new TButton("&Speichern", StatusPanel);
    SaveBtn->hide();
    connect(SaveBtn, &QPushButton::clicked, this, &THelpWin::SaveBtnClick);

    QFont buttons("Arial");
    buttons.setPixelSize(kButtonFontSize);
    buttons.setBold(true);
    StatusPanel->setFont(buttons);
    OKBtn->setFont(buttons);
    SaveBtn->setFont(buttons);

    placeControls(design::Width, design::Height);
}

void THelpWin::placeControls(int width, int height)
{
    // Made after the screen scaling, the window grows its strip, buttons,
    // their captions and the page's text like the scaled windows; the page
    // scrolls.
    const ScaleFactors& f = CurrentScale();
    auto sx = [&](int v) { return ScaleValue(v, f.fontScale, f.sx); };
    auto sy = [&](int v) { return ScaleValue(v, f.fontScale, f.sy); };
    const int strip = sy(design::StatusHeight), buttonHeight = sy(kButtonHeight);
    resize(width, height);
    StatusPanel->setGeometry(0, height - strip, width, strip);
    QFont buttons = StatusPanel->font();
    buttons.setPixelSize(std::max(kButtonFontSize, sx(kButtonFontSize)));
    for (QWidget* w : std::initializer_list<QWidget*>{StatusPanel, OKBtn, SaveBtn})
        w->setFont(buttons);
    const int buttonTop = (strip - buttonHeight) / 2;
    OKBtn->setGeometry(width / 2 - sx(kOkWidth) / 2, buttonTop, sx(kOkWidth), buttonHeight);
    SaveBtn->setGeometry(sx(kSaveLeft), buttonTop, sx(kSaveWidth), buttonHeight);
    Clientpanel->setGeometry(0, 0, width, height - strip);
    RichEdit->setGeometry(Clientpanel->rect());
    WriteMemo->setGeometry(Clientpanel->rect());
    pageScale_ = f.fontScale * f.sx;
    RichEdit->SetTextScale(pageScale_);
    for (QTextEdit* edit : std::initializer_list<QTextEdit*>{RichEdit, WriteMemo}) {
        QFont page = edit->font();
        page.setPixelSize(std::max(1, sx(kPageFontSize)));
        edit->setFont(page);
    }
}

void THelpWin::LayOutForScreen()
{
    const QSize screen = ScaledScreenSize();
    move(0, 0);
    placeControls(screen.width(), screen.height());
}

void THelpWin::FormShow()
{
    LayOutForScreen();
    setWindowTitle(kCaption);
    StatusPanel->SetCaption(QString());

    loaded_ = loadPage();
    if (!loaded_) {
        // An empty help window helps nobody; it closes once the message has
        // been read.
        QTimer::singleShot(0, this, [this] { done(mrCancel); });
    }
}

bool THelpWin::loadPage()
{
    std::string error;
    bool ok;
    if (TestRun) {
        // Enter starts a new line in the page being edited.
        SetDefaultButton(nullptr);
        RichEdit->hide();
        ok = LoadRichTextFile(WriteMemo, HelpFile, &error, pageScale_);
        WriteMemo->show();
        SaveBtn->show();
        WriteMemo->setFocus();
    } else {
        SetDefaultButton(OKBtn);
        WriteMemo->hide();
        ok = RichEdit->LoadFromFile(HelpFile, &error);
        RichEdit->show();
        SaveBtn->hide();
    }
    if (!ok)
        XMsg("Die Hilfe kann nicht angezeigt werden.\n\r" + error, mtError, mbOK);
    return ok;
}

void THelpWin::SaveBtnClick()
{
    if (XMsg("Möchten Sie " + HelpFile + " wirklich speichern?", mtConfirmation, mbYesNo) != mrYes)
        return;
    std::string error;
    if (!SaveRichTextFile(WriteMemo->document(), HelpFile, &error, pageScale_))
        XMsg(error, mtError, mbOK);
}

bool THelpWin::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F11) {
        XMsg("Datenspeicherpfad: " + DataDir, mtInformation, mbOK, kHelpNumberDataPath);
        return true;
    }
    // Escape closes the window like "OK", also while a page is being
    // edited in the test run.
    if (event->key() == Qt::Key_Escape) {
        done(mrCancel);
        return true;
    }
    return false;
}

void THelpWin::FormClose()
{
    // Closing through the window's system menu ends the modal show as
    // cancel (the form itself ignores a bare reject).
    if (isVisible())
        done(mrCancel);
}
