#pragma once
// What screen loading works with: the model of the levels, the project database with its
// table recordsets and the per-screen payload snapshots, the player's folder, the
// registry of loaders by kind name, and the services of the subsystems above it that a
// load or a clearing calls (the presentation, the ballot, the exercise register, the
// message box). One instance lives for the run; the start-up fills it.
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

// The services of the other subsystems. One left empty is skipped.
struct ServicosCarga {
    // The program's message box with the title "Lumitrovo - Apresentação" and the OK
    // button alone; returns when it is closed.
    std::function<void(const QString& texto)> exibeMensagem;
    // Closes the start-up backdrop when it is shown (lFundoVisivel cleared, frmFundo
    // unloaded).
    std::function<void()> escondeFundo;
    // Ends the player the orderly way (databases closed, downloads deleted): a disk or
    // network failure (3043) while a screen loads.
    std::function<void()> encerraPlayer;

    // The screen record: reads the current row of the `tela` snapshot into the screen
    // (ConfigTela). Without it the record keeps its initial values.
    std::function<void(LTtela& tela, db::Recordset& objRsTela)> ConfigTela;
    // The effect columns of a label's row into its effect settings (LeEfeitos, with the
    // transition effect when comEfeito is 1). Without it the settings stay at 0.
    std::function<void(PropriedadesFx& fx, const db::Recordset& rs, uint8_t comEfeito)> LeEfeitos;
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

struct ContextoCarga {
    ContextoCarga(EstadoModelo& modelo, TabelasProjeto& tabelas, ObjetosTela& objetos, paths::PathMapper& mapa)
        : modelo(modelo), tabelas(tabelas), objetos(objetos), mapa(mapa)
    {
    }

    EstadoModelo& modelo;
    TabelasProjeto& tabelas;
    ObjetosTela& objetos;
    paths::PathMapper& mapa;           // its player folder is the player's folder
    db::Database* objBdProjeto = nullptr;
    bool lExisteIE = false;            // a web browser is installed
    RegistroCarregadores carregadores; // the loaders by kind name
    ServicosCarga servicos;

    // The snapshots of the screen's row of `tela` and of its object list, open while a
    // load reads them.
    std::unique_ptr<db::Recordset> objRsTela;
    std::unique_ptr<db::Recordset> objRsPosicao;

    // The kind words the clearing compares the Tags of the window's controls with.
    QStringList vetTagsObjetos;

    // The window of the current level as screen loading sees it; null while there is none.
    JanelaTela* janelaAtual() const;
};
