#pragma once
// A picture drawn with one colour left out.
#include <cstdint>

class QImage;
class QPaintDevice;

namespace sys {

// CopiaTransparente: draws the top-left largura x altura pixels of the picture at (x, y)
// of the destination; wherever the picture has exactly the transparent colour (&HBBGGRR, a
// system colour taken from the palette),
// the destination stays as it was. The picture's own alpha is not used (it is drawn as
// the opaque bitmap it stands for), and only the part of the rectangle that lies inside
// the picture is drawn. largura and altura are cut to whole numbers (toward minus
// infinity) in the caller's variables; x and y are rounded half to even. The picture is
// not changed.
void CopiaTransparente(QPaintDevice& destino, const QImage& figura, double x, double y,
                       double& largura, double& altura, int32_t corTransparente);

} // namespace sys
