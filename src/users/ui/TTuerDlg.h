#pragma once
// The door screen: four keys with name tags, one per detective. A key with
// a name logs that detective in; a free key ("Neuer Detektiv...") creates a
// new detective there. ShowModal() returns 1 when a detective is logged in
// (CurrentUserName, CurrentUser and the summary are then set), 2 otherwise.
#include "platform/DataLocks.h"
#include "users/DoorKeys.h"
#include "widgets/TForm.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QInputDialog;
class QLabel;
class TPanel;
class TPicture;
class TPictureButton;

class TTuerDlg : public TForm {
    Q_OBJECT
public:
    explicit TTuerDlg(QWidget* parent = nullptr);

    static constexpr int kKeyCount = door_keys::kCount;
    static const QString kFreeKeyText; // "Neuer Detektiv..."

    // The one-line input dialog asking for a new detective's name: the typed
    // text, or nothing on cancel. Tests install their own.
    using NameInput =
        std::function<std::optional<QString>(QWidget* parent, const QString& title, const QString& prompt)>;
    static void SetNameInput(NameInput input);
    // Runs while a new detective's key is being taken, the list of names
    // locked against other programs; tests pause there.
    static void SetUserListLockedHook(std::function<void()> hook);

    // The door screen's message for a detective another program holds.
    static std::string HeldElsewhereText(const std::string& name, const datalocks::LockHolder& holder);

    // Whom to contact when the detectives' data cannot be read: the value
    // "SupportContact" of the installation key "QuorvelHome", or a default.
    static std::string SupportContact();
    // The question for a new detective's name, fitted to the screen.
    static std::unique_ptr<QInputDialog> MakeNameDialog(QWidget* parent, const QString& title, const QString& prompt);

    // A click on key k (1..4) or its tag.
    bool Opened(int k);
    // Asks for a name and creates a detective at key k.
    bool AddUser(int k);
    // Keys from and to DataDir + "user.lst". Saving re-reads the file
    // first, so that keys another program named since stay named.
    void LoadUserNames();
    void SaveUserNames();

    QString KeyText(int k) const;
    bool LoggedIn() const { return loggedIn_; }
    bool AccessFailed() const { return accessFailed_; }

    // Handlers of the controls.
    void Box1Click() { Opened(1); }
    void Box2Click() { Opened(2); }
    void Box3Click() { Opened(3); }
    void Box4Click() { Opened(4); }
    void BackImageClick();
    void ExitButtonClick();

    // Placed by the main window, like its own Exit button.
    TPictureButton* ExitButton = nullptr;
    TPicture* BackImage = nullptr;
    TPicture* Image1 = nullptr;
    std::array<TPicture*, kKeyCount> Box{};
    std::array<TPanel*, kKeyCount> Panel{};
    QLabel* LMDLabel1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    bool FormKeyDown(QKeyEvent* event) override;
    void FormPaint();
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeKeys();
    void SetKeyText(int k, const QString& text);
    bool IsFreeKey(int k) const;
    void LoadPictures();
    void ReportAccessFailure();
    void LogIn(int k);
    // Takes the detective's lock and completes what an interrupted run of
    // his left; false (after a message) when he cannot be logged in now.
    bool ClaimDetective(const std::string& name);
    // Under the lock of the list: checks that key k is still free and the
    // name unused, then takes both (an empty user file, the list). Messages
    // come after the lock is given up.
    bool ReserveKey(int k, const std::string& name);
    // Undoes ReserveKey and removes the files made since, after a creation
    // that failed.
    void GiveBackKey(int k, const std::string& name, const std::vector<std::string>& created);
    std::vector<std::string> MissingAfterReserve() const;
    std::vector<std::string> UserNamesOnDisk() const;

    std::vector<std::string> reserved_;
    bool listWasMissing_ = false;
    bool loggedIn_ = false;
    bool accessFailed_ = false;
};
