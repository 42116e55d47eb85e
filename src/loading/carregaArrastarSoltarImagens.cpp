/*
 * Fills the two collections of a picture drag-and-drop screen in two passes, sources first and
 * targets second. Both passes start each row from a fresh Campos, so no value carries over from
 * the row before, and call AddNew last, so a row that throws midway adds nothing. Nothing is
 * caught here: a throw in the first pass also leaves the targets unread.
 */
#include "carregaArrastarSoltarImagens.h"

#include "loading/CamposLinha.h"
#include "loading/Efeitos.h"
#include "model/TiposObjeto.h"

using namespace campos;

void CarregaArrastarSoltarImagens(ContextoCarga& c, const QString& codigo)
{
    ObjetosTela& o = c.objetos;
    // Called only behind a flag check, so a row without picture, sound or hint may hold a Null
    // indice.
    const auto indice = [](const db::TableRecordset& rs) { return campo(rs, "indice").toLong(); };

    ColArrastarImagens& fontes = *c.modelo.atual.colArrastarImagens;
    PercorreTela(c.tabelas.objRsArrastarImagens.get(), codigo, [&](const db::TableRecordset& rs) {
        ColArrastarImagens::Campos a;
        a.efeitoFx = std::make_shared<PropriedadesFx>();
        LeEfeitosTransparencia(*a.efeitoFx, rs);
        if (ligado(rs, "imagem"))
            a.arquivo = ArquivoImagemObjeto(o, c.mapa, TipoObj::arrastar_imagem, indice(rs), 0).toString();
        // Taken before AddNew, which raises the count: with two sources already in, this row
        // becomes 3.
        a.nIndice = fontes.Count() + 1;
        lugar(rs, a);
        a.borda = byteOu0(rs, "borda");
        a.selecionarclic = byteOu0(rs, "selecionarclic");
        fontes.AddNew(a);
    });

    ColSoltarImagens& alvos = *c.modelo.atual.colSoltarImagens;
    PercorreTela(c.tabelas.objRsSoltarImagens.get(), codigo, [&](const db::TableRecordset& rs) {
        ColSoltarImagens::Campos a;
        a.efeitoFx = std::make_shared<PropriedadesFx>();
        LeEfeitosTransparencia(*a.efeitoFx, rs);
        if (ligado(rs, "imagem"))
            a.arquivo = ArquivoImagemObjeto(o, c.mapa, TipoObj::soltar_imagem, indice(rs), 0).toString();
        if (ligado(rs, "som"))
            a.som = ArquivoSomObjeto(o, c.mapa, TipoObj::soltar_imagem, indice(rs)).toString();
        if (ligado(rs, "dica"))
            a.dica = TextoObjeto(o, TipoObj::soltar_imagem, indice(rs), 0).toString();
        a.nIndice = alvos.Count() + 1;
        lugar(rs, a);
        a.borda = byteOu0(rs, "borda");
        a.colar_errado = byteOu0(rs, "colar_errado");
        alvos.AddNew(a);
    });
}

void registraCarregadorArrastarSoltarImagens(ContextoCarga& c)
{
    registraCarregador(c, QStringLiteral("arrastar_imagem"), CarregaArrastarSoltarImagens);
}
