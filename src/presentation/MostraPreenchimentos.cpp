// Typed answers on the window: fill-in blanks (kind 4) and essay boxes (kind 20).
#include "MostraExercicios.h"

#include "Apresentacao.h"
#include "AuxiliaresMostra.h"

#include "evaluation/BuscaResposta.h"
#include "model/Modelo.h"
#include "model/Preenchimentos.h"
#include "model/TiposObjeto.h"
#include "platform/forms/Tag.h"
#include "window/controle.h"

#include <QFontDatabase>

namespace {

template <class F>
void passo(F&& f)
{
    vb::resumeNext(std::forward<F>(f), "showing typed answers");
}

} // namespace

void mostraPreenchimento(ContextoApresentacao& ctx, int16_t n)
{
    EstadoModelo& m = ctx.modelo;
    controle& janela = janelaDoNivel(ctx);
    LTpreenchimento& p = *m.atual.colPreenchimentos->Item(n);
    QLineEdit* c = mostra::elemento(janela.preenchimento, n, QStringLiteral("preenchimento"));
    if (!c)
        return;
    // A failure here leaves the blank where it was, and the rest of the showing goes on.
    passo([&] { mostra::posiciona(janela, *c, *p.posicao); });
    // A face this machine does not have gives way to the usual dialog font.
    const QString face = QFontDatabase::hasFamily(p.fonte) ? p.fonte : QStringLiteral("MS Sans serif");
    QFont f = c->font();
    f.setFamily(face);
    f.setBold(p.Negrito == 1);
    f.setItalic(p.italico == 1);
    // A size of zero or less keeps the size the control already has.
    if (p.tamanho > 0)
        f.setPointSize(p.tamanho);
    c->setFont(f);
    c->setFrame(p.estilo_borda == 0);
    c->clear();
    QString restaurado;
    // A lookup that fails, or a project that keeps no detail, leaves the text empty.
    passo([&] {
        if (mostra::gravaDetalhe(m))
            restaurado = textoResposta(m, TipoObj::preenchimento, n);
    });
    const LTtela* tela = m.objTelaAtual.get();
    // In mode 2 a screen with avalia_hiperlink 0 shows the first accepted option as the solution,
    // and a value other than 0 or 1 leaves the blank empty. In the remaining cases the recorded
    // answer comes back if the project keeps details.
    if (m.nModoNavegacao == 2 && tela && tela->avalia_hiperlink != 1) {
        if (tela->avalia_hiperlink == 0 && p.OpcaoPreenche->Count() >= 1)
            c->setText(p.OpcaoPreenche->Item(1)->Texto);
    } else {
        c->clear();
        if (m.objProjetoAtual && m.objProjetoAtual->grava_teste_detalhe > 0)
            c->setText(restaurado);
    }
    // QLineEdit cuts a text longer than its limit, so this also shortens the text set above. A
    // maximum below 1 leaves the limit as it is.
    if (p.maximo >= 1)
        c->setMaxLength(p.maximo);
    bool numero = false;
    // The colour is stored as text: " 255 " gives 255, while an empty or non-numeric text leaves
    // the text colour unchanged.
    const int32_t cor = p.cor.trimmed().toInt(&numero);
    if (numero)
        mostra::cor(*c, QPalette::Text, cor);
    mostra::cor(*c, QPalette::Base, p.cor_fundo);
    c->show();
    c->repaint();
}

// Settings are applied in separate steps, so a refused property still lets the box be placed,
// filled and shown.
void mostraDissertativa(ContextoApresentacao& ctx, int16_t n)
{
    EstadoModelo& m = ctx.modelo;
    controle& janela = janelaDoNivel(ctx);
    const LTdissertativa& d = *m.atual.colDissertativas->Item(n);
    controls::TextoRico* c = mostra::elemento(janela.Dissertativa, n, QStringLiteral("dissertativa"));
    if (!c)
        return;
    // What the box held on an earlier screen is none of this showing.
    c->recomecaTeveTexto();
    passo([&] { c->setScrollBars(d.barrarolamento); });
    passo([&] {
        // The sense is reversed: transparente 1 becomes BackStyle 0, and any other value gives a
        // filled background.
        c->setBackStyle(d.transparente == 1 ? 0 : 1);
        c->setBackColorVb(d.cor_fundo);
    });
    passo([&] { mostra::posiciona(janela, *c, *d.posicao); });
    passo([&] {
        c->setBorderStyle(d.borda);
        c->setPageWidth(0);
    });
    passo([&] {
        if (!m.objProjetoAtual || m.objProjetoAtual->grava_teste_detalhe == 0)
            return;
        const int32_t posicao = localizaResposta(m, TipoObj::dissertativa, n, 0);
        // A position of zero or less means there is no recorded answer, and the box is not filled
        // from one.
        if (posicao > 0)
            janela.AtualizaTxDissert(posicao, n);
    });
    c->show();
    c->repaint();
    m.sTipoObjAtual = QStringLiteral("dissertativa");
}
