// Recording a grade in the learner's grades file: first recording, replacing an earlier
// grade or keeping it, pairs, answer rows, and a failure midway that must leave the file
// as it was.
#include "records/BancoNotas.h"
#include "LinhasBanco.h"
#include "records/GravaNota.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Dates.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kSenha = QStringLiteral("chave-de-teste");

// Each test works on a fresh grades file in its own temporary folder. The tests set up projeto,
// registro and c, call gravaNota, then read the rows back over separate connections, so they check
// what reached the file and not what the recorder holds in memory.
class GravaNotaTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Members are initialised in declaration order, so dir must stay above arquivo, whose path is
    // built from it.
    QString arquivo = dir.filePath("notas.mdb");
    LTprojeto projeto;
    ColExeTela registro;
    int perguntas = 0;
    bool resposta = true;
    // Built while projeto is still blank: SetUp and the tests fill projeto afterwards, and the
    // recorded rows show those later values. projeto must therefore stay declared before c.
    ContextoGravaNota c{projeto};

    void SetUp() override
    {
        projeto.codigo = "P01";
        projeto.nome = "Frações";
        projeto.materia = "Matemática";
        projeto.assunto = "";
        projeto.alvo = "5º ano";
        c.sModoTrabalho = "individual";
        c.colExeTela = &registro;
        // A fixed day, so the stored date can be compared with a known value.
        c.hoje = [] { return QDate(2026, 12, 14); };
        // Stands in for the yes/no dialog: it checks the wording, counts the calls and answers
        // with resposta. The count lets a test tell a replacement that asked from a recording that
        // had nothing to replace.
        c.perguntaSimNao = [this](const QString& p) {
            EXPECT_EQ(p, kPerguntaSubstituiNota);
            ++perguntas;
            return resposta;
        };
        ASSERT_TRUE(CriaBancoNotas(arquivo, kSenha));
    }

    // Adds one answer to the screen with this code, making the screen on first use. Positions
    // count from 1 and LocalizaTela gives 0 for an unknown code, so a newly added screen is at
    // Count(). A second answer for "T1" joins the first on the same screen.
    void responde(const QString& tela, ExeObjeto r)
    {
        int32_t n = registro.LocalizaTela(tela);
        if (n == 0) {
            auto t = std::make_shared<ExeTela>();
            t->codigo = tela;
            registro.AddObj(t);
            n = registro.Count();
        }
        registro.Item(n)->ColExeObjetos.get()->AddObj(std::make_shared<ExeObjeto>(r));
    }

    std::unique_ptr<db::Database> abre() { return db::Database::open(arquivo, db::OpenMode::ReadOnly, kSenha); }
    QStringList linhas(const QString& sql) { return linhasDoBanco(arquivo, kSenha, sql); }
    QStringList notas()
    {
        // Insertion order matters here: a replaced grade leaves its place and the new one shows up
        // last.
        return linhas("SELECT codigo_aluno, codigo_aluno2, atualizar, nota, acertos, erros FROM PROJ_USU ORDER BY rowid");
    }
};

TEST_F(GravaNotaTest, TheFirstRecordingWritesTheRowWithoutAsking)
{
    responde("T1", ExeObjeto{.tipoobj = 4, .indice = 2, .textopreenchido = "sete"});
    ASSERT_TRUE(gravaNota(c, arquivo, kSenha, "U01", 75.0f, 3, 1, 12));
    EXPECT_EQ(perguntas, 0);
    // Columns are joined by a bar. An individual recording leaves codigo_aluno2 null, shown as
    // <null>, while the empty assunto is stored as empty text and shows as nothing between two
    // bars.
    EXPECT_EQ(linhas("SELECT codigo_aula, codigo_aluno, codigo_aluno2, atualizar, materia, nome, assunto, alvo, nota,"
                     " pendente, erros, acertos, total_minutos, grava_teste_detalhe FROM PROJ_USU"),
              QStringList{"P01|U01|<null>|1|Matemática|Frações||5º ano|75|0|1|3|12|0"});
    auto bd = abre();
    EXPECT_EQ(vb::toDate(bd->scalar("SELECT data FROM PROJ_USU").toDate()), QDate(2026, 12, 14));
    // No answer rows unless the project records details.
    EXPECT_TRUE(linhas("SELECT * FROM TESTE_PROJ_USU").isEmpty());
}

TEST_F(GravaNotaTest, ReplacingAsksAndYesReplacesTheFirstEarlierGradeWithItsAnswers)
{
    projeto.grava_teste_detalhe = 1;
    responde("T1", ExeObjeto{.tipoobj = 7, .indice = 1, .resposta = "B"});
    ASSERT_TRUE(gravaNota(c, arquivo, kSenha, "U01", 50.0f, 1, 1, 5));
    ASSERT_TRUE(gravaNota(c, arquivo, kSenha, "U02", 100.0f, 2, 0, 5));
    // U02 had no earlier grade, so nothing was asked, yet its recording cleared the send mark on
    // U01's row: 1 became 0.
    EXPECT_EQ(notas(), (QStringList{"U01|<null>|0|50|1|1", "U02|<null>|1|100|2|0"}));

    // Changes the recorded answer in place, so the next recording writes C where the earlier two
    // wrote B.
    registro.Item(1)->ColExeObjetos.get()->Item(1)->resposta = "C";
    ASSERT_TRUE(gravaNota(c, arquivo, kSenha, "u01", 80.0f, 4, 1, 7));
    EXPECT_EQ(perguntas, 1);
    // The user's earlier grade and answers are gone (codes compare without letter case),
    // the other user's stay, and only the new row is marked to be sent.
    EXPECT_EQ(notas(), (QStringList{"U02|<null>|0|100|2|0", "u01|<null>|1|80|4|1"}));
    EXPECT_EQ(linhas("SELECT codigo_aluno, resposta FROM TESTE_PROJ_USU ORDER BY rowid"),
              (QStringList{"U02|B", "u01|C"}));
}

TEST_F(GravaNotaTest, NoKeepsTheFileExactlyAsItWas)
{
    ASSERT_TRUE(gravaNota(c, arquivo, kSenha, "U01", 50.0f, 1, 1, 5));
    ASSERT_TRUE(gravaNota(c, arquivo, kSenha, "U02", 60.0f, 3, 2, 5));
    // Taken with U01 unmarked and U02 marked, so a send mark cleared before the refusal would show
    // up in the comparison.
    const QStringList antes = notas();
    resposta = false;
    EXPECT_FALSE(gravaNota(c, arquivo, kSenha, "U01", 90.0f, 9, 1, 5));
    EXPECT_EQ(perguntas, 1);
    // The send marks too are unchanged.
    EXPECT_EQ(notas(), antes);
}

TEST_F(GravaNotaTest, OfTwoEarlierGradesOnlyTheFirstIsReplaced)
{
    {
        // The two grades are inserted directly because gravaNota would replace the first with the
        // second. The block closes this connection before the recording starts.
        auto bd = db::Database::open(arquivo, db::OpenMode::ReadWrite, kSenha);
        for (const char* nota : {"10", "20"})
            bd->execute(QStringLiteral("INSERT INTO PROJ_USU (codigo_aula, codigo_aluno, atualizar, nota) VALUES"
                                       " ('P01', 'U01', 1, %1)").arg(nota));
    }
    ASSERT_TRUE(gravaNota(c, arquivo, kSenha, "U01", 30.0f, 3, 7, 1));
    // The 10 is gone; the 20 stays but loses its send mark to the new 30.
    EXPECT_EQ(linhas("SELECT nota, atualizar FROM PROJ_USU ORDER BY rowid"), (QStringList{"20|0", "30|1"}));
}

TEST_F(GravaNotaTest, APairIsFoundByEitherCodeAndItsAnswersCarryTheFirst)
{
    projeto.grava_teste_detalhe = 1;
    c.sModoTrabalho = "dupla";
    c.sCodigoAluno1 = "ANA";
    c.sCodigoAluno2 = "BIA";
    responde("T1", ExeObjeto{.tipoobj = 4, .indice = 1, .textopreenchido = "dez"});
    // In pair mode the codes come from the context: the user argument appears in no row.
    ASSERT_TRUE(gravaNota(c, arquivo, kSenha, "ignorado", 100.0f, 1, 0, 2));
    EXPECT_EQ(notas(), QStringList{"ANA|BIA|1|100|1|0"});
    EXPECT_EQ(linhas("SELECT codigo_aluno, preenchimento FROM TESTE_PROJ_USU"), QStringList{"ANA|dez"});

    // The same pair the other way round replaces that grade.
    c.sCodigoAluno1 = "BIA";
    c.sCodigoAluno2 = "ANA";
    ASSERT_TRUE(gravaNota(c, arquivo, kSenha, "ignorado", 0.0f, 0, 1, 2));
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(notas(), QStringList{"BIA|ANA|1|0|0|1"});
    // The old answers were stored under ANA, now the second code, and they must go too; removing
    // only those of the new first code, BIA, would leave them behind.
    EXPECT_EQ(linhas("SELECT codigo_aluno FROM TESTE_PROJ_USU"), QStringList{"BIA"});
}

TEST_F(GravaNotaTest, AnswerRowsKeepEssaysAsDocumentsAndTypedTextsWhole)
{
    projeto.grava_teste_detalhe = 1;
    c.lRespostaPendente = true;
    // Bytes that a text conversion could lose: 81, 8D, 8F, 90 and 9D have no character in
    // Windows-1252, and FF never occurs in UTF-8.
    QByteArray documento("{\\rtf1 a\x80\x81\x8d\x8f\x90\x9d\xff}");
    responde("T1", ExeObjeto{.tipoobj = 20, .indice = 3, .textotx = documento});
    const QString longo(150, QLatin1Char('x'));
    responde("T2", ExeObjeto{.tipoobj = 4, .indice = 1, .peso = 2.5f, .textopreenchido = longo, .indice_obj = 4});
    ASSERT_TRUE(gravaNota(c, arquivo, kSenha, "U01", 50.0f, 1, 1, 1));

    EXPECT_EQ(linhas("SELECT pendente FROM PROJ_USU"), QStringList{"1"});
    // The essay fills textopreenchido and leaves preenchimento null; the typed answer does the
    // reverse. Of the two rows only the essay's is pending.
    EXPECT_EQ(linhas("SELECT tela, tipoobj, indice, indice_obj, peso, pendente, unicode, preenchimento IS NULL,"
                     " textopreenchido IS NULL FROM TESTE_PROJ_USU ORDER BY rowid"),
              (QStringList{"T1|20|3|0|0|1|1|1|0", "T2|4|1|4|2.5|0|1|0|1"}));
    auto bd = abre();
    auto rs = bd->openSnapshot("SELECT textopreenchido, unicode FROM TESTE_PROJ_USU WHERE tipoobj = 20");
    // The document must come back byte for byte, rebuilt from the field's text, its raw bytes and
    // the row's unicode mark.
    EXPECT_EQ(documentoGravado(rs->field(0).toString(), rs->bytes("textopreenchido"), rs->field(1).toInteger()), documento);
    // A typed text longer than its field is kept whole.
    EXPECT_EQ(bd->scalar("SELECT preenchimento FROM TESTE_PROJ_USU WHERE tipoobj = 4").toString(), longo);
}

TEST_F(GravaNotaTest, AFailureMidwayLeavesThePreviousGradeIntact)
{
    projeto.grava_teste_detalhe = 1;
    responde("T1", ExeObjeto{.tipoobj = 7, .indice = 1, .resposta = "A"});
    ASSERT_TRUE(gravaNota(c, arquivo, kSenha, "U01", 50.0f, 1, 1, 5));
    const QStringList antes = notas();
    const QStringList respostasAntes = linhas("SELECT * FROM TESTE_PROJ_USU");
    {
        // The second answer row of the next recording cannot be written.
        auto bd = db::Database::open(arquivo, db::OpenMode::ReadWrite, kSenha);
        // U01 has one row for T1 so far, so the index can be created; from then on it refuses a
        // second row for the same learner and screen.
        bd->executeScript("CREATE UNIQUE INDEX uma_por_tela ON TESTE_PROJ_USU (codigo_aluno, tela);");
    }
    responde("T1", ExeObjeto{.tipoobj = 7, .indice = 2, .resposta = "B"});
    EXPECT_FALSE(gravaNota(c, arquivo, kSenha, "U01", 99.0f, 9, 0, 5));
    // The question was asked and answered yes, so the failure came after the replacement had been
    // agreed to.
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(notas(), antes);
    EXPECT_EQ(linhas("SELECT * FROM TESTE_PROJ_USU"), respostasAntes);
}

TEST_F(GravaNotaTest, AFileThatCannotBeOpenedGivesFalse)
{
    // A wrong key and a missing file are both reported by the return value; an exception escaping
    // gravaNota would fail the test.
    EXPECT_FALSE(gravaNota(c, arquivo, QStringLiteral("outra"), "U01", 50.0f, 1, 1, 5));
    EXPECT_FALSE(gravaNota(c, dir.filePath("falta.mdb"), kSenha, "U01", 50.0f, 1, 1, 5));
}

} // namespace
