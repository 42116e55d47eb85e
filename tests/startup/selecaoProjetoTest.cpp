/*
 * Checks how a project database leads to the project to run. SelecionaProjeto takes a code from
 * the autoexecutar table or gives the message that stops the start; CarregaDescricao looks a code
 * up in descricao and fills the model's current project from its row. A test first prepares the
 * tables through `f`, then calls seleciona() or descricao(), which open the project anew, and
 * reads the result and the record behind p(). That record outlives the calls, so values put there
 * beforehand tell a field that is kept from one that is reset.
 */
#include "startup/selecaoProjeto.h"

#include "model/Modelo.h"
#include "platform/vb/Dates.h"
#include "startup/configuracao.h"
#include "startup/estadoInicio.h"
#include "startup/registroExercicios.h"
#include "support/ProjetoFixture.h"

#include <gtest/gtest.h>

using vb::Value;

namespace {

const QString kNaoPreparado = "Projeto não foi preparado para ser autoexecutado";
const QString kNaoEncontrado = "Projeto não encontrado !";

// Holds what the two functions work on: the project files, the model, the start state, the site
// settings and the exercise register. The register's cls is replaced by a counter, so a test can
// see whether it was emptied.
class Projeto : public ::testing::Test {
public:
    Projeto()
    {
        // Has to come before any use of p(), which dereferences the model's current project.
        criaModelo(modelo, TamanhoDisplay{});
        site.sLabelProfessor = "Professor";
        registro.cls = [this] { ++limpezas; };
    }

    ResultadoProjeto seleciona()
    {
        // Opened for this call alone, so the selection sees the tables as the test has just left
        // them.
        auto bd = f.openProject();
        return SelecionaProjeto(*bd, site, registro);
    }

    ResultadoProjeto descricao(const QString& codigo)
    {
        auto bd = f.openProject();
        return CarregaDescricao(*bd, codigo, modelo, estado);
    }

    void autoexecutar(const Value& valor) { f.insert("autoexecutar", {{"autoexecutar", valor}}); }

    // descricao made again with only the given columns.
    void descricaoSo(const QString& colunas)
    {
        f.dropTable("descricao");
        f.database().executeScript("CREATE TABLE descricao (" + colunas + ");");
    }

    // A reference into the model, not a copy: what a test writes here is what the next descricao()
    // finds.
    LTprojeto& p() { return *modelo.objProjetoAtual; }

    ProjetoFixture f;
    EstadoModelo modelo;
    EstadoInicio estado;
    ConfiguracaoSite site;
    RegistroExercicios registro;
    int limpezas = 0;
};

TEST_F(Projeto, SelectionStopsWithItsMessageOrGivesTheCodeAsStored)
{
    struct Caso {
        const char* nome;
        // Takes the fixture as an argument, so the entries of the table need no capture.
        std::function<void(Projeto&)> prepara;
        QString codigo;
        QString mensagem;
    };
    // Only the exact lower-case word blocks. Other text is handed back untouched, spaces and
    // capitals included. With several rows the first decides: aula1 followed by bloqueado gives
    // aula1.
    const Caso casos[] = {
        {"no table", [](Projeto& t) { t.f.dropTable("autoexecutar"); }, "", kNaoPreparado},
        {"no row", [](Projeto&) {}, "", kNaoPreparado},
        {"Null", [](Projeto& t) { t.autoexecutar(Value::null()); }, "", kNaoPreparado},
        {"blocked", [](Projeto& t) { t.autoexecutar("bloqueado"); }, "", "O Professor bloqueou este módulo !"},
        {"capital B is a code", [](Projeto& t) { t.autoexecutar("Bloqueado"); }, "Bloqueado", ""},
        {"not trimmed", [](Projeto& t) { t.autoexecutar(" aula1 "); }, " aula1 ", ""},
        {"first row", [](Projeto& t) { t.autoexecutar("aula1"); t.autoexecutar("bloqueado"); }, "aula1", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Made again for each case, because the first one drops the table and a row left by an
        // earlier case would come first and decide the result.
        f.database().executeScript("DROP TABLE IF EXISTS autoexecutar;"
                                   "CREATE TABLE autoexecutar (autoexecutar VARCHAR(50));");
        limpezas = 0;
        c.prepara(*this);
        const ResultadoProjeto r = seleciona();
        EXPECT_EQ(r.codigo, c.codigo);
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_EQ(r.ok(), c.mensagem.isEmpty());
        EXPECT_EQ(limpezas, r.ok() ? 1 : 0);   // the register is emptied only for a project
    }
}

TEST_F(Projeto, BlockedMessageNamesTheSiteTeacherLabel)
{
    autoexecutar("bloqueado");
    site.sLabelProfessor = "Mestre";
    // The label replaces the "Professor" set by the fixture, so the word can't be fixed text in
    // the message.
    EXPECT_EQ(seleciona().mensagem, "O Mestre bloqueou este módulo !");
}

TEST_F(Projeto, DescriptionMissingStopsWithItsMessage)
{
    f.addProject("aula1");
    EXPECT_EQ(descricao("outra").mensagem, kNaoEncontrado);
    // A code that is not found leaves the record's own code empty; the requested "outra" is not
    // stored.
    EXPECT_EQ(p().codigo, "");
    f.dropTable("descricao");
    // A missing table gives the same message as a missing row.
    EXPECT_EQ(descricao("aula1").mensagem, kNaoEncontrado);
}

TEST_F(Projeto, DescriptionFillsTheProjectRecord)
{
    // Set away from their resting values, so that the checks after the load show a reset and not
    // just the initial state.
    estado.lRespostaPendente = true;
    estado.nLinkRever = 4;
    f.addProject("aula1", {{"nome", "Frações"},
                           {"autor", "Ana"},
                           {"data", Value::date(vb::DateSerial(2004, 3, 15))},
                           {"assunto", "Matemática"},
                           {"materia", "Números"},
                           {"alvo", "5ª série"},
                           {"grava_nota", "C:\\notas\\"},
                           {"grava_notaurl", "http://escola/notas"},
                           {"oculta_avaliacao", 1},
                           {"omite_avaliacao", 2},
                           {"exportar_alunos", "S"},
                           {"grava_teste_detalhe", 1},
                           {"versao", "3.1"},
                           {"porcentagem_acertos", 70},
                           {"omite_lista_alunos", 1},
                           {"voto_entrada", 1},
                           {"voto_tempoconfirmacao", 2.5},
                           {"voto_tituloentrada", "Vote"},
                           {"voto_cor_borda", 255},
                           {"voto_avancar", 1},
                           {"voto_senhainicio", 1},
                           {"voto_alterar", 1},
                           {"voto_tela_origem", "T1"},
                           {"n_telas", 12},
                           {"zona", "Z1"},
                           {"nomezona", "Centro"},
                           {"solicitaident", 1},
                           {"clipcontrols", 1},
                           {"somduplo", 1},
                           {"telas_sorteio", 5},
                           {"navega_speech", 1},
                           {"teste_vest", 1},
                           {"senha_gerencia", "abc"},
                           {"grava_dissert_ext", 1}});

    const ResultadoProjeto r = descricao("aula1");
    ASSERT_TRUE(r.ok()) << r.mensagem.toStdString();
    EXPECT_FALSE(estado.lRespostaPendente);
    EXPECT_EQ(estado.nLinkRever, 0);
    EXPECT_EQ(p().codigo, "aula1");
    EXPECT_EQ(p().nome, "Frações");
    EXPECT_EQ(p().autor, "Ana");
    EXPECT_EQ(p().data, vb::DateSerial(2004, 3, 15));
    EXPECT_EQ(p().assunto, "Matemática");
    EXPECT_EQ(p().materia, "Números");
    EXPECT_EQ(p().alvo, "5ª série");
    EXPECT_EQ(p().grava_nota, "C:\\notas\\");
    EXPECT_EQ(p().grava_notaurl, "http://escola/notas");
    EXPECT_EQ(p().oculta_avaliacao, 1);
    EXPECT_EQ(p().omite_avaliacao, 2);
    EXPECT_EQ(p().exportar_alunos, "S");
    EXPECT_EQ(p().grava_teste_detalhe, 1);
    EXPECT_EQ(p().versao, "3.1");
    EXPECT_EQ(p().acertos, 70);             // porcentagem_acertos fills acertos
    EXPECT_EQ(p().porcentagem_acertos, 0);
    EXPECT_EQ(p().omite_lista_alunos, 1);
    // Voting is on in this row, which is why the other voto_ columns reach the record; with it off
    // they would take their defaults.
    EXPECT_EQ(p().voto_entrada, 1);
    EXPECT_FLOAT_EQ(p().voto_tempoconfirmacao, 2.5f);
    EXPECT_EQ(p().voto_tituloentrada, "Vote");
    EXPECT_EQ(p().voto_cor_borda, 255);
    EXPECT_EQ(p().voto_avancar, 1);
    EXPECT_EQ(p().voto_senhainicio, 1);
    EXPECT_EQ(p().voto_alterar, 1);
    EXPECT_EQ(p().voto_tela_origem, "T1");
    EXPECT_EQ(p().n_telas, 12);
    EXPECT_EQ(p().zona, "Z1");
    EXPECT_EQ(p().nomezona, "Centro");
    EXPECT_EQ(p().solicitaident, 1);
    EXPECT_EQ(p().clipcontrols, 1);
    EXPECT_EQ(p().somduplo, 1);
    EXPECT_EQ(p().telas_sorteio, 5);
    EXPECT_EQ(p().navega_speech, 1);
    EXPECT_EQ(p().teste_vest, 1);
    EXPECT_EQ(p().senha_gerencia, "abc");
    EXPECT_EQ(p().grava_dissert_ext, 1);
}

TEST_F(Projeto, NullFieldsKeepTheRecordOrTakeTheirDefaults)
{
    // Values already in the record show which fields keep them and which are reset.
    p().nome = "antes";
    // Two groups are filled here. Name, author, grava_nota and n_telas survive a Null column, so
    // the load leaves them alone; the others set here go back to a default.
    p().autor = "antes";
    p().grava_nota = "antes";
    p().n_telas = 9;
    p().exportar_alunos = "S";
    p().grava_teste_detalhe = 1;
    p().versao = "antes";
    p().acertos = 50;
    p().voto_tela_origem = "antes";
    p().solicitaident = 1;
    p().telas_sorteio = 3;
    p().senha_gerencia = "antes";
    f.addProject("aula1");   // every other column Null

    ASSERT_TRUE(descricao("aula1").ok());
    EXPECT_EQ(p().nome, "antes");
    EXPECT_EQ(p().autor, "antes");
    EXPECT_EQ(p().grava_nota, "antes");
    EXPECT_EQ(p().n_telas, 9);
    // The default here is "N", not an empty text; the other reset fields go to 0 or "".
    EXPECT_EQ(p().exportar_alunos, "N");
    EXPECT_EQ(p().grava_teste_detalhe, 0);
    EXPECT_EQ(p().versao, "");
    EXPECT_EQ(p().acertos, 0);
    EXPECT_EQ(p().voto_tela_origem, "");
    EXPECT_EQ(p().solicitaident, 0);
    EXPECT_EQ(p().telas_sorteio, 0);
    EXPECT_EQ(p().senha_gerencia, "");
}

TEST_F(Projeto, VotingGroupTakesItsDefaultsUnlessVotingIsOn)
{
    // Voting counts as off both for 0 and for Null, and in either case voto_entrada ends as 0.
    for (const Value& entrada : {Value(0), Value::null()}) {
        // Filled again on each pass, since the pass before has reset these fields.
        p().voto_tempoconfirmacao = 1.0f;
        p().voto_tituloentrada = "antes";
        p().voto_cor_borda = 7;
        p().voto_avancar = 1;
        p().voto_senhainicio = 1;
        p().voto_alterar = 1;
        f.dropTable("descricao");
        f.database().executeScript(
            "CREATE TABLE descricao (codigo VARCHAR(50), voto_entrada BYTE, voto_tempoconfirmacao SINGLE, "
            "voto_tituloentrada VARCHAR(50), voto_cor_borda INTEGER, voto_avancar BYTE, voto_senhainicio BYTE, "
            "voto_alterar BYTE);");
        // The row carries real values, such as 255 for the border and "Vote" for the title. The
        // zeros and empty text expected below can therefore come neither from the row nor from the
        // old record, only from the defaults.
        f.insert("descricao", {{"codigo", "aula1"}, {"voto_entrada", entrada}, {"voto_tempoconfirmacao", 3},
                               {"voto_tituloentrada", "Vote"}, {"voto_cor_borda", 255}, {"voto_avancar", 1},
                               {"voto_senhainicio", 1}, {"voto_alterar", 1}});
        ASSERT_TRUE(descricao("aula1").ok());
        EXPECT_EQ(p().voto_entrada, 0);
        EXPECT_EQ(p().voto_tempoconfirmacao, 0.0f);
        EXPECT_EQ(p().voto_tituloentrada, "");
        EXPECT_EQ(p().voto_cor_borda, 0);
        EXPECT_EQ(p().voto_avancar, 0);
        EXPECT_EQ(p().voto_senhainicio, 0);
        EXPECT_EQ(p().voto_alterar, 0);
    }
}

TEST_F(Projeto, ZoneAndItsNameFailTogether)
{
    p().zona = "antes";
    p().nomezona = "antes";
    // The zone itself is readable, yet the Null name empties both: neither the new Z1 nor the old
    // "antes" may stay.
    f.addProject("aula1", {{"zona", "Z1"}, {"nomezona", Value::null()}});
    ASSERT_TRUE(descricao("aula1").ok());
    EXPECT_EQ(p().zona, "");
    EXPECT_EQ(p().nomezona, "");
}

TEST_F(Projeto, OlderTableWithoutTheNewerFieldsRunsWithDefaults)
{
    // These fields have no column in the small table made below, so old values left in place would
    // show up in the checks.
    p().solicitaident = 1;
    p().telas_sorteio = 4;
    p().navega_speech = 1;
    p().teste_vest = 1;
    p().senha_gerencia = "antes";
    p().grava_dissert_ext = 1;
    p().exportar_alunos = "S";
    // Only the code, needed to find the row, and the name remain. A missing column must not stop
    // the load: it still succeeds and each field checked below takes its default.
    descricaoSo("codigo VARCHAR(50), nome VARCHAR(255)");
    f.insert("descricao", {{"codigo", "aula1"}, {"nome", "Velho"}});

    ASSERT_TRUE(descricao("aula1").ok());
    EXPECT_EQ(p().nome, "Velho");
    EXPECT_EQ(p().solicitaident, 0);
    EXPECT_EQ(p().telas_sorteio, 0);
    EXPECT_EQ(p().navega_speech, 0);
    EXPECT_EQ(p().teste_vest, 0);
    EXPECT_EQ(p().senha_gerencia, "");
    EXPECT_EQ(p().grava_dissert_ext, 0);
    EXPECT_EQ(p().exportar_alunos, "N");
    EXPECT_EQ(p().zona, "");
}

TEST_F(Projeto, GuardedFieldOutOfRangeTakesItsDefault)
{
    p().solicitaident = 1;
    // 300 does not fit in a byte, whose largest value is 255, so reading either column fails. The
    // two fields differ in what follows: solicitaident falls to 0, while grava_teste_detalhe keeps
    // the 1 it had.
    f.addProject("aula1", {{"solicitaident", 300}, {"grava_teste_detalhe", 300}});
    // This 1 has to be in place before the load: it is the value that must survive. A Null column
    // would have turned it into 0.
    p().grava_teste_detalhe = 1;
    ASSERT_TRUE(descricao("aula1").ok());
    EXPECT_EQ(p().solicitaident, 0);          // guarded: any failure gives the default
    EXPECT_EQ(p().grava_teste_detalhe, 1);    // with a default: only Null gives it
}

TEST_F(Projeto, CodeWithAnApostropheFindsItsRow)
{
    // An apostrophe ends a text literal in SQL, so this code finds its row only if the lookup does
    // not take it for the end of the text.
    f.addProject("d'água", {{"nome", "Ciclo"}});
    ASSERT_TRUE(descricao("d'água").ok());
    EXPECT_EQ(p().codigo, "d'água");
    EXPECT_EQ(p().nome, "Ciclo");
}

} // namespace
