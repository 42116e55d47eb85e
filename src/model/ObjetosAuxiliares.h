#pragma once
// Helper objects of the screen-object descriptors: place, effect settings, picture, link,
// click function, activation rule, deactivation state, program, moving caption and
// exercise statement. Plain records; a new one holds 0 and empty texts.
#include "Colecao.h"

#include <QString>
#include <cstdint>
#include <memory>

// Place, size and index of a screen object (twips). indice is the object's position in
// its kind's collection and the index of its control on the window.
struct PosicaoObj {
    int32_t Y = 0;
    int32_t X = 0;
    int32_t largura = 0;
    int16_t indice = 0;
    int32_t altura = 0;
};

// Drawing settings of an object shown by an effect control.
struct PropriedadesFx {
    int16_t espessura_borda = 0;
    int32_t cor_transparente = 0;
    uint8_t transparente = 0;
    int16_t granulacao = 0;
    int32_t cor_fundo = 0;
    int16_t espessura_borda_externa = 0;
    int16_t estilo_borda_externa = 0;
    int32_t cor_borda_externa2 = 0;
    int32_t cor_borda_externa1 = 0;
    int32_t cor_borda_central = 0;
    int16_t espessura_borda_interna = 0;
    int16_t estilo_borda_interna = 0;
    int32_t cor_borda_interna2 = 0;
    int32_t cor_borda_interna1 = 0;
    int32_t delay = 0;
    int16_t efeito = 0;
};

// One picture: its file (a full path, or an "HTTP:"/"FTP:" address fetched when shown)
// and its number in a list of pictures.
struct objFigura {
    QString arquivo;
    uint8_t posicao = 0;
};

// The hyperlink of an object: the code of the screen a click opens.
struct ObjLink {
    uint8_t linkretorno = 0;
    QString link;
};

// What a click on an object does: the voice command, the object function code and how
// the click counts for the screen's evaluation.
struct FuncaoObj {
    int32_t indice_speech = 0;
    int16_t avancar = 0;
    int16_t registra = 0;
};

// The rule by which a click activates and deactivates other objects.
struct ObjAtiva {
    uint8_t ativa = 0;
    uint8_t retornalink = 0;
    int32_t indicedesativa = 0;
    uint8_t tipoobjdesativa = 0;
    int32_t indiceativa = 0;
    uint8_t tipoobjativa = 0;
    float nota = 0.0f;
    QString telaativa;
};

// The deactivation state of an object: 0 active, 1 deactivated by the project, 2
// deactivated by an activation rule, 3 activated by an activation rule.
struct PropriedadeAtiva {
    QString mensagem_desativado;
    uint8_t funcaoativa = 0;
    uint8_t desativado = 0;
};

// The program that a click starts.
struct ObjPrograma {
    uint8_t exportar_path = 0;
    uint8_t cortar_som_programas = 0;
    uint8_t modal = 0;
    uint8_t exportar = 0;
    QString arquivo;
};

// The caption shown beside an object under the mouse.
struct ObjRotuloMovel {
    QString imagem;
    QString rotulo;
    uint8_t rotulo_posicao = 0;
    int32_t rotulo_topo = 0;
    int32_t rotulo_esquerda = 0;
    int32_t rotulo_largura = 0;
    int32_t rotulo_altura = 0;
};

// A list of pictures, each with its authored number (the option pictures of an exam-style
// test, the pictures a rotating picture cycles through). Remove renumbers nothing: a
// picture keeps its authored number.
class ListaFiguras : public Colecao<objFigura> {
public:
    // Appends a new picture with this number and file (under sKey when not empty; a key
    // already present fails with 457 and adds nothing) and gives it back.
    std::shared_ptr<objFigura> Add(uint8_t posicao, const QString& arquivo, const QString& sKey = QString());
};

// Statement and weight of an object as an exercise item.
struct ObjEnunciado {
    QString enunciado;
    float peso = 0.0f;
};

// A new activation rule with every field at its empty value.
std::shared_ptr<ObjAtiva> novoObjAtiva();

// The place arguments that every descriptor's AddNew begins with.
struct CamposPosicao {
    int32_t nIndice = 0; // becomes posicao.indice, a 16-bit value
    int32_t nX = 0;
    int32_t nY = 0;
    int32_t largura = 0;
    int32_t altura = 0;
};

// The program arguments of the descriptors that start a program.
struct CamposPrograma {
    QString arquivo_prog;
    uint8_t cortar_som_programas = 0;
    uint8_t exportar = 0;
    uint8_t exportar_path = 0;
    uint8_t modal = 0;
};

// Builders of the helpers a descriptor owns, each a new object for one descriptor.
// novaPosicaoObj fails with overflow (6) when nIndice does not fit in 16 bits; it brings
// the place within -245760 to 245760 twips and the size within 0 to 245760 twips (16384
// pixels, far beyond any screen).
std::shared_ptr<PosicaoObj> novaPosicaoObj(const CamposPosicao& c);
std::shared_ptr<objFigura> novaFigura(const QString& arquivo);
std::shared_ptr<ObjLink> novoLink(const QString& link, uint8_t linkretorno);
std::shared_ptr<FuncaoObj> novaFuncao(int16_t avancar, int16_t registra, int32_t indice_speech);
std::shared_ptr<ObjEnunciado> novoEnunciado(const QString& enunciado, float peso);
std::shared_ptr<ObjPrograma> novoPrograma(const CamposPrograma& c);
std::shared_ptr<PropriedadeAtiva> novaPropriedadeAtiva(uint8_t desativado, uint8_t funcaoativa,
                                                      const QString& mensagem_desativado);
// The same helpers filled in place, for a descriptor that makes its helpers in one block
// (EmUmBloco.h): preenchePosicaoObj fails as novaPosicaoObj does, leaving `p` unchanged.
void preenchePosicaoObj(PosicaoObj& p, const CamposPosicao& c);
void preencheLink(ObjLink& l, const QString& link, uint8_t linkretorno);
void preencheFuncao(FuncaoObj& f, int16_t avancar, int16_t registra, int32_t indice_speech);
void preencheEnunciado(ObjEnunciado& e, const QString& enunciado, float peso);
void preenchePrograma(ObjPrograma& p, const CamposPrograma& c);
void preenchePropriedadeAtiva(PropriedadeAtiva& a, uint8_t desativado, uint8_t funcaoativa,
                              const QString& mensagem_desativado);
