#pragma once
// Brings a window back in front of the user: a second start of the program
// asks the running one for this (see platform/SingleInstance.h).
class QWidget;

// Shows the window if it was hidden, restores it if it was minimised, and
// raises and activates it. On Windows it is also put in front of the other
// programs' windows, which the second start has allowed.
void RaiseToFront(QWidget* window);
