// Showing a screen: the order of its steps and its failure table.
#include "ApresentacaoFixture.h"
#include "presentation/MostraTela.h"

#include "platform/forms/MousePointer.h"
#include "platform/paths/PathMapper.h"
#include "platform/vb/FalhasDaAula.h"
#include "platform/vb/VbError.h"
#include "support/MensagensGravadas.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A screen whose objects' show routines fail with the given numbers, one per object.
struct Falhas : Apresentacao {
    explicit Falhas(const std::vector<int>& numeros)
    {
        const int n = static_cast<int>(numeros.size());
        ctx.rotinas.registra(TipoObj::imagem, RotinaMostra{[n](const NivelModelo&) { return n; }, [numeros](int16_t i) {
                                                               const int numero = numeros.at(static_cast<size_t>(i - 1));
                                                               throw vb::VbError(numero, vb::errorDescription(numero));
                                                           }});
        for (int i = n; i >= 1; --i)
            entrada("imagem", static_cast<int16_t>(i));
    }

    QStringList mensagens() const
    {
        QStringList r;
        for (const QString& c : chamadas)
            if (c.startsWith("msg "))
                r << c.mid(4);
        return r;
    }
};

} // namespace

TEST(MostraTela, PreparesBuildsTheDropTargetsAndShowsEverythingAtOnce)
{
    Apresentacao a;
    a.registraFixo(TipoObj::rotulo, "rotulo", 1);
    a.registraFixo(TipoObj::imagem, "imagem", 1);
    a.entrada("rotulo", 1);
    a.entrada("imagem", 1);
    a.janela->Timer3->setEnabled(true);
    mostraTela(a.ctx);
    EXPECT_EQ(a.chamadas.mid(0, 3), (QStringList{"preparaSoltarImagem", "imagem 1", "rotulo 1"}));
    EXPECT_TRUE(a.lSequenciaObjetos);
    EXPECT_FALSE(a.janela->Timer3->enabled());
    EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);
}

TEST(MostraTela, EachFailureIsHandledByItsNumber)
{
    // The walk goes on past its show routines' failures without a message.
    Falhas f({53, 7, 3043});
    mostraTela(f.ctx);
    EXPECT_EQ(f.mensagens(), QStringList{});
    EXPECT_FALSE(f.chamadas.contains("encerra"));

    // Failures of the showing's own steps: the drop targets, then the first object of a
    // screen in sequence (shown by itself, outside the walk).
    // Every message names the screen and the lesson's file after its text; a failure
    // passed over in silence names them on the console.
    struct Caso {
        int primeira, segunda;
        QStringList mensagens;
        int avisos; // console lines of failures passed over
    };
    const QTemporaryDir aula;
    const paths::PathMapper mapa(aula.path());
    const QString onde = "\n\nTela \"T7\" da aula " + QDir(aula.path()).filePath("trovo.mdb");
    const QString titulo = kTituloMensagem + "|";
    auto texto = [&](int n) { return titulo + QString::number(n) + ":" + vb::errorDescription(n) + onde; };
    const Caso casos[] = {
        // The same fault twice on one screen is said once.
        {53, 53, {}, 1},
        {380, 481, {}, 2},
        {76, 53, {titulo + kMsgPathNaoEncontrado + onde}, 1},
        {5, 13, {texto(5)}, 0},
        {3021, 3021, {texto(3021)}, 0},
        {3021, 5, {texto(3021), texto(5)}, 0},
        {3043, 5, {titulo + kMsgErroAcessoArquivo + onde}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 %2").arg(c.primeira).arg(c.segunda).toStdString());
        vb::novaTelaDasFalhas(QStringLiteral("T7"));
        MensagensGravadas<QtWarningMsg> avisos;
        Apresentacao a;
        a.ctx.mapa = &mapa;
        a.tela().codigo = "T7";
        a.tela().sequencia_objetos = 1;
        a.entrada("rotulo", 1);
        a.ctx.servicos.preparaSoltarImagem = [&] { throw vb::VbError(c.primeira, vb::errorDescription(c.primeira)); };
        a.ctx.rotinas.registra(TipoObj::rotulo, RotinaMostra{[](const NivelModelo&) { return 1; }, [&](int16_t) {
                                                                 a.chamadas << "rotulo";
                                                                 throw vb::VbError(c.segunda, vb::errorDescription(c.segunda));
                                                             }});
        a.inicio.lFundoVisivel = true;
        mostraTela(a.ctx);
        QStringList mensagens;
        for (const QString& ch : a.chamadas)
            if (ch.startsWith("msg "))
                mensagens << ch.mid(4);
        EXPECT_EQ(mensagens, c.mensagens);
        const QStringList passadas = avisos.linhas.filter("Falha da aula deixada de lado");
        EXPECT_EQ(passadas.size(), c.avisos) << avisos.linhas.join('\n').toStdString();
        for (const QString& linha : passadas)
            EXPECT_TRUE(linha.contains(onde.mid(2))) << linha.toStdString();
        const bool encerra = c.primeira == 3043;
        EXPECT_EQ(a.chamadas.contains("encerra"), encerra);
        // After 3043 nothing more runs; otherwise the showing goes on past the failure.
        EXPECT_EQ(a.chamadas.contains("rotulo"), !encerra);
        EXPECT_EQ(a.lSequenciaObjetos, !encerra);
        // The backdrop is gone even after a silent failure; the pointer is back.
        EXPECT_FALSE(a.inicio.lFundoVisivel);
        EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);
    }
}

TEST(MostraTela, AFailureWhileReadingTheScreenShowsEverything)
{
    Apresentacao a;
    a.registraFixo(TipoObj::imagem, "imagem", 1);
    a.entrada("imagem", 1);
    a.modelo.objTelaAtual.reset();
    mostraTela(a.ctx);
    EXPECT_TRUE(a.chamadas.contains("imagem 1"));
    EXPECT_EQ(a.chamadas.filter("msg ").size(), 1);
}
