#pragma once
// The header line of every printed page: "Quorvel <name>, <date and time>",
// centred at the top of the page.
#include <string>

class QPainter;

void DrawPrintHeader(QPainter& p, int pageWidth, bool bold, const std::string& detective);
