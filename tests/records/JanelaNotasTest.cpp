// The grades window: its layouts, the order of the save's checks with their messages, the
// grades file in the chosen folder, the results it shows and records, posting the grade
// to a local server, printing itself to a PDF, and a style picture that is missing.
#include "records/BancoNotas.h"
#include "records/GravaNota.h"
#include "records/frmSelUsu.h"
#include "records/notafsel.h"
#include "TabUsuarios.h"
#include "support/MensagensGravadas.h"
#include "support/ProjetoFixture.h"
#include "support/ServidorHttp.h"
#include "platform/controls/FxLabel.h"
#include "platform/db/Database.h"
#include "platform/forms/MousePointer.h"
#include "startup/parametrosProjeto.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Grades files are created, validated, written and read back under this one key, so the callbacks
// in janela() and the reads in campo() have to share it.
const QString kSenha = QStringLiteral("chave-notas");

// Compares layoutNotas() with fixed numbers for each style, title and list setting. Losing the
// title takes 345 off the window height alone (3960 to 3615, 6030 to 5685), while the frame height
// and the tops stay. The designed window drops its title only when the list is omitted by 1: with
// 2 the flag 0 changes nothing.
TEST(LayoutNotas, DesignedStyledAndCompactLayoutsWithTheTitleRule)
{
    // The three settings come first, then the expected results. The rows are filled by position,
    // so a field added or moved here must be added or moved in each row too.
    struct Caso {
        const char* nome;
        int padrao, titulo, omite;
        bool legenda;
        int altura, vs;
        bool lista;
        int arquivo, arvore, desempenho, erros, acertos, final, minutos, desvio, pend, botoes;
    };
    // In the compact designed rows each top from the file line down to the buttons is 2115 less
    // than in the full one, e.g. 3120 to 1005 and 5070 to 2955. The styled compact row has the
    // same tops as the designed compact ones.
    const Caso casos[] = {
        {"designed", 1, 1, 0, true, 5985, 5640, true, 3120, 3375, 3375, 3690, 3945, 4215, 4500, 15, 4800, 5070},
        {"designed, list omitted by 2: nothing moves", 1, 0, 2, true, 5985, 5640, true, 3120, 3375, 3375, 3690, 3945,
         4215, 4500, 15, 4800, 5070},
        {"designed compact with title", 1, 1, 1, true, 3960, 3555, false, 1005, 1260, 1260, 1575, 1830, 2100, 2385, 0,
         2685, 2955},
        {"designed compact, title flag 0", 1, 0, 1, false, 3615, 3555, false, 1005, 1260, 1260, 1575, 1830, 2100,
         2385, 0, 2685, 2955},
        {"styled full", 0, 1, 0, true, 6030, 5625, true, 3120, 3405, 3375, 3720, 3975, 4245, 4530, 0, 4830, 5100},
        {"styled full without title", 0, 0, 0, false, 5685, 5625, true, 3120, 3405, 3375, 3720, 3975, 4245, 4530, 0,
         4830, 5100},
        {"styled compact by 2", 0, 1, 2, true, 3960, 3555, false, 1005, 1260, 1260, 1575, 1830, 2100, 2385, 0, 2685,
         2955},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        LTprojeto p;
        p.nota_padrao = uint8_t(c.padrao);
        p.nota_frm_titulo = uint8_t(c.titulo);
        p.omite_lista_alunos = uint8_t(c.omite);
        const LayoutNotas l = layoutNotas(p);
        EXPECT_EQ(l.legenda, c.legenda);
        EXPECT_EQ(l.alturaJanela, c.altura);
        EXPECT_EQ(l.alturaVs, c.vs);
        EXPECT_EQ(l.listaVisivel, c.lista);
        // Both arrays must list the fields in the same order, since they are compared by index.
        // The index printed on a failure is the position in these lists.
        const int tops[] = {l.topoArquivo, l.topoArvore, l.topoDesempenho, l.topoErros, l.topoAcertos,
                            l.topoFinal, l.topoMinutos, l.desvioValores, l.topoPend, l.topoBotoes};
        const int esperados[] = {c.arquivo, c.arvore, c.desempenho, c.erros, c.acertos,
                                 c.final, c.minutos, c.desvio, c.pend, c.botoes};
        for (size_t i = 0; i < std::size(tops); ++i)
            EXPECT_EQ(tops[i], esperados[i]) << i;
    }
}

// Gives each test a project with two learners, an empty folder to save in and recorders in place
// of the message boxes. A test changes projeto, resultados or respostas, calls janela() for a
// window wired to them, and then looks at what the recorders and the files hold.
class JanelaNotasTest : public ::testing::Test {
protected:
    ProjetoFixture f;
    QTemporaryDir dir;
    // Initialised from dir, so it has to be declared after it.
    QString pasta = dir.path() + "/escolhida";
    std::unique_ptr<db::Database> bd;
    std::unique_ptr<CadastroUsuarios> cadastro;
    forms::ScriptedDialogs dialogs;
    std::vector<QString> mensagens;
    std::vector<QString> perguntas;
    std::deque<bool> respostas;   // answers to the yes/no boxes, in order
    ServicosUsuarios servicos{dialogs, [this](const QString&, const QString& m) { mensagens.push_back(m); },
                              [this](const QString&, const QString& q) {
                                  // Noted before the answer is looked up, so the question is on
                                  // record even when no answer was queued for it.
                                  perguntas.push_back(q);
                                  // There is no default reply: a test queues one answer for each
                                  // box it expects, and a box too many throws instead of passing
                                  // unnoticed.
                                  if (respostas.empty())
                                      throw std::logic_error("unexpected question");
                                  const bool r = respostas.front();
                                  respostas.pop_front();
                                  return r;
                              }};
    LTprojeto projeto;
    // Three right, one wrong, 75%, twelve minutes, nothing pending. These are the numbers later
    // expected in the file and in the posted address.
    ResultadosLicao resultados{3, 1, 75.0f, 12, false};
    // Points at the real postaNota, so the posting tests send actual requests to their local
    // server.
    std::optional<QString> (*postagem)(const QString&, const NotaPostada&, const net::TransferLimits&) = postaNota;
    // Read at the moment of posting, so a test may set it at any point before the save.
    int tempoLimiteMs = 5000;
    // The files handed to the marking callback. Empty means that the save stopped before that
    // step.
    std::vector<QString> marcados;
    std::unique_ptr<ContextoNotas> contexto;

    void SetUp() override
    {
        // QTemporaryDir makes only its own directory; the subfolder that the window offers has to
        // be made here.
        QDir().mkpath(pasta);
        f.insert("aluno", {{"codigo", "A1"}, {"nome", "Ana Souza"}});
        f.insert("aluno", {{"codigo", "B2"}, {"nome", "Bruno"}});
        projeto.codigo = "P1";
        projeto.nome = "Projeto um";
        // Fills in the defaults first, so that the settings a test makes afterwards replace them.
        padraoNota(projeto);
    }

    // The "P1" here must stay equal to projeto.codigo from SetUp, which the preparing callback
    // uses for the same name.
    QString arquivoDe(const QString& codigo) const { return NomeArquivoNotas(pasta + "/", codigo, "P1"); }

    // Builds a window, not yet shown, over a newly opened project. It destroys the context of the
    // window made before, so a test must drop its earlier window first. Settings that the window
    // reads while it is built or styled must be made before this call.
    std::unique_ptr<notafsel> janela()
    {
        // Taken down in the reverse order of use: the context refers to the register of users,
        // which in turn holds a plain pointer to the database.
        contexto.reset();
        cadastro.reset();
        bd.reset();
        bd = f.openProject();
        cadastro = std::make_unique<CadastroUsuarios>(bd.get(), f.databasePath(), dir.filePath("u.mdb"), "k");
        contexto.reset(new ContextoNotas{
            projeto,
            *cadastro,
            servicos,
            {{pasta, "escolhida", FiguraPasta::Fixo}},
            resultados,
            {},
            {},
            [this](const QString& p, const QString& codigo) {
                // An existing file is only validated, never created anew, so a foreign file under
                // that name is refused and kept. Only a missing one is created.
                const QString arquivo = NomeArquivoNotas(p, codigo, projeto.codigo);
                if (QFile::exists(arquivo))
                    return ValidaBancoNotas(arquivo, kSenha)
                               ? ArquivoNotasPreparado{true, arquivo, QString()}
                               : ArquivoNotasPreparado{false, QString(), kMsgNaoCorrespondeNotas};
                return CriaBancoNotas(arquivo, kSenha) ? ArquivoNotasPreparado{true, arquivo, QString()}
                                                       : ArquivoNotasPreparado{false, QString(), kMsgNaoCriouArquivo};
            },
            [this](const QString& arquivo, const QString& codigo, float nota, int32_t acertos, int32_t erros) {
                // Recording goes through the real gravaNota. Its question about replacing a grade
                // passes through servicos, so it lands in perguntas and uses up an entry of
                // respostas like the window's own questions. The minutes come from resultados,
                // since the window does not pass them.
                ContextoGravaNota c{projeto};
                c.sModoTrabalho = "individual";
                c.perguntaSimNao = [this](const QString& q) { return servicos.pergunta("", q); };
                return gravaNota(c, arquivo, kSenha, codigo, nota, acertos, erros, resultados.nTotalMinutos);
            },
            [this](const NotaPostada& n) {
                net::TransferLimits l;
                l.timeout = std::chrono::milliseconds(tempoLimiteMs);
                return postagem(projeto.grava_notaurl, n, l);
            },
            [this](const QString& arquivo) {
                marcados.push_back(arquivo);
                return true;
            },
            {}});
        auto j = std::make_unique<notafsel>(*contexto);
        j->aplicaEstilo();
        return j;
    }

    // The grade row of the file.
    vb::Value campo(const QString& arquivo, const QString& nome)
    {
        // A connection of its own, read-only, so the value comes from the file and not from the
        // window. The query has no WHERE and relies on the file holding a single grade row.
        auto b = db::Database::open(arquivo, db::OpenMode::ReadOnly, kSenha);
        return b->scalar("SELECT " + nome + " FROM PROJ_USU");
    }
};

TEST_F(JanelaNotasTest, SaveChecksInOrderThenWritesTheFileInTheChosenFolder)
{
    // With "S" the save takes only the code of a learner in the list. Other tests leave it out and
    // can save "ab123", which no learner has.
    projeto.exportar_alunos = "S";
    auto j = janela();
    j->preencheResultados();
    j->show();
    ListaUsuarios& l = j->lista();
    EXPECT_EQ(l.DataAlu->rowCount(), 2);
    EXPECT_EQ(j->arvore().Label7->text(), pasta);
    EXPECT_LE(j->btnGrava().geometry().bottom(), j->height());

    // 1. A code the list did not accept.
    QTest::keyClicks(l.text2, "Z9");
    j->clicaGrava();
    // The whole vector is compared, not just its last entry, so an extra message would fail too.
    EXPECT_EQ(mensagens, std::vector<QString>{kMsgNotasDigiteNomeCodigo});
    // 2. No code: "no" stays open.
    l.text2->clear();
    respostas = {false};
    j->clicaGrava();
    EXPECT_EQ(perguntas, std::vector<QString>{kPerguntaCodigoNaoInformado});
    EXPECT_TRUE(j->isVisible());
    // 3. Users only from the list: the code must be the current row's.
    QTest::keyClicks(l.text2, "b");
    // The list accepts "b" as typed, yet it is not the full code "B2", so the save's own check has
    // to catch it.
    ASSERT_TRUE(l.lUsuarioValido);
    j->clicaGrava();
    EXPECT_EQ(mensagens.back(), kMsgDigiteCodigo);
    // After three refusals the folder is still empty: the file is prepared only once the checks
    // have passed.
    EXPECT_TRUE(QDir(pasta).isEmpty());
    EXPECT_TRUE(marcados.empty());

    l.text2->setText("B2");
    j->clicaGrava();
    const QString arquivo = arquivoDe("B2");
    // Spelled out once in full, because arquivoDe() uses the same naming function as the callback
    // and could not reveal a change in it. The learner's code is padded with spaces before the
    // project's.
    EXPECT_EQ(arquivo, pasta + "/B2          P1.mdb");
    EXPECT_EQ(mensagens.back(), kMsgAvaliacaoGravada + arquivo);
    EXPECT_TRUE(ValidaBancoNotas(arquivo, kSenha));
    EXPECT_EQ(campo(arquivo, "nota").toDouble(), 75.0);
    EXPECT_EQ(campo(arquivo, "acertos").toDouble(), 3);
    EXPECT_EQ(campo(arquivo, "codigo_aluno").toString(), "B2");
    EXPECT_EQ(marcados, std::vector<QString>{arquivo});
    EXPECT_TRUE(j->gravou());
    EXPECT_FALSE(j->isVisible());
}

TEST_F(JanelaNotasTest, WithoutACodeYesClosesUnrecordedAndOkClosesWhenThereIsNoFolder)
{
    {
        auto j = janela();
        j->show();
        // Only the buttons close it: neither Esc nor the system's close drops the grade.
        QTest::keyClick(j.get(), Qt::Key_Escape);
        EXPECT_FALSE(j->close());
        EXPECT_TRUE(j->isVisible());
        respostas = {true};
        j->clicaGrava();
        EXPECT_EQ(perguntas, std::vector<QString>{kPerguntaCodigoNaoInformado});
        EXPECT_FALSE(j->isVisible());
        EXPECT_FALSE(j->gravou());
    }
    {
        // Neither a code nor a grades folder: OK closes at once, without a question.
        perguntas.clear();
        auto j = janela();
        j->show();
        j->clicaOk();
        EXPECT_FALSE(j->isVisible());
        EXPECT_TRUE(perguntas.empty());
        // The messages were not cleared between the blocks, so this covers the first window as
        // well: closing unrecorded says nothing.
        EXPECT_TRUE(mensagens.empty());
    }
    {
        // With a grades folder OK saves, and so asks for the code.
        projeto.grava_nota = "C:\\notas\\";
        // Set before janela(), and only its presence matters here: the "no" stops the save before
        // anything is written.
        auto j = janela();
        j->show();
        respostas = {false};
        j->clicaOk();
        EXPECT_EQ(perguntas, std::vector<QString>{kPerguntaCodigoNaoInformado});
        EXPECT_TRUE(j->isVisible());
    }
    EXPECT_TRUE(QDir(pasta).isEmpty());
}

TEST_F(JanelaNotasTest, TabFromTheCodeBoxNeverMovesTheHighlightToAnotherLearner)
{
    // Inserted before janela() opens the project, so there is a third row that the highlight could
    // wrongly move to.
    f.insert("aluno", {{"codigo", "C3"}, {"nome", "Carla"}});
    auto j = janela();
    j->preencheResultados();
    j->show();
    tabDaCaixaDeCodigo(*j, j->lista(), "A", 0);
}

TEST_F(JanelaNotasTest, ADamagedSideDatabaseOfUsersLeavesTheWindowUsable)
{
    {
        QFile lateral(dir.filePath("u.mdb"));
        ASSERT_TRUE(lateral.open(QIODevice::WriteOnly));
        // Enough bytes for a file that exists but is no database. The block closes it, so the
        // content is on disk before janela() passes its path on.
        lateral.write(QByteArray(3000, '\x7f'));
    }
    // Has to exist before the window is made, or warnings given while the users are loaded would
    // be missed.
    MensagensGravadas<QtWarningMsg> console;
    auto j = janela();
    j->preencheResultados();
    j->show();
    // Lets queued events run before the count, so that a second message shown late would be
    // noticed.
    QCoreApplication::processEvents();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0], "Não foi possível abrir o banco de dados de usuários " + dir.filePath("u.mdb") +
                                ": o arquivo está danificado ou não é um banco de usuários. A lista mostra somente os "
                                "usuários do projeto.");
    EXPECT_TRUE(console.linhas.join("\n").contains(dir.filePath("u.mdb")));
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(j->lista().DataAlu->rowCount(), 2);
    EXPECT_TRUE(j->lista().lBancoSomenteLeitura);
    // The grade is saved all the same, and the side file is left as it was.
    QTest::keyClicks(j->lista().text2, "A1");
    j->clicaGrava();
    EXPECT_EQ(mensagens.back(), kMsgAvaliacaoGravada + arquivoDe("A1"));
    EXPECT_TRUE(ValidaBancoNotas(arquivoDe("A1"), kSenha));
    // The size written above: a file that could not be read was neither repaired nor replaced.
    EXPECT_EQ(QFileInfo(dir.filePath("u.mdb")).size(), 3000);
}

TEST_F(JanelaNotasTest, AFileThatIsNoGradesFileOrADeclinedReplacementKeepsTheWindowOpen)
{
    auto j = janela();
    j->preencheResultados();
    j->show();
    QTest::keyClicks(j->lista().text2, "ab123");
    QFile estranho(arquivoDe("ab123"));
    ASSERT_TRUE(estranho.open(QIODevice::WriteOnly));
    estranho.write(QByteArray(2048, 'x'));
    estranho.close();
    j->clicaGrava();
    EXPECT_EQ(mensagens.back(), kMsgNaoCorrespondeNotas);
    // Still the 2048 bytes written above, so the refusal came before anything touched the file.
    EXPECT_EQ(QFileInfo(arquivoDe("ab123")).size(), 2048);
    EXPECT_TRUE(j->isVisible());

    // Another code: recorded once; the second save is asked about and declined.
    ASSERT_TRUE(QFile::remove(arquivoDe("ab123")));
    // The same window saves after its earlier refusal: with the file gone, the preparing callback
    // now creates one.
    j->clicaGrava();
    EXPECT_EQ(mensagens.back(), kMsgAvaliacaoGravada + arquivoDe("ab123"));
    // The old window goes first, because janela() destroys the context it was built on.
    j.reset();
    auto k = janela();
    k->show();
    QTest::keyClicks(k->lista().text2, "ab123");
    respostas = {false};
    k->clicaGrava();
    EXPECT_EQ(perguntas.back(), kPerguntaSubstituiNota);
    // The declined question makes gravaNota return false, which the window reports as a grade not
    // updated, naming the file.
    EXPECT_EQ(mensagens.back(), kMsgNaoAtualizou + arquivoDe("ab123"));
    EXPECT_TRUE(k->isVisible());
    EXPECT_FALSE(k->gravou());
}

TEST_F(JanelaNotasTest, TheResultsShownAndTheNumbersRecorded)
{
    // The decimal comma in "62,5%" comes from this locale. The default is shared by the whole
    // process, so it is set back further down for the tests that follow.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    resultados = {5, 3, 62.5f, 7, true};
    auto j = janela();
    j->imprimeNotaTestes();
    EXPECT_EQ(j->final_().text(), "62,5%");
    EXPECT_EQ(j->acertos().text(), "5");
    EXPECT_EQ(j->erros().text(), "3");
    EXPECT_EQ(j->lbTotMin().text(), "7");
    EXPECT_EQ(j->lbPend().text(), kMsgQuestoesPendentes);
    // The grade recorded is the number, not the label read back.
    j->final_().setText("99%");
    j->show();
    QTest::keyClicks(j->lista().text2, "A1");
    j->clicaGrava();
    EXPECT_FLOAT_EQ(float(campo(arquivoDe("A1"), "nota").toDouble()), 62.5f);
    QLocale::setDefault(QLocale::c());
    j.reset();

    // Details without any answer: three empty labels, zeros recorded.
    resultados = {0, 0, 100.0f, 2, false};
    auto k = janela();
    k->imprimeNotaTestes();
    EXPECT_TRUE(k->final_().text().isEmpty());
    EXPECT_TRUE(k->acertos().text().isEmpty());
    EXPECT_TRUE(k->erros().text().isEmpty());
    EXPECT_TRUE(k->lbPend().text().isEmpty());
    EXPECT_EQ(k->nota(), 0.0f);
    EXPECT_EQ(k->acertosGravados(), 0);
    k.reset();

    // The counters of a project without details: the grade with its sign place.
    resultados = {3, 1, 75.0f, 2, false};
    auto m = janela();
    m->preencheResultados();
    EXPECT_EQ(m->final_().text(), " 75%");
    EXPECT_EQ(m->acertos().text(), "3");
}

TEST_F(JanelaNotasTest, PostingTheGradeBeforeTheFile)
{
    ServidorHttp servidor;
    ASSERT_TRUE(servidor.ativo());
    // The learner "A & 1" is sent as A%20%26%201; a bare "&" would end the parameter and cut the
    // code short.
    const QByteArray caminho = "/aulas/AtualizaAula.asp?aluno=A%20%26%201&aula=P1&nota=75&acertos=3&erros=1&tempo=12";
    // The spaces around the reply, and those around the address below, must not keep the post from
    // succeeding.
    servidor.responde(caminho, {200, "  OK "});
    projeto.grava_notaurl = " " + servidor.url("/aulas/") + " ";

    // "No" sends nothing and the file is written.
    auto j = janela();
    j->preencheResultados();
    j->show();
    QTest::keyClicks(j->lista().text2, "A & 1");
    respostas = {false};
    j->clicaGrava();
    EXPECT_EQ(perguntas, std::vector<QString>{kPerguntaEnviaNota});
    EXPECT_EQ(servidor.pedidos(), 0);
    // Declining the post does not stop the save. No question about replacing appears, as this is
    // the first grade in the file.
    EXPECT_EQ(mensagens, std::vector<QString>{kMsgAvaliacaoGravada + arquivoDe("A & 1")});

    // "Yes": the request, the reply's message, then the file (the earlier grade replaced).
    mensagens.clear();
    j.reset();
    auto k = janela();
    k->preencheResultados();
    k->show();
    QTest::keyClicks(k->lista().text2, "A & 1");
    // The first answer allows the post, the second the replacement of the grade that the first
    // window wrote.
    respostas = {true, true};
    k->clicaGrava();
    EXPECT_EQ(servidor.pedidos(caminho), 1);
    ASSERT_EQ(mensagens.size(), 2u);
    EXPECT_EQ(mensagens[0], "Dados atualizados com sucesso");
    EXPECT_EQ(mensagens[1], kMsgAvaliacaoGravada + arquivoDe("A & 1"));
    EXPECT_FALSE(k->isVisible());
}

TEST_F(JanelaNotasTest, AFailedTransferWritesNoFileAndKeepsTheWindowOpen)
{
    ServidorHttp servidor;
    ASSERT_TRUE(servidor.ativo());
    const QByteArray caminho = "/AtualizaAula.asp?aluno=A1&aula=P1&nota=75&acertos=3&erros=1&tempo=12";
    // No trailing slash this time: the request still has to arrive at /AtualizaAula.asp.
    projeto.grava_notaurl = servidor.url("");
    // Kept short because the silent server makes the save wait for the whole limit.
    tempoLimiteMs = 300;
    struct Caso {
        const char* nome;
        ServidorHttp::Resposta resposta;
    } casos[] = {
        {"a dropped connection", {200, "OK que se perde", ServidorHttp::Modo::Corta, 2}},
        {"a server that never answers", {200, "OK", ServidorHttp::Modo::Mudo}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        servidor.responde(caminho, c.resposta);
        mensagens.clear();
        contexto.reset();
        auto j = janela();
        j->preencheResultados();
        j->show();
        QTest::keyClicks(j->lista().text2, "A1");
        respostas = {true};
        j->clicaGrava();
        EXPECT_EQ(mensagens, std::vector<QString>{kMsgErroEnviandoNota});
        EXPECT_FALSE(QFile::exists(arquivoDe("A1")));
        EXPECT_TRUE(j->isVisible());
    }
    // One request for each case: a failed transfer is not tried again by itself.
    EXPECT_EQ(servidor.pedidos(caminho), 2);
}

TEST_F(JanelaNotasTest, WhileTheGradeIsPostedTheWindowAnswersUnderTheHourglassAndTakesNoInput)
{
    ServidorHttp servidor;
    ASSERT_TRUE(servidor.ativo());
    const QByteArray caminho = "/AtualizaAula.asp?aluno=A1&aula=P1&nota=75&acertos=3&erros=1&tempo=12";
    servidor.responde(caminho, {200, "OK", ServidorHttp::Modo::Mudo});
    projeto.grava_notaurl = servidor.url("");
    // Long enough for the 100 ms timer below to fire well inside the transfer, and for the two to
    // be told apart by the clock.
    tempoLimiteMs = 1500;
    auto j = janela();
    j->preencheResultados();
    j->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(j.get()));
    QTest::keyClicks(j->lista().text2, "A1");
    respostas = {true};

    // During the transfer: a timer of the GUI thread, the pointer, a repaint, and a click
    // and keys of an impatient user.
    QElapsedTimer relogio;
    // Stays -1 unless the timer runs, which the first check after the save relies on.
    qint64 atendidoEm = -1;
    forms::MousePointer ponteiro = forms::MousePointer::Default;
    bool pintou = false;
    // Started before the blocking call: it can fire during the save only if the posting keeps the
    // event loop running. Tied to the window, it is dropped if the window is destroyed.
    QTimer::singleShot(100, j.get(), [&] {
        atendidoEm = relogio.elapsed();
        ponteiro = forms::mousePointer();
        pintou = !j->grab().isNull();
        // Had this click started a second save, it would show below as a further question or
        // request; only one answer is queued.
        QTest::mouseClick(&j->btnGrava(), Qt::LeftButton);
        QTest::keyClicks(j->lista().text2, "9");
    });
    relogio.start();
    j->clicaGrava();
    const qint64 duracao = relogio.elapsed();

    // An ASSERT, because without the timer the pointer and repaint values below would be mere
    // initial values.
    ASSERT_GE(atendidoEm, 0) << "the GUI thread did not run while the grade was posted";
    EXPECT_LT(atendidoEm, 1000);
    EXPECT_GE(duracao, 1000); // the transfer's time limit, waited beside
    EXPECT_LT(atendidoEm, duracao);
    EXPECT_EQ(ponteiro, forms::MousePointer::Hourglass);
    EXPECT_TRUE(pintou);
    EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);
    // The failed transfer is said once; the dropped click started no second save.
    EXPECT_EQ(mensagens, std::vector<QString>{kMsgErroEnviandoNota});
    EXPECT_EQ(perguntas, std::vector<QString>{kPerguntaEnviaNota});
    EXPECT_EQ(servidor.pedidos(caminho), 1);
    // The "9" typed during the transfer was discarded, not kept back and delivered afterwards.
    EXPECT_EQ(j->lista().text2->text(), "A1");
    EXPECT_FALSE(QFile::exists(arquivoDe("A1")));
    EXPECT_TRUE(j->isVisible());
}

TEST_F(JanelaNotasTest, PrintedToAPdfTheWindowKeepsTheLearnerAndTheGradeAsText)
{
    auto j = janela();
    j->preencheResultados();
    j->show();
    QTest::keyClicks(j->lista().Text1, "Ana Souza");
    const QString pdf = dir.filePath("notas.pdf");
    // Set after janela() has built the window, which works because the window uses the fixture's
    // context and not a copy of its own.
    contexto->imprime = [&pdf](QWidget& janela) {
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(pdf);
        imprimeJanelaNotas(janela, impressora);
    };
    j->clicaImprime();
    EXPECT_TRUE(j->isVisible());
    ASSERT_TRUE(QFile::exists(pdf));

    QProcess imagem;
    // Needs pdftoppm, and pdftotext below, on the machine; without them waitForFinished returns
    // false and the test fails here. Rendering the page shows that the PDF can be drawn, and a low
    // resolution is enough for that.
    imagem.start("pdftoppm", {"-r", "30", "-png", "-singlefile", pdf, dir.filePath("pagina")});
    ASSERT_TRUE(imagem.waitForFinished(30000));
    EXPECT_EQ(imagem.exitCode(), 0);
    EXPECT_TRUE(QFile::exists(dir.filePath("pagina.png")));
    QProcess texto;
    // The "-" sends the text to standard output. Finding the name and grade there proves they were
    // printed as text and not as a picture of the window.
    texto.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString conteudo = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(conteudo.contains("Ana Souza")) << conteudo.toStdString();
    EXPECT_TRUE(conteudo.contains("75%")) << conteudo.toStdString();
    EXPECT_TRUE(conteudo.contains("Nota Final:")) << conteudo.toStdString();
}

TEST_F(JanelaNotasTest, AStyledWindowWithMissingPicturesIsShownAllTheSame)
{
    projeto.nota_padrao = 0;
    projeto.nota_frm_titulo = 0;
    projeto.nota_frm_imagem = dir.filePath("nao-existe.bmp");
    projeto.nota_btnok_imagem = dir.filePath("nem-esta.bmp");
    projeto.nota_btnok_semtexto = 1;
    projeto.nota_btngra_tamanho = 8;
    // The colour number has red in its low byte, so 0x0000FF is pure red, checked below as
    // QColor(255, 0, 0).
    projeto.nota_txmsg_cor = vb::Value(int32_t(0x0000FF));
    resultados.lAvaliacaoPendente = true;
    bd = f.openProject();
    auto cad = std::make_unique<CadastroUsuarios>(bd.get(), f.databasePath(), dir.filePath("u.mdb"), "k");
    // Built by hand because mostraJanelaNotas makes the window itself. The callbacks for files and
    // posting can stay empty, as OK closes before any of them is needed.
    ContextoNotas c{projeto, *cad, servicos, {{pasta, "escolhida", FiguraPasta::Fixo}}, resultados,
                    {}, [](const QString& n) { return n; }, {}, {}, {}, {}, {}};
    // Queued before the window opens; it runs in place of the user while the window is up.
    dialogs.answer([](forms::ModalForm& janela) {
        auto& n = dynamic_cast<notafsel&>(janela);
        EXPECT_TRUE(n.vs().imagem.isNull());
        EXPECT_TRUE(n.btnOk().caption().isEmpty());
        EXPECT_EQ(n.btnGrava().caption(), "Grava");
        EXPECT_EQ(n.lbPend().palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_FALSE(n.lista().DataAlu->isHidden());
        // The buttons lie inside the window.
        EXPECT_LE(n.btnOk().geometry().bottom(), n.height());
        n.clicaOk(); // neither a code nor a folder: closes
    });
    // False because the window closed without recording a grade.
    EXPECT_FALSE(mostraJanelaNotas(c));
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_TRUE(dialogs.asked()[0].title.isEmpty()); // no title bar
    // The last caption is empty because nota_btnok_semtexto removes the text of OK even though its
    // picture is missing.
    EXPECT_EQ(dialogs.asked()[0].buttons, (QStringList{"Imprime", "Grava", ""}));
}

} // namespace
