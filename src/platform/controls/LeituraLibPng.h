#pragma once
// What our own readers of PNGs give libpng: a failing file ends the reading at once with
// nothing said (the caller names the file), and the bytes come from a Qt device.
#include <QByteArray>
#include <QIODevice>

#include <png.h>

namespace controls::libpng {

[[noreturn]] inline void falha(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

inline void aviso(png_structp, png_const_charp) {}

// Reads from the QIODevice set as the reading's io pointer; a device that ends early fails.
inline void leDados(png_structp png, png_bytep destino, png_size_t bytes)
{
    auto* dados = static_cast<QIODevice*>(png_get_io_ptr(png));
    if (dados->read(reinterpret_cast<char*>(destino), qint64(bytes)) != qint64(bytes))
        png_error(png, "cut short");
}

// What a PNG's header says, once its rows are set to come as 8-bit RGBA.
struct Cabecalho {
    png_uint_32 largura = 0, altura = 0;
    int entrelacamento = 0;
    // A transparent colour or an alpha channel: else the fourth byte is 255.
    bool alfa = false;
};

// Reads the header of the PNG in `dados` and sets every row to come expanded to 8-bit RGBA.
// Called under the caller's setjmp (a failing file jumps there). False when a row would not
// be four bytes a pixel.
inline bool leComoRgba(png_structp png, png_infop info, QIODevice& dados, Cabecalho& c)
{
    png_set_read_fn(png, &dados, leDados);
    png_read_info(png, info);
    int profundidade = 0, tipo = 0;
    png_get_IHDR(png, info, &c.largura, &c.altura, &profundidade, &tipo, &c.entrelacamento, nullptr, nullptr);
    c.alfa = png_get_valid(png, info, PNG_INFO_tRNS) || (tipo & PNG_COLOR_MASK_ALPHA);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    if (!c.alfa)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == png_size_t(c.largura) * 4;
}

// The signature and the header chunk of the PNG in `dados` (from its start; the device's
// place is kept): byte 25 is its colour type, byte 28 its interlace method. Empty for any
// other file.
inline QByteArray cabecalho(QIODevice& dados)
{
    constexpr int kBytes = 8 + 8 + 13;
    const qint64 lugar = dados.pos();
    const QByteArray c = dados.seek(0) ? dados.read(kBytes) : QByteArray();
    dados.seek(lugar);
    if (c.size() < kBytes || !c.startsWith("\x89PNG\r\n\x1a\n") || c.mid(12, 4) != "IHDR")
        return {};
    return c;
}

// `le(png, info)` on a new reading, which it sets up under its own setjmp; its answer, false
// when libpng cannot start.
template <class Le>
bool comLeitura(Le le)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, falha, aviso);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    const bool lida = info && le(png, info);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return lida;
}

} // namespace controls::libpng
