#pragma once
// What screen loading works with: the project database, the path mapper, the player's
// model (levels, current screen, project, link stack), the per-screen payload snapshots
// and the object-table recordsets, and the services of the layers above and beside it
// that the start-up connects. A service left empty has the meaning written beside it.
#include "loading/ObjetosTela.h"
#include "loading/TabelasProjeto.h"
#include "model/Modelo.h"
#include "platform/db/Database.h"
#include "platform/paths/PathMapper.h"

#include <QString>
#include <functional>

struct ServicosCarga {
    // The local copy of a remote payload ("HTTP:" or "FTP:" address): the address, the
    // kind letter ("S" sound, ...), the screen code, the prefix of the local name and the
    // object's index; gives the path of the copy, or "" when none can be made.
    // Empty: no copy can be made.
    using ObtemArquivoWebFn = std::function<QString(const QString& nome, const QString& letra, const QString& tela,
                                                    const QString& prefixo, int indice)>;
    ObtemArquivoWebFn ObtemArquivoWeb;

    // The ballot preparation of a screen whose arquivo_contagem names a folder
    // (PreparaContagemVotos): afterwards arquivo_contagem ends in "\" with the ballot file
    // open, or is empty when it could not be prepared (the preparation shows its own
    // message). Empty until the ballot box is part of the player: every screen is then
    // a screen without a ballot (arquivo_contagem emptied).
    std::function<void(LTtela& tela)> PreparaContagemVotos;

    // Closes the start-up backdrop when it is shown (clearing lFundoVisivel): the error
    // step of the loading steps that report their failures. Empty: nothing to close.
    std::function<void()> escondeFundo;
};

struct ContextoCarga {
    db::Database& objBdProjeto;
    const paths::PathMapper& mapa;
    EstadoModelo& modelo;
    ObjetosTela& objetos;
    TabelasProjeto& tabelas;
    ServicosCarga servicos;
};
