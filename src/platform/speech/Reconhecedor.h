#pragma once
// A recognition context: the grammar of one presentation window and the recognitions that
// match it. Recognitions are delivered as the signal `reconhecido` on the thread the
// context lives on (the user-interface thread), between the window's other events.
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <set>

namespace speech {

struct Reconhecimento {
    QString texto;                 // the words recognised, as the grammar writes them
    std::optional<QString> valor;  // the value of the phrase's first semantic property
    QStringList alternativas;      // the recogniser's other readings, best first
    // A command's lead: how far its reading scored above the best reading that says
    // something else (another command, or words outside the grammar), in the recogniser's
    // own score units; 0 when it cannot tell. Unset where the recogniser does not weigh
    // its readings (and in dictation).
    std::optional<int> margem;
};

// The lead a command needs before it is obeyed (in the units of Reconhecimento::margem):
// every command, and a wider one for those that end the lesson. Chosen on the voices,
// conditions and outside words of the tuning tables of bench/voice_figures.cpp: no command
// word was obeyed as another, one outside word in 720 acted, and two commands in three were
// obeyed (the others must be said again); the wider one so that no form of their verbs said
// by the voices of the table of words near the commands ended the lesson (at 600, 2 of 432
// did, with leads of 653 and 740), and so that no outside word asks to end it after the
// learner's pause: at 800, forms a syllable longer ("abandonarem", "encerrá-la") asked with
// leads of 816 to 831, and a sentence in 12 dB of noise heard as "abandonar" with 1,176.
// Chosen on those held-out finds (docs/lessons.md); the commands that end the lesson said
// alone were not obeyed at 800 on those tables either: the acoustic model seldom hears them
// clear of their verb's forms, whatever the lead.
inline constexpr int kMargemComando = 300;
inline constexpr int kMargemSair = 1500;

// The recognition is clear enough to be obeyed, as a command that ends the lesson when
// `encerra`: its lead is wide enough, or the recogniser does not weigh its readings.
inline bool leituraClara(const Reconhecimento& r, bool encerra)
{
    return !r.margem || *r.margem >= (encerra ? kMargemSair : kMargemComando);
}

// What the values of a command grammar do, as the window obeys them. The readings of values
// of one action are not weighed against each other (the reading of one of them is obeyed
// alike); every reading is weighed also against the forms of its verbs ("abandonaram" beside
// "abandonar", "confirmou" beside "confirmar", "recuou" beside "recuar"); and a reading of an
// action that ends the lesson, or of one whose value confirms that end, also against the
// everyday words a sound or two from its phrase.
struct AcoesComandos {
    std::map<QString, QString> acaoDoValor; // a value in upper case -> its action (a value not here is one of its own)
    std::set<QString> encerram;              // the actions that end the lesson
    std::set<QString> confirmam = {};        // the values (upper case) that confirm the end of the lesson

    QString acao(const QString& valor) const
    {
        const QString v = valor.toUpper();
        const auto it = acaoDoValor.find(v);
        return it == acaoDoValor.end() ? v : it->second;
    }
    bool encerra(const QString& valor) const { return encerram.count(acao(valor)) > 0; }
    // The value's readings are weighed also against the everyday words near its phrase.
    bool pesaVizinhas(const QString& valor) const { return encerra(valor) || confirmam.count(valor.toUpper()) > 0; }
};

class Reconhecedor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Reconhecedor() override = default;

    // The command grammar of the file (its rule 1) becomes the context's grammar, dictation
    // off, its values doing what `acoes` says; false when the file cannot be used (the
    // context then recognises nothing).
    virtual bool carregaComandos(const QString& arquivo, const AcoesComandos& acoes) = 0;
    // Dictation of a text read aloud becomes the context's grammar: `palavras` are the
    // text's words from the one expected next, in their order; what can be heard is that
    // word, alone or followed by the ones after it in order. False when it cannot.
    virtual bool carregaDitado(const QStringList& palavras) = 0;
    // The grammar is released or its dictation set inactive: nothing more is recognised.
    virtual void desativa() = 0;

signals:
    void reconhecido(const speech::Reconhecimento& r);
};

} // namespace speech

Q_DECLARE_METATYPE(speech::Reconhecimento)
