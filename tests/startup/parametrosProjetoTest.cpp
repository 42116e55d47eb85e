/*
 * Checks how the rows of objprojeto become properties of the current project, and how LimpaProjeto
 * resets that project. linha() adds a row with a project, a parameter name and a text value;
 * carrega() opens the database and loads the rows for one project into the model. The properties
 * fall into three groups, msg_, nota_ and cbt_, each with a _padrao flag that is 1 for the
 * standard style and 0 once a row names one of its properties. The standard values themselves are
 * written only when the project has no rows at all, so a flag of 1 can go with values still at 0.
 */
#include "startup/parametrosProjeto.h"

#include "model/Modelo.h"
#include "platform/vb/Colors.h"
#include "platform/vb/Dates.h"
#include "startup/estadoInicio.h"
#include "support/ProjetoFixture.h"
#include "support/TestFiles.h"
#include "support/TempoDaThread.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using vb::Value;

namespace {

class Parametros : public ::testing::Test {
protected:
    // The loader writes into the current project, so the model must exist before carrega() is
    // called.
    Parametros() { criaModelo(modelo, TamanhoDisplay{}); }

    void linha(const Value& parametro, const Value& valor, const QString& projeto = "aula1")
    {
        f.insert("objprojeto", {{"projeto", projeto}, {"parametro", parametro}, {"valor", valor}});
    }

    void carrega(const QString& projeto = "aula1")
    {
        auto bd = f.openProject();
        CarregaParametrosProjeto(*bd, projeto, p());
    }

    // Follows the pointer on each call, so it stays right after a test builds the model again.
    LTprojeto& p() { return *modelo.objProjetoAtual; }

    ProjetoFixture f;
    EstadoModelo modelo;
};

TEST_F(Parametros, ProjectWithoutRowsGetsTheThreeStandardStyles)
{
    // The table has a row, but none for "aula1", and that is what counts as a project without
    // rows.
    linha("msg_cor_fundo", "255", "outro");   // another project's row does not count
    carrega();

    EXPECT_EQ(p().msg_padrao, 1);
    EXPECT_EQ(p().msg_cor_fundo, vb::vbButtonFace);   // written by the message box's standard
    EXPECT_EQ(p().msg_msg_fonte, "MS Sans Serif");

    EXPECT_EQ(p().nota_padrao, 1);
    // std::tie gathers references to the same seven properties of three buttons, so one set of
    // checks covers them all. The tuples must have identical member types to share one braced
    // list.
    for (auto [borda, corChar, corExt, corInt, imagem, semTexto, tamanho] :
         {std::tie(p().nota_btngra_borda, p().nota_btngra_cor_char, p().nota_btngra_cor_ext, p().nota_btngra_cor_int,
                   p().nota_btngra_imagem, p().nota_btngra_semtexto, p().nota_btngra_tamanho),
          std::tie(p().nota_btnok_borda, p().nota_btnok_cor_char, p().nota_btnok_cor_ext, p().nota_btnok_cor_int,
                   p().nota_btnok_imagem, p().nota_btnok_semtexto, p().nota_btnok_tamanho),
          std::tie(p().cbt_btncan_borda, p().cbt_btncan_cor_char, p().cbt_btncan_cor_ext, p().cbt_btncan_cor_int,
                   p().cbt_btncan_imagem, p().cbt_btncan_semtexto, p().cbt_btncan_tamanho)}) {
        EXPECT_EQ(borda, 1);
        EXPECT_EQ(corChar, 0);
        EXPECT_EQ(corExt, 0xFFFFFF);
        EXPECT_EQ(corInt, 0x808080);
        EXPECT_EQ(imagem, "");
        EXPECT_EQ(semTexto, 0);
        EXPECT_EQ(tamanho, 8);
    }
    EXPECT_EQ(p().nota_btnimp_cor_int, 0x808080);
    EXPECT_EQ(p().nota_cor_fundo, vb::vbButtonFace);
    EXPECT_EQ(p().nota_frm_titulo, 1);
    // This property is a Value rather than a plain number, so the comparison covers its type as
    // well.
    EXPECT_EQ(p().nota_txmsg_cor, Value(int32_t(0xC00000)));   // a Long in the standard style
    EXPECT_EQ(p().nota_txmsg_trans, 1);
    EXPECT_EQ(p().nota_txnot_cor_fundo, vb::vbButtonFace);
    EXPECT_EQ(p().nota_txtab_cor_fundo, 0xFFFFFF);
    EXPECT_EQ(p().nota_txtab_trans, 0);
    EXPECT_EQ(p().nota_txtit_fonte, "MS Sans Serif");
    EXPECT_EQ(p().nota_txtit_tamanho, 8);

    EXPECT_EQ(p().cbt_padrao, 1);
    EXPECT_EQ(p().cbt_btnok_cor_ext, 0xFFFFFF);
    EXPECT_EQ(p().cbt_cor_fundo, vb::vbButtonFace);
    EXPECT_EQ(p().cbt_frm_titulo, 1);
    EXPECT_EQ(p().cbt_txtab_cor_fundo, 0xFFFFFF);
    EXPECT_EQ(p().cbt_txtab_trans, 0);
    EXPECT_EQ(p().cbt_txtit_cor_fundo, vb::vbButtonFace);
    EXPECT_EQ(p().cbt_txtit_trans, 1);
}

TEST_F(Parametros, MissingTableChangesNothing)
{
    // A missing table differs from a table without rows: no standard values are written, so the
    // flags are 1 while the colour, size and font stay 0 or empty.
    f.dropTable("objprojeto");
    carrega();
    EXPECT_EQ(p().msg_padrao, 1);
    EXPECT_EQ(p().nota_padrao, 1);
    EXPECT_EQ(p().cbt_padrao, 1);
    EXPECT_EQ(p().msg_cor_fundo, 0);
    EXPECT_EQ(p().nota_btnok_tamanho, 0);
    EXPECT_EQ(p().msg_msg_fonte, "");
}

TEST_F(Parametros, ValuesAreConvertedByThePropertyType)
{
    using Leitura = std::function<Value(const LTprojeto&)>;
    // One row to load, the property to read back, and what is expected of it. le picks the
    // property, so cases of different types can share one table.
    struct Caso {
        Value parametro;
        Value valor;
        Leitura le;
        Value esperado;
        bool grupoDoProjeto;   // msg_padrao becomes 0
    };
    // Each reader wraps its property in a Value of the property's own type, which lets the
    // comparison with esperado cover the type too.
    const Leitura msgTamanho = [](const LTprojeto& p) { return Value(p.msg_btn_tamanho); };
    const Leitura frmTitulo = [](const LTprojeto& p) { return Value::byte(p.msg_frm_titulo); };
    const Leitura corFundo = [](const LTprojeto& p) { return Value(p.msg_cor_fundo); };
    const Leitura fonte = [](const LTprojeto& p) { return Value(p.msg_msg_fonte); };
    // Reading takes the number at the start of the text, so "12px" gives 12 and "azul" gives 0.
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. A hexadecimal of four
    // digits is read as a signed 16-bit number, so &HFFFF is -1. Names that do not match leave the
    // colour at 0, not at the standard one, because the project does have a row.
    const Caso casos[] = {
        {"msg_btn_tamanho", "12px", msgTamanho, Value(int16_t(12)), true},
        {"msg_btn_tamanho", " 1 4 ", msgTamanho, Value(int16_t(14)), true},   // blanks skipped anywhere
        {"msg_btn_tamanho", "40000", msgTamanho, Value(int16_t(8)), true},    // out of range: left 0, shown as 8
        {"msg_frm_titulo", "2.5", frmTitulo, Value::byte(2), true},
        {"msg_frm_titulo", "3.5", frmTitulo, Value::byte(4), true},
        {"msg_frm_titulo", "300", frmTitulo, Value::byte(0), true},         // not stored, still project style
        {"msg_frm_titulo", "-1", frmTitulo, Value::byte(0), true},
        {"msg_frm_titulo", Value::null(), frmTitulo, Value::byte(0), true},
        {"msg_cor_fundo", "&HFF", corFundo, Value(int32_t(255)), true},
        {"msg_cor_fundo", "&HFFFF", corFundo, Value(int32_t(-1)), true},
        {"msg_cor_fundo", "azul", corFundo, Value(int32_t(0)), true},
        {"msg_cor_fundo", "16777215", corFundo, Value(int32_t(0xFFFFFF)), true},
        {"MSG_COR_FUNDO", "255", corFundo, Value(int32_t(255)), true},      // any letter case
        {" msg_cor_fundo", "255", corFundo, Value(int32_t(0)), false},      // not trimmed
        {"msg_padrao", "5", corFundo, Value(int32_t(0)), false},            // the flag is not a parameter
        {Value::null(), "255", corFundo, Value(int32_t(0)), false},
        {"msg_msg_fonte", "  Arial  ", fonte, Value("Arial"), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.parametro.isNull() ? std::string("Null") : c.parametro.toString().toStdString() + " = "
                         + (c.valor.isNull() ? std::string("Null") : c.valor.toString().toStdString()));
        f.database().execute("DELETE FROM objprojeto");
        // Rebuilt for each case, since a value that cannot be stored leaves the property as it was
        // and would otherwise show the result of the case before.
        criaModelo(modelo, TamanhoDisplay{});
        linha(c.parametro, c.valor);
        carrega();
        EXPECT_EQ(c.le(p()), c.esperado);
        // Naming a property is enough to move its group to the project style, even when the value
        // is Null or out of range; the other two groups stay standard.
        EXPECT_EQ(p().msg_padrao, c.grupoDoProjeto ? 0 : 1);
        EXPECT_EQ(p().nota_padrao, 1);
        EXPECT_EQ(p().cbt_padrao, 1);
    }
}

// Values of a megabyte each (digits that read as a short number, a long font name) are read
// as their short forms, in well under a second of the start's time for all of them.
TEST_F(Parametros, ValuesOfAMegabyteAreReadQuickly)
{
    const qsizetype mega = qsizetype(1) << 20;
    const QString zeros(mega, QLatin1Char('0'));
    // "12." followed by about a million zeros still has the value 12.
    const QString doze = QStringLiteral("12.") + zeros;
    // 0.111... is 1/9 as a double. It rounds to 0 in the whole-number colours, but nota_txmsg_cor
    // keeps the fraction.
    const QString fracao = QStringLiteral("0.") + QString(mega, QLatin1Char('1'));
    for (const char* nome : {"msg_btn_tamanho", "msg_msg_tamanho", "nota_txmsg_tamanho", "cbt_txtit_tamanho"})
        linha(nome, doze);
    for (const char* nome : {"msg_cor_fundo", "msg_msg_cor", "nota_cor_fundo", "cbt_cor_fundo", "nota_txmsg_cor"})
        linha(nome, fracao);
    // The blank at each end is trimmed, so the stored name has exactly mega characters.
    linha("msg_msg_fonte", QStringLiteral(" ") + QString(mega, QLatin1Char('A')) + QStringLiteral(" "));

    // Read after the rows are in place, so the time measured covers opening the project and
    // loading it, not the inserts.
    const double inicio = segundosDaThread();
    carrega();
    const double gasto = segundosDaThread() - inicio;

    EXPECT_EQ(p().msg_btn_tamanho, 12);
    EXPECT_EQ(p().msg_msg_tamanho, 12);
    EXPECT_EQ(p().nota_txmsg_tamanho, 12);
    EXPECT_EQ(p().cbt_txtit_tamanho, 12);
    EXPECT_EQ(p().msg_cor_fundo, 0);
    EXPECT_EQ(p().msg_msg_cor, 0);
    EXPECT_EQ(p().nota_cor_fundo, 0);
    EXPECT_EQ(p().cbt_cor_fundo, 0);
    EXPECT_EQ(p().nota_txmsg_cor, Value(1.0 / 9.0));
    EXPECT_EQ(p().msg_msg_fonte.size(), mega);
    EXPECT_LT(gasto, 1.0);
}

TEST_F(Parametros, GradesTextColourKeepsTheDouble)
{
    // The property keeps 12.7 unrounded, where the other colours would hold a whole number.
    linha("nota_txmsg_cor", "12.7");
    carrega();
    EXPECT_EQ(p().nota_txmsg_cor, Value(12.7));
    EXPECT_EQ(p().nota_padrao, 0);
}

TEST_F(Parametros, OnlyTheGroupsNamedTakeTheProjectStyle)
{
    // Both rows belong to the nota_ group, so that flag alone changes.
    linha("nota_btnok_cor_ext", "65280");
    linha("nota_txtit_negrito", "1");
    carrega();
    EXPECT_EQ(p().nota_padrao, 0);
    EXPECT_EQ(p().nota_btnok_cor_ext, 65280);
    EXPECT_EQ(p().nota_txtit_negrito, 1);
    EXPECT_EQ(p().nota_btngra_cor_ext, 0);   // the group's other values stay 0 or empty
    EXPECT_EQ(p().nota_txtit_fonte, "");
    EXPECT_EQ(p().msg_padrao, 1);             // the message box keeps the standard style
    // 0 and not vbButtonFace: the standard values are not filled in for a group that was not named
    // when the project has rows for another.
    EXPECT_EQ(p().msg_cor_fundo, 0);
    EXPECT_EQ(p().msg_msg_tamanho, 0);
    EXPECT_EQ(p().cbt_padrao, 1);
    EXPECT_EQ(p().cbt_txtab_tamanho, 0);
}

TEST_F(Parametros, FontSizesLeftZeroInAProjectStyleAreEight)
{
    linha("msg_msg_cor", "255");
    // A size given as 0 is treated like one that was not given: both end as 8. The 14 below is
    // kept.
    linha("cbt_btnok_tamanho", "0");
    linha("cbt_txtab_tamanho", "14");
    carrega();
    EXPECT_EQ(p().msg_padrao, 0);
    EXPECT_EQ(p().msg_msg_cor, 255);
    EXPECT_EQ(p().msg_msg_tamanho, 8);
    EXPECT_EQ(p().msg_btn_tamanho, 8);
    // Only font sizes get this replacement; colours and font names left out stay 0 or empty.
    EXPECT_EQ(p().msg_cor_fundo, 0);
    EXPECT_EQ(p().msg_msg_fonte, "");
    EXPECT_EQ(p().cbt_btnok_tamanho, 8);
    EXPECT_EQ(p().cbt_btncan_tamanho, 8);
    EXPECT_EQ(p().cbt_txtab_tamanho, 14);
    EXPECT_EQ(p().cbt_txtit_tamanho, 8);
}

TEST_F(Parametros, TheRowReadLastWins)
{
    linha("msg_msg_fonte", "Arial");
    // Names match in any letter case, so both rows set the same property and the later one
    // replaces the first.
    linha("MSG_MSG_FONTE", "Verdana");
    linha("msg_btn_borda", "3");
    linha("msg_btn_borda", "999");   // not stored: the earlier value stays
    carrega();
    EXPECT_EQ(p().msg_msg_fonte, "Verdana");
    EXPECT_EQ(p().msg_btn_borda, 3);
}

TEST_F(Parametros, CodeWithAnApostropheLoadsItsParameters)
{
    // The quote in the project code must survive both the insert and the query of the loader.
    linha("cbt_cor_fundo", "128", "d'água");
    carrega("d'água");
    EXPECT_EQ(p().cbt_cor_fundo, 128);
    EXPECT_EQ(p().cbt_padrao, 0);
}

// Fills the fields with values that are neither empty nor 0, runs LimpaProjeto, and then checks
// three things: what is reset, what is kept, and that the downloaded files are gone from the disk
// and from the list.
TEST(LimpaProjeto, ResetsIdentityRecordingAndVotingAndDeletesDownloads)
{
    EstadoModelo modelo;
    criaModelo(modelo, TamanhoDisplay{});
    EstadoInicio estado;
    LTprojeto& p = *modelo.objProjetoAtual;
    p.codigo = p.nome = p.autor = p.assunto = p.materia = p.alvo = "x";
    p.grava_nota = p.grava_notaurl = p.voto_tituloentrada = p.voto_tela_origem = p.zona = p.nomezona = "x";
    p.omite_avaliacao = p.oculta_avaliacao = p.n_telas = p.voto_cor_borda = 5;
    p.grava_teste_detalhe = p.omite_lista_alunos = p.voto_entrada = p.voto_avancar = 1;
    p.voto_senhainicio = p.voto_alterar = p.solicitaident = p.somduplo = 1;
    p.acertos = 70;
    p.voto_tempoconfirmacao = 2.0f;
    p.data = 1.0;
    // This colour, the password and the draw size below are not part of the reset and must come
    // through unchanged.
    p.msg_cor_fundo = 255;
    p.senha_gerencia = "segredo";
    p.telas_sorteio = 4;
    estado.lRespostaPendente = true;
    estado.nLinkRever = 3;

    QTemporaryDir dir;
    const QString a = dir.filePath("Fun0.wav");
    const QString b = dir.filePath("Fun1.wav");
    ASSERT_TRUE(testfiles::write(a, "a"));
    ASSERT_TRUE(testfiles::write(b, "b"));
    // Slot 0 is an empty placeholder and the paths start at 1, so the count is 3 for a vector of
    // 4. The missing file stands between two real ones to show that the deletion goes on after it.
    estado.vetArqBaixados = {"", a, dir.filePath("sumiu.wav"), b};   // a missing one is skipped
    estado.nArqBaixados = 3;

    // Passing the date in makes the expected value fixed, whatever day the test runs.
    const double hoje = vb::DateSerial(2024, 5, 2);
    LimpaProjeto(modelo, estado, hoje);

    EXPECT_FALSE(estado.lRespostaPendente);
    EXPECT_EQ(estado.nLinkRever, 0);
    // Pointers let one loop check all the text fields without copying them.
    for (const QString* s : {&p.codigo, &p.nome, &p.autor, &p.assunto, &p.materia, &p.alvo, &p.grava_nota,
                             &p.grava_notaurl, &p.voto_tituloentrada, &p.voto_tela_origem, &p.zona, &p.nomezona})
        EXPECT_EQ(*s, "");
    for (int32_t n : {p.omite_avaliacao, p.oculta_avaliacao, p.n_telas, p.voto_cor_borda})
        EXPECT_EQ(n, 0);
    for (uint8_t n : {p.grava_teste_detalhe, p.omite_lista_alunos, p.voto_entrada, p.voto_avancar,
                      p.voto_senhainicio, p.voto_alterar, p.solicitaident, p.somduplo})
        EXPECT_EQ(n, 0);
    EXPECT_EQ(p.acertos, 0);
    EXPECT_EQ(p.voto_tempoconfirmacao, 0.0f);
    EXPECT_EQ(p.data, hoje);
    // Styles, passwords and the other fields are kept.
    EXPECT_EQ(p.msg_cor_fundo, 255);
    EXPECT_EQ(p.senha_gerencia, "segredo");
    EXPECT_EQ(p.telas_sorteio, 4);

    EXPECT_FALSE(QFile::exists(a));
    EXPECT_FALSE(QFile::exists(b));
    EXPECT_EQ(estado.nArqBaixados, 0);
    // The list goes back to its starting form, with just the empty slot 0.
    EXPECT_EQ(estado.vetArqBaixados, std::vector<QString>{QString()});
}

TEST(LimpaProjeto, DateBecomesToday)
{
    EstadoModelo modelo;
    criaModelo(modelo, TamanhoDisplay{});
    EstadoInicio estado;
    // Called without a date, it takes the current day.
    LimpaProjeto(modelo, estado);
    EXPECT_EQ(modelo.objProjetoAtual->data, vb::Today().toDate());
}

} // namespace
