// The animation loader over project databases built by ProjetoFixture: numbering, frames
// and their file names, paths, payload switches, robot sequences, deactivation, the rows
// that cannot be built, and the vote counter read from an encrypted ballot database.
#include "loading/carregaAnimacao.h"
#include "model/Animacoes.h"
#include "model/Tela.h"
#include "CargaFixture.h"
#include "support/GeradorFiguras.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Screen loading of the animations of a fixture's project.
struct Carga : CargaFixture {
    // Opens the object tables again before each run, with the snapshots of T1 whatever `codigo`
    // says. The result refers to the collection held in `modelo`, so a second call on the same
    // fixture appends to what the first one loaded. It hides the base's carrega, which turns a
    // VbError into a number; here the exception reaches the test. abre() has to come first,
    // because `c` is empty until then.
    const ColAnimas& carrega(const QString& codigo = "T1")
    {
        abreObjetos();
        CarregaAnimacao(*c, codigo);
        return *modelo.atual.colAnimas;
    }
    void animacao(int indice, const Colunas& extra = {}) { linha("animacoes", indice, extra); }
    // The frame's row is found by the animation's stored index, not by the position the loader
    // gives it later. The other payloads of an animation are stored under the same 14.
    void quadro(int indice, int posicao, const QString& arquivo)
    {
        f.addPayload("objimagem", "T1", 14, indice, {{"posicao", posicao}, {"arquivo", arquivo}});
    }
};

// Rows 1, 3 and 7 become items 1, 2 and 3, while payloads are still looked up by the stored index.
// Both numbers are checked on row 3, which ends up as item 2.
TEST(CarregaAnimacao, AnimationsAreNumberedByPositionAndQueryWithTheirOwnIndex)
{
    Carga t;
    t.animacao(1);
    t.animacao(3, {{"link", 1}});
    t.animacao(7);
    // The path of 3 stored out of order.
    for (int cam : {3, 1, 2})
        t.f.insert("animacaminho", {{"tela", "T1"}, {"indice", 3}, {"cam_indice", cam}, {"cam_x", cam * 10}, {"cam_y", cam * 100}});
    // Stored under 3, the row's own index; a lookup with the new number 2 would find nothing.
    t.f.addPayload("objlink", "T1", 14, 3, {{"link", "T9"}});
    t.abre();
    const ColAnimas& col = t.carrega();
    ASSERT_EQ(col.Count(), 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(col.Item(i)->posicao->indice, i);
    const auto dois = col.Item(2);
    EXPECT_EQ(dois->link->link, "T9");
    ASSERT_EQ(dois->Caminhamento->Count(), 3);
    // The points were inserted as 3, 1, 2 and must come out by cam_indice, so item 2 holds X 20
    // and Y 200.
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(dois->Caminhamento->Item(p)->cam_indice, p);
        EXPECT_EQ(dois->Caminhamento->Item(p)->X, p * 10);
        EXPECT_EQ(dois->Caminhamento->Item(p)->Y, p * 100);
    }
    EXPECT_EQ(col.Item(1)->Caminhamento->Count(), 0);
    // An animation without any frame row still holds one frame, so Item(1) of its frames exists.
    EXPECT_EQ(col.Item(1)->FigurasAnim->Count(), 1);
}

// The bad row stands between two good ones. Leaving it out must not use up a number: row 3 becomes
// item 2, recognised by its ciclos of 33.
TEST(CarregaAnimacao, RowsThatCannotBeBuiltAreSkippedAndTheRestLoad)
{
    struct Caso {
        const char* coluna;
        vb::Value valor;
    };
    // Five cases lack a value and two hold one that is too large: 300 is past 255 and 40000 is
    // past 32767.
    const Caso casos[] = {{"esquerdo", vb::Value::null()}, {"topo", vb::Value::null()},
                          {"largura", vb::Value::null()},  {"altura", vb::Value::null()},
                          {"borda", vb::Value::null()},    {"looping", 300},
                          {"robo_tempointer", 40000}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.coluna);
        // A new project for each case, since rows and loaded animations would otherwise add up
        // from one round to the next.
        Carga t;
        t.animacao(1, {{"ciclos", 11}});
        t.animacao(2, {{k.coluna, k.valor}});
        t.animacao(3, {{"ciclos", 33}});
        t.abre();
        const ColAnimas& col = t.carrega();
        ASSERT_EQ(col.Count(), 2);
        EXPECT_EQ(col.Item(1)->ciclos, 11);
        EXPECT_EQ(col.Item(2)->ciclos, 33);
        EXPECT_EQ(col.Item(2)->posicao->indice, 2);
    }
}

// Both loads use the same fixture and the same snapshots, so only the code differs. As loads
// append, the count of 1 after the second also shows that the first left nothing behind.
TEST(CarregaAnimacao, ACodeInAnotherLetterCaseLoadsNothing)
{
    Carga t;
    t.animacao(1);
    t.abre();
    EXPECT_EQ(t.carrega("t1").Count(), 0);
    EXPECT_EQ(t.carrega("T1").Count(), 1);
}

TEST(CarregaAnimacao, FramesTakeTheirNamesAndPicturesByPosition)
{
    Carga t;
    // figura writes pictures of 4 by 3 pixels, and that size is how the checks below recognise a
    // picture that was really read.
    t.figura("dois.png");
    t.figura("tres.png");
    // This file exists but does not decode, which is a different case from falta.png, for which
    // there is no file.
    QFile lixo(t.f.folder() + "/lixo.png");
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write("no picture");
    lixo.close();
    // The subfolder must exist before figura saves into it, as QImage::save does not create
    // folders.
    QDir(t.f.folder()).mkpath("disco");
    t.figura("disco/d.png");
    // 1: ordinary, frames 1, 2, 5 (missing), 6 (no picture: kept empty), 7 on a drive.
    t.animacao(1, {{"imagem", 1}});
    t.quadro(1, 1, "um.png");
    t.quadro(1, 2, "dois.png");
    t.quadro(1, 5, "falta.png");
    t.quadro(1, 6, "lixo.png");
    // toNativeSeparators gives backslashes only on Windows; the replace does it on the other
    // platforms, so the stored path has the same form everywhere.
    t.quadro(1, 7, "C:" + QDir::toNativeSeparators(t.f.folder() + "/disco/d.png").replace('/', '\\'));
    // 2: three-state picture with positions 1 to 4 and a path that is not read.
    t.animacao(2, {{"imagem", 1}, {"tempos_3", 1}});
    t.quadro(2, 1, "um.png");
    t.quadro(2, 2, "falta.png");
    t.quadro(2, 3, "tres.png");
    t.quadro(2, 4, "dois.png");
    t.f.insert("animacaminho", {{"tela", "T1"}, {"indice", 2}, {"cam_indice", 1}, {"cam_x", 1}, {"cam_y", 1}});
    // 3: frame names but imagem 0, and 4: frames with imagem Null: only the empty frame 1.
    t.animacao(3, {{"imagem", 0}});
    t.quadro(3, 2, "dois.png");
    t.animacao(4);
    t.quadro(4, 2, "dois.png");
    t.abre();
    const ColAnimas& col = t.carrega();
    ASSERT_EQ(col.Count(), 4);
    const QString pasta = t.f.folder();

    const FigurasAnim& a = *col.Item(1)->FigurasAnim;
    ASSERT_EQ(a.Count(), 5);
    // Frames keep their stored positions, gaps included: Item(3) is the frame of position 5, not
    // 3.
    const int numeros[] = {1, 2, 5, 6, 7};
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(a.Item(i)->posicao, numeros[i - 1]);
    EXPECT_EQ(t.mapa.toLocal(a.Item(1)->arquivo), pasta + "/um.png");
    EXPECT_TRUE(a.Item(1)->figura->isNull()); // loaded when shown
    EXPECT_EQ(t.mapa.toLocal(a.Item(2)->arquivo), pasta + "/dois.png");
    EXPECT_EQ(a.Item(2)->figura->size(), QSize(4, 3));
    EXPECT_TRUE(a.Item(3)->figura->isNull());
    EXPECT_TRUE(a.Item(4)->figura->isNull());
    // The frame keeps the drive path as it was stored, although the picture behind it was found
    // through the mapping.
    EXPECT_TRUE(a.Item(5)->arquivo.startsWith("C:"));
    EXPECT_EQ(a.Item(5)->figura->size(), QSize(4, 3));

    const auto tres = col.Item(2);
    const FigurasAnim& b = *tres->FigurasAnim;
    // With tempos_3 set, positions 1 to 3 are kept and the row of position 4 is left out, even
    // though its picture exists.
    ASSERT_EQ(b.Count(), 3);
    EXPECT_EQ(t.mapa.toLocal(b.Item(3)->arquivo), pasta + "/tres.png");
    EXPECT_TRUE(b.Item(1)->figura->isNull());
    EXPECT_TRUE(b.Item(2)->figura->isNull());
    EXPECT_EQ(b.Item(3)->figura->size(), QSize(4, 3));
    // The project does hold a path point for this animation; it is left unread because the picture
    // has three states.
    EXPECT_EQ(tres->Caminhamento->Count(), 0);
    EXPECT_EQ(tres->tempos_3, 1);

    // Both animations have a frame row at position 2 with a picture that exists. The switch, 0 in
    // one and unset in the other, is what keeps it out.
    for (int i : {3, 4}) {
        ASSERT_EQ(col.Item(i)->FigurasAnim->Count(), 1);
        EXPECT_TRUE(col.Item(i)->FigurasAnim->Item(1)->arquivo.isEmpty());
    }
}

// A frame's file is read within the bounds of every lesson's picture: a small PNG that
// declares more pixels than a picture may hold is read smaller; one whose header lies about
// its data gives an empty frame.
TEST(CarregaAnimacao, AFrameThatDeclaresAHugePictureIsReadWithinThePicturesBound)
{
    Carga t;
    // 4500 by 4500 is 20,250,000 pixels, more than the bound of 4096 by 4096, which is 16,777,216.
    ASSERT_TRUE(geradorfiguras::gravaArquivo(t.f.folder() + "/grande.png", geradorfiguras::pngDeUmaCor(4500, 4500, false)));
    // The header announces 60000 by 60000 pixels, while the data comes from linhasZeradas(10, 2)
    // and is far too short for that.
    ASSERT_TRUE(geradorfiguras::gravaArquivo(
        t.f.folder() + "/mente.png",
        geradorfiguras::detalhe::png(60000, 60000, 8, 2, geradorfiguras::detalhe::linhasZeradas(10, 2))));
    t.animacao(1, {{"imagem", 1}});
    t.quadro(1, 1, "um.png");
    t.quadro(1, 2, "grande.png");
    t.quadro(1, 3, "mente.png");
    t.abre();
    const FigurasAnim& a = *t.carrega().Item(1)->FigurasAnim;
    ASSERT_EQ(a.Count(), 3);
    EXPECT_TRUE(a.Item(3)->figura->isNull());
    const QImage& grande = *a.Item(2)->figura;
    // Has to stop the test here: a null image has size 0 by 0 and would pass both size checks
    // below.
    ASSERT_FALSE(grande.isNull());
    // The product is taken in 64 bits so that a large size cannot overflow an int and slip under
    // the bound.
    EXPECT_LE(qint64(grande.width()) * grande.height(), 4096LL * 4096);
    EXPECT_LT(grande.width(), 4500);
}

// Frames 1 and 3 fail to arrive and frame 2 arrives. The schemes differ in kind and in letter
// case, and each of the three must lead to a request.
TEST(CarregaAnimacao, RemoteFramesAreFetchedAndKeepTheirAddress)
{
    Carga t;
    t.figura("copia.png");
    t.animacao(5, {{"imagem", 1}});
    t.quadro(5, 1, "http://servidor/falha.png");
    t.quadro(5, 2, "Http://servidor/dois.png");
    t.quadro(5, 3, "ftp://servidor/tres.png");
    t.abre();
    QStringList pedidos;
    // Replaces the download: it notes its arguments as one string and hands back a local file for
    // frame 2 only. An empty name stands for a failed fetch. It is set after abre(), which creates
    // the context.
    t.c->servicos.ObtemArquivoWeb = [&](const QString& nome, const QString& letra, const QString& tela,
                                        const QString& prefixo, int indice) {
        pedidos << QString("%1|%2|%3|%4|%5").arg(nome, letra, tela, prefixo).arg(indice);
        return nome.contains("dois") ? t.f.folder() + "/copia.png" : QString();
    };
    const FigurasAnim& q = *t.carrega().Item(1)->FigurasAnim;
    ASSERT_EQ(q.Count(), 3);
    EXPECT_TRUE(q.Item(1)->arquivo.isEmpty()); // a frame 1 that could not be fetched
    // The web address stays in `arquivo`, not the name of the local copy the picture was read
    // from. Frame 3 keeps its address even though its fetch failed, unlike frame 1.
    EXPECT_EQ(q.Item(2)->arquivo, "Http://servidor/dois.png");
    EXPECT_EQ(q.Item(2)->figura->size(), QSize(4, 3));
    EXPECT_EQ(q.Item(3)->arquivo, "ftp://servidor/tres.png");
    EXPECT_TRUE(q.Item(3)->figura->isNull());
    // The prefix is AN followed by the frame's position, and the last part is the stored index 5,
    // not the item number 1. The list also fixes the order and shows one request per frame.
    EXPECT_EQ(pedidos, QStringList({"http://servidor/falha.png|I|T1|AN1|5", "Http://servidor/dois.png|I|T1|AN2|5",
                                    "ftp://servidor/tres.png|I|T1|AN3|5"}));
}

// The payload rows are the same in all three rounds and only the switches change, so any
// difference in the result comes from the switch. Null must act like 0.
TEST(CarregaAnimacao, PayloadSwitchesNullZeroAndSetChooseThePayloads)
{
    struct Caso {
        const char* nome;
        vb::Value valor;
        bool carrega;
    };
    const Caso casos[] = {{"Null", vb::Value::null(), false}, {"0", 0, false}, {"1", 1, true}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Carga t;
        t.animacao(1, {{"link", k.valor}, {"som", k.valor}, {"programa", k.valor}, {"rotulo_imagem", k.valor},
                       {"mensagem_contador", k.valor}, {"Nome_contador", k.valor}, {"funcaoativa", k.valor}});
        t.f.addPayload("objlink", "T1", 14, 1, {{"link", "T2"}});
        t.f.addPayload("objsom", "T1", 14, 1, {{"arquivo", "som.wav"}});
        t.f.addPayload("objprograma", "T1", 14, 1, {{"arquivo", "prog.exe"}, {"exportar", 1}});
        t.f.addPayload("objrotulomovel", "T1", 14, 1, {{"rotulo", "legenda"}});
        t.quadro(1, 0, "x"); // not a frame
        // The caption's picture is keyed the other way round from a frame: 99 is the type and 14
        // goes into posicao.
        t.f.addPayload("objimagem", "T1", 99, 1, {{"posicao", 14}, {"arquivo", "movel.png"}});
        // The two counter texts share index and position; only the types 81 and 80 keep them
        // apart.
        t.texto(81, 1, 0, "mensagem");
        t.texto(80, 1, 0, "nome");
        t.f.addPayload("objativa", "T1", 14, 1, {{"nota", 1}, {"telaativa", "T3"}, {"tipoobjativa", 14}, {"indiceativa", 2}, {"tipoobjdesativa", 0}, {"indicedesativa", 0}, {"retornalink", 1}});
        t.abre();
        const auto a = t.carrega().Item(1);
        EXPECT_EQ(a->link->link, k.carrega ? "T2" : "");
        // Sound and caption picture are compared by their ending because the loader completes them
        // to a path; the program's name below is compared whole, as stored.
        EXPECT_EQ(a->som.endsWith("som.wav"), k.carrega);
        EXPECT_EQ(a->programa->arquivo, k.carrega ? "prog.exe" : "");
        EXPECT_EQ(a->programa->exportar, k.carrega ? 1 : 0);
        EXPECT_EQ(a->rotulo_movel_obj->rotulo, k.carrega ? "legenda" : "");
        EXPECT_EQ(a->rotulo_movel_obj->imagem.endsWith("movel.png"), k.carrega);
        EXPECT_EQ(a->mensagem_contador, k.carrega ? "mensagem" : "");
        EXPECT_EQ(a->Nome_contador, k.carrega ? "nome" : "");
        EXPECT_EQ(a->funcaoativa->ativa, k.carrega ? 1 : 0);
        EXPECT_EQ(a->funcaoativa->telaativa, k.carrega ? "T3" : "");
        EXPECT_EQ(a->funcaoativa->retornalink, k.carrega ? 1 : 0);
        EXPECT_EQ(a->ativa->funcaoativa, k.carrega ? 1 : 0);
    }
}

// The three animations get the same two sequence rows, so whether a sequence is loaded depends on
// the fields of the animation itself.
TEST(CarregaAnimacao, RobotFieldsAndTheStoredSequence)
{
    Carga t;
    // 1: action 3 without robot fields; 2: action 3 with them; 3: action 2 with them.
    t.animacao(1, {{"robo_acao", 3}, {"robo_passo", 9}});
    t.animacao(2, {{"robo_acao", 3}, {"robo_tempointer", 250}, {"robo_passo", 9}, {"robo_servomotor", 2}});
    t.animacao(3, {{"robo_acao", 2}, {"robo_tempointer", 100}});
    // Stored as 2 then 1, with steps 10 and 5, to show that the loader sorts by indice_sequencia.
    for (int i : {1, 2, 3})
        for (int s : {2, 1})
            t.f.insert("robo_sequencia", {{"tela", "T1"}, {"indice", i}, {"tipoobj", 14}, {"classe", 1},
                                          {"indice_sequencia", s}, {"robo_passo", s * 5}, {"robo_direcao", 1},
                                          {"robo_tempointer", 30}});
    // A row of classe 2 for the animation that does load its sequence; it must not raise the count
    // from 2 to 3.
    t.f.insert("robo_sequencia", {{"tela", "T1"}, {"indice", 2}, {"tipoobj", 14}, {"classe", 2},
                                  {"indice_sequencia", 3}});
    t.abre();
    const ColAnimas& col = t.carrega();
    ASSERT_EQ(col.Count(), 3);
    // The row holds action 3 and step 9, yet both load as 0 because robo_tempointer is unset.
    // Animation 3 sets that column, leaves step and servo motor unset, and keeps its action.
    EXPECT_EQ(col.Item(1)->robo_acao, 0);
    EXPECT_EQ(col.Item(1)->robo_passo, 0);
    EXPECT_EQ(col.Item(1)->RoboSeqAni->Count(), 0);
    const auto dois = col.Item(2);
    EXPECT_EQ(dois->robo_acao, 3);
    EXPECT_EQ(dois->robo_tempointer, 250);
    EXPECT_EQ(dois->robo_passo, 9);
    EXPECT_EQ(dois->robo_servomotor, 2);
    ASSERT_EQ(dois->RoboSeqAni->Count(), 2);
    EXPECT_EQ(dois->RoboSeqAni->Item(1)->indice_sequencia, 1);
    EXPECT_EQ(dois->RoboSeqAni->Item(1)->robo_passo, 5);
    EXPECT_EQ(dois->RoboSeqAni->Item(1)->robo_direcao_n, 1);
    EXPECT_EQ(dois->RoboSeqAni->Item(1)->robo_tempointer, 30);
    EXPECT_EQ(dois->RoboSeqAni->Item(2)->indice_sequencia, 2);
    EXPECT_EQ(col.Item(3)->robo_acao, 2);
    // Action 2 keeps its robot fields but brings no sequence, although two rows are stored for it.
    EXPECT_EQ(col.Item(3)->RoboSeqAni->Count(), 0);
}

TEST(CarregaAnimacao, DeactivationAndRegistrationTexts)
{
    Carga t;
    // registra_imagem Null, 0, 1, 2, 3 select positions 2, 2, 0, 1 and none.
    const vb::Value registra[] = {vb::Value::null(), 0, 1, 2, 3};
    // Each animation gets all three registration texts and a deactivation text, so an empty result
    // means that the loader chose not to read one.
    for (int i = 1; i <= 5; ++i) {
        t.animacao(i, {{"registra_imagem", registra[i - 1]}, {"desativado", i == 1 ? vb::Value(1) : vb::Value::null()}});
        for (int p = 0; p <= 2; ++p)
            t.texto(61, i, p, QString("registro %1").arg(p));
        t.texto(67, i, 0, "desativada");
    }
    t.abre();
    const ColAnimas& sem = t.carrega();
    ASSERT_EQ(sem.Count(), 5);
    const char* esperados[] = {"registro 2", "registro 2", "registro 0", "registro 1", ""};
    // The value is one more than the position it selects: 1 gives "registro 0" and 2 gives
    // "registro 1". Null and 0 give "registro 2", and 3 finds no text.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(sem.Item(i)->mensagem_avalia, esperados[i - 1]);
    EXPECT_EQ(sem.Item(1)->ativa->desativado, 1);
    EXPECT_EQ(sem.Item(1)->ativa->mensagem_desativado, "desativada");
    EXPECT_EQ(sem.Item(2)->ativa->desativado, 0);
    EXPECT_EQ(sem.Item(2)->ativa->mensagem_desativado, "");

    // With a user identified: a saved 0 overrides the row's 1; a saved 1 brings the text;
    // nothing saved falls back to the row.
    // The second load appends its animations as 6 to 10.
    t.c->servicos.EstadoObjetoUsuario = [](const QString&, uint8_t, int32_t indice) -> int16_t {
        // -1 says that nothing is saved. The index asked for is the row's own: item 6 comes from
        // row 1 and therefore gets the saved 0.
        return indice == 1 ? 0 : indice == 2 ? 1 : -1;
    };
    // `com` and `sem` refer to the same collection, which is why the new items are read from 6 on.
    const ColAnimas& com = t.carrega();
    ASSERT_EQ(com.Count(), 10);
    EXPECT_EQ(com.Item(6)->ativa->desativado, 0);
    EXPECT_EQ(com.Item(6)->ativa->mensagem_desativado, "");
    EXPECT_EQ(com.Item(7)->ativa->desativado, 1);
    EXPECT_EQ(com.Item(7)->ativa->mensagem_desativado, "desativada");
    EXPECT_EQ(com.Item(8)->ativa->desativado, 0);
    EXPECT_EQ(com.Item(8)->posicao->indice, 8);
}

// The column is absent from the table, not merely Null. The background colour of 255 shows that
// the rest of the effects are still read.
TEST(CarregaAnimacao, AMissingEffectColumnLeavesItsSettingAtZero)
{
    Carga t;
    t.semColuna("animacoes", "granulacao");
    t.animacao(1, {{"cor_fundo", 255}});
    t.abre();
    const ColAnimas& col = t.carrega();
    ASSERT_EQ(col.Count(), 1);
    EXPECT_EQ(col.Item(1)->fX->granulacao, 0);
    EXPECT_EQ(col.Item(1)->fX->cor_fundo, 255);
}

// A ballot database of screen T1 in folder `pasta`, encrypted with `senha`.
void urna(const QString& pasta, const QString& senha, const std::vector<std::tuple<QString, int, int>>& votos)
{
    // The folder is made first so that the database file has a place to be created in.
    QDir().mkpath(pasta);
    // The file is named after the screen, and the votes are told apart inside it by project and
    // index.
    auto bd = db::Database::open(pasta + "/T1.mdb", db::OpenMode::Create, senha);
    bd->execute("create table votos_objetos (projeto varchar(50), tela varchar(50), indice integer, contador integer)");
    for (const auto& [projeto, indice, contador] : votos)
        bd->execute("insert into votos_objetos values (?, 'T1', ?, ?)", {projeto, indice, contador});
}

// The row's Contador counts only while the screen has no ballot folder. With one, the votes
// replace it, and a ballot database that the password does not open gives 0, not the stored 70.
TEST(CarregaAnimacao, TheCounterComesFromTheBallotDatabaseWhenTheScreenHasOne)
{
    struct Caso {
        const char* nome;
        bool comUrna;
        const char* senha;
        int esperado1; // animation 1: Contador 70; votes 3 of the running project P1, 4 of P2
        int esperado2; // animation 2: Contador Null, no votes
    };
    const Caso casos[] = {{"without a ballot folder", false, "", 7, 0},
                          {"with a ballot folder", true, "senha-de-teste", 3, 0},
                          {"with another password", true, "outra", 0, 0}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Carga t;
        t.animacao(1, {{"Contador", 70}, {"ativa_contador", 1}});
        t.animacao(2, {{"ativa_contador", 0}});
        t.abre();
        // This must follow abre(), which assigns a new mapper to `mapa` and would discard a grades
        // root set earlier.
        if (k.comUrna) {
            // The ballot files lie below the grades root, as the lesson's folder maps there.
            t.mapa.setGradesRoot(t.f.folder() + "/registros");
            // Only the first entry fits animation 1 of project P1. The second has the same index
            // in another project and the third another index, so the count is 3, not 3 + 4.
            urna(t.f.folder() + "/registros/D/votos", k.senha, {{"P1", 1, 3}, {"P2", 1, 4}, {"P1", 5, 9}});
            t.modelo.objProjetoAtual->codigo = "P1";
            // The mapper turns drive D into a folder D below the grades root, so this value leads
            // to registros/D/votos, where the database was just written.
            t.modelo.objTelaAtual->arquivo_contagem = "D:\\votos\\";
        }
        const ColAnimas& col = t.carrega();
        ASSERT_EQ(col.Count(), 2);
        EXPECT_EQ(col.Item(1)->Contador, k.comUrna ? k.esperado1 : 70);
        EXPECT_EQ(col.Item(2)->Contador, k.esperado2);
        // One animation with an active counter is enough; animation 2, whose ativa_contador is 0,
        // does not clear the flag again.
        EXPECT_TRUE(t.modelo.lContadorAtivo);
        EXPECT_EQ(col.Item(1)->ativa_contador, 1);
    }
}

} // namespace
