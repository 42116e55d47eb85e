// The users of the project: the project's rows with management's changes applied over them
// from the side database, the list's search as one types, Enter, the grid's click and its
// right-button menu, and the management commands behind the password.
#include "records/ListaUsuarios.h"
#include "TabUsuarios.h"
#include "support/ProjetoFixture.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Mensagens = std::vector<std::pair<QString, QString>>;

// Fixture over a temporary project and side database. alunos fills the project first; lista then
// opens it through abre if nothing is open yet, and builds a list wired to servicos. Windows that
// the list opens are answered from the queue in dialogs, questions from respostas, and what it
// tells the user lands in mensagens. Members are destroyed in reverse order, so janela and
// servicos go before cadastro, and cadastro before projeto.
class UsuariosTest : public ::testing::Test {
protected:
    ProjetoFixture f;
    QTemporaryDir dir;
    // Built from dir, so it must stay declared after it. Nothing here creates the dados folder:
    // the first change has to bring both folder and file into being.
    QString lateral = dir.filePath("dados/usuarios.mdb");
    // cadastro receives this as a raw pointer, so the database has to outlive it. A test that
    // closes both resets cadastro first.
    std::unique_ptr<db::Database> projeto;
    std::unique_ptr<CadastroUsuarios> cadastro;
    forms::ScriptedDialogs dialogs;
    Mensagens mensagens;
    std::vector<bool> respostas; // answers of the yes/no box, in order
    // The lambdas write to members through this, and dialogs is declared earlier so that it exists
    // when it is passed here.
    ServicosUsuarios servicos{dialogs,
                              [this](const QString& t, const QString& m) { mensagens.emplace_back(t, m); },
                              [this](const QString& t, const QString& m) {
                                  // Questions go into the same list as plain messages, so one
                                  // comparison checks both and their order.
                                  mensagens.emplace_back(t, m);
                                  // Answers are taken from the front: {false, true} refuses the
                                  // first question and accepts the second. With none queued the
                                  // answer is no, so an unplanned question cannot confirm a
                                  // deletion.
                                  const bool r = !respostas.empty() && respostas.front();
                                  if (!respostas.empty())
                                      respostas.erase(respostas.begin());
                                  return r;
                              }};
    QWidget janela;

    // Call it before abre or lista: the rows go straight into the project's table, which is not to
    // be written while the project is open.
    void alunos(std::initializer_list<std::pair<const char*, const char*>> linhas)
    {
        for (const auto& [codigo, nome] : linhas)
            f.insert("aluno", {{"codigo", codigo}, {"nome", nome}});
    }
    // Expects cadastro to be empty. Assigning projeto closes the database opened before, and an
    // earlier cadastro would still point to it.
    CadastroUsuarios& abre()
    {
        projeto = f.openProject();
        cadastro = std::make_unique<CadastroUsuarios>(projeto.get(), f.databasePath(), lateral, "chave-usuarios");
        return *cadastro;
    }
    // Reuses cadastro when there is one, so a second list in the same test sees the changes made
    // through the first. The list is a child of janela but belongs to the returned pointer;
    // deleting it takes it out of its parent, so it is not deleted twice.
    std::unique_ptr<ListaUsuarios> lista(JanelaUsuarios tipo, const QString& senha = {}, const QString& exportar = {})
    {
        if (!cadastro)
            abre();
        return std::make_unique<ListaUsuarios>(&janela, tipo, *cadastro, servicos, senha, exportar);
    }
    // Joins code and name as "A1=Ana", so that a single comparison covers both fields, the number
    // of users and their order.
    static QStringList codigos(const std::vector<Usuario>& u)
    {
        QStringList c;
        for (const Usuario& x : u)
            c << x.codigo + "=" + x.nome;
        return c;
    }
    // Runs inside a dialogs answer. The cast to a reference throws if the window that opened is
    // not the record window, so a wrong window cannot pass unnoticed. Button 0 confirms.
    static void cadastra(forms::ModalForm& form, const QString& codigo, const QString& nome)
    {
        auto& cad = dynamic_cast<frmCadUsu&>(form);
        cad.txCod().setText(codigo);
        cad.txNome().setText(nome);
        form.press(0);
    }
    // Only queues the answer; the typing happens when a command opens the password window. texto
    // is captured by value because this call has returned by then. Queue it before triggering the
    // command.
    void senha(const QString& texto)
    {
        dialogs.answer([texto](forms::ModalForm& form) {
            auto& s = dynamic_cast<frmSenhaGerencia&>(form);
            QTest::keyClicks(&s.txSenha(), texto);
            QTest::keyClick(&s.txSenha(), Qt::Key_Return);
        });
    }
};

TEST_F(UsuariosTest, ChangesLiveInTheSideDatabaseAndApplyOverTheProjectsRows)
{
    alunos({{"A1", "Ana"}, {"B2", "Bruno"}, {"C3", "Carla"}});
    CadastroUsuarios& c = abre();
    EXPECT_EQ(codigos(c.le()), (QStringList{"A1=Ana", "B2=Bruno", "C3=Carla"}));
    EXPECT_FALSE(QFile::exists(lateral)); // reading makes no file

    // The changes cover both kinds of user: B2 and C3 come from the project, while D4 exists only
    // through the change just made and is then changed again to D40.
    c.inclui("D4", "Davi");
    c.exclui("b2");                 // codes compare without letter case
    c.altera("C3", "C30", "Carla Souza");
    c.altera("D4", "D40", "Davi Lima");
    EXPECT_EQ(codigos(c.le()), (QStringList{"A1=Ana", "C30=Carla Souza", "D40=Davi Lima"}));

    // Another opening of the player finds the same list; the project file is untouched.
    CadastroUsuarios outro(projeto.get(), f.databasePath(), lateral, "chave-usuarios");
    EXPECT_EQ(codigos(outro.le()), (QStringList{"A1=Ana", "C30=Carla Souza", "D40=Davi Lima"}));
    EXPECT_EQ(f.database().scalar("SELECT count(*) FROM aluno").toLong(), 3);
    // Another project database's list is its own.
    CadastroUsuarios deOutroProjeto(projeto.get(), "/outro/trovo.mdb", lateral, "chave-usuarios");
    // Same rows, side file and key as above; only the project path differs. B2 is back and C3 has
    // its first name, so changes are chosen by that path and the aluno rows still hold their own
    // values.
    EXPECT_EQ(codigos(deOutroProjeto.le()), (QStringList{"A1=Ana", "B2=Bruno", "C3=Carla"}));
}

TEST_F(UsuariosTest, RefusedChangesSayWhy)
{
    alunos({{"A1", "Ana"}, {"B2", "Bruno"}});
    CadastroUsuarios& c = abre();
    // Gives three outcomes: nullopt when the action succeeds, true when it is refused for a
    // duplicate code, false when it is refused for another reason. An exception of another type is
    // not caught and fails the test.
    const auto falha = [](auto&& acao) -> std::optional<bool> {
        try {
            acao();
        } catch (const FalhaUsuarios& e) {
            return e.duplicado;
        }
        return std::nullopt;
    };
    // "a1" collides with "A1" because codes compare without letter case.
    EXPECT_EQ(falha([&] { c.inclui("a1", "Outra Ana"); }), std::optional<bool>(true));
    EXPECT_EQ(falha([&] { c.altera("B2", "A1", "Bruno"); }), std::optional<bool>(true));
    // Nobody has the code ZZ, so there is nothing to change: a refusal, but not a duplicate.
    EXPECT_EQ(falha([&] { c.altera("ZZ", "Z", "Z"); }), std::optional<bool>(false));
    EXPECT_EQ(falha([&] { c.altera("B2", "b2", "Bruno Alves"); }), std::nullopt); // his own code
    // The refused calls left no trace. The accepted one kept the new letter case, b2, although it
    // compares equal to B2.
    EXPECT_EQ(codigos(c.le()), (QStringList{"A1=Ana", "b2=Bruno Alves"}));

    // A side database under another key cannot be used.
    CadastroUsuarios outraChave(projeto.get(), f.databasePath(), lateral, "outra");
    // The side file exists by now, because the accepted altera wrote to it. That matters: a file
    // not yet created is no failure.
    EXPECT_TRUE(outraChave.falhaLocal());
    EXPECT_FALSE(c.falhaLocal().has_value());
    // Reading goes on without the side database, but a change has nowhere to go and must throw
    // rather than be lost silently.
    EXPECT_THROW(outraChave.inclui("X", "Y"), FalhaUsuarios);
}

TEST_F(UsuariosTest, ASideDatabaseThatCannotBeUsedSaysWhetherItsKeyOrItsContentFailed)
{
    using Causa = FalhaBancoUsuarios::Causa;
    alunos({{"A1", "Ana"}});
    abre().inclui("C3", "Carla");
    // Dropped before its file is copied, so that no object of this test is still using the file.
    // projeto stays open for the loop below.
    cadastro.reset();
    const QString chave = dir.filePath("chave.mdb");
    ASSERT_TRUE(QFile::copy(lateral, chave));
    const QString lixo = dir.filePath("lixo.mdb");
    {
        // This f hides the fixture's f inside the block. Leaving the block closes the file, so its
        // bytes are on disk before CadastroUsuarios opens it.
        QFile f(lixo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The phrase takes 30 bytes in UTF-8, so the file has 6000: plainly content that is not a
        // database, rather than an empty file.
        f.write(QByteArray("isto não é um banco de dados").repeated(200));
    }
    // Our key, but a table of the same name that is not ours.
    const QString estranho = dir.filePath("estranho.mdb");
    db::Database::open(estranho, db::OpenMode::Create, QStringLiteral("chave-usuarios"))
        ->executeScript("CREATE TABLE usuario_alterado (x TEXT)");
    // An empty causa means the file must be usable; that includes one that does not exist yet. diz
    // is the part of the message that depends on the cause, and is read only for the failing
    // cases.
    const struct {
        QString arquivo;
        QString senha;
        std::optional<Causa> causa;
        const char* diz;
    } casos[] = {
        {lateral, "chave-usuarios", std::nullopt, ""},
        {dir.filePath("ainda-nao.mdb"), "chave-usuarios", std::nullopt, ""},
        {chave, "outra", Causa::Chave, "a senha configurada não abre este arquivo."},
        {lixo, "chave-usuarios", Causa::Conteudo, "o arquivo está danificado ou não é um banco de usuários."},
        {estranho, "chave-usuarios", Causa::Conteudo, "o arquivo está danificado ou não é um banco de usuários."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        CadastroUsuarios cad(projeto.get(), f.databasePath(), c.arquivo, c.senha);
        const std::optional<FalhaBancoUsuarios> falha = cad.falhaLocal();
        // Stops the test on a mismatch, because the code below relies on both being set or both
        // being empty when it dereferences *c.causa.
        ASSERT_EQ(falha.has_value(), c.causa.has_value());
        // Whatever failed, the project's own users are listed.
        EXPECT_TRUE(codigos(cad.le()).contains("A1=Ana"));
        if (!falha)
            continue;
        EXPECT_EQ(falha->causa, *c.causa);
        EXPECT_EQ(falha->arquivo, c.arquivo);
        EXPECT_FALSE(falha->motivo.isEmpty());
        EXPECT_EQ(mensagemFalhaBancoUsuarios(*falha),
                  "Não foi possível abrir o banco de dados de usuários " + c.arquivo + ": " + QString::fromUtf8(c.diz) +
                      " A lista mostra somente os usuários do projeto.");
        // Exact this time: C3, which lives in the side database, is gone from the list. The looser
        // check above must also hold for the first case, where Carla is listed.
        EXPECT_EQ(codigos(cad.le()), QStringList{"A1=Ana"});
    }
}

TEST_F(UsuariosTest, SearchAsOneTypesByNameAndByCode)
{
    alunos({{"A1", "Ana Paula"}, {"B2", "Bruno"}, {"B3", "Bruna"}, {"C3", "Carla"}});
    // One search: the window and setting it runs under, the box typed into, and the row and
    // validity expected after the last letter.
    struct Caso {
        JanelaUsuarios janela;
        const char* exportar;
        bool nome;          // the name box, else the code box
        const char* texto;
        int linha;          // the current row afterwards
        bool valido;
    };
    // Rows count from 0: Ana Paula, Bruno, Bruna, Carla. The boxes differ on a miss. A name that
    // matches nobody keeps the row reached so far: "Brunax" stays on 2, where "Bruna" led, and "%"
    // stays on the starting row 0. A code that begins none drops the row to -1. Several matches
    // give the first, so "b" stops at B2.
    const Caso casos[] = {
        {JanelaUsuarios::Identificacao, "S", true, "brun", 1, true},     // the beginning of the name
        {JanelaUsuarios::Identificacao, "S", true, "Bruna", 2, true},
        {JanelaUsuarios::Identificacao, "S", true, "Brunax", 2, false},  // back to the row before
        {JanelaUsuarios::Notas, "S", true, "brun", 0, false},            // the grades window takes whole names
        {JanelaUsuarios::Notas, "S", true, "BRUNA", 2, true},
        {JanelaUsuarios::Identificacao, "S", false, "b", 1, true},       // codes by their beginning
        {JanelaUsuarios::Identificacao, "S", false, "c3", 3, true},
        {JanelaUsuarios::Identificacao, "S", false, "B3x", -1, false},  // a code that begins none: no row
        {JanelaUsuarios::Identificacao, "N", false, "Z9", -1, true},     // any code; none listed
        {JanelaUsuarios::Identificacao, "s", false, "c3", 3, true},      // only "S" restricts
        // A code typed in a project that does not restrict them shows its user.
        {JanelaUsuarios::Identificacao, "", false, "B3", 2, true},
        {JanelaUsuarios::Notas, "", false, "b2", 1, true},
        {JanelaUsuarios::Identificacao, "S", true, "%", 0, false},       // typed literally
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.texto) + (c.nome ? " (name)" : " (code)"));
        auto l = lista(c.janela, {}, c.exportar);
        QLineEdit* caixa = c.nome ? l->Text1 : l->text2;
        // Typing letter by letter: the first letters already search.
        QTest::keyClicks(caixa, c.texto);
        EXPECT_EQ(l->linhaAtual(), c.linha);
        EXPECT_EQ(l->lUsuarioValido, c.valido);
        // The row the list reports and the grid's current row must agree, also when there is none.
        EXPECT_EQ(l->DataAlu->currentRow(), c.linha);
        l->deleteLater();
    }
}

// A learner taken with Enter, then a code changed to one that no row has: no learner stays
// highlighted, whichever window and whether the project restricts the codes or not; the
// code typed back highlights its row again.
TEST_F(UsuariosTest, ACodeThatBeginsNoRowLeavesNoLearnerHighlighted)
{
    // The codes share the beginning "ALU0", so deleting one letter still finds a row, the first,
    // while typing 4 after it finds none.
    alunos({{"ALU01", "Ana Lima"}, {"ALU02", "Bruno Reis"}, {"ALU03", "Carla Dias"}});
    for (const JanelaUsuarios janelaUsuarios : {JanelaUsuarios::Identificacao, JanelaUsuarios::Notas}) {
        for (const char* exportar : {"", "S"}) {
            SCOPED_TRACE(std::string(janelaUsuarios == JanelaUsuarios::Notas ? "grades window" : "identification") +
                         ", exportar_alunos \"" + exportar + "\"");
            auto l = lista(janelaUsuarios, {}, exportar);
            const auto destacadas = [&l] { return linhasDestacadas(*l); };
            QTest::keyClicks(l->text2, "ALU03");
            QTest::keyClick(l->text2, Qt::Key_Return);
            ASSERT_EQ(l->Text1->text(), "Carla Dias");
            EXPECT_EQ(destacadas(), QList<int>{2});

            QTest::keyClick(l->text2, Qt::Key_Backspace);
            EXPECT_EQ(destacadas(), QList<int>{0}); // "ALU0" begins ALU01's code
            QTest::keyClicks(l->text2, "4");
            EXPECT_EQ(l->text2->text(), "ALU04");
            EXPECT_TRUE(destacadas().isEmpty());
            EXPECT_EQ(l->DataAlu->currentRow(), -1);
            EXPECT_EQ(l->linhaAtual(), -1);
            EXPECT_EQ(l->atual(), nullptr);
            // Validity does not depend on finding a row. With exportar "" the unlisted ALU04 is
            // accepted; with "S" it is refused. In both cases no row is current.
            EXPECT_EQ(l->lUsuarioValido, QString(exportar) != "S");
            // Enter takes nobody.
            QTest::keyClick(l->text2, Qt::Key_Return);
            EXPECT_EQ(l->text2->text(), "ALU04");

            QTest::keyClick(l->text2, Qt::Key_Backspace);
            QTest::keyClicks(l->text2, "3");
            EXPECT_EQ(destacadas(), QList<int>{2});
            EXPECT_EQ(l->linhaAtual(), 2);
            EXPECT_TRUE(l->lUsuarioValido);
            l.reset();
        }
    }
}

// With "S" a search that finds nobody clears lUsuarioValido. The second half uses this: the flag
// is set by hand, and its staying true shows that no search ran.
TEST_F(UsuariosTest, AnEmptyBoxClearsTheUserAndAnEmptyListIsNotSearched)
{
    alunos({{"A1", "Ana"}});
    auto l = lista(JanelaUsuarios::Identificacao, {}, "S");
    QTest::keyClicks(l->Text1, "An");
    EXPECT_TRUE(l->lUsuarioValido);
    l->Text1->clear();
    EXPECT_FALSE(l->lUsuarioValido);

    // The lesson's users are removed with the project closed: the player keeps others
    // from writing it while it is open.
    l.reset();
    // The list goes first, then cadastro, then the database cadastro points to. With cadastro
    // empty, the next call to lista opens the project again and reads the emptied table.
    cadastro.reset();
    projeto.reset();
    f.database().execute("DELETE FROM aluno");
    l = lista(JanelaUsuarios::Identificacao, {}, "S");
    l->releLista();
    EXPECT_EQ(l->linhaAtual(), -1);
    l->lUsuarioValido = true;
    QTest::keyClicks(l->Text1, "Ze");
    EXPECT_TRUE(l->lUsuarioValido); // left as it was
}

TEST_F(UsuariosTest, EnterCopiesTheCurrentUserWhenTheBoxBeginsHisNameOrCode)
{
    alunos({{"A1", "Ana"}, {"B2", "Bruno"}});
    auto l = lista(JanelaUsuarios::Identificacao, {}, "S");
    // An empty box: the current (first) row is taken.
    QTest::keyClick(l->Text1, Qt::Key_Return);
    EXPECT_EQ(l->Text1->text(), "Ana");
    EXPECT_EQ(l->text2->text(), "A1");
    EXPECT_TRUE(l->lUsuarioValido);

    // Changing the text already moves the current row to Bruno; Enter then completes the name and
    // fills in the code from that row.
    l->Text1->setText("bru");
    QTest::keyClick(l->Text1, Qt::Key_Return);
    EXPECT_EQ(l->Text1->text(), "Bruno");
    EXPECT_EQ(l->text2->text(), "B2");

    // A code that does not begin the current row's code: nothing.
    l->text2->setText("B2x");
    // Set by hand so that a true value afterwards could come only from Enter.
    l->lUsuarioValido = false;
    QTest::keyClick(l->text2, Qt::Key_Return);
    EXPECT_EQ(l->text2->text(), "B2x");
    EXPECT_FALSE(l->lUsuarioValido);
}

TEST_F(UsuariosTest, AClickInTheGridTakesTheFirstUserWithThatNameAndHisCode)
{
    alunos({{"A1", "Ana Paula"}, {"A2", "Ana"}, {"B2", "Bruno"}});
    auto l = lista(JanelaUsuarios::Identificacao);
    // The grid needs a size and a shown window, so that its cells have real rectangles to click
    // in.
    janela.resize(500, 300);
    l->DataAlu->setGeometry(0, 0, 500, 300);
    janela.show();
    // The click goes to the viewport, because visualRect answers in its coordinates and it is the
    // widget that receives the mouse over the cells. Column 1 holds the name.
    const auto clica = [&](int linha) {
        const QRect r = l->DataAlu->visualRect(l->DataAlu->model()->index(linha, 1));
        QTest::mouseClick(l->DataAlu->viewport(), Qt::LeftButton, {}, r.center());
    };
    clica(2);
    EXPECT_EQ(l->Text1->text(), "Bruno");
    EXPECT_EQ(l->text2->text(), "B2");
    EXPECT_TRUE(l->lUsuarioValido);
    // "Ana" begins "Ana Paula", an earlier row: that row becomes current and its code is taken.
    clica(1);
    EXPECT_EQ(l->Text1->text(), "Ana");
    EXPECT_EQ(l->text2->text(), "A1");
    EXPECT_EQ(l->linhaAtual(), 0);
}

TEST_F(UsuariosTest, TheManagementMenuOpensOnlyOverTheHeadingsOrTheEmptyArea)
{
    alunos({{"A1", "Ana"}});
    auto l = lista(JanelaUsuarios::Identificacao);
    janela.resize(400, 300);
    l->DataAlu->setGeometry(0, 0, 400, 300);
    janela.show();
    QTableWidget* g = l->DataAlu;
    const QPoint linha = g->visualRect(g->model()->index(0, 0)).center();
    // Five pixels above the bottom of the viewport, well below the only row, so no cell lies
    // there.
    const QPoint vazio(linha.x(), g->viewport()->height() - 5);
    const QPoint cabecalho(g->horizontalHeader()->sectionViewportPosition(1) + 5, 5);
    struct Caso {
        QWidget* onde;
        QPoint ponto;
        Qt::MouseButton botao;
        bool abre;
    };
    const Caso casos[] = {
        {g->viewport(), linha, Qt::RightButton, false},
        {g->viewport(), vazio, Qt::RightButton, true},
        {g->viewport(), vazio, Qt::LeftButton, false},
        {g->horizontalHeader()->viewport(), cabecalho, Qt::RightButton, true},
    };
    for (const Caso& c : casos) {
        QTest::mousePress(c.onde, c.botao, {}, c.ponto);
        QTest::mouseRelease(c.onde, c.botao, {}, c.ponto);
        // Checked after the release has returned, so the menu has to open without blocking. It is
        // hidden again so that the next case starts with it closed.
        EXPECT_EQ(l->mnColCad->isVisible(), c.abre);
        l->mnColCad->hide();
    }
    EXPECT_EQ(l->mnColCad->title(), "Gerencia");
    EXPECT_EQ(l->mnInclui->text(), "Inclui");
    EXPECT_EQ(l->mnExclui->text(), "Exclui");
    EXPECT_EQ(l->mnAltera->text(), "Altera");
}

TEST_F(UsuariosTest, IncluiAddsAUserAndRefusesADuplicate)
{
    alunos({{"A1", "Ana"}});
    auto l = lista(JanelaUsuarios::Identificacao);
    l->Text1->setText("Ana");
    // Queued before the trigger, because the command opens the window and waits for it before
    // trigger returns.
    dialogs.answer([](forms::ModalForm& form) { cadastra(form, "B2", "Bruno"); });
    l->mnInclui->trigger();
    EXPECT_EQ(codigos(l->usuarios()), (QStringList{"A1=Ana", "B2=Bruno"}));
    EXPECT_EQ(l->DataAlu->item(1, 1)->text(), "Bruno");
    EXPECT_EQ(l->linhaAtual(), 0);
    EXPECT_EQ(l->Text1->text(), "Ana"); // the boxes keep what they showed
    EXPECT_EQ(dialogs.asked().at(0).title, "Cadastro");
    EXPECT_EQ(dialogs.asked().at(0).text, "inclusao_cbt");

    dialogs.answer([](forms::ModalForm& form) { cadastra(form, "a1", "Outra"); });
    l->mnInclui->trigger();
    EXPECT_EQ(mensagens, (Mensagens{{kTituloUsuarios, "Erro incluindo usuário. Usuário já cadastrado."}}));
    EXPECT_EQ(l->usuarios().size(), 2u);
    // Both queued answers were used, so the refused user did go through the record window; the
    // refusal came after it.
    EXPECT_FALSE(dialogs.pending());
}

TEST_F(UsuariosTest, TheRecordWindowRefusesEmptyBoxesAndKeepsBlanks)
{
    auto l = lista(JanelaUsuarios::Identificacao);
    // One answer drives a single window through two refusals, which shows that a refused press
    // leaves it open with its boxes intact.
    dialogs.answer([](forms::ModalForm& form) {
        auto& cad = dynamic_cast<frmCadUsu&>(form);
        form.press(0);                       // both empty
        // Two blanks are not an empty code, so this press complains about the name instead.
        // Nothing is trimmed: the user is saved as "  " with the name "Zé ", and Return in the
        // name box confirms like button 0.
        cad.txCod().setText("  ");
        form.press(0);                       // the name empty
        cad.txNome().setText("Zé ");
        QTest::keyClick(&cad.txNome(), Qt::Key_Return);
    });
    l->mnInclui->trigger();
    EXPECT_EQ(mensagens, (Mensagens{{kTituloUsuarios, "Informe código !"}, {kTituloUsuarios, "Informe nome !"}}));
    EXPECT_EQ(codigos(l->usuarios()), (QStringList{"  =Zé "}));
}

TEST_F(UsuariosTest, ExcluiAsksThenDeletesEveryRowWithTheCode)
{
    alunos({{"A1", "Ana"}, {"B2", "Bruno"}});
    auto l = lista(JanelaUsuarios::Identificacao);
    // The typed beginning makes Bruno the current row, and that is the user Exclui acts on. The
    // first answer keeps him, the second deletes him.
    l->Text1->setText("Bru");
    respostas = {false, true};
    l->mnExclui->trigger();
    EXPECT_EQ(l->usuarios().size(), 2u);
    l->mnExclui->trigger();
    EXPECT_EQ(codigos(l->usuarios()), (QStringList{"A1=Ana"}));
    EXPECT_EQ(mensagens, (Mensagens{{kTituloUsuarios, "Exclui usuário ?"}, {kTituloUsuarios, "Exclui usuário ?"}}));
}

TEST_F(UsuariosTest, AlteraShowsTheCurrentUserHereAndEmptyBoxesInTheGradesWindow)
{
    alunos({{"A1", "Ana"}, {"B2", "Bruno"}});
    // The rounds build on each other, since both lists share cadastro. The first turns B2=Bruno
    // into B3=Bruno Alves; the second finds him by that whole name, in other letter case, and
    // makes him B4=Bruno Lima.
    for (const JanelaUsuarios tipo : {JanelaUsuarios::Identificacao, JanelaUsuarios::Notas}) {
        const bool ident = tipo == JanelaUsuarios::Identificacao;
        auto l = lista(tipo);
        l->Text1->setText(ident ? "Bruno" : "bruno alves"); // the grades window takes the whole name
        dialogs.answer([ident](forms::ModalForm& form) {
            auto& cad = dynamic_cast<frmCadUsu&>(form);
            EXPECT_EQ(cad.Tag, ident ? "alteracao_cbt" : "alteracao_nota");
            EXPECT_EQ(cad.txCod().text(), ident ? "B2" : "");
            EXPECT_EQ(cad.txNome().text(), ident ? "Bruno" : "");
            cadastra(form, ident ? "B3" : "B4", ident ? "Bruno Alves" : "Bruno Lima");
        });
        l->mnAltera->trigger();
        EXPECT_EQ(codigos(l->usuarios()).at(1), ident ? "B3=Bruno Alves" : "B4=Bruno Lima");
    }
    // A change to a code that exists fails with the change's message.
    auto l = lista(JanelaUsuarios::Identificacao);
    // A new list starts on its first row, A1, so this tries to give Ana the code B4 that Bruno
    // Lima now has.
    dialogs.answer([](forms::ModalForm& form) { cadastra(form, "B4", "Ana"); });
    l->mnAltera->trigger();
    EXPECT_EQ(mensagens, (Mensagens{{kTituloUsuarios, "Erro alterando usuário. Verifique se o disco está protegido."}}));
}

TEST_F(UsuariosTest, ThePasswordIsAskedOncePerOpeningTrimmedAndWithLetterCase)
{
    alunos({{"A1", "Ana"}});
    auto l = lista(JanelaUsuarios::Identificacao, "Segredo");
    // Wrong letter case: refused, the command stops.
    senha("segredo");
    l->mnInclui->trigger();
    EXPECT_EQ(mensagens, (Mensagens{{"Senha", "Senha inválida !"}}));
    EXPECT_FALSE(l->lSenhaGerenciaOk);
    EXPECT_EQ(dialogs.asked().at(0).title, "Senha para gerenciar usuários");
    // A closed password window counts as a wrong password.
    dialogs.answer([](forms::ModalForm& form) { form.dialog().reject(); });
    l->mnAltera->trigger();
    // The second refusal added one message, and the password box was emptied, so the next attempt
    // does not start with old text.
    EXPECT_EQ(mensagens.size(), 2u);
    EXPECT_TRUE(l->lbSenha->text().isEmpty());
    // Blanks around the right password are dropped; afterwards no command asks again.
    senha("  Segredo ");
    dialogs.answer([](forms::ModalForm& form) { cadastra(form, "B2", "Bruno"); });
    l->mnInclui->trigger();
    EXPECT_TRUE(l->lSenhaGerenciaOk);
    // Answers the deletion question. The current row is still the first, so Ana goes and the Bruno
    // just added remains.
    respostas = {true};
    l->mnExclui->trigger();
    EXPECT_EQ(codigos(l->usuarios()), (QStringList{"B2=Bruno"}));
    EXPECT_EQ(dialogs.asked().size(), 4u); // three password windows and one record window
    EXPECT_FALSE(l->lbSenha->isVisible());
}

// The check for an empty list comes before the password. Inclui needs no current user, so it still
// asks the password and adds the first one.
TEST_F(UsuariosTest, WithAnEmptyListExcluiAndAlteraDoNothingNotEvenAskThePassword)
{
    auto l = lista(JanelaUsuarios::Identificacao, "Segredo");
    l->mnExclui->trigger();
    l->mnAltera->trigger();
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_TRUE(mensagens.empty());
    senha("Segredo");
    dialogs.answer([](forms::ModalForm& form) { cadastra(form, "A1", "Ana"); });
    l->mnInclui->trigger();
    EXPECT_EQ(codigos(l->usuarios()), (QStringList{"A1=Ana"}));
}

TEST_F(UsuariosTest, TheGradesWindowRefusesManagementOnAReadOnlyDatabaseAfterThePassword)
{
    alunos({{"A1", "Ana"}});
    auto l = lista(JanelaUsuarios::Notas, "Segredo");
    // The password comes first and is asked once: a single answer is queued, yet both commands
    // reach the read-only refusal. No record window or deletion question follows.
    l->lBancoSomenteLeitura = true;
    senha("Segredo");
    l->mnInclui->trigger();
    l->mnExclui->trigger();
    EXPECT_EQ(mensagens, (Mensagens{{"Lumitrovo", "Banco somente para leitura !"},
                                    {"Lumitrovo", "Banco somente para leitura !"}}));
}

// Covers equal texts, two empty ones, a difference in the last letter, one text that is the
// beginning of the other, an empty text against a letter, and accented letters, which do not equal
// their plain forms.
TEST(SenhaGerencia, ComparesWholeTexts)
{
    EXPECT_TRUE(IguaisTempoConstante("abc", "abc"));
    EXPECT_TRUE(IguaisTempoConstante("", ""));
    EXPECT_FALSE(IguaisTempoConstante("abc", "abd"));
    EXPECT_FALSE(IguaisTempoConstante("abc", "abcd"));
    EXPECT_FALSE(IguaisTempoConstante("", "a"));
    EXPECT_FALSE(IguaisTempoConstante("ção", "cao"));
}

} // namespace
