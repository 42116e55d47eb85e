#pragma once
// The pictures a screen's picture boxes read from their files, read together. Read one by
// one as each box is shown, a screen of large pictures (PNG photos, which cannot be decoded
// smaller) held the window for the sum of their decodings; asked for while the screen's
// boxes are shown and read together at the end, they are decoded on the machine's cores,
// within the bound of what one screen's pictures may read (CacheFiguras::figuras). A box
// gone before the end takes nothing.
#include <QPointer>
#include <QString>

#include <utility>
#include <vector>

namespace controls {

class FxImage;

class LoteFiguras {
public:
    // Asks for the picture of `arquivo` for `caixa`.
    void pede(FxImage& caixa, const QString& arquivo);
    // Reads every picture asked for and gives each box its own; a box whose file cannot be
    // read is left without a picture, as loadPicture leaves it.
    void le();
    ~LoteFiguras() { le(); }

private:
    std::vector<std::pair<QPointer<FxImage>, QString>> m_pedidos;
};

} // namespace controls
