#pragma once
// The bottom strip both span windows share: a status panel with "&Hilfe" and
// "&Abbruch" (the form's cancel button), and the big start button above it.
class TButton;
class TForm;
class TPanel;

struct tSpanStrip {
    TPanel* Status;
    TButton* Help;
    TButton* Cancel;
    TButton* Start;
};

tSpanStrip MakeSpanStrip(TForm* form, const char* startCaption);
