#pragma once
// A framed group of radio buttons with an item index (-1 when none is
// chosen); the items share the group's height evenly, in columns.
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(QWidget* parent, const QString& caption, int x, int y, int w, int h);

    void SetItems(const QStringList& items);
    QStringList Items() const { return items_; }
    int ItemIndex() const;
    void SetItemIndex(int index);
    void SetColumns(int columns);
    QRadioButton* Button(int index) const;

signals:
    void itemIndexChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void arrange();
    void styleIndicators();
    bool styling_ = false;
    QStringList items_;
    QButtonGroup* group_;
    QList<QRadioButton*> buttons_;
    int columns_ = 1;
};
