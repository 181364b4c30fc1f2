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

    // How much larger than in their files pages are shown, for a box made
    // after the screen scaling (the help window); a box the scaling reached
    // grows its pages with its window by itself. Takes effect with the next
    // page loaded.
    void SetTextScale(double scale) { textScale_ = scale > 0 ? scale : 1.0; }
    double TextScale() const { return textScale_; }

private:
    double textScale_ = 1.0;
};
