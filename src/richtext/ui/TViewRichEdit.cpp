#include "richtext/ui/TViewRichEdit.h"

#include "richtext/ui/RichTextFile.h"

TViewRichEdit::TViewRichEdit(QWidget* parent) : ViewOnlyText(parent) {}

bool TViewRichEdit::LoadFromFile(const std::string& path, std::string* error)
{
    return LoadRichTextFile(this, path, error, textScale_);
}
