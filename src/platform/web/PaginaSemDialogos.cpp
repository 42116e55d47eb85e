#include "platform/web/PaginaSemDialogos.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QtDebug>

#include <utility>

namespace controls::web {

namespace {

Q_LOGGING_CATEGORY(lcPaginas, "trovo.paginas", QtInfoMsg)

// The text the engine gives its question before a page with an "onbeforeunload" is left.
QString perguntaAoSair()
{
    return QCoreApplication::translate(
        "QWebEnginePage", "Are you sure you want to leave this page? Changes that you made may not be saved.");
}

} // namespace

void PaginaSemDialogos::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& mensagem, int linha,
                                                 const QString& origem)
{
    qCDebug(lcPaginas).noquote() << origem << linha << mensagem;
}

void PaginaSemDialogos::javaScriptAlert(const QUrl&, const QString&) { anota(); }

bool PaginaSemDialogos::javaScriptConfirm(const QUrl&, const QString& texto)
{
    if (texto == perguntaAoSair())
        return true;
    anota();
    return false;
}

bool PaginaSemDialogos::javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*)
{
    anota();
    return false;
}

void PaginaSemDialogos::anota()
{
    if (std::exchange(m_anotada, true))
        return;
    // The address goes last, so that no "%" in it is taken for a place to fill.
    qWarning().noquote() << QStringLiteral("Página da aula: as suas caixas de diálogo (alert, confirm, prompt) não são "
                                           "mostradas, e são respondidas como canceladas \u2014 %1")
                                .arg(url().toDisplayString(QUrl::PreferLocalFile));
}

} // namespace controls::web
