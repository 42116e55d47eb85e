#pragma once
// The reference a picture read smaller is compared with: ImageMagick's scaling of the same
// file, both seen over white (as a picture with a transparent ground shows on a white screen).
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSize>
#include <QString>

namespace escalaimagemagick {

// `f` over white.
inline QImage sobreBranco(const QImage& f)
{
    QImage r(f.size(), QImage::Format_RGB32);
    r.fill(Qt::white);
    QPainter p(&r);
    p.drawImage(0, 0, f);
    return r;
}

// ImageMagick's scaling of `arquivo` to `tamanho` (each pixel the mean of what it covers),
// written as `saida`; null when convert is missing or fails. `dePe`: the picture turned first
// as its camera noted (its EXIF orientation), as the desktop's viewers show it.
inline QImage escala(const QString& arquivo, const QSize& tamanho, const QString& saida, bool dePe = false)
{
    QStringList argumentos{arquivo};
    if (dePe)
        argumentos << QStringLiteral("-auto-orient");
    QProcess convert;
    convert.start(QStringLiteral("convert"),
                  argumentos + QStringList{QStringLiteral("-scale"), QStringLiteral("%1x%2!").arg(tamanho.width()).arg(tamanho.height()),
                   QStringLiteral("PNG32:") + saida});
    if (!convert.waitForFinished(120000) || convert.exitCode() != 0)
        return QImage();
    return QImage(saida);
}

} // namespace escalaimagemagick
