#pragma once
// The main window: four doors leading to the work areas, the daily results
// and the export. Showing it first runs the start sequence; closing it runs
// the closing sequence; its doors run the door chains.
#include "app/ClosingSequence.h"
#include "app/StartSequence.h"
#include "widgets/TForm.h"

#include <array>
#include <memory>

class QLabel;
class TButton;
class TPanel;
class TPicture;
class TPictureButton;
class tDoorChains;

class TMainWin : public TForm {
    Q_OBJECT
public:
    explicit TMainWin(QWidget* parent = nullptr);
    ~TMainWin() override;

    static constexpr unsigned short DesignWidth = 800;
    static constexpr unsigned short DesignHeight = 600;

    bool ClosingOnError() const { return closing_.ClosingOnError(); }
    bool NoSave() const { return closing_.NoSave(); }
    bool NotLoggedIn() const { return closing_.NotLoggedIn(); }
    void SetScreenSize(int w, int h) { screenWidth_ = w; screenHeight_ = h; }
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    void SetNotLoggedIn(bool v) { closing_.SetNotLoggedIn(v); }
    // The chains behind the doors; the application hands them in once it
    // has made their windows.
    void SetDoorChains(std::unique_ptr<tDoorChains> chains);
    // Tests show the window without running the start sequence.
    void SetStartSequenceOnShow(bool run) { started_ = !run; }

    // Start-up steps, public for the start sequence and its tests.
    void CheckColorDepth(int bitsPerPixel) { start_.CheckColorDepth(bitsPerPixel); }
    void CheckScreenSize(int width, int height) { start_.CheckScreenSize(width, height); }
    void AfterLogin() { start_.AfterLogin(); }
    // The window's part of the start: its title, its instruction and its
    // status buttons placed.
    void PrepareForStart();
    void ScaleAllForms();
    void PlaceButtons();
    // Closes the window once the event loop runs again.
    void PostClose();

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
    bool RunStartSequence() { return start_.Run(); }

    // A request to end from outside the windows (a signal, the end of the
    // desktop session): the results are written without questions or
    // credits and the program ends. A second request while closing ends
    // the process at once.
    void EndOnRequest() { closing_.EndOnRequest(); }
    // The application is quitting: writes the results when no closing did.
    void FinishBeforeQuit() { closing_.FinishBeforeQuit(); }
    // A series joined the results: they go to the detective's journal at
    // once, unless this run saves nothing or has closed.
    void SeriesKept() { closing_.SeriesKept(); }

protected:
    bool FormKeyDown(QKeyEvent* event) override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The background fills the window and the status panel spans its foot,
    // whatever the scaling did to their design sizes.
    void alignControls();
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
    bool started_ = false;
    tClosingSequence closing_;
    tStartSequence start_{*this, closing_};
    std::unique_ptr<tDoorChains> chains_;
};
