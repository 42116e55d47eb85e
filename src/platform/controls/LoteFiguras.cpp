#include "platform/controls/LoteFiguras.h"
#include "platform/controls/FxImage.h"

namespace controls {

void LoteFiguras::pede(FxImage& caixa, const QString& arquivo)
{
    m_pedidos.emplace_back(&caixa, arquivo);
}

void LoteFiguras::le()
{
    std::vector<std::pair<QPointer<FxImage>, QString>> pedidos;
    pedidos.swap(m_pedidos);
    std::vector<CacheFiguras::Pedido> doCache;
    std::vector<FxImage*> caixas;
    for (const auto& [caixa, arquivo] : pedidos) {
        if (!caixa)
            continue;
        doCache.push_back(caixa->pedidoDe(arquivo));
        caixas.push_back(caixa);
    }
    if (doCache.empty())
        return;
    // The decoded pictures are held here until every box has taken its own, so that the
    // cache does not let one go before its box holds it.
    const std::vector<FiguraDecodificada> lidas = CacheFiguras::instancia().figuras(doCache);
    for (size_t i = 0; i < caixas.size(); ++i)
        if (!lidas[i].figura.isNull())
            caixas[i]->takePicture(doCache[i].arquivo, lidas[i]);
}

} // namespace controls
