// The identification window: its layout tables (designed, styled, compact, shortened), the
// project's look, the order of OK's checks with their messages, what OK hands to the
// player, and Cancel or a close of the system.
#include "records/frmSelUsu.h"
#include "TabUsuarios.h"
#include "support/MensagensGravadas.h"
#include "support/ProjetoFixture.h"
#include "platform/controls/FxLabel.h"
#include "platform/vb/Colors.h"
#include "startup/parametrosProjeto.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The layout is computed from the project's settings and existePath alone, so the tables are
// checked without creating a window. Positions and heights are in twips.
TEST(LayoutSelecaoUsuario, TablesOfTheDesignedStyledCompactAndShortenedWindow)
{
    struct Caso {
        const char* nome;
        int padrao;      // cbt_padrao
        int titulo;      // cbt_frm_titulo
        // In the styled look both 1 and 2 leave the list out; in the designed look the list stays
        // visible even with 1.
        int omite;       // omite_lista_alunos
        bool existePath;
        LayoutSelecaoUsuario esperado;
    };
    // The arguments follow the field order of LayoutSelecaoUsuario, with OK's position before
    // Cancel's, so swapping two of them would still compile.
    const auto L = [](bool legenda, int altura, int vs, bool lista, int arq, int arvore, QPoint ok, QPoint can) {
        return LayoutSelecaoUsuario{legenda, altura, vs, lista, arq, arvore, ok, can};
    };
    // The rows differ by fixed steps. Without the title the height falls by 345 (6030 to 5685,
    // 4395 to 4050), though the designed look keeps its legenda. Compact takes 2070 from alturaVs
    // (5625 to 3555). Both combine in the last row: 4395 - 2040 - 345 = 2010.
    const Caso casos[] = {
        {"designed", 1, 1, 0, false, L(true, 6030, 5625, true, 3090, 3360, {5325, 4500}, {5310, 3915})},
        {"designed, list omitted", 1, 1, 1, false, L(true, 6030, 5625, true, 3090, 3360, {5325, 4500}, {5310, 3915})},
        {"designed, shortened", 1, 1, 0, true, L(true, 4395, 4065, true, 3090, 3360, {5520, 3465}, {135, 3465})},
        {"designed without the title flag, shortened", 1, 0, 0, true,
         L(true, 4050, 4065, true, 3090, 3360, {5520, 3465}, {135, 3465})},
        {"designed, list omitted, shortened", 1, 1, 1, true,
         L(true, 2355, 1995, true, 3090, 3360, {5520, 1350}, {135, 1350})},
        {"styled", 0, 1, 0, false, L(true, 6030, 5625, true, 3120, 3405, {5325, 4485}, {5310, 3885})},
        {"styled without title", 0, 0, 0, false, L(false, 5685, 5625, true, 3120, 3405, {5325, 4485}, {5310, 3885})},
        {"styled compact", 0, 1, 1, false, L(true, 3960, 3555, false, 1005, 1260, {5325, 2385}, {5310, 1800})},
        {"styled compact without title", 0, 0, 2, false,
         L(false, 3615, 3555, false, 1005, 1260, {5325, 2385}, {5310, 1800})},
        {"styled shortened", 0, 1, 0, true, L(true, 4395, 4065, true, 3120, 3405, {5520, 3465}, {135, 3465})},
        {"styled compact shortened without title", 0, 0, 1, true,
         L(false, 2010, 1995, false, 1005, 1260, {5520, 1350}, {135, 1350})},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        LTprojeto p;
        p.cbt_padrao = static_cast<uint8_t>(c.padrao);
        p.cbt_frm_titulo = static_cast<uint8_t>(c.titulo);
        p.omite_lista_alunos = static_cast<uint8_t>(c.omite);
        const LayoutSelecaoUsuario l = layoutSelecaoUsuario(p, c.existePath);
        // Field by field, so that a failure names the value that is off.
        EXPECT_EQ(l.legenda, c.esperado.legenda);
        EXPECT_EQ(l.alturaJanela, c.esperado.alturaJanela);
        EXPECT_EQ(l.alturaVs, c.esperado.alturaVs);
        EXPECT_EQ(l.listaVisivel, c.esperado.listaVisivel);
        EXPECT_EQ(l.topoArquivo, c.esperado.topoArquivo);
        EXPECT_EQ(l.topoArvore, c.esperado.topoArvore);
        EXPECT_EQ(l.btnOk, c.esperado.btnOk);
        EXPECT_EQ(l.btnCancela, c.esperado.btnCancela);
    }
}

// The arguments of one call to the callback that opens the learner's file, kept for the tests to
// inspect.
struct Abertura {
    QString pasta;
    bool escolhida;
    QString codigo;
};

// Each test sets up projeto, unidades and the database rows first and then calls janela(), which
// builds the window from them. The member order matters: dir comes before the members initialised
// from its path, and contexto, built on the others, is last and so destroyed first.
class SelecaoUsuarioTest : public ::testing::Test {
protected:
    ProjetoFixture f;
    QTemporaryDir dir;
    QString pastaNotas = QDir::cleanPath(dir.filePath("notas"));
    std::unique_ptr<db::Database> bd;
    std::unique_ptr<CadastroUsuarios> cadastro;
    forms::ScriptedDialogs dialogs;
    std::vector<QString> mensagens;
    // Messages are collected instead of shown, so tests can compare their order and text. The
    // second callback answers true at once, so nothing waits for a user.
    ServicosUsuarios servicos{dialogs, [this](const QString&, const QString& m) { mensagens.push_back(m); },
                              [](const QString&, const QString&) { return true; }};
    LTprojeto projeto;
    std::vector<Abertura> aberturas;
    // What the opening callback returns; false plays a player that refuses the file.
    bool abre = true;
    // A single root, the temporary folder, which is therefore the folder chosen when a test
    // selects no other.
    std::vector<Unidade> unidades{{dir.path(), "C: - tmp", FiguraPasta::Fixo}};
    std::unique_ptr<ContextoSelecaoUsuario> contexto;

    void SetUp() override
    {
        QDir().mkpath(pastaNotas);
        f.insert("aluno", {{"codigo", "A1"}, {"nome", "Ana"}});
        f.insert("aluno", {{"codigo", "B2"}, {"nome", "Bruno"}});
        projeto.codigo = "P1";
        padraoCbt(projeto);
    }
    // May be called again within a test, but a window from an earlier call must be destroyed
    // first, since it was built on the contexto released here.
    std::unique_ptr<frmSelUsu> janela(const QString& chave = "k")
    {
        // Released from user to used: contexto refers to cadastro, and cadastro was given the raw
        // pointer of bd.
        contexto.reset();
        cadastro.reset();
        bd.reset();
        bd = f.openProject();
        // The side database keeps the same path on each call, so a second call with another chave
        // meets a file made with the first one.
        cadastro = std::make_unique<CadastroUsuarios>(bd.get(), f.databasePath(), dir.filePath("u.mdb"), chave);
        contexto.reset(new ContextoSelecaoUsuario{
            projeto, *cadastro, servicos, unidades,
            [this](const QString& s) -> std::optional<QString> {
                // Stands in for the translation of a project path to a local folder. Only this
                // spelling resolves, with its final backslash and no wildcard; another path yields
                // nullopt and counts as not usable.
                if (s == "C:\\notas\\")
                    return pastaNotas;
                return std::nullopt;
            },
            [this](const QString& pasta, bool escolhida, const QString& codigo) {
                // Recorded before the answer is given, so refused attempts are counted too.
                aberturas.push_back({pasta, escolhida, codigo});
                return abre;
            },
            {}});
        auto j = std::make_unique<frmSelUsu>(*contexto);
        j->aplicaEstilo();
        return j;
    }
};

TEST_F(SelecaoUsuarioTest, OkChecksInOrderAndStaysOpenAfterEachMessage)
{
    // With "S", OK accepts only a learner taken from the list; the next test leaves it unset, and
    // a code unknown to the list passes.
    projeto.exportar_alunos = "S";
    auto j = janela();
    j->show();
    ListaUsuarios& l = j->lista();
    j->clicaOk();                       // nobody taken from the list
    l.text2->setText("b");              // a code that finds Bruno...
    l.text2->clear();                   // ...then an empty code box
    // Set by hand so that the first check passes and the empty box is what stops OK.
    l.lUsuarioValido = true;
    j->clicaOk();
    QTest::keyClicks(l.text2, "b2");    // found, but typed in other letter case
    j->clicaOk();
    // One message for each press, in the order of the checks: OK stops at the first check that
    // fails.
    EXPECT_EQ(mensagens, (std::vector<QString>{kMsgNomeValido, kMsgDigiteNome, kMsgDigiteCodigo}));
    EXPECT_TRUE(aberturas.empty());
    EXPECT_TRUE(j->isVisible());

    l.text2->setText("B2");
    j->clicaOk();
    ASSERT_EQ(aberturas.size(), 1u);
    EXPECT_EQ(aberturas[0].codigo, "B2");
    EXPECT_EQ(j->sCodigoAluno, "B2");
    EXPECT_FALSE(j->lCancelouIdent);
    EXPECT_FALSE(j->isVisible());
}

TEST_F(SelecaoUsuarioTest, WithoutTheListRestrictionAnyCodeGoesToTheChosenFolder)
{
    projeto.grava_nota = "notas_relativas\\"; // no drive: not usable, replaced by the chosen folder
    auto j = janela();
    EXPECT_FALSE(j->lExistePath);
    EXPECT_TRUE(j->arvore().trPasta->isEnabled());
    // The blanks are deliberate: the code must reach the callback and sCodigoAluno untrimmed.
    j->lista().text2->setText(" novo 1 ");
    abre = false; // the player refused the file: the window stays, the code is not taken
    j->clicaOk();
    EXPECT_TRUE(j->sCodigoAluno.isEmpty());
    abre = true;
    j->clicaOk();
    // The refused attempt is entry 0, so the accepted one is entry 1.
    ASSERT_EQ(aberturas.size(), 2u);
    EXPECT_EQ(aberturas[1].pasta, QDir::cleanPath(dir.path()) + "/");
    EXPECT_TRUE(aberturas[1].escolhida);
    EXPECT_EQ(aberturas[1].codigo, " novo 1 ");
    EXPECT_EQ(j->sCodigoAluno, " novo 1 ");
    // OK also writes the chosen folder back to the project, in place of the unusable relative
    // path.
    EXPECT_EQ(projeto.grava_nota, QDir::cleanPath(dir.path()) + "/");
}

TEST_F(SelecaoUsuarioTest, AUsableGradesFolderLocksTheTreeAndShortensTheWindow)
{
    // The trailing * is cut before the path is translated, which is why sPathNota ends at the
    // backslash.
    projeto.grava_nota = "C:\\notas\\*";
    auto j = janela();
    EXPECT_EQ(j->sPathNota, "C:\\notas\\");
    EXPECT_TRUE(j->lExistePath);
    EXPECT_FALSE(j->arvore().trPasta->isEnabled());
    EXPECT_EQ(j->arvore().Label7->text(), pastaNotas);
    const vb::Twips t;
    // The designed height, but for the few twips that keep the buttons inside.
    EXPECT_EQ(j->height(), t.toPixels(3465 + 450 + 45));
    EXPECT_GE(j->height(), t.toPixels(4395 - 150 - 345));
    EXPECT_EQ(j->btnOk().geometry().topLeft(), QPoint(t.toPixels(5520), t.toPixels(3465)));
    EXPECT_EQ(j->btnCancela().geometry().topLeft(), QPoint(t.toPixels(135), t.toPixels(3465)));
    j->lista().text2->setText("A1");
    j->clicaOk();
    ASSERT_EQ(aberturas.size(), 1u);
    EXPECT_EQ(aberturas[0].pasta, pastaNotas + "/"); // the folder shown, not the lesson's name
    // False tells the callback that the folder came from the project and not from the tree.
    EXPECT_FALSE(aberturas[0].escolhida);
    // A usable setting is left exactly as the project wrote it, wildcard included.
    EXPECT_EQ(projeto.grava_nota, "C:\\notas\\*");
}

TEST_F(SelecaoUsuarioTest, EssayCopiesGetTheChosenFolderWhenTheProjectNamesNone)
{
    // SetUp gives the project no grades folder, so with this flag on OK has to fill grava_nota
    // with the folder chosen in the tree.
    projeto.grava_dissert_ext = 1;
    auto j = janela();
    j->lista().text2->setText("A1");
    j->clicaOk();
    EXPECT_EQ(projeto.grava_nota, QDir::cleanPath(dir.path()) + "/");
}

TEST_F(SelecaoUsuarioTest, CancelAndASystemCloseMeanNobodyIsIdentified)
{
    for (const bool sistema : {false, true}) {
        auto j = janela();
        // The script is queued before showModal, which runs it once the window is up. Button 0 is
        // Cancela, as the button list checked below shows.
        dialogs.answer([sistema](forms::ModalForm& form) {
            if (sistema)
                form.dialog().close();
            else
                form.press(0);
        });
        dialogs.showModal(*j);
        EXPECT_TRUE(j->lCancelouIdent);
        EXPECT_TRUE(j->sCodigoAluno.isEmpty());
    }
    // Neither way of leaving may reach the callback that opens a file.
    EXPECT_TRUE(aberturas.empty());
    EXPECT_EQ(dialogs.asked().at(0).title, "Localização do arquivo de notas");
    EXPECT_EQ(dialogs.asked().at(0).buttons, (QStringList{"Cancela", "Ok"}));
}

TEST_F(SelecaoUsuarioTest, ASideDatabaseThatCannotBeOpenedLeavesTheProjectsUsersAndIdentificationGoesOn)
{
    {
        // The first window creates the side database under the key "k" and adds Carla to it. The
        // inner scope destroys that window before janela() replaces the objects it uses.
        auto j = janela("k");
        j->lista().incluiUsu("C3", "Carla");
    }
    // Installed before the second window is made, because the warning is written while that window
    // is being set up.
    MensagensGravadas<QtWarningMsg> console;
    auto j = janela("outra");
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0], "Não foi possível abrir o banco de dados de usuários " + dir.filePath("u.mdb") +
                                ": a senha configurada não abre este arquivo. A lista mostra somente os usuários do "
                                "projeto.");
    EXPECT_TRUE(console.linhas.join("\n").contains(dir.filePath("u.mdb"))) << console.linhas.join("\n").toStdString();
    j->show();
    // Lets queued events run, so a close posted during the opening would show up here.
    QCoreApplication::processEvents();
    EXPECT_TRUE(j->isVisible());
    EXPECT_FALSE(j->lCancelouIdent);
    // The project's own users, without the one the side database added; no change taken.
    EXPECT_EQ(j->lista().DataAlu->rowCount(), 2);
    EXPECT_TRUE(j->lista().lBancoSomenteLeitura);
    j->lista().mnInclui->trigger();
    EXPECT_EQ(mensagens.back(), "Banco somente para leitura !");
    // The refusal comes before any window asks for the new user's data.
    EXPECT_TRUE(dialogs.asked().empty());
    // Identification goes on.
    QTest::keyClicks(j->lista().text2, "A1");
    j->clicaOk();
    ASSERT_EQ(aberturas.size(), 1u);
    EXPECT_EQ(j->sCodigoAluno, "A1");
    EXPECT_FALSE(j->lCancelouIdent);
    EXPECT_FALSE(j->isVisible());
}

TEST_F(SelecaoUsuarioTest, EscEndsNothingWhereverItIsPressed)
{
    auto j = janela();
    j->show();
    // The window must be on screen before setFocus can give its controls the keyboard.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(j.get()));
    QTest::keyClicks(j->lista().text2, "A");
    // A key that a control ignores passes on to its parent, and a Qt dialog by default rejects
    // itself on Esc. So the key is tried from the text boxes, the list, the tree and the window
    // itself.
    for (QWidget* alvo : std::initializer_list<QWidget*>{j->lista().text2, j->lista().Text1, j->lista().DataAlu,
                                                         j->arvore().trPasta, j.get()}) {
        alvo->setFocus();
        QTest::keyClick(alvo, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_TRUE(j->isVisible()) << alvo->metaObject()->className();
    }
    EXPECT_FALSE(j->lCancelouIdent);
    // Cancel still ends the identification.
    QTest::mouseClick(&j->btnCancela(), Qt::LeftButton);
    EXPECT_FALSE(j->isVisible());
    EXPECT_TRUE(j->lCancelouIdent);
}

TEST_F(SelecaoUsuarioTest, TabFromTheCodeBoxNeverMovesTheHighlightToAnotherLearner)
{
    // Added before janela() opens the project, so the list holds three learners and the highlight
    // has two other rows it could wrongly move to.
    f.insert("aluno", {{"codigo", "C3"}, {"nome", "Carla"}});
    auto j = janela();
    j->show();
    tabDaCaixaDeCodigo(*j, j->lista(), "A", 0);
}

TEST_F(SelecaoUsuarioTest, AFolderSelectedWithTheKeyboardIsTheOneShownAndTaken)
{
    QTemporaryDir outra;
    ASSERT_TRUE(QDir(outra.path()).mkpath("turma"));
    const QString primeira = QDir::cleanPath(dir.path());
    const QString segunda = QDir::cleanPath(outra.path());
    // Replaced before janela(), which passes the roots to the window. Only the second root has a
    // sub-folder, so reaching "turma" proves that the selection really moved there.
    unidades = {{primeira, "A - primeira", FiguraPasta::Fixo}, {segunda, "B - segunda", FiguraPasta::Fixo}};
    auto j = janela();
    j->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(j.get()));
    QTreeWidget& arvore = *j->arvore().trPasta;
    EXPECT_EQ(j->arvore().Label7->text(), primeira);
    arvore.setFocus();
    // No click is made: the change of current item alone must update the label and the folder OK
    // will use.
    QTest::keyClick(&arvore, Qt::Key_Down);
    EXPECT_EQ(ArvorePastas::chave(arvore.currentItem()), segunda);
    EXPECT_EQ(j->arvore().Label7->text(), segunda);
    // Its sub-folders are listed, as a click lists them; a key opens it and goes down.
    ASSERT_EQ(arvore.currentItem()->childCount(), 1);
    // Right expands the current root and Down then enters its first child, the tree's usual keys.
    QTest::keyClick(&arvore, Qt::Key_Right);
    QTest::keyClick(&arvore, Qt::Key_Down);
    EXPECT_EQ(j->arvore().Label7->text(), segunda + "/turma");
    QTest::keyClicks(j->lista().text2, "A1");
    QTest::mouseClick(&j->btnOk(), Qt::LeftButton);
    ASSERT_EQ(aberturas.size(), 1u);
    EXPECT_EQ(aberturas[0].pasta, segunda + "/turma/");
    EXPECT_TRUE(aberturas[0].escolhida);
}

TEST_F(SelecaoUsuarioTest, GravarEmIsNeverClippedAndEveryControlLiesInsideTheWindow)
{
    const struct {
        const char* nome;
        int tamanho; // cbt_txtit_tamanho; 0: the designed look
        bool pastaDoProjeto;
    } casos[] = {
        {"designed", 0, false},
        {"designed, shortened", 0, true},
        {"styled with large titles", 14, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Resets the look on each round, so one case's settings do not carry over to the next; it
        // must come before the changes below.
        padraoCbt(projeto);
        // "C:\\notas\\" is the path the fixture resolves, which gives the shortened window; an
        // empty one leaves the folder to the tree.
        projeto.grava_nota = c.pastaDoProjeto ? "C:\\notas\\" : "";
        if (c.tamanho > 0) {
            projeto.cbt_padrao = 0;
            projeto.cbt_txtit_tamanho = int16_t(c.tamanho);
        }
        auto j = janela();
        j->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(j.get()));
        const QLabel& arq = j->lbArq();
        const QLabel& pasta = *j->arvore().Label7;
        // Measured with the label's own font, since the styled case enlarges it and a fixed width
        // would prove nothing.
        const QFontMetrics fm(arq.font());
        EXPECT_GE(arq.width(), fm.horizontalAdvance(arq.text())) << arq.width();
        EXPECT_GE(arq.height(), fm.height()) << arq.height();
        EXPECT_FALSE(arq.geometry().intersects(pasta.geometry()));
        EXPECT_GE(pasta.height(), QFontMetrics(pasta.font()).height());
        const QRect dentro(QPoint(0, 0), j->size());
        // Goes two levels down, to the controls inside the window's direct children. Their
        // positions are relative to their parent, so mapTo converts them before the comparison.
        for (QWidget* w : j->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            for (QWidget* controle : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (controle->isVisible()) {
                    EXPECT_TRUE(dentro.contains(QRect(controle->mapTo(j.get(), QPoint(0, 0)), controle->size())))
                        << controle->metaObject()->className();
                }
            }
        }
        // The tree is offered only when the project's folder is not usable.
        EXPECT_EQ(j->arvore().trPasta->isVisible(), !c.pastaDoProjeto);
        // Leaves a picture of each case in the build folder for viewing by eye; "designed,
        // shortened" becomes identificacao-designed-shortened.png.
        const QString fotos = QStringLiteral(TROVO_BINARY_DIR) + "/screenshots";
        QDir().mkpath(fotos);
        j->grab().save(fotos + "/identificacao-" + QString(c.nome).replace(", ", "-").replace(' ', '-') + ".png");
    }
}

TEST_F(SelecaoUsuarioTest, TheProjectsLookReachesTheButtonsTextsAndList)
{
    // Turns the designed look off, so that the project's own cbt_ settings take effect.
    projeto.cbt_padrao = 0;
    projeto.cbt_frm_titulo = 0;
    // Colours are in Visual Basic order, blue-green-red: 0x0000FF is red, 0xFF0000 blue and
    // 0x00FFFF yellow. Reading them as RGB would swap red and blue.
    projeto.cbt_cor_fundo = 0x00FF00;
    projeto.cbt_btnok_semtexto = 1;
    projeto.cbt_btncan_cor_char = 0x0000FF;
    projeto.cbt_btncan_borda = 3;
    projeto.cbt_txtit_cor = 0xFF0000;
    // 0 makes the titles opaque, which the label shows by filling its background.
    projeto.cbt_txtit_trans = 0;
    projeto.cbt_txtit_italico = 1;
    projeto.cbt_txtab_cor_fundo = 0x00FFFF;
    projeto.cbt_txtab_negrito = 1;
    projeto.cbt_frm_imagem = "falta.bmp";
    auto j = janela();
    EXPECT_TRUE(j->windowTitle().isEmpty());
    EXPECT_EQ(j->vs().cor, vb::toQColor(0x00FF00));
    EXPECT_TRUE(j->vs().imagem.isNull()); // a missing picture: the colour alone
    // Only OK was told to drop its text, so Cancel must keep its caption: the two buttons are
    // styled separately.
    EXPECT_TRUE(j->btnOk().caption().isEmpty());
    EXPECT_EQ(j->btnCancela().caption(), "Cancela");
    EXPECT_EQ(j->btnCancela().foreColor(), vb::toQColor(0x0000FF));
    EXPECT_EQ(j->btnCancela().borderWidth(), 3);
    EXPECT_EQ(j->lbArq().palette().color(QPalette::WindowText), vb::toQColor(0xFF0000));
    EXPECT_TRUE(j->lbArq().autoFillBackground());
    EXPECT_TRUE(j->Label6().font().italic());
    EXPECT_EQ(j->lista().DataAlu->palette().color(QPalette::Base), vb::toQColor(0x00FFFF));
    EXPECT_TRUE(j->lista().DataAlu->font().bold());
    const vb::Twips t;
    // 5685 is the table's height for the styled window without title; the window itself is 150
    // twips lower, 5535.
    EXPECT_EQ(j->height(), t.toPixels(5685 - 150));
}

} // namespace
