#pragma once
// The pictures a screen's picture controls read from their files, read together. Read one
// by one as each control is shown, a screen of large pictures (PNG photos, which cannot be
// decoded smaller) held the window for the sum of their decodings; asked for while the
// screen's controls are shown and read together at the end, they are decoded on the
// machine's cores, within the bound of what one screen's pictures may read
// (CacheFiguras::figuras), given in the order they were asked for. A control gone before
// the end, or given another picture meanwhile, takes nothing.
#include "platform/controls/FxImage.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

namespace controls {

class LoteFiguras {
public:
    // Asks for the picture of `arquivo` for `caixa`, put on it as `como` says
    // (FxImage::ComoEspera); `depois` learns, once the batch has read, whether the control
    // took it.
    void pede(FxImage& caixa, const QString& arquivo, FxImage::ComoEspera como = FxImage::ComoEspera::Figura,
              std::function<void(bool)> depois = {});
    // The same for any other control that waits for a picture from the batch: it has
    // esperaFigura(arquivo), esperada(), pedidoDe(arquivo) and tomaEsperada(arquivo, lida)
    // (a label, a button, an animated box's still).
    template <class Controle>
    void pede(Controle& controle, const QString& arquivo, std::function<void(bool)> depois = {})
    {
        controle.esperaFigura(arquivo);
        guarda(controle, arquivo, std::move(depois));
    }
    // Reads every picture asked for and gives each control its own; a control whose file
    // cannot be read is left as its own reading of the file alone leaves it.
    void le();
    ~LoteFiguras() { le(); }

private:
    // One control's request; its functions are called only while `dono` lives.
    struct Pedido {
        QPointer<QObject> dono;
        QString arquivo;
        std::function<bool()> espera;
        std::function<CacheFiguras::Pedido()> pedido;
        std::function<bool(const FiguraDecodificada&)> toma;
        std::function<void(bool)> depois;
    };
    template <class Controle>
    void guarda(Controle& controle, const QString& arquivo, std::function<void(bool)> depois)
    {
        Controle* c = &controle;
        m_pedidos.push_back(Pedido{&controle, arquivo, [c, arquivo] { return c->esperada() == arquivo; },
                                   [c, arquivo] { return c->pedidoDe(arquivo); },
                                   [c, arquivo](const FiguraDecodificada& d) { return c->tomaEsperada(arquivo, d); },
                                   std::move(depois)});
    }

    std::vector<Pedido> m_pedidos;
};

} // namespace controls
