/*
 * Checks how the site settings are put together from three sources: the first row of cl_cfg, the
 * player's ini file and built-in defaults. The fixture tests prepare the table, let
 * CarregaConfiguracao fill a ConfiguracaoSite from an opened project and compare its fields; the
 * later tests call the ini readers directly on a file in a temporary folder. For the end-of-voting
 * password a non-blank table value beats the ini value, which beats the built-in default. Several
 * tests rewrite the same ini path or rebuild the same table between checks, so the order of the
 * steps inside a test matters.
 */
#include "startup/configuracao.h"

#include "support/ProjetoFixture.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using vb::Value;

namespace {

// Members are built before the constructor body runs, so the project folder and the temporary
// folder already exist when the paths are put together. The ini file is only named, not created:
// until a test writes it, the loader works without one.
class Configuracao : public ::testing::Test {
protected:
    Configuracao()
    {
        // The slash is added here, yet the default vote folder is expected to equal f.folder()
        // without it, so the loader has to drop the trailing separator.
        ambiente.pastaPlayer = f.folder() + "/";
        ambiente.pastaTemporaria = "/tmp/baixar/";
        ambiente.arquivoIni = config.filePath("trovoview.ini");
    }

    // Opens the project anew on each call, so table changes made just before are seen. The marker
    // put into the password shows whether the loader left that field alone: it would then come
    // back unchanged and fail the comparison.
    ConfiguracaoSite carrega()
    {
        ConfiguracaoSite site;
        site.sSenhaFimVoto = "antes";   // every field is written
        auto bd = f.openProject();
        CarregaConfiguracao(*bd, ambiente, site);
        return site;
    }

    // cl_cfg made again with only the given columns.
    void tabelaSo(const QString& colunas)
    {
        // The old table has to go first, because creating a second one with the same name would
        // fail. Its rows go with it, so a test must add its settings after this call.
        f.dropTable("cl_cfg");
        f.database().executeScript("CREATE TABLE cl_cfg (" + colunas + ");");
    }

    ProjetoFixture f;
    QTemporaryDir config;
    AmbienteConfiguracao ambiente;
};

// Expects what a load gives when neither the table nor the ini file supplies anything. The folder
// is passed without a trailing slash. The third class label is only required to be non-empty.
void esperaPadroes(const ConfiguracaoSite& s, const QString& pastaPlayer)
{
    EXPECT_EQ(s.sLabelEmpresa, "Colégio");
    EXPECT_EQ(s.sLabelProfessor, "Professor");
    EXPECT_EQ(s.sLabelAluno, "Aluno");
    EXPECT_EQ(s.sLabelClasse1, "Série");
    EXPECT_EQ(s.sLabelClasse2, "Classe escola");
    EXPECT_FALSE(s.sLabelClasse3.isEmpty());
    EXPECT_EQ(s.sLabelMateria, "Matéria");
    EXPECT_EQ(s.sSenhaFimVoto, "92");
    EXPECT_EQ(s.sPathVotos, pastaPlayer);
    EXPECT_EQ(s.sVotoCancelado, "999999");
    EXPECT_EQ(s.sPathArqInternet, "/tmp/baixar/");
}

TEST_F(Configuracao, EmptyTableGivesEveryDefault)
{
    esperaPadroes(carrega(), f.folder());
}

TEST_F(Configuracao, UnreadableTableGivesEveryDefault)
{
    // Without the table the read itself fails; the loader still has to return a complete set of
    // defaults instead of passing the error on.
    f.dropTable("cl_cfg");
    esperaPadroes(carrega(), f.folder());
}

TEST_F(Configuracao, NullFieldsGiveTheirDefaults)
{
    // A row does exist here, so the defaults have to be chosen field by field and not only when
    // the table has no rows.
    f.addSettings({{"label_empresa", Value::null()}, {"senha_fimvoto", Value::null()}});
    esperaPadroes(carrega(), f.folder());
}

TEST_F(Configuracao, ValuesOfTheFirstRowAreTakenTrimmedOrAsStored)
{
    // Labels, password and cancelled-vote code lose their outer blanks, so "  Escola  " becomes
    // "Escola". The vote folder is kept exactly as stored, including its trailing blank.
    f.addSettings({{"label_empresa", "  Escola  "},
                   {"label_professor", "Mestre"},
                   {"label_aluno", "   "},
                   {"label_classe1", "Ano"},
                   {"label_classe2", "Turma"},
                   {"label_classe3", "Grupo"},
                   {"label_materia", "Disciplina"},
                   {"senha_fimvoto", " Fim7 "},
                   {"path_Votos", "C:\\votos "},
                   {"voto_cancelado", " 000 "},
                   {"path_arq_internet", "C:\\baixados\\"}});
    // A second row with other values shows that reading stops at the first one; a loader that ran
    // on to the last row would return "Segunda".
    f.addSettings({{"label_empresa", "Segunda"}, {"senha_fimvoto", "outra"}});

    const ConfiguracaoSite s = carrega();
    EXPECT_EQ(s.sLabelEmpresa, "Escola");
    EXPECT_EQ(s.sLabelProfessor, "Mestre");
    EXPECT_EQ(s.sLabelAluno, "");   // blanks only: empty, not the default
    EXPECT_EQ(s.sLabelClasse1, "Ano");
    EXPECT_EQ(s.sLabelClasse2, "Turma");
    EXPECT_EQ(s.sLabelClasse3, "Grupo");
    EXPECT_EQ(s.sLabelMateria, "Disciplina");
    EXPECT_EQ(s.sSenhaFimVoto, "Fim7");
    EXPECT_EQ(s.sPathVotos, "C:\\votos ");
    EXPECT_EQ(s.sVotoCancelado, "000");
    EXPECT_EQ(s.sPathArqInternet, "C:\\baixados\\");
}

TEST_F(Configuracao, DownloadFolderEndsInASeparator)
{
    // The stored side is a Value and not a string, so that null and empty text can be told apart:
    // null gives the temporary folder, while empty text stays empty and gets no separator.
    struct Caso {
        Value guardado;
        QString esperado;
    };
    const Caso casos[] = {
        {"C:\\baixados", "C:\\baixados/"},   // downloads land inside the folder
        {"/srv/midia/", "/srv/midia/"},
        {"C:\\baixados\\", "C:\\baixados\\"},
        {"", ""},                            // empty stays empty: the player's folder
        {Value::null(), "/tmp/baixar/"},
    };
    for (const Caso& c : casos) {
        // Only the first row counts, so the table is rebuilt for each case; otherwise the value of
        // the first case would come back every time.
        tabelaSo("path_arq_internet VARCHAR(255)");
        f.addSettings({{"path_arq_internet", c.guardado}});
        EXPECT_EQ(carrega().sPathArqInternet, c.esperado) << c.guardado.toString().toStdString();
    }
}

TEST_F(Configuracao, EachMissingFieldGivesItsDefaultAndTheOthersAreRead)
{
    // An older table without label_aluno, senha_fimvoto, voto_cancelado and the folders.
    tabelaSo("label_empresa VARCHAR(50), label_professor VARCHAR(50), label_classe1 VARCHAR(50), "
             "label_materia VARCHAR(50)");
    f.addSettings({{"label_empresa", "Escola"}, {"label_professor", "Mestre"}, {"label_classe1", "Ano"},
                   {"label_materia", "Disciplina"}});

    // label_classe1 and label_materia come after fields that are missing here and must still be
    // read, so one absent column may not end the reading or push the whole row back to defaults.
    const ConfiguracaoSite s = carrega();
    EXPECT_EQ(s.sLabelEmpresa, "Escola");
    EXPECT_EQ(s.sLabelProfessor, "Mestre");
    EXPECT_EQ(s.sLabelAluno, "Aluno");
    EXPECT_EQ(s.sLabelClasse1, "Ano");
    EXPECT_EQ(s.sLabelClasse2, "Classe escola");
    EXPECT_EQ(s.sLabelMateria, "Disciplina");
    EXPECT_EQ(s.sSenhaFimVoto, "92");
    EXPECT_EQ(s.sVotoCancelado, "999999");
    EXPECT_EQ(s.sPathVotos, f.folder());
    EXPECT_EQ(s.sPathArqInternet, "/tmp/baixar/");
}

// Blanks are trimmed before the test for emptiness, so "   " counts as no password. This differs
// from the labels, where a blank value is kept as an empty text.
TEST_F(Configuracao, EndOfVotingPasswordIsNeverEmpty)
{
    for (const Value& senha : {Value(""), Value("   "), Value::null()}) {
        tabelaSo("senha_fimvoto VARCHAR(50)");
        f.addSettings({{"senha_fimvoto", senha}});
        EXPECT_EQ(carrega().sSenhaFimVoto, "92");
    }
}

TEST_F(Configuracao, DefaultPasswordComesFromTheSettingsFileAndTheTableStillWins)
{
    ASSERT_TRUE(testfiles::write(ambiente.arquivoIni, "[senhas]\nfimvoto = 4711\n"));
    // The table has no row yet, so the ini value replaces the built-in one. Once the row below is
    // added, 77 from the table wins over 4711 from the file.
    EXPECT_EQ(carrega().sSenhaFimVoto, "4711");

    f.addSettings({{"senha_fimvoto", "77"}});
    EXPECT_EQ(carrega().sSenhaFimVoto, "77");
}

TEST(ConfiguracaoPlayer, ValueOrDefault)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("trovoview.ini");
    EXPECT_EQ(LeConfiguracaoPlayer(ini, "senhas", "fimvoto", "92"), "92");   // no file
    EXPECT_EQ(SenhaFimVotoPadrao(ini), "92");

    ASSERT_TRUE(testfiles::write(ini, "[senhas]\nfimvoto=\nnotas= segredo \n"));
    EXPECT_EQ(SenhaFimVotoPadrao(ini), "92");   // empty value
    // Section names match whatever their case, and blanks around the value are dropped. The last
    // argument is returned only when nothing usable is found, as in the unknown section below.
    EXPECT_EQ(LeConfiguracaoPlayer(ini, "SENHAS", "notas", "x"), "segredo");
    EXPECT_EQ(LeConfiguracaoPlayer(ini, "outra", "notas", "x"), "x");
}

TEST(ConfiguracaoPlayer, TheBallotPasswordIsASettingWithTheOriginalDefault)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("trovoview.ini");
    EXPECT_EQ(SenhaUrna(ini), "PlumeRasta"); // no file
    ASSERT_TRUE(testfiles::write(ini, "[senhas]\nurna=\n"));
    EXPECT_EQ(SenhaUrna(ini), "PlumeRasta"); // empty value
    ASSERT_TRUE(testfiles::write(ini, "[senhas]\nurna= outra senha \n"));
    // Only the outer blanks are trimmed; the one between the words belongs to the password.
    EXPECT_EQ(SenhaUrna(ini), "outra senha");
}

TEST(ConfiguracaoPlayer, DownloadLimitsComeFromTheSettingsFileWithDefaults)
{
    using namespace std::chrono_literals;
    QTemporaryDir dir;
    const QString ini = dir.filePath("trovoview.ini");
    // The time limit is given in seconds and the size in bytes. Zero, negative, fractional,
    // non-numeric and empty values fall back to the default, each key on its own: an empty time
    // still lets 9000000000 bytes through. That size does not fit in 32 bits, hence the 64-bit
    // field.
    struct Caso {
        QByteArray texto;
        std::chrono::milliseconds tempo;
        qint64 tamanho;
    };
    const Caso casos[] = {
        {"", 30s, 200LL * 1024 * 1024},   // no file
        {"[internet]\ntempo_limite = 5\ntamanho_maximo = 1000\n", 5s, 1000},
        {"[internet]\ntempo_limite=0\ntamanho_maximo=-3\n", 30s, 200LL * 1024 * 1024},
        {"[internet]\ntempo_limite=abc\ntamanho_maximo=1.5\n", 30s, 200LL * 1024 * 1024},
        {"[internet]\ntempo_limite=\ntamanho_maximo=9000000000\n", 30s, 9000000000LL},
        {"[internet]\ntempo_limite=99999999999999\n", 24h, 200LL * 1024 * 1024},   // at most a day
    };
    for (const Caso& c : casos) {
        // Clears the file of the case before, so that an empty text really means a missing file
        // and not an empty one.
        QFile::remove(ini);
        if (!c.texto.isEmpty()) {
            ASSERT_TRUE(testfiles::write(ini, c.texto));
        }
        const net::TransferLimits l = LimitesDownload(ini);
        EXPECT_EQ(l.timeout, c.tempo) << c.texto.toStdString();
        EXPECT_EQ(l.maxBytes, c.tamanho) << c.texto.toStdString();
    }

    // The site settings carry them.
    ASSERT_TRUE(testfiles::write(ini, "[internet]\ntempo_limite=7\n"));
    AmbienteConfiguracao a{"/opt/trovo", "/tmp/", ini};
    // The defaults alone already carry the limits: no database is opened here, the ini file is
    // enough.
    EXPECT_EQ(ConfiguracaoPadrao(a).limitesDownload.timeout, 7s);
}

TEST(ConfiguracaoPlayer, GradesRootComesFromTheSettingsFile)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("trovoview.ini");
    // Moves the user's data folder into the temporary one, so the default path is predictable and
    // the real user data stays out of the test. The variable holds for the whole process, so it is
    // removed at the end; later tests would otherwise get a folder that no longer exists.
    qputenv("XDG_DATA_HOME", dir.filePath("dados").toUtf8());
    EXPECT_EQ(PastaRaizNotas(ini), dir.filePath("dados/lumitrovo/notas"));   // no file
    ASSERT_TRUE(testfiles::write(ini, "[pastas]\nnotas = /srv/escola/notas\n"));
    EXPECT_EQ(PastaRaizNotas(ini), "/srv/escola/notas");
    ASSERT_TRUE(testfiles::write(ini, "[pastas]\nnotas =\n"));
    EXPECT_EQ(PastaRaizNotas(ini), dir.filePath("dados/lumitrovo/notas"));
    qunsetenv("XDG_DATA_HOME");
}

TEST(ConfiguracaoPlayer, TheUsersSideDatabaseAndItsKeyAreSettings)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("trovoview.ini");
    qputenv("XDG_DATA_HOME", dir.filePath("dados").toUtf8());
    EXPECT_EQ(ArquivoUsuarios(ini), dir.filePath("dados/lumitrovo/usuarios.mdb"));   // no file
    EXPECT_EQ(SenhaUsuarios(ini), "TrovoUsuarios");
    // The database path and its key sit in different sections, so both have to be present to
    // replace both defaults.
    ASSERT_TRUE(testfiles::write(ini, "[usuarios]\narquivo = /srv/escola/alunos.mdb\n[senhas]\nusuarios = k2\n"));
    EXPECT_EQ(ArquivoUsuarios(ini), "/srv/escola/alunos.mdb");
    EXPECT_EQ(SenhaUsuarios(ini), "k2");
    qunsetenv("XDG_DATA_HOME");
}

TEST(ConfiguracaoPlayer, SettingsFileLivesInTheConfigurationFolder)
{
    // Only the end of the path is compared, because the start depends on the user and the machine.
    EXPECT_TRUE(ArquivoConfiguracaoPlayer().endsWith("/lumitrovo/trovoview.ini"));
    const AmbienteConfiguracao a = ambienteConfiguracao("/opt/trovo");
    EXPECT_EQ(a.pastaPlayer, "/opt/trovo");
    EXPECT_EQ(a.arquivoIni, ArquivoConfiguracaoPlayer());
    EXPECT_TRUE(a.pastaTemporaria.endsWith("/"));
}

} // namespace
