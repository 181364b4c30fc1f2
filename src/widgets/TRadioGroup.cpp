#include "widgets/TRadioGroup.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFontMetrics>
#include <QRadioButton>

#include <algorithm>

namespace {
// The circle of a choice follows its caption's font and its colours: a ring
// and a dot in the caption's colour on a ground that contrasts with it, so
// that the chosen item can be seen whatever colour a window gives the text.
QString indicatorStyle(const QFont& font, const QColor& text)
{
    const int size = std::max(13, QFontMetrics(font).height() * 3 / 4);
    const int ring = std::max(1, size / 10);
    const QColor ground = text.lightness() > 128 ? QColor(20, 40, 70) : QColor(Qt::white);
    return QString("QRadioButton { spacing: %1px; color: %5; }"
                   "QRadioButton::indicator { width: %2px; height: %2px; border-radius: %3px;"
                   " border: %4px solid %5; background-color: %6; }"
                   "QRadioButton::indicator:checked { background-color: qradialgradient(cx:0.5, cy:0.5, radius:0.5,"
                   " fx:0.5, fy:0.5, stop:0 %5, stop:0.5 %5, stop:0.56 %6, stop:1 %6); }"
                   "QRadioButton::indicator:disabled { border-color: gray; }")
        .arg(std::max(4, size / 3))
        .arg(size)
        .arg(size / 2 + ring)
        .arg(ring)
        .arg(text.name(), ground.name());
}
} // namespace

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

void TRadioGroup::changeEvent(QEvent* event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::PaletteChange)
        styleIndicators();
}

void TRadioGroup::styleIndicators()
{
    if (buttons_.isEmpty() || styling_)
        return;
    styling_ = true;
    ensurePolished();
    for (QRadioButton* b : buttons_) {
        b->setFont(font());
        b->ensurePolished();
        // The captions take the group's text colour, however the window set
        // it (palette or style sheet): a style sheet of their own would
        // otherwise leave them in the default black.
        const QString style = indicatorStyle(font(), palette().color(foregroundRole()));
        if (b->styleSheet() != style)
            b->setStyleSheet(style);
    }
    styling_ = false;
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
    }
    styleIndicators();
}
