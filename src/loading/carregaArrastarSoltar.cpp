#include "carregaArrastarSoltar.h"

#include "loading/CamposLinha.h"
#include "model/TiposObjeto.h"
#include "platform/vb/VbError.h"

using namespace campos;

namespace {

// One step of a loader that may pass over its failures: passed over when `pula` is set,
// else a failure goes to the caller.
template <typename Passo>
void passo(bool pula, Passo&& f)
{
    if (pula)
        vb::resumeNext(std::forward<Passo>(f), "text drag-and-drop loader");
    else
        f();
}

// The walk over the screen's rows after the first: ends at the first row of another
// screen, at the end, or (passing over) when the move itself fails.
bool proxima(bool pula, db::TableRecordset& rs, const QString& codigo)
{
    bool segue = false;
    passo(pula, [&] { segue = ProximaLinhaTela(rs, codigo); });
    return segue;
}

void lePecas(ContextoCarga& c, db::TableRecordset& rs, const QString& codigo)
{
    ColArrastar& col = *c.modelo.atual.colArrastar;
    int32_t tamanho = 0;
    PercorreDaqui(rs, codigo, [&](const db::TableRecordset& rs) {
        passo(true, [&] { tamanho = campo(rs, "tamanho").toLong(); });
        passo(true, [&] {
            ColArrastar::Campos a;
            a.nIndice = col.Count() + 1;
            lugar(rs, a);
            a.cor = longOu0(rs, "cor");
            a.fonte = campo(rs, "fonte").toString();
            a.selecionarclic = byteOu0(rs, "selecionarclic");
            a.tamanho = tamanho;
            a.Texto = textoOu(rs, "Texto", QString());
            col.AddNew(a);
        });
    });
}

void leLacunas(ContextoCarga& c, db::TableRecordset* rs, const QString& codigo, bool pula)
{
    ColSoltar& col = *c.modelo.atual.colSoltar;
    ObjetosTela& o = c.objetos;
    bool temLinhas = false;
    passo(pula, [&] { temLinhas = PosicionaTela(rs, codigo); });
    if (!temLinhas)
        return;
    int32_t tamanho = 0;
    do {
        const auto indice = [rs] { return campo(*rs, "indice").toLong(); };
        passo(pula, [&] { tamanho = campo(*rs, "tamanho").toLong(); });
        QString som;
        passo(pula, [&] {
            if (ligado(*rs, "som"))
                som = ArquivoSomObjeto(o, c.mapa, TipoObj::soltar, indice()).toString();
        });
        QString dica;
        passo(pula, [&] {
            if (ligado(*rs, "dica"))
                dica = TextoObjeto(o, TipoObj::soltar, indice(), 0).toString();
        });
        passo(pula, [&] {
            ColSoltar::Campos a;
            a.nIndice = col.Count() + 1;
            lugar(*rs, a);
            a.cor = campo(*rs, "cor").toLong();
            a.dica = dica;
            a.som = som;
            a.fonte = campo(*rs, "fonte").toString();
            a.tamanho = tamanho;
            a.Texto = textoOu(*rs, "Texto", QString());
            a.colar_errado = byteOu0(*rs, "colar_errado");
            col.AddNew(a);
        });
    } while (proxima(pula, *rs, codigo));
}

} // namespace

void CarregaArrastarSoltar(ContextoCarga& c, const QString& codigo)
{
    db::TableRecordset* pecas = c.tabelas.objRsArrastar.get();
    // Finding the screen's first piece: a failure here goes to the caller.
    const bool temPecas = PosicionaTela(pecas, codigo);
    if (temPecas)
        lePecas(c, *pecas, codigo);
    // The gaps, passing over their failures only when the screen has pieces.
    leLacunas(c, c.tabelas.objRsSoltar.get(), codigo, temPecas);
}

void registraCarregadorArrastarSoltar(ContextoCarga& c)
{
    registraCarregador(c, QStringLiteral("arrastar"), CarregaArrastarSoltar);
}
