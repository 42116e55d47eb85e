// Files named as pictures that a picture control cannot show (2 GiB of holes, a PNG cut
// short, a BMP header declaring rows its bytes lack), beside honest green pictures, for the
// tests of the sign such a file shows.
#pragma once

#include "support/GeradorFiguras.h"

#include <QFile>
#include <QImage>
#include <QString>

#include <functional>
#include <vector>

namespace figurasrecusadas {

struct Caso {
    const char* nome;
    std::function<bool(const QString&)> escreve;
    bool mostra; // an honest green picture
};

inline QImage verde()
{
    QImage f(16, 8, QImage::Format_RGB32);
    f.fill(Qt::green);
    return f;
}

inline std::vector<Caso> casos()
{
    return {
        {"buracos.png",
         [](const QString& f) {
             QFile a(f);
             return a.open(QIODevice::WriteOnly) && a.resize(qint64(2) << 30);
         },
         false},
        {"cortada.png",
         [](const QString& f) {
             const QByteArray png = geradorfiguras::pngDeFoto(400, 300);
             return geradorfiguras::gravaArquivo(f, png.left(png.size() / 2));
         },
         false},
        {"mentira.bmp",
         [](const QString& f) {
             QByteArray bmp("BM", 2);
             bmp += QByteArray::fromHex("4000000000000000360000002800000094dd0000e5010000010018000000000000000000");
             bmp += QByteArray(64 - bmp.size(), '\0');
             return geradorfiguras::gravaArquivo(f, bmp);
         },
         false},
        {"verde.png", [](const QString& f) { return verde().save(f, "PNG"); }, true},
        {"verde.bmp", [](const QString& f) { return verde().save(f, "BMP"); }, true},
    };
}

} // namespace figurasrecusadas
