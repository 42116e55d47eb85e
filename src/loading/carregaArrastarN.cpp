/*
 * Fills the current level's collections of targets and draggable pieces for one screen, targets
 * first. The entry function positions each table on the screen's first row, and the two row
 * readers walk on from there, so they need a recordset that is already positioned. Each row is
 * built in a local record whose lookups are guarded one by one, and it joins its collection only
 * in the last guarded step.
 */
#include "carregaArrastarN.h"

#include "loading/CamposLinha.h"
#include "loading/Efeitos.h"
#include "model/TiposObjeto.h"
#include "platform/db/DbError.h"
#include "platform/vb/VbError.h"

using namespace campos;

namespace {

// Runs one step and returns false when it failed, so a caller can either ignore the failure or
// stop on it.
template <typename Passo>
bool pula(Passo&& f)
{
    return vb::resumeNext(std::forward<Passo>(f), "many-to-one drag-and-drop loader");
}

void leAlvos(ContextoCarga& c, db::TableRecordset& rs, const QString& codigo)
{
    ObjetosTela& o = c.objetos;
    ColSoltarN& col = *c.modelo.atual.colSoltarN;
    PercorreDaqui(rs, codigo, [&](const db::TableRecordset& r) {
        // Read on demand, inside the guarded step that needs it, so an unreadable number costs
        // that lookup and not the whole row.
        const auto indice = [&r] { return campo(r, "indice").toLong(); };
        ColSoltarN::Campos a;
        a.efeitoFx = std::make_shared<PropriedadesFx>();
        LeEfeitosTransparencia(*a.efeitoFx, r);
        pula([&] {
            if (ligado(r, "imagem"))
                a.arquivo = ArquivoImagemObjeto(o, c.mapa, TipoObj::soltar_n, indice(), 0).toString();
        });
        pula([&] {
            if (ligado(r, "som"))
                a.som = ArquivoSomObjeto(o, c.mapa, TipoObj::soltar_n, indice()).toString();
        });
        pula([&] {
            if (ligado(r, "dica"))
                a.dica = TextoObjeto(o, TipoObj::soltar_n, indice(), 0).toString();
        });
        // AddNew comes last in this step: a failure in any field before it leaves the collection
        // and its Count unchanged.
        pula([&] {
            a.nIndice = col.Count() + 1;
            lugar(r, a);
            a.borda = byteOu0(r, "borda");
            a.colar_errado = byteOu0(r, "colar_errado");
            a.Contador = byteOu0(r, "Contador");
            col.AddNew(a);
        });
    });
}

void lePecas(ContextoCarga& c, db::TableRecordset& rs, const QString& codigo)
{
    ObjetosTela& o = c.objetos;
    ColArrastarN& col = *c.modelo.atual.colArrastarN;
    PercorreDaqui(rs, codigo, [&](const db::TableRecordset& r) {
        const auto indice = [&r] { return campo(r, "indice").toLong(); };
        // The pictures of a piece lie at the place of its number within its target.
        const auto lugarFigura = [&r] { return campo(r, "indice_obj").toByte(); };
        ColArrastarN::Campos a;
        a.efeitoFx = std::make_shared<PropriedadesFx>();
        LeEfeitosTransparencia(*a.efeitoFx, r);
        pula([&] {
            if (ligado(r, "imagem"))
                a.arquivo =
                    ArquivoImagemObjeto(o, c.mapa, TipoObj::arrastar_n, indice(), lugarFigura()).toString();
        });
        pula([&] {
            if (ligado(r, "imagem_soltar"))
                a.arquivo_soltar =
                    ArquivoImagemObjeto(o, c.mapa, TipoObj::imagem_soltar_n, indice(), lugarFigura()).toString();
        });
        pula([&] {
            // The target's number comes from the row, so several pieces can share it; nIndiceArr
            // is what tells them apart. With two pieces added and a third row failing here, the
            // fourth row gets nIndiceArr 3.
            a.nIndice = campo(r, "indice").toInteger();
            a.nIndiceObj = campo(r, "indice_obj");
            a.nIndiceArr = static_cast<int16_t>(col.Count() + 1);
            lugar(r, a);
            a.borda = byteOu0(r, "borda");
            a.selecionarclic = byteOu0(r, "selecionarclic");
            a.orfa = byteOu0(r, "orfa");
            col.AddNew(a);
        });
    });
}

} // namespace

void CarregaArrastarN(ContextoCarga& c, const QString& codigo)
{
    // The targets. A table that cannot be sought, or holds no row at or after the code,
    // ends the loader before anything is loaded.
    db::TableRecordset* alvos = c.tabelas.objRsSoltarN.get();
    // Stays false if the seek throws.
    bool achou = false;
    const bool buscou = pula([&] {
        // Raised inside the guarded step, so a null table ends the loader just as a failed seek
        // does.
        if (!alvos)
            db::raise(db::ErrObjectNotSet);
        alvos->seek(QStringLiteral(">="), {vb::Value(codigo)});
        achou = !alvos->noMatch();
    });
    if (!buscou || !achou)
        return;
    // The seek may land on a later screen's row. For screen "B", a table holding only "C" skips
    // the targets but still goes on to the pieces, while one holding only "A" has already returned
    // above.
    bool daTela = false;
    pula([&] { daTela = LinhaDaTela(*alvos, codigo); });
    if (daTela)
        leAlvos(c, *alvos, codigo);

    // The pictures.
    db::TableRecordset* pecas = c.tabelas.objRsArrastarN.get();
    bool temPecas = false;
    pula([&] { temPecas = PosicionaTela(pecas, codigo); });
    if (temPecas)
        lePecas(c, *pecas, codigo);
}

void registraCarregadorArrastarN(ContextoCarga& c)
{
    registraCarregador(c, QStringLiteral("arrastar_n"), CarregaArrastarN);
}
