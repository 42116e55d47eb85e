#pragma once
// What screen loading works with: the project database, the path mapper, the player's
// model (levels, current screen, project, link stack), the per-screen payload snapshots
// and the object-table recordsets, the registry of loaders by kind name, and the services
// of the layers above and beside it that the start-up connects. A service left empty has
// the meaning written beside it, or is skipped. One instance lives for the run.
#include "common/Ganchos.h"
#include "loading/CarregadoresTipo.h"
#include "loading/JanelaTela.h"
#include "loading/ObjetosTela.h"
#include "loading/TabelasProjeto.h"
#include "model/Modelo.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/paths/PathMapper.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class TransferenciasTela;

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

    // The program's message box with the title "Lumitrovo - Apresentação" and the OK
    // button alone; returns when it is closed.
    std::function<void(const QString& texto)> exibeMensagem;
    // Ends the player the orderly way (databases closed, downloads deleted): a disk or
    // network failure (3043) while a screen loads.
    std::function<void()> encerraPlayer;

    // The saved deactivation state of an object for the identified user, -1 when there is
    // none (EstadoObjetoUsuario). Empty while no user is identified (objBdNotasCbt holds
    // no database): the project's own state is taken.
    std::function<int16_t(const QString& tela, uint8_t tipoobj, int32_t indice)> EstadoObjetoUsuario;

    // The exercise register entry of a screen being loaded, in projects that record
    // details (grava_teste_detalhe 1): localizaExeTela and, for a new screen, a new entry
    // with its n_link. Empty until the exercise register exists: no entry is made.
    std::function<void(const QString& codigo)> registraExeTela;
    // The object functions and their paths of the screen (CarregaFuncoes), run after
    // every kind loader.
    std::function<void(const QString& codigo)> CarregaFuncoes;
    // Sets the current window's film under the mouse (SetFilmeMarcado); the on-screen film
    // loader clears it with 0. Empty: the window keeps no film under the mouse.
    std::function<void(int16_t)> SetFilmeMarcado;
    // Shows the loaded screen on the current window (mostraTela).
    std::function<void()> mostraTela;
    // The ballot's part of a shown screen in a project whose voters identify on entry
    // (voto_entrada 1) when an animation of the screen has its vote counter active: the
    // restore of the identified voter's vote, or the voter keypad and the screen time.
    // Empty until the ballot exists: a screen is shown as one without a ballot.
    std::function<void(const LTtela& tela)> votoNaEntrada;
    // Closes the ballot database of the shown screen and its copy (objBdVotos,
    // objBdVotosCopia).
    std::function<void()> fechaBancosVoto;
};

// The hooks of ServicosCarga by name.
inline auto ganchos(const ServicosCarga& s)
{
    return std::to_array<Gancho>({
        GANCHO(s, ObtemArquivoWeb),
        GANCHO(s, PreparaContagemVotos),
        GANCHO(s, escondeFundo),
        GANCHO(s, exibeMensagem),
        GANCHO(s, encerraPlayer),
        GANCHO(s, EstadoObjetoUsuario),
        GANCHO(s, registraExeTela),
        GANCHO(s, CarregaFuncoes),
        GANCHO(s, SetFilmeMarcado),
        GANCHO(s, mostraTela),
        GANCHO(s, votoNaEntrada),
        GANCHO(s, fechaBancosVoto),
    });
}
GANCHOS_COMPLETOS(ServicosCarga, 0);

struct ContextoCarga;

// Registers the loader `carregador` of the kind name `nome` in the context's registry.
void registraCarregador(ContextoCarga& c, const QString& nome, void (*carregador)(ContextoCarga&, const QString&));

struct ContextoCarga {
    ContextoCarga(db::Database& objBdProjeto, const paths::PathMapper& mapa, EstadoModelo& modelo,
                  ObjetosTela& objetos, TabelasProjeto& tabelas, ServicosCarga servicos = {})
        : objBdProjeto(objBdProjeto), mapa(mapa), modelo(modelo), objetos(objetos), tabelas(tabelas),
          servicos(std::move(servicos))
    {
    }

    db::Database& objBdProjeto;
    const paths::PathMapper& mapa;     // its player folder is the player's folder
    EstadoModelo& modelo;
    ObjetosTela& objetos;
    TabelasProjeto& tabelas;
    ServicosCarga servicos;

    bool lExisteIE = false;            // a web browser is installed
    RegistroCarregadores carregadores; // the loaders by kind name
    // The password of the screens' ballot databases (the player's settings); the
    // animation loader reads the vote counters with it. Never logged or shown.
    QString senhaUrna;

    // The snapshots of the screen's row of `tela` and of its object list, open while a
    // load reads them.
    std::unique_ptr<db::Recordset> objRsTela;
    std::unique_ptr<db::Recordset> objRsPosicao;

    // The kind words the clearing compares the Tags of the window's controls with.
    QStringList vetTagsObjetos;

    // The run's remote transfers: each screen that starts loading gets a new time budget
    // for them. Null: no budget is kept.
    TransferenciasTela* transferencias = nullptr;

    // The window of the current level as screen loading sees it; null while there is none.
    JanelaTela* janelaAtual() const;
};
