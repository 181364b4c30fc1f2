#pragma once
// A rich-text box whose text can be read and scrolled but not clicked into,
// selected or edited.
#include "widgets/ViewOnlyText.h"

#include <string>

class TViewRichEdit : public ViewOnlyText {
    Q_OBJECT
public:
    explicit TViewRichEdit(QWidget* parent = nullptr);

    // Shows an RTF file; see LoadRichTextFile.
    bool LoadFromFile(const std::string& path, std::string* error = nullptr);
};
