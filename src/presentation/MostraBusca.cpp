// Search boxes on the window (kind 30).
#include "MostraExercicios.h"

#include "Apresentacao.h"
#include "AuxiliaresMostra.h"

#include "model/Buscas.h"
#include "model/Modelo.h"
#include "platform/forms/Tag.h"
#include "window/controle.h"

void mostraBusca(ContextoApresentacao& ctx, int16_t n)
{
    EstadoModelo& m = ctx.modelo;
    controle& janela = janelaDoNivel(ctx);
    const LTbusca& b = *m.atual.colBuscas->Item(n);
    QLineEdit* c = mostra::elemento(janela.busca, n, QStringLiteral("busca"));
    // Without a control nothing is shown and sTipoObjAtual keeps its earlier value.
    if (!c)
        return;
    // A failure in placing the box is passed over, so it is still emptied, styled and shown.
    vb::resumeNext([&] { mostra::posiciona(janela, *c, *b.posicao); }, "showing search boxes");
    // Empty, so that the template's "Busca" never shows.
    c->clear();
    mostra::fonte(*c, b.fonte, b.tamanho);
    mostra::cor(*c, QPalette::Text, b.cor);
    mostra::cor(*c, QPalette::Base, b.cor_fundo);
    c->show();
    // Raised so that the box stands in front of its sibling controls.
    c->raise();
    c->repaint();
    m.sTipoObjAtual = QStringLiteral("busca");
}
