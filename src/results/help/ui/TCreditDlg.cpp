/*
 * Builds a window of two pictures, a thanks line and rows of role and name labels, then fills it
 * and lays it out for the screen on every show. The constructor's vertical positions are
 * provisional, since FormShow replaces them. The timer and a mouse press both end in ImageClick,
 * which closes the window as cancel.
 */
#include "results/help/ui/TCreditDlg.h"

#include "core/Globals.h"
#include "core/Messages.h"
#include "widgets/Align.h"
#include "widgets/DesignColors.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/Labels.h"
#include "widgets/TPicture.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

TCreditDlg::TCreditDlg(QWidget* parent) : TForm(parent)
{
    setObjectName("CreditDlg");
    SetColor(design::WindowColor);

    Image = new TPicture(this, 0, 0, design::Width, design::Height);
    SetAlign(Image, TAlign::Client);
    Image1 = new TPicture(this);
    Image1->SetStretch(false);

    Label1 = MakeLabel(this, "Herzlichen Dank für Ihre Mitarbeit!", DesignFont("Arial", 37, true, true));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setGeometry(0, design::Height / 15, design::Width, kThanksHeight);

    const QFont rowFont = DesignFont("Arial", 21);
    const QColor silver(192, 192, 192);
    for (int i = 0; i < kCreditRows; ++i) {
        RoleLabels[i] = MakeLabel(this, kCreditRoles[i], rowFont, silver);
        RoleLabels[i]->setGeometry(kRoleLeft, 0, kRoleWidth, kRowHeight);
        NameLabels[i] = MakeLabel(this, QString(), rowFont, silver);
        NameLabels[i]->setGeometry(kNameLeft, 0, kNameWidth, kRowHeight);
    }
    // The hidden row keeps its labels, so the loops over the rows need no exception and the
    // indexes still match roles and names.
    RoleLabels[kHiddenCreditRow]->hide();
    NameLabels[kHiddenCreditRow]->hide();

    // The pictures and labels cover the window and would get the mouse presses themselves, so the
    // window watches each of them.
    for (QWidget* w : std::initializer_list<QWidget*>{Image, Image1, Label1})
        w->installEventFilter(this);
    for (int i = 0; i < kCreditRows; ++i) {
        RoleLabels[i]->installEventFilter(this);
        NameLabels[i]->installEventFilter(this);
    }

    Timer = new QTimer(this);
    Timer->setSingleShot(true);
    Timer->setTimerType(Qt::PreciseTimer);
    Timer->setInterval(kTimerInterval);
    connect(Timer, &QTimer::timeout, this, &TCreditDlg::TimerTimer);
}

void TCreditDlg::SetCredits(const std::vector<tCredit>& credits)
{
    std::array<std::string, kCreditRows> names = CreditRowNames(credits);
    for (int i = 0; i < kCreditRows; ++i)
        NameLabels[i]->setText(QString::fromStdString(names[i]));
}

void TCreditDlg::FormShow()
{
    // Without a primary screen the design size serves as the screen.
    QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                    : QRect(0, 0, design::Width, design::Height);
    const int sw = screen.width();
    const int sh = screen.height();
    move(0, 0);
    resize(sw, sh);

    SetCredits(ReadCreditsFile({ProgramDir, InstallDir}));

    // A missing picture leaves the window's own colour; the start-up check
    // has made sure the pictures are there.
    Image->hide();
    Image1->hide();
    Image->LoadFromFile(BmpDir, "credits.bmp");
    Image->setGeometry(rect());
    Image1->LoadFromFile(BmpDir, "logo.bmp");
    Image1->AutoSizeToPicture();
    // The size must be set before this, because the picture is centred on its own width and
    // height: on a screen 768 high its middle is at 96 * 7 = 672.
    Image1->move(sw / 2 - Image1->width() / 2, (sh / 8) * 7 - Image1->height() / 2);
    Image->show();
    Image1->show();
    Image->lower();

    Label1->setGeometry(0, sh / 15, sw, Label1->height());
    std::array<int, kCreditRows> tops = CreditRowTops(sh, RoleLabels[kSpeakerRow]->height());
    for (int i = 0; i < kCreditRows; ++i) {
        RoleLabels[i]->move(RoleLabels[i]->x(), tops[i]);
        NameLabels[i]->move(NameLabels[i]->x(), tops[i]);
    }

    // Lets the window be painted before the countdown starts, so that loading the pictures doesn't
    // shorten the time it is seen.
    QCoreApplication::processEvents();
    Timer->start();
}

void TCreditDlg::FormHide()
{
    Timer->stop();
}

void TCreditDlg::ImageClick()
{
    Timer->stop();
    // A timeout that arrives when the window is already hidden must not end it a second time.
    if (isVisible())
        done(mrCancel);
}

void TCreditDlg::TimerTimer()
{
    ImageClick();
}

bool TCreditDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The widget check comes before the cast and makes it valid. A press on a child is used up
    // here and doesn't reach the child.
    if (event->type() == QEvent::MouseButtonPress && watched != this && watched->isWidgetType() &&
        isAncestorOf(static_cast<QWidget*>(watched))) {
        ImageClick();
        return true;
    }
    return TForm::eventFilter(watched, event);
}
