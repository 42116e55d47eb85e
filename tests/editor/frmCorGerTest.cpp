// The colour dialog (palette, custom colour by bars and boxes, Enter in a box) and the
// colour picked from a picture.
#include "EditorFixture.h"

#include "editor/Amostra.h"
#include "editor/frmArqC.h"
#include "editor/frmCorGer.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace editor;

namespace {

// Shared by the tests below: the services a colour dialog needs, with scripted answers and a list
// that gathers each message shown. The order of the fields matters: servicos is built from
// dialogs, and members are initialised in the order they are declared.
struct Cores {
    forms::ScriptedDialogs dialogs;
    ServicosCor servicos{dialogs};
    QStringList mensagens;
    Cores()
    {
        // The lambda holds this object's address, so a copy of a Cores would still add its
        // messages to the first one's list.
        servicos.MsgBox = [this](const QString& t) { mensagens << t; };
    }
    // The caller's protocol with the dialog answered by `acao`.
    int32_t escolhe(std::function<void(frmCorGer&)> acao)
    {
        // The answer has to be queued before EscolheCor runs, as the call returns only once the
        // dialog has been answered. The cast to a reference throws if a dialog of another type
        // turns up, so a wrong window can't pass unnoticed.
        dialogs.answer([acao](forms::ModalForm& d) { acao(dynamic_cast<frmCorGer&>(d)); });
        return EscolheCor(servicos, nullptr, nullptr);
    }
};

void enter(QLineEdit* caixa, const QString& texto)
{
    // setText alone sends no Return, so the key click that follows is what makes the dialog take
    // the text.
    caixa->setText(texto);
    QTest::keyClick(caixa, Qt::Key_Return);
}

} // namespace

TEST(frmCorGer, OkStoresThePaletteChoiceOrTheCustomColourAndCancelStoresNothing)
{
    Cores c;
    // An untouched dialog closed with OK gives 0, which is black, so cancelling needs a value that
    // is no colour: -1, for the button and for closing the window alike.
    EXPECT_EQ(c.escolhe([](frmCorGer& d) { QTest::mouseClick(d.btnOk, Qt::LeftButton); }), 0);
    EXPECT_EQ(c.escolhe([](frmCorGer& d) { QTest::mouseClick(d.btnCancela, Qt::LeftButton); }), -1);
    EXPECT_EQ(c.escolhe([](frmCorGer& d) { d.close(); }), -1);
    // Cells 38 and 46 hold the same colour.
    for (int cell : {38, 46})
        EXPECT_EQ(c.escolhe([cell](frmCorGer& d) {
            QTest::mouseClick(d.picCor[size_t(cell)], Qt::LeftButton);
            QTest::mouseClick(d.btnOk, Qt::LeftButton);
        }), 64 | (64 << 16));
    // The custom colour follows the bars while "Personalizado" is ticked.
    EXPECT_EQ(c.escolhe([](frmCorGer& d) {
        QTest::mouseClick(d.ckPerson, Qt::LeftButton);
        EXPECT_TRUE(d.hR->isEnabled());
        EXPECT_FALSE(d.Shape1->isVisible());
        // Red sits in the low byte and blue in bits 16 to 23, so 10 and 200 give 10 + 200 × 65536
        // = 13107210. The green bar isn't moved and adds 0.
        d.hR->setValue(10);
        d.hB->setValue(200);
        EXPECT_EQ(d.tB->text(), QStringLiteral("200"));
        QTest::mouseClick(d.btnOk, Qt::LeftButton);
    }), 10 | (200 << 16));
    // A cell clicked after a custom colour unticks it: the cell's colour is stored.
    EXPECT_EQ(c.escolhe([](frmCorGer& d) {
        QTest::mouseClick(d.ckPerson, Qt::LeftButton);
        d.hG->setValue(99);
        // Cell 8 is pure red, 255. Had the custom colour stayed in force, the green bar at 99
        // would have given 99 × 256 = 25344 instead.
        QTest::mouseClick(d.picCor[8], Qt::LeftButton);
        EXPECT_FALSE(d.ckPerson->isChecked());
        EXPECT_FALSE(d.hG->isEnabled());
        QTest::mouseClick(d.btnOk, Qt::LeftButton);
    }), 255);
}

TEST(frmCorGer, EnterInABoxSetsItsBarToTheRoundedValueOrShowsTheBarAgain)
{
    // The text entered, then the bar's value and the box's text expected after Return. The bar
    // starts at 7, so a 7 here means the entry was refused and the box went back to the bar's
    // value.
    struct Caso {
        const char* texto;
        int barra;
        const char* caixa;
    };
    // Halves go to the even neighbour: 12.5 gives 12 but 13.5 gives 14. 255.6 is refused rather
    // than cut down to 255, while text with no number in it counts as 0 and isn't refused.
    const Caso casos[] = {
        {"300", 7, "7"},   {"-5", 7, "7"},     {"255.6", 7, "7"}, {"12.5", 12, "12"}, {"13.5", 14, "14"},
        {"12,5", 12, "12"}, {"abc", 0, "0"},   {" 40", 40, "40"}, {"&HFF", 255, "255"}, {"255", 255, "255"},
        // Numbers too large to be read at all are beyond the range as well.
        {"1e999", 7, "7"}, {"-1e999", 7, "7"}, {"&H1FFFFFFFF", 7, "7"},
    };
    const std::string digitos(400, '9');
    std::vector<Caso> todos(std::begin(casos), std::end(casos));
    todos.push_back({digitos.c_str(), 7, "7"});
    for (const Caso& k : todos) {
        Cores c;
        c.escolhe([&](frmCorGer& d) {
            QTest::mouseClick(d.ckPerson, Qt::LeftButton);
            d.hR->setValue(7);
            enter(d.tR, QString::fromUtf8(k.texto));
            EXPECT_EQ(d.hR->value(), k.barra) << k.texto;
            EXPECT_EQ(d.tR->text(), QString::fromUtf8(k.caixa)) << k.texto;
            // Green and blue are still 0 and red is the low byte, so the swatch's colour equals
            // the red bar's value.
            EXPECT_EQ(d.picCorP->BackColor(), k.barra) << k.texto;
            d.press(0);
        });
    }
}

TEST(frmCorGer, TypingWithoutEnterLeavesTheBarsAsTheyWere)
{
    Cores c;
    EXPECT_EQ(c.escolhe([](frmCorGer& d) {
        QTest::mouseClick(d.ckPerson, Qt::LeftButton);
        d.tG->setFocus();
        // Real key events, but no Return. A green taken from the box would show in bits 8 to 15 of
        // the result, so 0 proves the bar never moved.
        QTest::keyClicks(d.tG, QStringLiteral("7"));
        QTest::mouseClick(d.btnOk, Qt::LeftButton);
    }), 0);
}

namespace {

// A picture whose left half is red and right half blue, as a .bmp file.
QString figura(const QTemporaryDir& pasta, QSize tamanho)
{
    // For a width of 40, columns 0 to 19 are red and 20 to 39 blue. The file's name is fixed, so a
    // second call with the same folder overwrites the first picture.
    QImage imagem(tamanho, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    for (int y = 0; y < tamanho.height(); ++y)
        for (int x = tamanho.width() / 2; x < tamanho.width(); ++x)
            imagem.setPixelColor(x, y, Qt::blue);
    const QString arquivo = pasta.filePath(QStringLiteral("cores.bmp"));
    imagem.save(arquivo);
    return arquivo;
}

} // namespace

TEST(frmArqC, AClickOnThePictureSamplesThePixelUnderItAndOkGivesItToTheTarget)
{
    Cores c;
    QTemporaryDir pasta;
    c.servicos.unidades = [&] { return std::vector<Unidade>{Unidade{pasta.path(), QStringLiteral("Casa"), FiguraPasta::Fixo}}; };
    const QString arquivo = figura(pasta, QSize(40, 30));
    // Declared before the window, which is given its address, so it is destroyed after it.
    Amostra alvo(nullptr, 0);
    frmArqC janela(c.servicos);
    janela.SetObjCor(&alvo);
    janela.show();
    // The first fixed place is listed with its pictures.
    EXPECT_EQ(janela.pastaArquivos(), pasta.path());
    ASSERT_EQ(janela.File1->count(), 1);
    EXPECT_EQ(janela.picCorSel->BackColor(), kCorFaceBotao);

    // A click on the listed file loads it and shows its path.
    QListWidgetItem* item = janela.File1->item(0);
    // Item views take mouse events on their viewport, and visualItemRect is given in the
    // viewport's coordinates.
    QTest::mouseClick(janela.File1->viewport(), Qt::LeftButton, {}, janela.File1->visualItemRect(item).center());
    EXPECT_EQ(janela.label1->text(), arquivo);
    EXPECT_FALSE(janela.picSel->pixmap().isNull());
    // Smaller than the view: centred, no scroll bars.
    EXPECT_FALSE(janela.vS->isVisible());
    EXPECT_FALSE(janela.hS->isVisible());
    // One pixel of slack, as centres are whole numbers and an odd difference in size can't be
    // split evenly.
    const QPoint desvio = janela.picSel->geometry().center() - QRect(QPoint(0, 0), janela.Picture1->size()).center();
    EXPECT_LE(desvio.manhattanLength(), 1);
    // x = 30 falls in the blue half and x = 5 in the red. Blue is the high byte here, hence
    // 0xFF0000 for blue and 0x0000FF for red. The later click replaces the earlier sample, and OK
    // passes on only that one.
    QTest::mouseClick(janela.picSel, Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_EQ(janela.picCorSel->BackColor(), 0xFF0000);
    QTest::mouseClick(janela.picSel, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(janela.picCorSel->BackColor(), 0x0000FF);
    QTest::mouseClick(janela.btnOk, Qt::LeftButton);
    EXPECT_EQ(alvo.BackColor(), 0x0000FF);
    EXPECT_TRUE(c.mensagens.isEmpty());
}

TEST(frmArqC, ATallPictureShowsTheVerticalBarAndAMissingFileEmptiesTheViewSilently)
{
    Cores c;
    QTemporaryDir pasta;
    frmArqC janela(c.servicos);
    janela.show();
    // Made 500 pixels taller than the view, measured once the window is shown, so the bar's
    // maximum must be exactly the part that doesn't fit. Scrolling to 100 then moves the picture
    // to y = -100.
    const QString alta = figura(pasta, QSize(20, janela.Picture1->height() + 500));
    janela.label1->setText(alta);
    QTest::keyClick(janela.label1, Qt::Key_Return);
    EXPECT_TRUE(janela.vS->isVisible());
    EXPECT_EQ(janela.vS->maximum(), 500);
    EXPECT_EQ(janela.vS->singleStep(), 25);
    EXPECT_EQ(janela.vS->pageStep(), 50);
    janela.vS->setValue(100);
    EXPECT_EQ(janela.picSel->y(), -100);

    janela.label1->setText(pasta.filePath(QStringLiteral("nao_existe.jpg")));
    QTest::keyClick(janela.label1, Qt::Key_Return);
    EXPECT_TRUE(c.mensagens.isEmpty());
    EXPECT_TRUE(janela.picSel->pixmap().isNull());
    EXPECT_EQ(janela.label1->text(), pasta.filePath(QStringLiteral("nao_existe.jpg")));
}

TEST(frmArqC, AnAddressIsFetchedThroughTheDownloadsAndAnUnreadableBmpShowsTheFormatMessage)
{
    Cores c;
    QTemporaryDir pasta;
    const QString baixada = figura(pasta, QSize(10, 10));
    QStringList pedidos;
    // Takes the place of the download: it records the address and returns a local file, whose path
    // must then replace the address in the box. The mixed case of "hTTp" checks that the scheme is
    // recognised in any case.
    c.servicos.baixaFigura = [&](const QString& endereco, QString&) {
        pedidos << endereco;
        return baixada;
    };
    frmArqC janela(c.servicos);
    janela.show();
    janela.label1->setText(QStringLiteral("hTTp://exemplo.test/dir/pic.bmp"));
    QTest::keyClick(janela.label1, Qt::Key_Return);
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("hTTp://exemplo.test/dir/pic.bmp")});
    EXPECT_EQ(janela.label1->text(), baixada);
    EXPECT_FALSE(janela.picSel->pixmap().isNull());
    // An address without any "/" does nothing but empty the view.
    janela.label1->setText(QStringLiteral("HTTP:pic.bmp"));
    QTest::keyClick(janela.label1, Qt::Key_Return);
    EXPECT_EQ(pedidos.size(), 1);
    EXPECT_TRUE(janela.picSel->pixmap().isNull());

    const QString falsa = pasta.filePath(QStringLiteral("falsa.bmp"));
    // The file exists but its four bytes are no bitmap, so a message is due, unlike for a missing
    // file. Comparing the whole list also proves that the steps before it showed none.
    ASSERT_TRUE(escreveArquivo(falsa, "nada"));
    janela.label1->setText(falsa);
    QTest::keyClick(janela.label1, Qt::Key_Return);
    EXPECT_EQ(c.mensagens, QStringList{kMsgFormatoNaoSuportado});
}

TEST(frmCorGer, APictureColourReachesTheCustomSwatchAndOkStoresIt)
{
    Cores c;
    QTemporaryDir pasta;
    const QString arquivo = figura(pasta, QSize(40, 30));
    // The colour dialog, then the picture window inside it.
    c.dialogs.answer([](forms::ModalForm& d) {
        auto& cores = dynamic_cast<frmCorGer&>(d);
        QTest::mouseClick(cores.btnArq, Qt::LeftButton);
        EXPECT_TRUE(cores.ckPerson->isChecked());
        QTest::mouseClick(cores.btnOk, Qt::LeftButton);
    });
    c.dialogs.answer([&](forms::ModalForm& d) {
        auto& janela = dynamic_cast<frmArqC&>(d);
        janela.label1->setText(arquivo);
        QTest::keyClick(janela.label1, Qt::Key_Return);
        // x = 35 is in the blue half of the 40-pixel picture, so 0xFF0000 has to pass from the
        // picture window through the custom colour to the result of EscolheCor.
        QTest::mouseClick(janela.picSel, Qt::LeftButton, {}, QPoint(35, 5));
        QTest::mouseClick(janela.btnOk, Qt::LeftButton);
    });
    EXPECT_EQ(EscolheCor(c.servicos, nullptr, nullptr), 0xFF0000);
}
