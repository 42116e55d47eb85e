#include "SoltarImagens.h"

#include "AlvosArrastar.h"
#include "ContextoExercicios.h"
#include "FimExercicios.h"
#include "SomExercicio.h"

#include "model/ArrastarImagens.h"
#include "model/Modelo.h"
#include "model/Projeto.h"
#include "model/TiposObjeto.h"
#include "platform/vb/VbError.h"
#include "presentation/MostraArrastarImagens.h"
#include "window/controle.h"

#include <QPainter>

namespace {

const QString kArrastarImagem = QStringLiteral("arrastar_imagem");

// The body's picture takes the target as it now shows on the screen, so that the picture
// stays when the target is hidden: over the body's colour and picture, the target's own
// pixels at its place. A window that clips its controls keeps its picture as it was.
void carimbaAlvo(const EstadoModelo& m, controle& janela, QWidget& alvo)
{
    forms::PictureBox& corpo = *janela.picCorpo;
    const QImage atual = corpo.picture();
    QImage imagem(corpo.size().expandedTo(atual.size()), QImage::Format_RGB32);
    imagem.fill(corpo.backColor());
    QPainter p(&imagem);
    p.drawImage(0, 0, atual);
    p.drawPixmap(alvo.mapTo(&corpo, QPoint(0, 0)), alvo.grab());
    p.end();
    if (!m.objProjetoAtual || m.objProjetoAtual->clipcontrols == 0)
        corpo.setPicture(imagem);
}

// The screen's web browser boxes are drawn again over what changed under them.
void redesenhaNavegadores(const EstadoModelo& m, controle& janela)
{
    if (!janela.ieBrowser || !m.atual.colIEbrowsers)
        return;
    for (int32_t i = 1; i <= m.atual.colIEbrowsers->Count(); ++i)
        vb::resumeNext([&] { (*janela.ieBrowser)[i]->update(); }, "redrawing the browsers");
}

// The target takes the dragged picture, which disappears from its place.
void colaFigura(controle& janela, controls::FxImage& alvo, controls::FxImage& fonte)
{
    alvo.setPictureOf(fonte);
    janela.Shape1->hide();
    fonte.hide();
}

void redesenhaAlvo(controls::FxImage& alvo)
{
    alvo.hide();
    alvo.repaint();
    alvo.show();
}

} // namespace

void soltar_imagem_DragDrop(ContextoExercicios& ctx, controle& janela, int16_t n, const QString& familia,
                            int16_t fonte)
{
    if (!janela.nivelCorrente() || familia != kArrastarImagem)
        return;
    EstadoModelo& m = ctx.modelo;
    LTsoltar_imagem& s = *m.atual.colSoltarImagens->Item(n);
    controls::FxImage& alvo = *janela.soltar_imagem[n];
    controls::FxImage& origem = *janela.arrastar_imagem[fonte];
    if (fonte == n) {
        s.fonte_mostrada = n;
        colaFigura(janela, alvo, origem);
        redesenhaAlvo(alvo);
        carimbaAlvo(m, janela, alvo);
        if (!s.som.isEmpty())
            tocaSomExercicio(ctx, janela, s.som);
        redesenhaNavegadores(m, janela);
        verificaFimExercicios(ctx, janela);
    } else if (s.colar_errado == 1) {
        s.pendente = 1;
        s.fonte_mostrada = fonte;
        colaFigura(janela, alvo, origem);
        carimbaAlvo(m, janela, alvo);
        redesenhaAlvo(alvo);
        redesenhaNavegadores(m, janela);
    } else {
        recusaArrasto(ctx, m.nErrosArrastar, TipoObj::arrastar_imagem, fonte, n, s.pendente, 0);
    }
}

void soltar_imagem_Click(ContextoExercicios& ctx, controle& janela, int16_t n)
{
    if (!janela.nivelCorrente())
        return;
    const LTsoltar_imagem& s = *ctx.modelo.atual.colSoltarImagens->Item(n);
    dicaOuSom(ctx, janela, s.dica, s.som);
}

void soltar_imagem_MouseMove(ContextoExercicios& ctx, controle& janela, int16_t n)
{
    if (!janela.nivelCorrente())
        return;
    janela.escondeRotulo();
    // A target without a descriptor keeps the default pointer.
    const auto& alvos = ctx.modelo.atual.colSoltarImagens;
    if (!alvos || n < 1 || n > alvos->Count()) {
        ponteiroAlvo(*janela.soltar_imagem[n], {}, {});
        return;
    }
    const LTsoltar_imagem& s = *alvos->Item(n);
    ponteiroAlvo(*janela.soltar_imagem[n], s.dica, s.som);
}

void soltar_imagem_Notify(ContextoExercicios& ctx, controle& janela, int16_t n)
{
    notificaAlvo(ctx, *janela.soltar_imagem[n]);
}

void imgSol_DragDrop(ContextoExercicios& ctx, controle& janela, int16_t n, const QString& familia, int16_t fonte)
{
    if (!janela.nivelCorrente() || familia != kArrastarImagem)
        return;
    EstadoModelo& m = ctx.modelo;
    LTsoltar_imagem& s = *m.atual.colSoltarImagens->Item(n);
    controls::FxImage& origem = *janela.arrastar_imagem[fonte];
    const ArquivoFigura arquivo = [&ctx](const QString& nome, const QString& prefixo, int16_t indice) {
        return arquivoFigura(ctx, nome, prefixo, indice);
    };
    // A composition that fails stops where it is, the target left as drawn so far.
    const auto compoe = [&](int16_t k) {
        vb::resumeNext([&] { soltaImagem(janela, m, arquivo, n, k); }, "composing a dropped picture");
    };
    if (fonte == n) {
        s.fonte_mostrada = n;
        compoe(-1);
        janela.Shape1->hide();
        origem.hide();
        if (!s.som.isEmpty())
            tocaSomExercicio(ctx, janela, s.som);
        verificaFimExercicios(ctx, janela);
    } else if (s.colar_errado == 1) {
        compoe(fonte);
        s.pendente = 1;
        s.fonte_mostrada = fonte;
        janela.Shape1->hide();
        origem.hide();
    } else {
        recusaArrasto(ctx, m.nErrosArrastar, TipoObj::arrastar_imagem, fonte, n, s.pendente, 0);
    }
}

void imgSol_Click(ContextoExercicios& ctx, controle& janela, int16_t n)
{
    // The composition target answers a click as the picture target beneath it.
    soltar_imagem_Click(ctx, janela, n);
}
