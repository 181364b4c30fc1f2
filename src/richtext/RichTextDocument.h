#pragma once
// Between the RTF document model and QTextDocument.
#include "richtext/RtfModel.h"

#include <QByteArray>

class QTextDocument;

// Replaces the contents of doc by the model. Text without a font of its own
// gets the model's default font when it names one, else the document's.
void ModelToTextDocument(const RtfDocument& model, QTextDocument* doc);
RtfDocument TextDocumentToModel(const QTextDocument* doc);

// RTF bytes (plain text when they are not RTF) into doc.
void LoadRtfIntoDocument(const QByteArray& bytes, QTextDocument* doc);
QByteArray TextDocumentToRtf(const QTextDocument* doc);
