#pragma once
// Rich texts (kind "texto", code 18), message buttons ("mensagem", 17), lines ("linha",
// 25) and rectangles ("retangulo", 26).
#include "Colecao.h"
#include "ObjetosAuxiliares.h"

#include <QString>
#include <cstdint>
#include <memory>

struct LTtexto {
    uint8_t inicia_invisivel = 0;
    uint8_t statusobj = 0;
    uint8_t borda = 0;
    int16_t barrarolamento = 0;
    int16_t estilofundo = 0; // 1 opaque in cor_fundo, 0 transparent
    int16_t tipotexto = 0;   // format of arquivo for the rich-text control
    QString arquivo;         // text file; empty when the row holds a typed text
    int32_t cor_fundo = 0;
    std::shared_ptr<PosicaoObj> posicao;
    int32_t tamanho = 0;
    QString fonte; // set by the loader after AddNew for typed texts
    int32_t cor = 0;
    QString Texto; // the typed rich text, set by the loader after AddNew
};

struct LTmensagem {
    uint8_t inicia_invisivel = 0;
    uint8_t statusobj = 0;
    std::shared_ptr<PosicaoObj> posicao;
    int32_t cor = 0;
    int32_t tamanho = 0;
    QString fonte;
    QString som;
    std::shared_ptr<objFigura> imagem; // picture on the button
    QString Mensagem;                  // text shown in the message box on a click
    QString titulo;                    // caption of the button
};

// A line has no PosicaoObj: its place is given by its two end points.
struct LTlinha {
    uint8_t statusobj = 0;
    int16_t indice = 0; // position in its ColLinhas
    int32_t Y2 = 0;
    int32_t X2 = 0;
    int32_t Y1 = 0;
    int32_t X1 = 0;
    int32_t espessura = 0;
    int16_t estilo = 0;
    int32_t cor = 0;
};

struct LTretangulo {
    uint8_t statusobj = 0;
    std::shared_ptr<PosicaoObj> posicao;
    uint8_t estilo = 0; // fill style
    int32_t espessura = 0;
    int32_t cor = 0;
};

class ColTextos : public Colecao<LTtexto, RenumeraPosicao> {
public:
    struct Campos : CamposPosicao {
        QString arquivo;
        int32_t tamanho = 0;
        int16_t barra = 0; // barrarolamento
        int32_t cor = 0;
        int32_t cor_fundo = 0;
        int16_t tipotexto = 0;
        int16_t estilofundo = 0;
        uint8_t borda = 0;
        uint8_t inicia_invisivel = 0;
        QString sKey;
    };
    void AddNew(const Campos& c);
};

class ColMensagens : public Colecao<LTmensagem, RenumeraPosicao> {
public:
    struct Campos : CamposPosicao {
        QString Mensagem;
        QString imagem; // imagem.arquivo
        int32_t cor = 0;
        QString fonte;
        int32_t tamanho = 0;
        QString titulo;
        QString som;
        uint8_t inicia_invisivel = 0;
        QString sKey;
    };
    void AddNew(const Campos& c);
};

// Removing a line by position lowers indice of the lines behind it.
struct RenumeraIndiceLinha {
    template <typename T> static void aoRemover(T&) {}
    static void decrementa(LTlinha& l) { l.indice = static_cast<int16_t>(l.indice - 1); }
};

class ColLinhas : public Colecao<LTlinha, RenumeraIndiceLinha> {
public:
    struct Campos {
        int16_t nIndice = 0;
        int32_t X1 = 0;
        int32_t Y1 = 0;
        int32_t X2 = 0;
        int32_t Y2 = 0;
        int32_t cor = 0;
        int32_t espessura = 0;
        int16_t estilo = 0;
        QString sKey;
    };
    void AddNew(const Campos& c);
    // Lowers indice of the lines from position n to Count.
    void reorganizaIndiceLinha(int32_t n) { renumeraDesde(n); }
};

class ColRetangulos : public Colecao<LTretangulo, RenumeraPosicao> {
public:
    struct Campos : CamposPosicao {
        int32_t cor = 0;
        int32_t espessura = 0;
        uint8_t estilo = 0;
        QString sKey;
    };
    void AddNew(const Campos& c);
};
