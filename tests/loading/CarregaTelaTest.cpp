// Loading and clearing screens on the real presentation window, offscreen, over project
// databases built by ProjetoFixture: the screen loader's dispatch by kind name, child
// levels, the label loader's rules, the simple loaders, the sound rule and the unloading
// of the window's object controls.
#include "loading/apagaTela.h"
#include "loading/carregaObjetosSimples.h"
#include "loading/carregaRotulos.h"
#include "loading/carregaTela.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/Tag.h"
#include "platform/vb/FalhasDaAula.h"
#include "support/ProjetoFixture.h"
#include "window/controle.h"

#include <QDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Colunas = ProjetoFixture::Columns;

// A player on a fixture's project: its model, the main window, and screen loading with
// the loaders of this folder. Messages and stopped sounds are recorded.
struct Player {
    // Members are destroyed in reverse order, so the loading context goes first, then the window,
    // and the database and its fixture last. The context works on the database, model and tables
    // declared above it, so it must stay below them.
    ProjetoFixture f;
    std::unique_ptr<db::Database> bd;
    paths::PathMapper mapa{QString()};
    EstadoModelo modelo;
    EstadoExecucao estado;
    ObjetosTela objetos;
    TabelasProjeto tabelas;
    std::unique_ptr<controle> janela;
    std::unique_ptr<ContextoCarga> c;
    QStringList mensagens;
    // Counts the calls of the window's sound-stopping service. A test sets it back to 0 before the
    // step it wants to measure.
    int sonsParados = 0;
    // Taken while the Player is built, before abre runs, so the destructor can put the process
    // back in the folder it started from.
    QString pastaAntes = QDir::currentPath();

    // Opens the project once the test has filled it.
    void abre()
    {
        // The order matters from here on: the mapper needs the project's folder, the tables need
        // the open database, the context needs both and the filled model, and the window needs the
        // model.
        bd = f.openProject();
        mapa = paths::PathMapper(f.folder());
        // Gives a display of 15360 by 11520, that is 1024 by 768 at 15 units to the pixel.
        criaModelo(modelo, TamanhoDisplay{1024 * 15.0, 768 * 15.0});
        modelo.objProjetoAtual->codigo = "P1";
        AbreTabelasProjeto(tabelas, *bd);
        c = std::make_unique<ContextoCarga>(*bd, mapa, modelo, objetos, tabelas);
        registraCarregadoresBasicos(*c);
        // Messages go to a list instead of a dialog, so a test can count them and read their text.
        // This and the next service capture this, so a Player must stay where it was built.
        c->servicos.exibeMensagem = [this](const QString& t) { mensagens << t; };
        ControleServicos s;
        s.paraSons = [this] { ++sonsParados; };
        janela = std::make_unique<controle>(modelo, estado, s, OpcoesControle{true, vb::Twips{}});
        // The model gets a bare pointer here; the Player keeps the ownership through janela.
        modelo.objJanelaBase = janela.get();
        // s is a local of abre, so it is captured by value: the function is called later, when a
        // child level opens, and a reference would dangle by then. The copy still counts stopped
        // sounds in this same Player.
        modelo.criaJanelaNivel = [this, s] {
            return novaJanelaNivel(modelo, estado, s, OpcoesControle{true, vb::Twips{}});
        };
        // Comes after objJanelaBase is set, since the current window is chosen from what the model
        // holds.
        selecionaJanela(modelo);
    }

    ~Player()
    {
        // The current folder belongs to the whole process, so a test that left it changed would
        // affect the tests after it.
        QDir::setCurrent(pastaAntes);
        // The destructor's body runs before the members are destroyed, so the tables are closed
        // while the database object still exists.
        FechaTabelasProjeto(tabelas);
    }

    // With the default of 0 the screen is loaded but not shown; 1 also calls the mostraTela
    // service.
    void carrega(const QString& codigo, int16_t mostrar = 0) { carregar_tela(*c, codigo, mostrar); }
    // Gives the level in use at the moment of the call. After a child screen is loaded it means
    // the child's collections, so a test that wants the parent's must keep them beforehand.
    NivelModelo& atual() { return modelo.atual; }
};

// A label row that adds: place, size, the letter picture's switch and the font.
Colunas rotulo(Colunas extra = {})
{
    // These columns are enough for a row to become a label. A test that wants the row dropped
    // overrides one of them, as with a Null fonte.
    Colunas c{{"esquerdo", 10}, {"topo", 20}, {"largura", 300}, {"altura", 40}, {"imagem_visivel", 0},
              {"fonte", "DejaVu Sans"}, {"borda", 0}};
    // A column given again takes the new value.
    for (const auto& [nome, valor] : extra) {
        // Looks for the column among those already present, so it is replaced and not listed
        // twice. For example, a Null fonte takes the place of "DejaVu Sans", while tamanho, which
        // has no default here, is appended.
        const auto igual = [&nome](const auto& coluna) { return coluna.first == nome; };
        if (const auto it = std::find_if(c.begin(), c.end(), igual); it != c.end())
            it->second = valor;
        else
            c.emplace_back(nome, valor);
    }
    return c;
}

// Writes the rotulos row alone, without a posicao row. The screen loader dispatches by the posicao
// rows, so the tests that use this helper call CarregaRotulos themselves.
void linhaRotulo(ProjetoFixture& f, const QString& tela, int indice, Colunas extra = {})
{
    // These two columns are added outside rotulo(), whose replacing does not reach them, so extra
    // must not name tela or indice or the column would be given twice.
    Colunas c{{"tela", tela}, {"indice", indice}};
    const Colunas resto = rotulo(std::move(extra));
    c.insert(c.end(), resto.begin(), resto.end());
    f.insert("rotulos", c);
}

// tipo tells what the text is for and posicao tells apart several texts of one object. With tipo
// 18, for example, position 0 holds the typed text and position 1 the file name.
void texto(ProjetoFixture& f, const QString& tela, int tipo, int indice, int posicao, const QString& t)
{
    f.addPayload("objtexto", tela, tipo, indice, {{"posicao", posicao}, {"Texto", t}});
}

// objeto is a vb::Value and not a string so that a test can also write a Null kind name.
void posicao(ProjetoFixture& f, const QString& tela, const vb::Value& objeto, int indice, int pos)
{
    f.insert("posicao", {{"tela", tela}, {"objeto", objeto}, {"indice", indice}, {"posicao", pos}});
}

TEST(CarregaTela, EachKindIsLoadedOnceInTheOrderOfItsFirstAppearanceAndFunctionsLast)
{
    Player t;
    t.f.addScreen("T1");
    posicao(t.f, "T1", "teste", 1, 1);
    // The blanks around the name are trimmed before the lookup: this row is listed as "rotulo"
    // with kind 3 and calls that loader.
    posicao(t.f, "T1", " rotulo ", 1, 2);
    posicao(t.f, "T1", "teste", 2, 3);
    posicao(t.f, "T1", "imagem", 1, 4);
    // Letter case is not forgiven as blanks are. This row gets kind 0 and calls no loader, though
    // it stays in the object list.
    posicao(t.f, "T1", "Rotulo", 2, 5);
    posicao(t.f, "T1", "desconhecido", 1, 6);
    posicao(t.f, "T1", "iebrowser", 1, 7);
    posicao(t.f, "T1", vb::Value::null(), 1, 8);
    t.abre();
    QStringList chamadas;
    // Recorders registered after the basic loaders, so the calls come here instead of building
    // objects. The parentheses make a QString of the blank and the code first, because two plain C
    // strings cannot be added.
    for (const char* nome : {"teste", "rotulo", "imagem", "iebrowser"})
        t.c->carregadores.registra(nome, [&chamadas, nome](const QString& codigo) { chamadas << nome + (" " + codigo); });
    t.c->servicos.CarregaFuncoes = [&chamadas](const QString& codigo) { chamadas << "funcoes " + codigo; };

    struct Caso {
        bool lExisteIE;
        QStringList chamadas;
        uint8_t codigoIE;
    };
    // lExisteIE changes two things for the "iebrowser" row: whether its loader is called, and
    // whether its kind in the list is 29 or 0.
    const Caso casos[] = {
        {false, {"teste T1", "rotulo T1", "imagem T1", "funcoes T1"}, 0},
        {true, {"teste T1", "rotulo T1", "imagem T1", "iebrowser T1", "funcoes T1"}, 29},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.lExisteIE);
        chamadas.clear();
        // The second case loads again without apagar_Tela in between, so the list is emptied here
        // and the count below belongs to one load.
        t.atual().colPosicaoObj->cls();
        t.c->lExisteIE = caso.lExisteIE;
        t.carrega("T1");
        EXPECT_EQ(chamadas, caso.chamadas);

        // Every row but the one without a kind name is in the object list, in order.
        const ColPosicaoObj& lista = *t.atual().colPosicaoObj;
        // Eight rows were written and the one with the Null name is left out. As it is the last,
        // Item(n) still matches the row with posicao n.
        ASSERT_EQ(lista.Count(), 7);
        EXPECT_EQ(lista.Item(2)->tipoobjStr, "rotulo");
        EXPECT_EQ(lista.Item(2)->tipoobj, 3);
        EXPECT_EQ(lista.Item(3)->indice, 2);
        EXPECT_EQ(lista.Item(3)->posicao, 3);
        EXPECT_EQ(lista.Item(5)->tipoobj, 0);   // "Rotulo": another letter case
        EXPECT_EQ(lista.Item(6)->tipoobj, 0);
        EXPECT_EQ(lista.Item(7)->tipoobj, caso.codigoIE);
        EXPECT_TRUE(t.mensagens.isEmpty());
    }
}

TEST(CarregaTela, TheShowFlagDecidesWhetherTheScreenIsShown)
{
    Player t;
    t.f.addScreen("T1", {{"titulo", "Primeira"}});
    t.f.addObject("T1", "rotulo", 1, 1, rotulo());
    t.abre();
    int mostradas = 0;
    t.c->servicos.mostraTela = [&mostradas] { ++mostradas; };

    t.carrega("T1", 0);
    EXPECT_EQ(mostradas, 0);
    // The pointer must be back to normal after the load, whether or not the screen is shown.
    EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);
    EXPECT_EQ(t.modelo.objTelaAtual->titulo, "Primeira");
    EXPECT_EQ(t.atual().colRotulos->Count(), 1);

    // Without this the second load would start from a level that still holds the first load's
    // label.
    apagar_Tela(*t.c);
    t.carrega("T1", 1);
    EXPECT_EQ(mostradas, 1);
    // A screen that is not a child stays on the base level, so the current and the base screen are
    // the same object.
    EXPECT_EQ(t.modelo.objTelaAtual, t.modelo.objTelaBase);
    EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);
}

TEST(CarregaTela, ACodeWithoutARecordKeepsTheScreenAndStillLoadsItsObjects)
{
    Player t;
    t.f.addScreen("T1", {{"titulo", "Primeira"}});
    // An object is added for a code that never gets addScreen, so there are objects to load but no
    // screen record to read.
    t.f.addObject("SEM'REGISTRO", "rotulo", 1, 1, rotulo());
    t.abre();
    // Loads a real screen first to have a title in the model. The clearing that follows keeps the
    // title, so finding "Primeira" later shows that the missing record overwrote nothing.
    t.carrega("T1");
    apagar_Tela(*t.c);

    // The code, apostrophe included, is a bound value.
    t.carrega("SEM'REGISTRO");
    EXPECT_EQ(t.modelo.nNivelAtual, 0);
    EXPECT_EQ(t.modelo.objTelaAtual->titulo, "Primeira");
    EXPECT_EQ(t.atual().colRotulos->Count(), 1);
    EXPECT_TRUE(t.mensagens.isEmpty());
}

TEST(CarregaTela, AChildScreenOpensALevelWithItsOwnWindowAndItsClearingGoesBack)
{
    Player t;
    t.f.addScreen("T1");
    t.f.addObject("T1", "rotulo", 1, 1, rotulo());
    // tela_filha set to 1 is what makes the load open a new level instead of replacing the
    // parent's contents.
    t.f.addScreen("F", {{"tela_filha", 1}, {"titulo", "Filha"}});
    t.f.addObject("F", "rotulo", 1, 1, rotulo());
    t.f.addObject("F", "linha", 1, 2, {{"X1", 1}, {"Y1", 1}, {"X2", 5}, {"Y2", 5}, {"espessura", 1}, {"estilo", 0}});
    t.abre();
    t.carrega("T1");
    // Kept before the child is loaded, because objTelaAtual and atual() then move to the child's
    // level. The same pointers prove at the end that the parent came back and was not rebuilt.
    const auto telaBase = t.modelo.objTelaAtual;
    const auto rotulosBase = t.atual().colRotulos;

    // Reached through a link from the main window, while an object function of the
    // parent's screen moves its target: that movement stops under the child screen.
    t.modelo.nPilhaLinks = 1;
    // Made visible on the parent so that the two checks below mean something: the child's own item
    // must be hidden while the parent's stays as it was.
    t.janela->mnunota->setVisible(true);
    forms::VbTimer* movimento = t.janela->timerMoveObj.Load(1);
    // The timer is really running before the load, so finding it disabled afterwards can only come
    // from loading the child.
    movimento->setInterval(40);
    movimento->setEnabled(true);
    t.carrega("F", 1);
    EXPECT_FALSE(movimento->enabled());
    ASSERT_EQ(t.modelo.nNivelAtual, 1);
    EXPECT_NE(t.modelo.objTelaAtual, telaBase);
    EXPECT_EQ(t.modelo.objTelaAtual->titulo, "Filha");
    EXPECT_EQ(t.modelo.objTelaAtual->tela_filha, 1);
    controle* filha = janelaAtual(t.modelo);
    ASSERT_NE(filha, nullptr);
    EXPECT_NE(filha, t.janela.get());
    EXPECT_FALSE(filha->mnunota->isVisible());
    EXPECT_FALSE(filha->mnuavancar->isVisible());
    EXPECT_EQ(t.atual().colRotulos->Count(), 1);
    EXPECT_EQ(t.atual().colLinhas->Count(), 1);
    EXPECT_EQ(rotulosBase->Count(), 1);   // the parent's labels are untouched
    EXPECT_TRUE(t.janela->mnunota->isVisible());

    t.modelo.sProximaTela = "T1";
    apagar_Tela(*t.c);
    // filha is a bare pointer read after the clearing, so the window object must outlive its
    // unloading at least until this line.
    EXPECT_TRUE(filha->descarregada());
    EXPECT_EQ(t.modelo.nNivelAtual, 0);
    EXPECT_EQ(t.modelo.objTelaAtual, telaBase);
    EXPECT_EQ(t.atual().colRotulos, rotulosBase);
    EXPECT_EQ(rotulosBase->Count(), 1);
    EXPECT_EQ(janelaAtual(t.modelo), t.janela.get());
}

TEST(CarregaTela, FailuresBeforeTheObjectListShowOneMessagePerLoad)
{
    Player t;
    t.f.addScreen("T1");
    t.abre();
    // Every query of the load now fails: the payload snapshots silently, the screen
    // record and the object list with the closed database's failure.
    t.bd->close();
    t.carrega("T1");
    ASSERT_EQ(t.mensagens.size(), 1);
    // The text begins with the error number and a colon, which is what tells this failure from
    // another.
    EXPECT_TRUE(t.mensagens.front().startsWith("3420:"));
    t.carrega("T1");
    // Two messages after two loads: the screen record and the object list both fail in a load but
    // give one message, and the next load may speak again.
    EXPECT_EQ(t.mensagens.size(), 2);
    EXPECT_EQ(t.atual().colPosicaoObj->Count(), 0);
    EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);
}

// The label loader.

TEST(CarregaRotulos, LabelsAreNumberedInIndexOrderAndTakeTheirTexts)
{
    Player t;
    t.f.addScreen("T1");
    linhaRotulo(t.f, "T1", 5, {{"rotulo", 1}});
    linhaRotulo(t.f, "T1", 2, {{"rotulo", 1}});
    linhaRotulo(t.f, "T1", 9, {{"rotulo", 1}});
    // Texts are tied to the row's own index, not to the label's new number. Row 2 becomes label 1
    // and must still find "dois".
    texto(t.f, "T1", 3, 5, 0, "cinco");
    texto(t.f, "T1", 3, 2, 0, "dois");
    texto(t.f, "T1", 3, 9, 0, "nove");
    t.abre();
    // The label loader reads its texts from what this call opens for the screen, so a test that
    // calls the loader directly has to do it first.
    AbreObjetosTela(t.objetos, t.tabelas, *t.bd, "T1");
    CarregaRotulos(*t.c, "T1");
    const ColRotulos& col = *t.atual().colRotulos;
    ASSERT_EQ(col.Count(), 3);
    const char* esperados[] = {"dois", "cinco", "nove"};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(col.Item(i)->posicao->indice, i);
        EXPECT_EQ(col.Item(i)->rotulo, esperados[i - 1]);
    }
}

TEST(CarregaRotulos, TheRowsRulesGiveTheLabelsValues)
{
    Player t;
    t.f.addScreen("T1");
    // 1: rotulo 0; 2: rotulo Null; 3: rotulo 1 without a text; 4 to 8: registra_imagem
    // Null, 0, 1, 2, 3; 9: Null fonte (dropped); 10: Null tamanho takes the previous size.
    linhaRotulo(t.f, "T1", 1, {{"rotulo", 0}, {"tamanho", 12.0f}});
    linhaRotulo(t.f, "T1", 2, {{"tamanho", 14.0f}});
    linhaRotulo(t.f, "T1", 3, {{"rotulo", 1}, {"tamanho", 16.0f}});
    // Rows 4 to 8 give no tamanho, so the size carries over from row 3. Label 4 is checked for 16
    // at the end of the test.
    linhaRotulo(t.f, "T1", 4, {{"registra_imagem", vb::Value::null()}});
    linhaRotulo(t.f, "T1", 5, {{"registra_imagem", 0}});
    linhaRotulo(t.f, "T1", 6, {{"registra_imagem", 1}});
    linhaRotulo(t.f, "T1", 7, {{"registra_imagem", 2}});
    linhaRotulo(t.f, "T1", 8, {{"registra_imagem", 3}});
    linhaRotulo(t.f, "T1", 9, {{"fonte", vb::Value::null()}});
    linhaRotulo(t.f, "T1", 10, {{"tamanho", 20.0f}, {"funcaoativa", 1}});
    // Each of the five rows gets three texts, at positions 0 to 2, and each text names its own
    // position. The result therefore shows which one the loader picked.
    for (int i = 4; i <= 8; ++i)
        for (int p = 0; p <= 2; ++p)
            texto(t.f, "T1", 64, i, p, QString("registro %1.%2").arg(i).arg(p));
    t.abre();
    AbreObjetosTela(t.objetos, t.tabelas, *t.bd, "T1");
    CarregaRotulos(*t.c, "T1");

    const ColRotulos& col = *t.atual().colRotulos;
    // Ten rows less the one with the Null fonte.
    ASSERT_EQ(col.Count(), 9);
    EXPECT_EQ(col.Item(1)->rotulo, " ");
    EXPECT_EQ(col.Item(2)->rotulo, " ");
    EXPECT_EQ(col.Item(3)->rotulo, "");
    struct Registro {
        int item;
        QString texto;
        int16_t registra;
    };
    // registra_imagem chooses the text's position: 1 takes position 0, 2 takes position 1, 0 or
    // Null takes position 2, and 3 takes none even though texts exist. A Null is also stored as 0.
    const Registro registros[] = {{4, "registro 4.2", 0}, {5, "registro 5.2", 0}, {6, "registro 6.0", 1},
                                  {7, "registro 7.1", 2}, {8, "", 3}};
    for (const Registro& r : registros) {
        SCOPED_TRACE(r.item);
        EXPECT_EQ(col.Item(r.item)->mensagem_avalia, r.texto);
        EXPECT_EQ(col.Item(r.item)->funcao->registra, r.registra);
    }
    // The row with a Null fonte gave no label: the next one is numbered 9.
    EXPECT_EQ(col.Item(9)->posicao->indice, 9);
    EXPECT_FLOAT_EQ(col.Item(9)->tamanho, 20.0f);
    // The one funcaoativa column fills two places in the label, checked here and on the next line.
    EXPECT_EQ(col.Item(9)->funcaoativa->ativa, 1);
    EXPECT_EQ(col.Item(9)->ativa->funcaoativa, 1);
    EXPECT_FLOAT_EQ(col.Item(4)->tamanho, 16.0f);   // Null: the previous label's size
}

// Optional columns left empty are no fault: the console stays quiet about them. A row that
// cannot be added is a loss, and the console says so.
TEST(CarregaRotulos, TheConsoleNotesLostRowsButNotEmptyOptionalColumns)
{
    struct Caso {
        const char* nome;
        const char* coluna;
        int rotulos;
        int linhas;
    };
    const Caso casos[] = {
        {"Null tamanho", "tamanho", 1, 0},
        {"Null cor_transparente", "cor_transparente", 1, 0},
        {"Null fonte: the row is dropped", "fonte", 0, 1},
    };
    // Static because the message handler below has to be a plain function pointer, so its lambda
    // cannot capture a local list.
    static QStringList linhas;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Player t;
        t.f.addScreen("T1");
        linhaRotulo(t.f, "T1", 1, {{k.coluna, vb::Value::null()}});
        t.abre();
        AbreObjetosTela(t.objetos, t.tabelas, *t.bd, "T1");
        vb::novaTelaDasFalhas(QStringLiteral("T1"));
        // The static list outlives each case, so it must be emptied before counting again.
        linhas.clear();
        // The handler serves the whole process. The former one is kept and put back right after
        // the load, before the checks, so that later output goes its usual way. Lines without the
        // label loader's phrase are not counted.
        const QtMessageHandler anterior =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& texto) {
                if (texto.contains(QStringLiteral("carregando os rótulos")))
                    linhas << texto;
            });
        CarregaRotulos(*t.c, "T1");
        qInstallMessageHandler(anterior);
        EXPECT_EQ(t.atual().colRotulos->Count(), k.rotulos);
        EXPECT_EQ(linhas.size(), k.linhas) << linhas.join('\n').toStdString();
    }
}

TEST(CarregaRotulos, TheUsersSavedStateTakesPrecedenceOverTheRow)
{
    Player t;
    t.f.addScreen("T1");
    linhaRotulo(t.f, "T1", 1, {{"desativado", 1}});
    linhaRotulo(t.f, "T1", 2, {{"desativado", 0}});
    linhaRotulo(t.f, "T1", 3, {{"desativado", 1}});
    linhaRotulo(t.f, "T1", 4, {{"desativado", 0}});
    linhaRotulo(t.f, "T1", 5, {{"desativado", vb::Value::null()}});
    // All five labels have a message on file, so an empty message in the table below means that it
    // was not looked up, not that it was missing.
    for (int i = 1; i <= 5; ++i)
        texto(t.f, "T1", 68, i, 0, QString("desativado %1").arg(i));
    t.abre();
    // The loader is called directly here and no screen record is read, so the test sets the
    // current screen's code itself.
    t.modelo.objTelaAtual->codigo = "T1";

    struct Caso {
        const char* nome;
        bool usuario;
        uint8_t estado[5];
        QString mensagem[5];
    };
    // In the second case label 1 goes from the row's 1 to the saved 0 and loses its message, and
    // label 2 goes from 0 to the saved 1. Labels 3 to 5 have no saved state and follow their rows;
    // the Null of row 5 gives state 0 without a message.
    const Caso casos[] = {
        {"no identified user: the row decides, the message looked up even for 0", false, {1, 0, 1, 0, 0},
         {"desativado 1", "desativado 2", "desativado 3", "desativado 4", ""}},
        {"saved states 0 and 1 for the first two labels", true, {0, 1, 1, 0, 0},
         {"", "desativado 2", "desativado 3", "desativado 4", ""}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        t.atual().colRotulos->cls();
        // An unset service is how the loader sees that there is no identified user.
        t.c->servicos.EstadoObjetoUsuario = nullptr;
        if (caso.usuario)
            t.c->servicos.EstadoObjetoUsuario = [](const QString& tela, uint8_t tipo, int32_t indice) -> int16_t {
                if (tela != "T1" || tipo != 3)
                    return -1;
                // A saved 0 is a real answer that overrides the row, so "nothing saved" needs a
                // value of its own, -1.
                return indice == 1 ? 0 : indice == 2 ? 1 : -1;
            };
        AbreObjetosTela(t.objetos, t.tabelas, *t.bd, "T1");
        CarregaRotulos(*t.c, "T1");
        const ColRotulos& col = *t.atual().colRotulos;
        ASSERT_EQ(col.Count(), 5);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(col.Item(i + 1)->ativa->desativado, caso.estado[i]);
            EXPECT_EQ(col.Item(i + 1)->ativa->mensagem_desativado, caso.mensagem[i]);
        }
    }
}

TEST(CarregaRotulos, ACodeInAnotherLetterCaseAddsOnlyTheFirstRow)
{
    Player t;
    t.f.addScreen("T1");
    linhaRotulo(t.f, "T1", 1);
    linhaRotulo(t.f, "T1", 2);
    t.abre();
    CarregaRotulos(*t.c, "t1");
    EXPECT_EQ(t.atual().colRotulos->Count(), 1);
    CarregaRotulos(*t.c, "T1");
    // The loader appends without clearing: the one label from "t1" plus the two from "T1".
    EXPECT_EQ(t.atual().colRotulos->Count(), 3);
}

// The loaders of lines, message buttons, search boxes, rectangles and texts.

TEST(CarregaObjetosSimples, TheFirstFailureEndsTheLoaderAndKeepsTheRowsBefore)
{
    Player t;
    t.f.addScreen("T1");
    const Colunas linha{{"X1", 1}, {"Y1", 2}, {"X2", 3}, {"Y2", 4}, {"espessura", 1}, {"estilo", 0}};
    t.f.addObject("T1", "linha", 1, 1, linha);
    // X1 has no default, so its Null raises an error. The third line is valid but is not reached,
    // which leaves a count of 1.
    t.f.addObject("T1", "linha", 2, 2, {{"X1", vb::Value::null()}, {"Y1", 2}, {"X2", 3}, {"Y2", 4}, {"espessura", 1}, {"estilo", 0}});
    t.f.addObject("T1", "linha", 3, 3, linha);
    const Colunas mensagem{{"tamanho", 10}, {"esquerdo", 1}, {"topo", 2}, {"largura", 3}, {"altura", 4}, {"fonte", "Arial"}};
    t.f.addObject("T1", "mensagem", 1, 4, mensagem);
    t.f.addObject("T1", "mensagem", 2, 5, mensagem);
    // Has no fonte, so the message loader fails on its third row and keeps the first two.
    t.f.addObject("T1", "mensagem", 3, 6, {{"tamanho", 10}, {"esquerdo", 1}, {"topo", 2}, {"largura", 3}, {"altura", 4}});
    // The estilo of 300 makes the only rectangle row fail, so this kind ends with no object at
    // all.
    t.f.addObject("T1", "retangulo", 1, 7, {{"esquerdo", 1}, {"topo", 2}, {"largura", 3}, {"altura", 4}, {"espessura", 1}, {"estilo", 300}});
    t.abre();

    // Called directly, the loader lets the error out to its caller. It is the screen loader that
    // holds it back, so the other kinds still load.
    EXPECT_THROW(CarregaLinhas(*t.c, "T1"), vb::VbError);
    EXPECT_EQ(t.atual().colLinhas->Count(), 1);
    // Drops the line kept from the direct call, so the count of 1 below comes from the screen
    // load.
    t.atual().colLinhas->cls();

    // Through the screen loader the failures only end their loaders, without a message.
    t.carrega("T1");
    EXPECT_EQ(t.atual().colLinhas->Count(), 1);
    EXPECT_EQ(t.atual().colMensagens->Count(), 2);
    EXPECT_EQ(t.atual().colRetangulos->Count(), 0);
    EXPECT_TRUE(t.mensagens.isEmpty());
}

TEST(CarregaObjetosSimples, NullsTakeTheirDefaultsAndFlagsChooseThePayloads)
{
    Player t;
    t.f.addScreen("T1");
    t.f.addObject("T1", "linha", 1, 1, {{"X1", 1.5}, {"Y1", 2.5}, {"X2", 3}, {"Y2", 4}, {"espessura", 2}, {"estilo", 1}});
    t.f.addObject("T1", "retangulo", 1, 2, {{"esquerdo", 1}, {"topo", 2}, {"largura", 3}, {"altura", 4}, {"espessura", 1}, {"estilo", 2}});
    t.f.addObject("T1", "busca", 1, 3, {{"tamanho", 9}, {"esquerdo", 1}, {"topo", 2}, {"largura", 3}, {"altura", 4}, {"fonte", "Arial"}});
    const Colunas lugar{{"tamanho", 10}, {"esquerdo", 1}, {"topo", 2}, {"largura", 3}, {"altura", 4}, {"fonte", "Arial"}};
    Colunas comFlags = lugar;
    comFlags.insert(comFlags.end(), {{"Mensagem", 1}, {"imagem", 1}, {"titulo", "Veja"}});
    // Mensagem is 0 and imagem is not given. Message 2 has a text on file all the same, to show
    // that the flag decides and not the presence of the text.
    Colunas semFlags = lugar;
    semFlags.insert(semFlags.end(), {{"Mensagem", 0}});
    t.f.addObject("T1", "mensagem", 1, 4, comFlags);
    t.f.addObject("T1", "mensagem", 2, 5, semFlags);
    texto(t.f, "T1", 17, 1, 0, "aviso");
    texto(t.f, "T1", 17, 2, 0, "não lido");
    t.f.addPayload("objimagem", "T1", 17, 1, {{"posicao", 0}, {"arquivo", "C:\\figuras\\botao.bmp"}});
    t.abre();
    t.carrega("T1");

    const auto& l = *t.atual().colLinhas->Item(1);
    EXPECT_EQ(l.indice, 1);
    EXPECT_EQ(l.X1, 2);   // 1.5 and 2.5 rounded half to even
    EXPECT_EQ(l.Y1, 2);
    EXPECT_EQ(l.cor, 0);
    EXPECT_EQ(l.estilo, 1);
    EXPECT_EQ(t.atual().colRetangulos->Item(1)->cor, 0);
    EXPECT_EQ(t.atual().colRetangulos->Item(1)->estilo, 2);
    const auto& b = *t.atual().colBuscas->Item(1);
    EXPECT_EQ(b.posicao->indice, 1);
    EXPECT_EQ(b.busca_codigo + b.busca_titulo + b.busca_textos + b.exibe_navegacao, 0);
    EXPECT_EQ(b.cor_fundo, 0);
    EXPECT_EQ(b.fonte, "Arial");
    const auto& m1 = *t.atual().colMensagens->Item(1);
    EXPECT_EQ(m1.Mensagem, "aviso");
    EXPECT_EQ(m1.titulo, "Veja");
    // The full name comes through unchanged, drive letter and backslashes included.
    EXPECT_EQ(m1.imagem->arquivo, "C:\\figuras\\botao.bmp");
    EXPECT_EQ(m1.cor, 0);
    const auto& m2 = *t.atual().colMensagens->Item(2);
    EXPECT_EQ(m2.Mensagem, "");
    EXPECT_EQ(m2.titulo, "");
    EXPECT_EQ(m2.imagem->arquivo, "");
    EXPECT_EQ(m2.posicao->indice, 2);
}

TEST(CarregaObjetosSimples, TextsAreTypedOrFromAFileAndNumberedByPosition)
{
    Player t;
    t.f.addScreen("T1");
    // Unlike rotulo(), this appends without replacing, so extra must not repeat one of the four
    // place columns.
    const auto lugar = [](Colunas extra) {
        Colunas c{{"esquerdo", 1}, {"topo", 2}, {"largura", 3}, {"altura", 4}};
        c.insert(c.end(), extra.begin(), extra.end());
        return c;
    };
    // 1: both flags; 2: a file, with cor and fonte; 3: Null place; 4: neither flag, all
    // Null defaults; 5: typed.
    t.f.addObject("T1", "texto", 1, 1, lugar({{"arquivo", 1}, {"Texto", 1}, {"cor", 255}, {"fonte", "Arial"}}));
    // With arquivo alone set, the name comes from position 1. The row's cor and fonte are given on
    // purpose: the item must still end with colour 0 and an empty font.
    t.f.addObject("T1", "texto", 2, 2, lugar({{"arquivo", 1}, {"cor", 255}, {"fonte", "Arial"}, {"tipotexto", 3}}));
    // The Null place drops this row without ending the loader. Rows 4 and 5 move up to numbers 3
    // and 4.
    t.f.addObject("T1", "texto", 3, 3, {{"esquerdo", vb::Value::null()}, {"Texto", 1}});
    t.f.addObject("T1", "texto", 4, 4, lugar({}));
    t.f.addObject("T1", "texto", 5, 5, lugar({{"Texto", 1}, {"cor", 65280}}));
    // Each row gets both a typed text and a file name, so a wrong choice by the loader would show
    // in the checks.
    for (int i = 1; i <= 5; ++i) {
        texto(t.f, "T1", 18, i, 0, QString("digitado %1").arg(i));
        texto(t.f, "T1", 18, i, 1, QString("arquivo%1.rtf").arg(i));
    }
    t.abre();
    t.carrega("T1");

    const ColTextos& col = *t.atual().colTextos;
    ASSERT_EQ(col.Count(), 4);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(col.Item(i)->posicao->indice, i);
    // When both flags are set the typed text wins and the file name stays empty.
    EXPECT_EQ(col.Item(1)->Texto, "digitado 1");
    EXPECT_EQ(col.Item(1)->arquivo, "");
    EXPECT_EQ(col.Item(1)->cor, 255);
    EXPECT_EQ(col.Item(1)->fonte, "Arial");
    EXPECT_EQ(col.Item(2)->arquivo, "arquivo2.rtf");
    EXPECT_EQ(col.Item(2)->Texto, "");
    EXPECT_EQ(col.Item(2)->cor, 0);
    EXPECT_EQ(col.Item(2)->fonte, "");
    EXPECT_EQ(col.Item(2)->tipotexto, 3);
    const LTtexto& padrao = *col.Item(3);
    EXPECT_EQ(padrao.arquivo, "");
    EXPECT_EQ(padrao.Texto, "");
    EXPECT_EQ(padrao.tipotexto, 1);
    EXPECT_EQ(padrao.tamanho, 8);
    EXPECT_EQ(padrao.estilofundo, 1);
    EXPECT_EQ(padrao.borda, 1);
    EXPECT_EQ(padrao.barrarolamento, 0);
    // The fifth row's text, colour and font go to the item after the one of row 4.
    EXPECT_EQ(col.Item(4)->Texto, "digitado 5");
    EXPECT_EQ(col.Item(4)->cor, 65280);
    EXPECT_EQ(col.Item(4)->fonte, "");
}

TEST(CarregaObjetosSimples, ACodeInAnotherLetterCaseFindsNoRows)
{
    Player t;
    t.f.addScreen("T1");
    t.f.addObject("T1", "retangulo", 1, 1, {{"esquerdo", 1}, {"topo", 2}, {"largura", 3}, {"altura", 4}, {"espessura", 1}, {"estilo", 2}});
    t.abre();
    CarregaRetangulos(*t.c, "t1");
    // None here, where the label loader would have added its first row for a code in another
    // letter case.
    EXPECT_EQ(t.atual().colRetangulos->Count(), 0);
    CarregaRetangulos(*t.c, "T1");
    EXPECT_EQ(t.atual().colRetangulos->Count(), 1);
}

// The clearing of the shown screen.

TEST(ApagaTela, TheSoundRuleStopsTheSoundsOnlyWhenTheScreenCutsThem)
{
    Player t;
    t.f.addScreen("COMSOM", {{"som", 1}});
    t.f.addScreen("SOMNULO");
    t.f.addScreen("SOM2", {{"som", 2}});
    t.abre();
    struct Caso {
        uint8_t cortar_som;
        uint8_t som_fim;
        QString proxima;
        bool para;
    };
    // The sounds stop when cortar_som is 1, unless som_fim is 0 and the next screen's som is
    // exactly 1. So "COMSOM" spares them with som_fim 0 but not with 1, while a Null som, a som of
    // 2 or a code without a record does not.
    const Caso casos[] = {
        {0, 1, "", false},      {0, 0, "SOMNULO", false}, {1, 0, "", true},
        {1, 0, "COMSOM", false}, {1, 1, "COMSOM", true},  {1, 0, "NENHUMA", true},
        {1, 0, "SOMNULO", true}, {1, 0, "SOM2", true},    {1, 0, "X'Y", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(caso.cortar_som).arg(caso.som_fim).arg(caso.proxima).toStdString());
        // Set again for each case, since the clearing at the end of the previous one resets part
        // of the screen's state.
        t.modelo.objTelaAtual->cortar_som = caso.cortar_som;
        t.modelo.objTelaAtual->som_fim = caso.som_fim;
        t.modelo.sProximaTela = caso.proxima;
        EXPECT_EQ(CortaSomAoSair(*t.c), caso.para);
        // Reset after CortaSomAoSair, so the count covers apagar_Tela alone: one stop when the
        // rule says so, otherwise none.
        t.sonsParados = 0;
        apagar_Tela(*t.c);
        EXPECT_EQ(t.sonsParados, caso.para ? 1 : 0);
    }
}

TEST(ApagaTela, TheControlsOfTheKindWordsAreUnloadedAndTheScreensStateReset)
{
    Player t;
    t.f.addScreen("T1");
    t.f.addObject("T1", "rotulo", 1, 1, rotulo());
    t.f.addObject("T1", "rotulo", 2, 2, rotulo());
    t.f.addObject("T1", "retangulo", 1, 3, {{"esquerdo", 1}, {"topo", 2}, {"largura", 3}, {"altura", 4}, {"espessura", 1}, {"estilo", 2}});
    t.abre();
    t.carrega("T1");
    controle& j = *t.janela;
    // Creates an element of a control array and gives it the tag by which the clearing recognises
    // the controls it unloads.
    const auto carrega = [](auto& array, int indice, const QString& tag) {
        forms::setTag(array.Load(indice), tag);
    };
    carrega(j.rotulo, 1, "rotulo");
    carrega(j.rotulo, 2, "rotulo");
    carrega(j.busca, 1, "busca");
    carrega(j.imagem, 1, "Imagem");          // another letter case
    carrega(j.Mensagem, 1, "mensagem ");     // a trailing blank
    carrega(j.retangulo, 1, "retangulo");
    j.linha.Load(1);                         // no kind word
    // The sensor timers get no tag, yet they must go too: the clearing does not depend on a kind
    // word for them.
    j.TimerSensor.Load(1);
    j.TimerSensor.Load(2);
    j.ShapeVotos->show();
    j.TimerVoto->setInterval(500);
    j.lConfirmouVoto = true;
    j.nVotoSel = 2;
    // The values from here on differ from the reset ones, so an untouched field would be noticed.
    // nTipoLinkFala goes back to 3, not to 0.
    t.modelo.nErrosTela = 4;
    t.modelo.nErrosArrastar = 2;
    t.modelo.nTipoLinkFala = 9;
    t.modelo.lTempoEsgotado = 1;
    t.modelo.objTelaAtual->som = "fundo.wav";
    t.modelo.objTelaAtual->rotulo_marcado = 2;
    t.modelo.objTelaAtual->titulo = "Mantido";

    // The second turn clears a screen that is already empty. It must leave the same state and
    // raise no message.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        apagar_Tela(*t.c);
        EXPECT_FALSE(j.rotulo.IsLoaded(1));
        EXPECT_FALSE(j.rotulo.IsLoaded(2));
        EXPECT_FALSE(j.busca.IsLoaded(1));
        EXPECT_FALSE(j.retangulo.IsLoaded(1));
        EXPECT_TRUE(j.imagem.IsLoaded(1));
        EXPECT_TRUE(j.Mensagem.IsLoaded(1));
        EXPECT_TRUE(j.linha.IsLoaded(1));
        // Element 0 is the array's base, from which the others are loaded, so it has to survive
        // for the next screen.
        EXPECT_TRUE(j.rotulo.IsLoaded(0));
        EXPECT_FALSE(j.TimerSensor.IsLoaded(1));
        EXPECT_FALSE(j.TimerSensor.IsLoaded(2));
        EXPECT_FALSE(j.ShapeVotos->isVisible());
        EXPECT_FALSE(j.TimerVoto->enabled());
        EXPECT_EQ(j.TimerVoto->interval(), 0);
        EXPECT_EQ(forms::tag(j.TimerVoto), "0");
        EXPECT_FALSE(j.lConfirmouVoto);
        EXPECT_EQ(j.nVotoSel, 0);
        EXPECT_EQ(t.atual().colRotulos->Count(), 0);
        EXPECT_EQ(t.atual().colRetangulos->Count(), 0);
        EXPECT_EQ(t.atual().colPosicaoObj->Count(), 0);
        EXPECT_EQ(t.modelo.nErrosTela, 0);
        EXPECT_EQ(t.modelo.nErrosArrastar, 0);
        EXPECT_EQ(t.modelo.nTipoLinkFala, 3);
        EXPECT_EQ(t.modelo.lTempoEsgotado, 0);
        EXPECT_EQ(t.modelo.objTelaAtual->som, "");
        EXPECT_EQ(t.modelo.objTelaAtual->rotulo_marcado, 0);
        // The title is not part of the reset; a later load without a screen record still finds it.
        EXPECT_EQ(t.modelo.objTelaAtual->titulo, "Mantido");
        EXPECT_EQ(t.modelo.nNivelAtual, 0);
        EXPECT_TRUE(t.mensagens.isEmpty());
        EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);
    }
}

} // namespace
