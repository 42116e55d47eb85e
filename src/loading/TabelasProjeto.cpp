/*
 * Opens the object tables of the project database from one list of table name, index name and
 * target member, closes them again, and finds the rows of one screen in them. Reading relies on
 * the index keeping rows of equal screen code together: PosicionaTela seeks to the first
 * candidate, then ProximaLinhaTela steps on until the code differs. The current row of the shared
 * recordset is the only state of such a walk, so a second walk on the same table moves the first
 * one's position.
 */
#include "TabelasProjeto.h"

#include "platform/db/DbError.h"

const std::array<TabelaProjeto, 26>& tabelasDoProjeto()
{
    // The entries hold pointers to members, not recordsets, so this one list serves whichever
    // TabelasProjeto is passed in.
    static const std::array<TabelaProjeto, 26> tabelas = {{
        {"gifanimado", "gifanimado_pk", &TabelasProjeto::objRsGifAnimado},
        {"textos", "textos_pk", &TabelasProjeto::objRsTextos},
        {"preenchimentos", "preenchimentos_pk", &TabelasProjeto::objRsPreenchimentos},
        {"imagens", "imagens_pk", &TabelasProjeto::objRsImagens},
        {"imagens_efeitos", "imagens_efeitos_pk", &TabelasProjeto::objRsImagensEfeitos},
        {"filmes", "filmes_pk", &TabelasProjeto::objRsFilmes},
        {"filmes_tela", "filmes_tela_pk", &TabelasProjeto::objRsFilmesTela},
        {"linhas", "linhas_pk", &TabelasProjeto::objRsLinhas},
        {"retangulos", "retangulos_pk", &TabelasProjeto::objRsRetangulos},
        {"testes", "testes_pk", &TabelasProjeto::objRsTestes},
        {"arrastar", "arrastar_pk", &TabelasProjeto::objRsArrastar},
        {"soltar", "soltar_pk", &TabelasProjeto::objRsSoltar},
        {"mensagens", "mensagens_pk", &TabelasProjeto::objRsMensagens},
        {"giras", "giras_pk", &TabelasProjeto::objRsGiras},
        {"giras_efeitos", "giras_efeitos_pk", &TabelasProjeto::objRsGirasEfeitos},
        {"arrastar_imagens", "arrastar_imagens_pk", &TabelasProjeto::objRsArrastarImagens},
        {"soltar_imagens", "soltar_imagens_pk", &TabelasProjeto::objRsSoltarImagens},
        {"iexplorer", "iexplorer_pk", &TabelasProjeto::objRsIExplorer},
        {"animacoes", "animacoes_pk", &TabelasProjeto::objRsAnimacoes},
        {"liga1", "liga1_pk", &TabelasProjeto::objRsLiga1},
        {"liga2", "liga2_pk", &TabelasProjeto::objRsLiga2},
        {"dissertativa", "dissertativa_pk", &TabelasProjeto::objRsDissertativa},
        {"buscas", "buscas_pk", &TabelasProjeto::objRsBuscas},
        {"flash", "flash_pk", &TabelasProjeto::objRsFlash},
        {"arrastar_n", "arrastar_n_pk", &TabelasProjeto::objRsArrastarN},
        {"soltar_n", "soltar_n_pk", &TabelasProjeto::objRsSoltarN},
    }};
    return tabelas;
}

void AbreTabelaProjeto(TabelasProjeto& tabelas, db::Database& objBdProjeto, const TabelaProjeto& tabela)
{
    // The entry picks the member: for "liga1", `destino` is tabelas.objRsLiga1.
    std::unique_ptr<db::TableRecordset>& destino = tabelas.*tabela.recordset;
    try {
        destino = objBdProjeto.openTable(QString::fromLatin1(tabela.tabela));
    } catch (const vb::VbError&) {
        // Going on to setIndex would dereference a null member, or touch a recordset left from an
        // earlier opening.
        return;   // the table is missing: the member keeps what it held
    }
    try {
        destino->setIndex(QString::fromLatin1(tabela.indice));
    } catch (const vb::VbError&) {
        // The index is missing: the recordset stays open without a current index.
    }
}

void AbreTabelasProjeto(TabelasProjeto& tabelas, db::Database& objBdProjeto)
{
    for (const TabelaProjeto& tabela : tabelasDoProjeto())
        AbreTabelaProjeto(tabelas, objBdProjeto, tabela);
}

void FechaTabelasProjeto(TabelasProjeto& t)
{
    // Generic because the members are of two types, table recordsets and plain ones. The calls
    // below are written out by hand, so a table added to tabelasDoProjeto needs its own line here
    // too.
    const auto fecha = [](auto& rs) { FechaRecordset(rs); };
    fecha(t.objRsTextos);
    fecha(t.objRsRotulos);
    fecha(t.objRsImagens);
    fecha(t.objRsImagensEfeitos);
    fecha(t.objRsPreenchimentos);
    fecha(t.objRsFilmes);
    fecha(t.objRsFilmesTela);
    fecha(t.objRsMensagens);
    fecha(t.objRsArrastar);
    fecha(t.objRsSoltar);
    fecha(t.objRsRetangulos);
    fecha(t.objRsLinhas);
    fecha(t.objRsTestes);
    fecha(t.objRsGiras);
    fecha(t.objRsGirasEfeitos);
    fecha(t.objRsArrastarImagens);
    fecha(t.objRsSoltarImagens);
    fecha(t.objRsAnimacoes);
    fecha(t.objRsLiga1);
    fecha(t.objRsLiga2);
    fecha(t.objRsGifAnimado);
    fecha(t.objRsIExplorer);
    fecha(t.objRsDissertativa);
    fecha(t.objRsBuscas);
    fecha(t.objRsFlash);
    fecha(t.objRsArrastarN);
    fecha(t.objRsSoltarN);
    fecha(t.objRsRoboSequencia);
    fecha(t.objRsRoboSensor);
    t.nPassosRoboUsu = 0;
}

namespace {

// Whether the current row belongs to the screen: its code equals the screen code
// character by character, letter case included.
bool daTela(const db::TableRecordset& rs, const QString& tela)
{
    const vb::Value codigo = rs.field(QStringLiteral("tela"));
    // A Null or Empty code belongs to no screen, even when `tela` is an empty text.
    if (codigo.isNull() || codigo.isEmpty())
        return false;
    return (codigo.isString() ? codigo.stringRef() : codigo.toString()) == tela;
}

} // namespace

bool LinhaDaTela(const db::TableRecordset& rs, const QString& tela) { return daTela(rs, tela); }

bool PosicionaTela(db::TableRecordset* rs, const QString& tela)
{
    if (!rs)
        db::raise(db::ErrObjectNotSet);
    // A match only means a code equal or higher in index order. With rows T1, T1, T3, seeking T1
    // stops on the first T1, while seeking T2 matches T3 and daTela then turns it down.
    rs->seek(QStringLiteral(">="), {vb::Value(tela)});
    if (rs->noMatch())
        return false;
    return daTela(*rs, tela);
}

bool ProximaLinhaTela(db::TableRecordset& rs, const QString& tela)
{
    rs.moveNext();
    // Past the last row there is no field to read, so this test comes before daTela. With rows T1,
    // T1, T3, the second step from the first T1 gives false and leaves the recordset on T3.
    if (rs.eof())
        return false;
    return daTela(rs, tela);
}
