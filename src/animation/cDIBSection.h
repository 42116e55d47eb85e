#pragma once
// A 24-bit device-independent bitmap held in memory: Height rows of BytesPerScanLine bytes,
// row 0 being the bottom row of the picture, each pixel three bytes in the order blue,
// green, red, and each row padded to a multiple of 4 bytes. The pixel work (the bilinear
// resampling with which animation frames are stretched smoothly) runs directly on these
// bytes; the copies to and from pictures go through QImage.
#include <QImage>
#include <cstdint>
#include <memory>
#include <vector>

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

    // Copies lSrcWidth x lSrcHeight pixels of the picture from (lSrcLeft, lSrcTop) into the
    // section at its top-left corner; a negative width or height stands for the section's
    // own. Only the part that lies inside both is copied.
    void LoadPictureBlt(const QImage& origem, int32_t lSrcLeft = 0, int32_t lSrcTop = 0,
                        int32_t lSrcWidth = -1, int32_t lSrcHeight = -1);
    // Copies lDestWidth x lDestHeight pixels of the section from (lSrcLeft, lSrcTop) to the
    // destination at (lDestLeft, lDestTop), without stretching; a negative width or height
    // stands for the section's own.
    void PaintPicture(QImage& destino, int32_t lDestLeft, int32_t lDestTop,
                      int32_t lDestWidth = -1, int32_t lDestHeight = -1, int32_t lSrcLeft = 0,
                      int32_t lSrcTop = 0) const;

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
