/*
 * Places child widgets along the edges of their parent by hanging a layout without items on the
 * parent and using it purely as a listener. What each child wants is stored as a dynamic property
 * on the child itself, so there is no list to maintain. A resize of the parent arrives in
 * setGeometry and places the strips again; a changed size hint arrives in invalidate and resizes
 * the self-sizing labels. The setters create the layout on first need and apply the wish at once.
 */
#include "widgets/Align.h"

#include "widgets/Scaling.h"

#include <QLabel>
#include <QLayout>
#include <QWidget>

namespace {
constexpr const char* kAlignProperty = "controlAlign";

// Manages no items: it only hears what a layout hears, the parent's resize
// and the size changes of its children (a label's new text), and places the
// aligned children and the self-sizing labels.
class ControlLayout : public QLayout {
public:
    // Handing the parent to QLayout installs this as the parent's layout, and the parent then owns
    // it.
    explicit ControlLayout(QWidget* parent) : QLayout(parent)
    {
        setContentsMargins(0, 0, 0, 0);
        setSizeConstraint(QLayout::SetNoConstraint);
    }

    // A layout takes ownership of an added item; none is kept here, so it is deleted instead of
    // leaked.
    void addItem(QLayoutItem* item) override { delete item; }
    int count() const override { return 0; }
    QLayoutItem* itemAt(int) const override { return nullptr; }
    QLayoutItem* takeAt(int) override { return nullptr; }
    QSize sizeHint() const override { return parentWidget() ? parentWidget()->size() : QSize(); }

    void setGeometry(const QRect& r) override
    {
        QLayout::setGeometry(r);
        Arrange(parentWidget());
    }

    void invalidate() override
    {
        QLayout::invalidate();
        FitLabels(parentWidget());
    }

    static void FitLabels(QWidget* parent)
    {
        if (!parent)
            return;
        for (QLabel* l : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (IsAutoSize(l) && l->size() != l->sizeHint())
                l->resize(l->sizeHint());
    }

    // Strips are cut from the free rectangle in pass order: top and bottom get the full width,
    // left and right what lies between, client the rest. With 800 x 600, a top strip of 40 and a
    // left one of 100, the left strip gets 0,40,100,560 and the client 100,40,700,560. Hidden
    // children take room too.
    static void Arrange(QWidget* parent)
    {
        if (!parent)
            return;
        QRect rest = parent->contentsRect();
        const QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (TAlign pass : {TAlign::Top, TAlign::Bottom, TAlign::Left, TAlign::Right, TAlign::Client}) {
            for (QWidget* c : children) {
                if (c->isWindow() || AlignOf(c) != pass)
                    continue;
                switch (pass) {
                case TAlign::Top:
                    c->setGeometry(rest.left(), rest.top(), rest.width(), c->height());
                    rest.setTop(rest.top() + c->height());
                    break;
                case TAlign::Bottom:
                    // QRect::bottom() is the last row inside, hence the + 1: with rows 0 to 599
                    // and height 40 the strip starts at 560, and the free part ends at 559.
                    c->setGeometry(rest.left(), rest.bottom() + 1 - c->height(), rest.width(), c->height());
                    rest.setBottom(rest.bottom() - c->height());
                    break;
                case TAlign::Left:
                    c->setGeometry(rest.left(), rest.top(), c->width(), rest.height());
                    rest.setLeft(rest.left() + c->width());
                    break;
                case TAlign::Right:
                    c->setGeometry(rest.right() + 1 - c->width(), rest.top(), c->width(), rest.height());
                    rest.setRight(rest.right() - c->width());
                    break;
                case TAlign::Client:
                    c->setGeometry(rest);
                    break;
                case TAlign::None:
                    break;
                }
            }
        }
    }
};

// The parent's own layout, made on first need; null when the parent already
// has a layout of another kind.
ControlLayout* layoutOf(QWidget* parent)
{
    if (!parent)
        return nullptr;
    if (!parent->layout())
        return new ControlLayout(parent);
    // A foreign layout gives null, and the setters then only store their property.
    return dynamic_cast<ControlLayout*>(parent->layout());
}
} // namespace

void SetAlign(QWidget* control, TAlign align)
{
    control->setProperty(kAlignProperty, static_cast<int>(align));
    // None leaves the control and its neighbours where they are until the next arrangement.
    if (align != TAlign::None && layoutOf(control->parentWidget()))
        ControlLayout::Arrange(control->parentWidget());
}

TAlign AlignOf(const QWidget* control)
{
    const QVariant v = control->property(kAlignProperty);
    return v.isValid() ? static_cast<TAlign>(v.toInt()) : TAlign::None;
}

// Goes from the outside in, because a child's own children need its final size. The parent must
// not be null.
void RealignChildren(QWidget* parent)
{
    if (dynamic_cast<ControlLayout*>(parent->layout()))
        ControlLayout::Arrange(parent);
    for (QWidget* c : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!c->isWindow())
            RealignChildren(c);
}

void SetAutoSize(QLabel* label, bool autoSize)
{
    label->setProperty(kAutoSizeProperty, autoSize);
    if (autoSize && layoutOf(label->parentWidget()))
        label->resize(label->sizeHint());
}

bool IsAutoSize(const QLabel* label)
{
    return label->property(kAutoSizeProperty).toBool();
}
