/*
 * Loads the rotating pictures that carry effect settings, in two stages: PosicionaTela finds the
 * screen's first row, and PercorreDaqui walks on from there. Each row gets new settings and a new
 * picture list before its descriptor is numbered, filled and added.
 */
#include "carregaGirasEfeito.h"

#include "loading/CamposLinha.h"
#include "loading/Efeitos.h"
#include "loading/carregaGiras.h"
#include "model/TiposObjeto.h"
#include "platform/vb/VbError.h"

using namespace campos;

void CarregaGirasEfeito(ContextoCarga& c, const QString& codigo)
{
    db::TableRecordset* rs = c.tabelas.objRsGirasEfeitos.get();
    if (!PosicionaTela(rs, codigo))
        return;
    ColGirasEfeito& col = *c.modelo.atual.colGirasEfeito;
    PercorreDaqui(*rs, codigo, [&](const db::TableRecordset& r) {
        ColGirasEfeito::Campos a;
        a.efeitoFx = std::make_shared<PropriedadesFx>();
        LeEfeitosTransparencia(*a.efeitoFx, r);
        // With true, each position is guarded on its own: a failure at position 2 still lets 3 to
        // 5 be tried.
        a.objFig = FigurasGira(c, r, TipoObj::gira_efeito, true);
        // One guard spans everything from the number to the add, so a failing field skips AddNew
        // and Count stays as it was.
        vb::resumeNext(
            [&] {
                a.nIndice = col.Count() + 1;
                lugar(r, a);
                a.borda = inteiroOu0(r, "borda_central");
                a.fig1 = byteOu0(r, "fig1");
                a.resposta = campo(r, "resposta").toByte();
                col.AddNew(a);
            },
            "rotating picture loader");
    });
}

void registraCarregadorGirasEfeito(ContextoCarga& c)
{
    registraCarregador(c, QStringLiteral("gira_efeito"), CarregaGirasEfeito);
}
