// The small windows of the presentation window, opened as the user opens them (menus of
// the demo lesson) or through their entry points, with the dialogs' answers scripted: the
// project and screen definition windows, the notes pad and its calculator, the review
// question's "Não", the input box and the picture window.
#include "DemoNavegacao.h"
#include "navigation/JanelasNavegacao.h"
#include "navigation/Navegacao.h"
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/FxImage.h"
#include "platform/db/Database.h"
#include "platform/db/ProjectDatabase.h"
#include "platform/forms/Tag.h"
#include "support/ProjetoFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The caption shown beside a field of a definition window.
QString rotuloDe(QWidget* campo)
{
    for (QWidget* w = campo->parentWidget(); w; w = w->parentWidget()) {
        for (QFormLayout* form : w->findChildren<QFormLayout*>()) {
            if (auto* rotulo = qobject_cast<QLabel*>(form->labelForField(campo)))
                return rotulo->text();
        }
    }
    return QString();
}

template <class T>
T* campo(QWidget& janela, const char* nome)
{
    T* w = janela.findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
}

void criaProfessor(const QString& banco, const db::Columns& linha)
{
    auto bd = db::Database::open(banco, db::OpenMode::ReadWrite);
    bd->execute(QStringLiteral("create table if not exists professor (nome varchar(30), foto varchar(255))"));
    bd->execute(QStringLiteral("insert into professor (nome, foto) values (?, ?)"),
                {linha[0].second, linha[1].second});
    bd->close();
}

TEST(FotoProfessor, TheAuthorIsMatchedAsABoundValue)
{
    ProjetoFixture f;
    f.database().execute(QStringLiteral("create table professor (nome varchar(30), foto varchar(255))"));
    const std::vector<std::pair<QString, vb::Value>> linhas = {
        {QStringLiteral("D'Ávila"), QStringLiteral("fotos/davila.png")},
        {QStringLiteral("Sem Foto"), vb::Value::null()},
        {QStringLiteral("Vazia"), QString()},
        {QStringLiteral("Dupla"), QStringLiteral("primeira.png")},
        {QStringLiteral("Dupla"), QStringLiteral("segunda.png")},
    };
    for (const auto& [nome, foto] : linhas)
        f.insert(QStringLiteral("professor"), {{QStringLiteral("nome"), nome}, {QStringLiteral("foto"), foto}});
    auto bd = f.openProject();
    const struct {
        const char* autor;
        const char* foto;
    } casos[] = {
        {"D'Ávila", "fotos/davila.png"},    // the apostrophe is a character of the name
        {"Ninguém", ""},                    // no row
        {"Sem Foto", ""},                   // null photo
        {"Vazia", ""},                      // empty photo
        {"Dupla", "primeira.png"},          // the first row returned
        {"x' or nome<>'", ""},              // text that would widen a pasted query finds nothing
    };
    for (const auto& caso : casos)
        EXPECT_EQ(fotoProfessor(*bd, QString::fromUtf8(caso.autor)), QString::fromUtf8(caso.foto)) << caso.autor;
}

TEST(DefinicaoProjeto, ShowsTheProjectWithTheTeachersPhotoAndKeepsNothingTyped)
{
    QImage retrato(30, 50, QImage::Format_RGB32);
    retrato.fill(Qt::red);
    Demo d([&retrato](const QString& pasta) {
        ASSERT_TRUE(QDir(pasta).mkpath(QStringLiteral("fotos")));
        ASSERT_TRUE(retrato.save(QDir(pasta).filePath(QStringLiteral("fotos/davila.png"))));
        criaProfessor(QDir(pasta).filePath(QStringLiteral("trovo.mdb")),
                      {{QStringLiteral("nome"), QStringLiteral("D'Ávila")},
                       {QStringLiteral("foto"), QStringLiteral("fotos/davila.png")}});
    });
    controle& j = d.janela();
    LTprojeto& projeto = *d.p.modelo.objProjetoAtual;

    // The demo's author has no row: the placeholder photo. Avalia with oculta 3.
    projeto.oculta_avaliacao = 3;
    projeto.omite_avaliacao = 0;
    bool visto = false;
    d.dialogs.answer([&](forms::ModalForm& form) {
        auto& w = dynamic_cast<defaula&>(form);
        visto = true;
        EXPECT_EQ(w.windowTitle(), "Definição do Projeto");
        EXPECT_FALSE(w.comFoto);
        EXPECT_EQ(w.foto->pixmap().size(), QSize(84, 96));
        EXPECT_TRUE(w.Option1->isChecked());
        auto* nome = campo<QLineEdit>(w, "txtnome_aula");
        EXPECT_EQ(nome->text(), "Demonstração do Lumitrovo");
        QTest::keyClicks(nome, QStringLiteral(" (mudado)"));
        EXPECT_EQ(nome->text(), "Demonstração do Lumitrovo (mudado)");
        form.press(0);
    });
    d.clica(j.mnudefinir);
    EXPECT_TRUE(visto);

    // The author with an apostrophe has a row: the photo, stretched to the frame. Omite wins
    // over oculta 2. Typed text was not kept.
    projeto.autor = QStringLiteral("D'Ávila");
    projeto.oculta_avaliacao = 2;
    projeto.omite_avaliacao = 1;
    projeto.n_telas = 12;
    visto = false;
    d.dialogs.answer([&](forms::ModalForm& form) {
        auto& w = dynamic_cast<defaula&>(form);
        visto = true;
        EXPECT_TRUE(w.comFoto);
        EXPECT_EQ(w.foto->pixmap().toImage().convertToFormat(QImage::Format_RGB32), retrato);
        EXPECT_TRUE(w.foto->hasScaledContents());
        EXPECT_TRUE(w.omite->isChecked());
        EXPECT_FALSE(w.oculta2->isChecked());
        EXPECT_EQ(campo<QLineEdit>(w, "txtnome_aula")->text(), "Demonstração do Lumitrovo");
        auto* codigo = campo<QLineEdit>(w, "txtcodigo");
        EXPECT_EQ(codigo->text(), projeto.codigo);
        EXPECT_FALSE(codigo->isEnabled());
        auto* autor = campo<QLineEdit>(w, "txtautor");
        EXPECT_EQ(autor->text(), "D'Ávila");
        EXPECT_EQ(rotuloDe(autor), d.p.site.sLabelProfessor);
        EXPECT_EQ(rotuloDe(autor), "Professor");
        auto* alvo = campo<QComboBox>(w, "txtalvo");
        EXPECT_EQ(alvo->count(), 0);
        EXPECT_EQ(alvo->currentText(), "Professores e alunos");
        EXPECT_EQ(rotuloDe(alvo), "Série");
        EXPECT_EQ(rotuloDe(campo<QLineEdit>(w, "txtmateria")), "Matéria");
        EXPECT_EQ(campo<QLineEdit>(w, "txtmateria")->text(), "Informática");
        // A longer value is cut to the box's maximum length (30).
        EXPECT_EQ(campo<QLineEdit>(w, "txtassunto")->text(), "O visualizador de apresentaçõe");
        EXPECT_EQ(campo<QLineEdit>(w, "txtdata")->maxLength(), 10);
        EXPECT_EQ(w.txtn_telas->text(), "12");
        EXPECT_EQ(rotuloDe(w.txtn_telas), "Nº Telas");
        EXPECT_TRUE(w.grava_nota->text().isEmpty());
        EXPECT_EQ(w.question().buttons, QStringList{"OK"});
        form.press(0);
    });
    d.clica(j.mnudefinir);
    EXPECT_TRUE(visto);
    EXPECT_EQ(projeto.autor, "D'Ávila");
}

TEST(DefinicaoProjeto, WithoutTheTeachersTableOrPhotoFileShowsThePlaceholder)
{
    // The demo's database has no table professor: the window opens all the same.
    Demo d;
    bool visto = false;
    d.dialogs.answer([&](forms::ModalForm& form) {
        auto& w = dynamic_cast<defaula&>(form);
        visto = true;
        EXPECT_FALSE(w.comFoto);
        EXPECT_EQ(w.foto->pixmap().size(), QSize(84, 96));
        form.press(0);
    });
    d.clica(d.janela().mnudefinir);
    EXPECT_TRUE(visto);

    // A photo file that is missing, or is not a picture.
    QTemporaryDir pasta;
    const QString texto = QDir(pasta.path()).filePath(QStringLiteral("foto.png"));
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    for (const QString& arquivo : {QDir(pasta.path()).filePath(QStringLiteral("falta.png")), texto}) {
        defaula w(*d.p.modelo.objProjetoAtual, RotulosDefinicao{}, arquivo);
        EXPECT_FALSE(w.comFoto) << arquivo.toStdString();
        EXPECT_EQ(w.foto->pixmap().size(), QSize(84, 96));
    }
}

TEST(DefinicaoTela, ShowsTheShownScreensSettings)
{
    Demo d;
    LTtela& tela = *d.p.modelo.objTelaAtual;
    tela.borda_selecao = 1;
    tela.bloqueia_recuo = 0;
    tela.menu_invisivel = 1;
    tela.tempo_tela = 12;
    tela.tentativas_avancar = 3;
    tela.porcentagem_acertos = 75;
    tela.largura = 800;
    tela.altura = 600;
    tela.cor_rotulo_hiperlink = 0x0000FF;   // red is the lowest byte
    tela.cor_fundo_rotulo_movel = 0xFF8000;
    tela.alvo = QStringLiteral("Turma A");
    tela.data = 0.0;
    bool visto = false;
    d.dialogs.answer([&](forms::ModalForm& form) {
        auto& w = dynamic_cast<deftela&>(form);
        visto = true;
        EXPECT_EQ(w.windowTitle(), "Definição de Tela");
        // The code shows whole: cut, it would name another screen. A date never set shows empty.
        EXPECT_EQ(w.txtcodigo->text(), "abertura");
        EXPECT_EQ(campo<QLineEdit>(w, "txtdata")->text(), "");
        EXPECT_TRUE(w.txtcodigo->isEnabled());
        EXPECT_EQ(rotuloDe(campo<QLineEdit>(w, "txtautor")), "Professor");
        EXPECT_EQ(w.txtalvo->count(), 0);
        EXPECT_EQ(w.txtalvo->currentText(), "Turma A");
        EXPECT_EQ(rotuloDe(w.txtalvo), "Série");
        EXPECT_TRUE(w.borda_selecao->isChecked());
        EXPECT_TRUE(w.menu->isChecked());
        EXPECT_FALSE(w.bloqueia->isChecked());
        EXPECT_FALSE(w.menu->isEnabled());
        const struct {
            const char* nome;
            const char* texto;
        } numeros[] = {{"tempo_tela", "12"}, {"tentativas", "3"}, {"txtacertos", "75"}, {"nX", "800"}, {"nY", "600"}};
        for (const auto& n : numeros) {
            auto* caixa = campo<QLineEdit>(w, n.nome);
            EXPECT_EQ(caixa->text(), n.texto) << n.nome;
            EXPECT_FALSE(caixa->isEnabled()) << n.nome;
        }
        EXPECT_EQ(w.cor_rotulo_hiperlink->palette().color(QPalette::Window), QColor(255, 0, 0));
        EXPECT_EQ(campo<QLabel>(w, "cor_fundo_rotulo_movel")->palette().color(QPalette::Window), QColor(0, 0x80, 0xFF));
        EXPECT_EQ(rotuloDe(w.cor_rotulo_hiperlink), "Cor Rótulo com Hiperlink");
        form.press(0);
    });
    d.clica(d.janela().mnudefi);
    EXPECT_TRUE(visto);

    // A date with a time shows its date, the box's first 10 characters.
    tela.data = 45000.5;
    visto = false;
    d.dialogs.answer([&](forms::ModalForm& form) {
        visto = true;
        EXPECT_EQ(campo<QLineEdit>(dynamic_cast<deftela&>(form), "txtdata")->text(), "15/03/2023");
        form.press(0);
    });
    d.clica(d.janela().mnudefi);
    EXPECT_TRUE(visto);
}

TEST(Rascunho, SairKeepsTheTextTheCloseBoxAndAMoveLoseIt)
{
    Demo d;
    controle& j = d.janela();
    const auto abre = [&](const QString& esperado, const std::function<void(Rascunho&)>& acao) {
        bool visto = false;
        d.dialogs.answer([&](forms::ModalForm& form) {
            auto& w = dynamic_cast<Rascunho&>(form);
            visto = true;
            EXPECT_EQ(w.windowTitle(), "Rascunho");
            EXPECT_EQ(w.Text1->toPlainText(), esperado);
            EXPECT_EQ(w.focusWidget(), w.Text1) << "the pad opens ready for typing";
            acao(w);
        });
        d.clica(j.mnurascunho);
        EXPECT_TRUE(visto);
    };
    const auto escreveESai = [](const QString& texto) {
        return [texto](Rascunho& w) {
            QTest::keyClicks(w.Text1, texto);
            w.press(0);   // &Sair
        };
    };
    abre(QString(), escreveESai(QStringLiteral("2+2")));
    abre(QStringLiteral("2+2"), [](Rascunho& w) { w.close(); });   // the close box
    abre(QString(), escreveESai(QStringLiteral("nota")));
    abre(QStringLiteral("nota"), [](Rascunho& w) { w.press(0); });
    d.avanca();
    abre(QString(), [](Rascunho& w) { w.press(0); });
}

TEST(Rascunho, TheFirstCalculatorClickStartsOneLaterClicksBringItToTheFront)
{
    Demo d;
    ServicosNavegacao& s = d.p.nav->servicos;
    int iniciadas = 0;
    int trazidas = 0;
    bool aberta = true;
    s.iniciaCalculadora = [&] {
        ++iniciadas;
        return true;
    };
    s.frenteCalculadora = [&] {
        ++trazidas;
        return aberta;
    };
    d.dialogs.answer([&](forms::ModalForm& form) {
        auto& w = dynamic_cast<Rascunho&>(form);
        w.calculadora->click();   // one may run already: a new one all the same
        EXPECT_EQ(iniciadas, 1);
        EXPECT_EQ(trazidas, 0);
        w.calculadora->click();   // the running one comes to the front
        EXPECT_EQ(iniciadas, 1);
        EXPECT_EQ(trazidas, 1);
        aberta = false;
        w.calculadora->click();   // none open: a new one
        EXPECT_EQ(iniciadas, 2);
        EXPECT_EQ(trazidas, 2);
        w.press(0);
    });
    d.clica(d.janela().mnurascunho);
    // The counter lives for the whole run: a reopened pad brings the calculator forward.
    aberta = true;
    d.dialogs.answer([&](forms::ModalForm& form) {
        dynamic_cast<Rascunho&>(form).calculadora->click();
        form.press(0);
    });
    d.clica(d.janela().mnurascunho);
    EXPECT_EQ(iniciadas, 2);
    EXPECT_EQ(trazidas, 3);
}

TEST(Calculadora, TheSettingNamesAProgramStartedWithoutAShell)
{
    QTemporaryDir pasta;
    const QString marca = QDir(pasta.path()).filePath(QStringLiteral("iniciada"));
    const QString invadida = QDir(pasta.path()).filePath(QStringLiteral("invadida"));
    // A program whose name holds a blank, quoted in the setting, with an argument.
    const QString programa = QDir(pasta.path()).filePath(QStringLiteral("minha calc.sh"));
    {
        QFile f(programa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("#!/bin/sh\ntouch \"$1\"\n"));
    }
    ASSERT_TRUE(QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString ini = QDir(pasta.path()).filePath(QStringLiteral("trovoview.ini"));
    const auto escreveIni = [&ini](const QString& valor) {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("[programas]\ncalculadora=%1\n").arg(valor).toUtf8());
    };

    escreveIni(QStringLiteral("\"%1\" %2").arg(programa, marca));
    EXPECT_TRUE(iniciaCalculadora(ini));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marca); }, 20000));

    // Shell operators in the setting are ordinary characters: "true;" is no program, and
    // the touch after it never runs.
    escreveIni(QStringLiteral("true; touch %1").arg(invadida));
    EXPECT_FALSE(iniciaCalculadora(ini));
    // A setting that does not split (an open quote) starts nothing.
    escreveIni(QStringLiteral("'%1").arg(programa));
    EXPECT_FALSE(iniciaCalculadora(ini));
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(invadida));
}

TEST(Mensa, NaoLeavesNoScreenToReviewAndTheLessonEnds)
{
    Demo d;
    LTprojeto& projeto = *d.p.modelo.objProjetoAtual;
    projeto.teste_vest = 1;
    projeto.oculta_avaliacao = 1;
    d.p.nav->servicos.primeiraTelaPendente = [] { return QStringLiteral("cores"); };
    d.avancaAte("fim");
    ASSERT_EQ(d.tela(), "fim");
    d.dialogs.answer([](forms::ModalForm& form) {
        auto& w = dynamic_cast<mensa&>(form);
        EXPECT_EQ(w.windowTitle(), "Mensagem");
        EXPECT_TRUE(w.opSim->isChecked());
        EXPECT_EQ(w.opSim->text(), "Sim");
        EXPECT_EQ(w.opNao->text(), "Não");
        EXPECT_TRUE(w.OK->isDefault());
        w.opNao->click();
        form.press(0);
    });
    d.avanca();
    // The demo keeps counts alone: its checks counted the answers, the hidden assessment
    // shows no box of the grade after this one.
    ASSERT_EQ(d.dialogs.asked().size(), 1u);
    EXPECT_EQ(d.dialogs.asked().front().text, kMsgPendentes);
    EXPECT_TRUE(d.p.navegacao.sTelaRever.isEmpty());
    // No review: the lesson ended, its screen cleared and the window unloaded.
    EXPECT_EQ(d.p.modelo.objTelaAtual, nullptr);
    EXPECT_TRUE(d.janela().descarregada());
}

TEST(CaixaEntrada, GivesTheTextTypedOrNothingWhenCancelled)
{
    forms::ScriptedDialogs dialogs;
    dialogs.answer([](forms::ModalForm& form) {
        auto& w = dynamic_cast<CaixaEntrada&>(form);
        EXPECT_EQ(w.question().text, "Tempo em segundos");
        EXPECT_EQ(w.question().buttons, (QStringList{"OK", "Cancelar"}));
        QTest::keyClicks(w.texto, QStringLiteral("2,5"));
        form.press(0);
    });
    EXPECT_EQ(InputBox(dialogs, QStringLiteral("Tempo em segundos")), std::optional<QString>(QStringLiteral("2,5")));
    dialogs.answer(0);   // OK on an empty box: an empty answer, not a cancel
    EXPECT_EQ(InputBox(dialogs, QStringLiteral("?")), std::optional<QString>(QString()));
    dialogs.answer([](forms::ModalForm& form) {
        QTest::keyClicks(dynamic_cast<CaixaEntrada&>(form).texto, QStringLiteral("perdido"));
        form.press(1);
    });
    EXPECT_EQ(InputBox(dialogs, QStringLiteral("?")), std::nullopt);
}

TEST(Desor, ShowsThePictureObjectAtItsNaturalSize)
{
    Demo d;
    controle& j = d.janela();
    QImage grande(900, 700, QImage::Format_ARGB32);
    grande.fill(Qt::blue);
    j.imagem.Load(7)->setPicture(grande);

    bool visto = false;
    d.dialogs.answer([&](forms::ModalForm& form) {
        auto& w = dynamic_cast<desor&>(form);
        visto = true;
        EXPECT_EQ(w.windowTitle(), "Imagem em Tamanho Original");
        EXPECT_EQ(forms::tag(&w), "7");
        EXPECT_EQ(w.Picture().convertToFormat(grande.format()), grande);
        // Larger than the window: cut at its edges, not scaled.
        EXPECT_FALSE(w.imagem->hasScaledContents());
        EXPECT_LT(w.imagem->width(), grande.width());
        EXPECT_EQ(w.question().buttons, QStringList{"&Sair"});
        // Every activation reads the object again.
        QImage outra(20, 10, QImage::Format_ARGB32);
        outra.fill(Qt::green);
        j.imagem[7]->setPicture(outra);
        w.hide();
        w.show();
        EXPECT_EQ(w.Picture().convertToFormat(outra.format()), outra);
        form.press(0);
    });
    mostraDesor(*d.p.nav, j, QStringLiteral("imagem"), 7);
    EXPECT_TRUE(visto);
    EXPECT_EQ(d.p.modelo.sTipoObjAtual, "imagem");

    // An effect picture reads the effect pictures' array, not imagem 7.
    d.dialogs.answer([](forms::ModalForm& form) {
        EXPECT_TRUE(dynamic_cast<desor&>(form).Picture().isNull());
        form.press(0);
    });
    mostraDesor(*d.p.nav, j, QStringLiteral("imagem_efeito"), 7);
    EXPECT_EQ(d.p.modelo.sTipoObjAtual, "imagem_efeito");
}

// The picture objects hold their picture at the size they show it; the window reads the
// file again at its own size, a picture larger than the pictures' bounds as large as they
// allow, for a plain picture and a picture with effects.
TEST(Desor, ReadsThePictureFileAgainAtItsOwnSize)
{
    struct Caso {
        const char* tipo;
        int indice;
        const char* arquivo;
        QSize tamanho;
        QSize mostrada;
    };
    const Caso casos[] = {
        {"imagem", 7, "disco.png", {600, 600}, {600, 600}},
        {"imagem_efeito", 7, "foto.jpg", {3000, 4000}, {3000, 4000}},
        // Over the bounds set below: a JPEG read at half its size, not the object's copy.
        {"imagem", 8, "grande.jpg", {2000, 1600}, {1000, 800}},
    };
    QTemporaryDir pasta;
    controls::CacheFiguras& cache = controls::CacheFiguras::instancia();
    const controls::CacheFiguras::Limites antes = cache.limites();
    Demo d;
    controle& j = d.janela();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        const QString arquivo = pasta.filePath(QString::fromLatin1(c.arquivo));
        QImage original(c.tamanho, QImage::Format_RGB32);
        original.fill(Qt::darkCyan);
        ASSERT_TRUE(original.save(arquivo));
        controls::CacheFiguras::Limites limites = antes;
        if (c.tamanho != c.mostrada) {
            limites.pixelsPorFigura = 1000 * 1000;
            limites.lidosPorFigura = 1500 * 1000;
        }
        cache.setLimites(limites);

        const QString tipo = QString::fromLatin1(c.tipo);
        auto* objeto = tipo == "imagem" ? j.imagem.Load(c.indice) : j.imagem_efeito.Load(c.indice);
        objeto->resize(280, 300);
        ASSERT_TRUE(objeto->loadPicture(arquivo));
        ASSERT_EQ(objeto->picture().size(), QSize(280, 300));
        QSize vista;
        d.dialogs.answer([&](forms::ModalForm& form) {
            vista = dynamic_cast<desor&>(form).Picture().size();
            form.press(0);
        });
        mostraDesor(*d.p.nav, j, tipo, c.indice);
        cache.setLimites(antes);
        EXPECT_EQ(vista, c.mostrada);
        // The object keeps its own copy, at the size it shows.
        EXPECT_EQ(objeto->picture().size(), QSize(280, 300));
    }
}

} // namespace

TEST(Desor, ADoubleClickOnAPlainPictureOfTheScreenOpensItAtItsNaturalSize)
{
    Demo d;
    controle& j = d.janela();
    j.servicos().apagar_Tela();
    j.servicos().carregar_tela(QStringLiteral("figuras"), true);
    ASSERT_EQ(d.tela(), "figuras");
    ASSERT_TRUE(j.imagem.IsLoaded(1));
    QString titulo;
    QString tag;
    d.dialogs.answer([&](forms::ModalForm& form) {
        auto& w = dynamic_cast<desor&>(form);
        titulo = w.windowTitle();
        tag = forms::tag(&w);
        EXPECT_FALSE(w.Picture().isNull());
        form.press(0);
    });
    QTest::mouseDClick(j.imagem[1], Qt::LeftButton);
    EXPECT_EQ(titulo, "Imagem em Tamanho Original");
    EXPECT_EQ(tag, "1");
    EXPECT_EQ(d.p.modelo.sTipoObjAtual, "imagem");
}
