// The demo's ballot screen played in the real window: votes by click on its pictures, the
// report from its label, and the vote time limit's branches under voting at entry.
#include "ballot/frmConsist.h"
#include "ballot/frmSenhaFim.h"
#include "ballot/rptPainel.h"
#include "loading/ArquivoUrna.h"
#include "navigation/DemoNavegacao.h"
#include "navigation/Navegacao.h"
#include "platform/db/Database.h"
#include "platform/forms/Tag.h"
#include "platform/forms/VbTimer.h"

#include "platform/fios/FioTrabalho.h"

#include <QLineEdit>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

namespace {

struct DemoUrna : Demo {
    DemoUrna()
    {
        avancaAte("votacao");
        EXPECT_EQ(tela(), "votacao");
    }
    int votos(int opcao)
    {
        const QString arquivo = *ArquivoBancoVotos(p.mapa, NomeBancoVotos("votos\\", "votacao"));
        auto bd = db::Database::open(arquivo, db::OpenMode::ReadOnly, p.carga->senhaUrna);
        return VotosOpcao(*bd, p.modelo.objProjetoAtual->codigo, "votacao", opcao);
    }
    QStringList perguntas() const
    {
        QStringList l;
        for (const auto& q : dialogs.asked())
            l << q.text;
        return l;
    }
};

TEST(DemoUrna, AVoteByClickIsCountedAndTheReportShowsIt)
{
    DemoUrna d;
    controle& j = d.janela();
    EXPECT_EQ(d.p.modelo.objTelaAtual->arquivo_contagem, "votos\\");
    ASSERT_TRUE(j.anima.IsLoaded(2));
    QTest::mouseClick(j.anima[2], Qt::LeftButton);
    QTest::mouseClick(j.anima[2], Qt::LeftButton);
    d.dialogs.answer(0); // "Voto registrado: Casa"
    QTest::mouseClick(j.anima[1], Qt::LeftButton);
    EXPECT_EQ(d.votos(1), 1);
    EXPECT_EQ(d.votos(2), 2);
    EXPECT_EQ(d.votos(3), 0);
    EXPECT_EQ(d.p.modelo.atual.colAnimas->Item(2)->Contador, 2) << "the counter in memory too";

    std::vector<int32_t> totais;
    d.dialogs.answer([&](forms::ModalForm& janela) {
        auto& r = dynamic_cast<rptPainel&>(janela);
        totais = r.vetSoma;
        EXPECT_EQ(r.vetDsc, (std::vector<QString>{"Casa", "Estrela", "Flor"}));
        r.imagemPagina(1.0 / 15.0).save(QStringLiteral(TROVO_BINARY_DIR "/tests/ballot/demo_relatorio.png"));
        r.grab().save(QStringLiteral(TROVO_BINARY_DIR "/tests/ballot/demo_relatorio_janela.png"));
        r.press(0);
    });
    QTest::mouseClick(j.rotulo[3], Qt::LeftButton);
    EXPECT_FALSE(d.dialogs.pending());
    EXPECT_EQ(totais, (std::vector<int32_t>{1, 2, 0}));
    j.grab().save(QStringLiteral(TROVO_BINARY_DIR "/tests/ballot/demo_votacao.png"));

    // Shown again, the counters come back from the ballot file.
    d.avanca();
    d.clica(j.mnuvoltar);
    j.Timer2_Timer();
    ASSERT_EQ(d.tela(), "votacao");
    EXPECT_EQ(d.p.modelo.atual.colAnimas->Item(2)->Contador, 2);
}

// The ballot's files are keyed at the start, beside the window: its screen's first entry
// derives no key on the window's thread, though its two files are made at that entry.
TEST(DemoUrna, TheBallotScreensFirstEntryDerivesNoKeyOnTheWindowsThread)
{
    Demo d;
    // What the start handed to the worker is done.
    fios::FioTrabalho::instancia().executa([] {}).wait();
    const int antes = db::keyDerivations();
    d.avancaAte("votacao");
    ASSERT_EQ(d.tela(), "votacao");
    ASSERT_TRUE(d.janela().anima.IsLoaded(3)) << "the ballot's options show";
    EXPECT_TRUE(QFileInfo::exists(*ArquivoBancoVotos(d.p.mapa, NomeBancoVotos("votos\\", "votacao"))));
    EXPECT_EQ(db::keyDerivations(), antes);
}

// Under voting at entry, with the keypad at the start of each turn.
struct DemoEntrada : DemoUrna {
    DemoEntrada()
    {
        LTprojeto& projeto = *p.modelo.objProjetoAtual;
        projeto.voto_entrada = 1;
        projeto.voto_senhainicio = 1;
        projeto.voto_tempoconfirmacao = 20;
        projeto.voto_tela_origem = "votacao";
        janela().sIdentEleitor = "ELEITOR1";
    }
    void escolhe(int opcao) { QTest::mouseClick(janela().anima[opcao], Qt::LeftButton); }
};

TEST(DemoUrna, TheTimeLimitRecordsAPendingChoiceAndAdvances)
{
    DemoEntrada d;
    controle& j = d.janela();
    d.escolhe(3);
    EXPECT_EQ(j.nVotoSel, 3);
    EXPECT_TRUE(j.ShapeVotos->isVisible());
    EXPECT_EQ(j.TimerVoto->interval(), 20000);
    ASSERT_TRUE(j.TimerVoto->isRunning());
    emit j.TimerVoto->tick();
    EXPECT_EQ(d.votos(3), 1);
    EXPECT_EQ(d.tela(), "fim") << "the lesson advances";
    EXPECT_FALSE(j.TimerVoto->enabled());
}

TEST(DemoUrna, TheTimeLimitWithoutAChoiceRestartsTheBallotForTheNextVoter)
{
    DemoEntrada d;
    controle& j = d.janela();
    j.armaTimerVoto(20);
    // A second tick while the message is open does nothing: one expiry, one action.
    d.dialogs.answer([&](forms::ModalForm& f) {
        emit j.TimerVoto->tick();
        f.press(0);
    });
    d.dialogs.answer([&](forms::ModalForm& f) {
        auto& k = dynamic_cast<frmConsist&>(f);
        EXPECT_FALSE(k.btnCancela->isVisible());
        k.txIdent->setText("ELEITOR2");
        k.btnOK->click();
    });
    j.sIdentEleitor.clear();
    emit j.TimerVoto->tick();
    EXPECT_FALSE(d.dialogs.pending());
    EXPECT_EQ(d.perguntas().count(kMsgTempoVoto), 1);
    EXPECT_EQ(d.tela(), "votacao") << "the origin screen";
    EXPECT_EQ(j.sIdentEleitor, "ELEITOR2");
    EXPECT_EQ(j.nVotoSel, 0);

    // A tick with Tag "1" (held) does nothing.
    j.armaTimerVoto(20);
    forms::setTag(j.TimerVoto, "1");
    const auto antes = d.dialogs.asked().size();
    emit j.TimerVoto->tick();
    EXPECT_EQ(d.dialogs.asked().size(), antes);
}

TEST(DemoUrna, AfterAJumpTheTimeLimitRecordsAndGoesBackToTheOrigin)
{
    DemoEntrada d;
    controle& j = d.janela();
    d.escolhe(1);
    d.p.modelo.nModoNavegacao = 2;
    d.dialogs.answer(0); // the option's counter message
    d.dialogs.answer(0); // "Tempo esgotado para votação"
    // The origin screen shown again asks for the next voter.
    d.dialogs.answer([&](forms::ModalForm& f) {
        auto& k = dynamic_cast<frmConsist&>(f);
        k.txIdent->setText("ELEITOR3");
        k.btnOK->click();
    });
    emit j.TimerVoto->tick();
    EXPECT_FALSE(d.dialogs.pending());
    EXPECT_EQ(d.votos(1), 1);
    const QStringList q = d.perguntas();
    ASSERT_GE(q.size(), 3);
    EXPECT_EQ(q.mid(q.size() - 3, 2), (QStringList{"Voto registrado: Casa", kMsgTempoVoto}));
    EXPECT_EQ(d.tela(), "votacao");
    EXPECT_EQ(d.p.modelo.nModoNavegacao, 1);
    EXPECT_EQ(j.sIdentEleitor, "ELEITOR3");
}

// "Finaliza" on the keypad that a new turn opens: the password typed on the keys ends the
// voting, no second keypad follows and the window quits.
TEST(DemoUrna, FinalizaWithThePasswordEndsTheVotingAndTheWindowQuits)
{
    DemoEntrada d;
    controle& j = d.janela();
    int teclados = 0;
    d.dialogs.answer(0); // "Tempo esgotado para votação"
    d.dialogs.answer([&](forms::ModalForm& f) {
        auto& k = dynamic_cast<frmConsist&>(f);
        ++teclados;
        ASSERT_TRUE(k.isVisible());
        EXPECT_FALSE(k.btnCancela->isVisible());
        QTest::mouseClick(k.btnFim, Qt::LeftButton);
    });
    d.dialogs.answer([&](forms::ModalForm& f) {
        auto& s = dynamic_cast<frmSenhaFim&>(f);
        QTest::mouseClick(s.btnNumero[9], Qt::LeftButton);
        QTest::mouseClick(s.btnNumero[2], Qt::LeftButton);
        QTest::mouseClick(s.btnOK, Qt::LeftButton);
    });
    // A second keypad would take this answer.
    d.dialogs.answer([&](forms::ModalForm& f) {
        auto& k = dynamic_cast<frmConsist&>(f);
        ++teclados;
        k.txIdent->setText("ELEITOR9");
        k.btnOK->click();
    });
    j.sIdentEleitor.clear();
    j.armaTimerVoto(20);
    emit j.TimerVoto->tick();
    EXPECT_EQ(teclados, 1) << "the keypad opens once";
    EXPECT_TRUE(d.dialogs.pending());
    EXPECT_TRUE(QTest::qWaitFor([&] { return j.descarregada(); }, 5000)) << "the window quits";
    EXPECT_TRUE(j.sIdentEleitor.isEmpty());
}

} // namespace
