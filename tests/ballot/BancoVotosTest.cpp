// The ballot files of a screen: preparing, creating and opening them, and counting a
// clicked vote in the main file and then in its copy.
#include "UrnaFixture.h"
#include "ballot/frmConsist.h"
#include "records/BancoNotas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Preparing alone must leave both files on disk; the vote on option 2 then has to show in each of
// them, with the same totals.
TEST(BancoVotos, TheFirstVoteCreatesBothFilesAndCountsOneInEach)
{
    UrnaFixture f;
    f.modelo.atual.colAnimas->Item(2)->mensagem_contador = "  Obrigado!  ";
    f.prepara();
    EXPECT_EQ(f.tela->arquivo_contagem, "D:\\votos\\");
    EXPECT_TRUE(f.mensagens.isEmpty()) << f.mensagens.join("|").toStdString();
    ASSERT_TRUE(QFileInfo(f.principal()).isFile());
    ASSERT_TRUE(QFileInfo(f.copia()).isFile());
    // Both encrypted with the ballot key.
    EXPECT_THROW(db::Database::open(f.copia(), db::OpenMode::ReadOnly, QString("outra")), vb::VbError);

    ContaVoto(*f.u, *f.janela, 2);
    Contagem esperada;
    esperada.soma = 1;
    // This stays 0 because the screen does not check voters here; the keypad test at the end
    // expects 1 for the same field.
    esperada.consistencia = 0;
    esperada.opcoes[2] = 1;
    f.u.reset(); // the files closed, as the clearing does
    EXPECT_EQ(contagem(f.principal()), esperada);
    EXPECT_EQ(contagem(f.copia()), esperada);
    // The two blanks on each side are part of the expected text, so trimming the message before
    // showing it would fail here.
    EXPECT_EQ(f.mensagens, QStringList{"  Obrigado!  "}) << "shown as stored";
}

// Rows that already exist with a NULL counter must be taken up by the vote, not skipped or
// doubled. The sum goes NULL, 1, 2, 3 over the three votes and option 3 goes NULL, 1, 2, while
// option 1 has no row and starts at 1.
TEST(BancoVotos, ANullCounterCountsUpToOneAndCountersGrow)
{
    UrnaFixture f;
    f.prepara();
    // Each file keeps its own counters, so the same rows go into both. The codes are in capitals
    // in one table and in small letters in the other, so a comparison that minds letter case would
    // miss one of them.
    for (db::Database* bd : {f.u->objBdVotos.get(), f.u->objBdVotosCopia.get()}) {
        bd->execute("INSERT INTO votos_soma (projeto, tela, contador, consistencia) VALUES ('P1', 'T05', NULL, 0)");
        bd->execute("INSERT INTO votos_objetos (projeto, tela, indice, contador) VALUES ('p1', 't05', 3, NULL)");
    }
    ContaVoto(*f.u, *f.janela, 3);
    ContaVoto(*f.u, *f.janela, 3);
    ContaVoto(*f.u, *f.janela, 1);
    f.u.reset();
    for (const QString& arquivo : {f.principal(), f.copia()}) {
        const Contagem c = contagem(arquivo);
        EXPECT_EQ(c.soma, 3);
        EXPECT_EQ(c.opcoes[3], 2) << "codes compare without letter case";
        EXPECT_EQ(c.opcoes[1], 1);
    }
    EXPECT_TRUE(f.mensagens.isEmpty()) << "a blank counter message shows nothing";
}

// A vote goes to the main file first, and a failure there must end it: one message, no thanks to
// the voter and no attempt on the copy.
TEST(BancoVotos, AMainFileFailureLeavesTheCopyUntouchedWithItsMessage)
{
    UrnaFixture f;
    f.modelo.atual.colAnimas->Item(1)->mensagem_contador = "Obrigado";
    f.prepara();
    // A project code longer than the file's 20 characters cannot be saved.
    f.modelo.objProjetoAtual->codigo = QString(21, QLatin1Char('P'));
    // The code was lengthened only after the preparation, so the files open normally and the
    // failure comes from saving the vote itself.
    ContaVoto(*f.u, *f.janela, 1);
    EXPECT_EQ(f.mensagens, QStringList{kMsgGravaVoto});
    f.u.reset();
    for (const QString& arquivo : {f.principal(), f.copia()}) {
        auto bd = db::Database::open(arquivo, db::OpenMode::ReadOnly, kChaveTeste);
        // Both tables are checked in both files, so a half-saved vote, such as a sum without its
        // option, would show up too.
        EXPECT_EQ(bd->scalar("SELECT count(*) FROM votos_soma").toLong(), 0);
        EXPECT_EQ(bd->scalar("SELECT count(*) FROM votos_objetos").toLong(), 0);
    }
}

TEST(BancoVotos, ACopyFailureKeepsTheVoteInTheMainFile)
{
    UrnaFixture f;
    f.modelo.atual.colAnimas->Item(1)->mensagem_contador = "Obrigado";
    f.prepara();
    // A read-only copy makes its writes fail while the main file stays writable, which isolates
    // the second half of the vote.
    f.u->objBdVotosCopia = db::Database::open(f.copia(), db::OpenMode::ReadOnly, kChaveTeste);
    ContaVoto(*f.u, *f.janela, 1);
    EXPECT_EQ(f.mensagens, QStringList{kMsgGravaCopia}) << "and no counter message";
    f.u.reset();
    EXPECT_EQ(contagem(f.principal()).opcoes[1], 1);
    // A ballot with no vote counted reads as -1, not 0, as the new empty copy in the set-aside
    // test also does.
    EXPECT_EQ(contagem(f.copia()).soma, -1);
}

TEST(BancoVotos, PreparingReportsEachFailureAndTurnsTheBallotOff)
{
    struct Caso {
        const char* nome;
        QString pasta;                      // the screen's folder value
        // Runs before the preparation under test, to set up its files or codes; null when the case
        // needs nothing.
        std::function<void(UrnaFixture&)> antes;
        QString mensagem;                   // "" for none
        // An empty value here is how the screen's ballot is turned off; a successful preparation
        // keeps a folder that ends in a backslash.
        QString guardada;                   // the folder value afterwards
    };
    const QString comBarra = "D:\\votos\\";
    const std::vector<Caso> casos = {
        {"a missing folder whose parent exists is made", "D:\\votos", nullptr, "", comBarra},
        {"blanks around a folder that ends in a backslash", "  D:\\votos\\  ", nullptr, "", "  D:\\votos\\  "},
        {"a missing parent folder is not made", "D:\\a\\votos", nullptr,
         kMsgPastaVotos.arg("D:\\a\\votos\\"), ""},
        {"a folder outside the records root", "..\\..\\votos", nullptr, kMsgPastaVotos.arg("..\\..\\votos\\"), ""},
        {"a screen code with a hidden character names no file", "D:\\votos",
         [](UrnaFixture& f) { f.tela->codigo = QStringLiteral("T\u202E05"); },
         kMsgCodigoInvalidoArquivo.arg(QStringLiteral("T<U+202E>05")), ""},
        {"the main file without its copy", "D:\\votos",
         [](UrnaFixture& f) {
             // A first preparation makes a good pair, which is closed before the copy is deleted,
             // so only the missing copy is left to find.
             f.prepara();
             f.u->objBdVotos.reset();
             f.u->objBdVotosCopia.reset();
             QFile::remove(f.copia());
         },
         kMsgAbreVotos.arg(comBarra), ""},
        {"a main file without votos_urna.nomeurna", "D:\\votos",
         [](UrnaFixture& f) {
             f.prepara();
             f.u->objBdVotos->execute("DROP TABLE votos_urna");
             // The table comes back with another column, so the file still opens with its key and
             // only the check of its structure can refuse it.
             f.u->objBdVotos->execute("CREATE TABLE votos_urna (urna TEXT)");
             f.u->objBdVotos.reset();
             f.u->objBdVotosCopia.reset();
         },
         kMsgAbreVotos.arg(comBarra), ""},
        {"a main file with another key", "D:\\votos",
         [](UrnaFixture& f) {
             f.prepara();
             f.u->objBdVotos.reset();
             f.u->objBdVotosCopia.reset();
             // The files were made with the former key, so changing it here makes the next
             // preparation try the wrong one.
             f.u->senhaUrna = "outra";
         },
         kMsgSenhaNaoAbre.arg("D:\\votos\\T05.mdb"), ""},
        {"a main file that holds nothing is made again", "D:\\votos",
         [](UrnaFixture& f) {
             // Opening for writing creates a file of zero bytes, and leaving the function closes
             // it.
             QDir().mkpath(f.pasta());
             QFile vazio(f.principal());
             ASSERT_TRUE(vazio.open(QIODevice::WriteOnly));
         },
         "", comBarra},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        UrnaFixture f;
        if (k.antes) {
            // The folder is set before the setup because some setups prepare the ballot
            // themselves.
            f.tela->arquivo_contagem = k.pasta;
            k.antes(f);
            f.mensagens.clear();
        }
        // Set again because a preparation in the setup rewrites it: "D:\\votos" would already be
        // "D:\\votos\\".
        f.tela->arquivo_contagem = k.pasta;
        bool fundo = false;
        // Installed after the setup, so the flag tells only of the preparation under test.
        f.u->servicos.escondeFundo = [&] { fundo = true; };
        f.prepara();
        EXPECT_EQ(f.mensagens, k.mensagem.isEmpty() ? QStringList{} : QStringList{k.mensagem});
        EXPECT_EQ(f.tela->arquivo_contagem, k.guardada);
        EXPECT_EQ(fundo, !k.mensagem.isEmpty()) << "the backdrop goes before a message";
        if (k.mensagem.isEmpty()) {
            EXPECT_TRUE(f.u->objBdVotos && f.u->objBdVotosCopia);
        } else if (k.mensagem.startsWith("Não foi possível abrir")) {
            EXPECT_FALSE(f.u->objBdVotos && f.u->objBdVotosCopia) << "both closed";
        }
        // The case is found by its name in the table above, so the two texts must stay in step.
        if (QString(k.nome).contains("without its copy")) {
            EXPECT_FALSE(QFileInfo::exists(f.copia())) << "nothing is created";
        }
    }
}

// With the main file gone, the copy holds the only record of the vote. A new pair must be made
// without overwriting it, so the old copy is renamed.
TEST(BancoVotos, AnOldCopyIsSetAsideNeverReplacedByAnEmptyOne)
{
    UrnaFixture f;
    f.prepara();
    ContaVoto(*f.u, *f.janela, 2);
    f.u->objBdVotos.reset();
    f.u->objBdVotosCopia.reset();
    QFile::remove(f.principal());

    f.prepara();
    EXPECT_TRUE(f.mensagens.isEmpty());
    const QStringList guardadas =
        QDir(f.pasta()).entryList({"T05_copia_*.mdb"}, QDir::Files);
    ASSERT_EQ(guardadas.size(), 1) << guardadas.join(",").toStdString();
    EXPECT_TRUE(guardadas[0].startsWith("T05_copia_20261214-093015"));
    f.u.reset();
    EXPECT_EQ(contagem(f.pasta() + "/" + guardadas[0]).opcoes[2], 1) << "the old votes are kept";
    EXPECT_EQ(contagem(f.copia()).soma, -1) << "the new copy is the new, empty ballot";
}

// The ballot's files hold voters' identifications: both are readable by their owner only,
// and so are the folders made for them.
TEST(BancoVotos, TheFilesAndTheirFoldersArePrivate)
{
    UrnaFixture f;
    f.prepara();
    ASSERT_TRUE(f.mensagens.isEmpty()) << f.mensagens.join("|").toStdString();
    // The owner's bits are left out of the mask: a file its owner can read and write gives an
    // empty result, while a single group bit would remain and fail.
    const QFile::Permissions outros = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    for (const QString& nome : {f.principal(), f.copia(), f.pasta(), QFileInfo(f.pasta()).absolutePath()})
        EXPECT_EQ(QFile::permissions(nome) & outros, QFile::Permissions()) << nome.toStdString();
}

// When the screen checks voters, the click opens the keypad and the vote is counted with the
// identification typed there.
TEST(BancoVotos, AScreenThatChecksVotersHandsTheVoteToTheKeypad)
{
    UrnaFixture f;
    f.tela->consistencia_contagem = 1;
    f.prepara();
    QString tag, prompt;
    // The answer is queued before the vote, since the modal keypad holds the call until it closes.
    // What it shows is copied out and checked afterwards.
    f.dialogs.answer([&](forms::ModalForm& janela) {
        auto& teclado = dynamic_cast<frmConsist&>(janela);
        tag = teclado.Tag;
        prompt = teclado.lbIdent->text();
        teclado.txIdent->setText(" 123'45 ");
        teclado.btnOK->click();
    });
    ContaVoto(*f.u, *f.janela, 3);
    // Proves that the keypad did open and took the queued answer.
    EXPECT_FALSE(f.dialogs.pending());
    EXPECT_EQ(tag, "3");
    EXPECT_EQ(prompt, "Número do RG");
    f.u.reset();
    for (const QString& arquivo : {f.principal(), f.copia()}) {
        const Contagem c = contagem(arquivo);
        EXPECT_EQ(c.opcoes[3], 1);
        EXPECT_EQ(c.consistencia, 1);
        auto bd = db::Database::open(arquivo, db::OpenMode::ReadOnly, kChaveTeste);
        EXPECT_EQ(bd->scalar("SELECT individuo FROM votos_individuos").toString(), "123'45")
            << "the identification trimmed, an apostrophe kept";
    }
}

} // namespace
