#pragma once
// A window whose choice tests, text drag-and-drop, blanks and essays are connected to
// their handlers, on a screen "T1" with a bound entry of the real exercise register (a
// project database of the fixture beneath it); builders of the exercises, shown by their
// show routines.
#include "ExerciciosFixture.h"

#include "evaluation/ContextoRegistro.h"
#include "exercises/Arrasto.h"
#include "exercises/LigaEscolha.h"
#include "model/Arrastar.h"
#include "model/ExeTela.h"
#include "model/Preenchimentos.h"
#include "model/Tela.h"
#include "model/Testes.h"
#include "presentation/MostraExercicios.h"
#include "support/ProjetoFixture.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>

struct Escolha : ExerciciosJanela {
    ProjetoFixture projeto;
    paths::PathMapper mapa{projeto.folder()};
    std::unique_ptr<db::Database> banco = projeto.openProject();
    ContextoRegistro registro{modelo, *banco, mapa, inicio};
    bool lContaErros = true;
    // Where the next drag lands (null: let go over nothing), and the drags started.
    QPointer<QWidget> destino;
    QStringList arrastos;

    Escolha()
    {
        ctx.mapa = &mapa;
        ex.mapa = &mapa;
        ex.registro = &registro;
        ex.lContaErros = &lContaErros;
        tela().codigo = "T1";
        modelo.objExeTelaAtual = std::make_shared<ExeTela>();
        modelo.objExeTelaAtual->codigo = "T1";
        modelo.colExeTela->AddObj(modelo.objExeTelaAtual);
        modelo.objProjetoAtual->grava_teste_detalhe = 1;
        // The learner lets the piece go over `destino`: it gets the drop as the platform
        // delivers it.
        ex.executaArrasto = [this](QDrag& drag) {
            const auto origem = origemArrasto(drag.mimeData(), *janela);
            arrastos << (origem ? QString("%1 %2").arg(origem->familia).arg(origem->indice) : QString("?"));
            if (!destino)
                return Qt::IgnoreAction;
            return solta(destino, drag.mimeData()) ? Qt::MoveAction : Qt::IgnoreAction;
        };
        ligaEscolha(ex, *janela);
    }

    // The data dragged onto a target and let go there, as the platform delivers it: the
    // drag enters the target and, when the target welcomes it, drops; whether the target
    // took it.
    static bool solta(QWidget* alvo, const QMimeData* dados)
    {
        QDragEnterEvent entra(QPoint(4, 4), Qt::MoveAction, dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(alvo, &entra);
        if (!entra.isAccepted())
            return false;
        QDropEvent e(QPointF(4, 4), Qt::MoveAction, dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(alvo, &e);
        return e.isAccepted();
    }

    // A piece and its gap, both showing; the gap's text is the piece's unless given.
    void par(const QString& texto, uint8_t selecionarclic = 0, const QString& lacuna = QString())
    {
        ColArrastar::Campos a;
        a.nIndice = modelo.atual.colArrastar->Count() + 1;
        a.nX = 300; a.nY = 600 * a.nIndice; a.largura = 1500; a.altura = 450;
        a.Texto = texto;
        a.selecionarclic = selecionarclic;
        modelo.atual.colArrastar->AddNew(a);
        ColSoltar::Campos s;
        s.nIndice = a.nIndice;
        s.nX = 6000; s.nY = a.nY; s.largura = 1500; s.altura = 450;
        s.Texto = lacuna.isNull() ? texto : lacuna;
        modelo.atual.colSoltar->AddNew(s);
        mostraArrastar(ctx, static_cast<int16_t>(a.nIndice));
    }
    LTsoltar& lacuna(int n) { return *modelo.atual.colSoltar->Item(n); }

    void teste(uint8_t resposta, const QStringList& textos = {"um", "dois", "tres", "quatro", "cinco"})
    {
        ColTestes::Campos c;
        c.nIndice = modelo.atual.colTestes->Count() + 1;
        c.nX = 3000; c.nY = 1500; c.largura = 4500; c.altura = 600;
        c.alternativa = std::make_shared<alternativas>();
        for (const QString& a : textos)
            c.alternativa->Add(a);
        c.resposta = resposta;
        modelo.atual.colTestes->AddNew(c);
        mostraTeste(ctx, static_cast<int16_t>(c.nIndice));
    }

    void testeVest(int quantas, uint8_t resposta)
    {
        mostraTesteVest(ctx, static_cast<int16_t>(novoTesteVest(modelo, quantas, resposta, 0, 1400)));
    }

    void preenchimento(const QString& resposta, int32_t maximo = 0)
    {
        ColPreenchimentos::Campos c;
        c.nIndice = modelo.atual.colPreenchimentos->Count() + 1;
        c.nX = 1500; c.nY = 1500 + 600 * c.nIndice; c.largura = 3000; c.altura = 450;
        c.alternativa = std::make_shared<OpcaoPreenche>();
        c.alternativa->Add(1, resposta);
        c.maximo = maximo;
        modelo.atual.colPreenchimentos->AddNew(c);
        mostraPreenchimento(ctx, static_cast<int16_t>(c.nIndice));
    }

    // The register's records of the shown screen: "kind index verdict target pending".
    QStringList registrados() const
    {
        QStringList r;
        const auto& tela = *modelo.objExeTelaAtual;
        if (!tela.temRespostas())
            return r;
        for (int32_t i = 1; i <= tela.ColExeObjetos->Count(); ++i) {
            const ExeObjeto& o = *tela.ColExeObjetos->Item(i);
            r << QString("%1 %2 %3 %4 %5")
                     .arg(o.tipoobj)
                     .arg(o.indice)
                     .arg(o.certoerrado)
                     .arg(o.indice_soltar)
                     .arg(o.pendente_arrl);
        }
        return r;
    }

    // The end message, as often as it came.
    int mensagensFim() const { return int(feitos.count("msg Lumitrovo - Apresentação|Fim!")); }
};
