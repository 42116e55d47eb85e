#include "platform/controls/LoteFiguras.h"

namespace controls {

void LoteFiguras::pede(FxImage& caixa, const QString& arquivo, FxImage::ComoEspera como,
                       std::function<void(bool)> depois)
{
    caixa.esperaFigura(arquivo, como);
    guarda(caixa, arquivo, std::move(depois));
}

void LoteFiguras::le()
{
    std::vector<Pedido> pedidos;
    pedidos.swap(m_pedidos);
    std::vector<CacheFiguras::Pedido> doCache;
    std::vector<const Pedido*> esperam;
    for (const Pedido& p : pedidos) {
        // A control that no longer waits for this file reads nothing for it.
        if (!p.dono || !p.espera())
            continue;
        doCache.push_back(p.pedido());
        esperam.push_back(&p);
    }
    if (doCache.empty())
        return;
    // The decoded pictures are held here until every control has taken its own, so that the
    // cache does not let one go before its control holds it.
    const std::vector<FiguraDecodificada> lidas = CacheFiguras::instancia().figuras(doCache);
    for (size_t i = 0; i < esperam.size(); ++i) {
        const Pedido& p = *esperam[i];
        const bool tomou = p.dono && p.toma(lidas[i]);
        if (p.depois)
            p.depois(tomou);
    }
}

} // namespace controls
