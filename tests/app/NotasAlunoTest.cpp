// An identified learner plays a lesson of every exercise kind over several runs, leaving it
// by every road; after each run his progress file holds what the oracle works out from the
// rules alone: the first answer of each exercise, each answer counted once, and a project
// total that agrees with both.
#include "support/OraculoNotas.h"

#include "platform/controls/TextoRico.h"
#include "presentation/AvisoRespostasGravadas.h"
#include "records/BancoNotas.h"

#include <QLabel>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <set>

namespace {

using namespace oraculo;

const Acao N = Acao::Nada, R = Acao::Certa, W = Acao::Errada, WR = Acao::ErradaDepoisCerta;

std::string junta(const std::vector<std::string>& linhas)
{
    std::string s;
    for (const std::string& l : linhas)
        s += l + "\n";
    return s;
}

// Every exercise of the screen answered right.
Visita certa(const QString& tela)
{
    return {tela, std::vector<Acao>(exerciciosDe(tela).size(), R)};
}

// The whole lesson answered right and played to its end.
Execucao tudoCertoAteOFim()
{
    Execucao x;
    for (int t = 0; t + 1 < kTelas.size(); ++t)
        x.visitas.push_back(certa(kTelas.at(t)));
    x.saida = Saida::Fim;
    return x;
}

// A first run given by its visits and its road out, then a second run that answers the
// whole lesson right and plays it to the end: both agree with the oracle and the end
// writes the project's total.
struct PrimeiraExecucao {
    const char* caso;
    bool exame;
    std::vector<Visita> visitas;
    Saida saida;
};

void confereComOFim(const PrimeiraExecucao& c)
{
    SCOPED_TRACE(c.caso);
    Execucao primeira;
    primeira.visitas = c.visitas;
    primeira.saida = c.saida;
    Gravado g;
    EXPECT_EQ(junta(verifica({primeira, tudoCertoAteOFim()}, c.exame, &g)), "");
    EXPECT_TRUE(g.total);
}

// The essay rows of the learner's progress file: each one's text, read back as the next
// start reads it, and its pending flag.
std::vector<std::pair<std::string, int>> redacoesGravadas(const LicaoNotas& licao)
{
    std::vector<std::pair<std::string, int>> r;
    auto bd = db::Database::open(licao.arquivoProgresso(), db::OpenMode::ReadOnly, kSenhaProgresso);
    auto rs = bd->openSnapshot("SELECT textopreenchido, unicode, pendente FROM TESTE_PROJ_USU WHERE tipoobj = ?",
                               {vb::Value::byte(TipoObj::dissertativa)});
    for (; !rs->eof(); rs->moveNext()) {
        const QByteArray documento =
            documentoGravado(rs->field(QStringLiteral("textopreenchido")).toString(),
                             rs->bytes(QStringLiteral("textopreenchido")), rs->field(QStringLiteral("unicode")).toInteger());
        QTextDocument doc;
        r.emplace_back(controls::carregaDocumento(documento, controls::formatoProprio, doc)
                           ? doc.toPlainText().trimmed().toStdString()
                           : std::string("<unreadable>"),
                       rs->field(QStringLiteral("pendente")).toLong());
    }
    return r;
}

// One run: from the last screen the learner follows the link to the essay's screen "n_prova"
// (a screen reached by a link, whose links do not check it), finds the essay as the last
// run left it, writes `escrito` in it, then closes the lesson on it or follows its link back
// and closes the lesson there.
void escreveNaProva(LicaoNotas& licao, const QString& escrito, const QString& achado, bool fechaNela)
{
    Aluno aluno(licao);
    ASSERT_TRUE(aluno.inicia());
    ASSERT_TRUE(aluno.abre("n_fim"));
    EstadoPlayer& p = aluno.p();
    controle& janela = *p.objJanelaBase;
    const auto segue = [&](const QString& para) {
        ASSERT_TRUE(janela.rotulo.IsLoaded(2));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.TimerDelayLink->enabled(); }, 30000));
        QTest::mouseClick(janela.rotulo[2], Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return p.modelo.objTelaAtual->codigo == para; }, 20000));
    };
    ASSERT_NO_FATAL_FAILURE(segue("n_prova"));
    ASSERT_EQ(p.modelo.nModoNavegacao, 2);
    ASSERT_TRUE(janela.Dissertativa.IsLoaded(1));
    EXPECT_EQ(janela.Dissertativa[1]->toPlainText().trimmed(), achado);
    janela.Dissertativa[1]->setPlainText(escrito);
    if (!fechaNela) {
        ASSERT_NO_FATAL_FAILURE(segue("n_fim"));
    }
    QTest::keyClick(janela.picCorpo, Qt::Key_F4, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&janela] { return janela.descarregada(); }, 30000));
}

} // namespace

// The learner answers two screens and the turned pictures right, makes one wrong link
// before the right ones, closes on the next screen, then starts again, answers the rest and
// goes to the end: every exercise counts once, the wrong link as wrong.
TEST(NotasAluno, TwoRunsCountEachAnswerOnceAndTheTotalAgreesWithTheRows)
{
    for (const bool exame : {false, true}) {
        SCOPED_TRACE(exame ? "exam style" : "individual");
        Execucao primeira;
        primeira.visitas = {certa("n_escolha"), certa("n_arrasta"), {"n_liga", {WR, R, R}}, certa("n_figuras")};
        primeira.saida = Saida::AltF4;
        Execucao segunda;
        segunda.visitas = {certa("n_figuras"), certa("n_prova")};
        segunda.saida = Saida::Fim;
        EXPECT_EQ(junta(verifica({primeira, segunda}, exame)), "");
    }
}

// Closing on a screen keeps what was answered on it, right or wrong, and leaves what was
// not answered for the next start; a start closed at once and a second end add nothing.
TEST(NotasAluno, EachKindClosedOnIsKeptAsAnsweredAndCountedOnce)
{
    const struct {
        const char* tela;
        std::vector<Acao> acoes;
    } casos[] = {
        {"n_escolha", {W, R, N}},        // multiple choice wrong and right, the blank left
        {"n_escolha", {N, N, W}},        // only the blank, which weighs 2, wrong
        {"n_arrasta", {W, R, W}},        // a wrong drop, a right one, the picture turned wrong
        {"n_arrasta", {N, N, R}},        // only the picture turned
        {"n_liga", {WR, N, R}},          // a wrong link then right, one left, one right
        {"n_figuras", {R, W, W, R, W}},  // picture drops, many-to-one drops, picture with effects
        {"n_figuras", {N, N, N, N, R}},  // only the picture with effects turned to the right one
        {"n_prova", {R, W, R}},          // exam tests right and wrong, the essay written
        {"n_prova", {N, R, N}},          // one test chosen, the essay not written
    };
    const Saida fechos[] = {Saida::AltF4, Saida::Sair, Saida::CaixaFechar};
    int k = 0;
    for (const bool exame : {false, true}) {
        for (const auto& c : casos) {
            Execucao fecha;
            fecha.visitas = {{QString::fromLatin1(c.tela), c.acoes}};
            fecha.saida = fechos[k++ % 3];
            Execucao deNovo;
            deNovo.saida = fechos[k % 3];
            SCOPED_TRACE(std::string(exame ? "exam style, " : "individual, ") + descreve(fecha));
            EXPECT_EQ(junta(verifica({fecha, deNovo, tudoCertoAteOFim(), Execucao{}}, exame)), "");
        }
    }
}

// Screens left partly answered or untouched, by Page Down or Page Up, and a screen returned
// to, before a recording: what was not answered yet waits for the learner, so that a later
// run that answers it right ends at 100 % with nothing wrong, the exits' counts included.
TEST(NotasAluno, ExercisesLeftUnansweredWaitForTheLearnerOnEveryRoad)
{
    const Passagem PgDn = Passagem::Avanca, PgUp = Passagem::Recua;
    const struct {
        const char* caso;
        bool exame;
        std::vector<Visita> parte; // the first run's visits, then Alt+F4 on n_liga
    } casos[] = {
        {"exam style, Page Down", true, {{"n_escolha", {R, N, N}, PgDn}, {"n_arrasta", {R, R, N}, PgDn}}},
        {"exam style, untouched", true, {{"n_escolha", {N, N, N}, PgDn}, {"n_figuras", {N, N, N, N, N}, PgDn}}},
        {"exam style, Page Up", true, {{"n_arrasta", {N, R, N}, PgUp}, {"n_prova", {N, R, N}, PgUp}}},
        {"exam style, a return", true,
         {{"n_escolha", {N, R, N}, PgDn}, {"n_arrasta", {N, N, N}, PgUp}, {"n_escolha", {R, N, N}, PgDn}}},
        {"individual, Page Up", false, {{"n_escolha", {R, N, R}, PgUp}, {"n_figuras", {R, N, N, R, N}, PgUp}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Execucao parte;
        parte.visitas = c.parte;
        parte.visitas.push_back(certa("n_liga"));
        parte.saida = Saida::AltF4;
        // The second start answers everything right and goes to the end.
        const Execucao resto = tudoCertoAteOFim();
        Gravado g;
        EXPECT_EQ(junta(verifica({parte, resto}, c.exame, &g)), "");
        EXPECT_TRUE(g.total);
        EXPECT_EQ(g.erros, 0.0);
        EXPECT_EQ(g.errosTrechos, 0.0);
        EXPECT_NEAR(g.nota, 100.0, 0.01);
    }
}

// Individual style: Page Up checks nothing, and what the learner answered on the screen he
// leaves by it is kept: shown again when Page Down brings him back, and recorded as a close
// on that screen would record it when he closes on it or on the screen before, by every
// road, or plays on to the end; a later start that answers the rest ends at 100 %.
TEST(NotasAluno, AnswersOnAScreenLeftByPageUpAreKeptInIndividualStyle)
{
    const Passagem PgDn = Passagem::Avanca, PgUp = Passagem::Recua;
    const std::vector<Acao> nada(3, N);
    const struct {
        const char* caso;
        std::vector<Visita> visitas;
        Saida saida;
    } casos[] = {
        {"back by Page Down, closed on it",
         {{"n_arrasta", {R, W, N}, PgUp}, {"n_escolha", {R, R, R}, PgDn}, {"n_arrasta", nada}}, Saida::AltF4},
        {"back by Page Down, answered again, Page Down",
         {{"n_prova", {W, N, R}, PgUp}, {"n_figuras", {R, R, R, R, R}, PgDn}, {"n_prova", {R, R, N}, PgDn}},
         Saida::CaixaFechar},
        {"Alt+F4 on the screen before", {{"n_arrasta", {R, W, N}, PgUp}, {"n_escolha", nada}}, Saida::AltF4},
        {"\"Sair\" on the screen before", {{"n_prova", {R, N, R}, PgUp}, {"n_figuras", {N, N, N, N, N}}},
         Saida::Sair},
        {"the close box on the screen before", {{"n_figuras", {R, N, W, R, N}, PgUp}, {"n_liga", nada}},
         Saida::CaixaFechar},
        {"to the end", {{"n_prova", {W, N, R}, PgUp}}, Saida::Fim},
        {"two screens left by Page Up",
         {{"n_prova", {N, R, R}, PgUp}, {"n_figuras", {R, N, N, N, R}, PgUp}, {"n_liga", nada}}, Saida::AltF4},
    };
    for (const auto& c : casos) {
        Execucao parte;
        parte.visitas = c.visitas;
        parte.saida = c.saida;
        SCOPED_TRACE(std::string(c.caso) + ": " + descreve(parte));
        Gravado g;
        EXPECT_EQ(junta(verifica({parte, tudoCertoAteOFim()}, false, &g)), "");
        EXPECT_TRUE(g.total);
    }
}

// An exam-style lesson played to its end with exercises of every kind left unanswered
// records them as wrong (the learner says "Não" to the review). At the next start each of
// them comes back done, as an answer recorded does, and its screen says that an answer given
// to it now no longer counts; a screen whose exercises he all answered says that its answers
// count as they were given, and the end no longer offers a review of exercises whose answer is recorded. Nothing is counted
// twice.
TEST(NotasAluno, ExercisesTheEndCountedWrongComeBackDoneAndTheirScreenSaysSo)
{
    // One exercise answered on the first screen, one whole screen answered, the rest left.
    Execucao primeira;
    primeira.visitas = {{"n_escolha", {R, N, N}}, certa("n_arrasta")};
    primeira.saida = Saida::Fim;
    const std::set<Chave> respondidos = {chave(exerciciosDe("n_escolha")[0]), chave(exerciciosDe("n_arrasta")[0]),
                                         chave(exerciciosDe("n_arrasta")[1]), chave(exerciciosDe("n_arrasta")[2])};
    LicaoNotas licao(true, true);
    {
        Aluno aluno(licao);
        std::string falha;
        Execucao feita;
        ASSERT_TRUE(aluno.joga(primeira, falha, feita)) << falha;
    }
    const Gravado antes = leGravado(licao);

    {
        // The next start, closed by Alt+F4 on the last screen.
        Aluno aluno(licao);
        ASSERT_TRUE(aluno.inicia());
        EstadoPlayer& p = aluno.p();
        controle& janela = *p.objJanelaBase;
        for (const Exercicio& e : exercicios()) {
            const bool respondido = respondidos.count(chave(e)) > 0;
            SCOPED_TRACE(e.tela.toStdString() + ", kind " + std::to_string(e.tipo) + " " + std::to_string(e.indice) +
                         (respondido ? ", answered" : ", left unanswered"));
            const int32_t t = p.modelo.colExeTela->LocalizaTela(e.tela);
            ASSERT_GT(t, 0);
            const ColExeObjetos& lidos = *p.modelo.colExeTela->Item(t)->ColExeObjetos;
            const int32_t n = lidos.localiza(e.tipo, e.indice, e.item);
            ASSERT_GT(n, 0);
            EXPECT_EQ(lidos.Item(n)->feito, 1) << "the recorded answer comes back done";
            EXPECT_EQ(lidos.Item(n)->gravada_sem_resposta, respondido ? 0 : 1);
            ASSERT_TRUE(aluno.abre(e.tela));
            // A screen whose every exercise was answered says only that its answers count as given.
            const bool telaRespondida = e.tela == "n_arrasta";
            QLabel* aviso = avisoRespostasGravadas(janela);
            ASSERT_TRUE(aviso != nullptr && aviso->isVisible()) << "the screen's line";
            EXPECT_EQ(aviso->text(), telaRespondida ? kAvisoRespostasJaGravadas : kAvisoRespostasGravadas);
            EXPECT_GE(aviso->geometry().top(), janela.picCorpo->height() / 2) << "over the bottom of the screen";
        }
        ASSERT_TRUE(aluno.abre("n_fim"));
        const QLabel* aviso = avisoRespostasGravadas(janela);
        EXPECT_TRUE(aviso == nullptr || !aviso->isVisible()) << "a screen without exercises";

        QTest::keyClick(janela.picCorpo, Qt::Key_F4, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&janela] { return janela.descarregada(); }, 30000));
    }

    // Another start answers the first screen right and goes to the end: no review is
    // offered, and the file's rows and total stay as the first end left them.
    Execucao terceira;
    terceira.visitas = {certa("n_escolha")};
    terceira.saida = Saida::Fim;
    Aluno outra(licao);
    std::string falha;
    Execucao feita;
    ASSERT_TRUE(outra.joga(terceira, falha, feita)) << falha;
    for (const auto& pergunta : outra.dialogs().asked())
        EXPECT_NE(pergunta.text, kMsgPendentes);
    const Gravado depois = leGravado(licao);
    EXPECT_EQ(depois.linhas, antes.linhas);
    EXPECT_EQ(depois.acertos, antes.acertos);
    EXPECT_EQ(depois.erros, antes.erros);
}

// A screen of every exercise kind, partly answered, right and wrong, and closed on: at the
// next start, in both styles, the screen says in one line that its recorded answers count
// as they were given; a screen the file holds nothing of shows no line.
TEST(NotasAluno, AScreenHoldingRecordedAnswersSaysTheyCountAsGiven)
{
    const struct {
        const char* tela;
        std::vector<Acao> acoes;
        const char* semRegistro; // a screen of exercises left untouched
    } casos[] = {
        {"n_escolha", {R, N, W}, "n_liga"},
        {"n_arrasta", {W, R, N}, "n_escolha"},
        {"n_liga", {R, N, N}, "n_figuras"},
        {"n_figuras", {N, R, N, W, N}, "n_arrasta"},
        {"n_prova", {R, N, N}, "n_escolha"},
    };
    const Saida fechos[] = {Saida::AltF4, Saida::Sair, Saida::CaixaFechar};
    int k = 0;
    for (const bool exame : {false, true}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(exame ? "exam style, " : "individual, ") + c.tela);
            LicaoNotas licao(exame);
            {
                Execucao primeira;
                primeira.visitas = {{QString::fromLatin1(c.tela), c.acoes}};
                primeira.saida = fechos[k++ % 3];
                Aluno aluno(licao);
                std::string falha;
                Execucao feita;
                ASSERT_TRUE(aluno.joga(primeira, falha, feita)) << falha;
            }
            Aluno aluno(licao);
            ASSERT_TRUE(aluno.inicia());
            controle& janela = *aluno.p().objJanelaBase;
            ASSERT_TRUE(aluno.abre(QString::fromLatin1(c.tela)));
            const QLabel* aviso = avisoRespostasGravadas(janela);
            ASSERT_TRUE(aviso != nullptr && aviso->isVisible()) << "the screen's line";
            EXPECT_EQ(aviso->text(), kAvisoRespostasJaGravadas);
            ASSERT_TRUE(aluno.abre(QString::fromLatin1(c.semRegistro)));
            EXPECT_FALSE(aviso->isVisible()) << "a screen the file holds nothing of";
            QTest::keyClick(janela.picCorpo, Qt::Key_F4, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([&janela] { return janela.descarregada(); }, 30000));
        }
    }
}

// A screen left by a link: checked first when the link is its label, or a jump from the
// search on a screen that asks for it; its answers otherwise taken along unchecked and
// shown again on the way back by "Retornar", "Origem" or Page Up, to be checked when the
// learner leaves it or closes on it (the letters he chose count as chosen); the screen
// reached recorded as its check or a close on it says, and never the right answers a
// screen shows when a link does not check it. A second start answers everything and ends;
// the files agree with the rules after each run.
TEST(NotasAluno, ScreensLeftByALinkAreRecordedAsTheirChecksSay)
{
    const Passagem PgDn = Passagem::Avanca, PgUp = Passagem::Recua;
    const struct {
        const char* caso;
        bool exame;
        Visita visita;
        Saida saida;  // of the first run: on n_liga, on the screen reached when the learner stays
        bool fechaNela = false; // or on the screen come back to
    } casos[] = {
        {"individual, search unchecked, Retornar, then Page Up", false,
         {"n_escolha", {R, N, W}, PgUp, Volta::Retornar, {R, R, R, R, R}, true}, Saida::AltF4},
        {"individual, label, Origem, then Page Down", false,
         {"n_escolha", {R, R, R}, PgDn, Volta::Origem, {R, R, R, R, R}}, Saida::Sair},
        {"individual, label to the right answers, Page Up back", false,
         {"n_arrasta", {R, R, R}, PgDn, Volta::PaginaAcima, {N, N, N}}, Saida::CaixaFechar},
        {"individual, search unchecked, closed on the screen reached", false,
         {"n_escolha", {R, N, W}, PgDn, Volta::Fica, {R, W, N, R, N}, true}, Saida::CaixaFechar},
        {"individual, search unchecked, Origem, then closed on it", false,
         {"n_escolha", {W, R, N}, PgDn, Volta::Origem, {R, R, R, R, R}, true}, Saida::CaixaFechar, true},
        {"exam style, search unchecked, Retornar, then closed on it", true,
         {"n_escolha", {R, N, N}, PgDn, Volta::Retornar, {N, R, N, N, W}, true}, Saida::AltF4, true},
        {"exam style, search unchecked, Origem, then Page Down", true,
         {"n_escolha", {R, N, W}, PgDn, Volta::Origem, {N, R, W, N, R}, true}, Saida::AltF4},
        {"exam style, label, Retornar, then Page Down", true,
         {"n_escolha", {R, N, N}, PgDn, Volta::Retornar, {N, N, R, N, N}}, Saida::CaixaFechar},
        {"exam style, label, Page Up back, then Page Up", true,
         {"n_arrasta", {W, N, R}, PgUp, Volta::PaginaAcima, {N, N, N}}, Saida::Sair},
        {"exam style, search checked, closed on the right answers", true,
         {"n_arrasta", {N, R, N}, PgDn, Volta::Fica, {N, N, N}, true}, Saida::AltF4},
        {"exam style, search unchecked, closed on the screen reached", true,
         {"n_escolha", {W, R, N}, PgDn, Volta::Fica, {R, N, N, W, R}, true}, Saida::Sair},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Execucao parte;
        parte.visitas = {c.visita};
        if (c.visita.volta != Volta::Fica && !c.fechaNela)
            parte.visitas.push_back(certa("n_liga"));
        parte.saida = c.saida;
        Gravado g;
        EXPECT_EQ(junta(verifica({parte, tudoCertoAteOFim()}, c.exame, &g)), "");
        EXPECT_TRUE(g.total);
    }
}

// A screen left by the screen list's OK, which checks nothing: what the learner answered on
// it comes back when the list brings him back to it, and is recorded as answered then, by
// the check of Page Down or Page Up or by a close on it, in both styles; a close on the
// screen the list showed records it as the oracle has a close after an unchecked link do.
TEST(NotasAluno, AScreenLeftByTheListGetsItsAnswersBackOnTheListsReturn)
{
    const Passagem PgDn = Passagem::Avanca, PgUp = Passagem::Recua;
    const std::vector<Acao> nada5(5, N), nada3(3, N);
    const struct {
        const char* caso;
        bool exame;
        Visita visita;
        Saida saida;
        bool fechaNela = false; // closed on the screen come back to, or on the next one
    } casos[] = {
        {"individual, letters and blank, back, closed on it", false,
         {"n_escolha", {R, N, W}, PgDn, Volta::Origem, nada5}, Saida::AltF4, true},
        {"individual, all right, back, Page Down", false,
         {"n_escolha", {R, R, R}, PgDn, Volta::Origem, nada5}, Saida::CaixaFechar},
        {"individual, pieces and picture, back, Page Up", false,
         {"n_arrasta", {R, W, R}, PgUp, Volta::Origem, nada3}, Saida::Sair},
        {"exam style, letters and blank, back, closed on it", true,
         {"n_escolha", {R, N, R}, PgDn, Volta::Origem, nada5}, Saida::CaixaFechar, true},
        {"exam style, partly answered, back, Page Down", true,
         {"n_escolha", {W, N, R}, PgDn, Volta::Origem, nada5}, Saida::AltF4},
        {"exam style, pieces and picture, back, Page Down", true,
         {"n_arrasta", {R, N, R}, PgDn, Volta::Origem, nada3}, Saida::Sair},
        {"individual, closed on the screen the list showed", false,
         {"n_escolha", {R, N, W}, PgDn, Volta::Fica, nada5}, Saida::AltF4, true},
        {"exam style, closed on the screen the list showed", true,
         {"n_arrasta", {R, N, W}, PgDn, Volta::Fica, nada3}, Saida::CaixaFechar, true},
        {"exam style, answers on the screen the list showed, closed there", true,
         {"n_escolha", {W, R, N}, PgDn, Volta::Fica, {R, N, N, W, R}}, Saida::Sair, true},
        // He goes on from the screen the list showed and never comes back.
        {"individual, on by Page Down, Alt+F4 further on", false,
         {"n_escolha", {R, N, W}, PgDn, Volta::Fica, {R, R, R, R, R}}, Saida::AltF4},
        {"individual, on by Page Up, Sair further on", false,
         {"n_arrasta", {W, R, N}, PgUp, Volta::Fica, nada3}, Saida::Sair},
        {"individual, on by Page Down, to the end", false,
         {"n_escolha", {W, R, N}, PgDn, Volta::Fica, {R, R, R, R, R}}, Saida::Fim},
        {"exam style, on by Page Down, the close box further on", true,
         {"n_escolha", {R, N, W}, PgDn, Volta::Fica, {R, W, R, R, W}}, Saida::CaixaFechar},
        {"exam style, on by Page Up, Alt+F4 further on", true,
         {"n_arrasta", {R, N, W}, PgUp, Volta::Fica, {R, WR, N}}, Saida::AltF4},
        {"individual, nothing on the screen shown, on by Page Down", false,
         {"n_arrasta", {R, N, R}, PgDn, Volta::Fica, nada3}, Saida::AltF4},
        {"exam style, nothing on the screen shown, on by Page Down", true,
         {"n_escolha", {R, N, R}, PgDn, Volta::Fica, nada5}, Saida::AltF4},
        {"exam style, on by Page Down, to the end", true,
         {"n_arrasta", {N, W, R}, PgDn, Volta::Fica, {WR, R, R}}, Saida::Fim},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Execucao parte;
        Visita v = c.visita;
        v.lista = true;
        parte.visitas = {v};
        if (!c.fechaNela)
            parte.visitas.push_back(certa("n_liga"));
        parte.saida = c.saida;
        Gravado g;
        EXPECT_EQ(junta(verifica({parte, tudoCertoAteOFim()}, c.exame, &g)), "");
        EXPECT_TRUE(g.total);
    }
}

// A screen left by a jump from the search that does not check it, partly answered: its
// answers wait in memory for a return. A run that never comes back to it (closed on the
// screen reached by any road, or leaving it by an activation exit that records the stretch
// and shows the screen afresh) records them as a close on that screen would: the answered
// ones, an unanswered one left open for the next run, which then answers it and goes to
// the end without a second row for anything.
TEST(NotasAluno, AnswersLeftOnAScreenByAnUncheckedJumpAreRecordedOnEveryRoad)
{
    const Passagem PgDn = Passagem::Avanca;
    const auto salta = [](std::vector<Acao> acoes, std::vector<Acao> alvo, bool saiPelaAtivacao = false) {
        Visita v{QStringLiteral("n_escolha"), std::move(acoes), PgDn, Volta::Fica, std::move(alvo), true};
        v.ativacao = saiPelaAtivacao;
        return v;
    };
    const PrimeiraExecucao casos[] = {
        {"individual, Alt+F4 on the screen reached", false, {salta({R, N, W}, {R, W, N, R, N})}, Saida::AltF4},
        {"individual, Sair on the screen reached", false, {salta({W, R, N}, {N, N, N, N, N})}, Saida::Sair},
        {"exam style, the close box on the screen reached", true, {salta({R, N, W}, {N, R, W, N, R})},
         Saida::CaixaFechar},
        {"exam style, nothing answered before the jump", true, {salta({N, N, N}, {R, N, N, N, N})}, Saida::AltF4},
        {"individual, the exit back, then closed there", false,
         {salta({R, W, N}, {R, R, R, R, R}, true), {"n_escolha", {N, N, R}}}, Saida::AltF4},
        {"exam style, the exit back, then Page Down to the end", true,
         {salta({W, N, R}, {N, R, N, W, N}, true), {"n_escolha", {N, R, N}, PgDn}, certa("n_arrasta")},
         Saida::Fim},
    };
    for (const PrimeiraExecucao& c : casos)
        confereComOFim(c);
}

// A screen left by its label's activation exit, which records the stretch and shows the
// next screen: what the learner answers afterwards, there or on the screens he goes on to
// by Page Down or back to by Page Up (and leaves by the exit again), is recorded and
// counted once, as on the Page Down road, whether he closes on it or plays to the end; a
// second run adds nothing twice.
TEST(NotasAluno, AnswersGivenAfterAnActivationExitAreRecordedOnEveryRoad)
{
    const Passagem PgDn = Passagem::Avanca, PgUp = Passagem::Recua;
    const auto saiPelaAtivacao = [](const char* tela, std::vector<Acao> acoes) {
        Visita v{QString::fromLatin1(tela), std::move(acoes)};
        v.ativacao = true;
        return v;
    };
    const PrimeiraExecucao casos[] = {
        {"individual, closed on the screen reached", false,
         {saiPelaAtivacao("n_arrasta", {R, R, R}), {"n_liga", {R, R, R}}}, Saida::AltF4},
        {"individual, Page Down, closed on the next screen", false,
         {saiPelaAtivacao("n_arrasta", {R, R, R}), {"n_liga", {WR, R, R}, PgDn}, {"n_figuras", {R, R, R, R, W}}},
         Saida::CaixaFechar},
        {"individual, played to the end", false,
         {saiPelaAtivacao("n_escolha", {R, R, R}), {"n_arrasta", {R, R, R}, PgDn}}, Saida::Fim},
        {"exam style, Page Up back, the picture turned there", true,
         {saiPelaAtivacao("n_arrasta", {R, W, N}), {"n_liga", {R, N, R}, PgUp}, {"n_arrasta", {N, N, R}}},
         Saida::Sair},
        {"exam style, Page Up back, the exit taken again", true,
         {saiPelaAtivacao("n_arrasta", {R, W, N}), {"n_liga", {R, N, N}, PgUp}, saiPelaAtivacao("n_arrasta", {N, N, R}),
          {"n_liga", {N, R, N}}},
         Saida::AltF4},
        {"exam style, Page Down, played to the end", true,
         {saiPelaAtivacao("n_escolha", {R, N, W}), {"n_arrasta", {N, R, R}, PgDn}, {"n_liga", {R, R, N}, PgDn}},
         Saida::Fim},
    };
    for (const PrimeiraExecucao& c : casos)
        confereComOFim(c);
}

// A wrong piece pasted into a gap that takes wrong pieces is the learner's answer: kept on
// the screen he closes on (and on an exam-style Page Down), written wrong once, and shown
// in that gap at the next start, the right piece for the gap still at its place.
TEST(NotasAluno, AWrongPiecePastedIntoAGapComesBackInIt)
{
    const struct {
        bool exame;
        Saida saida;
        bool passa; // left with Page Down before the close on another screen
    } casos[] = {
        {false, Saida::AltF4, false}, {false, Saida::Sair, false}, {false, Saida::CaixaFechar, false},
        {true, Saida::AltF4, false},  {true, Saida::CaixaFechar, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.exame ? "exam style, " : "individual, ") + std::to_string(int(c.saida)) +
                     (c.passa ? ", Page Down" : ""));
        LicaoNotas licao(c.exame);
        licao.colaErrado("n_arrasta", 2);
        {
            Aluno aluno(licao);
            Execucao x;
            x.visitas = {{"n_arrasta", {W, N, R}}}; // piece 1 dropped into gap 2, the picture right
            if (c.passa)
                x.visitas.push_back(certa("n_liga"));
            x.saida = c.saida;
            std::string falha;
            Execucao feita;
            ASSERT_TRUE(aluno.joga(x, falha, feita)) << falha;
        }
        {
            auto bd = db::Database::open(licao.arquivoProgresso(), db::OpenMode::ReadOnly, kSenhaProgresso);
            auto rs = bd->openSnapshot("SELECT indice, certoerrado, indice_soltar, pendente_arrl FROM TESTE_PROJ_USU"
                                       " WHERE tela = 'n_arrasta' AND tipoobj = ?",
                                       {vb::Value::byte(TipoObj::arrastar)});
            ASSERT_FALSE(rs->eof());
            EXPECT_EQ(rs->field(0).toLong(), 2);
            EXPECT_EQ(rs->field(1).toDouble(), 0.0);
            EXPECT_EQ(rs->field(2).toLong(), 1);
            EXPECT_EQ(rs->field(3).toLong(), 1);
            rs->moveNext();
            EXPECT_TRUE(rs->eof());
            auto trechos = bd->openSnapshot("SELECT sum(acertos), sum(erros) FROM LINK_PROJ_USU");
            EXPECT_EQ(trechos->field(1).toDouble(), 1.0);
        }
        Aluno aluno(licao);
        ASSERT_TRUE(aluno.inicia());
        ASSERT_TRUE(aluno.abre("n_arrasta"));
        controle& janela = *aluno.p().objJanelaBase;
        EXPECT_EQ(janela.soltar[2]->caption(), QStringLiteral("azul"));
        EXPECT_TRUE(janela.arrastar[1]->isHidden());
        EXPECT_TRUE(janela.soltar[1]->caption().isEmpty());
        EXPECT_FALSE(janela.arrastar[2]->isHidden());
        janela.close();
        ASSERT_TRUE(QTest::qWaitFor([&janela] { return janela.descarregada(); }, 30000));
    }
}

// An essay left empty, or holding blanks alone, on a screen the learner leaves by a link
// that does not check it is no answer yet: the close after it writes no row of it, so that
// the text he writes when he comes back, and leaves by the link or closes on, is the one
// recorded; the lesson's end then holds that one row, waiting for the teacher.
TEST(NotasAluno, AnEssayLeftEmptyByALinkWaitsForTheTextWrittenLater)
{
    const QString texto = QStringLiteral("A água evapora e volta como chuva.");
    const struct {
        const char* caso;
        bool exame;
        QString vazia;  // what the first run leaves in the essay
        bool fechaNela; // the second run closes on the essay's screen, not after its link
    } casos[] = {
        {"exam style, empty, then closed on it", true, QString(), true},
        {"exam style, blanks, then left by the link", true, QStringLiteral("  \n\t "), false},
        {"individual, empty, then left by the link", false, QString(), false},
        {"individual, blanks, then closed on it", false, QStringLiteral("   "), true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        LicaoNotas licao(c.exame, true);
        ASSERT_NO_FATAL_FAILURE(escreveNaProva(licao, c.vazia, QString(), false));
        EXPECT_TRUE(redacoesGravadas(licao).empty());

        ASSERT_NO_FATAL_FAILURE(escreveNaProva(licao, texto, QString(), c.fechaNela));
        const std::vector<std::pair<std::string, int>> escrita{{texto.toStdString(), 1}};
        EXPECT_EQ(redacoesGravadas(licao), escrita);

        // Played to the end: the one row kept, the total waiting for the teacher.
        {
            Aluno aluno(licao);
            std::string falha;
            Execucao fim, feita;
            fim.saida = Saida::Fim;
            ASSERT_TRUE(aluno.joga(fim, falha, feita)) << falha;
        }
        EXPECT_EQ(redacoesGravadas(licao), escrita);
        const Gravado g = leGravado(licao);
        EXPECT_TRUE(g.total);
        EXPECT_EQ(g.pendente, 1);
    }
}

// The last screen's link leads to the choice and blank screen, which a link does not check:
// the player shows its right answers there. Whichever way the learner leaves it untouched
// (closing on it, or back by "Retornar", which checks in exam style, then closing), none of
// the answers the player put in is recorded as his, and at his next start the screen waits
// for his own answers.
TEST(NotasAluno, TheAnswersALinkShowsAreNeverRecordedAsTheLearners)
{
    const struct {
        const char* caso;
        bool exame;
        bool retorna;
    } casos[] = {
        {"individual, closed on it", false, false},
        {"exam style, closed on it", true, false},
        {"exam style, back by Retornar, then closed", true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        LicaoNotas licao(c.exame, true);
        {
            auto bd = db::Database::open(licao.pasta.filePath("trovo.mdb"), db::OpenMode::ReadWrite);
            bd->execute("UPDATE objlink SET link = 'n_escolha' WHERE tela = 'n_fim'");
        }
        {
            Aluno aluno(licao);
            ASSERT_TRUE(aluno.inicia());
            ASSERT_TRUE(aluno.abre("n_fim"));
            EstadoPlayer& p = aluno.p();
            controle& janela = *p.objJanelaBase;
            ASSERT_TRUE(janela.rotulo.IsLoaded(2));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.TimerDelayLink->enabled(); }, 30000));
            QTest::mouseClick(janela.rotulo[2], Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return p.modelo.objTelaAtual->codigo == "n_escolha"; }, 20000));
            // The player shows the right answer: the blank holds it.
            ASSERT_TRUE(janela.preenchimento.IsLoaded(1));
            ASSERT_EQ(janela.preenchimento[1]->text(), QStringLiteral("Terra"));
            if (c.retorna) {
                janela.mnuretornar->action()->trigger();
                ASSERT_TRUE(QTest::qWaitFor([&] { return p.modelo.objTelaAtual->codigo == "n_fim"; }, 20000));
            }
            QTest::keyClick(janela.picCorpo, Qt::Key_F4, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([&janela] { return janela.descarregada(); }, 30000));
        }
        {
            auto bd = db::Database::open(licao.arquivoProgresso(), db::OpenMode::ReadOnly, kSenhaProgresso);
            auto rs = bd->openSnapshot("SELECT count(*) FROM TESTE_PROJ_USU WHERE tela = 'n_escolha'");
            EXPECT_EQ(rs->field(0).toLong(), 0);
            auto trechos = bd->openSnapshot("SELECT coalesce(sum(acertos), 0) FROM LINK_PROJ_USU");
            EXPECT_EQ(trechos->field(0).toDouble(), 0.0);
        }
        Aluno aluno(licao);
        ASSERT_TRUE(aluno.inicia());
        ASSERT_TRUE(aluno.abre("n_escolha"));
        controle& janela = *aluno.p().objJanelaBase;
        ASSERT_TRUE(janela.preenchimento.IsLoaded(1));
        EXPECT_TRUE(janela.preenchimento[1]->text().isEmpty());
        janela.close();
        ASSERT_TRUE(QTest::qWaitFor([&janela] { return janela.descarregada(); }, 30000));
    }
}

// Random histories of one to four runs, in both modes (more seeds: bench/grade_oracle).
TEST(NotasAluno, RandomHistoriesAgreeWithTheOracle)
{
    for (const bool exame : {false, true}) {
        for (unsigned semente = 1; semente <= 3; ++semente) {
            std::mt19937 sorte(semente);
            const std::vector<Execucao> historia = historiaAleatoria(sorte, exame);
            std::string texto;
            for (const Execucao& x : historia)
                texto += descreve(x) + "; ";
            SCOPED_TRACE(std::string(exame ? "exam style, seed " : "individual, seed ") + std::to_string(semente) +
                         ": " + texto);
            EXPECT_EQ(junta(verifica(historia, exame)), "");
        }
    }
}
