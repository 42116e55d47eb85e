#pragma once
// Random picture files of the kinds a lesson may name, many of whose headers lie, for the
// fuzzer of the places that show text, pictures or files (bench/texts_fuzz): a complete PNG
// of one colour that is a small file but declares up to 30,000 × 30,000 pixels; PNG, BMP and
// GIF headers that declare billions of pixels over a few bytes of data; a true JPEG whose
// frame header was rewritten to a huge size; and honest small pictures. Sizes are drawn on a
// logarithmic scale, so that the huge ones come up as often as the ordinary ones.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>
#include <QtGlobal>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>

namespace geradorfiguras {

struct Figura {
    QByteArray dados;
    const char* fim;     // the name's ending: "png", "bmp", "gif", "jpg"
    std::string receita; // what went into it, for the report of a finding
};

namespace detalhe {

inline void poeBE32(QByteArray& b, quint32 v)
{
    char c[4];
    qToBigEndian(v, c);
    b.append(c, 4);
}

inline void poeLE(QByteArray& b, quint32 v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

inline void pedacoPng(QByteArray& png, const char* tipo, const QByteArray& dados)
{
    poeBE32(png, quint32(dados.size()));
    const QByteArray corpo = QByteArray(tipo, 4) + dados;
    png += corpo;
    poeBE32(png, quint32(crc32(0, reinterpret_cast<const Bytef*>(corpo.constData()), uInt(corpo.size()))));
}

// A PNG declaring `largura` × `altura` pixels of `profundidade` bits in colour type `cor`
// (0 grey, 2 RGB), its picture data `idat` (already compressed).
inline QByteArray png(quint32 largura, quint32 altura, int profundidade, int cor, const QByteArray& idat)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray ihdr;
    poeBE32(ihdr, largura);
    poeBE32(ihdr, altura);
    ihdr.append(char(profundidade)).append(char(cor)).append('\0').append('\0').append('\0');
    pedacoPng(png, "IHDR", ihdr);
    pedacoPng(png, "IDAT", idat);
    pedacoPng(png, "IEND", QByteArray());
    return png;
}

// `png` (written not interlaced) with its header saying Adam7, its checksum made again.
inline QByteArray comoEntrelacado(QByteArray png)
{
    png[28] = '\1';
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(png.constData()) + 12, 17));
    qToBigEndian(crc, png.data() + 29);
    return png;
}

// A picture's rows (each with its filter byte) deflated in one go at zlib's fastest level,
// as a quick writer does: its IDAT data.
inline QByteArray deflacionadas(const QByteArray& linhas)
{
    uLongf bytes = compressBound(uLong(linhas.size()));
    QByteArray idat(qsizetype(bytes), '\0');
    if (compress2(reinterpret_cast<Bytef*>(idat.data()), &bytes, reinterpret_cast<const Bytef*>(linhas.constData()),
                  uLong(linhas.size()), 1)
        != Z_OK)
        return QByteArray();
    idat.truncate(qsizetype(bytes));
    return idat;
}

// The rows of a picture, `bytesLinha` bytes a row after its filter byte (none), `linhas`
// rows, each filled by `preenche(linha, bytes)` (left zero when it is null), deflated at
// `nivel` as they are made.
inline QByteArray linhasDeflacionadas(int nivel, qint64 bytesLinha, qint64 linhas,
                                      const std::function<void(qint64, uchar*)>& preenche)
{
    z_stream z{};
    deflateInit(&z, nivel);
    QByteArray linha(bytesLinha + 1, '\0');
    QByteArray saida;
    QByteArray pedaco(1 << 20, '\0');
    for (qint64 i = 0; i <= linhas; ++i) {
        const bool fim = i == linhas;
        if (!fim && preenche)
            preenche(i, reinterpret_cast<uchar*>(linha.data()) + 1);
        z.next_in = reinterpret_cast<Bytef*>(linha.data());
        z.avail_in = fim ? 0 : uInt(linha.size());
        do {
            z.next_out = reinterpret_cast<Bytef*>(pedaco.data());
            z.avail_out = uInt(pedaco.size());
            deflate(&z, fim ? Z_FINISH : Z_NO_FLUSH);
            saida.append(pedaco.constData(), pedaco.size() - qsizetype(z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return saida;
}

// The compressed rows of a picture of one colour (every byte zero: black), `bytesLinha`
// bytes a row after its filter byte, `linhas` rows.
inline QByteArray linhasZeradas(qint64 bytesLinha, qint64 linhas)
{
    return linhasDeflacionadas(9, bytesLinha, linhas, nullptr);
}

} // namespace detalhe

// A complete PNG of one colour (black) that declares `largura` × `altura` pixels: one bit of
// grey a pixel, or RGB. A small file whatever its size.
inline QByteArray pngDeUmaCor(quint32 largura, quint32 altura, bool rgb)
{
    const qint64 bytesLinha = rgb ? qint64(largura) * 3 : (qint64(largura) + 7) / 8;
    return detalhe::png(largura, altura, rgb ? 8 : 1, rgb ? 2 : 0, detalhe::linhasZeradas(bytesLinha, altura));
}

// A PNG of `largura` × `altura` RGB pixels as a phone's photo saved as PNG is: smooth
// light and colour under a grain of noise, a byte or two a pixel once deflated (quickly).
inline QByteArray pngDeFoto(quint32 largura, quint32 altura)
{
    std::minstd_rand grao(11);
    const QByteArray linhas = detalhe::linhasDeflacionadas(1, qint64(largura) * 3, altura, [&](qint64 y, uchar* linha) {
        for (quint32 x = 0; x < largura; ++x) {
            const int ruido = int(grao() % 9) - 4;
            uchar* p = linha + 3 * qsizetype(x);
            p[0] = uchar(std::clamp(int(x * 200 / largura) + 30 + ruido, 0, 255));
            p[1] = uchar(std::clamp(int(y * 200 / altura) + 30 - ruido, 0, 255));
            p[2] = uchar(std::clamp(int((x + y) * 100 / (largura + altura)) + 80 + ruido, 0, 255));
        }
    });
    return detalhe::png(largura, altura, 8, 2, linhas);
}

// A detailed photo of `largura` × `altura` as a camera takes it: light and colour in gradients
// under a grain of noise, and waves a dozen pixels apart (leaves, a fabric); scaled by dropping
// or blurring its detail it comes out unlike a proper scaling of it.
inline QImage fotoDetalhada(int largura, int altura)
{
    QImage f(largura, altura, QImage::Format_RGB32);
    quint32 grao = 777;
    for (int y = 0; y < altura; ++y) {
        auto* linha = reinterpret_cast<QRgb*>(f.scanLine(y));
        for (int x = 0; x < largura; ++x) {
            grao = grao * 1103515245u + 12345u;
            const int ruido = int(grao >> 28);
            linha[x] = qRgb(20 + x * 160 / largura + ruido, 20 + y * 160 / altura + ruido,
                            95 + int(std::lround(75 * std::sin((x + 2 * y) * 2 * M_PI / 24))));
        }
    }
    return f;
}

// A true JPEG of 16 × 16 pixels whose frame header says `largura` × `altura`.
inline QByteArray jpegQueDiz(quint32 largura, quint32 altura)
{
    QImage pequena(16, 16, QImage::Format_RGB32);
    pequena.fill(Qt::darkCyan);
    QByteArray j;
    QBuffer buffer(&j);
    buffer.open(QIODevice::WriteOnly);
    pequena.save(&buffer, "JPEG");
    // The baseline frame header: FF C0, its length, the precision, then height and width.
    const qsizetype sof = j.indexOf(QByteArray("\xff\xc0", 2));
    if (sof >= 0 && sof + 9 <= j.size()) {
        j[sof + 5] = char(altura >> 8);
        j[sof + 6] = char(altura & 0xFF);
        j[sof + 7] = char(largura >> 8);
        j[sof + 8] = char(largura & 0xFF);
    }
    return j;
}

// An honest JPEG of one grey of `largura` × `altura` pixels in its smallest form (one
// channel, progressive, with tables made for it): each block of 8 × 8 pixels takes a bit or
// two, the fewest bytes a true JPEG of that size holds.
inline QByteArray jpegDeUmaCor(int largura, int altura)
{
    QImage cinza(largura, altura, QImage::Format_Grayscale8);
    cinza.fill(QColor(90, 90, 90));
    QByteArray j;
    QBuffer buffer(&j);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter escritor(&buffer, "jpeg");
    escritor.setQuality(50);
    escritor.setProgressiveScanWrite(true);
    escritor.setOptimizedWrite(true);
    escritor.write(cinza);
    return j;
}

// `figura` as a phone saves a photo taken with the phone held on its side: a JPEG of the
// picture as the sensor saw it, with the EXIF orientation tag `orientacao` (6: to be turned a
// quarter clockwise to be seen upright).
namespace detalhe {

// EXIF data as a camera writes them: a little-endian TIFF header and one directory of one
// entry, the orientation tag `orientacao`.
inline QByteArray exifComOrientacao(quint16 orientacao)
{
    QByteArray exif("II*\0", 4);
    poeLE(exif, 8, 4);
    poeLE(exif, 1, 2);
    poeLE(exif, 0x0112, 2);
    poeLE(exif, 3, 2);
    poeLE(exif, 1, 4);
    poeLE(exif, orientacao, 4);
    poeLE(exif, 0, 4);
    return exif;
}

} // namespace detalhe

inline QByteArray jpegComOrientacao(const QImage& figura, quint16 orientacao)
{
    QByteArray j;
    QBuffer buffer(&j);
    buffer.open(QIODevice::WriteOnly);
    figura.save(&buffer, "JPEG", 95);
    // APP1: "Exif" and the EXIF data.
    const QByteArray exif = QByteArray("Exif\0\0", 6) + detalhe::exifComOrientacao(orientacao);
    QByteArray segmento("\xFF\xE1", 2);
    segmento.append(char((exif.size() + 2) >> 8));
    segmento.append(char((exif.size() + 2) & 0xFF));
    j.insert(2, segmento + exif);
    return j;
}

// `figura` saved as PNG with an eXIf chunk of the data `exif` (detalhe::exifComOrientacao, or
// data a hostile file holds) right after its header; `comprimento`, when given, is the length
// the chunk declares instead of its own.
inline QByteArray pngComExif(const QImage& figura, const QByteArray& exif, qint64 comprimento = -1)
{
    QByteArray p;
    QBuffer buffer(&p);
    buffer.open(QIODevice::WriteOnly);
    figura.save(&buffer, "PNG");
    QByteArray pedaco;
    detalhe::pedacoPng(pedaco, "eXIf", exif);
    if (comprimento >= 0)
        qToBigEndian(quint32(comprimento), pedaco.data());
    // After the signature (8 bytes) and IHDR (25).
    p.insert(33, pedaco);
    return p;
}

// `figura` as a phone saves a photo held on its side as PNG: the picture as the sensor saw
// it, its EXIF orientation `orientacao` in an eXIf chunk.
inline QByteArray pngComOrientacao(const QImage& figura, quint16 orientacao)
{
    return pngComExif(figura, detalhe::exifComOrientacao(orientacao));
}

// A GIF whose screen and picture declare `largura` × `altura` pixels, over one code.
namespace detalhe {

// A GIF of two colours whose screen and picture are `largura` × `altura`, over `dados` (its
// code size, then its compressed data in blocks).
inline QByteArray gif(quint32 largura, quint32 altura, const QByteArray& dados)
{
    QByteArray g("GIF89a");
    poeLE(g, largura, 2);
    poeLE(g, altura, 2);
    g.append(char(0x80)).append('\0').append('\0');
    g += QByteArray("\0\0\0\xff\xff\xff", 6);
    g.append(',');
    poeLE(g, 0, 2);
    poeLE(g, 0, 2);
    poeLE(g, largura, 2);
    poeLE(g, altura, 2);
    g.append('\0');
    return g + dados + ';';
}

} // namespace detalhe

inline QByteArray gifDeUmCodigo(quint32 largura, quint32 altura)
{
    return detalhe::gif(largura, altura, QByteArray("\x02\x02\x44\x01\x00", 5));
}

// An honest GIF of one colour of `largura` × `altura` pixels, compressed as a GIF's writer
// compresses it: each code one pixel longer than the one before, until the dictionary is
// full and starts again (about a thousand pixels a byte).
inline QByteArray gifDeUmaCor(quint32 largura, quint32 altura)
{
    constexpr int kLimpa = 4, kFim = 5, kMaximo = 4095;
    QByteArray lzw;
    quint32 acumulado = 0;
    int bitsAcumulados = 0;
    int bits = 3, proximo = kFim + 1, teto = 1 << bits;
    const auto escreve = [&](int codigo) {
        acumulado |= quint32(codigo) << bitsAcumulados;
        bitsAcumulados += bits;
        while (bitsAcumulados >= 8) {
            lzw.append(char(acumulado & 0xFF));
            acumulado >>= 8;
            bitsAcumulados -= 8;
        }
        if (proximo >= teto && codigo <= kMaximo && bits < 12)
            teto = 1 << ++bits;
    };
    escreve(kLimpa);
    // The code of a run of n pixels of colour 0: 0 for one, kFim + n - 1 for more.
    qint64 resta = qint64(largura) * altura - 1;
    int comprimento = 1;
    while (resta > 0) {
        // The longest run the dictionary holds, one longer when its next entry is added.
        const int maisLonga = proximo - kFim;
        if (comprimento < maisLonga) {
            ++comprimento;
            --resta;
            continue;
        }
        escreve(comprimento == 1 ? 0 : kFim + comprimento - 1);
        if (proximo >= kMaximo) {
            escreve(kLimpa);
            proximo = kFim + 1;
            bits = 3;
            teto = 1 << bits;
        } else {
            ++proximo;
        }
        comprimento = 1;
        --resta;
    }
    escreve(comprimento == 1 ? 0 : kFim + comprimento - 1);
    escreve(kFim);
    if (bitsAcumulados > 0)
        lzw.append(char(acumulado & 0xFF));
    QByteArray dados(1, '\x02');
    for (qsizetype i = 0; i < lzw.size(); i += 255) {
        const QByteArray bloco = lzw.mid(i, 255);
        dados.append(char(bloco.size())).append(bloco);
    }
    dados.append('\0');
    return detalhe::gif(largura, altura, dados);
}

// An uncompressed BMP of `largura` × `altura` pixels of 24 bits whose file holds its
// header and `bytes` bytes of its rows (grey).
inline QByteArray bmpComBytes(qint32 largura, qint32 altura, qint64 bytes)
{
    const qint64 linha = (qint64(largura) * 24 + 31) / 32 * 4;
    QByteArray b("BM");
    detalhe::poeLE(b, quint32(54 + linha * altura), 4);
    detalhe::poeLE(b, 0, 4);
    detalhe::poeLE(b, 54, 4);
    detalhe::poeLE(b, 40, 4);
    detalhe::poeLE(b, quint32(largura), 4);
    detalhe::poeLE(b, quint32(altura), 4);
    detalhe::poeLE(b, 1, 2);
    detalhe::poeLE(b, 24, 2);
    b += QByteArray(24, '\0');
    return b + QByteArray(bytes, char(0x80));
}

class Gerador {
public:
    explicit Gerador(quint32 semente)
        : m_sorte(semente)
    {
    }

    Figura figura()
    {
        switch (inteiro(0, 5)) {
        case 0:
            return pngCompleto();
        case 1:
            return pngSemDados();
        case 2:
            return bmpSemDados();
        case 3:
            return gifSemDados();
        case 4:
            return jpegMentido();
        default:
            return honesta();
        }
    }

private:
    int inteiro(int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(m_sorte); }
    // A side from 1 to `maximo`, on a logarithmic scale.
    quint32 lado(double maximo)
    {
        const double x = std::uniform_real_distribution<double>(0, std::log(maximo))(m_sorte);
        return quint32(std::clamp(std::exp(x), 1.0, maximo));
    }
    static std::string tamanho(quint32 l, quint32 a) { return std::to_string(l) + " x " + std::to_string(a); }

    // A complete PNG of one colour: one bit of grey a pixel up to 30,000 pixels a side, or
    // RGB up to 8,000 (the file stays small either way).
    Figura pngCompleto()
    {
        const bool rgb = inteiro(0, 1) == 1;
        const double maximo = rgb ? 8000 : 30000;
        const quint32 l = lado(maximo), a = lado(maximo);
        return {pngDeUmaCor(l, a, rgb), "png",
                "a complete PNG of one colour, " + tamanho(l, a) + (rgb ? " RGB" : " one bit grey")};
    }

    // A PNG header of up to 2^31 - 1 pixels a side over a few compressed rows.
    Figura pngSemDados()
    {
        const quint32 l = lado(2147483647.0), a = lado(2147483647.0);
        return {detalhe::png(l, a, 8, 2, detalhe::linhasZeradas(16, 4)), "png",
                "a PNG header of " + tamanho(l, a) + " over a few rows"};
    }

    // A BMP header of up to 2^31 - 1 pixels a side over a few bytes.
    Figura bmpSemDados()
    {
        const quint32 l = lado(2147483647.0), a = lado(2147483647.0);
        QByteArray b("BM");
        detalhe::poeLE(b, 54 + 64, 4);
        detalhe::poeLE(b, 0, 4);
        detalhe::poeLE(b, 54, 4);
        detalhe::poeLE(b, 40, 4);
        detalhe::poeLE(b, l, 4);
        detalhe::poeLE(b, a, 4);
        detalhe::poeLE(b, 1, 2);
        detalhe::poeLE(b, 24, 2);
        detalhe::poeLE(b, 0, 4);
        detalhe::poeLE(b, 0, 4);
        detalhe::poeLE(b, 2835, 4);
        detalhe::poeLE(b, 2835, 4);
        detalhe::poeLE(b, 0, 4);
        detalhe::poeLE(b, 0, 4);
        b += QByteArray(64, '\x7f');
        return {b, "bmp", "a BMP header of " + tamanho(l, a) + " over 64 bytes"};
    }

    // A GIF whose screen and picture declare up to 65,535 pixels a side, over one code.
    Figura gifSemDados()
    {
        const quint32 l = lado(65535), a = lado(65535);
        return {gifDeUmCodigo(l, a), "gif", "a GIF of " + tamanho(l, a) + " over one code"};
    }

    // A true small JPEG whose frame header says up to 65,535 pixels a side.
    Figura jpegMentido()
    {
        const quint32 l = lado(65535), a = lado(65535);
        return {jpegQueDiz(l, a), "jpg", "a JPEG of 16 x 16 whose header says " + tamanho(l, a)};
    }

    // An honest picture of up to 600 pixels a side.
    Figura honesta()
    {
        const quint32 l = lado(600), a = lado(600);
        QImage f(int(l), int(a), QImage::Format_RGB32);
        f.fill(QColor::fromRgb(quint32(inteiro(0, 0xFFFFFF))));
        QByteArray d;
        QBuffer buffer(&d);
        buffer.open(QIODevice::WriteOnly);
        const bool png = inteiro(0, 1) == 1;
        f.save(&buffer, png ? "PNG" : "BMP");
        return {d, png ? "png" : "bmp", "an honest picture of " + tamanho(l, a)};
    }

    std::mt19937 m_sorte;
};

// Picture `indice` of the seed `semente`: always the same, so that a finding is found again.
inline Figura figura(quint32 semente, int indice)
{
    return Gerador((semente * 1000003u + quint32(indice)) ^ 0x5BD1E995u).figura();
}

// Writes `bytes` as the file `caminho`; false when it cannot be written whole.
inline bool gravaArquivo(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A picture of one colour, `largura` × `altura`, saved in the format of the name's ending as
// `caminho`; false when it cannot be written.
inline bool gravaFiguraDeUmaCor(const QString& caminho, int largura, int altura, QRgb cor)
{
    QImage f(largura, altura, QImage::Format_RGB32);
    f.fill(cor);
    return f.save(caminho);
}

} // namespace geradorfiguras
