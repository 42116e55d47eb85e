// The voter keypad's rules, the end-of-voting password window and the time-out note.
#include "UrnaFixture.h"
#include "ballot/frmConsist.h"
#include "ballot/frmSenhaFim.h"
#include "platform/forms/Tag.h"
#include "platform/forms/VbTimer.h"

#include "support/LayoutJanela.h"
#include "support/ProjetoFixture.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <QToolBar>
#include <QScreen>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The name has the form #rrggbb, which lets the tests compare colours as text.
QString cor(const QLineEdit& t) { return t.palette().color(QPalette::Text).name(); }

// Follows one display through buttons and keyboard; each step builds on the text the step before
// left there, so the order matters.
TEST(Teclado, TheDisplayTakesTwentyCharactersAndShowsTheCancelledCode)
{
    UrnaFixture f;
    frmConsist k(*f.u, *f.janela);
    k.btnBack->click();
    EXPECT_EQ(k.txIdent->text(), "") << "<< on an empty display changes nothing";
    // For the digits, a button's place in the array is the digit itself: six presses of button 9
    // give 999999.
    for (int i : {9, 9, 9, 9, 9, 9})
        k.btnNumero[size_t(i)]->click();
    EXPECT_EQ(cor(*k.txIdent), "#ff0000") << "the cancelled-vote code";
    // The code has to match as a whole. 9999991 only begins with it, so the text is black again,
    // and deleting the last digit brings the red back.
    k.btnNumero[1]->click();
    EXPECT_EQ(cor(*k.txIdent), "#000000");
    k.btnBack->click();
    EXPECT_EQ(cor(*k.txIdent), "#ff0000");
    // Buttons 10 and 11 follow the digits and type the point and the slash.
    k.btnNumero[10]->click();
    k.btnNumero[11]->click();
    EXPECT_EQ(k.txIdent->text(), "999999./");
    // Eight characters are there already, so 15 more would make 23; the last three are dropped.
    for (int i = 0; i < 15; ++i)
        k.btnNumero[3]->click();
    EXPECT_EQ(k.txIdent->text().size(), 20) << "a 21st character is dropped";
    // These keys go to the field itself and not through the buttons, so the limit must hold there
    // as well.
    QTest::keyClicks(k.txIdent, "77");
    EXPECT_EQ(k.txIdent->text().size(), 20) << "from the keyboard too";
}

// For each mode, one entry that is too short and then a good one on the same keypad, which has to
// stay open after the refusal.
TEST(Teclado, ConfirmingChecksTheIdentificationByTheScreensMode)
{
    struct Caso {
        uint8_t modo;
        QString prompt;
        QString invalida;
    };
    // Each row gives the mode, the prompt and the message for a bad entry. The project's own title
    // is set in every round, yet only mode 99 shows it; modes 7 and 99 share the general message.
    const Caso casos[] = {
        {1, "Número do RG", "Número de RG inválido"},
        {2, "Número do CPF", "Número de CPF inválido"},
        {3, "Número do título de eleitor", "Número de título de eleitor inválido"},
        {7, "Entre com sua identificação", "Identificação inválida"},
        {99, "Quem é você?", "Identificação inválida"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.modo));
        UrnaFixture f;
        f.modelo.objProjetoAtual->voto_tituloentrada = "Quem é você?";
        f.tela->consistencia_contagem = c.modo;
        f.tela->arquivo_contagem.clear(); // no ballot on the screen: the voter is accepted
        // The keypad shows its prompt as soon as it is built, so the mode and the title are set
        // before this line.
        frmConsist k(*f.u, *f.janela);
        EXPECT_EQ(k.lbIdent->text(), c.prompt);
        // Five digits with two blanks on each side. The blanks do not count towards the length:
        // the nine characters typed are still refused, while 123456 with its blanks is accepted
        // below.
        k.txIdent->setText("  12345  ");
        k.btnOK->click();
        EXPECT_EQ(f.mensagens, QStringList{c.invalida});
        EXPECT_EQ(k.result(), 0);
        k.txIdent->setText(" 123456 ");
        k.btnOK->click();
        // The identification is kept without the blanks around it.
        EXPECT_EQ(f.janela->sIdentEleitor, "123456");
        EXPECT_EQ(k.result(), int(QDialog::Accepted));
    }
}

// The main file alone decides whether a voter has voted. A voter known only to the copy may still
// vote, and the row in the copy is left alone; a voter in the main file is refused.
TEST(Teclado, ASecondVoteOfTheSameVoterIsRefusedAndTheCopysRowIsKept)
{
    UrnaFixture f;
    // Together with the option chosen through Tag, this makes the keypad register the vote when
    // the identification is confirmed.
    f.tela->consistencia_contagem = 1;
    f.modelo.atual.colAnimas->Item(3)->mensagem_contador = "Obrigado";
    f.prepara();
    // The copy holds this voter already (a failure of an earlier vote).
    f.u->objBdVotosCopia->execute(
        "INSERT INTO votos_individuos (projeto, tela, indice, individuo) VALUES ('P1', 'T05', 1, '654321')");
    {
        frmConsist k(*f.u, *f.janela);
        // The chosen option is passed to the keypad as text, here option 3, whose thank-you
        // message is expected below.
        k.Tag = "3";
        k.txIdent->setText("654321");
        k.btnOK->click();
        EXPECT_EQ(k.result(), int(QDialog::Accepted));
    }
    EXPECT_EQ(f.mensagens, QStringList{"Obrigado"});
    // The vote counts in the main file even though the copy could not take it.
    EXPECT_EQ(contagem(f.principal()).opcoes[3], 1);
    EXPECT_EQ(contagem(f.copia()).opcoes[3], 0) << "the copy is left as it was";
    f.mensagens.clear();
    frmConsist k(*f.u, *f.janela);
    // Another option this time, which shows that the refusal goes by the voter and not by the
    // option.
    k.Tag = "2";
    k.txIdent->setText("654321");
    k.btnOK->click();
    EXPECT_EQ(f.mensagens, QStringList{kMsgVotoCadastradoTela});
    EXPECT_EQ(k.result(), 0) << "the keypad stays open";
    EXPECT_EQ(contagem(f.principal()).soma, 1);
}

// One voter goes through three visits: first as new, then with a vote to be restored, and last on
// a screen without a ballot of its own. Each visit relies on what the one before left in the
// files.
TEST(Teclado, AtEntryTheKeypadRegistersRestoresOrRefusesTheVoter)
{
    UrnaFixture f;
    auto& projeto = *f.modelo.objProjetoAtual;
    projeto.voto_entrada = 1;
    projeto.voto_avancar = 1;
    f.tela->consistencia_contagem = 99;
    f.prepara();
    // The time limit has to be running before the keypad opens, otherwise the check that the
    // keypad holds it would show nothing.
    f.janela->armaTimerVoto(10);
    {
        // A new voter is only registered: nothing is written, the window advances.
        frmConsist k(*f.u, *f.janela);
        EXPECT_FALSE(f.janela->TimerVoto->enabled()) << "held while the keypad is open";
        // The tag goes with the held timer: "1" while it waits for the voter, "0" once a restored
        // vote sets it running again.
        EXPECT_EQ(forms::tag(f.janela->TimerVoto), "1");
        k.txIdent->setText("111111");
        k.btnOK->click();
        EXPECT_EQ(f.janela->sIdentEleitor, "111111");
        // The value 2 makes the window advance; the end of voting, in a later test, leaves 1 here.
        EXPECT_EQ(f.janela->nAcaoVoto, 2);
        EXPECT_FALSE(f.janela->TimerVoto->enabled()) << "no vote restored: still held";
    }
    EXPECT_EQ(contagem(f.principal()).eleitores, 0);
    // Records the vote of the voter just registered, for option 2. This is the vote the next
    // keypad has to find.
    AtualizaTelaVoto(*f.u, *f.janela, 2);

    // He comes back: with changes allowed his vote is restored and its time limit runs.
    projeto.voto_alterar = 1;
    // Cleared so that the values checked below can come only from the new keypad.
    f.janela->sIdentEleitor.clear();
    f.janela->nAcaoVoto = 0;
    {
        frmConsist k(*f.u, *f.janela);
        k.txIdent->setText("111111");
        k.btnOK->click();
        EXPECT_EQ(f.janela->nVotoSel, 2);
        EXPECT_TRUE(f.janela->lConfirmouVoto);
        EXPECT_EQ(f.janela->nAcaoVoto, 2);
        EXPECT_TRUE(f.janela->TimerVoto->enabled());
        EXPECT_EQ(forms::tag(f.janela->TimerVoto), "0");
    }

    // On a screen without a ballot, a voter found in the lesson's ballots is refused
    // unless changes are allowed; a screen whose ballot file is missing is passed over.
    ProjetoFixture projetoBd;
    // The folder is given without a closing backslash here, while the fixture's own path may carry
    // one; the ballot has to be found all the same.
    projetoBd.addScreen("T05", {{"arquivo_contagem", "D:\\votos"}});
    projetoBd.addScreen("T06", {{"arquivo_contagem", "D:\\nada"}});
    auto bd = projetoBd.openProject();
    f.u->objBdProjeto = bd.get();
    // Screens count from 1, so the first entry is a filler and the total is 2. T06, whose folder
    // does not exist, comes before T05, so the search must go on past it to reach the ballot that
    // holds the voter.
    f.modelo.vetCodTelas = {"", "T06", "T05"};
    f.modelo.nTotalTelas = 2;
    // The shown screen loses its ballot in memory only; the project's table still names the file
    // for T05, and there the voter is found.
    f.tela->arquivo_contagem.clear();
    for (const uint8_t alterar : {uint8_t(0), uint8_t(1)}) {
        projeto.voto_alterar = alterar;
        f.mensagens.clear();
        f.janela->sIdentEleitor.clear();
        frmConsist k(*f.u, *f.janela);
        k.txIdent->setText("111111");
        k.btnOK->click();
        EXPECT_EQ(f.mensagens, alterar ? QStringList{} : QStringList{kMsgVotoCadastrado});
        // A refused voter leaves no identification behind, so the window does not take him for the
        // current one.
        EXPECT_EQ(f.janela->sIdentEleitor, alterar ? "111111" : "");
    }
}

// The password window is opened three times from one keypad: refused and cancelled, timed out, and
// accepted. Only the third may change anything.
TEST(Teclado, CancelaAsksAndFinalizaEndsTheVotingOnlyWithThePassword)
{
    UrnaFixture f;
    f.tela->arquivo_contagem.clear();
    f.u->sSenhaFimVoto = "Fim 7";
    frmConsist k(*f.u, *f.janela);
    f.respostas = {false, true};
    k.btnCancela->click();
    EXPECT_EQ(f.mensagens, QStringList{kPerguntaCancelaEscolha});
    // The question was answered with no, so the keypad is still open.
    EXPECT_EQ(k.result(), 0);

    // A wrong password, a blank after the right one, then Cancela: nothing changes.
    const QPoint lugar = k.pos();
    QPoint durante;
    // The script is set before the click, because the click returns only after the password window
    // has closed.
    f.dialogs.answer([&](forms::ModalForm& janela) {
        // The cast to a reference throws if another window came up, so the script cannot run on
        // the wrong one.
        auto& s = dynamic_cast<frmSenhaFim&>(janela);
        durante = k.pos();
        EXPECT_EQ(s.txIdent->echoMode(), QLineEdit::Password);
        // The password is compared exactly: neither a different capital nor a blank at the end is
        // forgiven, unlike the blanks around an identification.
        s.txIdent->setText("fim 7");
        s.btnOK->click();
        s.txIdent->setText("Fim 7 ");
        s.btnOK->click();
        EXPECT_TRUE(s.isVisible()) << "refused silently";
        s.btnCancela->click();
    });
    k.btnFim->click();
    EXPECT_GT(durante.x(), lugar.x()) << "moved aside while the password is asked";
    EXPECT_EQ(k.pos(), lugar);
    EXPECT_FALSE(k.lFimVoto);
    EXPECT_EQ(f.janela->nAcaoVoto, 0);

    // The password window closes itself after its time, whatever was typed.
    f.dialogs.answer([&](forms::ModalForm& janela) {
        auto& s = dynamic_cast<frmSenhaFim&>(janela);
        EXPECT_EQ(s.Timer1->interval(), frmSenhaFim::kTempoLimite);
        // Typing a digit leaves the time limit at its value.
        s.btnNumero[4]->click();
        EXPECT_EQ(s.Timer1->interval(), frmSenhaFim::kTempoLimite);
        // The timer's signal is sent by hand, so the test need not wait for the limit to pass.
        emit s.Timer1->tick();
    });
    k.btnFim->click();
    EXPECT_FALSE(k.lFimVoto);

    // The right password ends the voting: the window quits at its next activation.
    f.dialogs.answer([&](forms::ModalForm& janela) {
        auto& s = dynamic_cast<frmSenhaFim&>(janela);
        s.txIdent->setText("Fim 7");
        s.btnOK->click();
    });
    k.btnFim->click();
    EXPECT_TRUE(k.lFimVoto);
    // The value 1 is what tells the voting window to quit.
    EXPECT_EQ(f.janela->nAcaoVoto, 1);
    EXPECT_EQ(k.result(), int(QDialog::Accepted));
}

// The two scripts are used in turn, one for each note of the loop: the first lets the time run
// out, the second presses Enter. Both ways end as accepted.
TEST(Teclado, TheTimeOutNoteClosesAfterItsTimeOrOnEnter)
{
    forms::ScriptedDialogs d;
    d.answer([](forms::ModalForm& janela) {
        auto& n = dynamic_cast<msgTimer&>(janela);
        EXPECT_EQ(n.lbMsg->text(), "Tempo esgotado para votação !");
        EXPECT_EQ(n.Timer1->interval(), msgTimer::kTempoLimite);
        EXPECT_TRUE(n.Timer1->isRunning());
        emit n.Timer1->tick();
    });
    d.answer([](forms::ModalForm& janela) {
        auto& n = dynamic_cast<msgTimer&>(janela);
        QTest::keyClick(&n, Qt::Key_Return);
    });
    for (int i = 0; i < 2; ++i) {
        // A new note each time, so the result of the first cannot pass for that of the second.
        msgTimer nota;
        nota.lbMsg->setText("Tempo esgotado para votação !");
        d.showModal(nota);
        EXPECT_EQ(nota.result(), int(QDialog::Accepted));
    }
}

// The windows as their user sees them: at their real size every control of the design
// lies inside, none covers another and every caption fits (the prompt of each check
// mode, a long entry title, the note's whole text).
TEST(Teclado, TheWindowsHoldEveryControlAsShown)
{
    const QString pasta = QStringLiteral(TROVO_BINARY_DIR) + "/screenshots";
    QDir().mkpath(pasta);
    // Shows a window, examines it at its real size and saves its picture. The assertion leaves
    // only this function, so the remaining windows are still examined after one fails to appear.
    const auto confere = [&](QWidget& janela, const QString& nome) {
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela)) << nome.toStdString();
        const QStringList problemas = problemasLayout(janela);
        EXPECT_TRUE(problemas.isEmpty()) << nome.toStdString() << ":\n" << problemas.join("\n").toStdString();
        EXPECT_TRUE(janela.grab().save(pasta + "/urna-" + nome + ".png"));
        janela.hide();
    };
    for (const uint8_t modo : {uint8_t(0), uint8_t(1), uint8_t(2), uint8_t(3), uint8_t(99)}) {
        UrnaFixture f;
        f.modelo.objProjetoAtual->voto_tituloentrada = "Digite o número da sua matrícula escolar";
        f.tela->consistencia_contagem = modo;
        frmConsist k(*f.u, *f.janela);
        // This round also examines the keypad with Cancela hidden.
        if (modo == 99)
            k.btnCancela->hide();
        confere(k, QStringLiteral("identificacao-%1").arg(modo));
    }
    bool fim = false;
    frmSenhaFim senha(fim, "92");
    confere(senha, "senha-fim");
    msgTimer nota;
    nota.lbMsg->setText("Tempo esgotado para votação !");
    confere(nota, "tempo-esgotado");
    // The default button is the one Enter presses, which is how the note closes from the keyboard.
    EXPECT_TRUE(nota.btnOk->isDefault());
}

// While the voter keypad stands beyond the screen's right edge, the password window opens
// whole in the middle of the screen, not over the keypad.
TEST(Teclado, ThePasswordWindowOpensCentredOnTheScreen)
{
    UrnaFixture f;
    frmConsist k(*f.u, *f.janela);
    k.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&k));
    // Filled in while the password window is open and checked after the click, when that window is
    // already gone.
    QRect lugar;
    QRect area;
    QStringList problemas;
    f.dialogs.answer([&](forms::ModalForm& janela) {
        auto& s = dynamic_cast<frmSenhaFim&>(janela);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&s));
        lugar = s.frameGeometry();
        area = s.screen()->availableGeometry();
        problemas = problemasLayout(s);
        s.btnCancela->click();
    });
    k.btnFim->click();
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join("\n").toStdString();
    // Two pixels are allowed, since halving odd widths and heights rounds the centres.
    EXPECT_LE(std::abs(lugar.center().x() - area.center().x()), 2) << lugar.x() << " in " << area.width();
    EXPECT_LE(std::abs(lugar.center().y() - area.center().y()), 2) << lugar.y() << " in " << area.height();
}

// The check itself finds each fault it looks for, and names the controls.
TEST(LayoutJanela, FindsAControlOutsideTwoOverlappingAndACaptionCut)
{
    struct Caso {
        const char* falha;
        std::function<void(QWidget&)> monta;
        const char* esperado;
    };
    // Positions are within a window of 200 by 100. "outside" runs from 150 to 230 and passes the
    // right edge; in "overlap" A reaches x = 70 while B begins at 50. The first case has no fault
    // and guards against false alarms.
    const Caso casos[] = {
        {"nothing", [](QWidget& w) { (new QPushButton("OK", &w))->setGeometry(10, 10, 80, 30); }, nullptr},
        {"outside", [](QWidget& w) { (new QPushButton("OK", &w))->setGeometry(150, 10, 80, 30); }, "outside"},
        {"overlap",
         [](QWidget& w) {
             (new QPushButton("A", &w))->setGeometry(10, 10, 60, 30);
             (new QPushButton("B", &w))->setGeometry(50, 20, 60, 30);
         },
         "overlaps"},
        {"cut caption", [](QWidget& w) { (new QLabel("Tempo esgotado para votação !", &w))->setGeometry(10, 10, 40, 20); },
         "needs"},
        {"tools put away",
         [](QWidget& w) {
             auto* barra = new QToolBar(&w);
             for (const char* t : {"Margem ->", "Margem <-", "Reduz largura", "Aumenta largura", "Aumenta altura"})
                 barra->addAction(QString::fromUtf8(t));
             // The bar is given 200 pixels for five long captions, so some must go behind the
             // extension button.
             barra->setGeometry(0, 0, 200, 30);
         },
         "behind its extension button"},
        {"off the screen", [](QWidget& w) { w.move(w.screen()->geometry().right() - 50, 10); }, "leaves its screen"},
        {"inside a group box",
         [](QWidget& w) {
             auto* g = new QGroupBox("G", &w);
             // The button ends at 180, still inside the window of 200 but beyond the group of 150:
             // a control has to be measured against its direct container.
             g->setGeometry(0, 0, 150, 80);
             (new QPushButton("OK", g))->setGeometry(100, 10, 80, 30);
         },
         "outside its container"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.falha);
        QWidget janela;
        janela.setFixedSize(200, 100);
        // The controls are added before the window is shown, so that they appear and are laid out
        // with it.
        c.monta(janela);
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        const QStringList problemas = problemasLayout(janela);
        // A null text means that no problem at all may be found; otherwise it is a part of the
        // expected message.
        if (!c.esperado)
            EXPECT_TRUE(problemas.isEmpty()) << problemas.join("\n").toStdString();
        else
            EXPECT_TRUE(problemas.join("\n").contains(c.esperado)) << problemas.join("\n").toStdString();
    }
}

} // namespace
