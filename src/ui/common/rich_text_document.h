#pragma once

#include "documents/rich_document.h"

#include <QTextDocument>

namespace carvelle::ui {

// Fills a text document with the model's paragraphs and runs. Runs without a font name or
// colour take the document's default font and the widget's text colour.
void FillTextDocument(const RichDocument& model, QTextDocument& document);

// The model of a text document, for writing it back as rich text.
RichDocument RichDocumentOf(const QTextDocument& document);

} // namespace carvelle::ui
