#pragma once
// The launcher's one window: the title picture, a button that installs or
// starts the training program, and a button that ends the launcher.
#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;

class THaupt : public QDialog {
    Q_OBJECT
public:
    using StartProgram = std::function<bool(const QString& program, const QString& workingDir)>;
    using ChangeDirectory = std::function<bool(const QString& dir, QString* errorText)>;
    using ShowError = std::function<void(const QString& text)>;

    explicit THaupt(QWidget* parent = nullptr);

    // Replaceable for tests; the defaults use the operating system.
    void SetStartProgram(StartProgram start);
    void SetChangeDirectory(ChangeDirectory change);
    void SetShowError(ShowError show);
    // Where the installer is looked for; default: the launcher's own folder.
    void SetLauncherDir(const QString& dir);

    // Read from the settings store each time the window is shown.
    const QString& InstallDir() const { return installDir_; }

    QLabel* LMDImage1;
    QPushButton* InstallButton;
    QPushButton* EndeButton;

    void FormShow();
    void InstallButtonClick();
    void EndeButtonClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void loadTitlePicture();
    void centreOnScreen();

    QString installDir_;
    QString launcherDir_;
    StartProgram startProgram_;
    ChangeDirectory changeDirectory_;
    ShowError showError_;
};
