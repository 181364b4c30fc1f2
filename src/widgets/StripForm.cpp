/*
 * Each resize places the strips again and passes the height PlaceBottomStrips returns on to the
 * subclass's ArrangeContent.
 */
#include "widgets/StripForm.h"

#include <QKeyEvent>

TStripForm::TStripForm(QWidget* parent) : TForm(parent) {}

void TStripForm::MakeStrips(int choiceHeight, int columns, const QStringList& items, int index)
{
    strips_ = MakeBottomStrips(this, choiceHeight, columns, items, index);
}

void TStripForm::ArrangeControls()
{
    // Before MakeStrips has run the pointer is null, and a resize then arranges nothing.
    if (strips_.Status)
        ArrangeContent(PlaceBottomStrips(this, strips_));
}

bool TStripForm::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        SetModalResult(0);
        return true;
    }
    // Other keys go back to TForm, which then tries its cancel and default buttons.
    return false;
}

void TStripForm::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    ArrangeControls();
}
