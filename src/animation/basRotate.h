#pragma once
// Turning a picture object by an angle: the picture file is rotated into a new picture by
// inverse mapping, the object's control grows to the rotated picture's bounding box (its
// top-left corner stays) and gets a window region in the shape of the rotated rectangle,
// so that the corners outside the picture are cut away on the screen.
#include "platform/vb/Twips.h"

#include <QImage>
#include <QPolygon>
#include <QString>
#include <cstdint>
#include <functional>

class FigurasAnim;
class QWidget;

// Rotates the picture by `angulo` radians (positive turns clockwise on the screen) with
// nearest-pixel sampling. largura and altura give the source's size on the way in and the
// rotated size on the way out. The result is premultiplied ARGB32: the places no source
// pixel reaches are transparent, so that what lies under the turned box (the screen, a
// neighbouring picture) shows there; a picture's own alpha channel is kept.
QImage rotacionaBitmap(const QImage& origem, int32_t& largura, int32_t& altura, double angulo);

// The result of turning one picture: the rotated picture and the outline of the rotated
// rectangle in its pixels (the corners that were bottom-left, top-left, top-right and
// bottom-right).
struct FiguraRotacionada {
    QImage figura;
    QPolygon contorno;
};

// Turns a picture shown at largura x altura twips by `angulo` degrees (0 to 360).
FiguraRotacionada rotacionaImagem(const QImage& origem, double angulo, int32_t largura, int32_t altura,
                                  const vb::Twips& twips);

// rotacionaFigura: turns the object's picture file by `angulo` degrees. The control `alvo`
// takes the rotated picture's size (twips of the window's scale, top-left corner kept) and,
// with aplicaRegiao, the rotated rectangle as its window region. With nFrame 0 the rotated
// picture goes to the control through definePicture; otherwise it becomes the figura of
// frame nFrame of `figuras`. Outside the turned picture the box is transparent.
// A picture file that cannot be read fails with 481; a turned picture that cannot be
// allocated fails with 7. Objects larger than 3072 pixels on a side are turned at that side.
void rotacionaFigura(double angulo, QWidget& alvo, int32_t largura, int32_t altura, const QString& arquivo,
                     const vb::Twips& twips, bool aplicaRegiao, int32_t nFrame, FigurasAnim* figuras,
                     const std::function<void(const QImage&)>& definePicture);
