// The identified learner's progress file while lessons run: exits recorded with their
// answers and object states, read back at the next start, the chain of activations, the
// project's total and the minutes of a stretch.
#include "records/BancoNotas.h"
#include "LinhasBanco.h"
#include "records/SaidaTela.h"
#include "model/Animacoes.h"
#include "model/Rotulos.h"
#include "model/Tela.h"
#include "model/TiposObjeto.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbError.h"
#include "support/ProjetoFixture.h"

#include <QElapsedTimer>
#include <functional>
#include <tuple>
#include <vector>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kSenha = QStringLiteral("chave-de-teste");

// One run of the lesson on the learner's file: the model with a shown screen of three
// labels, the counters and the clock.
struct Corrida {
    EstadoModelo modelo;
    EstadoProgresso progresso;
    int16_t acertos = 0, erros = 0, respostas = 0;
    float porcentagem = 0.0f;
    QDateTime inicio{QDate(2026, 12, 14), QTime(10, 0, 0)};
    QDateTime relogio = inicio;
    db::Database* projeto = nullptr;
    ContextoProgresso c{progresso, modelo,
                        PlacarProgresso{acertos, erros, respostas, porcentagem, inicio},
                        nullptr, "individual", "U01", "", "", [this] { return relogio; }};

    // `monta` fills the register before the file is read back, as the start of an
    // exam-style lesson lists every exercise of the lesson.
    Corrida(const QString& arquivo, db::Database* bdProjeto, const std::function<void(ColExeTela&)>& monta = {})
    {
        c.objBdProjeto = bdProjeto;
        modelo.objProjetoAtual = std::make_shared<LTprojeto>();
        modelo.objProjetoAtual->codigo = "P01";
        modelo.objProjetoAtual->nome = "Aula";
        modelo.objProjetoAtual->grava_teste_detalhe = 1;
        modelo.colExeTela = std::make_shared<ColExeTela>();
        if (monta)
            monta(*modelo.colExeTela);
        modelo.atual.colRotulos = std::make_shared<ColRotulos>();
        modelo.atual.colAnimas = std::make_shared<ColAnimas>();
        for (int i = 0; i < 3; ++i) {
            auto r = std::make_shared<LTrotulo>();
            r->ativa = std::make_shared<PropriedadeAtiva>();
            r->funcaoativa = std::make_shared<ObjAtiva>();
            modelo.atual.colRotulos->AddObj(r);
        }
        mostra("T1", "Primeira");
        progresso.objBdNotasCbt = AbreBancoNotas(arquivo, kSenha);
        progresso.arquivo = arquivo;
        CarregaEstadoUsuario(progresso, *modelo.colExeTela);
    }

    void mostra(const QString& codigo, const QString& titulo)
    {
        modelo.objTelaAtual = std::make_shared<LTtela>();
        modelo.objTelaAtual->codigo = codigo;
        modelo.objTelaAtual->titulo = titulo;
        int32_t n = modelo.colExeTela->LocalizaTela(codigo);
        if (n == 0) {
            auto t = std::make_shared<ExeTela>();
            t->codigo = codigo;
            modelo.colExeTela->AddObj(t);
            n = modelo.colExeTela->Count();
        }
        if (modelo.colExeTela->Item(n)->entrou_link == 0)
            modelo.colExeTela->Item(n)->entrou_link = 1;
    }

    ExeObjeto& responde(const ExeObjeto& r)
    {
        auto t = modelo.colExeTela->Item(modelo.colExeTela->LocalizaTela(modelo.objTelaAtual->codigo));
        ColExeObjetos& col = *t->ColExeObjetos.get();
        int32_t n = col.localiza(r.tipoobj, r.indice, r.indice_obj);
        if (n == 0) {
            col.AddObj(std::make_shared<ExeObjeto>(r));
            n = col.Count();
        } else {
            *col.Item(n) = r;
        }
        return *col.Item(n);
    }

    uint8_t estadoDoRotulo(int i) { return modelo.atual.colRotulos->Item(i)->ativa->desativado; }
};

class ProgressoTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString arquivo = dir.filePath("U01         P01.mdb");
    ProjetoFixture projeto;

    void SetUp() override { ASSERT_TRUE(CriaBancoNotasCBT(arquivo, kSenha)); }

    QStringList linhas(const QString& sql) { return linhasDoBanco(arquivo, kSenha, sql); }

    // Label `indice` of screen `tela` with its activation record.
    void rotuloComRegistro(const QString& tela, int indice, const QString& telaativa, int ativa, int desativa)
    {
        projeto.addObject(tela, "rotulo", indice, indice);
        projeto.insert("objativa", {{"tela", tela}, {"tipoobj", vb::Value::byte(3)}, {"indice", indice},
                                    {"telaativa", telaativa}, {"tipoobjativa", vb::Value::byte(3)},
                                    {"indiceativa", ativa}, {"tipoobjdesativa", vb::Value::byte(3)},
                                    {"indicedesativa", desativa}});
    }
};

TEST_F(ProgressoTest, AnExitRecordsTheScreenItsAnswersAndTheStatesAndStartsANewCount)
{
    Corrida r(arquivo, &projeto.database());
    r.acertos = 3;
    r.erros = 1;
    r.respostas = 4;
    r.porcentagem = 75.0f;
    r.responde(ExeObjeto{.tipoobj = 7, .indice = 1, .resposta = "B", .pendente_arrl = 1, .feito = 1});
    r.responde(ExeObjeto{.tipoobj = 4, .indice = 2, .textopreenchido = "sete", .feito = 1});
    r.relogio = r.inicio.addSecs(150);

    gravaSaidaTela(r.c, SaidaTela{"T1", 3, 1, 3, 2, 1, 3});

    EXPECT_EQ(linhas("SELECT tela, titulo, erros, acertos, total_minutos, nota FROM LINK_PROJ_USU"),
              QStringList{"T1|Primeira|1|3|3|75"});
    EXPECT_EQ(linhas("SELECT tela, tipoobj, indice, desativado FROM OBJ_PROJ_USU ORDER BY rowid"),
              (QStringList{"T1|3|1|3", "T1|3|2|2"}));
    EXPECT_EQ(linhas("SELECT codigo_aula, codigo_aluno, tela, tipoobj, indice, resposta, preenchimento, pendente_arrl,"
                     " unicode FROM TESTE_PROJ_USU ORDER BY rowid"),
              (QStringList{"P01|U01|T1|7|1|B|<null>|1|1", "P01|U01|T1|4|2||sete|0|1"}));
    // Both targets lie on the shown screen: their descriptors change at once.
    EXPECT_EQ(r.estadoDoRotulo(1), 3);
    EXPECT_EQ(r.estadoDoRotulo(2), 2);
    EXPECT_EQ(r.modelo.colExeTela->Item(1)->entrou_link, 2);
    EXPECT_EQ(r.acertos + r.erros + r.respostas, 0);
    EXPECT_EQ(r.porcentagem, 0.0f);
    EXPECT_EQ(r.inicio, r.relogio);

    // The same exit again: one more screen row, the states edited in place, no answer
    // twice (the screen was recorded), even though an answer changed meanwhile.
    r.responde(ExeObjeto{.tipoobj = 7, .indice = 1, .resposta = "C", .feito = 1});
    gravaSaidaTela(r.c, SaidaTela{"T1", 3, 1, 3, 2, 1, 3});
    EXPECT_EQ(linhas("SELECT count(*) FROM LINK_PROJ_USU"), QStringList{"2"});
    EXPECT_EQ(linhas("SELECT count(*) FROM OBJ_PROJ_USU"), QStringList{"2"});
    EXPECT_EQ(linhas("SELECT resposta FROM TESTE_PROJ_USU WHERE tipoobj = 7"), QStringList{"B"});
}

TEST_F(ProgressoTest, TheNextStartRestoresAnswersStatesAndScreensWithoutDuplicates)
{
    const QByteArray documento("{\\rtf1 \x81\x8d\xe9}");
    {
        Corrida r(arquivo, &projeto.database());
        r.responde(ExeObjeto{.tipoobj = 7, .indice = 1, .resposta = "B", .feito = 1, .alternativa_selecionada = 2});
        // A piece dropped on a target of another index, and a linked pair.
        r.responde(ExeObjeto{.tipoobj = 8, .indice = 2, .indice_par = 3, .indice_soltar = 3, .feito = 1});
        r.responde(ExeObjeto{.tipoobj = 15, .indice = 1, .indice_par = 2, .indice_soltar = 2, .feito = 1});
        gravaSaidaTela(r.c, SaidaTela{"T2", 3, 0, 3, 2, 1, 3});
        r.mostra("T2", "Segunda");
        r.responde(ExeObjeto{.tipoobj = 20, .indice = 1, .textotx = documento, .pendente = 1, .feito = 1});
        gravaSaidaTela(r.c, SaidaTela{});
    }
    // Quit; start again with a register that knows T1 from the project.
    Corrida r(arquivo, &projeto.database());
    const ExeObjeto& t1 = *r.modelo.colExeTela->Item(1)->ColExeObjetos.get()->Item(1);
    EXPECT_EQ(r.modelo.colExeTela->Count(), 2);
    EXPECT_EQ(r.modelo.colExeTela->Item(1)->ColExeObjetos.get()->Count(), 3);
    EXPECT_EQ(t1.resposta, "B");
    EXPECT_EQ(t1.alternativa_selecionada, 2);
    // The drops come back with their targets, which the show routines restore them by.
    for (const int i : {2, 3}) {
        const ExeObjeto& par = *r.modelo.colExeTela->Item(1)->ColExeObjetos.get()->Item(i);
        EXPECT_EQ(par.indice_soltar, par.tipoobj == 8 ? 3 : 2) << "kind " << int(par.tipoobj);
        EXPECT_EQ(par.indice_par, par.indice_soltar) << "kind " << int(par.tipoobj);
    }
    const auto t2 = r.modelo.colExeTela->Item(2);
    EXPECT_EQ(t2->codigo, "T2");
    ASSERT_EQ(t2->ColExeObjetos.get()->Count(), 1);
    EXPECT_EQ(t2->ColExeObjetos.get()->Item(1)->textotx, documento);
    EXPECT_EQ(t2->ColExeObjetos.get()->Item(1)->pendente, 1);

    // The switched-off label of screen T2, letter case counting.
    EXPECT_EQ(EstadoObjetoUsuario(r.progresso, "T2", 3, 2), 2);
    EXPECT_EQ(EstadoObjetoUsuario(r.progresso, "t2", 3, 2), -1);
    EXPECT_EQ(EstadoObjetoUsuario(r.progresso, "T2", 14, 2), -1);
    EXPECT_EQ(EstadoObjetoUsuario(EstadoProgresso{}, "T2", 3, 2), -1);

    // Loading twice merges in place.
    CarregaEstadoUsuario(r.progresso, *r.modelo.colExeTela);
    EXPECT_EQ(r.modelo.colExeTela->Count(), 2);
    EXPECT_EQ(r.modelo.colExeTela->Item(1)->ColExeObjetos.get()->Count(), 3);
}

// Every kind of answer the register holds, right, wrong or (in an exam-style lesson, whose
// register lists every exercise from the start) not given: recorded at an exit and read back
// at the next start, each record comes back as the learner left it, which the show routines,
// the check and the grade read; one the lesson's end recorded without an answer comes back
// done (its row is its answer for good), marked as recorded without one.
TEST_F(ProgressoTest, EveryKindOfAnswerComesBackAsTheLearnerLeftIt)
{
    struct Caso {
        const char* nome;
        ExeObjeto deixado; // as the recording of the answer leaves it
        bool soIndividual = false;
    };
    const QByteArray documento("{\\rtf1 texto}");
    const Caso casos[] = {
        {"choice test, right", {.tipoobj = 7, .indice = 1, .certoerrado = 1, .peso = 1, .resposta = "B", .feito = 1,
                                .alternativa_selecionada = 2}},
        {"choice test, wrong", {.tipoobj = 7, .indice = 2, .peso = 1, .resposta = "C", .feito = 1,
                                .alternativa_selecionada = 3}},
        {"blank, right", {.tipoobj = 4, .indice = 1, .certoerrado = 1, .peso = 1, .textopreenchido = "Terra",
                          .feito = 1}},
        {"blank, wrong", {.tipoobj = 4, .indice = 2, .peso = 1, .textopreenchido = "Marte", .feito = 1}},
        {"text gap, right", {.tipoobj = 8, .indice = 1, .indice_par = 1, .certoerrado = 1, .peso = 1,
                             .indice_soltar = 1, .feito = 1}},
        {"text piece refused by a gap", {.tipoobj = 8, .indice = 2, .indice_par = 3, .peso = 1, .indice_soltar = 3,
                                         .feito = 1}},
        {"text gap holding a wrong piece pasted into it", {.tipoobj = 8, .indice = 3, .indice_par = 2, .peso = 1,
                                                           .indice_soltar = 2, .pendente_arrl = 1, .feito = 1}},
        {"picture pair, right", {.tipoobj = 10, .indice = 1, .indice_par = 1, .certoerrado = 1, .peso = 1,
                                 .indice_soltar = 1, .feito = 1}},
        {"picture pair, wrong", {.tipoobj = 10, .indice = 2, .indice_par = 1, .peso = 1, .indice_soltar = 1,
                                 .feito = 1}},
        {"many-to-one picture, right", {.tipoobj = 23, .indice = 1, .indice_par = 1, .certoerrado = 1, .peso = 1,
                                        .indice_soltar = 1, .indice_obj = 1, .feito = 1}},
        {"many-to-one picture, wrong", {.tipoobj = 23, .indice = 1, .indice_par = 1, .peso = 1, .indice_soltar = 1,
                                        .pendente_arrl = 1, .indice_obj = 2, .feito = 1}},
        {"link, right", {.tipoobj = 15, .indice = 1, .indice_par = 2, .certoerrado = 1, .peso = 1,
                         .indice_soltar = 2, .feito = 1}},
        {"link, wrong", {.tipoobj = 15, .indice = 2, .indice_par = 3, .peso = 1, .indice_soltar = 3,
                         .pendente_arrl = 1, .feito = 1}},
        {"rotating picture, right", {.tipoobj = 12, .indice = 1, .indice_par = 0, .certoerrado = 1, .peso = 1,
                                     .feito = 1, .alternativa_selecionada = 2}},
        {"rotating picture, wrong", {.tipoobj = 12, .indice = 2, .peso = 1, .feito = 1,
                                     .alternativa_selecionada = 3}},
        {"rotating picture with effects, right", {.tipoobj = 13, .indice = 1, .certoerrado = 1, .peso = 1,
                                                  .feito = 1, .alternativa_selecionada = 2}},
        {"rotating picture with effects, wrong", {.tipoobj = 13, .indice = 2, .peso = 1, .feito = 1,
                                                  .alternativa_selecionada = 1}},
        {"exam-style test, right", {.tipoobj = 28, .indice = 1, .certoerrado = 1, .peso = 2, .feito = 1,
                                    .alternativa_selecionada = 4}},
        {"exam-style test, wrong", {.tipoobj = 28, .indice = 2, .peso = 2, .feito = 1,
                                    .alternativa_selecionada = 1}},
        {"exam-style test, no alternative chosen", {.tipoobj = 28, .indice = 3, .peso = 2}},
        {"essay", {.tipoobj = 20, .indice = 1, .textotx = documento, .pendente = 1, .feito = 1}},
        {"clicked picture, right", {.tipoobj = 1, .indice = 1, .certoerrado = 1, .peso = 1, .feito = 1}},
        // A wrong click leaves nothing in its row to tell it from an exercise the learner
        // never came to: only a lesson that lists no exercise at its start knows it.
        {"clicked label, wrong", {.tipoobj = 3, .indice = 1, .peso = 1, .feito = 1}, true},
    };
    const auto identico = [](const ExeObjeto& a, const ExeObjeto& b) {
        return std::tie(a.tipoobj, a.indice, a.indice_obj, a.indice_par, a.certoerrado, a.peso, a.indice_soltar,
                        a.resposta, a.textopreenchido, a.textotx, a.pendente, a.pendente_arrl, a.feito,
                        a.alternativa_selecionada, a.gravada_sem_resposta) ==
               std::tie(b.tipoobj, b.indice, b.indice_obj, b.indice_par, b.certoerrado, b.peso, b.indice_soltar,
                        b.resposta, b.textopreenchido, b.textotx, b.pendente, b.pendente_arrl, b.feito,
                        b.alternativa_selecionada, b.gravada_sem_resposta);
    };
    // Each road writes every kind into one file of its own (no two cases share a kind,
    // object and item) and reads it back.
    for (const bool exame : {false, true}) {
        for (const bool respondido : {true, false}) {
            if (!exame && !respondido)
                continue; // without a list of the exercises, nothing unanswered is recorded
            SCOPED_TRACE(QStringLiteral("%1, %2")
                             .arg(exame ? QStringLiteral("exam-style") : QStringLiteral("individual"),
                                  respondido ? QStringLiteral("answered") : QStringLiteral("not answered"))
                             .toStdString());
            std::vector<const Caso*> aplicados;
            for (const Caso& c : casos)
                if (!(exame && c.soIndividual))
                    aplicados.push_back(&c);
            // The exam-style register's entry of an exercise, still to be answered.
            const auto inicial = [](const ExeObjeto& e) {
                return ExeObjeto{.tipoobj = e.tipoobj, .indice = e.indice, .indice_obj = e.indice_obj};
            };
            const auto lista = [&](ColExeTela& registro) {
                if (!exame)
                    return;
                auto t = std::make_shared<ExeTela>();
                t->codigo = "T1";
                for (const Caso* c : aplicados)
                    t->ColExeObjetos->AddObj(std::make_shared<ExeObjeto>(inicial(c->deixado)));
                registro.AddObj(t);
            };
            QTemporaryDir pasta;
            const QString arq = pasta.filePath("U01         P01.mdb");
            ASSERT_TRUE(CriaBancoNotasCBT(arq, kSenha));
            {
                Corrida r(arq, &projeto.database(), lista);
                if (respondido)
                    for (const Caso* c : aplicados)
                        r.responde(c->deixado);
                // The lesson's end: what is still without an answer is recorded too.
                r.modelo.lFimLicao = true;
                gravaSaidaTela(r.c, SaidaTela{});
            }
            Corrida r(arq, &projeto.database(), lista);
            const int32_t t = r.modelo.colExeTela->LocalizaTela("T1");
            ASSERT_GT(t, 0);
            const ColExeObjetos& lidos = *r.modelo.colExeTela->Item(t)->ColExeObjetos.get();
            EXPECT_EQ(lidos.Count(), static_cast<int32_t>(aplicados.size()));
            for (const Caso* c : aplicados) {
                SCOPED_TRACE(c->nome);
                // An exercise the end recorded without an answer comes back done, its answer
                // recorded for good (as wrong), and marked so.
                ExeObjeto deixado = respondido ? c->deixado : inicial(c->deixado);
                if (deixado.feito != 1) {
                    deixado.feito = 1;
                    deixado.gravada_sem_resposta = 1;
                }
                const int32_t n = lidos.localiza(deixado.tipoobj, deixado.indice, deixado.indice_obj);
                ASSERT_GT(n, 0);
                const ExeObjeto& lido = *lidos.Item(n);
                EXPECT_TRUE(identico(lido, deixado))
                    << "feito " << int(lido.feito) << " (left " << int(deixado.feito) << "), certoerrado "
                    << lido.certoerrado << ", indice_soltar " << lido.indice_soltar << ", alternativa "
                    << int(lido.alternativa_selecionada);
            }
        }
    }
}

// Each recording writes the answers the file does not hold yet, whatever screen they lie on:
// an answer given once, an exercise still without an answer only at the end, and never a
// second row of an exercise (a new record after a retry keeps the first row).
TEST_F(ProgressoTest, EachRecordingWritesWhatTheFileLacksOnce)
{
    Corrida r(arquivo, &projeto.database());
    r.responde(ExeObjeto{.tipoobj = 7, .indice = 1, .resposta = "B", .feito = 1});
    r.responde(ExeObjeto{.tipoobj = 28, .indice = 2}); // not answered yet
    gravaSaidaTela(r.c, SaidaTela{});
    EXPECT_EQ(linhas("SELECT tela, tipoobj, indice FROM TESTE_PROJ_USU ORDER BY rowid"), QStringList{"T1|7|1"});

    // The screen recorded (entrou_link 2) and answered on: the exam test now, and the first
    // test again after a retry took its record away.
    ASSERT_EQ(r.modelo.colExeTela->Item(1)->entrou_link, 2);
    r.responde(ExeObjeto{.tipoobj = 28, .indice = 2, .feito = 1, .alternativa_selecionada = 3});
    ColExeObjetos& respostas = *r.modelo.colExeTela->Item(1)->ColExeObjetos.get();
    respostas.Remove(respostas.localiza(7, 1, 0));
    r.responde(ExeObjeto{.tipoobj = 7, .indice = 1, .resposta = "C", .feito = 1});
    // Another screen with an exercise the learner never reached.
    r.mostra("T2", "Segunda");
    r.responde(ExeObjeto{.tipoobj = 4, .indice = 1});
    gravaSaidaTela(r.c, SaidaTela{});
    EXPECT_EQ(linhas("SELECT tela, tipoobj, indice, resposta, alternativa_selecionada FROM TESTE_PROJ_USU"
                     " ORDER BY rowid"),
              (QStringList{"T1|7|1|B|0", "T1|28|2||3"}));

    r.modelo.lFimLicao = true;
    gravaSaidaTela(r.c, SaidaTela{});
    EXPECT_EQ(linhas("SELECT tela, tipoobj, indice, certoerrado FROM TESTE_PROJ_USU ORDER BY rowid"),
              (QStringList{"T1|7|1|0", "T1|28|2|0", "T2|4|1|0"}));
}

// The total waits for the teacher while an essay of the learner's is recorded, and follows
// every stretch recorded after the lesson was finished once.
TEST_F(ProgressoTest, TheProjectTotalIsPendingWhileAnEssayWaits)
{
    Corrida r(arquivo, &projeto.database());
    r.acertos = 1;
    r.responde(ExeObjeto{.tipoobj = 7, .indice = 1, .certoerrado = 1, .feito = 1});
    gravaSaidaTela(r.c, SaidaTela{});
    std::optional<TotalProjeto> total = gravaTotalProjeto(r.c);
    ASSERT_TRUE(total);
    EXPECT_FALSE(total->pendente);
    EXPECT_EQ(linhas("SELECT pendente FROM PROJ_USU"), QStringList{"0"});

    // The lesson was finished once: a later recording brings the total up to date at once.
    r.acertos = 2;
    r.responde(ExeObjeto{.tipoobj = 20, .indice = 1, .textotx = "{\\rtf1 x}", .pendente = 1, .feito = 1});
    gravaSaidaTela(r.c, SaidaTela{});
    EXPECT_EQ(linhas("SELECT pendente, acertos, erros FROM PROJ_USU"), QStringList{"1|3|0"});
    total = gravaTotalProjeto(r.c);
    ASSERT_TRUE(total);
    EXPECT_TRUE(total->pendente);
    EXPECT_EQ(linhas("SELECT pendente, acertos, erros FROM PROJ_USU"), QStringList{"1|3|0"});
}

TEST_F(ProgressoTest, AFailingTargetRollsTheExitBackAndKeepsTheCount)
{
    Corrida r(arquivo, &projeto.database());
    r.acertos = 2;
    // Label 9 is not on the shown screen.
    EXPECT_THROW(gravaSaidaTela(r.c, SaidaTela{"T1", 3, 9, 0, 0, 1, 3}), vb::VbError);
    EXPECT_TRUE(linhas("SELECT * FROM LINK_PROJ_USU").isEmpty());
    EXPECT_TRUE(linhas("SELECT * FROM OBJ_PROJ_USU").isEmpty());
    EXPECT_EQ(r.acertos, 2);
}

// Without a progress file an exit records nothing, so the counts and the minutes stay the
// whole lesson's: its end records the grade of every answer given before the exit.
TEST_F(ProgressoTest, WithoutAFileTheCountAndTheMinutesGoOnForTheEnd)
{
    Corrida r(arquivo, &projeto.database());
    r.progresso.objBdNotasCbt.reset();
    r.acertos = 2;
    const QDateTime inicio = r.inicio;
    r.relogio = r.inicio.addSecs(600);
    gravaSaidaTela(r.c, SaidaTela{"T1", 3, 1, 0, 0, 1, 3});
    EXPECT_EQ(r.acertos, 2);
    EXPECT_EQ(r.inicio, inicio);
    EXPECT_EQ(r.estadoDoRotulo(1), 0);
}

TEST_F(ProgressoTest, SwitchingOffAnObjectTheLearnerSwitchedOnFollowsItsChain)
{
    // Label 2 of T1 leads to screen T5, where it switches label 5 on and 6 off; label 6 of
    // T5 switches itself on and off: a loop, which must end.
    rotuloComRegistro("T1", 2, "T5", 5, 6);
    rotuloComRegistro("T5", 6, "T5", 6, 6);
    Corrida r(arquivo, &projeto.database());
    defineEstadoObjeto(r.progresso, "T1", 3, 2, 3);
    defineEstadoObjeto(r.progresso, "T5", 3, 6, 3);

    gravaSaidaTela(r.c, SaidaTela{"T1", 3, 0, 3, 2, 1, 3});

    EXPECT_EQ(linhas("SELECT tela, indice, desativado FROM OBJ_PROJ_USU ORDER BY rowid"),
              (QStringList{"T1|2|2", "T5|5|3", "T5|6|2"}));
    EXPECT_EQ(EstadoObjetoUsuario(r.progresso, "T5", 3, 5), 3);
    EXPECT_EQ(EstadoObjetoUsuario(r.progresso, "T5", 3, 6), 2);
    // The chain went to another screen: the clicked label's exit leads there now.
    EXPECT_EQ(r.modelo.atual.colRotulos->Item(1)->funcaoativa->telaativa, "T5");
    EXPECT_EQ(r.estadoDoRotulo(2), 2);
}

TEST_F(ProgressoTest, SwitchingOffAnObjectNeverSwitchedOnStartsNoChain)
{
    rotuloComRegistro("T1", 2, "T5", 5, 6);
    Corrida r(arquivo, &projeto.database());
    gravaSaidaTela(r.c, SaidaTela{"T1", 3, 0, 3, 2, 1, 3});
    EXPECT_EQ(linhas("SELECT tela, indice FROM OBJ_PROJ_USU"), QStringList{"T1|2"});
    EXPECT_EQ(r.modelo.atual.colRotulos->Item(1)->funcaoativa->telaativa, "");
}

TEST_F(ProgressoTest, TheProjectTotalSumsTheExitsIntoOneRow)
{
    Corrida r(arquivo, &projeto.database());
    gravaTotalProjeto(r.c);
    EXPECT_TRUE(linhas("SELECT * FROM PROJ_USU").isEmpty());

    const struct {
        int acertos, erros;
    } saidas[] = {{2, 1}, {1, 0}};
    for (const auto& s : saidas) {
        r.acertos = static_cast<int16_t>(s.acertos);
        r.erros = static_cast<int16_t>(s.erros);
        r.relogio = r.relogio.addSecs(30);
        gravaSaidaTela(r.c, SaidaTela{});
    }
    gravaTotalProjeto(r.c);
    gravaTotalProjeto(r.c);
    EXPECT_EQ(linhas("SELECT codigo_aula, codigo_aluno, atualizar, nota, pendente, erros, acertos, total_minutos,"
                     " nome FROM PROJ_USU"),
              QStringList{"P01|U01|1|75|0|1|3|3|Aula"});
}

// A progress file made elsewhere, with far more rows than a lesson writes and texts of any
// size: the start reads its first answers and object states within their bounds, in well
// under the time a user waits, and leaves out each text beyond its size.
TEST_F(ProgressoTest, AHugeProgressFileIsReadWithinItsBounds)
{
    const int32_t demais = static_cast<int32_t>(kMaxBytesDocumentoLido + 1);
    {
        auto bd = db::Database::open(arquivo, db::OpenMode::ReadWrite, kSenha);
        db::Transaction t(*bd);
        // The first rows written: two essays and two typed answers, one of each too long.
        bd->execute("INSERT INTO TESTE_PROJ_USU (tela, tipoobj, indice, indice_obj, textopreenchido, unicode) "
                    "VALUES ('E', 20, 1, 0, 'curto', 1), ('E', 20, 2, 0, substr(hex(zeroblob(?)), 1, ?), 1)",
                    {demais / 2 + 1, demais});
        bd->execute("INSERT INTO TESTE_PROJ_USU (tela, tipoobj, indice, indice_obj, preenchimento) "
                    "VALUES ('E', 4, 3, 0, 'ok'), ('E', 4, 4, 0, substr(hex(zeroblob(?)), 1, ?))",
                    {kMaxCaracteresPreenchimentoLido, kMaxCaracteresPreenchimentoLido + 1});
        // Then 200,000 answers over 7,000 screens, and as many object states.
        bd->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
                    "INSERT INTO TESTE_PROJ_USU (tela, tipoobj, indice, indice_obj, preenchimento) "
                    "SELECT 'S' || (i % 7000), 4, i, 0, 'x' FROM n");
        bd->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
                    "INSERT INTO OBJ_PROJ_USU (tela, tipoobj, indice, desativado) SELECT 'S' || i, 3, i, 2 FROM n");
        t.commit();
    }
    Corrida r(arquivo, &projeto.database());
    // The reading alone, into a register that knows no screen.
    ColExeTela registro;
    QElapsedTimer relogio;
    relogio.start();
    CarregaEstadoUsuario(r.progresso, registro);
    EXPECT_LT(relogio.elapsed(), 1000);

    int respostas = 0;
    for (int32_t i = 1; i <= registro.Count(); ++i)
        respostas += registro.Item(i)->ColExeObjetos.get()->Count();
    EXPECT_EQ(respostas, kMaxRespostasLidas);
    EXPECT_EQ(registro.Count(), 1 + 7000) << "E and every screen of the first rows";
    EXPECT_EQ(static_cast<int>(r.progresso.vetEstadoObjetos.size()), kMaxEstadosObjeto + 1);
    EXPECT_EQ(EstadoObjetoUsuario(r.progresso, "S1", 3, 1), 2);

    const ColExeObjetos& e = *registro.Item(registro.LocalizaTela("E"))->ColExeObjetos.get();
    ASSERT_EQ(e.Count(), 4);
    EXPECT_EQ(e.Item(1)->textotx, QByteArray("curto"));
    EXPECT_TRUE(e.Item(2)->textotx.isEmpty());
    EXPECT_EQ(e.Item(3)->textopreenchido, "ok");
    EXPECT_TRUE(e.Item(4)->textopreenchido.isEmpty());
}

TEST(MinutosDoTrecho, CountsMinuteBoundariesPlusOne)
{
    const QDate dia(2026, 12, 14);
    const struct {
        QDateTime inicio, fim;
        int minutos;
    } casos[] = {
        {QDateTime(dia, QTime(10, 0, 5)), QDateTime(dia, QTime(10, 0, 50)), 1},
        {QDateTime(dia, QTime(10, 0, 30)), QDateTime(dia, QTime(10, 1, 29)), 2},
        {QDateTime(dia, QTime(10, 0, 0)), QDateTime(dia, QTime(10, 10, 0)), 11},
        {QDateTime(dia, QTime(23, 58, 0)), QDateTime(dia.addDays(1), QTime(0, 3, 0)), 6},
        {QDateTime(dia, QTime(10, 5, 0)), QDateTime(dia, QTime(10, 3, 0)), 3},
    };
    for (const auto& c : casos)
        EXPECT_EQ(minutosDoTrecho(c.inicio, c.fim), c.minutos) << c.inicio.toString().toStdString();
}

} // namespace
