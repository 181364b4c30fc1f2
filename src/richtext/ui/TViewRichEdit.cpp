#include "richtext/ui/TViewRichEdit.h"

#include "richtext/ui/RichTextFile.h"
#include "widgets/Scaling.h"

TViewRichEdit::TViewRichEdit(QWidget* parent) : ViewOnlyText(parent) {}

bool TViewRichEdit::LoadFromFile(const std::string& path, std::string* error)
{
    // In a window scaled to the screen the page grows with it, like the
    // box's own font.
    const ScaleFactors grown = ControlScale(this);
    return LoadRichTextFile(this, path, error, textScale_ * grown.fontScale * grown.sx);
}
