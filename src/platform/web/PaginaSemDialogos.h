#pragma once
// A lesson's page whose script dialogs never show.
#include <QWebEnginePage>

namespace controls::web {

// A page of a box or of a movie: its alert(), confirm() and prompt() are answered at once and
// never shown. A dialog shown would be modal over the whole player, its own event loop
// holding the player's keys, menus and close; a page that asks again as each is answered
// (a loop of confirm()) would keep the learner there for good. An alert is taken as read, a
// confirm and a prompt as cancelled; the question a browser asks before the page is left
// is answered "leave", so that no page keeps its box from going on. The first dialog a page
// asks for is named on the console, for the teacher who wonders where it went.
class PaginaSemDialogos : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    void javaScriptAlert(const QUrl& origem, const QString& texto) override;
    bool javaScriptConfirm(const QUrl& origem, const QString& texto) override;
    bool javaScriptPrompt(const QUrl& origem, const QString& texto, const QString& padrao, QString* resposta) override;
    // What the page's scripts write on their console is a developer's note, off unless asked
    // for (QT_LOGGING_RULES="trovo.paginas.debug=true"): the engine wrote it on the player's
    // console, in English, where the teacher reads the lesson's own lines.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel nivel, const QString& mensagem, int linha,
                                  const QString& origem) override;

private:
    void anota();

    bool m_anotada = false;
};

} // namespace controls::web
