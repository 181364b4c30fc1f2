/*
 * Lets the user choose a date range, a group of exercises and a file name, and then starts the
 * export. A change in either radio group runs GroupClick, which sets the two range flags and shows
 * the matching date fields. The export button leads through the save dialog and the replace
 * question to Export, which turns flags, fields and path into a request for RunExport. FormShow
 * has to run before the save dialog can propose a folder and a name, because it fills
 * saveRequest_.
 */
#include "results/export/ui/TExportDlg.h"

#include "core/DateTime.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Paths.h"
#include "results/export/ExportWriter.h"
#include "users/Session.h"
#include "widgets/Align.h"
#include "widgets/BottomStrips.h"
#include "widgets/DesignColors.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/HelpTopic.h"
#include "widgets/Labels.h"
#include "widgets/LocaleDates.h"
#include "widgets/QtStrings.h"
#include "widgets/Scaling.h"
#include "widgets/StatusStrip.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TRadioGroup.h"

#include <QDate>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTime>

namespace {
constexpr int kTextPixels = 16;

const QString kFilter = "Text, durch TABS getrennt (*.DAT *.ASC *.TXT)";

QFont textFont()
{
    return DesignFont("Comic Sans MS", kTextPixels, true);
}

QLabel* makeLabel(QWidget* parent, const QString& text, int x, int y, int w)
{
    QLabel* l = MakeLabel(parent, text, textFont());
    l->setGeometry(x, y, w, 28);
    return l;
}

QLineEdit* makeEdit(QWidget* parent, int x, int y, int w)
{
    auto* e = new QLineEdit(parent);
    e->setGeometry(x, y, w, 28);
    e->setFont(textFont());
    return e;
}

TRadioGroup* makeGroup(QWidget* parent, const QString& caption, const QStringList& items, int x, int y, int w,
                       int h)
{
    auto* g = new TRadioGroup(parent, caption, x, y, w, h);
    g->setFont(textFont());
    QPalette p = g->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    g->setPalette(p);
    g->SetItems(items);
    return g;
}

// The system's long time format without a time-zone name: the records hold
// the local time of the machine they were made on.
QString exportTimeFormat(const QLocale& locale)
{
    const QString f = locale.timeFormat(QLocale::LongFormat);
    QString out;
    // An unquoted 't' stands for the time zone, while inside quotes it is literal text and must
    // stay. "HH:mm:ss t" becomes "HH:mm:ss " and simplified() drops the blank left at the end. The
    // quote marks are copied too, since the result is used as a format again.
    bool quoted = false;
    for (QChar c : f) {
        if (c == '\'')
            quoted = !quoted;
        if (!quoted && c == 't')
            continue;
        out += c;
    }
    return out.simplified();
}

// Compares where the first d, M and y stand: "dd.MM.yy" gives 0, 3 and 6, so the day leads;
// "M/d/yy" has M at 0 before d at 2; "yyyy-MM-dd" has y before both. A missing letter yields -1,
// and the >= 0 tests keep that from counting as the first place.
DateOrder dateOrderOf(const QLocale& locale)
{
    const QString f = locale.dateFormat(QLocale::ShortFormat);
    const int d = f.indexOf('d');
    const int m = f.indexOf('M');
    const int y = f.indexOf('y');
    if (y >= 0 && y < m && y < d)
        return DateOrder::YearMonthDay;
    if (m >= 0 && m < d)
        return DateOrder::MonthDayYear;
    return DateOrder::DayMonthYear;
}
} // namespace

TExportDlg::TExportDlg(QWidget* parent) : TForm(parent)
{
    setObjectName("ExportDlg");
    setWindowTitle("Daten exportieren");
    SetColor(design::WindowColor);
    setFont(DesignFont("Comic Sans MS", kTextPixels, true));

    group_ = makeGroup(this, "Ergebnisse:", {"alle", "Anfangsdatum", "Enddatum", "Zeitraum"}, 60, 40, 300, 200);
    statGroup_ = makeGroup(this, "Statistik für:", {"Wortfahndung/Bildfahndung", "Telefon/Memo-Protokoll"}, 400, 40,
                           340, 130);

    fromLbl_ = makeLabel(this, "vom: ", 60, 280, 110);
    startEdit_ = makeEdit(this, 180, 280, 160);
    fromDLbl_ = makeLabel(this, "(Anfangsdatum)", 360, 280, 220);
    toLbl_ = makeLabel(this, "bis zum:", 60, 330, 110);
    endEdit_ = makeEdit(this, 180, 330, 160);
    toDLbl_ = makeLabel(this, "(Enddatum)", 360, 330, 220);

    label1_ = makeLabel(this, "Dateiname", 60, 420, 110);
    fileEdit_ = makeEdit(this, 180, 420, 560);
    // The name row stays hidden, but the field is still needed: it carries the chosen path from
    // FileNameBtnClick to Export.
    label1_->setVisible(false);
    fileEdit_->setVisible(false);

    statusPanel_ = MakeStatusStrip(this);
    helpBtn_ = MakeStripButton(statusPanel_, "&Hilfe");
    okBtn_ = MakeStripButton(statusPanel_, "&Zurück");
    okBtn_->SetModalResult(1);
    SetDefaultButton(okBtn_);
    fileNameBtn_ = MakeStripButton(statusPanel_, "&Ergebnisse exportieren");

    // Connected after all controls are made, because GroupClick uses the labels and edits, whose
    // pointers have no value until they are assigned above.
    connect(group_, &TRadioGroup::itemIndexChanged, this, [this](int) { GroupClick(); });
    connect(statGroup_, &TRadioGroup::itemIndexChanged, this, [this](int) { GroupClick(); });
    connect(helpBtn_, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
    connect(fileNameBtn_, &QPushButton::clicked, this, [this] { FileNameBtnClick(); });

    group_->SetItemIndex(0);
    statGroup_->SetItemIndex(0);
    // Called directly so that flags and visible fields agree even if setting the index signals no
    // change.
    GroupClick();
}

void TExportDlg::FormShow()
{
    // This is the left edge of the middle button, not the midpoint of the strip: a strip of 800
    // and a button of 100 give 400 - 50 = 350. The other two buttons are placed outwards from it.
    const int centre = statusPanel_->width() / 2 - okBtn_->width() / 2;
    okBtn_->move(centre, okBtn_->y());
    helpBtn_->move(centre - kStripButtonGap - helpBtn_->width(), helpBtn_->y());
    fileNameBtn_->move(centre + okBtn_->width() + kStripButtonGap, fileNameBtn_->y());
    statusPanel_->SetCaption(QString());
    fileEdit_->clear();
    startEdit_->clear();
    endEdit_->clear();
    group_->SetItemIndex(0);
    statGroup_->SetItemIndex(0);
    GroupClick();

    // Set on showing rather than in the constructor, so the proposal follows the user logged in at
    // that moment; for "Anna" it is "Anna.exp".
    saveRequest_.Directory = ToQ(DataDir);
    saveRequest_.DefaultSuffix = "exp";
    saveRequest_.FileName = ToQ(CurrentUserName) + ".exp";
    saveRequest_.Filter = kFilter;
}

void TExportDlg::GroupClick()
{
    // Any change of range or group drops the path chosen before, so an export with the new
    // settings needs a name again.
    fileEdit_->clear();
    switch (group_->ItemIndex()) {
    case 0:
        useStart_ = false;
        useEnd_ = false;
        break;
    case 1:
        useStart_ = true;
        useEnd_ = false;
        break;
    case 2:
        useStart_ = false;
        useEnd_ = true;
        break;
    case 3:
        useStart_ = true;
        useEnd_ = true;
        break;
    // An index outside 0..3 leaves both flags as they were.
    default:
        break;
    }
    for (QWidget* w : {static_cast<QWidget*>(fromLbl_), static_cast<QWidget*>(startEdit_),
                       static_cast<QWidget*>(fromDLbl_)})
        w->setVisible(useStart_);
    for (QWidget* w : {static_cast<QWidget*>(toLbl_), static_cast<QWidget*>(endEdit_),
                       static_cast<QWidget*>(toDLbl_)})
        w->setVisible(useEnd_);
}

void TExportDlg::HelpBtnClick()
{
    ShowHelpTopic("ExportDlg");
}

namespace {
// What the export guards: the detectives' files in the data folder.
tExportRequest protectionRequest()
{
    // Used by confirmReplace and by Export, so that the question and the later refusal judge a
    // path by the same lists.
    tExportRequest request;
    request.DataDir = DataDir;
    if (!UserFilePath.empty())
        request.KeepFiles.push_back(UserFilePath);
    // With an empty folder the entry would be a bare "user.lst", relative to the working
    // directory. The name is appended directly, so DataDir has to bring its own trailing
    // separator.
    if (!DataDir.empty())
        request.KeepFiles.push_back(DataDir + "user.lst");
    return request;
}
} // namespace

std::unique_ptr<QFileDialog> TExportDlg::MakeSaveDialog()
{
    auto dialog = std::make_unique<QFileDialog>(this, windowTitle(), saveRequest_.Directory, saveRequest_.Filter);
    // Qt's own dialog on every platform: the name it shows is the name that
    // is written. The Windows dialog puts the extension of the chosen type
    // after a name whose own extension the type does not list ("Anna.exp"
    // became "Anna.exp.DAT"); Qt's adds the default suffix only to a name
    // without any.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(saveRequest_.DefaultSuffix);
    dialog->selectFile(saveRequest_.FileName);
    dialog->setSizeGripEnabled(true);
    // The question before replacing a file is ours, so that it is German
    // whatever language the file dialog speaks.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    FitDialogToScreen(*dialog);
    return dialog;
}

QString TExportDlg::runSaveDialog()
{
    // The hook gets the same request the dialog is built from and replaces the dialog entirely; an
    // empty result means cancelled in both cases.
    if (saveDialogHook_)
        return saveDialogHook_(saveRequest_);
    const std::unique_ptr<QFileDialog> dialog = MakeSaveDialog();
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().first();
}

void TExportDlg::FileNameBtnClick()
{
    const QString path = runSaveDialog();
    if (path.isEmpty()) {
        fileEdit_->clear();
        return;
    }
    // Has to be asked here, because the dialog's own question is switched off and Export replaces
    // an existing file without asking.
    if (!confirmReplace(path)) {
        fileEdit_->clear();
        return;
    }
    // Must come before Export, which takes the path from this field.
    fileEdit_->setText(path);
    Export();
}

bool TExportDlg::confirmReplace(const QString& path)
{
    tExportRequest request = protectionRequest();
    request.FilePath = FromQ(path);
    if (InspectPath(request.FilePath) == PathKind::Missing)
        return true;
    // With nobody logged in the check still works from DataDir and KeepFiles.
    static const tUser kNobody;
    if (IsProtectedExportTarget(request, CurrentUser ? *CurrentUser : kNobody))
        return true; // the export refuses it with its own message
    return XMsg("Die Datei " + BareFileName(request.FilePath) + " ist bereits vorhanden.\n\rMöchten Sie sie ersetzen?",
                mtConfirmation, mbYesNo) == mrYes;
}

bool TExportDlg::readDate(QLineEdit* edit, double& date)
{
    // The current year completes a date typed without one: "1.2" entered in 2009 with the day
    // first means 1 February 2009.
    const int year = DecodeDateTime(Today()).year;
    if (ParseExportDate(FromQ(edit->text().trimmed()), dateOrderOf(locale_), year, date))
        return true;
    // The focus moves before the message, so the user returns to the field that needs correcting.
    edit->setFocus();
    XMsg("Ungültige Datumsangabe", mtError, mbOK);
    return false;
}

tExportFormat TExportDlg::FormatFor(const QLocale& locale)
{
    tExportFormat fmt;
    const QString dateFormat = ShortDateFormat(locale);
    const QString timeFormat = exportTimeFormat(locale);
    // Locale and format are captured by value, because the functions are called during the export,
    // long after the local variables here are gone.
    fmt.Date = [locale, dateFormat](double t) {
        const DateParts p = DecodeDateTime(t);
        return FromQ(locale.toString(QDate(p.year, p.month, p.day), dateFormat));
    };
    fmt.Time = [locale, timeFormat](double t) {
        const DateParts p = DecodeDateTime(t);
        return FromQ(locale.toString(QTime(p.hour, p.minute, p.second), timeFormat));
    };
    fmt.DecimalSeparator = FromQ(locale.decimalPoint());
    return fmt;
}

void TExportDlg::Export()
{
    tExportRequest request;
    request.Filter.UseStart = useStart_;
    request.Filter.UseEnd = useEnd_;
    // A date that is not asked for keeps 0.0 and has its Use flag off. On bad input readDate has
    // already told the user, so returning silently is enough, and the target file has not been
    // touched yet.
    if (useStart_ && !readDate(startEdit_, request.Filter.Start))
        return;
    if (useEnd_ && !readDate(endEdit_, request.Filter.End))
        return;
    // FileNameBtnClick arrives with a path; this covers Export being called on its own.
    if (fileEdit_->text().isEmpty()) {
        XMsg("Bitte geben Sie einen Dateinamen an!", mtWarning, mbOK);
        fileEdit_->setFocus();
        return;
    }
    const tExportRequest guarded = protectionRequest();
    request.DataDir = guarded.DataDir;
    request.KeepFiles = guarded.KeepFiles;
    request.FilePath = FromQ(fileEdit_->text());
    // Index 1 selects the span exercises; any other value, even no selection, falls back to
    // keep-track.
    request.Kind = statGroup_->ItemIndex() == 1 ? ExportKind::Span : ExportKind::KeepTrack;
    request.Format = FormatFor(locale_);

    static const tUser kNobody;
    // A null SessionResults means that stored records alone are exported. The result is not used,
    // since RunExport reports failures itself.
    RunExport(request, CurrentUser ? *CurrentUser : kNobody, SessionResults.get());
}
