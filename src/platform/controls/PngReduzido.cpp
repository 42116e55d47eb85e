#include "platform/controls/PngReduzido.h"
#include "platform/controls/PngEntrelacado.h"

#include <QtEndian>

#include <zlib.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace controls {

namespace {

// The rows handed over at a time: about a megabyte of them.
constexpr size_t kBytesPorBloco = size_t(1) << 20;
constexpr size_t kBlocosNaFila = 4;

// The rows inflated, handed from the inflating thread to the averaging one in blocks; a
// short queue, so that what is held stays a few megabytes.
class FilaBlocos {
public:
    // False when the other side gave up.
    bool poe(std::vector<uint8_t>&& bloco)
    {
        std::unique_lock trava(m_trava);
        m_cabe.wait(trava, [&] { return m_fila.size() < kBlocosNaFila || m_desistiu; });
        if (m_desistiu)
            return false;
        m_fila.push_back(std::move(bloco));
        m_tem.notify_one();
        return true;
    }
    // A block the averaging thread is done with, to be filled again; a new one when none is.
    std::vector<uint8_t> vazio(size_t bytes)
    {
        std::lock_guard trava(m_trava);
        if (m_vazios.empty())
            return std::vector<uint8_t>(bytes);
        std::vector<uint8_t> bloco = std::move(m_vazios.back());
        m_vazios.pop_back();
        bloco.resize(bytes);
        return bloco;
    }
    void devolve(std::vector<uint8_t>&& bloco)
    {
        std::lock_guard trava(m_trava);
        m_vazios.push_back(std::move(bloco));
    }
    // The next block; empty at the end.
    std::vector<uint8_t> tira()
    {
        std::unique_lock trava(m_trava);
        m_tem.wait(trava, [&] { return !m_fila.empty() || m_fim; });
        if (m_fila.empty())
            return {};
        std::vector<uint8_t> bloco = std::move(m_fila.front());
        m_fila.pop_front();
        m_cabe.notify_one();
        return bloco;
    }
    void termina()
    {
        std::lock_guard trava(m_trava);
        m_fim = true;
        m_tem.notify_all();
    }
    void desiste()
    {
        std::lock_guard trava(m_trava);
        m_desistiu = true;
        m_cabe.notify_all();
    }
    bool desistiu()
    {
        std::lock_guard trava(m_trava);
        return m_desistiu;
    }

private:
    std::mutex m_trava;
    std::condition_variable m_tem, m_cabe;
    std::deque<std::vector<uint8_t>> m_fila;
    std::vector<std::vector<uint8_t>> m_vazios;
    bool m_fim = false;
    bool m_desistiu = false;
};

#if defined(__SSE2__)
// A pixel of `Bpp` bytes (up to 8: RGBA of 16-bit samples) as 16-bit lanes. Loaded straight
// into the register, not through a copy on the stack: the Paeth rows' chain of pixels waits
// on each load.
template <int Bpp>
__m128i pixel16(const uint8_t* q)
{
    __m128i v;
    if constexpr (Bpp == 8) {
        v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(q));
    } else if constexpr (Bpp == 6) {
        uint32_t baixo = 0;
        uint16_t alto = 0;
        std::memcpy(&baixo, q, 4);
        std::memcpy(&alto, q + 4, 2);
        v = _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(baixo)), _mm_cvtsi32_si128(alto));
    } else if constexpr (Bpp == 4) {
        uint32_t w = 0;
        std::memcpy(&w, q, 4);
        v = _mm_cvtsi32_si128(int(w));
    } else {
        v = _mm_cvtsi32_si128(int(uint32_t(q[0]) | uint32_t(q[1]) << 8 | uint32_t(q[2]) << 16));
    }
    return _mm_unpacklo_epi8(v, _mm_setzero_si128());
}

// The low `Bpp` bytes of `v` (bytes packed from 16-bit lanes) written at `p`.
template <int Bpp>
void guardaPixel(uint8_t* p, __m128i v)
{
    if constexpr (Bpp == 8) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
        return;
    }
    const auto baixo = uint32_t(_mm_cvtsi128_si32(v));
    if constexpr (Bpp == 6) {
        std::memcpy(p, &baixo, 4);
        const auto alto = uint16_t(_mm_extract_epi16(v, 2));
        std::memcpy(p + 4, &alto, 2);
    } else if constexpr (Bpp == 4) {
        std::memcpy(p, &baixo, 4);
    } else {
        p[0] = uint8_t(baixo);
        p[1] = uint8_t(baixo >> 8);
        p[2] = uint8_t(baixo >> 16);
    }
}

__m128i modulo16(__m128i x) { return _mm_max_epi16(x, _mm_sub_epi16(_mm_setzero_si128(), x)); }

__m128i escolhe(__m128i mascara, __m128i sim, __m128i nao)
{
    return _mm_or_si128(_mm_and_si128(mascara, sim), _mm_andnot_si128(mascara, nao));
}
#endif

// The Paeth filter undone over a row of pixels of `Bpp` bytes, after its first pixel: the
// pixel before kept in registers, the predictor (the nearest of the left, upper and upper
// left bytes to their gradient; left, then upper, on a tie) chosen without branches. A
// photo saved as PNG is mostly Paeth rows: undone byte by byte with branches, they took
// half the time of the reading. The channels of a pixel are undone together, in one register.
template <int Bpp>
void desfazPaeth(uint8_t* p, const uint8_t* b, size_t bytes)
{
#if defined(__SSE2__)
    __m128i a = pixel16<Bpp>(p), c = pixel16<Bpp>(b);
    for (size_t i = Bpp; i + Bpp <= bytes; i += Bpp) {
        const __m128i bi = pixel16<Bpp>(b + i);
        const __m128i da = _mm_sub_epi16(bi, c), db = _mm_sub_epi16(a, c);
        const __m128i pa = modulo16(da), pb = modulo16(db), pc = modulo16(_mm_add_epi16(da, db));
        __m128i previsto = escolhe(_mm_cmpgt_epi16(pa, pb), bi, a);
        previsto = escolhe(_mm_cmpgt_epi16(_mm_min_epi16(pa, pb), pc), c, previsto);
        a = _mm_and_si128(_mm_add_epi16(pixel16<Bpp>(p + i), previsto), _mm_set1_epi16(0xFF));
        guardaPixel<Bpp>(p + i, _mm_packus_epi16(a, a));
        c = bi;
    }
#else
    int a[Bpp], c[Bpp];
    for (int k = 0; k < Bpp; ++k) {
        a[k] = p[k];
        c[k] = b[k];
    }
    for (size_t i = Bpp; i + Bpp <= bytes; i += Bpp) {
        for (int k = 0; k < Bpp; ++k) {
            const int bk = b[i + size_t(k)];
            const int da = bk - c[k], db = a[k] - c[k];
            const int pa = std::abs(da), pb = std::abs(db), pc = std::abs(da + db);
            const int menor = std::min(pa, pb);
            int previsto = pb < pa ? bk : a[k];
            previsto = pc < menor ? c[k] : previsto;
            a[k] = uint8_t(p[i + size_t(k)] + previsto);
            p[i + size_t(k)] = uint8_t(a[k]);
            c[k] = bk;
        }
    }
#endif
}

// Undoes the row's filter (its first byte) in place, over the row above (`acima`, zeros for
// the first). False for a filter PNG does not have.
bool desfiltra(uint8_t* linha, const uint8_t* acima, size_t bytes, int bpp)
{
    const uint8_t filtro = linha[0];
    uint8_t* p = linha + 1;
    const uint8_t* b = acima + 1;
    switch (filtro) {
    case 0:
        return true;
    case 1:
        for (size_t i = size_t(bpp); i < bytes; ++i)
            p[i] = uint8_t(p[i] + p[i - size_t(bpp)]);
        return true;
    case 2:
        for (size_t i = 0; i < bytes; ++i)
            p[i] = uint8_t(p[i] + b[i]);
        return true;
    case 3:
        for (size_t i = 0; i < size_t(bpp); ++i)
            p[i] = uint8_t(p[i] + (b[i] >> 1));
        for (size_t i = size_t(bpp); i < bytes; ++i)
            p[i] = uint8_t(p[i] + ((p[i - size_t(bpp)] + b[i]) >> 1));
        return true;
    case 4:
        for (size_t i = 0; i < size_t(bpp); ++i)
            p[i] = uint8_t(p[i] + b[i]);
        switch (bpp) {
        case 3:
            desfazPaeth<3>(p, b, bytes);
            break;
        case 4:
            desfazPaeth<4>(p, b, bytes);
            break;
        case 6:
            desfazPaeth<6>(p, b, bytes);
            break;
        default:
            desfazPaeth<8>(p, b, bytes);
            break;
        }
        return true;
    default:
        return false;
    }
}

// A sum of samples rounded to a byte.
int byteDe(float v) { return std::clamp(int(std::lround(v)), 0, 255); }

// The shown pixel of the sums `s` of what it covers (`canais` 3: RGB; 4: colours weighted by
// their alpha, then the alpha), `area` the file's pixels it covers.
QRgb pixelDaSoma(const float* s, int canais, float area)
{
    if (canais == 3)
        return qRgb(byteDe(s[0] / area), byteDe(s[1] / area), byteDe(s[2] / area));
    if (s[3] <= 0.0f)
        return 0;
    const float k = 255.0f / s[3];
    return qRgba(byteDe(s[0] * k), byteDe(s[1] * k), byteDe(s[2] * k), byteDe(s[3] / area));
}

// Averages rows of `largura` pixels, `canais` bytes each (3: RGB, 4: RGBA), into a picture
// of `alvo`: each shown pixel the mean of the area of the file's picture it covers, the
// colours of a picture with alpha weighted by it.
class Media {
public:
    Media(int largura, int altura, int canais, const QSize& alvo)
        : m_canais(canais), m_sy(double(altura) / alvo.height()),
          m_figura(alvo, canais == 4 ? QImage::Format_ARGB32 : QImage::Format_RGB32),
          m_linha(size_t(alvo.width() + 1) * size_t(canais)), m_atual(m_linha.size()), m_proxima(m_linha.size()),
          m_coluna(size_t(largura)), m_peso(size_t(largura))
    {
        const double sx = double(largura) / alvo.width();
        m_area = float(sx * m_sy);
        for (int x = 0; x < largura; ++x) {
            const int j = std::min(int(x / sx), alvo.width() - 1);
            m_coluna[size_t(x)] = j * canais;
            m_peso[size_t(x)] = float(std::min(1.0, (j + 1) * sx - x));
        }
    }

    // Adds row `y`; `comoAnterior`: it holds the same pixels as the row added before, whose
    // sums across are taken again (a background of one colour is such rows).
    void soma(const uint8_t* pixels, int y, bool comoAnterior)
    {
        if (!comoAnterior)
            somaAtravessada(pixels);
        const float* h = m_linha.data();
        // The row's share of the shown row it falls in, and of the next.
        const int j = std::min(int(y / m_sy), m_figura.height() - 1);
        while (m_feitas < j)
            emite();
        const float w = float(std::min(1.0, (j + 1) * m_sy - y)), r = 1.0f - w;
        const size_t n = m_linha.size() - size_t(m_canais);
        for (size_t i = 0; i < n; ++i) {
            m_atual[i] += w * h[i];
            m_proxima[i] += r * h[i];
        }
    }

    QImage termina()
    {
        while (m_feitas < m_figura.height())
            emite();
        return m_figura;
    }

private:
    // The row's pixels summed across into the columns of the shown row.
    void somaAtravessada(const uint8_t* pixels)
    {
        std::fill(m_linha.begin(), m_linha.end(), 0.0f);
        float* h = m_linha.data();
        const size_t largura = m_coluna.size();
        // Most pixels fall wholly in one shown column (their weight 1): only those across a
        // column's edge are shared with the next.
        if (m_canais == 3) {
            for (size_t x = 0; x < largura; ++x) {
                const uint8_t* p = pixels + 3 * x;
                float* c = h + m_coluna[x];
                const float w = m_peso[x];
                if (w >= 1.0f) {
                    c[0] += p[0]; c[1] += p[1]; c[2] += p[2];
                    continue;
                }
                const float r = 1.0f - w;
                c[0] += w * p[0]; c[1] += w * p[1]; c[2] += w * p[2];
                c[3] += r * p[0]; c[4] += r * p[1]; c[5] += r * p[2];
            }
        } else {
            constexpr float kPorAlfa = 1.0f / 255.0f;
            for (size_t x = 0; x < largura; ++x) {
                const uint8_t* p = pixels + 4 * x;
                float* c = h + m_coluna[x];
                const float a = p[3], w = m_peso[x];
                if (w >= 1.0f) {
                    const float k = a * kPorAlfa;
                    c[0] += k * p[0]; c[1] += k * p[1]; c[2] += k * p[2]; c[3] += a;
                    continue;
                }
                const float r = 1.0f - w;
                const float wa = w * a * kPorAlfa, ra = r * a * kPorAlfa;
                c[0] += wa * p[0]; c[1] += wa * p[1]; c[2] += wa * p[2]; c[3] += w * a;
                c[4] += ra * p[0]; c[5] += ra * p[1]; c[6] += ra * p[2]; c[7] += r * a;
            }
        }
    }

    void emite()
    {
        auto* saida = reinterpret_cast<QRgb*>(m_figura.scanLine(m_feitas));
        const float* a = m_atual.data();
        for (int x = 0; x < m_figura.width(); ++x)
            saida[x] = pixelDaSoma(a + size_t(x) * size_t(m_canais), m_canais, m_area);
        m_atual.swap(m_proxima);
        std::fill(m_proxima.begin(), m_proxima.end(), 0.0f);
        ++m_feitas;
    }

    int m_canais;
    double m_sy;
    float m_area = 1.0f;
    QImage m_figura;
    std::vector<float> m_linha, m_atual, m_proxima;
    std::vector<int> m_coluna;
    std::vector<float> m_peso;
    int m_feitas = 0;
};

struct Cabecalho {
    int largura = 0, altura = 0, canais = 0;
    int bytesPorAmostra = 1; // 2: 16-bit samples, as a camera's raw converter or a scanner saves them
    // An RGB picture's transparent colour (tRNS: a clip-art's ground), its samples as the
    // rows hold them; none when empty.
    std::vector<uint8_t> chave;
    bool entrelacada = false; // Adam7: the rows come in seven passes over the whole picture
    int bytesPorPixel() const { return canais * bytesPorAmostra; }
};

// One pass of the picture's rows: the pixels from (x0, y0), every dx-th of every dy-th row;
// a picture not interlaced is one pass of them all.
struct Passagem {
    int x0, y0, dx, dy;
    int colunas = 0, linhas = 0;
};

// The passes whose rows the file holds, in its order (a pass with no pixel holds no row).
std::vector<Passagem> passagensDe(const Cabecalho& c)
{
    static constexpr Passagem kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                          {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::vector<Passagem> r;
    for (Passagem p : c.entrelacada ? std::vector<Passagem>(std::begin(kAdam7), std::end(kAdam7))
                                    : std::vector<Passagem>{{0, 0, 1, 1}}) {
        p.colunas = c.largura > p.x0 ? (c.largura - p.x0 + p.dx - 1) / p.dx : 0;
        p.linhas = c.altura > p.y0 ? (c.altura - p.y0 + p.dy - 1) / p.dy : 0;
        if (p.colunas > 0 && p.linhas > 0)
            r.push_back(p);
    }
    return r;
}

// The pixels of an interlaced picture's passes added, as each row comes, into the sums of
// the shown pixels they cover (each shown pixel the mean of the area of the file's picture it
// covers, as Media gives it): what is held is the shown picture's sums, whatever the order of
// the rows.
class SomaEntrelacada {
public:
    SomaEntrelacada(int largura, int altura, int canais, const QSize& alvo)
        : m_canais(canais), m_largura(alvo.width() + 1),
          m_figura(alvo, canais == 4 ? QImage::Format_ARGB32 : QImage::Format_RGB32),
          m_soma(size_t(m_largura) * size_t(alvo.height() + 1) * size_t(canais), 0.0f)
    {
        const double sx = double(largura) / alvo.width(), sy = double(altura) / alvo.height();
        m_area = float(sx * sy);
        reparte(largura, alvo.width(), sx, m_coluna, m_pesoColuna);
        reparte(altura, alvo.height(), sy, m_linha, m_pesoLinha);
    }

    // Adds the `p.colunas` pixels of row `r` of pass `p`.
    void soma(const uint8_t* pixels, const Passagem& p, int r)
    {
        const size_t y = size_t(p.y0 + r * p.dy);
        const size_t passoLinha = size_t(m_largura) * size_t(m_canais);
        float* cima = m_soma.data() + size_t(m_linha[y]) * passoLinha;
        const float wy = m_pesoLinha[y];
        constexpr float kPorAlfa = 1.0f / 255.0f;
        for (int i = 0, x = p.x0; i < p.colunas; ++i, x += p.dx) {
            const uint8_t* q = pixels + size_t(i) * size_t(m_canais);
            float v[4] = {float(q[0]), float(q[1]), float(q[2]), 0.0f};
            if (m_canais == 4) {
                const float k = q[3] * kPorAlfa;
                v[0] *= k; v[1] *= k; v[2] *= k; v[3] = q[3];
            }
            float* s = cima + size_t(m_coluna[size_t(x)]) * size_t(m_canais);
            const float wx = m_pesoColuna[size_t(x)];
            // Most pixels fall wholly in one shown pixel; one on an edge is shared by the
            // shown pixel it falls in, the one to its right and the two below them.
            if (wx >= 1.0f && wy >= 1.0f) {
                for (int k = 0; k < m_canais; ++k)
                    s[k] += v[k];
                continue;
            }
            const float pesos[4] = {wx * wy, (1.0f - wx) * wy, wx * (1.0f - wy), (1.0f - wx) * (1.0f - wy)};
            float* destinos[4] = {s, s + m_canais, s + passoLinha, s + passoLinha + m_canais};
            for (int d = 0; d < 4; ++d) {
                if (pesos[d] <= 0.0f)
                    continue;
                for (int k = 0; k < m_canais; ++k)
                    destinos[d][k] += pesos[d] * v[k];
            }
        }
    }

    QImage termina()
    {
        for (int oy = 0; oy < m_figura.height(); ++oy) {
            auto* saida = reinterpret_cast<QRgb*>(m_figura.scanLine(oy));
            const float* s = m_soma.data() + size_t(oy) * size_t(m_largura) * size_t(m_canais);
            for (int ox = 0; ox < m_figura.width(); ++ox, s += m_canais)
                saida[ox] = pixelDaSoma(s, m_canais, m_area);
        }
        return m_figura;
    }

private:
    // The shown place each of `n` places of the file falls in when `n` are shown as `m` (`s`
    // of them to one), and its share of it (the rest goes to the next).
    static void reparte(int n, int m, double s, std::vector<int>& destino, std::vector<float>& peso)
    {
        destino.resize(size_t(n));
        peso.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            const int j = std::min(int(i / s), m - 1);
            destino[size_t(i)] = j;
            peso[size_t(i)] = float(std::min(1.0, (j + 1) * s - i));
        }
    }

    int m_canais, m_largura;
    float m_area = 1.0f;
    QImage m_figura;
    std::vector<float> m_soma;
    std::vector<int> m_coluna, m_linha;
    std::vector<float> m_pesoColuna, m_pesoLinha;
};

// A 16-bit sample (big-endian) rounded to the nearest of 8 bits (v * 255 / 65535).
uint8_t oitoBitsDe(const uint8_t* amostra)
{
    const uint32_t v = uint32_t(amostra[0]) << 8 | amostra[1];
    return uint8_t((v * 255 + 32895) >> 16);
}

// An RGB row whose pixels of the transparent colour `chave` are transparent, as 8-bit RGBA.
void comChave(const uint8_t* pixels, uint8_t* saida, size_t largura, int bytesPorAmostra,
              const std::vector<uint8_t>& chave)
{
    const size_t bytesPixel = chave.size();
    for (size_t x = 0; x < largura; ++x) {
        const uint8_t* p = pixels + x * bytesPixel;
        uint8_t* q = saida + 4 * x;
        for (int k = 0; k < 3; ++k)
            q[k] = bytesPorAmostra == 2 ? oitoBitsDe(p + 2 * k) : p[k];
        q[3] = std::memcmp(p, chave.data(), bytesPixel) == 0 ? 0 : 255;
    }
}

// A row of 16-bit samples brought to 8 bits, each rounded, so that averaging it gives what
// a scaling of the 16-bit picture does.
void paraOitoBits(const uint8_t* amostras, uint8_t* saida, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        saida[i] = oitoBitsDe(amostras + 2 * i);
}

// The chunks from `arquivo`'s place to the picture's data walked, an RGB picture's
// transparent colour (tRNS) kept in `c`; false when they are not walked to the data within
// a thousand chunks. The device's place is kept.
bool leAteOsDados(QIODevice& arquivo, Cabecalho& c)
{
    const qint64 lugar = arquivo.pos();
    bool chegou = false;
    for (int i = 0; i < 1000 && !chegou; ++i) {
        const QByteArray pedaco = arquivo.read(8);
        if (pedaco.size() != 8)
            break;
        const quint32 tamanho = qFromBigEndian<quint32>(pedaco.constData());
        chegou = std::memcmp(pedaco.constData() + 4, "IDAT", 4) == 0;
        if (std::memcmp(pedaco.constData() + 4, "tRNS", 4) == 0 && c.canais == 3 && tamanho == 6) {
            // Three 16-bit samples; of an 8-bit picture, their low bytes.
            const QByteArray chave = arquivo.read(6);
            if (chave.size() != 6)
                break;
            c.chave.clear();
            for (int k = 0; k < 3; ++k)
                for (int b = 2 - c.bytesPorAmostra; b < 2; ++b)
                    c.chave.push_back(uint8_t(chave[2 * k + b]));
            if (!arquivo.seek(arquivo.pos() + 4))
                break;
            continue;
        }
        if (!arquivo.seek(arquivo.pos() + qint64(tamanho) + 4))
            break;
    }
    arquivo.seek(lugar);
    return chegou;
}

// The header of a PNG this reader takes, read from `arquivo` (left at the first chunk
// after it); false for any other file.
bool leCabecalho(QIODevice& arquivo, Cabecalho& c, bool aceitaEntrelacada)
{
    static const char kAssinatura[] = "\x89PNG\r\n\x1a\n";
    const QByteArray inicio = arquivo.read(8 + 8 + 13 + 4);
    if (inicio.size() != 33 || std::memcmp(inicio.constData(), kAssinatura, 8) != 0
        || std::memcmp(inicio.constData() + 12, "IHDR", 4) != 0 || qFromBigEndian<quint32>(inicio.constData() + 8) != 13)
        return false;
    const auto* d = reinterpret_cast<const uchar*>(inicio.constData()) + 16;
    const quint32 largura = qFromBigEndian<quint32>(d), altura = qFromBigEndian<quint32>(d + 4);
    const int profundidade = d[8], cor = d[9], entrelacada = d[12];
    if (largura == 0 || altura == 0 || largura > 1u << 20 || altura > 1u << 20
        || (profundidade != 8 && profundidade != 16) || (cor != 2 && cor != 6) || d[10] != 0 || d[11] != 0
        || entrelacada > (aceitaEntrelacada ? 1 : 0))
        return false;
    c = Cabecalho{int(largura), int(altura), cor == 6 ? 4 : 3, profundidade / 8, {}, entrelacada == 1};
    return leAteOsDados(arquivo, c);
}

} // namespace

bool pngDeFoto(QIODevice& dados)
{
    const qint64 lugar = dados.pos();
    Cabecalho c;
    const bool foto = dados.seek(0) && leCabecalho(dados, c, false);
    dados.seek(lugar);
    return foto;
}

QImage lePngReduzido(QIODevice& arquivo, const QSize& alvo)
{
    Cabecalho c;
    if (!arquivo.seek(0) || !leCabecalho(arquivo, c, true) || alvo.isEmpty() || alvo.width() > c.largura
        || alvo.height() > c.altura
        || (c.entrelacada && qint64(alvo.width()) * alvo.height() > kPixelsEntrelacadoReduzido))
        return QImage();
    const int bpp = c.bytesPorPixel();
    const std::vector<Passagem> passagens = passagensDe(c);
    size_t bytesTotal = 0, linhasTotal = 0;
    for (const Passagem& p : passagens) {
        bytesTotal += size_t(p.linhas) * (size_t(p.colunas) * size_t(bpp) + 1);
        linhasTotal += size_t(p.linhas);
    }
    // A picture not interlaced is handed over in whole rows.
    const size_t passo = size_t(c.largura) * size_t(bpp) + 1;
    const size_t bytesBloco = c.entrelacada ? kBytesPorBloco : passo * std::max<size_t>(1, kBytesPorBloco / passo);

    // The averaging thread: unfilters each row over the one above it in its pass and
    // averages it in.
    FilaBlocos fila;
    const int canais = c.chave.empty() ? c.canais : 4;
    std::optional<Media> media;
    std::optional<SomaEntrelacada> somas;
    if (c.entrelacada)
        somas.emplace(c.largura, c.altura, canais, alvo);
    else
        media.emplace(c.largura, c.altura, canais, alvo);
    bool mediaBoa = true;
    size_t linhasMedidas = 0;
    std::thread medidor([&] {
        // The row being gathered from the blocks, and the one above it, unfiltered (zeros
        // above a pass's first row).
        std::vector<uint8_t> atual(passo), acima(passo, 0);
        // A row of 16-bit samples, brought to 8 bits to be averaged; an RGB row with a
        // transparent colour, as RGBA.
        std::vector<uint8_t> oitoBits(!c.chave.empty() || c.bytesPorAmostra == 2 ? size_t(c.largura) * 4 : 0);
        size_t k = 0, cheio = 0;
        int r = 0;
        for (std::vector<uint8_t> bloco = fila.tira(); !bloco.empty(); bloco = fila.tira()) {
            for (size_t i = 0; i < bloco.size() && k < passagens.size();) {
                const Passagem& p = passagens[k];
                const size_t bytesLinha = size_t(p.colunas) * size_t(bpp);
                const size_t n = std::min(bytesLinha + 1 - cheio, bloco.size() - i);
                std::memcpy(atual.data() + cheio, bloco.data() + i, n);
                cheio += n;
                i += n;
                if (cheio <= bytesLinha)
                    break;
                cheio = 0;
                if (!desfiltra(atual.data(), acima.data(), bytesLinha, bpp)) {
                    mediaBoa = false;
                    fila.desiste();
                    return;
                }
                const bool comoAnterior = r > 0 && std::memcmp(atual.data() + 1, acima.data() + 1, bytesLinha) == 0;
                const uint8_t* pixels = atual.data() + 1;
                if (!c.chave.empty() && !comoAnterior)
                    comChave(pixels, oitoBits.data(), size_t(p.colunas), c.bytesPorAmostra, c.chave);
                else if (!oitoBits.empty() && !comoAnterior)
                    paraOitoBits(pixels, oitoBits.data(), size_t(p.colunas) * size_t(c.canais));
                if (!oitoBits.empty())
                    pixels = oitoBits.data();
                if (media)
                    media->soma(pixels, r, comoAnterior);
                else
                    somas->soma(pixels, p, r);
                ++linhasMedidas;
                atual.swap(acima);
                if (++r == p.linhas) {
                    ++k;
                    r = 0;
                    std::fill(acima.begin(), acima.end(), uint8_t(0));
                }
            }
            fila.devolve(std::move(bloco));
        }
    });

    // This thread: the IDAT chunks inflated into blocks of rows.
    z_stream z{};
    bool bom = inflateInit2(&z, -MAX_WBITS) == Z_OK;
    bool cabecalhoZlib = false;
    bool fimZlib = false;
    size_t bytesFeitos = 0;
    std::vector<uint8_t> bloco = fila.vazio(bytesBloco);
    size_t noBloco = 0;
    QByteArray dados;
    while (bom && !fimZlib && !fila.desistiu()) {
        const QByteArray pedaco = arquivo.read(8);
        if (pedaco.size() != 8) {
            bom = false;
            break;
        }
        const quint32 tamanho = qFromBigEndian<quint32>(pedaco.constData());
        if (std::memcmp(pedaco.constData() + 4, "IDAT", 4) != 0) {
            if (std::memcmp(pedaco.constData() + 4, "IEND", 4) == 0 || !arquivo.seek(arquivo.pos() + qint64(tamanho) + 4))
                bom = false;
            continue;
        }
        for (quint32 resta = tamanho; resta > 0 && bom && !fimZlib;) {
            dados = arquivo.read(std::min<quint32>(resta, 1u << 18));
            if (dados.isEmpty()) {
                bom = false;
                break;
            }
            resta -= quint32(dados.size());
            const auto* entrada = reinterpret_cast<const uint8_t*>(dados.constData());
            size_t disponivel = size_t(dados.size());
            if (!cabecalhoZlib) {
                // The zlib header: deflate, no preset dictionary (the raw stream follows).
                if (disponivel < 2 || (entrada[0] & 0x0f) != 8 || (entrada[1] & 0x20) != 0) {
                    bom = false;
                    break;
                }
                entrada += 2;
                disponivel -= 2;
                cabecalhoZlib = true;
            }
            z.next_in = const_cast<Bytef*>(entrada);
            z.avail_in = uInt(disponivel);
            while (z.avail_in > 0 && bom && !fimZlib) {
                z.next_out = bloco.data() + noBloco;
                z.avail_out = uInt(bloco.size() - noBloco);
                const int r = inflate(&z, Z_NO_FLUSH);
                noBloco = bloco.size() - z.avail_out;
                fimZlib = r == Z_STREAM_END;
                bom = r == Z_OK || r == Z_STREAM_END || (r == Z_BUF_ERROR && noBloco == bloco.size());
                if (noBloco == bloco.size() || fimZlib) {
                    bytesFeitos += noBloco;
                    bloco.resize(noBloco);
                    if (!fila.poe(std::move(bloco)))
                        bom = false;
                    bloco = fila.vazio(bytesBloco);
                    noBloco = 0;
                    // Every row the picture declares is there: a stream that would give more
                    // is not inflated further.
                    if (bytesFeitos >= bytesTotal)
                        fimZlib = true;
                }
            }
        }
        if (bom && !fimZlib && !arquivo.seek(arquivo.pos() + 4))
            bom = false;
    }
    inflateEnd(&z);
    fila.termina();
    medidor.join();
    if (!bom || !mediaBoa || bytesFeitos < bytesTotal || linhasMedidas < linhasTotal)
        return QImage();
    return media ? media->termina() : somas->termina();
}

} // namespace controls
