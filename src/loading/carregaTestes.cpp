/*
 * Turns a screen's test rows into entries of colTestes, each added only after all its fields are
 * read, so a throw midway leaves no half-filled test.
 */
#include "carregaTestes.h"

#include "loading/CamposLinha.h"
#include "model/TiposObjeto.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/VbError.h"

using namespace campos;

uint8_t RespostaTeste(const QString& resposta)
{
    if (resposta.isEmpty())
        vb::raise(vb::ErrInvalidCall);
    const QByteArray letra = vb::encodeCp1252Lossy(QString(resposta.at(0).toLower()));
    // 'C' is lowered to 'c' (99) and gives 3; 'f' gives 6 and '2' gives -46, both out of range, so
    // 1.
    const int v = static_cast<uint8_t>(letra.at(0)) - 96;
    return (v < 0 || v > 5) ? 1 : static_cast<uint8_t>(v);
}

void CarregaTestes(ContextoCarga& c, const QString& codigo)
{
    ColTestes& col = *c.modelo.atual.colTestes;
    PercorreTela(c.tabelas.objRsTestes.get(), codigo, [&](const db::TableRecordset& rs) {
        ColTestes::Campos a;
        // A new list per row, since a reused one would gather the alternatives of several tests.
        a.alternativa = std::make_shared<alternativas>();
        for (uint8_t p = 1; p <= 5; ++p) {
            bool lidaEmParte = false;
            const QString texto = TextoObjetoNaTela(c.objetos, TipoObj::teste, campo(rs, "indice").toLong(), p, &lidaEmParte);
            a.alternativa->Add(texto)->lidaEmParte = lidaEmParte;
        }
        a.resposta = RespostaTeste(campo(rs, "resposta").toString());
        a.tamanho = campo(rs, "tamanho").toLong();
        // Taken before AddNew: with two tests present, this one becomes 3.
        a.nIndice = col.Count() + 1;
        lugar(rs, a);
        a.cor = longOu0(rs, "cor");
        a.fonte = textoOu(rs, "fonte", QString());
        col.AddNew(a);
    });
}

void registraCarregadorTestes(ContextoCarga& c) { registraCarregador(c, QStringLiteral("teste"), CarregaTestes); }
