#include "platform/controls/PngReduzida.h"

#include <png.h>

#include <csetjmp>
#include <vector>

namespace controls {

namespace {

// The signature and the header chunk: length, "IHDR", width, height, bit depth, colour type,
// compression, filter, interlace.
constexpr int kBytesCabecalho = 8 + 8 + 13;

// A failing file ends the reading at once, with nothing said: the caller names the file.
[[noreturn]] void falhaPng(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void avisoPng(png_structp, png_const_charp) {}

void leDados(png_structp png, png_bytep destino, png_size_t bytes)
{
    auto* dados = static_cast<QIODevice*>(png_get_io_ptr(png));
    if (dados->read(reinterpret_cast<char*>(destino), qint64(bytes)) != qint64(bytes))
        png_error(png, "cut short");
}

// What one reading needs, made before libpng may jump back out of it (a jump skips no
// destructor this way).
struct Trabalho {
    std::vector<png_byte> linha;    // one row as read, RGBA
    std::vector<quint64> soma;      // the sums of the output row being made, 4 a pixel
    std::vector<int> coluna;        // the output column of each input column read
    std::vector<int> porColuna;     // how many input columns each output column takes
    QImage saida;
};

// The output row `oy` of `t.saida` from the sums of `linhas` input rows; the sums start again.
void fechaLinha(Trabalho& t, int oy, int linhas, bool alfa)
{
    auto* destino = reinterpret_cast<QRgb*>(t.saida.scanLine(oy));
    for (int ox = 0; ox < t.saida.width(); ++ox) {
        quint64* s = t.soma.data() + 4 * ox;
        const quint64 n = quint64(t.porColuna[size_t(ox)]) * quint64(linhas);
        if (alfa) {
            // Premultiplied: each colour was summed times its alpha (0 to 255).
            const quint64 m = n * 255;
            destino[ox] = qRgba(int((s[0] + m / 2) / m), int((s[1] + m / 2) / m), int((s[2] + m / 2) / m),
                                int((s[3] + n / 2) / n));
        } else {
            destino[ox] = qRgb(int((s[0] + n / 2) / n), int((s[1] + n / 2) / n), int((s[2] + n / 2) / n));
        }
        s[0] = s[1] = s[2] = s[3] = 0;
    }
}

bool leLinhas(png_structp png, png_infop info, QIODevice& dados, const QRect& parte, const QSize& alvo,
              Trabalho& t)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &dados, leDados);
    png_read_info(png, info);
    png_uint_32 largura = 0, altura = 0;
    int profundidade = 0, tipo = 0, entrelacamento = 0;
    png_get_IHDR(png, info, &largura, &altura, &profundidade, &tipo, &entrelacamento, nullptr, nullptr);
    if (entrelacamento != PNG_INTERLACE_NONE || (tipo & PNG_COLOR_MASK_COLOR && tipo != PNG_COLOR_TYPE_PALETTE)
        || quint64(parte.right()) >= largura || quint64(parte.bottom()) >= altura)
        return false;
    const bool alfa = png_get_valid(png, info, PNG_INFO_tRNS) || (tipo & PNG_COLOR_MASK_ALPHA);
    // Every row expanded to 8-bit RGBA as it is read.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    if (!alfa)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != png_size_t(largura) * 4)
        return false;

    t.linha.resize(size_t(largura) * 4);
    t.soma.assign(size_t(alvo.width()) * 4, 0);
    t.coluna.resize(size_t(parte.width()));
    t.porColuna.assign(size_t(alvo.width()), 0);
    for (int x = 0; x < parte.width(); ++x) {
        t.coluna[size_t(x)] = int(qint64(x) * alvo.width() / parte.width());
        ++t.porColuna[size_t(t.coluna[size_t(x)])];
    }
    t.saida = QImage(alvo.width(), alvo.height(), alfa ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (t.saida.isNull())
        return false;

    int linhaAtual = 0, linhasSomadas = 0;
    for (int y = 0; y < parte.height(); ++y) {
        png_read_row(png, t.linha.data(), nullptr);
        const png_byte* p = t.linha.data();
        quint64* soma = t.soma.data();
        const int* coluna = t.coluna.data();
        if (alfa) {
            for (int x = 0; x < parte.width(); ++x, p += 4) {
                quint64* s = soma + 4 * coluna[x];
                s[0] += quint64(p[0]) * p[3];
                s[1] += quint64(p[1]) * p[3];
                s[2] += quint64(p[2]) * p[3];
                s[3] += p[3];
            }
        } else {
            for (int x = 0; x < parte.width(); ++x, p += 4) {
                quint64* s = soma + 4 * coluna[x];
                s[0] += p[0];
                s[1] += p[1];
                s[2] += p[2];
            }
        }
        ++linhasSomadas;
        const int proxima = y + 1 < parte.height() ? int(qint64(y + 1) * alvo.height() / parte.height()) : -1;
        if (proxima != linhaAtual) {
            fechaLinha(t, linhaAtual, linhasSomadas, alfa);
            linhaAtual = proxima;
            linhasSomadas = 0;
        }
    }
    return true;
}

} // namespace

bool pngDePaletaOuCinza(QIODevice& dados)
{
    const qint64 lugar = dados.pos();
    const QByteArray cabecalho = dados.seek(0) ? dados.read(kBytesCabecalho) : QByteArray();
    dados.seek(lugar);
    if (cabecalho.size() < kBytesCabecalho || !cabecalho.startsWith("\x89PNG\r\n\x1a\n")
        || cabecalho.mid(12, 4) != "IHDR")
        return false;
    const int tipo = uchar(cabecalho[25]);
    const int entrelacamento = uchar(cabecalho[28]);
    return entrelacamento == 0 && (tipo == PNG_COLOR_TYPE_PALETTE || tipo == PNG_COLOR_TYPE_GRAY
                                   || tipo == PNG_COLOR_TYPE_GRAY_ALPHA);
}

QImage lePngReduzida(QIODevice& dados, const QRect& parte, const QSize& alvo)
{
    if (parte.isEmpty() || parte.topLeft() != QPoint(0, 0) || alvo.isEmpty() || alvo.width() > parte.width()
        || alvo.height() > parte.height())
        return QImage();
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, falhaPng, avisoPng);
    if (!png)
        return QImage();
    png_infop info = png_create_info_struct(png);
    Trabalho t;
    const bool lida = info && leLinhas(png, info, dados, parte, alvo, t);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return lida ? t.saida : QImage();
}

} // namespace controls
