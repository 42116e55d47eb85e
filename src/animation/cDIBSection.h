#pragma once
// A 24-bit device-independent bitmap held in memory: Height rows of BytesPerScanLine bytes,
// row 0 being the bottom row of the picture, each pixel three bytes in the order blue,
// green, red, and each row padded to a multiple of 4 bytes. The pixel work (the bilinear
// resampling with which animation frames are stretched smoothly) runs directly on these
// bytes; the copies to and from pictures go through QImage.
//
// Block transfers take a raster operation: the graphics interface's ternary codes, whose
// bits 16 to 23 give the result bit for each combination of pattern, source and
// destination bit. The pattern is the brush a fresh memory context holds, the white one.
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The raster operations by their codes.
enum RasterOp : uint32_t {
    vbSrcCopy = 0x00CC0020,    // source
    vbSrcPaint = 0x00EE0086,   // source OR destination
    vbSrcAnd = 0x008800C6,     // source AND destination
    vbSrcInvert = 0x00660046,  // source XOR destination
    vbSrcErase = 0x00440328,   // source AND NOT destination
    vbNotSrcCopy = 0x00330008, // NOT source
    vbNotSrcErase = 0x001100A6, // NOT (source OR destination)
    vbMergeCopy = 0x00C000CA,  // pattern AND source
    vbMergePaint = 0x00BB0226, // NOT source OR destination
    vbPatCopy = 0x00F00021,    // pattern
    vbPatPaint = 0x00FB0A09,   // pattern OR NOT source OR destination
    vbPatInvert = 0x005A0049,  // pattern XOR destination
    vbDstInvert = 0x00550009,  // NOT destination
    vbBlackness = 0x00000042,  // 0
    vbWhiteness = 0x00FF0062,  // 1
};

// One byte of a block transfer: the result of raster operation `rop` on a source and a
// destination byte, the pattern white.
uint8_t aplicaRop(uint32_t rop, uint8_t origem, uint8_t destino);

// The message of CopyToClipboard asked for a device-independent copy.
inline const QString kMsgDibNaAreaTransferencia =
    QStringLiteral("I don't know how to put a DIB on the clipboard! Copy as bitmap instead!!!");

class cDIBSection {
public:
    // Makes the object hold a new section of the given size, its pixels all 0. False, and
    // the object empty, for a width or height below 1 or a size that cannot be held.
    bool Create(int32_t lWidth, int32_t lHeight);
    // Makes the object a copy of the picture at its own size; a null picture leaves it
    // empty.
    void CreateFromPicture(const QImage& picThis);
    // Releases the section; Width and Height keep their last values.
    void ClearUp();

    // Bytes per row: 3 x Width rounded up to a multiple of 4; fails with 6 (overflow)
    // when 3 x Width + 3 does not fit 32 bits.
    int32_t BytesPerScanLine() const;
    int32_t Width() const { return m_largura; }
    int32_t Height() const { return m_altura; }
    bool vazio() const { return !m_temSecao; }

    // The pixel bytes (null while empty).
    uint8_t* DIBSectionBitsPtr() { return m_temSecao ? m_bits.data() : nullptr; }
    const uint8_t* DIBSectionBitsPtr() const { return m_temSecao ? m_bits.data() : nullptr; }

    // Transfers lSrcWidth x lSrcHeight pixels of the picture from (lSrcLeft, lSrcTop) into
    // the section at its top-left corner with raster operation eRop; a negative width or
    // height stands for the section's own. Only the part that lies inside both is touched.
    void LoadPictureBlt(const QImage& origem, int32_t lSrcLeft = 0, int32_t lSrcTop = 0,
                        int32_t lSrcWidth = -1, int32_t lSrcHeight = -1, uint32_t eRop = vbSrcCopy);
    // Transfers lDestWidth x lDestHeight pixels of the section from (lSrcLeft, lSrcTop) to
    // the destination at (lDestLeft, lDestTop) with raster operation eRop, without
    // stretching; a negative width or height stands for the section's own. The
    // destination's transparency is kept.
    void PaintPicture(QImage& destino, int32_t lDestLeft, int32_t lDestTop,
                      int32_t lDestWidth = -1, int32_t lDestHeight = -1, int32_t lSrcLeft = 0,
                      int32_t lSrcTop = 0, uint32_t eRop = vbSrcCopy) const;

    // Fills every pixel with random values from `aleatorio` (uniform in [0, 1)): with bGray
    // a grey per pixel, row by row; else, column by column, blue 0 and a green and a red
    // drawn in that order. Each value is r x 255 rounded, halves to even. Without a source,
    // a generator seeded from the seconds since midnight.
    void RandomiseBits(bool bGray, const std::function<double()>& aleatorio);
    void RandomiseBits(bool bGray);

    // Puts a copy of the picture on the clipboard as a picture; true when the clipboard
    // took it. bAsDIB asks for a device-independent copy, which is not offered: the
    // message kMsgDibNaAreaTransferencia is shown through `msgBox` and the result is false.
    // An empty section has no picture to copy and gives false.
    bool CopyToClipboard(bool bAsDIB, const std::function<void(const QString&)>& msgBox = {}) const;

    // The section as a picture (top row first); null while empty.
    QImage imagem() const;

    // A copy at another size (height first): byte for byte at the same size, otherwise by
    // bilinear interpolation. Null when this section is empty or the new one cannot be
    // created.
    std::unique_ptr<cDIBSection> Resample(int32_t lNewHeight, int32_t lNewWidth) const;

private:
    void ResampleBilinear(cDIBSection& destino) const;

    std::vector<uint8_t> m_bits;
    int32_t m_largura = 0;
    int32_t m_altura = 0;
    bool m_temSecao = false;
};
