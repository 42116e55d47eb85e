// Links and events of the rich texts on the window: the forms of a link target, where each
// leads (the desktop's handlers for mail and web addresses, the project's screens, files of
// the player's folder read into the same box) and the other events of the boxes.
#include "ApresentacaoFixture.h"
#include "presentation/LigacoesTexto.h"
#include "presentation/MostraMidia.h"

#include "platform/controls/TextoRico.h"
#include "platform/forms/MousePointer.h"
#include "platform/paths/PathMapper.h"

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <map>

TEST(LigacoesTexto, ScreenCodeOfALinkTarget)
{
    const struct { const char* alvo; bool tela; const char* codigo; } casos[] = {
        {"t01.LTTROVO", true, "t01"},
        {"abc.lttrovo", true, "abc"},
        {"T01.LTTROVO/", true, "T01"},
        {"t01.LtTrOvO1", true, "t01"},
        {"pasta\\t.01.LTTROVO", true, "t01"},
        {"folder\\sub.1.LTTROVO", true, "sub1"},
        {"http://site/a/b.c.LTTROVO", true, "bc"},
        {"x.LTTROVO", true, "x"},
        {".LTTROVO", false, ""},            // the extension alone is a file name
        {".LTTROVO/", true, ""},           // longer than the extension: a link with no code
        {"t01.LTTROVO12", false, ""},       // two characters after the extension
        {"t01.htm", false, ""},
        {"t01.LTTROV", false, ""},
        {"", false, ""},
    };
    for (const auto& c : casos) {
        QString codigo = QStringLiteral("antes");
        EXPECT_EQ(codigoTelaDeLigacao(QString::fromLatin1(c.alvo), codigo), c.tela) << c.alvo;
        EXPECT_EQ(codigo, c.tela ? QString::fromLatin1(c.codigo) : QStringLiteral("antes")) << c.alvo;
    }
}

// Mail and web addresses come first, in any letter case; then screen links; anything else
// is a file. Mail and web targets become addresses as a whole, never command text.
TEST(LigacoesTexto, FormOfATargetAndTheAddressHandedToTheDesktop)
{
    const struct { const char* alvo; FormaLigacao forma; const char* endereco; } casos[] = {
        {"mailto:fulano@escola.br", FormaLigacao::email, "mailto:fulano@escola.br"},
        {"MAILTO:Fulano@Escola.br?subject=Ola", FormaLigacao::email, "mailto:Fulano@Escola.br?subject=Ola"},
        {"MailTo:a@b.c;rm -rf ~", FormaLigacao::email, "mailto:a@b.c;rm%20-rf%20~"},
        {"mailto:a@b.LTTROVO", FormaLigacao::email, "mailto:a@b.LTTROVO"},
        {"http://exemplo.com/a b", FormaLigacao::web, "http://exemplo.com/a%20b"},
        {"HTTP://Exemplo.COM/Pagina.htm", FormaLigacao::web, "http://exemplo.com/Pagina.htm"},
        {"http://site/t01.LTTROVO", FormaLigacao::web, "http://site/t01.LTTROVO"},
        {"https://exemplo.com/", FormaLigacao::arquivo, ""},   // only "HTTP://" names a web address
        {"t01.LTTROVO", FormaLigacao::tela, ""},
        {"pasta\\t.01.LTTROVO", FormaLigacao::tela, ""},
        {".LTTROVO", FormaLigacao::arquivo, ""},
        {"pagina.htm@parte2", FormaLigacao::arquivo, ""},
        {"pagina.htm", FormaLigacao::arquivo, ""},
        {"mail:x", FormaLigacao::arquivo, ""},
    };
    for (const auto& c : casos) {
        const QString alvo = QString::fromUtf8(c.alvo);
        EXPECT_EQ(formaDeLigacao(alvo), c.forma) << c.alvo;
        const QUrl url = enderecoDeLigacao(alvo);
        EXPECT_EQ(url.isValid(), *c.endereco != '\0') << c.alvo;
        if (url.isValid()) {
            EXPECT_EQ(url.toEncoded(), QByteArray(c.endereco)) << c.alvo;
        }
    }
}

namespace {

// A window with one rich text read from an HTML file of the player's folder; the services
// of the links record what they are asked, the project's screens being ABC and cores.
struct Ligacoes : Apresentacao {
    QTemporaryDir pasta;
    paths::PathMapper mapa{pasta.path()};
    std::map<QString, QString> telas{{"abc", "ABC"}, {"cores", "cores"}};
    QList<QUrl> enderecos;
    QList<forms::MousePointer> ponteiroAoAbrir;
    QStringList saltos;
    QList<int16_t> editor;

    Ligacoes()
    {
        ctx.mapa = &mapa;
        registraMostraMidia(ctx);
        auto& s = ctx.servicos;
        s.abreEndereco = [this](const QUrl& u) {
            enderecos << u;
            ponteiroAoAbrir << forms::mousePointer();
        };
        s.ValidaCodigoTela = [this](QString& codigo) {
            const auto it = telas.find(codigo.toLower());
            if (it == telas.end())
                return false;
            codigo = it->second;
            return true;
        };
        s.CarregaTelaLink = [this](const QString& c) { saltos << c; };
        s.mostraEditorTexto = [this] { editor << modelo.nIndiceObjAtual; };
        arquivo("inicio.htm", "<html><body><p><a href=\"x\">um link</a></p></body></html>");
        QByteArray pagina = "<html><body><p><a href=\"inicio.htm\">volta</a></p>";
        for (int i = 0; i < 80; ++i)
            pagina += "<p>linha</p>";
        pagina += "<p><a name=\"parte2\"></a>Segunda parte</p></body></html>";
        arquivo("sub/Pagina2.HTM", pagina);
        ColTextos::Campos c;
        c.nIndice = 1;
        c.nX = 150; c.nY = 300; c.largura = 4500; c.altura = 1800;
        c.arquivo = mapa.toLocal("inicio.htm");
        c.tipotexto = 4;
        c.estilofundo = 1;
        c.barra = 2;
        modelo.atual.colTextos->AddNew(c);
        ctx.rotinas.rotina(TipoObj::texto)->mostra(1);
        // Moving to a mark needs the box on the screen.
        janela->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    }
    void arquivo(const QString& nome, const QByteArray& dados)
    {
        QDir(pasta.path()).mkpath(QFileInfo(pasta.filePath(nome)).path());
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
    }
    controls::TextoRico* caixa() { return janela->Texto[1]; }
    void clica(const QString& alvo, int tipo = controls::TextoRico::ligacaoEndereco)
    {
        emit caixa()->ligacaoClicada(tipo, alvo);
    }
};

bool azulSublinhado(const QTextDocument& doc, const QString& palavra)
{
    const QTextCharFormat f = doc.find(palavra).charFormat();
    return f.foreground().color() == QColor(0, 0, 255) && f.fontUnderline();
}

} // namespace

// Mail and web links go to the desktop as addresses; the mail link under the hourglass, the
// web link with the pointer already back; afterwards the pointer is the default.
TEST(LigacoesTexto, MailAndWebLinksOpenThroughTheDesktop)
{
    Ligacoes a;
    a.clica(QStringLiteral("MAILTO:fulano@escola.br"));
    a.clica(QStringLiteral("http://exemplo.com/pagina"));
    a.clica(QStringLiteral("https://exemplo.com/pagina"));
    ASSERT_EQ(a.enderecos.size(), 2);
    EXPECT_EQ(a.enderecos[0], QUrl(QStringLiteral("mailto:fulano@escola.br")));
    EXPECT_EQ(a.enderecos[1], QUrl(QStringLiteral("http://exemplo.com/pagina")));
    EXPECT_EQ(a.ponteiroAoAbrir, (QList<forms::MousePointer>{forms::MousePointer::Hourglass, forms::MousePointer::Default}));
    EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);
    EXPECT_TRUE(a.saltos.isEmpty());
    EXPECT_TRUE(a.chamadas.filter("msg").isEmpty());
    EXPECT_EQ(a.caixa()->toPlainText(), QStringLiteral("um link"));
}

// A screen link of the project hides the box and jumps to the code as the project stores
// it; an unknown code shows the message and the screen and box stay.
TEST(LigacoesTexto, ScreenLinksJumpToTheStoredCodeOrReportAnUnknownOne)
{
    Ligacoes a;
    a.caixa()->show();
    a.clica(QStringLiteral("sumida.LTTROVO"));
    EXPECT_TRUE(a.saltos.isEmpty());
    EXPECT_EQ(a.chamadas.filter("msg"), QStringList{"msg Lumitrovo - Apresentação|Link inválido para tela sumida"});
    EXPECT_TRUE(a.caixa()->isVisibleTo(a.janela->picCorpo));

    a.clica(QStringLiteral("pasta\\a.b.c.lttrovo/"));
    EXPECT_EQ(a.saltos, QStringList{"ABC"});
    EXPECT_FALSE(a.caixa()->isVisibleTo(a.janela->picCorpo));
    EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);
    EXPECT_TRUE(a.enderecos.isEmpty());
}

// A file link reads the file of the player's folder as HTML into the same box, moves to the
// mark after "@" and marks the new links; a missing file or one outside the folder changes
// nothing.
TEST(LigacoesTexto, FileLinksLoadHtmlFromThePlayersFolderAndMoveToTheMark)
{
    Ligacoes a;
    a.arquivo("fora.htm", "<p>fora</p>");
    const QString antes = a.caixa()->toPlainText();
    const QString fora = QFileInfo(a.pasta.filePath("fora.htm")).absoluteFilePath();
    for (const QString& alvo : {QStringLiteral("sumiu.htm@parte2"), QStringLiteral("sumiu.htm"),
                                QStringLiteral("sub\\..\\fora.htm"), QStringLiteral("..\\fora.htm"), fora,
                                QStringLiteral("file://") + fora, QStringLiteral(".LTTROVO")}) {
        a.clica(alvo);
        EXPECT_EQ(a.caixa()->toPlainText(), antes) << alvo.toStdString();
    }

    a.caixa()->resize(280, 120);
    a.clica(QStringLiteral("SUB\\pagina2.htm@parte2"));
    EXPECT_TRUE(a.caixa()->toPlainText().startsWith(QStringLiteral("volta")));
    EXPECT_TRUE(azulSublinhado(*a.caixa()->document(), QStringLiteral("volta")));
    EXPECT_GT(a.caixa()->verticalScrollBar()->value(), 0);

    // Back by the new text's own link, a file without a mark.
    a.clica(QStringLiteral("inicio.htm"));
    EXPECT_EQ(a.caixa()->toPlainText(), QStringLiteral("um link"));
    EXPECT_TRUE(azulSublinhado(*a.caixa()->document(), QStringLiteral("um link")));
    EXPECT_TRUE(a.chamadas.filter("msg").isEmpty());
    EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);
}

// While the links are being marked, or in a window that is not the current level's, a
// link click does nothing; a mark of the same text scrolls to it.
TEST(LigacoesTexto, ClicksAreIgnoredWhileMarkingOrOnAnotherLevelAndMarksScroll)
{
    Ligacoes a;
    a.ctx.lCarregandoTexto = true;
    a.clica(QStringLiteral("abc.LTTROVO"));
    a.clica(QStringLiteral("mailto:x@y.z"));
    a.ctx.lCarregandoTexto = false;
    a.janela->nNivelJanela = 1;
    a.clica(QStringLiteral("abc.LTTROVO"));
    a.clica(QStringLiteral("sub\\pagina2.htm"));
    EXPECT_TRUE(a.saltos.isEmpty());
    EXPECT_TRUE(a.enderecos.isEmpty());
    EXPECT_EQ(a.caixa()->toPlainText(), QStringLiteral("um link"));

    a.janela->nNivelJanela = 0;
    a.clica(QStringLiteral("sub\\pagina2.htm"));
    a.caixa()->resize(280, 120);
    a.caixa()->verticalScrollBar()->setValue(0);
    a.clica(QStringLiteral("parte2"), controls::TextoRico::ligacaoMarca);
    EXPECT_GT(a.caixa()->verticalScrollBar()->value(), 0);
    // Other kinds do nothing.
    a.clica(QStringLiteral("abc.LTTROVO"), 3);
    EXPECT_TRUE(a.saltos.isEmpty());
}

// A double click and the right button open the editor on the box's text (its index in
// nIndiceObjAtual), the left button does not, nor any click on another level; the mouse
// over the box hides the moving label and shows the text cursor; the focus makes the text
// the object at hand.
TEST(LigacoesTexto, DoubleClickAndRightButtonOpenTheEditorMoveAndFocus)
{
    Ligacoes a;
    controls::TextoRico* c = a.caixa();
    const QPoint dentro(5, 5);
    QTest::mouseClick(c->viewport(), Qt::LeftButton, {}, dentro);
    EXPECT_TRUE(a.editor.isEmpty());
    QTest::mouseClick(c->viewport(), Qt::RightButton, {}, dentro);
    EXPECT_EQ(a.editor, QList<int16_t>{1});
    a.modelo.nIndiceObjAtual = 0;
    QTest::mouseDClick(c->viewport(), Qt::LeftButton, {}, dentro);
    EXPECT_EQ(a.editor, (QList<int16_t>{1, 1}));
    EXPECT_EQ(a.modelo.nIndiceObjAtual, 1);

    a.janela->nNivelJanela = 1;
    QTest::mouseClick(c->viewport(), Qt::RightButton, {}, dentro);
    QTest::mouseDClick(c->viewport(), Qt::LeftButton, {}, dentro);
    EXPECT_EQ(a.editor.size(), 2);

    // The mouse move works on any level.
    a.janela->rotulo_movel->show();
    QTest::mouseMove(c->viewport(), QPoint(8, 8));
    EXPECT_FALSE(a.janela->rotulo_movel->isVisible());
    EXPECT_EQ(c->viewport()->cursor().shape(), Qt::IBeamCursor);

    a.janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(a.janela.get()));
    a.modelo.sTipoObjAtual = QStringLiteral("imagem");
    c->clearFocus();
    c->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(a.modelo.sTipoObjAtual, QStringLiteral("texto"));
}
