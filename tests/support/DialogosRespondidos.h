#pragma once
// The editor windows' common dialogs (Save As, Open, colour, print) answered from queues,
// for tests that link the editor; what was asked is kept.
#include "editor/DialogosComuns.h"

#include <QPrinter>
#include <QStringList>
#include <deque>
#include <optional>

// The common dialogs answered from queues; what was asked is kept.
struct DialogosRespondidos : editor::DialogosComuns {
    // The files chosen, one per dialog; an empty name is the user's cancel.
    std::deque<editor::ArquivoEscolhido> arquivos;
    std::deque<std::optional<int>> cores;
    // The print dialog's answer; the printer writes into `pdf`.
    std::optional<editor::EscolhaImpressao> impressao;
    QString pdf;
    int ultimaPagina = 0;
    QStringList titulos;

    std::optional<editor::ArquivoEscolhido> proximo(const QString& titulo)
    {
        titulos << titulo;
        if (arquivos.empty())
            return std::nullopt;
        const editor::ArquivoEscolhido a = arquivos.front();
        arquivos.pop_front();
        if (a.nome.isEmpty())
            return std::nullopt;
        return a;
    }
    std::optional<editor::ArquivoEscolhido> salvarComo(QWidget*, const QString& titulo, const QString&) override
    {
        return proximo(titulo);
    }
    std::optional<editor::ArquivoEscolhido> abrir(QWidget*, const QString& titulo, const QString&) override
    {
        return proximo(titulo);
    }
    std::optional<int> cor(QWidget*, const QString& titulo, int) override
    {
        titulos << titulo;
        if (cores.empty())
            return std::nullopt;
        auto c = cores.front();
        cores.pop_front();
        return c;
    }
    std::optional<editor::EscolhaImpressao> imprimir(QWidget*, QPrinter& impressora, int ultima) override
    {
        ultimaPagina = ultima;
        impressora.setOutputFormat(QPrinter::PdfFormat);
        std::optional<editor::EscolhaImpressao> escolha = impressao;
        if (escolha)
            escolha->arquivoPdf = pdf;
        return escolha;
    }
};

