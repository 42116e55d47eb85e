// The demo played by a learner named on the command line, who answers the screen of
// exercises and the screen of dragged pictures, moves on, leaves the lesson by one of its
// roads and starts again: what the screens show, what the check reads and decides, and
// the grade of his answers are what they were when he left.
#include "GeradorDemo.h"
#include "exercises/Arrasto.h"
#include "exercises/VerificaTela.h"
#include "model/ArrastarImagens.h"
#include "model/ArrastarN.h"
#include "model/ExeTela.h"
#include "model/Giras.h"
#include "navigation/JanelasNavegacao.h"
#include "navigation/Navegacao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Menus.h"
#include "support/DemoIniciada.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace {

const QString kSenhaProgresso = QStringLiteral("FernoBikulWQZ");

// How the learner leaves the lesson.
enum class Saida { AltF4, Sair, CaixaFechar, Fim };

const char* nome(Saida s)
{
    switch (s) {
    case Saida::AltF4: return "Alt+F4";
    case Saida::Sair: return "the menu's Sair";
    case Saida::CaixaFechar: return "the close box";
    case Saida::Fim: return "the lesson's end";
    }
    return "";
}

// One answer of the register, as the show routines, the check and the grade read it.
using Registro = std::tuple<uint8_t, int32_t, int32_t, float, int32_t, QString, QString, uint8_t, uint8_t, uint8_t>;

std::vector<Registro> registros(const EstadoPlayer& p, const QString& tela)
{
    std::vector<Registro> r;
    const int32_t n = p.modelo.colExeTela ? p.modelo.colExeTela->LocalizaTela(tela) : 0;
    if (n <= 0)
        return r;
    for (const auto& e : *p.modelo.colExeTela->Item(n)->ColExeObjetos)
        r.emplace_back(e->tipoobj, e->indice, e->indice_obj, e->certoerrado, e->indice_soltar, e->resposta,
                       e->textopreenchido, e->alternativa_selecionada, e->pendente_arrl, e->feito);
    std::sort(r.begin(), r.end());
    return r;
}

// What the learner sees and the check reads on the two screens.
struct Tela {
    QStringList lacunas;          // the text gaps' captions
    std::vector<bool> pecas;      // the text pieces still at their start
    int16_t gira = 0;             // the rotating picture the learner turned to
    QString letra, palavra;       // the test's letter and the blank's word
    std::vector<bool> figurasN;   // the many-to-one pictures still at their sources
    int32_t totalAlvo = 0;        // the count on the many-to-one target
    bool casaSolta = false;       // the house dropped on its target
    bool operator==(const Tela&) const = default;
};

void abreTela(EstadoPlayer& p, const QString& codigo)
{
    controle& janela = *p.objJanelaBase;
    p.modelo.sProximaTela = codigo;
    janela.servicos().apagar_Tela();
    janela.servicos().carregar_tela(codigo, true);
    ASSERT_EQ(p.modelo.objTelaAtual->codigo, codigo);
}

Tela exercicios(EstadoPlayer& p)
{
    controle& janela = *p.objJanelaBase;
    const NivelModelo& n = p.modelo.atual;
    Tela t;
    for (int i = 1; i <= n.colArrastar->Count(); ++i) {
        t.lacunas << janela.soltar[i]->caption();
        t.pecas.push_back(!janela.arrastar[i]->isHidden());
    }
    t.gira = n.colGiras->Item(1)->qual_escolhi;
    t.letra = janela.teste[1]->caption();
    t.palavra = janela.preenchimento[1]->text();
    return t;
}

Tela imagens(EstadoPlayer& p)
{
    controle& janela = *p.objJanelaBase;
    const NivelModelo& n = p.modelo.atual;
    Tela t;
    for (int i = 1; i <= n.colArrastarN->Count(); ++i)
        t.figurasN.push_back(!janela.arrastar_n[i]->isHidden());
    t.totalAlvo = n.colSoltarN->Item(1)->total;
    t.casaSolta = janela.arrastar_imagem[1]->isHidden();
    return t;
}

// Drops a picture on a target as the mouse drops it.
void solta(controle& janela, QWidget* alvo, const QString& familia, int16_t indice)
{
    std::unique_ptr<QMimeData> dados(dadosArrasto(janela, familia, indice));
    QDragEnterEvent entra(QPoint(5, 5), Qt::MoveAction, dados.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(alvo, &entra);
    QDropEvent cai(QPointF(5, 5), Qt::MoveAction, dados.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(alvo, &cai);
}

// The learner's Page Down once the screen has settled: the check, then the next screen.
void avanca(EstadoPlayer& p)
{
    controle& janela = *p.objJanelaBase;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.Timer2->enabled(); }, 30000));
    janela.servicos().mnuavancar_Click(janela);
}

// The grade of the stretch the next recording would write: right and wrong weighted
// counts. The lesson's own counts are left as they were, so that what the player records
// afterwards is its own work.
std::pair<int16_t, int16_t> nota(EstadoPlayer& p)
{
    const int16_t acertos = p.modelo.nTotalAcertos, erros = p.modelo.nTotalErros;
    p.nav->servicos.calculaNotaProjeto();
    const std::pair<int16_t, int16_t> r{p.modelo.nTotalAcertos, p.modelo.nTotalErros};
    p.modelo.nTotalAcertos = acertos;
    p.modelo.nTotalErros = erros;
    return r;
}

// The learner's answers to the player's questions, first button; past the last screen an
// exam-style lesson with exercises left asks whether to review them: the learner says "Não",
// and the lesson ends.
void respondeAsPerguntas(DemoIniciada& demo)
{
    for (int k = 0; k < 12; ++k)
        demo.dialogs.answer([](forms::ModalForm& form) {
            if (auto* pergunta = dynamic_cast<mensa*>(&form))
                pergunta->opNao->click();
            form.press(0);
        });
}

void responde(DemoIniciada& demo, std::map<QString, Tela>& telas)
{
    EstadoPlayer& p = demo.p;
    controle& janela = *p.objJanelaBase;
    respondeAsPerguntas(demo);
    abreTela(p, "exercicios");
    respondeExerciciosDemo(p, "B", "Terra");
    telas["exercicios"] = exercicios(p);
    avanca(p);
    ASSERT_NE(p.modelo.objTelaAtual->codigo, "exercicios");

    abreTela(p, "imagens");
    solta(janela, janela.soltar_imagem[1], "arrastar_imagem", 1);
    solta(janela, janela.soltar_n[1], "arrastar_n", 1);
    solta(janela, janela.soltar_n[1], "arrastar_n", 2);
    telas["imagens"] = imagens(p);
    ASSERT_EQ(telas["imagens"].totalAlvo, 2);
    avanca(p);
    ASSERT_NE(p.modelo.objTelaAtual->codigo, "imagens");
}

void sai(DemoIniciada& demo, Saida saida)
{
    EstadoPlayer& p = demo.p;
    controle& janela = *p.objJanelaBase;
    respondeAsPerguntas(demo);
    switch (saida) {
    case Saida::AltF4:
        QTest::keyClick(janela.picCorpo, Qt::Key_F4, Qt::AltModifier);
        break;
    case Saida::Sair:
        janela.mnuabandonar->action()->trigger();
        break;
    case Saida::CaixaFechar:
        janela.close();
        break;
    case Saida::Fim: {
        // The last screen, and Page Down past it.
        const int16_t ultima = p.modelo.nTotalTelas;
        p.modelo.nTelaAtual = ultima;
        abreTela(p, p.modelo.vetCodTelas[static_cast<size_t>(ultima)]);
        avanca(p);
        break;
    }
    }
    ASSERT_TRUE(QTest::qWaitFor([&janela] { return janela.descarregada(); }, 30000)) << nome(saida);
}

} // namespace

TEST(RetomadaDemo, EveryAnswerComesBackOnTheNextStartWhicheverWayTheLessonWasLeft)
{
    for (const bool exame : {false, true}) {
        for (const Saida saida : {Saida::AltF4, Saida::Sair, Saida::CaixaFechar, Saida::Fim}) {
            SCOPED_TRACE(QStringLiteral("%1, left by %2")
                             .arg(exame ? QStringLiteral("exam-style") : QStringLiteral("individual"),
                                  QString::fromLatin1(nome(saida)))
                             .toStdString());
            QTemporaryDir notas;
            const QStringList argumentos{notas.path(), "individual", "ALU02"};
            std::map<QString, Tela> telas;
            std::map<QString, std::vector<Registro>> respostas;
            std::pair<int16_t, int16_t> notaAntes;
            const auto marcaExame = [exame](DemoIniciada& demo) {
                if (!exame)
                    return;
                auto bd = db::Database::open(demo.pasta.filePath("trovo.mdb"), db::OpenMode::ReadWrite);
                bd->execute(QStringLiteral("UPDATE descricao SET teste_vest = 1"));
            };
            {
                DemoIniciada demo(true);
                marcaExame(demo);
                ASSERT_EQ(demo.inicia(argumentos), ResultadoInicio::JanelaMostrada);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !demo.p.inicio.lFundoVisivel; }, 20000));
                responde(demo, telas);
                if (::testing::Test::HasFatalFailure())
                    return;
                for (const QString& t : {QStringLiteral("exercicios"), QStringLiteral("imagens")})
                    respostas[t] = registros(demo.p, t);
                notaAntes = nota(demo.p);
                EXPECT_GT(notaAntes.first, 0) << "his right answers weigh";
                sai(demo, saida);
                if (::testing::Test::HasFatalFailure())
                    return;
            }
            {
                // The last stretch recorded holds the score of his answers.
                auto bd = db::Database::open(notas.filePath("ALU02       DEMO.mdb"), db::OpenMode::ReadOnly,
                                             kSenhaProgresso);
                auto linha = bd->openSnapshot(
                    QStringLiteral("SELECT acertos, erros FROM LINK_PROJ_USU ORDER BY rowid DESC LIMIT 1"));
                ASSERT_FALSE(linha->eof());
                EXPECT_EQ(int16_t(linha->field(0).toLong()), notaAntes.first);
                // An exam-style lesson played to its end without review counts the exercises
                // left unanswered as wrong; any other way out leaves them waiting.
                if (exame && saida == Saida::Fim)
                    EXPECT_GT(int16_t(linha->field(1).toLong()), notaAntes.second);
                else
                    EXPECT_EQ(int16_t(linha->field(1).toLong()), notaAntes.second);
            }
            DemoIniciada demo(true);
            marcaExame(demo);
            EstadoPlayer& p = demo.p;
            ASSERT_EQ(demo.inicia(argumentos), ResultadoInicio::JanelaMostrada);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !p.inicio.lFundoVisivel; }, 20000));
            for (int k = 0; k < 12; ++k)
                demo.dialogs.answer(0);
            for (const QString& t : {QStringLiteral("exercicios"), QStringLiteral("imagens")}) {
                SCOPED_TRACE(t.toStdString());
                EXPECT_FALSE(respostas[t].empty());
                EXPECT_EQ(registros(p, t), respostas[t]) << "the register read back";
            }
            EXPECT_EQ(nota(p), std::make_pair(int16_t(0), int16_t(0)))
                << "answers recorded in an earlier run are not counted again";

            // The screens show what he left; the check finds them complete and lets him go.
            abreTela(p, "exercicios");
            EXPECT_EQ(exercicios(p), telas["exercicios"]);
            abreTela(p, "imagens");
            EXPECT_EQ(imagens(p), telas["imagens"]);
            const size_t perguntas = demo.dialogs.asked().size();
            avanca(p);
            EXPECT_NE(p.modelo.objTelaAtual->codigo, "imagens") << "the check let him go on";
            for (size_t k = perguntas; k < demo.dialogs.asked().size(); ++k)
                EXPECT_NE(demo.dialogs.asked()[k].text, kMsgFaltaArrastarN);
        }
    }
}

// A link out of a screen the learner has answered, and back by the origin: the screen
// shows what he left and the check lets him go on.
TEST(RetomadaDemo, AScreenLeftByALinkAndReturnedToShowsWhatTheLearnerLeft)
{
    for (const bool exame : {false, true}) {
        SCOPED_TRACE(exame ? "exam-style" : "individual");
        QTemporaryDir notas;
        DemoIniciada demo(true);
        if (exame) {
            auto bd = db::Database::open(demo.pasta.filePath("trovo.mdb"), db::OpenMode::ReadWrite);
            bd->execute(QStringLiteral("UPDATE descricao SET teste_vest = 1"));
        }
        EstadoPlayer& p = demo.p;
        ASSERT_EQ(demo.inicia({notas.path(), "individual", "ALU02"}), ResultadoInicio::JanelaMostrada);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !p.inicio.lFundoVisivel; }, 20000));
        controle& janela = *p.objJanelaBase;
        for (int k = 0; k < 12; ++k)
            demo.dialogs.answer(0);
        const auto idaEVolta = [&](const QString& codigo) {
            LinkTela(*p.nav, janela, QStringLiteral("fim"));
            ASSERT_EQ(p.modelo.objTelaAtual->codigo, "fim");
            mnuorigem_click(*p.nav, janela);
            ASSERT_EQ(p.modelo.objTelaAtual->codigo, codigo);
        };

        abreTela(p, "exercicios");
        respondeExerciciosDemo(p, "B", "Terra");
        const Tela exercicio = exercicios(p);
        idaEVolta("exercicios");
        EXPECT_EQ(exercicios(p), exercicio);

        abreTela(p, "imagens");
        solta(janela, janela.soltar_imagem[1], "arrastar_imagem", 1);
        solta(janela, janela.soltar_n[1], "arrastar_n", 1);
        solta(janela, janela.soltar_n[1], "arrastar_n", 2);
        const Tela imagem = imagens(p);
        idaEVolta("imagens");
        EXPECT_EQ(imagens(p), imagem);
        const size_t perguntas = demo.dialogs.asked().size();
        avanca(p);
        EXPECT_NE(p.modelo.objTelaAtual->codigo, "imagens") << "the check let him go on";
        for (size_t k = perguntas; k < demo.dialogs.asked().size(); ++k)
            EXPECT_NE(demo.dialogs.asked()[k].text, kMsgFaltaArrastarN);
    }
}
