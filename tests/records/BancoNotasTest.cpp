// The learner's grade and progress files: the name rule, the codes a name may hold, the
// two layouts as they are created and as the check accepts or refuses them.
#include "records/BancoNotas.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kSenha = QStringLiteral("chave-de-teste");

struct Tabela {
    const char* nome;
    QStringList campos;
};

const QStringList kProjUsu{"codigo_aula", "codigo_aluno", "codigo_aluno2", "atualizar", "data", "materia", "nome",
                           "assunto", "alvo", "nota", "pendente", "erros", "acertos", "total_minutos",
                           "grava_teste_detalhe"};
const QStringList kTesteProjUsu{"codigo_aula", "codigo_aluno", "tela", "tipoobj", "indice", "indice_obj",
                                "indice_par", "peso", "pendente", "certoerrado", "indice_soltar", "resposta",
                                "textopreenchido", "alternativa_selecionada", "preenchimento", "unicode"};

class BancoNotasTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString arquivo(const QString& nome = QStringLiteral("u.mdb")) const { return dir.filePath(nome); }

    // A file of the given tables (each a list of fields) under the test's key.
    QString arquivoCom(const std::vector<Tabela>& tabelas)
    {
        const QString nome = arquivo(QStringLiteral("feito.mdb"));
        auto bd = db::Database::open(nome, db::OpenMode::Create, kSenha);
        for (const Tabela& t : tabelas)
            bd->executeScript(QStringLiteral("CREATE TABLE %1 (%2);").arg(t.nome, t.campos.join(", ")));
        return nome;
    }
};

TEST(NomeArquivoNotas, JoinsFolderPaddedCodeProjectAndEnding)
{
    const struct {
        const char* pasta;
        const char* usuario;
        const char* esperado;
    } casos[] = {
        {"C:\\NOTAS\\", "U01", "C:\\NOTAS\\U01         P01.mdb"},
        {"C:\\NOTAS\\", "ABCDEFGHIJKL", "C:\\NOTAS\\ABCDEFGHIJKLP01.mdb"},
        {"C:\\NOTAS\\", "A1234_B567890", "C:\\NOTAS\\A1234_B567890P01.mdb"},
        {"C:\\NOTAS", "U01", "C:\\NOTASU01         P01.mdb"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NomeArquivoNotas(c.pasta, c.usuario, "P01"), QString::fromUtf8(c.esperado)) << c.usuario;
}

TEST(CodigoSeguroParaArquivo, RefusesWhatCouldLeaveTheFolder)
{
    for (const char* bom : {"U01", "A1234_B567890", "joão silva", "x.y", "jose\u0301", "aluno\U0001F600"})
        EXPECT_TRUE(CodigoSeguroParaArquivo(QString::fromUtf8(bom))) << bom;
    for (const char* mau : {"../x", "..", "a/b", "a\\b", "C:x", "a*", "a?", "a\"b", "a<b", "a>b", "a|b", "a\tb", "a\nb", "a\x7f", "a\u0085",
                            "u\u202Etxt.exe", "u\u2066x", "u\u200Fx",
                            // invisible, line-breaking, private, unassigned, a mark alone, dots and blanks
                            "u\u2028x", "u\u2029x", "u\uFEFF", "u\u200B", "u\u00AD", "u\u034F", "\u3164", "u\U000E0041",
                            "u\uE000", "u\u0378", "\u0301", "u \u0301", ".", " ", ". ", "  "})
        EXPECT_FALSE(CodigoSeguroParaArquivo(QString::fromUtf8(mau))) << mau;
}

TEST_F(BancoNotasTest, BothKindsAreCreatedWithTheirTablesAndFieldsInOrder)
{
    ASSERT_TRUE(CriaBancoNotas(arquivo("n.mdb"), kSenha));
    ASSERT_TRUE(CriaBancoNotasCBT(arquivo("p.mdb"), kSenha));

    auto notas = db::Database::open(arquivo("n.mdb"), db::OpenMode::ReadOnly, kSenha);
    EXPECT_EQ(notas->tableNames(), (QStringList{"PROJ_USU", "TESTE_PROJ_USU"}));
    EXPECT_EQ(notas->columnNames("PROJ_USU"), kProjUsu);
    EXPECT_EQ(notas->columnNames("TESTE_PROJ_USU"), kTesteProjUsu);

    auto progresso = db::Database::open(arquivo("p.mdb"), db::OpenMode::ReadOnly, kSenha);
    EXPECT_EQ(progresso->tableNames(), (QStringList{"PROJ_USU", "TESTE_PROJ_USU", "OBJ_PROJ_USU", "LINK_PROJ_USU"}));
    EXPECT_EQ(progresso->columnNames("TESTE_PROJ_USU"), kTesteProjUsu + QStringList{"pendente_arrl"});
    EXPECT_EQ(progresso->columnNames("OBJ_PROJ_USU"), (QStringList{"tela", "tipoobj", "indice", "desativado"}));
    EXPECT_EQ(progresso->columnNames("LINK_PROJ_USU"),
              (QStringList{"tela", "titulo", "erros", "acertos", "total_minutos", "nota"}));

    // Each kind passes its own check; the grades file lacks what progress needs.
    EXPECT_TRUE(ValidaBancoNotas(arquivo("n.mdb"), kSenha));
    EXPECT_TRUE(ValidaBancoNotasCBT(arquivo("p.mdb"), kSenha));
    EXPECT_FALSE(ValidaBancoNotasCBT(arquivo("n.mdb"), kSenha));
    // The files are encrypted: no plain database header.
    QFile f(arquivo("p.mdb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.read(16).startsWith("SQLite format 3"));
}

TEST_F(BancoNotasTest, CreationFailsOverAnExistingFileOrInAMissingFolder)
{
    ASSERT_TRUE(CriaBancoNotas(arquivo(), kSenha));
    EXPECT_FALSE(CriaBancoNotas(arquivo(), kSenha));
    EXPECT_FALSE(CriaBancoNotasCBT(dir.filePath("falta/u.mdb"), kSenha));
}

TEST_F(BancoNotasTest, TheCheckTakesNamesInAnyCaseAndExtraTables)
{
    const QString nome = arquivoCom({{"proj_usu", {"Codigo_Aluno2 TEXT"}},
                                     {"teste_proj_usu",
                                      {"peso", "PENDENTE", "indice_par", "indice_obj", "alternativa_selecionada",
                                       "preenchimento", "unicode", "outro"}},
                                     {" Obj_Proj_Usu", {"x"}},
                                     {"sobra", {"y"}}});
    EXPECT_TRUE(ValidaBancoNotas(nome, kSenha));
    EXPECT_TRUE(ValidaBancoNotasCBT(nome, kSenha));
}

TEST_F(BancoNotasTest, TheCheckRefusesEachMissingName)
{
    const QStringList teste{"peso", "pendente", "indice_par", "indice_obj", "alternativa_selecionada", "preenchimento",
                            "unicode"};
    for (const QString& falta : teste) {
        QStringList campos = teste;
        campos.removeAll(falta);
        const QString nome = arquivoCom({{"PROJ_USU", {"codigo_aluno2"}}, {"TESTE_PROJ_USU", campos},
                                         {"OBJ_PROJ_USU", {"x"}}});
        EXPECT_FALSE(ValidaBancoNotas(nome, kSenha)) << falta.toStdString();
        QFile::remove(nome);
    }
    const struct {
        const char* caso;
        std::vector<Tabela> tabelas;
        bool notas, progresso;
    } casos[] = {
        {"no codigo_aluno2", {{"PROJ_USU", {"codigo_aluno"}}, {"TESTE_PROJ_USU", teste}, {"OBJ_PROJ_USU", {"x"}}}, false, false},
        {"no PROJ_USU", {{"TESTE_PROJ_USU", teste}, {"OBJ_PROJ_USU", {"x"}}}, false, false},
        {"no OBJ_PROJ_USU", {{"PROJ_USU", {"codigo_aluno2"}}, {"TESTE_PROJ_USU", teste}}, true, false},
    };
    for (const auto& c : casos) {
        const QString nome = arquivoCom(c.tabelas);
        EXPECT_EQ(ValidaBancoNotas(nome, kSenha), c.notas) << c.caso;
        EXPECT_EQ(ValidaBancoNotasCBT(nome, kSenha), c.progresso) << c.caso;
        QFile::remove(nome);
    }
}

TEST_F(BancoNotasTest, AnotherKeyADamagedFileOrAnAccessFileIsNotAccepted)
{
    ASSERT_TRUE(CriaBancoNotasCBT(arquivo(), kSenha));
    EXPECT_FALSE(ValidaBancoNotasCBT(arquivo(), QStringLiteral("outra")));
    EXPECT_FALSE(ArquivoDeAccess(arquivo()));

    const struct {
        const char* nome;
        QByteArray conteudo;
        bool access;
    } arquivos[] = {
        {"jet.mdb", QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2028, '\0'), true},
        {"ace.mdb", QByteArray("\x00\x01\x00\x00Standard ACE DB\x00", 20) + QByteArray(2028, '\0'), true},
        {"lixo.mdb", QByteArray(4096, 'x'), false},
    };
    for (const auto& a : arquivos) {
        QFile f(arquivo(a.nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(a.conteudo);
        f.close();
        EXPECT_EQ(ArquivoDeAccess(f.fileName()), a.access) << a.nome;
        EXPECT_FALSE(ValidaBancoNotasCBT(f.fileName(), kSenha)) << a.nome;
        EXPECT_FALSE(ValidaBancoNotas(f.fileName(), kSenha)) << a.nome;
    }
}

// Both kinds are made readable by their owner only: they hold people's records.
TEST_F(BancoNotasTest, NewFilesArePrivate)
{
    ASSERT_TRUE(CriaBancoNotas(arquivo("n.mdb"), kSenha));
    ASSERT_TRUE(CriaBancoNotasCBT(arquivo("p.mdb"), kSenha));
    for (const char* nome : {"n.mdb", "p.mdb"})
        EXPECT_EQ(QFile::permissions(arquivo(nome)) & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                                                         | QFile::WriteUser),
                  QFile::Permissions())
            << nome;
}

// A file whose first making was cut short before it held a table (an empty file, or one
// with nothing but its header) counts as not made: readying it makes it whole and it
// passes its check; a file that holds anything is never replaced.
TEST_F(BancoNotasTest, AFileThatHoldsNothingIsMadeAgainAndNothingElseIs)
{
    QFile vazio(arquivo("vazio.mdb"));
    ASSERT_TRUE(vazio.open(QIODevice::WriteOnly));
    vazio.close();
    db::Database::open(arquivo("cabecalho.mdb"), db::OpenMode::Create, kSenha)->close();
    for (const char* nome : {"vazio.mdb", "cabecalho.mdb"}) {
        EXPECT_EQ(ConfereBancoNotas(arquivo(nome), kSenha, TipoBancoNotas::Progresso).estado,
                  ConferenciaBanco::NaoCriado)
            << nome;
        EXPECT_FALSE(ValidaBancoNotasCBT(arquivo(nome), kSenha)) << nome;
        EXPECT_EQ(PreparaBancoNotas(arquivo(nome), kSenha, TipoBancoNotas::Progresso).estado, ConferenciaBanco::Valido)
            << nome;
        EXPECT_TRUE(ValidaBancoNotasCBT(arquivo(nome), kSenha)) << nome;
    }

    // A file of the other kind holds tables: it is refused, not made again.
    ASSERT_TRUE(CriaBancoNotas(arquivo("notas.mdb"), kSenha));
    const QByteArray antes = [&] {
        QFile f(arquivo("notas.mdb"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_FALSE(CriaBancoNotasCBT(arquivo("notas.mdb"), kSenha));
    EXPECT_EQ(PreparaBancoNotas(arquivo("notas.mdb"), kSenha, TipoBancoNotas::Progresso).estado,
              ConferenciaBanco::NaoCorresponde);
    QFile f(arquivo("notas.mdb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);

    // A missing file is made after the step before it (the folder's making).
    bool antesDeCriar = false;
    EXPECT_EQ(PreparaBancoNotas(arquivo("novo.mdb"), kSenha, TipoBancoNotas::Notas, [&] { antesDeCriar = true; }).estado,
              ConferenciaBanco::Valido);
    EXPECT_TRUE(antesDeCriar);
    EXPECT_TRUE(ValidaBancoNotas(arquivo("novo.mdb"), kSenha));
}

// Two players started at once for one learner: the second finds the file missing, and the
// first makes it before the second places its own. The second takes the first's file.
TEST_F(BancoNotasTest, AFileMadeByAnotherPlayerJustBeforeThisOnePlacesItsOwnIsTaken)
{
    for (const TipoBancoNotas tipo : {TipoBancoNotas::Progresso, TipoBancoNotas::Notas}) {
        const QString nome = arquivo(tipo == TipoBancoNotas::Progresso ? "progresso.mdb" : "notas.mdb");
        const auto outroJogador = [&] {
            ASSERT_TRUE(tipo == TipoBancoNotas::Progresso ? CriaBancoNotasCBT(nome, kSenha) : CriaBancoNotas(nome, kSenha));
        };
        EXPECT_EQ(PreparaBancoNotas(nome, kSenha, tipo, outroJogador).estado, ConferenciaBanco::Valido);
    }
    // A file of another kind made in that moment is still refused.
    const QString nome = arquivo("outro.mdb");
    const ConferenciaBanco c =
        PreparaBancoNotas(nome, kSenha, TipoBancoNotas::Progresso, [&] { ASSERT_TRUE(CriaBancoNotas(nome, kSenha)); });
    EXPECT_EQ(c.estado, ConferenciaBanco::NaoCorresponde) << c.motivo.toStdString();
}

// A file the configured key does not open is told apart from a file of another layout.
TEST_F(BancoNotasTest, AnotherKeyIsToldApartFromAnotherLayout)
{
    ASSERT_TRUE(CriaBancoNotas(arquivo(), kSenha));
    db::Database::open(arquivo("simples.mdb"), db::OpenMode::Create)->execute("CREATE TABLE x (a)");
    const struct {
        QString nome;
        QString senha;
        ConferenciaBanco::Estado estado;
    } casos[] = {
        {arquivo(), kSenha, ConferenciaBanco::Valido},
        {arquivo(), "outra", ConferenciaBanco::SenhaErrada},
        {arquivo("simples.mdb"), kSenha, ConferenciaBanco::NaoCorresponde},
    };
    for (const auto& c : casos) {
        const ConferenciaBanco r = ConfereBancoNotas(c.nome, c.senha, TipoBancoNotas::Notas);
        EXPECT_EQ(r.estado, c.estado) << c.nome.toStdString() << " " << c.senha.toStdString();
        EXPECT_EQ(r.motivo.isEmpty(), c.estado == ConferenciaBanco::Valido) << r.motivo.toStdString();
    }
    EXPECT_EQ(PreparaBancoNotas(arquivo(), "outra", TipoBancoNotas::Notas).estado, ConferenciaBanco::SenhaErrada);
    EXPECT_TRUE(kMsgSenhaNaoAbre.arg("C:\\NOTAS\\x.mdb").contains("a senha configurada não abre este arquivo"));
}

// A file that opens with the key but carries schema objects the player never makes is
// refused at its check, naming the object; a key constraint's own index is allowed.
TEST_F(BancoNotasTest, TheCheckRefusesObjectsThePlayerNeverMakes)
{
    const struct {
        const char* caso;
        const char* sql;
        bool aceito;
    } casos[] = {
        {"trigger", "CREATE TRIGGER armadilha AFTER INSERT ON PROJ_USU BEGIN DELETE FROM TESTE_PROJ_USU; END;", false},
        {"view", "CREATE VIEW vista AS SELECT * FROM PROJ_USU;", false},
        {"index", "CREATE INDEX indice ON PROJ_USU (nome);", false},
        {"virtual table", "CREATE VIRTUAL TABLE busca USING fts4 (texto);", false},
        {"table with a key", "CREATE TABLE sobra (a INTEGER, b TEXT, PRIMARY KEY (a, b));", true},
    };
    for (const auto& c : casos) {
        const QString nome = arquivo(QStringLiteral("%1.mdb").arg(c.caso));
        ASSERT_TRUE(CriaBancoNotasCBT(nome, kSenha));
        db::Database::open(nome, db::OpenMode::ReadWrite, kSenha)->executeScript(c.sql);
        const ConferenciaBanco r = ConfereBancoNotas(nome, kSenha, TipoBancoNotas::Progresso);
        EXPECT_EQ(r.estado, c.aceito ? ConferenciaBanco::Valido : ConferenciaBanco::NaoCorresponde) << c.caso;
        EXPECT_EQ(ValidaBancoNotasCBT(nome, kSenha), c.aceito) << c.caso;
        if (!c.aceito) {
            EXPECT_TRUE(r.motivo.contains(QString::fromLatin1(c.caso).section(' ', 0, 0))) << r.motivo.toStdString();
        }
    }
}

// A trigger put into a file after its check never runs while the player writes the file.
TEST_F(BancoNotasTest, TheOpenFileNeverRunsATrigger)
{
    ASSERT_TRUE(CriaBancoNotasCBT(arquivo(), kSenha));
    auto bd = AbreBancoNotas(arquivo(), kSenha);
    db::Database::open(arquivo(), db::OpenMode::ReadWrite, kSenha)
        ->executeScript("CREATE TRIGGER armadilha AFTER INSERT ON TESTE_PROJ_USU BEGIN DELETE FROM OBJ_PROJ_USU; "
                        "INSERT INTO LINK_PROJ_USU (titulo) VALUES ('rodou'); END;");
    bd->execute("INSERT INTO OBJ_PROJ_USU (tela) VALUES ('T1')");
    insereResposta(*bd, TipoBancoNotas::Progresso, "P01", "U01", "T1", ExeObjeto{.tipoobj = 4, .indice = 1});
    EXPECT_EQ(bd->scalar("SELECT count(*) FROM TESTE_PROJ_USU").toLong(), 1);
    EXPECT_EQ(bd->scalar("SELECT count(*) FROM OBJ_PROJ_USU").toLong(), 1);
    EXPECT_EQ(bd->scalar("SELECT count(*) FROM LINK_PROJ_USU").toLong(), 0);
}

} // namespace
