#include "app/Inicio.h"

#include "app/CaixaMensagem.h"
#include "app/InicioAoLado.h"
#include "app/InstanciaUnica.h"
#include "app/PastasNota.h"
#include "InicioVigiado.h"
#include "model/TiposObjeto.h"
#include "navigation/Navegacao.h"
#include "records/BancoNotas.h"
#include "records/GravaNota.h"
#include "records/frmSelUsu.h"
#include "records/notafsel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include "platform/controls/FxImage.h"
#include "platform/controls/LimitesTexto.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/MousePointer.h"
#include "platform/system/Folders.h"
#include "support/AlternativaMostrada.h"
#include "support/EnvGuard.h"
#include "support/MensagensGravadas.h"
#include "support/Medida.h"
#include "support/ProjetoFixture.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <any>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A start of the player in this process: its state, a scripted Dialogs service, and
// configuration, data and cache folders of its own so that no settings, grades or
// downloads of the machine are read or written.
class Partida {
public:
    Partida()
        : m_config("XDG_CONFIG_HOME", m_pastaConfig.path().toUtf8()),
          m_dados("XDG_DATA_HOME", (m_pastaConfig.path() + "/dados").toUtf8()),
          m_cache("XDG_CACHE_HOME", (m_pastaConfig.path() + "/cache").toUtf8())
    {
    }
    ~Partida() { QDir::setCurrent(m_pastaOriginal); }

    ResultadoInicio roda(const QString& pasta, const QStringList& argumentos = {})
    {
        OpcoesInicio opcoes{pasta, argumentos, {}};
        opcoes.sorteio.pausa = [](std::chrono::milliseconds) {};
        return Main(p, opcoes, servicos);
    }

    // Lets the window system deliver the window's activation.
    bool esperaAtivacao()
    {
        return QTest::qWaitFor([this] { return !p.inicio.lFundoVisivel; }, 20000);
    }

    // The grades root of the run (the default below the data folder).
    QString raizNotas() const { return m_pastaConfig.path() + "/dados/lumitrovo/notas"; }
    QString pastaCache() const { return m_pastaConfig.path() + "/cache/lumitrovo"; }

    forms::ScriptedDialogs dialogs;
    ServicosInicio servicos{dialogs};
    EstadoPlayer p;

private:
    QString m_pastaOriginal = QDir::currentPath();
    QTemporaryDir m_pastaConfig;
    EnvGuard m_config;
    EnvGuard m_dados;
    EnvGuard m_cache;
};

// A project that runs: two screens in its lesson, nothing asked of the user.
void projetoSimples(ProjetoFixture& f, const ProjetoFixture::Columns& descricao = {})
{
    f.addProject("P1", descricao);
    f.addScreen("T1");
    f.addScreen("T2");
    f.addLessonScreen("P1", "T2", 2);
    f.addLessonScreen("P1", "T1", 1);
}

// The console lines by which the start-up says why it ended, while `passo` runs.
QStringList avisosDoFim(const std::function<void()>& passo)
{
    static QStringList avisos;
    avisos.clear();
    const QtMessageHandler anterior =
        qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
            if (tipo == QtWarningMsg && texto.startsWith(QStringLiteral("Início encerrado")))
                avisos << texto;
        });
    passo();
    qInstallMessageHandler(anterior);
    return avisos;
}

TEST(Inicio, EachExitOfTheStartShowsItsMessageAndEndsTheStart)
{
    struct Caso {
        const char* nome;
        // Prepares the folder; what it returns is kept for the length of the start.
        std::function<std::any(ProjetoFixture&)> prepara;
        QString mensagem;
        ResultadoInicio resultado;
        const char* motivo;   // the reason the console gives beside the message and the place
    };
    const Caso casos[] = {
        {"no trovo.mdb",
         [](ProjetoFixture& f) { return std::any(QFile::remove(f.databasePath())); },
         "Trovo.mdb não encontrado no diretório", ResultadoInicio::BancoAusente, "não há arquivo trovo.mdb, em maiúsculas ou minúsculas"},
        {"trovo.mdb held by another opener",
         [](ProjetoFixture& f) {
             projetoSimples(f);
             return std::any(std::shared_ptr<db::Database>(f.openProject()));
         },
         "Arquivo está sendo utilizado por outro usuário", ResultadoInicio::BancoEmUso, "aberto exclusivamente"},
        {"trovo.mdb is no database",
         [](ProjetoFixture& f) { return std::any(testfiles::write(f.databasePath(), QByteArray(4096, 'x'))); },
         "Não foi possível abrir banco de dados do Lumitrovo", ResultadoInicio::BancoInvalido, "3343"},
        {"autoexecutar without a row",
         [](ProjetoFixture&) { return std::any(); },
         "Projeto não foi preparado para ser autoexecutado", ResultadoInicio::ProjetoRecusado, "a tabela autoexecutar não tem linha"},
        {"project blocked, with the site's teacher label",
         [](ProjetoFixture& f) {
             f.addSettings({{"label_professor", "Coordenador"}});
             f.insert("autoexecutar", {{"autoexecutar", "bloqueado"}});
             return std::any();
         },
         "O Coordenador bloqueou este módulo !", ResultadoInicio::ProjetoRecusado, "a coluna autoexecutar diz \"bloqueado\""},
        {"no description of the project",
         [](ProjetoFixture& f) {
             f.insert("autoexecutar", {{"autoexecutar", "P1"}});
             return std::any();
         },
         "Projeto não encontrado !", ResultadoInicio::ProjetoNaoEncontrado, "a tabela descricao não tem linha do projeto \"P1\""},
        {"a lesson without rows",
         [](ProjetoFixture& f) {
             f.addProject("P1");
             f.addScreen("T1");
             return std::any();
         },
         kMsgAulaSemTelas, ResultadoInicio::AulaSemTelas, "a aula do projeto \"P1\" não tem tela"},
        {"a lesson whose screens have no tela rows",
         [](ProjetoFixture& f) {
             f.addProject("P1");
             f.addLessonScreen("P1", "T9", 1);
             return std::any();
         },
         kMsgAulaSemTelas, ResultadoInicio::AulaSemTelas, "a aula do projeto \"P1\" não tem tela"},
        {"no aula_tela table",
         [](ProjetoFixture& f) {
             projetoSimples(f);
             f.dropTable("aula_tela");
             return std::any();
         },
         kMsgAulaSemTelas, ResultadoInicio::AulaSemTelas, "a aula do projeto \"P1\" não tem tela"},
        {"no tela table",
         [](ProjetoFixture& f) {
             projetoSimples(f);
             f.dropTable("tela");
             return std::any();
         },
         kMsgAulaSemTelas, ResultadoInicio::AulaSemTelas, "a aula do projeto \"P1\" não tem tela"},
    };
    // The same with the lock, the database and the download folder taken beside the making
    // of the application: what could not be taken there, the start takes and reports itself.
    for (const bool comAoLado : {false, true})
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        SCOPED_TRACE(comAoLado ? "taken beside" : "taken by the start");
        ProjetoFixture f;
        const std::any guarda = c.prepara(f);
        Partida partida;
        partida.dialogs.answer(0);
        std::optional<InicioAoLado> aoLado;
        if (comAoLado) {
            aoLado.emplace(f.folder());
            partida.servicos.aoLado = &*aoLado;
        }

        ResultadoInicio resultado{};
        const QStringList avisos = avisosDoFim([&] { resultado = partida.roda(f.folder()); });
        EXPECT_EQ(resultado, c.resultado);

        // The console has the same message, the folder or file it concerns and the reason.
        ASSERT_EQ(avisos.size(), 1) << avisos.join('\n').toStdString();
        EXPECT_TRUE(avisos[0].contains(c.mensagem)) << avisos[0].toStdString();
        EXPECT_TRUE(avisos[0].contains(f.folder())) << avisos[0].toStdString();
        EXPECT_TRUE(avisos[0].contains(QString::fromUtf8(c.motivo))) << avisos[0].toStdString();

        ASSERT_EQ(partida.dialogs.asked().size(), 1u);
        const forms::Question& q = partida.dialogs.asked().front();
        EXPECT_EQ(q.title, kTituloAplicacao);
        // The box names the folder or file the failure concerns after the message.
        EXPECT_TRUE(q.text.startsWith(c.mensagem + "\n\n")) << q.text.toStdString();
        EXPECT_TRUE(q.text.contains(f.folder())) << q.text.toStdString();
        EXPECT_EQ(q.buttons, QStringList{"OK"});
        EXPECT_EQ(codigoSaida(c.resultado), 1);
        // Nothing is left on the screen: no backdrop, no window.
        EXPECT_FALSE(partida.p.inicio.lFundoVisivel);
        EXPECT_EQ(partida.p.inicio.fundo, nullptr);
        EXPECT_EQ(partida.p.objJanelaBase, nullptr);
    }
}

TEST(Inicio, AnotherPlayerOnTheFolderSaysWhyItEndsBeforeAnythingIsChecked)
{
    // Not even the missing project database is reported: the box and the console say, in
    // Portuguese and naming the folder, that the lesson already runs in another player.
    // The first lock is taken where the second player looks for it: in the folders the
    // start-up's own settings give.
    QTemporaryDir pasta;
    Partida segunda;
    const auto primeiro = InstanciaUnica::adquire(pasta.path());
    ASSERT_EQ(primeiro.estado, InstanciaUnica::Estado::Tomada);

    const QString local = QDir::cleanPath(pasta.path());
    segunda.dialogs.answer(0);
    const QStringList avisos = avisosDoFim([&] { EXPECT_EQ(segunda.roda(pasta.path()), ResultadoInicio::OutraInstancia); });
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains(kMsgOutroPlayer) && avisos[0].contains(local)) << avisos[0].toStdString();
    ASSERT_EQ(segunda.dialogs.asked().size(), 1u);
    EXPECT_EQ(segunda.dialogs.asked()[0].text, kMsgOutroPlayer + "\n\n" + local);
    EXPECT_EQ(codigoSaida(ResultadoInicio::OutraInstancia), 0);
    EXPECT_EQ(segunda.p.objBdProjeto, nullptr);
}

// A grades folder where nothing can be written is said at the start, in Portuguese and
// naming the folder, on the console and in a box, while the learner has done nothing yet;
// a folder that can be written, or one still to be made where it can be, says nothing.
TEST(Inicio, AGradesFolderThatCannotBeWrittenIsSaidAtTheStart)
{
    struct Caso {
        const char* nome;
        std::function<void(const QString& pasta)> prepara;
        bool dito;
        bool soSemSuperUsuario;
    };
    const auto criaArquivo = [](const QString& arquivo) {
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    const Caso casos[] = {
        {"a folder still to be made", [](const QString&) {}, false, false},
        {"a folder there", [](const QString& pasta) { QDir().mkpath(pasta); }, false, false},
        {"a file where the folder above goes", [&](const QString& pasta) { criaArquivo(QFileInfo(pasta).absolutePath()); },
         true, false},
        {"a folder without writing",
         [](const QString& pasta) {
             QDir().mkpath(pasta);
             QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
         },
         true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.soSemSuperUsuario && geteuid() == 0)
            continue;   // the super-user writes in every folder
        ProjetoFixture f;
        projetoSimples(f, {{"grava_nota", "C:\\notas\\"}});
        Partida partida;
        const QString pasta = partida.raizNotas() + "/C/notas";
        c.prepara(pasta);
        if (c.dito)
            partida.dialogs.answer(0);
        MensagensGravadas<QtWarningMsg> avisos;
        ASSERT_EQ(partida.roda(f.folder()), ResultadoInicio::JanelaMostrada);
        const QString texto = kMsgNotasSemGravacao.arg(pasta);
        const QStringList ditos = avisos.linhas.filter(QStringLiteral("pasta de notas"));
        if (c.dito) {
            EXPECT_EQ(ditos, QStringList{texto});
            ASSERT_EQ(partida.dialogs.asked().size(), 1u);
            EXPECT_TRUE(partida.dialogs.asked()[0].text.startsWith(texto)) << partida.dialogs.asked()[0].text.toStdString();
        } else {
            EXPECT_TRUE(ditos.isEmpty()) << ditos.join('\n').toStdString();
            EXPECT_TRUE(partida.dialogs.asked().empty());
        }
        EXPECT_TRUE(partida.esperaAtivacao());
        QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

TEST(Inicio, TheLockAndTheDatabaseTakenBesideAreTheStartsOwnForItsFolderOnly)
{
    ProjetoFixture f;
    projetoSimples(f);
    ProjetoFixture outro;
    projetoSimples(outro);
    Partida partida;
    // Prepared for the folder the start finds, and for another one.
    InicioAoLado aoLado(f.folder());
    InicioAoLado deOutro(outro.folder());
    EXPECT_FALSE(deOutro.toma(QDir::cleanPath(f.folder())).instancia);
    // The other folder's lock and database are let go at once.
    EXPECT_EQ(InstanciaUnica::adquire(outro.folder()).estado, InstanciaUnica::Estado::Tomada);
    std::unique_ptr<db::Database> abertoDeNovo;
    EXPECT_NO_THROW(abertoDeNovo = outro.openProject());
    abertoDeNovo.reset();

    // The start takes what was made: a second opening of the database would find it held
    // by the one prepared, and the start would end on "in use"; the download folder is the
    // one made beside (the other folder's went with it).
    const QDir downloads(partida.pastaCache());
    ASSERT_TRUE(QTest::qWaitFor([&] { return downloads.entryList({"baixados-*"}, QDir::Dirs).size() == 1; }, 10000));
    const QString baixados = downloads.entryList({"baixados-*"}, QDir::Dirs).front();
    partida.servicos.aoLado = &aoLado;
    ASSERT_EQ(partida.roda(f.folder()), ResultadoInicio::JanelaMostrada);
    ASSERT_NE(partida.p.pastaDownloads, nullptr);
    EXPECT_EQ(QDir(partida.p.pastaDownloads->path()).dirName(), baixados);
    EXPECT_EQ(downloads.entryList({"baixados-*"}, QDir::Dirs), QStringList{baixados});
    EXPECT_TRUE(partida.dialogs.asked().empty());
    ASSERT_NE(partida.p.objBdProjeto, nullptr);
    EXPECT_TRUE(partida.p.objBdProjeto->isOpen());
    EXPECT_EQ(InstanciaUnica::adquire(f.folder()).estado, InstanciaUnica::Estado::OutroPlayer);
    // Handed over once.
    EXPECT_FALSE(aoLado.toma(QDir::cleanPath(f.folder())).instancia);
}

TEST(Inicio, BesideAsByTheStartAnotherPlayerOnTheFolderEndsTheStartSayingWhy)
{
    QTemporaryDir pasta;
    Partida segunda;
    const auto primeiro = InstanciaUnica::adquire(pasta.path());
    ASSERT_EQ(primeiro.estado, InstanciaUnica::Estado::Tomada);
    InicioAoLado aoLado(pasta.path());
    segunda.servicos.aoLado = &aoLado;

    segunda.dialogs.answer(0);
    EXPECT_EQ(segunda.roda(pasta.path()), ResultadoInicio::OutraInstancia);
    ASSERT_EQ(segunda.dialogs.asked().size(), 1u);
    EXPECT_TRUE(segunda.dialogs.asked()[0].text.startsWith(kMsgOutroPlayer));
    EXPECT_EQ(segunda.p.objBdProjeto, nullptr);
}

TEST(Inicio, TheFolderLockIsHeldForTheRunAndOnlyForThatFolder)
{
    using Estado = InstanciaUnica::Estado;
    QTemporaryDir a;
    QTemporaryDir b;
    {
        const auto trava = InstanciaUnica::adquire(a.path());
        ASSERT_EQ(trava.estado, Estado::Tomada);
        ASSERT_NE(trava.instancia, nullptr);
        EXPECT_EQ(InstanciaUnica::adquire(a.path()).estado, Estado::OutroPlayer);
        EXPECT_EQ(InstanciaUnica::adquire(a.path() + "/.").estado, Estado::OutroPlayer);   // the same folder, named otherwise
        EXPECT_EQ(InstanciaUnica::adquire(b.path()).estado, Estado::Tomada);
    }
    EXPECT_EQ(InstanciaUnica::adquire(a.path()).estado, Estado::Tomada);
}

TEST(Inicio, TheLockLiesInAFolderPrivateToTheUser)
{
    QTemporaryDir projeto;
    QTemporaryDir cache;
    QTemporaryDir runtime;   // created with mode 0700
    EnvGuard cacheHome("XDG_CACHE_HOME", cache.path().toUtf8());
    const QString privada = QDir::cleanPath(cache.path() + "/lumitrovo");
    struct Caso {
        const char* nome;
        QFile::Permissions runtime;   // empty: XDG_RUNTIME_DIR is not set
        QString pasta;
    };
    const QFile::Permissions dono = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const Caso casos[] = {
        {"no runtime folder", {}, privada},
        {"a private runtime folder", dono, QDir::cleanPath(runtime.path())},
        {"a runtime folder others may write to", dono | QFile::WriteOther | QFile::ExeOther | QFile::ReadOther, privada},
        {"a runtime folder its group may write to", dono | QFile::WriteGroup | QFile::ExeGroup, privada},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(QFile::setPermissions(runtime.path(), c.runtime ? c.runtime : dono));
        EnvGuard runtimeDir("XDG_RUNTIME_DIR", c.runtime ? runtime.path().toUtf8() : QByteArray());
        EXPECT_EQ(InstanciaUnica::pastaTravas(), c.pasta);
        const auto trava = InstanciaUnica::adquire(projeto.path());
        ASSERT_EQ(trava.estado, InstanciaUnica::Estado::Tomada);
        EXPECT_EQ(trava.pastaTravas, c.pasta);
        EXPECT_TRUE(QFileInfo::exists(InstanciaUnica::arquivoTrava(projeto.path())));
        EXPECT_EQ(QFileInfo(InstanciaUnica::arquivoTrava(projeto.path())).path(), c.pasta);
    }
    // The private folder was made for the user alone.
    EXPECT_EQ(QFileInfo(privada).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(Inicio, ALockFolderThatCannotBeUsedIsReportedAndEndsWithExitCode1)
{
    QTemporaryDir cache;
    QTemporaryDir outra;
    EnvGuard runtimeDir("XDG_RUNTIME_DIR", QByteArray());
    struct Caso {
        const char* nome;
        QString cacheHome;
        std::function<bool()> prepara;
    };
    const QString base = cache.path();
    const Caso casos[] = {
        {"the cache folder is a file", base + "/arquivo",
         [base] { return testfiles::write(base + "/arquivo", "x"); }},
        {"the lock folder is open to everybody", base + "/aberta",
         [base] {
             return QDir().mkpath(base + "/aberta/lumitrovo")
                 && QFile::setPermissions(base + "/aberta/lumitrovo", QFile::Permissions(0x7777));
         }},
        {"the lock folder is a link to another folder", base + "/ligada",
         [base, &outra] {
             return QDir().mkpath(base + "/ligada")
                 && QFile::link(outra.path(), base + "/ligada/lumitrovo");
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(c.prepara());
        ProjetoFixture f;
        projetoSimples(f);
        Partida partida;
        partida.dialogs.answer(0);
        // After the start's own folders, which it would otherwise replace.
        EnvGuard cacheHome("XDG_CACHE_HOME", c.cacheHome.toUtf8());

        ResultadoInicio resultado{};
        const QStringList avisos = avisosDoFim([&] { resultado = partida.roda(f.folder()); });

        EXPECT_EQ(resultado, ResultadoInicio::TravaIndisponivel);
        ASSERT_EQ(avisos.size(), 1) << avisos.join('\n').toStdString();
        EXPECT_TRUE(avisos[0].contains(c.cacheHome + "/lumitrovo: a trava do visualizador não pode ser criada"))
            << avisos[0].toStdString();
        EXPECT_EQ(codigoSaida(resultado), 1);
        ASSERT_EQ(partida.dialogs.asked().size(), 1u);
        EXPECT_EQ(partida.dialogs.asked().front().text,
                  "Não foi possível criar a trava do visualizador em " + c.cacheHome + "/lumitrovo");
        EXPECT_EQ(partida.dialogs.asked().front().buttons, QStringList{"OK"});
        EXPECT_EQ(partida.p.objBdProjeto, nullptr);   // nothing after the lock ran
        EXPECT_FALSE(partida.p.inicio.lFundoVisivel);
    }
    EXPECT_TRUE(QDir(outra.path()).isEmpty());   // nothing was written through the link
}

TEST(Inicio, AProjectThatRunsGetsItsLessonAndTheWindowOverTheBackdrop)
{
    ProjetoFixture f;
    projetoSimples(f, {{"nome", "Aula de teste"}});
    f.insert("objprojeto", {{"projeto", "P1"}, {"parametro", "msg_msg_tamanho"}, {"valor", "14"}});
    // The database's name in capitals is found all the same.
    ASSERT_TRUE(QFile::rename(f.databasePath(), QDir(f.folder()).filePath("TROVO.MDB")));

    Partida partida;
    ASSERT_EQ(partida.roda(f.folder()), ResultadoInicio::JanelaMostrada);
    EstadoPlayer& p = partida.p;

    EXPECT_TRUE(partida.dialogs.asked().empty());
    EXPECT_EQ(QDir::currentPath(), QDir(f.folder()).canonicalPath());
    EXPECT_EQ(p.sPastaPlayer, QDir::cleanPath(f.folder()) + "/");
    EXPECT_TRUE(p.lContaErros);
    ASSERT_NE(p.objBdProjeto, nullptr);
    EXPECT_TRUE(p.objBdProjeto->isOpen());

    // Settings, project, its parameters and the lesson.
    EXPECT_EQ(p.site.sPathArqInternet, sys::PastaTemporaria());   // cl_cfg has no row
    ASSERT_NE(p.modelo.objProjetoAtual, nullptr);
    EXPECT_EQ(p.modelo.objProjetoAtual->codigo, "P1");
    EXPECT_EQ(p.modelo.objProjetoAtual->nome, "Aula de teste");
    EXPECT_EQ(p.modelo.objProjetoAtual->msg_padrao, 0);
    EXPECT_EQ(p.modelo.objProjetoAtual->msg_msg_tamanho, 14);
    EXPECT_EQ(p.modelo.vetCodTelas, (std::vector<QString>{QString(), "T1", "T2"}));
    EXPECT_EQ(p.modelo.nTotalTelas, 2);
    EXPECT_EQ(p.modelo.nTelaAtual, 1);
    EXPECT_EQ(p.inicio.sModoTrabalho, "individual");
    EXPECT_FALSE(p.lCancelouIdent);
    EXPECT_NE(p.tabelas.objRsImagens, nullptr);
    EXPECT_NE(p.tabelas.objRsTextos, nullptr);

    // The window is the current one and shown; the backdrop goes at its first activation.
    ASSERT_NE(p.objJanelaBase, nullptr);
    EXPECT_EQ(janelaAtual(p.modelo), p.objJanelaBase.get());
    EXPECT_TRUE(p.objJanelaBase->isVisible());
    EXPECT_EQ(p.objJanelaBase->comNavegador(), p.componentes.lExisteIE);
    ASSERT_TRUE(partida.esperaAtivacao());
    EXPECT_EQ(p.inicio.fundo, nullptr);
    EXPECT_FALSE(p.execucao.lPrimeiraAtivacao);
    EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);
}

TEST(Inicio, AWindowGetsItsSoundPlayersOnlyWhenItFirstPlaysAndTheirEndAdvances)
{
    ProjetoFixture f;
    projetoSimples(f);
    Partida partida;
    ASSERT_EQ(partida.roda(f.folder()), ResultadoInicio::JanelaMostrada);
    ASSERT_TRUE(partida.esperaAtivacao());
    EstadoPlayer& p = partida.p;
    controle& janela = *p.objJanelaBase;
    ASSERT_EQ(p.modelo.objTelaAtual->codigo, "T1");

    // A lesson without sound: no players; silencing the window makes none either.
    EXPECT_TRUE(p.sons.empty());
    ASSERT_TRUE(janela.servicos().paraSons);
    janela.servicos().paraSons();
    ASSERT_TRUE(p.apresentacao->servicos.somTelaTocando);
    EXPECT_FALSE(p.apresentacao->servicos.somTelaTocando());
    EXPECT_TRUE(p.sons.empty());

    // The screen's sound goes to the current window's players.
    ASSERT_TRUE(p.apresentacao->servicos.TocaMp3);
    p.apresentacao->servicos.TocaMp3(QDir(f.folder()).filePath("ausente.mp3"));
    ASSERT_EQ(p.sons.size(), 1u);
    SonsJanela& sons = *p.sons.at(&janela);
    EXPECT_TRUE(sons.algumCriado());

    // The end of a screen sound that advances moves the lesson on to its next screen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.Timer2->enabled(); }, 30000));
    p.modelo.objTelaAtual->som_fim = 1;
    p.modelo.nModoNavegacao = 1;
    janela.lSomAvanca = true;
    sons.Mp3Play_PlayEnd(2);
    EXPECT_EQ(p.modelo.objTelaAtual->codigo, "T2");
    EXPECT_TRUE(partida.dialogs.asked().empty());
}

TEST(Inicio, APictureAndASoundNamedOutsideTheLessonShowAndPlayNothing)
{
    ProjetoFixture f;
    f.addProject("P1");
    f.addScreen("T1", {{"som", 1}, {"som_autoexec", 1}, {"som_antes", 1}});
    f.addLessonScreen("P1", "T1", 1);
    // A real picture and sound beside the lesson's folder, not in it.
    QTemporaryDir fora(QDir(f.folder()).filePath("../foraXXXXXX"));
    ASSERT_TRUE(fora.isValid());
    QImage segredo(40, 30, QImage::Format_RGB32);
    segredo.fill(Qt::red);
    ASSERT_TRUE(segredo.save(QDir(fora.path()).filePath("segredo.bmp"), "BMP"));
    const QString somFora = QDir(fora.path()).filePath("segredo.wav");
    QFile som(somFora);
    ASSERT_TRUE(som.open(QIODevice::WriteOnly));
    som.close();
    const QString subida = "..\\" + QFileInfo(fora.path()).fileName() + "\\segredo.bmp";
    ASSERT_TRUE(QFileInfo::exists(QDir(f.folder()).filePath(QString(subida).replace('\\', '/'))));

    f.addObject("T1", "imagem", 1, 1,
                {{"imagem", 1}, {"esquerdo", 10}, {"topo", 10}, {"largura", 600}, {"altura", 450}});
    f.addPayload("objimagem", "T1", TipoObj::imagem, 1, {{"posicao", 0}, {"arquivo", subida}});
    f.addPayload("objsom", "T1", 90, 0, {{"arquivo", somFora}});

    Partida partida;
    ASSERT_EQ(partida.roda(f.folder()), ResultadoInicio::JanelaMostrada);
    ASSERT_TRUE(partida.esperaAtivacao());
    EstadoPlayer& p = partida.p;
    ASSERT_EQ(p.modelo.objTelaAtual->codigo, "T1");

    // The picture object is there, without the picture from outside.
    controle& janela = *p.objJanelaBase;
    ASSERT_TRUE(janela.imagem.IsLoaded(1));
    EXPECT_NE(janela.imagem[1]->picture().convertToFormat(QImage::Format_RGB32), segredo);
    // The screen's sound names no file that exists: nothing plays.
    const QString somDaTela = p.modelo.objTelaAtual->som;
    EXPECT_NE(somDaTela, somFora);
    EXPECT_FALSE(QFileInfo(somDaTela).isFile()) << somDaTela.toStdString();
}

// A lesson whose first screen holds `quantos` choice tests of `alternativas` times the
// alternative `alternativa`, in boxes `altura` twips high.
void licaoDeTestes(ProjetoFixture& f, int quantos, const QString& alternativa, int alternativas, int altura)
{
    projetoSimples(f);
    for (int i = 1; i <= quantos; ++i) {
        f.addObject("T1", "teste", i, i,
                    {{"resposta", "a"}, {"tamanho", 10}, {"cor", 0}, {"fonte", "Arial"},
                     {"esquerdo", 200 + 1900 * ((i - 1) % 6)}, {"topo", 200 + 1100 * ((i - 1) / 6)},
                     {"largura", 1800}, {"altura", altura}});
        for (int p = 1; p <= alternativas; ++p)
            f.addPayload("objtexto", "T1", TipoObj::teste, i, {{"posicao", p}, {"Texto", alternativa}});
    }
}

// A lesson whose first screen holds thirty choice tests, each of whose alternatives is a
// mebibyte of one Thai letter, as the learner meets it: the player started on it shows the
// screen while its window's thread works well under a few seconds (start included) and the
// memory stays within a screen's bound, the alternatives together taking the bounds of one
// text (the first shown all of them, the rest nothing). An ordinary lesson's alternatives
// show as the lesson wrote them.
TEST(Inicio, AScreenOfThirtyTestsOfHugeAlternativesShowsWithinItsBounds)
{
    const QString enorme = QString(QChar(0x0E01)).repeated(1 << 20);
    const QString normal = QString::fromUtf8("Brasília é a capital.");
    const auto licao = [](ProjetoFixture& f, int quantos, const QString& alternativa) {
        licaoDeTestes(f, quantos, alternativa, 2, 1000);
    };
    {
        ProjetoFixture f;
        licao(f, 30, enorme);
        Partida partida;
        const Medida medida;
        ASSERT_EQ(partida.roda(f.folder()), ResultadoInicio::JanelaMostrada);
        ASSERT_TRUE(partida.esperaAtivacao());
        EstadoPlayer& p = partida.p;
        ASSERT_EQ(p.modelo.objTelaAtual->codigo, "T1");
        controle& janela = *p.objJanelaBase;
        (void)janela.grab();
        // The start and the screen: about half a second on an idle machine, near three when
        // every core is busy; each alternative laid out whole took eighteen.
        EXPECT_LT(medida.cpuFioMs(), 4000);
        EXPECT_LT(medida.picoMb(), 300);
        ASSERT_EQ(p.modelo.atual.colTestes->Count(), 30);
        ASSERT_TRUE(janela.alternativa.IsLoaded(30));
        // Each box shows the alternative's start or nothing, some show it, and together they
        // stay within the share of one screen.
        qsizetype todos = 0;
        int comInicio = 0;
        for (int i = 1; i <= 30; ++i) {
            const QString mostrado = AlternativaMostrada(janela.alternativa[i]->toPlainText()).texto;
            todos += mostrado.size();
            EXPECT_TRUE(enorme.startsWith(mostrado)) << "alternative " << i;
            EXPECT_LE(mostrado.size(), controls::kCaracteresMaximos) << "alternative " << i;
            comInicio += mostrado.isEmpty() ? 0 : 1;
        }
        EXPECT_GE(comInicio, 1);
        EXPECT_LE(todos, qsizetype(controls::kCaracteresMaximos * controls::kTextosPorTela));
    }
    // An ordinary lesson's alternatives show as the lesson wrote them.
    ProjetoFixture f;
    licao(f, 3, normal);
    Partida partida;
    ASSERT_EQ(partida.roda(f.folder()), ResultadoInicio::JanelaMostrada);
    ASSERT_TRUE(partida.esperaAtivacao());
    controle& janela = *partida.p.objJanelaBase;
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(janela.alternativa.IsLoaded(i));
        EXPECT_EQ(janela.alternativa[i]->toPlainText(), normal);
    }
}

// Thirty choice tests whose alternatives are a hundred thousand letters of words each: the
// player started on them shows the screen, start included, within a second of its window's
// work; each alternative shows its start, whole or with the notice of its cut, or the notice
// that it is not shown.
TEST(Inicio, AScreenOfThirtyTestsOfLongAlternativesTakesTheWindowUnderASecond)
{
    QString longa;
    while (longa.size() < 100000)
        longa += QStringLiteral("a resposta certa está escrita nesta alternativa longa ");
    ProjetoFixture f;
    // Boxes of one line (25 pixels high).
    licaoDeTestes(f, 30, longa, 5, 375);
    Partida partida;
    const Medida medida;
    ASSERT_EQ(partida.roda(f.folder()), ResultadoInicio::JanelaMostrada);
    ASSERT_TRUE(partida.esperaAtivacao());
    controle& janela = *partida.p.objJanelaBase;
    (void)janela.grab();
    // About 0.6 s on an idle machine, 0.1 s of it the start; over 3 s before the bound.
    EXPECT_LT(medida.cpuFioMs(), 1000);
    ASSERT_TRUE(janela.alternativa.IsLoaded(30));
    for (int i = 1; i <= 30; ++i) {
        const AlternativaMostrada mostrada(janela.alternativa[i]->toPlainText());
        EXPECT_TRUE(longa.startsWith(mostrada.texto)) << "alternative " << i;
        if (!mostrada.cortada && !mostrada.deFora) {
            EXPECT_EQ(mostrada.texto, longa) << "alternative " << i;
        }
    }
}

TEST(Inicio, AnExamProjectBuildsItsExerciseRegisterAndTheFirstScreenGetsItsEntry)
{
    ProjetoFixture f;
    projetoSimples(f, {{"teste_vest", 1}, {"grava_teste_detalhe", 1}});
    f.addExercisePosition("T2", "teste", 1, 1);
    f.addExercisePosition("T2", "preenchimento", 2, 2);
    Partida partida;
    ASSERT_EQ(partida.roda(f.folder()), ResultadoInicio::JanelaMostrada);
    ASSERT_TRUE(partida.esperaAtivacao());
    EstadoPlayer& p = partida.p;

    // T2 was built at the start with its two exercises not done; loading T1 added its entry.
    ASSERT_EQ(p.modelo.colExeTela->Count(), 2);
    const ExeTela& t2 = *p.modelo.colExeTela->Item(1);
    EXPECT_EQ(t2.codigo, "T2");
    EXPECT_EQ(t2.ColExeObjetos->Count(), 2);
    EXPECT_EQ(t2.entrou_link, 0);
    ASSERT_NE(p.modelo.objExeTelaAtual, nullptr);
    EXPECT_EQ(p.modelo.objExeTelaAtual->codigo, "T1");
    EXPECT_EQ(p.modelo.objExeTelaAtual->entrou_link, 1);
    ASSERT_TRUE(p.nav->servicos.primeiraTelaPendente);
    EXPECT_EQ(p.nav->servicos.primeiraTelaPendente(), "T2");

    // The project's grades come from the register: both exercises count as wrong.
    ASSERT_TRUE(p.nav->servicos.calculaNotaProjeto);
    p.nav->servicos.calculaNotaProjeto();
    EXPECT_EQ(p.modelo.nTotalErros, 2);
    EXPECT_EQ(p.navegacao.nTotalRespostas, 2);
    EXPECT_EQ(p.navegacao.nPorcentagemAcertos, 0.0f);
}

TEST(Inicio, TheBackdropCoversTheScreenUntilTheWindowIsActivated)
{
    ProjetoFixture f;
    projetoSimples(f);
    Partida partida;
    ASSERT_EQ(partida.roda(f.folder()), ResultadoInicio::JanelaMostrada);
    ASSERT_TRUE(partida.p.inicio.lFundoVisivel);
    ASSERT_NE(partida.p.inicio.fundo, nullptr);
    EXPECT_TRUE(partida.p.inicio.fundo->isVisible());
    EXPECT_TRUE(partida.p.inicio.fundo->isFullScreen());
    EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Hourglass);

    ASSERT_TRUE(partida.esperaAtivacao());
    EXPECT_EQ(partida.p.inicio.fundo, nullptr);
    EXPECT_TRUE(partida.p.objJanelaBase->isVisible());
}

TEST(Inicio, ClosingTheWindowUnloadsItAndResetsTheProject)
{
    ProjetoFixture f;
    projetoSimples(f);
    Partida partida;
    ASSERT_EQ(partida.roda(f.folder()), ResultadoInicio::JanelaMostrada);
    ASSERT_TRUE(partida.esperaAtivacao());
    controle& janela = *partida.p.objJanelaBase;

    // Closing goes the quit's way: the window is unloaded a moment later.
    janela.close();
    ASSERT_TRUE(QTest::qWaitFor([&janela] { return janela.descarregada(); }, 20000));
    EXPECT_FALSE(janela.isVisible());
    EXPECT_TRUE(partida.p.execucao.lEncerrando);
    EXPECT_EQ(partida.p.modelo.objProjetoAtual, nullptr);
}

TEST(Inicio, TheCommandLineNamesTheGradesFolderThatIsCreatedWhenDetailsAreRecorded)
{
    QTemporaryDir notas;
    const QString pastaNotas = notas.path() + "/turma/a";
    struct Caso {
        const char* nome;
        ProjetoFixture::Columns descricao;
        QStringList argumentos;
        QString criada;   // the folder made, relative to the grades root when it starts with "@"
    };
    const Caso casos[] = {
        {"details recorded, folder from the command line", {{"grava_teste_detalhe", 1}},
         {pastaNotas, "individual", "ALU01"}, pastaNotas},
        {"details not recorded", {{"grava_teste_detalhe", 0}}, {pastaNotas, "individual", "ALU01"}, ""},
        {"essays outside, folder of the project, no command line",
         {{"grava_teste_detalhe", 1}, {"grava_dissert_ext", 1}, {"grava_nota", "C:\\turma\\a\\"}}, {}, "@/C/turma/a"},
        {"folder of the project, no command line, essays inside",
         {{"grava_teste_detalhe", 1}, {"grava_nota", "C:\\turma\\a\\"}}, {}, ""},
        // A lesson never makes a folder outside the grades root.
        {"project's folder outside the grades root",
         {{"grava_teste_detalhe", 1}, {"grava_dissert_ext", 1}, {"grava_nota", pastaNotas}}, {}, ""},
        {"project's folder climbing out of the grades root",
         {{"grava_teste_detalhe", 1}, {"grava_dissert_ext", 1}, {"grava_nota", "C:\\..\\..\\..\\fora\\"}}, {}, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QDir(notas.path()).removeRecursively();
        ProjetoFixture f;
        projetoSimples(f, c.descricao);
        Partida partida;
        ASSERT_EQ(partida.roda(f.folder(), c.argumentos), ResultadoInicio::JanelaMostrada);
        const QString criada = QString(c.criada).replace("@", partida.raizNotas());
        if (!criada.isEmpty()) {
            EXPECT_TRUE(QFileInfo(criada).isDir()) << criada.toStdString();
        }
        EXPECT_EQ(QFileInfo(pastaNotas).isDir(), criada == pastaNotas);
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(partida.raizNotas()).path() + "/fora"));
        EXPECT_FALSE(QFileInfo::exists(f.folder() + "/fora"));
        if (!c.argumentos.isEmpty()) {
            EXPECT_EQ(partida.p.modelo.objProjetoAtual->grava_nota, pastaNotas + "/");
            EXPECT_EQ(partida.p.inicio.sCodigoAluno, "ALU01");
        }
    }
}

TEST(Inicio, ABlankCommandLineIsNotRead)
{
    ProjetoFixture f;
    projetoSimples(f, {{"grava_nota", "C:\\notas\\"}});
    Partida partida;
    ASSERT_EQ(partida.roda(f.folder(), {}), ResultadoInicio::JanelaMostrada);
    EXPECT_EQ(partida.p.modelo.objProjetoAtual->grava_nota, "C:\\notas\\");
    EXPECT_TRUE(partida.p.inicio.sCodigoAluno.isEmpty());
}

TEST(Inicio, TheGradesFolderIsCreatedOnlyForAFullPathBelowTheGradesRoot)
{
    QTemporaryDir raiz;
    paths::PathMapper mapa(raiz.path() + "/player");
    mapa.setGradesRoot(raiz.path() + "/notas");
    mapa.setChosenGradesFolder(raiz.path() + "/escolhida/");
    // A link inside the root that leads out of it.
    ASSERT_TRUE(QDir().mkpath(raiz.path() + "/notas"));
    ASSERT_TRUE(QDir().mkpath(raiz.path() + "/fora"));
    ASSERT_TRUE(QFile::link(raiz.path() + "/fora", raiz.path() + "/notas/L"));
    struct Caso {
        QString pasta;
        QString esperada;   // the folder that exists afterwards; empty: nothing created
        bool resultado;
    };
    const Caso casos[] = {
        {"N:\\Notas\\Turma A\\", raiz.path() + "/notas/N/Notas/Turma A", true},
        {raiz.path() + "/notas/local/x/", raiz.path() + "/notas/local/x", true},
        {raiz.path() + "/escolhida/", raiz.path() + "/escolhida", true},
        {raiz.path() + "/local/x/", "", false},
        {"N:\\..\\..\\local\\", "", false},
        {"L:\\x\\", "", false},
        {"\\L\\x\\", "", false},
        {"notas\\turma\\", "", false},
        {"http://servidor/notas/", "", false},
        {"", "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pasta.toStdString());
        EXPECT_EQ(CriaPastasNota(c.pasta, mapa), c.resultado);
        if (!c.esperada.isEmpty()) {
            EXPECT_TRUE(QFileInfo(c.esperada).isDir());
        }
    }
    EXPECT_FALSE(QFileInfo::exists(raiz.path() + "/player"));
    EXPECT_FALSE(QFileInfo::exists(raiz.path() + "/local"));
    EXPECT_TRUE(QDir(raiz.path() + "/fora").isEmpty());
    // A folder that already exists is left as it is.
    EXPECT_TRUE(CriaPastasNota("N:\\Notas\\", mapa));
}

TEST(Inicio, ThePlayersFolderIsTrovoPastaOrTheProgramsFolder)
{
    {
        EnvGuard vazio("TROVO_PASTA", "");
        EXPECT_EQ(PastaDoPlayer(), QCoreApplication::applicationDirPath());
        qunsetenv("TROVO_PASTA");
        EXPECT_EQ(PastaDoPlayer(), QCoreApplication::applicationDirPath());
    }
    {
        EnvGuard absoluta("TROVO_PASTA", "/srv/projetos/aula1");
        EXPECT_EQ(PastaDoPlayer(), "/srv/projetos/aula1");
    }
    {
        EnvGuard relativa("TROVO_PASTA", "aula2");
        EXPECT_EQ(PastaDoPlayer(), QDir::current().absoluteFilePath("aula2"));
    }
    // Found before the application exists, the folder is the same.
    for (const char* valor : {"", "/srv/projetos/aula1", "aula2"}) {
        SCOPED_TRACE(valor);
        EnvGuard pasta("TROVO_PASTA", valor);
        EXPECT_EQ(pastaPrevistaDoPlayer(), PastaDoPlayer());
    }
}

} // namespace

namespace {

// A project that identifies its learner, whose first screen has a label that leads to the
// second screen and switches its label 2 off there.
void projetoComIdentificacao(ProjetoFixture& f)
{
    projetoSimples(f, {{"solicitaident", 1}, {"grava_teste_detalhe", 1}});
    f.addObject("T2", "rotulo", 2, 2);
}

// The learner takes the exit of that project's label, which switches label 2 of T2 off:
// through the hook the player connected.
void saiPeloRotulo(Partida& partida)
{
    ObjAtiva saida;
    saida.ativa = 1;
    saida.telaativa = "T2";
    saida.tipoobjdesativa = TipoObj::rotulo;
    saida.indicedesativa = 2;
    partida.p.ativacao->servicos.gravaSaidaTela(saida, 1, TipoObj::rotulo);
}

} // namespace

namespace {

// The bytes of a grades file made with a key other than the configured ones.
QByteArray arquivoComOutraChave()
{
    QTemporaryDir dir;
    const QString nome = dir.filePath("outra.mdb");
    EXPECT_TRUE(CriaBancoNotasCBT(nome, "outra chave"));
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Inicio, ALearnerNamedOnTheCommandLineResumesWithHisProgressOnTheNextStart)
{
    QTemporaryDir notas;
    const QStringList argumentos{notas.path(), "individual", "ALU01"};
    const QString arquivo = notas.path() + "/ALU01       P1.mdb";
    ProjetoFixture f;
    projetoComIdentificacao(f);
    {
        Partida partida;
        ASSERT_EQ(partida.roda(f.folder(), argumentos), ResultadoInicio::JanelaMostrada);
        ASSERT_TRUE(QFileInfo(arquivo).isFile());
        ASSERT_NE(partida.p.progresso.objBdNotasCbt, nullptr);
        ASSERT_TRUE(partida.esperaAtivacao());
        // The learner takes the exit, and the lesson ends: through the hooks the player
        // connected.
        partida.p.modelo.nTotalAcertos = 3;
        partida.p.modelo.nTotalErros = 1;
        saiPeloRotulo(partida);
        partida.p.nav->servicos.gravaTotalProjeto();
        EXPECT_TRUE(partida.dialogs.asked().empty());
    }
    {
        auto bd = db::Database::open(arquivo, db::OpenMode::ReadOnly, QStringLiteral("FernoBikulWQZ"));
        EXPECT_EQ(bd->scalar("SELECT count(*) FROM LINK_PROJ_USU").toLong(), 1);
        EXPECT_EQ(bd->scalar("SELECT nota FROM PROJ_USU").toDouble(), 75.0);
    }
    // The next start reads the switched-off label back for the loaders.
    Partida partida;
    ASSERT_EQ(partida.roda(f.folder(), argumentos), ResultadoInicio::JanelaMostrada);
    EXPECT_EQ(partida.p.carga->servicos.EstadoObjetoUsuario("T2", TipoObj::rotulo, 2), 2);
    EXPECT_EQ(partida.p.carga->servicos.EstadoObjetoUsuario("T2", TipoObj::rotulo, 1), -1);
}

TEST(Inicio, AProgressFileThatCannotBeUsedEndsTheStartWithItsMessage)
{
    QTemporaryDir notas;
    const QString arquivo = notas.path() + "/ALU01       P1.mdb";
    const struct {
        const char* nome;
        QByteArray conteudo;   // the file found under the learner's name (none when empty)
        QString mensagem;
        const char* motivo;    // why, as the console says it
    } casos[] = {
        {"a file of the earlier Windows version", QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4076, '\0'),
         kMsgArquivoNotasAntigo.arg(notas.path() + "/ALU01       P1.mdb"),
         "um banco de dados Access da versão anterior, para Windows"},
        {"another file under that name", QByteArray(4000, 'x'), kMsgProgressoNaoCorresponde,
         "não é um arquivo de progresso do tipo deste projeto"},
        {"a file the configured key does not open", arquivoComOutraChave(),
         kMsgSenhaNaoAbre.arg(notas.path() + "/ALU01       P1.mdb"), "a chave configurada não abre o arquivo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.conteudo);
        f.close();
        ProjetoFixture projeto;
        projetoComIdentificacao(projeto);
        Partida partida;
        partida.dialogs.answer(0);
        const MensagensGravadas<QtWarningMsg> avisos;
        EXPECT_EQ(partida.roda(projeto.folder(), {notas.path(), "individual", "ALU01"}),
                  ResultadoInicio::IdentificacaoRecusada);
        // The start's line on the console says why, in Portuguese.
        const QStringList linhas = avisos.linhas.filter(QString::fromUtf8("Início encerrado: "));
        ASSERT_EQ(linhas.size(), 1) << avisos.linhas.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(linhas.front().endsWith(arquivo + QStringLiteral(": ") + QString::fromUtf8(c.motivo)))
            << linhas.front().toStdString();
        // The program's own message box, naming the file.
        ASSERT_EQ(partida.dialogs.asked().size(), 1u);
        const forms::Question& caixa = partida.dialogs.asked().front();
        EXPECT_EQ(caixa.text, mensagemComLocal(c.mensagem, arquivo));
        EXPECT_TRUE(caixa.text.contains(arquivo)) << caixa.text.toStdString();
        EXPECT_EQ(caixa.title, QStringLiteral("Lumitrovo - Apresentação"));
        EXPECT_EQ(caixa.buttons, QStringList{QStringLiteral("Ok")});
        EXPECT_EQ(codigoSaida(ResultadoInicio::IdentificacaoRecusada), 1);
        // The file is left as it was.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.conteudo);
        f.close();
    }
}

// A code that turns its text around is refused; neither the box nor its line under the
// refusal shows it turned: its hidden character is written out.
TEST(Inicio, ALearnerCodeWithAHiddenCharacterIsShownWrittenOutUnderItsRefusal)
{
    QTemporaryDir notas;
    ProjetoFixture projeto;
    projetoComIdentificacao(projeto);
    Partida partida;
    partida.dialogs.answer(0);
    const QString codigo = QStringLiteral("AL\u202EU01");
    EXPECT_EQ(partida.roda(projeto.folder(), {notas.path(), "individual", codigo}),
              ResultadoInicio::IdentificacaoRecusada);
    ASSERT_EQ(partida.dialogs.asked().size(), 1u);
    const QString texto = partida.dialogs.asked().front().text;
    EXPECT_FALSE(texto.contains(QChar(0x202E))) << texto.toStdString();
    EXPECT_TRUE(texto.startsWith(kMsgCodigoInvalidoArquivo.arg(QStringLiteral("AL<U+202E>U01")))) << texto.toStdString();
    EXPECT_EQ(QDir(notas.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

TEST(Inicio, AtTheEndALessonWithItsLearnerKnownRecordsTheGradeWithoutTheWindow)
{
    QTemporaryDir notas;
    const QString pasta = notas.path() + "/";
    const QString nome = pasta + "ALU01       P1.mdb";
    ProjetoFixture f;
    projetoSimples(f, {{"grava_teste_detalhe", 1}});
    Partida partida;
    ASSERT_EQ(partida.roda(f.folder(), {notas.path(), "individual", "ALU01"}), ResultadoInicio::JanelaMostrada);
    EstadoPlayer& p = partida.p;
    const auto fim = [&](std::initializer_list<int> respostas) {
        for (int r : respostas)
            partida.dialogs.answer(r);
        const size_t antes = partida.dialogs.asked().size();
        p.nav->servicos.mostraNotas();
        QStringList textos;
        for (size_t i = antes; i < partida.dialogs.asked().size(); ++i)
            textos << partida.dialogs.asked()[i].text;
        return textos;
    };
    p.modelo.nTotalAcertos = 3;
    p.modelo.nTotalErros = 1;
    p.navegacao.nPorcentagemAcertos = 75.0f;

    // The first time the file is made and the grade recorded; the second time the learner
    // is asked, and "Não" keeps the first grade.
    EXPECT_EQ(fim({0}), QStringList{kMsgAvaliacaoGravada + nome});
    EXPECT_TRUE(ValidaBancoNotas(nome, "FernoBikul"));
    p.navegacao.nPorcentagemAcertos = 20.0f;
    EXPECT_EQ(fim({1, 0}), (QStringList{kPerguntaSubstituiNota, kMsgNaoAtualizou + nome}));
    {
        auto bd = db::Database::open(nome, db::OpenMode::ReadOnly, QStringLiteral("FernoBikul"));
        EXPECT_EQ(bd->scalar("SELECT nota FROM PROJ_USU").toDouble(), 75.0);
    }
    // A file of that name that is no grades file is left alone.
    QFile::remove(nome);
    QFile estranho(nome);
    ASSERT_TRUE(estranho.open(QIODevice::WriteOnly));
    estranho.write(QByteArray(4000, 'x'));
    estranho.close();
    EXPECT_EQ(fim({0}), QStringList{"Já existe um arquivo de notas na pasta " + pasta + " que está com estrutura incorreta."});
    EXPECT_EQ(QFileInfo(nome).size(), 4000);
    // A grades file the configured key does not open says so, and is left alone too.
    ASSERT_TRUE(estranho.open(QIODevice::WriteOnly));
    estranho.write(arquivoComOutraChave());
    estranho.close();
    EXPECT_EQ(fim({0}), QStringList{kMsgSenhaNaoAbre.arg(nome)});
    EXPECT_EQ(QFileInfo(nome).size(), arquivoComOutraChave().size());
    // Without a learner the grades window asks who he is: its save without a code, and
    // "Sim" to giving up, record nothing.
    p.inicio.sCodigoAluno.clear();
    QFile::remove(nome);
    partida.dialogs.answer([](forms::ModalForm& form) {
        QTest::mouseClick(&dynamic_cast<notafsel&>(form).btnGrava(), Qt::LeftButton);
    });
    const QStringList textos = fim({0});
    ASSERT_EQ(textos.size(), 2);
    EXPECT_EQ(partida.dialogs.asked()[partida.dialogs.asked().size() - 2].title, kLegendaNotas);
    EXPECT_EQ(textos[1], kPerguntaCodigoNaoInformado);
    EXPECT_FALSE(QFileInfo::exists(nome));
}

namespace {

// Answers the identification window: types the code and presses OK.
forms::ScriptedDialogs::Action identifica(const QString& codigo)
{
    return [codigo](forms::ModalForm& form) {
        auto& janela = dynamic_cast<frmSelUsu&>(form);
        QTest::keyClicks(janela.lista().text2, codigo);
        QTest::mouseClick(&janela.btnOk(), Qt::LeftButton);
    };
}

} // namespace

TEST(Inicio, WithoutAUserOnTheCommandLineTheWindowAsksAndTheProjectsFolderTakesHisFile)
{
    ProjetoFixture f;
    projetoComIdentificacao(f);
    f.database().execute("UPDATE descricao SET grava_nota = ?", {vb::Value("C:\\notas\\")});
    f.insert("aluno", {{"codigo", "ALU01"}, {"nome", "Ana"}});
    Partida partida;
    partida.dialogs.answer([](forms::ModalForm& form) {
        auto& janela = dynamic_cast<frmSelUsu&>(form);
        EXPECT_TRUE(janela.lExistePath); // the project's folder exists once made: the tree is locked
        EXPECT_FALSE(janela.arvore().trPasta->isEnabled());
        QTest::keyClicks(janela.lista().Text1, "an");
        QTest::keyClick(janela.lista().Text1, Qt::Key_Return);
        EXPECT_EQ(janela.lista().text2->text(), "ALU01");
        QTest::mouseClick(&janela.btnOk(), Qt::LeftButton);
    });
    ASSERT_EQ(partida.roda(f.folder()), ResultadoInicio::JanelaMostrada);
    ASSERT_EQ(partida.dialogs.asked().size(), 1u);
    EXPECT_EQ(partida.dialogs.asked()[0].title, "Localização do arquivo de notas");
    EXPECT_EQ(partida.p.inicio.sCodigoAluno, "ALU01");
    EXPECT_TRUE(QFileInfo(partida.raizNotas() + "/C/notas/ALU01       P1.mdb").isFile()); // a new file
    EXPECT_NE(partida.p.progresso.objBdNotasCbt, nullptr);
    EXPECT_TRUE(partida.esperaAtivacao());
}

TEST(Inicio, TheProgressFileGoesToTheFolderTheWindowShowsWhateverTheSpellingOfTheProjectsFolder)
{
    const struct {
        const char* gravaNota;
        const char* pasta; // below the grades root
    } casos[] = {
        {"C:\\notas\\*", "C/notas"},
        {"C:\\turma", "C/turma"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.gravaNota);
        ProjetoFixture f;
        projetoComIdentificacao(f);
        f.database().execute("UPDATE descricao SET grava_nota = ?", {vb::Value(c.gravaNota)});
        Partida partida;
        QString mostrada;
        partida.dialogs.answer([&mostrada](forms::ModalForm& form) {
            auto& janela = dynamic_cast<frmSelUsu&>(form);
            EXPECT_TRUE(janela.lExistePath);
            mostrada = janela.arvore().Label7->text();
            identifica("ALU01")(form);
        });
        ASSERT_EQ(partida.roda(f.folder()), ResultadoInicio::JanelaMostrada);
        const QString pasta = partida.raizNotas() + "/" + c.pasta;
        EXPECT_EQ(mostrada, pasta);
        EXPECT_EQ(partida.p.progresso.arquivo, pasta + "/ALU01       P1.mdb");
        EXPECT_TRUE(QFileInfo(pasta + "/ALU01       P1.mdb").isFile());
        // Nothing named after the lesson's spelling: no "*" folder, no file beside the folder.
        const QStringList raiz = QDir(partida.raizNotas() + "/C").entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        EXPECT_EQ(raiz, QStringList{QString::fromUtf8(c.pasta).mid(2)});
        EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList{"ALU01       P1.mdb"});
        EXPECT_EQ(partida.p.modelo.objProjetoAtual->grava_nota, c.gravaNota);
    }
}

// A score below the project's aim, with the grades folder named on the command line: that
// folder is the user's own, and no file to write the summary into; nothing is written and
// nothing blames the folder.
TEST(Inicio, BelowTheAimAFolderNamedOnTheCommandLineIsNotBlamed)
{
    QTemporaryDir notas;
    const QString pasta = QDir::cleanPath(notas.path());
    for (const QString& dado : {pasta, pasta + "/*"}) {
        SCOPED_TRACE(dado.toStdString());
        ProjetoFixture f;
        projetoSimples(f, {{"porcentagem_acertos", 70}});
        Partida partida;
        ASSERT_EQ(partida.roda(f.folder(), {dado, "individual", "ALU01"}), ResultadoInicio::JanelaMostrada);
        EstadoPlayer& p = partida.p;
        p.modelo.nTotalAcertos = 2;
        p.modelo.nTotalErros = 1;
        // An answer for the aim's message, one for any message after it.
        partida.dialogs.answer(0);
        partida.dialogs.answer(0);
        const size_t antes = partida.dialogs.asked().size();
        MensagensGravadas<QtWarningMsg> avisos;
        mostraSituacao(*p.nav, *p.objJanelaBase, 2);
        // The aim's message alone.
        ASSERT_EQ(partida.dialogs.asked().size(), antes + 1) << partida.dialogs.asked().back().text.toStdString();
        EXPECT_TRUE(partida.dialogs.asked()[antes].text.contains("NÃO CUMPRIU META"));
        EXPECT_EQ(avisos.linhas.filter("Resumo da nota não gravado").size(), 1) << avisos.linhas.join('\n').toStdString();
        EXPECT_TRUE(QDir(pasta).entryList(QDir::Files).isEmpty());
    }
}

// The end of a lesson whose grades folder and learner the command line named: a lesson
// that does not ask who its learner is records the grade and says "Avaliação foi gravada";
// one that asks adds its totals to his progress file without a message.
TEST(Inicio, TheEndOfALessonRunFromTheCommandLineSaysTheGradeWasRecordedOnlyWithoutIdentification)
{
    for (const bool identifica : {false, true}) {
        SCOPED_TRACE(identifica ? "identifies its learner" : "does not identify");
        QTemporaryDir notas;
        const QString pasta = QDir::cleanPath(notas.path());
        ProjetoFixture f;
        if (identifica)
            projetoComIdentificacao(f);
        else
            projetoSimples(f);
        Partida partida;
        ASSERT_EQ(partida.roda(f.folder(), {pasta, "individual", "ALU01"}), ResultadoInicio::JanelaMostrada);
        EstadoPlayer& p = partida.p;
        p.modelo.nTotalAcertos = 3;
        partida.dialogs.answer(0);
        partida.dialogs.answer(0);
        const size_t antes = partida.dialogs.asked().size();
        mostraSituacao(*p.nav, *p.objJanelaBase, 2);
        QStringList gravada;
        for (size_t i = antes; i < partida.dialogs.asked().size(); ++i)
            if (partida.dialogs.asked()[i].text.startsWith(kMsgAvaliacaoGravada))
                gravada << partida.dialogs.asked()[i].text;
        EXPECT_EQ(gravada, identifica ? QStringList{} : QStringList{kMsgAvaliacaoGravada + pasta + "/ALU01       P1.mdb"});
        // The grade is in the learner's file either way.
        EXPECT_TRUE(QFileInfo(pasta + "/ALU01       P1.mdb").isFile());
    }
}

namespace {

// An answer in the register: right (1), wrong (0), or an essay for the teacher.
struct RespostaRegistro {
    uint8_t tipoobj;
    float certoerrado;
};

// The answers of one start, in a register entry of screen T2 of its own.
void respondeNoRegistro(EstadoPlayer& p, const std::vector<RespostaRegistro>& respostas)
{
    if (respostas.empty())
        return;
    auto tela = std::make_shared<ExeTela>();
    tela->codigo = "T2";
    int32_t indice = 0;
    for (const RespostaRegistro& r : respostas) {
        auto obj = std::make_shared<ExeObjeto>();
        obj->tipoobj = r.tipoobj;
        obj->indice = ++indice;
        obj->certoerrado = r.certoerrado;
        obj->peso = 1.0f;
        obj->feito = 1;
        tela->ColExeObjetos->AddObj(obj);
    }
    p.modelo.colExeTela->AddObj(tela);
}

} // namespace

// An identified learner ends the lesson, in one start or over two: the grade his progress
// file records is the only one the end's box may name. A lesson whose file holds answers
// ends without a box; one whose starts recorded nothing answered says the figure the file
// holds.
TEST(Inicio, TheEndOfAnIdentifiedLearnersLessonNamesNoGradeButTheOneRecorded)
{
    const RespostaRegistro certa{TipoObj::teste, 1.0f};
    const RespostaRegistro errada{TipoObj::preenchimento, 0.0f};
    const RespostaRegistro dissertativa{TipoObj::dissertativa, 0.0f};
    const struct Caso {
        const char* nome;
        std::vector<std::vector<RespostaRegistro>> partidas; // the answers of each start
        double nota;                                         // the grade the file ends with
        QStringList caixas;                                  // the end's boxes of the last start
    } casos[] = {
        {"five right, one wrong", {{certa, certa, certa, certa, certa, errada}}, 500.0 / 6, {}},
        {"an essay for the teacher beside one right and two wrong", {{certa, errada, errada, dissertativa}},
         100.0 / 3, {}},
        // The file sums both starts: the second one's stretch without answers is no lesson
        // without evaluation.
        {"answered in the first start, nothing in the second", {{certa, certa, certa, certa, certa, errada}, {}},
         500.0 / 6, {}},
        {"an essay alone in the second start", {{certa, errada}, {dissertativa}}, 50.0, {}},
        {"nothing to answer", {{}}, 0.0,
         {"TELA ATUAL:1/2\n\nProjeto sem avaliação. O sistema registrará 0% de aproveitamento."}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir notas;
        const QString arquivo = notas.path() + "/ALU01       P1.mdb";
        ProjetoFixture f;
        projetoComIdentificacao(f);
        QStringList caixas;
        for (const auto& respostas : c.partidas) {
            Partida partida;
            ASSERT_EQ(partida.roda(f.folder(), {notas.path(), "individual", "ALU01"}), ResultadoInicio::JanelaMostrada);
            ASSERT_TRUE(partida.esperaAtivacao());
            EstadoPlayer& p = partida.p;
            respondeNoRegistro(p, respostas);
            partida.dialogs.answer(0);
            partida.dialogs.answer(0);
            const size_t antes = partida.dialogs.asked().size();
            mostraSituacao(*p.nav, *p.objJanelaBase, 2);
            caixas.clear();
            for (size_t i = antes; i < partida.dialogs.asked().size(); ++i)
                caixas << partida.dialogs.asked()[i].text;
        }
        auto bd = db::Database::open(arquivo, db::OpenMode::ReadOnly, QStringLiteral("FernoBikulWQZ"));
        EXPECT_NEAR(bd->scalar("SELECT nota FROM PROJ_USU").toDouble(), c.nota, 1e-4);
        EXPECT_EQ(caixas.join("\n--\n").toStdString(), c.caixas.join("\n--\n").toStdString());
    }
}

// The partial summary ("Situação") of a lesson that keeps answer rows weighs them before it
// asks whether anything was answered, whether the lesson asks who its learner is or not:
// nothing answered yet says so, three right and one wrong give their grade.
TEST(Inicio, ThePartialSummaryWeighsTheAnswerRowsWithOrWithoutIdentification)
{
    const RespostaRegistro certa{TipoObj::teste, 1.0f};
    const RespostaRegistro errada{TipoObj::preenchimento, 0.0f};
    for (const bool identifica : {false, true}) {
        SCOPED_TRACE(identifica ? "the learner identified" : "no identification");
        QTemporaryDir notas;
        ProjetoFixture f;
        if (identifica)
            projetoComIdentificacao(f);
        else
            projetoSimples(f, {{"grava_teste_detalhe", 1}});
        Partida partida;
        ASSERT_EQ(partida.roda(f.folder(), {notas.path(), "individual", "ALU01"}), ResultadoInicio::JanelaMostrada);
        ASSERT_TRUE(partida.esperaAtivacao());
        EstadoPlayer& p = partida.p;
        const size_t antes = partida.dialogs.asked().size();
        partida.dialogs.answer(0);
        mostraSituacao(*p.nav, *p.objJanelaBase, 1);
        respondeNoRegistro(p, {certa, certa, certa, errada});
        partida.dialogs.answer(0);
        mostraSituacao(*p.nav, *p.objJanelaBase, 1);
        QStringList caixas;
        for (size_t i = antes; i < partida.dialogs.asked().size(); ++i)
            caixas << partida.dialogs.asked()[i].text;
        EXPECT_EQ(caixas.join("\n--\n").toStdString(),
                  QStringList({"TELA ATUAL:1/2\n\nNada foi avaliado",
                               "TELA ATUAL:1/2\n\nNúmero de acertos: 3\nNúmero de erros: 1\nNota Parcial: 75%"})
                      .join("\n--\n")
                      .toStdString());
    }
}

// A lesson that shows the grades window, and later names a file in the folder where the
// learner saved his grade, gets nothing written there.
TEST(Inicio, AFolderChosenInTheGradesWindowServesThatSaveAndNeverALessonsPath)
{
    QTemporaryDir casa;
    EnvGuard home("HOME", casa.path().toUtf8());
    const QString pastaCasa = QDir::cleanPath(casa.path());
    const QByteArray original = "echo ola\n";
    ASSERT_TRUE(testfiles::write(pastaCasa + "/.bashrc", original));
    ProjetoFixture f;
    projetoSimples(f);
    Partida partida;
    ASSERT_EQ(partida.roda(f.folder()), ResultadoInicio::JanelaMostrada);
    EstadoPlayer& p = partida.p;
    p.modelo.nTotalAcertos = 1;
    p.navegacao.nPorcentagemAcertos = 100.0f;

    // The grades window: the home folder is offered first; the grade is saved there.
    partida.dialogs.answer([&pastaCasa](forms::ModalForm& form) {
        auto& janela = dynamic_cast<notafsel&>(form);
        EXPECT_EQ(janela.arvore().Label7->text(), pastaCasa);
        QTest::keyClicks(janela.lista().text2, "ALU01");
        QTest::mouseClick(&janela.btnGrava(), Qt::LeftButton);
    });
    partida.dialogs.answer(0);
    p.nav->servicos.mostraNotas();
    ASSERT_EQ(partida.dialogs.asked().size(), 2u);
    EXPECT_EQ(partida.dialogs.asked()[1].text, kMsgAvaliacaoGravada + pastaCasa + "/ALU01       P1.mdb");

    // Then the lesson names files in that folder: none of them is let through.
    for (const QString& nome : {pastaCasa + "/.bashrc", pastaCasa + "/", pastaCasa}) {
        SCOPED_TRACE(nome.toStdString());
        EXPECT_EQ(p.mapa.gradesPath(nome), std::nullopt);
        EXPECT_EQ(p.mapa.gradesFolder(nome), std::nullopt);
    }
    // Its summary at the end of the lesson is refused, and the file stays as it was.
    LTprojeto& projeto = *p.modelo.objProjetoAtual;
    projeto.grava_nota = pastaCasa + "/.bashrc";
    projeto.oculta_avaliacao = 1;
    partida.dialogs.answer(0);
    mostraSituacao(*p.nav, *p.objJanelaBase, 2);
    ASSERT_EQ(partida.dialogs.asked().size(), 3u);
    EXPECT_EQ(partida.dialogs.asked()[2].text, kMsgCaminhoNotaRecusado + projeto.grava_nota);
    QFile bashrc(pastaCasa + "/.bashrc");
    ASSERT_TRUE(bashrc.open(QIODevice::ReadOnly));
    EXPECT_EQ(bashrc.readAll(), original);
}

TEST(Inicio, AReturningUserChosenInTheWindowResumesWithHisProgress)
{
    ProjetoFixture f;
    projetoComIdentificacao(f);
    QTemporaryDir casa;
    EnvGuard home("HOME", casa.path().toUtf8());
    const QString arquivo = QDir::cleanPath(casa.path()) + "/ALU01       P1.mdb";
    {
        Partida partida;
        partida.dialogs.answer(identifica("ALU01"));
        ASSERT_EQ(partida.roda(f.folder()), ResultadoInicio::JanelaMostrada);
        ASSERT_TRUE(QFileInfo(arquivo).isFile()); // the home folder is the first one offered
        ASSERT_TRUE(partida.esperaAtivacao());
        saiPeloRotulo(partida);
    }
    Partida partida;
    partida.dialogs.answer(identifica("ALU01"));
    ASSERT_EQ(partida.roda(f.folder()), ResultadoInicio::JanelaMostrada);
    EXPECT_EQ(partida.p.progresso.arquivo, arquivo);
    EXPECT_EQ(partida.p.carga->servicos.EstadoObjetoUsuario("T2", TipoObj::rotulo, 2), 2);
}

TEST(Inicio, CancelInTheIdentificationWindowEndsThePlayerWithoutAMessage)
{
    ProjetoFixture f;
    projetoComIdentificacao(f);
    for (const bool sistema : {false, true}) {
        Partida partida;
        partida.dialogs.answer([sistema](forms::ModalForm& form) {
            if (sistema)
                form.dialog().close();
            else
                form.press(0);
        });
        EXPECT_EQ(partida.roda(f.folder()), ResultadoInicio::IdentificacaoCancelada);
        EXPECT_EQ(partida.dialogs.asked().size(), 1u);
        EXPECT_EQ(codigoSaida(ResultadoInicio::IdentificacaoCancelada), 0);
        EXPECT_EQ(partida.p.progresso.objBdNotasCbt, nullptr);
        EXPECT_EQ(partida.p.objJanelaBase, nullptr);
    }
}

TEST(Inicio, TheIdentificationWindowRefusesAnExistingFileOfAnotherKindAndStaysOpen)
{
    ProjetoFixture f;
    projetoComIdentificacao(f);
    Partida partida;
    QTemporaryDir casa;
    EnvGuard home("HOME", casa.path().toUtf8());
    const QString arquivo = QDir::cleanPath(casa.path()) + "/ALU01       P1.mdb";
    ASSERT_TRUE(testfiles::write(arquivo, QByteArray(4000, 'x')));
    partida.dialogs.answer([](forms::ModalForm& form) {
        auto& janela = dynamic_cast<frmSelUsu&>(form);
        // No grades folder in the project: the home folder is the chosen one.
        EXPECT_EQ(janela.arvore().Label7->text(), QDir::cleanPath(QDir::homePath()));
        QTest::keyClicks(janela.lista().text2, "ALU01");
        QTest::mouseClick(&janela.btnOk(), Qt::LeftButton);
        EXPECT_TRUE(janela.isVisible());
        // Another user goes on in the same folder.
        janela.lista().text2->setText("ALU02");
        QTest::mouseClick(&janela.btnOk(), Qt::LeftButton);
    });
    partida.dialogs.answer(0); // the message
    ASSERT_EQ(partida.roda(f.folder()), ResultadoInicio::JanelaMostrada);
    ASSERT_EQ(partida.dialogs.asked().size(), 2u);
    EXPECT_EQ(partida.dialogs.asked()[1].text, kMsgProgressoNaoCorresponde);
    QFile antigo(arquivo);
    ASSERT_TRUE(antigo.open(QIODevice::ReadOnly));
    EXPECT_EQ(antigo.readAll(), QByteArray(4000, 'x')); // left as it was
    EXPECT_TRUE(QFileInfo(QDir::cleanPath(casa.path()) + "/ALU02       P1.mdb").isFile());
    EXPECT_EQ(partida.p.inicio.sCodigoAluno, "ALU02");
}

// The threads beside the start (the font configuration, the lock and the database, the
// session bus, the image readers) read the environment without a lock: every change of it
// is made before the first of them starts.
TEST(Inicio, TheEnvironmentIsChangedOnlyBeforeTheFirstThreadStarts)
{
    ProjetoFixture f;
    projetoSimples(f);
    esperaAmbienteMudadoSoSemThreads(
        executaInicioVigiado(f.folder(), {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}}));
}
