#pragma once
// Every window is shown full screen and scaled from the 800 x 600 design.
#include <QSize>

#include <vector>

class QDialog;
class QWidget;
class TForm;

// A label with this property set to true sizes itself to its text.
inline constexpr const char* kAutoSizeProperty = "autoSize";

struct ScaleFactors {
    double fontScale = 1.0;
    double sx = 1.0;
    double sy = 1.0;
};

// Forms register themselves on creation so that the scaling reaches all of
// them; forms created after the scaling keep their design size.
void RegisterForm(TForm* form);
void UnregisterForm(TForm* form);
const std::vector<TForm*>& RegisteredForms();

// FontScale from the width in pixels of "XXX" in the main window's font.
double ComputeFontScale(int widthOfXXX);
ScaleFactors ComputeScaleFactors(double fontScale, int screenWidth, int screenHeight);
const ScaleFactors& CurrentScale();
// The factors a control was scaled with; all 1 for a control no scaling
// reached (made after it, or drawn outside a scaled window). Controls that
// draw their own texts and margins grow them by these.
ScaleFactors ControlScale(const QWidget* control);
// How much a control's drawn texts grow: by the smaller of the window's
// growths, so that they keep within spacings that follow the height.
double DrawnTextGrowth(const QWidget* control);

// Scales every registered form (and the main window, when given) to the
// screen; runs once per process.
void ScaleForms(const ScaleFactors& f, int screenWidth, int screenHeight, QWidget* mainWindow = nullptr);
// Gives forms made after ScaleForms the same scaling; nothing before it ran.
void ScaleLateForms(const std::vector<TForm*>& late);
void ScaleWindow(QWidget* window, const ScaleFactors& f, int screenWidth, int screenHeight);
void ScaleControl(QWidget* control, const ScaleFactors& f);
// The font of dialogs that are not scaled forms (Qt's standard dialogs),
// grown with the screen.
void ScaleDialogFont(const ScaleFactors& f);
// The screen the forms were scaled to (the primary screen before that).
QSize ScaledScreenSize();
// Sizes and centres a standard dialog (file, print, input) on the screen:
// never larger than it, its font made smaller where its smallest layout
// would not fit.
void FitDialogToScreen(QDialog& dialog);
// A size of a window made after the scaling (the message window), grown
// with the screen (by the smaller of its two growths) on a large screen and
// kept on a small one.
int ScaleForDialogs(int v);
// Round(v * fontScale * s), halves to even.
int ScaleValue(int v, double fontScale, double s);
