#pragma once
// Writes the logged-in detective's records into a tab-separated text file:
// the keep-track or the span results, all of them or those of a date range.
#include "widgets/TForm.h"

#include <QLocale>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class TButton;
class TPanel;
class TRadioGroup;
struct tExportFormat;

// What the save dialog is opened with.
struct tExportSaveRequest {
    QString Directory;
    QString DefaultSuffix;  // without the dot
    QString FileName;
    QString Filter;
};

class QFileDialog;

class TExportDlg : public TForm {
    Q_OBJECT
public:
    explicit TExportDlg(QWidget* parent = nullptr);

    // Returns the chosen path, or an empty text when the user cancelled.
    // The default shows the file dialog; tests hand in their own.
    using SaveDialogHook = std::function<QString(const tExportSaveRequest&)>;
    void SetSaveDialogHook(SaveDialogHook hook) { saveDialogHook_ = std::move(hook); }
    // Dates, times and numbers follow this locale (the system's unless set).
    void SetLocale(const QLocale& locale) { locale_ = locale; }
    const tExportSaveRequest& SaveRequest() const { return saveRequest_; }
    // The save dialog as it is shown, fitted to the screen.
    std::unique_ptr<QFileDialog> MakeSaveDialog();

    bool UseStart() const { return useStart_; }
    bool UseEnd() const { return useEnd_; }

    // Handlers
    void GroupClick();
    void FileNameBtnClick();
    void HelpBtnClick();
    // Checks the dates and the name, then writes the file.
    void Export();

    // Formatters of the export lines for a locale.
    static tExportFormat FormatFor(const QLocale& locale);

    // Controls
    TRadioGroup* Group() const { return group_; }
    TRadioGroup* StatGroup() const { return statGroup_; }
    QLabel* FromLbl() const { return fromLbl_; }
    QLineEdit* StartEdit() const { return startEdit_; }
    QLabel* FromDLbl() const { return fromDLbl_; }
    QLabel* ToLbl() const { return toLbl_; }
    QLineEdit* EndEdit() const { return endEdit_; }
    QLabel* ToDLbl() const { return toDLbl_; }
    QLineEdit* FileEdit() const { return fileEdit_; }
    TPanel* StatusPanel() const { return statusPanel_; }
    TButton* HelpBtn() const { return helpBtn_; }
    TButton* OKBtn() const { return okBtn_; }
    TButton* FileNameBtn() const { return fileNameBtn_; }

protected:
    void FormShow() override;

private:
    bool readDate(QLineEdit* edit, double& date);
    QString runSaveDialog();
    bool confirmReplace(const QString& path);

    TRadioGroup* group_;
    QLabel* fromLbl_;
    QLineEdit* startEdit_;
    QLabel* fromDLbl_;
    QLabel* toLbl_;
    QLineEdit* endEdit_;
    QLabel* toDLbl_;
    TRadioGroup* statGroup_;
    QLabel* label1_;
    QLineEdit* fileEdit_;
    TPanel* statusPanel_;
    TButton* helpBtn_;
    TButton* okBtn_;
    TButton* fileNameBtn_;

    bool useStart_ = false;
    bool useEnd_ = false;
    QLocale locale_ = QLocale::system();
    tExportSaveRequest saveRequest_;
    SaveDialogHook saveDialogHook_;
};
