/*
 * Loads a screen's Flash rows into the model and, apart from that, answers by direct queries
 * whether one screen or the whole database has a Flash row with a file. The queries use only the
 * database, so they need no loaded screen.
 */
#include "carregaFlash.h"

#include "loading/CamposLinha.h"
#include "model/FlashNavegadorProgramas.h"
#include "model/TiposObjeto.h"

using namespace campos;

void CarregaFlash(ContextoCarga& c, const QString& codigo)
{
    ColFlashes& col = *c.modelo.atual.colFlashes;
    PercorreTela(c.tabelas.objRsFlash.get(), codigo, [&](const db::TableRecordset& rs) {
        ColFlashes::Campos a;
        if (ligado(rs, "arquivo"))
            a.arquivo = ArquivoImagemObjeto(c.objetos, c.mapa, TipoObj::flash, campo(rs, "indice").toLong(), 0)
                            .toString();
        a.nIndice = col.Count() + 1;
        lugar(rs, a);
        a.borda = byteOu0(rs, "borda");
        a.inicia_invisivel = byteOu0(rs, "inicia_invisivel");
        col.AddNew(a);
    });
}

bool TelaTemFlash(db::Database& bd, const QString& codigo)
{
    // The query selects the constant 1, so a Null result can only mean that no row matched. A Null
    // arquivo fails the > 0 test.
    return !bd.scalar(QStringLiteral("select 1 from flash where tela = ? and arquivo > 0 limit 1"), {codigo}).isNull();
}

bool ProjetoTemFlash(db::Database& bd)
{
    return !bd.scalar(QStringLiteral("select 1 from flash where arquivo > 0 limit 1")).isNull();
}

void registraCarregadorFlash(ContextoCarga& c)
{
    registraCarregador(c, QStringLiteral("flash"), CarregaFlash);
}
