/*
 * Shows a message box and keeps its answer, and holds the values of the standard message style.
 * exibeMensagem prepares the window and hands it to the Dialogs service; the answer lives in
 * EstadoMensagem, so it can be read after the window is gone.
 */
#include "startup/mensagem.h"

#include "platform/forms/Dialogs.h"
#include "platform/vb/Colors.h"
#include "startup/frmMsgBox.h"

void exibeMensagem(ContextoMensagem& contexto, const QString& titulo, const vb::Value& mensagem, bool simnao)
{
    // Converted before the window is built, so a Null message raises its error with nothing
    // created.
    const QString texto = mensagem.toString();
    frmMsgBox box(contexto);
    box.prepara(titulo, texto, simnao);
    contexto.dialogs.showModal(box);
}

int16_t respostaMensagem(const EstadoMensagem& estado)
{
    return estado.nRespostaMsg;
}

void guardaResposta(EstadoMensagem& estado, int16_t valor)
{
    estado.nRespostaMsg = valor;
}

void padraoMensagem(LTprojeto& projeto)
{
    // With this flag at 1, dimensionaMensagem gives both buttons a height of 400 twips.
    projeto.msg_padrao = 1;
    projeto.msg_frm_titulo = 1;
    projeto.msg_frm_imagem.clear();
    projeto.msg_frm_borda = 0;
    projeto.msg_cor_fundo = vb::vbButtonFace;
    projeto.msg_msg_cor = 0;
    projeto.msg_msg_cor_fundo = vb::vbButtonFace;
    projeto.msg_msg_fonte = QStringLiteral("MS Sans Serif");
    projeto.msg_msg_tamanho = 8;
    projeto.msg_msg_negrito = 0;
    projeto.msg_msg_italico = 0;
    projeto.msg_msg_centralizado = 0;
    projeto.msg_msg_transparente = 0;
    projeto.msg_btn_imagem.clear();
    projeto.msg_btn_borda = 1;
    projeto.msg_btn_cor_externa = 0xFFFFFF;
    projeto.msg_btn_cor_interna = 0x808080;
}
