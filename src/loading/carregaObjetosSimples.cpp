/*
 * Loads five kinds of simple display objects, each with its own walk over the screen's rows and an
 * add as the step that makes the item exist. Lines, message buttons, search boxes and rectangles
 * build a new descriptor per row and let a failure end the walk. Rich texts work differently:
 * their steps are guarded one by one, two values are held outside the row, and a typed text is
 * completed on the item after it has been added.
 */
#include "carregaObjetosSimples.h"

#include "loading/CamposLinha.h"
#include "model/TiposObjeto.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"

using namespace campos;

namespace {

// Reads a column that has no default, so a Null is a failure; the longOu0 family is used where a
// Null may stand for 0.
int32_t longDe(const db::TableRecordset& rs, const char* nome)
{
    return campo(rs, nome).toLong();
}

// The place and size of an object, each a failure when Null.
void lePosicao(const db::TableRecordset& rs, CamposPosicao& p)
{
    // The four are read in this order, so a failure leaves the later ones unset; the callers then
    // never reach their add.
    p.nX = longDe(rs, "esquerdo");
    p.nY = longDe(rs, "topo");
    p.largura = longDe(rs, "largura");
    p.altura = longDe(rs, "altura");
}

} // namespace

void CarregaLinhas(ContextoCarga& c, const QString& codigo)
{
    ColLinhas& col = *c.modelo.atual.colLinhas;
    PercorreTela(c.tabelas.objRsLinhas.get(), codigo, [&](const db::TableRecordset& rs) {
        ColLinhas::Campos a;
        // The count goes through the checked Integer conversion because a line's number is a
        // 16-bit value: 32767 still fits, and 32768 would be a failure instead of wrapping round.
        a.nIndice = vb::Value(col.Count() + 1).toInteger();
        a.X1 = longDe(rs, "X1");
        a.Y1 = longDe(rs, "Y1");
        a.X2 = longDe(rs, "X2");
        a.Y2 = longDe(rs, "Y2");
        a.cor = longOu0(rs, "cor");
        // Thickness and style have no default, unlike the colour above: a Null in either ends the
        // loader.
        a.espessura = longDe(rs, "espessura");
        a.estilo = campo(rs, "estilo").toInteger();
        col.AddNew(a);
    });
}

void CarregaMensagens(ContextoCarga& c, const QString& codigo)
{
    ColMensagens& col = *c.modelo.atual.colMensagens;
    PercorreTela(c.tabelas.objRsMensagens.get(), codigo, [&](const db::TableRecordset& rs) {
        ColMensagens::Campos a;
        a.tamanho = longDe(rs, "tamanho");
        a.titulo = textoOu(rs, "titulo", QString());
        // The indice is read only when a flag asks for a payload, so a message button with neither
        // text nor picture loads even if its indice is Null.
        if (ligado(rs, "Mensagem"))
            a.Mensagem = TextoObjeto(c.objetos, TipoObj::mensagem, longDe(rs, "indice"), 0).toString();
        if (ligado(rs, "imagem"))
            a.imagem = ArquivoImagemObjeto(c.objetos, c.mapa, TipoObj::mensagem, longDe(rs, "indice"), 0).toString();
        a.nIndice = col.Count() + 1;
        lePosicao(rs, a);
        // The colour is fixed at 0 here, as the sound below is at empty; neither is taken from the
        // row.
        a.cor = 0;
        a.fonte = campo(rs, "fonte").toString();
        a.inicia_invisivel = byteOu0(rs, "inicia_invisivel");
        a.som.clear();
        col.AddNew(a);
    });
}

void CarregaBuscas(ContextoCarga& c, const QString& codigo)
{
    ColBuscas& col = *c.modelo.atual.colBuscas;
    PercorreTela(c.tabelas.objRsBuscas.get(), codigo, [&](const db::TableRecordset& rs) {
        ColBuscas::Campos a;
        a.tamanho = longDe(rs, "tamanho");
        a.nIndice = col.Count() + 1;
        lePosicao(rs, a);
        a.busca_alvo = byteOu0(rs, "busca_alvo");
        a.busca_assunto = byteOu0(rs, "busca_assunto");
        a.busca_autor = byteOu0(rs, "busca_autor");
        a.busca_codigo = byteOu0(rs, "busca_codigo");
        a.busca_data = byteOu0(rs, "busca_data");
        a.busca_materia = byteOu0(rs, "busca_materia");
        a.busca_rotulos = byteOu0(rs, "busca_rotulos");
        a.busca_textos = byteOu0(rs, "busca_textos");
        a.busca_titulo = byteOu0(rs, "busca_titulo");
        a.cor = longOu0(rs, "cor");
        a.cor_fundo = longOu0(rs, "cor_fundo");
        a.exibe_navegacao = byteOu0(rs, "exibe_navegacao");
        a.fonte = campo(rs, "fonte").toString();
        col.AddNew(a);
    });
}

void CarregaRetangulos(ContextoCarga& c, const QString& codigo)
{
    ColRetangulos& col = *c.modelo.atual.colRetangulos;
    PercorreTela(c.tabelas.objRsRetangulos.get(), codigo, [&](const db::TableRecordset& rs) {
        ColRetangulos::Campos a;
        a.nIndice = col.Count() + 1;
        lePosicao(rs, a);
        a.cor = longOu0(rs, "cor");
        a.espessura = longDe(rs, "espessura");
        // A rectangle's style is read as a byte, where a line's is an Integer, so the accepted
        // range is narrower: 0 to 255.
        a.estilo = campo(rs, "estilo").toByte();
        col.AddNew(a);
    });
}

namespace {

// Runs one step of the text loader and tells whether it finished; CarregaTextos uses the answer to
// know whether its add took place.
template <typename Passo>
bool pula(Passo&& f)
{
    return vb::resumeNext(std::forward<Passo>(f), "text loader");
}

} // namespace

void CarregaTextos(ContextoCarga& c, const QString& codigo)
{
    ColTextos& col = *c.modelo.atual.colTextos;
    // Set anew by every row; a step that fails leaves the previous row's value.
    int16_t tipotexto = 1;
    QString arquivo;
    // Guards the walk as a whole, so that a table never opened leaves the collection as it was and
    // the caller hears nothing.
    pula([&] {
        PercorreTela(c.tabelas.objRsTextos.get(), codigo, [&](const db::TableRecordset& rs) {
            const auto indice = [&rs] { return longDe(rs, "indice"); };
            pula([&] { tipotexto = inteiroOu(rs, "tipotexto", 1); });
            // Cleared outside the guard, so that a failed lookup leaves an empty name and not the
            // file of the row before.
            arquivo.clear();
            pula([&] {
                if (ligado(rs, "arquivo"))
                    arquivo = TextoObjeto(c.objetos, TipoObj::texto, indice(), 1).toString();
            });
            bool digitado = false;
            pula([&] { digitado = ligado(rs, "Texto"); });
            // A typed text wins: the file name just looked up is dropped before the add. The last
            // argument of TextoObjeto separates the two payloads, 1 for the file and 0 for the
            // typed text.
            if (digitado)
                arquivo.clear();

            // Numbered by Count + 1 like every other kind, so that an item's number is
            // its position even after a row that added nothing.
            const bool adicionado = pula([&] {
                ColTextos::Campos a;
                a.nIndice = col.Count() + 1;
                lePosicao(rs, a);
                a.arquivo = arquivo;
                a.tamanho = longOu(rs, "tamanho", 8);
                a.barra = inteiroOu0(rs, "barrarolamento");
                // A provisional colour. For a typed text the row's own colour replaces it after
                // the add; for the others it stays 0.
                a.cor = 0;
                a.cor_fundo = longOu0(rs, "cor_fundo");
                a.tipotexto = tipotexto;
                a.estilofundo = inteiroOu(rs, "estilofundo", 1);
                a.borda = byteOu(rs, "borda", 1);
                a.inicia_invisivel = byteOu0(rs, "inicia_invisivel");
                col.AddNew(a);
            });
            // This test must come before the item is fetched. After a failed add the last item
            // belongs to an earlier row, and the steps below would overwrite its text, colour and
            // font.
            if (!adicionado || !digitado)
                return;
            const std::shared_ptr<LTtexto> texto = col.Item(col.Count());
            // Three separate guards: a text that cannot be found still gets its colour and font.
            pula([&] { texto->Texto = TextoObjeto(c.objetos, TipoObj::texto, indice(), 0).toString(); });
            pula([&] {
                // A Null colour keeps the 0 given at the add.
                if (!nulo(rs, "cor"))
                    texto->cor = longDe(rs, "cor");
            });
            pula([&] { texto->fonte = textoOu(rs, "fonte", QString()); });
        });
    });
}
