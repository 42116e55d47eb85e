#pragma once
// Object kind codes (tipoobj, a Byte): the codes of the kind names of table posicao, and
// the further codes that occur only as keys of the payload tables.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace TipoObj {
enum : uint8_t {
    // Codes of the kind names (TipoObjDoNome).
    imagem = 1,
    imagem_efeito = 2,
    rotulo = 3,
    preenchimento = 4,
    filme = 5,
    filme_tela = 6,
    teste = 7,
    arrastar = 8,
    arrastar_imagem = 10,
    gira = 12,
    gira_efeito = 13,
    animacao = 14,
    liga1 = 15,
    mensagem = 17,
    texto = 18,
    anigif = 19,
    dissertativa = 20,
    flash = 21,
    arrastar_n = 23,
    linha = 25,
    retangulo = 26,
    teste_vest = 28,
    iebrowser = 29,
    busca = 30,
    filme_wmp = 31,

    // Codes used only as keys of the payload rows.
    soltar = 9,                  // text and sound of a text drop target
    soltar_imagem = 11,          // picture, text and sound of a picture drop target
    liga2 = 16,                  // picture and sound of the second end of a linking pair
    soltar_n = 24,               // picture, text and sound of a many-to-one drop target
    imagem_soltar_n = 27,        // picture put onto the target when an arrastar_n is dropped
    registra_animacao = 61,      // registration text of an animation
    registra_imagem = 62,        // registration text of a picture
    registra_imagem_efeito = 63, // registration text of a picture with effects
    registra_rotulo = 64,        // registration text of a label
    registra_filme_tela = 66,    // registration text of an on-screen film
    desativado_animacao = 67,    // message shown while an animation is deactivated
    desativado_rotulo = 68,      // message shown while a label is deactivated
    registra_filme_wmp = 69,     // registration text of a media-player film
    jogo_memoria = 70,           // memory-game pictures, positions 1 to 9
    nome_contador = 80,          // counter name of an animation
    mensagem_contador = 81,      // counter message of an animation
    tela = 90,                   // the screen's own texts, sounds, picture, film and program
    tela_barra = 91,             // the window caption of the screen
    rotulo_movel = 99,           // picture of an object's moving caption (position 3)
};
} // namespace TipoObj

// The kind code of a kind name, compared exactly (letter case included); "iebrowser" gives
// 29 only when the web browser is installed. Any other name, the empty one included,
// gives 0.
uint8_t TipoObjDoNome(const QString& nome, bool lExisteIE);

// The 37 kind words that the controls of screen objects carry in their Tag, in the order
// the screen clearing compares them.
const QStringList& tagsObjetos();
