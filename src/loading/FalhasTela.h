#pragma once
// The failures of loading and of showing a screen, handled by their number: the file and
// picture failures pass silently, a missing path and a failed file access have their own
// messages, "no current record" and every other failure are shown once per load or show
// as "number:description", and a failed file access (3043) ends the player. Around each
// message the mouse pointer is the default one; afterwards it is the hourglass again.
#include <QString>
#include <functional>
#include <utility>

class FalhasTela {
public:
    // `mensagem`: the program's message box; `encerraPlayer`: the orderly end of the
    // player. Either may be empty.
    FalhasTela(std::function<void(const QString&)> mensagem, std::function<void()> encerraPlayer)
        : m_mensagem(std::move(mensagem)), m_encerraPlayer(std::move(encerraPlayer))
    {
    }

    // Handles one failure. True when the player is ending and no further step may run.
    bool trata(int numero, const QString& texto);

    // What the failures concern (the screen and the lesson's file, see onde): the messages
    // name it after their text, and a failure passed over in silence writes it on the
    // console with the failure.
    void setOnde(QString onde) { m_onde = std::move(onde); }
    static QString onde(const QString& tela, const QString& arquivo);
    // `texto` followed, after an empty line, by `onde` (when there is one).
    static QString comOnde(const QString& texto, const QString& onde);

private:
    std::function<void(const QString&)> m_mensagem;
    std::function<void()> m_encerraPlayer;
    QString m_onde;
    int m_falhas3021 = 0;
    int m_outrasFalhas = 0;
};
