/*
 * Holds a 24-bit picture as a plain byte buffer, rows stored bottom-up in blue, green, red order
 * and padded to a multiple of four bytes. Create sizes and zeroes the buffer and sets the flag
 * that the pixel operations test first, so without a successful Create they do nothing or return
 * an empty result. Pixels come in from a QImage or a random source, and leave through a top-down
 * QImage copy, raster operations on another image, the clipboard or a bilinearly resampled new
 * section. Bytes are combined by a raster operation code, one channel at a time.
 */
#include "cDIBSection.h"

#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace {

// Bytes per row of a 24-bit row of `largura` pixels, in 64 bits.
int64_t bytesPorLinha(int64_t largura) { return (3 * largura + 3) & ~int64_t(3); }

// Larger sections than this are refused as memory the player cannot have.
constexpr int64_t kMaximoBytes = int64_t(1) << 30;

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The clamp comes before the cast
// because converting an out-of-range double to a byte is undefined.
uint8_t arredondaByte(float v)
{
    const double r = vb::roundHalfEven(double(v));
    return static_cast<uint8_t>(std::clamp(r, 0.0, 255.0));
}

// Expects a value from 0 to 1. Rounding rather than truncating makes 255 reachable, but 0 and 255
// each cover half the range of the other bytes.
uint8_t aleatorioByte(const std::function<double()>& aleatorio) { return uint8_t(vb::roundHalfEven(aleatorio() * 255.0)); }

} // namespace

uint8_t aplicaRop(uint32_t rop, uint8_t origem, uint8_t destino)
{
    // The four common codes are shortcuts; any other code is evaluated from its table in bits 16
    // to 23.
    switch (rop) {
    case vbSrcCopy: return origem;
    case vbSrcPaint: return origem | destino;
    case vbSrcAnd: return origem & destino;
    case vbSrcInvert: return origem ^ destino;
    default: break;
    }
    // The operation's table: bit (P << 2 | S << 1 | D) of the index byte is the result for
    // pattern bit P, source bit S and destination bit D, eight bits at a time.
    const unsigned indice = (rop >> 16) & 0xFF;
    constexpr unsigned padrao = 0xFF; // the white brush
    unsigned r = 0;
    for (unsigned k = 0; k < 8; ++k) {
        if (!((indice >> k) & 1))
            continue;
        // Each set table bit adds the term that is 1 only for its own combination of P, S and D.
        // For index 0x88, bits 3 and 7 are set: k = 3 needs a black pattern and gives 0 in the low
        // byte, k = 7 gives origem & destino, so the result is a plain AND.
        const unsigned p = (k & 4) ? padrao : ~padrao;
        const unsigned s = (k & 2) ? origem : ~unsigned(origem);
        const unsigned d = (k & 1) ? destino : ~unsigned(destino);
        r |= p & s & d;
    }
    // The complements above set the bits over the low byte as well, so they are masked off here.
    return uint8_t(r & 0xFF);
}

bool cDIBSection::Create(int32_t lWidth, int32_t lHeight)
{
    // The old pixels go first, so a refused size leaves no section at all rather than the previous
    // one. The new width and height stay recorded even then.
    ClearUp();
    m_largura = lWidth;
    m_altura = lHeight;
    if (lWidth < 1 || lHeight < 1)
        return false;
    const int64_t linha = bytesPorLinha(lWidth);
    // The row is tested before the product: with both factors within 32 bits, linha * lHeight
    // cannot overflow 64 bits.
    if (linha > std::numeric_limits<int32_t>::max() || linha * lHeight > kMaximoBytes)
        return false;
    m_bits.assign(static_cast<size_t>(linha * lHeight), 0);
    m_temSecao = true;
    return true;
}

void cDIBSection::CreateFromPicture(const QImage& picThis)
{
    // A null picture measures 0 x 0, so Create refuses it and the section ends up empty.
    if (!Create(picThis.width(), picThis.height()))
        return;
    LoadPictureBlt(picThis);
}

void cDIBSection::ClearUp()
{
    m_bits.clear();
    m_bits.shrink_to_fit();
    m_temSecao = false;
}

int32_t cDIBSection::BytesPerScanLine() const
{
    const int64_t linha = bytesPorLinha(m_largura);
    // Tests the sum before it is rounded down to a multiple of four. A section that exists never
    // fails here, since Create caps its whole size at 2^30 bytes; only a width left by a refused
    // Create can.
    if (3 * int64_t(m_largura) + 3 > std::numeric_limits<int32_t>::max())
        vb::raise(vb::ErrOverflow);
    return static_cast<int32_t>(linha);
}

void cDIBSection::LoadPictureBlt(const QImage& origem, int32_t lSrcLeft, int32_t lSrcTop,
                                 int32_t lSrcWidth, int32_t lSrcHeight, uint32_t eRop)
{
    if (!m_temSecao || origem.isNull())
        return;
    // A negative size stands for the section's own. Nothing is stretched: pixels that fall outside
    // the source leave the section's bytes as they were.
    const int32_t largura = lSrcWidth < 0 ? m_largura : lSrcWidth;
    const int32_t altura = lSrcHeight < 0 ? m_altura : lSrcHeight;
    // This format has the byte order of the section, so index c means the same channel on both
    // sides; alpha is dropped.
    const QImage bgr = origem.convertToFormat(QImage::Format_BGR888);
    const int32_t linha = BytesPerScanLine();
    for (int32_t y = 0; y < std::min(altura, m_altura); ++y) {
        const int32_t sy = lSrcTop + y;
        if (sy < 0 || sy >= bgr.height())
            continue;
        const uint8_t* fonte = bgr.constScanLine(sy);
        // Row y from the top is row Height - 1 - y of the bits.
        uint8_t* destino = m_bits.data() + size_t(m_altura - 1 - y) * size_t(linha);
        for (int32_t x = 0; x < std::min(largura, m_largura); ++x) {
            const int32_t sx = lSrcLeft + x;
            if (sx < 0 || sx >= bgr.width())
                continue;
            for (int c = 0; c < 3; ++c)
                destino[3 * x + c] = aplicaRop(eRop, fonte[3 * sx + c], destino[3 * x + c]);
        }
    }
}

QImage cDIBSection::imagem() const
{
    if (!m_temSecao)
        return {};
    QImage copia(m_largura, m_altura, QImage::Format_BGR888);
    const int32_t linha = BytesPerScanLine();
    // Only the 3 * width pixel bytes are copied, leaving out the row padding, and the rows are
    // flipped to top-down.
    for (int32_t y = 0; y < m_altura; ++y)
        std::copy_n(m_bits.data() + size_t(m_altura - 1 - y) * size_t(linha), 3 * size_t(m_largura),
                    copia.scanLine(y));
    return copia;
}

void cDIBSection::PaintPicture(QImage& destino, int32_t lDestLeft, int32_t lDestTop,
                               int32_t lDestWidth, int32_t lDestHeight, int32_t lSrcLeft,
                               int32_t lSrcTop, uint32_t eRop) const
{
    if (!m_temSecao || destino.isNull())
        return;
    const int32_t largura = lDestWidth < 0 ? m_largura : lDestWidth;
    const int32_t altura = lDestHeight < 0 ? m_altura : lDestHeight;
    if (eRop == vbSrcCopy) {
        QPainter pintor(&destino);
        pintor.setCompositionMode(QPainter::CompositionMode_Source);
        pintor.drawImage(QPoint(lDestLeft, lDestTop), imagem(), QRect(lSrcLeft, lSrcTop, largura, altura));
        return;
    }
    const int32_t linha = BytesPerScanLine();
    for (int32_t y = 0; y < altura; ++y) {
        const int32_t sy = lSrcTop + y;
        const int32_t dy = lDestTop + y;
        if (sy < 0 || sy >= m_altura || dy < 0 || dy >= destino.height())
            continue;
        // Row sy from the top is row Height - 1 - sy of the bits.
        const uint8_t* fonte = m_bits.data() + size_t(m_altura - 1 - sy) * size_t(linha);
        for (int32_t x = 0; x < largura; ++x) {
            const int32_t sx = lSrcLeft + x;
            const int32_t dx = lDestLeft + x;
            if (sx < 0 || sx >= m_largura || dx < 0 || dx >= destino.width())
                continue;
            const QRgb d = destino.pixel(dx, dy);
            const uint8_t* s = fonte + 3 * sx;
            // The section stores blue first, hence s[2] for red. The destination keeps its own
            // alpha, as the operation applies to the colours only.
            destino.setPixel(dx, dy,
                             qRgba(aplicaRop(eRop, s[2], uint8_t(qRed(d))), aplicaRop(eRop, s[1], uint8_t(qGreen(d))),
                                   aplicaRop(eRop, s[0], uint8_t(qBlue(d))), qAlpha(d)));
        }
    }
}

void cDIBSection::RandomiseBits(bool bGray, const std::function<double()>& aleatorio)
{
    if (!m_temSecao)
        return;
    const int32_t linha = BytesPerScanLine();
    if (bGray) {
        for (int32_t y = 0; y < m_altura; ++y)
            for (int32_t x = 0; x < m_largura; ++x) {
                uint8_t* p = m_bits.data() + size_t(y) * size_t(linha) + size_t(3 * x);
                // One draw serves all three channels, which is what makes the pixel grey.
                p[0] = p[1] = p[2] = aleatorioByte(aleatorio);
            }
        return;
    }
    // Colour noise runs column by column and draws twice per pixel, green before red, with blue
    // fixed at 0. Changing the loop order or the draws changes the picture a given sequence
    // produces.
    for (int32_t x = 0; x < m_largura; ++x)
        for (int32_t y = 0; y < m_altura; ++y) {
            uint8_t* p = m_bits.data() + size_t(y) * size_t(linha) + size_t(3 * x);
            p[0] = 0;
            p[1] = aleatorioByte(aleatorio);
            p[2] = aleatorioByte(aleatorio);
        }
}

void cDIBSection::RandomiseBits(bool bGray)
{
    // The seed is the whole second of the day, so two calls within the same second give identical
    // noise.
    std::minstd_rand gerador(unsigned(QTime::currentTime().msecsSinceStartOfDay() / 1000));
    std::uniform_real_distribution<double> uniforme(0.0, 1.0);
    RandomiseBits(bGray, [&] { return uniforme(gerador); });
}

bool cDIBSection::CopyToClipboard(bool bAsDIB, const std::function<void(const QString&)>& msgBox) const
{
    // The DIB form copies nothing: it shows the message, if a callback was given, and reports
    // false.
    if (bAsDIB) {
        if (msgBox)
            msgBox(kMsgDibNaAreaTransferencia);
        return false;
    }
    QClipboard* area = QGuiApplication::clipboard();
    if (!m_temSecao || !area)
        return false;
    const QImage copia = imagem();
    area->setImage(copia);
    // Success is judged by reading the clipboard back and comparing sizes, not pixels.
    return area->image().size() == copia.size();
}

std::unique_ptr<cDIBSection> cDIBSection::Resample(int32_t lNewHeight, int32_t lNewWidth) const
{
    // An empty section has no pixels to resample.
    if (!m_temSecao)
        return nullptr;
    auto nova = std::make_unique<cDIBSection>();
    // Height comes first in this method's parameters but second in Create's. A size Create refuses
    // yields nullptr.
    if (!nova->Create(lNewWidth, lNewHeight))
        return nullptr;
    if (lNewWidth == m_largura && lNewHeight == m_altura) {
        // An equal size must bypass the resampler, whose scale is below 1 even then: 4 pixels to 4
        // would step by 0.75 and blur the copy.
        nova->m_bits = m_bits;
    } else {
        ResampleBilinear(*nova);
    }
    return nova;
}

// The scale is (W - 1) / w: the first target pixel samples the first source pixel and the
// last one falls a step short of the last source pixel. Scales, positions and weights are
// single precision, channel values whole numbers rounded half to even.
void cDIBSection::ResampleBilinear(cDIBSection& destino) const
{
    if (!m_temSecao)
        return;
    const int32_t W = m_largura, H = m_altura;
    const int32_t w = destino.m_largura, h = destino.m_altura;
    // With W = 4 and w = 8 the step is 0.375; the last target pixel, x = 7, lands at 2.625 and
    // mixes source columns 2 and 3 with weights 0.375 and 0.625.
    const float xScale = static_cast<float>(double(W - 1) / double(w));
    const float yScale = static_cast<float>(double(H - 1) / double(h));
    const size_t linhaOrigem = size_t(BytesPerScanLine());
    const size_t linhaDestino = size_t(destino.BytesPerScanLine());

    for (int32_t y = 0; y < h; ++y) {
        const float fy = yScale * float(y);
        const int32_t iy = static_cast<int32_t>(std::floor(fy));
        const float dy = fy - float(iy);
        // A source one row high has no upper neighbour: its weight is 0 anyway.
        const int32_t iy1 = std::min(iy + 1, H - 1);
        const uint8_t* baixo = m_bits.data() + size_t(iy) * linhaOrigem;
        // Rows are bottom-up, so the next row in memory is the one above on the screen.
        const uint8_t* cima = m_bits.data() + size_t(iy1) * linhaOrigem;
        uint8_t* alvo = destino.m_bits.data() + size_t(y) * linhaDestino;
        for (int32_t x = 0; x < w; ++x) {
            const float fx = xScale * float(x);
            const int32_t ix = static_cast<int32_t>(std::floor(fx));
            const float dx = fx - float(ix);
            const int32_t ix1 = std::min(ix + 1, W - 1);
            uint8_t esquerda[3], direita[3];
            for (int c = 0; c < 3; ++c) {
                // The vertical blend is rounded to whole bytes before the horizontal one, which
                // can change the result: left 10.5 becomes 10, and halfway to a right value of 11
                // gives 10.5, stored as 10, where unrounded blending would reach 10.75 and store
                // 11.
                esquerda[c] = arredondaByte((1.0f - dy) * float(baixo[3 * ix + c]) + dy * float(cima[3 * ix + c]));
                direita[c] = arredondaByte((1.0f - dy) * float(baixo[3 * ix1 + c]) + dy * float(cima[3 * ix1 + c]));
            }
            for (int c = 0; c < 3; ++c)
                alvo[3 * x + c] = arredondaByte((1.0f - dx) * float(esquerda[c]) + dx * float(direita[c]));
        }
    }
}
