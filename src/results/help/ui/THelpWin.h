#pragma once
// Shows one help page read-only; in a test run the page can be edited and
// saved. Created for each request and destroyed after closing.
#include "widgets/TForm.h"

#include <string>

class QTextEdit;
class TButton;
class TPanel;
class TViewRichEdit;

class THelpWin : public TForm {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Hilfe [Programmrelease: 05.02.2010]";
    static constexpr int kOkWidth = 300;
    static constexpr int kButtonHeight = 28;
    static constexpr int kButtonFontSize = 13;
    static constexpr int kHelpNumberDataPath = 2222;

    explicit THelpWin(QWidget* parent = nullptr);

    // The page shown.
    std::string HelpFile;

    TPanel* StatusPanel = nullptr;
    TButton* OKBtn = nullptr;
    TButton* SaveBtn = nullptr;
    TPanel* Clientpanel = nullptr;
    TViewRichEdit* RichEdit = nullptr;
    QTextEdit* WriteMemo = nullptr;

    void SaveBtnClick();
    // Fills the screen the windows were scaled to (done on every show); the
    // page's text grows with it.
    void LayOutForScreen();
    // False when the page could not be read (the user has been told).
    bool LoadedOk() const { return loaded_; }

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent* event) override;
    void FormClose() override;

private:
    void placeControls(int width, int height);
    bool loadPage();
    bool loaded_ = false;
    // The page's growth on this screen, taken off again when it is saved.
    double pageScale_ = 1.0;
};
