#pragma once
// The drawing of every picture of the installation, by kind.
#include <QImage>
#include <QString>

namespace art {

// Scenes on the 800 x 600 design.
QImage Doors();
QImage KeyRack();
QImage Title();
QImage Credits();
QImage Beach();
QImage Clouds();
QImage Stars();
QImage Background();
// The logo plate; "small" is the version for screens up to 960 pixels.
QImage Logo(bool small);

// Fax machine receiving, frames 0..2.
QImage Fax(int frame);
// Answer marks: "ok" (right choice), "falsch" (wrong choice), "richtig"
// (the sought answer after a wrong choice); and the empty-slot dot.
QImage Mark(const QString& kind);
QImage Dot();

// Keep-track pictures: group name as in the file names (Abdruck, Hemd, ...),
// variant 1..4.
QImage GroupItem(const QString& group, int variant);

// Sequence items: Auto, Huhn, Harfe, Hund, Kuh, Orgel, Trommel, Trompete,
// Geige, Vogel.
QImage SequenceItem(const QString& name);

} // namespace art
