/*
 * Runs the login dialog, a board of keys where a click on a key or its name tag logs in the
 * detective named there or registers a new one. Each click goes through Opened: a known detective
 * is locked and his user file loaded, while a new one is asked for his name and gets key and name
 * reserved before his files are created. A failure after the reservation gives back the key and
 * the files made for it. The tag captions double as data, since one fixed text marks a free key.
 * loggedIn_ and accessFailed_ carry the outcome to FormCloseQuery, which turns it into the modal
 * result.
 */
#include "users/ui/TTuerDlg.h"

#include "core/DateTime.h"
#include "core/FileAccess.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Paths.h"
#include "platform/DataLocks.h"
#include "platform/SettingsStore.h"
#include "users/SessionJournal.h"
#include "users/UserFile.h"
#include "users/UserList.h"
#include "users/UserName.h"
#include "users/UserStore.h"
#include "widgets/Align.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/Labels.h"
#include "widgets/QtStrings.h"
#include "widgets/Scaling.h"
#include "widgets/TPanel.h"
#include "widgets/TPicture.h"
#include "widgets/TPictureButton.h"

#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int kExitW = 100, kExitH = 30, kExitY = 545;
// Screens higher than this get the large logo.
constexpr int kLargeLogoScreenHeight = 960;

const char* const kUserListName = "user.lst";
const char* const kSettingsKey = "QuorvelHome";
const char* const kSupportValueName = "SupportContact";
const char* const kDefaultSupportContact =
    "den Systembetreuer dieses Computers \n\roder den Kundendienst von Tessarin.";

// One input shared by all dialogs, built on first use. While it is empty, askName shows the real
// dialog.
TTuerDlg::NameInput& nameInput()
{
    static TTuerDlg::NameInput input;
    return input;
}

// ReserveKey runs this hook while it holds the list lock.
std::function<void()>& userListLockedHook()
{
    static std::function<void()> hook;
    return hook;
}

// Gives nullopt for a cancelled dialog and the text, possibly empty, for an accepted one. A set
// input replaces the dialog completely.
std::optional<QString> askName(QWidget* parent, const QString& title, const QString& prompt)
{
    if (nameInput())
        return nameInput()(parent, title, prompt);
    const std::unique_ptr<QInputDialog> dialog = TTuerDlg::MakeNameDialog(parent, title, prompt);
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog->textValue();
}

QLabel* makeLabel(QWidget* parent, const QString& text, int x, int y, const QFont& font)
{
    QLabel* label = MakeLabel(parent, text, font);
    label->move(x, y);
    label->adjustSize();
    return label;
}

std::string userListPath()
{
    return DataDir + kUserListName;
}

} // namespace

// Both caption and marker: IsFreeKey compares against it, so AddUser refuses it as a name, or that
// detective's key would read as free.
const QString TTuerDlg::kFreeKeyText = QStringLiteral("Neuer Detektiv...");

std::unique_ptr<QInputDialog> TTuerDlg::MakeNameDialog(QWidget* parent, const QString& title, const QString& prompt)
{
    // The parent also counts as owner, but the unique_ptr deletes the dialog first, and Qt then
    // takes it off the parent's children.
    auto dialog = std::make_unique<QInputDialog>(parent);
    dialog->setWindowTitle(title);
    dialog->setLabelText(prompt);
    dialog->setInputMode(QInputDialog::TextInput);
    FitDialogToScreen(*dialog);
    return dialog;
}

// The background is created first because Qt stacks later children above earlier ones; keys and
// tags created before it would be covered. Their positions here are design coordinates, which
// placeKeys replaces at each resize.
TTuerDlg::TTuerDlg(QWidget* parent) : TForm(parent)
{
    setObjectName("TuerDlg");
    setWindowTitle(QStringLiteral("Eintritt zum Programm"));

    BackImage = new TPicture(this, 0, 0, design::Width, design::Height);
    SetAlign(BackImage, TAlign::Client);
    connect(BackImage, &TPicture::clicked, this, &TTuerDlg::BackImageClick);

    LMDLabel1 = makeLabel(this, QStringLiteral("Detektive"), 40, 40, DesignFont("Arial", 27, true, true));
    Label2 = makeLabel(this, QStringLiteral("Klicken Sie auf den Schlüssel mit Ihrem Namensschild."), 213, 42,
                       DesignFont("Arial", 21, true));
    Label3 = makeLabel(this, QStringLiteral("Neue Detektive geben bitte zuerst ihren Namen ein."), 213, 71,
                       DesignFont("Arial", 21, true));

    Image1 = new TPicture(this);
    Image1->SetStretch(false);

    for (int i = 0; i < kKeyCount; ++i) {
        // Keys are numbered from 1 in captions, object names and Opened, while the arrays start at
        // 0. The lambdas below copy k, so each key keeps its own number.
        int k = i + 1;
        const door_keys::Box key = door_keys::KeyBox(i), tag = door_keys::TagBox(i);
        Box[i] = new TPicture(this, key.x, key.y, key.width, key.height);
        Box[i]->setObjectName(QStringLiteral("Box%1").arg(k));
        Box[i]->SetHandCursor(true);
        Panel[i] = new TPanel(this, tag.x, tag.y, tag.width, tag.height, 0);
        Panel[i]->setObjectName(QStringLiteral("Panel%1").arg(k));
        Panel[i]->SetTransparent(true);
        Panel[i]->SetFontColor(Qt::black);
        Panel[i]->setFont(DesignFont("Arial", 13));
        Panel[i]->SetAlignment(Qt::AlignCenter);
        Panel[i]->SetShrinkToFit(true);
        Panel[i]->setCursor(Qt::PointingHandCursor);
        Panel[i]->SetCaption(kFreeKeyText);
        connect(Box[i], &TPicture::clicked, this, [this, k] { Opened(k); });
        connect(Panel[i], &TPanel::clicked, this, [this, k] { Opened(k); });
    }

    ExitButton = new TPictureButton(this, QStringLiteral("Exit"), (design::Width - kExitW) / 2, kExitY, kExitW, kExitH);
    ExitButton->setFont(DesignFont("Arial", 13, true));
    ExitButton->SetMultimediaKind(true);
    connect(ExitButton, &QAbstractButton::clicked, this, &TTuerDlg::ExitButtonClick);
}

void TTuerDlg::SetNameInput(NameInput input)
{
    nameInput() = std::move(input);
}

void TTuerDlg::SetUserListLockedHook(std::function<void()> hook)
{
    userListLockedHook() = std::move(hook);
}

std::string TTuerDlg::SupportContact()
{
    std::optional<std::string> value = settings::ReadString(kSettingsKey, kSupportValueName);
    // Trimming serves only the test: a setting of nothing but blanks falls back to the default,
    // any other is returned as stored.
    if (value && !TrimName(*value).empty())
        return *value;
    return kDefaultSupportContact;
}

// k runs from 1 to kKeyCount and is not checked here; Opened rejects other numbers before they get
// this far.
QString TTuerDlg::KeyText(int k) const
{
    return Panel[k - 1]->Caption();
}

void TTuerDlg::SetKeyText(int k, const QString& text)
{
    Panel[k - 1]->SetCaption(text);
}

bool TTuerDlg::IsFreeKey(int k) const
{
    return KeyText(k) == kFreeKeyText;
}

void TTuerDlg::FormShow()
{
    LoadUserNames();
    LoadPictures();
    // Both flags are cleared at each showing, since one left from an earlier showing would let
    // FormCloseQuery close the dialog without asking.
    loggedIn_ = false;
    accessFailed_ = false;
}

void TTuerDlg::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    placeKeys();
}

// The keys and their name tags lie on the stretched background picture:
// they take its factors, not those of the fonts, so that each tag stays on
// the tag drawn in the picture at every screen size.
void TTuerDlg::placeKeys()
{
    // Multiplies before dividing, as these are whole numbers: at one and a half times the design
    // width, x = 101 becomes 151, while dividing first would give a factor of 1 and no scaling at
    // all.
    auto onPicture = [this](const door_keys::Box& b) {
        return QRect(b.x * width() / design::Width, b.y * height() / design::Height, b.width * width() / design::Width,
                     b.height * height() / design::Height);
    };
    for (int i = 0; i < kKeyCount; ++i) {
        Box[i]->setGeometry(onPicture(door_keys::KeyBox(i)));
        Panel[i]->setGeometry(onPicture(door_keys::TagBox(i)));
    }
}

void TTuerDlg::LoadPictures()
{
    BackImage->setGeometry(rect());
    BackImage->LoadFromFile(BmpDir, "schluessel.bmp");
    // Without a primary screen the dialog's own size stands in.
    QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : size();
    // A height of 1080 takes the large logo; 960 itself still takes the small one.
    Image1->LoadFromFile(BmpDir, screen.height() > kLargeLogoScreenHeight ? "logo.bmp" : "logo_klein.bmp");
    Image1->AutoSizeToPicture();
    // Centres the logo at nine tenths of the screen height: on 1080 lines the centre is at 972, so
    // a logo 100 high starts at 922. The logo's size must already be final, hence the auto-sizing
    // before.
    Image1->move(screen.width() / 2 - Image1->width() / 2, (screen.height() / 10) * 9 - Image1->height() / 2);
}

// An unreadable list yields kKeyCount empty names, so every key reads as free and callers can
// still index by k - 1.
std::vector<std::string> TTuerDlg::UserNamesOnDisk() const
{
    std::string bytes;
    if (!ReadWholeFile(userListPath(), bytes))
        return std::vector<std::string>(kKeyCount);
    return ParseUserList(bytes, kKeyCount);
}

void TTuerDlg::LoadUserNames()
{
    // All tags are reset first, because the loop below sets only named keys; a key given back in
    // the meantime would otherwise keep its old name.
    for (int k = 1; k <= kKeyCount; ++k)
        SetKeyText(k, kFreeKeyText);
    const std::vector<std::string> names = UserNamesOnDisk();
    for (int k = 1; k <= kKeyCount; ++k)
        if (!names[static_cast<std::size_t>(k - 1)].empty())
            SetKeyText(k, ToQ(names[static_cast<std::size_t>(k - 1)]));
}

// Free keys go into the list as empty names, not as their caption. ReserveKey calls this under the
// list lock, which keeps other programs that take the lock from changing the list between the
// reading and the writing.
void TTuerDlg::SaveUserNames()
{
    std::vector<std::string> names;
    for (int k = 1; k <= kKeyCount; ++k)
        names.push_back(IsFreeKey(k) ? std::string() : FromQ(KeyText(k)));
    // The list is read afresh and merged, because the tags may be older than what another program
    // has written since. Names that come out of the merge are then shown on the tags.
    names = MergeUserLists(UserNamesOnDisk(), names);
    for (int k = 1; k <= kKeyCount; ++k)
        if (!names[static_cast<std::size_t>(k - 1)].empty())
            SetKeyText(k, ToQ(names[static_cast<std::size_t>(k - 1)]));
    WriteFileAtomic(userListPath(), FormatUserList(names));
}

namespace {
// Rounds up, so that the promised wait is not too short: 60 seconds give 1 minute, 61 give (61 +
// 59) / 60 = 2.
std::string minutesText(int seconds)
{
    const int minutes = (seconds + 59) / 60;
    return minutes == 1 ? std::string("einer Minute") : std::to_string(minutes) + " Minuten";
}

std::string holderText(const datalocks::LockHolder& holder)
{
    // A holder without a host name is described as being on this computer; a start time of zero or
    // less is left out below.
    std::string where = holder.thisComputer || holder.host.empty() ? std::string("auf diesem Computer")
                                                                   : "auf dem Computer „" + holder.host + "“";
    if (holder.since > 0)
        where += ", seit " + FormatDateTime(holder.since);
    return where;
}
} // namespace

std::string TTuerDlg::HeldElsewhereText(const std::string& name, const datalocks::LockHolder& holder)
{
    return "Der Detektiv " + name + " ist bereits in einem anderen Quorvel-Programm angemeldet (" + holderText(holder) +
           ")." + "\n\r" + "Bitte beenden Sie zuerst das andere Programm oder wählen Sie einen anderen Detektiv!" +
           "\n\r" + "Wurde das andere Programm nicht ordentlich beendet, ist der Detektiv spätestens " +
           minutesText(datalocks::StaleAfterSeconds()) + " danach wieder frei.";
}

// Takes the detective's lock, then recovers the journal of an interrupted session. False means
// that no lock is left held. True can also mean a read-only data folder, where he logs in without
// a lock. After true, a caller that fails later must release the detective itself.
bool TTuerDlg::ClaimDetective(const std::string& name)
{
    // Cleared at each attempt, so that a pending journal of one detective does not count against
    // the next one chosen.
    EarlierResultsPending = false;
    const datalocks::LockOutcome lock = datalocks::LockDetective(DataDir, name);
    bool readOnly = false;
    if (lock.state == datalocks::LockState::HeldElsewhere) {
        XMsg(HeldElsewhereText(name, lock.holder), mtWarning, mbOK);
        return false;
    }
    if (lock.state == datalocks::LockState::Failed) {
        // A folder that takes no file can still be read: the detective logs
        // in, sees his results, and closing says that nothing was written.
        readOnly = ClassifyFileError(lock.error) == FileFault::ReadOnly;
        if (!readOnly) {
            XMsg("Der Detektiv " + name + " kann nicht angemeldet werden: Die Sperrdatei " + lock.path +
                     " kann nicht angelegt werden (" + lock.error + ").\n\r" +
                     RemedyText(ClassifyFileError(lock.error)),
                 mtError, mbOK);
            return false;
        }
        XMsg("Der Datenordner " + DataDir + " ist schreibgeschützt (" + lock.error + ").\n\r" +
                 "Sie können sich anmelden und Ihre Ergebnisse ansehen; neue Ergebnisse können erst gespeichert "
                 "werden, wenn in den Datenordner wieder geschrieben werden kann.",
             mtWarning, mbOK);
    }
    FileFault fault = FileFault::Other;
    if (RecoverSessionJournal(name, &fault) == JournalRecovery::Failed) {
        // A read-only fault from either the lock or the journal lets the login go on with the
        // results marked as pending. Any other failure ends it, and the lock taken above has to be
        // given up first.
        if (!readOnly && fault != FileFault::ReadOnly) {
            datalocks::ReleaseDetective();
            return false;
        }
        EarlierResultsPending = true;
        XMsg("Solange die Ergebnisse der unterbrochenen Sitzung nicht gespeichert sind, können die Ergebnisse "
             "dieser Sitzung nicht gespeichert werden.",
             mtWarning, mbOK);
    }
    return true;
}

void TTuerDlg::ReportAccessFailure()
{
    // Must be set before close(), since FormCloseQuery reads it to close with mrCancel and without
    // a question.
    accessFailed_ = true;
    XMsg("Die Benutzerinformationen sind nicht verfügbar! \n\rBitte wenden Sie sich an: \n\r\n\r" + SupportContact(),
         mtError, mbOK);
    close();
}

void TTuerDlg::LogIn(int k)
{
    // CurrentUser points into UserList, so this has to follow LoadUserFile, which replaces the
    // list. For a new detective AddUser has already put the name on the tag and the user in the
    // list.
    CurrentUser = FindUser(TrimName(FromQ(KeyText(k))));
    loggedIn_ = true;
    close();
}

// Returns true only after a login. Most failures leave the dialog open for another try; only an
// unreadable user file closes it.
bool TTuerDlg::Opened(int k)
{
    if (k < 1 || k > kKeyCount)
        return false;
    CurrentUserName = TrimName(FromQ(KeyText(k)));
    UserFilePath = DataDir + CurrentUserName + ".mnu";

    // A named key whose user file is gone is handled like a free one: a name is asked for and the
    // key is assigned anew.
    if (IsFreeKey(k) || InspectPath(UserFilePath) == PathKind::Missing) {
        if (!AddUser(k))
            return false;
        BackImage->hide();
        LogIn(k);
        return true;
    }

    std::string name = CurrentUserName;
    // The lock comes before the loading, so that another program logged in as the same detective
    // cannot change the file after it was read here.
    if (!ClaimDetective(name))
        return false;
    if (!LoadUserFile()) {
        datalocks::ReleaseDetective();
        ReportAccessFailure();
        return false;
    }
    if (!FindUser(name)) {
        datalocks::ReleaseDetective();
        ShowMessage("Fehler: Detektiv " + name + " existiert nicht!");
        return false;
    }
    LogIn(k);
    return true;
}

// The order matters: ReserveKey creates the empty user file that LoadUserFile then reads, and the
// new user joins UserList only when his summary files exist. Each failure after the reservation
// undoes it through GiveBackKey.
bool TTuerDlg::AddUser(int k)
{
    std::optional<QString> answer = askName(this, QStringLiteral("Neuer Detektiv:"), QStringLiteral("Name:"));
    // A cancelled dialog counts as an empty name.
    std::string name = TrimName(answer ? FromQ(*answer) : std::string());
    if (!IsUsableUserName(name) || ToQ(name) == kFreeKeyText) {
        XMsg("Bitte geben Sie einen Namen ein!", mtWarning, mbOK);
        return false;
    }

    if (!ReserveKey(k, name))
        return false;
    if (!ClaimDetective(name)) {
        GiveBackKey(k, name, MissingAfterReserve());
        return false;
    }

    if (!LoadUserFile()) {
        // The files go while the detective's lock is still held, so that nobody can log in under
        // this name in between.
        GiveBackKey(k, name, MissingAfterReserve());
        datalocks::ReleaseDetective();
        ReportAccessFailure();
        return false;
    }

    auto user = std::make_unique<tUser>();
    user->Name = name;
    user->DoorIndex = static_cast<std::int16_t>(k);
    CurrentUserName = user->Name;

    if (!CreateUserFiles(*user)) {
        GiveBackKey(k, name, MissingAfterReserve());
        datalocks::ReleaseDetective();
        XMsg("Beim Anlegen des Detektivs " + name + " ist ein Fehler aufgetreten!" + "\n\r" +
                 "Bitte starten Sie das Programm neu und versuchen Sie es noch einmal!",
             mtWarning, mbOK);
        return false;
    }

    SetKeyText(k, ToQ(name));
    user->RegisteredOn = Today();
    // user is empty after the move; LogIn finds the detective again by name.
    UserList.push_back(std::move(user));
    // Until this write, the user file on disk is the one without users from the reservation.
    SaveUserFile();
    return true;
}

// On success the name is taken by a new user file and the key by its entry in the list, so the
// reservation outlasts the lock. An empty refusal means success; otherwise its text is shown once
// the lock is gone.
bool TTuerDlg::ReserveKey(int k, const std::string& name)
{
    // Another program on the same data folder may be creating a detective
    // too: the key and the name are checked and taken under one lock, which
    // is given up before any message is shown.
    std::string refusal;
    {
        datalocks::UserListLock listLock(DataDir);
        if (!listLock.Locked()) {
            const datalocks::LockOutcome& lock = listLock.Outcome();
            if (lock.state == datalocks::LockState::HeldElsewhere)
                refusal = std::string("Die Liste der Detektive wird gerade von einem anderen Quorvel-Programm "
                                      "geändert (") +
                          holderText(lock.holder) + ").\n\r" + "Bitte versuchen Sie es gleich noch einmal!";
            else
                refusal = "Der Detektiv " + name + " kann nicht angelegt werden: Die Sperrdatei " + lock.path +
                          " kann nicht angelegt werden (" + lock.error + ").\n\r" +
                          RemedyText(ClassifyFileError(lock.error));
        } else {
            // Runs before the list is read again, so the checks below see whatever the hook
            // changes on disk.
            if (userListLockedHook())
                userListLockedHook()();
            const std::string shown = IsFreeKey(k) ? std::string() : TrimName(FromQ(KeyText(k)));
            const std::string onDisk = UserNamesOnDisk()[static_cast<std::size_t>(k - 1)];
            CurrentUserName = name;
            UserFilePath = DataDir + name + ".mnu";
            // The tag may be out of date: a key shown as free gives an empty name here, and if the
            // list now holds a name for it, the two differ and the key is refused.
            if (onDisk != shown) {
                refusal = "Dieser Schlüssel wurde inzwischen an den Detektiv " + onDisk + " vergeben." + "\n\r" +
                          "Bitte wählen Sie einen anderen Schlüssel!";
            } else if (InspectPath(UserFilePath) != PathKind::Missing) {
                refusal = "Der Detektiv " + name + " ist bereits registriert!" + "\n\r" +
                          "Bitte wählen Sie einen anderen Namen!";
            } else {
                // Noted before anything is created, as afterwards files made here could not be
                // told from older ones, and GiveBackKey must remove only the former.
                reserved_ = MissingDetectiveFiles(name);
                listWasMissing_ = InspectPath(userListPath()) == PathKind::Missing;
                // The empty user file takes the name, the list the key.
                std::string error;
                // Creation can still fail after the check above if the file has appeared since; an
                // empty error is reported as that case.
                if (CreateNewFile(UserFilePath, EncodeUserFile({}), &error) != CreateResult::Created) {
                    refusal = "Der Detektiv " + name + " kann nicht angelegt werden: " +
                              (error.empty() ? std::string("Die Datei ist bereits vorhanden") : error) + ".\n\r" +
                              RemedyText(ClassifyFileError(error));
                } else {
                    // The tag is set first because SaveUserNames builds the list from the tags.
                    SetKeyText(k, ToQ(name));
                    SaveUserNames();
                }
            }
        }
    }
    if (refusal.empty())
        return true;
    // Shows the keys as they are on disk now, including one that another program has just taken.
    LoadUserNames();
    XMsg(refusal, mtWarning, mbOK);
    return false;
}

std::vector<std::string> TTuerDlg::MissingAfterReserve() const
{
    return reserved_;
}

// Undoes ReserveKey and whatever CreateUserFiles had made. The files are removed even without the
// list lock, but the list is changed only under it. A name that stays in the list does not block
// the key, since Opened treats a missing user file like a free key.
void TTuerDlg::GiveBackKey(int k, const std::string& name, const std::vector<std::string>& created)
{
    datalocks::UserListLock listLock(DataDir);
    RemoveCreatedFiles(created);
    if (listLock.Locked()) {
        std::vector<std::string> names = UserNamesOnDisk();
        // The entry is cleared only while it still holds this name, so a key assigned otherwise in
        // the meantime is left alone.
        if (names[static_cast<std::size_t>(k - 1)] == name) {
            names[static_cast<std::size_t>(k - 1)].clear();
            // A list this creation made goes again when it names nobody.
            const bool nobody = std::all_of(names.begin(), names.end(), [](const std::string& n) { return n.empty(); });
            // A list that existed before is kept even when all its names are empty.
            if (listWasMissing_ && nobody)
                RemoveFile(userListPath());
            else
                WriteFileAtomic(userListPath(), FormatUserList(names));
        }
    }
    listLock.Release();
    LoadUserNames();
}

void TTuerDlg::BackImageClick()
{
    XMsg("Bitte klicken Sie auf eine der Türen, \n\rum sich als Detektiv anzumelden!", mtWarning, mbOK);
}

void TTuerDlg::ExitButtonClick()
{
    close();
}

// Decides each attempt to close, whether from a login, a failure, the Exit button or Escape. Only
// a close with neither flag set asks the question, and any answer but yes keeps the dialog open.
bool TTuerDlg::FormCloseQuery()
{
    if (loggedIn_) {
        SetModalResult(mrOk);
        return true;
    }
    if (accessFailed_) {
        SetModalResult(mrCancel);
        return true;
    }
    if (XMsg("Möchten Sie das Programm wirklich beenden?", mtConfirmation, mbYesNo) == mrYes) {
        SetModalResult(mrCancel);
        return true;
    }
    return false;
}

bool TTuerDlg::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return false;
}

void TTuerDlg::FormPaint()
{
    // Brings back a background that was hidden without a login. The visibility test keeps show()
    // from being called at every paint.
    if (!BackImage->isVisible() && !loggedIn_)
        BackImage->show();
}

void TTuerDlg::paintEvent(QPaintEvent* event)
{
    FormPaint();
    TForm::paintEvent(event);
}
