/*
 * Builds Flash movies, browser boxes and programs from plain values and appends them under their
 * keys. The first two make their own position object from the position part of Campos; a program
 * has none and goes through the shared program helper.
 */
#include "FlashNavegadorProgramas.h"

void ColFlashes::AddNew(const Campos& c)
{
    auto f = std::make_shared<LTflash>();
    f->posicao = novaPosicaoObj(c);
    f->arquivo = c.arquivo;
    f->borda = c.borda;
    f->inicia_invisivel = c.inicia_invisivel;
    anexa(std::move(f), c.sKey);
}

void ColIEbrowsers::AddNew(const Campos& c)
{
    auto b = std::make_shared<LTiexplorer>();
    b->posicao = novaPosicaoObj(c);
    b->botaonavega = c.botaonavega;
    b->editaurl = c.editaurl;
    b->endereco = c.endereco;
    anexa(std::move(b), c.sKey);
}

std::shared_ptr<ObjPrograma> ColProgramas::Add(const QString& arquivo, uint8_t exportar,
                                               uint8_t modal, uint8_t cortar_som_programas,
                                               uint8_t exportar_path, const QString& sKey)
{
    // The values are packed into CamposPrograma so that novoPrograma, which also serves the
    // pictures, builds the object here too.
    CamposPrograma c;
    c.arquivo_prog = arquivo;
    c.exportar = exportar;
    c.modal = modal;
    c.cortar_som_programas = cortar_som_programas;
    c.exportar_path = exportar_path;
    return anexa(novoPrograma(c), sKey);
}
