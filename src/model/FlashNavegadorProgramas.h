#pragma once
// Flash movies (kind "flash", code 21), web-browser boxes ("iebrowser", code 29, only
// when the web browser is installed), and the collection of programs that the player
// never creates.
#include "Colecao.h"
#include "ObjetosAuxiliares.h"

#include <QString>
#include <cstdint>
#include <memory>

struct LTflash {
    uint8_t inicia_invisivel = 0;
    uint8_t statusobj = 0;
    QString arquivo; // movie file, loaded when longer than one character
    uint8_t borda = 0;
    std::shared_ptr<PosicaoObj> posicao;
};

struct LTiexplorer {
    uint8_t statusobj = 0;
    uint8_t botaonavega = 0; // 1: navigation tool bar at the left edge
    uint8_t editaurl = 0;    // 1: address label and box along the top
    std::shared_ptr<PosicaoObj> posicao;
    QString endereco; // address opened when the box is shown
};

class ColFlashes : public Colecao<LTflash, RenumeraPosicao> {
public:
    struct Campos : CamposPosicao {
        QString arquivo;
        uint8_t borda = 0;
        uint8_t inicia_invisivel = 0;
        QString sKey;
    };
    void AddNew(const Campos& c);
};

class ColIEbrowsers : public Colecao<LTiexplorer, RenumeraPosicao> {
public:
    struct Campos : CamposPosicao {
        QString endereco;
        uint8_t botaonavega = 0;
        uint8_t editaurl = 0;
        QString sKey;
    };
    void AddNew(const Campos& c);
};

class ColProgramas : public Colecao<ObjPrograma> {
public:
    void AddObj(std::shared_ptr<ObjPrograma>) = delete;
    std::shared_ptr<ObjPrograma> Add(const QString& arquivo, uint8_t exportar, uint8_t modal,
                                     uint8_t cortar_som_programas, uint8_t exportar_path,
                                     const QString& sKey = QString());
};
