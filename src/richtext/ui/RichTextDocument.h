#pragma once
// Between the RTF document model and QTextDocument.
#include "richtext/RtfModel.h"

#include <QByteArray>

class QTextDocument;

// Replaces the contents of doc by the model. Text without a font of its own
// gets the model's default font when it names one, else the document's.
// A page is shown with its font sizes and indents grown by scale, as the
// windows grow with the screen; the way back takes the growth off again,
// so that a page saved from a grown window keeps its sizes.
void ModelToTextDocument(const RtfDocument& model, QTextDocument* doc, double scale = 1.0);
RtfDocument TextDocumentToModel(const QTextDocument* doc, double scale = 1.0);

// The first line of a page whose groups nest too deep to be shown whole.
inline constexpr const char* kPageCutNote =
    "Hinweis: Diese Seite ist zu tief verschachtelt und wird gekürzt angezeigt; ein Teil des Inhalts fehlt.";

// RTF bytes (plain text when they are not RTF) into doc; a page cut short
// begins with kPageCutNote.
void LoadRtfIntoDocument(const QByteArray& bytes, QTextDocument* doc, double scale = 1.0);
QByteArray TextDocumentToRtf(const QTextDocument* doc, double scale = 1.0);
