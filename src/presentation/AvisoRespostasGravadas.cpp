#include "AvisoRespostasGravadas.h"

#include "Apresentacao.h"
#include "AuxiliaresMostra.h"

#include "model/ExeTela.h"
#include "model/Modelo.h"
#include "window/controle.h"

#include <QLabel>

namespace {

const QString kNomeAviso = QStringLiteral("avisoRespostasGravadas");

// The line for the shown screen's register entry: the one about exercises recorded without
// an answer when it holds such an exercise, the general one when it holds any exercise
// recorded in an earlier run, and none otherwise.
QString textoDoAviso(const EstadoModelo& m)
{
    const ExeTela* entrada = m.objExeTelaAtual.get();
    if (!entrada || !m.objTelaAtual || entrada->codigo != m.objTelaAtual->codigo || !entrada->temRespostas())
        return {};
    bool gravada = false;
    for (const auto& r : *entrada->ColExeObjetos) {
        if (r && r->gravada_sem_resposta == 1)
            return kAvisoRespostasGravadas;
        gravada = gravada || (r && r->gravada == 1);
    }
    return gravada ? kAvisoRespostasJaGravadas : QString();
}

} // namespace

QLabel* avisoRespostasGravadas(controle& janela)
{
    return janela.picCorpo->findChild<QLabel*>(kNomeAviso, Qt::FindDirectChildrenOnly);
}

void avisaRespostasGravadas(ContextoApresentacao& ctx)
{
    controle& janela = janelaDoNivel(ctx);
    QLabel* aviso = avisoRespostasGravadas(janela);
    // A screen that shows its right answers holds none of the learner's.
    const QString texto = mostra::revisao(ctx.modelo) ? QString() : textoDoAviso(ctx.modelo);
    if (texto.isEmpty()) {
        if (aviso)
            aviso->hide();
        return;
    }
    if (!aviso) {
        aviso = new QLabel(janela.picCorpo);
        aviso->setObjectName(kNomeAviso);
        aviso->setWordWrap(true);
        aviso->setAlignment(Qt::AlignCenter);
        aviso->setMargin(4);
        // The line only informs: the clicks go to the screen below it.
        aviso->setAttribute(Qt::WA_TransparentForMouseEvents);
        aviso->setAutoFillBackground(true);
        QPalette cores = aviso->palette();
        cores.setColor(QPalette::Window, QColor(255, 244, 170));
        cores.setColor(QPalette::WindowText, Qt::black);
        aviso->setPalette(cores);
    }
    aviso->setText(texto);
    const int largura = janela.picCorpo->width();
    aviso->setFixedWidth(largura);
    aviso->adjustSize();
    aviso->move(0, janela.picCorpo->height() - aviso->height());
    aviso->show();
    aviso->raise();
}
