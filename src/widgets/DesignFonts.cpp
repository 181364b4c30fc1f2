#include "widgets/DesignFonts.h"

#include <QStringList>

QFont DesignFont(const QString& family, int pixelSize, bool bold, bool italic)
{
    QFont f(family);
    // Pixels, unlike points, do not vary with the screen's resolution.
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

void InstallFontSubstitutes()
{
    QFont::insertSubstitutions("Comic Sans MS", {"Comic Neue", "Comic Sans"});
    QFont::insertSubstitutions("Arial", {"Liberation Sans", "Arimo", "Helvetica"});
    QFont::insertSubstitutions("Courier New", {"Liberation Mono", "Cousine", "Courier"});
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
    // DejaVu Sans gives "XXX" the width of the classic system font at 13 px.
    QFont::insertSubstitutions("System", {"DejaVu Sans", "Liberation Sans"});
}
