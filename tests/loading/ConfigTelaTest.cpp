// The screen record read from table tela and the screen's own payloads, and the test of
// child screens.
#include "loading/ConfigTela.h"

#include "support/ProjetoFixture.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// One recorded call of the web download service, its members in the order of the call's arguments.
// The start value -1 keeps an unfilled index apart from 0, the index the sound test expects.
struct Download {
    QString nome, letra, tela, prefixo;
    int indice = -1;
};

// Fixture that plays the loader for one screen. A test first adds its rows and payloads to
// projeto, then calls le(), which opens the project on its first call, loads the payload snapshots
// of the screen and runs ConfigTela on its row. Services and model may be changed between two
// calls of le() to see their effect on the same row.
class ConfigTelaTest : public ::testing::Test {
protected:
    ConfigTelaTest()
    {
        // The display is given in units with 15 to a pixel: 15360 by 11520 units, so a screen
        // without its own size is expected to come out as 1024 by 768.
        criaModelo(modelo, TamanhoDisplay{1024 * 15.0, 768 * 15.0, 15.0, 15.0});
        // Counts how often a reading step reported a failure. ConfigTela handles such errors
        // inside its steps, so this counter is how the tests tell a reported failure from a silent
        // one.
        servicos.escondeFundo = [this] { ++fundoFechado; };
    }

    // The screen's own payloads: texts of kind 90 at positions 1 to 12 and 20, the
    // title-bar text, the sounds of indexes 0 to 12, the picture, the film and the program.
    void payloadsDaTela(const QString& tela)
    {
        // The text carries its own position, so finding "texto 8" in a member proves that position
        // 8 was looked up and not a neighbour.
        for (int p : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 20})
            projeto.addPayload("objtexto", tela, 90, 0, {{"posicao", p}, {"Texto", QString("texto %1").arg(p)}});
        // The title-bar text has kind 91, so it shares position 1 with the first message without
        // clashing with it.
        projeto.addPayload("objtexto", tela, 91, 0, {{"posicao", 1}, {"Texto", "barra"}});
        // Index 0 is the sound of the screen itself; indexes 1 to 12 go with the twelve message
        // sounds.
        for (int i = 0; i <= 12; ++i)
            projeto.addPayload("objsom", tela, 90, i, {{"arquivo", QString("som%1.wav").arg(i)}});
        projeto.addPayload("objimagem", tela, 90, 0, {{"posicao", 0}, {"arquivo", "fundo.bmp"}});
        projeto.addPayload("objfilme", tela, 90, 0, {{"arquivo", "abertura.avi"}});
        projeto.addPayload("objprograma", tela, 90, 0, {{"arquivo", "calc.exe"}, {"exportar", 0}});
    }

    // Reads screen `codigo` (the columns named, all by default) as the loader does.
    LTtela le(const QString& codigo = "T01", const QString& colunas = "*")
    {
        // Opened once and kept, so a test can read many screens in a row. Rows are therefore added
        // before the first call.
        if (!banco)
            banco = projeto.openProject();
        // Must run before ConfigTela: the lookups of texts, sounds and pictures read these
        // snapshots, which hold the payloads of this one screen.
        AbreObjetosTela(objetos, tabelas, *banco, codigo);
        // Closes the snapshots just opened while the database stays open: the row of tela can
        // still be read, but the payload lookups fail.
        if (fechaAntes)
            FechaObjetosTela(objetos);
        // Built anew for each call, so what a test has changed in modelo or servicos since the
        // last call takes effect.
        ContextoCarga ctx{*banco, mapa, modelo, objetos, tabelas, servicos};
        const auto rs = banco->openSnapshot("select " + colunas + " from tela where codigo=?", {vb::Value(codigo)});
        // A non-fatal check, because the fatal ASSERT macros of the test library cannot be used in
        // a function that returns a value.
        EXPECT_FALSE(rs->eof());
        LTtela t;
        // The picture name is read back through this pointer, so the record gets its picture
        // object before the reading starts.
        t.imagem = std::make_shared<objFigura>();
        ConfigTela(ctx, *rs, t);
        return t;
    }

    // A name in the player's folder, as the lookups complete it.
    QString emPasta(const QString& nome) const { return QDir(projeto.folder()).absolutePath() + "/" + nome; }

    // Declared first because mapa is built from its folder. Members are destroyed in reverse
    // order, so the database also goes before the project it belongs to.
    ProjetoFixture projeto;
    paths::PathMapper mapa{projeto.folder()};
    std::unique_ptr<db::Database> banco;
    EstadoModelo modelo;
    ObjetosTela objetos;
    TabelasProjeto tabelas;
    ServicosCarga servicos;
    int fundoFechado = 0;
    // Set by a test before le() to make the payload lookups fail instead of finding nothing.
    bool fechaAntes = false;
};

// A row of tela for every case of a table: screens C1, C2 ... with the field set.
template <typename Caso>
void telasDosCasos(ProjetoFixture& projeto, const char* campo, const std::vector<Caso>& casos)
{
    // Counts from 1 while the case tables count from 0, so case i is read back as screen C(i + 1).
    int n = 0;
    for (const Caso& c : casos)
        projeto.addScreen(QString("C%1").arg(++n), {{campo, c.valor}});
}

} // namespace

TEST_F(ConfigTelaTest, AnAllNullRowGivesTheDefaultsAndTheScreensPayloads)
{
    // Without a column list the row holds its code and Null elsewhere, which is the case that
    // brings out the defaults.
    projeto.addScreen("T01");
    payloadsDaTela("T01");
    const LTtela t = le();
    // Null is an ordinary value to the reading steps: defaults are taken without an error being
    // reported.
    EXPECT_EQ(fundoFechado, 0);

    EXPECT_EQ(t.codigo, "T01");
    EXPECT_EQ(t.tempo_tela, 0);
    // Null takes the size of the display: 15360 units / 15 = 1024, and 11520 / 15 = 768 for the
    // height.
    EXPECT_EQ(t.largura, 1024);
    EXPECT_EQ(t.altura, 768);
    // mostrafundo and posicao are in this list although they are byte values and not plain
    // switches; for Null they give 0 like the rest.
    for (const uint8_t flag : {t.apagar_antes, t.paletas, t.bloqueia_recuo, t.menu_invisivel, t.cortar_som,
                               t.avalia_hiperlink, t.mostrafundo, t.posicao, t.posicionatopo, t.som_autoexec,
                               t.som_antes, t.som_fim, t.consistencia_contagem, t.grava_voto, t.converteanima,
                               t.errado_nrespondido, t.omiteindicacaoerro, t.sempreenchimentoigual,
                               t.sequencia_objetos, t.tela_filha, t.som_looping})
        EXPECT_EQ(flag, 0);
    EXPECT_EQ(t.borda_selecao, 0);
    EXPECT_EQ(t.cor, 0);
    // The default differs from 0 here and for cor_fundo_rotulo_movel below. It stands for Null
    // alone: a stored 0 stays 0, as FlagsNumbersAndBytes shows.
    EXPECT_EQ(t.cor_rotulo_hiperlink, 255);
    EXPECT_EQ(t.cor_borda_selecao, 0);
    EXPECT_EQ(t.cor_rotulo_movel, 0);
    EXPECT_EQ(t.cor_fundo_rotulo_movel, 65535);
    EXPECT_EQ(t.porcentagem_acertos, 0);
    EXPECT_EQ(t.tentativas_avancar, 0);
    EXPECT_EQ(t.titulo, "");
    EXPECT_EQ(t.autor, "");
    EXPECT_EQ(t.alvo, "");
    EXPECT_EQ(t.materia, "");
    EXPECT_EQ(t.assunto, "");
    EXPECT_EQ(t.data, 0.0);
    EXPECT_EQ(t.arquivo_contagem, "");

    // Switched messages: Null gives none. The others always come from the payloads.
    for (const QString* m : {&t.mensagem_parabens, &t.mensagem_revejateste, &t.mensagem_revejagira,
                             &t.mensagem_revejapreenche, &t.mensagem_faltaselecionar, &t.mensagem_faltaliga,
                             &t.mensagem_faltapreenche, &t.mensagem_faltagira, &t.mensagem_faltaarrastar, &t.msgbarra})
        EXPECT_EQ(*m, "");
    EXPECT_EQ(t.mensagem_faltadissertativa, "texto 10");
    EXPECT_EQ(t.mensagem_alternativas_incorretas, "texto 11");
    EXPECT_EQ(t.mensagem_fim_exercicios, "texto 12");
    EXPECT_EQ(t.omite_mensagem_tela_parabens, "texto 20");
    // The order matters: the element at i must be the member fed by sound index i + 1. For example
    // som_mensagem_faltagira stands at 7 and expects som8.wav. A new entry in the middle would
    // shift the names after it.
    const QString* sons[] = {&t.som_mensagem_parabens, &t.som_mensagem_revejateste, &t.som_mensagem_revejagira,
                             &t.som_mensagem_revejapreenche, &t.som_mensagem_faltaselecionar,
                             &t.som_mensagem_faltaliga, &t.som_mensagem_faltapreenche, &t.som_mensagem_faltagira,
                             &t.som_mensagem_faltaarrastar, &t.som_mensagem_faltadissertativa,
                             &t.som_mensagem_alternativas_incorretas, &t.som_mensagem_fim_exercicios};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(*sons[i], emPasta(QString("som%1.wav").arg(i + 1))) << "sound " << i + 1;

    // Null imagem and som take the payloads; Null film and program give none.
    EXPECT_EQ(t.imagem->arquivo, emPasta("fundo.bmp"));
    // Index 0, the one the message sounds above leave out.
    EXPECT_EQ(t.som, emPasta("som0.wav"));
    EXPECT_EQ(t.filme_autoexec, "");
    EXPECT_EQ(t.programa_autoexec, "");
}

// A lookup that finds no payload gives empty text and is no failure. That is why the backdrop
// counter stays at 0 here, unlike in the test whose snapshots are closed.
TEST_F(ConfigTelaTest, AnAllNullRowWithoutPayloadsHasNoPictureNoSoundAndNoMessages)
{
    projeto.addScreen("T01");
    const LTtela t = le();
    EXPECT_EQ(t.imagem->arquivo, "");
    EXPECT_EQ(t.som, "");
    EXPECT_EQ(t.mensagem_faltadissertativa, "");
    EXPECT_EQ(t.som_mensagem_parabens, "");
    EXPECT_EQ(fundoFechado, 0);
}

TEST_F(ConfigTelaTest, ARowLackingFieldsTakesTheLastColumnOfTheRules)
{
    // The size and the colour are stored but left out of the column list below. Finding 0 in the
    // record instead of 800 and 5 shows that the missing field, not the stored value, decides.
    projeto.addScreen("T01", {{"largura", 800}, {"cor", 5}, {"som_looping", 1}});
    payloadsDaTela("T01");
    // A field absent from the snapshot raises an error when read, where a Null would be a value.
    // The two lead to different results: an absent switch gives the payload text, a Null one gives
    // none.
    const LTtela t = le("T01", "codigo, som_looping");
    // Switches that cannot be tested take the payload texts.
    EXPECT_EQ(t.mensagem_parabens, "texto 1");
    EXPECT_EQ(t.mensagem_revejateste, "texto 2");
    EXPECT_EQ(t.mensagem_revejagira, "texto 3");
    EXPECT_EQ(t.mensagem_faltaarrastar, "texto 9");
    EXPECT_EQ(t.msgbarra, "barra");
    EXPECT_EQ(t.filme_autoexec, "abertura.avi");
    EXPECT_EQ(t.programa_autoexec, "calc.exe");
    // No picture, no sound.
    EXPECT_EQ(t.imagem->arquivo, "");
    EXPECT_EQ(t.som, "");
    // Sizes and the background colour stay as they were; the two special colours.
    EXPECT_EQ(t.largura, 0);
    EXPECT_EQ(t.altura, 0);
    EXPECT_EQ(t.cor, 0);
    EXPECT_EQ(t.cor_rotulo_hiperlink, 255);
    EXPECT_EQ(t.cor_fundo_rotulo_movel, 65535);
    EXPECT_EQ(t.som_looping, 1);
    EXPECT_EQ(t.codigo, "T01");
    // The failing reads of the reporting steps closed the backdrop.
    EXPECT_GT(fundoFechado, 0);
}

// These switches compare with exactly 1. A 2 counts as off, whereas flags such as apagar_antes
// take any stored non-zero value tried here as on.
TEST_F(ConfigTelaTest, MessageSwitchesTakeTheTextOnlyForOne)
{
    struct Caso {
        vb::Value valor;
        const char* esperado;
    };
    const std::vector<Caso> casos = {
        {vb::Value(int32_t(1)), "texto 1"}, {vb::Value(int32_t(0)), ""}, {vb::Value(int32_t(2)), ""},
        {vb::Value::null(), ""}};
    telasDosCasos(projeto, "mensagem_parabens", casos);
    // The screens whose switch is off get their texts too, so an empty result comes from the
    // switch and not from a missing payload.
    for (size_t i = 0; i < casos.size(); ++i)
        payloadsDaTela(QString("C%1").arg(i + 1));
    // Several switches in one row, each with its own value, show that one switch does not decide
    // for another: two texts appear and the third stays empty.
    projeto.addScreen("B", {{"msgbarra", 1}, {"mensagem_faltagira", 1}, {"mensagem_revejateste", 2}});
    payloadsDaTela("B");

    for (size_t i = 0; i < casos.size(); ++i)
        EXPECT_EQ(le(QString("C%1").arg(i + 1)).mensagem_parabens, casos[i].esperado) << "case " << i;
    const LTtela b = le("B");
    EXPECT_EQ(b.msgbarra, "barra");
    EXPECT_EQ(b.mensagem_faltagira, "texto 8");
    EXPECT_EQ(b.mensagem_revejateste, "");
}

TEST_F(ConfigTelaTest, TargetPercentageIsTheWholeTextAsANumber)
{
    struct Caso {
        vb::Value valor;
        int32_t esperado;
    };
    // The text counts as a number only as a whole: "12abc" gives 0, not 12. Blanks around it are
    // accepted, a comma is read as the decimal sign so that "70,5" ends as 70, and a negative
    // value is kept without being limited to 0.
    const std::vector<Caso> casos = {
        {vb::Value("70"), 70},   {vb::Value(""), 0},     {vb::Value("0"), 0},     {vb::Value("abc"), 0},
        {vb::Value::null(), 0},  {vb::Value("12abc"), 0}, {vb::Value(" 15 "), 15}, {vb::Value("70,5"), 70},
        {vb::Value("0abc"), 0},  {vb::Value("-5"), -5},
    };
    telasDosCasos(projeto, "porcentagem_acertos", casos);
    for (size_t i = 0; i < casos.size(); ++i)
        EXPECT_EQ(le(QString("C%1").arg(i + 1)).porcentagem_acertos, casos[i].esperado) << "case " << i;
}

TEST_F(ConfigTelaTest, FlagsNumbersAndBytes)
{
    // The values are chosen to separate three kinds of field: switches that shrink to 0 or 1 (5
    // and 3 both give 1), bytes that keep their value (mostrafundo stays 2) and numbers where a
    // stored 0 must not be taken for Null.
    projeto.addScreen("T01", {{"apagar_antes", 5}, {"paletas", 0}, {"borda_selecao", 3}, {"tempo_tela", 30},
                              {"largura", 0}, {"altura", 600}, {"cor", 255}, {"cor_rotulo_hiperlink", 0},
                              {"cor_fundo_rotulo_movel", 0}, {"mostrafundo", 2}, {"posicao", 300},
                              {"som_fim", 1}, {"sequencia_objetos", 1}, {"som_looping", vb::Value::null()},
                              {"titulo", "Primeira"}, {"data", vb::Value::date(40000.5)}, {"autor", "abc"}});
    const LTtela t = le();
    EXPECT_EQ(t.apagar_antes, 1);
    EXPECT_EQ(t.paletas, 0);
    EXPECT_EQ(t.borda_selecao, 1);
    EXPECT_EQ(t.tempo_tela, 30);
    EXPECT_EQ(t.largura, 0); // a stored 0 is 0
    EXPECT_EQ(t.altura, 600);
    EXPECT_EQ(t.cor, 255);
    EXPECT_EQ(t.cor_rotulo_hiperlink, 0);
    EXPECT_EQ(t.cor_fundo_rotulo_movel, 0);
    EXPECT_EQ(t.mostrafundo, 2);
    EXPECT_EQ(t.posicao, 0); // out of a byte's range
    EXPECT_EQ(t.som_fim, 1);
    EXPECT_EQ(t.sequencia_objetos, 1);
    EXPECT_EQ(t.som_looping, 0);
    EXPECT_EQ(t.titulo, "Primeira");
    EXPECT_EQ(t.autor, "abc");
    EXPECT_EQ(t.data, 40000.5);
    // Holds although 300 did not fit in posicao: that step lets the failure pass silently and
    // leaves the member at 0.
    EXPECT_EQ(fundoFechado, 0);
}

TEST_F(ConfigTelaTest, BackgroundPictureNames)
{
    struct Caso {
        vb::Value imagem;
        vb::Value arquivo;
        QString esperado;
    };
    // A name containing a colon counts as complete and is kept, while a plain name gets the
    // player's folder in front. The length test comes on top of that: ":" is dropped and "C:" is
    // stored.
    const std::vector<Caso> casos = {
        {vb::Value(int32_t(1)), vb::Value("fundo.bmp"), emPasta("fundo.bmp")},
        {vb::Value(int32_t(0)), vb::Value("fundo.bmp"), ""},
        {vb::Value(int32_t(1)), vb::Value(":"), ""},   // one character: no picture
        {vb::Value(int32_t(1)), vb::Value("C:"), "C:"}, // two characters are stored
        {vb::Value(int32_t(1)), vb::Value("http://servidor/fundo.bmp"), "http://servidor/fundo.bmp"},
        {vb::Value(int32_t(1)), vb::Value::null(), ""},
    };
    int n = 0;
    for (const Caso& c : casos) {
        const QString tela = QString("C%1").arg(++n);
        projeto.addScreen(tela, {{"imagem", c.imagem}});
        // The background is looked up under kind 90, index 0 and position 0. The file is stored
        // even where the switch is 0, so that case proves the switch is obeyed.
        projeto.addPayload("objimagem", tela, 90, 0, {{"posicao", 0}, {"arquivo", c.arquivo}});
    }
    for (size_t i = 0; i < casos.size(); ++i)
        EXPECT_EQ(le(QString("C%1").arg(i + 1)).imagem->arquivo, casos[i].esperado) << "case " << i;
}

TEST_F(ConfigTelaTest, ScreenSoundIsCompletedOrDownloaded)
{
    std::vector<Download> pedidos;
    QString resposta = "/tmp/baixados/S3Fun0som.wav";
    // Captures by reference: the requests are collected in pedidos, and changing resposta later
    // changes the answer without setting the service again.
    servicos.ObtemArquivoWeb = [&](const QString& nome, const QString& letra, const QString& tela,
                                   const QString& prefixo, int indice) {
        pedidos.push_back({nome, letra, tela, prefixo, indice});
        return resposta;
    };
    struct Caso {
        vb::Value som;
        vb::Value arquivo; // Empty: no payload row
        QString esperado;
    };
    // Three ways to a sound name: a plain name is completed with the folder, an http address is
    // replaced by the copy the service returns, and a name with a drive letter stays as stored.
    const std::vector<Caso> casos = {
        {vb::Value(int32_t(1)), vb::Value("som.wav"), emPasta("som.wav")},
        {vb::Value(int32_t(1)), vb::Value("http://srv/som.wav"), "/tmp/baixados/S3Fun0som.wav"},
        {vb::Value(int32_t(1)), vb::Value("D:\\sons\\a.wav"), "D:\\sons\\a.wav"},
        {vb::Value(int32_t(0)), vb::Value("som.wav"), ""},
        {vb::Value(int32_t(1)), vb::Value(), ""},
    };
    int n = 0;
    for (const Caso& c : casos) {
        const QString tela = QString("C%1").arg(++n);
        projeto.addScreen(tela, {{"som", c.som}});
        if (!c.arquivo.isEmpty())
            projeto.addPayload("objsom", tela, 90, 0, {{"arquivo", c.arquivo}});
    }
    for (size_t i = 0; i < casos.size(); ++i)
        EXPECT_EQ(le(QString("C%1").arg(i + 1)).som, casos[i].esperado) << "case " << i;

    // Five screens were read but one request was made, for the http address. The check is fatal
    // because the lines below use the first element.
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].nome, "http://srv/som.wav");
    EXPECT_EQ(pedidos[0].letra, "S");
    EXPECT_EQ(pedidos[0].tela, "C2");
    EXPECT_EQ(pedidos[0].prefixo, "Fun");
    EXPECT_EQ(pedidos[0].indice, 0);

    // No copy can be made: no sound.
    resposta.clear();
    EXPECT_EQ(le("C2").som, "");
    // With no service set the result is the same as with a service that returns an empty name.
    servicos.ObtemArquivoWeb = nullptr;
    EXPECT_EQ(le("C2").som, "");
}

TEST_F(ConfigTelaTest, AutoFilmAndProgramOnlyAboveZero)
{
    struct Caso {
        vb::Value valor;
        bool comPayload;
    };
    // A negative value is off here, so the test is for above zero and not for different from zero.
    const std::vector<Caso> casos = {{vb::Value(int32_t(1)), true}, {vb::Value(int32_t(0)), false},
                                     {vb::Value(int32_t(-1)), false}, {vb::Value::null(), false}};
    int n = 0;
    for (const Caso& c : casos) {
        const QString tela = QString("C%1").arg(++n);
        projeto.addScreen(tela, {{"filme_autoexec", c.valor}, {"programa_autoexec", c.valor}});
        payloadsDaTela(tela);
    }
    for (size_t i = 0; i < casos.size(); ++i) {
        const LTtela t = le(QString("C%1").arg(i + 1));
        // The stored name comes back as it is, without the player's folder that pictures and
        // sounds get.
        EXPECT_EQ(t.filme_autoexec, casos[i].comPayload ? "abertura.avi" : "") << "case " << i;
        EXPECT_EQ(t.programa_autoexec, casos[i].comPayload ? "calc.exe" : "") << "case " << i;
    }
}

TEST_F(ConfigTelaTest, VotersIdentifyingOnEntryMakeEveryScreenCheckConsistency)
{
    projeto.addScreen("T01", {{"consistencia_contagem", 1}});
    EXPECT_EQ(le().consistencia_contagem, 1);
    // The row is unchanged, so the step from 1 to 99 comes from the project's setting alone, which
    // overrides the column.
    modelo.objProjetoAtual->voto_entrada = 1;
    EXPECT_EQ(le().consistencia_contagem, 99);
}

TEST_F(ConfigTelaTest, ChildScreenOnlyFromTheMainWindowInsideALinkChain)
{
    struct Caso {
        vb::Value valor;
        int16_t nivel, pilha;
        uint8_t esperado;
    };
    // Two conditions join the flag: the level must be 0 and the link stack must not be empty. The
    // first case fails on the stack (0), the third on the level (1), though both have the flag
    // set.
    const std::vector<Caso> casos = {
        {vb::Value(int32_t(1)), 0, 0, 0}, // reached in the lesson sequence
        {vb::Value(int32_t(1)), 0, 1, 1}, // through a link from the main window
        {vb::Value(int32_t(1)), 1, 2, 0}, // through a link from a child screen
        {vb::Value(int32_t(2)), 0, 1, 1}, // any other value than 0 counts as 1
        {vb::Value(int32_t(0)), 0, 1, 0},
        {vb::Value::null(), 0, 1, 0},
    };
    telasDosCasos(projeto, "tela_filha", casos);
    for (size_t i = 0; i < casos.size(); ++i) {
        modelo.nNivelAtual = casos[i].nivel;
        modelo.nPilhaLinks = casos[i].pilha;
        EXPECT_EQ(le(QString("C%1").arg(i + 1)).tela_filha, casos[i].esperado) << "case " << i;
    }
    modelo.nNivelAtual = 0;
}

TEST_F(ConfigTelaTest, BallotFolderIsPreparedOrTheScreenCountsNoVotes)
{
    // som_looping is set so that the end of the test can see whether the step after a failed
    // preparation still ran.
    projeto.addScreen("T01", {{"arquivo_contagem", "C:\\votos"}, {"som_looping", 1}});
    projeto.addScreen("T02", {{"arquivo_contagem", ""}});
    // Until the ballot box is connected: a screen without a ballot.
    EXPECT_EQ(le("T01").arquivo_contagem, "");

    QStringList preparadas;
    // The service gets the record itself and may rewrite the folder. The added backslash shows
    // that the record keeps what the service leaves in it, not the stored text.
    servicos.PreparaContagemVotos = [&](LTtela& t) {
        preparadas << t.arquivo_contagem;
        t.arquivo_contagem += "\\";
    };
    EXPECT_EQ(le("T01").arquivo_contagem, "C:\\votos\\");
    EXPECT_EQ(le("T02").arquivo_contagem, "");
    // One entry after two reads: the service is not called for a screen whose folder is empty.
    EXPECT_EQ(preparadas, QStringList{"C:\\votos"});

    servicos.PreparaContagemVotos = [](LTtela& t) { t.arquivo_contagem.clear(); };
    EXPECT_EQ(le("T01").arquivo_contagem, "");
    EXPECT_EQ(fundoFechado, 0);

    // A preparation that fails runs the error step, and the next step still runs.
    servicos.PreparaContagemVotos = [](LTtela&) { throw vb::VbError(75, "Path/File access error"); };
    const LTtela t = le("T01");
    EXPECT_EQ(fundoFechado, 1);
    EXPECT_EQ(t.som_looping, 1);
}

TEST_F(ConfigTelaTest, LookupsThatFailReportInTheFirstStepsAndPassInTheOthers)
{
    // Both switches are on so that their lookups really take place. The other switched messages
    // stay Null and therefore cause no lookup that could fail.
    projeto.addScreen("T01", {{"mensagem_parabens", 1}, {"som", 1}});
    payloadsDaTela("T01");
    fechaAntes = true; // the loading snapshots are closed: every lookup fails
    // The sound lookups fail here as well, but in steps that pass over errors. They leave empty
    // names and add nothing to the count of 5 checked below.
    const LTtela t = le();
    EXPECT_EQ(t.mensagem_parabens, "");
    EXPECT_EQ(t.mensagem_faltadissertativa, "");
    EXPECT_EQ(t.som, "");
    EXPECT_EQ(t.som_mensagem_parabens, "");
    EXPECT_EQ(t.codigo, "T01");
    EXPECT_EQ(fundoFechado, 5); // the switched message and the four unswitched texts
}

TEST_F(ConfigTelaTest, EhTelaFilhaReadsTheFlagOfTheScreen)
{
    projeto.addScreen("NULO");
    projeto.addScreen("ZERO", {{"tela_filha", 0}});
    projeto.addScreen("UM", {{"tela_filha", 1}});
    projeto.addScreen("DOIS", {{"tela_filha", 2}});
    projeto.addScreen("T'X", {{"tela_filha", 1}});
    banco = projeto.openProject();
    // A Null flag and a code without a row both give false. The code is compared as plain text, so
    // an apostrophe matches its own row and the last entry, which reads like a condition, matches
    // none.
    const struct {
        const char* codigo;
        bool esperado;
    } casos[] = {{"NULO", false}, {"ZERO", false}, {"UM", true}, {"DOIS", true},
                 {"NENHUMA", false}, {"T'X", true}, {"' or tela_filha=1 or '", false}};
    for (const auto& c : casos)
        EXPECT_EQ(EhTelaFilha(*banco, c.codigo), c.esperado) << c.codigo;
    // With the database closed the query cannot run; the function answers false and lets no error
    // out.
    banco->close();
    EXPECT_FALSE(EhTelaFilha(*banco, "UM"));
}
