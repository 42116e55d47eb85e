// The folder tree over a temporary folder tree: lazy listing on clicks, the locked chain
// down to the project's grades folder, and the chosen folder in its label.
#include "records/ArvorePastas.h"
#include "platform/paths/PathMapper.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QCoreApplication>
#include <QScrollBar>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Each test works on real folders under raiz and clicks the tree as a user would. The order of the
// members matters: raiz is taken from dir, and arvore is declared after janela so that it goes
// before its parent window. The paths are cleaned because the tests compare them as text with the
// node keys and the label.
class ArvorePastasTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QTemporaryDir pen;
    QString raiz = QDir::cleanPath(dir.path());
    QWidget janela;
    std::unique_ptr<ArvorePastas> arvore;

    void SetUp() override
    {
        // The names are created out of order, and Zeta has a capital: a plain comparison by
        // character code would put it before notas, while sorting without regard to case puts it
        // last.
        for (const char* p : {"notas/turma1/b", "notas/turma1/a", "outra", "vazia", "Zeta"})
            ASSERT_TRUE(QDir(raiz).mkpath(p));
        // The removable unit is given first, so a test that finds raiz chosen shows that the
        // choice goes by the Fixo figure and not by position in the list.
        arvore = std::make_unique<ArvorePastas>(
            &janela, std::vector<Unidade>{{QDir::cleanPath(pen.path()), "Pen - pen", FiguraPasta::Disquete},
                                          {raiz, "C: - raiz", FiguraPasta::Fixo}});
        janela.resize(400, 400);
        arvore->trPasta->setGeometry(0, 0, 400, 400);
        janela.show();
    }
    // A null node gives an empty list, so a failed lookup shows up as a failed comparison and not
    // as a crash.
    static QStringList filhos(QTreeWidgetItem* no)
    {
        QStringList nomes;
        for (int i = 0; no && i < no->childCount(); ++i)
            nomes << no->child(i)->text(0);
        return nomes;
    }
    // The node is scrolled into view first because its rectangle is in viewport coordinates, and
    // the click goes to the viewport, which is where a Qt item view takes mouse events. The node's
    // parents must be expanded, or it has no place on screen to click.
    void clica(QTreeWidgetItem* no)
    {
        arvore->trPasta->scrollToItem(no);
        const QRect r = arvore->trPasta->visualItemRect(no);
        QTest::mouseClick(arvore->trPasta->viewport(), Qt::LeftButton, {}, r.center());
    }
};

TEST_F(ArvorePastasTest, WithoutAProjectFolderTheFirstFixedRootIsChosenAndClicksListOneLevel)
{
    EXPECT_FALSE(arvore->AtualizaDir(QString()));
    QTreeWidgetItem* c = arvore->no(raiz);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(arvore->trPasta->currentItem(), c);
    EXPECT_EQ(arvore->Label7->text(), raiz);
    EXPECT_EQ(c->childCount(), 0); // nothing read yet
    EXPECT_TRUE(arvore->trPasta->isEnabled());
    EXPECT_EQ(arvore->trPasta->topLevelItem(0)->text(0), "C: - raiz"); // roots sorted by text

    clica(c);
    EXPECT_EQ(filhos(c), (QStringList{"notas", "outra", "vazia", "Zeta"})); // sorted, letter case aside
    EXPECT_FALSE(c->isExpanded()); // the user opens it
    // A node with children is not read again.
    ASSERT_TRUE(QDir(raiz).mkpath("nova"));
    // The folder nova now exists on disk, yet the count stays at 4 because the node already has
    // children.
    clica(c);
    EXPECT_EQ(filhos(c).size(), 4);

    // A folder without sub-folders is read at every click.
    c->setExpanded(true);
    // The root had to be expanded before this, since the helper can only click a row that is laid
    // out.
    QTreeWidgetItem* vazia = arvore->no(raiz + "/vazia");
    clica(vazia);
    EXPECT_EQ(arvore->Label7->text(), raiz + "/vazia");
    EXPECT_EQ(vazia->childCount(), 0);
    ASSERT_TRUE(QDir(raiz).mkpath("vazia/sub"));
    clica(vazia);
    EXPECT_EQ(filhos(vazia), (QStringList{"sub"}));
}

TEST_F(ArvorePastasTest, AnExistingProjectFolderLocksTheTreeOnItsChain)
{
    // The second form ends in a slash and must lead to the same node, key and label as the first.
    for (const QString& pasta : {raiz + "/notas/turma1", raiz + "/notas/turma1/"}) {
        SCOPED_TRACE(pasta.toStdString());
        EXPECT_TRUE(arvore->AtualizaDir(pasta));
        EXPECT_FALSE(arvore->trPasta->isEnabled());
        QTreeWidgetItem* turma = arvore->trPasta->currentItem();
        ASSERT_NE(turma, nullptr);
        EXPECT_EQ(ArvorePastas::chave(turma), raiz + "/notas/turma1");
        EXPECT_EQ(arvore->Label7->text(), raiz + "/notas/turma1");
        EXPECT_EQ(turma->text(0), "turma1");
        EXPECT_EQ(turma->parent()->text(0), "notas");
        EXPECT_EQ(filhos(turma->parent()), (QStringList{"turma1"})); // the chain only
        EXPECT_TRUE(turma->parent()->isExpanded());
        EXPECT_TRUE(turma->parent()->parent()->isExpanded());
        // Sorted here before comparing, so this check does not depend on the order in which the
        // tree holds the sub-folders.
        QStringList sub = filhos(turma);
        sub.sort();
        EXPECT_EQ(sub, (QStringList{"a", "b"}));
        EXPECT_FALSE(turma->isExpanded());
        // No click is taken.
        clica(turma->parent());
        EXPECT_EQ(arvore->Label7->text(), raiz + "/notas/turma1");
        // Unlocked by hand, so that in the second pass the disabled state can only come from
        // AtualizaDir itself.
        arvore->trPasta->setEnabled(true);
    }
    // The root itself: its node is selected with its folders listed under it, sorted.
    EXPECT_TRUE(arvore->AtualizaDir(raiz));
    // The calls before went through this same root for the chain to turma1. Choosing the root
    // itself must still give all four of its folders.
    EXPECT_EQ(arvore->trPasta->currentItem(), arvore->no(raiz));
    EXPECT_EQ(filhos(arvore->no(raiz)), (QStringList{"notas", "outra", "vazia", "Zeta"}));
}

TEST_F(ArvorePastasTest, AMissingProjectFolderLeavesTheTreeOpen)
{
    // Neither nao nor existe is there. The result is the same as with an empty path: the fixed
    // root is chosen, unlocked and not yet read.
    EXPECT_FALSE(arvore->AtualizaDir(raiz + "/nao/existe"));
    EXPECT_TRUE(arvore->trPasta->isEnabled());
    EXPECT_EQ(arvore->Label7->text(), raiz);
    EXPECT_EQ(arvore->no(raiz)->childCount(), 0);
}

TEST_F(ArvorePastasTest, AFolderThatIsGoneOrCannotBeReadListsNothing)
{
    // Both folders must exist before the root is clicked, because that click is the one time its
    // folders are read.
    ASSERT_TRUE(QDir(raiz).mkpath("fechada/dentro"));
    ASSERT_TRUE(QDir(raiz).mkpath("sumida"));
    arvore->AtualizaDir(QString());
    clica(arvore->no(raiz));
    arvore->no(raiz)->setExpanded(true);
    // A folder removed after it was listed.
    QTreeWidgetItem* sumida = arvore->no(raiz + "/sumida");
    ASSERT_NE(sumida, nullptr);
    ASSERT_TRUE(QDir(raiz + "/sumida").removeRecursively());
    // The node outlives its folder. Clicking it still moves the label to its path, and the failed
    // listing just adds no children.
    clica(sumida);
    EXPECT_EQ(sumida->childCount(), 0);
    EXPECT_EQ(arvore->Label7->text(), raiz + "/sumida");
    // Permission bits do not stop the super-user from reading, so the rest would fail for root.
    // The removed folder has already been checked by then.
    if (geteuid() == 0)
        GTEST_SKIP() << "the super-user reads every folder";
    // Only the owner's write bit is left, so the listing fails although the folder holds dentro.
    QFile::setPermissions(raiz + "/fechada", QFileDevice::WriteOwner);
    QTreeWidgetItem* fechada = arvore->no(raiz + "/fechada");
    ASSERT_NE(fechada, nullptr);
    clica(fechada);
    EXPECT_EQ(fechada->childCount(), 0);
    EXPECT_EQ(arvore->Label7->text(), raiz + "/fechada");
    // The rights are given back so that the temporary folder can enter this one and delete its
    // contents at the end.
    QFile::setPermissions(raiz + "/fechada", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A folder whose name is wider than the tree shows its whole name, the tree scrolled
// sideways, never cut with an ellipsis.
TEST_F(ArvorePastasTest, ALongFolderNameShowsWholeAndTheTreeScrollsSideways)
{
    const QString longo = QStringLiteral("Avaliações do segundo semestre da turma da manhã de 2026");
    ASSERT_TRUE(QDir(raiz).mkpath(longo));
    // At 120 pixels the tree is much narrower than the name, which forces the case where Qt would
    // otherwise shorten the text.
    arvore->trPasta->setGeometry(0, 0, 120, 200);
    EXPECT_FALSE(arvore->AtualizaDir(QString()));
    QTreeWidgetItem* c = arvore->no(raiz);
    ASSERT_NE(c, nullptr);
    clica(c);
    c->setExpanded(true);
    QTreeWidgetItem* no = arvore->no(raiz + QLatin1Char('/') + longo);
    ASSERT_NE(no, nullptr);
    // Lets pending layout work run, so that the column width and the scroll range are up to date
    // when measured.
    QCoreApplication::processEvents();
    QTreeWidget* t = arvore->trPasta;
    // This is the width of the text alone. Indentation and icon take further room, so the column
    // may be wider but never narrower.
    const int largura = t->fontMetrics().horizontalAdvance(longo);
    EXPECT_GE(t->columnWidth(0), largura) << "the column holds the whole name";
    EXPECT_GT(t->horizontalScrollBar()->maximum(), 0) << "the tree scrolls sideways to it";
}

TEST(UnidadesDaMaquina, TheHomeFolderAndTheMappedDrives)
{
    paths::PathMapper mapa("/tmp");
    QTemporaryDir d;
    // The drive is mapped with a small letter and is still listed as "D:" in its text.
    mapa.setDrive('d', d.path());
    const std::vector<Unidade> u = UnidadesDaMaquina(mapa);
    ASSERT_GE(u.size(), 2u);
    // The home folder comes first as a fixed unit, ahead of the mapped drives, which start at
    // index 1.
    EXPECT_EQ(u[0].caminho, QDir::cleanPath(QDir::homePath()));
    EXPECT_EQ(u[0].figura, FiguraPasta::Fixo);
    EXPECT_EQ(u[1].caminho, QDir::cleanPath(d.path()));
    EXPECT_EQ(u[1].texto, "D: - " + QDir::cleanPath(d.path()));
    // Without a mapping, drive C stands for the root of the file system.
    const std::vector<Unidade> semMapa = UnidadesDaMaquina(paths::PathMapper("/tmp"));
    // With no drive mapped, the place after the home folder, held by D above, goes to the root
    // "/".
    EXPECT_EQ(semMapa.at(1).caminho, "/");
}

} // namespace
