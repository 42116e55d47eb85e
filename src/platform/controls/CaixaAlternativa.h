#pragma once
// The box of a choice test's alternative: plain text the learner reads and never types in,
// shown with the places to break that the bounds of a text put in it (mostraAlternativa,
// LimitesTexto.h), and copied without them, as the lesson holds it.
#include <QPlainTextEdit>

namespace controls {

class CaixaAlternativa : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    QMimeData* createMimeDataFromSelection() const override;
};

} // namespace controls
