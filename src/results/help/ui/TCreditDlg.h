#pragma once
// The thanks and credits shown when the program closes: closes by itself
// after five seconds, or at once on a click.
#include "results/help/Credits.h"
#include "widgets/TForm.h"

#include <array>

class QLabel;
class QTimer;
class TPicture;

class TCreditDlg : public TForm {
    Q_OBJECT
public:
    static constexpr int kTimerInterval = 5000;
    static constexpr int kRoleLeft = 69;
    static constexpr int kRoleWidth = 220;
    static constexpr int kNameLeft = 304;
    static constexpr int kNameWidth = 420;
    static constexpr int kRowHeight = 25;
    static constexpr int kThanksHeight = 45;

    explicit TCreditDlg(QWidget* parent = nullptr);

    // Names of the rows; read from "credits.txt" in ProgramDir or InstallDir
    // when the window is shown.
    void SetCredits(const std::vector<tCredit>& credits);

    TPicture* Image = nullptr;
    TPicture* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    std::array<QLabel*, kCreditRows> RoleLabels{};
    std::array<QLabel*, kCreditRows> NameLabels{};
    QTimer* Timer = nullptr;

    void ImageClick();

protected:
    void FormShow() override;
    void FormHide() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TimerTimer();
};
