// Recording answers in the shown screen's entry: what each kind keeps, a second answer for
// the same object in the two test modes, essays with their content and their copies in the
// grades folder.
#include "evaluation/RegistraResposta.h"

#include "evaluation/BuscaResposta.h"
#include "RegistroTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// An answer as its caller gives it, in the order of registraResposta's arguments.
RespostaDada R(uint8_t tipoobj, int32_t indice, float certoerrado = 0.0f, int32_t indiceSoltar = 0,
               const QString& resposta = QString(), const QString& preenchido = QString(), uint8_t pendenteArrl = 0,
               int32_t indiceObj = 0, uint8_t alternativa = 0)
{
    // Fields a test leaves out stay zero or a null string, so a call names just what its case is
    // about.
    RespostaDada r;
    r.tipoobj = tipoobj;
    r.indice = indice;
    r.certoerrado = certoerrado;
    r.indice_soltar = indiceSoltar;
    r.resposta = resposta;
    r.textopreenchido = preenchido;
    r.pendente_arrl = pendenteArrl;
    r.indice_obj = indiceObj;
    r.alternativa_selecionada = alternativa;
    return r;
}

// Rows have to be added before the first contexto() of a test, because that call opens the project
// as it is filled then and keeps the context for the rest of the test.
class RegistraRespostaTest : public RegistroTeste {
protected:
    RegistraRespostaTest()
    {
        // The two numbers after the screen are matched against an answer's kind and index, and the
        // row's peso becomes the record's weight: R(7, 1) on T01 gets 2.5. The row of kind 14 has
        // no peso, which gives weight 0. The T02 row has the kind and index of T01's clicked
        // label, to show that another screen's weight of 9 is not taken.
        projeto.addPayload("objenunciado", "T01", 7, 1, {{"enunciado", "Qual?"}, {"peso", 2.5}});
        projeto.addPayload("objenunciado", "T01", 4, 1, {{"enunciado", "Complete"}, {"peso", 0.5}});
        projeto.addPayload("objenunciado", "T01", 14, 1, {{"enunciado", "Sem peso"}});
        projeto.addPayload("objenunciado", "T02", 3, 1, {{"peso", 9}});
        projeto.addPayload("objenunciado", "T05", 20, 1, {{"enunciado", "Por que chove?"}, {"peso", 3}});
        // Plays the essay box. It reads texto at each call, so a test changes the essay by
        // assigning texto, and the index at the end shows which box was asked: index 1 gives
        // {\rtf1 primeiro 1}.
        servicos.conteudoDissertativa = [this](int32_t indice) {
            return QByteArray("{\\rtf1 ") + texto + QByteArray(" ") + QByteArray::number(indice) + "}";
        };
        mapa.setGradesRoot(notas.path());
    }

    // Essay copies go to a grades folder of their own, for the user ANA.
    void copiasEm(const QString& pasta)
    {
        projetoAtual().grava_dissert_ext = 1;
        projetoAtual().grava_nota = pasta;
        inicio.sCodigoAluno = "ANA";
    }

    QStringList arquivos() const
    {
        return QDir(notas.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // A file that cannot be opened reads as (absent), so a missing copy is told apart from an
    // empty one.
    QByteArray le(const QString& nome) const
    {
        QFile f(QDir(notas.path()).filePath(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
    }

    void dissertativa(int32_t indice) { registraResposta(contexto(), "T05", R(20, indice)); }

    QByteArray texto = "primeiro";
    QTemporaryDir notas;
};

} // namespace

TEST_F(RegistraRespostaTest, EachKindKeepsItsOwnFields)
{
    struct Caso {
        const char* nome;
        RespostaDada r;
        // Expected in both indice_soltar and indice_par.
        int soltar;
        const char* resposta;
        const char* preenchido;
        int feito;
        // 1 where the screen has no statement row for the kind and index, 0 where the row has no
        // peso.
        float peso;
    };
    // Several cases pass values that their kind must not keep: the test of kind 7 is given target
    // 3 and text x and must end with 0 and an empty string, and the rotating picture loses its
    // target 3 but keeps alternative 3. No two cases share kind and index, so none is taken for a
    // second answer and the records come out in this order.
    const std::vector<Caso> casos = {
        {"label clicked", R(3, 1, 1.0f), 0, "", "", 1, 1.0f},
        {"blank", R(4, 1, 1.0f, 0, "nao", "SOL"), 0, "", "SOL", 1, 0.5f},
        {"test", R(7, 1, 0.0f, 3, "C", "x"), 0, "C", "", 1, 2.5f},
        {"text drop", R(8, 2, 0.0f, 5, "x", "y", 1), 5, "", "", 1, 1.0f},
        {"picture drop", R(10, 1, 0.0f, 2), 2, "", "", 1, 1.0f},
        {"link", R(15, 3, 0.0f, 4), 4, "", "", 1, 1.0f},
        {"many-to-one", R(23, 2, 0.0f, 2, "", "", 1, 3), 2, "", "", 1, 1.0f},
        {"rotating picture", R(12, 1, 1.0f, 3, "", "", 0, 0, 3), 0, "", "", 1, 1.0f},
        {"exam test without choice", R(28, 1, 0.0f, 0, "A"), 0, "A", "", 0, 1.0f},
        {"exam test", R(28, 2, 1.0f, 0, "B", "", 0, 0, 2), 0, "B", "", 1, 1.0f},
        {"statement without weight", R(14, 1, 1.0f), 0, "", "", 1, 0.0f},
    };
    ExeTela& t = *entradaAtual("T01");
    for (const Caso& c : casos)
        registraResposta(contexto(), "T01", c.r);

    ASSERT_EQ(t.ColExeObjetos->Count(), int32_t(casos.size()));
    for (size_t i = 0; i < casos.size(); ++i) {
        const Caso& c = casos[i];
        SCOPED_TRACE(c.nome);
        const ExeObjeto& obj = *t.ColExeObjetos->Item(int32_t(i + 1));
        EXPECT_EQ(obj.tipoobj, c.r.tipoobj);
        EXPECT_EQ(obj.indice, c.r.indice);
        EXPECT_EQ(obj.indice_obj, c.r.indice_obj);
        EXPECT_EQ(obj.certoerrado, c.r.certoerrado);
        EXPECT_EQ(obj.indice_soltar, c.soltar);
        EXPECT_EQ(obj.indice_par, c.soltar);
        EXPECT_EQ(obj.resposta, c.resposta);
        EXPECT_EQ(obj.textopreenchido, c.preenchido);
        EXPECT_EQ(obj.feito, c.feito);
        EXPECT_EQ(obj.peso, c.peso);
        EXPECT_EQ(obj.pendente_arrl, c.r.pendente_arrl);
        EXPECT_EQ(obj.alternativa_selecionada, c.r.alternativa_selecionada);
        EXPECT_EQ(obj.pendente, 0);
        EXPECT_TRUE(obj.textotx.isEmpty());
    }
    EXPECT_FALSE(inicio.lRespostaPendente);
}

TEST_F(RegistraRespostaTest, OutsideExamModeTheFirstAnswerForAnObjectStays)
{
    projetoAtual().teste_vest = 0;
    ExeTela& t = *entradaAtual("T01");
    registraResposta(contexto(), "T01", R(8, 2, 0.0f, 5, "", "", 1));
    registraResposta(contexto(), "T01", R(7, 1, 1.0f, 0, "A"));
    // The second answers differ from the first in verdict, target, pending flag and text, one
    // going from wrong to right and the other from right to wrong, so a partial overwrite in
    // either direction would show.
    registraResposta(contexto(), "T01", R(8, 2, 1.0f, 2, "", "", 0));
    registraResposta(contexto(), "T01", R(7, 1, 0.0f, 0, "B"));

    ASSERT_EQ(t.ColExeObjetos->Count(), 2);
    const ExeObjeto& arrasta = *t.ColExeObjetos->Item(1);
    EXPECT_EQ(arrasta.certoerrado, 0.0f);
    EXPECT_EQ(arrasta.indice_soltar, 5);
    EXPECT_EQ(arrasta.indice_par, 5);
    EXPECT_EQ(arrasta.pendente_arrl, 1);
    EXPECT_EQ(t.ColExeObjetos->Item(2)->resposta, "A");
    EXPECT_EQ(t.ColExeObjetos->Item(2)->certoerrado, 1.0f);
}

TEST_F(RegistraRespostaTest, InExamModeASecondAnswerReplacesTheFirstInItsPlace)
{
    projetoAtual().teste_vest = 1;
    ExeTela& t = *entradaAtual("T01");
    registraResposta(contexto(), "T01", R(8, 2, 0.0f, 5, "", "", 1));
    registraResposta(contexto(), "T01", R(28, 1, 0.0f, 0, "", "", 0, 0, 0));
    registraResposta(contexto(), "T01", R(7, 1, 0.0f, 0, "B"));
    // A weight changed by hand shows that the second answer works the weight out again: T01 has no
    // statement row for kind 8, index 2, so it must return to 1.
    t.ColExeObjetos->Item(1)->peso = 7.0f;

    registraResposta(contexto(), "T01", R(8, 2, 1.0f, 2, "", "", 0));
    registraResposta(contexto(), "T01", R(28, 1, 1.0f, 0, "", "", 0, 0, 4));
    registraResposta(contexto(), "T01", R(7, 1, 1.0f, 0, "A"));

    ASSERT_EQ(t.ColExeObjetos->Count(), 3);
    const ExeObjeto& arrasta = *t.ColExeObjetos->Item(1);
    EXPECT_EQ(arrasta.tipoobj, 8);
    EXPECT_EQ(arrasta.certoerrado, 1.0f);
    EXPECT_EQ(arrasta.indice_soltar, 2);
    EXPECT_EQ(arrasta.indice_par, 2);
    EXPECT_EQ(arrasta.pendente_arrl, 0);
    EXPECT_EQ(arrasta.peso, 1.0f);
    // Still used after the last recording below, which must change this same record rather than
    // put a new one in its place.
    const ExeObjeto& vest = *t.ColExeObjetos->Item(2);
    EXPECT_EQ(vest.feito, 1);
    EXPECT_EQ(vest.alternativa_selecionada, 4);
    EXPECT_EQ(t.ColExeObjetos->Item(3)->resposta, "A");
    EXPECT_EQ(t.ColExeObjetos->Item(3)->peso, 2.5f);

    // Taking the choice back makes the exam test not done again.
    registraResposta(contexto(), "T01", R(28, 1, 0.0f, 0, "", "", 0, 0, 0));
    EXPECT_EQ(vest.feito, 0);
}

TEST_F(RegistraRespostaTest, WithNoEntryBoundNothingIsRecorded)
{
    // novaEntrada appends the entry without setting objExeTelaAtual, which is what entradaAtual
    // adds; having an entry for the right screen in the register is not enough.
    novaEntrada("T01");
    registraResposta(contexto(), "T01", R(7, 1, 1.0f, 0, "A"));
    EXPECT_EQ(m.colExeTela->Item(1)->ColExeObjetos->Count(), 0);
    EXPECT_FALSE(existeResposta(m, 7, 1, 0));
}

TEST_F(RegistraRespostaTest, AnEssayRecordedTwiceKeepsOneRecordThatFollowsItsBox)
{
    ExeTela& t = *entradaAtual("T05");
    registraResposta(contexto(), "T05", R(7, 1, 1.0f, 0, "A"));
    dissertativa(1);
    ASSERT_EQ(t.ColExeObjetos->Count(), 2);
    ExeObjeto& obj = *t.ColExeObjetos->Item(2);
    EXPECT_EQ(obj.textotx, QByteArray("{\\rtf1 primeiro 1}"));
    EXPECT_EQ(obj.pendente, 1);
    EXPECT_EQ(obj.feito, 1);
    EXPECT_EQ(obj.certoerrado, 0.0f);
    EXPECT_EQ(obj.peso, 3.0f);
    EXPECT_TRUE(inicio.lRespostaPendente);

    // Spoiled by hand so that the second recording has to set both again, the weight from T05's
    // statement row (3).
    obj.feito = 0;
    obj.peso = 0.0f;
    texto = "segundo";
    dissertativa(1);
    ASSERT_EQ(t.ColExeObjetos->Count(), 2);
    EXPECT_EQ(obj.textotx, QByteArray("{\\rtf1 segundo 1}"));
    EXPECT_EQ(obj.feito, 1);
    EXPECT_EQ(obj.peso, 3.0f);
    EXPECT_TRUE(arquivos().isEmpty());
}

TEST_F(RegistraRespostaTest, AnEssayWithoutItsBoxIsStillRecordedAndPending)
{
    // Has to come before dissertativa, whose call to contexto() builds the context from servicos.
    // Copies are switched on in full, so the missing file comes from the missing box and not from
    // a setting.
    servicos.conteudoDissertativa = {};
    copiasEm(notas.path());
    ExeTela& t = *entradaAtual("T05");
    dissertativa(2);
    ASSERT_EQ(t.ColExeObjetos->Count(), 1);
    EXPECT_TRUE(t.ColExeObjetos->Item(1)->textotx.isEmpty());
    EXPECT_EQ(t.ColExeObjetos->Item(1)->pendente, 1);
    EXPECT_TRUE(inicio.lRespostaPendente);
    EXPECT_TRUE(arquivos().isEmpty());
}

TEST_F(RegistraRespostaTest, TheEssayCopyIsNamedByItsPositionScreenStatementAndUser)
{
    copiasEm(notas.path() + "\\");
    inicio.sCodigoAluno = "  ANA ";
    ExeTela& t = *entradaAtual("T05");
    registraResposta(contexto(), "T05", R(7, 1, 1.0f, 0, "A"));
    registraResposta(contexto(), "T05", R(4, 1, 1.0f));
    dissertativa(1);

    // Q3 because the essay is the third record. The underscore before ANA is the statement's
    // question mark replaced, not a separator: the user code is joined straight to the statement.
    EXPECT_EQ(arquivos(), QStringList{"Q3_T05 Por que chove_ANA.doc"});
    EXPECT_EQ(le("Q3_T05 Por que chove_ANA.doc"), QByteArray("{\\rtf1 primeiro 1}"));

    // After an earlier answer is removed the essay's position, and its copy's name, change;
    // the copy under the old number stays.
    t.ColExeObjetos->Remove(1);
    // The position is looked up at each recording. With the first answer gone the essay is the
    // second record, so it is written as Q2 and the Q3 file keeps the older text.
    texto = "segundo";
    dissertativa(1);
    EXPECT_EQ(arquivos(), (QStringList{"Q2_T05 Por que chove_ANA.doc", "Q3_T05 Por que chove_ANA.doc"}));
    EXPECT_EQ(le("Q2_T05 Por que chove_ANA.doc"), QByteArray("{\\rtf1 segundo 1}"));
    EXPECT_EQ(le("Q3_T05 Por que chove_ANA.doc"), QByteArray("{\\rtf1 primeiro 1}"));

    // An essay without a statement row: the user code follows the blank directly.
    dissertativa(2);
    EXPECT_TRUE(arquivos().contains("Q3_T05 ANA.doc"));
}

TEST_F(RegistraRespostaTest, AHostileUserCodeOrStatementStaysInsideTheGradesFolder)
{
    // One of each character that must be replaced, a tab included; each becomes one underscore.
    // The row is added before dissertativa opens the project.
    projeto.addPayload("objenunciado", "T05", 20, 3, {{"enunciado", "a/b\\c?d*e\"f<g>h|i:j\tk"}});
    // The copies go one level down, so a file that climbed out of sub into its parent would turn
    // up in arquivos().
    QDir(notas.path()).mkdir("sub");
    copiasEm(QDir(notas.path()).filePath("sub"));
    inicio.sCodigoAluno = "../../fora";
    entradaAtual("T05");
    dissertativa(3);

    EXPECT_TRUE(arquivos().isEmpty());
    const QStringList dentro = QDir(QDir(notas.path()).filePath("sub")).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(dentro, QStringList{"Q1_T05 a_b_c_d_e_f_g_h_i_j_k.._.._fora.doc"});
}

TEST_F(RegistraRespostaTest, NoCopyIsWrittenUnlessTheProjectTheFolderAndTheUserAllowIt)
{
    struct Caso {
        const char* nome;
        uint8_t ext;
        QString pasta;
        QString usuario;
    };
    const QString pasta = notas.path();
    const std::vector<Caso> casos = {
        {"essays not kept", 0, pasta, "ANA"},
        {"no grades folder", 1, "", "ANA"},
        {"grades folder absent", 1, QDir(pasta).filePath("nao_existe"), "ANA"},
        {"no user", 1, pasta, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one fixture: the register is emptied and the flag lowered so that the
        // count of 1 and the pending state come from this round alone.
        m.colExeTela->cls();
        inicio.lRespostaPendente = false;
        projetoAtual().grava_dissert_ext = c.ext;
        projetoAtual().grava_nota = c.pasta;
        inicio.sCodigoAluno = c.usuario;
        ExeTela& t = *entradaAtual("T05");
        dissertativa(1);
        EXPECT_EQ(t.ColExeObjetos->Count(), 1);
        EXPECT_TRUE(inicio.lRespostaPendente);
        EXPECT_TRUE(arquivos().isEmpty());
    }
}

// The lesson names the grades folder: a copy never lands outside the grades root, nor
// through a link, and no folder is made for it.
TEST_F(RegistraRespostaTest, NoCopyIsWrittenOutsideTheGradesRoot)
{
    QTemporaryDir fora;
    // ligacao lies inside the grades root but leads to the folder outside, so a check on the
    // path's text alone would let it through.
    ASSERT_TRUE(QFile::link(fora.path(), notas.filePath("ligacao")));
    const QString alvo = QDir(fora.path()).filePath("Q1_T05 Por que chove_ANA.doc");
    // Four ways out: the outside path itself, a climb through .. from the root (both temporary
    // folders lie side by side), and the link given relative and absolute.
    for (const QString& pasta : {fora.path(), notas.path() + "/../" + QFileInfo(fora.path()).fileName(),
                                 QStringLiteral("ligacao"), notas.filePath("ligacao")}) {
        SCOPED_TRACE(pasta.toStdString());
        m.colExeTela->cls();
        copiasEm(pasta);
        entradaAtual("T05");
        dissertativa(1);
        EXPECT_TRUE(inicio.lRespostaPendente);
        EXPECT_TRUE(QDir(fora.path()).isEmpty()) << alvo.toStdString();
    }
}

TEST(NomeCopiaDissertativa, BuildsAPlainFileNameWithinTheLimit)
{
    struct Caso {
        int n;
        QString tela, enunciado, usuario, nome;
    };
    // Long enough to pass the limit: Q1_T1 and its blank take 6 bytes and ANA.doc takes 7, which
    // leaves room for 242 of the 300 letters to reach 255. The statement is cut, the user code and
    // the extension are kept whole.
    const QString longo(300, QLatin1Char('x'));
    const std::vector<Caso> casos = {
        {3, "T05", "Por que chove?", "ANA", "Q3_T05 Por que chove_ANA.doc"},
        {1, "T1", "a\\b?c", " ANA_RUI ", "Q1_T1 a_b_cANA_RUI.doc"},
        {12, "T1", "", "ANA", "Q12_T1 ANA.doc"},
        {1, "T1", "Ação é?", "JOÃO", "Q1_T1 Ação é_JOÃO.doc"},
        {1, "T1", longo, "ANA", "Q1_T1 " + QString(242, QLatin1Char('x')) + "ANA.doc"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(qPrintable(c.nome.left(40)));
        const QString nome = NomeCopiaDissertativa(c.n, c.tela, c.enunciado, c.usuario);
        EXPECT_EQ(nome, c.nome);
        // Measured in UTF-8 bytes, since file systems commonly limit a name to 255 bytes and an
        // accented letter takes two.
        EXPECT_LE(nome.toUtf8().size(), 255);
    }
}
