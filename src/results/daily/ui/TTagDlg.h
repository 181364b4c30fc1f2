#pragma once
// The daily results: today's results against all earlier ones, as the
// keep-track view or the span view, chosen by a radio group; prints the
// chosen view on a landscape page and opens the explanation of the
// statistics.
#include "widgets/StripForm.h"

#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class TButton;
class TPanel;
class TRadioGroup;
class tKatFeedback;
class SeqFeedback;
class TViewRichEdit;

class TTagDlg : public TStripForm {
    Q_OBJECT
public:
    explicit TTagDlg(QWidget* parent = nullptr);
    ~TTagDlg() override;

    // Opens the progress window for a choice of work areas (0 keep-track,
    // 1 span); the application provides it.
    using ShowProgressHook = std::function<void(int area)>;
    void SetShowProgress(ShowProgressHook hook) { showProgress_ = std::move(hook); }

    // Handlers
    void PrintBtnClick();
    void TipBtnClick();
    void GroupClick();
    // Opens the progress over weeks and months for the chosen work areas.
    void ProgressBtnClick();
    // 1 shows the keep-track view, 2 the span view; other values change
    // nothing.
    void ShowView(int view);
    // Fills both views from the records of this run and the summary.
    void FillData();

    // The program's line at the top of a printed page: name of the
    // detective and the time of printing, centred.
    static void PrintHeader(QPainter& p, int pageWidth, bool bold);

    // Controls
    TButton* OKBtn() const { return okBtn_; }
    TButton* PrintBtn() const { return printBtn_; }
    TButton* TipBtn() const { return tipBtn_; }
    TButton* ProgressBtn() const { return progressBtn_; }
    TPanel* ClientPanel() const { return clientPanel_; }
    TViewRichEdit* Memo() const { return memo_; }
    tKatFeedback* KatFeed() const { return katFeed_; }
    SeqFeedback* SeqFeed() const { return seqFeed_; }
    TPanel* RightPanel() const { return ChoiceStrip(); }
    TRadioGroup* Group() const { return Choice(); }

protected:
    void FormShow() override;
    void ArrangeContent(int height) override;

private:
    void placeButtons();

    TButton* okBtn_;
    TButton* printBtn_;
    TButton* tipBtn_;
    TButton* progressBtn_;
    ShowProgressHook showProgress_;
    TPanel* clientPanel_;
    TViewRichEdit* memo_;
    tKatFeedback* katFeed_;
    SeqFeedback* seqFeed_;
    std::unique_ptr<QPrinter> printer_;
};
