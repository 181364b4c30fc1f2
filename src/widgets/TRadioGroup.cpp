#include "widgets/TRadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>

TRadioGroup::TRadioGroup(QWidget* parent, const QString& caption, int x, int y, int w, int h)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this))
{
    setGeometry(x, y, w, h);
    group_->setExclusive(true);
    connect(group_, &QButtonGroup::idClicked, this, &TRadioGroup::itemIndexChanged);
}

void TRadioGroup::SetItems(const QStringList& items)
{
    qDeleteAll(buttons_);
    buttons_.clear();
    items_ = items;
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        group_->addButton(b, i);
        buttons_.append(b);
        b->show();
    }
    arrange();
}

int TRadioGroup::ItemIndex() const
{
    return group_->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    if (index < 0 || index >= buttons_.size()) {
        group_->setExclusive(false);
        for (auto* b : buttons_)
            b->setChecked(false);
        group_->setExclusive(true);
        return;
    }
    buttons_[index]->setChecked(true);
}

void TRadioGroup::SetColumns(int columns)
{
    columns_ = columns < 1 ? 1 : columns;
    arrange();
}

QRadioButton* TRadioGroup::Button(int index) const
{
    return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr;
}

void TRadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    arrange();
}

void TRadioGroup::arrange()
{
    if (buttons_.isEmpty())
        return;
    const int top = fontMetrics().height();
    const int rows = (buttons_.size() + columns_ - 1) / columns_;
    const int colWidth = (width() - 16) / columns_;
    const int rowHeight = rows > 0 ? (height() - top - 6) / rows : 0;
    for (int i = 0; i < buttons_.size(); ++i) {
        int col = i / rows;
        int row = i % rows;
        buttons_[i]->setGeometry(8 + col * colWidth, top + row * rowHeight, colWidth, rowHeight);
        buttons_[i]->setFont(font());
    }
}
