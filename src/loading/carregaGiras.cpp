/*
 * Turns the rows of one screen into rotating-picture descriptors, each with its own list of
 * pictures. For each row the walk builds the list through FigurasGira, then fills the number, the
 * place and the other fields, and adds the descriptor last, so a row that fails leaves nothing
 * half-made in the collection. FigurasGira also serves the loader with effects, which passes
 * another kind code and has failures skipped.
 */
#include "carregaGiras.h"

#include "loading/CamposLinha.h"
#include "model/TiposObjeto.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"

using namespace campos;

std::shared_ptr<ListaFiguras> FigurasGira(ContextoCarga& c, const db::TableRecordset& rs, uint8_t tipo,
                                          bool pulando)
{
    auto lista = std::make_shared<ListaFiguras>();
    for (uint8_t p = 1; p <= 5; ++p) {
        const auto figura = [&] {
            const QString nome = ArquivoImagemGuardado(c.objetos, tipo, campo(rs, "indice").toLong(), p).toString();
            // The trim serves the test only: the path is built from the name as stored. Names at
            // positions 1 and 3 alone give two entries, numbered 1 and 3.
            if (vb::Trim(nome).size() > 1)
                lista->Add(p, CompletaCaminho(c.mapa, nome));
        };
        if (pulando)
            vb::resumeNext(figura, "rotating picture loader");
        else
            figura();
    }
    return lista;
}

void CarregaGiras(ContextoCarga& c, const QString& codigo)
{
    ColGiras& col = *c.modelo.atual.colGiras;
    PercorreTela(c.tabelas.objRsGiras.get(), codigo, [&](const db::TableRecordset& rs) {
        ColGiras::Campos a;
        a.objFig = FigurasGira(c, rs, TipoObj::gira, false);
        a.nIndice = col.Count() + 1;
        lugar(rs, a);
        a.resposta = campo(rs, "resposta").toLong();
        a.borda = campo(rs, "borda").toByte();
        col.AddNew(a);
    });
}

void registraCarregadorGiras(ContextoCarga& c) { registraCarregador(c, QStringLiteral("gira"), CarregaGiras); }
