// Choice tests on the window: multiple-choice (kind 7) and exam-style (kind 28).
#include "MostraExercicios.h"

#include "Apresentacao.h"
#include "AuxiliaresMostra.h"

#include "evaluation/BuscaResposta.h"
#include "model/Modelo.h"
#include "model/Testes.h"
#include "model/TiposObjeto.h"
#include "platform/forms/Tag.h"
#include "platform/paths/PathMapper.h"
#include "window/controle.h"

#include <QImage>

namespace {

template <class F>
void passo(F&& f)
{
    vb::resumeNext(std::forward<F>(f), "showing choice tests");
}

// Shows alternative `numero` of `t` in `caixa`, within the part of the bounds of a text its
// screen left it.
void mostraAlternativa(QPlainTextEdit& caixa, const LTteste& t, int32_t numero)
{
    mostra::alternativa(caixa, *t.alternativas->Item(numero));
}

// The picture of a file for an option picture, drawn to the option's size; fails when
// the file cannot be read.
QImage figuraArquivo(const ContextoApresentacao& ctx, const QString& nome, QSize tamanho)
{
    QImage figura(mostra::arquivoLocal(ctx, nome));
    if (figura.isNull())
        vb::raise(vb::ErrFileNotFound);
    // scaled without an aspect mode stretches the picture to exactly this size, whatever its
    // proportions.
    return figura.scaled(tamanho);
}

} // namespace

// Applies the count below to the tests of the current level.
int32_t primeiraAlternativaVest(const ContextoApresentacao& ctx, int32_t n)
{
    return primeiraAlternativaVest(*ctx.modelo.atual.colTestes_vest, n);
}

// The alternatives of the exam-style tests share one control array, numbered on from test to test.
// This gives the number of test n's first one: after tests with 4 and 5 alternatives, test 3
// starts at 1 + 4 + 5 = 10. A test without a list adds nothing, and an n past the end gives the
// number after the last alternative.
int32_t primeiraAlternativaVest(const ColTestes_vest& testes, int32_t n)
{
    int32_t k = 1;
    for (int32_t i = 1; i < n && i <= testes.Count(); ++i) {
        const auto& alternativas = testes.Item(i)->alternativas;
        k += alternativas ? alternativas->Count() : 0;
    }
    return k;
}

// Redraws the option pictures of test n and then stores the choice. A choice of 0 matches no
// alternative, so the options get the unchosen picture. A test number out of range changes
// nothing.
void escolheAlternativaVest(controle& janela, const ColTestes_vest& testes, int32_t n, int32_t escolhida,
                            const paths::PathMapper* mapa)
{
    if (n < 1 || n > testes.Count())
        return;
    LTteste_vest& t = *testes.Item(n);
    const int32_t k1 = primeiraAlternativaVest(testes, n);
    const int32_t quantas = t.alternativas ? t.alternativas->Count() : 0;
    const bool figurasProprias = t.FigurasAlternativa.temObjeto() && t.FigurasAlternativa->Count() > 0;
    for (int32_t i = 1; i <= quantas; ++i) {
        // An option that was not loaded is passed over, for instance because mostraTesteVest
        // skipped an alternative without a position.
        if (!janela.alter_vest_opt.IsLoaded(k1 + i - 1))
            continue;
        forms::PictureBox* opcao = janela.alter_vest_opt[k1 + i - 1];
        if (figurasProprias) {
            // Of the test's own figures the first stands for an unchosen option and the second for
            // the chosen one. With a single figure, the chosen option keeps the picture it has.
            const int numero = i == escolhida ? 2 : 1;
            if (numero > t.FigurasAlternativa->Count())
                continue;
            const QString nome = t.FigurasAlternativa->Item(numero)->arquivo;
            const QImage figura(mapa ? mapa->mediaFile(nome) : nome);
            // A file that cannot be read leaves the old picture in place, and the choice is still
            // stored below.
            if (!figura.isNull())
                opcao->setPicture(figura.scaled(opcao->size()));
        } else {
            opcao->setPicture((i == escolhida ? janela.opt2 : janela.opt1)->picture());
        }
    }
    t.resposta_usu = static_cast<uint8_t>(escolhida);
}

// The box holds one alternative at a time and the panel carries its letter. The opening view is
// the right answer in review, else the recorded answer, else alternative A.
void mostraTeste(ContextoApresentacao& ctx, int16_t n)
{
    EstadoModelo& m = ctx.modelo;
    controle& janela = janelaDoNivel(ctx);
    const LTteste& t = *m.atual.colTestes->Item(n);
    controls::Painel3D* painel = mostra::elemento(janela.teste, n, QStringLiteral("teste"));
    QPlainTextEdit* caixa = mostra::elemento(janela.alternativa, n, QStringLiteral("alternativa"));
    if (!painel || !caixa)
        return;
    QString r;
    passo([&] {
        // Stays empty when details are not kept or the lookup fails, which leads to alternative A
        // below.
        if (mostra::gravaDetalhe(m))
            r = textoResposta(m, TipoObj::teste, n);
    });
    passo([&] { mostra::posiciona(janela, *caixa, *t.posicao); });
    // The font before the text: a long alternative is laid out once, in its own font.
    passo([&] {
        mostra::fonte(*caixa, t.fonte, t.tamanho);
        mostra::cor(*caixa, QPalette::Text, t.cor);
    });
    if (mostra::revisao(m)) {
        // A right answer outside the test's alternatives leaves the opening view.
        const bool valida = t.resposta >= 1 && t.resposta <= t.alternativas->Count();
        const int32_t numero = valida ? t.resposta : 1;
        passo([&] { mostraAlternativa(*caixa, t, numero); });
        // Number to letter: 1 gives 65, "A", and 3 gives 67, "C".
        painel->setCaption(QString(QChar(64 + numero)));
    } else if (!r.isEmpty()) {
        // Letter to number: "C" becomes "c", code 99, and 99 - 96 = 3. The letter's case does not
        // matter.
        passo([&] { mostraAlternativa(*caixa, t, r.at(0).toLower().unicode() - 96); });
        painel->setCaption(r);
    } else {
        passo([&] { mostraAlternativa(*caixa, t, 1); });
        painel->setCaption(QStringLiteral("A"));
    }
    caixa->show();
    passo([&] {
        // This r is the box's place in pixels and hides the answer text of the same name. The
        // panel goes to the left of the box with a gap of 100 twips: a box at 200, a panel 40 wide
        // and a gap of 7 pixels give 153.
        const QRect r = janela.twips().toPixels(t.posicao->X, t.posicao->Y, 0, 0);
        painel->move(r.x() - painel->width() - janela.twips().toPixels(100), r.y());
    });
    painel->show();
}

// Shows the alternatives together, each as an option picture and a text box under the same number
// k. The numbering must match primeiraAlternativaVest, on which escolheAlternativaVest relies to
// find the options again.
void mostraTesteVest(ContextoApresentacao& ctx, int16_t n)
{
    EstadoModelo& m = ctx.modelo;
    controle& janela = janelaDoNivel(ctx);
    LTteste_vest& t = *m.atual.colTestes_vest->Item(n);
    const vb::Twips& tw = janela.twips();
    // Steps 1 to 3 end the showing when they fail.
    const int32_t quantas = t.alternativas ? t.alternativas->Count() : 0;
    // One entry for each alternative; a skipped one keeps its empty entry, so later texts stay at
    // their own position.
    std::vector<QByteArray> conteudos(static_cast<size_t>(quantas));
    const int32_t k0 = primeiraAlternativaVest(ctx, n);
    // 0 stands for no recorded choice; alternatives count from 1.
    const int32_t r = mostra::gravaDetalhe(m) ? alternativaSelecionadaVest(m, n) : 0;

    uint8_t fundo = 0;
    int16_t borda = 0;
    uint8_t barra = 0;
    const bool figurasProprias = t.FigurasAlternativa.temObjeto() && t.FigurasAlternativa->Count() > 0;
    for (int32_t i = 1; i <= quantas; ++i) {
        const int32_t k = k0 + i - 1;
        std::shared_ptr<LTalternativa_vest> a;
        passo([&] { a = t.alternativas->Item(i); });
        if (!a || !a->posicao)
            continue;
        if (forms::PictureBox* opcao = mostra::elemento(janela.alter_vest_opt, static_cast<int16_t>(k), QStringLiteral("teste_vest"))) {
            passo([&] {
                // The option stands left of its text by distancia_h + 585 twips: with X 3000 and
                // distancia_h 100 it goes to 2315.
                opcao->move(tw.toPixels(a->posicao->X - (t.distancia_h + 585)), tw.toPixels(a->posicao->Y));
            });
            passo([&] {
                const bool escolhida = i == r;
                if (figurasProprias)
                    opcao->setPicture(
                        figuraArquivo(ctx, t.FigurasAlternativa->Item(escolhida ? 2 : 1)->arquivo, opcao->size()));
                else
                    opcao->setPicture((escolhida ? janela.opt2 : janela.opt1)->picture());
            });
            opcao->show();
        }
        controls::TextoRico* caixa = mostra::elemento(janela.alter_vest, static_cast<int16_t>(k), QStringLiteral("teste_vest"));
        conteudos[static_cast<size_t>(i - 1)] = a->alternativa;
        if (caixa) {
            passo([&] { caixa->LoadFromMemory(a->alternativa, controls::formatoProprio); });
            passo([&] {
                // The page is made 100 twips narrower than the box.
                caixa->setPageHeight(tw.toPixels(20000));
                caixa->setPageWidth(tw.toPixels(a->posicao->largura - 100));
                mostra::posiciona(janela, *caixa, *a->posicao);
            });
            passo([&] {
                if (a->estilofundo != 0)
                    caixa->setBackColorVb(a->cor_fundo);
            });
            passo([&] { caixa->setBorderStyle(a->borda); });
            // Boxes with a filled background are shown here; the others are not shown by this
            // loop.
            if (a->estilofundo != 0) {
                caixa->show();
                caixa->repaint();
            }
        }
        // Overwritten on each pass, so AtualizaTxVest gets the values of the last alternative that
        // was not skipped.
        fundo = a->estilofundo;
        borda = a->borda;
        barra = a->barrarolamento;
    }
    // Comes after the loop because it takes the texts of the whole test at once, starting at
    // control k0.
    passo([&] { janela.AtualizaTxVest(conteudos, static_cast<int16_t>(k0), barra, borda, fundo); });
    // Once every box holds its text for good: an alternative its box holds only in part, or
    // not at all, says so, past the fifth too (the final look reaches only five).
    for (int32_t k = k0; k < k0 + quantas; ++k)
        if (janela.alter_vest.IsLoaded(k))
            passo([&] { janela.alter_vest[k]->avisaCorte(); });
    // A recorded choice goes before the right answer. Its option was already drawn as chosen in
    // the loop, so the model just takes the same number.
    if (r != 0) {
        t.resposta_usu = static_cast<uint8_t>(r);
    } else if (mostra::revisao(m) && t.resposta >= 1 && t.resposta <= quantas) {
        // Only an alternative of this test is marked: a number past them would reach the
        // next test's option pictures.
        passo([&] { janela.alter_vest_opt[k0 + t.resposta - 1]->setPicture(janela.opt2->picture()); });
    }
}
