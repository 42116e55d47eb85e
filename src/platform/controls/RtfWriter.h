#pragma once
// QTextDocument to Rich Text Format, the counterpart of RtfReader.h: what the reader
// reads back as the same document (text, character formats, paragraph formats, lists,
// tables, pictures as PNG, links as HYPERLINK fields, anchor names as bookmarks). Text
// outside ASCII goes as `\uN` followed by its code page 1252 byte (or "?").
#include "platform/controls/RtfReader.h"

#include <QByteArray>

namespace controls {

QByteArray escreveRtf(const QTextDocument& doc, const RtfPagina& pagina = {});

} // namespace controls
