// The preview loaders of the exercise kinds. The preview shows an exercise as the learner
// first meets it, or, for the tests of a screen reached by a jump, with its right answer:
// it builds no exercise, restores no answer and reacts to nothing.
#include "navigation/PreviaQuadro.h"
#include "navigation/PreviaTela.h"

#include "navigation/NavegacaoInterna.h"

#include "loading/ContextoCarga.h"
#include "loading/carregaTestesVest.h"
#include "model/JanelaNivel.h"
#include "model/Modelo.h"
#include "model/Tela.h"
#include "model/Testes.h"
#include "platform/controls/LimitesTexto.h"
#include "platform/db/Database.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "window/controle.h"

using namespace navegacao;
using vb::Value;

namespace {

using namespace previa;
using Lado = SuperficiePrevia::Lado;

// ---------------------------------------------------------------------------------------
// Multiple-choice tests

constexpr uint8_t kTipoTeste = 7;
constexpr uint8_t kTipoTesteVest = 28;

// Each test: its five alternatives' boxes at the test's place, box 1 shown, and the
// letter panel to their left reading "A"; in jump mode the right alternative's box shows
// too and the panel reads its letter. No failure handling: a failing row ends the loader.
void CarregaTestes_(PreviaTela& p, const QString& codigo)
{
    const EstadoModelo& m = p.contexto().modelo;
    cadaElemento(
        p, "select * from testes where tela=?", codigo, p.nTestes, p.teste, "teste",
        [&](controls::Painel3D& painel, db::Recordset& r, int16_t n) {
            const Value resposta = campo(r, "resposta");
            for (int k = 1; k <= 5; ++k) {
                const int numero = 5 * (n - 1) + k;
                if (numero > 32767)
                    vb::raise(vb::ErrOverflow);
                QPlainTextEdit& caixa = *p.alternativa.Load(numero, QStringLiteral("alternativa"));
                const QString fonte = texto(campo(r, "fonte"));
                const double pontos = static_cast<float>(campo(r, "tamanho").toDouble() * p.dEscalaFonte);
                poeFonte(caixa, &fonte, &pontos);
                corDoTexto(caixa, QPalette::Text, corOuZero(campo(r, "cor")));
                posiciona(p, caixa, r);
                caixa.setPlainText(controls::limitaTextoCorrido(
                    textoMostrado(p.objetos, kTipoTeste, campo(r, "indice").toLong(), k), caixa));
                if (k == 1) {
                    caixa.show();
                    painel.setCaption(QStringLiteral("A"));
                }
                const QString letra = QString(QChar(u'a' + (k - 1)));
                if (m.nModoNavegacao == 2 && !resposta.isNull() && resposta.toString() == letra) {
                    caixa.show();
                    painel.setCaption(letra.toUpper());
                }
            }
            p.picCorpo_.poe(painel, Lado::Topo, sng(campo(r, "topo")));
            const double largura = p.picCorpo_.retangulo(*p.teste[0]).width();
            p.picCorpo_.poe(painel, Lado::Esquerdo, sng(campo(r, "esquerdo")) - largura - 100);
            painel.show();
        });
}

// ---------------------------------------------------------------------------------------
// Exam-style tests

// The size of an option picture: that of the presentation window's unmarked picture, in
// twips; its design size when no window is shown.
QSizeF tamanhoOpcao(PreviaTela& p)
{
    const double tpp = p.contexto().modelo.display.twipsPorPixelX;
    if (auto* janela = dynamic_cast<controle*>(p.contexto().modelo.objJanelaAtual); janela && janela->opt1)
        return QSizeF(janela->opt1->width() * tpp, janela->opt1->height() * tpp);
    return QSizeF(585, 420);
}

// A test's own option picture, read from the payload's name as it is: a remote name is
// not fetched and gives no picture, nor does a file that cannot be read.
void figuraPropria(PreviaTela& p, controls::FxImage& e, const QString& arquivo)
{
    if (arquivo.isEmpty()) {
        e.setPicture(QImage());
        return;
    }
    if (remoto(arquivo))
        return;
    const QString local = p.arquivoLocal(arquivo);
    if (local.isEmpty() || !e.loadPicture(local))
        vb::raise(481);
}

// Every alternative of every exam-style test: its document (at the document's own font
// sizes) and, to its left, the marked option picture for the right alternative and the
// unmarked one for the others, the test's own pair or the default one. The elements are
// numbered after the alternatives of the screen shown in the presentation window. Every
// failing step after the first query is skipped.
void CarregaTestesVest_(PreviaTela& p, const QString& codigo)
{
    const auto rs = abreOuNada(p, "select * from testes_vest where tela=? order by indice", codigo);
    if (!rs)
        return;
    const EstadoModelo& m = p.contexto().modelo;
    const int base = m.atual.colAlternativas_vest ? m.atual.colAlternativas_vest->Count() : 0;
    const double tpp = m.display.twipsPorPixelX;
    const vb::Twips tw {static_cast<int>(tpp)};
    int r = 0;
    while (!rs->eof()) {
        const db::Recordset& t = *rs;
        std::unique_ptr<db::Recordset> alts;
        Value indice;
        pula([&] {
            indice = campo(t, "indice");
            alts = AbreAlternativasVest(p.contexto().carga.objBdProjeto, codigo, indice, p.objetos.leitura);
        });
        // The test's own pair: the unmarked picture, then the marked one.
        std::vector<QString> figuras;
        pula([&] {
            if (positivo(campo(t, "imagem")))
                for (uint8_t posicao : {uint8_t(1), uint8_t(2)})
                    figuras.push_back(
                        nomeDe(ArquivoImagemObjeto(p.objetos, p.contexto().carga.mapa, kTipoTesteVest,
                                                   indice.toLong(), posicao)));
        });
        uint8_t unicode = 0;
        pula([&] {
            const Value v = campo(t, "unicode");
            unicode = v.isNull() ? 0 : static_cast<uint8_t>(v.toInteger());
        });
        const Value resposta = campo(t, "resposta");
        int k = 0;
        while (alts && !alts->eof()) {
            const db::Recordset& a = *alts;
            ++k;
            ++r;
            const int e = base + r;
            const bool certa = igual(resposta, k);
            controls::FxImage* opcao = nullptr;
            pula([&] { opcao = p.alter_vest_opt.Load(e, QStringLiteral("teste_vest")); });
            if (opcao) {
                pula([&] { p.picCorpo_.poe(*opcao, Lado::Topo, sng(campo(a, "topo"))); });
                pula([&] {
                    const double largura = p.picCorpo_.retangulo(*p.alter_vest_opt[0]).width();
                    p.picCorpo_.poe(*opcao, Lado::Esquerdo,
                                    sng(campo(a, "esquerdo")) - sng(campo(t, "distancia_h")) - largura);
                });
                pula([&] {
                    if (figuras.size() == 2)
                        figuraPropria(p, *opcao, figuras[certa ? 1 : 0]);
                    else
                        opcao->setPicture(certa ? p.opt2 : p.opt1);
                });
                const QSizeF tamanho = tamanhoOpcao(p);
                pula([&] { p.picCorpo_.poe(*opcao, Lado::Largura, tamanho.width()); });
                pula([&] { p.picCorpo_.poe(*opcao, Lado::Altura, tamanho.height()); });
                opcao->show();
            }
            controls::TextoRico* caixa = nullptr;
            pula([&] { caixa = p.alter_vest.Load(e, QStringLiteral("teste_vest")); });
            if (caixa) {
                pula([&] {
                    const QByteArray alternativa = BytesAlternativa(a, unicode);
                    p.objetos.leitura.cobraDocumento(alternativa);
                    caixa->LoadFromMemory(alternativa, controls::formatoProprio);
                });
                caixa->setPageHeight(tw.toPixels(20000));
                pula([&] { caixa->setPageWidth(tw.toPixels(sng(campo(a, "largura")) - 100)); });
                posicionaPulando(p, *caixa, a);
                caixa->show();
                pula([&] {
                    if (igual(campo(a, "estilofundo"), 0))
                        caixa->setBackStyle(0);
                });
                caixa->update();
                pula([&] { caixa->setBorderStyle(campo(a, "borda").toInteger()); });
            }
            alts->moveNext();
        }
        if (alts)
            pula([&] { alts->close(); });
        rs->moveNext();
    }
    pula([&] { rs->close(); });
}

// ---------------------------------------------------------------------------------------
// Text drag-and-drop

// A piece or gap at its place, in the row's font at its stored size (not scaled).
void painelTexto(PreviaTela& p, controls::Painel3D& e, const db::Recordset& r)
{
    posiciona(p, e, r);
    const QString fonte = texto(campo(r, "fonte"));
    const double pontos = sng(campo(r, "tamanho"));
    poeFonte(e, &fonte, &pontos);
    corDoTexto(e, QPalette::WindowText, corOuZero(campo(r, "cor")));
}

// The exercise as the learner first meets it: every piece with its text at its starting
// place and every gap empty, nothing paired. The gaps are numbered by a count of this
// call; a failing row ends the loader (a failure among the pieces loads no gap).
void CarregaArrastarSoltar_(PreviaTela& p, const QString& codigo)
{
    cadaElemento(p, "select * from arrastar where tela=?", codigo, p.nArrastar, p.arrastar, "arrastar",
                 [&](controls::Painel3D& e, db::Recordset& r, int16_t) {
                     painelTexto(p, e, r);
                     e.setCaption(controls::limitaTextoCorrido(nomeDe(campo(r, "Texto")), e));
                     e.show();
                     p.contexto().modelo.sTipoObjAtual = QStringLiteral("arrastar");
                 });
    int16_t alvos = 0;
    cadaElemento(p, "select * from soltar where tela=?", codigo, alvos, p.soltar, "soltar",
                 [&](controls::Painel3D& e, db::Recordset& r, int16_t) {
                     painelTexto(p, e, r);
                     e.setCaption(QString());
                     e.show();
                 });
}

// ---------------------------------------------------------------------------------------
// Picture drag-and-drop, one-to-one and many-to-one

// What a picture's row gives its FX element: the picture to drag (fonte) takes a Null
// border as a failure and its transparency from `transparente`; the target takes a Null
// border as 0 and only its transparent colour. An effect, or a picture that reads as
// transparent, is played once and then switched off.
struct FiguraArrasto {
    bool fonte;
    uint8_t tipoobj;
    const char* prefixo;
    // The field that holds the picture's payload position; position 0 when there is none.
    // It is read only for a picture: a row without one may leave it Null.
    const char* campoPosicao = nullptr;
};

void elementoArrasto(PreviaTela& p, controls::FxImage& e, const db::Recordset& r, const FiguraArrasto& f,
                     const QString& codigo, int16_t n)
{
    const bool efeito = efeitoDaLinha(e, r);
    posiciona(p, e, r);
    e.setBorderWidth(f.fonte ? campo(r, "borda").toInteger() : corOuZero(campo(r, "borda")));
    bordasFx(e, r);
    if (f.fonte)
        seHouver(campo(r, "transparente"), [&](const Value& v) { e.setTransparent(v.toDouble() != 0.0); });
    else
        seHouver(campo(r, "cor_transparente"), [&](const Value& v) { e.setTransparentColor(v.toLong()); });
    seHouver(campo(r, "granulacao"), [&](const Value& v) { e.setProperty("MGrain", v.toInteger()); });
    if (positivo(campo(r, "imagem"))) {
        const auto posicao =
            f.campoPosicao ? static_cast<uint8_t>(vb::CByte(campo(r, f.campoPosicao).toDouble())) : uint8_t(0);
        rotaFiguraFx(p, e, f.tipoobj, campo(r, "indice").toLong(), posicao, codigo, QString::fromLatin1(f.prefixo), n);
    }
    e.show();
    if (efeito || e.transparent()) {
        e.repaint();
        e.setFxEnabled(false);
    }
}

// Pictures to drag, then their targets, each at its own place; nothing is paired. The
// targets are numbered by a count of this call; a failing row ends the loader.
void CarregaArrastarSoltarImagens_(PreviaTela& p, const QString& codigo)
{
    cadaElemento(p, "select * from arrastar_imagens where tela=?", codigo, p.nArrastarImagem, p.arrastar_imagem,
                 "arrastar_imagem", [&](controls::FxImage& e, db::Recordset& r, int16_t n) {
                     elementoArrasto(p, e, r, {true, 10, "Arr"}, codigo, n);
                     p.contexto().modelo.sTipoObjAtual = QStringLiteral("arrastar_imagem");
                 });
    int16_t alvos = 0;
    cadaElemento(p, "select * from soltar_imagens where tela=?", codigo, alvos, p.soltar_imagem, "soltar_imagem",
                 [&](controls::FxImage& e, db::Recordset& r, int16_t n) {
                     elementoArrasto(p, e, r, {false, 11, "Sol"}, codigo, n);
                 });
}

// The targets first, then every picture at its own starting place, whatever target it
// belongs to; the pictures are numbered by a count of this call.
void CarregaArrastarN_(PreviaTela& p, const QString& codigo)
{
    // The count of targets starts again for every screen (the clearing also resets it).
    p.nSoltarN = 0;
    cadaElemento(p, "select * from soltar_n where tela=?", codigo, p.nSoltarN, p.soltar_n, "soltar_n",
                 [&](controls::FxImage& e, db::Recordset& r, int16_t n) {
                     elementoArrasto(p, e, r, {false, 24, "Sol"}, codigo, n);
                 });
    int16_t fontes = 0;
    cadaElemento(p, "select * from arrastar_n where tela=?", codigo, fontes, p.arrastar_n, "arrastar_n",
                 [&](controls::FxImage& e, db::Recordset& r, int16_t n) {
                     elementoArrasto(p, e, r, {true, 23, "Arr", "indice_obj"}, codigo, n);
                     p.contexto().modelo.sTipoObjAtual = QStringLiteral("arrastar_n");
                 });
}

// ---------------------------------------------------------------------------------------
// Linking exercises

// The items of one column, each a picture with its settings; no line is drawn and no
// pair shown. The picture's name is used as the payload gives it (nothing is fetched).
void colunaLiga(PreviaTela& p, const char* sql, const QString& codigo, int16_t& contador,
                forms::ControlArray<controls::FxImage>& array, const char* tipo, uint8_t tipoobj)
{
    const EstadoModelo& m = p.contexto().modelo;
    cadaElemento(p, sql, codigo, contador, array, tipo, [&](controls::FxImage& e, db::Recordset& r, int16_t) {
        const bool efeito = efeitoDaLinha(e, r);
        posiciona(p, e, r);
        e.setBorderWidth(corOuZero(campo(r, "borda")));
        bordasFx(e, r);
        seHouver(campo(r, "transparente"), [&](const Value& v) { e.setTransparent(v.toDouble() != 0.0); });
        seHouver(campo(r, "cor_transparente"), [&](const Value& v) { e.setTransparentColor(v.toLong()); });
        seHouver(campo(r, "granulacao"), [&](const Value& v) { e.setProperty("MGrain", v.toInteger()); });
        if (positivo(campo(r, "imagem"))) {
            const QString nome = p.nomeFigura(tipoobj, campo(r, "indice").toLong(), 0);
            if (!nome.isEmpty())
                poeArquivoFx(p, e, nome);
        }
        // On screens with palettes the objects come to the front as they are shown.
        if (m.objTelaAtual && m.objTelaAtual->paletas == 1)
            e.raise();
        e.show();
        if (efeito) {
            e.repaint();
            e.setFxEnabled(false);
        }
    });
}

// Both columns from one call: the first, then the second, numbered from 1.
void CarregaLiga1_(PreviaTela& p, const QString& codigo)
{
    colunaLiga(p, "select * from liga1 where tela=?", codigo, p.nLiga1, p.liga1, "liga1", 15);
    p.nLiga2 = 0;
    colunaLiga(p, "select * from liga2 where tela=?", codigo, p.nLiga2, p.liga2, "liga2", 16);
}

// ---------------------------------------------------------------------------------------
// Fill-in blanks and search boxes

constexpr uint8_t kTipoPreenchimento = 4;
constexpr uint8_t kTipoGira = 12;
constexpr uint8_t kTipoGiraEfeito = 13;

// A text box at the row's place with the row's font at the preview's scale, its text
// colour (black for a Null) and, when given, its background colour.
void caixaTexto(PreviaTela& p, QLineEdit& e, const db::Recordset& r)
{
    posiciona(p, e, r);
    const QString fonte = texto(campo(r, "fonte"));
    const double pontos = static_cast<float>(sng(campo(r, "tamanho")) * p.dEscalaFonte);
    poeFonte(e, &fonte, &pontos);
    corDoTexto(e, QPalette::Text, corOuZero(campo(r, "cor")));
    seHouver(campo(r, "cor_fundo"), [&](const Value& v) { corDoTexto(e, QPalette::Base, v.toLong()); });
}

// A blank filled with its first accepted answer; a maximum length of 0 is no limit.
void CarregaPreenchimentos_(PreviaTela& p, const QString& codigo)
{
    cadaElemento(p, "select * from preenchimentos where tela=?", codigo, p.nPreenchimentos, p.preenchimento,
                 "preenchimento", [&](QLineEdit& e, db::Recordset& r, int16_t) {
                     caixaTexto(p, e, r);
                     seHouver(campo(r, "maximo"), [&](const Value& v) {
                         const int32_t maximo = v.toLong();
                         if (maximo < 0)
                             vb::raise(380); // invalid property value
                         e.setMaxLength(maximo == 0 ? 32767 : maximo);
                     });
                     e.setText(nomeDe(
                         TextoObjeto(p.objetos, kTipoPreenchimento, campo(r, "indice").toLong(), 1)));
                     e.show();
                     e.update();
                 });
}

// A search box keeps the template's text.
void CarregaBuscas_(PreviaTela& p, const QString& codigo)
{
    cadaElemento(p, "select * from buscas where tela=?", codigo, p.nBuscas, p.objBusca, "busca",
                 [&](QLineEdit& e, db::Recordset& r, int16_t) {
                     caixaTexto(p, e, r);
                     e.show();
                     e.update();
                 });
}

// ---------------------------------------------------------------------------------------
// Rotating pictures

// The right picture of the exercise (the one numbered by resposta); the grey block when
// there is none.
void CarregaGiras_(PreviaTela& p, const QString& codigo)
{
    cadaElemento(p, "select * from giras where tela=?", codigo, p.nGiras, p.gira, "gira",
                 [&](controls::FxImage& e, db::Recordset& r, int16_t n) {
                     posiciona(p, e, r);
                     const int32_t indice = campo(r, "indice").toLong();
                     const Value resposta = campo(r, "resposta");
                     for (uint8_t k = 1; k <= 5; ++k)
                         if (igual(resposta, k))
                             p.rotaFigura(e, kTipoGira, indice, k, codigo, QStringLiteral("Gi%1").arg(k), n);
                     e.setBorderStyle(campo(r, "borda").toInteger());
                     e.show();
                 });
}

// Picture 1 of the exercise, whatever its right answer, with its effect played once.
void CarregaGirasEfeito_(PreviaTela& p, const QString& codigo)
{
    cadaElemento(p, "select * from giras_efeitos where tela=?", codigo, p.nGirasEfeito, p.gira_efeito,
                 "gira_efeito", [&](controls::FxImage& e, db::Recordset& r, int16_t n) {
                     const bool efeito = efeitoDaLinha(e, r);
                     posiciona(p, e, r);
                     bordasFx(e, r);
                     e.setProperty("MGrain", corOuZero(campo(r, "granulacao")));
                     rotaFiguraFx(p, e, kTipoGiraEfeito, campo(r, "indice").toLong(), 1, codigo,
                                  QStringLiteral("GE1"), n);
                     e.setBorderWidth(campo(r, "espessura_borda_externa").toInteger());
                     e.show();
                     if (efeito)
                         e.repaint();
                     e.setFxEnabled(false);
                 });
}

} // namespace

void CarregaDissertativas_(PreviaTela& p, const QString& codigo)
{
    auto rs = p.abre(QStringLiteral("select * from dissertativa where tela=? order by indice"), codigo);
    p.nDissertativas = 0;
    while (!rs->eof()) {
        const db::Recordset& r = *rs;
        controls::TextoRico* e = nullptr;
        pula([&] { e = p.Dissertativa.Load(PreviaTela::proximo(p.nDissertativas), QStringLiteral("dissertativa")); });
        if (e) {
            pula([&] { e->setScrollBars(static_cast<int>(corOuZero(campo(r, "barrarolamento")))); });
            pula([&] { seHouver(campo(r, "cor_fundo"), [&](const Value& v) { e->setBackColorVb(v.toLong()); }); });
            posicionaPulando(p, *e, r);
            pula([&] {
                const Value borda = campo(r, "borda");
                e->setBorderStyle(borda.isNull() ? 1 : borda.toInteger());
            });
            e->show();
            e->update();
        }
        rs->moveNext();
    }
    pula([&] { rs->close(); });
}

void registraCarregadoresExercicios(PreviaTela& p)
{
    p.registraCarregador(QStringLiteral("arrastar"), CarregaArrastarSoltar_);
    p.registraCarregador(QStringLiteral("arrastar_imagem"), CarregaArrastarSoltarImagens_);
    p.registraCarregador(QStringLiteral("arrastar_n"), CarregaArrastarN_);
    p.registraCarregador(QStringLiteral("liga1"), CarregaLiga1_);
    p.registraCarregador(QStringLiteral("preenchimento"), CarregaPreenchimentos_);
    p.registraCarregador(QStringLiteral("busca"), CarregaBuscas_);
    p.registraCarregador(QStringLiteral("gira"), CarregaGiras_);
    p.registraCarregador(QStringLiteral("gira_efeito"), CarregaGirasEfeito_);
    p.registraCarregador(QStringLiteral("teste"), CarregaTestes_);
    p.registraCarregador(QStringLiteral("teste_vest"), CarregaTestesVest_);
}
