#pragma once
// The pictures inside a rich text (an RTF's photo, an HTML `<img>`) drawn smoothly at the
// size they are shown. The text's layout draws a picture by stretching its pixels onto the
// place it takes, without smoothing: a photo of thousands of pixels shown in a few hundred
// comes out jagged. Here a picture shown smaller than it is is scaled down with smoothing
// to the pixels it covers (once for each size, kept while the document lives), and one
// shown larger is drawn with smoothing.
class QTextDocument;

namespace controls {

// Makes `doc`'s layout draw the pictures of its text smoothly; calling it again on the same
// document does nothing more.
void suavizaFiguras(QTextDocument& doc);

} // namespace controls
