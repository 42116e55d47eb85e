#pragma once
// The editor windows over scripted modal windows and answered common dialogs.
#include "editor/ContextoEditor.h"
#include "editor/DialogosComuns.h"
#include "editor/EditorRico.h"
#include "platform/forms/Dialogs.h"
#include "support/DialogosRespondidos.h"

#include <QFile>

struct EditorFixture {
    forms::ScriptedDialogs dialogs;
    DialogosRespondidos comuns;
    editor::ContextoEditor ctx{dialogs, comuns};
    std::vector<std::pair<QString, QString>> mensagens;

    EditorFixture()
    {
        ctx.exibeMensagem = [this](const QString& titulo, const QString& texto) { mensagens.emplace_back(titulo, texto); };
    }
};

// Writes a test file whole; false when it cannot.
inline bool escreveArquivo(const QString& arquivo, const QByteArray& dados)
{
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}
