/*
 * Turns a target's kind code into the name of a control array, then asks the window for the
 * element by that name and index.
 */
#include "AlvosFuncao.h"

#include "model/TiposObjeto.h"
#include "window/controle.h"

QString nomeControleAlvo(uint8_t tipoobj, bool comExercicios)
{
    switch (tipoobj) {
    case TipoObj::imagem: return QStringLiteral("imagem");
    case TipoObj::imagem_efeito: return QStringLiteral("imagem_efeito");
    case TipoObj::rotulo: return QStringLiteral("rotulo");
    case TipoObj::filme: return QStringLiteral("Filme");
    case TipoObj::filme_tela: return QStringLiteral("filme_tela");
    case TipoObj::animacao: return QStringLiteral("anima");
    case TipoObj::mensagem: return QStringLiteral("Mensagem");
    case TipoObj::texto: return QStringLiteral("Texto");
    case TipoObj::anigif: return QStringLiteral("AniGif");
    case TipoObj::flash: return QStringLiteral("Flash");
    case TipoObj::filme_wmp: return QStringLiteral("filme_wmp");
    // No return here: the kind may still be one of the four exercise kinds matched further down.
    default: break;
    }
    if (!comExercicios)
        return QString();
    switch (tipoobj) {
    case TipoObj::liga1: return QStringLiteral("liga1");
    case TipoObj::liga2: return QStringLiteral("liga2");
    case TipoObj::arrastar_imagem: return QStringLiteral("arrastar_imagem");
    case TipoObj::soltar_imagem: return QStringLiteral("soltar_imagem");
    default: return QString();
    }
}

QWidget* controleAlvo(controle& janela, uint8_t tipoobj, int32_t indice, bool comExercicios)
{
    const QString nome = nomeControleAlvo(tipoobj, comExercicios);
    // An empty name ends the lookup before the window is asked, so liga1 with comExercicios false
    // gives null whatever the index; otherwise the index is passed on without a range check here.
    return nome.isEmpty() ? nullptr : janela.controleObjeto(nome, indice);
}
