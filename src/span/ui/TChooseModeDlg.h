#pragma once
// Choice of the kind of a span exercise: hearing, seeing or both. The
// caller sets the three item texts and the help topic before each showing
// and reads Mode after result 1.
#include "span/ui/TSpanChoiceDlg.h"

#include <QStringList>
#include <cstdint>

class TRadioGroup;

class TChooseModeDlg : public TSpanChoiceDlg {
    Q_OBJECT
public:
    explicit TChooseModeDlg(QWidget* parent = nullptr);

    void SetItems(const QString& item1, const QString& item2, const QString& item3);
    void SetHelpTopicName(const QString& topic) { SetHelpTopic(topic); }

    // 0 = none chosen yet, 1..3 = the chosen item's index + 1.
    std::uint16_t Mode = 0;
    TRadioGroup* Box = nullptr;

protected:
    void FormShow() override;
    void OKBtnClick() override;
    void BoxClick(int index);

private:
    QStringList items_;
};
