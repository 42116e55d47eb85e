#pragma once
// Exam-style alternatives as a teacher's word processor saves them: a line of text, then
// pictures (distinct clip-arts as PNG, phone photos as JPEG) in hex digits.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

#include <random>
#include <vector>

namespace alternativascomfiguras {

inline QByteArray comoBytes(const QImage& figura, const char* formato)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    figura.save(&buffer, formato, 90);
    return bytes;
}

// A clip-art of its own colour, `n` telling it apart.
inline QByteArray clipArt(int n)
{
    QImage figura(300, 300, QImage::Format_RGB32);
    figura.fill(QColor::fromHsv((n * 37) % 360, 200, 220));
    for (int y = n % 50; y < 300; y += 50)
        for (int x = 0; x < 300; ++x)
            figura.setPixel(x, y, qRgb(20, 20, 20));
    return comoBytes(figura, "PNG");
}

// A phone's photo (2400 x 1800) as a JPEG: light and shade under a grain, `n` telling it apart.
inline QByteArray fotoDeTelefone(int n)
{
    QImage foto(2400, 1800, QImage::Format_RGB32);
    std::minstd_rand grao{static_cast<std::minstd_rand::result_type>(n)};
    for (int y = 0; y < foto.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(foto.scanLine(y));
        for (int x = 0; x < foto.width(); ++x) {
            const int g = int(grao() % 9);
            linha[x] = qRgb((x / 12 + n * 40 + g) % 256, (y / 9 + g) % 256, ((x + y) / 20 + g) % 256);
        }
    }
    return comoBytes(foto, "JPEG");
}

inline QByteArray comoHex(const QByteArray& bytes)
{
    QByteArray hex;
    const QByteArray digitos = bytes.toHex();
    for (qsizetype i = 0; i < digitos.size(); i += 128)
        hex += digitos.mid(i, 128) + "\r\n";
    return hex;
}

// An alternative as a word processor saves it: a line of text, then its pictures.
inline QByteArray alternativa(const QString& texto, const std::vector<QByteArray>& pngs, const std::vector<QByteArray>& jpegs)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n\\pard\\f0\\fs20 "
                     + texto.toLatin1() + "\\par\r\n";
    for (const QByteArray& png : pngs)
        rtf += "{\\pict\\pngblip\\picw300\\pich300\\picwgoal600\\pichgoal600\r\n" + comoHex(png) + "}";
    for (const QByteArray& jpeg : jpegs)
        rtf += "{\\*\\shppict{\\pict\\picw2400\\pich1800\\picwgoal3600\\pichgoal2700\\jpegblip\r\n" + comoHex(jpeg)
               + "}}";
    return rtf + "\\par\r\nFim da alternativa.\\par\r\n}";
}

} // namespace alternativascomfiguras
