#pragma once
// The object tables of the project database, opened once at start-up as table-type
// recordsets on their "<table>_pk" index and kept open for the whole run, shared by every
// screen load and every nesting level; and the pattern by which a loader reads the rows
// of one screen from them: one indexed seek on the screen code and a forward walk.
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableRecordset.h"
#include "platform/vb/VbError.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

struct TabelasProjeto {
    std::unique_ptr<db::TableRecordset> objRsGifAnimado;
    std::unique_ptr<db::TableRecordset> objRsTextos;
    std::unique_ptr<db::TableRecordset> objRsPreenchimentos;
    std::unique_ptr<db::TableRecordset> objRsImagens;
    std::unique_ptr<db::TableRecordset> objRsImagensEfeitos;
    std::unique_ptr<db::TableRecordset> objRsFilmes;
    std::unique_ptr<db::TableRecordset> objRsFilmesTela;
    std::unique_ptr<db::TableRecordset> objRsLinhas;
    std::unique_ptr<db::TableRecordset> objRsRetangulos;
    std::unique_ptr<db::TableRecordset> objRsTestes;
    std::unique_ptr<db::TableRecordset> objRsArrastar;
    std::unique_ptr<db::TableRecordset> objRsSoltar;
    std::unique_ptr<db::TableRecordset> objRsMensagens;
    std::unique_ptr<db::TableRecordset> objRsGiras;
    std::unique_ptr<db::TableRecordset> objRsGirasEfeitos;
    std::unique_ptr<db::TableRecordset> objRsArrastarImagens;
    std::unique_ptr<db::TableRecordset> objRsSoltarImagens;
    std::unique_ptr<db::TableRecordset> objRsIExplorer;
    std::unique_ptr<db::TableRecordset> objRsAnimacoes;
    std::unique_ptr<db::TableRecordset> objRsLiga1;
    std::unique_ptr<db::TableRecordset> objRsLiga2;
    std::unique_ptr<db::TableRecordset> objRsDissertativa;
    std::unique_ptr<db::TableRecordset> objRsBuscas;
    std::unique_ptr<db::TableRecordset> objRsFlash;
    std::unique_ptr<db::TableRecordset> objRsArrastarN;
    std::unique_ptr<db::TableRecordset> objRsSoltarN;

    // Opened elsewhere for each screen (the label query, and the robot snapshots of the
    // shown screen), released by FechaTabelasProjeto together with the tables.
    std::unique_ptr<db::Recordset> objRsRotulos;
    std::unique_ptr<db::Recordset> objRsRoboSequencia;
    std::unique_ptr<db::Recordset> objRsRoboSensor;
    // The number of recorded robot steps to replay; closing clears it.
    int16_t nPassosRoboUsu = 0;
};

// One object table: its name, its index and the member that holds its recordset.
struct TabelaProjeto {
    const char* tabela;
    const char* indice;
    std::unique_ptr<db::TableRecordset> TabelasProjeto::*recordset;
};

// The 26 object tables in the order in which they are opened.
const std::array<TabelaProjeto, 26>& tabelasDoProjeto();

// Opens one table read-only into its member and makes its index current. A table the
// database lacks leaves the member as it was; an index the table lacks leaves the
// recordset open without a current index. Nothing is reported: the failure shows when
// a loader seeks.
void AbreTabelaProjeto(TabelasProjeto& tabelas, db::Database& objBdProjeto, const TabelaProjeto& tabela);

// Opens the 26 tables, in order, once at start-up.
void AbreTabelasProjeto(TabelasProjeto& tabelas, db::Database& objBdProjeto);

// Closes a recordset when the member holds one; a close that fails (already closed, or
// its database gone) is skipped. The member keeps the closed recordset.
template <typename Recordset>
void FechaRecordset(std::unique_ptr<Recordset>& rs)
{
    if (!rs)
        return;
    try {
        rs->close();
    } catch (const vb::VbError&) {
        // Nothing left to release.
    }
}

// Closes the 26 tables and the three per-screen recordsets (each close that fails, for
// one never opened or already closed, is skipped), then clears nPassosRoboUsu. The
// members keep their closed recordsets.
void FechaTabelasProjeto(TabelasProjeto& tabelas);

// The reading pattern of the loaders. PosicionaTela seeks ">=" on the screen code and
// tells whether the row reached belongs to the screen; ProximaLinhaTela moves to the
// next row and tells the same. The seek follows the index's own ordering of text (letter
// case does not count there); whether a row belongs to the screen is decided by the exact
// text of its `tela`, letter case included, so a code that differs from the stored one
// only in letter case reads no rows. A recordset that was never opened raises 91.
bool PosicionaTela(db::TableRecordset* rs, const QString& tela);
// Whether the row the recordset is on belongs to the screen (its exact `tela`).
bool LinhaDaTela(const db::TableRecordset& rs, const QString& tela);
bool ProximaLinhaTela(db::TableRecordset& rs, const QString& tela);

// The walk of the loaders that pass over their failures: runs `linha` on the row the
// recordset is on and on each next row of the screen; a move that fails ends the walk.
template <typename Linha>
void PercorreDaqui(db::TableRecordset& rs, const QString& tela, Linha&& linha)
{
    bool segue = true;
    while (segue) {
        linha(rs);
        segue = false;
        vb::resumeNext([&] { segue = ProximaLinhaTela(rs, tela); }, "screen rows");
    }
}

// Runs `linha` on each row of the screen, in index order, with the recordset on the row.
template <typename Linha>
void PercorreTela(db::TableRecordset* rs, const QString& tela, Linha&& linha)
{
    if (!PosicionaTela(rs, tela))
        return;
    do {
        linha(*rs);
    } while (ProximaLinhaTela(*rs, tela));
}
