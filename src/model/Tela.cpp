/*
 * Copies the settings of one screen record into another that already exists, member by member.
 * Most are plain assignments that replace the old value. The picture is the exception: the
 * destination keeps its own object and receives only the file name.
 */
#include "Tela.h"

// o is the source and stays unchanged; d is overwritten in place. A member of LTtela that is not
// named here keeps the value d had before, so a new setting that should travel with the screen
// needs its own line. An exception on the way, such as failed memory allocation, would leave d
// with part new and part old values.
void copiaTela(const LTtela& o, LTtela& d)
{
    d.altura = o.altura;
    d.alvo = o.alvo;
    d.apagar_antes = o.apagar_antes;
    d.arquivo_contagem = o.arquivo_contagem;
    d.assunto = o.assunto;
    d.autor = o.autor;
    d.avalia_hiperlink = o.avalia_hiperlink;
    d.bloqueia_recuo = o.bloqueia_recuo;
    d.borda_selecao = o.borda_selecao;
    d.codigo = o.codigo;
    d.consistencia_contagem = o.consistencia_contagem;
    d.converteanima = o.converteanima;
    d.cor = o.cor;
    d.cor_borda_selecao = o.cor_borda_selecao;
    d.cor_fundo_rotulo_movel = o.cor_fundo_rotulo_movel;
    d.cor_rotulo_hiperlink = o.cor_rotulo_hiperlink;
    d.cor_rotulo_movel = o.cor_rotulo_movel;
    d.cortar_som = o.cortar_som;
    d.data = o.data;
    d.desabilita_gravar_posicao = o.desabilita_gravar_posicao;
    d.desabilita_sorteio = o.desabilita_sorteio;
    d.errado_nrespondido = o.errado_nrespondido;
    d.esconde_mouse = o.esconde_mouse;
    d.filme_autoexec = o.filme_autoexec;
    d.grava_voto = o.grava_voto;

    // The level keeps its own picture object; only the file name moves.
    if (o.imagem) {
        // Covers a destination that has no picture yet: with d.imagem null and a source file
        // "a.bmp", d gets a new objFigura holding "a.bmp". When o has no picture this whole block
        // is skipped, and d keeps its picture and file name.
        if (!d.imagem)
            d.imagem = std::make_shared<objFigura>();
        // Assigning through the pointers keeps the two objects separate. Copying the shared_ptr
        // itself would make both screens use one picture, and a later change to the file name in
        // one would appear in the other.
        d.imagem->arquivo = o.imagem->arquivo;
    }

    d.largura = o.largura;
    d.liga_errado = o.liga_errado;
    d.materia = o.materia;
    // The message texts are copied apart from their sounds, which follow further down under the
    // som_mensagem_ prefix. A new message with a sound needs a line in both places.
    d.mensagem_muitobem = o.mensagem_muitobem;
    d.mensagem_parabens = o.mensagem_parabens;
    d.mensagem_pense = o.mensagem_pense;
    d.mensagem_revejagira = o.mensagem_revejagira;
    d.mensagem_revejapreenche = o.mensagem_revejapreenche;
    d.mensagem_revejateste = o.mensagem_revejateste;
    d.mensagem_faltaarrastar = o.mensagem_faltaarrastar;
    d.mensagem_faltagira = o.mensagem_faltagira;
    d.mensagem_faltaliga = o.mensagem_faltaliga;
    d.mensagem_faltapreenche = o.mensagem_faltapreenche;
    d.mensagem_faltaselecionar = o.mensagem_faltaselecionar;
    d.mensagem_faltadissertativa = o.mensagem_faltadissertativa;
    d.mensagem_alternativas_incorretas = o.mensagem_alternativas_incorretas;
    d.mensagem_fim_exercicios = o.mensagem_fim_exercicios;
    d.omite_mensagem_tela_parabens = o.omite_mensagem_tela_parabens;
    d.omiteindicacaoerro = o.omiteindicacaoerro;
    d.sempreenchimentoigual = o.sempreenchimentoigual;
    d.menu_invisivel = o.menu_invisivel;
    d.mostrafundo = o.mostrafundo;
    d.msgbarra = o.msgbarra;
    d.padrao = o.padrao;
    d.paletas = o.paletas;
    d.porcentagem_acertos = o.porcentagem_acertos;
    d.posicao = o.posicao;
    d.posicionatopo = o.posicionatopo;
    d.programa_autoexec = o.programa_autoexec;
    d.som = o.som;
    d.som_antes = o.som_antes;
    d.som_autoexec = o.som_autoexec;
    d.som_fim = o.som_fim;
    d.som_looping = o.som_looping;
    // som_parabens and som_mensagem_parabens are two different members, and both must be copied.
    // Among the messages above, mensagem_muitobem and mensagem_pense have no sound of that prefix
    // in this list.
    d.som_parabens = o.som_parabens;
    d.som_mensagem_parabens = o.som_mensagem_parabens;
    d.som_mensagem_revejateste = o.som_mensagem_revejateste;
    d.som_mensagem_revejagira = o.som_mensagem_revejagira;
    d.som_mensagem_revejapreenche = o.som_mensagem_revejapreenche;
    d.som_mensagem_faltaselecionar = o.som_mensagem_faltaselecionar;
    d.som_mensagem_faltaliga = o.som_mensagem_faltaliga;
    d.som_mensagem_faltapreenche = o.som_mensagem_faltapreenche;
    d.som_mensagem_faltagira = o.som_mensagem_faltagira;
    d.som_mensagem_faltaarrastar = o.som_mensagem_faltaarrastar;
    d.som_mensagem_faltadissertativa = o.som_mensagem_faltadissertativa;
    d.som_mensagem_alternativas_incorretas = o.som_mensagem_alternativas_incorretas;
    d.som_mensagem_fim_exercicios = o.som_mensagem_fim_exercicios;
    d.tempo_tela = o.tempo_tela;
    d.tentativas_avancar = o.tentativas_avancar;
    d.titulo = o.titulo;
    d.titulo_visivel = o.titulo_visivel;
    d.sequencia_objetos = o.sequencia_objetos;
}
