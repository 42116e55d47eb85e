#pragma once
// Picture and many-to-one drag-and-drop on a window of level 0: pictures written into a
// temporary player's folder, pairs, targets and pieces added to the current level's
// collections in a line, and the register entry of the shown screen.
#include "ApresentacaoFixture.h"

#include "model/ArrastarImagens.h"
#include "model/ArrastarN.h"
#include "model/ExeTela.h"
#include "model/Projeto.h"
#include "model/Tela.h"
#include "platform/paths/PathMapper.h"
#include "presentation/MostraExercicios.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

struct ArrastarImagensJanela : Apresentacao {
    QTemporaryDir pasta;
    paths::PathMapper mapa{pasta.path()};

    ArrastarImagensJanela()
    {
        ctx.mapa = &mapa;
        modelo.objProjetoAtual = std::make_shared<LTprojeto>();
        modelo.objExeTelaAtual = std::make_shared<ExeTela>();
        tela().codigo = QStringLiteral("t1");
        registraMostraExercicios(ctx);
    }

    // A picture of one colour written into the player's folder under `nome` (any format Qt
    // writes; a name without extension is written as PNG); its path.
    QString figura(const QString& nome, QColor cor, QSize tamanho = QSize(8, 6))
    {
        QImage f(tamanho, QImage::Format_RGB32);
        f.fill(cor);
        const QString caminho = pasta.filePath(nome);
        const bool semExtensao = !nome.contains(QLatin1Char('.'));
        f.save(caminho, semExtensao || nome.endsWith(QLatin1String(".1")) ? "PNG" : nullptr);
        return caminho;
    }

    // Run state: details recorded or not, how the screen was reached, whether a jump
    // evaluates it.
    void estado(uint8_t grava, uint8_t modo, uint8_t avalia)
    {
        modelo.objProjetoAtual->grava_teste_detalhe = grava;
        modelo.nModoNavegacao = modo;
        tela().avalia_hiperlink = avalia;
    }

    // Pair n of picture drag-and-drop: the source at (100 + 100 n, 50) px, the target below.
    void par(const QString& fonte, const QString& alvo, uint8_t selecionarclic = 0, uint8_t colarErrado = 0,
             std::shared_ptr<PropriedadesFx> fx = nullptr)
    {
        const int32_t n = modelo.atual.colArrastarImagens->Count() + 1;
        ColArrastarImagens::Campos a;
        a.nIndice = n;
        a.nX = 1500 * n; a.nY = 750; a.largura = 900; a.altura = 900;
        a.arquivo = fonte;
        a.selecionarclic = selecionarclic;
        a.efeitoFx = fx ? fx : std::make_shared<PropriedadesFx>();
        modelo.atual.colArrastarImagens->AddNew(a);
        ColSoltarImagens::Campos s;
        s.nIndice = n;
        s.nX = 1500 * n; s.nY = 3000; s.largura = 1200; s.altura = 1200;
        s.arquivo = alvo;
        s.colar_errado = colarErrado;
        s.efeitoFx = std::make_shared<PropriedadesFx>();
        modelo.atual.colSoltarImagens->AddNew(s);
    }

    // A many-to-one target at (100 + 200 n, 300) px.
    LTsoltar_n& alvoN(const QString& arquivo = {}, uint8_t contador = 1, uint8_t colarErrado = 0)
    {
        const int32_t n = modelo.atual.colSoltarN->Count() + 1;
        ColSoltarN::Campos t;
        t.nIndice = n;
        t.nX = 1500 + 3000 * n; t.nY = 4500; t.largura = 1500; t.altura = 1500;
        t.arquivo = arquivo;
        t.colar_errado = colarErrado;
        t.Contador = contador;
        t.efeitoFx = std::make_shared<PropriedadesFx>();
        modelo.atual.colSoltarN->AddNew(t);
        return *modelo.atual.colSoltarN->Item(n);
    }

    // A many-to-one piece of target `alvo` (a distractor with orfa 1), numbered on.
    LTarrastar_n& pecaN(int16_t alvo, int16_t indiceObj, uint8_t orfa = 0, const QString& arquivo = {},
                        const QString& soltar = {})
    {
        const auto k = static_cast<int16_t>(modelo.atual.colArrastarN->Count() + 1);
        ColArrastarN::Campos p;
        p.nIndice = alvo;
        p.nIndiceObj = indiceObj;
        p.nIndiceArr = k;
        p.nX = 750 * k; p.nY = 150; p.largura = 600; p.altura = 600;
        p.arquivo = arquivo;
        p.arquivo_soltar = soltar;
        p.orfa = orfa;
        p.efeitoFx = std::make_shared<PropriedadesFx>();
        modelo.atual.colArrastarN->AddNew(p);
        return *modelo.atual.colArrastarN->Item(k);
    }

    // A record of the shown screen's register.
    ExeObjeto& registro(uint8_t tipo, int32_t indice, int32_t indiceSoltar, int32_t indiceObj = 0, uint8_t feito = 1)
    {
        ExeObjeto e;
        e.tipoobj = tipo;
        e.indice = indice;
        e.indice_soltar = indiceSoltar;
        e.indice_obj = indiceObj;
        e.feito = feito;
        return *modelo.objExeTelaAtual->ColExeObjetos->Add(e);
    }

    void mostra(uint8_t tipo, int16_t n) { ctx.rotinas.rotina(tipo)->mostra(n); }

    bool visivel(QWidget* w) const { return w->isVisibleTo(janela->picCorpo); }
};
