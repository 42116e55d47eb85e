#include "carregaTestesVest.h"

#include "loading/CamposLinha.h"
#include "model/TiposObjeto.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/VbError.h"

#include <algorithm>

using namespace campos;

namespace {

template <typename Passo>
bool pula(Passo&& f)
{
    return vb::resumeNext(std::forward<Passo>(f), "exam-style test loader");
}

const QString kTestes = QStringLiteral("select * from testes_vest where tela=? order by indice");
// The alternatives of one test, each no longer than the screen can still show: its box reads
// it as a document, within the bytes its part of the screen's share allows.
const QString kTabelaAlternativas = QStringLiteral("testes_vest_alt");
const QString kColunaAlternativa = QStringLiteral("alternativa");
const QString kOndeAlternativas = QStringLiteral("tela=? and indice=?");
const QString kOrdemAlternativas = QStringLiteral("indice_obj");

// The alternatives of the test `indice` into its own collection, as the test about to be
// added at position `posicaoTeste`.
void leAlternativas(ContextoCarga& c, const QString& codigo, const vb::Value& indice, uint8_t unicode,
                    ColAlternativas_vest& alternativas, int32_t posicaoTeste)
{
    std::unique_ptr<db::Recordset> rs;
    if (!pula([&] { rs = AbreAlternativasVest(c.objBdProjeto, codigo, indice, c.objetos.leitura); }))
        return;
    int16_t numero = 0;
    bool segue = true;
    while (segue && !rs->eof()) {
        ++numero;
        pula([&] {
            ColAlternativas_vest::Campos a;
            a.alternativa = BytesAlternativa(*rs, unicode);
            c.objetos.leitura.cobraDocumento(a.alternativa);
            a.borda = vb::Value(inteiroOu(*rs, "borda", 1)).toByte();
            a.barra = byteOu0(*rs, "barrarolamento");
            a.nIndice = posicaoTeste;
            lugar(*rs, a);
            a.nIndiceObj = numero;
            a.cor_fundo = 0xFFFFFF;
            a.estilofundo = campo(*rs, "estilofundo").toByte();
            alternativas.AddNew(a);
        });
        segue = pula([&] { rs->moveNext(); });
    }
    pula([&] { rs->close(); });
}

} // namespace

std::unique_ptr<db::Recordset> AbreAlternativasVest(db::Database& bd, const QString& tela, const vb::Value& indice,
                                                    const controls::LeituraNaTela& leitura)
{
    // (A character of the column gives one byte of the box's text, or more.)
    return bd.openSnapshotPrefix(kTabelaAlternativas, kColunaAlternativa, leitura.bytesALer(), kOndeAlternativas,
                                 {vb::Value(tela), indice}, kOrdemAlternativas);
}

QByteArray BytesAlternativa(const db::Recordset& rs, uint8_t unicode)
{
    const vb::Value v = rs.field(QStringLiteral("alternativa"));
    if (v.isNull() || v.isEmpty())
        return QByteArray();
    const QString texto = v.toString();
    if (unicode == 1)
        return vb::encodeCp1252Lossy(texto);
    // As stored: a binary column comes as one character per byte; a text column's text
    // is written back in the code page it was stored in.
    const bool porByte = std::all_of(texto.cbegin(), texto.cend(), [](QChar ch) { return ch.unicode() <= 0xFF; });
    return porByte ? rs.bytes(QStringLiteral("alternativa")) : vb::encodeCp1252Lossy(texto);
}

void CarregaTestesVest(ContextoCarga& c, const QString& codigo)
{
    // The tests query: a failure here goes to the caller.
    std::unique_ptr<db::Recordset> testes = c.objBdProjeto.openSnapshot(kTestes, {vb::Value(codigo)});
    ColTestes_vest& col = *c.modelo.atual.colTestes_vest;
    bool segue = true;
    while (segue && !testes->eof()) {
        const db::Recordset& rs = *testes;
        ColTestes_vest::Campos t;
        t.col_alt = std::make_shared<ColAlternativas_vest>();
        t.objFig = std::make_shared<ListaFiguras>();
        vb::Value indice = vb::Value::null();
        pula([&] { indice = campo(rs, "indice"); });
        // The option pictures: both, named or not, when the test has its own.
        pula([&] {
            if (!ligado(rs, "imagem"))
                return;
            const int32_t n = indice.toLong();
            t.objFig->Add(1, ArquivoImagemObjeto(c.objetos, c.mapa, TipoObj::teste_vest, n, 1).toString());
            t.objFig->Add(2, ArquivoImagemObjeto(c.objetos, c.mapa, TipoObj::teste_vest, n, 2).toString());
        });
        uint8_t unicode = 0;
        pula([&] { unicode = byteOu0(rs, "unicode"); });
        leAlternativas(c, codigo, indice, unicode, *t.col_alt, col.Count() + 1);
        pula([&] {
            t.nIndice = col.Count() + 1;
            t.resposta = campo(rs, "resposta").toByte();
            t.distancia_h = campo(rs, "distancia_h").toLong();
            t.resposta_usu = 0;
            col.AddNew(t);
        });
        segue = pula([&] { testes->moveNext(); });
    }
    pula([&] { testes->close(); });
}

void registraCarregadorTestesVest(ContextoCarga& c)
{
    registraCarregador(c, QStringLiteral("teste_vest"), CarregaTestesVest);
}
