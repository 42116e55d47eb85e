#pragma once
// A window under the screen check: exercises of every kind put on the shown screen as the
// learner left them, the messages, sounds and reloads of the check noted in order, and
// register mode on demand.
#include "ExerciciosFixture.h"

#include "evaluation/ContextoRegistro.h"
#include "evaluation/RegistraResposta.h"
#include "exercises/VerificaTela.h"
#include "model/Arrastar.h"
#include "model/ArrastarImagens.h"
#include "model/ArrastarN.h"
#include "model/Giras.h"
#include "model/Liga.h"
#include "model/Preenchimentos.h"
#include "model/Tela.h"
#include "model/Testes.h"
#include "model/TiposObjeto.h"
#include "support/ProjetoFixture.h"

#include <QRegularExpression>

struct Verifica : ExerciciosJanela {
    ProjetoFixture projeto;
    paths::PathMapper mapaRegistro{projeto.folder()};
    std::unique_ptr<db::Database> banco;
    std::unique_ptr<ContextoRegistro> registro;
    bool contaErros = true;

    Verifica()
    {
        tela().codigo = QStringLiteral("T1");
        auto anota = [this](const QString& s) { feitos << s; };
        auto& s = ex.servicos;
        s.somMsg = [anota](const QString& som) {
            if (!som.isEmpty())
                anota("som " + som);
        };
        ex.lContaErros = &contaErros;
        s.apagar_Tela = [this, anota] { anota("apaga '" + modelo.sProximaTela + "'"); };
        s.carregar_tela = [anota](const QString& c) { anota("carrega " + c); };
        // The charge of the unclicked right-answer objects: each an error, recorded in
        // register mode as a wrong label.
        s.atribuiErro = [this, anota](controle&) {
            anota("atribuiErro");
            for (int32_t i = modelo.nRegistrados + 1; i <= modelo.nTotalRegistra; ++i) {
                ++modelo.nErrosTela;
                if (registro) {
                    RespostaDada r;
                    r.tipoobj = TipoObj::rotulo;
                    r.indice = i;
                    registraResposta(*registro, tela().codigo, r);
                }
            }
        };
    }

    // Register mode: every answer recorded in the entry of the shown screen.
    void gravaDetalhe()
    {
        modelo.objProjetoAtual->grava_teste_detalhe = 1;
        banco = projeto.openProject();
        registro = std::make_unique<ContextoRegistro>(modelo, *banco, mapaRegistro, inicio);
        ex.registro = registro.get();
        auto entrada = std::make_shared<ExeTela>();
        entrada->codigo = tela().codigo;
        modelo.colExeTela->AddObj(entrada);
        modelo.objExeTelaAtual = entrada;
    }
    int32_t gravados() const { return modelo.objExeTelaAtual->ColExeObjetos->Count(); }

    double testa() { return testaExerciciosTela(ex, *janela); }

    // Only the texts of the messages shown, in order.
    QStringList mensagens() const
    {
        QStringList r;
        for (const QString& f : feitos)
            if (f.startsWith("msg "))
                r << f.section('|', 1);
        return r;
    }

    void teste(uint8_t resposta, const QString& letra)
    {
        ColTestes::Campos c;
        c.nIndice = modelo.atual.colTestes->Count() + 1;
        c.alternativa = std::make_shared<alternativas>();
        c.resposta = resposta;
        modelo.atual.colTestes->AddNew(c);
        // The learner turned the panel to the letter.
        modelo.atual.colTestes->Item(c.nIndice)->escolhida = true;
        auto* painel = janela->teste.Load(c.nIndice);
        painel->setCaption(letra);
        painel->setVisible(true);
    }
    // One right test and one unclicked right-answer object charged as an error: 50 %
    // against an aim of 80, nothing marked (the charge is not a review); `tentativas`
    // attempts allowed.
    void abaixoDaMetaSemMarca(int32_t tentativas)
    {
        tela().errado_nrespondido = 1;
        tela().porcentagem_acertos = 80;
        tela().tentativas_avancar = tentativas;
        modelo.nTotalRegistra = 1;
        teste(1, "A");
    }
    void testeVest(uint8_t resposta, uint8_t escolhida)
    {
        ColTestes_vest::Campos c;
        c.nIndice = modelo.atual.colTestes_vest->Count() + 1;
        c.resposta = resposta;
        c.resposta_usu = escolhida;
        modelo.atual.colTestes_vest->AddNew(c);
    }
    void liga(int16_t feito, uint8_t pendente, int16_t errado = 0)
    {
        ColLiga1::Campos c;
        c.nIndice = modelo.atual.colLiga1->Count() + 1;
        modelo.atual.colLiga1->AddNew(c);
        auto l = modelo.atual.colLiga1->Item(c.nIndice);
        l->liga_ponto_feito = feito;
        l->pendente = pendente;
        l->indice_errado = errado;
    }
    void dissertativa(const QString& texto)
    {
        ColDissertativas::Campos c;
        c.nIndice = modelo.atual.colDissertativas->Count() + 1;
        modelo.atual.colDissertativas->AddNew(c);
        janela->Dissertativa.Load(c.nIndice)->setPlainText(texto);
    }
    void preenchimento(const QString& opcao, const QString& valor, uint8_t ignora = 0, int32_t caixa = 0)
    {
        ColPreenchimentos::Campos c;
        c.nIndice = modelo.atual.colPreenchimentos->Count() + 1;
        c.alternativa = std::make_shared<OpcaoPreenche>();
        c.alternativa->Add(1, opcao);
        c.ignora_branco = ignora;
        c.caixa = caixa;
        modelo.atual.colPreenchimentos->AddNew(c);
        auto* campo = janela->preenchimento.Load(c.nIndice);
        campo->setText(valor);
        campo->setVisible(true);
    }
    // A rotating picture of either kind with `figuras` pictures to choose from.
    template <class Col, class Array>
    void giraDe(Col& col, Array& array, int32_t figuras, int32_t resposta, int16_t escolhida)
    {
        typename Col::Campos c;
        c.nIndice = col.Count() + 1;
        c.objFig = std::make_shared<ListaFiguras>();
        for (int32_t k = 1; k <= figuras; ++k)
            c.objFig->Add(static_cast<uint8_t>(k), QString("g%1.bmp").arg(k));
        c.resposta = static_cast<decltype(c.resposta)>(resposta);
        col.AddNew(c);
        col.Item(c.nIndice)->qual_escolhi = escolhida;
        col.Item(c.nIndice)->girada = true; // turned by the learner to that picture
        array.Load(c.nIndice)->setVisible(true);
    }
    void gira(int32_t figuras, int32_t resposta, int16_t escolhida)
    {
        giraDe(*modelo.atual.colGiras, janela->gira, figuras, resposta, escolhida);
    }
    void giraEfeito(int32_t figuras, int32_t resposta, int16_t escolhida)
    {
        giraDe(*modelo.atual.colGirasEfeito, janela->gira_efeito, figuras, resposta, escolhida);
    }
    // A text pair: the gap holds `colado` ("" = empty) and is pending when `pendente`.
    void arrastar(const QString& colado, uint8_t pendente = 0)
    {
        ColArrastar::Campos a;
        a.nIndice = modelo.atual.colArrastar->Count() + 1;
        modelo.atual.colArrastar->AddNew(a);
        ColSoltar::Campos s;
        s.nIndice = a.nIndice;
        modelo.atual.colSoltar->AddNew(s);
        modelo.atual.colSoltar->Item(a.nIndice)->pendente = pendente;
        janela->soltar.Load(a.nIndice)->setCaption(colado);
    }
    void arrastarImagem(bool solta, uint8_t pendente = 0)
    {
        ColArrastarImagens::Campos a;
        a.nIndice = modelo.atual.colArrastarImagens->Count() + 1;
        modelo.atual.colArrastarImagens->AddNew(a);
        ColSoltarImagens::Campos s;
        s.nIndice = a.nIndice;
        modelo.atual.colSoltarImagens->AddNew(s);
        modelo.atual.colSoltarImagens->Item(a.nIndice)->pendente = pendente;
        janela->arrastar_imagem.Load(a.nIndice)->setVisible(!solta);
    }
    void arrastarN(bool solta, uint8_t orfa = 0, uint8_t pendente = 0)
    {
        ColArrastarN::Campos a;
        a.nIndice = 1;
        a.nIndiceObj = vb::Value(int16_t(modelo.atual.colArrastarN->Count() + 1));
        a.orfa = orfa;
        modelo.atual.colArrastarN->AddNew(a);
        const int32_t n = modelo.atual.colArrastarN->Count();
        modelo.atual.colArrastarN->Item(n)->pendente = pendente;
        janela->arrastar_n.Load(n)->setVisible(!solta);
    }
};
