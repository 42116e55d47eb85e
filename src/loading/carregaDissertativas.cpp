/*
 * Turns essay rows into collection items, guarding the seek and each row separately, so that a bad
 * row costs only itself.
 */
#include "carregaDissertativas.h"

#include "loading/CamposLinha.h"
#include "platform/vb/VbError.h"

using namespace campos;

void CarregaDissertativas(ContextoCarga& c, const QString& codigo)
{
    db::TableRecordset* rs = c.tabelas.objRsDissertativa.get();
    // Stays false when the seek throws, so a failed seek and a screen without rows leave by the
    // same return.
    bool temLinhas = false;
    vb::resumeNext([&] { temLinhas = PosicionaTela(rs, codigo); }, "essay loader");
    if (!temLinhas)
        return;
    ColDissertativas& col = *c.modelo.atual.colDissertativas;
    PercorreDaqui(*rs, codigo, [&](const db::TableRecordset& r) {
        vb::resumeNext(
            [&] {
                ColDissertativas::Campos a;
                // Comes from the items actually added: if the second of three rows fails, the
                // third gets number 2.
                a.nIndice = col.Count() + 1;
                lugar(r, a);
                a.barra = inteiroOu0(r, "barrarolamento");
                a.cor_fundo = longOu(r, "cor_fundo", 0xFFFFFF);
                a.borda = byteOu(r, "borda", 1);
                a.transparente = byteOu0(r, "transparente");
                col.AddNew(a);
            },
            "essay loader");
    });
}

void registraCarregadorDissertativas(ContextoCarga& c)
{
    registraCarregador(c, QStringLiteral("dissertativa"), CarregaDissertativas);
}
