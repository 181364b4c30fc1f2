#pragma once
// The main window: four doors leading to the work areas, the daily results
// and the export; it runs the start sequence when first shown and writes the
// detective's results when it closes.
#include "widgets/TForm.h"

#include <array>

class QLabel;
class TButton;
class TPanel;
class TPicture;
class TPictureButton;

class TMainWin : public TForm {
    Q_OBJECT
public:
    explicit TMainWin(QWidget* parent = nullptr);

    static constexpr unsigned short DesignWidth = 800;
    static constexpr unsigned short DesignHeight = 600;

    bool ClosingOnError() const { return closingOnError_; }
    bool NoSave() const { return noSave_; }
    bool NotLoggedIn() const { return notLoggedIn_; }
    void SetScreenSize(int w, int h) { screenWidth_ = w; screenHeight_ = h; }
    void SetNotLoggedIn(bool v) { notLoggedIn_ = v; }
    // Tests show the window without running the start sequence.
    void SetStartSequenceOnShow(bool run) { started_ = !run; }

    // Start-up steps, public for the start sequence and its tests.
    void CheckColorDepth(int bitsPerPixel);
    void CheckScreenSize(int width, int height);
    void ScaleAllForms();
    void PlaceButtons();
    void AfterLogin();

    // Door and button handlers.
    void Image1Click();
    void Image2Click();
    void Image3Click();
    void Image4Click();
    void BackImageClick();
    void ExitButtonClick();
    void TagResPanelClick();
    void ExportPnlClick();
    void SpurensicherungClick();
    void FestnahmeClick();
    bool RunTeleChain();
    bool RunMemoChain();

    TPicture* BackImage() const { return backImage_; }
    TPicture* DoorArea(int i) const { return doors_[i]; }
    QLabel* DoorLabel(int i) const { return doorLabels_[i]; }
    QLabel* Instruction() const { return label6_; }
    TPictureButton* ExitButton() const { return exitButton_; }
    TButton* TagResBtn() const { return tagResBtn_; }
    TButton* ExportButton() const { return exportButton_; }
    TPanel* StatusPanel() const { return statusPanel_; }

    // Runs the start sequence that showing the window begins; returns
    // whether a detective logged in.
    bool RunStartSequence();

    // A request to end from outside the windows (a signal, the end of the
    // desktop session): the results are written without questions or
    // credits and the program ends. A second request while closing ends
    // the process at once.
    void EndOnRequest();
    // The application is quitting: writes the results when no closing did.
    void FinishBeforeQuit();
    // A series joined the results: they go to the detective's journal at
    // once, unless this run saves nothing or has closed.
    void SeriesKept();

protected:
    bool FormKeyDown(QKeyEvent* event) override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void postClose();
    // The background fills the window and the status panel spans its foot,
    // whatever the scaling did to their design sizes.
    void alignControls();
    void runClosingSequence();
    // mayAsk: the user may be asked to try again when writing fails.
    void writeResults(bool mayAsk);
    void closeMediaPlayer();
    bool guardLoggedIn();

    TPicture* backImage_;
    std::array<TPicture*, 4> doors_{};
    std::array<QLabel*, 4> doorLabels_{};
    QLabel* heading_;
    QLabel* label6_;
    QLabel* userLabel_;
    TButton* userButton_;
    TPictureButton* exitButton_;
    TPanel* statusPanel_;
    TButton* tagResBtn_;
    TButton* exportButton_;

    int screenWidth_ = 800;
    int screenHeight_ = 600;
    bool closingOnError_ = false;
    bool noSave_ = false;
    bool notLoggedIn_ = true;
    bool started_ = false;
    bool closingDone_ = false;
    bool terminating_ = false;
};
