#pragma once
// A recognition context: the grammar of one presentation window and the recognitions that
// match it. Recognitions are delivered as the signal `reconhecido` on the thread the
// context lives on (the user-interface thread), between the window's other events.
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace speech {

struct Reconhecimento {
    QString texto;                 // the words recognised, as the grammar writes them
    std::optional<QString> valor;  // the value of the phrase's first semantic property
    QStringList alternativas;      // the recogniser's other readings, best first
};

class Reconhecedor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Reconhecedor() override = default;

    // The command grammar of the file (its rule 1) becomes the context's grammar, dictation
    // off; false when the file cannot be used (the context then recognises nothing).
    virtual bool carregaComandos(const QString& arquivo) = 0;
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
