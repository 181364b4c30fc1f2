#pragma once
// The common frame of the dialogs that lead into the span exercises: a
// status panel along the bottom with "&Hilfe", "&Zurück" (result 2, also
// Escape) and "&Weiter" (result 1), centred around "&Zurück" when shown.
#include "widgets/TForm.h"

#include <QString>

class TButton;
class TPanel;

class TSpanChoiceDlg : public TForm {
    Q_OBJECT
public:
    explicit TSpanChoiceDlg(QWidget* parent = nullptr);

    TPanel* StatusPanel = nullptr;
    TButton* HelpBtn = nullptr;
    TButton* CancelBtn = nullptr;
    TButton* OKBtn = nullptr;

    QString HelpTopic() const { return helpTopic_; }

protected:
    void SetHelpTopic(const QString& topic) { helpTopic_ = topic; }
    void FormShow() override;
    virtual void HelpBtnClick();
    virtual void CancelBtnClick();
    virtual void OKBtnClick();
    // Places the three buttons around the centre of the status panel.
    void PlaceButtons();

private:
    QString helpTopic_;
};
