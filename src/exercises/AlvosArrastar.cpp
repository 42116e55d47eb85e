/*
 * Shared steps for the picture drop targets: finding a picture's file, charging a refused drop,
 * answering a click with a hint or a sound, and reacting to a finished drawing. The functions keep
 * no state of their own: counters, the current screen and the current window come from the model
 * inside ContextoExercicios. The services called directly here are tested first, so an unconnected
 * one is skipped.
 */
#include "AlvosArrastar.h"

#include "ContextoExercicios.h"
#include "SomExercicio.h"

#include "evaluation/RegistraResposta.h"
#include "model/Modelo.h"
#include "model/Projeto.h"
#include "model/Tela.h"
#include "platform/controls/FxImage.h"
#include "platform/forms/MousePointer.h"
#include "platform/paths/PathMapper.h"
#include "presentation/AuxiliaresMostra.h"
#include "startup/mensagem.h"
#include "window/controle.h"

QString arquivoFigura(ContextoExercicios& ctx, const QString& nome, const QString& prefixo, int16_t indice)
{
    // A remote name without a download service gives an empty string; a local name without a
    // mapper comes back unchanged.
    if (mostra::remoto(nome))
        return ctx.servicos.ObtemArquivoWeb ? ctx.servicos.ObtemArquivoWeb(nome, prefixo, indice) : QString();
    return ctx.mapa ? ctx.mapa->mediaFile(nome) : nome;
}

void recusaArrasto(ContextoExercicios& ctx, int32_t& contador, uint8_t tipoobj, int16_t fonte, int16_t alvo,
                   uint8_t pendente, int32_t indiceObj)
{
    EstadoModelo& m = ctx.modelo;
    if (!ctx.lContaErros || *ctx.lContaErros) {
        ++contador;
        ++m.nErrosTela;
        // Both counters have already grown here, so without a register, project or screen the
        // error still counts and only its record is left out.
        if (ctx.registro && m.objProjetoAtual && m.objProjetoAtual->grava_teste_detalhe == 1 && m.objTelaAtual) {
            RespostaDada r;
            r.tipoobj = tipoobj;
            r.indice = fonte;
            r.certoerrado = 0.0f;
            r.indice_soltar = alvo;
            r.pendente_arrl = pendente;
            r.indice_obj = indiceObj;
            registraResposta(*ctx.registro, m.objTelaAtual->codigo, r);
        }
    }
    if (ctx.servicos.Beep)
        ctx.servicos.Beep();
}

void dicaOuSom(ContextoExercicios& ctx, controle& janela, const QString& dica, const QString& som)
{
    if (!dica.isEmpty()) {
        forms::setMousePointer(forms::MousePointer::Default);
        if (ctx.servicos.exibeMensagem)
            ctx.servicos.exibeMensagem(kTituloMensagem, dica);
    } else if (!som.isEmpty()) {
        tocaSomExercicio(ctx, janela, som);
    }
    // Repeated for the paths that skip the hint branch, where nothing above has reset the pointer.
    forms::setMousePointer(forms::MousePointer::Default);
}

void ponteiroAlvo(QWidget& alvo, const QString& dica, const QString& som)
{
    if (!dica.isEmpty() || !som.isEmpty())
        alvo.setCursor(Qt::PointingHandCursor);
    else
        alvo.unsetCursor();
}

void notificaAlvo(ContextoExercicios& ctx, controls::FxImage& alvo)
{
    // Switched off before the redraw below is requested, so that the redraw does not bring another
    // report.
    alvo.setNotify(false);
    const EstadoModelo& m = ctx.modelo;
    if (alvo.transparent() && m.objProjetoAtual && m.objProjetoAtual->clipcontrols == 0)
        if (auto* atual = dynamic_cast<controle*>(m.objJanelaAtual))
            atual->update();
}
