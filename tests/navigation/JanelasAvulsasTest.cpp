// The small windows that no command of the player opens, opened through their entry points
// on the demo lesson with the dialogs' answers scripted: the film window, the screen list,
// the grade file window, the text viewer and the photo window.
#include "DemoNavegacao.h"
#include "navigation/JanelasAvulsas.h"
#include "navigation/Navegacao.h"
#include "platform/controls/FxVideo.h"
#include "platform/controls/TextoRico.h"
#include "platform/forms/Tag.h"
#include "platform/forms/VbTimer.h"
#include "platform/paths/PathMapper.h"

#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a comparison with
// expected bytes fails instead of stopping the test.
QByteArray conteudo(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The ASSERT needs a void function and leaves only this helper, not the test that called it. The
// data is flushed when f goes out of scope, so the file is complete on return.
void escreve(const QString& arquivo, const QByteArray& dados)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
}

// janela ---------------------------------------------------------------------------------

TEST(JanelaFilme, TheBarFollowsTheFilmAndTheEndGoesBackToTheStart)
{
    Demo d;
    controle& j = d.janela();
    j.servicos().apagar_Tela();
    j.servicos().carregar_tela(QStringLiteral("botao_filme"), true);
    ASSERT_EQ(d.tela(), "botao_filme");
    media::FabricaGravada fabrica;   // 10 s at 10 frames a second: 100 frames
    // The checks live in a callback, which would pass unnoticed if no window opened; visto proves
    // that it ran.
    bool visto = false;
    // This only queues the script. It runs later, inside mostraJanelaFilme, while the window is
    // shown modally.
    d.dialogs.answer([&](forms::ModalForm& form) {
        // The cast to a reference throws when some other window opens, so the test fails instead
        // of checking the wrong form.
        auto& w = dynamic_cast<janela&>(form);
        visto = true;
        EXPECT_EQ(w.windowTitle(), "Controle da Janela");
        EXPECT_EQ(w.question().buttons, QStringList{"&Sair"});
        media::MotorFilmeGravado* motor = fabrica.motor(QStringLiteral("TegommAvi"));
        ASSERT_NE(motor, nullptr);
        // Item 1 is the film whose index is given to mostraJanelaFilme below.
        const QString filme = d.p.modelo.atual.colFilmes->Item(1)->Filme;
        EXPECT_EQ(motor->arquivo(), d.p.carga->mapa.toLocal(filme));
        EXPECT_EQ(w.TegommAvi->DeviceType, "AVIVideo");
        EXPECT_FALSE(motor->tocando());
        EXPECT_EQ(w.hsbPosition->minimum(), 0);
        EXPECT_EQ(w.hsbPosition->maximum(), 100);
        EXPECT_EQ(w.StatusUpdate->interval(), 100);
        EXPECT_TRUE(w.StatusUpdate->enabled());

        // Played for 3 s: the next status update puts the bar at frame 30.
        w.comando(QStringLiteral("Play"));
        ASSERT_TRUE(motor->tocando());
        // Moving the engine alone does not touch the bar. The tick is emitted by hand so that the
        // test does not wait for the real timer: 3 s at 10 frames a second is frame 30.
        motor->avanca(3000);
        emit w.StatusUpdate->tick();
        EXPECT_EQ(w.hsbPosition->value(), 30);
        // Played to its end: back to the first frame, halted, the bar with it.
        motor->terminaAgora();
        // No tick is emitted after the end, so the bar's return to 0 has to come from the film's
        // end itself, not from a status update.
        EXPECT_EQ(w.TegommAvi->CurrentFrame(), 0);
        EXPECT_FALSE(motor->tocando());
        EXPECT_EQ(w.hsbPosition->value(), 0);
        // It plays again from there.
        w.comando(QStringLiteral("Play"));
        // One second from frame 0 gives 10; had the film resumed from frame 30, the bar would show
        // 40.
        motor->avanca(1000);
        emit w.StatusUpdate->tick();
        EXPECT_EQ(w.hsbPosition->value(), 10);
        form.press(0);
    });
    mostraJanelaFilme(*d.p.nav, 1, fabrica.fabrica());
    EXPECT_TRUE(visto);
}

TEST(JanelaFilme, AFilmThatCannotBeOpenedLeavesAnEmptyBar)
{
    media::FabricaGravada fabrica;
    QTemporaryDir pasta;
    // The temporary folder is new and empty, so the file is sure to be missing. The window is
    // built directly, without the dialogs, because nothing has to be pressed.
    janela w(QDir(pasta.path()).filePath(QStringLiteral("falta.avi")), fabrica.fabrica());
    EXPECT_FALSE(w.TegommAvi->aberto());
    EXPECT_EQ(w.hsbPosition->maximum(), 0);
    w.comando(QStringLiteral("Play"));
    w.TegommAvi_StatusUpdate();
    w.TegommAvi_Done();
    EXPECT_EQ(w.hsbPosition->value(), 0);
    EXPECT_EQ(w.hsbPosition->maximum(), 0);
}

// listate --------------------------------------------------------------------------------

void clicaLinha(listate& w, int linha)
{
    QListWidgetItem* item = w.listela->item(linha - 1);
    ASSERT_NE(item, nullptr);
    // visualItemRect answers in the viewport's coordinates, so the click has to go to the viewport
    // and not to the list itself.
    QTest::mouseClick(w.listela->viewport(), Qt::LeftButton, {}, w.listela->visualItemRect(item).center());
}

TEST(ListaTelas, ListsTheLessonsScreensWithTheShownOneSelected)
{
    Demo d;
    EstadoModelo& m = d.p.modelo;
    ASSERT_GE(m.nTotalTelas, 3);
    // Moving to the second screen makes the selection check meaningful: row 0 could be selected by
    // default, row 1 could not.
    d.avanca();
    ASSERT_EQ(m.nTelaAtual, 2);
    d.dialogs.answer([&](forms::ModalForm& form) {
        auto& w = dynamic_cast<listate&>(form);
        EXPECT_EQ(w.windowTitle(), "Lista de Telas");
        EXPECT_EQ(w.question().buttons, (QStringList{"Ok", "&Sair"}));
        // The count has to hold before the loop, which dereferences an item for each screen.
        ASSERT_EQ(w.listela->count(), m.nTotalTelas);
        // vetCodTelas is read from index 1, so row 0 is compared with vetCodTelas[1].
        for (int i = 1; i <= m.nTotalTelas; ++i)
            EXPECT_EQ(w.listela->item(i - 1)->text(), m.vetCodTelas[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(w.listela->currentRow(), 1);
        form.press(0);
    });
    mostraListate(*d.p.nav, QStringLiteral("controle"));

    // A position past the list selects nothing; an empty lesson lists nothing.
    const struct {
        int16_t total;
        int16_t atual;
        int linhas;
        // The row is the position less one. With 3 screens, position 4 would be row 3, past the
        // last row 2, so -1 is expected; position 3 gives row 2.
        int selecionada;
    } casos[] = {{3, 4, 3, -1}, {3, 3, 3, 2}, {0, 0, 0, -1}};
    const int16_t total = m.nTotalTelas;
    const int16_t atual = m.nTelaAtual;
    for (const auto& caso : casos) {
        // The counts are changed in the model itself and the codes stay as they are; the check for
        // at least 3 screens above is what lets a total of 3 be listed.
        m.nTotalTelas = caso.total;
        m.nTelaAtual = caso.atual;
        listate w(*d.p.nav);
        EXPECT_EQ(w.listela->count(), caso.linhas) << caso.total << "/" << caso.atual;
        EXPECT_EQ(w.listela->currentRow(), caso.selecionada) << caso.total << "/" << caso.atual;
    }
    m.nTotalTelas = total;
    m.nTelaAtual = atual;
}

TEST(ListaTelas, AClickShowsTheScreenOnlyWhenTheTagIsControle)
{
    // The tag is compared whole and by case: "Controle" does nothing, just as an empty tag does.
    const struct {
        const char* tag;
        bool age;
    } casos[] = {{"controle", true}, {"", false}, {"Controle", false}, {"outro", false}};
    for (const auto& caso : casos) {
        // A click that acts moves the lesson, so each case starts from a new demo at position 1.
        Demo d;
        EstadoModelo& m = d.p.modelo;
        const QString antes = d.tela();
        // at() throws if the lesson has no third code, where [] would read past the end.
        const QString terceira = m.vetCodTelas.at(3);
        d.dialogs.answer([&](forms::ModalForm& form) {
            auto& w = dynamic_cast<listate&>(form);
            clicaLinha(w, 3);
            // The window stays open after the click.
            EXPECT_TRUE(w.isVisible());
            // Button 1 is "&Sair", so the screen change checked below comes from the click and not
            // from "Ok".
            form.press(1);
        });
        mostraListate(*d.p.nav, QString::fromLatin1(caso.tag));
        EXPECT_EQ(d.tela(), caso.age ? terceira : antes) << caso.tag;
        EXPECT_EQ(m.nTelaAtual, caso.age ? 3 : 1) << caso.tag;
        EXPECT_EQ(m.sProximaTela == terceira, caso.age) << caso.tag;
    }
}

// salva ----------------------------------------------------------------------------------

TEST(SalvaNota, TheFileIsTheFolderAndNotaDatWithOneSeparator)
{
    // The root already ends in a separator and must not give "//nota.dat"; a folder gives the same
    // file with or without its final one.
    const struct {
        const char* pasta;
        const char* arquivo;
    } casos[] = {{"/", "/nota.dat"}, {"/tmp/aula", "/tmp/aula/nota.dat"}, {"/tmp/aula/", "/tmp/aula/nota.dat"}};
    for (const auto& caso : casos)
        EXPECT_EQ(arquivoNotaEm(QString::fromLatin1(caso.pasta)), QString::fromLatin1(caso.arquivo)) << caso.pasta;
}

// A demo with a fixed grade of 75 whose messages are collected in a list instead of being shown,
// so that tests can compare them.
struct SalvaDemo : Demo {
    SalvaDemo()
    {
        p.nav->servicos.exibeMensagem = [this](const QString& texto) { mensagens << texto; };
        p.navegacao.nPorcentagemAcertos = 75.0f;
    }
    // Opens the window on `pasta`, presses OK, answers the question (when one is given) and
    // tells whether the window was still open after OK.
    bool grava(const QString& pasta, std::optional<QString> resposta = std::nullopt, bool cancela = false)
    {
        bool aberta = false;
        dialogs.answer([&](forms::ModalForm& form) {
            auto& w = dynamic_cast<salva&>(form);
            EXPECT_EQ(w.windowTitle(), "Gravar a Nota no Arquivo nota.dat");
            EXPECT_EQ(w.question().buttons, (QStringList{"Cancela", "OK"}));
            w.escolhePasta(pasta);
            EXPECT_EQ(w.pasta(), pasta);
            // When nota.dat exists, the question opens inside this press, and the second queued
            // script answers it before the press returns.
            form.press(1);
            aberta = w.isVisible();
            // A window left open by OK has to be closed with "Cancela", or mostraSalva would not
            // return.
            if (aberta)
                form.press(0);
        });
        // An empty text and no text are different answers: an optional holding "" presses OK on an
        // empty box, while nullopt with cancela presses Cancel.
        if (resposta || cancela) {
            dialogs.answer([resposta](forms::ModalForm& form) {
                auto& caixa = dynamic_cast<CaixaEntrada&>(form);
                EXPECT_EQ(caixa.question().text, "Já existe arquivo nota.dat neste local ! Apagar ?");
                if (resposta) {
                    QTest::keyClicks(caixa.texto, *resposta);
                    form.press(0);
                } else {
                    form.press(1);
                }
            });
        }
        mostraSalva(*p.nav);
        // An answer still queued means that the question expected was never asked.
        EXPECT_FALSE(dialogs.pending());
        return aberta;
    }
    QByteArray esperado() const
    {
        return conteudoArquivoNota(p.modelo.objProjetoAtual->codigo, 75.0f);
    }
    QStringList mensagens;
};

TEST(SalvaNota, WritesTheGradeSummaryInTheChosenFolder)
{
    SalvaDemo d;
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("nota.dat"));
    EXPECT_FALSE(d.grava(pasta.path()));
    EXPECT_EQ(conteudo(arquivo), d.esperado());
    // The summary lines in code page 1252: the user line, the project's code, the percentage.
    EXPECT_EQ(d.esperado(), "\"Usu\xe1rio\"\r\n\"" + d.p.modelo.objProjetoAtual->codigo.toLatin1() + "\"\r\n\" 75%\"\r\n");
    EXPECT_EQ(d.mensagens, QStringList{QStringLiteral("Gravado o arquivo: ") + arquivo + QStringLiteral(" !")});
}

TEST(SalvaNota, AnExistingFileIsReplacedOnlyOnSOrCapitalS)
{
    // The whole answer counts, not its first letter: "sim" keeps the old file.
    const struct {
        std::optional<QString> resposta;   // nullopt: the question cancelled
        bool substitui;
    } casos[] = {{QStringLiteral("s"), true}, {QStringLiteral("S"), true}, {QStringLiteral("n"), false},
                 {QString(), false},          {QStringLiteral("sim"), false}, {std::nullopt, false}};
    // One demo serves all the cases, so the messages are cleared each time and every case gets its
    // own folder.
    SalvaDemo d;
    for (const auto& caso : casos) {
        const QString rotulo = caso.resposta.value_or(QStringLiteral("<cancelada>"));
        QTemporaryDir pasta;
        const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("nota.dat"));
        escreve(arquivo, "antigo");
        d.mensagens.clear();
        // The third argument is true just for nullopt, the case that cancels the question.
        const bool aberta = d.grava(pasta.path(), caso.resposta, !caso.resposta);
        EXPECT_EQ(aberta, !caso.substitui) << rotulo.toStdString();
        EXPECT_EQ(conteudo(arquivo), caso.substitui ? d.esperado() : QByteArray("antigo")) << rotulo.toStdString();
        EXPECT_EQ(d.mensagens.size(), caso.substitui ? 1 : 0) << rotulo.toStdString();
    }
}

TEST(SalvaNota, AFailureShowsItsNumberAndDescriptionAndKeepsTheWindowOpen)
{
    SalvaDemo d;
    QTemporaryDir pasta;
    // A folder named nota.dat cannot be deleted as a file.
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("nota.dat")));
    // The "s" takes the window past the question, so the failure comes from the deletion itself.
    EXPECT_TRUE(d.grava(pasta.path(), QStringLiteral("s")));
    EXPECT_EQ(d.mensagens, QStringList{QStringLiteral("70:Permissão negada")});
    EXPECT_TRUE(QFileInfo(QDir(pasta.path()).filePath(QStringLiteral("nota.dat"))).isDir());
}

// texor ----------------------------------------------------------------------------------

TEST(Texor, CopiesTheTextFontSizeAndColourOfTheTextObjectAtEveryActivation)
{
    Demo d;
    controle& j = d.janela();
    controls::TextoRico* origem = j.Texto.Load(5);
    origem->setPlainText(QStringLiteral("Olá, turma"));
    // The two texts differ in family, size and colour, so values left from the first activation
    // would show in the second.
    origem->formataTudo(QStringLiteral("DejaVu Serif"), 14, 0x0000FF);   // red is the lowest byte
    bool visto = false;
    d.dialogs.answer([&](forms::ModalForm& form) {
        auto& w = dynamic_cast<texor&>(form);
        visto = true;
        EXPECT_EQ(w.windowTitle(), "Texto");
        EXPECT_EQ(forms::tag(&w), "5");
        EXPECT_EQ(w.question().buttons, QStringList{"&Sair"});
        EXPECT_EQ(w.Text1->toPlainText(), "Olá, turma");
        EXPECT_EQ(w.Text1->font().family(), "DejaVu Serif");
        EXPECT_EQ(w.Text1->font().pointSizeF(), 14.0);
        EXPECT_TRUE(w.Text1->font().bold());
        // 0x0000FF has 255 in its lowest byte, which is red here; read in the usual RGB order it
        // would come out blue.
        EXPECT_EQ(w.Text1->palette().color(QPalette::Text), QColor(255, 0, 0));
        // The next activation reads the object again.
        origem->setPlainText(QStringLiteral("Outro texto"));
        origem->formataTudo(QStringLiteral("DejaVu Sans Mono"), 10, 0x008000);
        // Hiding and showing the window activates it again without ending the modal call.
        w.hide();
        w.show();
        EXPECT_EQ(w.Text1->toPlainText(), "Outro texto");
        EXPECT_EQ(w.Text1->font().family(), "DejaVu Sans Mono");
        EXPECT_EQ(w.Text1->font().pointSizeF(), 10.0);
        EXPECT_EQ(w.Text1->palette().color(QPalette::Text), QColor(0, 128, 0));
        form.press(0);
    });
    mostraTexor(*d.p.nav, j, 5);
    EXPECT_TRUE(visto);

    // No text object at that index: an empty box.
    d.dialogs.answer([](forms::ModalForm& form) {
        EXPECT_TRUE(dynamic_cast<texor&>(form).Text1->toPlainText().isEmpty());
        form.press(0);
    });
    mostraTexor(*d.p.nav, j, 6);
}

// formfoto -------------------------------------------------------------------------------

TEST(FormFoto, PrintsTheWindowsImageAndSairClosesIt)
{
    Demo d;
    std::vector<QImage> impressas;
    QSize tamanho;
    d.dialogs.answer([&](forms::ModalForm& form) {
        auto& w = dynamic_cast<formfoto&>(form);
        EXPECT_EQ(w.windowTitle(), "Fotografia em Tamanho Original");
        EXPECT_EQ(w.question().buttons, (QStringList{"&Imprimir", "&Sair"}));
        // The size is taken while the window is open, to be compared with the image after it has
        // closed.
        tamanho = w.size();
        form.press(0);
        EXPECT_TRUE(w.isVisible());
        form.press(1);
    });
    // The print function is replaced by one that keeps the image, so no printer is needed.
    mostraFormFoto(*d.p.nav, [&](QWidget*, const QImage& imagem) { impressas.push_back(imagem); });
    // Exactly one image: "&Sair" must not print another, and front() needs the list not to be
    // empty.
    ASSERT_EQ(impressas.size(), 1u);
    // An image counts device pixels and a widget logical ones: at a ratio of 2, a window of 400 by
    // 300 gives an image of 800 by 600.
    EXPECT_EQ(impressas.front().size(), tamanho * impressas.front().devicePixelRatio());
}

} // namespace
