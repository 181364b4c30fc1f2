#pragma once
// Common form of the keep-track introductions and the exercise-count
// choice: a status strip at the bottom with "&Hilfe", "&Zurück" and
// "&Weiter", placed around the strip's centre at every show.
#include "keeptrack/CategorySets.h"
#include "widgets/TForm.h"

#include <QFont>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TButton;
class TPanel;
class tViewMemo;

class TKatIntroForm : public TForm {
    Q_OBJECT
public:
    // The set overview of the third introductions: four categories of four.
    static constexpr int kCategories = 4;
    static constexpr int kItemsPerCategory = 4;

    // backResult: what "&Zurück" returns (2 leaves the chain, 5 goes back).
    TKatIntroForm(const QString& caption, const QString& helpTopic, int backResult, QWidget* parent = nullptr);
    ~TKatIntroForm() override;

    TPanel* StatusPanel;
    TButton* HelpBtn;
    TButton* CancelBtn;
    TButton* OKBtn;
    // The introduction's text; null in the exercise-count choice.
    tViewMemo* Memo1 = nullptr;

    const QString& HelpTopic() const { return helpTopic_; }
    // Puts the lines into Memo1 in place of its text.
    void SetIntroLines(const std::vector<std::string>& lines);

public slots:
    void HelpBtnClick();

protected:
    static constexpr int kButtonWidth = 130;
    static constexpr int kButtonHeight = 30;
    static constexpr int kButtonGap = 50;

    void FormShow() override;
    // The introductions see keys before their controls: Esc leaves with 2.
    bool FormKeyDown(QKeyEvent* event) override;
    void PlaceButtons();
    // Creates Memo1: white text on the window colour; passes the focus on
    // to "&Weiter" when passFocus.
    tViewMemo* CreateMemo(int x, int y, int w, int h, int pixelSize, bool bold, Qt::Alignment alignment,
                          bool passFocus = true);
    // From now on Memo1 shows the introduction lines of the sets of this
    // kind that are read; until one with lines of its own is, it shows
    // these defaults.
    void ReceiveIntroLines(tSetKind kind, const std::vector<std::string>& defaults);
    // The third introductions: Memo1 names the topics, then each category
    // of the current set of the kind that fits the overview is handed on,
    // its name with its place k and each item with k * kItemsPerCategory + i.
    using OverviewCell = std::function<void(std::size_t place, const std::string& text)>;
    void ShowSetOverview(tSetKind kind, const OverviewCell& category, const OverviewCell& item);
    void Memo1Enter();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // For a memo in a narrow band: its text without scroll bar, in a font
    // made smaller (down to 70 % of its own) where the lines would not fit
    // the band's height, which grows less than the fonts on a wide screen.
    void FitMemoToBox();

private:
    QString helpTopic_;
    QFont memoFont_;
    bool memoFontKept_ = false;
    std::optional<tSetKind> linesKind_;
};
