#pragma once
// The payloads of a screen's objects (file names of pictures, sounds and films, texts,
// links, programs, moving labels, activation rules, exercise statements) are rows of the
// payload tables, keyed by screen code, object kind code (tipoobj), the object's index
// and, in objimagem and objtexto, a position. At the start of every screen load one
// read-only snapshot of each payload table is opened, restricted to that screen's rows;
// each payload is then a find-first inside it. The screen code is always a bound value.
//
// Kind codes besides the object kinds 1 to 31: 9, 11, 16, 24, 27 the second member of a
// pair (soltar, soltar_imagem, liga2, soltar_n, the drop picture of arrastar_n); 60 to 66
// and 69 evaluation messages; 67, 68 deactivation messages; 70 memory-game pictures; 80,
// 81 counter name and message; 90 the screen's own texts, sounds, picture, film and
// program; 91 the title-bar text; 99 the picture of a moving label.
//
// One set of snapshots serves the whole player, every nesting level included: loading
// any screen (or drawing a preview) replaces them. Snapshots 1 to 8 (objRsObjFilme ...
// objRsObjAtiva) live from the start of a load until FechaObjetosTela at its end; the
// statement and registration-text snapshots stay open while the screen is shown and are
// closed by the next AbreObjetosTela; the two robot snapshots live in TabelasProjeto and
// are replaced by the next load.
#include "loading/TabelasProjeto.h"
#include "model/ObjetosAuxiliares.h"
#include "platform/controls/LimitesTexto.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/paths/PathMapper.h"
#include "platform/vb/Value.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

struct ObjetosTela {
    std::unique_ptr<db::Recordset> objRsObjFilme;        // objfilme
    std::unique_ptr<db::Recordset> objRsObjImagem;       // objimagem, by tipoobj, indice, posicao
    std::unique_ptr<db::Recordset> objRsObjLink;         // objlink
    std::unique_ptr<db::Recordset> objRsObjPrograma;     // objprograma
    std::unique_ptr<db::Recordset> objRsObjRotuloMovel;  // objrotulomovel
    std::unique_ptr<db::Recordset> objRsObjSom;          // objsom
    std::unique_ptr<db::Recordset> objRsObjTexto;        // objtexto but the kinds 61 to 66
    std::unique_ptr<db::Recordset> objRsObjAtiva;        // objativa
    std::unique_ptr<db::Recordset> objRsObjEnunciado;    // objenunciado, while the screen is shown
    std::unique_ptr<db::Recordset> objRsObjTextoRegistra; // objtexto kinds 60 to 66 and 69, while shown

    // How much of the screen's texts its loaders have read (see controls::LeituraNaTela):
    // objtexto's snapshot holds each text up to the floor of a screen's box, and a longer
    // one is read again, within what the screen can still show, when a loader takes it.
    controls::LeituraNaTela leitura;
    db::Database* bdTextos = nullptr;
    QString telaTextos;
};

// Opens the snapshots of screen `tela`, in order: snapshots 1 to 8; the statement and
// registration-text snapshots, each after closing the previous screen's; the two robot
// snapshots into `tabelas` (objRsRoboSequencia, objRsRoboSensor); then nPassosRoboUsu = 0.
// A snapshot of 1 to 8 that cannot be opened calls `falhaAbertura` (which closes the
// start-up backdrop when it is shown) and leaves its member as it was; the others fail
// silently, likewise keeping what they held.
void AbreObjetosTela(ObjetosTela& objetos, TabelasProjeto& tabelas, db::Database& objBdProjeto,
                     const QString& tela, const std::function<void()>& falhaAbertura = {});

// Closes snapshots 1 to 8 (each close that fails is skipped); the members keep their
// closed recordsets. Called after the last loader of a screen and when the main window
// unloads.
void FechaObjetosTela(ObjetosTela& objetos);

// Closes the registration-text snapshot (the main window's unload).
void FechaTextosRegistro(ObjetosTela& objetos);

// A picture or sound file name completed to a path: a name holding no ":" is trimmed of
// blanks and taken in the player's folder (through `mapa`, which also finds its letter
// case on the disk; an empty name gives the folder itself, with a final "/"); any other
// name (a drive letter, an "HTTP:"/"FTP:" address) is given back unchanged, blanks
// included, for the caller to fetch or map when it uses it. A name in the player's folder
// goes through PathMapper::mediaFile: one with a ".." component, or leading out of the
// folder through a link, gives "" (no file).
QString CompletaCaminho(const paths::PathMapper& mapa, const QString& arquivo);

// A payload file name taken in the player's folder unless it already is a full name (a
// drive letter, a web address, a path of this machine as the payload lookups give them).
QString NaPastaDoPlayer(const paths::PathMapper& mapa, const QString& nome);

// A program or sound name: taken in the player's folder only when longer than 3
// characters; a shorter one stays as it is.
QString NaPastaSeLongo(const paths::PathMapper& mapa, const QString& nome);

// The lookups. Each takes the first row of its snapshot, in the snapshot's order, whose
// keys equal the arguments, and gives the not-found result when there is none. They
// handle no failure: a snapshot never opened (91) or closed (3420), or a Null where a
// member needs a number or a text (94), goes to the caller; members set before the
// failing one keep their new values.

// objimagem's `arquivo` completed to a path (CompletaCaminho); Null stays Null; "" when
// not found.
vb::Value ArquivoImagemObjeto(ObjetosTela& objetos, const paths::PathMapper& mapa, uint8_t tipoobj,
                              int32_t indice, uint8_t posicao);
// The screen's own picture (kind 90, index 0, position 0) of screen `tela`, as
// ArquivoImagemObjeto gives it, from a picture snapshot of its own (the screen's set is
// left alone): a guess of the start-up, before the screen loads, at the background it
// will read. A snapshot that cannot be opened raises its error.
vb::Value ArquivoFundoTela(db::Database& objBdProjeto, const paths::PathMapper& mapa, const QString& tela);
// objimagem's `arquivo` as stored (Null stays Null); "" when not found.
vb::Value ArquivoImagemGuardado(ObjetosTela& objetos, uint8_t tipoobj, int32_t indice, uint8_t posicao);
// objtexto's `Texto` as stored, read no further than the screen can still show (its
// loaders' reading, objetos.leitura); "" when not found.
vb::Value TextoObjeto(ObjetosTela& objetos, uint8_t tipoobj, int32_t indice, uint8_t posicao);
// The same for a text a box of the screen shows as plain text, which is charged to the
// screen's reading; `lidoEmParte`, when given, tells whether only its start was read.
QString TextoObjetoNaTela(ObjetosTela& objetos, uint8_t tipoobj, int32_t indice, uint8_t posicao,
                          bool* lidoEmParte = nullptr);
// The recorded-text snapshot's `Texto` (evaluation messages: kinds 60 to 66, and 69 of the
// media-player films); "" when not found.
vb::Value TextoRegistraObjeto(ObjetosTela& objetos, uint8_t tipoobj, const vb::Value& indice,
                              const vb::Value& posicao);
// The recorded text of an object chosen by its registration mode `registra` (1 gives
// position 0, 2 position 1, 0 position 2); "" for any other mode or when not found.
QString TextoRegistroModo(ObjetosTela& objetos, uint8_t tipoobj, int32_t indice, int16_t registra);
// objsom's `arquivo` completed to a path; "" when not found.
vb::Value ArquivoSomObjeto(ObjetosTela& objetos, const paths::PathMapper& mapa, uint8_t tipoobj, int32_t indice);
// objfilme's `arquivo` as stored; "" when not found.
vb::Value ArquivoFilmeObjeto(ObjetosTela& objetos, uint8_t tipoobj, int32_t indice);
// objlink's `link`; "" when not found.
vb::Value LinkObjeto(ObjetosTela& objetos, uint8_t tipoobj, int32_t indice);
// objprograma's `arquivo` as stored, with `exportar` set from the row as a byte; "" and
// exportar 0 when not found.
vb::Value ProgramaObjeto(ObjetosTela& objetos, uint8_t tipoobj, int32_t indice, uint8_t& exportar);
// objenunciado's `enunciado` and `peso` as stored; "" and the Integer 1 when not found.
void EnunciadoObjeto(ObjetosTela& objetos, uint8_t tipoobj, const vb::Value& indice, vb::Value& enunciado,
                     vb::Value& peso);
// Sets rotulo, rotulo_posicao, rotulo_altura, rotulo_largura, rotulo_topo and
// rotulo_esquerda from objrotulomovel, in this order; `destino` unchanged when not found.
void RotuloMovelObjeto(ObjetosTela& objetos, ObjRotuloMovel& destino, uint8_t tipoobj, int32_t indice);
// Sets nota, telaativa, tipoobjativa, indiceativa, tipoobjdesativa, indicedesativa and
// retornalink from objativa, in this order; `destino` unchanged when not found.
void AtivaObjeto(ObjetosTela& objetos, ObjAtiva& destino, uint8_t tipoobj, int32_t indice);
