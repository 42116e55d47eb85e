// Choosing the projects to send: the window opens only for a file of two rows or more,
// shows each row's mark, and a click on the first column toggles it in the file at once.
#include "records/BancoNotas.h"
#include "records/GravaNota.h"
#include "records/frmMarcaProj.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kSenha = QStringLiteral("chave-notas");

class MarcaProjetosTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString arquivo = dir.filePath("U1          P1.mdb");
    forms::ScriptedDialogs dialogs;

    void SetUp() override { ASSERT_TRUE(CriaBancoNotas(arquivo, kSenha)); }

    // Records a grade of a project: its row becomes the only marked one.
    void grava(const QString& projetoCodigo, const QString& nome)
    {
        LTprojeto projeto;
        projeto.codigo = projetoCodigo;
        projeto.nome = nome;
        ContextoGravaNota c{projeto};
        c.sModoTrabalho = "individual";
        c.hoje = [] { return QDate(2026, 3, 5); };
        ASSERT_TRUE(gravaNota(c, arquivo, kSenha, "U1", 80.0f, 4, 1, 9));
    }
    std::vector<int> marcasNoArquivo()
    {
        auto bd = db::Database::open(arquivo, db::OpenMode::ReadOnly, kSenha);
        std::vector<int> marcas;
        for (auto rs = bd->openSnapshot("SELECT atualizar FROM PROJ_USU ORDER BY rowid"); !rs->eof(); rs->moveNext())
            marcas.push_back(rs->field(0).toLong());
        return marcas;
    }
};

TEST_F(MarcaProjetosTest, OneRowOpensNoWindow)
{
    grava("P1", "Primeiro");
    EXPECT_TRUE(MarcaProjetosNota(arquivo, kSenha, dialogs));
    EXPECT_TRUE(dialogs.asked().empty());
    // A file that cannot be read is a failure for the caller.
    EXPECT_FALSE(MarcaProjetosNota(dir.filePath("nenhum.mdb"), kSenha, dialogs));
    EXPECT_FALSE(MarcaProjetosNota(arquivo, "outra chave", dialogs));
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(MarcaProjetosTest, TwoRowsAreListedAndAClickOnTheMarkWritesThrough)
{
    grava("P1", "Primeiro");
    grava("P2", "Segundo");
    dialogs.answer([this](forms::ModalForm& janela) {
        auto& m = dynamic_cast<frmMarcaProj&>(janela);
        QTableWidget& g = m.fgGrid();
        ASSERT_EQ(g.rowCount(), 2);
        EXPECT_EQ(g.item(0, 1)->text(), "P1");
        EXPECT_EQ(g.item(0, 2)->text(), "U1");
        EXPECT_EQ(g.item(0, 3)->text(), QLocale().toString(QDate(2026, 3, 5), QLocale::ShortFormat));
        EXPECT_EQ(g.item(1, 4)->text(), "Segundo");
        EXPECT_TRUE(g.isColumnHidden(5));
        // The one just recorded is marked.
        EXPECT_FALSE(m.marcada(0));
        EXPECT_TRUE(m.marcada(1));

        // Clicks beside the mark do nothing.
        for (int coluna = 1; coluna <= 5; ++coluna)
            m.clicaGrid(0, coluna);
        EXPECT_EQ(marcasNoArquivo(), (std::vector<int>{0, 1}));
        // Each click on the mark is in the file at once; two restore it.
        m.clicaGrid(0, 0);
        EXPECT_TRUE(m.marcada(0));
        EXPECT_EQ(marcasNoArquivo(), (std::vector<int>{1, 1}));
        m.clicaGrid(1, 0);
        EXPECT_EQ(marcasNoArquivo(), (std::vector<int>{1, 0}));
        m.clicaGrid(0, 0);
        EXPECT_FALSE(m.marcada(0));
        EXPECT_EQ(marcasNoArquivo(), (std::vector<int>{0, 0}));
        m.press(0);
    });
    EXPECT_TRUE(MarcaProjetosNota(arquivo, kSenha, dialogs));
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, kLegendaMarcaProj);
}

TEST_F(MarcaProjetosTest, ARowWhoseProjectNoLongerMatchesChangesOnlyThePicture)
{
    grava("P1", "Primeiro");
    grava("O'P", "Com apóstrofo");
    frmMarcaProj janela(kSenha);
    janela.sConect = arquivo;
    janela.show();
    ASSERT_EQ(janela.fgGrid().rowCount(), 2);
    // A code with an apostrophe is found like any other.
    janela.clicaGrid(1, 0);
    EXPECT_EQ(marcasNoArquivo(), (std::vector<int>{0, 0}));
    janela.fgGrid().item(0, 1)->setText("OUTRO");
    janela.clicaGrid(0, 0);
    EXPECT_EQ(marcasNoArquivo(), (std::vector<int>{0, 0}));
    EXPECT_FALSE(janela.marcada(0));
}

} // namespace
