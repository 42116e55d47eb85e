/*
 * Loads the fill-in blanks of a screen, each with its list of accepted answers. For every row the
 * answers are gathered first, by searching the screen's text payloads and padding with empty ones,
 * and the descriptor that takes the list is then built and added under one guard. The payload
 * recordset is shared, and each search moves its current record.
 */
#include "carregaPreenchimentos.h"

#include "loading/CamposLinha.h"
#include "model/TiposObjeto.h"
#include "platform/db/DbError.h"
#include "platform/vb/VbError.h"

using namespace campos;

namespace {

template <typename Passo>
bool pula(Passo&& f)
{
    return vb::resumeNext(std::forward<Passo>(f), "fill-in loader");
}

// The stored answers of the blank `indice`, numbered from 1 in the payload's order;
// `numero` follows the last number used (an answer stored as Null uses its number but is
// left out), also when the search fails on the way.
void respostasGuardadas(ContextoCarga& c, const vb::Value& indice, OpcaoPreenche& opcoes, int& numero)
{
    // Raised as an ordinary failure, which the guard in respostas takes: the blank then gets five
    // empty answers.
    if (!c.objetos.objRsObjTexto)
        db::raise(db::ErrObjectNotSet);
    db::Recordset& textos = *c.objetos.objRsObjTexto;
    db::Criteria criterio;
    criterio.equal(QStringLiteral("tipoobj"), vb::Value::byte(TipoObj::preenchimento))
        .equal(QStringLiteral("indice"), indice);
    textos.findFirst(criterio);
    while (!textos.noMatch()) {
        // Counted before the guarded add, so a failing answer still uses up its number. If the
        // second of three is Null, the list gets 1 and 3, and then empty answers 4 and 5.
        ++numero;
        pula([&] {
            opcoes.Add(vb::Value(int32_t(numero)).toByte(), textos.field(QStringLiteral("Texto")).toString());
        });
        // Outside the inner guard, so that a failed answer does not stop the search from moving
        // on.
        textos.findNext(criterio);
    }
}

std::shared_ptr<OpcaoPreenche> respostas(ContextoCarga& c, const db::TableRecordset& rs)
{
    auto opcoes = std::make_shared<OpcaoPreenche>();
    // Kept outside the guard and passed by reference, so that the padding knows how far the
    // numbering got even when the search broke off.
    int numero = 0;
    pula([&] {
        const vb::Value indice = campo(rs, "indice");
        if (ligado(rs, "preenchimento") && !indice.isNull())
            respostasGuardadas(c, indice, *opcoes, numero);
    });
    // Empty answers up to the fifth.
    for (int n = numero + 1; n <= 5; ++n)
        opcoes->Add(static_cast<uint8_t>(n), QString());
    return opcoes;
}

} // namespace

void CarregaPreenchimentos(ContextoCarga& c, const QString& codigo)
{
    db::TableRecordset* rs = c.tabelas.objRsPreenchimentos.get();
    bool temLinhas = false;
    // If the search for the first row fails, temLinhas stays false and the screen simply gets no
    // blanks.
    pula([&] { temLinhas = PosicionaTela(rs, codigo); });
    if (!temLinhas)
        return;
    ColPreenchimentos& col = *c.modelo.atual.colPreenchimentos;
    // Lives across the rows: a tamanho that cannot be read leaves the one of the row before, or 0
    // on the first row.
    int32_t tamanho = 0;
    PercorreDaqui(*rs, codigo, [&](const db::TableRecordset& r) {
        pula([&] { tamanho = campo(r, "tamanho").toLong(); });
        const std::shared_ptr<OpcaoPreenche> opcoes = respostas(c, r);
        // One guard for the whole descriptor: any failing field drops this blank together with its
        // answers, and the next row takes its number.
        pula([&] {
            ColPreenchimentos::Campos a;
            a.nIndice = col.Count() + 1;
            lugar(r, a);
            a.alternativa = opcoes;
            a.tamanho = tamanho;
            a.cor = longOu0(r, "cor");
            a.cor_fundo = campo(r, "cor_fundo").toLong();
            a.estilo_borda = inteiroOu0(r, "estilo_borda");
            a.fonte = campo(r, "fonte").toString();
            a.ignora_branco = byteOu0(r, "ignora_branco");
            a.maximo = longOu0(r, "maximo");
            a.caixa = longOu0(r, "caixa");
            a.transparente = byteOu0(r, "transparente");
            a.Negrito = byteOu0(r, "Negrito");
            a.italico = byteOu0(r, "italico");
            col.AddNew(a);
        });
    });
}

void registraCarregadorPreenchimentos(ContextoCarga& c)
{
    registraCarregador(c, QStringLiteral("preenchimento"), CarregaPreenchimentos);
}
