/*
 * Judges pictures dropped on counting targets and keeps each target's running total. A drop ends
 * in one of three ways: right and counted, wrong but taken, or refused through recusaArrasto. The
 * total raised by a right drop is what the mouse-move handler later writes in the moving label.
 */
#include "SoltarN.h"

#include "AlvosArrastar.h"
#include "ContextoExercicios.h"
#include "FimExercicios.h"
#include "SomExercicio.h"

#include "hover/RotuloMovel.h"
#include "model/ArrastarN.h"
#include "model/Modelo.h"
#include "model/TiposObjeto.h"
#include "platform/forms/MousePointer.h"
#include "presentation/MostraArrastarImagens.h"
#include "window/controle.h"


void soltar_n_DragDrop(ContextoExercicios& ctx, controle& janela, int16_t n, const QString& familia, int16_t fonte)
{
    if (!janela.nivelCorrente() || familia != QLatin1String("arrastar_n"))
        return;
    EstadoModelo& m = ctx.modelo;
    LTarrastar_n& p = *m.atual.colArrastarN->Item(fonte);
    LTsoltar_n& t = *m.atual.colSoltarN->Item(n);
    controls::FxImage& origem = *janela.arrastar_n[fonte];
    // A picture with posicao->indice 2 and orfa 0 is right on target 2 only; with orfa 1 it is
    // right on none.
    if (p.posicao->indice == n && p.orfa == 0) {
        janela.Shape1->hide();
        origem.hide();
        ++t.total;
        if (!t.som.isEmpty()) {
            tocaSomExercicio(ctx, janela, t.som);
            // tocaSomExercicio leaves the hourglass on, so the pointer is put back here.
            forms::setMousePointer(forms::MousePointer::Default);
        }
        // Without imagem_soltar the name stays empty and the target keeps the picture it shows.
        const QString nome = p.imagem_soltar ? p.imagem_soltar->arquivo : QString();
        // The drop picture is given as a copy is: read when its name ends exactly in ".bmp".
        const QString arquivo = nome.isEmpty() ? QString() : arquivoFigura(ctx, nome, QStringLiteral("Sol"), n);
        if (!arquivo.isEmpty())
            poeArquivoCopia(*janela.soltar_n[n], arquivo);
        verificaFimExercicios(ctx, janela);
    } else if (t.colar_errado == 1) {
        // The mark goes on the dragged picture, not on the target; the total stays as it was, and
        // no end check follows.
        p.pendente = 1;
        janela.Shape1->hide();
        origem.hide();
    } else {
        recusaArrasto(ctx, m.nErrosArrastarN, TipoObj::arrastar_n, fonte, n, p.pendente, p.indice_obj);
    }
}

void soltar_n_Click(ContextoExercicios& ctx, controle& janela, int16_t n)
{
    if (!janela.nivelCorrente())
        return;
    const LTsoltar_n& t = *ctx.modelo.atual.colSoltarN->Item(n);
    dicaOuSom(ctx, janela, t.dica, t.som);
}

void soltar_n_MouseMove(ContextoExercicios& ctx, controle& janela, int16_t n)
{
    if (!janela.nivelCorrente())
        return;
    // Hidden before the early returns, so that a total shown for another target does not linger.
    janela.escondeRotulo();
    controls::FxImage& alvo = *janela.soltar_n[n];
    // A target without a descriptor keeps the default pointer and shows no total.
    const auto& alvos = ctx.modelo.atual.colSoltarN;
    if (!alvos || n < 1 || n > alvos->Count()) {
        ponteiroAlvo(alvo, {}, {});
        return;
    }
    const LTsoltar_n& t = *alvos->Item(n);
    ponteiroAlvo(alvo, t.dica, t.som);
    if (t.Contador == 0)
        return;
    ContextoHover hover(ctx.modelo);
    hover.mapa = ctx.mapa;
    mostraRotuloTexto(hover, janela, QStringLiteral("Total = ") + QString::number(t.total), caixaTwips(janela, alvo));
}

void soltar_n_Notify(ContextoExercicios& ctx, controle& janela, int16_t n)
{
    notificaAlvo(ctx, *janela.soltar_n[n]);
}
