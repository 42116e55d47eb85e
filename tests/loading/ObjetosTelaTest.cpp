// The per-screen payload snapshots and the lookups of payloads by kind, index and position.
#include "loading/ObjetosTela.h"

#include "platform/db/DbError.h"
#include "support/ErrorNumber.h"
#include "support/ProjetoFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Fixture for the payload lookups. A test stores payloads first, then calls abre() to fill objetos
// and tabelas for one screen. Calling it again for another screen works on the same two holders,
// which is how the reload tests see what is replaced.
class ObjetosTelaTest : public ::testing::Test {
protected:
    void abre(const QString& tela)
    {
        if (!banco)
            banco = projeto.openProject();
        // The callback counts snapshots whose failed opening is reported. Some fail without
        // calling it, so 0 here does not prove that each snapshot is open.
        AbreObjetosTela(objetos, tabelas, *banco, tela, [this] { ++falhas; });
    }

    QString pasta() const { return QDir(projeto.folder()).absolutePath(); }

    ProjetoFixture projeto;
    paths::PathMapper mapa{projeto.folder()};
    std::unique_ptr<db::Database> banco;
    ObjetosTela objetos;
    TabelasProjeto tabelas;
    int falhas = 0;
};

} // namespace

TEST_F(ObjetosTelaTest, AScreenWithoutPayloadsGivesEveryNotFoundResult)
{
    // Payloads of another screen keep the tables from being empty: the lookups must find nothing
    // because of the screen code, not because there are no rows.
    projeto.addPayload("objimagem", "OUTRA", 1, 1, {{"posicao", 0}, {"arquivo", "x.bmp"}});
    projeto.addPayload("objprograma", "OUTRA", 3, 1, {{"arquivo", "p.exe"}, {"exportar", 1}});
    abre("T01");
    EXPECT_EQ(falhas, 0);

    EXPECT_EQ(ArquivoImagemObjeto(objetos, mapa, 1, 1, 0), vb::Value(""));
    EXPECT_EQ(TextoObjeto(objetos, 90, 0, 1), vb::Value(""));
    EXPECT_EQ(TextoRegistraObjeto(objetos, 64, vb::Value(int32_t(1)), vb::Value(int16_t(0))), vb::Value(""));
    EXPECT_EQ(ArquivoSomObjeto(objetos, mapa, 90, 0), vb::Value(""));
    EXPECT_EQ(ArquivoFilmeObjeto(objetos, 90, 0), vb::Value(""));
    EXPECT_EQ(LinkObjeto(objetos, 3, 1), vb::Value(""));
    // Starts at 5 to show that a program not found also resets the export flag to 0 and does not
    // leave the caller's value.
    uint8_t exportar = 5;
    EXPECT_EQ(ProgramaObjeto(objetos, 3, 1, exportar), vb::Value(""));
    EXPECT_EQ(exportar, 0);
    // Both values are overwritten when there is no statement: the old text becomes empty and the
    // weight becomes 1, not 0.
    vb::Value enunciado("antigo"), peso(2.5);
    EnunciadoObjeto(objetos, 7, vb::Value(int32_t(1)), enunciado, peso);
    EXPECT_EQ(enunciado, vb::Value(""));
    EXPECT_EQ(peso, vb::Value(int16_t(1)));

    // The two record lookups below behave differently from the statement: with no payload they
    // leave the caller's record untouched, so a record used again keeps its former contents.
    ObjRotuloMovel rotulo;
    rotulo.rotulo = "antes";
    rotulo.rotulo_topo = 4;
    RotuloMovelObjeto(objetos, rotulo, 3, 1);
    EXPECT_EQ(rotulo.rotulo, "antes");
    EXPECT_EQ(rotulo.rotulo_topo, 4);
    ObjAtiva ativa;
    ativa.telaativa = "antes";
    AtivaObjeto(objetos, ativa, 3, 1);
    EXPECT_EQ(ativa.telaativa, "antes");
    EXPECT_EQ(ativa.indiceativa, 0);
}

TEST_F(ObjetosTelaTest, EachLookupReadsItsKeyOfTheScreen)
{
    const QString tela = "T'1"; // an apostrophe in the code is only a character
    projeto.addPayload("objtexto", tela, 3, 2, {{"posicao", 1}, {"Texto", "um"}});
    projeto.addPayload("objtexto", tela, 3, 2, {{"posicao", 2}, {"Texto", "dois"}});
    // Same kind, index and position as the first text, so the screen code alone separates them.
    projeto.addPayload("objtexto", "T2", 3, 2, {{"posicao", 1}, {"Texto", "de outra tela"}});
    projeto.addPayload("objfilme", tela, 5, 1, {{"arquivo", "video\\a.avi"}});
    projeto.addPayload("objlink", tela, 3, 2, {{"link", "T09"}});
    projeto.addPayload("objprograma", tela, 3, 2, {{"arquivo", "calc.exe"}, {"exportar", 1}});
    projeto.addPayload("objenunciado", tela, 7, 1, {{"enunciado", "Quanto?"}, {"peso", 2.5}});
    projeto.addPayload("objrotulomovel", tela, 3, 2,
                       {{"rotulo", "dica"}, {"rotulo_posicao", 2}, {"rotulo_altura", 30},
                        {"rotulo_largura", 40}, {"rotulo_topo", 50}, {"rotulo_esquerda", 60}});
    projeto.addPayload("objativa", tela, 3, 2,
                       {{"nota", 7.5}, {"telaativa", "T05"}, {"tipoobjativa", 1}, {"indiceativa", 3},
                        {"tipoobjdesativa", 2}, {"indicedesativa", 4}, {"retornalink", 1}});
    abre(tela);

    EXPECT_EQ(TextoObjeto(objetos, 3, 2, 2), vb::Value("dois"));
    // Asked after position 2, so the lookup must find an earlier row again and cannot depend on
    // moving forward.
    EXPECT_EQ(TextoObjeto(objetos, 3, 2, 1), vb::Value("um"));
    EXPECT_EQ(TextoObjeto(objetos, 3, 1, 1), vb::Value(""));
    EXPECT_EQ(ArquivoFilmeObjeto(objetos, 5, 1), vb::Value("video\\a.avi")); // not completed
    EXPECT_EQ(LinkObjeto(objetos, 3, 2), vb::Value("T09"));
    uint8_t exportar = 0;
    EXPECT_EQ(ProgramaObjeto(objetos, 3, 2, exportar), vb::Value("calc.exe"));
    EXPECT_EQ(exportar, 1);
    vb::Value enunciado, peso;
    // The result goes into the two last arguments. The index "1" as text must match the numeric
    // index 1 of the row.
    EnunciadoObjeto(objetos, 7, vb::Value("1"), enunciado, peso); // a variant index as text
    EXPECT_EQ(enunciado, vb::Value("Quanto?"));
    EXPECT_DOUBLE_EQ(peso.toDouble(), 2.5);

    ObjRotuloMovel rotulo;
    RotuloMovelObjeto(objetos, rotulo, 3, 2);
    EXPECT_EQ(rotulo.rotulo, "dica");
    EXPECT_EQ(rotulo.rotulo_posicao, 2);
    EXPECT_EQ(rotulo.rotulo_altura, 30);
    EXPECT_EQ(rotulo.rotulo_largura, 40);
    EXPECT_EQ(rotulo.rotulo_topo, 50);
    EXPECT_EQ(rotulo.rotulo_esquerda, 60);

    ObjAtiva ativa;
    AtivaObjeto(objetos, ativa, 3, 2);
    EXPECT_FLOAT_EQ(ativa.nota, 7.5f);
    EXPECT_EQ(ativa.telaativa, "T05");
    EXPECT_EQ(ativa.tipoobjativa, 1);
    EXPECT_EQ(ativa.indiceativa, 3);
    EXPECT_EQ(ativa.tipoobjdesativa, 2);
    EXPECT_EQ(ativa.indicedesativa, 4);
    EXPECT_EQ(ativa.retornalink, 1);
}

TEST_F(ObjetosTelaTest, PictureAndSoundNamesAreCompletedToThePlayersFolder)
{
    // Created in capitals while the payload stores small letters, so the lookup has to find the
    // real spelling on the disk. The other files named in the table are not created, and their
    // names are completed all the same.
    QFile arquivo(QDir(projeto.folder()).filePath("FUNDO.BMP"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    // The colon decides: a name with one is returned unchanged, even with its blanks, while one
    // without is trimmed, gets forward slashes and is put under the player's folder. Thus "
    // figuras\gato.bmp  " becomes the folder plus "/figuras/gato.bmp", and an empty name becomes
    // the folder with a closing slash.
    const struct {
        const char* armazenado;
        QString esperado;
    } casos[] = {
        {"fundo.bmp", pasta() + "/FUNDO.BMP"},           // letter case found on the disk
        {"  figuras\\gato.bmp  ", pasta() + "/figuras/gato.bmp"}, // relative, with blanks
        {"D:\\x.bmp ", "D:\\x.bmp "},                     // drive letter: unchanged, blank kept
        {"C:\\Aulas\\fundo.bmp", "C:\\Aulas\\fundo.bmp"},
        {"HTTP://servidor/a.bmp", "HTTP://servidor/a.bmp"},
        {"\\\\servidor\\a.bmp", pasta() + "/servidor/a.bmp"}, // no ":": in the folder
        {"", pasta() + "/"},
    };
    int indice = 0;
    for (const auto& c : casos) {
        ++indice;
        projeto.addPayload("objimagem", "T01", 1, indice, {{"posicao", 0}, {"arquivo", c.armazenado}});
        projeto.addPayload("objsom", "T01", 1, indice, {{"arquivo", c.armazenado}});
    }
    // A row whose file is Null is a third outcome beside a name and no row: the Null is handed on,
    // neither turned into empty text nor completed with the folder.
    projeto.addPayload("objimagem", "T01", 1, 99, {{"posicao", 0}, {"arquivo", vb::Value::null()}});
    abre("T01");
    // Counts again from the start, so that each case meets the index it was stored under.
    indice = 0;
    for (const auto& c : casos) {
        ++indice;
        EXPECT_EQ(ArquivoImagemObjeto(objetos, mapa, 1, indice, 0), vb::Value(c.esperado)) << c.armazenado;
        EXPECT_EQ(ArquivoSomObjeto(objetos, mapa, 1, indice), vb::Value(c.esperado)) << c.armazenado;
    }
    EXPECT_TRUE(ArquivoImagemObjeto(objetos, mapa, 1, 99, 0).isNull());
}

TEST_F(ObjetosTelaTest, APlayerInTheRootFolderGetsNoDoubledSeparator)
{
    // The folder already ends in a separator here. Joining it blindly with the name would give
    // "//fundo.bmp".
    const paths::PathMapper raiz(QStringLiteral("/"));
    EXPECT_EQ(CompletaCaminho(raiz, "fundo.bmp"), "/fundo.bmp");
    EXPECT_EQ(CompletaCaminho(raiz, " fundo.bmp"), "/fundo.bmp");
    EXPECT_EQ(CompletaCaminho(raiz, ""), "/");
}

TEST_F(ObjetosTelaTest, EvaluationMessagesGoToTheRecordedTextSnapshot)
{
    // Kind 60 lies in both text snapshots; 61 to 66 and 69 in the recorded one; 67 only
    // in the ordinary one; 69 (media-player films) also in the ordinary one.
    for (int tipo : {60, 64, 66, 67, 69})
        projeto.addPayload("objtexto", "T01", tipo, 1, {{"posicao", 0}, {"Texto", QString("msg %1").arg(tipo)}});
    abre("T01");
    // The index and the position go in as variants of different integer types, and further down as
    // texts; they must match the same rows.
    const vb::Value um(int32_t(1)), zero(int16_t(0));
    EXPECT_EQ(TextoRegistraObjeto(objetos, 60, um, zero), vb::Value("msg 60"));
    EXPECT_EQ(TextoRegistraObjeto(objetos, 64, um, zero), vb::Value("msg 64"));
    EXPECT_EQ(TextoRegistraObjeto(objetos, 66, um, zero), vb::Value("msg 66"));
    EXPECT_EQ(TextoRegistraObjeto(objetos, 69, um, zero), vb::Value("msg 69"));
    // The row exists, but the recorded snapshot does not take kind 67. The opposite case is kind
    // 64, which the ordinary lookup below does not find.
    EXPECT_EQ(TextoRegistraObjeto(objetos, 67, um, zero), vb::Value(""));
    EXPECT_EQ(TextoRegistraObjeto(objetos, 64, vb::Value("1"), vb::Value("0")), vb::Value("msg 64"));

    EXPECT_EQ(TextoObjeto(objetos, 60, 1, 0), vb::Value("msg 60"));
    EXPECT_EQ(TextoObjeto(objetos, 64, 1, 0), vb::Value(""));
    EXPECT_EQ(TextoObjeto(objetos, 67, 1, 0), vb::Value("msg 67"));
    EXPECT_EQ(TextoObjeto(objetos, 69, 1, 0), vb::Value("msg 69"));
}

TEST_F(ObjetosTelaTest, ClosingEndsTheLoadingLookupsAndTheNextLoadReplacesTheShownOnes)
{
    projeto.addPayload("objsom", "T01", 3, 1, {{"arquivo", "C:\\a.wav"}});
    projeto.addPayload("objenunciado", "T01", 7, 1, {{"enunciado", "primeira"}, {"peso", 1}});
    projeto.addPayload("objenunciado", "T02", 7, 1, {{"enunciado", "segunda"}, {"peso", 1}});
    projeto.addPayload("objtexto", "T01", 64, 1, {{"posicao", 0}, {"Texto", "registro"}});
    // One robot step for T02 and none for T01, so the count of 1 after the second load must come
    // from the new screen.
    projeto.addPayload("robo_sequencia", "T02", 3, 1, {{"classe", 1}, {"indice_sequencia", 1}});
    abre("T01");
    // A value left from the first screen; loading the next one must set it back to 0.
    tabelas.nPassosRoboUsu = 3;
    EXPECT_EQ(ArquivoSomObjeto(objetos, mapa, 3, 1), vb::Value("C:\\a.wav"));

    FechaObjetosTela(objetos);
    // A snapshot that was closed gives ErrObjectInvalid. One that was never opened gives
    // ErrObjectNotSet, as the next test shows, so the two states can be told apart.
    EXPECT_EQ(errorNumber([&] { ArquivoSomObjeto(objetos, mapa, 3, 1); }), db::ErrObjectInvalid);
    EXPECT_EQ(errorNumber([&] { TextoObjeto(objetos, 90, 0, 1); }), db::ErrObjectInvalid);
    vb::Value enunciado, peso;
    EnunciadoObjeto(objetos, 7, vb::Value(int32_t(1)), enunciado, peso); // still open while shown
    EXPECT_EQ(enunciado, vb::Value("primeira"));
    // The recorded texts also outlive FechaObjetosTela. They have their own closing function, used
    // at the end of this test.
    EXPECT_EQ(TextoRegistraObjeto(objetos, 64, vb::Value(1), vb::Value(0)), vb::Value("registro"));

    abre("T02");
    EnunciadoObjeto(objetos, 7, vb::Value(int32_t(1)), enunciado, peso);
    EXPECT_EQ(enunciado, vb::Value("segunda"));
    EXPECT_EQ(tabelas.nPassosRoboUsu, 0);
    ASSERT_TRUE(tabelas.objRsRoboSequencia);
    EXPECT_EQ(tabelas.objRsRoboSequencia->recordCount(), 1);
    ASSERT_TRUE(tabelas.objRsRoboSensor);
    // A table without rows for the screen still gives an open snapshot with a count of 0, not a
    // null pointer.
    EXPECT_EQ(tabelas.objRsRoboSensor->recordCount(), 0);

    FechaTextosRegistro(objetos);
    EXPECT_EQ(errorNumber([&] { TextoRegistraObjeto(objetos, 64, vb::Value(1), vb::Value(0)); }),
              db::ErrObjectInvalid);
}

TEST_F(ObjetosTelaTest, ASnapshotThatCannotOpenReportsAndKeepsWhatItHeld)
{
    // Lookups before any load: nothing is open.
    EXPECT_EQ(errorNumber([&] { LinkObjeto(objetos, 3, 1); }), db::ErrObjectNotSet);

    // The tables are dropped before abre() opens the project, so the queries on them fail during
    // loading.
    projeto.dropTable("objlink");
    projeto.dropTable("objenunciado");
    abre("T01");
    EXPECT_EQ(falhas, 1); // objlink, among snapshots 1 to 8; objenunciado fails silently
    EXPECT_FALSE(objetos.objRsObjLink);
    EXPECT_FALSE(objetos.objRsObjEnunciado);
    // The failure of one snapshot does not stop the loading: the sounds are open although the
    // links are not.
    EXPECT_TRUE(objetos.objRsObjSom);
    EXPECT_EQ(errorNumber([&] { LinkObjeto(objetos, 3, 1); }), db::ErrObjectNotSet);
}

// A screen whose tables have no row for it gets, from the second load on, snapshots made
// without running their queries (the project is locked: its schema stays as it is): they
// answer as the queried ones of the first load.
TEST_F(ObjetosTelaTest, SnapshotsWithoutRowsAnswerAsQueriedOnesOnEveryLoad)
{
    // The film belongs to T01 alone, so the film snapshot changes between filled and empty as the
    // screens alternate below.
    projeto.addPayload("objfilme", "T01", 90, 0, {{"arquivo", "f.avi"}});
    projeto.addPayload("objtexto", "T01", 3, 1, {{"posicao", 0}, {"Texto", "um"}});
    projeto.addPayload("objtexto", "T02", 3, 1, {{"posicao", 0}, {"Texto", "dois"}});
    // What the film snapshot says to a reader: not found, at both ends, and the same
    // failures for a field that is there and one that is not.
    const auto filmeVazio = [this] {
        // Looked up again at each call, because loading another screen may replace the recordset
        // behind this pointer.
        db::Recordset& rs = *objetos.objRsObjFilme;
        return std::vector<int>{ArquivoFilmeObjeto(objetos, 90, 0) == vb::Value(""), rs.recordCount(), rs.eof(),
                                errorNumber([&] { rs.field("arquivo"); }), errorNumber([&] { rs.field("nada"); }),
                                errorNumber([&] { rs.moveNext(); })};
    };
    // In the order of the list above: not found, no records, at the end, then the three errors. A
    // field that exists fails for want of a current record, while an unknown name is reported as
    // such even without a record.
    const std::vector<int> vazio{1, 0, 1, db::ErrNoCurrentRecord, db::ErrItemNotFound, db::ErrNoCurrentRecord};
    // The first T02 is the queried load. T01 then fills the film snapshot, the next T02 must show
    // nothing left over from it, and the last one repeats an empty load directly after another.
    for (const char* tela : {"T02", "T01", "T02", "T02"}) {
        abre(tela);
        EXPECT_EQ(TextoObjeto(objetos, 3, 1, 0), vb::Value(tela == QLatin1String("T01") ? "um" : "dois")) << tela;
        if (tela == QLatin1String("T01"))
            EXPECT_EQ(ArquivoFilmeObjeto(objetos, 90, 0), vb::Value("f.avi"));
        else
            EXPECT_EQ(filmeVazio(), vazio) << tela;
    }
    EXPECT_EQ(falhas, 0);

    // The statement snapshot, kept from the last load, and the robot sensors.
    ASSERT_TRUE(objetos.objRsObjEnunciado && tabelas.objRsRoboSensor);
    EXPECT_EQ(objetos.objRsObjEnunciado->recordCount(), 0);
    EXPECT_EQ(tabelas.objRsRoboSensor->recordCount(), 0);
    // The snapshot knows its fields without having rows: the name is accepted and the error is
    // about the missing record.
    EXPECT_EQ(errorNumber([&] { tabelas.objRsRoboSensor->field("classe"); }), db::ErrNoCurrentRecord);
    FechaObjetosTela(objetos);
    // An empty snapshot must also close like a queried one: afterwards the lookup fails instead of
    // answering not found.
    EXPECT_EQ(errorNumber([&] { ArquivoFilmeObjeto(objetos, 90, 0); }), db::ErrObjectInvalid);
}

TEST_F(ObjetosTelaTest, ANullInAMemberThatNeedsAValueFailsAfterTheEarlierMembers)
{
    // The Null stands in the middle on purpose, with valid members before and after it, so the
    // test can see how far the reading got.
    projeto.addPayload("objrotulomovel", "T01", 3, 1,
                       {{"rotulo", "dica"}, {"rotulo_posicao", 1}, {"rotulo_altura", vb::Value::null()},
                        {"rotulo_largura", 40}});
    projeto.addPayload("objprograma", "T01", 3, 1, {{"arquivo", "p.exe"}, {"exportar", vb::Value::null()}});
    abre("T01");
    ObjRotuloMovel rotulo;
    EXPECT_EQ(errorNumber([&] { RotuloMovelObjeto(objetos, rotulo, 3, 1); }), 94);
    EXPECT_EQ(rotulo.rotulo, "dica");
    EXPECT_EQ(rotulo.rotulo_posicao, 1);
    // The row stores 40, but the error at the height comes first, so the width is not reached. A
    // caller that catches the error holds a half-filled record.
    EXPECT_EQ(rotulo.rotulo_largura, 0);
    uint8_t exportar = 9;
    // A Null export flag in an existing row is an error. This differs from a missing row, which
    // gives 0.
    EXPECT_EQ(errorNumber([&] { ProgramaObjeto(objetos, 3, 1, exportar); }), 94);
}

TEST_F(ObjetosTelaTest, TheStartUpsGuessAtAScreensBackgroundIsWhatTheSnapshotLookupGives)
{
    // This row and the kind 1 row below differ from the wanted one in a single key part, the
    // position or the kind. Taking either would give another file name.
    projeto.addPayload("objimagem", "T01", 90, 0, {{"posicao", 1}, {"arquivo", "outra.png"}});
    projeto.addPayload("objimagem", "T01", 90, 0, {{"posicao", 0}, {"arquivo", " figuras\\fundo.png "}});
    projeto.addPayload("objimagem", "T01", 1, 0, {{"posicao", 0}, {"arquivo", "rotulo.png"}});
    projeto.addPayload("objimagem", "T02", 90, 0, {{"posicao", 0}, {"arquivo", vb::Value::null()}});
    projeto.addPayload("objimagem", "T03", 90, 0, {{"posicao", 0}, {"arquivo", "HTTP://servidor/f.png"}});
    banco = projeto.openProject();
    for (const char* tela : {"T01", "T02", "T03", "T04"}) {
        abre(tela);
        // The direct query and the snapshot lookup must agree in four situations: a name to
        // complete, a Null, a web address and a screen with no picture.
        EXPECT_EQ(ArquivoFundoTela(*banco, mapa, tela), ArquivoImagemObjeto(objetos, mapa, 90, 0, 0)) << tela;
    }
    // Fixed results beside the comparison, since two functions that were wrong in the same way
    // would still agree. The stored name loses its blanks and its backslash becomes a slash.
    EXPECT_EQ(ArquivoFundoTela(*banco, mapa, "T01"), vb::Value(pasta() + "/figuras/fundo.png"));
    EXPECT_EQ(ArquivoFundoTela(*banco, mapa, "T04"), vb::Value(""));
}
